#pragma once
// The product picture (one frame used by the splash screen and the About
// box) and the splash screen: a borderless window shown while the main
// window is built, which closes itself after the configured delay or at a
// click and then frees itself.

#include <QDialog>
#include <QFrame>
#include <QImage>

#include <cstdint>
#include <functional>

class QLabel;
class QTimer;
class TWindowStartWarmUp;

class TSplashFrame : public QFrame {
 public:
  // `picture`: the product picture decoded already; null, decoded here.
  explicit TSplashFrame(QWidget* parent, QImage picture = QImage());
  QLabel* Image1;
  // Called when the picture is clicked.
  std::function<void()> OnImageClick;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

class TSplashForm : public QWidget {
 public:
  explicit TSplashForm(QImage picture = QImage());
  ~TSplashForm() override;
  TSplashFrame* SplashFrame1;
  QTimer* Timer1;
  bool Closed = false;
  uint32_t EndTime = 0;  // tick count after which the splash closes

  void Timer1Timer();
  void SplashFrame1Image1Click();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
};

// The splash screen while it is shown; null otherwise.
extern TSplashForm* SplashForm;

// Shows the splash screen when the settings ask for it and the command line
// does not suppress it; it closes `delaySeconds` seconds later. `picture`:
// the product picture decoded already (null: decoded here).
void ShowSplashScreen(int32_t delaySeconds, QImage picture = QImage());
// The start's call: the settings' ShowSplashScreen and SplashScreenDelay,
// and "/nosplash"; the picture from the start's warm-up.
void ShowSplashScreenAtStart(TWindowStartWarmUp& warmUp);
