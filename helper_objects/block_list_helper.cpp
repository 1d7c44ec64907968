#include "helper_objects/block_list_helper.h"

#include "scheme/macro_block.h"

int32_t TListHelper::Command(int32_t command, intptr_t, intptr_t) {
  switch (command) {
    case 3:
      Blocks.Clear();
      Conns.Clear();
      return 1;
    case 4:
      Blocks.Reverse();
      return 1;
    case 5:
      Conns.Reverse();
      return 1;
    default:
      return 0;
  }
}

const void* TListHelper::GetArray(int32_t id, int32_t, int32_t* count) {
  const TVList* list = id == 0 ? &Blocks : id == 1 ? &Conns : nullptr;
  if (count) *count = list ? list->Count : 0;
  return list ? list->Items : nullptr;
}

int32_t TListHelper::GetInt(int32_t id, int32_t) {
  switch (id) {
    case 0:
      return DropDeleted ? 1 : 0;
    case 1:
      return Blocks.Count;
    case 2:
      return Conns.Count;
    default:
      return 0;
  }
}

void TListHelper::SetInt(int32_t id, int32_t, int32_t value) {
  if (id == 0) DropDeleted = value != 0;
}

void TListHelper::BlockDeleted(TBlock* block) {
  if (block) Blocks.ClearPointer(block);
}

void TListHelper::ConnDeleted(TConnection* connection) {
  if (connection) Conns.ClearPointer(connection);
}

void TListHelper::FillFrom(TMacroBlock* subsystem, uint32_t mask, bool recursive) {
  if (subsystem) subsystem->FillObjectList(*this, mask, recursive, 0);
}
