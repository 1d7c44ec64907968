/*
 * Carries the document through new, open, save and CSV import, keeping the source, table, defect
 * map and host in step. Operations that would drop the current records first ask QuerySave, where
 * true means stop. TableOutOfDate and DefectMapValid decide whether the table and map are written
 * to the file. After a replacement the host hears DocumentReplaced and then TableStateChanged. The
 * free functions at the end turn table state and cell values into text and typed text back into
 * values.
 */
#include "tools/lexigrid/table_document.h"

#include <QFile>
#include <QFileInfo>

#include "platform/dialog_start_folder.h"
#include "platform/native_file_names.h"
#include "platform/readable_file.h"
#include "tools/lexigrid/csv_records.h"
#include "tools/lexigrid/editor_helpers.h"
#include "tools/lexigrid/frame_texts.h"
#include "tools/lexigrid/message_boxes.h"
#include "tools/lexigrid/multi_table.h"
#include "tools/lexigrid/multi_table_source.h"
#include "tools/lexigrid/table_library.h"

namespace lexigrid {

namespace {

// Keeps the slash, so folder and name can simply be joined again: "data/a.csv" gives "data/", and
// a bare name gives an empty text.
QString FolderOf(const QString& path) {
  const qsizetype slash = path.lastIndexOf(u'/');
  return slash < 0 ? QString() : path.left(slash + 1);
}

// Without a slash lastIndexOf gives -1, so mid(0) returns the whole text.
QString NamePart(const QString& path) { return path.mid(path.lastIndexOf(u'/') + 1); }

QString WithoutTrailingBlanks(const QString& text) {
  qsizetype end = text.size();
  while (end > 0 && (text[end - 1] == u' ' || text[end - 1] == u'\t' || text[end - 1] == u'\r' ||
                     text[end - 1] == u'\n'))
    --end;
  return text.left(end);
}

// Passes the questions of the CSV reader on to the document's host, which it does not own. Without
// a host the column question is answered with false.
class TCsvHost : public TCsvImportHost {
 public:
  explicit TCsvHost(TTableDocumentHost* host) : host_(host) {}
  bool AskCsvColumns(int32_t n, int32_t& a, int32_t& v, bool& header) override {
    return host_ && host_->AskCsvColumns(n, a, v, header);
  }
  void ShowNotEnoughColumns() override {
    const QString caption = FrameText(ftCSVMBoxCaption);
    ShowMessageBox(FrameText(ftCSVNotEnoughCols), &caption, 48);
  }

