#pragma once
// Tables through which model libraries that do not know each other agree on
// numbers by name: the first library naming a function, an external
// parameter of connections or a global parameter of the scheme gets a new
// id, every later one the same id for the whole run of the program. The
// global integer table gives a shared 32-bit cell per name instead.
//
// Registration may come from a model's own thread, so every table takes a
// small internal lock around lookups and insertions (never held while a
// model runs).

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "foundation/owning_string_table.h"
#include "foundation/string_table.h"

// Names with 32-bit ids handed out from 1 upwards; ids are never reused.
class TBlockFuncRegTable : public TStringTable {
 public:
  TBlockFuncRegTable() { OwnsKeys = true; }
  ~TBlockFuncRegTable() override;

  int32_t ItemDataSize() const override;
  // Empties the table; the next id returns to 1.
  void Clear() override;

  // The name's id; a new name (null counts as empty) gets the next id.
  int32_t RegisterName(const char* name);
  // The id of a registered name (null counts as empty), or 0.
  int32_t IdOfName(const char* name);
  // The name registered under `id` (UTF-8 / UTF-16, kept by the table), or
  // null for an id never handed out.
  const char* NameById(int32_t id);
  const char16_t* NameByIdW(int32_t id);
  // One line per name in sorted order: "[position] name".
  void ListToStrings(std::vector<std::string>& lines);

  int32_t NextId = 1;

 private:
  int32_t IndexOfId(int32_t id) const;
  std::mutex Lock;
};

// Names with an integer cell each; a cell keeps its address until the table
// is emptied, however many names follow.
class TCounterRegTable : public TOwningStringTable<int32_t> {
 public:
  // Address of the name's cell (a new name gets a cell holding 0).
  int32_t* RegisterGlobalIntVar(const char* name);
  // Ends every cell handed out (the scheme was unloaded).
  void ClearCells();

 private:
  std::mutex Lock;
};

// The program-wide instances.
TBlockFuncRegTable& BlockFuncRegTable();       // functions blocks call in each other
TBlockFuncRegTable& ConnExtParamRegTable();    // external parameters of connections
TBlockFuncRegTable& SchemeGlobalParamRegTable();  // global parameters of the scheme
TCounterRegTable& GlobalIntVarTable();         // integers shared by all models
