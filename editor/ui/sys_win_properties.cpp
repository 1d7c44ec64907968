// The scheme window opens the dialog that fits the selection: the
// properties of one block by its kind, of one connection or bus, the group
// edit of several objects; the properties of the window's own subsystem;
// and the setup a block's model offers while the window does not allow
// editing. Dialogs that list objects can ask the window to show them: the
// window selects them in the subsystem that holds them, opens its window,
// scrolls to them and shows the dialog again.

#include <QDialog>

#include <cctype>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "foundation/allocation_checks.h"
#include "connections/bus.h"
#include "connections/plain_connection.h"
#include "connections/ui/bus_prop_form.h"
#include "connections/ui/conn_prop_form.h"
#include "editor/scheme_window_host.h"
#include "editor/undo_store_host.h"
#include "editor/ui/group_edit_form.h"
#include "editor/ui/sys_win_form.h"
#include "editor/ui/sys_win_input.h"
#include "execution/block_mode_calls.h"
#include "execution/engine_host.h"
#include "execution/ui/dll_block_prop_form.h"
#include "foundation/hex_data.h"
#include "foundation/ui/window_activation.h"
#include "interface_texts/message_boxes.h"
#include "interface_texts/ui/modal_dialogs.h"
#include "scheme/block.h"
#include "scheme/block_auto_comp_params.h"
#include "scheme/connection.h"
#include "scheme/macro_block.h"
#include "scheme/ui/input_block_prop_form.h"
#include "scheme/ui/macro_block_prop_form.h"
#include "service_api/auto_comp_model.h"

