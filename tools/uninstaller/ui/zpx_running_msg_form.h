#pragma once
// The notice shown while main programs of the installation still run after
// they were asked to close: it keeps testing their running flag every
// 500 ms and closes itself once the flag has gone, or the user aborts.

#include <QDialog>

#include "tools/uninstaller/global_params.h"

class QFrame;
class QLabel;
class QPushButton;
class QTimer;

namespace uninstaller {

class TMsgIconFrame;

class TZpxRunningMsgForm : public QDialog {
 public:
  // `params` null: the process-wide installation parameters.
  TZpxRunningMsgForm(QWidget* owner, const TGlobalParams* params);

  TMsgIconFrame* MsgIconFrame1;
  QLabel* L_Warning;
  QFrame* Bevel2;
  QPushButton* CancelButton;
  QTimer* Timer1;

  void FormActivate();
  void Timer1Timer();

 protected:
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  // Grows the text's box to hold all of its lines, moving what lies below.
  void FitText();

  TGlobalParams params_;
};

// Shows the notice modally; true means abort. The answer is go on only
// when the flag has gone: a notice closed otherwise while main programs
// still run answers abort, so no file of a running program is deleted.
bool ShowRunningProgramsNoticeForm(const TGlobalParams* params);

// Makes the notice the one AskRunningProgramsToClose shows.
void InstallRunningProgramsNotice();

}  // namespace uninstaller
