/*
 * Keeps an ini file as a list of sections, each with its raw lines, and searches those lines anew
 * at each read or write. Loading runs from bytes through DecodeSettingsText to Parse; saving runs
 * from Text through the UTF-8 conversion to a replaced file. Reads go through ReadValue and writes
 * through AddSection, and both find keys with FindKeyLine, so they agree on which line counts.
 * Changes stay in memory, flagged by Modified, until UpdateFile succeeds.
 */
#include "tools/lexigrid/utf8_mem_ini_file.h"

#include <QFile>

#include "foundation/leading_decimal.h"
#include "platform/file_system.h"
#include "platform/native_file_names.h"
#include "platform/readable_file.h"
#include "tools/common/link_safe_files.h"
#include "tools/common/tool_texts.h"
#include "tools/lexigrid/editor_helpers.h"
#include "tools/lexigrid/utf_conversion.h"

namespace lexigrid {

namespace {

bool SameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }


}  // namespace

QString DecodeSettingsText(const QByteArray& bytes) {
  const auto* b = reinterpret_cast<const unsigned char*>(bytes.constData());
  const qsizetype n = bytes.size();
  // UTF-16 units that UTF-8 cannot carry (unpaired surrogates) become what
  // the writer will make of them, so a text reads the same before and
  // after a save.
  if (n >= 2 && b[0] == 0xFF && b[1] == 0xFE) {
    QString text;
    // Low byte first: 41 00 gives U+0041. An odd last byte has no partner and is dropped.
    for (qsizetype i = 2; i + 1 < n; i += 2) text.append(QChar(static_cast<char16_t>(b[i] | (b[i + 1] << 8))));
    return Utf16Carried(text);
  }
  if (n >= 2 && b[0] == 0xFE && b[1] == 0xFF) {
    QString text;
    for (qsizetype i = 2; i + 1 < n; i += 2) text.append(QChar(static_cast<char16_t>((b[i] << 8) | b[i + 1])));
    return Utf16Carried(text);
  }
  // A UTF-8 byte-order mark is not handled above, so such a text comes here with its mark still
  // on.
  return DecodeToolText(bytes.constData(), static_cast<size_t>(n));
}

// The name ends at the first '=', so "a=b=c" is key "a" with value "b=c". A line without '='
// matches no key.
int32_t FindKeyLine(const QStringList& lines, const QString& key) {
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const qsizetype eq = lines[i].indexOf(u'=');
    if (eq >= 0 && SameName(QStringView(lines[i]).left(eq).toString(), key)) return static_cast<int32_t>(i);
  }
  return -1;
}

void TUTF8MemIniFile::Clear() {
  sections_.clear();
  Modified = false;
}

// Lines ahead of the first section header have no section to go to and are dropped, as are blank
// lines; a later save therefore does not write them back. The trimmed text serves for the tests,
// while the raw line is stored.
void TUTF8MemIniFile::Parse(const QString& text) {
  TSection* current = nullptr;
  for (const QString& raw : SplitTextLines(text)) {
    const QString t = TrimControls(raw);
    if (t.isEmpty()) continue;
    // A header needs at least one character between the brackets, so "[]" is kept as an ordinary
    // line.
    if (t.size() >= 3 && t.startsWith(u'[') && t.endsWith(u']')) {
      // A repeated section name makes a second section: Text writes both, but lookups by name stop
      // at the first.
      sections_.push_back({t.mid(1, t.size() - 2), {}});
      // Growing the vector may move its elements, so the pointer is taken again after each
      // push_back.
      current = &sections_.back();
    } else if (current) {
      current->Lines.append(raw);
    }
  }
}

