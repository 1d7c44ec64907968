#include "foundation/transl_text_reader.h"

#include <cstring>

#include "foundation/shell_services.h"
#include "platform/file_system.h"
#include "platform/legacy_codepage.h"

namespace {

bool TranslTextStartsWithBom(const char* data, size_t size) {
  return size >= 3 && static_cast<unsigned char>(data[0]) == 0xEF &&
         static_cast<unsigned char>(data[1]) == 0xBB && static_cast<unsigned char>(data[2]) == 0xBF;
}

}  // namespace

void TTranslTextStrings::Add(const std::string& text) {
  if (count_ < items_.size()) items_[count_] = text;
  else items_.push_back(text);
  ++count_;
}

void TTranslTextStrings::Clear() {
  items_.clear();
  items_.shrink_to_fit();
  count_ = 0;
}

TTranslTextReader::~TTranslTextReader() {
  Close();
  Row.Clear();
}

void TTranslTextReader::ResetRead() {
  count_ = 0;
  pos_ = 0;
  rowsEnded_ = false;
  dataEnded_ = false;
  pushed_ = -1;
  overflowed_ = false;
  field_.clear();
}

bool TTranslTextReader::OpenRead(const QString& path, int32_t bufferSize) {
  Close();
  const int fd = OpenFileForReading(path);
  if (fd < 0) return false;
  fd_ = fd;
  reading_ = true;
  buffer_.assign(static_cast<size_t>(bufferSize < 100 ? 100 : bufferSize), 0);
  ResetRead();
  Fill();
  if (count_ > 4 && TranslTextStartsWithBom(buffer_.data(), count_)) {
    pos_ = 3;
    TextsAreUtf8 = true;
  }
  return true;
}

bool TTranslTextReader::OpenReadBytes(const char* data, size_t size, int32_t bufferSize) {
  Close();
  memData_ = data ? data : "";
  memLeft_ = data ? size : 0;
  reading_ = true;
  buffer_.assign(static_cast<size_t>(bufferSize < 100 ? 100 : bufferSize), 0);
  ResetRead();
  Fill();
  if (count_ > 4 && TranslTextStartsWithBom(buffer_.data(), count_)) {
    pos_ = 3;
    TextsAreUtf8 = true;
  }
  return true;
}

bool TTranslTextReader::Fill() {
  pos_ = 0;
  count_ = 0;
  if (fd_ >= 0) {
    // A short read is not the end of a file: keep reading until the buffer
    // is full or the file says nothing more.
    while (count_ < buffer_.size()) {
      const long n = ReadOnce(fd_, buffer_.data() + count_, buffer_.size() - count_);
      if (n <= 0) break;
      count_ += static_cast<size_t>(n);
    }
  } else if (memData_) {
    count_ = memLeft_ < buffer_.size() ? memLeft_ : buffer_.size();
    std::memcpy(buffer_.data(), memData_, count_);
    memData_ += count_;
    memLeft_ -= count_;
  }
  return count_ > 0;
}

int TTranslTextReader::GetChar() {
  if (pushed_ >= 0) {
    const int c = pushed_;
    pushed_ = -1;
    return c;
  }
  if (dataEnded_) return 0;
  if (pos_ >= count_) {
    if (count_ < buffer_.size() || !Fill()) {
      dataEnded_ = true;
      return 0;
    }
  }
  const int c = static_cast<unsigned char>(buffer_[pos_++]);
  if (c == 0) dataEnded_ = true;  // a NUL ends the data like the file's end
  return c;
}

void TTranslTextReader::UngetChar(int c) { pushed_ = c; }

bool TTranslTextReader::AppendField(int c) {
  if (field_.size() >= kTranslTextMaxField) {
    overflowed_ = true;
    rowsEnded_ = true;
    dataEnded_ = true;
    pushed_ = -1;
    return false;
  }
  field_.push_back(static_cast<char>(c));
  return true;
}

