#include "shell/ui/main_form_data_hosts.h"

#include <QString>

#include "connections/conn_class_text.h"
#include "connections/line_styles.h"
#include "connections/line_styles_editing.h"
#include "connections/ui/add_channel_form.h"
#include "connections/ui/bus_prop_form.h"
#include "editor/sys_undo_holder.h"
#include "editor/ui/group_edit_list_dialog.h"
#include "editor/undo_scheme_wide_records.h"
#include "execution/block_mode_calls.h"
#include "execution/calc_run_state.h"
#include "execution/run_control_host.h"
#include "execution/ui/dll_block_prop_form.h"
#include "foundation/byte_array_io.h"
#include "foundation/shell_services.h"
#include "helper_objects/block_list_group_dialog.h"
#include "interface_texts/message_boxes.h"
#include "interface_texts/ui/modal_dialogs.h"
#include "pictures/graph_container.h"
#include "scheme/block.h"
#include "scheme/dyn_var_listing.h"
#include "scheme_files/insertion_class_merge.h"
#include "scheme/object_class_list.h"
#include "scheme/scheme_program_services.h"
#include "scheme/macro_block.h"
#include "scheme/ui/var_edit_form.h"
#include "scheme/window_configs.h"
#include "service_api/app_service_host.h"
#include "service_api/auto_comp_prop_edit.h"
#include "service_api/tool_modules.h"
#include "shell/converting_value_transfer.h"
#include "shell/dyn_var_name_listing.h"
#include "shell/scheme_struct_services.h"
#include "shell/var_set_comp_block_vars.h"
#include "shell/ui/main_form.h"
#include "shell/ui/text_message_form.h"
#include "variables/var.h"
#include "shell/ui/main_form_parts.h"

namespace {

// A reset of the current scheme's root starts the run afresh: never
// started, the first cycle's parity again; a block that changed its
// rectangle is redrawn by the windows.
class TMainBlockCallNotices : public TBlockCallNotices {
 public:
  explicit TMainBlockCallNotices(TMainForm* form) : form_(form) {}
  void RootReset(TMacroBlock* root) override {
    if (!root || root != form_->State().SchemeRoot) return;
    TMainFormParts::State(form_).NeverStarted = true;
    RunControlHost()->InitialTransfer = true;
    CalcRun().CycleParity.store(1);
  }
  void BlockRectChanged(TBlock*) override { form_->WindowCommands().InvalidateRegWindows(); }

 private:
  TMainForm* form_;
};

// The group editing dialog a model opens on a block list; a confirmed edit
// marks the scheme modified and updates the main window.
class TMainBlockListGroupDialog : public TBlockListGroupDialog {
 public:
  bool Execute(TListHelper& list, int32_t mode, const QString& caption, int32_t flag,
               TMacroBlock* root) override {
    if (!RunGroupEditListDialog(nullptr, list, static_cast<uint32_t>(mode), caption, flag != 0, root))
      return false;
    AppServiceHost().SetSchemeModified();
    MainFormServices()->UpdateControls();
    return true;
  }
};

// The styles as the scheme file keeps them.
QByteArray LineStyleBytes(const TLineStyleHolder& styles) {
  TByteArrayIO stream;
  styles.SaveBin(&stream);
  return stream.TakeBytes();
}

// A confirmed edit of the scheme's line styles marks the scheme modified
// when it changed the set the file keeps, and is one undo step holding the
// set before and after.
void RecordLineStylesEditOfMainForm(const TLineStyleHolder& before,
                                    const TLineStyleHolder& after) {
  if (LineStyleBytes(before) != LineStyleBytes(after)) AppServiceHost().SetSchemeModified();
  if (!SysUndoHolder().Enabled()) return;
  auto record = std::make_unique<TUndoLineStylesEdit>(const_cast<TLineStyleHolder*>(&after));
  record->StylesBefore.Assign(before);
  record->StylesAfter.Assign(after);
  SysUndoHolder().Add(std::move(record));
}

// What a picture drew for the closing window is of no use any more.
void PictureWindowClosingOfMainForm(TBlock* block) {
  if (block && block->Picture) block->Picture->ClearDrawCache();
}

// The block variable editor as a modal window of the program, so that
// queued commands wait for it and a controlling program can close it.
bool RunBlockVarEditorOfMainForm(QWidget* owner, const std::string& caption,
                                 TStringPairs* renames, TNotifyHolder** holder,
                                 TStructVar** structure) {
  TVarEditForm form(owner, nullptr, nullptr, 5, 8191, caption.c_str(), renames, holder,
                    structure);
  return ShowModalForm(&form) == 1;
}

// The channel dialog of the bus dialog: the new variable on OK.
std::unique_ptr<TVar> RunBusChannelDialogOfMainForm(QWidget* owner, TBusChannelRequest& request) {
  std::unique_ptr<TVar> var;
  if (request.Var) var.reset(const_cast<TVar*>(request.Var)->Clone());
  TAddChannelForm form(owner, request.Taken, nullptr, &request.Name, &request.Remark, nullptr,
                       &var, request.Add, request.HelpKey);
  if (ShowModalForm(&form) != 1) return nullptr;
  return var;
}

// A tool module's about text in the program's text window, which scrolls
// and can be copied, instead of a message box.
void ShowToolInfoOfMainForm(const std::string& caption, const std::string& text) {
  ShowTextMessage(QString::fromStdString(caption), QString::fromStdString(text), nullptr);
}

// A module's failure: OK ends the program, Cancel goes on (1 and 2).
int ShowToolFailureOfMainForm(const std::string& text) {
  return ShowMessageBoxUtf8Str(text, nullptr, 0x11);
}

// A module that could not be loaded: an error box, with the caption given.
void ShowToolErrorOfMainForm(const std::string& caption, const std::string& text) {
  const std::u16string title = QString::fromStdString(caption).toStdU16String();
  ShowMessageBoxUtf8Str(text, caption.empty() ? nullptr : title.c_str(), 0x10);
}

}  // namespace

