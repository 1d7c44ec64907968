/*
 * Holds the single undo-values pointer in a global slot: the editor installs it, and readers must
 * allow for null.
 */
#include "service_api/undo_store_values.h"

#include "foundation/installed_slot.h"

namespace {
TInstalledSlot<TUndoStoreValues*> gUndoStoreValues;
}  // namespace

TUndoStoreValues::~TUndoStoreValues() = default;

TUndoStoreValues* InstallUndoStoreValues(TUndoStoreValues* values) {
  return gUndoStoreValues.Install(values);
}

TUndoStoreValues* UndoStoreValues() { return gUndoStoreValues; }
