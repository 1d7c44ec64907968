/*
 * Keeps a table of cells in memory and moves it to and from delimited text, either whole or record
 * by record through one open file. Opening for reading loads all lines of the file at once, and
 * each read then parses the next record into a table line. Writing goes to a new file that takes
 * the target name only on commit, when the file is closed. Models drive all this through numbered
 * commands and properties, where most file operations leave their outcome in a shared failure
 * flag.
 */
#include "helper_objects/csv_helper.h"

#include <QFileInfo>
#include <QStringList>

#include <algorithm>

#include "foundation/file_helpers.h"
#include "foundation/file_io.h"
#include "foundation/path_macros.h"
#include "foundation/shell_services.h"
#include "service_api/model_text_results.h"
#include "service_api/system_path_texts.h"
#include "platform/file_system.h"

namespace {

// The lines of a text file (UTF-8, or the legacy code page when it is not
// valid UTF-8); false when it is no readable file.
bool ReadCsvFileLines(const QString& path, std::vector<std::string>& lines) {
  lines.clear();
  const QFileInfo info(path);
  if (path.isEmpty() || !info.isFile() || !info.isReadable()) return false;
  QStringList list;
  if (!LoadStringsUtf8(&list, path, false)) return false;
  lines.reserve(static_cast<size_t>(list.size()));
  for (const QString& line : list) lines.push_back(line.toStdString());
  return true;
}

bool WriteCsvLineText(TFileIO& file, const std::string& text) {
  const std::string line = text + "\r\n";
  return file.Write(line.data(), static_cast<int32_t>(line.size()));
}

}  // namespace

// Relative names start from the folder of the path that SystemPathText(0) gives, or from the
// program folder when that is empty. An empty name gives an empty path, which the read, write and
// save functions refuse.
QString CsvFilePath(const std::string& name) {
  if (name.empty()) return QString();
  QString base;
  const QString scheme = SystemPathText(0);
  if (!scheme.isEmpty()) base = QFileInfo(scheme).absolutePath();
  if (base.isEmpty()) base = ProgramFolderPath.GetUnicode();
  return ExpandFileNameRelative(QString::fromStdString(name), base);
}

// The reader keeps a pointer to readLines_, so that member is refilled in place and the pointer
// stays valid.
TCSVHelper::TCSVHelper() : reader_(&readLines_, Marks.Quote) {}

TCSVHelper::~TCSVHelper() { CloseFile(); }

TCSVHelperLine* TCSVHelper::Line(int32_t index) const {
  if (index < 0 || index >= LineCount()) return nullptr;
  return lines_[static_cast<size_t>(index)].get();
}

// A negative index appends a line. An index past the end grows the table and leaves the slots
// between empty: with 2 lines, index 5 makes the count 6 and slots 2 to 4 stay null. Code that
// walks lines_ must therefore expect null entries.
TCSVHelperLine& TCSVHelper::EnsureLine(int32_t index) {
  if (index < 0) index = LineCount();
  if (index >= LineCount()) lines_.resize(static_cast<size_t>(index) + 1);
  auto& slot = lines_[static_cast<size_t>(index)];
  if (!slot) slot = std::make_unique<TCSVHelperLine>();
  return *slot;
}

// Creates the line and the missing cells up to the column; a null text stores an empty cell.
// Negative positions are ignored here and never reach EnsureLine, where they would append.
void TCSVHelper::SetItem(int32_t line, int32_t column, const char* utf8) {
  if (line < 0 || column < 0) return;
  TCSVHelperLine& l = EnsureLine(line);
  l.Cells.EnsureDualStringCount(column + 1);
  l.Cells.At(column)->SetUtf8Chars(utf8 ? utf8 : "");
}

void TCSVHelper::SetItemW(int32_t line, int32_t column, const char16_t* wide) {
  if (line < 0 || column < 0) return;
  TCSVHelperLine& l = EnsureLine(line);
  l.Cells.EnsureDualStringCount(column + 1);
  static const char16_t kNoText[1] = {0};
  l.Cells.At(column)->SetWideChars(wide ? wide : kNoText);
}

TDualString* TCSVHelper::Item(int32_t line, int32_t column) {
  TCSVHelperLine* l = Line(line);
  if (!l || column < 0 || column >= l->Cells.Count()) return nullptr;
  return l->Cells.At(column);
}

