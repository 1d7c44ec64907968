// Service functions over the scheme-wide ids of blocks and connections and
// over the links (connection ends) of a block.

#include <cstddef>

#include "connections/connection_list_links.h"
#include "scheme/block.h"
#include "scheme/block_public_flags.h"
#include "scheme/connection.h"
#include "scheme/macro_block.h"
#include "service_api/service_handles.h"
#include "service_api/zpx_model_api.h"

namespace {

// Tells whether the caller's record, whose size in bytes is in servSize, reaches the end of a
// field. A field of 8 bytes at offset 16 needs servSize of at least 24. The sign is tested first
// because -1 cast to size_t would become a huge number and pass.
bool ExtIdRecordCovers(const ZPX_FINDBYEXTIDDATA* record, size_t offset, size_t size) {
  return record->servSize >= 0 && static_cast<size_t>(record->servSize) >= offset + size;
}

// Writes no further than the size the caller declared. One test on the end of Conn admits Found,
// Block and Conn together; Type has its own test, so a shorter record still gets the first three.
// A null record is accepted for callers that want only the return value.
void FillExtIdRecord(ZPX_FINDBYEXTIDDATA* record, TBlock* block, TConnection* connection) {
  if (!record) return;
  if (!ExtIdRecordCovers(record, offsetof(ZPX_FINDBYEXTIDDATA, Conn), sizeof(void*))) return;
  record->Found = block || connection ? 1 : 0;
  record->Block = block;
  record->Conn = connection;
  if (!ExtIdRecordCovers(record, offsetof(ZPX_FINDBYEXTIDDATA, Type), sizeof(int32_t))) return;
  // A block takes precedence over a connection. With neither, Type becomes 0, matching Found = 0.
  if (block)
    record->Type = DescriptionBlockType(block->GetKind());
  else if (connection)
    record->Type = connection->GetKind() == cnkBus ? ZPX_OBJ_BUS : ZPX_OBJ_CONNECTION;
  else
    record->Type = 0;
}

}  // namespace

extern "C" {

// A non-null `block` decides alone: if it is refused, `connection` is not tried. The result is a
// signed copy of the id, and zpxBlockOrConnByExtId casts it back to unsigned, so an id above
// 2147483647 comes out negative and still finds its object.
int32_t zpxGetExtId(void* block, void* connection) {
  try {
    if (block) {
      TBlock* b = ServiceBlock(block);
      // A block without a parent gets no id here and gives 0, the value that zpxBlockOrConnByExtId
      // takes for the root when no subsystem is given.
      if (!b || !b->Parent) return 0;
      // EnsureId has to run before Id is read, so asking for an id may change the block.
      b->EnsureId();
      return static_cast<int32_t>(b->Id);
    }
    TConnection* c = ServiceConnection(connection);
    if (!c) return 0;
    c->EnsureId();
    return static_cast<int32_t>(c->Id);
  } catch (...) {
    return 0;
  }
}

// Searches below the given subsystem, or below the root when it is null. A refused subsystem
// leaves the record untouched, while a search that finds nothing still fills it with Found = 0 and
// null pointers.
int32_t zpxBlockOrConnByExtId(void* subsystem, int32_t id, ZPX_FINDBYEXTIDDATA* data) {
  try {
    TMacroBlock* system = nullptr;
    if (subsystem) {
      system = static_cast<TMacroBlock*>(ServiceBlock(subsystem, TServiceBlockKind::Subsystem));
      if (!system) return 0;
    } else {
      system = ServiceRootSystem();
      if (!system) return 0;
      if (id == 0) {
        FillExtIdRecord(data, system, nullptr);
        return 1;
      }
    }
    // Both start as null, so when the search is skipped for id 0 the record and the result report
    // "not found".
    TBlock* block = nullptr;
    TConnection* connection = nullptr;
    // Id 0 marks objects without an id: nothing is found by it below the root.
    if (id != 0) system->FindObjectById(static_cast<uint32_t>(id), true, &block, &connection);
    FillExtIdRecord(data, block, connection);
    return block || connection ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

void zpxUpdateExtIdsRange(void) {
  try {
    TMacroBlock* root = ServiceRootSystem();
    if (!root) return;
    // When no range can be determined, both ends become 1. The flag below is set last, after the
    // two ends hold their values.
    if (!root->ObjectIdRange(root->LowestId, root->HighestId)) {
      root->LowestId = 1;
      root->HighestId = 1;
    }
    root->IdRangeKnown = true;
  } catch (...) {
  }
}

// Steps through the links of a block: the caller passes the connection it got last and receives
// the link that follows it. With neither direction asked there is nothing to look for.
void* zpxGetBlockLink(void* block, void* connection, int32_t inputs, int32_t outputs,
                      ZPX_POINTDESCRIPTION* description) {
  try {
    if (!inputs && !outputs) return nullptr;
    TBlock* b = ServiceBlock(block);
    if (!b) return nullptr;
    // A stale or foreign `connection` is only compared, never read.
    return ConnListNextLinkAfter(b->ConnList, ServiceConnection(connection), inputs != 0,
                                 description, outputs != 0);
  } catch (...) {
    return nullptr;
  }
}

void* zpxGetBlockConnPoint(void* block, int32_t index, int32_t inputs, int32_t outputs,
                           ZPX_POINTDESCRIPTION* description) {
  try {
    // Neither direction asked: no link qualifies.
    if (!inputs && !outputs) return nullptr;
    TBlock* b = ServiceBlock(block);
    if (!b || index < 0) return nullptr;
    // A negative index is refused above, and one past the end is left to ConnListLinkAt. Here
    // `description` comes last, whereas ConnListNextLinkAfter takes it between the two direction
    // flags.
    return ConnListLinkAt(b->ConnList, index, inputs != 0, outputs != 0, description);
  } catch (...) {
    return nullptr;
  }
}

void* zpxGetIOBlockLink(void* portBlock, void* connection, ZPX_POINTDESCRIPTION* description) {
  try {
    TBlock* b = ServiceBlock(portBlock);
    // GetPortLink is asked only of input and output port blocks; other kinds give null.
    if (!b || (b->GetKind() != bkInput && b->GetKind() != bkOutput)) return nullptr;
    return DescribeConnListLink(b->GetPortLink(ServiceConnection(connection)), description);
  } catch (...) {
    return nullptr;
  }
}

}  // extern "C"
