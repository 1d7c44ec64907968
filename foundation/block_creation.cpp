/*
 * Makes a block through the installed services and, when a parent is given, links it in, sets its
 * layer and reports a new bus port. The services live in one slot shared by the whole program, so
 * they must be installed before the first creation; until then the result is null.
 */
#include "foundation/block_creation.h"

#include <new>

#include "foundation/block_names.h"
#include "foundation/installed_slot.h"
#include "foundation/message_services.h"

namespace {
TInstalledSlot<TBlockCreationServices*> gBlockCreationServices;
}  // namespace

TBlockCreationServices::~TBlockCreationServices() = default;

TBlockCreationServices* InstallBlockCreationServices(TBlockCreationServices* services) {
  return gBlockCreationServices.Install(services);
}

TBlockCreationServices* BlockCreationServices() { return gBlockCreationServices; }

TBlock* CreateBlockOfKind(int32_t kind, TMacroBlock* parent, const char* name, bool makeUnique,
                          bool loading) {
  if (!gBlockCreationServices) return nullptr;
  // Only a null name takes the default; an empty string is passed on as it is.
  const std::string blockName = name ? std::string(name) : DefaultBlockName(kind);
  TBlock* block = nullptr;
  try {
    block = gBlockCreationServices->NewBlockOfKind(kind, blockName, loading);
  } catch (const std::bad_alloc&) {
    block = nullptr;
  }
  // A null result and a caught bad_alloc end in the same fatal message.
  if (!block) {
    OutOfMemoryMsg(true);
    throw std::bad_alloc();  // the fatal message never returns
  }
  if (parent) {
    gBlockCreationServices->SetParent(block, parent, makeUnique);
    gBlockCreationServices->AssignDefaultLayer(block, parent);
    if (kind == kBlockKindBusPort) gBlockCreationServices->BusPortsChanged(parent);
  }
  return block;
}
