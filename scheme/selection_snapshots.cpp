// State snapshots in the selection transfer form.

#include "scheme/selection_snapshots.h"

#include "foundation/binary_values.h"
#include "foundation/local_mem_io.h"
#include "scheme/block.h"
#include "scheme/block_state.h"

bool WriteSelectionSnapshot(TBaseIO* stream, TBlock* block) {
  TBlockSnapShots list;
  TSnapShotSaveAux context;
  context.List = &list;
  TLocalMemIO state;
  state.Create(0, TLocalMemIO::AdaptiveStep);
  // The state stream is a shared setting and `state` is local, so the previous stream must be put
  // back before this function returns.
  TLocalMemIO* previous = StateSaveStream();
  SetStateSaveStream(&state);
  block->CallSaveState(context);
  SetStateSaveStream(previous);
  // When saving the state put no snapshot in the list, the false byte alone is a complete,
  // successful record.
  if (!IOWriteBool(stream, list.First != nullptr)) return false;
  return !list.First || list.First->Save(stream);
}

bool ReadSelectionSnapshot(TBaseIO* stream, TBlock* block,
                           std::unique_ptr<TBlockSnapShot>& snapshot) {
  // Cleared first, so the caller has null both after a failure and when no snapshot follows.
  snapshot.reset();
  bool follows = false;
  if (!IOReadBool(stream, follows)) return false;
  if (!follows) return true;
  // Loaded into a local first; the caller receives it only once the whole record was read.
  auto read = std::make_unique<TBlockSnapShot>(block);
  if (!read->Load(stream)) return false;
  snapshot = std::move(read);
  return true;
}
