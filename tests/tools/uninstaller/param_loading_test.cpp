#include "tools/uninstaller/param_loading.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <optional>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>

#include "foundation/installed_slot.h"
#include "foundation/message_services.h"
#include "tools/uninstaller/shell_folders.h"
#include "tools/uninstaller/utf8_mem_ini_file.h"

namespace uninstaller {
namespace {

class RecordingMessages : public TMessageServices {
 public:
  int ShowText(const QString& text, const char16_t* caption, int flags) override {
    Texts.append(text);
    Captions.append(QString::fromUtf16(caption));
    Flags.push_back(flags);
    return 1;
  }
  QStringList Texts;
  QStringList Captions;
  std::vector<int> Flags;
};

class FakeChooser : public TInitialLanguageChooser {
 public:
  bool Choose(const QStringList& entries, QString* language) override {
    Shown.append(entries);
    *language = Answer;
    return Accept;
  }
  QList<QStringList> Shown;
  QString Answer;
  bool Accept = true;
};

class ParamLoading : public ::testing::Test {
 protected:
  void SetUp() override {
    GlobalParams = TGlobalParams();
    GlobalSettings = TGlobalSettings();
    messageServicesInstalled_.emplace(InstallMessageServices, &messages_);
    inst_ = root_.path() + QStringLiteral("/inst/");
    ASSERT_TRUE(QDir().mkpath(inst_));
  }
  void TearDown() override {
    messageServicesInstalled_.reset();
    GlobalParams = TGlobalParams();
    GlobalSettings = TGlobalSettings();
  }
  void MakeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  QString UserData() const { return inst_ + QStringLiteral("UserData/"); }
  static QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
  }
  void Selected() { MakeFile(UserData() + "Language.ini", "[Language]\r\nSelected=1\r\n"); }
  bool Load() { return LoadGlobalParams(inst_ + QStringLiteral("ZpxDelete")); }

