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

// Makes a splash frame without its picture, which SetPicture() gives later.
struct TPictureLater {};

class TSplashFrame : public QFrame {
 public:
  // With the product picture, decoded here.
  explicit TSplashFrame(QWidget* parent);
  TSplashFrame(QWidget* parent, TPictureLater);
  // Shows `picture` (null: the product picture, decoded here).
  void SetPicture(QImage picture);
  QLabel* Image1;
  // Called when the picture is clicked.
  std::function<void()> OnImageClick;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

class TSplashForm : public QWidget {
 public:
  // Without its picture, which SplashFrame1->SetPicture() gives.
  TSplashForm();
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

// Shows the splash screen; it closes `delaySeconds` seconds later.
// `picture` gives the product picture once the window is made and shown,
// before its first paint, so that the picture can be decoded elsewhere
// meanwhile (empty, or a null picture: decoded here).
void ShowSplashScreen(int32_t delaySeconds, const std::function<QImage()>& picture = {});
// The start's call: shown when the settings' ShowSplashScreen asks for it
// and "/nosplash" does not suppress it, for SplashScreenDelay seconds; the
// picture from the start's warm-up.
void ShowSplashScreenAtStart(TWindowStartWarmUp& warmUp);
