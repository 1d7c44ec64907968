#pragma once
// Sets of user names that model libraries share: a set is found by its name
// and numbered from 1, and every set numbers its own names from 1. Set 0 is
// the common set, which always exists. A set's table is made when the set
// is first registered; tables and their names live as long as the program.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

#include "scheme/registered_name_tables.h"

class TUserNameRegTableSet {
 public:
  TUserNameRegTableSet();
  ~TUserNameRegTableSet();

  // The set's id (a new name, null counting as empty, gets the next id).
  int32_t RegisterSet(const char* setName);
  // The name's id in the set; 0 for a set id never handed out.
  int32_t RegisterName(int32_t setId, const char* name);
  // The name of `id` in the set (UTF-8 / UTF-16, kept by the table), or
  // null for an unknown set or id.
  const char* NameById(int32_t setId, int32_t id);
  const char16_t* NameByIdW(int32_t setId, int32_t id);

 private:
  TBlockFuncRegTable* Table(int32_t setId);

  TBlockFuncRegTable SetNames;
  std::map<int32_t, std::unique_ptr<TBlockFuncRegTable>> Tables;  // set 0 included
  std::mutex Lock;
};

// The program-wide instance.
TUserNameRegTableSet& UserNameRegTables();
