#include "shell/ui/main_form_lower_hosts.h"
#include "scheme_files/subsystem_print_layout.h"
#include "scheme_services/ui/class_list_frame.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QString>

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "connections/bus_end_index.h"
#include "connections/bus_prop_hooks.h"
#include "connections/conn_change_notices.h"
#include "connections/conn_end_points.h"
#include "connections/conn_prop_hooks.h"
#include "connections/conn_refresh_request.h"
#include "connections/plain_connection.h"
#include "connections/ui/bus_prop_form.h"
#include "scheme/ui/class_list_page.h"
#include "editor/edit_mode_for_adding.h"
#include "editor/scheme_edit_host.h"
#include "editor/sys_undo_holder.h"
#include "editor/undo_edit_block.h"
#include "editor/ui/sys_win_form.h"
#include "execution/block_mode_calls.h"
#include "foundation/shell_services.h"
#include "library/lib_forms_list.h"
#include "shell/ui/text_message_form.h"
#include "editor/ui/new_object_questions_box.h"
#include "execution/run_control_host.h"
#include "execution/run_engine_host.h"
#include "foundation/binary_values.h"
#include "foundation/document_opening.h"
#include "foundation/long_uid.h"
#include "foundation/text_line_writers.h"
#include "foundation/unique_names.h"
#include "foundation/ui/color_buttons.h"
#include "foundation/ui/color_dialog_colors.h"
#include "interface_texts/interface_variants.h"
#include "interface_texts/message_boxes.h"
#include "interface_texts/ui/modal_dialogs.h"
#include "pictures/block_simple_disp.h"
#include "foundation/gdi_canvas.h"
#include "pictures/graph_container.h"
#include "pictures/graph_view.h"
#include "scheme/block.h"
#include "scheme/block_storage_hooks.h"
#include "scheme_files/scheme_file_parts.h"
#include "scheme_files/scheme_file_reader.h"
#include "scheme/macro_block.h"
#include "scheme/new_object_classes.h"
#include "scheme/object_class_holder.h"
#include "scheme/scheme_program_services.h"
#include "scheme/selection_groups.h"
#include "scheme/ui/block_prop_form_hooks.h"
#include "scheme/text_rect_pool.h"
#include "scheme/viewport_set.h"
#include "service_api/auto_comp_holder.h"
#include "service_api/text_rect_hooks.h"
#include "service_api/xg_drawing_hooks.h"
#include "scheme/picture_hooks.h"
#include "shell/dialog_edit_undo.h"
#include "shell/program_options.h"
#include "shell/program_block_storage.h"
#include "shell/program_settings.h"
#include "shell/ui/main_form.h"
#include "pictures/simple_disp_questions.h"
#include "pictures/ui/basic_item_dialogs.h"
#include "pictures/ui/fr_block_simple_disp.h"
#include "picture_editor/ui/pic_edit_look_hooks.h"
#include "pictures/ui/shape_item_dialogs.h"
#include "remote/program_viewport_set.h"
#include "remote/remote_block.h"
#include "remote/remote_link.h"
#include "remote/subsystem_bitmap.h"

namespace {

class TMainSchemeEditHost : public TSchemeEditHost {
 public:
  explicit TMainSchemeEditHost(TMainForm* form) : form_(form) {}
  // The changed subsystem's subscribers and those above it hear of it.
  void SetModified(TMacroBlock* subsystem, int32_t changeCode) override {
    form_->SetModified(true, subsystem, changeCode);
    form_->UpdateControls();
  }
  void UpdateMainControls() override { form_->UpdateControls(); }
  bool EditMode() override { return !RunControlHost() || !RunControlHost()->CalcMode(); }
  // Blocks copied in a scheme window can be pasted into the library now.
  void NotifyClipboardChanged() override {
    if (TLibFormsList* libraries = LibFormsList()) libraries->NotifyClipboardChanged();
    form_->UpdateControls();
  }
  // Pasted blocks with auto-compiled models get them built.
  void CompileModelsIfNeeded() override { AutoCompHolder().CheckAndCompile(false); }
  void RefreshLayerWindow() override { form_->LayerWindow().RefreshLayerWindow(); }
  // Blocks added in calculation mode: the user may switch to editing.
  bool EnsureEditModeForAdding() override {
    switch (AskEditModeForAdding()) {
      case TAddingModeAnswer::EditingAlready:
        return true;
      case TAddingModeAnswer::SwitchAgreed:
        RunControlHost()->LeaveCalcMode();
        return !RunControlHost()->CalcMode();
      case TAddingModeAnswer::Refused:
        break;
    }
    return false;
  }

