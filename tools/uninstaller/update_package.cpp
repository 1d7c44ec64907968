/*
 * Keeps the installed packages in memory as an owning tree: the list owns its packages, a package
 * owns its platform entries, and plain pointers lead back from entry to package to list.
 * TUpdatePackage::Read fills a package from a record, while FindOrAddPackage, FindOrAddPlatform
 * and AllPlatformsEntry shape the tree. Lookups are linear and the first match wins. Pointers they
 * return survive later additions, since the vectors hold unique_ptr, but end when their element is
 * erased or the list is cleared.
 */
#include "tools/uninstaller/update_package.h"

#include "tools/uninstaller/general_read.h"

namespace uninstaller {

void TUpdatePackagePlatformData::ClearTargets() {
  Targets.clear();
  Lines.reset();
}

const TUpdatePackagePlatformTarget* TUpdatePackagePlatformData::FirstTarget() const {
  for (const TUpdatePackagePlatformTarget& target : Targets)
    if (target.SecondNumber == 0) return &target;
  return nullptr;
}

TUpdatePackageList* TUpdatePackagePlatformData::PackageList() const {
  return Package ? Package->Owner : nullptr;
}

// Fields are stored as they are read, so a false return leaves the package partly filled, perhaps
// already with its new name.
bool TUpdatePackage::Read(TGeneralRead& reader) {
  uint32_t version = 0;
  if (!reader.ReadU32(version) || version > 1) return false;
  if (!reader.ReadString(Name) || !reader.ReadString(GroupName) ||
      !reader.ReadBool(PlatformSpecific))
    return false;
  uint32_t number = 0;
  if (!reader.ReadU32(number)) return false;
  Value = static_cast<int32_t>(number);
  if (!Title.Read(reader) || !reader.ReadBool(TitleFlag) || !Description.Read(reader) ||
      !reader.ReadBool(DescriptionFlag) || !reader.ReadBool(FurtherFlag))
    return false;
  uint8_t extra = 0;
  if (!reader.ReadAll(&extra, 1)) return false;
  HasExtraData = extra != 0;
  if (HasExtraData) {
    if (!ExtraText.Read(reader)) return false;
    for (QString& text : ExtraTexts)
      if (!reader.ReadString(text)) return false;
  }
  if (!reader.ReadU32(number)) return false;
  // The 32 bits are taken as signed: 0xFFFFFFFF becomes -1, the value IconNumber also has before
  // reading and after Clear.
  IconNumber = static_cast<int32_t>(number);
  if (!reader.ReadBitmap(&Picture) || !reader.ReadU32(PackageTime.dwLowDateTime) ||
      !reader.ReadU32(PackageTime.dwHighDateTime))
    return false;
  if (version == 1) {
    // Tagged texts this program does not use, ended by a tag of 0.
    for (;;) {
      uint32_t tag = 0;
      if (!reader.ReadU32(tag)) return false;
      if (tag == 0) break;
      QString dropped;
      if (!reader.ReadString(dropped)) return false;
    }
  }
  return true;
}

TUpdatePackagePlatformData* TUpdatePackage::FindPlatform(const QString& name) const {
  for (const auto& entry : Platforms)
    if (entry->PlatformName == name) return entry.get();
  return nullptr;
}

TUpdatePackagePlatformData* TUpdatePackage::FindOrAddPlatform(const QString& name, bool* created) {
  // Set even when the entry already exists, because PackageIdentifier uses the platform name only
  // with this flag.
  PlatformSpecific = true;
  if (TUpdatePackagePlatformData* entry = FindPlatform(name)) {
    if (created) *created = false;
    return entry;
  }
  if (created) *created = true;
  // A lone unnamed entry is renamed in place and keeps its targets and texts; `created` is true
  // although no object was made.
  if (Platforms.size() == 1 && Platforms.front()->PlatformName.isEmpty()) {
    Platforms.front()->PlatformName = name;
    return Platforms.front().get();
  }
  Platforms.push_back(std::make_unique<TUpdatePackagePlatformData>(this));
  Platforms.back()->PlatformName = name;
  return Platforms.back().get();
}

TUpdatePackagePlatformData* TUpdatePackage::AllPlatformsEntry(bool* created) {
  PlatformSpecific = false;
  if (!Platforms.empty()) {
    // Whichever entry is first survives with its contents; pointers to the others end here.
    Platforms.erase(Platforms.begin() + 1, Platforms.end());
    TUpdatePackagePlatformData* entry = Platforms.front().get();
    // Reports true when a named entry was turned into the common one, false when it was unnamed
    // already.
    if (created) *created = !entry->PlatformName.isEmpty();
    entry->PlatformName.clear();
    return entry;
  }
  if (created) *created = true;
  Platforms.push_back(std::make_unique<TUpdatePackagePlatformData>(this));
  return Platforms.back().get();
}

void TUpdatePackage::Clear() {
  for (auto& entry : Platforms) entry->ClearTargets();
  Platforms.clear();
  Picture.reset();
  Group = nullptr;
  IconNumber = -1;
  PlatformSpecific = false;
}

TUpdatePackage* TUpdatePackageList::FindPackage(const QString& name) const {
  for (const auto& package : Packages)
    if (package->Name == name) return package.get();
  return nullptr;
}

TUpdatePackage* TUpdatePackageList::FindOrAddPackage(const QString& name, bool* created) {
  if (TUpdatePackage* package = FindPackage(name)) {
    if (created) *created = false;
    return package;
  }
  if (created) *created = true;
  Packages.push_back(std::make_unique<TUpdatePackage>(this, name));
  return Packages.back().get();
}

void TUpdatePackageList::Clear() {
  // Packages go before Groups, as they may hold plain pointers to groups owned there.
  for (auto& package : Packages) package->Clear();
  Packages.clear();
  ListFiles.clear();
  Groups.Clear();
  GlobalTexts.Clear();
  PlatformCount = 0;
}

QString PackageIdentifier(const TUpdatePackagePlatformData* entry) {
  if (!entry || !entry->Package || entry->Package->Name.isEmpty()) return QString();
  const TUpdatePackage& package = *entry->Package;
  // Both conditions count: entry "x" of package "P" gives "P.x", but "P.all" once PlatformSpecific
  // is false.
  const bool named = !entry->PlatformName.isEmpty() && package.PlatformSpecific;
  return package.Name + u'.' + (named ? entry->PlatformName : QStringLiteral("all"));
}

}  // namespace uninstaller