  QTemporaryDir root_;
  QString inst_;
  RecordingMessages messages_;
  FakeChooser chooser_;
  const TInstallScope<TInitialLanguageChooser*> chooserInstalled_{InstallInitialLanguageChooser, &chooser_};
  std::optional<TInstallScope<TMessageServices*>> messageServicesInstalled_;
};

TEST_F(ParamLoading, WithoutZpxInstDatTheInstallationIsPortable) {
  Selected();
  EXPECT_TRUE(Load());
  EXPECT_TRUE(GlobalSettings.GlobalParamsLoaded);
  EXPECT_EQ(GlobalParams.InstallDir, inst_);
  EXPECT_EQ(GlobalParams.UserDir, UserData());
  EXPECT_EQ(GlobalParams.TempDir, UserData() + QStringLiteral("Temp/"));
  EXPECT_FALSE(GlobalParams.ElevatedInstall);
  EXPECT_EQ(GlobalParams.PathConsts, nullptr);
  EXPECT_EQ(GlobalParams.Platforms, QStringList{DefaultInstallPlatform()});
  EXPECT_EQ(DefaultInstallPlatform(), QStringLiteral("linux64"));
  EXPECT_TRUE(messages_.Texts.isEmpty());
}

TEST_F(ParamLoading, TheProgramPathIsNormalised) {
  Selected();
  EXPECT_TRUE(LoadGlobalParams(inst_ + QStringLiteral("Bin/../ZpxDelete")));
  EXPECT_EQ(GlobalParams.InstallDir, inst_);
}

TEST_F(ParamLoading, UserFolderCountsOnlyWhenNotPortable) {
  const QString data = root_.path() + QStringLiteral("/Data");
  struct Case {
    QByteArray install;
    QString userDir;
  } cases[] = {
      {"Portable=0\r\nUserDir=" + data.toUtf8(), data + u'/'},
      {"Portable=0\r\nUserDir=" + data.toUtf8() + "/", data + u'/'},
      {"Portable=0", UserData()},
      {"Portable=yes\r\nUserDir=" + data.toUtf8(), data + u'/'},
      {"Portable=\r\nUserDir=" + data.toUtf8(), data + u'/'},
      {"UserDir=" + data.toUtf8(), UserData()},
      {"Portable=1\r\nUserDir=" + data.toUtf8(), UserData()},
      // A folder below the installation, in the original form.
      {"Portable=0\r\nUserDir=$ZPX$\\Users\\Data", inst_ + QStringLiteral("Users/Data/")},
      // A relative folder lies below the installation folder.
      {"Portable=0\r\nUserDir=Users\\Other", inst_ + QStringLiteral("Users/Other/")},
  };
  for (const Case& c : cases) {
    MakeFile(inst_ + "Install/ZpxInst.dat", "[Install]\r\n" + c.install + "\r\n");
    MakeFile(c.userDir + "Language.ini", "[Language]\r\nSelected=1\r\n");
    EXPECT_TRUE(Load()) << c.install.toStdString();
    EXPECT_EQ(GlobalParams.UserDir, c.userDir) << c.install.toStdString();
    EXPECT_EQ(GlobalParams.TempDir, c.userDir + QStringLiteral("Temp/"));
  }
}

TEST_F(ParamLoading, WinTempPutsTheTempFolderUnderTheSystemOne) {
  Selected();
  MakeFile(inst_ + "Install/ZpxInst.dat", "[Install]\r\nWinTemp=1\r\nElevatedInstall=1\r\n");
  EXPECT_TRUE(Load());
  EXPECT_TRUE(GlobalParams.WinTemp);
  EXPECT_TRUE(GlobalParams.ElevatedInstall);
  EXPECT_EQ(GlobalParams.TempDir, ProductTempFolder());
  EXPECT_TRUE(GlobalParams.TempDir.startsWith(QDir::tempPath()));
}

TEST_F(ParamLoading, PlatformsFromPlatformFiles) {
  Selected();
  MakeFile(UserData() + "Install/Win64.platform", "");
  MakeFile(UserData() + "Install/win32.PLATFORM", "");
  ASSERT_TRUE(QDir().mkpath(UserData() + "Install/x.platform"));
  EXPECT_TRUE(Load());
  QStringList platforms = GlobalParams.Platforms;
  std::sort(platforms.begin(), platforms.end());
  EXPECT_EQ(platforms, (QStringList{QStringLiteral("win32"), QStringLiteral("win64")}));
}

TEST_F(ParamLoading, UpdatesNotAllowedStopsAfterFillingEverything) {
  Selected();
  MakeFile(inst_ + "Install/ZpxInst.dat", "[Install]\r\nPathConsts=$ZPX$\\consts.txt\r\n");
  MakeFile(inst_ + "consts.txt", "Data=/srv/data\r\n");
  MakeFile(UserData() + "Install/a.platform", "");
  MakeFile(UserData() + "ZpxGet.ini", "[Main]\r\nInstallUpdates=0\r\nMenuShortcuts=1\r\n");
  EXPECT_FALSE(Load());
  EXPECT_FALSE(GlobalSettings.GlobalParamsLoaded);
  ASSERT_EQ(messages_.Texts.size(), 1);
  EXPECT_EQ(messages_.Texts[0], QStringLiteral("Operation not allowed"));
  EXPECT_EQ(messages_.Captions[0], QStringLiteral("ZPX"));
  EXPECT_EQ(messages_.Flags[0], 16);
  ASSERT_NE(GlobalParams.PathConsts, nullptr);
  EXPECT_EQ(*GlobalParams.PathConsts, QStringList{QStringLiteral("Data=/srv/data")});
  EXPECT_EQ(GlobalParams.Platforms, QStringList{QStringLiteral("a")});
  EXPECT_TRUE(GlobalParams.MenuShortcuts);
}

TEST_F(ParamLoading, FirstStartWithoutLanguageFoldersRecordsTheBuiltInLanguage) {
  EXPECT_TRUE(Load());
  EXPECT_TRUE(chooser_.Shown.isEmpty());
  TUTF8MemIniFile ini;
  ASSERT_TRUE(ini.LoadFromFile(UserData() + "Language.ini"));
  QString value = QStringLiteral("x");
  EXPECT_TRUE(ini.ReadValue(QStringLiteral("Language"), QStringLiteral("Language"), value));
  EXPECT_EQ(value, QString());
  EXPECT_EQ(ini.ReadString(QStringLiteral("Language"), QStringLiteral("Selected"), QString()),
            QStringLiteral("1"));
  const QString stamp =
      ini.ReadString(QStringLiteral("Language"), QStringLiteral("ChangeTime"), QString());
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{16}$")).match(stamp).hasMatch())
      << stamp.toStdString();
  EXPECT_EQ(GlobalParams.Language, QString());
  EXPECT_EQ(GlobalParams.TranslationFile, QString());
}

TEST_F(ParamLoading, FirstStartAsksWhenThereIsAChoice) {
  ASSERT_TRUE(QDir().mkpath(inst_ + "Interface/Language/English"));
  ASSERT_TRUE(QDir().mkpath(inst_ + "Interface/Language/Deutsch"));
  ASSERT_TRUE(QDir().mkpath(inst_ + "Interface/Language/DEFAULT"));
  ASSERT_TRUE(QDir().mkpath(UserData() + "Interface/Language/english"));
  MakeFile(inst_ + "Interface/Language/Deutsch/ZpxGet.bin", "x");
  chooser_.Answer = QStringLiteral("Deutsch");
  EXPECT_TRUE(Load());
  ASSERT_EQ(chooser_.Shown.size(), 1);
  EXPECT_EQ(chooser_.Shown[0],
            (QStringList{QString::fromUtf16(kDefaultLanguageName), QStringLiteral("Deutsch"),
                         QStringLiteral("English")}));
  EXPECT_EQ(GlobalParams.Language, QStringLiteral("Deutsch"));
  EXPECT_EQ(GlobalParams.TranslationFile, inst_ + QStringLiteral("Interface/Language/Deutsch/ZpxGet.bin"));
  TUTF8MemIniFile ini;
  ASSERT_TRUE(ini.LoadFromFile(UserData() + "Language.ini"));
  EXPECT_EQ(ini.ReadString(QStringLiteral("Language"), QStringLiteral("Language"), QString()),
            QStringLiteral("Deutsch"));

  // Chosen already: no question; the user folder's translation wins.
  MakeFile(UserData() + "Interface/Language/Deutsch/ZpxGet.bin", "y");
  EXPECT_TRUE(Load());
  EXPECT_EQ(chooser_.Shown.size(), 1);
  EXPECT_EQ(GlobalParams.TranslationFile, UserData() + QStringLiteral("Interface/Language/Deutsch/ZpxGet.bin"));
}

TEST_F(ParamLoading, ClosingTheChoiceEndsTheStart) {
  ASSERT_TRUE(QDir().mkpath(inst_ + "Interface/Language/English"));
  chooser_.Accept = false;
  EXPECT_FALSE(Load());
  EXPECT_FALSE(GlobalSettings.GlobalParamsLoaded);
  EXPECT_FALSE(QFile::exists(UserData() + "Language.ini"));
  EXPECT_TRUE(messages_.Texts.isEmpty());
}

TEST_F(ParamLoading, UpdaterSettingsReadAndWrittenBack) {
  Selected();
  MakeFile(UserData() + "ZpxGet.ini",
           "[Main]\r\nCreatePackages=1\r\nElevatedCopierStartMessage=0\r\nShowAntivirusWarning=\r\n"
           "Other=keep\r\nInstallUpdates=7\r\n[Undo]\r\nMaxSizeMb=12\r\nMinCount=x\r\n"
           "[ManualUpdate]\r\nDir=/mnt/Обновления\r\n");
  EXPECT_TRUE(Load());
  EXPECT_TRUE(GlobalSettings.CreatePackages);
  EXPECT_FALSE(GlobalSettings.ElevatedCopierStartMessage);
  EXPECT_FALSE(GlobalSettings.ShowAntivirusWarning);  // present without a number
  EXPECT_TRUE(GlobalSettings.DefaultCheckURL);         // missing: the default
  EXPECT_EQ(GlobalParams.UndoMaxSizeMb, 12);
  EXPECT_EQ(GlobalParams.UndoMinCount, 0);
  EXPECT_EQ(GlobalParams.UndoMaxCount, 20);
  EXPECT_EQ(GlobalSettings.ManualUpdateDir, QStringLiteral("/mnt/Обновления"));

  GlobalSettings.ElevatedCopierStartMessage = true;
  GlobalSettings.ManualUpdateDir.clear();
  SaveUpdaterSettings();
  TUTF8MemIniFile ini;
  ASSERT_TRUE(ini.LoadFromFile(UserData() + "ZpxGet.ini"));
  const QString main = QStringLiteral("Main");
  EXPECT_EQ(ini.ReadString(main, QStringLiteral("ElevatedCopierStartMessage"), QString()),
            QStringLiteral("1"));
  EXPECT_EQ(ini.ReadString(main, QStringLiteral("InstallUpdates"), QString()), QStringLiteral("7"));
  EXPECT_EQ(ini.ReadString(main, QStringLiteral("Other"), QString()), QStringLiteral("keep"));
  EXPECT_EQ(ini.ReadString(QStringLiteral("Undo"), QStringLiteral("MaxCount"), QString()),
            QStringLiteral("20"));
  QString dir = QStringLiteral("x");
  EXPECT_TRUE(ini.ReadValue(QStringLiteral("ManualUpdate"), QStringLiteral("Dir"), dir));
  EXPECT_EQ(dir, QString());
}

// A settings file without a byte-order mark that holds UTF-8 is read as
// UTF-8, so writing it back keeps its texts.
TEST_F(ParamLoading, UpdaterSettingsWithoutMarkSurviveTheirRewrite) {
  Selected();
  MakeFile(UserData() + "ZpxGet.ini", "[ManualUpdate]\r\nDir=/mnt/\xD0\x9E\xD0\xB1\r\n");
  EXPECT_TRUE(Load());
  EXPECT_EQ(GlobalSettings.ManualUpdateDir, QStringLiteral("/mnt/Об"));
  SaveUpdaterSettings();
  QFile f(UserData() + "ZpxGet.ini");
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.readAll().contains("Dir=/mnt/\xD0\x9E\xD0\xB1\r\n"));
}

