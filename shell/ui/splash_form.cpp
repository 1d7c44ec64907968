/*
 * Shows the start-up picture in a borderless window that ends by timer or click. ShowSplashScreen
 * creates the form, sets EndTime, shows it and only then asks for the picture; showing starts a
 * timer that compares the tick count with EndTime. Both the timer and a click go through close(),
 * which also frees the form. The global SplashForm points at the form until its destructor runs.
 */
#include "shell/ui/splash_form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

#include "platform/file_time.h"
#include "platform/ui/form_conventions.h"
#include "shell/program_settings.h"
#include "shell/start_parameters.h"
#include "shell/ui/splash_picture.h"
#include "shell/ui/window_start_warm_up.h"

TSplashForm* SplashForm = nullptr;

// Builds the frame without a picture, then passes a null image, which SetPicture replaces with the
// decoded product picture.
TSplashFrame::TSplashFrame(QWidget* parent) : TSplashFrame(parent, TPictureLater{}) {
  SetPicture(QImage());
}

TSplashFrame::TSplashFrame(QWidget* parent, TPictureLater) : QFrame(parent) {
  setObjectName(QStringLiteral("TSplashFrame"));
  Image1 = Named(new QLabel(this), "Image1");
  Image1->setGeometry(0, 0, 389, 264);
  Image1->installEventFilter(this);
  // The fixed size lets the window be laid out and centred before the picture arrives.
  setFixedSize(389, 264);
}

void TSplashFrame::SetPicture(QImage picture) {
  if (picture.isNull()) picture = SplashProductImage();
  Image1->setPixmap(QPixmap::fromImage(std::move(picture)));
}

bool TSplashFrame::eventFilter(QObject* watched, QEvent* event) {
  // The press is consumed here when a handler is set; without one it takes the usual route.
  if (watched == Image1 && event->type() == QEvent::MouseButtonPress && OnImageClick) {
    OnImageClick();
    return true;
  }
  return QFrame::eventFilter(watched, event);
}

TSplashForm::TSplashForm() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("SplashForm"));
  setWindowTitle(QStringLiteral("SplashForm"));
  // Tools that watch the screen (the start-up figures) tell the splash
  // from the main window by its role, whatever the titles say.
  setWindowRole(QStringLiteral("zpx-splash"));
  // The form is created with new and has no parent, so closing is what frees it.
  setAttribute(Qt::WA_DeleteOnClose);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  SplashFrame1 = Named(new TSplashFrame(this, TPictureLater{}), "SplashFrame1");
  SplashFrame1->OnImageClick = [this] { SplashFrame1Image1Click(); };
  layout->addWidget(SplashFrame1);
  Timer1 = Named(new QTimer(this), "Timer1");
  Timer1->setInterval(100);
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
  adjustSize();
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
}

TSplashForm::~TSplashForm() {
  Closed = true;
  // A newer splash may have taken the global pointer already, and it must keep it.
  if (SplashForm == this) SplashForm = nullptr;
}

void TSplashForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  Timer1->start();
}

// With EndTime 100 just past the wrap and the tick count at 0xFFFFFFF0, the difference is -116 and
// the splash stays; at 101 it is 1 and the splash closes.
void TSplashForm::Timer1Timer() {
  // Signed difference: the tick count may wrap while the splash is shown.
  if (static_cast<int32_t>(TickCount32() - EndTime) > 0) {
    Timer1->stop();
    close();
  }
}

void TSplashForm::SplashFrame1Image1Click() { close(); }

void TSplashForm::mousePressEvent(QMouseEvent* event) {
  event->accept();
  SplashFrame1Image1Click();
}

void TSplashForm::closeEvent(QCloseEvent* event) {
  Timer1->stop();
  // Deletion follows later from the event loop, so SplashForm can still be set for a closed
  // window; Closed tells the two apart.
  Closed = true;
  QWidget::closeEvent(event);
}

void ShowSplashScreen(int32_t delaySeconds, const std::function<QImage()>& picture) {
  auto* form = new TSplashForm;
  SplashForm = form;
  // Set before show(), which starts the timer that reads it. A delay of 3 adds 3000 ticks, and the
  // unsigned sum may wrap.
  form->EndTime = TickCount32() + static_cast<uint32_t>(delaySeconds) * 1000u;
  // Making the window and mapping it is mostly waiting for the display:
  // the picture is asked for after it, for the first paint.
  form->show();
  form->SplashFrame1->SetPicture(picture ? picture() : QImage());
  form->repaint();
}

void ShowSplashScreenAtStart(TWindowStartWarmUp& warmUp) {
  if (ProgramSettings.ShowSplashScreen && !StartParameters.NoSplash)
    ShowSplashScreen(ProgramSettings.SplashScreenDelay, [&warmUp] { return warmUp.TakeSplashPicture(); });
}
