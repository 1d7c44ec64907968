#pragma once
// TFormHelperButtonsFrame: the row of push buttons of a button-set input,
// one per line of the input's value, spread over the frame's width. A
// press tells the dialog window which button it was.

#include <QFrame>

#include <cstdint>
#include <string>
#include <vector>

class QPushButton;
class THelperObjectForm;

// Left edges and the common width of `count` buttons in a row `clientWidth`
// wide: the first touches the left edge, the last the right edge, the
// others spread evenly between them (`width` < 1: automatic, less `gap`).
struct TButtonRowPlacement {
  int32_t Width = 0;
  std::vector<int32_t> Lefts;
};
TButtonRowPlacement PlaceButtonRow(int32_t count, int32_t clientWidth, int32_t width, int32_t gap);

class TFormHelperButtonsFrame : public QFrame {
 public:
  explicit TFormHelperButtonsFrame(QWidget* owner);

  std::vector<QPushButton*> Buttons;
  int32_t ButtonWidth = -1;
  int32_t ButtonGap = 0;
  THelperObjectForm* Window = nullptr;
  int32_t InputId = 0;

  // One button per line of `text` (a line break at the end adds none).
  void SetButtons(const std::string& text, bool enabled);
  void ArrangeButtons();
  void EnableButtons(bool enabled);
  void ButtonClick(QPushButton* button);

 protected:
  void resizeEvent(QResizeEvent* event) override;
};
