#include "shell/ui/main_form.h"

#include "execution/ui/run_tool_bar_form.h"
#include "shell/ui/main_form_session.h"
#include "network/net_manager.h"
#include "network/ui/net_manager_form.h"

#include <QAction>

#include <cstdio>
#include <QApplication>
#include <QCloseEvent>
#include <QFont>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QToolBar>
#include <QWindowStateChangeEvent>

#include "editor/sys_undo_holder.h"
#include "editor/ui/control_bar.h"
#include "editor/ui/sys_win_form.h"
#include "execution/run_control_host.h"
#include "foundation/program_start.h"
#include "foundation/font_replacement.h"
#include "foundation/shell_services.h"
#include "foundation/ui/form_fonts.h"
#include "platform/ui/form_conventions.h"
#include "platform/window_messages.h"
#include "foundation/ui/program_printer.h"
#include "shell/main_caption.h"
#include "shell/main_image_lists.h"
#include "connections/conn_segment_drawing.h"
#include "interface_texts/general_words.h"
#include "interface_texts/ui/layer_choosers.h"
#include "shell/program_globals.h"
#include "shell/program_options.h"
#include "shell/start_parameters.h"
#include "shell/main_window_messages.h"
#include "interface_texts/ui/modal_dialogs.h"
#include "shell/ui/main_form_hosts.h"
#include "scheme_services/ui/layer_form.h"
#include "shell/unbuilt_commands.h"
#include "scheme/macro_block.h"
#include "scheme/object_class_holder.h"
#include "service_api/auto_comp_commands.h"
#include "service_api/auto_comp_holder.h"
#include "service_api/reg_win_list.h"
#include "service_api/tool_modules.h"
#include "shell/ui/main_tool_bar_form.h"
#include "foundation/app_ini_file.h"
#include "shell/ui/utf8_string_coding_form.h"
#include "shell/ui/win_button_form.h"
#include "shell/ui/main_form_messages.h"
#include "shell/ui/main_form_scheme.h"
#include "shell/ui/main_form_remote.h"
#include "shell/ui/error_list_form.h"
#include "execution/calc_loop.h"
#include "execution/dll_manager.h"
#include "interface_texts/language_choice.h"
#include "platform/process_watch.h"
#include "shell/instance_control_copies.h"
#include "shell/service_command_window.h"
#include "shell/start_phase_times.h"
#include "foundation/program_folders.h"
#include "shell/program_settings.h"
#include "structgen/serv_struct_dev_mode.h"
#include "variables/ui/var_grid_images.h"
#include "shell/ui/main_form_parts.h"

TMainForm* MainForm = nullptr;

// What the lower layers ask of the main window, answered by this window.
class TMainFormServicesOfWindow : public TMainFormServices {
 public:
  explicit TMainFormServicesOfWindow(TMainForm* form) : form_(form) {}
  void UpdateCaption(const char* part1, const char* part2) override {
    form_->UpdateCaption(part1, part2);
  }
  QString TitleText() override { return form_->State().BaseCaption; }
  QString CaptionText() override { return form_->windowTitle(); }
  void EnableCommandQueue(bool enable) override {
    TMainFormParts::State(form_).CommandQueue.EnableCommandQueue(enable);
  }
  void UpdateMenuVisibility() override { form_->UpdateMenuVisibility(); }
  void UpdateControls() override { form_->UpdateControls(); }
  void ShowErrorList(const QStringList& lines) override {
    if (SessionMode) {
      // Nobody is there to close a window: the controller reads the
      // errors from the program's standard error.
      for (const QString& line : lines) std::fprintf(stderr, "ZPX: %s\n", line.toUtf8().constData());
      return;
    }
    ShowErrorListWindow(form_, lines);
  }
  void StartProgress(int32_t total) override { form_->StartProgress(total); }
  void StepProgress() override { form_->StepProgress(); }
  bool SetShowProgress(bool show) override {
    return std::exchange(TMainFormParts::State(form_).ShowProgress, show);
  }
  void RemoteNotifyProgress(int32_t position, int32_t total) override {
    form_->RemoteNotifyProgress(position, total);
  }
  // After an interface switch: the library windows, the block panel and the
  // scheme's windows show it.
  void RefreshAllWindows(int, int, int) override { form_->RefreshAllWindows(false, 0); }
  // The language chosen from the menu: switched, stored and announced.
  bool SetInterfaceLanguage(const std::string& language, const QString& notice,
                            const QString& caption) override {
    return form_->ServiceCommands().SwitchInterfaceLanguage(language, notice, caption);
  }
  void UpdateLanguageFiles(bool refresh) override {
    form_->ServiceCommands().UpdateLanguageFiles(refresh);
  }
  // A subsystem saved as a scheme file from a scheme window, the library or
  // a model may land among the templates.
  void SchemeFileWritten(const QString& fileName) override {
    if (form_->HasScheme()) form_->Scheme().Document.FollowTemplateFolder(fileName);
  }

