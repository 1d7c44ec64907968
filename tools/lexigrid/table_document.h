#pragma once
// The document behind the table edit frame: the record source, the
// generated table and the defect map (owned by the main window), the flags
// that tell whether they are saved and whether the table still belongs to
// the records, and the document commands (load, save, save as, CSV import,
// the question before unsaved changes are dropped). The frame supplies the
// dialogs and the remark through TTableDocumentHost, so the commands run
// without widgets in tests.

#include <QString>

#include <cstdint>

namespace lexigrid {

class TMultiTable;
class TMultiTableSource;

class TTableDocumentHost {
 public:
  virtual ~TTableDocumentHost() = default;
  // File dialogs; false when cancelled. `csv` chooses the CSV open dialog.
  virtual bool ChooseOpenFile(bool csv, const QString& folder, const QString& name, QString* path) = 0;
  virtual bool ChooseSaveFile(const QString& folder, const QString& name, QString* path) = 0;
  // Generation with the options dialog first; true when the table was made.
  virtual bool CreateTable() = 0;
  virtual bool AskCsvColumns(int32_t fieldCount, int32_t& argCount, int32_t& valueCount, bool& hasHeader) = 0;
  virtual QString RemarkText() const = 0;
  // Puts a loaded remark into the memo without marking the document changed.
  virtual void SetRemarkText(const QString& text) = 0;
  // The records or columns changed as a whole (load, import).
  virtual void DocumentReplaced() = 0;
  // The table's state changed: show the info lines for `status`.
  virtual void TableStateChanged(int32_t status) = 0;
  virtual void SetBusy(bool busy) { (void)busy; }
};

// How a save ended.
enum class TSaveOutcome { Saved, Failed, Cancelled };

class TTableDocument {
 public:
  TMultiTableSource* Source = nullptr;
  TMultiTable* Table = nullptr;
  TMultiTable* DefectMap = nullptr;
  TTableDocumentHost* Host = nullptr;

  bool Modified = false;
  bool TableOutOfDate = false;
  bool DefectMapValid = false;
  bool GenerationWarning = false;
  QString FileName;
  QString LastDir;
  QString LastPath;

  // Marks unsaved changes; with `tableOutOfDate` the table no longer
  // belongs to the records.
  void SetModified(bool tableOutOfDate);

  bool SaveToFile(const QString& path, bool remember);
  bool LoadFromFile(const QString& path, bool remember);
  // True: nothing to report (a cancelled dialog included).
  bool Save();
  bool SaveAs();
  bool Load();
  bool ImportCSV();
  // An empty document in place of this one, after the question about
  // unsaved changes: no records, columns, table, defect map, remark or file
  // name. False when the question was cancelled.
  bool NewDocument();
  // True cancels the pending operation (close, load, import): the user
  // cancelled, or chose to save and the save failed or its file dialog was
  // cancelled.
  bool QuerySave();

  TSaveOutcome SaveWithOutcome();
  TSaveOutcome SaveAsWithOutcome();
  // The folder offered by file dialogs: the table's, else the last one
  // used, else the user's documents folder.
  QString InitialFolder() const;
};

// The two info lines for generation status `status` (-1 records changed,
// 0…7 the generation's result); false when they stay as they are.
bool TableInfoLines(const TMultiTableSource* source, const TMultiTable* table, bool tableOutOfDate, int32_t status,
                    int32_t lastError, QString* line1, QString* line2);

// A cell's text: the value with the column's decimals, "" when empty.
QString CellText(double value, double emptyValue, int32_t decimals);
// The value to store after the user typed `typed` over `old`: false when
// nothing changes (the same text at the column's decimals); an empty text
// erases the cell (EmptyValue) and a text that holds no number stores 0.
bool EditedCellValue(double old, double emptyValue, const QString& typed, int32_t decimals, QChar separator,
                     double* stored);

}  // namespace lexigrid
