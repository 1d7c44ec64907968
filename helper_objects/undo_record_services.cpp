// The service functions of the undo record objects. Handles are taken only
// when the live-object registry knows them as objects of the function's
// kind; blocks only when they are live, connections only when they belong
// to the open scheme.

#include "helper_objects/helper_objects_set.h"
#include "helper_objects/undo_record_helpers.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"
#include "service_api/service_handles.h"
#include "service_api/zpx_model_api.h"

extern "C" {

// The edit's record begins in the constructor, so a model has to call this before it changes the
// block. Null means an unknown block or an exception; a history that records nothing still gives
// an object.
void* zpxBEUCreate(void* block) {
  try {
    TBlock* b = ServiceBlock(block);
    return b ? LinkNewHelperObject(new TBlockEditUndoHelper(b)) : nullptr;
  } catch (...) {
    // Exceptions must not cross the C interface into the model, so each function here ends them
    // itself.
    return nullptr;
  }
}

void* zpxCEUCreate(void* connection) {
  try {
    TConnection* c = ServiceConnection(connection);
    return c ? LinkNewHelperObject(new TConnEditUndoHelper(c)) : nullptr;
  } catch (...) {
    return nullptr;
  }
}

void* zpxSCEUCreate(void* subsystem) {
  try {
    TBlock* b = ServiceBlock(subsystem, TServiceBlockKind::Subsystem);
    // The cast rests on the subsystem kind requested from ServiceBlock.
    return b ? LinkNewHelperObject(new TSysContentEditUndoHelper(static_cast<TMacroBlock*>(b)))
             : nullptr;
  } catch (...) {
    return nullptr;
  }
}

void* zpxMUOCreate() {
  try {
    return LinkNewHelperObject(new TMultiUndoHelper());
  } catch (...) {
    return nullptr;
  }
}

void zpxSCEUSaveBlock(void* sceu, void* block, int32_t flags) {
  try {
    auto* o = HelperObjectAs<TSysContentEditUndoHelper>(sceu, hocSysContentEditUndo);
    // The block is looked up only for a valid SCEU handle; if either lookup fails, the call does
    // nothing.
    TBlock* b = o ? ServiceBlock(block) : nullptr;
    if (b) o->SaveBlock(b, flags);
  } catch (...) {
  }
}

void zpxSCEUSaveConn(void* sceu, void* connection, int32_t flags) {
  try {
    auto* o = HelperObjectAs<TSysContentEditUndoHelper>(sceu, hocSysContentEditUndo);
    TConnection* c = o ? ServiceConnection(connection) : nullptr;
    if (c) o->SaveConnection(c, flags);
  } catch (...) {
  }
}

void zpxMUOBlockOp(void* muo, int32_t code, void* block, intptr_t) {
  try {
    auto* o = HelperObjectAs<TMultiUndoHelper>(muo, hocMultiUndo);
    if (!o) return;
    TBlock* b = nullptr;
    // A null block is let through for codes that need none, such as 0 to commit. A block that is
    // given but not known stops the call, even for such a code.
    if (block && !(b = ServiceBlock(block))) return;
    o->BlockOp(code, b);
  } catch (...) {
  }
}

void zpxMUOConnOp(void* muo, int32_t code, void* connection, intptr_t) {
  try {
    auto* o = HelperObjectAs<TMultiUndoHelper>(muo, hocMultiUndo);
    if (!o) return;
    TConnection* c = nullptr;
    // The same rule as for blocks: code 12 with null clears joins-next, with an unknown connection
    // it does nothing.
    if (connection && !(c = ServiceConnection(connection))) return;
    o->ConnOp(code, c);
  } catch (...) {
  }
}

}  // extern "C"
