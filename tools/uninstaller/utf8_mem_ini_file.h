#pragma once
// The uninstaller's settings files: the foundation's UTF-8 ini file held in
// memory (trimmed lines, case-blind section and key names, UTF-8 unless the
// bytes are not, lines before the first section dropped), with the two
// rules the uninstaller's files keep:
// - writing an empty value keeps the key, with an empty value, at the end
//   of its section ("Dir="); other lines of that name, which no reader
//   sees, go with it, so that the key reads back empty;
// - writing the file creates its missing folder, and a file without a name
//   is a failure;
// - the file is written only into a folder of the running user and never
//   through a link (tools/common/link_safe_files.h): the settings folder's
//   files are named by records anyone may have changed.
// Use it through this class: the base's functions of the same names keep
// the base's rules.

#include <QString>

#include <cstddef>
#include <vector>

#include "foundation/utf8_ini_file.h"

namespace uninstaller {

class TUTF8MemIniFile : public ::TUTF8MemIniFile {
 public:
  void WriteString(const QString& section, const QString& key, const QString& value);
  bool UpdateFile();
};

// Memory blocks released together. The uninstaller registers none, so both
// of its releases find the registry empty.
class TCustomAllocManager {
 public:
  ~TCustomAllocManager() { ReleaseAll(); }
  void Add(void* block) { Blocks.push_back(block); }
  // True when no entry held a block.
  bool ReleaseAll();

  std::vector<void*> Blocks;
};

extern TCustomAllocManager AllocManager;

}  // namespace uninstaller
