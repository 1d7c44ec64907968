#include "shell/ui/splash_form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

#include "platform/file_time.h"
#include "platform/ui/form_conventions.h"
#include "shell/program_settings.h"
#include "shell/start_parameters.h"

TSplashForm* SplashForm = nullptr;

namespace {

// The product picture: the name over a calm gradient with a small block
// diagram, 389 × 264 like the picture it stands for.
QPixmap SplashProductPicture() {
  // Painted in the screen's own format: a 24-bit image would be converted
  // on its way to the screen, and the painter's slow path draws on it.
  QImage image(389, 264, QImage::Format_RGB32);
  // The gradient runs downwards only: one colour a row, each row filled at
  // once (the painter's gradient computes every pixel; the splash is on the
  // way to the main window).
  const QColor top(24, 64, 120), bottom(8, 24, 56);
  for (int y = 0; y < image.height(); ++y) {
    const double at = (y + 0.5) / image.height();
    auto mix = [at](int from, int to) { return qRound(from + (to - from) * at); };
    const QRgb colour = qRgb(mix(top.red(), bottom.red()), mix(top.green(), bottom.green()),
                             mix(top.blue(), bottom.blue()));
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    std::fill(row, row + image.width(), colour);
  }
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(180, 210, 255), 2));
  const QRect blocks[3] = {{40, 170, 70, 40}, {160, 170, 70, 40}, {280, 170, 70, 40}};
  for (const QRect& block : blocks) painter.drawRect(block);
  painter.drawLine(110, 190, 160, 190);
  painter.drawLine(230, 190, 280, 190);
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(72);
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(Qt::white);
  painter.drawText(QRect(0, 40, 389, 100), Qt::AlignCenter, QStringLiteral("ZPX"));
  return QPixmap::fromImage(image);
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
