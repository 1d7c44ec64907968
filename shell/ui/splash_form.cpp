#include "shell/ui/splash_form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <cstddef>

#include "platform/file_time.h"
#include "platform/ui/form_conventions.h"
#include "shell/program_settings.h"
#include "shell/start_parameters.h"

TSplashForm* SplashForm = nullptr;

extern const unsigned char kSplashPicturePng[];
extern const std::size_t kSplashPicturePngSize;

namespace {

// The product picture, 389 × 264, stored with the program (a PNG the
// build embeds): drawing its name in a large bold face would load that
// face and render its glyphs on the way to the main window.
QPixmap SplashProductPicture() {
  QImage image;
  image.loadFromData(kSplashPicturePng, static_cast<int>(kSplashPicturePngSize), "PNG");
  // Shown in the screen's own format: a 24-bit image would be converted on
  // its way to the screen.
  return QPixmap::fromImage(image.convertToFormat(QImage::Format_RGB32));
}

}  // namespace

TSplashFrame::TSplashFrame(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("TSplashFrame"));
  Image1 = Named(new QLabel(this), "Image1");
  Image1->setPixmap(SplashProductPicture());
  Image1->setGeometry(0, 0, 389, 264);
  Image1->installEventFilter(this);
  setFixedSize(389, 264);
}

bool TSplashFrame::eventFilter(QObject* watched, QEvent* event) {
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
  setAttribute(Qt::WA_DeleteOnClose);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  SplashFrame1 = Named(new TSplashFrame(this), "SplashFrame1");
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
  if (SplashForm == this) SplashForm = nullptr;
}

void TSplashForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  Timer1->start();
}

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
  Closed = true;
  QWidget::closeEvent(event);
}

void ShowSplashScreen(int32_t delaySeconds) {
  auto* form = new TSplashForm;
  SplashForm = form;
  form->EndTime = TickCount32() + static_cast<uint32_t>(delaySeconds) * 1000u;
  form->show();
  form->repaint();
}

void ShowSplashScreenAtStart() {
  if (ProgramSettings.ShowSplashScreen && !StartParameters.NoSplash)
    ShowSplashScreen(ProgramSettings.SplashScreenDelay);
}
