#pragma once
// Rows of small buttons for editing lists, which forms embed: add, move up,
// move down and delete in one row, or add and delete in a row or a column.
// The frames carry no list logic: the form connects the buttons' clicks and
// tells the frame which buttons are enabled. Each button is translated from
// the embedding form's group under the frame's objectName followed by
// "_Add", "_Up", "_Down" or "_Del".

#include <utility>
#include <vector>

#include "interface_texts/ui/form_frame.h"

class QToolButton;

class TButtonsHorz_AUDX_Frame : public TFormFrame, public TButtonRowTexts {
 public:
  explicit TButtonsHorz_AUDX_Frame(QWidget* parent = nullptr);
  QToolButton* AddButton;
  QToolButton* UpButton;
  QToolButton* DownButton;
  QToolButton* DeleteButton;
  void SetButtons(bool add, bool up, bool down, bool del);
  std::vector<std::pair<const char*, QAbstractButton*>> TranslatedButtons() const override;
};

// Add and delete side by side.
class TButtonsHorz_AX_Frame : public TFormFrame, public TButtonRowTexts {
 public:
  explicit TButtonsHorz_AX_Frame(QWidget* parent = nullptr);
  QToolButton* AddButton;
  QToolButton* DeleteButton;
  void SetButtons(bool add, bool del);
  std::vector<std::pair<const char*, QAbstractButton*>> TranslatedButtons() const override;
};

// Add above delete.
class TButtonsVert_AX_Frame : public TFormFrame, public TButtonRowTexts {
 public:
  explicit TButtonsVert_AX_Frame(QWidget* parent = nullptr);
  QToolButton* AddButton;
  QToolButton* DeleteButton;
  void SetButtons(bool add, bool del);
  std::vector<std::pair<const char*, QAbstractButton*>> TranslatedButtons() const override;
};
