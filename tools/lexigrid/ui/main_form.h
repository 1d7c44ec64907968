#pragma once
// The table editor's only top-level window: the table edit frame over its
// whole client area and the menu of the editor's commands. It owns the
// record source, the generated table and the defect map, translates the
// interface, restores its position, size and panel switches from its
// settings file, opens the file named on the command line and writes its
// settings back when it closes.

#include <QMainWindow>
#include <QStringList>

#include "tools/lexigrid/multi_table.h"
#include "tools/lexigrid/multi_table_source.h"

class QAction;

namespace lexigrid {

class TTableEditFrame;

class TMainForm : public QMainWindow {
 public:
  // `arguments[0]` is the program file.
  explicit TMainForm(const QStringList& arguments, QWidget* parent = nullptr);
  ~TMainForm() override;

  TMultiTableSource Source;
  TMultiTable Table;
  TMultiTable DefectMap;
  TTableEditFrame* TableEditFrame1;
  QString Title;

  void UpdateMenuItems();
  void ShowFileInCaption();
  // "Новый": an empty table after the question about unsaved changes; the
  // caption is the title alone again.
  void NewTable();
  // Writes the settings file (the window's close).
  void WriteSettings();

  QAction* M_New;
  QAction* M_Load;
  QAction* M_Save;
  QAction* M_SaveAs;
  QAction* M_ImportCSV;
  QAction* M_ExportCSV;
  QAction* M_CreateTable;
  QAction* M_AddRecord;
  QAction* M_DeleteRecord;
  QAction* M_AddArgumentCol;
  QAction* M_AddValueCol;
  QAction* M_SortByArgs;
  QAction* M_DeleteColumn;
  QAction* M_ColParams;
  QAction* M_Info;
  QAction* M_MarkEqualArgs;
  QAction* M_FindEmptyArg;
  QAction* M_FindNextEqArgs;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QString settingsPath_;
};

}  // namespace lexigrid
