#include "foundation/utf8_ini_file.h"

#include <QByteArray>
#include <QStringDecoder>
#include <QStringView>

#include "foundation/debug_log.h"
#include "foundation/leading_decimal.h"
#include "foundation/named_file_read.h"
#include "foundation/shell_services.h"
#include "foundation/utf_codec.h"
#include "platform/file_system.h"
#include "platform/legacy_codepage.h"

namespace {

// Ini files are small; a larger file is refused as unreadable rather than
// pulled into memory whole.
constexpr qint64 kMaxIniFileSize = 64 * 1024 * 1024;

bool SameName(QStringView a, QStringView b) {
  return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Index of the first line whose text before its first "=" equals `key`.
int32_t IndexOfName(const QStringList& lines, const QString& key) {
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const QString& line = lines.at(i);
    const qsizetype eq = line.indexOf(u'=');
    if (eq >= 0 && SameName(QStringView(line).left(eq), key)) return static_cast<int32_t>(i);
  }
  return -1;
}

// Removes characters up to the blank (blanks and control characters) at both ends.
QStringView TrimIniControls(QStringView s) {
  qsizetype b = 0, e = s.size();
  while (b < e && s[b].unicode() <= 32) ++b;
  while (e > b && s[e - 1].unicode() <= 32) --e;
  return s.mid(b, e - b);
}

QString DecodeWith(QStringConverter::Encoding encoding, QByteArrayView bytes, bool* error) {
  QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless |
                                       QStringConverter::Flag::ConvertInitialBom);
  QString text = decoder.decode(bytes);
  if (error) *error = decoder.hasError();
  return text;
}

// The file's text: by its byte-order mark, else UTF-8 when the bytes are
// valid UTF-8, else the legacy code page.
QString DecodeIniBytes(const QByteArray& data) {
  const QByteArrayView all(data);
  if (all.startsWith("\xEF\xBB\xBF"))
    return DecodeWith(QStringConverter::Utf8, all.sliced(3), nullptr);
  if (all.startsWith("\xFF\xFE")) return DecodeWith(QStringConverter::Utf16LE, all.sliced(2), nullptr);
  if (all.startsWith("\xFE\xFF")) return DecodeWith(QStringConverter::Utf16BE, all.sliced(2), nullptr);
  bool invalid = false;
  QString text = DecodeWith(QStringConverter::Utf8, all, &invalid);
  if (!invalid) return text;
  return DecodeLegacyText(data.constData(), static_cast<size_t>(data.size()), LegacySchemesCodePage);
}

void LogIniProblem(const char16_t* what, const QString& fileName) {
  if (LogLevel > 0) DebugLogTimed(nullptr, UStrChars(UStrFromChars(what) + fileName), true);
}

}  // namespace

TUTF8MemIniFile::TUTF8MemIniFile() = default;

TUTF8MemIniFile::~TUTF8MemIniFile() = default;

void TUTF8MemIniFile::Clear() {
  sections_.clear();
  Modified = false;
}

QList<QStringView> IniTextLines(QStringView text) {
  QList<QStringView> lines;
  const qsizetype n = text.size();
  qsizetype start = 0;
  while (start <= n) {
    qsizetype end = start;
    while (end < n && text[end] != u'\r' && text[end] != u'\n') ++end;
    const QStringView line = TrimIniControls(text.mid(start, end - start));
    if (!line.isEmpty()) lines.append(line);
    if (end >= n) break;
    start = end + ((text[end] == u'\r' && end + 1 < n && text[end + 1] == u'\n') ? 2 : 1);
  }
  return lines;
}

void TUTF8MemIniFile::ParseText(const QString& text) {
  QStringList* current = nullptr;
  for (const QStringView line : IniTextLines(text)) {
    if (line.size() > 2 && line.front() == u'[' && line.back() == u']') {
      sections_.push_back({line.mid(1, line.size() - 2).toString(), std::make_unique<QStringList>()});
      current = sections_.back().Lines.get();
    } else if (current) {
      current->append(line.toString());
    }
  }
}

bool TUTF8MemIniFile::LoadFromFile(const QString& fileName) {
  Clear();
  FileName = fileName;
  loadFailed_ = false;
  loadFailure_.clear();
  if (fileName.isEmpty()) return true;

  // Only a regular file is read, without waiting on a pipe or a device.
  QByteArray data;
  TReadableFileRefusal refusal = TReadableFileRefusal::None;
  if (!ReadNamedFile(fileName, data, &loadFailure_, &refusal, kMaxIniFileSize)) {
    if (refusal == TReadableFileRefusal::Missing) {
      loadFailure_.clear();
      return true;
    }
    loadFailed_ = true;
    LogIniProblem(u" - ini file cannot be read and will not be overwritten: ", fileName);
    return false;
  }
  ParseText(DecodeIniBytes(data));
  return true;
}

bool TUTF8MemIniFile::Open(const QString& fileName, bool load) {
  if (load) return LoadFromFile(fileName);
  // A deliberate fresh start of another file; the unreadable file keeps its guard.
  if (fileName != FileName) loadFailed_ = false;
  FileName = fileName;
  Modified = true;
  return true;
}

