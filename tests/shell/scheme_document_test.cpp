// The loaded scheme's commands against recording hosts and a temporary
// folder: new and loaded schemes, the closing order, saving with its backup
// chain, failed and cancelled saves, and the automatic save's timing.

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <functional>

#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "execution/model_block.h"
#include "execution/user_threads.h"
#include "foundation/exclusive_files.h"
#include "foundation/global_data_directory.h"
#include "foundation/installed_slot.h"
#include "foundation/message_services.h"
#include "foundation/placeholders.h"
#include "foundation/shell_services.h"
#include "foundation/temp_file_names.h"
#include "model_api/zpx_call_modes.h"
#include "platform/message_box_flags.h"
#include "scheme_files/scheme_file_writer.h"
#include "scheme/class_filters_list.h"
#include "scheme/macro_block.h"
#include "scheme/new_object_classes.h"
#include "scheme/global_scheme_params.h"
#include "scheme/object_class_holder.h"
#include "scheme/registered_name_tables.h"
#include "shell/program_entry.h"
#include "shell/program_hosts.h"
#include "shell/scheme_document.h"
#include "shell/scheme_modes.h"
#include "service_api/zpx_model_api.h"
#include "tests/common/fake_main_form_services.h"
#include "variables/array_var.h"
#include "variables/struct_var.h"
#include "variables/var_factory.h"
#include "interface_texts/message_boxes.h"
#include "scheme_test_hosts.h"
#include "shell_test_files.h"

namespace {

class SchemeDocumentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallProgramLogicHosts();
    ASSERT_TRUE(dir_.isValid());
    doc_ = &document_;
    document_.Options.SilentMessages = true;
  }
  QString Path(const char* name) const { return dir_.path() + u'/' + QString::fromUtf8(name); }
  QStringList Files() const {
    return QDir(dir_.path()).entryList(QDir::Files, QDir::Name);
  }
  // A titled scheme holding one block, written as text by the document.
  void MakeTitledScheme(const char* name) {
    document_.NewScheme(false, 0);
    new TMacroBlock(document_.Root(), "Inner", false);
    ASSERT_TRUE(document_.SaveAs(false, Path(name), false));
  }

  QTemporaryDir dir_;
  TSchemeDocument* doc_ = nullptr;
  TRecordingModesHost modesHost_{&doc_};
  TSchemeModes modes_{&modesHost_};
  TRecordingDocHost host_;
  TSchemeDocument document_{&host_, &modes_};
};

TEST_F(SchemeDocumentTest, NewSchemeIsAnEmptyUntitledSubsystem) {
  document_.NewScheme(true, 0);
  ASSERT_NE(document_.Root(), nullptr);
  EXPECT_EQ(document_.Root()->NameUtf8(), "Sys1");
  EXPECT_TRUE(document_.Untitled());
  EXPECT_FALSE(document_.Binary());
  EXPECT_FALSE(document_.Modified());
  EXPECT_EQ(document_.FileName(), QStringLiteral("Untitled.zpx"));
  EXPECT_EQ(host_.FileChanges, (std::vector<int32_t>{0}));
  EXPECT_EQ(host_.UndoCleared, 1);
  EXPECT_EQ(host_.WindowsOpened, 1);
  EXPECT_EQ(host_.Busy, 0);
}

