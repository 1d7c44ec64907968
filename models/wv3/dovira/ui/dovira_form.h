#pragma once
// TDovIraForm, the setup window of the DovIra block: the parameter grid
// with its buttons on one page, the refinement, table, start and surface
// settings on the other. OK stores the window into the block's settings.

#include <QDialog>
#include <QString>
#include <QStringList>

#include "dovira/dovira_data.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class QToolButton;

namespace wv3 {

// What the window shows of the block and its scheme.
struct TDovIraFormContext {
  bool PMatrConnected = false, ArraysConnected = false, SurfaceConnected = false;
  QString StartName = QStringLiteral("Start"), SurfaceName = QStringLiteral("Surface"),
          PMatrName = QStringLiteral("PMatr");
  QStringList ArrayNames = {QStringLiteral("Pmin"), QStringLiteral("Pmax"),
                            QStringLiteral("Pstep"), QStringLiteral("Pendstep"),
                            QStringLiteral("FlagArg")};
  bool HasHelp = false;
};

class TDovIraForm : public QDialog {
 public:
  TDovIraForm(TDovIraSettings& settings, const TDovIraFormContext& context,
              QWidget* parent = nullptr);

  // Stores the controls into the settings (the OK button's work).
  void Store();
  // The parameter rows' cell texts (rows from 1; column 5 "1" or "0").
  QString CellText(int row, int column) const;
  void SetCellText(int row, int column, const QString& text);
  bool ListEditable() const { return Editable_; }

  QTabWidget* PageControl1 = nullptr;
  QTableWidget* StringGrid1 = nullptr;
  QToolButton *SB_Add = nullptr, *SB_Up = nullptr, *SB_Down = nullptr, *SB_Del = nullptr;
  QLabel* Label7 = nullptr;
  QLineEdit *Edit4 = nullptr, *Edit2 = nullptr, *Edit6 = nullptr;
  QCheckBox *CB_AccurateMax = nullptr, *CB_ToEndSteps = nullptr, *CB_ToFuncDelta = nullptr;
  QLabel *L_PrecisionGrid = nullptr, *E_FuncDeltaValue = nullptr,
         *E_FuncDeltaIterations = nullptr, *L_SurfaceFunc = nullptr;
  QComboBox* CB_PrecisionGrid = nullptr;
  QSpinBox *Edit3 = nullptr, *Edit1 = nullptr, *Edit5 = nullptr;
  QCheckBox *CB_StartOnCommand = nullptr, *CB_Output1DFunctions = nullptr,
            *CB_Output2DFunctions = nullptr, *CB_RecalcPointsAfterRefinement = nullptr,
            *CB_LastPassWithOptimal = nullptr, *CB_RemovePlateauPoints = nullptr,
            *CB_AutoCycles = nullptr, *CB_AfterEvery1stArgPass = nullptr,
            *CB_TimeDelayOut = nullptr;
  QPushButton *Button2 = nullptr, *Button3 = nullptr, *HelpButton = nullptr;

  void GeneralEnable();
  void SB_AddClick();
  void SB_UpClick();
  void SB_DownClick();
  void SB_DelClick();
  // A press on a cell: the argument column toggles its flag.
  void StringGrid1MouseDown(int row, int column);
  // Column 0 as wide as the row count's text and a space (at least a row's
  // height); the others share the rest of the grid's client width equally.
  // Redone when the window is activated, on a page change and after rows
  // are added or deleted.
  void LayOutColumns();

 protected:
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void FillGrid();
  void LabelRows();
  void EnableGridButtons();
  void ShowGrid(bool visible);
  bool EndStepColumnOn() const;

  TDovIraSettings& S_;
  TDovIraFormContext Context_;
  bool Editable_ = true;
};

// Installs the block's window hook (done when the library is loaded).
void InstallDovIraWindow();

}  // namespace wv3
