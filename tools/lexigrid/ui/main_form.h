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

  // The menu's commands (the items call them, and the menu's state follows
  // where the item says so). Load, Save as: the caption names the file, a
  // failure is shown; Save: a failure is shown; Import: a failed import
  // says so; Create table: under the hourglass, with the options asked.
  void M_LoadClick();
  void M_SaveClick();
  void M_SaveAsClick();
  void M_ImportCSVClick();
  void M_CreateTableClick();
  void M_AddRecordClick();
  void M_DeleteRecordClick();
  void M_AddArgumentColClick();
  void M_AddValueColClick();
  void M_SortByArgsClick();
  void M_DeleteColumnClick();
  // The panel switches flip their items' marks.
  void M_ColParamsClick();
  void M_InfoClick();
  void M_MarkEqualArgsClick();
  void M_FindEmptyArgClick();
  void M_FindNextEqArgsClick();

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
