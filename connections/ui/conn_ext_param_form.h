#pragma once
// The modal dialog that edits one external parameter of a connection: name,
// type, value, translation, temporary and hint marks. OK refuses a blank
// name and a name another record of the list already has; an accepted
// input is normalised into the record.

#include <QDialog>

#include <cstdint>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TConnPropExternalParams;
struct TConnPropExternalParam;

class TConnExtParamForm : public QDialog {
 public:
  // `record` belongs to the caller; `editedIndex` is its index in `list`,
  // -1 for a new record.
  TConnExtParamForm(QWidget* owner, bool isNew, const TConnPropExternalParams& list,
                    TConnPropExternalParam& record, int32_t editedIndex);

  QLabel* L_Name;
  QLineEdit* Edit4;
  QLabel* L_Type;
  QComboBox* ComboBox4;
  QLabel* L_Value;
  QPlainTextEdit* Memo1;
  QCheckBox* CB_TextNeedsTranslation;
  QCheckBox* CB_TempParameter;
  QCheckBox* CB_PopupHint;
  QPushButton* Button2;  // OK
  QPushButton* Button1;  // Cancel

  void EnableControls();
  void Button2Click();

 private:
  const TConnPropExternalParams& list_;
  TConnPropExternalParam& record_;
  int32_t editedIndex_;
};

// How the frame shows its dialog; tests replace it. ShowModalForm by default.
using TConnExtParamFormRunner = int (*)(TConnExtParamForm& form);
void SetConnExtParamFormRunner(TConnExtParamFormRunner runner);

// Adds a confirmed new record to the list; its index, -1 when cancelled.
int32_t AddExternalParamDialog(QWidget* owner, TConnPropExternalParams& list);
// Edits the record at `index`; true when confirmed (only then it changes).
bool EditExternalParamDialog(QWidget* owner, TConnPropExternalParams& list, int32_t index);
