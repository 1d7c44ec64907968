#pragma once
// A dialog that asks for two strings at once: two labelled rows, the first
// typed or chosen from a list, with OK, Cancel and (for a help topic) Help.

#include <QDialog>

#include <cstdint>
#include <string>

class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The two columns of such a dialog, its layout putting no spacing between
// them: a caption's column is `width` wide, the caption right-aligned in it
// and clear of the value by a small gap; a value's column is `width` wide.
// A width of 0 or less leaves the column as wide as its controls need.
void SetTwoStringsCaptionColumn(QLabel* caption, int32_t width);
void SetTwoStringsValueColumn(QWidget* value, int32_t width);

class TTwoStringsForm : public QDialog {
 public:
  // The two values are the caller's (UTF-8): read now, written on OK.
  // `choices` (lines) offers the first value from a list; the help button
  // shows only for a topic while the program has help.
  TTwoStringsForm(QWidget* owner, const QString& caption, const QString& label1,
                  std::string* value1, const QString& label2, std::string* value2,
                  const std::string& helpTopic, int32_t labelWidth, int32_t editWidth,
                  const char* choices);
  QLabel* Label1;
  QLabel* Label2;
  QLineEdit* Edit1;
  QComboBox* ComboBox1;
  QLineEdit* Edit2;
  QPushButton* OkButton;
  QPushButton* CancelButton;
  QPushButton* Button5;

  void OkButtonClick();
  // Opens the help topic, then the focus goes on to Cancel.
  void Button5Click();


 private:
  std::string* value1_;
  std::string* value2_;
  std::string helpTopic_;
};
