// The scheme window's commands that create and delete objects.

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

#include "editor/scheme_edit_commands.h"
#include "editor/ui/sys_win_form.h"
#include "foundation/geometry_helpers.h"
#include "foundation/ui/window_activation.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"

namespace {

// The window's commands run while it or the main window is active: a
// shortcut of another scheme window's merged menu is that window's.
bool SchemeWindowCommandsActive(TSysWinForm* window) {
  QWidget* active = QApplication::activeWindow();
  return !active || active == window || !dynamic_cast<TSysWinForm*>(active);
}

}  // namespace

namespace {

// Creates through the editing commands and takes their selection frame;
// the new block or null.
template <typename TCreate>
TBlock* CreateInWindow(TSysWinForm* window, TSysWinState& state, TCreate create) {
  if (!state.System) return nullptr;
  TSchemeEditCommands commands(state.System);
  TBlock* block = create(commands);
  if (!block) return nullptr;
  state.SelectionFrame = commands.SelectionFrame;
  window->UpdateControls(true);
  return block;
}

}  // namespace

TBlock* TSysWinForm::CreateBlockAt(int32_t x, int32_t y, int32_t kind) {
  return CreateInWindow(this, *this,
                        [&](TSchemeEditCommands& c) { return c.CreateBlockAt(x, y, kind); });
}

TBlock* TSysWinForm::CreateInputBlockAt(int32_t x, int32_t y) {
  return CreateInWindow(this, *this,
                        [&](TSchemeEditCommands& c) { return c.CreatePortBlockAt(x, y, true); });
}

TBlock* TSysWinForm::CreateOutputBlockAt(int32_t x, int32_t y) {
  return CreateInWindow(this, *this,
                        [&](TSchemeEditCommands& c) { return c.CreatePortBlockAt(x, y, false); });
}

void TSysWinForm::M_NewBlockClick() { CreateBlockAt(DownX, DownY, bkModel); }
void TSysWinForm::M_NewSubSystemClick() { CreateBlockAt(DownX, DownY, bkSubsystem); }

TPoint TSysWinForm::VisibleCentre() {
  const int32_t paintW = TruncateToInt32(double(System->FieldWidth) * System->Zoom);
  const int32_t paintH = TruncateToInt32(double(System->FieldHeight) * System->Zoom);
  return TSchemeEditCommands::CentrePoint(paintW, paintH, View().ClientWidth,
                                          View().ClientHeight, ScrollPosX(), ScrollPosY());
}

void TSysWinForm::M_CreateNewBlockClick() {
  if (!System) return;
  const TPoint p = VisibleCentre();
  CreateBlockAt(p.x, p.y, bkModel);
}

void TSysWinForm::M_CreateNewSystemClick() {
  if (!System) return;
  const TPoint p = VisibleCentre();
  CreateBlockAt(p.x, p.y, bkSubsystem);
}

void TSysWinForm::M_NewInputClick() { CreateInputBlockAt(DownX, DownY); }

void TSysWinForm::M_CreateInput1Click() {
  if (!System) return;
  const TPoint p = TSchemeEditCommands(System).ProposedPortPoint(bkInput);
  CreateInputBlockAt(p.x, p.y);
}

void TSysWinForm::M_NewOutputClick() { CreateOutputBlockAt(DownX, DownY); }

void TSysWinForm::M_CreateOutput1Click() {
  if (!System) return;
  const TPoint p = TSchemeEditCommands(System).ProposedPortPoint(bkOutput);
  CreateOutputBlockAt(p.x, p.y);
}

void TSysWinForm::M_DelClick() {
  if (!SchemeWindowCommandsActive(this)) return;
  if (CB_Zoom && CB_Zoom->hasFocus() && CB_Zoom->lineEdit()) {
    // The Delete key belongs to the zoom box's text.
    QLineEdit* edit = CB_Zoom->lineEdit();
    QString text = edit->text();
    int32_t caret = edit->cursorPosition();
    const int32_t start = edit->hasSelectedText() ? edit->selectionStart() : caret;
    const int32_t length = edit->hasSelectedText() ? int32_t(edit->selectedText().size()) : 0;
    if (TSchemeEditCommands::DeleteInText(text, caret, start, length)) {
      edit->setText(text);
      edit->setCursorPosition(caret);
    }
    return;
  }
  DeleteSelection(true);
  RestoreOrActivateWindow(this);
}

void TSysWinForm::DeleteSelection(bool ask) {
  if (!System) return;
  TSchemeEditCommands commands(System);
  commands.DeleteSelection(ask);
  // The frame follows what is selected now: nothing after a deletion, the
  // same objects when the user kept them.
  UpdateSelectionFrame();
  UpdateControls(true);
  // The parent's window shows this subsystem's block and its ports.
  if (System->Parent && System->Parent->Window) System->Parent->Window->UpdateControls(true);
}
