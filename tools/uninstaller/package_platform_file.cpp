/*
 * Reads package platform records into a TUpdatePackageList. LoadPackages walks the folders and
 * hands each file down through ReadPackagePlatformFile and ReadPackagePlatform to
 * ReadPackagePlatformData, which reads the header, picks the package and platform entry, and then
 * reads the body. Summed sections are read through a TReadCalcChecksum placed over the reader,
 * while versions and check records are read from the reader itself. Entries are filled before the
 * body's check record is compared, so a null result does not mean an unchanged list.
 */
#include "tools/uninstaller/package_platform_file.h"

#include <algorithm>
#include <cstring>

#include "platform/file_system.h"
#include "tools/common/path_case.h"
#include "tools/uninstaller/file_read.h"
#include "tools/uninstaller/general_read.h"
#include "tools/uninstaller/global_params.h"
#include "tools/uninstaller/read_calc_checksum.h"

namespace uninstaller {

namespace {

// Leaves out the literal's terminating zero, which the record does not store.
constexpr uint32_t kSignatureSize = sizeof(kPackagePlatformSignature) - 1;

bool ReadTime(TGeneralRead& reader, FILETIME& time) {
  return reader.ReadU32(time.dwLowDateTime) && reader.ReadU32(time.dwHighDateTime);
}

// The platform part (field 10) and what follows it up to the trailer.
bool ReadPlatformPart(TGeneralRead& reader, TUpdatePackageList& list,
                      TUpdatePackagePlatformData& target, const FILETIME& platformTime,
                      uint32_t bodyVersion) {
  bool hasGroup = false;
  if (!reader.ReadBool(hasGroup)) return false;
  // The group is read into the list itself, even when the rest of the record goes to scratch
  // objects.
  if (hasGroup && !list.Groups.ReadGroup(reader, false)) return false;
  target.PlatformTime = platformTime;
  uint32_t setting = 0;
  if (!reader.ReadU32(setting)) return false;
  target.InstallSetting = static_cast<int32_t>(setting);
  if (!target.AutoFiles.Read(reader, true) || !reader.ReadString(target.PackageFile.FileName) ||
      !reader.ReadString(target.PackageFile.DownloadLocations) ||
      !ReadShortcutList(target.Shortcuts, reader))
    return false;
  target.PackageFile.State = TFileLocation::kPlatformPartRead;

  uint32_t sizes = 0;
  // Each size takes two 32-bit values, 8 bytes, so a count too large for the remaining data fails
  // before the loop.
  if (!reader.ReadCheckedU32(sizes) || !reader.CanHold(static_cast<uint64_t>(sizes) * 8))
    return false;
  for (uint32_t i = 0; i < sizes; ++i) {
    uint32_t low = 0;
    uint32_t high = 0;
    if (!reader.ReadU32(low) || !reader.ReadU32(high)) return false;
    // The low half is stored first, but the initializer takes the high half first: stored 5, 1
    // becomes {1, 5}. Sizes after the second are read and dropped to keep the reader at the right
    // place.
    if (i < 2) target.Sizes[i] = TTwoDWordsSize{high, low};
  }
  // Body version 1 adds tagged strings ended by a tag of 0. The string of an unknown tag is read
  // and ignored, so the loop stays in step.
  if (bodyVersion == 1) {
    for (;;) {
      uint32_t tag = 0;
      if (!reader.ReadU32(tag)) return false;
      if (tag == 0) break;
      QString text;
      if (!reader.ReadString(text)) return false;
      if (tag == 1) {
        QString lines = text;
        // CR LF pairs go first, or each would become two line feeds. "a\r\nb\r" turns into
        // "a\nb\n", loses one final line feed and gives the lines "a" and "b"; an empty text gives
        // an empty list, not one empty line.
        lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
        if (lines.endsWith(u'\n')) lines.chop(1);
        target.Lines = std::make_unique<QStringList>(
            lines.isEmpty() ? QStringList() : lines.split(u'\n'));
      }
    }
  }
  return true;
}

}  // namespace

bool ReadPackagePlatformSignature(TGeneralRead& reader, bool* installed, bool* wrongSignature) {
  if (wrongSignature) *wrongSignature = false;
  char signature[kSignatureSize] = {};
  if (!reader.ReadAll(signature, kSignatureSize)) return false;
  if (std::memcmp(signature, kPackagePlatformSignature, kSignatureSize) != 0) {
    if (wrongSignature) *wrongSignature = true;
    return false;
  }
  bool first = false;
  bool second = false;
  if (!reader.ReadBool(first)) return false;
  // Reported before the second copy is read, so it may be set although the function then fails.
  if (installed) *installed = first;
  return reader.ReadBool(second) && first == second;
}

bool ReadPackagePlatformHeader(TGeneralRead& reader, QString* packageName, QString* platformName,
                               FILETIME* packageTime, FILETIME* platformTime) {
  uint32_t version = 0;
  if (!reader.ReadU32(version) || version != 0) return false;
  // From here the reads go through the summer and enter the sums; the version above was read
  // directly and does not.
  TReadCalcChecksum summer;
  summer.Reset();
  summer.SetSource(&reader);
  QString package;
  QString platform;
  FILETIME first;
  FILETIME second;
  uint32_t ignored = 0;
  bool ok = summer.ReadString(package) && summer.ReadString(platform) && ReadTime(summer, first) &&
            ReadTime(summer, second) && summer.ReadU32(ignored);
  while (ok) {
    uint32_t tag = 0;
    if (!summer.ReadU32(tag)) {
      ok = false;
      break;
    }
    if (tag == 0) break;
    uint32_t size = 0;
    // Skipped blocks pass through the summer too, because the check record covers their bytes.
    ok = summer.ReadU32(size) && summer.Skip(size);
  }
  summer.DetachSource();
  ok = ok && ReadAndCompareChecksum(reader, summer.Sums());
  if (packageName) *packageName = package;
  if (platformName) *platformName = platform;
  if (packageTime) *packageTime = first;
  if (platformTime) *platformTime = second;
  return ok;
}

TUpdatePackagePlatformData* ReadPackagePlatformData(TGeneralRead& reader, TUpdatePackageList& list) {
  QString packageName;
  QString platformName;
  FILETIME packageTime;
  FILETIME platformTime;
  if (!ReadPackagePlatformHeader(reader, &packageName, &platformName, &packageTime, &platformTime) ||
      packageName.isEmpty())
    return nullptr;

  bool packageCreated = false;
  TUpdatePackage* package = list.FindOrAddPackage(packageName, &packageCreated);
  // A record with the same time as the package is no update; only a strictly later one is, or the
  // first record of a package.
  const bool update = packageCreated || CompareFileTime(package->PackageTime, packageTime) < 0;
  bool entryCreated = false;
  TUpdatePackagePlatformData* entry = platformName.isEmpty()
                                          ? package->AllPlatformsEntry(&entryCreated)
                                          : package->FindOrAddPlatform(platformName, &entryCreated);
  // Data that is not taken is still read (and checked), into scratch
  // objects.
  std::unique_ptr<TUpdatePackagePlatformData> scratchEntry;
  TUpdatePackagePlatformData* target = entry;
  // A platform entry made just now is filled even from an older record, as it has no data yet.
  // Only an existing entry met by a record that is not newer is spared.
  if (!entryCreated && !update) {
    scratchEntry = std::make_unique<TUpdatePackagePlatformData>(package);
    target = scratchEntry.get();
  }

  uint32_t bodyVersion = 0;
  if (!reader.ReadU32(bodyVersion) || bodyVersion > 1) return nullptr;
  TReadCalcChecksum summer;
  summer.Reset();
  summer.SetSource(&reader);

  std::unique_ptr<TUpdatePackage> scratchPackage;
  TUpdatePackage* source = package;
  if (!update) {
    scratchPackage = std::make_unique<TUpdatePackage>(&list);
    source = scratchPackage.get();
  }
  // The name in the body must match the header's, which has already chosen the package to fill.
  if (!source->Read(summer) || source->Name != packageName) return nullptr;
  // Copied from this record's own package part, so a new platform entry gets its record's texts
  // even when the package keeps newer ones.
  target->Title.Assign(&source->Title);
  target->TitleFlag = source->TitleFlag;
  target->Description.Assign(&source->Description);
  target->DescriptionFlag = source->DescriptionFlag;
  target->TextsCopied = true;

  if (!ReadPlatformPart(summer, list, *target, platformTime, bodyVersion)) return nullptr;
  summer.DetachSource();
  if (!ReadAndCompareChecksum(reader, summer.Sums())) return nullptr;
  // Looked up only now because the platform part just read may have brought the group into the
  // list.
  if (update) package->Group = list.Groups.Find(package->GroupName);
  // This is the list's entry even when the data went to scratch, so ReadPackagePlatform sets the
  // file text on it in both cases.
  return entry;
}

TUpdatePackagePlatformData* ReadPackagePlatform(TGeneralRead& reader, TUpdatePackageList& list,
                                                bool* installed, bool* wrongSignature) {
  if (!ReadPackagePlatformSignature(reader, installed, wrongSignature)) return nullptr;
  QString fileText;
  if (!reader.ReadString(fileText)) return nullptr;
  TUpdatePackagePlatformData* entry = ReadPackagePlatformData(reader, list);
  if (entry) entry->FileText = fileText;
  return entry;
}

TUpdatePackagePlatformData* ReadPackagePlatformFile(const QString& path, TUpdatePackageList& list,
                                                    bool* installed, bool* wrongSignature) {
  TFileRead file;
  if (!file.Open(path)) return nullptr;
  return ReadPackagePlatform(file, list, installed, wrongSignature);
}

bool LoadPackages(TUpdatePackageList& list, const TGlobalParams* params, bool addKnown,
                  QString* failedFile) {
  if (!params) return false;
  struct TPass {
    QString Folder;
    bool Known;
  };
  std::vector<TPass> passes;
  // Known records are read first; an installed record of the same package and platform then
  // replaces their data only if it is newer.
  if (addKnown) passes.push_back({params->UserDir + QStringLiteral("Install/Known"), true});
  passes.push_back({params->InstallDir + QStringLiteral("Install/Installed"), false});
  for (const TPass& pass : passes) {
    QString folder;
    const TPathCaseMatch match = ResolvePathCase(pass.Folder, &folder, TPathCasePolicy::PreferExact);
    if (match != TPathCaseMatch::Exact && match != TPathCaseMatch::Resolved) continue;
    folder += u'/';
    QStringList names;
    ForEachDirEntry(folder, QStringLiteral("*.pkg"), [&](const QString& name, TDirEntryKind kind) {
      if (kind != TDirEntryKind::Folder && kind != TDirEntryKind::LinkToFolder) names.append(name);
    });
    // Directory order is not defined, and the order decides which of two records with equal times
    // is kept.
    std::sort(names.begin(), names.end());
    for (const QString& name : names) {
      bool installed = false;
      TUpdatePackagePlatformData* entry = ReadPackagePlatformFile(folder + name, list, &installed, nullptr);
      if (!entry) {
        if (failedFile) *failedFile = folder + name;
        // Entries from the files read before this one stay in the list.
        return false;
      }
      // The flag counts only in the installed folder, and a record without it does not clear a
      // mark set earlier.
      if (!pass.Known && installed) {
        entry->Installed = true;
        entry->Package->Installed = true;
      }
      if (pass.Known && params->NeverInstallNew) entry->InstallSetting = 0;
    }
  }
  return true;
}

}  // namespace uninstaller
