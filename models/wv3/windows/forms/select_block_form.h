#pragma once
// The small dialog in which the user picks one block out of a list of
// block full names.

#include <QDialog>
#include <QStringList>
#include <string>

class QListWidget;
class QPushButton;

namespace wv3 {

class TSelectBlockForm : public QDialog {
 public:
  TSelectBlockForm(QWidget* owner, const QStringList* names);

  void ListBox1Click();
  // OK (and a double click on the list): takes the selected line.
  void Button1Click();
  void FormActivate();

  QListWidget* ListBox1;
  QPushButton* Button1;
  QPushButton* Button2;
  std::string ChosenName;  // the chosen line after a result of 1

 protected:
  void showEvent(QShowEvent* event) override;
};

}  // namespace wv3
