#pragma once
// The edit dialog of one global parameter of the working copy: name, kind,
// value and translation mark. OK checks the input (a unique, non-empty
// name; pairs of hexadecimal digits for a byte block) and stores it in the
// entry, or adds a new entry.

#include <QDialog>
#include <QString>

#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TGlobalSchemeParamAuxHolder;
struct TGlobalSchemeParamAux;

class TGlobalSchemeParamEditForm : public QDialog {
 public:
  // A null entry adds a new parameter; `nameOut` (may be null) receives
  // the confirmed name.
  TGlobalSchemeParamEditForm(QWidget* owner, std::string* nameOut,
                             TGlobalSchemeParamAuxHolder& list, TGlobalSchemeParamAux* entry);

  QLabel* L_Name;
  QLabel* L_Type;
  QLabel* L_Value;
  QLineEdit* Edit4;
  QComboBox* ComboBox4;
  QPlainTextEdit* Memo1;
  QCheckBox* CB_TextNeedsTranslation;
  QPushButton* Button2;  // OK
  QPushButton* Button1;  // Cancel

  void EnableControls();
  void Button2Click();

  QString ExistMsg;
  QString BadHexMsg;

 private:
  void ShowProblem(const QString& text, QWidget* focus);

  std::string* nameOut_;
  TGlobalSchemeParamAuxHolder& list_;
  TGlobalSchemeParamAux* entry_;
};
