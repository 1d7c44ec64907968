// The uninstall operation on an installation laid out in a temporary
// folder: what goes, what stays, in which order the copier is asked, and
// what the log and the completion say.
#include "tests/tools/uninstaller/fake_operation_host.h"
#include "tools/uninstaller/uninstall_operation.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>

#include <gtest/gtest.h>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <signal.h>

#include "copier_session.h"
#include "foundation/program_folders.h"
#include "package_record_builder.h"
#include "record_fakes.h"
#include "tools/common/copier_leftovers.h"
#include "tools/common/tool_layout.h"
#include "tools/uninstaller/action_thread.h"
#include "tools/uninstaller/general_texts.h"
#include "tools/uninstaller/install_creation_text.h"
#include "tools/uninstaller/operation_host.h"
#include "tools/uninstaller/string_list_logger.h"
#include "tools/uninstaller/zpx_copy_interface.h"

// Texts in failure messages as text.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace uninstaller {
namespace {

// The operation with the test's copier.
class TRecordedUninstall : public TUninstallOperation {
 public:
  explicit TRecordedUninstall(TRecordingCopier& copier) : copier_(copier) {}

 protected:
  TOperationCopier* CopierOps(TZpxCopyInterface*) override { return &copier_; }

 private:
  TRecordingCopier& copier_;
};

// A log that keeps its lines and the step bar's maxima.
class TStepLog : public TStringListLogger {
 public:
  void SetStepMax(double total) override {
    StepMaxima.push_back(total);
    TStringListLogger::SetStepMax(total);
  }
  std::vector<double> StepMaxima;
};

class UninstallOperation : public CopierSession {
 protected:
  void SetUp() override {
    CopierSession::SetUp();
    host_.Agree = false;  // elevation is refused
    inst_ = dir_.filePath(QStringLiteral("inst")) + u'/';
    data_ = dir_.filePath(QStringLiteral("data")) + u'/';
    menu_ = dir_.filePath(QStringLiteral("share/applications/ZPX"));
    created_ = inst_ + QStringLiteral("Created");
    SetOperationHost(&host_);
    GlobalSettings.InstallUpdates = true;
    // The user's home and shortcut folders are the test's: the data folder
    // lies below that home, the menu in its applications folder.
    for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_HOME", "TMPDIR"})
      savedEnv_.push_back({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
    qputenv("HOME", dir_.path().toLocal8Bit());
    qputenv("XDG_DATA_HOME", dir_.filePath(QStringLiteral("share")).toLocal8Bit());
    qputenv("XDG_DATA_DIRS", dir_.filePath(QStringLiteral("system-share")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", dir_.filePath(QStringLiteral("config")).toLocal8Bit());
  }
  void TearDown() override {
    SetOperationHost(nullptr);
    GlobalSettings.InstallUpdates = true;
    for (const auto& [name, value, set] : savedEnv_) {
      if (set)
        qputenv(name, value);
      else
        qunsetenv(name);
    }
    CopierSession::TearDown();
  }

  QString Inst(const QString& relative) const { return inst_ + relative; }
  QString Data(const QString& relative) const { return data_ + relative; }
  QString Copier(bool elevated) const { return CopierProgramPath(inst_, elevated); }
  static void Put(const QString& path, const std::string& bytes = "x") {
    ASSERT_TRUE(WriteFileBytes(path, bytes));
  }
  static bool Exists(const QString& path) { return QFileInfo::exists(path); }
  static QString WithoutSlash(QString path) {
    while (path.endsWith(u'/')) path.chop(1);
    return path;
  }
  static std::string DesktopEntry(const QString& program) {
    return "[Desktop Entry]\nType=Application\nName=ZPX\nExec=\"" + program.toStdString() + "\" %f\n";
  }

  // Files of package Core in the installation folder (real case on disk,
  // upper-cased in the database), its files in the data folder, a backup
  // companion, a log file its auto-file pattern finds, the user's own
  // files and settings, a menu shortcut and a folder the installer created
  // in the installation.
  void LayOut(bool withExtra = false) {
    for (const QString& f : {QStringLiteral("ZpxDelete"), QStringLiteral("zpxdemo"),
                             QStringLiteral("Dll/Model.so"), QStringLiteral("Dll/Model.bak"),
                             QStringLiteral("Logs/run.log")})
      Put(Inst(f));
    Put(Copier(true));
    Put(Copier(false));
    Put(Data(QStringLiteral("Zpx.ini")));
    // The program's settings show the data folder to be its own.
    Put(Data(QStringLiteral("Language.ini")), "[Language]\r\nSelected=1\r\n");
    Put(Data(QStringLiteral("Settings.ini")));
    Put(Data(QStringLiteral("Settings.bak")));  // the user's, not a backup of ours
    Put(Data(QStringLiteral("notes.txt")));
    Put(Data(QStringLiteral("Temp/run/x.tmp")));
    Put(menu_ + QStringLiteral("/zpx.desktop"), DesktopEntry(Inst(QStringLiteral("zpxdemo"))));
    ASSERT_TRUE(QDir().mkpath(created_ + QStringLiteral("/empty/deeper")));

    TInstalledDB db;
    const int32_t core = db.FindOrAddPackage(QStringLiteral("Core.all"));
    for (const QString& f : {QStringLiteral("ZpxDelete"), QStringLiteral("zpxdemo"),
                             QStringLiteral("Dll/Model.so"), QStringLiteral("Install/files.dat"),
                             QStringLiteral("Install/shortcuts.dat"),
                             QStringLiteral("Install/Installed/core.pkg"),
                             QStringLiteral("Bin/Linux64/ZpxCopy"),
                             QStringLiteral("Bin/Linux64/ZpxCpyNE")})
      Register(db, 0, f, core);
    Register(db, 1, QStringLiteral("Zpx.ini"), core);
    Register(db, 1, QStringLiteral("Settings.ini"), core);
    TPkg pkg;
    pkg.Package = "Core";
    pkg.AutoPattern = "LOGS\\*.LOG";
    Put(Inst(QStringLiteral("Install/Installed/core.pkg")), BuildPackageRecord(pkg));
    if (withExtra) {
      const int32_t extra = db.FindOrAddPackage(QStringLiteral("Extra.all"));
      Put(Inst(QStringLiteral("Dll/Extra.so")));
      Put(Inst(QStringLiteral("Dll/Shared.so")));
      Register(db, 0, QStringLiteral("Dll/Extra.so"), extra);
      Register(db, 0, QStringLiteral("Dll/Shared.so"), extra);
      Register(db, 0, QStringLiteral("Dll/Shared.so"), core);
      Register(db, 0, QStringLiteral("Install/Installed/extra.pkg"), extra);
      TPkg second;
      second.Package = "Extra";
      second.AutoPattern = "NONE\\*.X";
      Put(Inst(QStringLiteral("Install/Installed/extra.pkg")), BuildPackageRecord(second));
    }
    ASSERT_TRUE(db.Save(Inst(QStringLiteral("Install/files.dat")), nullptr, false));

    TFileShortcutDescrsList shortcuts;
    auto link = std::make_unique<TFileShortcutDescr>();
    link->Kind = TFileShortcutDescr::kMenuShortcut;
    link->Name = QStringLiteral("$ZPX");
    link->LinkFile = menu_ + QStringLiteral("/zpx.desktop");
    link->AddOwner(withExtra ? QStringLiteral("Extra.all") : QStringLiteral("Core.all"));
    shortcuts.push_back(std::move(link));
    ASSERT_TRUE(SaveShortcutFile(shortcuts, Inst(QStringLiteral("Install/shortcuts.dat")), nullptr,
                                 false));

    const std::string text =
        (created_ + QStringLiteral("\r\n") + dir_.filePath(QStringLiteral("missing")) + QStringLiteral("\r\n"))
            .toStdString();
    Put(Inst(QStringLiteral("Install/InstData.dat")),
        InstallCreationRecord(kInstallCreationSignature, "key", text));
  }
  static void Register(TInstalledDB& db, int32_t root, const QString& relative, int32_t package) {
    TInstalledDirOrFile* node = &db.Root(root);
    const QStringList parts = relative.toUpper().split(u'/');
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) node = node->FindOrAddChild(parts[i], true);
    node = node->FindOrAddChild(parts.last(), false);
    ASSERT_NE(node, nullptr);
    node->AddPackageRef(package);
  }

  // More installed files of package Core, or more shortcuts, in the
  // laid-out records.
  void AddInstalled(int32_t root, const QString& relative) {
    TInstalledDB db;
    const QString files = Inst(QStringLiteral("Install/files.dat"));
    ASSERT_TRUE(db.Load(files));
    Register(db, root, relative, db.FindOrAddPackage(QStringLiteral("Core.all")));
    ASSERT_TRUE(db.Save(files, nullptr, false));
  }
  void AddShortcut(const QString& linkFile, int32_t kind = TFileShortcutDescr::kMenuShortcut) {
    TFileShortcutDescrsList shortcuts;
    const QString path = Inst(QStringLiteral("Install/shortcuts.dat"));
    ASSERT_TRUE(LoadShortcutFile(shortcuts, path));
    auto link = std::make_unique<TFileShortcutDescr>();
    link->Kind = kind;
    link->Name = QStringLiteral("$Other");
    link->LinkFile = linkFile;
    link->AddOwner(QStringLiteral("Core.all"));
    shortcuts.push_back(std::move(link));
    ASSERT_TRUE(SaveShortcutFile(shortcuts, path, nullptr, false));
  }
  // A link of another user (the administrator's links count as the
  // system's own).
  static void PlantLink(const QString& target, const QString& link) {
    ASSERT_TRUE(QDir().mkpath(link.left(link.lastIndexOf(u'/'))));
    ASSERT_TRUE(QFile::link(target, link));
    if (::geteuid() == 0) {
      ASSERT_EQ(::lchown(link.toLocal8Bit().constData(), 65534, 65534), 0);
    }
  }

  TGlobalParams Params(bool elevated) const {
    TGlobalParams p;
    p.InstallDir = inst_;
    p.UserDir = data_;
    p.TempDir = data_ + QStringLiteral("Temp/");
    p.ElevatedInstall = elevated;
    return p;
  }

  // Runs the operation with the recording copier and finishes it.
  void Run(TRecordedUninstall& op, TLogger& log) {
    op.ProgramFile = Inst(QStringLiteral("ZpxDelete"));
    op.Execute(&log);
    op.Finished(&log);
  }

  struct TSavedEnv {
    const char* name;
    QByteArray value;
    bool set;
  };
  std::vector<TSavedEnv> savedEnv_;
  QString inst_;
  QString data_;
  QString menu_;
  QString created_;
  TFakeOperationHost host_;
  TRecordingCopier copier_;
};

TEST_F(UninstallOperation, AFullUninstallRemovesTheInstallationsFilesInOrder) {
  LayOut();
  TRecordedUninstall op(copier_);
  op.Params = Params(true);  // every deletion through the copier: all of them recorded
  op.FullUninstall = true;
  TStringListLogger log;
  Run(op, log);

  const QString files = Inst(QStringLiteral("Install/files.dat"));
  const QStringList expected = {
      QStringLiteral("WANT 1 1 1"),  // the link in the user's own menu asks for no rights
      // The database's order: installation folder, then data folder; the
      // running uninstaller and the copiers deferred.
      QStringLiteral("DEFER ") + Inst(QStringLiteral("ZpxDelete")),
      QStringLiteral("DEL ") + Inst(QStringLiteral("zpxdemo")),
      QStringLiteral("DEL ") + Inst(QStringLiteral("Dll/Model.so")),
      QStringLiteral("DEL ") + Inst(QStringLiteral("Dll/Model.bak")),
      QStringLiteral("DEL ") + files,
      QStringLiteral("DEL ") + Inst(QStringLiteral("Install/shortcuts.dat")),
      QStringLiteral("DEL ") + Inst(QStringLiteral("Install/Installed/core.pkg")),
      QStringLiteral("DEFER ") + Copier(true),
      QStringLiteral("DEFER ") + Copier(false),
      QStringLiteral("DEL ") + Inst(QStringLiteral("Logs/run.log")),
      QStringLiteral("DEL ") + Data(QStringLiteral("Zpx.ini")),
      QStringLiteral("DEL ") + Data(QStringLiteral("Settings.ini")),
      QStringLiteral("DEL ") + menu_ + QStringLiteral("/zpx.desktop"),
      QStringLiteral("RDET ") + menu_,
      QStringLiteral("DEFER-RDET ") + dir_.filePath(QStringLiteral("inst")),
      QStringLiteral("DEFER-RDET ") + created_,
      QStringLiteral("DEL ") + Inst(QStringLiteral("Install/InstData.dat")),
      QStringLiteral("RDET ") + dir_.filePath(QStringLiteral("inst")),
  };
  EXPECT_EQ(copier_.Requests, expected);

  // Kept: the deferred files, the user's files in the data folder (his
  // SETTINGS.BAK too); the temporary folder emptied.
  EXPECT_TRUE(Exists(Inst(QStringLiteral("ZpxDelete"))));
  EXPECT_TRUE(Exists(Copier(false)));
  EXPECT_FALSE(Exists(Inst(QStringLiteral("Dll"))));
  EXPECT_TRUE(Exists(Data(QStringLiteral("Settings.bak"))));
  EXPECT_TRUE(Exists(Data(QStringLiteral("notes.txt"))));
  EXPECT_FALSE(Exists(Data(QStringLiteral("Temp"))));
  EXPECT_FALSE(Exists(menu_));

  EXPECT_FALSE(op.InstallFolderNotEmpty);  // deferred files do not count
  EXPECT_TRUE(op.DataFolderNotEmpty);
  EXPECT_EQ(host_.Shown, 1);
  EXPECT_FALSE(host_.InstallLeft);
  EXPECT_TRUE(host_.DataLeft);
  EXPECT_TRUE(host_.LeftForLater);
  EXPECT_TRUE(log.Lines.contains(QStringLiteral(".  Будет удалено файлов: 11")));
  EXPECT_EQ(log.Lines.last(), QStringLiteral("_Полное удаление ZPX завершено"));
  EXPECT_FALSE(log.HasErrors);
  EXPECT_FALSE(log.HasWarnings);
  EXPECT_FALSE(log.OverallActive);
  EXPECT_FALSE(log.StepActive);
}

// A link asks for the administrator's rights only where this user may not
// delete it: a link in the user's own menu needs none.
TEST_F(UninstallOperation, ElevationFollowsTheInstallationAndTheChosenModulesLinks) {
  struct TCase {
    bool elevatedInstall;
    bool linkExists;
    bool linkFolderLocked;  // a folder this user may not change
    const char* wanted;
  };
  const TCase cases[] = {
      {false, false, false, "WANT 0 1 0"}, {false, true, false, "WANT 0 1 0"},
      {true, false, false, "WANT 1 1 1"},  {true, true, false, "WANT 1 1 1"},
      {false, true, true, "WANT 1 1 2"},   {true, true, true, "WANT 1 1 3"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.wanted);
    // The administrator may change every folder.
    if (c.linkFolderLocked && ::geteuid() == 0) continue;
    LayOut();
    if (!c.linkExists) {
      ASSERT_TRUE(QFile::remove(menu_ + QStringLiteral("/zpx.desktop")));
    }
    if (c.linkFolderLocked) {
      ASSERT_EQ(::chmod(menu_.toLocal8Bit().constData(), 0555), 0);
    }
    TRecordingCopier copier;
    TRecordedUninstall op(copier);
    op.Params = Params(c.elevatedInstall);
    op.FullUninstall = true;
    TStringListLogger log;
    Run(op, log);
    ASSERT_FALSE(copier.Requests.isEmpty());
    EXPECT_EQ(copier.Requests.first(), QString::fromLatin1(c.wanted));
    EXPECT_TRUE(op.HidesNeverShowOption());
    // Without the copier program's rights the files go directly.
    EXPECT_EQ(copier.Requests.contains(QStringLiteral("DEL ") + Inst(QStringLiteral("zpxdemo"))),
              c.elevatedInstall);
    EXPECT_FALSE(Exists(Inst(QStringLiteral("zpxdemo"))));
    if (c.linkFolderLocked) {
      ASSERT_EQ(::chmod(menu_.toLocal8Bit().constData(), 0755), 0);
    }
  }
}

TEST_F(UninstallOperation, NothingIsTouchedWhenTheRecordsCannotBeRead) {
  struct TCase {
    const char* name;
    QString damaged;  // empty: the updates are switched off
    QStringList lastLines;
  };
  LayOut();
  const QString shortcuts = Inst(QStringLiteral("Install/shortcuts.dat"));
  const QString files = Inst(QStringLiteral("Install/files.dat"));
  const TCase cases[] = {
      {"switched off", QString(), {QStringLiteral("#Операция заблокирована")}},
      {"shortcuts", shortcuts, {QStringLiteral("#Ошибка чтения файла:"), QStringLiteral(".  ") + shortcuts}},
      {"files", files, {QStringLiteral("#Ошибка чтения файла:"), QStringLiteral(".  ") + files}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string kept = c.damaged.isEmpty() ? std::string() : ReadFileBytes(c.damaged);
    GlobalSettings.InstallUpdates = !c.damaged.isEmpty();
    if (!c.damaged.isEmpty()) Put(c.damaged, LeWord(1) + LeWord(5));
    TRecordingCopier copier;
    TRecordedUninstall op(copier);
    op.Params = Params(true);
    op.FullUninstall = true;
    TStringListLogger log;
    host_.Shown = 0;
    Run(op, log);
    if (c.damaged.isEmpty()) EXPECT_EQ(log.Lines, c.lastLines);
    else EXPECT_EQ(log.Lines.mid(log.Lines.size() - 2), c.lastLines);
    for (const QString& line : log.Lines) {
      EXPECT_FALSE(line.startsWith(u'_'));
      EXPECT_FALSE(line.startsWith(u'!'));
    }
    for (const QString& request : copier.Requests) EXPECT_TRUE(request.startsWith(QStringLiteral("WANT")));
    EXPECT_TRUE(Exists(Inst(QStringLiteral("zpxdemo"))));
    EXPECT_TRUE(Exists(menu_ + QStringLiteral("/zpx.desktop")));
    EXPECT_EQ(host_.Shown, 0);
    if (!c.damaged.isEmpty()) Put(c.damaged, kept);
  }
}

// Removing modules: only their files and shortcuts go and the records are
// written back; a file that could not be deleted stays listed for a later
// run.
TEST_F(UninstallOperation, ARemovalOfModulesKeepsTheOthersAndWritesTheRecordsBack) {
  for (const bool failing : {false, true}) {
    SCOPED_TRACE(failing);
    LayOut(true);
    TRecordingCopier copier;
    if (failing) copier.FailDeletes.append(Inst(QStringLiteral("Dll/Extra.so")));
    TRecordedUninstall op(copier);
    op.Params = Params(failing);  // through the copier when the deletion is to fail
    op.ModuleNames = {QStringLiteral("extra.ALL")};
    TStringListLogger log;
    Run(op, log);

    EXPECT_FALSE(op.FullUninstall);
    EXPECT_FALSE(op.HidesNeverShowOption());
    EXPECT_EQ(copier.Requests.first(), failing ? QStringLiteral("WANT 1 1 1") : QStringLiteral("WANT 0 1 0"));
    EXPECT_EQ(Exists(Inst(QStringLiteral("Dll/Extra.so"))), failing);
    EXPECT_FALSE(Exists(Inst(QStringLiteral("Install/Installed/extra.pkg"))));
    EXPECT_TRUE(Exists(Inst(QStringLiteral("Dll/Shared.so"))));
    EXPECT_TRUE(Exists(Inst(QStringLiteral("zpxdemo"))));
    EXPECT_TRUE(Exists(Data(QStringLiteral("Zpx.ini"))));
    EXPECT_TRUE(Exists(Data(QStringLiteral("Temp/run/x.tmp"))));
    EXPECT_FALSE(Exists(menu_));
    // The shortcut list lost its only entry (an empty list has no file).
    EXPECT_FALSE(Exists(Inst(QStringLiteral("Install/shortcuts.dat"))));

    TInstalledDB saved;
    ASSERT_TRUE(saved.Load(Inst(QStringLiteral("Install/files.dat"))));
    const TInstalledDirOrFile* dll = saved.Root(0).FindChild(QStringLiteral("DLL"));
    ASSERT_NE(dll, nullptr);
    const TInstalledDirOrFile* shared = dll->FindChild(QStringLiteral("SHARED.SO"));
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->ReferenceCount(), 1);
    EXPECT_EQ(dll->FindChild(QStringLiteral("EXTRA.SO")) != nullptr, failing);
    EXPECT_NE(saved.Root(0).FindChild(QStringLiteral("ZPXDEMO")), nullptr);

    EXPECT_EQ(log.Lines.last(), failing ? QStringLiteral("!При удалении модулей обнаружены ошибки")
                                        : QStringLiteral("_Удаление модулей завершено"));
    EXPECT_EQ(host_.Shown, 0);
  }
}

TEST_F(UninstallOperation, AFullUninstallKeepsTheRecordOfFilesItCouldNotDelete) {
  LayOut();
  copier_.FailDeletes.append(Inst(QStringLiteral("Dll/Model.so")));
  TRecordedUninstall op(copier_);
  op.Params = Params(true);  // every deletion through the copier, one of them failing
  op.FullUninstall = true;
  TStringListLogger log;
  Run(op, log);
  EXPECT_TRUE(Exists(Inst(QStringLiteral("Dll/Model.so"))));
  EXPECT_FALSE(Exists(Inst(QStringLiteral("zpxdemo"))));
  EXPECT_EQ(log.Lines.last(), QStringLiteral("!При удалении модулей обнаружены ошибки"));
  // The database went with the other installed files and is written back
  // with the file that stayed, and nothing else.
  TInstalledDB saved;
  ASSERT_TRUE(saved.Load(Inst(QStringLiteral("Install/files.dat"))));
  ASSERT_EQ(saved.Root(0).ChildCount(), 1);
  const TInstalledDirOrFile* dll = saved.Root(0).FindChild(QStringLiteral("DLL"));
  ASSERT_NE(dll, nullptr);
  ASSERT_EQ(dll->ChildCount(), 1);
  EXPECT_NE(dll->FindChild(QStringLiteral("MODEL.SO")), nullptr);
  EXPECT_EQ(saved.Root(1).ChildCount(), 0);
}

TEST_F(UninstallOperation, NamingEveryInstalledModuleIsAFullUninstall) {
  LayOut(true);
  const std::string files = ReadFileBytes(Inst(QStringLiteral("Install/files.dat")));
  TRecordedUninstall op(copier_);
  op.Params = Params(false);
  op.ModuleNames = {QStringLiteral("CORE.all"), QStringLiteral("Extra.all")};
  TStringListLogger log;
  Run(op, log);
  EXPECT_TRUE(op.FullUninstall);
  EXPECT_FALSE(Exists(Inst(QStringLiteral("Dll"))));
  EXPECT_EQ(host_.Shown, 1);
  EXPECT_EQ(log.Lines.last(), QStringLiteral("_Полное удаление ZPX завершено"));
  // The records are never written back in a full uninstall.
  for (const QString& request : copier_.Requests) EXPECT_FALSE(request.startsWith(QStringLiteral("OPEN")));
}

TEST_F(UninstallOperation, WithoutPackageRecordsEveryListedFileGoesAndUnknownFilesStay) {
  LayOut();
  ASSERT_TRUE(QFile::remove(Inst(QStringLiteral("Install/Installed/core.pkg"))));
  Put(Inst(QStringLiteral("mine.txt")));  // the user's own file
  TRecordedUninstall op(copier_);
  op.Params = Params(false);
  TStepLog log;
  Run(op, log);
  EXPECT_TRUE(op.FullUninstall);
  EXPECT_EQ(log.StepMaxima, (std::vector<double>{-1, 1, -1}));
  EXPECT_FALSE(Exists(Inst(QStringLiteral("zpxdemo"))));
  EXPECT_FALSE(Exists(Data(QStringLiteral("Settings.ini"))));
  // No pattern names the log file now: it stays with the user's file.
  EXPECT_TRUE(Exists(Inst(QStringLiteral("Logs/run.log"))));
  EXPECT_TRUE(Exists(Inst(QStringLiteral("mine.txt"))));
  EXPECT_TRUE(op.InstallFolderNotEmpty);
  EXPECT_TRUE(host_.InstallLeft);
}

TEST_F(UninstallOperation, TheSharedTemporaryFolderIsLeftAlone) {
  LayOut();
  const QString shared = dir_.filePath(QStringLiteral("systemp/ZPX-user/"));
  Put(shared + QStringLiteral("other-installation.tmp"));
  TRecordedUninstall op(copier_);
  op.Params = Params(false);
  op.Params.WinTemp = true;
  op.Params.TempDir = shared;
  op.FullUninstall = true;
  TStringListLogger log;
  Run(op, log);
  EXPECT_TRUE(Exists(shared + QStringLiteral("other-installation.tmp")));
  EXPECT_FALSE(Exists(Inst(QStringLiteral("zpxdemo"))));
  EXPECT_EQ(log.Lines.last(), QStringLiteral("_Полное удаление ZPX завершено"));
}

TEST_F(UninstallOperation, ADamagedPackageRecordIsReportedAndTheRestGoesOn) {
  LayOut();
  TPkg broken;
  broken.Package = "Zz";
  broken.BreakBodyTrailer = true;
  const QString record = Inst(QStringLiteral("Install/Installed/zz.pkg"));
  Put(record, BuildPackageRecord(broken));
  TRecordedUninstall op(copier_);
  op.Params = Params(false);
  op.FullUninstall = true;
  TStringListLogger log;
  Run(op, log);
  const qsizetype at = log.Lines.indexOf(QStringLiteral("#Ошибка чтения файла:"));
  ASSERT_GE(at, 0);
  EXPECT_EQ(log.Lines.value(at + 1), QStringLiteral(".  ") + record);
  EXPECT_FALSE(Exists(Inst(QStringLiteral("zpxdemo"))));
  EXPECT_FALSE(Exists(Inst(QStringLiteral("Logs/run.log"))));  // the readable record's pattern
  EXPECT_EQ(log.Lines.last(), QStringLiteral("!При удалении модулей обнаружены ошибки"));
}

TEST_F(UninstallOperation, ACancelledRunDeletesNoInstalledFile) {
  LayOut();
  TRecordedUninstall op(copier_);
  op.Params = Params(false);
  op.FullUninstall = true;
  TStringListLogger log;
  log.Cancelled = true;
  op.Stopped = true;  // as the thread tells a cancelled operation
  Run(op, log);
  EXPECT_TRUE(Exists(Inst(QStringLiteral("zpxdemo"))));
  EXPECT_TRUE(Exists(Data(QStringLiteral("Settings.ini"))));
  EXPECT_EQ(log.Lines.last(), QStringLiteral("!Отменено пользователем"));
  // Nothing to announce: the installation is still there.
  EXPECT_EQ(host_.Shown, 0);
}

// On its thread with the real copier program: the installed files go at
// once, the running uninstaller and the copiers wait for the copier.
TEST_F(UninstallOperation, RunsOnItsThreadWithTheRealCopier) {
  LayOut();
  ASSERT_TRUE(QFile::remove(menu_ + QStringLiteral("/zpx.desktop")));  // no elevation needed
  auto* copier = new TZpxCopyInterface();
  SetUpWriter(copier->Writer);
  auto* op = new TUninstallOperation();
  op->Params = Params(false);
  op->FullUninstall = true;
  op->ProgramFile = Inst(QStringLiteral("ZpxDelete"));
  TStringListLogger main;
  QEventLoop loop;
  host_.Loop = &loop;
  (new TActionThread(op, copier, &main))->Start();
  loop.exec();
  host_.Loop = nullptr;

  ASSERT_EQ(host_.Copier.get(), copier);
  Track(copier->Writer);
  EXPECT_TRUE(copier->Writer.CopierStarted);
  EXPECT_TRUE(copier->Writer.RunningFromTemp);
  EXPECT_FALSE(copier->Writer.RunningElevated);
  ASSERT_TRUE(copier->DeferredDeletes);
  EXPECT_EQ(copier->DeferredDeletes->size(), 3);
  for (const QString& f : {Inst(QStringLiteral("ZpxDelete")), Copier(true), Copier(false)}) {
    EXPECT_TRUE(Exists(f)) << f.toStdString();
    EXPECT_TRUE(copier->DeferredDeletes->contains(f.toUpper()));
  }
  EXPECT_FALSE(Exists(Inst(QStringLiteral("zpxdemo"))));
  EXPECT_FALSE(Exists(Inst(QStringLiteral("Install"))));
  EXPECT_FALSE(Exists(menu_));  // the emptied menu folder, through the copier
  EXPECT_FALSE(Exists(created_));  // an empty tree of the installation
  EXPECT_TRUE(Exists(Data(QStringLiteral("notes.txt"))));
  EXPECT_TRUE(Exists(Data(QStringLiteral("Settings.bak"))));
  EXPECT_EQ(host_.Shown, 1);
  EXPECT_FALSE(host_.InstallLeft);
  EXPECT_TRUE(host_.DataLeft);
  ASSERT_FALSE(main.Lines.isEmpty());
  EXPECT_EQ(main.Lines.last(), QStringLiteral("_Полное удаление ZPX завершено"));
  EXPECT_FALSE(main.HasErrors);
}

// The user refuses the administrator rights the installation asks for: nothing
// waits for the copier then, what can go goes directly, and the programs
// and folders left behind are reported as not done.
TEST_F(UninstallOperation, RefusedElevationLeavesTheProgramsAndSaysSo) {
  LayOut();
  auto* copier = new TZpxCopyInterface();
  SetUpWriter(copier->Writer);
  auto* op = new TUninstallOperation();
  op->Params = Params(true);
  op->FullUninstall = true;
  op->ProgramFile = Inst(QStringLiteral("ZpxDelete"));
  TStringListLogger main;
  QEventLoop loop;
  host_.Loop = &loop;
  (new TActionThread(op, copier, &main))->Start();
  loop.exec();
  host_.Loop = nullptr;

  EXPECT_EQ(host_.Prompts, 1);  // asked once, the refusal kept
  EXPECT_EQ(host_.PromptReason, 1);
  EXPECT_FALSE(host_.PromptOfferedNeverShow);
  ASSERT_EQ(host_.Copier.get(), copier);
  EXPECT_FALSE(copier->Writer.CopierStarted);
  EXPECT_FALSE(Exists(Inst(QStringLiteral("zpxdemo"))));
  EXPECT_FALSE(Exists(menu_ + QStringLiteral("/zpx.desktop")));
  EXPECT_TRUE(Exists(Inst(QStringLiteral("ZpxDelete"))));
  EXPECT_TRUE(Exists(Copier(false)));
  EXPECT_TRUE(host_.InstallLeft);
  EXPECT_EQ(host_.Shown, 1);
  EXPECT_FALSE(host_.LeftForLater);  // no copier deletes anything later
  // What was left to the copier is named, with the refusal, and the run
  // ends with the error result, the notice saying why.
  const qsizetype kept = main.Lines.indexOf(QStringLiteral("#Оставлено (программа копирования недоступна):"));
  ASSERT_GE(kept, 1);
  EXPECT_EQ(main.Lines[kept - 1], QStringLiteral("#refused"));
  for (const QString& left : {Inst(QStringLiteral("ZpxDelete")), Copier(true), Copier(false)})
    EXPECT_TRUE(main.Lines.contains(QStringLiteral(".  ") + left)) << left.toStdString();
  EXPECT_EQ(main.Lines.last(), QStringLiteral("!При удалении модулей обнаружены ошибки"));
  EXPECT_TRUE(main.HasErrors);
  EXPECT_TRUE(host_.NotDone.contains(QStringLiteral("refused")));
}

// A folder of the installation or of the data folder that is a link leads
// out of them: the files behind it stay byte for byte, are named in the log
// as kept (never as installation files), and the uninstall does not say
// it completed.
TEST_F(UninstallOperation, FilesBehindAFolderLinkStay) {
  for (const bool elevated : {false, true}) {
    SCOPED_TRACE(elevated);
    LayOut();
    Put(dir_.filePath(QStringLiteral("outside/Model2.so")), "precious");
    Put(dir_.filePath(QStringLiteral("outside2/Cfg.ini")), "precious too");
    PlantLink(dir_.filePath(QStringLiteral("outside")), Inst(QStringLiteral("Plugins")));
    PlantLink(dir_.filePath(QStringLiteral("outside2")), Data(QStringLiteral("Cfg")));
    AddInstalled(0, QStringLiteral("Plugins/Model2.so"));
    AddInstalled(1, QStringLiteral("Cfg/Cfg.ini"));
    TRecordingCopier copier;
    TRecordedUninstall op(copier);
    op.Params = Params(elevated);
    op.FullUninstall = true;
    TStringListLogger log;
    Run(op, log);

    EXPECT_EQ(ReadFileBytes(dir_.filePath(QStringLiteral("outside/Model2.so"))), "precious");
    EXPECT_EQ(ReadFileBytes(dir_.filePath(QStringLiteral("outside2/Cfg.ini"))), "precious too");
    EXPECT_FALSE(Exists(Inst(QStringLiteral("zpxdemo"))));  // the rest went
    for (const QString& request : copier.Requests) EXPECT_FALSE(request.contains(QStringLiteral("Model2")));
    for (const QString& kept : {Inst(QStringLiteral("Plugins/Model2.so")), Data(QStringLiteral("Cfg/Cfg.ini"))}) {
      const qsizetype at = log.Lines.indexOf(QStringLiteral(".  ") + kept);
      ASSERT_GE(at, 1) << kept.toStdString();
      EXPECT_EQ(log.Lines[at - 1], QStringLiteral("!Оставлено (путь проходит через символическую ссылку):"));
    }
    for (const QString& line : log.Lines) EXPECT_FALSE(line.contains(QStringLiteral("(zpx)/Plugins")));
    EXPECT_EQ(log.Lines.last(), QStringLiteral("!При удалении модулей обнаружены ошибки"));
    // The records keep the files for a later run.
    TInstalledDB saved;
    ASSERT_TRUE(saved.Load(Inst(QStringLiteral("Install/files.dat"))));
    EXPECT_NE(saved.Root(0).FindChild(QStringLiteral("PLUGINS")), nullptr);
    ASSERT_TRUE(QFile::remove(Inst(QStringLiteral("Plugins"))));
    ASSERT_TRUE(QFile::remove(Data(QStringLiteral("Cfg"))));
  }
}

// A full uninstall that could not do its job says so: with no record of
// the installed files (nothing of the installation goes), with the
// records' folder a link, or with the data folder's temporary folder a
// link, it deletes nothing it must not, names why in the log and in the
// notice, and never ends "завершено".
TEST_F(UninstallOperation, ARunThatCouldNotDoItsJobSaysWhy) {
  struct TCase {
    const char* name;
    std::function<void()> plant;
    bool installationStays;  // nothing of the installation went
    QString reason;          // the warning line, then its path
  };
  const TCase cases[] = {
      {"no record of the installed files",
       [this] { ASSERT_TRUE(QFile::remove(Inst(QStringLiteral("Install/files.dat")))); },
       true, QStringLiteral("!Нет записи об установленных файлах, файлы установки не удалены:")},
      {"the records' folder a link",
       [this] {
         const QString moved = dir_.filePath(QStringLiteral("elsewhere/Install"));
         ASSERT_TRUE(QDir().mkpath(dir_.filePath(QStringLiteral("elsewhere"))));
         ASSERT_TRUE(QDir().rename(Inst(QStringLiteral("Install")), moved));
         PlantLink(moved, Inst(QStringLiteral("Install")));
       },
       false, QString()},
      {"the temporary folder a link",
       [this] {
         ASSERT_TRUE(QDir(Data(QStringLiteral("Temp"))).removeRecursively());
         Put(dir_.filePath(QStringLiteral("elsewhere-temp/draft.txt")), "the user's draft");
         PlantLink(dir_.filePath(QStringLiteral("elsewhere-temp")), Data(QStringLiteral("Temp")));
       },
       false, QString()},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    QDir(inst_).removeRecursively();
    QDir(data_).removeRecursively();
    LayOut();
    c.plant();
    TRecordingCopier copier;
    TRecordedUninstall op(copier);
    op.Params = Params(false);
    op.FullUninstall = true;
    TStringListLogger log;
    host_.Shown = 0;
    host_.NotDone.clear();
    Run(op, log);
    EXPECT_EQ(log.Lines.last(), QStringLiteral("!При удалении модулей обнаружены ошибки"));
    for (const QString& line : log.Lines) EXPECT_FALSE(line.contains(QStringLiteral("завершено")));
    EXPECT_EQ(Exists(Inst(QStringLiteral("zpxdemo"))), c.installationStays);
    EXPECT_EQ(host_.Shown, 1);
    ASSERT_GE(host_.NotDone.size(), 2);
    EXPECT_EQ(host_.NotDone.first(), QStringLiteral("При удалении модулей обнаружены ошибки"));
    if (!c.reason.isEmpty()) {
      const qsizetype at = log.Lines.indexOf(c.reason);
      ASSERT_GE(at, 0);
      EXPECT_EQ(log.Lines.value(at + 1), QStringLiteral(".  ") + Inst(QStringLiteral("Install/files.dat")));
      EXPECT_EQ(host_.NotDone.value(1), c.reason.mid(1) + u' ' + Inst(QStringLiteral("Install/files.dat")));
    }
  }
  EXPECT_EQ(ReadFileBytes(dir_.filePath(QStringLiteral("elsewhere-temp/draft.txt"))), "the user's draft");
}

// The records are written back only into the installation: a records
// folder that is a link leaves the files behind it as they were.
TEST_F(UninstallOperation, RecordsAreNeverWrittenThroughALink) {
  LayOut(true);
  const QString moved = dir_.filePath(QStringLiteral("elsewhere/Install"));
  ASSERT_TRUE(QDir().mkpath(dir_.filePath(QStringLiteral("elsewhere"))));
  ASSERT_TRUE(QDir().rename(Inst(QStringLiteral("Install")), moved));
  PlantLink(moved, Inst(QStringLiteral("Install")));
  const std::string files = ReadFileBytes(moved + QStringLiteral("/files.dat"));
  const std::string shortcuts = ReadFileBytes(moved + QStringLiteral("/shortcuts.dat"));
  TRecordedUninstall op(copier_);
  op.Params = Params(false);
  op.ModuleNames = {QStringLiteral("Extra.all")};
  TStringListLogger log;
  Run(op, log);
  EXPECT_EQ(ReadFileBytes(moved + QStringLiteral("/files.dat")), files);
  EXPECT_EQ(ReadFileBytes(moved + QStringLiteral("/shortcuts.dat")), shortcuts);
  EXPECT_TRUE(Exists(moved + QStringLiteral("/Installed/extra.pkg")));
  EXPECT_FALSE(Exists(Inst(QStringLiteral("Dll/Extra.so"))));
  const qsizetype at = log.Lines.indexOf(QStringLiteral("#Ошибка записи файла:"));
  ASSERT_GE(at, 0);
  EXPECT_EQ(log.Lines.value(at + 1), QStringLiteral(".  ") + Inst(QStringLiteral("Install/files.dat")));
  EXPECT_EQ(log.Lines.last(), QStringLiteral("!При удалении модулей обнаружены ошибки"));
}

// A shortcut record deletes only a ".desktop" file of a shortcut folder
// that starts this installation; anything else it names stays.
TEST_F(UninstallOperation, ShortcutRecordsDeleteOnlyShortcutsOfTheInstallation) {
  LayOut();
  const QString important = dir_.filePath(QStringLiteral("outside/important.txt"));
  const QString foreign = dir_.filePath(QStringLiteral("share/applications/editor.desktop"));
  const QString outsideDesktop = dir_.filePath(QStringLiteral("outside/zpx.desktop"));
  const QString desktopFolder = dir_.filePath(QStringLiteral("Desktop"));
  const QString onDesktop = desktopFolder + QStringLiteral("/ZPX.desktop");
  Put(important, "the user's own");
  Put(foreign, DesktopEntry(QStringLiteral("/usr/bin/editor")));
  Put(outsideDesktop, DesktopEntry(Inst(QStringLiteral("zpxdemo"))));
  Put(onDesktop, "[Desktop Entry]\nType=Application\nExec=zpxdemo\nPath=" + inst_.toStdString() + "\n");
  const std::string foreignBytes = ReadFileBytes(foreign);
  const std::string outsideBytes = ReadFileBytes(outsideDesktop);
  AddShortcut(important);
  AddShortcut(foreign);
  AddShortcut(outsideDesktop);
  AddShortcut(onDesktop, 1);
  TRecordedUninstall op(copier_);
  op.Scope.ShortcutFolders.append(desktopFolder);
  op.Params = Params(false);
  op.FullUninstall = true;
  TStringListLogger log;
  Run(op, log);

  EXPECT_EQ(ReadFileBytes(important), "the user's own");
  EXPECT_EQ(ReadFileBytes(foreign), foreignBytes);
  EXPECT_EQ(ReadFileBytes(outsideDesktop), outsideBytes);
  EXPECT_FALSE(Exists(menu_));      // the installation's menu shortcut and its folder
  EXPECT_FALSE(Exists(onDesktop));  // started in the installation through its Path
  EXPECT_TRUE(Exists(desktopFolder));
  EXPECT_TRUE(Exists(dir_.filePath(QStringLiteral("share/applications"))));
  for (const QString& kept : {important, foreign, outsideDesktop}) {
    const qsizetype at = log.Lines.indexOf(QStringLiteral(".  ") + kept);
    ASSERT_GE(at, 1) << kept.toStdString();
    EXPECT_EQ(log.Lines[at - 1], QStringLiteral("!Оставлено (не ярлык этой установки):"));
  }
  EXPECT_EQ(log.Lines.last(), QStringLiteral("!При удалении модулей обнаружены ошибки"));
}

// A data folder the parameters put outside the installation, the user's
// home and the system's data folders ("UserDir=$ZPX$/../…") is not
// touched.
TEST_F(UninstallOperation, ADataFolderOutsideThePlacesOfDataIsKept) {
  LayOut();
  qputenv("HOME", dir_.filePath(QStringLiteral("home")).toLocal8Bit());
  const std::string settings = ReadFileBytes(Data(QStringLiteral("Settings.ini")));
  TRecordedUninstall op(copier_);
  op.Params = Params(false);
  op.Params.UserDir = inst_ + QStringLiteral("../data/");
  op.Params.TempDir = op.Params.UserDir + QStringLiteral("Temp/");
  op.FullUninstall = true;
  TStringListLogger log;
  Run(op, log);

  EXPECT_FALSE(Exists(Inst(QStringLiteral("zpxdemo"))));
  EXPECT_EQ(ReadFileBytes(Data(QStringLiteral("Settings.ini"))), settings);
  EXPECT_TRUE(Exists(Data(QStringLiteral("Zpx.ini"))));
  EXPECT_TRUE(Exists(Data(QStringLiteral("Temp/run/x.tmp"))));
  const qsizetype at = log.Lines.indexOf(QStringLiteral("!Папка данных вне разрешённых мест оставлена:"));
  ASSERT_GE(at, 0);
  EXPECT_EQ(log.Lines.value(at + 1), QStringLiteral(".  ") + inst_ + QStringLiteral("../data/"));
  EXPECT_EQ(log.Lines.last(), QStringLiteral("!При удалении модулей обнаружены ошибки"));
  EXPECT_FALSE(op.DataFolderNotEmpty);  // not looked into
  TInstalledDB saved;  // the data folder's files stay listed
  ASSERT_TRUE(saved.Load(Inst(QStringLiteral("Install/files.dat"))));
  EXPECT_NE(saved.Root(1).FindChild(QStringLiteral("SETTINGS.INI")), nullptr);
}

// The installer's record of the folders it made comes from disk: a line
// that names a folder outside the installation and its data folder, by
// where it really lies, removes nothing there; it is named in the log and
// the uninstall does not say it completed.
TEST_F(UninstallOperation, CreatedFolderRecordsRemoveNoFolderOutsideTheInstallation) {
  LayOut();
  const QString decoy = dir_.filePath(QStringLiteral("decoy/emptytree"));
  const QString climbing = dir_.filePath(QStringLiteral("decoy2"));
  const QString behindLink = dir_.filePath(QStringLiteral("decoy3"));
  for (const QString& tree : {decoy, climbing, behindLink})
    ASSERT_TRUE(QDir().mkpath(tree + QStringLiteral("/a/b")));
  PlantLink(behindLink, Inst(QStringLiteral("Linked")));
  const QString inData = Data(QStringLiteral("Made/empty"));
  ASSERT_TRUE(QDir().mkpath(inData));
  struct TCase {
    QString line;
    QString shown;  // as the log names it (resolved); empty: the folder is asked to go
  };
  const TCase cases[] = {
      {decoy, decoy},
      {QStringLiteral("$ZPX$/../decoy2"), climbing},
      {Inst(QStringLiteral("Dll/../../decoy/emptytree")), decoy},
      {Inst(QStringLiteral("Linked")), Inst(QStringLiteral("Linked"))},
      {QStringLiteral("/"), QStringLiteral("/")},
      {created_, {}},
      {inData, {}},
  };
  QString text;
  for (const TCase& c : cases) text += c.line + QStringLiteral("\r\n");
  Put(Inst(QStringLiteral("Install/InstData.dat")),
      InstallCreationRecord(kInstallCreationSignature, "key", text.toStdString()));
  TRecordedUninstall op(copier_);
  op.Params = Params(true);
  op.FullUninstall = true;
  TStringListLogger log;
  Run(op, log);

  for (const QString& tree : {decoy, climbing, behindLink})
    EXPECT_TRUE(QFileInfo(tree + QStringLiteral("/a/b")).isDir()) << tree.toStdString();
  QStringList removals;
  for (const QString& request : copier_.Requests)
    if (request.startsWith(QStringLiteral("DEFER-RDET "))) removals.append(request.mid(11));
  EXPECT_EQ(removals, (QStringList{dir_.filePath(QStringLiteral("inst")), created_, WithoutSlash(inData)}));
  for (const TCase& c : cases) {
    if (c.shown.isEmpty()) continue;
    SCOPED_TRACE(c.line.toStdString());
    const qsizetype at = log.Lines.indexOf(QStringLiteral(".  ") + c.shown);
    ASSERT_GE(at, 1);
    EXPECT_EQ(log.Lines[at - 1], QStringLiteral("!Оставлена папка вне установки:"));
  }
  EXPECT_EQ(log.Lines.last(), QStringLiteral("!При удалении модулей обнаружены ошибки"));
}

TEST_F(UninstallOperation, ADataFolderIsAcceptedInsideTheInstallationOrBelowTheHomeWithOurSettings) {
  const QString home = dir_.filePath(QStringLiteral("home"));
  ASSERT_TRUE(QDir().mkpath(home));
  qputenv("HOME", home.toLocal8Bit());
  TUninstallScope scope;
  ASSERT_TRUE(QDir().mkpath(inst_));
  scope.SetInstallFolder(inst_);
  const QString elsewhere = dir_.filePath(QStringLiteral("elsewhere.ini"));
  Put(elsewhere, "[Language]\r\nSelected=1\r\n");
  struct TCase {
    QString folder;
    const char* settingsFile;  // put into the folder first
    std::string settings;
    TDataFolderCheck expected;
  };
  const TCase cases[] = {
      {inst_ + QStringLiteral("UserData/"), nullptr, {}, TDataFolderCheck::Accepted},
      {inst_, nullptr, {}, TDataFolderCheck::Accepted},
      {home + QStringLiteral("/.config/ZPX/"), "Language.ini", "[Language]\r\nLanguage=\r\n", TDataFolderCheck::Accepted},
      {home + QStringLiteral("/.zpx/"), "ZpxGet.ini", "[Main]\r\n", TDataFolderCheck::Accepted},
      {home + QStringLiteral("/.zpx2/"), "Zpx.ini", "[MainWindow]\r\nLeft=0\r\n", TDataFolderCheck::Accepted},
      // Below the home, but nothing says the folder is the program's.
      {home + QStringLiteral("/Documents/"), nullptr, {}, TDataFolderCheck::NotOwn},
      {home + QStringLiteral("/Documents2/"), "Zpx.ini", "the user's own notes", TDataFolderCheck::NotOwn},
      {home + QStringLiteral("/Documents3/"), "Language.ini", "[Other]\r\n", TDataFolderCheck::NotOwn},
      {home + QStringLiteral("/Documents4/"), "Language.ini/x", "[Language]\r\n", TDataFolderCheck::NotOwn},
      {home + QStringLiteral("/"), nullptr, {}, TDataFolderCheck::OutsidePlaces},
      {inst_ + QStringLiteral("../data/"), nullptr, {}, TDataFolderCheck::OutsidePlaces},
      {QStringLiteral("/etc/"), nullptr, {}, TDataFolderCheck::OutsidePlaces},
      {QStringLiteral("/"), nullptr, {}, TDataFolderCheck::OutsidePlaces},
      {QStringLiteral("/var/lib/no-such-zpx-folder/"), nullptr, {}, TDataFolderCheck::NotOwn},
      {QStringLiteral("relative/"), nullptr, {}, TDataFolderCheck::OutsidePlaces},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.folder.toStdString());
    if (c.settingsFile) Put(c.folder + QLatin1String(c.settingsFile), c.settings);
    EXPECT_EQ(scope.CheckDataFolder(c.folder), c.expected);
    EXPECT_EQ(scope.AcceptDataFolder(c.folder), c.expected == TDataFolderCheck::Accepted);
    EXPECT_EQ(scope.DataFolder().isEmpty(), c.expected != TDataFolderCheck::Accepted);
  }
  // A settings file that is a link is no settings of the folder's.
  PlantLink(elsewhere, home + QStringLiteral("/Linked/Language.ini"));
  EXPECT_EQ(scope.CheckDataFolder(home + QStringLiteral("/Linked/")), TDataFolderCheck::NotOwn);
  // A link below the home that leads elsewhere is taken where it leads.
  PlantLink(QStringLiteral("/etc"), home + QStringLiteral("/etc-link"));
  EXPECT_FALSE(scope.AcceptDataFolder(home + QStringLiteral("/etc-link/")));
}

// A data folder below the home that the installation's parameters name
// ("UserDir=$HOME/Documents/"): unless the folder holds the program's
// settings it is some folder of the user's, and nothing in it goes, not
// its temporary folder, not the names the records list. A folder that is
// the program's loses just those, each named in the log.
TEST_F(UninstallOperation, ADataFolderBelowTheHomeLosesOnlyTheInstallationsOwnFiles) {
  struct TCase {
    const char* name;
    std::string settings;  // the folder's Language.ini; empty: none
    bool linkedSettings;   // Language.ini a link to the program's settings elsewhere
    bool own;
  };
  const TCase cases[] = {
      {"the user's documents", {}, false, false},
      {"settings by a link", {}, true, false},
      {"a settings file of another program", "[Languages]\r\nSelected=1\r\n", false, false},
      {"the program's data folder", "[Language]\r\nSelected=1\r\n", false, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    LayOut();
    const QString documents = dir_.filePath(QStringLiteral("Documents")) + u'/';
    ASSERT_TRUE(QDir().mkpath(documents));
    Put(documents + QStringLiteral("Zpx.ini"), "the user's");       // a name the records list
    Put(documents + QStringLiteral("Settings.ini"), "the user's");  // another
    Put(documents + QStringLiteral("Temp/draft.txt"), "the user's draft");
    Put(documents + QStringLiteral("letter.odt"), "the user's letter");
    if (c.linkedSettings)
      PlantLink(Data(QStringLiteral("Language.ini")), documents + QStringLiteral("Language.ini"));
    else if (!c.settings.empty())
      Put(documents + QStringLiteral("Language.ini"), c.settings);
    TRecordedUninstall op(copier_);
    op.Params = Params(false);
    op.Params.UserDir = documents;
    op.Params.TempDir = documents + QStringLiteral("Temp/");
    op.FullUninstall = true;
    TStringListLogger log;
    Run(op, log);

    EXPECT_FALSE(Exists(Inst(QStringLiteral("zpxdemo"))));  // the installation goes in any case
    EXPECT_EQ(ReadFileBytes(documents + QStringLiteral("letter.odt")), "the user's letter");
    EXPECT_EQ(Exists(documents + QStringLiteral("Zpx.ini")), !c.own);
    EXPECT_EQ(Exists(documents + QStringLiteral("Settings.ini")), !c.own);
    EXPECT_EQ(Exists(documents + QStringLiteral("Temp/draft.txt")), !c.own);
    EXPECT_EQ(Exists(documents + QStringLiteral("Temp")), !c.own);
    if (c.own) {
      // Every file that went from the data folder is named.
      for (const char* gone : {"Zpx.ini", "Settings.ini", "Temp/draft.txt"})
        EXPECT_TRUE(log.Lines.contains(QStringLiteral(".  (данные)/") + QLatin1String(gone))) << gone;
      EXPECT_EQ(log.Lines.last(), QStringLiteral("_Полное удаление ZPX завершено"));
      continue;
    }
    EXPECT_EQ(ReadFileBytes(documents + QStringLiteral("Zpx.ini")), "the user's");
    for (const QString& line : log.Lines) EXPECT_FALSE(line.contains(QStringLiteral("(данные)"))) << line.toStdString();
    const qsizetype at = log.Lines.indexOf(QStringLiteral("!Папка данных без настроек ZPX оставлена:"));
    ASSERT_GE(at, 0);
    EXPECT_EQ(log.Lines.value(at + 1), QStringLiteral(".  ") + documents);
    EXPECT_EQ(log.Lines.last(), QStringLiteral("!При удалении модулей обнаружены ошибки"));
    EXPECT_FALSE(op.DataFolderNotEmpty);  // not looked into
    // The records keep the data folder's files for a later run.
    TInstalledDB saved;
    ASSERT_TRUE(saved.Load(Inst(QStringLiteral("Install/files.dat"))));
    EXPECT_NE(saved.Root(1).FindChild(QStringLiteral("ZPX.INI")), nullptr);
    EXPECT_EQ(saved.Root(0).FindChild(QStringLiteral("ZPXDEMO")), nullptr);
    ASSERT_TRUE(QDir(documents).removeRecursively());
  }
}

// What killed copiers left beside installed files goes; a backup whose
// file is missing returns.
TEST_F(UninstallOperation, LeftoversOfKilledCopiersGo) {
  LayOut();
  const int64_t dead = [] {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return static_cast<int64_t>(child);
  }();
  Put(CopierPartialPath(Inst(QStringLiteral("Dll/Model.so")), dead), "half");
  Put(CopierBackupPath(Inst(QStringLiteral("zpxdemo")), dead), "old");
  Put(CopierBackupPath(Data(QStringLiteral("mine.txt")), dead), "the user's file");
  TRecordedUninstall op(copier_);
  op.Params = Params(false);
  op.FullUninstall = true;
  TStringListLogger log;
  Run(op, log);
  EXPECT_FALSE(Exists(CopierPartialPath(Inst(QStringLiteral("Dll/Model.so")), dead)));
  EXPECT_FALSE(Exists(CopierBackupPath(Inst(QStringLiteral("zpxdemo")), dead)));
  EXPECT_EQ(ReadFileBytes(Data(QStringLiteral("mine.txt"))), "the user's file");
  EXPECT_FALSE(Exists(Inst(QStringLiteral("Dll"))));
  EXPECT_EQ(log.Lines.last(), QStringLiteral("_Полное удаление ZPX завершено"));
}

// No private folder for the copier's temporary copy: no copier is started
// from anywhere others may write, and the uninstall ends as a failure.
TEST_F(UninstallOperation, WithoutAPrivateFolderForTheCopierTheUninstallFails) {
  LayOut();
  ASSERT_TRUE(QFile::remove(menu_ + QStringLiteral("/zpx.desktop")));  // no elevation needed
  const QString open = dir_.filePath(QStringLiteral("open"));
  ASSERT_TRUE(QDir().mkpath(open));
  ASSERT_EQ(::chmod(open.toLocal8Bit().constData(), 0777), 0);
  qputenv("TMPDIR", open.toLocal8Bit());
  auto* copier = new TZpxCopyInterface();
  SetUpWriter(copier->Writer);
  copier->Writer.TempFolder = open + u'/';
  auto* op = new TUninstallOperation();
  op->Params = Params(false);
  op->FullUninstall = true;
  op->ProgramFile = Inst(QStringLiteral("ZpxDelete"));
  TStringListLogger main;
  QEventLoop loop;
  host_.Loop = &loop;
  (new TActionThread(op, copier, &main))->Start();
  loop.exec();
  host_.Loop = nullptr;

  ASSERT_EQ(host_.Copier.get(), copier);
  EXPECT_FALSE(copier->Writer.CopierStarted);
  EXPECT_TRUE(copier->Writer.UnsafeCopy);
  EXPECT_TRUE(QDir(open).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
  EXPECT_TRUE(main.Lines.contains(
      QStringLiteral("#Программа копирования не запущена: нет защищённой папки для её временной копии")));
  ASSERT_FALSE(main.Lines.isEmpty());
  EXPECT_EQ(main.Lines.last(), QStringLiteral("!При удалении модулей обнаружены ошибки"));
}

// Another user who owns the system's temporary folder, or a folder above
// it, may rename what the uninstaller makes there and put a folder of its
// own with its own program in its place between the check of the copy and
// its start. Such a folder is never used: no copier starts, the uninstall
// ends with the error. In a temporary folder only this user and the
// administrator control, the other user's swapping (run all the while,
// for a bounded time) changes nothing: the checked copy is what runs.
TEST_F(UninstallOperation, TheCopierNeverStartsFromAFolderAnotherUserCanChange) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs a second user";
  constexpr uid_t kOtherUid = 65534;
  ASSERT_EQ(::chmod(dir_.path().toLocal8Bit().constData(), 0755), 0);
  struct TCase {
    const char* name;
    const char* chain;  // "folder:mode:owner" from the top, the last one TMPDIR
    bool safe;
  };
  const TCase cases[] = {
      {"another user's sticky folder", "tmp-other:1777:other", false},
      {"below another user's folder", "tmp-below:755:other tmp-below/tmp:1777:root", false},
      {"the administrator's sticky folder", "tmp-system:1777:root", true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    LayOut();
    ASSERT_TRUE(QFile::remove(menu_ + QStringLiteral("/zpx.desktop")));  // no elevation needed
    QString tmp;
    for (const QString& item : QString::fromLatin1(c.chain).split(u' ')) {
      const QStringList parts = item.split(u':');
      tmp = dir_.filePath(parts[0]);
      ASSERT_TRUE(QDir().mkpath(tmp));
      ASSERT_EQ(::chmod(tmp.toLocal8Bit().constData(), parts[1].toUInt(nullptr, 8)), 0);
      if (parts[2] == QStringLiteral("other")) {
        ASSERT_EQ(::chown(tmp.toLocal8Bit().constData(), kOtherUid, kOtherUid), 0);
      }
    }
    qputenv("TMPDIR", tmp.toLocal8Bit());
    const QString marker = dir_.filePath(QStringLiteral("ran-") + QString::fromLatin1(c.name).replace(u' ', u'-'));
    ASSERT_TRUE(WriteFileBytes(marker, ""));
    ASSERT_EQ(::chown(marker.toLocal8Bit().constData(), kOtherUid, kOtherUid), 0);
    // The other user plants its own folder under the name the uninstaller
    // uses, and swaps every other folder of the product there for one of
    // its own with its program inside, for at most a minute.
    const QString own = QFileInfo(UserTempFolder().chopped(1)).fileName();
    const std::string script =
        "T=\"$1\"; M=\"$2\"; end=$(( $(date +%s) + 60 ))\n"
        "plant() { mkdir \"$1\" 2>/dev/null || return; for p in ZpxCpyNE ZpxCopy; do\n"
        "  printf '#!/bin/sh\\necho ran >> \"%s\"\\n' \"$M\" > \"$1/$p\"; chmod 755 \"$1/$p\"; done; }\n"
        "plant \"$T/$3\"\n"
        "while [ $(date +%s) -lt $end ]; do\n"
        "  for d in \"$T\"/ZPX-*; do\n"
        "    [ -e \"$d\" ] || continue; [ -O \"$d\" ] && continue\n"
        "    mv \"$d\" \"$T/moved.$$.$(date +%N)\" 2>/dev/null && plant \"$d\"\n"
        "  done\n"
        "done\n";
    const QByteArray scriptBytes = QByteArray::fromStdString(script);
    const QByteArray tmpArg = tmp.toLocal8Bit(), markerArg = marker.toLocal8Bit(), ownArg = own.toLocal8Bit();
    const pid_t other = ::fork();
    ASSERT_GE(other, 0);
    if (other == 0) {
      ::setpgid(0, 0);
      if (::setgid(kOtherUid) != 0 || ::setuid(kOtherUid) != 0) ::_exit(2);
      ::execl("/bin/sh", "sh", "-c", scriptBytes.constData(), "sh", tmpArg.constData(), markerArg.constData(),
              ownArg.constData(), static_cast<char*>(nullptr));
      ::_exit(3);
    }
    // The planted folder is there before the uninstall starts.
    for (int i = 0; i < 6000 && !QFileInfo::exists(tmp + u'/' + own + QStringLiteral("/ZpxCpyNE")); ++i)
      ::usleep(10000);
    EXPECT_TRUE(QFileInfo::exists(tmp + u'/' + own + QStringLiteral("/ZpxCpyNE")));

    auto* copier = new TZpxCopyInterface();
    SetUpWriter(copier->Writer);
    copier->Writer.TempFolder.clear();  // the user's temporary folder, as the program uses it
    auto* op = new TUninstallOperation();
    op->Params = Params(false);
    op->FullUninstall = true;
    op->ProgramFile = Inst(QStringLiteral("ZpxDelete"));
    TStringListLogger main;
    QEventLoop loop;
    host_.Loop = &loop;
    (new TActionThread(op, copier, &main))->Start();
    loop.exec();
    host_.Loop = nullptr;
    ASSERT_EQ(host_.Copier.get(), copier);
    Track(copier->Writer);
    if (copier->Writer.CopierPid() > 0) KillAndWait(copier->Writer.CopierPid());
    ::kill(-other, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(other, &status, 0), other);
    EXPECT_TRUE(WIFSIGNALED(status)) << "the other user stopped early: " << status;

    EXPECT_EQ(ReadFileBytes(marker), "");  // the other user's program never ran
    EXPECT_EQ(copier->Writer.CopierStarted, c.safe);
    EXPECT_EQ(copier->Writer.UnsafeCopy, !c.safe);
    ASSERT_FALSE(main.Lines.isEmpty());
    if (c.safe) {
      EXPECT_EQ(main.Lines.last(), QStringLiteral("_Полное удаление ZPX завершено"));
    } else {
      EXPECT_TRUE(main.Lines.contains(QStringLiteral("#") + GeneralTexts.NoSafeCopierCopy));
      EXPECT_EQ(main.Lines.last(), QStringLiteral("!При удалении модулей обнаружены ошибки"));
    }
    host_.Copier.reset();
  }
}

}  // namespace
}  // namespace uninstaller
