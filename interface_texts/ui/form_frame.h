#pragma once
// Frames: panels of controls that forms embed. A frame translates its own
// controls with its class name as the group (TranslateFormFromFile with the
// frame as the window); the translation of the form around it leaves them
// alone.

#include <QWidget>

#include <utility>
#include <vector>

class QAbstractButton;

class TFormFrame : public QWidget {
 public:
  using QWidget::QWidget;
};

// The standard button rows (add and delete; add, delete, up and down) are
// translated from the group of the form that embeds them: the object of each
// button is the row's objectName followed by "_Add", "_Del", "_Up" or
// "_Down". A row frame lists its buttons with those suffixes.
class TButtonRowTexts {
 public:
  virtual ~TButtonRowTexts() = default;
  virtual std::vector<std::pair<const char*, QAbstractButton*>> TranslatedButtons() const = 0;
};
