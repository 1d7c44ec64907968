// Interface variants: listing the variants of a type from the program and
// the settings folders, and the switch parameters in params.ini.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "foundation/utf8_ini_file.h"
#include "interface_texts/interface_variants.h"
#include "language_fixture.h"

namespace {

class InterfaceVariants : public TLanguageFixture {
 protected:
  // A variant is nothing more than a folder below Interface/Language, so an empty one is enough to
  // have it listed.
  void MakeVariant(const QString& root, const char* name) {
    ASSERT_TRUE(
        QDir().mkpath(root + QStringLiteral("Interface/Language/") + QString::fromUtf8(name)));
  }
  // Makes everything before the last slash as a folder first, so the path must contain a slash.
  static void WriteFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(path.left(path.lastIndexOf(QLatin1Char('/'))));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
};

// German exists under both roots but is listed once, and "Default" is dropped in either spelling.
// The order ignores case: by character codes "english" would come after "German".
TEST_F(InterfaceVariants, ListsEachVariantOnceSortedWithoutDefault) {
  MakeVariant(ProgramFolder(), "German");
  MakeVariant(ProgramFolder(), "Default");
  MakeVariant(ProgramFolder(), "english");
  MakeVariant(SettingsFolder(), "German");
  MakeVariant(SettingsFolder(), "French");
  MakeVariant(SettingsFolder(), "DEFAULT");
  QStringList list;
  // Starts with a value that is not expected, so the 0 below proves that the index was written.
  // With no language chosen it points at the built-in entry.
  int index = 7;
  EXPECT_TRUE(ListInterfaceVariants(QStringLiteral("Language"), &list, QStringLiteral("Built-in"),
                                    true, &index));
  EXPECT_EQ(list, (QStringList{QStringLiteral("Built-in"), QStringLiteral("english"),
                               QStringLiteral("French"), QStringLiteral("German")}));
  EXPECT_EQ(index, 0);

  // Without the default entry the list starts with the first variant.
  ListInterfaceVariants(QStringLiteral("Language"), &list, QString(), false, nullptr);
  // The same list is passed again and must be replaced, not added to: three real variants remain
  // of the earlier four entries.
  EXPECT_EQ(list.value(0), QStringLiteral("english"));
  EXPECT_EQ(list.size(), 3);
}

// The index counts the default entry when there is one. The list D, English, German puts "german"
// at 2, found without regard to case; without D it is 1. An unknown language gives -1, and an
// empty one gives 0 even when there is no default entry.
TEST_F(InterfaceVariants, OutIndexFollowsTheCurrentLanguage) {
  MakeVariant(ProgramFolder(), "English");
  MakeVariant(ProgramFolder(), "German");
  struct Case {
    const char* current;
    bool defaultFirst;
    int expected;
  } cases[] = {{"", true, 0},
               {"german", true, 2},
               {"German", false, 1},
               {"Klingon", true, -1},
               {"", false, 0}};
  for (const Case& c : cases) {
    UseLanguage(c.current);
    QStringList list;
    int index = 99;
    ListInterfaceVariants(QStringLiteral("Language"), &list, QStringLiteral("D"), c.defaultFirst,
                          &index);
    EXPECT_EQ(index, c.expected) << c.current << " " << c.defaultFirst;
  }
}

// The result tells whether there is something to choose, not whether the list has entries: a list
// holding just the default entry still gives false.
TEST_F(InterfaceVariants, ChoiceNeedsMoreThanTheDefaultEntry) {
  QStringList list;
  EXPECT_FALSE(
      ListInterfaceVariants(QStringLiteral("Language"), &list, QStringLiteral("D"), true, nullptr));
  EXPECT_EQ(list, QStringList{QStringLiteral("D")});  // even without a "Default" folder
  EXPECT_FALSE(ListInterfaceVariants(QStringLiteral("Language"), &list, QString(), false, nullptr));
  MakeVariant(SettingsFolder(), "English");
  EXPECT_TRUE(
      ListInterfaceVariants(QStringLiteral("Language"), &list, QStringLiteral("D"), true, nullptr));
}

// The list may be null when only the yes or no is wanted. "Default", a name starting with a dot
// and a plain file do not count as variants, so the answer turns true only with English.
TEST_F(InterfaceVariants, WithoutListOnlyRealVariantFoldersCount) {
  MakeVariant(ProgramFolder(), "Default");
  MakeVariant(SettingsFolder(), ".hidden");
  WriteFile(SettingsFolder() + QStringLiteral("Interface/Language/file.txt"), "x");
  EXPECT_FALSE(
      ListInterfaceVariants(QStringLiteral("Language"), nullptr, QString(), true, nullptr));
  MakeVariant(SettingsFolder(), "English");
  EXPECT_TRUE(ListInterfaceVariants(QStringLiteral("Language"), nullptr, QString(), true, nullptr));
}

TEST_F(InterfaceVariants, LoadTakesDefaultsThenBothFiles) {
  TInterfaceSwitchParams p;
  // An empty name means the "Default" folder, where every switch is on until a file says
  // otherwise. The paths are filled in even though no params.ini exists yet.
  LoadSwitchParams(p, QStringLiteral("Language"), QString());
  EXPECT_TRUE(p.PanelAndLibrary && p.Templates && p.Types && p.Styles);
  EXPECT_EQ(p.ProgramIni,
            ProgramFolder() + QStringLiteral("Interface/Language/Default/params.ini"));
  EXPECT_EQ(p.SettingsFolder, SettingsFolder() + QStringLiteral("Interface/Language/Default"));

  // Any number but 0 switches on, so Styles=2 reads as true. PanelAndLibrary and Types are not in
  // the file and keep their default.
  WriteFile(ProgramFolder() + QStringLiteral("Interface/Language/Default/params.ini"),
            "[Main]\r\nTemplates=0\r\nStyles=2\r\n");
  LoadSwitchParams(p, QStringLiteral("Language"), QString());
  EXPECT_TRUE(p.PanelAndLibrary);
  EXPECT_FALSE(p.Templates);
  EXPECT_TRUE(p.Types);
  EXPECT_TRUE(p.Styles);

  // A named variant starts with every switch clear.
  WriteFile(SettingsFolder() + QStringLiteral("Interface/Language/English/params.ini"),
            "[Dir]\r\nPanel=$INI$\\Panel\r\nTemplates=T\r\n");
  // The same object is used again, so the switches left on by the previous load must be cleared.
  // This file has only folder keys: the switches stay off, and the missing Library key leaves an
  // empty path.
  LoadSwitchParams(p, QStringLiteral("Language"), QStringLiteral("English"));
  EXPECT_FALSE(p.PanelAndLibrary || p.Templates || p.Types || p.Styles);
  EXPECT_EQ(p.PanelDir, QStringLiteral("$INI$\\Panel"));
  EXPECT_EQ(p.LibraryDir, QString());
  EXPECT_EQ(p.TemplatesDir, QStringLiteral("T"));
}

TEST_F(InterfaceVariants, SaveWritesOnlyTheFoldersThatAreSet) {
  TInterfaceSwitchParams p;
  // Panel and library share one switch but have separate folders. PanelDir stays empty here, so
  // only the Library key is written.
  p.PanelAndLibrary = true;
  p.LibraryDir = QStringLiteral("$INI$\\Lib");
  p.Templates = true;  // but no folder: no key
  p.TemplatesDir.clear();
  ASSERT_TRUE(SaveSwitchParams(p, QStringLiteral("Language"), QStringLiteral("English")));

  TUTF8MemIniFile settings;
  ASSERT_TRUE(settings.LoadFromFile(p.SettingsIni));
  // ValueExists is used because ReadString with an empty default could not tell a missing key from
  // an empty value.
  EXPECT_FALSE(settings.ValueExists(QStringLiteral("Dir"), QStringLiteral("Panel")));
  EXPECT_FALSE(settings.ValueExists(QStringLiteral("Dir"), QStringLiteral("Templates")));
  EXPECT_EQ(settings.ReadString(QStringLiteral("Dir"), QStringLiteral("Library"), QString()),
            QStringLiteral("$INI$\\Lib"));

  TUTF8MemIniFile program;
  ASSERT_TRUE(program.LoadFromFile(p.ProgramIni));
  // The switches go to the program folder's file and the folder paths to the settings one. A
  // switch that is off is stored as 0.
  EXPECT_EQ(
      program.ReadString(QStringLiteral("Main"), QStringLiteral("PanelAndLibrary"), QString()),
      QStringLiteral("1"));
  EXPECT_EQ(program.ReadString(QStringLiteral("Main"), QStringLiteral("Types"), QString()),
            QStringLiteral("0"));

  // A fresh object shows that the values come from the files. Templates comes back on although no
  // folder was stored, so the switch does not depend on its path.
  TInterfaceSwitchParams back;
  LoadSwitchParams(back, QStringLiteral("Language"), QStringLiteral("English"));
  EXPECT_TRUE(back.PanelAndLibrary);
  EXPECT_TRUE(back.Templates);
  EXPECT_FALSE(back.Types);
  EXPECT_EQ(back.LibraryDir, QStringLiteral("$INI$\\Lib"));
}

TEST_F(InterfaceVariants, SaveCopiesTheCurrentTypesFileWhenAsked) {
  const QString types = SettingsFolder() + QStringLiteral("Types.dat");
  WriteFile(types, "types");
  // The file in use is found through this global, and the copy goes into the variant's settings
  // folder under the name Types.dat.
  CurrentStructTypesFile.SetUnicode(types);
  CurrentLineStylesFile.SetUnicode(SettingsFolder() + QStringLiteral("missing.lst"));
  TInterfaceSwitchParams p;
  p.Types = true;
  p.Styles = true;  // a missing file is passed over silently
  EXPECT_TRUE(SaveSwitchParams(p, QStringLiteral("Language"), QStringLiteral("German")));
  QFile copy(p.SettingsFolder + QStringLiteral("/Types.dat"));
  ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
  EXPECT_EQ(copy.readAll(), QByteArray("types"));
  // Both are globals that outlive the test. They are emptied so that a later save does not pick up
  // paths from here.
  CurrentStructTypesFile.SetUnicode(QString());
  CurrentLineStylesFile.SetUnicode(QString());
}

TEST_F(InterfaceVariants, SaveFailsWhenAFolderCannotBeMade) {
  // A plain file with the name of the needed folder makes creating the path fail. The save must
  // then report false and leave no params.ini for the program side.
  WriteFile(SettingsFolder() + QStringLiteral("Interface"), "a file in the way");
  TInterfaceSwitchParams p;
  EXPECT_FALSE(SaveSwitchParams(p, QStringLiteral("Language"), QStringLiteral("English")));
  EXPECT_FALSE(QFile::exists(p.ProgramIni));
}

}  // namespace
