#pragma once
// Buffered reader and writer of comma-separated text files: the scheme text
// translation tables and the interface descriptions are read and written
// with it. One file (or, for reading, one byte buffer) at a time; the owner
// sets the quote character, the separator and whether the texts are UTF-8
// before use (or lets DetectFormat learn the first two from a header).
//
// Reading splits the data into rows of cells: a quoted cell ends at a single
// quote character, holds a doubled quote as one and may span lines; an
// unquoted cell ends at the separator, a line break or the end of the data.
// Line breaks between rows are skipped, so empty lines are no rows. Every
// cell of a row is converted from the legacy code page unless the texts are
// UTF-8. A NUL byte ends the data.
//
// The data is outside input: a cell or line longer than kTranslTextMaxField
// bytes, or a row of more than kTranslTextMaxCells cells, stops the reading
// (as at the end of the data) and sets Overflowed(), so that a caller can
// tell a cut file from a complete one.
//
// Writing goes to a hidden file beside the target, which replaces the target
// when Close() succeeds; a failed write leaves the old file as it was.

#include <QString>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class TFileReplacement;

constexpr size_t kTranslTextMaxField = 16u * 1024u * 1024u;
constexpr size_t kTranslTextMaxCells = 65536;

// The cells of the row last read (UTF-8). Reset keeps the cells' memory
// for the next row; Clear frees it.
class TTranslTextStrings {
 public:
  int32_t Count() const { return static_cast<int32_t>(count_); }
  const std::string& operator[](int32_t index) const { return items_[static_cast<size_t>(index)]; }
  void Add(const std::string& text);
  void Reset() { count_ = 0; }
  void Clear();

 private:
  std::vector<std::string> items_;
  size_t count_ = 0;
};

class TTranslTextReader {
 public:
  TTranslTextReader() = default;
  ~TTranslTextReader();
  TTranslTextReader(const TTranslTextReader&) = delete;
  TTranslTextReader& operator=(const TTranslTextReader&) = delete;

  char Quote = '"';
  char Separator = ',';
  bool TextsAreUtf8 = false;

  // Opens an existing file for reading with a buffer of `bufferSize` bytes
  // (at least 100) and reads the first buffer. A UTF-8 byte-order mark at
  // the start of a fill of more than 4 bytes is skipped and sets
  // TextsAreUtf8. Whatever was open is closed first.
  bool OpenRead(const QString& path, int32_t bufferSize);
  // The same over bytes in memory, which must outlive the reading; the bytes
  // pass through the same buffer fills as a file's.
  bool OpenReadBytes(const char* data, size_t size, int32_t bufferSize);

  // Learns the separator (and with a quoted magic the quote) from the start
  // of the data: the magic directly followed by the separator, or quote,
  // magic, the same quote and the separator. False for an empty magic, fewer
  // than its length + 8 bytes, or any other start. The position stays.
  bool DetectFormat(const char* magic);
  void SkipByteOrderMark();

  // The next row into Row; false at the end of the data. A row whose data
  // ends right after a separator ends with an empty cell.
  bool ReadRow();
  // The next non-empty line (without its break, unconverted) into Field();
  // the data's last line may be empty. False once the end was reached.
  bool ReadLine();
  // Field() from the legacy code page to UTF-8 unless TextsAreUtf8.
  void ConvertField();
  const std::string& Field() const { return field_; }
  bool Overflowed() const { return overflowed_; }

  // Creates the file (replacing one of that name when closed) with a buffer
  // of `bufferSize` bytes (at least 4).
  bool OpenWrite(const QString& path, int32_t bufferSize);
  // `n` bytes, or with `n` < 0 the NUL-terminated text; null writes nothing.
  bool Write(const char* bytes, int64_t n);
  // Quote, the text with CR dropped, quotes doubled and LF written as CR LF
  // (`multiLine`) or as a blank, and the closing quote. An empty or null text
  // writes nothing at all.
  bool WriteQuoted(const char* text, bool multiLine);
  bool Flush();
  // Flushes and puts a written file in place; closes a file being read. True
  // when every byte written reached the file (always true after reading).
  bool Close();
  // Drops a file being written, so that the target stays as it was, then
  // closes as Close does.
  void Abandon();

  TTranslTextStrings Row;

 private:
  int GetChar();  // next byte (0..255), 0 also at the end of the data
  void UngetChar(int c);
  bool Fill();
  bool AppendField(int c);
  // Appends the bytes up to one of the stops, a NUL or the buffer's end.
  bool AppendRun(char stop1, char stop2, char stop3);
  int ReadField();  // 0 no field, 10 row ended, 44 separator
  void ResetRead();

  int fd_ = -1;
  const char* memData_ = nullptr;
  size_t memLeft_ = 0;
  bool reading_ = false;
  TFileReplacement* out_ = nullptr;
  bool writeFailed_ = false;

  std::vector<char> buffer_;
  size_t count_ = 0;
  size_t pos_ = 0;
  bool rowsEnded_ = true;
  bool dataEnded_ = true;
  int pushed_ = -1;
  bool overflowed_ = false;
  std::string field_;
};
