// The uninstall operation on an installation laid out in a temporary
// folder: what goes, what stays, in which order the copier is asked, and
// what the log and the completion say.
#include "tools/uninstaller/uninstall_operation.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>

#include <gtest/gtest.h>

#include "copier_session.h"
#include "package_record_builder.h"
#include "record_fakes.h"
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

class TCompletionHost : public TOperationHost {
 public:
  void OperationFinished(TGeneralThreadOperation*, TZpxCopyInterface* copier) override {
    Copier.reset(copier);
    if (Loop) Loop->quit();
  }
  void ShowUninstallCompletion(const TGlobalParams& params, bool installFolderNotEmpty,
                               bool dataFolderNotEmpty) override {
    ++Shown;
    InstallDir = params.InstallDir;
    InstallLeft = installFolderNotEmpty;
    DataLeft = dataFolderNotEmpty;
  }
  bool ConfirmElevationPrompt(int32_t reason, bool offerNeverShow, QString* text) override {
    ++Prompts;
    PromptReason = reason;
    PromptOfferedNeverShow = offerNeverShow;
    *text = QStringLiteral("no");
    return false;
  }

  QEventLoop* Loop = nullptr;
  std::unique_ptr<TZpxCopyInterface> Copier;
  int Prompts = 0;
  int32_t PromptReason = -1;
  bool PromptOfferedNeverShow = true;
  int Shown = 0;
  QString InstallDir;
  bool InstallLeft = false;
  bool DataLeft = false;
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
    inst_ = dir_.filePath(QStringLiteral("inst")) + u'/';
    data_ = dir_.filePath(QStringLiteral("data")) + u'/';
    menu_ = dir_.filePath(QStringLiteral("menu/ZPX"));
    created_ = dir_.filePath(QStringLiteral("created"));
    SetOperationHost(&host_);
    GlobalSettings.InstallUpdates = true;
  }
  void TearDown() override {
    SetOperationHost(nullptr);
    GlobalSettings.InstallUpdates = true;
    CopierSession::TearDown();
  }

  QString Inst(const QString& relative) const { return inst_ + relative; }
  QString Data(const QString& relative) const { return data_ + relative; }
  QString Copier(bool elevated) const { return CopierProgramPath(inst_, elevated); }
  static void Put(const QString& path, const std::string& bytes = "x") {
    ASSERT_TRUE(WriteFileBytes(path, bytes));
  }
  static bool Exists(const QString& path) { return QFileInfo::exists(path); }

  // Files of package Core in the installation folder (real case on disk,
  // upper-cased in the database), its files in the data folder, a backup
  // companion, a log file its auto-file pattern finds, the user's own
  // files, a menu shortcut and a folder the installer created.
  void LayOut(bool withExtra = false) {
    for (const QString& f : {QStringLiteral("ZpxDelete"), QStringLiteral("zpxdemo"),
                             QStringLiteral("Dll/Model.so"), QStringLiteral("Dll/Model.bak"),
                             QStringLiteral("Logs/run.log")})
      Put(Inst(f));
    Put(Copier(true));
    Put(Copier(false));
    Put(Data(QStringLiteral("Zpx.ini")));
    Put(Data(QStringLiteral("Settings.ini")));
    Put(Data(QStringLiteral("Settings.bak")));  // the user's, not a backup of ours
    Put(Data(QStringLiteral("notes.txt")));
    Put(Data(QStringLiteral("Temp/run/x.tmp")));
    Put(menu_ + QStringLiteral("/zpx.desktop"));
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

    const std::string text = (created_ + QStringLiteral("\r\n") + dir_.filePath(QStringLiteral("missing")) +
                              QStringLiteral("\r\n/\r\n")).toStdString();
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

  QString inst_;
  QString data_;
  QString menu_;
  QString created_;
  TCompletionHost host_;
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
      QStringLiteral("WANT 1 1 3"),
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
  EXPECT_TRUE(log.Lines.contains(QStringLiteral(".  Будет удалено файлов: 11")));
  EXPECT_EQ(log.Lines.last(), QStringLiteral("_Полное удаление ZPX завершено"));
  EXPECT_FALSE(log.HasErrors);
  EXPECT_FALSE(log.HasWarnings);
  EXPECT_FALSE(log.OverallActive);
  EXPECT_FALSE(log.StepActive);
}

TEST_F(UninstallOperation, ElevationFollowsTheInstallationAndTheChosenModulesLinks) {
  struct TCase {
    bool elevatedInstall;
    bool linkExists;
    const char* wanted;
  };
  const TCase cases[] = {
      {false, false, "WANT 0 1 0"},
      {false, true, "WANT 1 1 2"},
      {true, false, "WANT 1 1 1"},
      {true, true, "WANT 1 1 3"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.wanted);
    LayOut();
    if (!c.linkExists) {
      ASSERT_TRUE(QFile::remove(menu_ + QStringLiteral("/zpx.desktop")));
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
    EXPECT_EQ(copier.Requests.first(), failing ? QStringLiteral("WANT 1 1 3") : QStringLiteral("WANT 1 1 2"));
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
  EXPECT_TRUE(Exists(created_));  // after the uninstaller has ended
  EXPECT_TRUE(Exists(Data(QStringLiteral("notes.txt"))));
  EXPECT_TRUE(Exists(Data(QStringLiteral("Settings.bak"))));
  EXPECT_EQ(host_.Shown, 1);
  EXPECT_FALSE(host_.InstallLeft);
  EXPECT_TRUE(host_.DataLeft);
  ASSERT_FALSE(main.Lines.isEmpty());
  EXPECT_EQ(main.Lines.last(), QStringLiteral("_Полное удаление ZPX завершено"));
  EXPECT_FALSE(main.HasErrors);
}

// The user refuses the administrator rights a menu link asks for: nothing
// waits for the copier then, what can go goes directly, and the programs
// left behind are reported.
TEST_F(UninstallOperation, RefusedElevationLeavesTheProgramsAndSaysSo) {
  LayOut();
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

  EXPECT_EQ(host_.Prompts, 1);  // asked once, the refusal kept
  EXPECT_EQ(host_.PromptReason, 2);
  EXPECT_FALSE(host_.PromptOfferedNeverShow);
  ASSERT_EQ(host_.Copier.get(), copier);
  EXPECT_FALSE(copier->Writer.CopierStarted);
  EXPECT_FALSE(Exists(Inst(QStringLiteral("zpxdemo"))));
  EXPECT_FALSE(Exists(menu_ + QStringLiteral("/zpx.desktop")));
  EXPECT_TRUE(Exists(Inst(QStringLiteral("ZpxDelete"))));
  EXPECT_TRUE(Exists(Copier(false)));
  EXPECT_TRUE(host_.InstallLeft);
  EXPECT_EQ(host_.Shown, 1);
}

}  // namespace
}  // namespace uninstaller
