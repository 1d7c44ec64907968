#pragma once
// Ini files in UTF-8 held in memory.
//
// The file is kept as a list of sections, each with its lines exactly as
// read (trimmed) or written, so that a read-modify-write cycle keeps comment
// lines and keys the program does not know. A line's name is its text before
// the first "=", its value the text after it. Section and key names compare
// case-insensitively (Cyrillic included); blanks are significant, so a line
// "Key = 1" has the name "Key " and does not match the key "Key".
//
// Files are written as UTF-8 with a byte-order mark and CR LF line ends, one
// empty line after each section, and replace the old file through a temporary
// file and a rename. A file that exists but cannot be read is remembered as
// such: UpdateFile then refuses to replace it, so the settings on disk are
// never lost to an empty in-memory copy.

#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TUTF8MemIniFile {
 public:
  TUTF8MemIniFile();
  virtual ~TUTF8MemIniFile();
  TUTF8MemIniFile(const TUTF8MemIniFile&) = delete;
  TUTF8MemIniFile& operator=(const TUTF8MemIniFile&) = delete;

  // Drops every section; Modified = false.
  void Clear();
  // Clears, then reads `fileName` (which becomes FileName). A missing file or
  // an empty name leaves the object empty and gives true; a file that exists
  // but cannot be read gives false and an empty object (see LoadFailed).
  // Without a byte-order mark the file is taken as UTF-8 when it is valid
  // UTF-8, otherwise in the legacy code page (LegacySchemesCodePage).
  bool LoadFromFile(const QString& fileName);
  // With `load`, LoadFromFile; otherwise only sets FileName and Modified, so
  // that the next UpdateFile writes the file even without changes.
  bool Open(const QString& fileName, bool load);
  // Writes the file; true when written. Nothing (true) when FileName is
  // empty. False, with Modified left as it was, when the write fails (a
  // read-only file or one held by another program included) or when
  // FileName is a file that could not be read (LoadFailed).
  bool UpdateFile();

  // The first section of that name and its index; null and -1 when absent.
  QStringList* FindSection(const QString& name, int32_t* index = nullptr);
  // FindSection, or a new empty section appended at the end (sets Modified).
  QStringList* AddSection(const QString& name, int32_t* index = nullptr);

  // The value of the first line named `key` in the first section named
  // `section`: true and the value, or false and the empty text.
  bool ReadValue(const QString& section, const QString& key, QString& value) const;
  QString ReadString(const QString& section, const QString& key, const QString& def) const;
  QString ReadStringUtf8(const char* section, const char* key, const char* def) const;
  // A present key is read by the atoi rule ("12abc" 12, "abc" 0); the
  // default only when the key is absent.
  int32_t ReadInteger(const QString& section, const QString& key, int32_t def) const;
  bool ReadBool(const QString& section, const QString& key, bool def) const;

  // A non-empty value replaces the first line of that name by key=value (in
  // the caller's letter case) or appends one; an empty value deletes the
  // first line of that name. Creates the section; always sets Modified.
  void WriteString(const QString& section, const QString& key, const QString& value);
  // Deletes the first line of that name; does not set Modified.
  void DeleteKey(const QString& section, const QString& key);
  bool ValueExists(const QString& section, const QString& key) const;
  // The non-empty names of the section's lines, in order.
  void ReadSection(const QString& section, QStringList& names) const;
  // All lines of the section as they are.
  void ReadSectionValues(const QString& section, QStringList& lines) const;

  // The sections in file order.
  int32_t SectionCount() const { return static_cast<int32_t>(sections_.size()); }
  QString SectionName(int32_t index) const;
  QStringList* SectionLines(int32_t index) const;

  // True while FileName names a file that exists but could not be read.
  bool LoadFailed() const { return loadFailed_; }
  // Why the last load failed: the file's name and the reason; empty after
  // a load that worked.
  const std::string& LoadFailure() const { return loadFailure_; }

  QString FileName;
  bool Modified = false;

 private:
  struct TSection {
    QString Name;
    std::unique_ptr<QStringList> Lines;
  };

  const QStringList* FindLines(const QString& name) const;
  void ParseText(const QString& text);

  std::vector<TSection> sections_;
  bool loadFailed_ = false;
  std::string loadFailure_;
};

// The lines of an ini text as the reader takes them: split at CR LF, LF or
// a lone CR, trimmed of blanks and control characters (codes up to 32) at
// both ends, empty lines left out. Views into `text`. A check of a file's
// form judges these, so that it sees the lines the reader will.
QList<QStringView> IniTextLines(QStringView text);

// An ini file that loads itself on construction and writes itself back when
// it is destroyed after a change (a write failure is only logged).
class TUTF8IniFile : public TUTF8MemIniFile {
 public:
  explicit TUTF8IniFile(const QString& fileName);
  ~TUTF8IniFile() override;
};
