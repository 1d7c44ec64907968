#pragma once
// The yes/no alert with a list of names: editing a structure type that
// other types contain (variant 0) or merging buses whose channels share
// names (variant 1).

#include <QDialog>
#include <QStringList>

#include <string>

class QGroupBox;
class QKeyEvent;
class QLabel;
class QListWidget;
class QPushButton;

class TStructAlertForm : public QDialog {
 public:
  TStructAlertForm(QWidget* owner, const std::string& name, int variant);

  QGroupBox* GroupBox1;
  QLabel* Label1;
  QListWidget* ListBox1;
  QLabel* L_EditStruct;
  QPushButton* Button2;
  QPushButton* Button1;
  QPushButton* Button5;

  void Button5Click();

 protected:
  // F1 clicks the help button, Alt+arrows move the window, Escape is "No".
  void keyPressEvent(QKeyEvent* event) override;
};

// The variant 0 alert listing the types that contain `name`: 6 yes, 7 no.
int AskEditUsedStruct(QWidget* owner, const std::string& name, const QStringList& typeNames,
                      const QStringList& blockCounts);
// 6 at once when either bus has no channels or they share no channel name;
// else the answer of the variant 1 alert listing the shared names.
int AskMergeBuses(QWidget* owner, const QStringList& channelsA, const QStringList& channelsB);
