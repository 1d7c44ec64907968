#pragma once
// The block variable editor dialog: the frame around the hosted variable
// list editor and its grid (the row controls are the grid's own), OK
// handing the new structure and auto-connection holder to the caller, the
// copy menu and the shortcuts.

#include <QDialog>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "variables/ui/var_list_host.h"
#include "variables/var_edit_row.h"

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;
class TNotifyHolder;
class TStringPairs;
class TStructVar;
class TVarListEditing;

// Model callbacks refusing a variable name with a non-zero answer.
using TVarNameCheck16 = int32_t (*)(const char16_t* name);
using TVarNameCheck8 = int32_t (*)(const char* name);

class TVarEditForm : public QDialog, public TVarListHostedRows {
 public:
  TVarEditForm(QWidget* owner, TVarNameCheck16 check16, TVarNameCheck8 check8,
               int32_t editorValue, int32_t options, const char* caption, TStringPairs* renames,
               TNotifyHolder** holder, TStructVar** structure);
  ~TVarEditForm() override;

  QGroupBox* GB_Variables;
  QLabel* Label2;
  QComboBox* ComboBox2;
  QComboBox* ComboBox3;
  QCheckBox* CB_Menu;
  QCheckBox* CB_Run;
  QCheckBox* CB_ShowName;
  QCheckBox* CB_MultiConn;
  QPushButton* Button2;
  QPushButton* Button1;
  QPushButton* Button3;
  QMenu* PopupMenu1;
  QAction* M_CopyType;
  QAction* N2;
  QAction* M_CopyDefinePtrs;
  QAction* M_CopyDefineData;
  QAction* M_CopyDefinePtrsNums;
  QAction* M_CopyDefineDataNums;

  TVarNameCheck16 NameCheck16;
  TVarNameCheck8 NameCheck8;

  void Button2Click();
  void Button3Click();
  void Button4Click();
  void N2Click();
  void M_CopyDefinePtrsClick();
  void M_CopyDefineDataClick();
  void M_CopyDefinePtrsNumsClick();
  void M_CopyDefineDataNumsClick();
  // Sees every key of the dialog before its controls do.
  void FormShortCut(int32_t key, int32_t shiftState, bool& handled);

 private:
  std::vector<TVarEditAutoConn> autoConns_;  // the caller's holder, as the editor loads it
  TStructVar** structure_;
  TNotifyHolder** holder_;
  TStringPairs* renames_;
};
