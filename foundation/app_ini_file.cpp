/*
 * Passes typed reads and writes through Use, which opens the file on demand and records the
 * section that the InLastSection methods pick up later. Writes of every type are turned into text
 * and meet in Write, which changes the copy in memory and sets modified_. Close hands that copy to
 * UpdateFile only if modified_ is set and saving was asked for, then clears the state that Load
 * starts afresh.
 */
#include "foundation/app_ini_file.h"

#include <charconv>

#include "foundation/message_services.h"
#include "foundation/shell_services.h"
#include "foundation/utf8_ini_file.h"

// Its destructor runs at normal program exit and saves whatever is still pending then.
TAppIniFile AppIni;

TAppIniFile::TAppIniFile() = default;

TAppIniFile::~TAppIniFile() {
  // An exception that left a destructor would end the program, so a failed save is swallowed here.
  try {
    Close(true);
  } catch (...) {
  }
}

bool TAppIniFile::Load(const QString& path, bool report) {
  modified_ = 0;
  lastSection_.clear();
  fileName_ = path;
  bool ok = false;
  std::string failure;
  try {
    auto file = std::make_unique<TUTF8MemIniFile>();
    // An unreadable file stays open as empty settings; the ini file itself
    // refuses to write over it later.
    ok = file->LoadFromFile(path);
    failure = file->LoadFailure();
    // Handed over only after loading went through without an exception; until then file_ keeps its
    // old value, which the handler drops.
    file_ = std::move(file);
  } catch (...) {
    file_.reset();
  }
  if (!ok && report) IniFileErrorMsg(failure);
  // Can be true although the error was just shown: an unreadable file counts as open, with empty
  // settings.
  return file_ != nullptr;
}

bool TAppIniFile::Open(bool report) {
  if (file_) return true;
  const QString folder = SettingsFolderPath.GetUnicode();
  if (folder.isEmpty()) {
    // No settings folder yet: a bare "Zpx.ini" would land in whatever the
    // working directory happens to be.
    modified_ = 0;
    lastSection_.clear();
    fileName_.clear();
    if (report) IniFileErrorMsg();
    return false;
  }
  return Load(folder + QStringLiteral("Zpx.ini"), report);
}

bool TAppIniFile::OpenFile(const QString& path, bool report) {
  Close(false);
  return Load(path, report);
}

bool TAppIniFile::Close(bool save) {
  if (!file_) return false;
  bool ok = true;
  try {
    if (modified_ && save) ok = file_->UpdateFile();
  } catch (...) {
    ok = false;
  }
  // Released even when the update failed: the unsaved changes are gone and a second Close returns
  // false.
  file_.reset();
  modified_ = 0;
  lastSection_.clear();
  fileName_.clear();
  return ok;
}

TUTF8MemIniFile* TAppIniFile::Use(const QString& section) {
  // Has to come before lastSection_ is set, because Load clears it and the first access would
  // forget its section.
  if (!file_) Open(false);
  lastSection_ = section;
  return file_.get();
}

namespace {

// A value as it can stand in one line of the settings file: its control
// characters (line breaks among them, which would cut the line in two on
// the next read) become blanks. Tabs stay.
QString SettingsLineValue(const QString& value) {
  QString line = value;
  // Replaces one for one, so "a\r\nb" becomes "a", two blanks and "b".
  for (QChar& c : line)
    if ((c.unicode() < 0x20 && c != u'\t') || c.unicode() == 0x7F) c = u' ';
  return line;
}

}  // namespace

void TAppIniFile::Write(const QString& section, const QString& key, const QString& value) {
  if (TUTF8MemIniFile* file = Use(section)) file->WriteString(section, key, SettingsLineValue(value));
  modified_ = 1;
}

int32_t TAppIniFile::ReadInteger(const QString& section, const QString& key, int32_t def) {
  TUTF8MemIniFile* file = Use(section);
  return file ? file->ReadInteger(section, key, def) : def;
}

QString TAppIniFile::ReadString(const QString& section, const QString& key, const QString& def) {
  TUTF8MemIniFile* file = Use(section);
  return file ? file->ReadString(section, key, def) : def;
}

bool TAppIniFile::ReadBool(const QString& section, const QString& key, bool def) {
  TUTF8MemIniFile* file = Use(section);
  return file ? file->ReadBool(section, key, def) : def;
}

void TAppIniFile::WriteInteger(const QString& section, const QString& key, int32_t value) {
  // The longest value, -2147483648, takes 11 characters, so the conversion fits. No terminator is
  // written, hence the explicit length below.
  char buffer[16];
  const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
  Write(section, key, QString::fromLatin1(buffer, result.ptr - buffer));
}

void TAppIniFile::WriteString(const QString& section, const QString& key, const QString& value) {
  Write(section, key, value);
}

void TAppIniFile::WriteBool(const QString& section, const QString& key, bool value) {
  Write(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

int32_t TAppIniFile::ReadIntegerInLastSection(const QString& key, int32_t def) {
  // An empty name means no section, so after an access with section "" this also returns the
  // default.
  return lastSection_.isEmpty() ? def : ReadInteger(lastSection_, key, def);
}

bool TAppIniFile::ReadBoolInLastSection(const QString& key, bool def) {
  return lastSection_.isEmpty() ? def : ReadBool(lastSection_, key, def);
}

void TAppIniFile::WriteIntegerInLastSection(const QString& key, int32_t value) {
  if (!lastSection_.isEmpty()) WriteInteger(lastSection_, key, value);
}

void TAppIniFile::WriteStringInLastSection(const QString& key, const QString& value) {
  if (!lastSection_.isEmpty()) WriteString(lastSection_, key, value);
}

void TAppIniFile::WriteBoolInLastSection(const QString& key, bool value) {
  if (!lastSection_.isEmpty()) WriteBool(lastSection_, key, value);
}
