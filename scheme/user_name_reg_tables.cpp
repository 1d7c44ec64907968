#include "scheme/user_name_reg_tables.h"

TUserNameRegTableSet::TUserNameRegTableSet() {
  Tables.emplace(0, std::make_unique<TBlockFuncRegTable>());
}

TUserNameRegTableSet::~TUserNameRegTableSet() = default;

int32_t TUserNameRegTableSet::RegisterSet(const char* setName) {
  const int32_t id = SetNames.RegisterName(setName);
  std::lock_guard<std::mutex> hold(Lock);
  std::unique_ptr<TBlockFuncRegTable>& table = Tables[id];
  if (!table) table = std::make_unique<TBlockFuncRegTable>();
  return id;
}

TBlockFuncRegTable* TUserNameRegTableSet::Table(int32_t setId) {
  // The tables never go away, so the pointer outlives the lock.
  std::lock_guard<std::mutex> hold(Lock);
  const auto found = Tables.find(setId);
  return found == Tables.end() ? nullptr : found->second.get();
}

int32_t TUserNameRegTableSet::RegisterName(int32_t setId, const char* name) {
  TBlockFuncRegTable* table = Table(setId);
  return table ? table->RegisterName(name) : 0;
}

const char* TUserNameRegTableSet::NameById(int32_t setId, int32_t id) {
  TBlockFuncRegTable* table = Table(setId);
  return table ? table->NameById(id) : nullptr;
}

const char16_t* TUserNameRegTableSet::NameByIdW(int32_t setId, int32_t id) {
  TBlockFuncRegTable* table = Table(setId);
  return table ? table->NameByIdW(id) : nullptr;
}

TUserNameRegTableSet& UserNameRegTables() {
  static TUserNameRegTableSet tables;
  return tables;
}
