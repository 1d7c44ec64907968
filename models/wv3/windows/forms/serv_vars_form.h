#pragma once
// The dialog that shows and edits the service variables (list S) of a
// block's set. Its list frame edits the list directly; unless the dialog is
// closed with OK, the list gets back exactly what it held when the dialog
// opened.

#include <QDialog>
#include <memory>
#include <vector>

class QPushButton;

namespace wv3 {

class TVarListFrame;
class TWv3UserVarsAndFuncs;
struct TWv3UserVar;

class TServVarsForm : public QDialog {
 public:
  TServVarsForm(QWidget* owner, bool locked, TWv3UserVarsAndFuncs* set);
  ~TServVarsForm() override;

  void FormActivate();
  void Button1Click();

  TVarListFrame* VarListFrame1;
  QPushButton* Button1;
  QPushButton* Button2;
  TWv3UserVarsAndFuncs* VarsAndFuncs;
  bool Locked;
  bool RestoreOnClose = true;
  // Whole copies of the variables of list S, every field kept.
  std::vector<std::unique_ptr<TWv3UserVar>> SavedServVars;

 protected:
  void showEvent(QShowEvent* event) override;
};

}  // namespace wv3
