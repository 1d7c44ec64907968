#pragma once
// The undo history of connection edits and the line styles' undo source, for
// the tests: while Recording, an edit begins the record its test makes
// (MakeRecord), and the history keeps every step added (a record alone, or a
// set), telling OnAdd and OnAddSet first; without OnAddSet a set is added
// record by record. Log is the tests' to write the records' doings into; it
// outlives the steps kept. Installed for the fakes' lives.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "connections/conn_edit_undo.h"
#include "connections/line_styles.h"
#include "connections/line_styles_undo.h"
#include "foundation/installed_slot.h"

class TFakeConnEditHistory : public TConnEditUndoHistory {
 public:
  std::unique_ptr<TConnEditUndo> BeginConnectionEdit(TMacroBlock* subsystem,
                                                     int32_t runtimeId) override {
    if (!Recording || !MakeRecord) return nullptr;
    return MakeRecord(subsystem, runtimeId);
  }
  void Add(std::unique_ptr<TConnEditUndo> operation) override {
    if (OnAdd) OnAdd(*operation);
    Steps.emplace_back();
    Steps.back().push_back(std::move(operation));
  }
  void AddSet(TConnEditUndoSet operations) override {
    if (!OnAddSet) {
      TConnEditUndoHistory::AddSet(std::move(operations));
      return;
    }
    OnAddSet(operations);
    Steps.push_back(std::move(operations));
  }

  bool Recording = true;
  std::function<std::unique_ptr<TConnEditUndo>(TMacroBlock*, int32_t)> MakeRecord;
  std::function<void(TConnEditUndo&)> OnAdd;
  std::function<void(TConnEditUndoSet&)> OnAddSet;
  std::vector<std::string> Log;
  std::vector<TConnEditUndoSet> Steps;

 private:
  TInstallScope<TConnEditUndoHistory*> installed_{InstallConnEditUndoHistory, this};
};

class TFakeLineStylesUndo : public TLineStylesUndoSource {
 public:
  std::unique_ptr<TConnEditUndo> BeginLineStylesEdit(TLineStyleHolder& styles) override {
    if (!Recording || !MakeRecord) return nullptr;
    return MakeRecord(styles);
  }

  bool Recording = true;
  std::function<std::unique_ptr<TConnEditUndo>(TLineStyleHolder&)> MakeRecord;

 private:
  TInstallScope<TLineStylesUndoSource*> installed_{InstallLineStylesUndoSource, this};
};
