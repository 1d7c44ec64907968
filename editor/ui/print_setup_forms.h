#pragma once
// The three dialogs of the print preview that edit a subsystem's print
// layout: print settings, the scheme's printed size and place, and the
// number of pages across or down. Each stores into the layout only on OK.
// They are translated, take the stored form fonts and show Help only while
// the program has help; F1 clicks Help and Alt with an arrow moves them.

#include <QDialog>

#include <cstdint>

#include "foundation/font_params.h"

class QCheckBox;
class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TMacroBlock;

class TPrintSetupForm : public QDialog {
 public:
  // `system` may be null: the controls keep their form values and OK
  // stores nothing. `printer` is the printer whose orientation the dialog
  // switches.
  TPrintSetupForm(QWidget* owner, TMacroBlock* system, QPrinter* printer);

  QLabel* Label1 = nullptr;  // the printer's name
  QPushButton* B_PrinterSetup = nullptr;
  QSpinBox* UpDown1 = nullptr;  // margins: left, right, top, bottom
  QSpinBox* UpDown2 = nullptr;
  QSpinBox* UpDown3 = nullptr;
  QSpinBox* UpDown4 = nullptr;
  QRadioButton* RadioButton1 = nullptr;  // landscape
  QRadioButton* RadioButton2 = nullptr;  // portrait
  QCheckBox* CB_PageNum = nullptr;
  QLineEdit* Edit6 = nullptr;  // text before the number
  QLineEdit* Edit7 = nullptr;  // and after it
  QLineEdit* Edit11 = nullptr;  // first page number
  QComboBox* CB_LabelPos = nullptr;
  QComboBox* CB_LabelAlign = nullptr;
  QPushButton* B_Font = nullptr;
  QLineEdit* Edit5 = nullptr;  // title
  QComboBox* ComboBox1 = nullptr;  // title position
  QComboBox* ComboBox2 = nullptr;  // title alignment
  QPushButton* Button2 = nullptr;  // title font
  QCheckBox* CB_CombinePageNumAndTitle = nullptr;
  QSpinBox* UpDown5 = nullptr;  // overlaps across and down
  QSpinBox* UpDown6 = nullptr;
  QCheckBox* CB_GlueLabels = nullptr;
  QCheckBox* CB_CutLines = nullptr;
  QComboBox* ComboBox5 = nullptr;  // line style
  QLineEdit* Edit10 = nullptr;  // line width
  QLabel* Label_LineUnit = nullptr;
  QPushButton* BitBtn2 = nullptr;  // line colour
  QCheckBox* L_Links = nullptr;
  QPushButton* Button4 = nullptr;  // references font
  QCheckBox* CB_PrintBackground = nullptr;
  QCheckBox* CB_PrintWallpaper = nullptr;
  QPushButton* Button5 = nullptr;  // OK
  QPushButton* Button6 = nullptr;  // Cancel
  QPushButton* Button7 = nullptr;  // Help, shown while the program has help

  uint32_t LineColor = 0;
  TFontParams PageNumFont, LabelFont, LinksFont;

  void ShowPrinterInfo();
  // The main window's printer setup; after OK the printer shown follows.
  void B_PrinterSetupClick();
  void EnableControls();
  void RadioButton1Click();
  void RadioButton2Click();
  void BitBtn2Click();
  void Button5Click();
  void Button7Click();

 protected:
  // F1 clicks Help; Alt with an arrow moves the dialog.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // The extended font dialog of the main window; true when a font was chosen.
  bool RunExtendedFontDialog(TFontParams& font);
  TMacroBlock* system_;
  QPrinter* printer_;
};

class TSchPrintSetupForm : public QDialog {
 public:
  // The present offset and printed size in millimetres, as the preview has
  // them.
  TSchPrintSetupForm(QWidget* owner, double left, double top, double width, double height,
                     TMacroBlock* system);

  QRadioButton* RB_CenterOnPage = nullptr;
  QRadioButton* RB_Custom = nullptr;
  QLineEdit* Edit1 = nullptr;  // offset from the left
  QLineEdit* Edit2 = nullptr;  // from the top
  QLineEdit* Edit3 = nullptr;  // printed width
  QLineEdit* Edit4 = nullptr;  // printed height
  QLabel* L_mm = nullptr;  // unit captions; the other three follow L_mm
  QLabel* Label4 = nullptr;
  QLabel* Label6 = nullptr;
  QLabel* Label8 = nullptr;
  QPushButton* Button5 = nullptr;
  QPushButton* Button6 = nullptr;
  QPushButton* Button1 = nullptr;  // Help

  void RB_CenterOnPageClick();
  void Edit3Change();
  void Edit4Change();
  void Button5Click();
  void Button1Click();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  TMacroBlock* system_;
  bool ready_ = false;
};

class TPrintPagesSetForm : public QDialog {
 public:
  explicit TPrintPagesSetForm(QWidget* owner);

  QSpinBox* UpDown1 = nullptr;
  QRadioButton* RB_Horizontal = nullptr;
  QRadioButton* RB_Vertical = nullptr;
  QPushButton* Button5 = nullptr;
  QPushButton* Button6 = nullptr;
  QPushButton* Button1 = nullptr;  // Help

  // Shows the count of the direction (`across`: columns) and checks it.
  void SetValues(int32_t columns, int32_t rows, bool across);
  bool Across() const;
  int32_t Count() const;
  void Button1Click();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

// The whole number at the start of a text (blanks skipped; 0 when none).
int32_t LeadingWholeNumber(const QString& text);
