#pragma once
// Creation of a block object of a given kind, with its insertion into a
// subsystem. The block classes belong to the scheme model, which installs
// the services below at start-up; tests install fakes.

#include <cstdint>
#include <string>

class TBlock;       // every block
class TMacroBlock;  // a subsystem

class TBlockCreationServices {
 public:
  virtual ~TBlockCreationServices();
  // A new block of `kind` (1 subsystem, 2 model block, 3 input port, 4 output
  // port, 5 bus port, anything else a simple block) named `name`, in no
  // subsystem. A subsystem made while `loading` does not build its variable
  // structure. Throws std::bad_alloc when memory cannot be had.
  virtual TBlock* NewBlockOfKind(int32_t kind, const std::string& name, bool loading) = 0;
  // Links the block into the subsystem's child list, first renaming it to a
  // name free in the subsystem when `makeUnique`.
  virtual void SetParent(TBlock* block, TMacroBlock* parent, bool makeUnique) = 0;
  // Gives the block the subsystem's default layer.
  virtual void AssignDefaultLayer(TBlock* block, TMacroBlock* parent) = 0;
  // Tells the subsystem that its bus ports changed.
  virtual void BusPortsChanged(TMacroBlock* parent) = 0;
};

// Installs the services (not owned); null removes them.
TBlockCreationServices* InstallBlockCreationServices(TBlockCreationServices* services);
TBlockCreationServices* BlockCreationServices();

// A new block of `kind` named `name` (the kind's default name when null).
// With a parent it is linked into it (renamed to a free name first when
// `makeUnique`), gets the parent's default layer, and a bus port block tells
// the parent that its bus ports changed; the parent then owns it, otherwise
// the caller does. Out of memory shows the message and ends the program.
// Null while no services are installed.
TBlock* CreateBlockOfKind(int32_t kind, TMacroBlock* parent, const char* name, bool makeUnique,
                          bool loading);
