#pragma once
// The structure type editor dialog: the type name and the field list, over
// TStructTypeEditor (names, OK) and the hosted variable list editor, whose
// grid brings the field controls.

#include <QDialog>

#include <cstdint>
#include <memory>
#include <string>

#include "variables/struct_type_editor.h"
#include "variables/ui/var_list_host.h"

class QAction;
class QGroupBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;
class TVarListEditing;

class TStructEditForm : public QDialog, public TVarListHostedRows {
 public:
  // `target` null: the scheme type `typeName` (empty: a new type).
  TStructEditForm(QWidget* owner, TStructTypeNameCheck16 typeCheck16,
                  TStructTypeNameCheck8 typeCheck8, const char* caption, int32_t editorValue,
                  int32_t options, TStructVar** target, bool usedByBuses, bool usedInBlocks,
                  const std::string& typeName);
  // With the model's field-name checks (non-zero refuses a field name; the
  // UTF-8 one wins), as the variable-set object opens it.
  TStructEditForm(QWidget* owner, TStructTypeNameCheck16 typeCheck16,
                  TStructTypeNameCheck16 fieldCheck16, TStructTypeNameCheck8 typeCheck8,
                  TStructTypeNameCheck8 fieldCheck8, const char* caption, int32_t editorValue,
                  int32_t options, TStructVar** target, bool usedByBuses, bool usedInBlocks,
                  const std::string& typeName);
  ~TStructEditForm() override;

  QLabel* L_Name;
  QLineEdit* E_Name;
  QLabel* Label2;
  QMenu* PopupMenu1;
  QAction* M_CopyType;
  QAction* M_CopyDefinePtrs;
  QAction* M_CopyDefineData;
  QGroupBox* GB_Variables;
  QPushButton* Button2;
  QPushButton* Button1;
  QPushButton* Button5;

  TStructTypeEditor Logic;

  void E_NameChange();
  void E_NameExit();
  void Button2Click();
  void Button5Click();
  void M_CopyDefinePtrsClick();
  void M_CopyDefineDataClick();
  // Sees every key of the dialog before its controls do.
  void FormShortCut(int32_t key, int32_t shiftState, bool& handled);

 private:
  void UpdateButtons();

  // Return in the name edit refused the typed name: the OK the same key
  // gives next is not taken, so the dialog stays open.
  bool nameRefusedByReturn_ = false;
};