 private:
  TTableDocumentHost* host_;
};

}  // namespace

// The host is told only when the table goes from current to out of date, so a run of edits gives
// one notification. The defect map is invalidated on each such call.
void TTableDocument::SetModified(bool tableOutOfDate) {
  Modified = true;
  if (!tableOutOfDate) return;
  const bool wasOutOfDate = TableOutOfDate;
  TableOutOfDate = true;
  DefectMapValid = false;
  if (!wasOutOfDate && Host) Host->TableStateChanged(-1);
}

QString TTableDocument::InitialFolder() const {
  // A name without a folder (given on the command line) is taken from the
  // folder the program was started in.
  const QString own = FileName.isEmpty() ? QString() : FolderOf(AbsolutePathOf(FileName));
  return DialogStartFolder(own, LastDir);
}

// LastPath is set even when saving fails, while Modified, FileName and LastDir change only after a
// successful write.
bool TTableDocument::SaveToFile(const QString& path, bool remember) {
  const QString remark = Host ? WithoutTrailingBlanks(Host->RemarkText()) : QString();
  LastPath = path;
  if (!Source) return false;
  // A table that no longer matches the records is left out of the file, and the defect map is
  // written only together with a current table.
  const TMultiTable* table = Table && !TableOutOfDate ? Table : nullptr;
  const TMultiTable* map = table && DefectMap && DefectMapValid ? DefectMap : nullptr;
  const std::string remarkUtf8 = UnicodeToUtf8(remark);
  if (!SaveTableLibrary(path, Source, table, map, remark.isEmpty() ? nullptr : &remarkUtf8)) return false;
  Modified = false;
  if (remember) {
    FileName = path;
    LastDir = FolderOf(path);
  }
  return true;
}

// The old contents are cleared before the file is read, so a failed load leaves an empty document,
// not the previous one. Callers must have asked QuerySave before.
bool TTableDocument::LoadFromFile(const QString& path, bool remember) {
  LastPath = path;
  if (!Source) return false;
  Source->ClearData();
  if (Table) Table->Clear();
  if (DefectMap) DefectMap->Clear();
  if (Host) Host->SetRemarkText(QString());
  // Both flags start at the pessimistic value and are changed only further down, once the loaded
  // table or map really holds data.
  TableOutOfDate = true;
  DefectMapValid = false;
  std::string remark;
  const bool loaded = LoadTableLibrary(path, Source, Table, DefectMap, &remark);
  if (!loaded) {
    // Nothing half-read stays.
    Source->ClearData();
    if (Table) Table->Clear();
    if (DefectMap) DefectMap->Clear();
    if (Host) {
      Host->DocumentReplaced();
      Host->TableStateChanged(-1);
    }
    return false;
  }
  if (Host) Host->SetRemarkText(Utf8ToUnicode(remark));
  Modified = false;
  if (Table && Table->HoldsData()) TableOutOfDate = false;
  if (DefectMap && DefectMap->HoldsData()) DefectMapValid = true;
  if (Host) {
    Host->DocumentReplaced();
    Host->TableStateChanged(-1);
  }
  if (remember) {
    FileName = path;
    LastDir = FolderOf(path);
  }
  return true;
}

// Without a source there is nothing to save, which counts as Saved and not as a failure.
TSaveOutcome TTableDocument::SaveWithOutcome() {
  if (!Source) return TSaveOutcome::Saved;
  if (Table && GenerationWarning && TableOutOfDate) {
    const int32_t answer = MessageBoxByKey(
        "GenerationWarning",
        QStringLiteral("Данные изменены. Чтобы их можно было использовать для интерполяции, необходимо перед "
                       "сохранением файла создать интерполяционную таблицу. Создать ее сейчас?"),
        nullptr, 52);
    // Answer 6 creates the table first, and if that fails nothing is written. Any other answer
    // goes on to save the records without a table.
    if (answer == 6 && !(Host && Host->CreateTable())) return TSaveOutcome::Failed;
  }
  // A name without a suffix, such as the one ImportCSV leaves, goes to the file dialog and is not
  // written to directly.
  if (FileName.isEmpty() || QFileInfo(NamePart(FileName)).suffix().isEmpty()) return SaveAsWithOutcome();
  return SaveToFile(FileName, true) ? TSaveOutcome::Saved : TSaveOutcome::Failed;
}

TSaveOutcome TTableDocument::SaveAsWithOutcome() {
  if (!Source) return TSaveOutcome::Saved;
  QString path;
  // A missing host counts as a cancelled dialog.
  if (!Host || !Host->ChooseSaveFile(InitialFolder(), NamePart(FileName), &path)) return TSaveOutcome::Cancelled;
  return SaveToFile(path, true) ? TSaveOutcome::Saved : TSaveOutcome::Failed;
}

// A cancelled dialog also gives true here; QuerySave needs that difference and so calls
// SaveWithOutcome itself.
bool TTableDocument::Save() { return SaveWithOutcome() != TSaveOutcome::Failed; }

bool TTableDocument::SaveAs() { return SaveAsWithOutcome() != TSaveOutcome::Failed; }

// False means only that reading the chosen file failed; stopping at the question or the dialog
// gives true.
bool TTableDocument::Load() {
  if (!Source || QuerySave()) return true;
  QString path;
  if (!Host || !Host->ChooseOpenFile(false, InitialFolder(), NamePart(FileName), &path)) return true;
  return LoadFromFile(path, true);
}

// Unlike Load, this returns false when the user stops it, so true means the document really is
// new.
bool TTableDocument::NewDocument() {
  if (!Source || QuerySave()) return false;
  Source->ClearData();
  if (Table) Table->Clear();
  if (DefectMap) DefectMap->Clear();
  if (Host) Host->SetRemarkText(QString());
  Modified = false;
  TableOutOfDate = true;
  DefectMapValid = false;
  FileName.clear();
  LastPath.clear();
  if (Host) {
    Host->DocumentReplaced();
    Host->TableStateChanged(-1);
  }
  return true;
}

// True tells the caller to abandon its operation, false to go on. An unmodified document gives
// false without a question.
bool TTableDocument::QuerySave() {
  if (!Source) return true;
  if (!Modified) return false;
  const QString caption = FrameText(ftWaringMBoxCaption);
  const int32_t answer = ShowMessageBox(FrameText(ftWarningNotSaved), &caption, 51);
  // Answer 7 goes on and drops the changes, 6 saves first, and anything else stops the operation.
  if (answer == 7) return false;
  if (answer != 6) return true;
  switch (SaveWithOutcome()) {
    case TSaveOutcome::Saved:
      return false;
    case TSaveOutcome::Cancelled:
      // The user backed out of the file dialog: nothing was saved, so the
      // pending operation must not drop the changes.
      return true;
    case TSaveOutcome::Failed:
      ShowMessageBox(FrameText(ftWarningSaveError), &caption, 16);
      return true;
  }
  return true;
}

bool TTableDocument::ImportCSV() {
  if (!Source || QuerySave()) return true;
  QString path;
  if (!Host || !Host->ChooseOpenFile(true, InitialFolder(), QString(), &path)) return true;
  LastPath = path;
  QFile file;
  // Only a regular file is imported: a pipe or a device is refused without
  // waiting.
  if (!OpenReadableFile(file, path)) return false;
  if (Host) Host->SetBusy(true);
  const QByteArray bytes = file.readAll();
  // readAll reports no failure of its own: an error only shows as shorter data, so the file's
  // error state is asked.
  const bool readOk = file.error() == QFileDevice::NoError;
  bool ok = false;
  if (readOk) {
    TCsvHost csvHost(Host);
    ok = ReadCsvRecords(DecodeCsvLines(bytes), *Source, csvHost, UserDecimalSeparator());
  }
  // Runs before each of the returns below, so the busy state also ends after a failure.
  if (Host) Host->SetBusy(false);
  if (!readOk) return false;
  if (ok) {
    // The imported records exist in no table file yet, so they count as unsaved.
    Modified = true;
    const QString name = NamePart(path);
    const qsizetype dot = name.lastIndexOf(u'.');
    // "/d/points.csv" becomes "/d/points", so the next save asks for a name and does not overwrite
    // the CSV file. A name whose only dot comes first, such as ".csv", is kept whole.
    FileName = FolderOf(path) + (dot > 0 ? name.left(dot) : name);
    LastDir = FolderOf(path);
  } else {
    Source->ClearData();
  }
  // The table and defect map were made from other records: they go.
  if (Table) Table->Clear();
  if (DefectMap) DefectMap->Clear();
  TableOutOfDate = true;
  DefectMapValid = false;
  if (Host) {
    Host->DocumentReplaced();
    Host->TableStateChanged(-1);
  }
  return ok;
}

// False comes only from an out-of-date table with a status outside -1 to 7, and then neither line
// is changed. Both line pointers must be valid.
bool TableInfoLines(const TMultiTableSource* source, const TMultiTable* table, bool tableOutOfDate, int32_t status,
                    int32_t lastError, QString* line1, QString* line2) {
  if (!source || source->RecordCount() == 0) {
    line1->clear();
    line2->clear();
    return true;
  }
  if (tableOutOfDate) {
    if (status < -1 || status > 7) return false;
    *line1 = FrameText(ftTableNotCreatedMsg);
    switch (status) {
      case -1:
      case 0:
        *line2 = FrameText(ftTableCreateModified);
        break;
      case 1:
      case 3:
        *line2 = FrameText(ftTableCreateErrEmptyCells);
        break;
      case 2:
        *line2 = FrameText(ftTableCreateErrEqArgs);
        break;
      // Only this status shows lastError: 12 adds " #12" to the message.
      case 4:
        *line2 = FrameText(ftTableCreateErrInternal) + QStringLiteral(" #") + QString::number(lastError);
        break;
      case 5:
        *line2 = FrameText(ftTableCreateErrRestore);
        break;
      case 6:
        *line2 = FrameText(ftTableCreateErrSearch);
        break;
      // After the range check above only 7 can arrive here.
      default:
        *line2 = FrameText(ftTableCreateUserCancel);
        break;
    }
    return true;
  }
  if (table && table->HoldsData()) {
    QStringList counts;
    // Axes of 3, 4 and 5 points are shown as "3x4x5".
    for (const TMultiTableIndex& axis : table->Axes) counts.append(QString::number(axis.Count));
    *line1 = FrameText(ftTableCreatedMsg) + u' ' + counts.join(u'x');
    *line2 = FrameText(ftTableCreatedRestoredCount) + u' ' + QString::number(table->RestoredCount);
    if (table->RestoredCount != 0) {
      const TFrameText method = table->RestoreMethod == 0   ? ftRestoreModeText_wgh
                                : table->RestoreMethod == 1 ? ftRestoreModeText_lin
                                                            : ftRestoreModeText_unknown;
      *line2 += QStringLiteral(" (") + FrameText(method) + u')';
    }
    return true;
  }
  // The table counts as current but holds no data, so there is nothing to report.
  line1->clear();
  line2->clear();
  return true;
}

// The comparison is exact, so only the very value that marks an empty cell gives an empty text.
QString CellText(double value, double emptyValue, int32_t decimals) {
  return value == emptyValue ? QString() : FormatFixed(value, decimals);
}

// Returns true only when the cell has to change; otherwise *stored is left alone.
bool EditedCellValue(double old, double emptyValue, const QString& typed, int32_t decimals, QChar separator,
                     double* stored) {
  const QString oldText = CellText(old, emptyValue, decimals);
  const QString text = typed.trimmed();
  if (text.isEmpty()) {
    if (oldText.isEmpty()) return false;
    *stored = emptyValue;
    return true;
  }
  // No input is refused: a text that holds no number reads as 0.
  const double x = StrToDoubleLocale(text, separator);
  // Texts are compared, not numbers, so confirming an unchanged cell keeps its hidden digits:
  // 1.2345 shown with two decimals as 1.23 stays 1.2345 when 1.23 is entered again.
  if (FormatFixed(x, decimals) == oldText) return false;
  *stored = x;
  return true;
}

}  // namespace lexigrid
