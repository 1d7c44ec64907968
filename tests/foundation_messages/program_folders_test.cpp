// Program folders: where the settings folder goes, the folders derived from
// it, language paths, the temporary folder, copying defaults into a new
// settings folder and finding the outside programs.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "foundation/folder_copy.h"
#include "foundation/path_macros.h"
#include "interface_texts/message_boxes.h"
#include "program_folders_fixture.h"

namespace {

// Restores an environment variable at the end of a test.
class EnvGuard {
 public:
  explicit EnvGuard(const char* name) : name_(name), had_(qEnvironmentVariableIsSet(name)) {
    value_ = qgetenv(name);
  }
  ~EnvGuard() {
    if (had_) {
      qputenv(name_, value_);
    } else {
      qunsetenv(name_);
    }
  }

 private:
  const char* name_;
  bool had_;
  QByteArray value_;
};

using ProgramFoldersTest = ProgramFoldersFixture;

TEST_F(ProgramFoldersTest, ProgramFolderIsTheExecutablesFolder) {
  EXPECT_EQ(ProgramFolderFromExecutable(), QCoreApplication::applicationDirPath() + "/");
}

TEST_F(ProgramFoldersTest, SettingsFolderRules) {
  EnvGuard xdg("XDG_CONFIG_HOME");
  EnvGuard home("HOME");
  const QString config = root_ + "config";
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));

  // `/ini` wins, with a delimiter added.
  EXPECT_EQ(ChooseSettingsFolder(program_, root_ + "elsewhere"), root_ + "elsewhere/");
  // "Ini/" beside the program when it can be written.
  EXPECT_EQ(ChooseSettingsFolder(program_, QString()), program_ + "Ini/");
  // A program folder where "Ini/" can be created.
  const QString fresh = root_ + "fresh/";
  ASSERT_TRUE(QDir().mkpath(fresh));
  EXPECT_EQ(ChooseSettingsFolder(fresh, QString()), fresh + "Ini/");
  // "Ini" taken by something that is not a writable folder, or a program
  // folder that cannot be written: the XDG folder.
  const QString blocked = root_ + "blocked/";
  ASSERT_TRUE(WriteFile(blocked + "Ini"));
  EXPECT_EQ(ChooseSettingsFolder(blocked, QString()), config + "/ZPX/");
  EXPECT_EQ(ChooseSettingsFolder(root_ + "no-such-folder/", QString()), config + "/ZPX/");
  if (geteuid() != 0) {
    const QString readOnly = root_ + "ro/";
    ASSERT_TRUE(QDir().mkpath(readOnly));
    chmod(QFile::encodeName(readOnly).constData(), 0555);
    EXPECT_EQ(ChooseSettingsFolder(readOnly, QString()), config + "/ZPX/");
    chmod(QFile::encodeName(readOnly).constData(), 0755);
  }
  // Without XDG_CONFIG_HOME (or with a relative one): ~/.config/ZPX/.
  qputenv("HOME", QFile::encodeName(root_ + "home"));
  qunsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(ChooseSettingsFolder(blocked, QString()), root_ + "home/.config/ZPX/");
  qputenv("XDG_CONFIG_HOME", "relative/config");
  EXPECT_EQ(ChooseSettingsFolder(blocked, QString()), root_ + "home/.config/ZPX/");
}

