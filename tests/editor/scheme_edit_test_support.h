#pragma once
// A subsystem for the editing commands: real subsystems and port blocks,
// model blocks that record the user notices they hear, an edit host that
// records what the commands tell the main window, and message boxes that
// record their texts and answer as told.

#include <QString>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "connections/bus_port_block.h"
#include "connections/plain_connection.h"
#include "editor/sys_undo_holder.h"
#include "foundation/block_creation.h"
#include "foundation/installed_slot.h"
#include "interface_texts/message_boxes.h"
#include "scheme/input_block.h"
#include "scheme/macro_block.h"
#include "scheme/output_block.h"
#include "tests/common/fake_undo_store_host.h"
#include "tests/common/test_block_creation.h"
#include "tests/editor/fake_scheme_edit_host.h"
#include "variables/builtin_var_kinds.h"

struct TEditTestDeleteNotice {
  std::string Name;
  bool Single = false;
  bool WithSys = false;
  friend bool operator==(const TEditTestDeleteNotice&, const TEditTestDeleteNotice&) = default;
};

// A model block: the manual-delete notices go to a log that outlives the
// block, the manual-insert notices are kept by the block.
class TEditTestBlock : public TBlock {
 public:
  TEditTestBlock(TMacroBlock* parent, const std::string& name) : TBlock(parent, name) {
    ModelFlags |= bmDraw;
    BlockData.Width = 40;
    BlockData.Height = 30;
  }
  int32_t GetKind() const override { return bkModel; }
  void CallManualDelete(bool single, bool withSys) override {
    DeleteLog().push_back({NameUtf8(), single, withSys});
  }
  static std::vector<TEditTestDeleteNotice>& DeleteLog() {
    static std::vector<TEditTestDeleteNotice> log;
    return log;
  }
  void CallManualInsert(int32_t reason, bool single) override {
    InsertNotices.push_back({reason, single});
  }
  std::vector<std::pair<int32_t, bool>> InsertNotices;  // reason, single
};

class TEditTestCreation : public TLinkingBlockCreation {
 public:
  TEditTestCreation() {
    RegisterBuiltInVarKinds();
    InstallConnectionKinds();
  }
  TInstallScope<TBlockCreationServices*> blockCreationServicesInstalled_{
      InstallBlockCreationServices, this};
  TBlock* NewBlockOfKind(int32_t kind, const std::string& name, bool loading) override {
    if (OnCreate) OnCreate();
    if (TBlock* block = SchemeBlockOfKind(kind, name, loading)) return block;
    if (kind == bkBusPort) return new TBusPortBlock(nullptr, name);
    return new TEditTestBlock(nullptr, name);
  }
  // Runs whenever a block is made (a model acting while it is loaded).
  std::function<void()> OnCreate;
};

// Message boxes answer `Answer` and keep their texts.
struct TEditTestBoxes {
  TEditTestBoxes() {
    Texts().clear();
    AnswerRef() = 7;
    SetMessageBoxPresenter(&Present);
  }
  ~TEditTestBoxes() { SetMessageBoxPresenter(nullptr); }
  static int Present(const QString& text, const QString&, int) {
    Texts().push_back(text);
    return AnswerRef();
  }
  static std::vector<QString>& Texts() {
    static std::vector<QString> texts;
    return texts;
  }
  static int& AnswerRef() {
    static int answer = 7;
    return answer;
  }
};

// Undo on (a few places) or off for the life of the object; the records
// find their subsystems under `root`.
class TEditTestUndo {
 public:
  explicit TEditTestUndo(bool on, TMacroBlock* root = nullptr) : Host(root) {
    SysUndoHolder().SetSize(on ? 16 : 0);
  }
  ~TEditTestUndo() { SysUndoHolder().SetSize(0); }
  TEditTestUndo(const TEditTestUndo&) = delete;
  TEditTestUndo& operator=(const TEditTestUndo&) = delete;

  TFakeUndoStoreHost Host;
};

inline TEditTestBlock* AddEditTestBlock(TMacroBlock* sub, const std::string& name, int32_t x,
                                        int32_t y) {
  auto* b = new TEditTestBlock(sub, name);
  b->X = x;
  b->Y = y;
  return b;
}