 private:
  TMainForm* form_;
};

class TMainConnPropHooks : public TConnPropHooks {
 public:
  explicit TMainConnPropHooks(TMainForm* form) : form_(form) {}
  bool ObjectIdMode() override { return ProgramOptions.ShowExtIds; }
  void SchemeChanged(TMacroBlock*) override {
    form_->SetModified(true);
    form_->WindowCommands().InvalidateRegWindows();
    form_->UpdateControls();
  }

 private:
  TMainForm* form_;
};

class TMainBusPropHooks : public TBusPropHooks {
 public:
  explicit TMainBusPropHooks(TMainForm* form) : form_(form) {}
  void SchemeModified(TMacroBlock*, int32_t) override {
    form_->SetModified(true);
    form_->UpdateControls();
  }
  void UpdateSubsystemWindow(TMacroBlock*) override {
    form_->WindowCommands().InvalidateRegWindows();
  }
  bool ObjectIdMode() override { return ProgramOptions.ShowExtIds; }

 private:
  TMainForm* form_;
};

// The block dialog answers the program options, records its edit as one
// undo step, draws the block's picture or text rectangle in its preview and
// has the model measure the block after OK.
class TMainBlockPropFormHooks : public TBlockPropFormHooks {
 public:
  explicit TMainBlockPropFormHooks(TMainForm* form) : form_(form) {}
  bool LayersOn() override { return ProgramOptions.EnableLayerEdit; }
  bool ShowBlockIds() override { return ProgramOptions.ShowExtIds; }
  // The model pages go with model editing, which remote command 34 may
  // switch off.
  bool ShowModelSettings() override { return ProgramOptions.AllowStructuresAndBatch; }
  void UpdateSubsystemControls(TMacroBlock*) override {
    form_->WindowCommands().InvalidateRegWindows();
  }
  void RefreshToolState() override { form_->UpdateControls(); }
  void EditPicture(QWidget* owner, TGraphContainer* picture, TBlock* block,
                   const QString& caption) override {
    EditPictureInPlace(owner, picture, block, caption.toStdString());
  }
  // The program's option, kept with the others and written to the
  // settings file by the interface's own writer.
  bool OpenSysWinOnExtInOutCreation() override { return ProgramOptions.OpenSysWinOnExtInOutCreation; }
  void SetOpenSysWinOnExtInOutCreation(bool on) override {
    ProgramOptions.OpenSysWinOnExtInOutCreation = on;
    TBlockPropFormHooks::SetOpenSysWinOnExtInOutCreation(on);
  }
  bool UndoEnabled() override { return SysUndoHolder().Enabled(); }
  void BeginBlockEdit(TBlock* block, const std::string& oldName) override {
    undo_.Begin(block ? block->Parent : nullptr, block, oldName);
  }
  void EndBlockEdit(TBlock*) override { undo_.End(); }
  // The text rectangle frame the dialog embeds asks once while it lives.
  bool ConfirmSimpleDisp(QWidget* owner, TGraphContainer* picture) override {
    if (!picture) return true;
    QWidget* found =
        owner ? owner->findChild<QWidget*>(QStringLiteral("Fr_BlockSimpleDisp1")) : nullptr;
    if (auto* frame = dynamic_cast<TFr_BlockSimpleDisp*>(found))
      return frame->ConfirmPictureReplace(picture);
    return AskTextBoxReplacesPicture();
  }
  void PaintSimpleDispPreview(QPainter& painter, const QRect& box,
                              TBlockSimpleDispParams* params) override {
    if (params) TFr_BlockSimpleDisp::PaintPreviewOf(painter, box, *params);
  }
  void ResizeBlock(TBlock* block, bool byModel, int32_t width, int32_t height,
                   const TERect&) override {
    BlockCallDialogResize(block, byModel, width, height);
  }
  void CompileModelsIfNeeded() override { AutoCompHolder().CheckAndCompile(false); }
  void PictureSize(TGraphContainer* picture, int32_t& width, int32_t& height) override {
    width = height = 0;
    TBlockPictureHooks* hooks = BlockPictureHooks();
    if (!picture || !hooks) return;
    const TERect bounds = hooks->PictureBounds(picture, 0, 0, 1.0, false);
    width = bounds.Width;
    height = bounds.Height;
  }
  // The picture scaled to fit the target, centred in it.
  void DrawPicture(QPainter& painter, TGraphContainer* picture, const QRect& target) override {
    TBlockPictureHooks* hooks = BlockPictureHooks();
    if (!picture || !hooks || target.isEmpty()) return;
    const TERect bounds = hooks->PictureBounds(picture, 0, 0, 1.0, false);
    if (bounds.Width <= 0 || bounds.Height <= 0) return;
    const double zoom = std::min(double(target.width()) / bounds.Width,
                                 double(target.height()) / bounds.Height);
    const int32_t x = target.left() + int32_t((target.width() - bounds.Width * zoom) / 2) -
                      int32_t(bounds.Left * zoom);
    const int32_t y = target.top() + int32_t((target.height() - bounds.Height * zoom) / 2) -
                      int32_t(bounds.Top * zoom);
    hooks->DrawPicture(picture, &painter, x, y, zoom, false);
  }