TEST_F(ProgramFoldersTest, DerivedFoldersFollowTheLanguage) {
  const QString lang = settings_ + "Interface/Language/English/";
  ASSERT_TRUE(QDir().mkpath(lang + "Library"));  // the language's own library only
  CurrentInterfaceLanguage.SetUtf8("English");
  UpdateProgramFolders();

  EXPECT_EQ(ProgramFolders.ModelLibraries.GetUnicode(), program_ + "Dll/");
  EXPECT_EQ(ProgramFolders.Include.GetUnicode(), program_ + "Include/");
  EXPECT_EQ(ProgramFolders.Doc.GetUnicode(), program_ + "Doc/");
  EXPECT_EQ(ProgramFolders.DocLanguage.GetUnicode(), program_ + "Doc/English/");
  EXPECT_EQ(ProgramFolders.Models.GetUnicode(), settings_ + "Models/");
  EXPECT_EQ(ProgramFolders.Temp.GetUnicode(), settings_ + "Temp/");
  EXPECT_EQ(ProgramFolders.BlockLibrary.GetUnicode(), lang + "Library/");
  EXPECT_EQ(ProgramFolders.BlockPanel.GetUnicode(), settings_ + "Panel/");     // must exist
  EXPECT_EQ(ProgramFolders.Templates.GetUnicode(), settings_ + "Template/");
  EXPECT_EQ(ProgramFolders.Samples.GetUnicode(), lang + "Samples/");          // need not
  EXPECT_EQ(ProgramFolders.SamplesLanguage.GetUnicode(), lang + "Samples/English/");
  EXPECT_EQ(ProgramFolders.InterfaceLanguage.GetUnicode(),
            program_ + "Interface/Language/English/");

  CurrentInterfaceLanguage.SetUnicode(QString());
  UseSystemTempFolder = true;
  UpdateProgramFolders();
  EXPECT_EQ(ProgramFolders.BlockLibrary.GetUnicode(), settings_ + "Library/");
  EXPECT_EQ(ProgramFolders.DocLanguage.GetUnicode(), program_ + "Doc/Default/");
  EXPECT_EQ(ProgramFolders.SamplesLanguage.GetUnicode(), settings_ + "Samples/Default/");
  EXPECT_EQ(ProgramFolders.InterfaceLanguage.GetUnicode(), program_);
  EXPECT_EQ(ProgramFolders.Temp.GetUnicode(), UserTempFolder());
}

TEST_F(ProgramFoldersTest, LanguageFilePaths) {
  const QString langFile = settings_ + "Interface/Language/English/Types.dat";
  // No language: the settings folder's file, fall-back or not.
  EXPECT_EQ(LanguageFilePath(u"Types.dat", "", false), settings_ + "Types.dat");
  // The language's file is missing: with fall-back the settings file (even
  // when that is missing too), without it the language's path.
  EXPECT_EQ(LanguageFilePath(u"Types.dat", "English", true), settings_ + "Types.dat");
  EXPECT_EQ(LanguageFilePath(u"Types.dat", "English", false), langFile);
  ASSERT_TRUE(WriteFile(langFile));
  EXPECT_EQ(LanguageFilePath(u"Types.dat", "English", true), langFile);

  CurrentInterfaceLanguage.SetUtf8("English");
  EXPECT_EQ(CurrentLanguageFilePath("Types.dat"), langFile);
  EXPECT_EQ(CurrentLanguageFilePath("./Styles.dat"), settings_ + "Styles.dat");
  EXPECT_EQ(CurrentLanguageFolderPath("Panel", true, true), settings_ + "Panel/");
  EXPECT_EQ(CurrentLanguageFolderPath("Panel", false, false),
            settings_ + "Interface/Language/English/Panel");
  ASSERT_TRUE(QDir().mkpath(settings_ + "Interface/Language/English/Panel"));
  EXPECT_EQ(CurrentLanguageFolderPath("Panel", true, true),
            settings_ + "Interface/Language/English/Panel/");
  EXPECT_EQ(LanguageFolderPath("Panel", "", false), settings_ + "Panel");
}

