#pragma once
// TChannelTreeForm: chooses the channel, or the part of a channel, of a bus
// that a connection being drawn feeds or takes from, or asks for a new
// channel; over TChannelTreeChoice. OK ends with 1 and code 0 (feeds) or 1
// (takes), "Новый..." with 1 and code 3; the path goes to the caller.

#include <QDialog>

#include <string>

#include "connections/channel_tree_choice.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QWidget;
class TBus;

class TChannelTreeForm : public QDialog {
 public:
  // `allFlag` is set by every caller; `takesFromBus` when the connection
  // takes data from the bus; `path` in and out, `resultCode` out.
  TChannelTreeForm(QWidget* owner, TBus* bus, bool allFlag, bool takesFromBus,
                   const std::string& typeText, std::string* path, int32_t* resultCode);

  QTabWidget* PageControl1;
  QWidget* Tab_Inputs;
  QWidget* Tab_Outputs;
  QGroupBox* GB_Channels;
  QTreeWidget* TreeView1;
  QGroupBox* GB_ChannelsAndVars;
  QTreeWidget* TreeView2;
  QLineEdit* Edit1;
  QWidget* Panel1;
  QWidget* PaintBox1;  // the status line
  QCheckBox* CB_ShowAllChannels;
  QPushButton* Button2;  // OK
  QPushButton* B_New;
  QPushButton* Button1;  // Cancel
  QPushButton* Button5;  // Help

  void FillTrees();
  void TreeViewChange(int32_t page, int32_t node);
  void PageControl1Change();
  void Edit1Change();
  void Button2Click();
  void B_NewClick();
  void Button5Click();

  TChannelTreeChoice Choice;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void PaintStatus();
  std::string* path_;
  int32_t* resultCode_;
};