 private:
  TMainForm* form_;
};

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {
  MainForm = this;
  SetBringToFrontHandler([] {
    if (MainForm) MainForm->Visibility().ForceForeground();
  });
  ImageLists = std::make_unique<TMainImageLists>();
  // The variable tree dialog draws the marks of its nodes, the layer choosers and the layer window draw the variable-tree list's
  // layer marks, the dialogs its error image, the connections its marks of
  // unbound ends, link errors and switched-off segments.
  SetVarTreeImageSource([](int32_t index) -> QPixmap {
    if (!MainForm || !MainForm->ImageLists) return QPixmap();
    const auto& images = MainForm->ImageLists->VarTreeMarks().Images;
    return index >= 0 && static_cast<size_t>(index) < images.size() ? images[size_t(index)] : QPixmap();
  });
  SetConnImageSource([](int32_t index) -> QImage { return VarTreeImage(index).toImage(); });
  // The variable grids take their check marks, direction pictures and
  // column titles from the same lists.
  SetVarGridImageLists(
      [](int32_t index) -> QPixmap {
        if (!MainForm || !MainForm->ImageLists) return QPixmap();
        const auto& images = MainForm->ImageLists->MainImageList.Images;
        return index >= 0 && static_cast<size_t>(index) < images.size() ? images[size_t(index)]
                                                                         : QPixmap();
      },
      [](int32_t index) -> QPixmap { return VarTreeImage(index); });
  InstallProgramPrinterSource([]() -> QPrinter* {
    return MainForm ? MainForm->SchemePrinter() : nullptr;
  });
  setObjectName(QStringLiteral("MainForm"));
  setFont(FormFont());
  CreateMenus();
  CreateToolBars();
  MarkStartPhase("menus and tool bars");
  AutoSaveTimer = new QTimer(this);
  AutoSaveTimer->setObjectName(QStringLiteral("AutoSaveTimer"));
  AutoSaveTimer->setInterval(30000);
  // A coarse timer of this length keeps only whole seconds and may come
  // half a second early: the tick at a minute would fall short of it.
  AutoSaveTimer->setTimerType(Qt::PreciseTimer);
  connect(AutoSaveTimer, &QTimer::timeout, this, [this] { AutoSaveTimerTimer(); });
  StartModelStallWatch();
  ConnectCommands();
  CreateWinButtonForm(this);
  panels_.CreateToolBarForms();
  systemCommands_.ConnectSystemCommands();
  serviceCommands_.SetUpServiceCommands();

  messages_ = std::make_unique<TMainFormMessages>(this);
  CommandQueue.SetHost(messages_.get());
  services_ = std::make_unique<TMainFormServicesOfWindow>(this);
  InstallMainFormServices(services_.get());
  hosts_ = std::make_unique<TMainFormHosts>(this);
  hosts_->Install();
  scheme_ = std::make_unique<TMainFormScheme>(this);

  TakeSavedPlacement();
  SetUpAtStart();
  MarkStartPhase("texts, styles and module lists");
  // The developer start-up mode: the service-record sources regenerated, or
  // their offsets checked; the program ends when either wrote something.
  if (RunServStructDevMode(ProgramSettings.GenerateStruct, ProgramSettings.SourceDir,
                           ProgramFolderFromExecutable()))
    TerminateRequested = true;
  InstallLibraryServices();
  menuCommands_.ConnectMainMenuCommands();
  ReadOptionInputs();
  // Each tool bar's saved place; the options may hide the run bar before
  // its place is restored, and it then stays hidden.
  panels_.LoadToolBarSettings(AppIni);
  if (!ProgramOptions.RunInterface) RunToolbarForm->SetToolbarVisible(false);
  libraryWindows_.CreateBlockPanel();
  MarkStartPhase("block panel");
  networkWindow_.CreateNetworkWindow();
  MarkStartPhase("network window");
  panels_.UpdatePanelChecks();
  ApplyStartMenuStates();
  SetUpExampleCommands();
  UpdateToolButtonHints();
  if (!TerminateRequested) SetUpRunningCopies();
  MarkStartPhase("running copies");
  // The fonts the settings replace: the main window's own and the hints'.
  ApplyFormFonts(this, false);
  ApplyHintFontReplacement(TFontTempStorage::ModeReplace);
  MainWindowReady = true;
  UpdateCaption();
  UpdateControls();
  // The post-start actions run once the event loop delivers this.
  PostUserMessage(this, kUserMsgPostStart);
}

