#pragma once
// The small modal dialog of the table editor in four modes: the columns of
// a CSV import (0), the options of table generation (1), and the progress
// of generation (2) or of the equal-argument search (3), which run on a
// worker thread and close the dialog when they end. In modes 2 and 3 the
// window has no close box and Escape does nothing; Cancel asks the worker
// to stop at its next report.

#include <QDialog>
#include <QString>

#include <cstdint>

#include "tools/lexigrid/create_inter_table.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace lexigrid {

class TMultiTable;
class TMultiTableSource;
class TTableDocument;
struct TMultiTableCreateSettings;

enum TCsvImportMode : int32_t { cmCsvColumns = 0, cmCreateOptions = 1, cmCreateProgress = 2, cmSearchProgress = 3 };

class TCSVImportForm : public QDialog, public TCreateInterTableDialog {
 public:
  TCSVImportForm(QWidget* owner, int32_t mode);

  void SetFieldCount(int32_t n);
  bool ShowProgress(int32_t stage, int32_t position, int32_t total) override;
  void CreationFinished(int32_t code, int32_t restoredCount) override;
  void SearchFinished(bool found, bool cancelled) override;
  void FormActivate();
  void Button2Click();
  void Edit1Change();
  void Edit2Change();

  int32_t Mode;
  bool Updating = false;
  int32_t FieldCount = 0;
  TMultiTableSource* Source = nullptr;
  TMultiTable* Table = nullptr;
  TMultiTable* DefectMap = nullptr;
  const TMultiTableCreateSettings* Settings = nullptr;
  TCreateInterTable* Thread = nullptr;
  int32_t LastStage = -1;
  bool CancelRequested = false;
  QString StageTexts[4];
  QString CancelText;
  int32_t ResultCode = 0;
  int32_t RestoredCount = 0;
  bool Found = false;

  QWidget* CSVPanel;
  QLabel* Label2;
  QSpinBox* Edit1;  // with its up-down
  QSpinBox* Edit2;
  QCheckBox* CB_FirstLineHeaders;
  QPushButton* Button1;
  QWidget* GeneratePanel;
  QGroupBox* GB_RestoreMissing;
  QRadioButton* RB_Weighing;
  QRadioButton* RB_Interpolation;
  QCheckBox* CB_MakeDefectMap;
  QPushButton* Button3;
  QPushButton* Button4;
  QWidget* ProgressPanel;
  QLabel* Label5;
  QProgressBar* ProgressBar1;
  QPushButton* Button2;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  bool Running() const { return Mode == cmCreateProgress || Mode == cmSearchProgress; }
  bool started_ = false;
  bool ended_ = false;
};

// Mode 0: how many of `fieldCount` numbers are arguments and values and
// whether the first line holds names. The outputs are written in every
// case; true when OK was pressed and the counts add up.
bool AskCsvColumns(int32_t fieldCount, int32_t& argCount, int32_t& valueCount, bool& hasHeader);
// Modes 1 (without settings) and 2 for the document's data; the document's
// pointers are taken away while the worker runs and `repaint` is called
// then and after. False when the options dialog was cancelled or there is
// nothing to generate (code 7).
bool RunTableCreation(TTableDocument& document, QWidget* repaint, const TMultiTableCreateSettings* settings,
                      int32_t& resultCode, int32_t& restoredCount);
// Mode 3: true when records were marked.
bool RunEqualArgsSearch(TTableDocument& document, QWidget* repaint, bool& cancelled);

}  // namespace lexigrid
