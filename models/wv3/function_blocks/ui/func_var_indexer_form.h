#pragma once
// TFuncVarIndexerForm, the setup window of the FuncVarIndexer block: which
// variables get the index (none, all, the listed ones), the index, and the
// list of the chosen names. OK stores the settings; the block then indexes
// its function and passes it on.

#include <QDialog>

#include "function_blocks/func_var_indexer_data.h"

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QToolButton;

namespace wv3 {

class TFuncVarIndexerForm : public QDialog {
 public:
  // `indexConnected`: Index_in has a connection, the index is not edited.
  TFuncVarIndexerForm(TFuncVarIndexerData& data, bool indexConnected, QWidget* parent = nullptr);

  void EnableControls();
  void AddButtonClick();
  void PropButtonClick();
  void DelButtonClick();
  void UpButtonClick();
  void DownButtonClick();
  // Stores the settings and closes with OK.
  void Button2Click();

  QGroupBox *GroupBox1, *GroupBox2;
  QRadioButton *RadioButton1, *RadioButton2, *RadioButton3;
  QLabel* Label1;
  QSpinBox* Edit1;  // the edit and its up-down
  QListWidget* ListBox1;
  QToolButton *AddButton, *UpButton, *DownButton, *PropButton, *DelButton;
  QPushButton *Button2, *Button3;

 private:
  // Asks for a name not yet in the list (the row `except` may keep its
  // own); false when the user cancels.
  bool AskName(const char* caption, int except, QString* name);
  void MoveSelected(int by);

  TFuncVarIndexerData& Data_;
  bool IndexEditable_;
};

// Installs the window hook of the block (done when the library is loaded).
void InstallFuncVarIndexerWindow();

}  // namespace wv3
