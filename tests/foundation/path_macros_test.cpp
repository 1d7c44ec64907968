// Path macros: expansion to native paths, collapsing to the stored form,
// normalising and joining, relative names and case lookup.

#include <gtest/gtest.h>

#include <QDir>

#include <unistd.h>

#include "foundation/path_macros.h"
#include "program_folders_fixture.h"

namespace {

// Gives every macro folder a distinct place so that a wrong table row shows.
class PathMacrosTest : public ProgramFoldersFixture {
 protected:
  // The base SetUp runs first because the paths below are built from root_ and program_, which
  // come from the base fixture.
  void SetUp() override {
    ProgramFoldersFixture::SetUp();
    // The system temporary folder of its own, so that it does not contain
    // every other folder of the test.
    savedTmpDir_ = qgetenv("TMPDIR");
    // qgetenv gives an empty array both for an unset variable and for one set to nothing, so this
    // flag is what lets TearDown choose between restoring and unsetting.
    hadTmpDir_ = qEnvironmentVariableIsSet("TMPDIR");
    ASSERT_TRUE(QDir().mkpath(root_ + "systmp"));
    // On Unix QDir::tempPath() reads TMPDIR, so from here on the folder expected for $WINTEMP$ is
    // systmp and not the machine's shared temporary folder.
    qputenv("TMPDIR", QFile::encodeName(root_ + "systmp"));
    data_ = root_ + QStringLiteral("data/");
    ProgramFolders.Doc.SetUnicode(program_ + QStringLiteral("Doc/"));
    ProgramFolders.DocLanguage.SetUnicode(data_ + QStringLiteral("doclang/"));
    ProgramFolders.Samples.SetUnicode(data_ + QStringLiteral("samples/"));
    ProgramFolders.SamplesLanguage.SetUnicode(data_ + QStringLiteral("sampleslang/"));
    ProgramFolders.BlockPanel.SetUnicode(data_ + QStringLiteral("panel/"));
    ProgramFolders.BlockLibrary.SetUnicode(data_ + QStringLiteral("lib/"));
    ProgramFolders.Models.SetUnicode(data_ + QStringLiteral("models/"));
    ProgramFolders.Temp.SetUnicode(data_ + QStringLiteral("temp/"));
    ProgramFolders.Templates.SetUnicode(data_ + QStringLiteral("templates/"));
    ProgramFolders.InterfaceLanguage.SetUnicode(data_ + QStringLiteral("curlang/"));
    SetScheme(root_ + QStringLiteral("work/s.zpx"));
  }
  void TearDown() override {
    if (hadTmpDir_) {
      qputenv("TMPDIR", savedTmpDir_);
    } else {
      qunsetenv("TMPDIR");
    }
    ProgramFoldersFixture::TearDown();
  }
  QString data_;
  QByteArray savedTmpDir_;
  bool hadTmpDir_ = false;
};

// Pairs a macro with the exact text PathMacroText must return for it, both dollar signs and the
// closing backslash included.
struct MacroRow {
  TPathMacro macro;
  const char16_t* text;
};

// The order of the rows matters: EveryMacroExpandsToItsFolderAsANativePath compares row i with
// expected[i], so a new macro needs its entry at the same index in both arrays.
constexpr MacroRow kMacros[] = {
    {TPathMacro::Dll, u"$DLL$\\"},         {TPathMacro::Doc, u"$DOC$\\"},
    {TPathMacro::DocLang, u"$DOCLANG$\\"}, {TPathMacro::Samples, u"$SAMPLES$\\"},
    {TPathMacro::SamplesLang, u"$SAMPLESLANG$\\"}, {TPathMacro::Panel, u"$PANEL$\\"},
    {TPathMacro::Lib, u"$LIB$\\"},         {TPathMacro::Ini, u"$INI$\\"},
    {TPathMacro::Models, u"$MODELS$\\"},   {TPathMacro::Temp, u"$TEMP$\\"},
    {TPathMacro::WinTemp, u"$WINTEMP$\\"}, {TPathMacro::ZpxInclude, u"$ZPXINCLUDE$\\"},
    {TPathMacro::Templates, u"$TEMPLATES$\\"}, {TPathMacro::Zpx, u"$ZPX$\\"},
    {TPathMacro::CurLang, u"$CURLANG$\\"}, {TPathMacro::Scheme, u"$SCHEME$\\"},
};

TEST_F(PathMacrosTest, EveryMacroExpandsToItsFolderAsANativePath) {
  const QString expected[] = {
      program_ + "Dll/",       program_ + "Doc/",     data_ + "doclang/",  data_ + "samples/",
      data_ + "sampleslang/",  data_ + "panel/",      data_ + "lib/",      settings_,
      data_ + "models/",       data_ + "temp/",       QDir::tempPath() + "/", program_ + "Include/",
      data_ + "templates/",    program_,              data_ + "curlang/",  root_ + "work/",
  };
  // Breaks the build when kPathMacroCount changes without a matching row in kMacros.
  static_assert(std::size(kMacros) == kPathMacroCount);
  for (size_t i = 0; i < std::size(kMacros); ++i) {
    const QString macro = QString::fromUtf16(kMacros[i].text);
    SCOPED_TRACE(macro.toStdString());
    EXPECT_EQ(PathMacroText(kMacros[i].macro), macro);
    bool found = false;
    // The stored text uses backslashes and the result uses slashes. For the first row,
    // $DLL$\sub\f.txt loses the macro with its backslash, gains program_ + "Dll/", and the rest
    // becomes sub/f.txt.
    EXPECT_EQ(ExpandPathMacros(macro + "sub\\f.txt", QString(), true, nullptr, &found, true),
              expected[i] + "sub/f.txt");
    EXPECT_TRUE(found);
  }
}

TEST_F(PathMacrosTest, OnlyTheExactMacroWithItsBackslashCounts) {
  // Not macros: they are plain relative names, taken against the scheme's folder.
  const QString work = root_ + "work/";
  // The scheme's folder has to exist here, because ExpandPathMacros joins a name with a folder
  // part to an existing base but not to a missing one.
  QDir().mkpath(work);
  // Each row breaks one part of the match: no backslash after the closing dollar, lower case, a
  // slash in place of the backslash, nothing after the dollar, and an unknown name.
  const struct {
    const char* text;
    QString expected;
  } rows[] = {
      {"$DLL$m.so", work + "$DLL$m.so"},
      {"$dll$\\m.so", work + "$dll$/m.so"},
      {"$DLL$/m.so", work + "$DLL$/m.so"},
      {"$DLL$", work + "$DLL$"},
      {"$NOSUCH$\\m.so", work + "$NOSUCH$/m.so"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    // Starts as true, so the check below proves that the call writes false and does not merely
    // leave the flag alone.
    bool found = true;
    EXPECT_EQ(ExpandPathMacros(QString::fromUtf8(row.text), QString(), true, nullptr, &found, true),
              row.expected);
    EXPECT_FALSE(found);
  }
  // With expansion off even a real macro is just a name.
  bool found = true;
  // Unlike the rows above, the name is not joined to the scheme's folder either; just its
  // separators change.
  EXPECT_EQ(ExpandPathMacros("$DLL$\\m.so", QString(), false, nullptr, &found, false),
            "$DLL$/m.so");
  EXPECT_FALSE(found);
}

// The language argument has three outcomes: a name picks that folder under Interface/Language, an
// empty string picks the program folder itself, and null falls back to
// ProgramFolders.InterfaceLanguage, which SetUp points at curlang.
TEST_F(PathMacrosTest, LanguageArgumentChoosesTheCurLangFolder) {
  EXPECT_EQ(ExpandPathMacros("$CURLANG$\\a.txt", QString(), true, "English", nullptr, true),
            program_ + "Interface/Language/English/a.txt");
  EXPECT_EQ(ExpandPathMacros("$CURLANG$\\a.txt", QString(), true, "", nullptr, true),
            program_ + "a.txt");
  EXPECT_EQ(ExpandPathMacros("$CURLANG$\\a.txt", QString(), true, nullptr, nullptr, true),
            data_ + "curlang/a.txt");
}

// A new scheme and no scheme at all give the macro the same folder. Plain relative names do tell
// the two states apart: with a new scheme they stay relative, with no scheme they go to the
// program folder.
TEST_F(PathMacrosTest, SchemeMacroUsesTheProgramFolderWithoutASchemeFile) {
  SetNewScheme();
  EXPECT_EQ(ExpandPath("$SCHEME$\\x.dat"), program_ + "x.dat");
  SchemeFilePath = TSchemeFilePath();  // no scheme open at all
  EXPECT_EQ(ExpandPath("$SCHEME$\\x.dat"), program_ + "x.dat");
}

// The first name leaves data_ + "temp/" by one step and lands in data_. In the second the single
// dot is dropped and the step up cancels sub, so the result stays inside temp.
TEST_F(PathMacrosTest, StepsUpOutOfAMacroFolder) {
  EXPECT_EQ(ExpandPath("$TEMP$\\..\\x"), data_ + "x");
  EXPECT_EQ(ExpandPath("$TEMP$\\sub\\.\\..\\x"), data_ + "temp/x");
}

TEST_F(PathMacrosTest, RelativeNamesResolveAgainstAnExplicitFolderOnly) {
  // The working directory is recorded here and compared at the end, which proves that resolving
  // relative names does not change it for the rest of the process.
  char before[4096];
  ASSERT_NE(getcwd(before, sizeof(before)), nullptr);
  const QString work = root_ + "work/";
  QDir().mkpath(work);

  EXPECT_EQ(ExpandPath("sub\\f.txt"), work + "sub/f.txt");
  EXPECT_EQ(ExpandPath("..\\f.txt"), root_ + "f.txt");
  // A base folder passed in takes the place of the scheme's folder, which is used when the
  // argument is empty.
  EXPECT_EQ(ExpandPathMacros("f.txt", data_, true, nullptr, nullptr, true), data_ + "f.txt");
  EXPECT_EQ(ExpandPath("/abs/./f.txt"), "/abs/f.txt");

  // No scheme file: the program folder.
  SchemeFilePath = TSchemeFilePath();
  EXPECT_EQ(ExpandPath("f.txt"), program_ + "f.txt");

  // A new scheme's made-up name has no folder: relative names stay relative.
  SetNewScheme();
  EXPECT_EQ(ExpandPath("f.txt"), "f.txt");
  EXPECT_EQ(ExpandPath("sub\\.\\f.txt"), "sub/f.txt");

  // A base folder that does not exist: only a bare name is joined to it.
  const QString missing = root_ + "missing/";
  EXPECT_EQ(ExpandPathMacros("f.txt", missing, true, nullptr, nullptr, true), missing + "f.txt");
  // ExpandFileNameRelative behaves differently: it completes a name with a folder part even when
  // the base is missing.
  EXPECT_EQ(ExpandPathMacros("d\\f.txt", missing, true, nullptr, nullptr, true), "d/f.txt");

  char after[4096];
  ASSERT_NE(getcwd(after, sizeof(after)), nullptr);
  EXPECT_STREQ(before, after);
}

TEST_F(PathMacrosTest, NameNotFoundAsSpelledIsLookedUpIgnoringCase) {
  const QString dll = program_ + "Dll/";
  ASSERT_TRUE(WriteFile(dll + "Model.so"));
  EXPECT_EQ(ExpandPath("$DLL$\\MODEL.SO"), dll + "Model.so");
  EXPECT_EQ(ExpandPath("$DLL$\\model.so"), dll + "Model.so");
  // Spelled exactly: taken as it is even when another spelling exists too.
  ASSERT_TRUE(WriteFile(dll + "model.so"));
  // Model.so and model.so have to be two separate files at this point, so the test relies on a
  // case-sensitive file system.
  EXPECT_EQ(ExpandPath("$DLL$\\model.so"), dll + "model.so");
  // Missing in every spelling: as written.
  EXPECT_EQ(ExpandPath("$DLL$\\Other.so"), dll + "Other.so");
  // Only the last component is looked up.
  EXPECT_EQ(ExpandPath("$ZPX$\\dll\\Model.so"), program_ + "dll/Model.so");
}

// If a name to write were looked up ignoring case, saving model.so would land on the existing
// Model.so. Both ExpandPathAsSpelled and ExpandPathMacrosForWriting therefore keep the spelling
// they are given, while ExpandPath still does the lookup.
TEST_F(PathMacrosTest, NamesToWriteAreNeverRedirectedToAnotherCase) {
  const QString dll = program_ + "Dll/";
  ASSERT_TRUE(WriteFile(dll + "Model.so"));
  for (const char* stored : {"$DLL$\\model.so", "$DLL$\\MODEL.SO"}) {
    const QString spelled = dll + QString::fromUtf8(stored + 6);
    EXPECT_EQ(ExpandPathAsSpelled(stored), spelled) << stored;
    EXPECT_EQ(ExpandPathMacrosForWriting(stored, QString(), true, nullptr, nullptr, true), spelled)
        << stored;
    // Reading still finds the file in its other spelling.
    EXPECT_EQ(ExpandPath(stored), dll + "Model.so") << stored;
  }
}

TEST_F(PathMacrosTest, CollapsesEachFolderToItsMacroInStoredForm) {
  // $CURLANG$ has no row because its folder is not collapsed to a macro;
  // CollapsingLeavesUnknownPathsNormalised shows it stored as a full path.
  const struct {
    QString folder;
    const char* macro;
  } rows[] = {
      {program_ + "Dll/", "$DLL$\\"},       {program_ + "Doc/", "$DOC$\\"},
      {data_ + "doclang/", "$DOCLANG$\\"},  {data_ + "samples/", "$SAMPLES$\\"},
      {data_ + "sampleslang/", "$SAMPLESLANG$\\"}, {data_ + "panel/", "$PANEL$\\"},
      {data_ + "lib/", "$LIB$\\"},          {data_ + "models/", "$MODELS$\\"},
      {data_ + "temp/", "$TEMP$\\"},        {QDir::tempPath() + "/", "$WINTEMP$\\"},
      {program_ + "Include/", "$ZPXINCLUDE$\\"}, {data_ + "templates/", "$TEMPLATES$\\"},
      {root_ + "work/", "$SCHEME$\\"},      {settings_, "$INI$\\"},
      {program_, "$ZPX$\\"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.macro);
    // The last argument prefers the settings folder. With false the $INI$ row would be stored
    // under $ZPX$, since the settings folder lies inside the program folder.
    const QString stored = CollapsePathMacros(row.folder + "sub/f.txt", false, QString(), true);
    EXPECT_EQ(stored, QString::fromUtf8(row.macro) + "sub\\f.txt");
    // Collapsing and expanding have to be inverses, or a saved reference would point at another
    // file after loading.
    EXPECT_EQ(ExpandPath(stored), row.folder + "sub/f.txt");
  }
}

// Delimiters right after a folder survive the stored form: what a full
// path is stored as reads back as that path, and stored again the same.
TEST_F(PathMacrosTest, DelimitersAfterAFolderReadBackAsTheyWere) {
  // When the text after the folder begins with a delimiter, one extra backslash is stored. "Doc/"
  // leaves nothing over and is stored with the macro's own backslash. "Doc//" leaves one slash,
  // stored as that backslash plus two, and "Doc///" leaves two, stored as that backslash plus
  // three. Reading back drops the extra one.
  const struct {
    QString path;
    const char* stored;
  } rows[] = {
      {program_ + "Doc/", "$DOC$\\"},
      {program_ + "Doc//", "$DOC$\\\\\\"},
      {program_ + "Doc///", "$DOC$\\\\\\\\"},
      {program_ + "Doc//a.txt", "$DOC$\\\\\\a.txt"},
      {settings_ + "/a.ini", "$INI$\\\\\\a.ini"},
      {program_ + "/z", "$ZPX$\\\\\\z"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.path.toStdString());
    const QString stored = CollapsePathMacros(row.path, false, QString(), true);
    EXPECT_EQ(stored, QString::fromUtf8(row.stored));
    EXPECT_EQ(ExpandPath(stored), row.path);
    EXPECT_EQ(CollapsePathMacros(ExpandPath(stored), false, QString(), true), stored);
  }
  // Relative to the scheme's folder a name cannot begin with a delimiter:
  // the folder's macro stands in.
  EXPECT_EQ(CollapsePathMacros(root_ + "work//m.so", true, QString(), true), "$SCHEME$\\\\\\m.so");
  EXPECT_EQ(ExpandPath("$SCHEME$\\\\\\m.so"), root_ + "work//m.so");
  // The same rule for extra delimiters holds here, so both collapsing functions store this path as
  // the same text.
  EXPECT_EQ(CollapseSettingsOrProgramFolder(settings_ + "/a.ini", true, true), "$INI$\\\\\\a.ini");
}

// Folder names are compared with regard to case, so DLL does not match the Dll folder and the path
// falls through to the program folder that contains it.
TEST_F(PathMacrosTest, CollapsingComparesFoldersExactly) {
  const QString dll = program_ + "Dll/";
  QString upper = dll;
  upper.replace("Dll", "DLL");
  EXPECT_EQ(CollapsePathMacros(upper + "m.so", false, QString(), true),
            "$ZPX$\\DLL\\m.so");
  // The settings folder is not mistaken for a folder that merely starts alike.
  EXPECT_EQ(CollapsePathMacros(program_ + "Ini2/x", false, QString(), true), "$ZPX$\\Ini2\\x");
}

TEST_F(PathMacrosTest, CollapsingFollowsTheOrderOfTheFolders) {
  // A language folder inside the general one takes the general macro.
  ProgramFolders.DocLanguage.SetUnicode(program_ + "Doc/English/");
  // DocLanguage is the longer match for this path, so the result shows that the order of the
  // folders decides and not the length of the match.
  EXPECT_EQ(CollapsePathMacros(program_ + "Doc/English/a.html", false, QString(), true),
            "$DOC$\\English\\a.html");
  // Settings folder inside the program folder: preferSettings decides.
  EXPECT_EQ(CollapsePathMacros(settings_ + "a.ini", false, QString(), true), "$INI$\\a.ini");
  // With the settings folder not preferred, the program folder matches and Ini stays in the stored
  // name as an ordinary folder.
  EXPECT_EQ(CollapsePathMacros(settings_ + "a.ini", false, QString(), false),
            "$ZPX$\\Ini\\a.ini");
  // Relative to the scheme's folder wins over every macro.
  ProgramFolders.ModelLibraries.SetUnicode(root_ + "work/");
  // ModelLibraries and the scheme's folder are now the same place, so three answers are possible.
  // With the second argument true the name is stored relative, and with false $DLL$ is taken ahead
  // of $SCHEME$.
  EXPECT_EQ(CollapsePathMacros(root_ + "work/sub/m.so", true, QString(), true), "sub\\m.so");
  EXPECT_EQ(CollapsePathMacros(root_ + "work/sub/m.so", false, QString(), true),
            "$DLL$\\sub\\m.so");
  // The base passed in replaces the scheme's folder, so data_ is cut off and x\m.so remains.
  EXPECT_EQ(CollapsePathMacros(data_ + "x/m.so", true, data_, true), "x\\m.so");
  // Without a match there, the macros still apply.
  EXPECT_EQ(CollapsePathMacros(data_ + "lib/b.dat", true, QString(), true), "$LIB$\\b.dat");
}

TEST_F(PathMacrosTest, CollapsingLeavesUnknownPathsNormalised) {
  // A path that fits no macro is still stored with backslashes and without its single dot
  // component.
  EXPECT_EQ(CollapsePathMacros("/usr/./share/x.txt", false, QString(), true),
            "\\usr\\share\\x.txt");
  // The stored form of an absolute path has to read back as absolute, with its leading backslash
  // turned into the root slash.
  EXPECT_EQ(ExpandPath("\\usr\\share\\x.txt"), "/usr/share/x.txt");
  // Text that already begins with a macro is expanded before folders are compared. No folder
  // matches the language folder, so the full path is stored.
  EXPECT_EQ(CollapsePathMacros("$CURLANG$\\t.txt", false, QString(), true),
            ToStoredSeparators(data_ + "curlang/t.txt"));
  // An unset folder matches nothing (it would otherwise match every path).
  ProgramFolders.ModelLibraries.SetUnicode(QString());
  EXPECT_EQ(CollapsePathMacros("/opt/m.so", false, QString(), true), "\\opt\\m.so");
}

// The second argument allows the program folder's macro and the third the settings folder's. With
// both false a path inside either folder comes back unchanged.
TEST_F(PathMacrosTest, CollapseSettingsOrProgramFolder) {
  EXPECT_EQ(CollapseSettingsOrProgramFolder(settings_, false, true), "$INI$\\");  // the folder itself
  EXPECT_EQ(CollapseSettingsOrProgramFolder(settings_ + "./a.ini", true, true), "$INI$\\a.ini");
  EXPECT_EQ(CollapseSettingsOrProgramFolder(settings_ + "a.ini", true, false),
            "$ZPX$\\Ini\\a.ini");
  EXPECT_EQ(CollapseSettingsOrProgramFolder(settings_ + "a.ini", false, false),
            settings_ + "a.ini");
  // A path outside both folders is returned exactly as given, with its ./ still in place, whereas
  // CollapsePathMacros would normalise it.
  EXPECT_EQ(CollapseSettingsOrProgramFolder("/elsewhere/./a.ini", true, true),
            "/elsewhere/./a.ini");
}

// An empty name must not be completed to a base folder, or a field without a file would come to
// name a folder. QString compares null and empty as equal, so these checks do not tell the two
// apart.
TEST_F(PathMacrosTest, EmptyTextStaysEmpty) {
  bool found = true;
  EXPECT_EQ(ExpandPathMacros(QString(), QString(), true, nullptr, &found, true), QString());
  EXPECT_FALSE(found);
  EXPECT_EQ(ExpandPath(QString()), QString());
  EXPECT_EQ(ExpandPathMacrosPreferUser(QString(), QString(), true, nullptr, nullptr, true),
            QString());
  EXPECT_EQ(ExpandFileNameRelative(QString(), data_), QString());
  EXPECT_EQ(CollapsePathMacros(QString(), true, QString(), true), QString());
  EXPECT_EQ(CollapseSettingsOrProgramFolder(QString(), true, true), QString());
  EXPECT_EQ(NormalizePath(QString()), QString());
}

TEST_F(PathMacrosTest, PreferUserTakesTheSettingsCopyWhenThereIsOne) {
  const QString rel = "Interface/Language/English/mods/m.txt";
  EXPECT_EQ(ExpandPathMacrosPreferUser("$CURLANG$\\mods\\m.txt", QString(), true, "English",
                                       nullptr, true),
            program_ + rel);
  // The same call gives another answer from here on, because the choice depends on whether the
  // settings copy exists at the time of the call.
  ASSERT_TRUE(WriteFile(settings_ + rel));
  bool found = false;
  EXPECT_EQ(ExpandPathMacrosPreferUser("$CURLANG$\\mods\\m.txt", QString(), true, "English",
                                       &found, true),
            settings_ + rel);
  EXPECT_TRUE(found);
  EXPECT_EQ(ExpandPathMacrosPreferUser("$CURLANG$\\m.txt", QString(), true, "", nullptr, true),
            program_ + "m.txt");
  // The current language when none is given.
  CurrentInterfaceLanguage.SetUtf8("English");
  EXPECT_EQ(ExpandPathMacrosPreferUser("$CURLANG$\\mods\\m.txt", QString(), true, nullptr,
                                       nullptr, true),
            settings_ + rel);
  // Other names expand as usual.
  EXPECT_EQ(ExpandPathMacrosPreferUser("$DLL$\\m.so", QString(), true, nullptr, nullptr, true),
            program_ + "Dll/m.so");
}

TEST_F(PathMacrosTest, ExpandFileNameRelative) {
  EXPECT_EQ(ExpandFileNameRelative("f.txt", data_), data_ + "f.txt");
  // A leading macro already gives a full path, so the base folder plays no part.
  EXPECT_EQ(ExpandFileNameRelative("$DLL$\\m.so", data_), program_ + "Dll/m.so");
  QDir().mkpath(data_);
  EXPECT_EQ(ExpandFileNameRelative("sub\\..\\g.txt", data_), data_ + "g.txt");

  // A base folder that does not exist still completes every relative name,
  // and is not made.
  const QString missing = root_ + "missing/base/";
  // The steps are taken on the text alone: "..\src" leaves missing/base/ for missing/ and adds
  // src, though neither folder is on disk.
  const struct {
    const char* Name;
    QString Full;
  } cases[] = {
      {"sub\\y.txt", missing + "sub/y.txt"},
      {"..\\src", root_ + "missing/src"},
      {"sub/./z", missing + "sub/z"},
      {"f.txt", missing + "f.txt"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ExpandFileNameRelative(c.Name, missing), c.Full) << c.Name;
    EXPECT_EQ(ExpandFullFilePath(c.Name, missing), c.Full) << c.Name;
  }
  // Looks at the parent of the base folder, so a path made only in part would be noticed too.
  EXPECT_FALSE(QDir(root_ + "missing").exists());
}

TEST(PathNormalizeTest, NormalizePath) {
  // Dot components are resolved when the text holds "./", which "../" contains as well; a final
  // ".." with no such text before it stays. In "a/../../x/./" the first step cancels a, the second
  // has nothing left to cancel and is kept, and the single dot is dropped, giving "../x/". In a
  // rooted path such a surplus step is discarded, so "/../x/./" gives "/x/".
  const struct {
    const char* in;
    const char* out;
  } rows[] = {
      {"C:\\A\\.\\B\\..\\C\\", "C:/A/C/"},
      {"C:\\A\\B\\..", "C:/A/B/.."},  // no "./": separators only
      {"/a/./b/../c/", "/a/c/"},
      {"/a/b/c", "/a/b/c"},
      {"../x/./y", "../x/y"},
      {"../../x/./", "../../x/"},
      {"a/../../x/./", "../x/"},
      {"/../x/./", "/x/"},
      {"/a/../../x/.", "/x"},
      {"/a/./..", "/"},
      {"a/../", ""},
      {"./", ""},
      {"x\\y", "x/y"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(NormalizePath(QString::fromUtf8(row.in)), QString::fromUtf8(row.out)) << row.in;
  }
}

TEST(PathNormalizeTest, ParentFolderAndJoinRelativePath) {
  // A trailing delimiter does not count as a component, so "/a/b/" gives "/a/". The root is its
  // own parent, and a single relative folder has none and gives empty text.
  EXPECT_EQ(ParentFolder("/a/b/"), "/a/");
  EXPECT_EQ(ParentFolder("/a"), "/");
  EXPECT_EQ(ParentFolder("/"), "/");
  EXPECT_EQ(ParentFolder("Dir/"), "");
  EXPECT_EQ(ParentFolder("a\\b\\"), "a/");

  // Each leading step takes the parent of the base: "/a/b/" with "..\..\x" goes to "/a/", then
  // "/", then adds x. A leading delimiter in the relative part is dropped, so "\y" stays below the
  // base. When a relative base runs out, the whole result is empty and not just x. A name such as
  // "..x" is no step.
  const struct {
    const char* base;
    const char* rel;
    const char* out;
  } rows[] = {
      {"/a/b/", "..\\..\\x", "/x"},
      {"/a/b/", "\\y", "/a/b/y"},
      {"/a/b/", "../y", "/a/y"},
      {"/a/b/", "..\\..\\..\\..\\x", "/x"},  // the parent of the root is the root
      {"Dir/", "..\\x", ""},                 // a relative base runs out
      {"", "x", "x"},
      {"/a/", "", "/a/"},
      {"/a/", "..x", "/a/..x"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(JoinRelativePath(QString::fromUtf8(row.base), QString::fromUtf8(row.rel)),
              QString::fromUtf8(row.out))
        << row.base << " + " << row.rel;
  }
}

TEST(PathNormalizeTest, ReplaceLeadingMacro) {
  // Holds a known value so that the failed calls can be seen to leave the output untouched.
  QString out = "unchanged";
  EXPECT_FALSE(ReplaceLeadingMacro("x$DLL$\\a", "$DLL$\\", "/d/", &out));
  EXPECT_EQ(out, "unchanged");
  EXPECT_FALSE(ReplaceLeadingMacro("$Dll$\\a", "$DLL$\\", "/d/", &out));
  // The macro occurs twice and just the leading one is replaced; the second stays as plain text.
  EXPECT_TRUE(ReplaceLeadingMacro("$DLL$\\a$DLL$\\", "$DLL$\\", "/d/", &out));
  EXPECT_EQ(out, "/d/a$DLL$\\");
}

}  // namespace
