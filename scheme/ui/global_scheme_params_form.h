#pragma once
// The list dialog of the scheme's global parameters. It edits a working
// copy (one line per parameter, sorted by name) through the edit dialog;
// only its OK writes the differences to the live holder, as one undo step.

#include <QDialog>

#include <functional>
#include <string>

#include "scheme/global_params_editing.h"

class QGroupBox;
class QListWidget;
class QPushButton;
class TGlobalSchemeParamEditForm;

class TGlobalSchemeParamsForm : public QDialog {
 public:
  explicit TGlobalSchemeParamsForm(QWidget* owner);

  QGroupBox* GB_Classes;
  QListWidget* ListBox1;
  QPushButton* B_Add;
  QPushButton* B_Edit;
  QPushButton* B_Delete;
  QPushButton* Button2;  // OK
  QPushButton* Button3;  // Cancel

  void B_AddClick();
  void B_EditClick();
  void B_DeleteClick();
  void EnableControls();
  void Button2Click();

  // Refills the list; the line of `select` (when any) becomes current.
  void FillList(const std::string& select);
  TGlobalSchemeParamAuxHolder& WorkingList() { return list_; }

  // Shows the edit dialog and gives its modal result (ShowModalForm unless
  // replaced).
  std::function<int(TGlobalSchemeParamEditForm&)> RunEditForm;

 private:
  void OpenEditForm(TGlobalSchemeParamAux* entry);

  TGlobalSchemeParamAuxHolder list_;
};
