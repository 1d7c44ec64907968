#include "tools/uninstaller/ui/zpx_running_msg_form.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

#include <memory>

#include "platform/message_box_flags.h"
#include "tools/uninstaller/running_main_programs.h"
#include "tools/uninstaller/translation_groups.h"
#include "tools/uninstaller/ui/form_fonts.h"
#include "tools/uninstaller/ui/form_translation.h"
#include "tools/uninstaller/ui/msg_icon_frame.h"
#include "tools/common/ui/screen_centre.h"

namespace uninstaller {

TZpxRunningMsgForm::TZpxRunningMsgForm(QWidget* owner, const TGlobalParams* params)
    : QDialog(owner), params_(params ? *params : GlobalParams) {
  setObjectName(QStringLiteral("TZpxRunningMsgForm"));
  setWindowTitle(QStringLiteral("ZPX сейчас работает"));
  MsgIconFrame1 = SetUpMessageWindow(this, kMbIconWarning);
  // Centred on the screen, not over the window it is shown from.
  CentreOnScreenAtFirstShow(this);

  L_Warning = new QLabel(this);
  L_Warning->setObjectName(QStringLiteral("L_Warning"));
  L_Warning->setGeometry(56, 8, 385, 81);
  L_Warning->setWordWrap(true);
  L_Warning->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  L_Warning->setText(QStringLiteral(
      "В данный момент запущена одна или несколько копий ZPX. Обновление или удаление работающих exe-файлов "
      "невозможно, необходимо дождаться их завершения. Закройте все запущенные копии ZPX, после чего работа "
      "программы продолжится автоматически."));

  Bevel2 = new QFrame(this);
  Bevel2->setObjectName(QStringLiteral("Bevel2"));
  Bevel2->setFrameShape(QFrame::HLine);
  Bevel2->setFrameShadow(QFrame::Sunken);
  Bevel2->setGeometry(56, 95, 385, 9);

  CancelButton = new QPushButton(QStringLiteral("Прервать"), this);
  CancelButton->setObjectName(QStringLiteral("CancelButton"));
  CancelButton->setGeometry(363, 109, 75, 25);
  connect(CancelButton, &QPushButton::clicked, this, [this] { done(3); });

  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(500);
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
  setFixedSize(451, 140);

  ApplyFontReplacement(this);
  TInterfaceGroupHolder holder;
  TranslateForm(holder, this);
  FitText();
}

void TZpxRunningMsgForm::FitText() {
  // A wider substitute font or a longer translation needs more lines than
  // the design's box holds: the text grows downwards, and the line and
  // the button below it, and the form, move with it.
  const int d = L_Warning->heightForWidth(L_Warning->width()) - L_Warning->height();
  if (d <= 0) return;
  L_Warning->resize(L_Warning->width(), L_Warning->height() + d);
  Bevel2->move(Bevel2->x(), Bevel2->y() + d);
  CancelButton->move(CancelButton->x(), CancelButton->y() + d);
  setFixedSize(width(), height() + d);
}

void TZpxRunningMsgForm::FormActivate() {
  if (!Timer1->isActive()) Timer1->start();
}

void TZpxRunningMsgForm::Timer1Timer() {
  if (IsMainProgramRunning(&params_)) return;
  Timer1->stop();
  done(1);
}

void TZpxRunningMsgForm::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
}

void TZpxRunningMsgForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Offscreen and on some window systems a dialog never becomes active:
  // the waiting starts when it is shown all the same.
  FormActivate();
}

bool ShowRunningProgramsNoticeForm(const TGlobalParams* params) {
  std::unique_ptr<TZpxRunningMsgForm> form;
  try {
    form = std::make_unique<TZpxRunningMsgForm>(QApplication::activeWindow(), params);
  } catch (...) {
    return true;
  }
  int result = 3;
  try {
    result = form->exec();
  } catch (...) {
    return true;
  }
  if (result == 1) return false;
  if (result == 3) return true;
  // Closed by its close box or Escape: go on only when nothing runs now.
  return IsMainProgramRunning(params);
}

void InstallRunningProgramsNotice() { SetRunningProgramsNotice(&ShowRunningProgramsNoticeForm); }

}  // namespace uninstaller
