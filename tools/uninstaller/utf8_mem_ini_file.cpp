#include "tools/uninstaller/utf8_mem_ini_file.h"

#include <QStringList>

#include <cstdlib>

#include "tools/uninstaller/folder_helpers.h"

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
  if (FileName.isEmpty()) return false;
  const qsizetype slash = FileName.lastIndexOf(u'/');
  const QString folder = slash > 0 ? FileName.left(slash) : (slash == 0 ? QStringLiteral("/") : QString());
  if (!ForceFolder(folder)) return false;
  return ::TUTF8MemIniFile::UpdateFile();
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
