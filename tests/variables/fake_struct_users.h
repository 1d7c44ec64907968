#pragma once
// The scheme's blocks and buses using structure types, for the tests: how
// many blocks use a type is Blocks' count (or BlocksOf's), whether buses do
// Buses', and every type change handed to them is written down ("used
// name->type name:field count"). Installed for the fake's life unless made
// kNotInstalled (for a fixture that installs it for part of its life
// itself).

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "foundation/installed_slot.h"
#include "variables/struct_type_users.h"
#include "variables/struct_var.h"

class TFakeStructUsers : public TStructTypeUsers {
 public:
  enum TInstalling { kInstalled, kNotInstalled };
  explicit TFakeStructUsers(TInstalling installing = kInstalled) {
    if (installing == kInstalled) installed_.emplace(InstallStructTypeUsers, this);
  }
  int32_t BlocksUsingStructType(const std::string& name) override {
    return BlocksOf ? BlocksOf(name) : Blocks[name];
  }
  bool BusesUseStructType(const std::string& name) override { return Buses[name]; }
  void StructTypeChanged(const std::string& usedName, TStructVar* type, TTextFileStack*,
                         TSomeBlockDataList*) override {
    Changes.push_back(usedName + "->" + type->TypeName.GetUtf8() + ":" +
                      std::to_string(type->FieldCount()));
  }
  std::map<std::string, int32_t> Blocks;
  std::function<int32_t(const std::string&)> BlocksOf;
  std::map<std::string, bool> Buses;
  std::vector<std::string> Changes;

 private:
  std::optional<TInstallScope<TStructTypeUsers*>> installed_;
};
