// Link files (".pth") met by the library window's link commands: any link
// a user chooses reads without harm; replacing an object by a link to where
// it leads writes and deletes only inside the library folder, never the
// files the link names elsewhere; the link written reads back to a target
// that writes the same bytes again; the standard mark switches on and off.
//
// Input: the bytes of the link file the user chooses.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <string>

#include "foundation/library_links.h"
#include "foundation/program_folders.h"
#include "fuzz_support.h"
#include "library/library_link_commands.h"

namespace {

const char* const kFuzzOutsideFiles[] = {"outside/Victim.blk", "outside/Victim.i16", "outside/Victim.pth",
                                         "outside/Victim.std"};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSetUp();
  ProgramFolders.BlockLibrary.SetUnicode(FuzzScratchFolder() + QStringLiteral("lib/"));
  ProgramFolders.BlockPanel.SetUnicode(FuzzScratchFolder() + QStringLiteral("panel/"));
  QDir().mkpath(FuzzScratchFolder() + QStringLiteral("lib/Page"));
  QDir().mkpath(FuzzScratchFolder() + QStringLiteral("panel"));
  QDir().mkpath(FuzzScratchFolder() + QStringLiteral("outside"));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFuzzInput in(data, size);
  const std::string bytes = in.Rest();
  for (const char* name : kFuzzOutsideFiles) FuzzWriteFile(QString::fromLatin1(name), "theirs");
  const QString object = FuzzWriteFile(QStringLiteral("lib/Page/Obj.blk"), "own");
  FuzzWriteFile(QStringLiteral("lib/Page/Obj.i16"), "theirs");
  QFile::remove(FuzzScratchFolder() + QStringLiteral("lib/Page/Obj.pth"));
  const QString chosen = FuzzWriteFile(QStringLiteral("lib/Page/Chosen.pth"), bytes);

  const QString named = LibraryLinkTextTarget(QByteArray::fromStdString(bytes));
  const QString target = LinkChoiceTarget(chosen);
  FUZZ_CHECK(target.isEmpty() || QFileInfo(target).isFile());
  if (!named.isEmpty()) {
    // A link written for the target reads back to one that writes the same.
    const std::string written = LibraryLinkFileBytes(named);
    const QString again = LibraryLinkTextTarget(QByteArray::fromStdString(written));
    FuzzCheckRewrite(written, LibraryLinkFileBytes(again), "a link file");
  }
  const TLinkCommandResult result = ReplaceLibraryObjectWithLink(object, target);
  if (result == TLinkCommandResult::Done) {
    // The same file, though the link may name it in a plainer form.
    const QString canonical = QFileInfo(target).canonicalFilePath();
    FUZZ_CHECK(!canonical.isEmpty() && QFileInfo(ResolveLibraryLink(object)).canonicalFilePath() == canonical);
    FUZZ_CHECK(!QFileInfo::exists(object));
    FUZZ_CHECK(QFileInfo(target).isFile());
  } else {
    FUZZ_CHECK(FuzzReadFile(object) == "own");
  }
  for (const char* name : kFuzzOutsideFiles)
    FUZZ_CHECK(FuzzReadFile(FuzzScratchFolder() + QString::fromLatin1(name)) == "theirs");

  bool standard = false;
  FUZZ_CHECK(ToggleLibraryStandardMark(object, false, &standard) == TLinkCommandResult::Done && standard);
  FUZZ_CHECK(ToggleLibraryStandardMark(object, false, &standard) == TLinkCommandResult::Done && !standard);
  return 0;
}
