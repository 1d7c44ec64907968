#pragma once
// Where a package's file is found: its download locations (one a line) and
// its file name, with a state the package reader sets once the record that
// names them has been read.

#include <QString>

#include <cstdint>

namespace uninstaller {

struct TFileLocation {
  // The package reader sets this once a platform part has been read up to
  // and including its shortcut list.
  static constexpr int32_t kPlatformPartRead = 3;

  int32_t State = 0;
  QString DownloadLocations;
  QString FileName;
  bool FirstFlag = false;
  bool SecondFlag = true;
};

}  // namespace uninstaller
