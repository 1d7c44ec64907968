#pragma once
// A record for undo tests that logs its calls and destruction, with every
// merge answer settable, and the store host that counts its calls.

#include <memory>
#include <string>
#include <vector>

#include "editor/model_undo_operation.h"
#include "tests/common/fake_undo_store_host.h"

class TLoggedUndoRecord : public TModelUndoOperation {
 public:
  TLoggedUndoRecord(std::vector<std::string>& log, std::string name, int32_t kind = 0)
      : log_(log), name_(std::move(name)), kind_(kind) {}
  ~TLoggedUndoRecord() override { log_.push_back("~" + name_); }

  int32_t Kind() const override { return kind_; }
  bool CanMergeWith(const TUndoOperation&) const override { return Mergeable; }
  bool RefusesSuccessor() const override { return Refuses; }
  void Undo(bool redraw) override { log_.push_back("undo " + name_ + (redraw ? " +" : " -")); }
  void Redo(bool redraw) override { log_.push_back("redo " + name_ + (redraw ? " +" : " -")); }

  bool Mergeable = false;
  bool Refuses = false;

 private:
  std::vector<std::string>& log_;
  std::string name_;
  int32_t kind_;
};
