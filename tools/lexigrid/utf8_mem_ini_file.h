#pragma once
// Lexigrid's settings files: an ini file held in memory, read whole and
// written back whole (UTF-8 with a byte-order mark, CR LF line ends, one
// empty line after each section) only when its owner asks.
//
// Lines are kept exactly as read, blanks included: a line "Left = 10" has
// the name "Left " and is not found under "Left". Section and key names
// compare without regard to letter case; the first match wins. Writing an
// empty value moves the key to the end of its section, every other line of
// that name dropped, so that it reads back empty.
//
// A file without a byte-order mark is read as UTF-8 when its bytes are
// valid UTF-8, and only otherwise in the legacy 8-bit code page, so UTF-8
// settings written by other programs are never garbled and written back
// wrong.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace lexigrid {

class TUTF8MemIniFile {
 public:
  TUTF8MemIniFile() = default;
  virtual ~TUTF8MemIniFile() { Clear(); }
  TUTF8MemIniFile(const TUTF8MemIniFile&) = delete;
  TUTF8MemIniFile& operator=(const TUTF8MemIniFile&) = delete;

  // Drops every section; Modified = false. FileName stays.
  void Clear();
  // Replaces the contents by the file's. A missing file or an empty path
  // gives an empty object and true; false only when the file exists but
  // cannot be read.
  bool LoadFromFile(const QString& path);
  // Writes everything to FileName (its folder created first), replacing the
  // file only once all of it is written. False without a file name, without
  // a folder part, or when writing fails; then nothing changes. A link in
  // the file's place or among its folders is refused and left as it is:
  // the settings never go where a link leads.
  bool UpdateFile();

  QStringList* FindSection(const QString& name, int32_t* index = nullptr);
  QStringList* AddSection(const QString& name, int32_t* index = nullptr);

  bool ReadValue(const QString& section, const QString& key, QString& value) const;
  QString ReadString(const QString& section, const QString& key, const QString& def) const;
  QString ReadStringUtf8(const char* section, const char* key, const char* def) const;
  int32_t ReadInteger(const QString& section, const QString& key, int32_t def) const;
  bool ReadBool(const QString& section, const QString& key, bool def) const;
  void WriteString(const QString& section, const QString& key, const QString& value);

  int32_t SectionCount() const { return static_cast<int32_t>(sections_.size()); }
  QString SectionName(int32_t index) const { return sections_[static_cast<size_t>(index)].Name; }
  // The whole text UpdateFile writes, without the byte-order mark.
  QString Text() const;

  QString FileName;
  bool Modified = false;

 private:
  struct TSection {
    QString Name;
    QStringList Lines;
  };
  const QStringList* FindLines(const QString& name) const;
  void Parse(const QString& text);

  std::vector<TSection> sections_;
};

// The index of the first key line of `lines` named `key` (letter case
// ignored, no trimming), or -1.
int32_t FindKeyLine(const QStringList& lines, const QString& key);
// A settings file's bytes as text: a byte-order mark (UTF-8, UTF-16 LE or
// BE) decides; without one, UTF-8 when valid, else the legacy code page.
QString DecodeSettingsText(const QByteArray& bytes);

}  // namespace lexigrid