bool TTranslTextReader::AppendRun(char stop1, char stop2, char stop3) {
  if (pushed_ >= 0 || dataEnded_) return true;
  const char* start = buffer_.data() + pos_;
  const char* end = buffer_.data() + count_;
  const char* p = start;
  while (p < end && *p != stop1 && *p != stop2 && *p != stop3 && *p != 0) ++p;
  const size_t run = static_cast<size_t>(p - start);
  if (field_.size() + run > kTranslTextMaxField) {
    overflowed_ = true;
    rowsEnded_ = true;
    dataEnded_ = true;
    return false;
  }
  field_.append(start, run);
  pos_ += run;
  return true;
}

bool TTranslTextReader::DetectFormat(const char* magic) {
  if (!reading_ || !magic || !*magic) return false;
  size_t start = pos_;
  if (TranslTextStartsWithBom(buffer_.data() + start, count_ - start)) {
    TextsAreUtf8 = true;
    start += 3;
    pos_ = start;
  }
  const size_t length = std::strlen(magic);
  const size_t available = count_ - start;
  if (available < length + 8) return false;
  const char* data = buffer_.data() + start;
  if (std::memcmp(data, magic, length) == 0) {
    Separator = data[length];
    return true;
  }
  if (std::memcmp(data + 1, magic, length) == 0 && data[0] == data[length + 1]) {
    Quote = data[0];
    Separator = data[length + 2];
    return true;
  }
  return false;
}

void TTranslTextReader::SkipByteOrderMark() {
  if (reading_ && TranslTextStartsWithBom(buffer_.data() + pos_, count_ - pos_)) {
    TextsAreUtf8 = true;
    pos_ += 3;
  }
}

int TTranslTextReader::ReadField() {
  field_.clear();
  int c = GetChar();
  if (c == 0) return 0;
  const auto endOfLine = [this](int c) {
    while (c == '\r' || c == '\n') c = GetChar();
    if (c != 0) UngetChar(c);
    return 10;
  };
  const int quote = static_cast<unsigned char>(Quote);
  const int separator = static_cast<unsigned char>(Separator);
  if (c != quote) {
    for (;;) {
      if (c == 0) return 10;
      if (c == separator) return 44;
      if (c == '\r' || c == '\n') return endOfLine(c);
      // The rest of the cell in the buffer at once, then byte by byte
      // across a refill.
      if (!AppendField(c) || !AppendRun(Separator, '\r', '\n')) return 10;
      c = GetChar();
    }
  }
  for (;;) {
    if (!AppendRun(Quote, Quote, Quote)) return 10;
    c = GetChar();
    if (c == 0) return 10;
    if (c == quote) {
      c = GetChar();
      if (c != quote) break;
    }
    if (!AppendField(c)) return 10;
  }
  // After the closing quote everything up to the separator or the line's end
  // is dropped.
  for (;;) {
    if (c == 0) return 10;
    if (c == separator) return 44;
    if (c == '\r' || c == '\n') return endOfLine(c);
    c = GetChar();
  }
}

void TTranslTextReader::ConvertField() {
  if (field_.empty() || TextsAreUtf8) return;
  field_ = DecodeLegacyText(field_.data(), field_.size(), LegacySchemesCodePage).toUtf8().toStdString();
}

bool TTranslTextReader::ReadRow() {
  Row.Reset();
  if (rowsEnded_ || !reading_) return false;
  int c = GetChar();
  while (c == '\r' || c == '\n') c = GetChar();
  if (c == 0) {
    rowsEnded_ = true;
    return false;
  }
  UngetChar(c);
  for (;;) {
    const int end = ReadField();
    if (overflowed_) {
      Row.Reset();
      return false;
    }
    if (end == 0) {
      // The data ended right after a separator: the row's last cell is
      // empty (a file edited by hand may lack its last line break).
      rowsEnded_ = true;
      Row.Add(std::string());
      return true;
    }
    ConvertField();
    Row.Add(field_);
    if (end == 10) return true;
    if (static_cast<size_t>(Row.Count()) >= kTranslTextMaxCells) {
      overflowed_ = true;
      rowsEnded_ = dataEnded_ = true;
      Row.Reset();
      return false;
    }
  }
}