TMainForm::~TMainForm() {
  // No command file runs while the scheme goes.
  EndMainFormSession();
  // The layer window goes before the host it calls.
  delete LayerForm;
  LayerForm = nullptr;
  libraryWindows_.DeleteLibraryWindows();
  delete WinButtonForm;
  scheme_.reset();
  networkWindow_.DestroyNetworkWindow();
  MainWindowReady = false;
  hosts_->Uninstall();
  if (MainFormServices() == services_.get()) InstallMainFormServices(nullptr);
  CommandQueue.SetHost(nullptr);
  if (RunToolBarForm && RunToolBarForm == RunToolbar) RunToolBarForm = nullptr;
  if (MainForm == this) {
    MainForm = nullptr;
    SetBringToFrontHandler(nullptr);
    InstallProgramPrinterSource(nullptr);
    // The models' windows were listed in this window's menus; the entries
    // that closing left without a window go with it.
    RegWinList().Clear();
  }
}

namespace {

QAction* ItemAction(QObject* found) {
  if (auto* menu = qobject_cast<QMenu*>(found)) return menu->menuAction();
  return qobject_cast<QAction*>(found);
}

bool Inside(const QObject* object, const QObject* root) {
  for (; object; object = object->parent())
    if (object == root) return true;
  return false;
}

}  // namespace

QAction* TMainForm::Item(const char* name) const {
  const QString key = QString::fromUtf8(name);
  // A search walks every object of the window: what was found once is
  // given again while it still stands in the window under that name.
  auto known = itemsFound_.find(key);
  if (known != itemsFound_.end()) {
    QObject* found = known->second;
    if (found && found->objectName() == key && Inside(found, this)) return ItemAction(found);
    itemsFound_.erase(known);
  }
  QObject* found = findChild<QAction*>(key);
  if (!found) found = findChild<QMenu*>(key);
  if (!found) return nullptr;
  itemsFound_.emplace(key, found);
  return ItemAction(found);
}

QMenu* TMainForm::Menu(const char* name) const {
  return findChild<QMenu*>(QString::fromUtf8(name));
}

