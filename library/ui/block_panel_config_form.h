#pragma once
// TBlockPanelConfigForm, the dialog that adds, renames, reorders, switches
// off and deletes block-panel configurations. The edits live in a
// TBlockPanelConfigEditing; OK saves them into the panel root.

#include <QDialog>
#include <QString>

#include "library/block_panel_config_editing.h"

class QGroupBox;
class QKeyEvent;
class QListWidget;
class QPushButton;
class QToolButton;

class TBlockPanelConfigForm : public QDialog {
 public:
  explicit TBlockPanelConfigForm(QWidget* parent = nullptr);
  ~TBlockPanelConfigForm() override;

  QGroupBox* GB_Configs = nullptr;
  QListWidget* CheckListBox1 = nullptr;
  QToolButton* B_Add = nullptr;
  QToolButton* B_Up = nullptr;
  QToolButton* B_Down = nullptr;
  QToolButton* B_EditName = nullptr;
  QToolButton* B_Delete = nullptr;
  QPushButton* Button2 = nullptr;
  QPushButton* Button3 = nullptr;
  QPushButton* HelpButton = nullptr;

  TBlockPanelConfigEditing Edits;
  bool Updating = false;
  QString NamePrompt;

  void FillList(const TBlockPanelConfig* select);
  void UpdateButtons();
  int SelectedIndex() const;

  void CheckListBox1ClickCheck();
  void B_AddClick();
  void B_EditNameClick();
  void B_DeleteClick();
  void B_UpClick();
  void B_DownClick();
  void Button2Click();
  void HelpButtonClick();
  void FormShortCut(int32_t key, int32_t shiftState, bool& handled);


 private:
  // The name typed into the one-line input; false when cancelled.
  bool AskName(const QString& caption, const QString& initial, QString* name);
  void ShowDialogMessage(const char* key, const char16_t* defaultText);
};

// Runs the dialog modally; true when it closed with OK after saving at
// least one change.
bool EditBlockPanelConfigs();
