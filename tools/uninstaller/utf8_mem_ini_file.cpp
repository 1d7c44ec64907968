#include "tools/uninstaller/utf8_mem_ini_file.h"

#include <QStringList>

#include <cstdlib>

#include "tools/common/link_safe_files.h"

namespace uninstaller {

TCustomAllocManager AllocManager;

void TUTF8MemIniFile::WriteString(const QString& section, const QString& key,
                                  const QString& value) {
  if (!value.isEmpty()) {
    ::TUTF8MemIniFile::WriteString(section, key, value);
    return;
  }
  // Readers take the first line of a name, so a later line of the same name
  // (a hand-edited duplicate) would come to light once the first is gone:
  // every line of that name goes, and the key reads back empty.
  while (ValueExists(section, key)) DeleteKey(section, key);
  AddSection(section)->append(key + u'=');
  Modified = true;
}

bool TUTF8MemIniFile::UpdateFile() {
  if (FileName.isEmpty() || LoadFailed()) return false;
  QByteArray out("\xEF\xBB\xBF");
  for (int32_t i = 0; i < SectionCount(); ++i) {
    out += '[';
    out += SectionName(i).toUtf8();
    out += "]\r\n";
    for (const QString& line : *SectionLines(i)) {
      out += line.toUtf8();
      out += "\r\n";
    }
    out += "\r\n";
  }
  if (!ReplaceFileNoFollow(FileName, out, true)) return false;
  Modified = false;
  return true;
}

bool TCustomAllocManager::ReleaseAll() {
  bool none = true;
  for (void* block : Blocks) {
    if (block) {
      none = false;
      std::free(block);
    }
  }
  Blocks.clear();
  return none;
}

}  // namespace uninstaller
