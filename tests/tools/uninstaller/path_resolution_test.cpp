/*
 * Checks how a path text with macros turns into a plain path with forward slashes. The tables feed
 * ResolvePath a text, an optional set of folders and the order of two steps, replacing a leading
 * macro and folding "." and "..", then compare the path and the macro name it reports. Further
 * tests cover the helpers that split a path, replace its first part, compare folders and resolve
 * single variables. Params supplies the same three folders to the tests that need them, and tests
 * that change a folder do so on their own copy.
 */
#include "tools/uninstaller/path_resolution.h"

#include <QDir>

#include <gtest/gtest.h>

#include "tools/uninstaller/global_params.h"
#include "tools/uninstaller/shell_folders.h"

namespace uninstaller {
namespace {

// The folders end in a delimiter, yet results have no doubled one: $THIS$\Bin becomes /D/Zpx/Bin.
TGlobalParams Params() {
  TGlobalParams p;
  p.InstallDir = QStringLiteral("/D/Zpx/");
  p.UserDir = QStringLiteral("/home/u/ZpxData/");
  p.TempDir = QStringLiteral("/home/u/ZpxData/Temp/");
  return p;
}

struct Case {
  const char* text;
  bool withParams;
  bool macrosFirst;
  const char* result;
  // Stays empty for names that are replaced but not reported, such as $COMMONAPPDATA$.
  const char* macro;
};

// The step order matters when ".." follows a macro. With macros first, $ZPX$/../x becomes
// /D/Zpx/../x and then /D/x; otherwise ".." cancels the macro itself, and only x remains with no
// macro reported. $WINPROGFILES$ is replaced only in the macros-first order.
TEST(UninstallerPaths, ResolvePath) {
  const Case cases[] = {
      {"", false, false, "", ""},
      {"/Dir/", false, false, "/Dir", ""},              // a trailing delimiter does not survive
      {"C:/Dir/", false, false, "C:/Dir", ""},
      {"a/./b/../c", false, false, "a/c", ""},
      {"a\\.\\b\\..\\c", false, false, "a/c", ""},       // both delimiters
      {"../x", false, false, "../x", ""},
      {"a/../../x", false, false, "../x", ""},
      {"../../x", false, false, "../../x", ""},          // ".." after ".." stays
      {"C:/../x", false, false, "x", ""},
      {"/../x", false, false, "/x", ""},                 // never above the root
      {"/a/../../x", false, false, "/x", ""},
      {"/", false, false, "/", ""},
      {"\\\\srv\\share\\x", false, false, "//srv/share/x", ""},  // network path keeps both
      {"$ZPX$/../x", true, true, "/D/x", "$ZPX$"},
      {"$ZPX$/../x", true, false, "x", ""},              // ".." removes the macro first
      {"$ZPX$/Bin/../x", true, true, "/D/Zpx/x", "$ZPX$"},
      {"$ZPX$/Bin/../x", true, false, "/D/Zpx/x", "$ZPX$"},
      {"$THIS$\\Bin", true, false, "/D/Zpx/Bin", "$THIS$"},
      {"$INI$/Zpx.ini", true, false, "/home/u/ZpxData/Zpx.ini", "$INI$"},
      {"$TEMP$/a", true, false, "/home/u/ZpxData/Temp/a", "$TEMP$"},
      {"$zpx$/x", true, true, "$zpx$/x", ""},            // letter case counts
      {"x/$ZPX$", true, true, "x/$ZPX$", ""},            // only the first part
      {"$ZPX$/x", false, true, "$ZPX$/x", ""},           // no parameter set
      {"$WINPROGFILES$/x", true, false, "$WINPROGFILES$/x", ""},
      {"$WINPROGFILES$/x", true, true, "/opt/x", ""},
      {"$COMMONAPPDATA$/x", false, true, "/var/lib/x", ""},
      {"[[(]]a[[)]]", true, false, "[a]", ""},
      {"[[(]]a[[)]]", false, false, "[[(]]a[[)]]", ""},
  };
  const TGlobalParams params = Params();
  for (const Case& c : cases) {
    // The starting text shows that the call clears the output when there is no macro to report.
    QString macro = QStringLiteral("junk");
    EXPECT_EQ(ResolvePath(QString::fromUtf8(c.text), c.withParams ? &params : nullptr, &macro,
                          c.macrosFirst),
              QString::fromUtf8(c.result))
        << c.text << (c.macrosFirst ? " macros first" : "");
    EXPECT_EQ(macro, QString::fromUtf8(c.macro)) << c.text;
  }
}

TEST(UninstallerPaths, SystemTempFolderMacro) {
  const QString temp = QDir::tempPath();
  // This macro needs neither parameters nor an output for its name, so both pointers may be null
  // here.
  EXPECT_EQ(ResolvePath(QStringLiteral("$WINTEMP$/x"), nullptr, nullptr, true), temp + "/x");
  const TGlobalParams params = Params();
  QString macro;
  EXPECT_EQ(ResolvePath(QStringLiteral("$WINTEMP$/x"), &params, &macro, false), temp + "/x");
  EXPECT_EQ(macro, QStringLiteral("$WINTEMP$"));
}

TEST(UninstallerPaths, PathConstants) {
  TGlobalParams params = Params();
  // Entries have the form name=value. The value may use backslashes and end in one: $Win$\y gives
  // E:/Store/y.
  params.PathConsts = std::make_unique<QStringList>(
      QStringList{QStringLiteral("Data=/E/Store"), QStringLiteral("Empty="),
                  QStringLiteral("Win=E:\\Store\\")});
  struct {
    const char* text;
    const char* result;
  } cases[] = {
      {"$Data$/y", "/E/Store/y"}, {"$data$/y", "/E/Store/y"},  // names ignore case
      {"$Win$\\y", "E:/Store/y"},  {"$$/y", "$$/y"},
      {"$Data/y", "$Data/y"},      {"$Empty$/y", "$Empty$/y"},  // no value: unchanged
      {"$None$/y", "$None$/y"},
  };
  for (const auto& c : cases) {
    QString macro = QStringLiteral("junk");
    EXPECT_EQ(ResolvePath(QString::fromUtf8(c.text), &params, &macro, true),
              QString::fromUtf8(c.result))
        << c.text;
    EXPECT_EQ(macro, QString()) << c.text;
  }
}

TEST(UninstallerPaths, EmptyFolderRemovesTheMacro) {
  TGlobalParams params = Params();
  params.TempDir.clear();
  // An empty folder leaves no leading slash behind, so the result is a relative path.
  EXPECT_EQ(ResolvePath(QStringLiteral("$TEMP$/a/b"), &params, nullptr, true), QStringLiteral("a/b"));
  params.InstallDir = QStringLiteral("/");
  EXPECT_EQ(ResolvePath(QStringLiteral("$ZPX$/a"), &params, nullptr, true), QStringLiteral("/a"));
}

TEST(UninstallerPaths, ReplaceFirstPathPart) {
  QStringList parts{QStringLiteral("$X$"), QStringLiteral("y")};
  // The leading slash of /a/b/ becomes an empty first part, which marks the path as absolute,
  // while the trailing slash adds no part.
  ReplaceFirstPathPart(parts, QStringLiteral("/a/b/"));
  EXPECT_EQ(parts, (QStringList{QString(), QStringLiteral("a"), QStringLiteral("b"),
                                QStringLiteral("y")}));
  EXPECT_EQ(PathParts(QStringLiteral("a//b/")),
            (QStringList{QStringLiteral("a"), QString(), QStringLiteral("b")}));
}

// Letter case is ignored and whole parts are compared, so /opt/AB is not inside /opt/A. Since ".."
// is left alone, a caller has to resolve its paths first if they may contain it.
TEST(UninstallerPaths, SameOrSubfolder) {
  struct {
    const char* folder;
    const char* path;
    bool result;
  } cases[] = {
      {"/opt/A", "/opt/a/b", true},
      {"/opt/A/", "/opt/a", true},
      {"/opt/A", "/opt/AB", false},
      {"/opt/A/B", "/opt/A", false},
      {"/opt/A", "/opt/A/../B", true},  // nothing is normalised
  };
  for (const auto& c : cases)
    EXPECT_EQ(IsSameOrSubfolder(QString::fromUtf8(c.folder), QString::fromUtf8(c.path)), c.result)
        << c.folder << " " << c.path;
}

TEST(UninstallerPaths, SlashesAndVariables) {
  EXPECT_EQ(SlashesToBackslashes(QStringLiteral("a/b/c")), QStringLiteral("a\\b\\c"));
  const TGlobalParams params = Params();
  EXPECT_EQ(ResolveVariable(&params, QString(), true), QString());
  // A text that does not start with $ gives an empty result rather than the text itself.
  EXPECT_EQ(ResolveVariable(&params, QStringLiteral("ZPX$/x"), true), QString());
  EXPECT_EQ(ResolveVariable(&params, QStringLiteral("$ZPX$/x"), true), QStringLiteral("/D/Zpx/x"));
  EXPECT_EQ(ResolveVariable(&params, QStringLiteral("$RANDOM"), true).size(), 32);
  EXPECT_EQ(ExpandWithParams(&params, QStringLiteral("$INI$\\a"), false),
            QStringLiteral("/home/u/ZpxData/a"));
}

}  // namespace
}  // namespace uninstaller
