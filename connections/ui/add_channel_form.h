#pragma once
// TAddChannelForm: asks for the name, remark and type of a new or edited
// bus channel and, while a connection is drawn, its direction; over
// TAddChannelEditing. OK (1) hands back the name, the remark, the
// direction and the built variable through the given pointers.

#include <QDialog>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "connections/add_channel_editing.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TVar;

class TAddChannelForm : public QDialog {
 public:
  // `start`, `direction` and `var` may be null. `var` in: the channel's
  // variable shown; out: the new variable (the old one is released).
  // `addMode` false edits a channel.
  TAddChannelForm(QWidget* owner, std::vector<std::string> taken, const TAddChannelStart* start,
                  std::string* name, std::string* remark, int32_t* direction,
                  std::unique_ptr<TVar>* var, bool addMode, const std::string& helpKey);

  QGroupBox* GB_Channel;
  QLineEdit* Edit1;
  std::array<QComboBox*, TVarTypeChain::ListCount> ComboBoxes{};  // ComboBox1..6
  QPushButton* Button4;  // "?"
  QGroupBox* GB_Connection;
  QRadioButton* RB_ConnectToInput;
  QRadioButton* RB_ConnectToOutput;
  QPushButton* Button2;  // OK
  QPushButton* Button1;  // Cancel
  QPushButton* Button3;  // Help

  void ComboBoxChange(int32_t list);
  // True when the field was refused and reset.
  bool Edit1Exit();
  void Edit1Change();
  void Button4Click();
  void Button2Click();
  void Button3Click();
  void AdjustLayout();

  TAddChannelEditing Editing;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowTypes();
  std::string* name_;
  std::string* remark_;
  int32_t* direction_;
  std::unique_ptr<TVar>* var_;
  std::string helpKey_;
};