std::string TCSVHelper::LineText(int32_t index) const {
  TCSVHelperLine* l = Line(index);
  if (!l) return std::string();
  std::vector<std::string> cells;
  cells.reserve(static_cast<size_t>(l->Cells.Count()));
  for (int32_t i = 0; i < l->Cells.Count(); ++i) cells.push_back(DualStrToUtf8(*l->Cells.At(i)));
  return JoinCsvRecord(cells, Marks);
}

// Replaces the whole line: the old cells are cleared first, so a shorter record leaves none of
// them behind.
void TCSVHelper::ParseIntoLine(int32_t index, const std::string& record) {
  TCSVHelperLine& l = EnsureLine(index);
  const std::vector<std::string> cells = SplitCsvRecord(record, Marks);
  l.Cells.ClearDualStringList();
  l.Cells.EnsureDualStringCount(static_cast<int32_t>(cells.size()));
  for (size_t i = 0; i < cells.size(); ++i) l.Cells.At(static_cast<int32_t>(i))->SetUtf8(cells[i]);
}

std::string TCSVHelper::TableText() const {
  std::string out;
  bool first = true;
  for (int32_t i = 0; i < LineCount(); ++i) {
    const std::string text = LineText(i);
    // Missing lines and lines without cells are left out, so line numbers can shift when the text
    // is parsed again. A line of one empty cell stays, since its text is two quote characters.
    if (text.empty()) continue;
    if (!first) out += '\n';
    out += text;
    first = false;
  }
  return out;
}

void TCSVHelper::ParseRecords(const std::vector<std::string>& lines) {
  TCsvRecordReader reader(&lines, Marks.Quote);
  std::string record;
  while (reader.Next(record)) ParseIntoLine(-1, record);
}

void TCSVHelper::SetTableText(const std::string& text) {
  lines_.clear();
  CloseFile();
  ParseRecords(SplitCsvTextLines(text));
}

// Ends reading and writing alike and can be called with nothing open, which counts as success. The
// result is false only when a file being written could not be committed.
bool TCSVHelper::CloseFile() {
  reading_ = false;
  readPath_.clear();
  readLines_.clear();
  reader_.Restart();
  if (!writer_) return true;
  const bool ok = writer_->Commit();
  writer_.reset();
  return ok;
}

// The table is emptied and any open file closed before the new one is tried, so a failed open
// leaves an empty table and no file.
bool TCSVHelper::OpenForReading(const std::string& name) {
  lines_.clear();
  CloseFile();
  std::vector<std::string> lines;
  if (!ReadCsvFileLines(CsvFilePath(name), lines)) return false;
  readLines_ = std::move(lines);
  readPath_ = name;
  reader_ = TCsvRecordReader(&readLines_, Marks.Quote);
  reading_ = true;
  return true;
}

bool TCSVHelper::OpenForWriting(const std::string& name) {
  if (!CloseFile()) lastFailed_ = true;
  const QString path = CsvFilePath(name);
  if (path.isEmpty() || IsFolderPath(path)) return false;
  // The new file is written beside the old one and takes its name when it
  // is closed, so a failed write never leaves the old file truncated.
  auto file = std::make_unique<TFileIO>();
  if (!file->Open(path, TFileIO::ModeCreate)) return false;
  writer_ = std::move(file);
  return true;
}

// Takes the next record, which may span several lines of the file. A negative line appends it to
// the table; otherwise it replaces that line. False means that no file is being read or that the
// records are used up.
bool TCSVHelper::ReadRecord(int32_t line) {
  if (!reading_) return false;
  std::string record;
  if (!reader_.Next(record)) return false;
  ParseIntoLine(line, record);
  return true;
}

bool TCSVHelper::WriteLine(int32_t line) {
  if (!writer_ || !Line(line)) return false;
  return WriteCsvLineText(*writer_, LineText(line));
}

// Loads the file again from disk, so changes made to it since the opening show up. The table stays
// as it is. If the file can no longer be read, reading ends.
bool TCSVHelper::Rewind() {
  if (!reading_) return false;
  const std::string name = readPath_;
  std::vector<std::string> lines;
  if (!ReadCsvFileLines(CsvFilePath(name), lines)) {
    CloseFile();
    return false;
  }
  readLines_ = std::move(lines);
  reader_ = TCsvRecordReader(&readLines_, Marks.Quote);
  return true;
}

// Reads the whole file into the table in one go and leaves no file open for ReadRecord. As with
// OpenForReading, the old table is lost even when the file cannot be read.
bool TCSVHelper::LoadFile(const std::string& name) {
  lines_.clear();
  CloseFile();
  std::vector<std::string> lines;
  if (!ReadCsvFileLines(CsvFilePath(name), lines)) return false;
  ParseRecords(lines);
  return true;
}

