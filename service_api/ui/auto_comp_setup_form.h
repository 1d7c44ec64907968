#pragma once
// The module setup form: the compiler-module or tool-module descriptions in
// their order, switched on and off, renamed and opened for their own setup.
// It shows and drives a TModuleSetupList; only OK writes the lists back.

#include <QDialog>
#include <functional>
#include <string>
#include <vector>

#include "service_api/module_setup_list.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

// Called with the entry's function, its display name and its format name.
using TModulePropertiesFn = std::function<void(
    const TDllFunction& function, const std::string& displayName, const std::string& formatName)>;

class TAutoCompSetupForm : public QDialog {
 public:
  TAutoCompSetupForm(QWidget* owner, int32_t kind, TModulePropertiesFn properties,
                     std::vector<TModuleSetupEntry>& source);
  ~TAutoCompSetupForm() override;

  QGroupBox* GB_Modules;
  QListWidget* CheckListBox1;
  QPushButton* B_Properties;
  QPushButton* B_Up;
  QPushButton* B_Down;
  QGroupBox* GB_Parameters;
  QLabel* NoModulesLabel;
  QLabel* L_DescrFile;
  QLineEdit* E_DescrFile;
  QLabel* L_Platforms;
  QLineEdit* E_Platforms;
  QLabel* L_StdTitle;
  QLineEdit* E_StdTitle;
  QLabel* L_Extension;
  QLineEdit* E_Extension;
  QLabel* L_Title;
  QLineEdit* E_Title;
  QPushButton* Button2;  // OK
  QPushButton* Button1;  // Cancel
  QPushButton* Button3;  // Help

  void CheckListBox1Click();
  void CheckListBox1ClickCheck(QListWidgetItem* item);
  // The selected line dropped on `row` (-1: below the last line).
  void CheckListBox1DragDrop(int row);
  void B_UpClick();
  void B_DownClick();
  void B_PropertiesClick();
  void E_TitleChange();
  void Button2Click();
  void Button3Click();

  TModuleSetupList& Lists() { return lists_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void FillList();
  void ShowSelected();
  void SetControlStates();

  TModuleSetupList lists_;
  TModulePropertiesFn properties_;
  bool updating_ = false;
};
