/*
 * Runs the full uninstall from a window with two pages: a start page naming the folders to be
 * removed and a log page for the running operation. The constructor loads the parameters and
 * texts, checks for another uninstaller and merges waiting update records; a failed check does not
 * stop it, but makes the window close once it is shown. Button1 leads through the questions to
 * StartOperation, which gives the operation, the copier and the log to a worker thread.
 * OperationFinished takes the copier back and decides whether the window closes. Closing during an
 * operation becomes a stop request, and the window waits for the end.
 */
#include "tools/uninstaller/ui/main_form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "foundation/utf_codec.h"
#include "platform/file_system.h"
#include "platform/message_box_flags.h"
#include "platform/native_file_names.h"
#include "platform/ui/form_conventions.h"
#include "tools/uninstaller/action_thread.h"
#include "tools/uninstaller/completion_texts.h"
#include "tools/uninstaller/folder_helpers.h"
#include "tools/uninstaller/general_texts.h"
#include "tools/uninstaller/global_params.h"
#include "tools/uninstaller/installed_db.h"
#include "tools/uninstaller/installed_file_texts.h"
#include "tools/uninstaller/message_boxes.h"
#include "tools/uninstaller/param_loading.h"
#include "tools/uninstaller/path_resolution.h"
#include "tools/uninstaller/running_main_programs.h"
#include "tools/uninstaller/text_keys.h"
#include "tools/uninstaller/translation_groups.h"
#include "tools/uninstaller/uninstall_operation.h"
#include "tools/uninstaller/zpx_copy_file_ops.h"
#include "tools/uninstaller/zpx_copy_interface.h"
#include "tools/uninstaller/ui/elevated_warning_form.h"
#include "tools/uninstaller/ui/explore_dir_frame.h"
#include "tools/uninstaller/ui/form_fonts.h"
#include "tools/uninstaller/ui/logger_frame.h"
#include "tools/uninstaller/ui/msg_icon_frame.h"
#include "tools/common/ui/screen_centre.h"
#include "tools/uninstaller/ui/something_left_form.h"