bool TCSVHelper::SaveFile(const std::string& name) {
  const QString path = CsvFilePath(name);
  if (path.isEmpty() || IsFolderPath(path)) return false;
  TFileIO file;
  if (!file.Open(path, TFileIO::ModeCreate)) return false;
  bool ok = true;
  // Null slots write nothing, while a line without cells writes a bare line break, which loading
  // skips again. The loop stops at the first failed write.
  for (int32_t i = 0; i < LineCount() && ok; ++i)
    if (Line(i)) ok = WriteCsvLineText(file, LineText(i));
  // Without every line the old file stays as it was.
  if (!ok) {
    file.Close();
    return false;
  }
  return file.Commit();
}

// Commands 0 and 1 return 1 even when closing fails; the failure shows only in the flag that
// GetInt 16 reports, and success does not clear it. Commands 2 and 3 set the flag either way, and
// 4 reports through its result alone.
int32_t TCSVHelper::Command(int32_t command, intptr_t a, intptr_t) {
  const auto line = static_cast<int32_t>(a);
  switch (command) {
    case 0:
      lines_.clear();
      if (!CloseFile()) lastFailed_ = true;
      return 1;
    case 1:
      if (!CloseFile()) lastFailed_ = true;
      return 1;
    case 2: {
      const bool done = ReadRecord(line);
      lastFailed_ = !done;
      return done ? 1 : 0;
    }
    case 3: {
      const bool done = WriteLine(line);
      lastFailed_ = !done;
      return done ? 1 : 0;
    }
    case 4:
      return Rewind() ? 1 : 0;
    default:
      return 0;
  }
}

int32_t TCSVHelper::GetInt(int32_t id, int32_t index) {
  switch (id) {
    case 4:
      return LineCount();
    case 5: {
      TCSVHelperLine* l = Line(index);
      return l ? l->Cells.Count() : 0;
    }
    // The width of the widest line; null slots are passed over.
    case 6: {
      int32_t most = 0;
      for (const auto& l : lines_)
        if (l) most = std::max(most, l->Cells.Count());
      return most;
    }
    case 7:
      // The cast to unsigned char keeps character codes above 127 from coming out negative.
      return static_cast<unsigned char>(Marks.Quote);
    case 8:
      return static_cast<unsigned char>(Marks.Delimiter);
    case 9:
      return FileOpen() ? 1 : 0;
    case 16:
      return lastFailed_ ? 1 : 0;
    default:
      return 0;
  }
}

// Only the low byte of the value is used. The delimiter needs no word to the reader, which looks
// at quotes alone to find the end of a record.
void TCSVHelper::SetInt(int32_t id, int32_t, int32_t value) {
  if (id == 7) {
    Marks.Quote = static_cast<char>(value & 0xFF);
    // A file being read goes on with the new quote character.
    if (reading_) reader_.SetQuote(Marks.Quote);
  } else if (id == 8) {
    Marks.Delimiter = static_cast<char>(value & 0xFF);
  }
}

const char* TCSVHelper::GetStr(int32_t id, int32_t index) {
  std::string text;
  if (id == 10)
    text = LineText(index);
  else if (id == 11)
    text = TableText();
  else
    return nullptr;
  // The text is a fresh allocation for the model, or null when it is empty, so a missing line and
  // one without cells look the same.
  return AllocModelUtf8(text, true);
}

void TCSVHelper::SetStr(int32_t id, int32_t index, const char* text) {
  switch (id) {
    // Null text empties an existing line but creates none, whereas an empty text creates the line
    // if needed. Negative indexes are stopped here because ParseIntoLine would append.
    case 10:
      if (index < 0) return;
      if (!text) {
        if (TCSVHelperLine* l = Line(index)) l->Cells.ClearDualStringList();
        return;
      }
      ParseIntoLine(index, text);
      return;
    case 11:
      SetTableText(text ? text : "");
      return;
    case 12:
      lastFailed_ = !OpenForReading(text ? text : "");
      return;
    case 13:
      lastFailed_ = !OpenForWriting(text ? text : "");
      return;
    case 14:
      lastFailed_ = !LoadFile(text ? text : "");
      return;
    case 15:
      lastFailed_ = !SaveFile(text ? text : "");
      return;
    default:
      return;
  }
}