void TMainForm::ReadOptionInputs() {
  const TProgramOptions& o = ProgramOptions;
  inputs_.RunInterfaceShown = o.RunInterface;
  inputs_.EnableEdit = o.EnableEdit;
  inputs_.EnableCalc = o.EnableCalc;
  inputs_.EnableStart = o.EnableStart;
  inputs_.ServiceMenuVisible = o.ServiceMenuVisible;
  inputs_.EnableLayerEdit = o.EnableLayerEdit;
  inputs_.EnableIntModSettings = o.EnableIntModSettings;
  inputs_.ExamplesListEdit = o.ExamplesListEdit;
  inputs_.AllowClasses = o.AllowClasses;
  inputs_.AllowClassFilters = o.AllowClassFilters;
  inputs_.AllowStructuresAndBatch = o.AllowStructuresAndBatch;
  inputs_.SavesByController = o.SavesByController;
  inputs_.UseTranslationMenu = UseTranslationMenu;
  inputs_.LanguageChoiceAvailable = LanguageChoiceAvailable;
  inputs_.ControllerAttached = ControllerAttached;
}

void TMainForm::ReadStateInputs() {
  inputs_.MainWindowVisible = isVisible() || !MainWindowReady;
  inputs_.Root = SchemeRoot != nullptr;
  inputs_.Modified = Modified;
  inputs_.Untitled = SchemeFilePath.NoFile != 0;
  // A run that started since (its initial transfer done) clears the mark.
  inputs_.NeverStarted = NeverStarted && RunControlHost()->InitialTransfer;
  inputs_.ResetBeforeStartAllowed = ResetBeforeStartAllowed;
  inputs_.CalcMode = RunControlHost()->CalcMode();
  inputs_.Running = CalcRunning();
  inputs_.AfterStopAction = AfterStopAction;
  inputs_.UndoOn = SysUndoHolder().Enabled();
  inputs_.CanUndo = SysUndoHolder().CanUndo();
  inputs_.CanRedo = SysUndoHolder().CanRedo();
  inputs_.RegisteredWindows = Windows.Count();
  inputs_.RegisteredSchemeWindows = Windows.CountSchemeWindows();
  inputs_.RootWindowOpen = SchemeRoot && SchemeRoot->Window;
  inputs_.CompilerModulesLoaded = !AutoCompHolder().Modules().empty();
  inputs_.ObjectClassesDefined = SchemeClasses().Count() > 0;
  inputs_.SavedWinConfigs = scheme_ && !scheme_->WindowConfigs.Items.empty();
}

void TMainForm::ApplyItemStates(const TMenuItemStates& states) {
  for (const auto& [name, state] : states) {
    if (name == "RunToolbar") {
      if (state.Visible && !*state.Visible) {
        if (RunToolbarForm)
          RunToolbarForm->SetToolbarVisible(false);
        else
          RunToolbar->setVisible(false);
      }
      continue;
    }
    QAction* action = Item(name.c_str());
    if (!action) continue;
    if (state.Visible) action->setVisible(*state.Visible);
    if (state.Enabled) action->setEnabled(*state.Enabled);
    if (state.Checked) {
      action->setCheckable(true);
      action->setChecked(*state.Checked);
    }
  }
}

void TMainForm::UpdateMenuVisibility() {
  // Models may reach this from the calculation thread: widgets are only
  // touched on the main thread.
  if (OffMainThread()) {
    QMetaObject::invokeMethod(this, [this] { UpdateMenuVisibility(); }, Qt::QueuedConnection);
    return;
  }
  ReadOptionInputs();
  ReadStateInputs();
  ApplyItemStates(MenuVisibilityStates(inputs_));
  DisableUnbuiltCommands();
  // The scheme windows' run buttons follow the same options.
  if (SchemeRoot) SchemeRoot->UpdateWindowRunButtons();
}