// A key stored twice: what the first start records (the built-in language,
// an empty manual update folder) is what the next start reads, not the
// second line that stood behind the first.
TEST_F(ParamLoading, EmptyValuesWrittenOverDuplicateKeysReadBackEmpty) {
  MakeFile(UserData() + "Language.ini",
           "[Language]\r\nLanguage=../.\r\n'[Language]\r\nLanguage=../../x\r\n");
  MakeFile(UserData() + "ZpxGet.ini", "[ManualUpdate]\r\nDir=\r\nDir=/mnt/other\r\n");
  ASSERT_TRUE(Load());
  EXPECT_EQ(GlobalParams.Language, QString());
  EXPECT_EQ(GlobalSettings.ManualUpdateDir, QString());
  SaveUpdaterSettings();

  ASSERT_TRUE(Load());
  EXPECT_TRUE(chooser_.Shown.isEmpty());
  EXPECT_EQ(GlobalParams.Language, QString());
  EXPECT_EQ(GlobalParams.TranslationFile, QString());
  EXPECT_EQ(GlobalSettings.ManualUpdateDir, QString());
}

// Opening the uninstaller (the first start, before any question) writes
// Language.ini, and a changed elevation notice ZpxGet.ini: only into a data
// folder an uninstall may work in, only into a folder of the running user,
// never through a link. The installation's records and the data folder
// may be another user's.
TEST_F(ParamLoading, SettingsAreWrittenOnlyIntoTheDataFolderAndNeverThroughALink) {
  const bool administrator = ::geteuid() == 0;
  constexpr uid_t kOtherUid = 65534;
  const QString home = root_.path() + QStringLiteral("/home");
  const QByteArray savedHome = qgetenv("HOME");
  qputenv("HOME", home.toLocal8Bit());
  const QString secret = root_.path() + QStringLiteral("/outside/secret.conf");
  MakeFile(secret, "secret=1\n");
  const auto plantLink = [&](const QString& target, const QString& link) {
    QDir().mkpath(QFileInfo(link).path());
    ASSERT_TRUE(QFile::link(target, link));
    if (administrator) {
      ASSERT_EQ(::lchown(link.toLocal8Bit().constData(), kOtherUid, kOtherUid), 0);
    }
  };
  enum TLayout { kLinkedSettings, kPlain, kOtherUsersFolder, kLinkedDataFolder };
  struct TCase {
    const char* name;
    QByteArray install;  // ZpxInst.dat's section
    TLayout layout;
    QString folder;      // where no settings file may appear
  };
  const QString documents = home + QStringLiteral("/Documents/");
  const QString shared = home + QStringLiteral("/Shared/");
  const QString elsewhere = root_.path() + QStringLiteral("/elsewhere/");
  const TCase cases[] = {
      {"Language.ini a link", "Portable=1", kLinkedSettings, QString()},
      {"the root as data folder", "Portable=0\r\nUserDir=/", kPlain, QStringLiteral("/")},
      {"the home as data folder", "Portable=0\r\nUserDir=" + home.toUtf8(), kPlain, home + u'/'},
      {"a folder of the user's", "Portable=0\r\nUserDir=" + documents.toUtf8(), kPlain, documents},
      {"another user's data folder", "Portable=0\r\nUserDir=" + shared.toUtf8(), kOtherUsersFolder, shared},
      {"a data folder linked outside", "Portable=1", kLinkedDataFolder, elsewhere},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    if ((c.layout == kOtherUsersFolder || c.layout == kLinkedDataFolder) && !administrator) continue;
    QDir(UserData()).removeRecursively();
    QFile::remove(UserData().chopped(1));
    QDir().mkpath(documents);
    MakeFile(inst_ + "Install/ZpxInst.dat", "[Install]\r\n" + c.install + "\r\n");
    if (c.layout == kLinkedSettings) {
      plantLink(secret, UserData() + "Language.ini");
      plantLink(secret, UserData() + "ZpxGet.ini");
    } else if (c.layout == kOtherUsersFolder) {
      // The program's folder by its settings, but another user's.
      MakeFile(shared + "ZpxGet.ini", "[Main]\r\n");
      ASSERT_EQ(::chown(shared.toLocal8Bit().constData(), kOtherUid, kOtherUid), 0);
    } else if (c.layout == kLinkedDataFolder) {
      QDir().mkpath(elsewhere);
      plantLink(elsewhere, UserData().chopped(1));
    }
    const bool hadLanguage = !c.folder.isEmpty() && QFileInfo::exists(c.folder + "Language.ini");
    const bool hadUpdater = !c.folder.isEmpty() && QFileInfo::exists(c.folder + "ZpxGet.ini");
    EXPECT_TRUE(Load());
    GlobalSettings.ElevatedCopierStartMessage = false;
    SaveUpdaterSettings();
    EXPECT_EQ(ReadAll(secret), QByteArray("secret=1\n"));
    if (c.layout == kLinkedSettings) {
      EXPECT_TRUE(QFileInfo(UserData() + "Language.ini").isSymLink());
      EXPECT_TRUE(QFileInfo(UserData() + "ZpxGet.ini").isSymLink());
    }
    // (What a faulty start made there goes again after the check.)
    if (!c.folder.isEmpty() && !hadLanguage) {
      EXPECT_FALSE(QFileInfo::exists(c.folder + "Language.ini"));
      QFile::remove(c.folder + "Language.ini");
    }
    if (!c.folder.isEmpty() && !hadUpdater) {
      EXPECT_FALSE(QFileInfo::exists(c.folder + "ZpxGet.ini"));
      QFile::remove(c.folder + "ZpxGet.ini");
    }
  }
  if (administrator) {
    EXPECT_EQ(ReadAll(shared + "ZpxGet.ini"), QByteArray("[Main]\r\n"));
  }
  if (savedHome.isNull())
    qunsetenv("HOME");
  else
    qputenv("HOME", savedHome);
}

