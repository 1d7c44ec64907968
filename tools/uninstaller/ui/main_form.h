#pragma once
// The uninstaller's window. Its first page names the folders a full
// uninstall removes, with the button that starts it and an exit button;
// its log page shows the running operation's log and progress, with a
// button that cancels it. The window loads the installation parameters,
// refuses to run beside another uninstaller (or the updater) of the same
// folder, merges update records unpacked into the installation by hand,
// hands each operation to a worker thread and takes the copier interface
// back when it ends. It installs itself as the operations' host while it
// exists.
//
// Closing is refused while an operation runs; once the user has cancelled
// it (the cancel button, or Yes to the question a close request asks), the
// window closes as soon as the operation has ended. Escape asks to close
// as the close box does.

#include <QString>
#include <QWidget>

#include <cstdint>
#include <memory>

#include "tools/uninstaller/operation_host.h"

class QFrame;
class QLabel;
class QPushButton;
class QStackedWidget;

namespace uninstaller {

class TActionThread;
class TExploreDirFrame;
class TLoggerFrame;
class TMsgIconFrame;

class TMainForm : public QWidget, public TOperationHost {
 public:
  // `programFile`: the uninstaller's own program, whose folder is the
  // installation folder (empty: the running program).
  explicit TMainForm(QWidget* owner = nullptr, const QString& programFile = QString());
  ~TMainForm() override;

  void FormShow();
  void FormActivate();
  // False while an operation runs.
  bool FormCloseQuery();
  void FormDestroy();
  void FormMouseWheel(int32_t wheelDelta);
  void InitialTabResize();
  void MainBtn_OpExitClick();
  void Button1Click();
  void StopButtonClick();

  // The full uninstall: running main programs closed, the user's
  // confirmation, then the operation on a worker thread.
  void StartFullUninstall();
  // True when main programs of the installation still run and nothing may
  // start; both buttons are disabled while it waits.
  bool WaitForMainPrograms();
  void ShowLogPage();
  TActionThread* CreateOperationThread(TGeneralThreadOperation* operation);
  void StartOperation(TGeneralThreadOperation* operation);
  void MergeUnpackedUpdates();

  void OperationFinished(TGeneralThreadOperation* operation, TZpxCopyInterface* copier) override;
  void ShowUninstallCompletion(const TGlobalParams& params, bool installFolderNotEmpty,
                               bool dataFolderNotEmpty, bool filesLeftForLater,
                               const QStringList& notDone) override;
  bool ConfirmElevationPrompt(int32_t reason, bool offerNeverShow, QString* text) override;

  QStackedWidget* PageControl1;
  QWidget* LogTab;
  TLoggerFrame* LoggerFrame1;
  QPushButton* StopButton;
  QWidget* InitialTab;
  TMsgIconFrame* MsgIconFrame1;
  QLabel* Label1;
  QPushButton* Button1;
  QPushButton* MainBtn_OpExit;
  QFrame* Bevel1;
  TExploreDirFrame* ExploreDirFrame1;
  TExploreDirFrame* ExploreDirFrame2;

  std::unique_ptr<TZpxCopyInterface> CopierInterface;
  bool AnotherUninstallerRunning = false;
  bool ParamsReady = false;
  // The user asked to close while the operation ran and agreed to cancel
  // it: the window closes when the operation has ended.
  bool CloseWhenFinished = false;

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void PostClose();
  // Writes the log's lines to the file named by ZPX_DELETE_LOG, if set.
  void ExportLog() const;

  QString programFile_;
  bool firstActivation_ = true;
};

// Phase 0 disables both buttons of the main window, phase 1 enables them;
// `data` is ignored.
void EnableMainButtons(void* data, int32_t phase);

}  // namespace uninstaller