bool TUTF8MemIniFile::LoadFromFile(const QString& path) {
  // Emptied before the file is tried, so a failed load leaves an empty object that already has the
  // new FileName.
  Clear();
  FileName = path;
  if (path.isEmpty()) return true;
  QFile file;
  // Only a regular file, without waiting on a pipe or a device.
  const TReadableFile opened = OpenReadableFile(path);
  if (opened.Refusal == TReadableFileRefusal::Missing) return true;
  // Once open succeeds, the file object owns the descriptor and closes it; if open fails, it is
  // closed by hand below.
  if (!opened.IsOpen() || !file.open(opened.Fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    if (opened.IsOpen()) CloseFileDescriptor(opened.Fd);
    return false;
  }
  QByteArray bytes = file.readAll();
  // readAll gives no failure result of its own; without this test a broken read would pass for a
  // shorter file.
  if (file.error() != QFileDevice::NoError) return false;
  Parse(DecodeSettingsText(bytes));
  return true;
}

// Section "A" with the line "x=1" gives "[A]", "x=1" and an empty line, each ended by CR LF.
QString TUTF8MemIniFile::Text() const {
  QString text;
  for (const TSection& section : sections_) {
    text += u'[' + section.Name + QStringLiteral("]\r\n");
    for (const QString& line : section.Lines) text += line + QStringLiteral("\r\n");
    text += QStringLiteral("\r\n");
  }
  return text;
}

bool TUTF8MemIniFile::UpdateFile() {
  if (FileName.isEmpty()) return false;
  const qsizetype slash = FileName.lastIndexOf(u'/');
  // A bare file name is refused here, before it is made absolute, so the current folder is not
  // used silently.
  if (slash < 0) return false;
  const QString path = AbsolutePathOf(FileName);
  if (!ForceFolder(path.left(path.lastIndexOf(u'/') + 1))) return false;
  QByteArray bytes("\xEF\xBB\xBF");
  // A line may hold NUL characters (the file it came from did): the text is
  // converted piece by piece between them, so nothing after one is lost.
  const QString text = Text();
  for (qsizetype from = 0;;) {
    const qsizetype nul = text.indexOf(QChar(u'\0'), from);
    // A length of -1 takes the rest. For "a", NUL, "b" the first round adds "a" and a zero byte
    // and moves to 2; the second adds "b" and ends.
    bytes += UnicodeToUtf8(text.mid(from, nul < 0 ? -1 : nul - from));
    if (nul < 0) break;
    bytes += '\0';
    from = nul + 1;
  }
  // Replaced in one step, in its own folder and never through a link put in
  // the file's place or on the way to it.
  if (!ReplaceFileNoFollow(path, bytes, false)) return false;
  // Cleared only after the replacement succeeded, so after a failure the changes still count as
  // unsaved.
  Modified = false;
  return true;
}

const QStringList* TUTF8MemIniFile::FindLines(const QString& name) const {
  for (const TSection& section : sections_)
    if (SameName(section.Name, name)) return &section.Lines;
  return nullptr;
}

// The pointer leads into sections_: it goes stale when a new section is added or the object is
// cleared. An index that was asked for becomes -1 when nothing is found.
QStringList* TUTF8MemIniFile::FindSection(const QString& name, int32_t* index) {
  for (size_t i = 0; i < sections_.size(); ++i) {
    if (SameName(sections_[i].Name, name)) {
      if (index) *index = static_cast<int32_t>(i);
      return &sections_[i].Lines;
    }
  }
  if (index) *index = -1;
  return nullptr;
}

QStringList* TUTF8MemIniFile::AddSection(const QString& name, int32_t* index) {
  // An existing section is returned without touching Modified; only a newly made one sets it.
  if (QStringList* lines = FindSection(name, index)) return lines;
  sections_.push_back({name, {}});
  Modified = true;
  if (index) *index = static_cast<int32_t>(sections_.size() - 1);
  return &sections_.back().Lines;
}

bool TUTF8MemIniFile::ReadValue(const QString& section, const QString& key, QString& value) const {
  value.clear();
  const QStringList* lines = FindLines(section);
  if (!lines) return false;
  const int32_t at = FindKeyLine(*lines, key);
  if (at < 0) return false;
  const QString& line = (*lines)[at];
  // The value is taken untrimmed: "a= 1" reads as a blank and "1".
  value = line.mid(line.indexOf(u'=') + 1);
  return true;
}

// The default stands in for a missing key, not for an empty value: "a=" reads as an empty string.
QString TUTF8MemIniFile::ReadString(const QString& section, const QString& key, const QString& def) const {
  QString value;
  return ReadValue(section, key, value) ? value : def;
}

QString TUTF8MemIniFile::ReadStringUtf8(const char* section, const char* key, const char* def) const {
  auto text = [](const char* s) { return s ? Utf8ToUnicode(s) : QString(); };
  return ReadString(text(section), text(key), text(def));
}

int32_t TUTF8MemIniFile::ReadInteger(const QString& section, const QString& key, int32_t def) const {
  QString value;
  // A key that is present goes to the number conversion whatever its text, so the default is not
  // used for an unreadable value. ReadBool works the same way.
  return ReadValue(section, key, value) ? LeadingDecimalInt32(QStringView(value)) : def;
}

bool TUTF8MemIniFile::ReadBool(const QString& section, const QString& key, bool def) const {
  QString value;
  return ReadValue(section, key, value) ? LeadingDecimalInt32(QStringView(value)) != 0 : def;
}

// A non-empty value replaces the first matching line in place, with the key spelled as the caller
// gives it; later duplicates stay, hidden behind it. The section is created if needed, even for an
// empty value.
void TUTF8MemIniFile::WriteString(const QString& section, const QString& key, const QString& value) {
  QStringList& lines = *AddSection(section);
  const int32_t at = FindKeyLine(lines, key);
  if (!value.isEmpty()) {
    if (at >= 0)
      lines[at] = key + u'=' + value;
    else
      lines.append(key + u'=' + value);
  } else {
    // Every line of the name goes: a later duplicate would otherwise be
    // found before the new empty line at the end.
    lines.removeIf([&key](const QString& line) {
      const qsizetype eq = line.indexOf(u'=');
      // The same name test as in FindKeyLine, so exactly the lines a read could find are removed.
      return eq >= 0 && SameName(line.left(eq), key);
    });
    lines.append(key + u'=');
  }
  Modified = true;
}

}  // namespace lexigrid