bool TUTF8MemIniFile::UpdateFile() {
  if (FileName.isEmpty()) return true;
  if (loadFailed_) {
    LogIniProblem(u" - ini file not saved, it could not be read: ", FileName);
    return false;
  }

  QByteArray out("\xEF\xBB\xBF");
  for (const TSection& section : sections_) {
    out += '[';
    out += section.Name.toUtf8();
    out += "]\r\n";
    for (const QString& line : *section.Lines) {
      out += line.toUtf8();
      out += "\r\n";
    }
    out += "\r\n";
  }

  // The replacement refuses a read-only file and one another program holds,
  // as writing the file in place would.
  TFileReplacement file;
  const bool written = file.Begin(FileName) &&
                       file.Write(out.constData(), static_cast<size_t>(out.size())) &&
                       file.Commit();
  if (!written) {
    LogIniProblem(u" - ini file cannot be written: ", FileName);
    return false;
  }
  Modified = false;
  return true;
}

const QStringList* TUTF8MemIniFile::FindLines(const QString& name) const {
  for (const TSection& section : sections_)
    if (SameName(section.Name, name)) return section.Lines.get();
  return nullptr;
}

QStringList* TUTF8MemIniFile::FindSection(const QString& name, int32_t* index) {
  for (size_t i = 0; i < sections_.size(); ++i) {
    if (SameName(sections_[i].Name, name)) {
      if (index) *index = static_cast<int32_t>(i);
      return sections_[i].Lines.get();
    }
  }
  if (index) *index = -1;
  return nullptr;
}

QStringList* TUTF8MemIniFile::AddSection(const QString& name, int32_t* index) {
  if (QStringList* lines = FindSection(name, index)) return lines;
  sections_.push_back({name, std::make_unique<QStringList>()});
  Modified = true;
  if (index) *index = static_cast<int32_t>(sections_.size() - 1);
  return sections_.back().Lines.get();
}

bool TUTF8MemIniFile::ReadValue(const QString& section, const QString& key, QString& value) const {
  value.clear();
  const QStringList* lines = FindLines(section);
  if (!lines) return false;
  const int32_t i = IndexOfName(*lines, key);
  if (i < 0) return false;
  const QString& line = lines->at(i);
  value = line.mid(line.indexOf(u'=') + 1);
  return true;
}

QString TUTF8MemIniFile::ReadString(const QString& section, const QString& key,
                                    const QString& def) const {
  QString value;
  return ReadValue(section, key, value) ? value : def;
}

QString TUTF8MemIniFile::ReadStringUtf8(const char* section, const char* key,
                                        const char* def) const {
  return ReadString(Utf8CStrToUStr(section), Utf8CStrToUStr(key), Utf8CStrToUStr(def));
}

int32_t TUTF8MemIniFile::ReadInteger(const QString& section, const QString& key,
                                     int32_t def) const {
  QString value;
  return ReadValue(section, key, value) ? LeadingDecimalInt32(value) : def;
}

bool TUTF8MemIniFile::ReadBool(const QString& section, const QString& key, bool def) const {
  QString value;
  return ReadValue(section, key, value) ? LeadingDecimalInt32(value) != 0 : def;
}

void TUTF8MemIniFile::WriteString(const QString& section, const QString& key,
                                  const QString& value) {
  QStringList* lines = AddSection(section);
  const int32_t i = IndexOfName(*lines, key);
  if (!value.isEmpty()) {
    const QString line = key + u'=' + value;
    if (i >= 0)
      (*lines)[i] = line;
    else
      lines->append(line);
  } else if (i >= 0) {
    lines->removeAt(i);
  }
  Modified = true;
}

void TUTF8MemIniFile::DeleteKey(const QString& section, const QString& key) {
  QStringList* lines = FindSection(section);
  if (!lines) return;
  const int32_t i = IndexOfName(*lines, key);
  if (i >= 0) lines->removeAt(i);
}

bool TUTF8MemIniFile::ValueExists(const QString& section, const QString& key) const {
  const QStringList* lines = FindLines(section);
  return lines && IndexOfName(*lines, key) >= 0;
}

void TUTF8MemIniFile::ReadSection(const QString& section, QStringList& names) const {
  names.clear();
  const QStringList* lines = FindLines(section);
  if (!lines) return;
  for (const QString& line : *lines) {
    const qsizetype eq = line.indexOf(u'=');
    if (eq > 0) names.append(line.left(eq));
  }
}

void TUTF8MemIniFile::ReadSectionValues(const QString& section, QStringList& lines) const {
  lines.clear();
  if (const QStringList* found = FindLines(section)) lines = *found;
}

QString TUTF8MemIniFile::SectionName(int32_t index) const {
  if (index < 0 || index >= SectionCount()) return {};
  return sections_[static_cast<size_t>(index)].Name;
}

QStringList* TUTF8MemIniFile::SectionLines(int32_t index) const {
  if (index < 0 || index >= SectionCount()) return nullptr;
  return sections_[static_cast<size_t>(index)].Lines.get();
}

TUTF8IniFile::TUTF8IniFile(const QString& fileName) { LoadFromFile(fileName); }

TUTF8IniFile::~TUTF8IniFile() {
  if (Modified) UpdateFile();
}
