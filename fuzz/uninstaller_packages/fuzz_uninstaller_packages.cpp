// The installation's records that the uninstaller reads and that come from
// outside (the updater, the installer, patch databases unpacked by hand):
// installed package records, the installed-files database, the shortcut
// list and the installer's scrambled record of created folders.
//
// Every reader takes the bytes from a buffer of exactly their size, so a
// read beyond them is caught; counts are checked against the bytes left
// and the database's nesting is bounded, so a small input never makes a
// large allocation or a deep recursion. What the database and the shortcut
// list read is written again and must read back to the same bytes (the
// shortcut list from its first rewrite on); a
// database that loads holds only plain names and indices of its package
// list. Package records are read twice into one list, as two files of one
// package are.
//
// Input: a mode byte (0 package record, 1 database, 2 shortcut list,
// 3 created-folders record), then the record bytes.

#include <string>

#include "fuzz_support.h"
#include "tools/uninstaller/general_read.h"
#include "tools/uninstaller/general_write.h"
#include "tools/uninstaller/install_creation_text.h"
#include "tools/uninstaller/installed_db.h"
#include "tools/uninstaller/package_platform_file.h"
#include "tools/uninstaller/shortcut_list.h"

using namespace uninstaller;

namespace {

void CheckNode(const TInstalledDirOrFile& node, int32_t packages, int32_t depth) {
  FUZZ_CHECK(depth <= kMaxInstalledTreeDepth + 1);
  if (!node.IsRoot()) {
    FUZZ_CHECK(!node.Name().isEmpty() && !node.Name().contains(u'/') && node.Name() != u"..");
  }
  for (int32_t i = 0; i < node.ReferenceCount(); ++i) {
    const int32_t index = (*node.References())[i];
    FUZZ_CHECK(index >= 0 && index < packages);
  }
  for (int32_t i = 0; i < node.ChildCount(); ++i) CheckNode(*node.Child(i), packages, depth + 1);
}

void FuzzDatabase(const std::string& bytes) {
  TInstalledDB db;
  TBytesRead reader(bytes.data(), bytes.size());
  if (!db.ReadFrom(reader)) return;
  CheckNode(db.Root(0), db.PackageCount(), 0);
  CheckNode(db.Root(1), db.PackageCount(), 0);
  TBytesWrite first;
  FUZZ_CHECK(db.WriteTo(first));
  TInstalledDB back;
  TBytesRead again(first.Bytes.data(), first.Bytes.size());
  FUZZ_CHECK(back.ReadFrom(again));
  TBytesWrite second;
  FUZZ_CHECK(back.WriteTo(second));
  FuzzCheckRewrite(first.Bytes, second.Bytes, "installed-files database");
  // Merging into itself adds no reference; pruning an unreferenced copy
  // leaves nothing.
  FUZZ_CHECK(!db.MergeFrom(back));
  back.ClearAllRefs();
  back.PruneEmpty();
  FUZZ_CHECK(back.Root(0).ChildCount() == 0 && back.Root(1).ChildCount() == 0);
}

void FuzzShortcuts(const std::string& bytes) {
  TFileShortcutDescrsList input;
  TBytesRead reader(bytes.data(), bytes.size());
  if (!ReadShortcutList(input, reader)) return;
  // Texts with broken surrogates are written as "_", so owners that
  // differed only there become one: the list is compared from its first
  // rewrite on.
  TBytesWrite normal;
  FUZZ_CHECK(WriteShortcutList(input, normal));
  TFileShortcutDescrsList list;
  TBytesRead normalReader(normal.Bytes.data(), normal.Bytes.size());
  FUZZ_CHECK(ReadShortcutList(list, normalReader));
  TBytesWrite first;
  FUZZ_CHECK(WriteShortcutList(list, first));
  TFileShortcutDescrsList back;
  TBytesRead again(first.Bytes.data(), first.Bytes.size());
  FUZZ_CHECK(ReadShortcutList(back, again));
  TBytesWrite second;
  FUZZ_CHECK(WriteShortcutList(back, second));
  FuzzCheckRewrite(first.Bytes, second.Bytes, "shortcut list");
}

void FuzzPackages(const std::string& bytes) {
  TUpdatePackageList list;
  for (int pass = 0; pass < 2; ++pass) {
    TBytesRead reader(bytes.data(), bytes.size());
    bool installed = false;
    bool wrong = false;
    TUpdatePackagePlatformData* entry = ReadPackagePlatform(reader, list, &installed, &wrong);
    if (!entry) continue;
    FUZZ_CHECK(!wrong);
    FUZZ_CHECK(entry->Package && !entry->Package->Name.isEmpty());
    FUZZ_CHECK(!PackageIdentifier(entry).isEmpty());
  }
  for (const auto& package : list.Packages) {
    int unnamed = 0;
    for (const auto& entry : package->Platforms)
      if (entry->PlatformName.isEmpty()) ++unnamed;
    // The entry for all platforms is always alone.
    FUZZ_CHECK(unnamed == 0 || package->Platforms.size() == 1);
  }
}

void FuzzCreationText(const std::string& bytes) {
  QStringList lines;
  TBytesRead reader(bytes.data(), bytes.size());
  (void)ReadInstallCreationText(reader, &lines, kInstallCreationSignature);
  FUZZ_CHECK(static_cast<size_t>(lines.size()) <= bytes.size() + 1);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSetUp();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFuzzInput in(data, size);
  const uint8_t mode = in.Byte();
  const std::string bytes = in.Rest();
  switch (mode & 3) {
    case 0: FuzzPackages(bytes); break;
    case 1: FuzzDatabase(bytes); break;
    case 2: FuzzShortcuts(bytes); break;
    default: FuzzCreationText(bytes); break;
  }
  return 0;
}
