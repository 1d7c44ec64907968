#include "foundation/block_creation.h"

#include <new>

#include "foundation/block_names.h"
#include "foundation/message_services.h"

namespace {
TBlockCreationServices* gServices = nullptr;
}  // namespace

TBlockCreationServices::~TBlockCreationServices() = default;

void InstallBlockCreationServices(TBlockCreationServices* services) { gServices = services; }

TBlockCreationServices* BlockCreationServices() { return gServices; }

TBlock* CreateBlockOfKind(int32_t kind, TMacroBlock* parent, const char* name, bool makeUnique,
                          bool loading) {
  if (!gServices) return nullptr;
  const std::string blockName = name ? std::string(name) : DefaultBlockName(kind);
  TBlock* block = nullptr;
  try {
    block = gServices->NewBlockOfKind(kind, blockName, loading);
  } catch (const std::bad_alloc&) {
    block = nullptr;
  }
  if (!block) {
    OutOfMemoryMsg(true);
    throw std::bad_alloc();  // the fatal message never returns
  }
  if (parent) {
    gServices->SetParent(block, parent, makeUnique);
    gServices->AssignDefaultLayer(block, parent);
    if (kind == kBlockKindBusPort) gServices->BusPortsChanged(parent);
  }
  return block;
}
