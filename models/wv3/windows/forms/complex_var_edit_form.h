#pragma once
// The dialog that adds or changes one variable of a complex list: its name
// and up to six value fields (minimum, maximum, step, end step, value,
// argument value), each of which may come from a block input, and the mark
// that keeps the variable when another function arrives.

#include <QDialog>
#include <QFrame>
#include <cstdint>
#include <string>

class QCheckBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QShowEvent;
class QToolButton;
class QWidget;

namespace wv3 {

class TWv3UserVarList;
class TWv3UserVarsAndFuncs;
struct TWv3UserVar;

// One row of the dialog: a caption, a value and "from the block input".
class TValueAndCheckboxFrame : public QFrame {
 public:
  explicit TValueAndCheckboxFrame(QWidget* owner, const char* name);
  // Shown exactly when `caption` is not empty.
  void Setup(const std::string& value, bool fromInput, const std::string& suffix,
             const std::string& name, const std::string& caption);
  // Only a shown row answers.
  void GetValue(std::string* value, bool* fromInput) const;
  void UpdateCheckboxCaption(const std::string& name);
  std::string CaptionText() const;
  // The value edit begins `width` + `gap` right of the caption's left (a
  // negative gap means 6), the check box `gap` right of the edit.
  void SetEditLeft(int width, int gap);

  QLabel* Label1;
  QLineEdit* Edit1;
  QCheckBox* CheckBox1;
  std::string Suffix;
};

class TComplexVarEditForm : public QDialog {
 public:
  TComplexVarEditForm(QWidget* owner, uint32_t listFlags, TWv3UserVarsAndFuncs* set,
                      TWv3UserVarList* list, TWv3UserVar* var);

  bool CheckName(bool showMessage);
  void Edit1Change();
  void Button1Click();
  // The captions take the width of the widest one (the name's among them),
  // so that the name edit and every value edit begin at one left edge.
  void AlignColumns();
  // The name edit reaches to 2 points before the check button, or to the
  // button's right edge while it is hidden.
  void FitNameEdit();

  QLabel* L_VarName;
  QLineEdit* Edit1;
  QToolButton* SpeedButton1;
  TValueAndCheckboxFrame* VMinFrame;
  TValueAndCheckboxFrame* VMaxFrame;
  TValueAndCheckboxFrame* StepFrame;
  TValueAndCheckboxFrame* EndStepFrame;
  TValueAndCheckboxFrame* ValueFrame;
  TValueAndCheckboxFrame* ArgValueFrame;
  QWidget* Panel2;
  QCheckBox* CB_NoAutoDelete;
  QPushButton* Button1;
  QPushButton* Button2;

  TWv3UserVar* Var;
  TWv3UserVarList* List;
  TWv3UserVarsAndFuncs* VarsAndFuncs;
  bool Loading = true;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // The name edit and its check button.
  QHBoxLayout* NameRow = nullptr;
};

}  // namespace wv3
