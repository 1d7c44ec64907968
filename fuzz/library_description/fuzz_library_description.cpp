// The text files of a block library, which come with libraries from
// anywhere: an object's description with its help and example directives,
// its visibility lists, a folder's order list and display name, a link, and
// a panel configuration file, each read from a file in the scratch folder.
// A display name read writes a file that reads back to the same name.
//
// Input: a kind byte (which file the rest becomes), a configuration id
// (ended by a 0 byte), then the file's bytes.

#include <QDir>
#include <QFile>
#include <QString>

#include <cctype>
#include <string>

#include "foundation/library_links.h"
#include "foundation/program_folders.h"
#include "fuzz_support.h"
#include "library/block_panel_configs.h"
#include "library/library_display_names.h"
#include "library/library_order_lists.h"
#include "library/object_description.h"
#include "library/object_visibility.h"
#include "library/panel_folder_scan.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSetUp();
  ProgramFolders.BlockLibrary.SetUnicode(FuzzScratchFolder() + QStringLiteral("lib/"));
  ProgramFolders.BlockPanel.SetUnicode(FuzzScratchFolder() + QStringLiteral("lib/"));
  QDir().mkpath(FuzzScratchFolder() + QStringLiteral("lib/Page"));
  QDir().mkpath(FuzzScratchFolder() + QStringLiteral("names"));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFuzzInput in(data, size);
  const uint8_t kind = in.Byte();
  const QString id = QString::fromUtf8(in.Text()).toLower();
  const std::string bytes = in.Rest();
  const char* const names[] = {"lib/Page/Obj.txt", "lib/Page/Obj.cfg", "lib/Page/order.lst",
                               "lib/Page/libname.lst", "lib/Page/Obj.pth", "lib/std_x.cfn"};
  const QString file = FuzzWriteFile(QString::fromLatin1(names[kind % 6]), bytes);
  const QString object = FuzzScratchFolder() + QStringLiteral("lib/Page/Obj.blk");
  FuzzWriteFile(QStringLiteral("lib/Page/Obj.blk"), "x");

  QStringList raw, directives;
  const std::string text = ReadObjectDescription(object, QString(), &raw, &directives);
  FUZZ_CHECK(text.empty() || !std::isspace(static_cast<unsigned char>(text.back())));
  FUZZ_CHECK(directives.size() <= raw.size());
  GetHelpLink(&directives);
  GetExampleLink(&directives);
  ShowObjectHelp(object, true);
  IsObjectVisibleInConfig(object, ResolveLibraryLink(object), id);
  QStringList order;
  ReadOrderListFor(FuzzScratchFolder() + QStringLiteral("lib/Page"), id, &order);
  const QString displayName = ReadLibraryDisplayName(FuzzScratchFolder() + QStringLiteral("lib/Page"));
  FUZZ_CHECK(displayName.size() <= 80);
  // A display name read is written for another folder and reads back as
  // itself.
  const QString other = FuzzScratchFolder() + QStringLiteral("names");
  if (!displayName.isEmpty()) {
    FUZZ_CHECK(WriteLibraryDisplayName(other, displayName));
    const QString back = ReadLibraryDisplayName(other);
    FuzzCheckRewrite(displayName.toStdString(), back.toStdString(), "a library display name");
  }
  TBlockPanelConfigList configs;
  configs.Load(FuzzScratchFolder() + QStringLiteral("lib"));
  TPanelScanOptions options;
  options.Masks = PanelObjectMasks();
  options.ConfigurationId = id;
  QStringList objects;
  ScanPanelFolders(FuzzScratchFolder() + QStringLiteral("lib/Page"), objects, options);
  QFile::remove(file);
  return 0;
}