 private:
  TMainForm* form_;
  TDialogEditUndo undo_;
};

// The image lists are the main window's; a block's vector picture is drawn
// by the picture library on the model's canvas.
class TMainXGDrawingHooks : public TXGDrawingHooks {
 public:
  explicit TMainXGDrawingHooks(TMainForm* form) : form_(form) {}
  const TStdImageList* StdImageList(int32_t number) override {
    return form_->GetImageListByCode(static_cast<int32_t>(static_cast<uint32_t>(number) << 16));
  }
  // The picture turns and scales by its own angle and scale plus the
  // model's, unless it fixes them (the container's transform decides).
  void DrawBlockPicture(TBlock* block, QPainter* canvas, int32_t x, int32_t y, double angle,
                        double scale, double zoom, bool useVariables) override {
    TGraphContainer* picture = block ? block->Picture : nullptr;
    if (!picture || !canvas) return;
    TCanvas gdi(canvas);
    picture->Draw(gdi, TGraphView{TPoint{x, y}, angle, scale, zoom, useVariables}, nullptr);
  }

 private:
  TMainForm* form_;
};

// The desktop's opener, as the default does it.
class TMainDocumentOpener : public TDocumentOpener {};

// The questions about new objects of hidden classes are the editor's
// dialogs and warning boxes.
class TMainNewObjectQuestions : public TNewObjectQuestionsBox {};

// The run control's engine host, with the main window told when a model
// held the scheme past the main thread's bound (the main thread goes on).
class TMainEngineHost : public TRunEngineHost {
 public:
  explicit TMainEngineHost(TMainForm* form) : form_(form) {}
  void ModelNotResponding() override {
    TRunEngineHost::ModelNotResponding();
    form_->UpdateControls();
    form_->ReportModelNotResponding();
  }
  void UpdateControls() override { form_->UpdateControls(); }
  void LeaveCalcMode() override { RunControlHost()->LeaveCalcMode(); }
  // A model switched the configuration during the run: the window and the
  // layer window show it, the subsystem and its blocks are told and the
  // subsystems that follow it switch too.
  void LayerConfigSwitched(TMacroBlock* subsystem) override {
    if (!subsystem) return;
    if (subsystem->Window) subsystem->Window->UpdateControls(true);
    subsystem->RepaintWindows(false);
    form_->LayerWindow().RefreshLayerWindow();
    TRunEngineHost::LayerConfigSwitched(subsystem);
  }
  // The program's text window, which scrolls and can be copied.
  void ShowLongText(const QString* caption, const QString& text) override {
    ShowTextMessage(caption ? *caption : MainFormServices()->TitleText(), text, nullptr);
  }
  // The setup a model asked for during the run, as the scheme window's
  // setup command runs it: one undo step when the block changed.
  bool RunBlockSetup(TBlock* block) override {
    if (!block || !(block->ModelFlags & bmSetup)) return false;
    std::unique_ptr<TUndoEditBlock> record;
    if (SysUndoHolder().Enabled() && block->Parent) {
      record = std::make_unique<TUndoEditBlock>(kSetupEditOfMainForm, block->Parent,
                                                block->NameUtf8(), 0, 0);
      record->SaveBefore(block);
    }
    if (!BlockCallSetup(block)) return false;
    if (record) {
      record->SaveAfter(block);
      SysUndoHolder().Add(std::move(record));
    }
    form_->SetModified(true);
    return true;
  }

