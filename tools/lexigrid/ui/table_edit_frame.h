#pragma once
// The working area of the table editor's main window: the records of the
// document in a grid (edited in place, rows and columns moved by dragging
// their headers), the panel of the current column's name and decimals, and
// the info panel with the remark and the state of the generated table. It
// carries out the editing, search and generation commands of the main
// window's menu and, through its document, the file commands.

#include <QString>
#include <QWidget>

#include <cstdint>

#include "tools/lexigrid/table_document.h"

class QAction;
class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QTableView;
class QToolButton;

namespace lexigrid {

class TFileDialogSettings;
class TMultiTable;
class TMultiTableSource;
class TTableGridModel;
struct TMultiTableCreateSettings;

class TTableEditFrame : public QWidget, public TTableDocumentHost {
 public:
  explicit TTableEditFrame(QWidget* parent = nullptr);
  ~TTableEditFrame() override;

  // The main window's data and check items.
  void SetData(TMultiTableSource* source, TMultiTable* table, TMultiTable* defectMap);
  TTableDocument Document;
  QAction* ColParamsItem = nullptr;
  QAction* InfoItem = nullptr;
  bool Updating = false;
  QString MarkText = QStringLiteral(">>");

  void UpdateGrid(bool refreshColumnPanel);
  void AddRecord();
  void AddArgumentColumn();
  void AddValueColumn();
  void DeleteRecord();
  void DeleteColumn();
  void SortByArguments();
  void ToggleColParams();
  void ToggleInfo();
  void UpdateColParamsPanel();
  void UpdateInfoPanel();
  void MoveToNextCell();
  void SetModified(bool tableOutOfDate);
  void ShowTableInfo(int32_t status);
  void FindEmptyArg(bool fromStart, bool ask);
  bool FindNextMarked(bool fromStart, bool ask);
  bool MarkEqualArgs(bool ask);
  bool CreateTable(const TMultiTableCreateSettings* settings);

  // The grid's row and column moves (grid indexes, the fixed ones counted).
  void DrawGrid1RowMoved(int from, int to);
  void DrawGrid1ColumnMoved(int from, int to);
  void DrawGrid1Click();
  void DrawGrid1MouseUp();
  void Edit1Change();
  void UpDown1Click();
  void Memo1Change();
  void SpeedButton1Click();

  // The current grid cell (row 1 = record 0, column 1 = source column 0);
  // 0 when there is none.
  int CurrentRow() const;
  int CurrentCol() const;
  void GoTo(int row, int col);

  // TTableDocumentHost
  bool ChooseOpenFile(bool csv, const QString& folder, const QString& name, QString* path) override;
  bool ChooseSaveFile(const QString& folder, const QString& name, QString* path) override;
  bool CreateTable() override { return CreateTable(nullptr); }
  bool AskCsvColumns(int32_t n, int32_t& a, int32_t& v, bool& header) override;
  QString RemarkText() const override;
  void SetRemarkText(const QString& text) override;
  void DocumentReplaced() override;
  void TableStateChanged(int32_t status) override;
  void SetBusy(bool busy) override;

  QWidget* ColParamsPanel;
  QFrame* TopLineBevel;
  QLabel* L_Column;
  QLabel* L_Name;
  QLineEdit* Edit1;
  QLabel* L_Decimals;
  QSpinBox* Edit2;  // with its up-down UpDown1
  QFrame* P_None;
  QLabel* P_NoneCaption;
  QTableView* DrawGrid1;
  QWidget* InfoPanel;
  QLabel* L_Remark;
  QToolButton* SpeedButton1;
  QPlainTextEdit* Memo1;
  QLabel* MsgLabel1;
  QLabel* MsgLabel2;
  QFrame* BottomLineBevel;
  TFileDialogSettings* OpenDialog1;
  TFileDialogSettings* SaveDialog1;
  TFileDialogSettings* OpenDialog2;
  TFileDialogSettings* SaveDialog2;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool GridVisible() const;
  TTableGridModel* model_;
  int32_t lastTableError_ = 0;
  bool restoringHeaders_ = false;
};

}  // namespace lexigrid