// Another user who may write the data folder swaps Language.ini for a
// link to a file of the administrator's, again and again, while the
// uninstaller starts: the file behind the link is never written. Bounded
// by a number of starts and a time limit for the other user.
TEST_F(ParamLoading, ALinkSwappedInWhileSettingsAreWrittenIsNeverFollowed) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs a second user";
  const QString secret = root_.path() + QStringLiteral("/outside/secret.conf");
  MakeFile(secret, "secret=1\n");
  ASSERT_TRUE(QDir().mkpath(UserData()));
  for (const QString& folder : {root_.path(), inst_, UserData()})
    ASSERT_EQ(::chmod(folder.toLocal8Bit().constData(), folder == UserData() ? 0777 : 0755), 0);
  const QByteArray link = (UserData() + "Language.ini").toLocal8Bit();
  const QByteArray target = secret.toLocal8Bit();
  const pid_t other = ::fork();
  ASSERT_GE(other, 0);
  if (other == 0) {
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
    struct timespec start {}, now {};
    ::clock_gettime(CLOCK_MONOTONIC, &start);
    for (;;) {
      ::unlink(link.constData());
      ::symlink(target.constData(), link.constData());
      ::clock_gettime(CLOCK_MONOTONIC, &now);
      if (now.tv_sec - start.tv_sec > 30) ::_exit(0);
    }
  }
  for (int start = 0; start < 200; ++start) Load();
  ::kill(other, SIGKILL);
  int status = 0;
  ASSERT_EQ(::waitpid(other, &status, 0), other);
  EXPECT_TRUE(WIFSIGNALED(status)) << "the other user stopped early: " << status;
  EXPECT_EQ(ReadAll(secret), QByteArray("secret=1\n"));
  struct stat st {};
  ASSERT_EQ(::stat(secret.toLocal8Bit().constData(), &st), 0);
  EXPECT_EQ(st.st_size, 9);
}

TEST_F(ParamLoading, ListInterfaceLanguagesWithoutTheBuiltInEntry) {
  TGlobalParams p;
  p.InstallDir = inst_;
  p.UserDir = UserData();
  ASSERT_TRUE(QDir().mkpath(UserData() + "Interface/Language/Español"));
  ASSERT_TRUE(QDir().mkpath(inst_ + "Interface/Language/deutsch"));
  QStringList list{QStringLiteral("old")};
  ListInterfaceLanguages(p, &list, false);
  EXPECT_EQ(list, (QStringList{QStringLiteral("deutsch"), QStringLiteral("Español")}));
  ListInterfaceLanguages(p, nullptr, true);
}

}  // namespace
}  // namespace uninstaller
