// The scheme window's align, mirror and exchange commands: what the window
// asks before them (fixed objects, the dialogs) and what it shows after.

#include <QPainter>

#include "editor/block_arrange_commands.h"
#include "editor/scheme_window_host.h"
#include "editor/ui/scheme_arrange_dialogs.h"
#include "editor/ui/sys_win_form.h"
#include "foundation/ui/window_activation.h"
#include "interface_texts/message_boxes.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"

namespace {

// OK button with the exclamation icon.
constexpr int kExchangeRefusedFlags = 48;

}  // namespace

void TSysWinForm::M_AlignClick() {
  if (!System) return;
  int32_t blocks = 0, conns = 0;
  System->CountSelected(&blocks, &conns, nullptr, nullptr, nullptr);
  // Only blocks count here, so one selected block with three connections ends at this line:
  // alignment needs at least two blocks.
  if (blocks < 2) return;
  bool unlock = false;
  // A failed check leads to a question. Refusing it leaves the command before the dialog; agreeing
  // is remembered in unlock, which is passed on to Align.
  if (!moveTool_.CheckMovable(true)) {
    if (!moveTool_.AskUnlockObjects(false, true, false)) return;
    unlock = true;
    moveTool_.ForgetFixed();
  }
  // The anchor may have been left from another subsystem. After this line it is null or a direct
  // child of System, which both the dialog's flag and Align rely on.
  if (AnchorBlock && AnchorBlock->Parent != System) AnchorBlock = nullptr;
  TAlignChoice choice;
  const bool answered =
      SchemeArrangeDialogs().AskAlign(this, blocks, AnchorBlock != nullptr, choice);
  // A confirmed dialog with both directions 0 is treated like a cancelled one. Horizontal 0 with a
  // non-zero Vertical still goes on.
  if (!answered || (choice.Horizontal == 0 && choice.Vertical == 0)) {
    RestoreOrActivateWindow(this);
    return;
  }
  DrawSelectionMarks();
  TBlockArrangeCommands(System).Align(choice, AnchorBlock, SchemeWindowHost().NewDrag(), unlock);
  ObjectsChanged();
  UpdateSelectionFrame();
  UpdateControls(true);
  RestoreOrActivateWindow(this);
}

void TSysWinForm::M_MirrorClick() {
  if (!System || (!System->FirstChild && !System->FirstConn)) return;
  int32_t blocks = 0, conns = 0;
  System->CountSelected(&blocks, &conns, nullptr, nullptr, nullptr);
  TMirrorChoice choice;
  // The dialog comes before the check for fixed objects, unlike in M_AlignClick, because its
  // AllObjects answer decides which objects that check covers.
  if (!SchemeArrangeDialogs().AskMirror(this, blocks + conns != 0, choice)) {
    RestoreOrActivateWindow(this);
    return;
  }
  bool unlock = false;
  // One block on its own turns in place: its protection is not asked for.
  if (!(blocks == 1 && conns == 0)) {
    if (!moveTool_.CheckMovable(!choice.AllObjects)) {
      if (!moveTool_.AskUnlockObjects(false, !choice.AllObjects, false)) {
        moveTool_.ForgetFixed();
        RestoreOrActivateWindow(this);
        return;
      }
      unlock = true;
    }
  }
  moveTool_.ForgetFixed();
  DrawSelectionMarks();
  {
    // The braces end the painter before the refresh calls below, since a pixmap takes one active
    // painter at a time. With no Screen, or when begin fails, Mirror gets a null canvas.
    QPainter painter;
    QPainter* canvas = !View().Screen.isNull() && painter.begin(&View().Screen) ? &painter : nullptr;
    TBlockArrangeCommands(System).Mirror(choice.Horizontal, choice.AllObjects, choice.Pictures,
                                         unlock, canvas);
  }
  ObjectsChanged();
  UpdateSelectionFrame();
  UpdateControls(true);
  RestoreOrActivateWindow(this);
}

void TSysWinForm::M_ExchangeBlocksClick() {
  if (!System) return;
  // Called before the outcome is known. The two outcomes that change nothing call it a second time
  // before leaving, while a completed exchange goes on to UpdateSelectionFrame instead.
  DrawSelectionMarks();
  const TExchangeOutcome outcome = TBlockArrangeCommands(System).Exchange();
  if (outcome == TExchangeOutcome::RefusedForBus) {
    DrawSelectionMarks();
    MessageBoxByKey("CantSwapBecauseOfBus",
                    u"Если к блокам подключены шины, оба они должны быть подсистемами или "
                    u"вводами шин. В данном случае это не так, поэтому поменять блоки местами "
                    u"невозможно.",
                    nullptr, kExchangeRefusedFlags);
    RestoreOrActivateWindow(this);
    return;
  }
  // Nothing was exchanged, so there is no message and no ObjectsChanged call.
  if (outcome == TExchangeOutcome::Nothing) {
    DrawSelectionMarks();
    return;
  }
  ObjectsChanged();
  UpdateSelectionFrame();
  UpdateControls(true);
  RestoreOrActivateWindow(this);
}