TEST_F(SchemeDocumentTest, LoadKeepsTheFormatAndRefusesBlockFiles) {
  MakeTitledScheme("text.zpx");
  ASSERT_TRUE(SaveSchemeBin(document_.Root(), nullptr, Path("binary.zpx"), false, false));
  {
    TDllBlock block(nullptr, "B");
    ASSERT_TRUE(SaveBlockFile(false, &block, Path("block.blk"), false, false));
  }
  struct Case {
    const char* file;
    bool loaded;
    bool binary;
    const char* message;
  };
  const Case cases[] = {
      {"binary.zpx", true, true, nullptr},
      {"text.zpx", true, false, nullptr},
      {"block.blk", false, false, "FileNotSystem"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    host_.Messages.clear();
    EXPECT_EQ(document_.LoadFile(Path(c.file), false), c.loaded);
    EXPECT_EQ(document_.Root() != nullptr, c.loaded);
    EXPECT_EQ(document_.Binary(), c.binary);
    if (c.message) {
      EXPECT_EQ(host_.Messages, (std::vector<std::string>{c.message}));
    } else {
      EXPECT_TRUE(host_.Messages.empty());
    }
    if (c.loaded) {
      EXPECT_EQ(host_.Modes.back(), ZPX_BFM_EDITMODE);
    }
  }
}

TEST_F(SchemeDocumentTest, MissingFileOrCancelledDialogKeepsTheScheme) {
  MakeTitledScheme("a.zpx");
  TMacroBlock* before = document_.Root();
  host_.Steps.clear();
  EXPECT_FALSE(document_.LoadFile(Path("none.zpx"), false));
  EXPECT_EQ(host_.Messages, (std::vector<std::string>{"FileNotFound"}));
  // A folder is there but is no scheme: said so, not "does not exist".
  ASSERT_TRUE(QDir().mkpath(Path("folder.zpx")));
  EXPECT_FALSE(document_.LoadFile(Path("folder.zpx"), false));
  EXPECT_EQ(host_.Messages, (std::vector<std::string>{"FileNotFound", "FileNotSystem"}));
  host_.OpenName.clear();
  EXPECT_FALSE(document_.LoadFile(QString(), false));
  EXPECT_EQ(host_.Messages.size(), 2u);
  EXPECT_EQ(document_.Root(), before);
  EXPECT_TRUE(host_.Steps.empty());
  EXPECT_FALSE(document_.OpenFileIfExists(QString()));
  EXPECT_FALSE(document_.OpenFileIfExists(Path("none.zpx")));
  EXPECT_EQ(host_.Messages.size(), 2u);
}

TEST_F(SchemeDocumentTest, UnloadRunsEveryStepInOrderAndPassesTheFlags) {
  for (int32_t flags : {0, kUnloadKeepQueue, kUnloadKeepToolModules}) {
    document_.NewScheme(false, 0);
    host_.Steps.clear();
    host_.Modes.clear();
    document_.UnloadScheme(flags, true);
    std::vector<int32_t> expected;
    for (int32_t i = 1; i <= kUnloadStepCount; ++i) expected.push_back(i);
    EXPECT_EQ(host_.Steps, expected);
    EXPECT_EQ(host_.LastUnloadFlags, flags);
    EXPECT_EQ(host_.Modes, (std::vector<int32_t>{ZPX_BFM_UNLOADSYSTEM}));
    EXPECT_EQ(document_.Root(), nullptr);
  }
  // Without a scheme the holders are still emptied; no model is told.
  host_.Steps.clear();
  host_.Modes.clear();
  document_.UnloadScheme(0, true);
  EXPECT_EQ(host_.Steps.size(), size_t(kUnloadStepCount));
  EXPECT_TRUE(host_.Modes.empty());
}

TEST_F(SchemeDocumentTest, EditingDisabledOrForcedCalculationLoadsIntoCalculationMode) {
  MakeTitledScheme("a.zpx");
  struct Case {
    bool enableEdit, forceCalc, calcMode;
  };
  for (const Case c : {Case{true, false, false}, Case{false, false, true}, Case{true, true, true}}) {
    document_.Options.EnableEdit = c.enableEdit;
    document_.Options.ForceCalc = c.forceCalc;
    ASSERT_TRUE(document_.LoadFile(Path("a.zpx"), false));
    EXPECT_EQ(modes_.CalcMode(), c.calcMode) << c.enableEdit << c.forceCalc;
  }
}

TEST_F(SchemeDocumentTest, SavesShiftTheBackupChain) {
  document_.Options.BackupCount = 2;
  document_.Options.BackupExtension = QStringLiteral("~zpx");
  MakeTitledScheme("a.zpx");  // the first write: nothing to keep yet
  EXPECT_EQ(Files(), QStringList({"a.zpx"}));
  const QByteArray first = ReadTestFile(Path("a.zpx"));
  document_.SetModified(true);
  ASSERT_TRUE(document_.Save());
  EXPECT_EQ(Files(), QStringList({"a.zpx", "a.~zpx"}));
  EXPECT_EQ(ReadTestFile(Path("a.~zpx")), first);
  new TMacroBlock(document_.Root(), "Second", false);
  ASSERT_TRUE(document_.Save());
  const QByteArray second = ReadTestFile(Path("a.zpx"));
  EXPECT_EQ(Files(), QStringList({"a.zpx", "a.~zpx", "a.~zpx01"}));
  new TMacroBlock(document_.Root(), "Third", false);
  ASSERT_TRUE(document_.Save());
  EXPECT_EQ(Files(), QStringList({"a.zpx", "a.~zpx", "a.~zpx01"}));
  EXPECT_EQ(ReadTestFile(Path("a.~zpx")), second);
  EXPECT_FALSE(document_.Modified());

  // No backups: switched off, or without an extension.
  for (const auto& [on, ext] : {std::pair{false, QStringLiteral("~zpx")},
                                std::pair{true, QString()}}) {
    document_.Options.BackupsOn = on;
    document_.Options.BackupExtension = ext;
    ASSERT_TRUE(document_.SaveAs(false, Path("b.zpx"), false));
    ASSERT_TRUE(document_.Save());
    EXPECT_FALSE(Files().contains("b.~zpx"));
  }
}

TEST_F(SchemeDocumentTest, FailedWriteKeepsFileBackupsAndMarks) {
  document_.Options.BackupCount = 2;
  MakeTitledScheme("a.zpx");
  document_.SetModified(true);
  ASSERT_TRUE(document_.Save());
  const QByteArray file = ReadTestFile(Path("a.zpx"));
  const QByteArray backup = ReadTestFile(Path("a.~zpx"));
  // A scheme nested deeper than the readers go is refused by the writer.
  TMacroBlock* deepest = document_.Root();
  for (int i = 0; i < 300; ++i) deepest = new TMacroBlock(deepest, "N", false);
  document_.SetModified(true);
  EXPECT_FALSE(document_.Save());
  EXPECT_TRUE(document_.Modified());
  EXPECT_EQ(Files(), QStringList({"a.zpx", "a.~zpx"}));
  EXPECT_EQ(ReadTestFile(Path("a.zpx")), file);
  EXPECT_EQ(ReadTestFile(Path("a.~zpx")), backup);

  // An untitled scheme whose write fails keeps asking for a name.
  document_.NewScheme(false, 0);
  deepest = document_.Root();
  for (int i = 0; i < 300; ++i) deepest = new TMacroBlock(deepest, "N", false);
  document_.SetModified(true);
  host_.SaveName = Path("u.zpx");
  EXPECT_FALSE(document_.Save());
  EXPECT_TRUE(document_.Untitled());
  EXPECT_TRUE(document_.Modified());
  EXPECT_FALSE(QFileInfo::exists(Path("u.zpx")));
}

// Records the boxes the foundation shows, their placeholders filled.
class TRecordedDocBoxes : public TMessageServices {
 public:
  TInstallScope<TMessageServices*> installed_{InstallMessageServices, this};
  int MessageBox(const char*, const char* key, const char16_t* defaultText, const char16_t*, int,
                 const char* const* placeholders) override {
    Boxes.push_back(std::string(key ? key : "") + ": " +
                    ReplacePlaceholdersV(defaultText, placeholders));
    return 1;
  }
  std::vector<std::string> Boxes;
};

// A save that another program's lock refuses says so below the file name,
// and the file stays as it was: with backups on too, where the old file
// would otherwise be moved to the first backup before the lock is seen.
TEST_F(SchemeDocumentTest, ASaveRefusedByALockSaysWhy) {
  for (const bool backups : {false, true}) {
    SCOPED_TRACE(backups ? "backups on" : "backups off");
    document_.Options.BackupsOn = backups;
    document_.Options.BackupExtension = QStringLiteral("~zpx");
    MakeTitledScheme("held.zpx");
    const QByteArray before = ReadTestFile(Path("held.zpx"));
    const QStringList files = Files();
    const int fd = ::open(Path("held.zpx").toLocal8Bit().constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    document_.Options.SilentMessages = false;
    new TMacroBlock(document_.Root(), "More", false);
    document_.SetModified(true);
    TRecordedDocBoxes boxes;
    EXPECT_FALSE(document_.Save());
    ::close(fd);
    document_.Options.SilentMessages = true;
    EXPECT_TRUE(document_.Modified());
    EXPECT_EQ(ReadTestFile(Path("held.zpx")), before);
    EXPECT_EQ(Files(), files);  // no backup made of a file that was not replaced
    ASSERT_EQ(boxes.Boxes.size(), 1u);
    EXPECT_EQ(boxes.Boxes[0], "FileWriteErrorMsg: Ошибка записи файла:\n" +
                                  Path("held.zpx").toStdString() +
                                  "\nфайл занят другой программой (она держит его блокировку)");
  }
}

TEST_F(SchemeDocumentTest, TheSaveQuestionGoesOnOnlyAfterARealSave) {
  struct Case {
    int32_t answer;
    QString saveName;  // the name dialog of the untitled scheme
    bool replaced;
  };
  const Case cases[] = {
      {kAnswerCancel, QString(), false},
      {kAnswerNo, QString(), true},
      {kAnswerYes, QString(), false},  // the name dialog was cancelled
      {kAnswerYes, QStringLiteral("saved.zpx"), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    document_.NewScheme(false, 0);
    // The new root may take the old one's address: a block marks the old.
    new TMacroBlock(document_.Root(), "Old", false);
    document_.SetModified(true);
    host_.Answer = c.answer;
    host_.SaveName = c.saveName.isEmpty() ? QString() : Path(c.saveName.toUtf8().constData());
    EXPECT_EQ(document_.NewCommand(), c.replaced);
    EXPECT_EQ(document_.Root()->FindBlockByName("Old") == nullptr, c.replaced);
    if (!c.saveName.isEmpty()) {
      EXPECT_TRUE(QFileInfo::exists(host_.SaveName));
    }
  }
}

TEST_F(SchemeDocumentTest, TheSaveQuestionNamesANewSchemeAsTheCaptionDoes) {
  document_.Options.UntitledName = QStringLiteral("Без имени");
  struct Case {
    const char* file;  // null: a new scheme
    QString named;
  };
  const Case cases[] = {{nullptr, QStringLiteral("Без имени")}, {"named.zpx", Path("named.zpx")}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file ? c.file : "new");
    if (c.file) {
      MakeTitledScheme(c.file);
    } else {
      document_.NewScheme(false, 0);
    }
    document_.SetModified(true);
    host_.Messages.clear();
    host_.Answer = kAnswerCancel;
    EXPECT_FALSE(document_.NewCommand());
    EXPECT_EQ(host_.Messages, std::vector<std::string>{"SaveSystem"});
    EXPECT_EQ(host_.LastMessageValue, c.named);
    EXPECT_EQ(document_.NameInQuestions(), c.named);
  }
  // The file name of a new scheme stays the internal one.
  document_.NewScheme(false, 0);
  EXPECT_EQ(document_.FileName(), QStringLiteral("Untitled.zpx"));
}

TEST_F(SchemeDocumentTest, SaveAsWritesTextAndCopiesKeepTheName) {
  MakeTitledScheme("a.zpx");
  ASSERT_TRUE(SaveSchemeBin(document_.Root(), nullptr, Path("bin.zpx"), false, false));
  ASSERT_TRUE(document_.LoadFile(Path("bin.zpx"), false));
  ASSERT_TRUE(document_.Binary());
  ASSERT_TRUE(document_.SaveAs(true, Path("copy.zpx"), false));
  EXPECT_EQ(document_.FileName(), Path("bin.zpx"));
  EXPECT_TRUE(ReadTestFile(Path("copy.zpx")).contains("EXPSYSUT8"));
  host_.SaveName = Path("named.zpx");
  ASSERT_TRUE(document_.SaveAs(false, QString(), false));
  EXPECT_EQ(document_.FileName(), Path("named.zpx"));
  EXPECT_FALSE(document_.Binary());
  ASSERT_TRUE(document_.Save());
  const QByteArray named = ReadTestFile(Path("named.zpx"));
  EXPECT_TRUE(named.contains("EXPSYSUT8"));
  // The revision line names the program that wrote the file, not "0".
  EXPECT_TRUE(named.contains(("rev " + ProgramVersionText() + " ").toUtf8())) << named.left(80).toStdString();
  EXPECT_EQ(document_.History.Names().first(), Path("named.zpx"));
}

// A scheme opened by a name relative to the working folder (as the command
// line gives it) is known by its full path: one history entry, whichever
// way the file was named.
TEST_F(SchemeDocumentTest, ARelativeNameIsOpenedAndListedByItsFullPath) {
  MakeTitledScheme("a.zpx");
  const QString before = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(dir_.path()));
  const bool loaded = document_.LoadFile(QStringLiteral("a.zpx"), false);
  QDir::setCurrent(before);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(document_.FileName(), Path("a.zpx"));
  EXPECT_EQ(document_.History.Names(), QStringList{Path("a.zpx")});
}

// Whatever save writes a file into the templates' folder, the templates'
// list is rebuilt; a file written elsewhere leaves it alone.
TEST_F(SchemeDocumentTest, EverySaveIntoTheTemplateFolderRebuildsTheTemplateList) {
  ASSERT_TRUE(QDir(dir_.path()).mkdir("templates"));
  document_.Options.TemplateFolder = Path("templates/");
  const QString inFolder = Path("templates/t.zpx");
  struct Case {
    const char* what;
    std::function<bool()> save;
    int rebuilds;
  };
  const std::vector<Case> cases = {
      {"save as elsewhere", [&] { return document_.SaveAs(false, Path("a.zpx"), false); }, 0},
      {"plain save elsewhere", [&] { return document_.Save(); }, 0},
      {"copy into the folder", [&] { return document_.SaveAs(true, inFolder, false); }, 1},
      {"save as into the folder", [&] { return document_.SaveAs(false, inFolder, false); }, 1},
      {"plain save in the folder", [&] { return document_.Save(); }, 1},
  };
  document_.NewScheme(false, 0);
  for (const Case& c : cases) {
    host_.TemplateRebuilds = 0;
    ASSERT_TRUE(c.save()) << c.what;
    EXPECT_EQ(host_.TemplateRebuilds, c.rebuilds) << c.what;
  }
  // An untitled scheme saved through the dialog into the folder.
  document_.NewScheme(false, 0);
  host_.SaveName = Path("templates/new.zpx");
  host_.TemplateRebuilds = 0;
  ASSERT_TRUE(document_.Save());
  EXPECT_EQ(host_.TemplateRebuilds, 1);
  // A failed write changes nothing in the folder.
  host_.TemplateRebuilds = 0;
  ASSERT_TRUE(QDir(dir_.path()).mkdir("templates/dir.zpx"));
  EXPECT_FALSE(document_.SaveAs(true, Path("templates/dir.zpx"), false));
  EXPECT_EQ(host_.TemplateRebuilds, 0);
}

TEST_F(SchemeDocumentTest, AutomaticSaveComesAfterTheIntervalSinceTheFirstChange) {
  uint32_t now = 0;
  document_.Clock.SetTickSource([&now] { return now; });
  for (uint32_t start : {1000u, 0xFFFFFFFFu - 20000u}) {  // the second wraps
    SCOPED_TRACE(start);
    MakeTitledScheme("auto.zpx");
    now = start;
    new TMacroBlock(document_.Root(), "Edit", false);
    document_.SetModified(true);
    now = start + 50000;
    document_.SetModified(true);  // a later change does not move the time
    now = start + 60000;
    document_.AutoSaveTick(false, true, 1);
    EXPECT_TRUE(document_.Modified());
    now = start + 60001;
    document_.AutoSaveTick(true, true, 1);  // not while the calculation runs
    EXPECT_TRUE(document_.Modified());
    document_.AutoSaveTick(false, false, 1);  // not with auto-save off
    EXPECT_TRUE(document_.Modified());
    document_.AutoSaveTick(false, true, 1);
    EXPECT_FALSE(document_.Modified());
  }
  // An untitled scheme is never saved automatically.
  document_.NewScheme(false, 0);
  now = 0;
  document_.SetModified(true);
  now = 10000000;
  document_.AutoSaveTick(false, true, 1);
  EXPECT_TRUE(document_.Modified());
  EXPECT_EQ(host_.SaveDialogs, 0);
}

TEST_F(SchemeDocumentTest, FailingAutomaticSaveWaitsOneTimerPeriod) {
  uint32_t now = 0;
  document_.Clock.SetTickSource([&now] { return now; });
  MakeTitledScheme("a.zpx");
  TMacroBlock* deepest = document_.Root();
  for (int i = 0; i < 300; ++i) deepest = new TMacroBlock(deepest, "N", false);
  document_.SetModified(true);
  now = 70000;
  EXPECT_TRUE(document_.Clock.SaveDue(1, false));
  document_.AutoSaveTick(false, true, 1);
  EXPECT_TRUE(document_.Modified());
  EXPECT_FALSE(document_.Clock.SaveDue(1, false));
  now += TAutoSaveClock::kTimerPeriodMs;
  EXPECT_TRUE(document_.Clock.SaveDue(1, false));
}

// A scheme whose text was declared UTF-8 but was not lost what could not be
// read: its file is written over only after a Yes (the box's default is No,
// and a run without message boxes answers Cancel); other names are free.
TEST_F(SchemeDocumentTest, AFileReadWithNonUtf8TextIsWrittenOverOnlyAfterAYes) {
  const QString original = Path("named.zpx");
  const QByteArray bytes = ReadTestFile(QFileInfo(QString::fromUtf8(__FILE__)).absolutePath() +
                                        "/../scheme_files/fixtures/non_utf8_scheme.txt");
  ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF" "EXPSYSUT8"));
  WriteTestFile(original, bytes);
  document_.LoadFile(original, false);
  ASSERT_NE(document_.Root(), nullptr);
  EXPECT_EQ(document_.NonUtf8SourceFile(), original);
  new TMacroBlock(document_.Root(), "Edit", false);
  document_.SetModified(true);

  auto questions = [&] {
    return std::count(host_.Messages.begin(), host_.Messages.end(), "OverwriteNonUtf8Scheme");
  };
  const std::function<bool()> overwrites[] = {
      [&] { return document_.Save(); },
      [&] { return document_.SaveAs(false, original, false); },
      [&] { return document_.SaveAs(true, Path("./named.zpx"), false); },
      [&] {  // the close's question answered by the silent-save option
        document_.Options.SilentSave = true;
        const bool closed = document_.AskSaveScheme();
        document_.Options.SilentSave = false;
        return closed;
      },
  };
  for (const int32_t answer : {kAnswerNo, kAnswerCancel}) {
    host_.Answer = answer;
    for (const auto& overwrite : overwrites) {
      const auto before = questions();
      EXPECT_FALSE(overwrite());
      EXPECT_EQ(questions(), before + 1);
      EXPECT_EQ(host_.LastMessageFlags, kMbYesNo | kMbIconWarning | kMbDefButton2);
      EXPECT_EQ(ReadTestFile(original), bytes);
      EXPECT_EQ(Files(), QStringList({"named.zpx"}));  // no backup moved either
      EXPECT_TRUE(document_.Modified());
    }
  }
  // The automatic save neither asks nor writes.
  uint32_t now = 0;
  document_.Clock.SetTickSource([&now] { return now; });
  document_.SetModified(true);
  now = 10000000;
  const auto before = questions();
  document_.AutoSaveTick(false, true, 1);
  EXPECT_EQ(questions(), before);
  EXPECT_EQ(ReadTestFile(original), bytes);

  // Another name needs no question, and leaves the original as it is.
  host_.Answer = kAnswerNo;
  ASSERT_TRUE(document_.SaveAs(true, Path("copy.zpx"), false));
  ASSERT_TRUE(document_.SaveAs(false, Path("other.zpx"), false));
  new TMacroBlock(document_.Root(), "More", false);
  ASSERT_TRUE(document_.Save());
  EXPECT_EQ(questions(), before);
  EXPECT_EQ(ReadTestFile(original), bytes);

  // Yes writes over it, and then the question is over.
  host_.Answer = kAnswerYes;
  ASSERT_TRUE(document_.SaveAs(false, original, false));
  EXPECT_EQ(questions(), before + 1);
  EXPECT_NE(ReadTestFile(original), bytes);
  EXPECT_TRUE(document_.NonUtf8SourceFile().isEmpty());
  document_.SetModified(true);
  ASSERT_TRUE(document_.Save());
  EXPECT_EQ(questions(), before + 1);

  // A scheme read without that fault asks nothing.
  ASSERT_TRUE(document_.LoadFile(original, false));
  EXPECT_TRUE(document_.NonUtf8SourceFile().isEmpty());
}

TEST_F(SchemeDocumentTest, SavesAndLoadsTellTheModulesAndTheController) {
  MakeTitledScheme("a.zpx");
  struct Case {
    const char* what;
    std::function<bool()> run;
    std::vector<std::string> notices;
  };
  const Case cases[] = {
      {"save",
       [&] { return document_.Save(); },
       {"tool 6", "compiler save a.zpx a.zpx", "tool 7", "compiler saved a.zpx a.zpx",
        "saved a.zpx"}},
      {"copy",
       [&] { return document_.SaveAs(true, Path("copy.zpx"), false); },
       {"tool 6", "compiler save copy.zpx a.zpx", "tool 7", "compiler saved copy.zpx a.zpx"}},
      {"save as",
       [&] { return document_.SaveAs(false, Path("b.zpx"), false); },
       {"tool 6", "compiler save b.zpx a.zpx", "tool 7", "compiler saved b.zpx a.zpx",
        "saved b.zpx"}},
      // The scheme open before goes first: the modules hear of its unload.
      {"load", [&] { return document_.LoadFile(Path("a.zpx"), false); },
       {"tool 8", "compiler load", "tool 9"}},
      {"to memory",
       [&] {
         QByteArray bytes;
         return document_.SaveToBytes(bytes) && bytes.contains("EXPSYSUT8");
       },
       {"tool 6", "compiler save a.zpx a.zpx", "tool 7", "compiler saved a.zpx a.zpx"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    host_.Notices.clear();
    EXPECT_TRUE(c.run());
    EXPECT_EQ(host_.Notices, c.notices);
  }
  // The models hear of the load between the compiler and the tool modules.
  host_.Modes.clear();
  ASSERT_TRUE(document_.LoadFile(Path("a.zpx"), false));
  EXPECT_NE(std::find(host_.Modes.begin(), host_.Modes.end(), ZPX_BFM_AFTERLOAD),
            host_.Modes.end());
}

namespace {

}  // namespace

TEST_F(SchemeDocumentTest, EverySaveCountsItsWritingBetweenTheSavingCaptionAndThePlainOne) {
  MakeTitledScheme("a.zpx");
  new TMacroBlock(document_.Root(), "Second", false);
  TFakeMainFormServices steps;
  steps.OnStep = [this] { host_.SaveWriting.push_back("step"); };
  const std::vector<std::string> expected{"begin", "step", "step", "end"};
  host_.SaveWriting.clear();
  ASSERT_TRUE(document_.Save());
  EXPECT_EQ(host_.SaveWriting, expected);
  host_.SaveWriting.clear();
  ASSERT_TRUE(document_.SaveAs(true, Path("copy.zpx"), false));
  EXPECT_EQ(host_.SaveWriting, expected);
  // A failed write ends the saving caption all the same.
  host_.SaveWriting.clear();
  ASSERT_TRUE(QDir().mkpath(Path("dir.zpx")));
  EXPECT_FALSE(document_.SaveAs(true, Path("dir.zpx"), false));
  ASSERT_FALSE(host_.SaveWriting.empty());
  EXPECT_EQ(host_.SaveWriting.front(), "begin");
  EXPECT_EQ(host_.SaveWriting.back(), "end");
}

TEST_F(SchemeDocumentTest, AControllerThatDecidesGetsTheRequestsAndNothingIsDone) {
  MakeTitledScheme("a.zpx");
  const QByteArray before = ReadTestFile(Path("a.zpx"));
  new TMacroBlock(document_.Root(), "Edit", false);
  document_.SetModified(true);
  document_.Options.SavesByController = true;
  document_.Options.LoadsByController = true;
  host_.Notices.clear();
  EXPECT_FALSE(document_.Save());
  EXPECT_TRUE(document_.Modified());
  EXPECT_EQ(ReadTestFile(Path("a.zpx")), before);
  // "Yes, save" hands the save over too: the scheme is not thrown away.
  host_.Answer = kAnswerYes;
  EXPECT_FALSE(document_.AskSaveScheme());
  TMacroBlock* root = document_.Root();
  host_.OpenName = Path("a.zpx");
  EXPECT_FALSE(document_.LoadCommand());
  EXPECT_EQ(document_.Root(), root);
  EXPECT_EQ(host_.Notices, (std::vector<std::string>{"save asked ", "save asked ", "load asked"}));
}

TEST_F(SchemeDocumentTest, FilesRegisteredForTheSchemeFollowItsSaves) {
  ExclusiveFiles.Clear();
  MakeTitledScheme("a.zpx");
  const QString kept = Path("kept.dat"), dropped = Path("dropped.dat"), late = Path("late.dat");
  for (const QString& file : {kept, dropped, late}) WriteTestFile(file, "data");
  ExclusiveFiles.Mark(kept);
  ASSERT_TRUE(document_.Save());  // kept now belongs to a.zpx on disk
  ExclusiveFiles.Mark(dropped);   // registered, never saved
  // A save under a new name that fails deletes nothing.
  EXPECT_FALSE(document_.SaveAs(false, Path("missing/b.zpx"), false));
  EXPECT_TRUE(QFileInfo::exists(dropped));
  // A written one drops the files of the former name that were never saved.
  ASSERT_TRUE(document_.SaveAs(false, Path("c.zpx"), false));
  EXPECT_TRUE(QFileInfo::exists(kept));
  EXPECT_FALSE(QFileInfo::exists(dropped));

  // Closing the scheme drops what no save took over.
  ExclusiveFiles.Mark(kept);
  ExclusiveFiles.Mark(late);
  ASSERT_TRUE(document_.Save());
  ExclusiveFiles.Remove(late);
  ExclusiveFiles.Mark(late);  // registered afresh after the save
  document_.UnloadScheme(0, true);
  EXPECT_TRUE(QFileInfo::exists(kept));
  EXPECT_FALSE(QFileInfo::exists(late));
  // What the models register while the scheme is read belongs to its file.
  WriteTestFile(late, "data");
  host_.OnModelCall = [&](int32_t mode) {
    if (mode == ZPX_BFM_AFTERLOAD) ExclusiveFiles.Mark(late);
  };
  ASSERT_TRUE(document_.LoadFile(Path("c.zpx"), false));
  host_.OnModelCall = nullptr;
  document_.UnloadScheme(0, true);
  EXPECT_TRUE(QFileInfo::exists(late));
  ExclusiveFiles.Clear();
}

TEST_F(SchemeDocumentTest, ClosingTheSchemeForgetsItsClassesAndFilters) {
  MakeTitledScheme("a.zpx");
  SchemeClasses().AddClass(nullptr, true)->Name.SetUtf8("Pumps");
  SchemeClasses().LastTranslId = 4;
  SchemeClassFilters().Filters.emplace_back().Id = 1;
  ClassVisibilityAnswer() = TVisibilityAnswer{2, true};
  document_.UnloadScheme(0, true);
  // The next scheme starts without them, and the question is asked again.
  EXPECT_EQ(SchemeClasses().Count(), 0);
  EXPECT_EQ(SchemeClasses().LastTranslId, 0u);
  EXPECT_EQ(SchemeClassFilters().Count(), 0);
  EXPECT_FALSE(ClassVisibilityAnswer().Remember);
  ClassVisibilityAnswer() = TVisibilityAnswer();
}

TEST_F(SchemeDocumentTest, ClosingTheSchemeDeletesTemporaryFilesAndEmptiesTheGlobals) {
  MakeTitledScheme("a.zpx");
  const QString scratch = Path("scratch.tmp");
  WriteTestFile(scratch, "data");
  TempFileNames.RememberFileName(scratch, 4);
  const QString kept = Path("kept.tmp");
  WriteTestFile(kept, "data");
  TempFileNames.RememberFileName(kept, 5);
  ASSERT_TRUE(TempFileNames.ForgetFileName(kept, 5));  // forgotten: not ours to delete
  GlobalDataDirectory.Store("Curve", "table", true);
  document_.UnloadScheme(0, true);
  EXPECT_FALSE(QFileInfo::exists(scratch));
  EXPECT_TRUE(QFileInfo::exists(kept));
  EXPECT_EQ(TempFileNames.FindFile(scratch), nullptr);
  EXPECT_EQ(GlobalDataDirectory.Count(), 0);
}

TEST_F(SchemeDocumentTest, ClosingTheSchemeFreesItsGlobalParametersAndSharedIntegers) {
  MakeTitledScheme("a.zpx");
  ASSERT_NE(SchemeGlobalParams().GetOrAdd(7, "Gain"), nullptr);
  int32_t* shared = GlobalIntVarTable().RegisterGlobalIntVar("Test.Counter");
  ASSERT_NE(shared, nullptr);
  *shared = 42;
  document_.UnloadScheme(0, true);
  EXPECT_EQ(SchemeGlobalParams().Count(), 0);
  // The next scheme's models start from 0 under the same name.
  const int32_t* again = GlobalIntVarTable().RegisterGlobalIntVar("Test.Counter");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(*again, 0);
}

namespace {
std::vector<QString> gIndexBoxes;
int RecordIndexBox(const QString& text, const QString&, int) {
  gIndexBoxes.push_back(text);
  return 1;
}
}  // namespace

// A model that silenced its failed index checks hears them again in the
// next scheme.
TEST_F(SchemeDocumentTest, ClosingTheSchemeSwitchesTheIndexCheckMessagesOnAgain) {
  MakeTitledScheme("a.zpx");
  TMacroBlock holder(nullptr, "holder", false);
  auto* block = new TBlock(&holder, "B");
  block->AddVar(new TArrayVar("m", 2, 3, NewVarOfType('D', "", nullptr, false)));
  void* matrix = block->VarValues() + block->VarStruct->FieldOffset(0);
  gIndexBoxes.clear();
  const uint8_t savedNoBoxes = NoMessageBoxes;
  const uint8_t savedUnattended = UnattendedRun;
  NoMessageBoxes = 0;
  UnattendedRun = 0;
  SetMessageBoxPresenter(RecordIndexBox);
  const auto check = [&] {
    return zpxVarArrayIndexCheckA(matrix, 5, 0, ZPX_AIC_MESSAGE | ZPX_AIC_ONCE, "m", "B");
  };
  EXPECT_EQ(check(), 0);
  EXPECT_EQ(check(), 0);
  EXPECT_EQ(gIndexBoxes.size(), 1u);  // silenced after the first
  document_.UnloadScheme(0, true);
  EXPECT_EQ(check(), 0);
  EXPECT_EQ(gIndexBoxes.size(), 2u);
  SetMessageBoxPresenter(nullptr);
  NoMessageBoxes = savedNoBoxes;
  UnattendedRun = savedUnattended;
}

namespace {

std::atomic<int> gAuxThreadEnds{0};

// A model's thread that works until it is asked to stop.
void ZPX_CALL RunUntilAskedToStop(void*, intptr_t, int32_t* stop) {
  while (__atomic_load_n(stop, __ATOMIC_SEQ_CST) == 0) std::this_thread::yield();
}

void ZPX_CALL CountAuxThreadEnd(void*, intptr_t, int32_t*) { ++gAuxThreadEnds; }

}  // namespace

// Closing a scheme stops the threads its models started and waits for them:
// a thread's finish callback has run before the scheme's blocks go.
TEST_F(SchemeDocumentTest, ClosingTheSchemeStopsTheModelsThreadsAndWaitsForThem) {
  MakeTitledScheme("a.zpx");
  gAuxThreadEnds = 0;
  void* thread = zpxAuxThreadStart(RunUntilAskedToStop, CountAuxThreadEnd, 0);
  ASSERT_NE(thread, nullptr);
  EXPECT_TRUE(AuxUserThreads().Contains(static_cast<TAuxUserThread*>(thread)));
  document_.UnloadScheme(0, true);
  EXPECT_EQ(gAuxThreadEnds.load(), 1);
  EXPECT_FALSE(AuxUserThreads().Contains(static_cast<TAuxUserThread*>(thread)));
}

TEST_F(SchemeDocumentTest, LoadsASchemeFromADescriptor) {
  MakeTitledScheme("a.zpx");
  const QByteArray text = ReadTestFile(Path("a.zpx"));
  struct Case {
    const char* what;
    uint32_t size;  // what the caller announces
    bool loaded;
  };
  const Case cases[] = {
      {"announced size", static_cast<uint32_t>(text.size()), true},
      {"to the end", 0, true},
      {"ends early", static_cast<uint32_t>(text.size()) + 10, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    document_.NewScheme(false, 0);
    new TMacroBlock(document_.Root(), "Before", false);
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    // The writer runs beside the reader: a pipe holds less than a scheme.
    std::thread writer([&] {
      ssize_t done = 0;
      while (done < text.size()) {
        const ssize_t n = ::write(fds[1], text.constData() + done, size_t(text.size() - done));
        if (n <= 0) break;
        done += n;
      }
      ::close(fds[1]);
    });
    host_.Messages.clear();
    const bool loaded = document_.LoadFromHandle(fds[0], c.size, true);
    writer.join();
    ::close(fds[0]);
    EXPECT_EQ(loaded, c.loaded);
    ASSERT_NE(document_.Root(), nullptr);
    EXPECT_EQ(document_.Root()->FindBlockByName("Inner") != nullptr, c.loaded);
    EXPECT_EQ(document_.Root()->FindBlockByName("Before") != nullptr, !c.loaded);
    EXPECT_TRUE(document_.Untitled());
  }
  EXPECT_FALSE(document_.LoadFromHandle(-1, 0, true));
}

// The structure types of a loaded scheme are the ones its variables are
// made from and the ones its next save writes.
TEST_F(SchemeDocumentTest, ALoadedSchemesStructureTypesReachItsVariablesAndItsSave) {
  WriteTestFile(Path("types.zpx"),
                "EXPSYSUT8\r\ntypes\r\n begin\r\n  struct type \"P\"\r\n   begin\r\n"
                "    double name \"a\" default \"0\"\r\n   end\r\n end\r\n"
                "system name \"R\"\r\n begin\r\n  content\r\n   begin\r\n"
                "    system name \"A\"\r\n     begin\r\n      vars\r\n       begin\r\n"
                "        struct type \"P\" name \"v\" default \"{5}\"\r\n       end\r\n"
                "     end\r\n   end\r\n end\r\n");
  const char* files[] = {"types.zpx", "again.zpx"};
  for (const char* file : files) {
    SCOPED_TRACE(file);
    ASSERT_TRUE(document_.LoadFile(Path(file), false));
    TBlock* a = document_.Root()->FindBlockByName("A");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a->VarStruct, nullptr);
    auto* v = dynamic_cast<TStructVar*>(a->VarStruct->FindFieldByChars("v"));
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->DefaultText(), "{5}");
    ASSERT_TRUE(document_.SaveAs(true, Path("again.zpx"), false));
  }
  EXPECT_TRUE(ReadTestFile(Path("again.zpx")).contains("\r\ntypes\r\n"));
}

TEST_F(SchemeDocumentTest, OnlyTheNewCommandReadsTheTypeFilesAgain) {
  document_.NewScheme(false, 0);
  EXPECT_TRUE(document_.NewCommand());
  EXPECT_EQ(host_.TypeReloads, (std::vector<bool>{false, true}));
}

// A scheme read by a reader of its own (the transfer stream) starts as a
// new scheme does, from the type and style files; a file load does not.
TEST_F(SchemeDocumentTest, AStreamLoadReadsTheTypeFilesAgainAFileLoadDoesNot) {
  MakeTitledScheme("a.zpx");
  ASSERT_TRUE(document_.LoadFile(Path("a.zpx"), false));
  host_.TypeReloads.clear();
  ASSERT_TRUE(document_.LoadFile(Path("a.zpx"), false));
  EXPECT_TRUE(host_.TypeReloads.empty());
  std::vector<bool> reloadedFirst;
  EXPECT_TRUE(document_.LoadWith([&](TMacroBlock* root) {
    reloadedFirst = host_.TypeReloads;
    return root != nullptr;
  }));
  EXPECT_EQ(reloadedFirst, (std::vector<bool>{true}));
  EXPECT_EQ(host_.TypeReloads, (std::vector<bool>{true}));
}

}  // namespace

namespace {

// The looks of blocks go through a binary scheme without any window: the
// windowless program reads and writes binary schemes too (batch runs).
TEST_F(SchemeDocumentTest, BinarySchemesKeepPicturesAndAppearancesWithoutWindows) {
  const QByteArray text =
      "\xEF\xBB\xBF" "EXPSYSUT8\r\nversion 1 rev 0 2026.12.15.12.0.0\r\n\r\nsystem name \"root\"\r\n"
      " begin\r\n  content\r\n   begin\r\n"
      "    dllblock name \"Drawn\" id 1\r\n     begin\r\n      pos 60 100\r\n"
      "      xvar \"root.x\"\r\n      picture\r\n       begin\r\n"
      "        rect from 0 0 size 40 30 solid color 0 fill 15794175\r\n       end\r\n     end\r\n"
      "    dllblock name \"Boxed\" id 2\r\n     begin\r\n      pos 160 100\r\n"
      "      layout rect 60 20 fill 16777215 line 0 text \"\xEF\xBB\xBFmarked\" font \"Tahoma\" "
      "height 11\r\n     end\r\n   end\r\n end\r\n";
  ASSERT_TRUE(document_.LoadText(text, true));
  ASSERT_TRUE(SaveSchemeBin(document_.Root(), nullptr, Path("looks.zpx"), true, false));
  ASSERT_TRUE(document_.LoadFile(Path("looks.zpx"), false));
  ASSERT_TRUE(document_.Binary());
  ASSERT_TRUE(document_.Save());
  ASSERT_TRUE(document_.LoadFile(Path("looks.zpx"), false));
  ASSERT_TRUE(document_.SaveAs(true, Path("looks.txt"), false));
  const QByteArray saved = ReadTestFile(Path("looks.txt"));
  for (const char* kept : {"rect from 0 0 size 40 30 solid color 0 fill 15794175",
                           "xvar \"root.x\"",
                           "layout rect 60 20 fill 16777215 line 0 text \"\xEF\xBB\xBFmarked\""})
    EXPECT_TRUE(saved.contains(kept)) << kept << "\n" << saved.toStdString();
}

}  // namespace