namespace {

// Modal results of the property dialogs.
constexpr int kPropAccepted = 1;
// Handled by the dialog loop when it was given an editor block. Without one, the result ends the
// loop and counts as not accepted.
constexpr int kPropModelEditor = 4;
constexpr int kPropShowObjects = 6;

// Change kinds of the scheme-modified notice.
constexpr int32_t kChangeBlockEdited = 1;
constexpr int32_t kChangeGroupEdit = 8;

// The question's flags: Yes/No with the exclamation icon.
constexpr int32_t kAskEditFlags = 52;

// Climbs the Parent links to the subsystem that has no parent. A null argument gives null, and the
// root gives itself.
TMacroBlock* RootOfSubsystem(TMacroBlock* subsystem) {
  while (subsystem && subsystem->Parent) subsystem = subsystem->Parent;
  return subsystem;
}

// Each link is tested before the next one is followed, so a null block, or a block that uses no
// such model, is simply passed over.
void OpenAutoCompEditor(TBlock* block) {
  if (block && block->UsesAutoCompModel() && block->AutoComp && block->AutoComp->Model)
    block->AutoComp->Model->OpenEditor(block);
}

// The id list split at commas; false when an item is not eight
// hexadecimal digits.
bool ParseObjectIdList(const std::string& text, std::vector<uint32_t>& ids) {
  // `start` may equal the size of the text, so a trailing comma gives one more, empty item, and
  // the length test refuses it. "0000001A,000000FF" gives 0x1A and 0xFF, while "0000001A," fails
  // with `start` at 9. On failure `ids` may already hold the earlier items, so the caller must
  // drop the list.
  size_t start = 0;
  while (start <= text.size()) {
    const size_t comma = text.find(',', start);
    const std::string item =
        text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    if (item.size() != 8) return false;
    // The cast matters for bytes above 127: a negative char passed to isxdigit is undefined
    // behaviour.
    for (char c : item)
      if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    bool ok = false;
    const int32_t id = HexTextToInt32(item, &ok);
    if (!ok) return false;
    // The parser returns a signed number. The conversion keeps its bits, so an id with the top bit
    // set compares correctly as unsigned.
    ids.push_back(static_cast<uint32_t>(id));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return true;
}

// Runs a dialog until it gives a result other than the model editor and
// the show request; `onShow` answers the show request. An exception ends
// the loop without acceptance.
template <typename TShow>
int RunPropertyDialogLoop(QDialog* dialog, TBlock* editorBlock, TShow onShow) {
  // The try block also covers the model editor and `onShow`. Lack of memory is passed on to the
  // caller. Another exception becomes result 0, which differs from kPropAccepted, so the caller
  // still runs its closing steps without marking a change.
  try {
    // The same dialog object is shown again after a request. The callers' `onShow` functions read
    // the request from that object, so it must outlive the loop.
    for (;;) {
      const int result = ShowModalForm(dialog);
      if (result == kPropModelEditor && editorBlock) {
        OpenAutoCompEditor(editorBlock);
        continue;
      }
      if (result == kPropShowObjects) {
        onShow();
        continue;
      }
      return result;
    }
  } catch (const std::bad_alloc&) {
    throw;
  } catch (...) {
    return 0;
  }
}

}  // namespace

// ------------------------------------------------------------ show listed objects

bool TSysWinForm::ShowObjectsById(const std::string& ids, bool wholeScheme, bool blocksAndBuses,
                                  bool plainConnections) {
  // Everything up to the deselection below is checking. A refusal there leaves the selection and
  // the windows as they were.
  if (!System || EngineHost()->CalcMode() || ids.empty()) return false;
  std::vector<uint32_t> list;
  if (!ParseObjectIdList(ids, list)) return false;
  TMacroBlock* searched = wholeScheme ? RootOfSubsystem(System) : System;
  struct TCounted {
    TBlock* Block;
    TConnection* Connection;
  };
  std::vector<TCounted> counted;
  TMacroBlock* holder = nullptr;
  for (uint32_t id : list) {
    TBlock* block = nullptr;
    TConnection* connection = nullptr;
    if (!searched->FindObjectById(id, wholeScheme, &block, &connection)) return false;
    if (!block && !connection) return false;
    // Buses share the switch of the blocks, and other connections have their own. An unwanted
    // object is skipped before its parent is looked at, so it neither fails the request nor
    // decides which subsystem is shown.
    const bool counts = block ? blocksAndBuses
                              : (connection->GetKind() == cnkBus ? blocksAndBuses : plainConnections);
    if (!counts) continue;
    TMacroBlock* parent = block ? block->Parent : connection->Parent;
    if (!wholeScheme && parent != System) return false;
    // The first counted object sets the holder and the others must lie in it, since one window is
    // going to show them. Two blocks in one subsystem and a third in another give false.
    if (!holder) holder = parent;
    if (parent != holder) return false;
    counted.push_back({block, connection});
  }
  if (counted.empty() || !holder) return false;
  holder->DeselectAll();
  if (holder->Window != this) holder->ShowWindow();
  // Read after ShowWindow, because the holder may have had no window or a different one before.
  TSysWinForm* window = holder->Window;
  if (!window) return false;
  for (const TCounted& c : counted) {
    if (c.Block) c.Block->SetSelected(1);
    if (c.Connection) c.Connection->SetSelected(1);
  }
  // The frame has to be recomputed first: the scrolling below takes its target from
  // SelectionFrame.
  window->UpdateSelectionFrame();
  window->ScrollToRect(window->SelectionFrame, true, false);
  window->UpdateControls(true);
  return true;
}

// ------------------------------------------------------------ properties of the selection

void TSysWinForm::M_PropertiesClick() {
  if (MouseMode != kSysWinModeIdle || !System) return;
  int32_t blocks = 0, conns = 0;
  System->CountSelected(&blocks, &conns, nullptr, nullptr, nullptr);
  // The single-object dialogs need exactly one object in total. One block together with one
  // connection matches neither case and goes to the group edit.
  if (blocks == 1 && conns == 0) {
    OpenBlockProperties(System->NextSelectedBlock(nullptr));
    return;
  }
  if (blocks == 0 && conns == 1) {
    TConnection* connection = System->NextSelectedConn(nullptr);
    if (connection->GetKind() == cnkBus) {
      auto* bus = static_cast<TBus*>(connection);
      std::unique_ptr<TBusPropForm> dialog(
          CreateOrAbort([this, bus] { return new TBusPropForm(this, bus); }));
      TBusPropForm* form = dialog.get();
      // A bus is looked up through the whole scheme, so its objects may be shown in another
      // subsystem's window. The plain connection below searches just this subsystem.
      RunPropertyDialogLoop(form, nullptr, [this, form] {
        ShowObjectsById(form->ShowIdText, true, form->ShowBlock, form->ShowConnection);
      });
      dialog.reset();
      FinishListDialog();
      return;
    }
    auto* plain = static_cast<TPlainConnection*>(connection);
    std::unique_ptr<TConnPropForm> dialog(
        CreateOrAbort([this, plain] { return new TConnPropForm(this, plain); }));
    TConnPropForm* form = dialog.get();
    RunPropertyDialogLoop(form, nullptr,
                          [this, form] { ShowObjectsById(form->ShowRequest(), false, true, true); });
    dialog.reset();
    // The closing steps of FinishListDialog, but without dropping the class view cache.
    ReturnMode = kSysWinModeIdle;
    SetMouseMode(kSysWinModeTransient, true);
    UpdateControls(true);
    RestoreOrActivateWindow(this);
    return;
  }
  if (blocks + conns == 0) return;
  if (RunGroupEditDialog()) {
    SetSchemeModified(kChangeGroupEdit);
    UndoStoreHost().UpdateControls();
  }
  FinishListDialog();
}

// Picks the dialog by the block's kind, runs it in the loop and puts the window back into its
// working state. A kind with no dialog returns before the mouse mode is touched.
void TSysWinForm::OpenBlockProperties(TBlock* block) {
  if (!block) return;
  // The dialogs get the address of this flag. It is declared before `dialog`, so it outlives the
  // form on each way out, and it is read after the form is destroyed.
  uint8_t newModel = 0;
  std::unique_ptr<QDialog> dialog;
  // The input, output and bus port dialogs keep this empty answer: a show request from them just
  // opens the dialog again.
  std::function<void()> onShow = [] {};
  switch (block->GetKind()) {
    case bkSubsystem: {
      auto* form = CreateOrAbort([&] {
        return new TMacroBlockPropForm(this, false, &newModel, true,
                                       static_cast<TMacroBlock*>(block));
      });
      dialog.reset(form);
      onShow = [this, form] {
        const TSubsystemConnPage& page = form->Props.ConnPage();
        ShowObjectsById(page.RequestReference(), false, page.RequestShowsObject(),
                        page.RequestShowsConnection());
      };
      break;
    }
    case bkModel: {
      auto* form = CreateOrAbort([&] { return new TDllBlockPropForm(this, &newModel, block); });
      dialog.reset(form);
      onShow = [this, form] {
        const TDllBlockProps& props = form->Props();
        ShowObjectsById(props.ShowTarget, false, props.ShowTargetBlock, props.ShowTargetConn);
      };
      break;
    }
    case bkInput:
    case bkOutput:
    case bkBusPort:
      dialog.reset(
          CreateOrAbort([&] { return new TInputBlockPropForm(this, true, &newModel, block); }));
      break;
    default:
      return;
  }
  // Passing the block lets the dialog ask for its model editor and come back afterwards.
  const int result = RunPropertyDialogLoop(dialog.get(), block, onShow);
  dialog.reset();
  const bool accepted = result == kPropAccepted;
  if (accepted) {
    SetSchemeModified(kChangeBlockEdited);
    UndoStoreHost().UpdateControls();
    // An edited subsystem may have a window of its own open, which has to follow the new
    // properties.
    if (block->GetKind() == bkSubsystem) {
      if (TSysWinForm* own = static_cast<TMacroBlock*>(block)->Window) own->UpdateControls(true);
    }
  }
  ReturnMode = kSysWinModeIdle;
  SetMouseMode(kSysWinModeTransient, true);
  UpdateControls(true);
  // Opened last, when the dialog is gone and the window has been refreshed, and not at all if the
  // dialog was cancelled.
  if (accepted && newModel) OpenAutoCompEditor(block);
}

// Common ending of the bus and group dialogs, run after a cancel too. The class view cache is
// dropped because the edited objects may be what it was built from.
void TSysWinForm::FinishListDialog() {
  ReturnMode = kSysWinModeIdle;
  SetMouseMode(kSysWinModeTransient, true);
  if (System) System->ClassViewCache.Valid = false;
  UpdateControls(true);
  RestoreOrActivateWindow(this);
}

// ------------------------------------------------------------ the subsystem's own properties

void TSysWinForm::M_EditorPropertiesClick() {
  if (MouseMode != kSysWinModeIdle || !System) return;
  bool editJustAllowed = false;
  if (!Editable) {
    // The question is asked only when efNoEdit is what the subsystem carries. A window that is not
    // editable for another reason opens nothing.
    if (!(System->EditorFlags & efNoEdit)) return;
    const int answer = MessageBoxByKey(
        "EditDisabled_Ask", u"Редактирование подсистемы сейчас запрещено. Разрешить его?",
        nullptr, kAskEditFlags);
    // An answer other than 6 leaves without a dialog. After a 6 the flag is not cleared here: the
    // dialog is told through `editJustAllowed`.
    if (answer != 6) return;
    editJustAllowed = true;
  }
  TMacroBlock* subsystem = System;
  uint8_t newModel = 0;
  std::unique_ptr<TMacroBlockPropForm> dialog(CreateOrAbort([&] {
    return new TMacroBlockPropForm(this, editJustAllowed, &newModel, false, subsystem);
  }));
  TMacroBlockPropForm* form = dialog.get();
  const int result = RunPropertyDialogLoop(form, subsystem, [this, form, subsystem] {
    // The root has no surroundings to show. For another subsystem the search covers the whole
    // scheme, because a search limited to System would refuse objects whose parent is a different
    // subsystem.
    if (!subsystem->Parent) return;
    const TSubsystemConnPage& page = form->Props.ConnPage();
    ShowObjectsById(page.RequestReference(), true, page.RequestShowsObject(),
                    page.RequestShowsConnection());
  });
  dialog.reset();
  if (result == kPropAccepted && System) {
    // A subsystem's properties belong to it as a block of its parent, so the parent is marked as
    // changed. The root has none and is marked itself.
    UndoStoreHost().SetModified(System->Parent ? System->Parent : System, kChangeBlockEdited);
    UndoStoreHost().UpdateControls();
  }
  ReturnMode = kSysWinModeIdle;
  SetMouseMode(kSysWinModeTransient, true);
  UpdateControls(true);
  RestoreOrActivateWindow(this);
  if (System && System->Parent && System->Parent->Window) System->Parent->Window->UpdateControls(true);
}

// ------------------------------------------------------------ setup outside the editing

void TSysWinForm::OpenBlockSetup(TBlock* block) {
  if (!block || EngineHost()->CalcIsRunning()) return;
  // Both are needed: the run-time flag that permits setup without editing, and the model's own
  // declaration that it has a setup.
  if (!BlockSetupAllowedWithoutEditing(block) || !(block->ModelFlags & bmSetup)) return;
  RestoreOrActivateWindow(this);
  BlockCallSetup(block);
  ReturnMode = kSysWinModeIdle;
  SetMouseMode(kSysWinModeTransient, true);
  UpdateControls(false);
}

bool TSysWinForm::RunGroupEditDialog() {
  if (!System) return false;
  auto form = std::make_unique<TGroupEditForm>(this, 0, nullptr, System);
  // True for an accepted dialog alone. The caller then reports the change.
  return ShowModalForm(form.get()) == QDialog::Accepted;
}

bool TSysWinForm::BlockSetupAllowedWithoutEditing(TBlock* block) {
  return (block->RunTimeFlags() & brfSetupWithoutEditing) != 0;
}
