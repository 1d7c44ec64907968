#pragma once
// TArrayIndexForm: asks for the index (array) or indices (matrix) of an
// element and writes the element name into the caller's text on OK.

#include <QDialog>

#include <string>

#include "variables/array_index_choice.h"

class QFrame;
class QLabel;
class QPushButton;
class QSpinBox;

class TArrayIndexForm : public QDialog {
 public:
  TArrayIndexForm(QWidget* owner, int32_t secondIndex, int32_t firstIndex, std::string* result,
                  const std::string& baseName, bool isArray);

  QFrame* Panel1;
  QLabel* Label1;
  QLabel* L_Index;
  QSpinBox* Edit1;  // first index (edit and spinner in one)
  QSpinBox* Edit2;  // second index, matrices only
  QPushButton* Button2;  // OK
  QPushButton* Button1;  // Cancel

  void Button2Click();
  TArrayIndexChoice Choice;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void EditChange();

  std::string* result_;
  bool placeAtMouse_ = true;
};
