#pragma once
// The editor of one node of a filter option's condition, or of a node to be
// added under another: its kind (ten choices with their negation) and, for
// the class conditions, the class.

#include <QDialog>

#include <cstdint>
#include <vector>

class QGroupBox;
class QListWidget;
class QPushButton;
class QRadioButton;
class TClassFilterOperation;

class TClassFilterConditionForm : public QDialog {
 public:
  // `edited` given: edits that node; else adds a node under `addUnder`.
  TClassFilterConditionForm(QWidget* owner, TClassFilterOperation* addUnder,
                            TClassFilterOperation* edited);

  QGroupBox* GB_Condition;
  QRadioButton* RB_BelongsToClass;
  QRadioButton* RB_BelongsToClassOnly;
  QRadioButton* RB_NotBelongsToClass;
  QRadioButton* RB_NoClass;
  QRadioButton* RB_AnyClass;
  QRadioButton* RB_Or;
  QRadioButton* RB_And;
  QRadioButton* RB_NotOr;
  QRadioButton* RB_NotEnd;
  QRadioButton* RB_True;
  QGroupBox* GB_Class;
  QListWidget* ListBox1;
  QPushButton* Button2;  // OK
  QPushButton* Button3;  // Cancel

  // The chosen kind and negation; false when no radio is checked.
  bool Chosen(uint8_t& kind, uint8_t& negate) const;
  void UpdateControls();
  void Button2Click();

 private:
  struct TChoice {
    QRadioButton* Radio;
    uint8_t Kind;
    uint8_t Negate;
  };
  std::vector<TChoice> choices_;
  TClassFilterOperation* addUnder_;
  TClassFilterOperation* edited_;
};