namespace uninstaller {

namespace {

// Lets EnableMainButtons, a plain callback that is given no form, find the window. It is null
// outside the form's lifetime, and the callback then does nothing.
TMainForm* MainFormInstance = nullptr;

constexpr char16_t kCancelQuestion[] =
    u"Прервать удаление ZPX? Уже удалённые файлы восстановлены не будут.";

}  // namespace

// Passed to AskRunningProgramsToClose by WaitForMainPrograms. Phase 0 locks both buttons of the
// start page; any other value releases them.
void EnableMainButtons(void*, int32_t phase) {
  if (!MainFormInstance) return;
  MainFormInstance->Button1->setEnabled(phase != 0);
  MainFormInstance->MainBtn_OpExit->setEnabled(phase != 0);
  // Disabling the focused button moved the focus on to a folder box; it
  // comes back to the button, so that Space starts the uninstall again.
  if (phase != 0) MainFormInstance->Button1->setFocus();
}

TMainForm::TMainForm(QWidget* owner, const QString& programFile) : QWidget(owner) {
  setObjectName(QStringLiteral("MainForm"));
  setWindowTitle(QStringLiteral("Полное удаление ZPX"));
  QFont designFont(QStringLiteral("Tahoma"));
  designFont.setPixelSize(13);
  setFont(designFont);
  resize(600, 267);
  setMinimumSize(600, 211);
  CentreOnScreenAtFirstShow(this);

  PageControl1 = Named(new QStackedWidget(this), "PageControl1");
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(PageControl1);

  LogTab = Named(new QWidget(PageControl1), "LogTab");
  auto* logLayout = new QVBoxLayout(LogTab);
  logLayout->setContentsMargins(4, 4, 4, 4);
  LoggerFrame1 = Named(new TLoggerFrame(LogTab), "LoggerFrame1");
  logLayout->addWidget(LoggerFrame1, 1);
  StopButton = Named(new QPushButton(QStringLiteral("Прервать"), LogTab), "StopButton");
  StopButton->setFixedSize(95, 25);
  logLayout->addWidget(StopButton, 0, Qt::AlignRight);
  StopButton->hide();
  connect(StopButton, &QPushButton::clicked, this, [this] { StopButtonClick(); });
  PageControl1->addWidget(LogTab);

  InitialTab = Named(new QWidget(PageControl1), "InitialTab");
  // InitialTab has no layout of its own. The filter sees its resize events and lets
  // InitialTabResize place the controls.
  InitialTab->installEventFilter(this);
  MsgIconFrame1 = Named(new TMsgIconFrame(InitialTab), "MsgIconFrame1");
  MsgIconFrame1->setGeometry(8, 8, 32, 32);
  Label1 = Named(new QLabel(InitialTab), "Label1");
  Label1->setGeometry(46, 8, 543, 57);
  Label1->setWordWrap(true);
  Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Bevel1 = Named(new QFrame(InitialTab), "Bevel1");
  Bevel1->setFrameShape(QFrame::HLine);
  Bevel1->setFrameShadow(QFrame::Sunken);
  Bevel1->setGeometry(46, 65, 543, 9);
  ExploreDirFrame1 = Named(new TExploreDirFrame(InitialTab), "ExploreDirFrame1");
  ExploreDirFrame1->setGeometry(46, 82, 543, 26);
  ExploreDirFrame2 = Named(new TExploreDirFrame(InitialTab), "ExploreDirFrame2");
  ExploreDirFrame2->setGeometry(46, 114, 543, 26);
  Button1 = Named(new QPushButton(QStringLiteral("Удалить ZPX полностью"), InitialTab), "Button1");
  QFont bold = Button1->font();
  bold.setBold(true);
  Button1->setFont(bold);
  Button1->resize(273, 25);
  MainBtn_OpExit = Named(new QPushButton(QStringLiteral("Выход"), InitialTab), "MainBtn_OpExit");
  MainBtn_OpExit->resize(75, 25);
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(MainBtn_OpExit, &QPushButton::clicked, this, [this] { MainBtn_OpExitClick(); });
  PageControl1->addWidget(InitialTab);
  PageControl1->setCurrentWidget(InitialTab);
  setTabOrder(Button1, MainBtn_OpExit);

  MainFormInstance = this;
  SetOperationHost(this);

  // 2. No copier interface yet; the warning picture.
  MsgIconFrame1->ShowIcon(kMbIconWarning, 0);
  // 3. The installation parameters (may ask for the language).
  programFile_ = programFile.isEmpty() ? ExecutableFileName() : programFile;
  // A failed load does not end construction. ParamsReady stays false, MergeUnpackedUpdates then
  // does nothing, and FormShow closes the window.
  ParamsReady = LoadGlobalParams(programFile_);
  // 4. The program's fonts.
  ApplyFontReplacement(this);
  // 5. The folders a full uninstall removes.
  ExploreDirFrame1->Edit1->setText(GlobalParams.InstallDir);
  ExploreDirFrame1->UpdateExploreButton();
  // When one folder covers the other, the first row already names what is removed, so the second
  // row is hidden.
  if (IsSameOrSubfolder(GlobalParams.InstallDir, GlobalParams.UserDir)) {
    ExploreDirFrame2->hide();
  } else {
    ExploreDirFrame2->Edit1->setText(GlobalParams.UserDir);
    ExploreDirFrame2->UpdateExploreButton();
  }
  // 6. The general texts, and the root names the log shows.
  TranslateGeneralTexts();
  InstallDirSymbol = GeneralTexts.Log_InstDirSymbol;
  DataDirSymbol = GeneralTexts.Log_DataDirSymbol;
  // 7. The window's own texts.
  TInterfaceGroupHolder holder;
  holder.ReadGroup("TMainForm");
  setWindowTitle(InterfaceText(holder, texts::FullUninstallForm.Key, tkCaption, windowTitle()));
  Button1->setText(InterfaceText(holder, texts::FullUninstallButton.Key, tkCaption, Button1->text()));
  MainBtn_OpExit->setText(InterfaceText(holder, texts::MainBtn_OpExit.Key, tkCaption, MainBtn_OpExit->text()));
  Label1->setText(InterfaceText(holder, texts::FullUninstallMainText.Key, tkCaption,
                                QString::fromUtf16(texts::FullUninstallMainText.Default)));
  StopButton->setText(InterfaceText(holder, "StopButton", tkCaption, StopButton->text()));
  // 8.-9. The pages have no tab headers (a stacked widget shows one page).
  // 10. A second uninstaller or the updater of this folder.
  AnotherUninstallerRunning = !UninstallerRunningFlag().Open(false, &GlobalParams);
  // 11. The first page.
  PageControl1->setCurrentWidget(InitialTab);
  // Called directly because the two buttons have only been given a size so far, not a place.
  InitialTabResize();
  Button1->setFocus();
  // 12. Update records unpacked into the installation by hand.
  MergeUnpackedUpdates();
}

TMainForm::~TMainForm() {
  FormDestroy();
  // Each registration is withdrawn only if it still points to this window, so one made since by
  // another window survives.
  if (OperationHost() == this) SetOperationHost(nullptr);
  if (MainFormInstance == this) MainFormInstance = nullptr;
}

void TMainForm::FormShow() {
  // With ParamsReady false, FormCloseQuery agrees at once, so this close goes through without a
  // question.
  if (!ParamsReady) PostClose();
}

void TMainForm::FormActivate() {
  // Reached from the timer in showEvent and from each activation, whichever comes first. The flag
  // is cleared before the message box opens, because closing that box activates the window again
  // and would otherwise repeat the message.
  if (!firstActivation_) return;
  firstActivation_ = false;
  if (!AnotherUninstallerRunning) return;
  MessageBoxByKey(texts::UninstallerIsRunning.Key, texts::UninstallerIsRunning.Default, nullptr,
                  kMbIconWarning);
  PostClose();
}

bool TMainForm::FormCloseQuery() {
  // Gives true when the window may close now. During an operation it asks once; a yes requests the
  // stop and still answers false, since the worker is using this window's log. OperationFinished
  // closes the window later because CloseWhenFinished is set.
  if (!ParamsReady || !OperationRunning) return true;
  // A stop with closing is already under way, so a further attempt is refused without asking
  // again.
  if (CloseWhenFinished) return false;
  const int32_t answer = MessageBoxByKey("CancelUninstallQuestion", kCancelQuestion,
                                         UStrChars(windowTitle()), kMbYesNo | kMbIconWarning | kMbDefButton2);
  if (answer != kIdYes) return false;
  // The operation may have ended while the question was open.
  if (!OperationRunning) return true;
  StopButtonClick();
  CloseWhenFinished = true;
  return false;
}

// Can be called more than once; resetting an empty pointer does nothing.
void TMainForm::FormDestroy() { CopierInterface.reset(); }

void TMainForm::FormMouseWheel(int32_t wheelDelta) {
  if (PageControl1->currentWidget() == LogTab) LoggerFrame1->FrameMouseWheel(wheelDelta);
}

void TMainForm::InitialTabResize() {
  const int m = MsgIconFrame1->x();
  const int t = MsgIconFrame1->y();
  const int clientWidth = InitialTab->width();
  const int clientHeight = InitialTab->height();
  // With the tab at 600 x 267 and the icon at 8, 8, Button1 goes to x 8 and y 267 - 25 - 4 = 238,
  // the exit button to x 600 - 75 - 8 = 517, and Label1 becomes 600 - 46 - 8 = 546 wide. The line
  // and the folder rows take over the label's left edge and width but keep their own y and height.
  Button1->move(m, clientHeight - Button1->height() - t / 2);
  MainBtn_OpExit->move(clientWidth - MainBtn_OpExit->width() - m, Button1->y());
  Label1->resize(clientWidth - Label1->x() - m, Label1->height());
  for (QWidget* w : {static_cast<QWidget*>(Bevel1), static_cast<QWidget*>(ExploreDirFrame1),
                     static_cast<QWidget*>(ExploreDirFrame2)})
    w->setGeometry(Label1->x(), w->y(), Label1->width(), w->height());
}

void TMainForm::MainBtn_OpExitClick() { close(); }

void TMainForm::Button1Click() { StartFullUninstall(); }

void TMainForm::StopButtonClick() {
  // The logger reads this flag at its next call and turns it into Cancelled. The button is
  // disabled so the stop is requested once; ShowLogPage enables it again for the next operation.
  LoggerFrame1->StopRequested = true;
  StopButton->setEnabled(false);
  // Every wait of the worker (a copier that does not answer included) ends
  // at once; the operation stops at its next log call.
  CancelRunningOperation();
}

void TMainForm::StartFullUninstall() {
  // A true answer means the start is given up. Both questions come before the page changes, so
  // declining either leaves the user on the start page with no operation created.
  if (WaitForMainPrograms()) return;
  if (FullUninstallDeclined(UStrChars(windowTitle()))) return;
  auto* operation = new TUninstallOperation();
  operation->Params = GlobalParams;
  operation->FullUninstall = true;
  operation->ProgramFile = programFile_;
  ShowLogPage();
  // Must follow ShowLogPage, whose Reset(true) is there to clear the lines and would take this
  // title with it.
  LoggerFrame1->Logger.AddLine(u'@', operation->FullUninstallTitle, 0);
  StartOperation(operation);
}

bool TMainForm::WaitForMainPrograms() {
  return AskRunningProgramsToClose(&EnableMainButtons, nullptr, &GlobalParams);
}

void TMainForm::ShowLogPage() {
  // Besides emptying the log this clears the frame's StopRequested, without which a stop from the
  // previous run would cancel the new one.
  LoggerFrame1->Logger.Reset(true);
  LoggerFrame1->RepaintLog(false);
  PageControl1->setCurrentWidget(LogTab);
  // Forgets a wish to close left from an earlier operation; otherwise OperationFinished would
  // close the window even after errors.
  CloseWhenFinished = false;
  StopButton->setEnabled(true);
  StopButton->show();
  StopButton->setFocus();
}

// Gives up ownership of the copier with release(), so CopierInterface is null while the thread
// works and the window cannot use the copier at the same time. The pointer comes back through
// OperationFinished. It may be null from the start, because here only MergeUnpackedUpdates creates
// one.
TActionThread* TMainForm::CreateOperationThread(TGeneralThreadOperation* operation) {
  // The copier interface goes to the thread for the operation's time.
  TZpxCopyInterface* copier = CopierInterface.release();
  if (copier) copier->ClearRefusal();
  return new TActionThread(operation, copier, &LoggerFrame1->Logger);
}

void TMainForm::StartOperation(TGeneralThreadOperation* operation) {
  TActionThread* thread = CreateOperationThread(operation);
  thread->Start();
}

void TMainForm::OperationFinished(TGeneralThreadOperation*, TZpxCopyInterface* copier) {
  TFrameLogger& logger = LoggerFrame1->Logger;
  const bool failed = logger.HasErrors || logger.HasWarnings;
  // The mirror bar is detached so that later progress calls on this log no longer reach it.
  logger.StepMirror = nullptr;
  if (copier) {
    // Takes ownership of the returned copier again. The elevation callback is set to the window's
    // own prompt once more and an earlier refusal is forgotten, so a later operation can ask anew.
    // With a null copier nothing is replaced.
    CopierInterface.reset(copier);
    CopierInterface->ElevationCallback = &ElevationPrompt;
    CopierInterface->CallbackData = nullptr;
    CopierInterface->ClearRefusal();
  }
  StopButton->hide();
  ExportLog();
  // After errors or warnings the window stays open so that the log can be read, unless the user
  // has already asked to close it.
  if (!failed || CloseWhenFinished) PostClose();
}

void TMainForm::ShowUninstallCompletion(const TGlobalParams& params, bool installFolderNotEmpty,
                                        bool dataFolderNotEmpty, bool filesLeftForLater,
                                        const QStringList& notDone) {
  // Remaining folders or steps not done bring up the detailed notice. Otherwise a plain message
  // follows, in which a non-empty CompletionMessage takes the place of the default text.
  if (installFolderNotEmpty || dataFolderNotEmpty || !notDone.isEmpty()) {
    ShowCompletionNotice(params, installFolderNotEmpty, dataFolderNotEmpty, filesLeftForLater, notDone);
    return;
  }
  const QString text = CompletionMessage.isEmpty()
                           ? QString::fromUtf16(texts::FullUninstallCompleteMessage.Default)
                           : CompletionMessage;
  ShowMessageBox(text, UStrChars(windowTitle()), kMbOk | kMbIconInformation);
}

bool TMainForm::ConfirmElevationPrompt(int32_t reason, bool offerNeverShow, QString* text) {
  OfferNeverShow = offerNeverShow;
  return ElevationPrompt(nullptr, reason, text);
}

void TMainForm::MergeUnpackedUpdates() {
  // Nothing is merged for an installation this run must not work on: the
  // parameters did not load, or another uninstaller or the updater of this
  // folder runs (it may be writing these very records).
  if (!ParamsReady || AnotherUninstallerRunning) return;
  const QString installFolder = GlobalParams.InstallDir + QStringLiteral("Install/");
  QStringList patches;
  ListFiles(installFolder, &patches, true, true, QStringLiteral("*.patchfiles"));
  // Leaves before any question is asked, so an ordinary start without patch files shows no
  // elevation warning.
  if (patches.isEmpty()) return;

  TInstalledDB db;
  bool elevated = false;
  if (GlobalParams.ElevatedInstall) {
    // Any answer other than 1 gives up the merge; the patch files stay and are found again at the
    // next start.
    if (ShowElevationWarning(8) != 1) return;
    elevated = true;
  }
  if (!CopierInterface) CopierInterface = std::make_unique<TZpxCopyInterface>(&GlobalParams);
  CopierInterface->WantElevated = elevated;
  CopierInterface->WantTempCopy = true;
  CopierInterface->ClearRefusal();

  const QString dbPath = installFolder + QStringLiteral("files.dat");
  if (!db.Load(dbPath)) {
    ShowFileReadError(dbPath);
    return;
  }
  // A patch file goes only once its records are safely in the database: an
  // unreadable one stays (and is reported), and none goes when the merged
  // database could not be written.
  bool changed = false;
  QStringList merged;
  for (const QString& patch : patches) {
    TInstalledDB part;
    if (!part.Load(patch)) {
      ShowFileReadError(patch);
      continue;
    }
    // False means the patch changed nothing. It still joins the merged list, so it is deleted
    // although the database need not be saved for it.
    if (db.MergeFrom(part)) changed = true;
    merged.append(patch);
  }
  TZpxCopyFileOps ops(*CopierInterface);
  if (changed && !db.Save(dbPath, &ops, elevated)) {
    ShowFileWriteError(dbPath);
    return;
  }
  for (const QString& patch : merged) {
    // A file that cannot be deleted is reported and the loop goes on with the rest.
    if (!CopierInterface->DeleteFile(elevated, patch, false))
      ShowMessageBox(GeneralTexts.Log_FileDeleteError + u'\n' + patch, nullptr, kMbIconError);
  }
}

// The close runs from the event loop after the current handler has returned, so it is usable from
// within show, activation and finish handling. With this as the context object, the call is
// dropped if the window is destroyed first.
void TMainForm::PostClose() { QTimer::singleShot(0, this, [this] { close(); }); }

void TMainForm::ExportLog() const {
  // Without the environment variable nothing is written. The lines go out raw as UTF-8, with their
  // kind characters and a bare line feed, unlike the tagged text of TLoggerFrame::ExportText, and
  // are appended to what the file already holds.
  const QString path = qEnvironmentVariable("ZPX_DELETE_LOG");
  if (path.isEmpty()) return;
  QByteArray bytes;
  for (const QString& line : LoggerFrame1->Logger.Lines) bytes += line.toUtf8() + '\n';
  AppendToFileNoFollow(path, bytes);
}

void TMainForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  FormShow();
  // A window that never becomes active (offscreen, some window managers)
  // still gets its first-activation check.
  QTimer::singleShot(0, this, [this] { FormActivate(); });
}

void TMainForm::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Qt sends this event both when the window gains and when it loses activation; the second test
  // keeps the gain only.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
}

void TMainForm::closeEvent(QCloseEvent* event) {
  if (FormCloseQuery())
    event->accept();
  else
    event->ignore();
}

void TMainForm::keyPressEvent(QKeyEvent* event) {
  // Escape asks to close the window, as its close box does.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    // Goes through closeEvent, so a running operation still brings up the question in
    // FormCloseQuery.
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

void TMainForm::wheelEvent(QWheelEvent* event) {
  FormMouseWheel(event->angleDelta().y());
  event->accept();
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == InitialTab && event->type() == QEvent::Resize) InitialTabResize();
  // The resize is only observed; the event goes on to the tab as usual.
  return QWidget::eventFilter(watched, event);
}

}  // namespace uninstaller
