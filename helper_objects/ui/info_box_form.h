#pragma once
// TInfoBoxForm: the window of a model's info box, a sizeable tool window
// that stays on top, with an information or warning icon (both at one
// place) and a centred, word-wrapped message.

#include <QPoint>
#include <QWidget>

#include <cstdint>

class QLabel;

class TInfoBoxForm : public QWidget {
 public:
  TInfoBoxForm();

  // The label beside a visible icon, or over the whole client area.
  void LayoutLabel();
  // Moves and sizes the window and remembers where it was put.
  void SetPlacement(const QRect& placement);
  QPoint GivenPosition() const { return given_; }

  QLabel* InfoImage;
  QLabel* WarningImage;
  QLabel* Label1;

 protected:
  void resizeEvent(QResizeEvent* event) override;  // FormResize

 private:
  QPoint given_;
};

// Lets info box objects make their windows here.
void InstallInfoBoxWindows();