 private:
  // The undo record's edit code of a model's setup.
  static constexpr int32_t kSetupEditOfMainForm = 4;
  TMainForm* form_;
};

// Only a Yes reads the additional part of a binary scheme; a box that
// cannot be shown answers Cancel, which counts as No.
bool AskAdditionalLoadOfMainForm() {
  if (!ProgramSettings.AskForAdditionalLoad) return true;
  constexpr int kQuestionYesNo = 32 | 4;
  constexpr int kAnswerYes = 6;
  return ShowMessageBox(u"Загружать дополнительные параметры?\nDo you want to load additional "
                        u"parameters?",
                        nullptr, kQuestionYesNo) == kAnswerYes;
}

void RefreshRootWindowsOfMainForm() {
  if (MainForm) MainForm->WindowCommands().InvalidateRegWindows();
}

// The name of a line style the bus dialog makes from its controls: a modal
// window of the program, so that queued commands wait for it.
bool AskBusStyleNameOfMainForm(const std::string& caption, const std::string& prompt,
                               std::string& name) {
  QInputDialog dialog(QApplication::activeModalWidget() ? QApplication::activeModalWidget()
                                                        : MainForm);
  dialog.setWindowTitle(QString::fromStdString(caption));
  dialog.setLabelText(QString::fromStdString(prompt));
  dialog.setTextValue(QString::fromStdString(name));
  if (auto* edit = dialog.findChild<QLineEdit*>()) edit->setMaxLength(400);
  if (ShowModalForm(&dialog) != QDialog::Accepted) return false;
  name = dialog.textValue().toStdString();
  return true;
}

// A connection's request that the windows of its subsystem be drawn again
// (kind 5, the only kind the connections ask for).
void RequestConnRefreshOfMainForm(TMacroBlock* subsystem, int32_t kind) {
  if (subsystem && kind == 5) subsystem->RepaintWindows(false);
}

// The classes page of the property dialogs: the scheme's class list frame,
// each class ticked when the object belongs to it; its "Классы..." opens
// the scheme's class editor. Without classes there is nothing to tick and
// the dialogs have no page.
class TMainClassListPage : public TClassListPage {
 public:
  bool ClassesInUse() override {
    return SchemeProgramServices().ObjectClassesOn() && SchemeClasses().Count() > 0;
  }
  QWidget* CreateFrame(QWidget* owner, const TObjectClassList& classes) override {
    auto* frame = new TFr_ClassListEdit(owner);
    frame->LoadClasses(classes);
    return frame;
  }
  void StoreClasses(QWidget* frame, TObjectClassList& classes) override {
    if (auto* list = dynamic_cast<TFr_ClassListEdit*>(frame)) list->StoreClasses(classes);
  }
  QStringList CheckedNames(QWidget* frame) override {
    auto* list = dynamic_cast<TFr_ClassListEdit*>(frame);
    if (!list) return {};
    return QString::fromStdString(list->CheckedNamesText(false)).split(QStringLiteral("\r\n"),
                                                                        Qt::SkipEmptyParts);
  }
  void SetCheckedNames(QWidget* frame, const QStringList& names) override {
    if (auto* list = dynamic_cast<TFr_ClassListEdit*>(frame))
      list->SetCheckedNames(names.join(QStringLiteral("\r\n")).toStdString(), false);
  }
  void SetListEnabled(QWidget* frame, bool enabled) override {
    if (auto* list = dynamic_cast<TFr_ClassListEdit*>(frame)) list->SetListEnabled(enabled);
  }
};

}  // namespace

struct TMainFormLowerHosts::THosts {
  explicit THosts(TMainForm* form)
      : SchemeEdit(form), ConnProp(form), BusProp(form), BlockPropForm(form), XGDrawing(form),
        Engine(form) {}
  TMainSchemeEditHost SchemeEdit;
  TMainConnPropHooks ConnProp;
  TMainBusPropHooks BusProp;
  TMainBlockPropFormHooks BlockPropForm;
  TMainXGDrawingHooks XGDrawing;
  TMainDocumentOpener Documents;
  TMainNewObjectQuestions NewObjects;
  TMainEngineHost Engine;
  TEngineHost* EngineBefore = nullptr;
  TBlockStorageHooks* StorageBefore = nullptr;
  TMainClassListPage ConnClasses;
};

TMainFormLowerHosts::TMainFormLowerHosts(TMainForm* form)
    : hosts_(std::make_unique<THosts>(form)) {}

TMainFormLowerHosts::~TMainFormLowerHosts() = default;