TEST_F(ProgramFoldersTest, UserTempFolderAndPrivateFolders) {
  EnvGuard tmpDir("TMPDIR");
  qputenv("TMPDIR", QFile::encodeName(root_ + "missing"));
  EXPECT_EQ(UserTempFolder(), QString());  // the system gives no folder
  ASSERT_TRUE(QDir().mkpath(root_ + "systmp"));
  qputenv("TMPDIR", QFile::encodeName(root_ + "systmp"));
  const QString temp = UserTempFolder();
  EXPECT_TRUE(temp.startsWith(root_ + "systmp/ZPX-")) << temp.toStdString();
  EXPECT_TRUE(temp.endsWith("/"));

  ASSERT_TRUE(EnsurePrivateFolder(temp));
  struct stat st;
  ASSERT_EQ(stat(QFile::encodeName(temp).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_TRUE(EnsurePrivateFolder(temp));  // already there
  // An own folder that others could enter is closed to them.
  ASSERT_EQ(chmod(QFile::encodeName(temp).constData(), 0755), 0);
  EXPECT_TRUE(EnsurePrivateFolder(temp));
  ASSERT_EQ(stat(QFile::encodeName(temp).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);

  // A name held by a symbolic link or a file is refused.
  const QString target = root_ + "target";
  ASSERT_TRUE(QDir().mkpath(target));
  const QString link = root_ + "link";
  ASSERT_EQ(symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()),
            0);
  EXPECT_FALSE(EnsurePrivateFolder(link + "/"));
  ASSERT_TRUE(WriteFile(root_ + "plain"));
  EXPECT_FALSE(EnsurePrivateFolder(root_ + "plain"));
}

// Sets a file's modification time to `seconds` after the epoch.
void SetTime(const QString& path, qint64 seconds) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  ASSERT_TRUE(f.setFileTime(QDateTime::fromSecsSinceEpoch(seconds), QFileDevice::FileModificationTime));
}

TEST_F(ProgramFoldersTest, CopyFileIfNewer) {
  const QString src = root_ + "src.txt";
  const QString dst = root_ + "out/deep/dst.txt";
  // No source: nothing to do.
  EXPECT_TRUE(CopyFileIfNewer(root_ + "none.txt", dst));
  EXPECT_FALSE(QFile::exists(dst));

  ASSERT_TRUE(WriteFile(src, "new"));
  SetTime(src, 1'600'000'000);
  EXPECT_TRUE(CopyFileIfNewer(src, dst));  // creates the missing folders
  EXPECT_EQ(ReadFile(dst), "new");
  EXPECT_EQ(QFileInfo(dst).lastModified(), QFileInfo(src).lastModified());

  // Equal times: no copy. An older source: no copy either.
  ASSERT_TRUE(WriteFile(dst, "mine"));
  SetTime(dst, 1'600'000'000);
  EXPECT_TRUE(CopyFileIfNewer(src, dst));
  EXPECT_EQ(ReadFile(dst), "mine");
  SetTime(dst, 1'700'000'000);
  EXPECT_TRUE(CopyFileIfNewer(src, dst));
  EXPECT_EQ(ReadFile(dst), "mine");

  // A newer source does not replace a read-only destination (the call says
  // so); once writable, it does, and nothing but the destination is left in
  // its folder.
  SetTime(src, 1'800'000'000);
  chmod(QFile::encodeName(dst).constData(), 0444);
  EXPECT_FALSE(CopyFileIfNewer(src, dst));
  EXPECT_EQ(ReadFile(dst), "mine");
  chmod(QFile::encodeName(dst).constData(), 0644);
  EXPECT_TRUE(CopyFileIfNewer(src, dst));
  EXPECT_EQ(ReadFile(dst), "new");
  EXPECT_EQ(QDir(root_ + "out/deep").entryList(QDir::Files | QDir::Hidden),
            QStringList{"dst.txt"});
}

TEST_F(ProgramFoldersTest, CopyFileIfNewerGivesFalseWhileAFileIsHeld) {
  const QString src = root_ + "held.txt";
  const QString dst = root_ + "copy/held.txt";
  ASSERT_TRUE(WriteFile(src, "new"));
  ASSERT_TRUE(WriteFile(dst, "old"));
  SetTime(dst, 1'600'000'000);
  SetTime(src, 1'700'000'000);
  for (const QString& held : {src, dst}) {
    SCOPED_TRACE(held.toStdString());
    // Another program holds the file: its time cannot be read without sharing.
    const int holder = ::open(QFile::encodeName(held).constData(), O_RDONLY);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_SH), 0);
    EXPECT_FALSE(CopyFileIfNewer(src, dst));
    ::close(holder);
    EXPECT_EQ(ReadFile(dst), "old");
  }
  EXPECT_TRUE(CopyFileIfNewer(src, dst));  // released: copied
  EXPECT_EQ(ReadFile(dst), "new");
}

TEST_F(ProgramFoldersTest, CopyFolderIfNewer) {
  const QString src = root_ + "defaults/";
  const QString dst = root_ + "copy/";
  ASSERT_TRUE(WriteFile(src + "a.ini", "a"));
  ASSERT_TRUE(WriteFile(src + ".hidden", "h"));
  ASSERT_TRUE(WriteFile(src + "Panel/p.dat", "p"));
  ASSERT_TRUE(WriteFile(src + "Panel/Sub/q.dat", "q"));
  ASSERT_TRUE(WriteFile(src + ".git/config", "g"));
  const QString outside = root_ + "outside/";
  ASSERT_TRUE(WriteFile(outside + "secret.txt"));
  ASSERT_EQ(symlink(QFile::encodeName(outside).constData(),
                    QFile::encodeName(src + "Linked").constData()),
            0);

  EXPECT_TRUE(CopyFolderIfNewer(src, dst, false));
  EXPECT_TRUE(QFile::exists(dst + "a.ini"));
  EXPECT_TRUE(QFile::exists(dst + ".hidden"));
  EXPECT_FALSE(QFile::exists(dst + "Panel"));

  EXPECT_TRUE(CopyFolderIfNewer(src, dst, true));
  EXPECT_EQ(ReadFile(dst + "Panel/p.dat"), "p");
  EXPECT_EQ(ReadFile(dst + "Panel/Sub/q.dat"), "q");
  EXPECT_FALSE(QFile::exists(dst + ".git"));    // folders beginning with "." are skipped
  EXPECT_FALSE(QFile::exists(dst + "Linked"));  // links to folders are not followed

  // A failed copy makes the result false, the others still go on.
  ASSERT_TRUE(WriteFile(src + "z.ini", "z"));
  ASSERT_TRUE(QDir().mkpath(dst + "b.ini"));  // a folder where a file must go
  ASSERT_TRUE(WriteFile(src + "b.ini", "b"));
  SetTime(src + "b.ini", 4'000'000'000);
  EXPECT_FALSE(CopyFolderIfNewer(src, dst, true));
  EXPECT_EQ(ReadFile(dst + "z.ini"), "z");

  // A destination inside the source is not copied into itself.
  EXPECT_TRUE(CopyFolderIfNewer(dst + "Panel/", dst + "Panel/Sub/", true));
  EXPECT_FALSE(QFile::exists(dst + "Panel/Sub/Sub/Sub"));
}

struct BoxCall {
  QString text;
  int flags;
};
std::vector<BoxCall> gFolderBoxes;
int gBoxAnswer = 6;

int RecordFolderBox(const QString& text, const QString&, int flags) {
  gFolderBoxes.push_back({text, flags});
  return gBoxAnswer;
}

class FillSettingsTest : public ProgramFoldersFixture {
 protected:
  void SetUp() override {
    ProgramFoldersFixture::SetUp();
    saved_ = GetMessageBoxPresenter();
    SetMessageBoxPresenter(RecordFolderBox);
    gFolderBoxes.clear();
    gBoxAnswer = 6;
  }
  void TearDown() override {
    SetMessageBoxPresenter(saved_);
    ProgramFoldersFixture::TearDown();
  }
  TMessageBoxPresenter saved_ = nullptr;
};

TEST_F(FillSettingsTest, NothingWithoutDefaults) {
  FillSettingsFromDefaults(true, true);
  EXPECT_TRUE(gFolderBoxes.empty());
  EXPECT_TRUE(QDir(settings_).isEmpty());
}

TEST_F(FillSettingsTest, FillsANewSettingsFolderAfterAsking) {
  ASSERT_TRUE(WriteFile(program_ + "DefSettings/Zpx.ini", "[General]"));
  ASSERT_TRUE(WriteFile(program_ + "DefSettings/Panel/p.dat", "p"));

  gBoxAnswer = 7;  // No
  FillSettingsFromDefaults(true, false);
  ASSERT_EQ(gFolderBoxes.size(), 1u);
  EXPECT_EQ(gFolderBoxes[0].flags, 52);
  EXPECT_EQ(gFolderBoxes[0].text,
            "Папка настроек ZPX \"" + settings_ +
                "\" пуста. Заполнить ее настройками по умолчанию (стандартными блоками для "
                "панели блоков и т.п.)?");
  EXPECT_FALSE(QFile::exists(settings_ + "Zpx.ini"));

  gBoxAnswer = 6;  // Yes
  FillSettingsFromDefaults(true, false);
  EXPECT_EQ(ReadFile(settings_ + "Zpx.ini"), "[General]");
  EXPECT_EQ(ReadFile(settings_ + "Panel/p.dat"), "p");

  // Settings exist now: nothing more unless forced.
  gFolderBoxes.clear();
  FillSettingsFromDefaults(true, false);
  EXPECT_TRUE(gFolderBoxes.empty());
}

TEST_F(FillSettingsTest, ReportsACopyError) {
  ASSERT_TRUE(WriteFile(program_ + "DefSettings/Panel/p.dat", "p"));
  ASSERT_TRUE(WriteFile(settings_ + "Panel"));  // a file where the folder must go
  FillSettingsFromDefaults(false, false);
  ASSERT_EQ(gFolderBoxes.size(), 1u);
  EXPECT_EQ(gFolderBoxes[0].flags, 16);
  EXPECT_EQ(gFolderBoxes[0].text,
            "Ошибка копирования папки:\n" + program_ + "DefSettings в\n" + settings_);
}

TEST_F(FillSettingsTest, CompletesAFolderMadeBeforeTheDefaultsWithoutTouchingTheUsersFiles) {
  ASSERT_TRUE(WriteFile(program_ + "DefSettings/Library/Lib/a.blk", "default a"));
  ASSERT_TRUE(WriteFile(program_ + "DefSettings/Panel/Lib/b.blk", "default b"));
  ASSERT_TRUE(WriteFile(program_ + "DefSettings/Models/m.dat", "default m"));
  // The user's settings: the ini file and a models folder of their own,
  // emptied on purpose; no block library and no panel.
  ASSERT_TRUE(WriteFile(settings_ + "Zpx.ini", "[General]\nMine=1\n"));
  ASSERT_TRUE(QDir().mkpath(settings_ + "Models"));

  CompleteSettingsFromDefaults();
  EXPECT_TRUE(gFolderBoxes.empty());
  EXPECT_EQ(ReadFile(settings_ + "Library/Lib/a.blk"), "default a");
  EXPECT_EQ(ReadFile(settings_ + "Panel/Lib/b.blk"), "default b");
  EXPECT_EQ(ReadFile(settings_ + "Zpx.ini"), "[General]\nMine=1\n");
  EXPECT_FALSE(QFile::exists(settings_ + "Models/m.dat"));

  // A block the user deleted from the library later stays deleted.
  ASSERT_TRUE(QFile::remove(settings_ + "Library/Lib/a.blk"));
  CompleteSettingsFromDefaults();
  EXPECT_FALSE(QFile::exists(settings_ + "Library/Lib/a.blk"));
}

TEST_F(FillSettingsTest, CompletesNothingBeforeTheFirstFill) {
  ASSERT_TRUE(WriteFile(program_ + "DefSettings/Library/Lib/a.blk", "default a"));
  CompleteSettingsFromDefaults();
  EXPECT_TRUE(QDir(settings_).isEmpty());
}

TEST_F(ProgramFoldersTest, FindsTheOutsidePrograms) {
  EXPECT_EQ(FindUpdaterProgram(), QString());
  ASSERT_TRUE(WriteFile(program_ + "zpxget64"));
  EXPECT_EQ(FindUpdaterProgram(), program_ + "zpxget64");
  ASSERT_TRUE(WriteFile(program_ + "zpxget"));
  EXPECT_EQ(FindUpdaterProgram(), program_ + "zpxget");
  ASSERT_TRUE(WriteFile(program_ + "zpxremove64"));
  EXPECT_EQ(FindUninstallerProgram(), program_ + "zpxremove64");
}

}  // namespace
