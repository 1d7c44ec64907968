#pragma once
// The package platform records (".pkg") that describe installed packages,
// one per platform of a package, in "Install/Installed" under the
// installation folder (and "Install/Known" under the data folder). They
// come from the outside updater.
//
// Form (little-endian, items of TGeneralRead):
//   1-3  the 28 ASCII bytes "ZPX2InstalledPackagePlatform", the installed
//        flag twice (the copies must agree)
//   4    file text (string)
//   5    header version 0 (plain value)
//   6    header section, summed: package name (not empty), platform name,
//        package time, platform time, an ignored value, tagged blocks
//        (tag, size, bytes) ended by a tag of 0
//   7    check record of 6
//   8    body version 0 or 1 (plain value)
//   9-10 package part and platform part, summed together
//   11   check record of 9 and 10
// A check record is the CRC-32 and the FNV-1a-64 of the section's bytes.

#include <QString>

#include "tools/uninstaller/update_package.h"

namespace uninstaller {

class TGeneralRead;
class TGlobalParams;

inline constexpr char kPackagePlatformSignature[] = "ZPX2InstalledPackagePlatform";

// Fields 1 to 3. `wrongSignature` is set when the first bytes differ.
bool ReadPackagePlatformSignature(TGeneralRead& reader, bool* installed, bool* wrongSignature);
// Fields 5 to 7.
bool ReadPackagePlatformHeader(TGeneralRead& reader, QString* packageName, QString* platformName,
                               FILETIME* packageTime, FILETIME* platformTime);
// Fields 5 to 11 into the list: the entry the record filled, or null. A
// package's data is taken only from a record newer than the one it has; a
// new platform entry always takes its record's data. What a failed record
// changed stays in the list.
TUpdatePackagePlatformData* ReadPackagePlatformData(TGeneralRead& reader, TUpdatePackageList& list);
// A whole record; the file text goes into the entry.
TUpdatePackagePlatformData* ReadPackagePlatform(TGeneralRead& reader, TUpdatePackageList& list,
                                                bool* installed, bool* wrongSignature);
TUpdatePackagePlatformData* ReadPackagePlatformFile(const QString& path, TUpdatePackageList& list,
                                                    bool* installed, bool* wrongSignature);
// Reads every ".pkg" file of "Install/Known" under the data folder (with
// `addKnown`) and of "Install/Installed" under the installation folder, in
// name order. Stops with false at the first damaged file, whose path goes
// to `failedFile`. Missing folders are no failure.
bool LoadPackages(TUpdatePackageList& list, const TGlobalParams* params, bool addKnown,
                  QString* failedFile = nullptr);

}  // namespace uninstaller