void TMainFormLowerHosts::Install() {
  THosts& h = *hosts_;
  // The program installs the storage at its start; a window made without
  // it (tests) brings it and takes it away again.
  h.StorageBefore = BlockStorageHooks();
  InstallProgramBlockStorage();
  InstallSchemeEditHost(&h.SchemeEdit);
  InstallConnPropHooks(&h.ConnProp);
  InstallBusPropHooks(&h.BusProp);
  InstallBlockPropFormHooks(&h.BlockPropForm);
  InstallXGDrawingHooks(&h.XGDrawing);
  InstallDocumentOpener(&h.Documents);
  InstallNewObjectQuestions(&h.NewObjects);
  // The view ports of remote control: a window port's drawing is told to
  // the controlling program.
  ProgramViewports().Painted = [](TViewPort& port) {
    ProgramRemoteLink().PostEvent(kRemoteEventViewportPainted, port.Index(), std::string());
  };
  InstallViewportSet(&ProgramViewports());
  // The services' picture files of a subsystem go through a file port.
  InstallSubsystemBitmapSaver();
  h.EngineBefore = EngineHost();
  InstallEngineHost(&h.Engine);
  // The program's custom colours go into every colour dialog and come back
  // from it.
  TColorDialogServices colors;
  colors.FillCustomColors = FillColorDialogCustomColors;
  colors.TakeCustomColors = TakeColorDialogCustomColors;
  InstallColorDialogServices(colors);
  RegisterBasicItemDialogs();
  RegisterShapeItemDialogs();
  InstallAdditionalLoadQuestion(AskAdditionalLoadOfMainForm);
  InstallRootWindowsRefresh(RefreshRootWindowsOfMainForm);
  InstallBusStyleNameAsker(&AskBusStyleNameOfMainForm);
  InstallConnRefreshRequest(&RequestConnRefreshOfMainForm);
  InstallClassListPage(&h.ConnClasses);
}

void TMainFormLowerHosts::Uninstall() {
  THosts& h = *hosts_;
  if (BlockStorageHooks() == &ProgramBlockStorage()) InstallBlockStorageHooks(h.StorageBefore);
  if (&SchemeEditHost() == &h.SchemeEdit) InstallSchemeEditHost(nullptr);
  if (ConnPropHooks() == &h.ConnProp) InstallConnPropHooks(nullptr);
  if (BusPropHooks() == &h.BusProp) InstallBusPropHooks(nullptr);
  if (&BlockPropFormHooks() == &h.BlockPropForm) InstallBlockPropFormHooks(nullptr);
  if (XGDrawingHooks() == &h.XGDrawing) InstallXGDrawingHooks(nullptr);
  if (DocumentOpener() == &h.Documents) InstallDocumentOpener(nullptr);
  if (InstalledNewObjectQuestions() == &h.NewObjects) InstallNewObjectQuestions(nullptr);
  if (ViewportSet() == &ProgramViewports()) {
    ProgramViewports().DeleteAll();
    ProgramViewports().Painted = nullptr;
    InstallViewportSet(nullptr);
    InstallSubsystemBitmapSaver(false);
  }
  if (EngineHost() == &h.Engine) InstallEngineHost(h.EngineBefore);
  InstallColorDialogServices(TColorDialogServices());
  InstallAdditionalLoadQuestion(nullptr);
  InstallRootWindowsRefresh(nullptr);
  // The style name question has no reader of the installed one: it goes
  // with the window.
  InstallBusStyleNameAsker(nullptr);
  if (InstalledConnRefreshRequest() == &RequestConnRefreshOfMainForm)
    InstallConnRefreshRequest(nullptr);
  if (ClassListPage() == &h.ConnClasses) InstallClassListPage(nullptr);
}

std::vector<std::pair<std::string, bool>> TMainFormLowerHosts::States() const {
  const THosts& h = *hosts_;
  auto same = [](const void* installed, const void* own) { return installed == own; };
  return {
      {"block storage", same(BlockStorageHooks(), &ProgramBlockStorage())},
      {"scheme editing", same(&SchemeEditHost(), &h.SchemeEdit)},
      {"connection properties", same(ConnPropHooks(), &h.ConnProp)},
      {"bus properties", same(BusPropHooks(), &h.BusProp)},
      {"block properties", same(&BlockPropFormHooks(), &h.BlockPropForm)},
      {"picture drawing", same(XGDrawingHooks(), &h.XGDrawing)},
      {"document opening", same(DocumentOpener(), &h.Documents)},
      {"viewport set", same(ViewportSet(), &ProgramViewports())},
      {"engine", same(EngineHost(), &h.Engine)},
      {"bus style name question", BusStyleNameAskerInstalled()},
      {"connection refresh request",
       InstalledConnRefreshRequest() == &RequestConnRefreshOfMainForm},
      {"connection classes page", same(ClassListPage(), &h.ConnClasses)},
  };
}
