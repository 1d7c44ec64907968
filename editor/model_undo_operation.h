#pragma once
// Base of the records that the undo objects of model libraries drive: a
// store record that also answers the model objects' commands. Its
// joins-next and joins-previous settings are the record's KeepOpen and
// JoinPrevious.

#include "editor/undo_operation.h"
#include "helper_objects/model_undo_history.h"

class TModelUndoOperation : public TUndoOperation, public TModelUndoRecord {
 public:
  bool KeepOpen() const override { return KeepOpenFlag; }
  bool JoinPrevious() const override { return JoinPreviousFlag; }
  void SetJoinsNext(bool on) override { KeepOpenFlag = on; }
  void SetJoinsPrevious(bool on) override { JoinPreviousFlag = on; }

  bool KeepOpenFlag = false;
  bool JoinPreviousFlag = false;
};
