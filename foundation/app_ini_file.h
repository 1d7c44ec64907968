#pragma once
// The program's settings file "Zpx.ini" in the settings folder, kept in
// memory. It opens on the first read or write, every read and write
// remembers its section, and the file on disk changes only when Close is
// asked to save after something was written. A settings file that exists
// but could not be read is never replaced (Close then fails), so settings are
// not lost to an empty copy.

#include <QString>

#include <cstdint>
#include <memory>

class TUTF8MemIniFile;

class TAppIniFile {
 public:
  TAppIniFile();
  ~TAppIniFile();  // Close with saving
  TAppIniFile(const TAppIniFile&) = delete;
  TAppIniFile& operator=(const TAppIniFile&) = delete;

  // Opens "Zpx.ini" in the settings folder unless a file is open; true when
  // a file is open. With `report`, a failure shows "IniFileMsg".
  bool Open(bool report);
  // Closes the current file WITHOUT saving, then opens `path`.
  bool OpenFile(const QString& path, bool report);
  // Writes the file back when something was written and `save`, then
  // releases it. False when no file was open or the write failed.
  bool Close(bool save);
  // The file last opened (also after a failed open; empty after Close).
  QString FileName() const { return fileName_; }

  int32_t ReadInteger(const QString& section, const QString& key, int32_t def);
  QString ReadString(const QString& section, const QString& key, const QString& def);
  bool ReadBool(const QString& section, const QString& key, bool def);
  void WriteInteger(const QString& section, const QString& key, int32_t value);
  // The value stays one line: its control characters (tabs aside) are
  // written as blanks, so the file reads back as it was written.
  void WriteString(const QString& section, const QString& key, const QString& value);
  void WriteBool(const QString& section, const QString& key, bool value);

  // In the section of the last read or write; the default (or nothing) while
  // there is none.
  int32_t ReadIntegerInLastSection(const QString& key, int32_t def);
  bool ReadBoolInLastSection(const QString& key, bool def);
  void WriteIntegerInLastSection(const QString& key, int32_t value);
  void WriteStringInLastSection(const QString& key, const QString& value);
  void WriteBoolInLastSection(const QString& key, bool value);

  bool IsOpen() const { return file_ != nullptr; }
  bool Modified() const { return modified_ != 0; }
  const QString& LastSection() const { return lastSection_; }

 private:
  bool Load(const QString& path, bool report);
  TUTF8MemIniFile* Use(const QString& section);
  void Write(const QString& section, const QString& key, const QString& value);

  std::unique_ptr<TUTF8MemIniFile> file_;
  uint8_t modified_ = 0;
  QString lastSection_;
  QString fileName_;
};

// The program-wide settings file, closed until first used.
extern TAppIniFile AppIni;
