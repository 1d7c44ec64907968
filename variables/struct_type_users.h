#pragma once
// What the structure types need of the loaded scheme: how many blocks and
// whether any bus channel use a type, and passing a changed type to every
// block, subsystem and connection that uses it. The scheme's root subsystem
// installs the implementation; with none installed (no scheme loaded) the
// answers are 0 and false and changes go nowhere.

#include <cstdint>
#include <string>

class TStructVar;
class TTextFileStack;
class TSomeBlockDataList;

class TStructTypeUsers {
 public:
  virtual ~TStructTypeUsers();
  // Blocks whose variables use the type, over the whole subsystem tree.
  virtual int32_t BlocksUsingStructType(const std::string& name) = 0;
  // A bus of any subsystem has a channel variable that uses the type.
  virtual bool BusesUseStructType(const std::string& name) = 0;
  // Gives every block and connection that uses `usedName` the definition
  // `type`; problems go to `reader`, saved block data to `blockData`.
  virtual void StructTypeChanged(const std::string& usedName, TStructVar* type,
                                 TTextFileStack* reader, TSomeBlockDataList* blockData) = 0;
};

// The installed implementation (not owned), or null.
TStructTypeUsers* StructTypeUsers();
TStructTypeUsers* InstallStructTypeUsers(TStructTypeUsers* users);

// The number of blocks of the loaded scheme whose variables use the type.
int32_t BlocksUsingStructType(const std::string& name);
// Whether a bus of the loaded scheme has a channel that uses the type.
bool BusesUseStructType(const std::string& name);
// Whether a block or a bus of the loaded scheme uses the type: its
// definition may then not change under them.
bool SchemeUsesStructType(const std::string& name);
// Finds the type `newName` in SchemeStructTypes and, when it exists, hands
// it to every user of `usedName` (a rename passes the old name as usedName).
void PropagateStructTypeChange(const std::string& usedName, const std::string& newName,
                               TTextFileStack* reader, TSomeBlockDataList* blockData);
