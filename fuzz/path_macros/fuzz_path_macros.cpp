// Stored file names as schemes, block descriptions and settings hold them:
// path macros, backslashes, relative parts and "..", expanded to native
// paths and collapsed back to the stored form, against the program's folders
// (all inside the fuzzer's scratch folder) and a scheme's folder. A full path
// stored again reads back as itself.
//
// Input: an options byte, a base folder (ended by a 0 byte), a language
// (ended by a 0 byte), then the stored name.

#include <QString>

#include <string>

#include "foundation/path_macros.h"
#include "foundation/shell_services.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSetUp();
  SchemeFilePath.Folder.SetUnicode(FuzzScratchFolder() + QStringLiteral("scheme/"));
  SchemeFilePath.FileName.SetUnicode(FuzzScratchFolder() + QStringLiteral("scheme/a.zpx"));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFuzzInput in(data, size);
  const uint8_t options = in.Byte();
  const QString base = QString::fromUtf8(in.Text());
  const std::string language = in.Text();
  const QString name = QString::fromUtf8(in.Rest());
  const bool expand = (options & 1) != 0;
  const bool absolute = (options & 2) != 0;
  const char* lang = (options & 4) ? language.c_str() : nullptr;

  bool found = false;
  const QString expanded = ExpandPathMacros(name, base, expand, lang, &found, absolute);
  FUZZ_CHECK(!expanded.contains(u'\\'));
  ExpandPathMacrosPreferUser(name, base, expand, lang, &found, absolute);
  const QString full = ExpandPath(name);
  FUZZ_CHECK(!full.contains(u'\\'));
  ExpandPathAsSpelled(name);
  ExpandFileNameRelative(name, base);

  CollapsePathMacros(expanded, (options & 8) != 0, base, (options & 16) != 0);
  // A stored name read as a full path, stored again and read back, is the
  // same path. (A name that stays relative, such as "a\..\b" without a
  // base, is read against no folder at all: not compared.)
  if (full.startsWith(u'/')) {
    const QString restored = CollapsePathMacros(full, false, QString(), (options & 128) != 0);
    FuzzCheckRewrite(full.toStdString(), ExpandPath(restored).toStdString(),
                     "a stored file name");
  }
  const QString stored = CollapseSettingsOrProgramFolder(full, (options & 32) != 0, (options & 64) != 0);
  ExpandPath(stored);

  const QString normal = NormalizePath(name);
  FUZZ_CHECK(!normal.contains(u'\\'));
  FUZZ_CHECK(ParentFolder(name).size() <= name.size());
  JoinRelativePath(base, name);
  FUZZ_CHECK(ToNativeSeparators(ToStoredSeparators(normal)) == normal);
  IncludeTrailingDelimiter(name);
  QString replaced;
  const QString& macro = PathMacroText(static_cast<TPathMacro>(options % kPathMacroCount));
  if (ReplaceLeadingMacro(name, macro, base, &replaced))
    FUZZ_CHECK(replaced == base + name.mid(macro.size()));
  return 0;
}
