#pragma once
// What the variable choosers of a block need of the dynamic variables, whose
// containers belong to the engine: the container of the variables created
// in a block, and the listing of a container's names. The engine installs
// it; without it no block lists dynamic variables.

#include <QStringList>

#include <cstdint>
#include <string>

class TBlock;
class TDVRealContainer;

class TDynVarListing {
 public:
  virtual ~TDynVarListing();
  // The variables created in the block (null for none).
  virtual TDVRealContainer* RealContainerOf(TBlock* block) = 0;
  // Adds `prefix` + name of every variable of the container that passes
  // the filter; the two switches are passed on unchanged.
  virtual void ListReal(TDVRealContainer* container, QStringList& strings,
                        const std::string& filter, bool option10, bool option20,
                        const std::string& prefix) = 0;
};

// The installed listing (not owned), or null.
TDynVarListing* InstallDynVarListing(TDynVarListing* listing);
TDynVarListing* DynVarListing();

// The listing of a block's chooser: prefix "$DYN.", option bits 0x10 and
// 0x20 as the two switches; nothing for a null container.
void ListDynVarsOf(TDVRealContainer* container, QStringList& strings, const std::string& filter,
                   int32_t options);