void TMainForm::UpdateControls() {
  if (OffMainThread()) {
    QMetaObject::invokeMethod(this, [this] { UpdateControls(); }, Qt::QueuedConnection);
    return;
  }
  ReadOptionInputs();
  ReadStateInputs();
  ApplyItemStates(MenuVisibilityStates(inputs_));
  ApplyItemStates(ControlStates(inputs_));
  DisableUnbuiltCommands();
  if (SchemeRoot) SchemeRoot->UpdateWindowRunButtons();
}

void TMainForm::DisableUnbuiltCommands() {
  for (const TUnbuiltCommand& command : UnbuiltCommands()) {
    QAction* item = Item(command.Name);
    if (!item) continue;
    const QString reason = QString::fromUtf16(command.Reason);
    const QString buttonHint = ToolButtonHint(command.Name);
    item->setEnabled(false);
    item->setStatusTip(reason);
    item->setToolTip(buttonHint.isEmpty() ? reason : buttonHint);
  }
}

void TMainForm::UpdateCaption(const char* extra1, const char* extra2) {
  UpdateCaptionW(extra1 ? QString::fromUtf8(extra1) : QString(),
                 extra2 ? QString::fromUtf8(extra2) : QString());
}

void TMainForm::UpdateCaptionW(const QString& extra1, const QString& extra2) {
  if (OffMainThread()) {
    QMetaObject::invokeMethod(
        this, [this, extra1, extra2] { UpdateCaptionW(extra1, extra2); }, Qt::QueuedConnection);
    return;
  }
  TMainCaptionParts parts;
  parts.BaseCaption = BaseCaption;
  // A model library loaded now that declared itself a debug build.
  parts.DebugLibrary = DebugLibraryLoaded || DLLManager().HasDebugLibrary();
  parts.DebugTitle = DebugTitle;
  // The platform word is a general word: the one of the platform the program is built for.
  parts.PlatformWord = GeneralWord(sizeof(void*) == 8 ? gw64BitVersion : gw32BitVersion);
  parts.SchemeFile = SchemeFilePath.NoFile ? QString() : SchemeFilePath.FileName.GetUnicode();
  parts.Root = SchemeRoot != nullptr;
  parts.UntitledName = UntitledName;
  parts.Extra1 = extra1;
  parts.Extra2 = extra2;
  parts.Guided = GuideWindowAttached;
  const QString caption = BuildMainCaption(parts);
  setWindowTitle(caption);
  // The scheme windows name the scheme file too.
  if (SchemeRoot)
    SchemeRoot->ForEachWindow(
        [](TMacroBlock* owner, TSysWinForm* window, void*) {
          window->setWindowTitle(TSysWinForm::TitleWithSchemeFile(owner->GetCaption()));
        },
        nullptr);
  QApplication::setApplicationDisplayName(QString());
  if (isVisible()) repaint();
}

bool TMainForm::event(QEvent* event) {
  if (event->type() == QEvent::WindowStateChange && isMinimized() &&
      !(static_cast<QWindowStateChangeEvent*>(event)->oldState() & Qt::WindowMinimized))
    MainWindowMinimised();
  if (UserMessageNumber(event) >= 0 && messages_)
    return messages_->Dispatch(static_cast<TUserMessageEvent*>(event)) || QMainWindow::event(event);
  return QMainWindow::event(event);
}

bool TMainForm::OffMainThread() {
  if (QThread::currentThread() == thread()) return false;
  return true;
}