struct TMainFormDataHosts::THosts {
  explicit THosts(TMainForm* form)
      : CallNotices(form),
        StructUsers([form] { return form->State().SchemeRoot; }),
        StructEdit([form] { return form->State().SchemeRoot; },
                   [form] {
                     form->SetModified(true);
                     form->UpdateControls();
                   }) {}
  TMainBlockCallNotices CallNotices;
  TMainBlockListGroupDialog GroupDialog;
  TSchemeStructTypeUsers StructUsers;
  TSchemeStructEditServices StructEdit;
};

TMainFormDataHosts::TMainFormDataHosts(TMainForm* form) : hosts_(std::make_unique<THosts>(form)) {}

TMainFormDataHosts::~TMainFormDataHosts() = default;

void TMainFormDataHosts::Install() {
  THosts& h = *hosts_;
  InstallBlockCallNotices(&h.CallNotices);
  InstallBlockListGroupDialog(&h.GroupDialog);
  InstallStructTypeUsers(&h.StructUsers);
  InstallStructEditServices(&h.StructEdit);
  InstallLineStylesEditRecorder(&RecordLineStylesEditOfMainForm);
  InstallPictureWindowClosingHook(&PictureWindowClosingOfMainForm);
  InstallBlockVarEditorRunner(&RunBlockVarEditorOfMainForm);
  InstallBusChannelDialog(&RunBusChannelDialogOfMainForm);
  InstallToolModuleWindows(
      {&ShowToolInfoOfMainForm, &ShowToolFailureOfMainForm, &ShowToolErrorOfMainForm});
}

void TMainFormDataHosts::Uninstall() {
  THosts& h = *hosts_;
  if (BlockCallNotices() == &h.CallNotices) InstallBlockCallNotices(nullptr);
  if (BlockListGroupDialog() == &h.GroupDialog) InstallBlockListGroupDialog(nullptr);
  if (StructTypeUsers() == &h.StructUsers) InstallStructTypeUsers(nullptr);
  if (StructEditServices() == &h.StructEdit) InstallStructEditServices(nullptr);
  if (LineStylesEditRecorder() == &RecordLineStylesEditOfMainForm)
    InstallLineStylesEditRecorder(nullptr);
  if (PictureWindowClosingHook() == &PictureWindowClosingOfMainForm)
    InstallPictureWindowClosingHook(nullptr);
  if (BlockVarEditorRunner() == &RunBlockVarEditorOfMainForm) InstallBlockVarEditorRunner(nullptr);
  // The channel dialog has no reader of the installed one: it goes with
  // the window.
  InstallBusChannelDialog(nullptr);
  if (ToolModuleInfoWindow() == &ShowToolInfoOfMainForm) InstallToolModuleWindows({});
}

std::vector<std::pair<std::string, bool>> TMainFormDataHosts::States() const {
  const THosts& h = *hosts_;
  auto same = [](const void* installed, const void* own) { return installed == own; };
  return {
      {"block call notices", same(BlockCallNotices(), &h.CallNotices)},
      {"block list group dialog", same(BlockListGroupDialog(), &h.GroupDialog)},
      {"structure type users", same(StructTypeUsers(), &h.StructUsers)},
      {"structure editing", same(StructEditServices(), &h.StructEdit)},
      {"line style edit recorder",
       LineStylesEditRecorder() == &RecordLineStylesEditOfMainForm},
      {"picture window closing", PictureWindowClosingHook() == &PictureWindowClosingOfMainForm},
      {"variable editor", BlockVarEditorRunner() == &RunBlockVarEditorOfMainForm},
      {"bus channel dialog", BusChannelDialogInstalled()},
      {"tool module windows", ToolModuleInfoWindow() == &ShowToolInfoOfMainForm &&
                                  ToolModuleFailureBox() == &ShowToolFailureOfMainForm &&
                                  ToolModuleErrorWindow() == &ShowToolErrorOfMainForm},
  };
}
