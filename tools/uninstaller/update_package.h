#pragma once
// The installed packages, as their package platform records describe them:
// a list of packages by name, each with one entry per platform (or the one
// entry for all platforms), plus the package groups. Names of packages,
// platforms and groups are compared exactly. The records themselves are
// read by package_platform_file.h.

#include <QImage>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/file_time.h"
#include "tools/common/two_dwords_size.h"
#include "tools/uninstaller/file_location.h"
#include "tools/uninstaller/installed_auto_files.h"
#include "tools/uninstaller/multi_lang_string.h"
#include "tools/uninstaller/shortcut_list.h"
#include "tools/uninstaller/update_package_group.h"

namespace uninstaller {

class TGeneralRead;
class TUpdatePackage;
class TUpdatePackageList;

struct TUpdatePackagePlatformTarget {
  int32_t Number = 0;
  QString Path;
  int32_t SecondNumber = 0;
};

// One platform of a package.
class TUpdatePackagePlatformData {
 public:
  explicit TUpdatePackagePlatformData(TUpdatePackage* package) : Package(package) {}
  TUpdatePackagePlatformData(const TUpdatePackagePlatformData&) = delete;
  TUpdatePackagePlatformData& operator=(const TUpdatePackagePlatformData&) = delete;

  // Every target goes (the list stays, empty) and so do the lines.
  void ClearTargets();
  // The first target whose second number is 0, or null.
  const TUpdatePackagePlatformTarget* FirstTarget() const;
  // The list of the entry's package; null without a package.
  TUpdatePackageList* PackageList() const;

  std::vector<TUpdatePackagePlatformTarget> Targets;
  TUpdatePackage* Package;
  std::unique_ptr<QStringList> Lines;
  QString PlatformName;  // empty for the entry for all platforms
  TInstalledDBAutoFilesSet AutoFiles;
  bool TextsCopied = false;
  TMultiLangString Title;
  bool TitleFlag = false;
  TMultiLangString Description;
  bool DescriptionFlag = false;
  TTwoDWordsSize Sizes[2];
  FILETIME PlatformTime;
  int32_t InstallSetting = 2;
  QString FileText;
  TFileShortcutDescrsList Shortcuts;
  bool Installed = false;
  bool Updated = false;
  bool New = false;
  int32_t Year = 0;
  int32_t Month = 0;
  int32_t Day = 0;
  TFileLocation PackageFile;
  TMultiLangStrings NamedTexts;
};

class TUpdatePackage {
 public:
  explicit TUpdatePackage(TUpdatePackageList* owner, const QString& name = QString())
      : Owner(owner), Name(name) {}
  TUpdatePackage(const TUpdatePackage&) = delete;
  TUpdatePackage& operator=(const TUpdatePackage&) = delete;

  // The package part of a record, field by field; false at the first
  // failed read or for a version above 1.
  bool Read(TGeneralRead& reader);
  TUpdatePackagePlatformData* FindPlatform(const QString& name) const;
  // The entry of that platform (the package becomes platform-specific); the
  // single unnamed entry takes the name.
  TUpdatePackagePlatformData* FindOrAddPlatform(const QString& name, bool* created = nullptr);
  // The single entry for all platforms; other entries go.
  TUpdatePackagePlatformData* AllPlatformsEntry(bool* created = nullptr);
  // Every entry and the picture go; the group, icon number and
  // platform-specific flag are reset. Name, texts and time stay.
  void Clear();

  bool PlatformSpecific = false;
  std::vector<std::unique_ptr<TUpdatePackagePlatformData>> Platforms;
  TUpdatePackageList* Owner;
  QString Name;
  int32_t Value = kUnreadPackageValue;
  TMultiLangString Title;
  bool TitleFlag = false;
  TMultiLangString Description;
  bool DescriptionFlag = false;
  int32_t IconNumber = -1;
  std::unique_ptr<QImage> Picture;
  bool FurtherFlag = false;
  bool HasExtraData = false;
  TMultiLangString ExtraText;
  QString ExtraTexts[6];
  QString GroupName;
  TUpdatePackageGroup* Group = nullptr;
  FILETIME PackageTime;
  bool Installed = false;
  TMultiLangStrings NamedTexts;
};

// A list-file record of the package list: a string list (owned, may be
// absent), thirteen texts and a number. The updater keeps such records; the
// uninstaller makes none and only frees those a list holds.
struct TUpdatePackageListFile {
  static constexpr int kTextCount = 13;
  std::unique_ptr<QStringList> Lines;
  QString Texts[kTextCount];
  int32_t Number = 0;
};

class TUpdatePackageList {
 public:
  TUpdatePackageList() = default;
  TUpdatePackageList(const TUpdatePackageList&) = delete;
  TUpdatePackageList& operator=(const TUpdatePackageList&) = delete;

  TUpdatePackage* FindPackage(const QString& name) const;
  TUpdatePackage* FindOrAddPackage(const QString& name, bool* created = nullptr);
  void Clear();

  std::vector<std::unique_ptr<TUpdatePackage>> Packages;
  // Filled by nothing that reads an installation (see above); cleared with
  // the list.
  std::vector<std::unique_ptr<TUpdatePackageListFile>> ListFiles;
  TUpdatePackageGroupList Groups;
  TMultiLangStrings GlobalTexts;
  int32_t PlatformCount = 0;
};

// "<package>.<platform>" for a named entry of a platform-specific package,
// "<package>.all" otherwise; empty without a named package.
QString PackageIdentifier(const TUpdatePackagePlatformData* entry);

}  // namespace uninstaller
