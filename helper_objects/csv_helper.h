#pragma once
// TCSVHelper: a table of text cells in lines that a model library fills
// cell by cell, parses from a text, loads from or saves to a file as a
// whole, or reads and writes line by line through an open file. Cells keep
// UTF-8 and UTF-16 forms. A line index that was reached but never filled
// holds no line (null); a cell reached but never set is empty.
//
// Records read from text or files follow the quoting of CSV files: a
// quoted field may go on over line breaks (kept as CR LF in the cell).

#include <QString>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/dual_string.h"
#include "helper_objects/csv_delimited_text.h"
#include "helper_objects/helper_object.h"

class TFileIO;

// A line's cells in column order; a cell that was reached but never set is
// an empty text, and a cell stays where it is while more are appended.
struct TCSVHelperLine {
  TDualStringList Cells;
};

class TCSVHelper : public THelperObject {
 public:
  TCSVHelper();
  ~TCSVHelper() override;

  int32_t TypeCode() const override { return hocCsv; }
  int32_t Command(int32_t command, intptr_t a, intptr_t b) override;
  int32_t GetInt(int32_t id, int32_t index) override;
  void SetInt(int32_t id, int32_t index, int32_t value) override;
  // Ids 10 and 11 give a copy the model frees (null for an empty text).
  const char* GetStr(int32_t id, int32_t index) override;
  bool GetStrGivesCopy(int32_t id) const override { return id == 10 || id == 11; }
  void SetStr(int32_t id, int32_t index, const char* text) override;

  // --- Cells ---
  // Creates the line and the cells before it as needed; nothing for a
  // negative line or column.
  void SetItem(int32_t line, int32_t column, const char* utf8);
  void SetItemW(int32_t line, int32_t column, const char16_t* wide);
  // The cell's text (kept by the table), or null when there is none.
  TDualString* Item(int32_t line, int32_t column);

  int32_t LineCount() const { return static_cast<int32_t>(lines_.size()); }
  // The line (null for a hole or a bad index).
  TCSVHelperLine* Line(int32_t index) const;
  // The line's delimited text ("" for a hole).
  std::string LineText(int32_t index) const;
  // Parses the record into the line (made, with holes before it, when the
  // index is beyond the end; a negative index appends).
  void ParseIntoLine(int32_t index, const std::string& record);
  // The whole table as delimited lines joined by "\n", empty ones left out.
  std::string TableText() const;
  // Drops all lines and the open file, then reads the records of the text.
  void SetTableText(const std::string& text);
  void ClearLines() { lines_.clear(); }

  // --- Files (names in UTF-8; relative names against the scheme's folder) ---
  bool OpenForReading(const std::string& name);
  bool OpenForWriting(const std::string& name);
  // The next record into the line (negative: appended); false at the end.
  bool ReadRecord(int32_t line);
  bool WriteLine(int32_t line);
  bool Rewind();
  bool LoadFile(const std::string& name);
  bool SaveFile(const std::string& name);
  // Drops the reader and closes the file; a file being written takes its
  // name here (false when it could not).
  bool CloseFile();
  bool FileOpen() const { return reading_ || writer_ != nullptr; }

  TCsvDelimiters Marks;

 private:
  TCSVHelperLine& EnsureLine(int32_t index);
  void ParseRecords(const std::vector<std::string>& lines);

  std::vector<std::unique_ptr<TCSVHelperLine>> lines_;
  std::unique_ptr<TFileIO> writer_;
  bool reading_ = false;
  std::string readPath_;
  std::vector<std::string> readLines_;
  TCsvRecordReader reader_;
  bool lastFailed_ = false;
};

// The native path of a CSV file name a model gives: path macros expanded,
// a relative name taken from the scheme file's folder (the program folder
// while no scheme has a file).
QString CsvFilePath(const std::string& name);
