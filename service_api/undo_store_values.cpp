#include "service_api/undo_store_values.h"

namespace {
TUndoStoreValues* gUndoStoreValues = nullptr;
}  // namespace

TUndoStoreValues::~TUndoStoreValues() = default;

void InstallUndoStoreValues(TUndoStoreValues* values) { gUndoStoreValues = values; }

TUndoStoreValues* UndoStoreValues() { return gUndoStoreValues; }