void TMainForm::ConnectCommands() {
  auto on = [this](const char* name, void (TMainForm::*handler)()) {
    connect(Item(name), &QAction::triggered, this, [this, handler] { (this->*handler)(); });
  };
  on("M_NewSystem", &TMainForm::M_NewSystemClick);
  on("B_New", &TMainForm::M_NewSystemClick);
  on("M_LoadSystem", &TMainForm::M_LoadSystemClick);
  on("B_Load", &TMainForm::M_LoadSystemClick);
  on("M_LoadInCopy", &TMainForm::M_LoadInCopyClick);
  on("M_SaveSystem", &TMainForm::M_SaveSystemClick);
  on("B_Save", &TMainForm::M_SaveSystemClick);
  on("M_SaveAs", &TMainForm::M_SaveAsClick);
  on("M_SaveTemplate", &TMainForm::M_SaveTemplateClick);
  on("M_Quit", &TMainForm::M_QuitClick);
  on("M_EditMode", &TMainForm::M_EditModeClick);
  on("M_CalcMode", &TMainForm::M_CalcModeClick);
  on("M_Start", &TMainForm::M_StartClick);
  on("M_Step", &TMainForm::M_StepClick);
  on("M_Stop", &TMainForm::M_StopClick);
  on("M_Reset", &TMainForm::M_ResetClick);
  for (const char* marker : {"TemplateItem1", "M_HistoryItem"}) {
    QAction* item = Item(marker);
    connect(item, &QAction::triggered, this, [this, item, marker] {
      if (marker[0] == 'T')
        TemplateItem1Click(item);
      else
        M_HistoryItemClick(item);
    });
  }
  on("M_NextWindow", &TMainForm::M_NextWindowClick);
  on("M_RefreshWindows", &TMainForm::M_RefreshWindowsClick);
  on("M_MainWindow", &TMainForm::M_MainWindowClick);
  on("M_UTF8CCoding", &TMainForm::M_UTF8CCodingClick);
  on("M_About", &TMainForm::M_AboutClick);
}

// The scheme and mode commands live in main_form_file_commands.cpp.
// A compile a compiler module asked for (Number: rebuild; Text1: the
// module's library and function; Text2: the model's name).
void TMainForm::CompileFromQueue(const TCmdQueueItem& item) {
  RunAutoCompCompileCommand(item.Number != 0, item.Text2, item.Text1);
}
// A tool module's delayed call: its function is called with the text once
// the queue reaches it.
void TMainForm::ExecToolModuleDelayed(int32_t options, const std::string& function,
                                      const std::string& library, const std::string& parameter) {
  ::ExecToolModuleDelayed(options, function, library, parameter);
}
void TMainForm::M_UTF8CCodingClick() {
  TUTF8StringCodingForm form(this);
  ShowModalForm(&form);
}

void TMainForm::M_MainWindowClick() {
  if (!isVisible()) return;
  raise();
  activateWindow();
}

bool TMainForm::ServicesInstalled() const { return MainFormServices() == services_.get(); }

std::vector<std::pair<std::string, bool>> TMainForm::HostStates() const {
  return hosts_->States();
}

void TMainForm::RunQueuedCommandNow(int32_t kind, int32_t number, const std::string& text1,
                                    const std::string& text2, const std::string& text3) {
  TCmdQueueItem item;
  item.Kind = kind;
  item.Number = number;
  item.Text1 = text1;
  item.Text2 = text2;
  item.Text3 = text3;
  messages_->RunCommandEffect(item);
}

bool TMainForm::CalcRunning() const { return CalcIsRunning(); }

void TMainForm::BlocksSysTimerTimer() { messages_->ServiceBlockTimers(); }

void TMainForm::RunBlockTimersNow() { BlocksSysTimerTimer(); }

bool TMainForm::BlocksSysTimerArmed() const { return messages_->BlockTimerArmed(); }

int32_t TMainForm::BlocksSysTimerInterval() const { return messages_->BlockTimerInterval(); }

// While the steps run the must-close flag is up: models see it, and the
// queue pauses until the last step sets it going again.
void TMainForm::CloseModalWindowsStep(int32_t n, intptr_t countdown) {
  messages_->ModalWaitFlag = true;
  if (!messages_->CloseActiveModalWindow() && countdown > 0) {
    PostUserMessage(this, n, 0, countdown - 1);
    return;
  }
  messages_->ModalWaitFlag = false;
  PostUserMessage(this, kUserMsgCommandQueueReleased);
}

bool TMainForm::ModalWindowsMustClose() const { return messages_->ModalWaitFlag; }