bool TTranslTextReader::ReadLine() {
  field_.clear();
  if (rowsEnded_ || dataEnded_ || !reading_) return false;
  int c = GetChar();
  while (c == '\r' || c == '\n') c = GetChar();
  while (c != 0 && c != '\r' && c != '\n') {
    if (!AppendField(c) || !AppendRun('\r', '\n', '\n')) {
      field_.clear();
      return false;
    }
    c = GetChar();
  }
  if (c == 0) {
    rowsEnded_ = dataEnded_ = true;
    return true;
  }
  // Skip the rest of the break so the next call starts on the next line.
  c = GetChar();
  while (c == '\r' || c == '\n') c = GetChar();
  if (c == 0) {
    rowsEnded_ = dataEnded_ = true;
    return true;
  }
  UngetChar(c);
  return true;
}

bool TTranslTextReader::OpenWrite(const QString& path, int32_t bufferSize) {
  Close();
  auto* out = new TFileReplacement;
  if (!out->Begin(path)) {
    delete out;
    return false;
  }
  out_ = out;
  writeFailed_ = false;
  buffer_.assign(static_cast<size_t>(bufferSize < 4 ? 4 : bufferSize), 0);
  count_ = 0;
  return true;
}

bool TTranslTextReader::Write(const char* bytes, int64_t n) {
  if (!out_ || writeFailed_) return false;
  if (!bytes) return true;
  const size_t size = n < 0 ? std::strlen(bytes) : static_cast<size_t>(n);
  if (size <= buffer_.size() - count_) {
    std::memcpy(buffer_.data() + count_, bytes, size);
    count_ += size;
    return true;
  }
  if (!Flush() || !out_->Write(bytes, size)) {
    writeFailed_ = true;
    return false;
  }
  return true;
}

bool TTranslTextReader::WriteQuoted(const char* text, bool multiLine) {
  // CRs are dropped below, so a text of CRs alone is empty and, as an empty
  // text is, written as nothing (two quotes would read back as another text).
  if (!text || text[std::strspn(text, "\r")] == 0) return true;
  std::string cell;
  cell.reserve(std::strlen(text) + 2);
  cell.push_back(Quote);
  for (const char* p = text; *p; ++p) {
    if (*p == '\r') continue;
    if (*p == Quote) cell.push_back(Quote);
    if (*p == '\n') {
      if (multiLine) cell.append("\r\n");
      else cell.push_back(' ');
      continue;
    }
    cell.push_back(*p);
  }
  cell.push_back(Quote);
  return Write(cell.data(), static_cast<int64_t>(cell.size()));
}

bool TTranslTextReader::Flush() {
  if (!out_ || writeFailed_) return false;
  if (count_ == 0) return true;
  if (!out_->Write(buffer_.data(), count_)) {
    writeFailed_ = true;
    return false;
  }
  count_ = 0;
  return true;
}

void TTranslTextReader::Abandon() {
  if (out_) {
    out_->Abort();
    delete out_;
    out_ = nullptr;
  }
  Close();
}

bool TTranslTextReader::Close() {
  bool ok = true;
  if (out_) {
    ok = Flush();
    if (ok) ok = out_->Commit();
    else out_->Abort();
    delete out_;
    out_ = nullptr;
  }
  if (fd_ >= 0) CloseFileDescriptor(fd_);
  fd_ = -1;
  memData_ = nullptr;
  memLeft_ = 0;
  reading_ = false;
  buffer_.clear();
  buffer_.shrink_to_fit();
  count_ = pos_ = 0;
  rowsEnded_ = dataEnded_ = true;
  pushed_ = -1;
  field_.clear();
  Row.Clear();
  return ok;
}
