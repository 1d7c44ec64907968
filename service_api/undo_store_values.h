#pragma once
// What the program-value service functions need of the undo store, which
// lives in the editor above: the capacity while undo is on
// (zpxGetSystemInt kind 6), the undo edit code (kind 14) and the flag that
// drops the next record (zpxSetSystemInt kind 3). The editor installs it;
// without one undo counts as off.

#include <cstdint>

class TUndoStoreValues {
 public:
  virtual ~TUndoStoreValues();
  // The capacity when undo is on, else 0.
  virtual int32_t EnabledCapacity() = 0;
  virtual int32_t EditCode() = 0;
  virtual void SetDiscardNext(bool on) = 0;
};

// Not owned; null: none.
TUndoStoreValues* InstallUndoStoreValues(TUndoStoreValues* values);
TUndoStoreValues* UndoStoreValues();
