#pragma once
// The size of a block its model draws: width and height in pixels, edited
// for the model block property dialog, which passes them on to the block
// only when it is confirmed. OK reads both fields (TDllBlockSize); Cancel
// leaves the caller's values as they were.

#include <QDialog>

#include <cstdint>

#include "execution/dll_block_size.h"

class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

class TDllBlockSizeForm : public QDialog {
 public:
  TDllBlockSizeForm(QWidget* owner, int32_t* height, int32_t* width);
  ~TDllBlockSizeForm() override;

  QLabel* L_Width;
  QLineEdit* Edit3;
  QLabel* L_pixels;
  QLabel* L_Height;
  QLineEdit* Edit4;
  QLabel* Label10;
  QPushButton* Button2;  // OK
  QPushButton* Button1;  // Cancel
  QPushButton* Button5;  // Help

  void Button2Click();
  void Button5Click();
  // F1 clicks the help button; Alt with an arrow moves the dialog.
  bool FormShortCut(QKeyEvent* event);


 private:
  TDllBlockSize size_;
};
