// The uninstaller's main window offscreen with real Qt events: its folders
// and texts, the refusals at start, the merge of hand-unpacked update
// records, the wait for running main programs, the confirmation, closing
// while an operation runs and the end of an operation.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <thread>

#include "common/translation_file_builder.h"
#include "foundation/installed_slot.h"
#include "foundation/message_services.h"
#include "platform/message_box_flags.h"
#include "tools/common/running_flag.h"
#include "tools/uninstaller/action_thread.h"
#include "tools/uninstaller/general_texts.h"
#include "tools/uninstaller/general_thread_operation.h"
#include "tools/uninstaller/global_params.h"
#include "tools/uninstaller/installed_db.h"
#include "tools/uninstaller/installed_file_texts.h"
#include "tools/uninstaller/param_loading.h"
#include "tools/uninstaller/running_main_programs.h"
#include "tools/uninstaller/zpx_copy_interface.h"
#include "tools/uninstaller/ui/elevated_warning_form.h"
#include "tools/uninstaller/ui/explore_dir_frame.h"
#include "tools/uninstaller/ui/logger_frame.h"
#include "tools/uninstaller/ui/main_form.h"

namespace uninstaller {
namespace {

using translation_test::TranslationFileBytes;

// Answers every box with `Answer` (or what `OnBox` gives) and records it.
class AnsweringBoxes : public TMessageServices {
 public:
  // Nothing is shown, so no test blocks on a box. Text and flags are recorded before `OnBox` runs,
  // so it already finds its own box in the lists.
  int ShowText(const QString& text, const char16_t*, int flags) override {
    Texts.append(text);
    Flags.push_back(flags);
    return OnBox ? OnBox(text) : Answer;
  }
  QStringList Texts;
  std::vector<int> Flags;
  int Answer = kIdOk;
  std::function<int(const QString&)> OnBox;
};

// Plays a user who closes the language choice: it returns false and leaves the output untouched.
class RefusingChooser : public TInitialLanguageChooser {
 public:
  bool Choose(const QStringList&, QString*) override { return false; }
};

// Makes the folders above the file first. A failed ASSERT leaves only this helper; the test itself
// goes on.
void WriteFile(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(path.left(path.lastIndexOf(u'/')));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes);
}

// A file that cannot be opened gives empty bytes, the same as an empty file.
QByteArray ReadFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A database holding one file of one package.
void WriteDatabase(const QString& path, const QString& package, const QString& file) {
  TInstalledDB db;
  // The package comes first, because the file entry refers to it by this index.
  const int32_t index = db.FindOrAddPackage(package);
  db.Root(0).FindOrAddChild(QStringLiteral("BIN"), true)->FindOrAddChild(file, false)->AddPackageRef(index);
  ASSERT_TRUE(db.Save(path, nullptr, false));
}

// Gives each test a small installation in a temporary folder, with its own run-time folder for
// running flags and with message boxes answered by `boxes_`. The window fills and changes globals,
// so they are reset both before and after.
class MainWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    previousRuntime_ = qgetenv("XDG_RUNTIME_DIR");
    QDir().mkpath(dir_.path() + QStringLiteral("/run"));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir_.path() + QStringLiteral("/run")));
    // Fresh values, because the window's constructor loads the parameters into these globals.
    GlobalParams = TGlobalParams();
    GlobalSettings = TGlobalSettings();
    GeneralTexts = TGeneralTexts();
    OperationRunning = false;
    // Held in an optional so that TearDown can end the installation at a chosen point. `boxes_` is
    // declared earlier and so outlives it.
    messageServicesInstalled_.emplace(InstallMessageServices, &boxes_);
    install_ = dir_.path() + QStringLiteral("/inst/");
    // A language already selected keeps the first-start language choice from appearing.
    WriteFile(install_ + QStringLiteral("UserData/Language.ini"), "[Language]\nSelected=1\n");
    WriteFile(install_ + QStringLiteral("Install/ZpxInst.dat"), "[Install]\nPortable=1\n");
  }
  void TearDown() override {
    // The window goes first, while the message services and globals it works with are still in
    // place.
    form_.reset();
    messageServicesInstalled_.reset();
    SetRunningProgramsNotice(nullptr);
    OperationRunning = false;
    GlobalParams = TGlobalParams();
    GlobalSettings = TGlobalSettings();
    GeneralTexts = TGeneralTexts();
    // The translation test changes these names, so the built-in ones are put back. The same goes
    // for the hint cache below, which all folder rows share.
    InstallDirSymbol = QStringLiteral("(zpx)");
    DataDirSymbol = QStringLiteral("(данные)");
    TExploreDirFrame::ExploreHintCache.clear();
    TExploreDirFrame::ExploreHintCached = false;
    qputenv("XDG_RUNTIME_DIR", previousRuntime_);
  }
  // The constructor already does much of the work: it loads the parameters, translates the texts
  // and merges patch files. Whatever a test needs on disk must be written before this call. The
  // new window is built before an old one in `form_` is destroyed, so tests that open a second
  // window reset `form_` first.
  TMainForm& Open() {
    form_ = std::make_unique<TMainForm>(nullptr, install_ + QStringLiteral("ZpxDelete"));
    return *form_;
  }
  TMainForm& Shown() {
    TMainForm& form = Open();
    form.show();
    // EXPECT is used because ASSERT does not compile in a function that returns a value.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
    return form;
  }
  // Patch files lie in the same Install folder as the database they are merged into.
  QString Patch(const char* name) const { return install_ + QStringLiteral("Install/") + QLatin1String(name); }
  QString Database() const { return install_ + QStringLiteral("Install/files.dat"); }

  QTemporaryDir dir_;
  QByteArray previousRuntime_;
  QString install_;
  AnsweringBoxes boxes_;
  std::unique_ptr<TMainForm> form_;
  std::optional<TInstallScope<TMessageServices*>> messageServicesInstalled_;
};

TEST_F(MainWindow, ShowsOneFolderRowOrTwoAndLaysOutTheFirstPage) {
  struct Case {
    const char* name;
    QByteArray settings;
    bool twoRows;
  };
  const QString outside = dir_.path() + QStringLiteral("/data");
  const Case cases[] = {
      {"portable: the data folder inside", "[Install]\nPortable=1\n", false},
      {"data folder outside", "[Install]\nPortable=0\nUserDir=" + outside.toUtf8() + "\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Replaces the settings from SetUp; it must happen before the window is made.
    WriteFile(install_ + QStringLiteral("Install/ZpxInst.dat"), c.settings);
    // In the second case this is the data folder, so the selected language is looked up here and
    // not in UserData.
    WriteFile(outside + QStringLiteral("/Language.ini"), "[Language]\nSelected=1\n");
    TMainForm& form = Shown();
    EXPECT_TRUE(form.ParamsReady);
    EXPECT_EQ(form.PageControl1->currentWidget(), form.InitialTab);
    EXPECT_EQ(form.ExploreDirFrame1->Edit1->text(), install_);
    EXPECT_EQ(form.ExploreDirFrame2->isHidden(), !c.twoRows);
    if (c.twoRows) {
      // The setting has no closing slash; loading adds one.
      EXPECT_EQ(form.ExploreDirFrame2->Edit1->text(), outside + u'/');
    }
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Полное удаление ZPX"));
    EXPECT_EQ(form.Label1->text(),
              QStringLiteral("Эта программа ПОЛНОСТЬЮ удалит все версии ZPX для всех платформ из указанных ниже папок."));
    // The buttons sit at the page's bottom corners, the text rows span it.
    const int w = form.InitialTab->width(), h = form.InitialTab->height();
    // The top edge is the page height less 25 for the button and 4 for the margin.
    EXPECT_EQ(form.Button1->geometry(), QRect(8, h - 25 - 4, 273, 25));
    EXPECT_EQ(form.MainBtn_OpExit->geometry(), QRect(w - 75 - 8, h - 25 - 4, 75, 25));
    EXPECT_EQ(form.Label1->width(), w - 46 - 8);
    EXPECT_EQ(form.ExploreDirFrame1->width(), form.Label1->width());
    form.resize(800, 400);
    // The page takes its new width only when the resize events are handled. The macro evaluates
    // both sides again on each try, so it compares current values.
    QTRY_COMPARE_WITH_TIMEOUT(form.MainBtn_OpExit->x(), form.InitialTab->width() - 75 - 8, 60000);
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(boxes_.Texts.isEmpty());
    // Closes this case's window before the next case builds its own.
    form_.reset();
  }
}

TEST_F(MainWindow, TranslatesItsTextsAndTheLogsRootNames) {
  WriteFile(install_ + QStringLiteral("UserData/Language.ini"), "[Language]\nLanguage=English\nSelected=1\n");
  WriteFile(install_ + QStringLiteral("Interface/Language/English/ZpxGet.bin"),
            TranslationFileBytes(
                {{"General", {{"Log_InstDirSymbol", {{6, 'S', "(app)"}}}, {"Log_DataDirSymbol", {{6, 'S', "(data)"}}}}},
                 {"TMainForm",
                  {{"FullUninstallForm", {{1, 'S', "Uninstall ZPX"}}},
                   {"FullUninstallButton", {{1, 'S', "Remove everything"}}},
                   {"MainBtn_OpExit", {{1, 'S', "Exit"}}},
                   {"FullUninstallMainText", {{1, 'S', "This removes ZPX."}}}}}}));
  // Opened without being shown, as the texts are complete once the constructor has run.
  TMainForm& form = Open();
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Uninstall ZPX"));
  EXPECT_EQ(form.Button1->text(), QStringLiteral("Remove everything"));
  EXPECT_EQ(form.MainBtn_OpExit->text(), QStringLiteral("Exit"));
  EXPECT_EQ(form.Label1->text(), QStringLiteral("This removes ZPX."));
  EXPECT_EQ(InstallDirSymbol, QStringLiteral("(app)"));
  EXPECT_EQ(DataDirSymbol, QStringLiteral("(data)"));
}

TEST_F(MainWindow, TheUninstallsLogSpeaksTheChosenLanguage) {
  // An installation without records: the title, the steps and the result
  // line, all in the chosen language.
  WriteFile(install_ + QStringLiteral("UserData/Language.ini"), "[Language]\nLanguage=English\nSelected=1\n");
  WriteFile(install_ + QStringLiteral("Interface/Language/English/ZpxGet.bin"),
            TranslationFileBytes({{"Uninstall",
                                   {{"FullUninstallTitle", {{6, 'S', "Removing ZPX"}}},
                                    {"ReadingState", {{6, 'S', "Reading the installation..."}}},
                                    {"FilesToDelete", {{6, 'S', "Files to delete: %d"}}},
                                    {"DeletingFiles", {{6, 'S', "Deleting files..."}}},
                                    {"FullUninstallComplete", {{6, 'S', "ZPX is removed"}}},
                                    {"Errors", {{6, 'S', "Errors were found"}}}}}}));
  TMainForm& form = Shown();
  // Yes to the question whether to uninstall.
  boxes_.Answer = kIdYes;
  // The completion notice that follows is answered as the user would.
  QTimer notices;
  // The completion notice is a dialog of its own and does not pass through `boxes_`. A repeating
  // timer accepts it whenever it turns up, as the moment is not known beforehand.
  QObject::connect(&notices, &QTimer::timeout, [] {
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->accept();
  });
  notices.start(20);
  QTest::mouseClick(form.Button1, Qt::LeftButton);
  QTRY_VERIFY_WITH_TIMEOUT(!OperationRunning, 60000);
  const QStringList lines = form.LoggerFrame1->Logger.Lines;
  // Guards front() and back() below, and also fails if the click started no operation, in which
  // case the wait above ends at once.
  ASSERT_GE(lines.size(), 3);
  // The first character of a stored line is its kind: "@" for the title, "." for a step, "_" for
  // success and "!" for an error.
  EXPECT_EQ(lines.front(), QStringLiteral("@Removing ZPX"));
  const std::string all = lines.join(u'|').toStdString();
  EXPECT_TRUE(lines.contains(QStringLiteral(".Reading the installation..."))) << all;
  EXPECT_TRUE(lines.contains(QStringLiteral(".  Files to delete: 0"))) << all;
  EXPECT_TRUE(lines.contains(QStringLiteral(".Deleting files..."))) << all;
  // Whether the copier could start here or not, the result line is the
  // chosen language's.
  EXPECT_TRUE(lines.back() == QStringLiteral("_ZPX is removed") || lines.back() == QStringLiteral("!Errors were found"))
      << all;
}

TEST_F(MainWindow, ClosesAtOnceWhenTheParametersDidNotLoad) {
  // A first start with a language to choose, whose choice is closed.
  QFile::remove(install_ + QStringLiteral("UserData/Language.ini"));
  // With a language folder present and no language file, there is a choice to make at the start.
  QDir().mkpath(install_ + QStringLiteral("Interface/Language/English"));
  RefusingChooser chooser;
  // Ends before `chooser` is destroyed, being declared after it, so no dangling chooser stays
  // installed.
  const TInstallScope<TInitialLanguageChooser*> chosen(InstallInitialLanguageChooser, &chooser);
  // Serves as a witness: a merge would delete this file and create the database.
  WriteDatabase(Patch("a.patchfiles"), QStringLiteral("A.all"), QStringLiteral("A.SO"));
  TMainForm& form = Open();
  EXPECT_FALSE(form.ParamsReady);
  form.show();
  // The window closes itself from the event loop after it is shown, so the test has to wait for
  // it.
  QTRY_VERIFY_WITH_TIMEOUT(!form.isVisible(), 60000);
  EXPECT_TRUE(boxes_.Texts.isEmpty());
  // Nothing was merged for an installation the program does not work on.
  EXPECT_TRUE(QFile::exists(Patch("a.patchfiles")));
  EXPECT_FALSE(QFile::exists(Database()));
}

TEST_F(MainWindow, RefusesToRunBesideAnotherUninstaller) {
  TRunningFlag other;
  // False with no parameters names the flag of the uninstaller; true with parameters names the one
  // of an installation's main programs.
  ASSERT_NE(other.Open(RunningFlagName(false, nullptr)), TRunningFlagOpen::Failed);
  WriteDatabase(Patch("a.patchfiles"), QStringLiteral("A.all"), QStringLiteral("A.SO"));
  TMainForm& form = Open();
  EXPECT_TRUE(form.AnotherUninstallerRunning);
  form.show();
  QTRY_VERIFY_WITH_TIMEOUT(!form.isVisible(), 60000);
  ASSERT_EQ(boxes_.Texts.size(), 1);
  EXPECT_EQ(boxes_.Texts[0], QStringLiteral("Программа удаления ZPX уже запущена"));
  // The flags combine buttons and icon; the mask keeps just the icon part.
  EXPECT_EQ(boxes_.Flags[0] & kMbIconMask, kMbIconWarning);
  // The other program may be writing the records: they stay as they are.
  EXPECT_TRUE(QFile::exists(Patch("a.patchfiles")));
  EXPECT_FALSE(QFile::exists(Database()));
  other.Close();
  // Without the other one the window stays.
  form_.reset();
  boxes_.Texts.clear();
  TMainForm& second = Shown();
  EXPECT_FALSE(second.AnotherUninstallerRunning);
  // Lets a close that may be queued run first, so that the visibility check means something.
  QTest::qWait(0);
  EXPECT_TRUE(second.isVisible());
  EXPECT_TRUE(boxes_.Texts.isEmpty());
}

TEST_F(MainWindow, MergesUnpackedUpdatesAndDeletesOnlyWhatWasSaved) {
  // No patch files: the database is not touched.
  Open();
  EXPECT_FALSE(QFile::exists(Database()));
  form_.reset();

  // The database starts with package A alone and the patch brings package B, so the result shows
  // whether old entries survive the merge.
  WriteDatabase(Database(), QStringLiteral("A.all"), QStringLiteral("A.SO"));
  WriteDatabase(Patch("b.patchfiles"), QStringLiteral("B.all"), QStringLiteral("B.SO"));
  WriteFile(Patch("broken.patchfiles"), "not a database");
  Open();
  // The readable patch was merged and deleted; the broken one is reported
  // and kept.
  EXPECT_FALSE(QFile::exists(Patch("b.patchfiles")));
  EXPECT_TRUE(QFile::exists(Patch("broken.patchfiles")));
  ASSERT_EQ(boxes_.Texts.size(), 1);
  EXPECT_EQ(boxes_.Texts[0], QStringLiteral("Ошибка чтения файла:\n") + Patch("broken.patchfiles"));
  // Read back from disk, which proves that the merge was saved and not just done in memory.
  TInstalledDB merged;
  ASSERT_TRUE(merged.Load(Database()));
  EXPECT_EQ(merged.PackageCount(), 2);
  EXPECT_NE(merged.Root(0).FindChild(QStringLiteral("BIN"))->FindChild(QStringLiteral("B.SO")), nullptr);
  EXPECT_NE(merged.Root(0).FindChild(QStringLiteral("BIN"))->FindChild(QStringLiteral("A.SO")), nullptr);
}

TEST_F(MainWindow, KeepsThePatchFilesWhenTheMergedDatabaseCannotBeWritten) {
  WriteDatabase(Patch("b.patchfiles"), QStringLiteral("B.all"), QStringLiteral("B.SO"));
  // The database's place is taken by a folder: loading finds nothing to
  // read, writing fails.
  QDir().mkpath(Database() + QStringLiteral("/x"));
  Open();
  // The patch may be deleted only after the merged database is saved; otherwise its records would
  // be lost.
  EXPECT_TRUE(QFile::exists(Patch("b.patchfiles")));
  ASSERT_FALSE(boxes_.Texts.isEmpty());
  // Just the last box is checked: it has to name the database that could not be written.
  EXPECT_TRUE(boxes_.Texts.last().contains(Database()));
}

TEST_F(MainWindow, RefusedAdministratorRightsLeaveThePatchFiles) {
  // An installation made with administrator rights needs them again for the merge, and so the
  // warning comes up.
  WriteFile(install_ + QStringLiteral("Install/ZpxInst.dat"), "[Install]\nPortable=1\nElevatedInstall=1\n");
  WriteDatabase(Patch("b.patchfiles"), QStringLiteral("B.all"), QStringLiteral("B.SO"));
  // Kept to compare the content afterwards, since mere existence would not show a rewrite.
  const QByteArray patch = ReadFile(Patch("b.patchfiles"));
  int32_t shownReason = 0;
  // Queued before the window is made, because the warning opens inside its constructor and blocks
  // there until it is answered.
  QTimer::singleShot(0, [&] {
    auto* warning = dynamic_cast<TElevatedWarningForm*>(QApplication::activeModalWidget());
    ASSERT_NE(warning, nullptr);
    // -1 marks a warning with the wrong text, while 0 means that the lambda did not get this far.
    shownReason = warning->Label1->text() == ElevationReasonText(8) ? 8 : -1;
    QTest::mouseClick(warning->CancelButton, Qt::LeftButton);
  });
  Open();
  EXPECT_EQ(shownReason, 8);
  EXPECT_EQ(ReadFile(Patch("b.patchfiles")), patch);
  EXPECT_FALSE(QFile::exists(Database()));
  // The user has just refused, so no box reports it again.
  EXPECT_TRUE(boxes_.Texts.isEmpty());
}

TEST_F(MainWindow, ButtonsAreOffWhileWaitingForRunningProgramsAndNothingStarts) {
  TRunningFlag mainProgram;
  TMainForm& form = Shown();
  // Opened after the window, because the flag's name depends on the parameters that the window
  // loads.
  ASSERT_NE(mainProgram.Open(RunningFlagName(true, &GlobalParams)), TRunningFlagOpen::Failed);
  // Looked at while the window's events flow during the wait, before the
  // notice that follows it.
  bool disabledDuringWait = false;
  bool noticeAfterTheLook = false;
  // The click below does not return until the wait is over, so the buttons can be looked at only
  // from an event during it. With the form as context the timer dies with the window.
  QTimer::singleShot(100, &form, [&] {
    disabledDuringWait = !form.Button1->isEnabled() && !form.MainBtn_OpExit->isEnabled();
  });
  SetRunningProgramsNotice([&](const TGlobalParams*) {
    // Copies the earlier finding at the moment the notice comes. It is true only if the look came
    // first and found both buttons off.
    noticeAfterTheLook = disabledDuringWait;
    return true;  // the user gives up
  });
  QTest::mouseClick(form.Button1, Qt::LeftButton);
  EXPECT_TRUE(noticeAfterTheLook);
  // Giving up must switch the buttons on again, or the window could no longer be used.
  EXPECT_TRUE(form.Button1->isEnabled());
  EXPECT_TRUE(form.MainBtn_OpExit->isEnabled());
  EXPECT_EQ(form.PageControl1->currentWidget(), form.InitialTab);
  EXPECT_TRUE(boxes_.Texts.isEmpty());  // not even asked
  EXPECT_FALSE(OperationRunning);
}

TEST_F(MainWindow, AProgramTestThatCannotTellCountsAsRunning) {
  // The run-time folder where running flags live cannot be made: whether a
  // main program runs is unknown, so nothing may start.
  WriteFile(dir_.path() + QStringLiteral("/blocked"), "a file, not a folder");
  // Replaces the folder set in SetUp; TearDown puts back the value from before the test.
  qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir_.path() + QStringLiteral("/blocked")));
  TMainForm& form = Shown();
  // The same failure is judged differently here: a flag that cannot be made does not count as a
  // second uninstaller, or the program could not start at all.
  EXPECT_FALSE(form.AnotherUninstallerRunning);
  bool noticeShown = false;
  SetRunningProgramsNotice([&](const TGlobalParams*) {
    noticeShown = true;
    return true;
  });
  // True means the caller must not go on.
  EXPECT_TRUE(form.WaitForMainPrograms());
  EXPECT_TRUE(noticeShown);
}

TEST_F(MainWindow, NoToTheWarningKeepsTheFirstPage) {
  TMainForm& form = Shown();
  boxes_.Answer = kIdNo;
  QTest::mouseClick(form.Button1, Qt::LeftButton);
  ASSERT_EQ(boxes_.Texts.size(), 1);
  EXPECT_TRUE(boxes_.Texts[0].startsWith(QStringLiteral("Вы действительно хотите удалить ZPX полностью?")));
  // Compared as a whole, so the buttons and the icon are both fixed.
  EXPECT_EQ(boxes_.Flags[0], kMbYesNo | kMbIconWarning);
  EXPECT_EQ(form.PageControl1->currentWidget(), form.InitialTab);
  EXPECT_TRUE(form.Button1->isEnabled());
  EXPECT_TRUE(form.MainBtn_OpExit->isEnabled());
  EXPECT_FALSE(OperationRunning);
  // With no operation running the exit button closes the window without a question.
  QTest::mouseClick(form.MainBtn_OpExit, Qt::LeftButton);
  EXPECT_FALSE(form.isVisible());
}

TEST_F(MainWindow, ClosesItselfAfterAnOperationOnlyWithoutErrorsOrWarnings) {
  struct Case {
    char16_t kind;
    bool closes;
  };
  // Plain and success lines let the window close by itself. A "#" or "!" line keeps it open so
  // that the user can read the log.
  const Case cases[] = {{u'.', true}, {u'_', true}, {u'#', false}, {u'!', false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(QString(QChar(c.kind)).toStdString());
    TMainForm& form = Shown();
    form.ShowLogPage();
    form.LoggerFrame1->Logger.AddLine(c.kind, QStringLiteral("line"), 0);
    // Not deleted here: OperationFinished hands it to the window, which owns it from then on.
    auto* copier = new TZpxCopyInterface(&GlobalParams);
    // Plays a refusal left from the finished operation. The window has to clear it, or the next
    // operation would start out refused.
    copier->ElevationRefused = true;
    copier->RefusalText = QStringLiteral("refused");
    form.OperationFinished(nullptr, copier);
    EXPECT_EQ(form.CopierInterface.get(), copier);
    EXPECT_EQ(copier->ElevationCallback, &ElevationPrompt);
    EXPECT_FALSE(copier->ElevationRefused);
    EXPECT_TRUE(copier->RefusalText.isEmpty());
    // Gives a close the chance to happen. Where the window should stay, the comparison below would
    // otherwise pass before any event was handled.
    QTest::qWait(0);
    QTRY_COMPARE_WITH_TIMEOUT(form.isVisible(), !c.closes, 60000);
    if (!c.closes) {
      EXPECT_EQ(form.PageControl1->currentWidget(), form.LogTab);
    }
    form_.reset();
  }
}

TEST_F(MainWindow, ClosingWhileAnOperationRunsIsRefusedUnlessItIsCancelled) {
  TMainForm& form = Shown();
  form.ShowLogPage();
  // Set by hand, with no thread behind it, so the test decides when the operation ends.
  OperationRunning = true;
  // Closing asks whether to cancel; No keeps everything running.
  boxes_.Answer = kIdNo;
  EXPECT_FALSE(form.close());
  EXPECT_TRUE(form.isVisible());
  // A No must leave no trace: the log is not cancelled and the operation can go on.
  EXPECT_FALSE(form.LoggerFrame1->StopRequested);
  ASSERT_EQ(boxes_.Texts.size(), 1);
  EXPECT_EQ(boxes_.Flags[0] & kMbIconMask, kMbIconWarning);
  // Yes cancels; the window still waits for the operation to end.
  boxes_.Answer = kIdYes;
  EXPECT_FALSE(form.close());
  EXPECT_TRUE(form.LoggerFrame1->StopRequested);
  EXPECT_TRUE(form.LoggerFrame1->Logger.IsCancelled());
  EXPECT_FALSE(form.StopButton->isEnabled());
  // A further close request asks nothing more.
  EXPECT_FALSE(form.close());
  // Two boxes for three close requests: after the Yes the cancellation is already under way.
  EXPECT_EQ(boxes_.Texts.size(), 2);
  // The cancelled operation ends with a warning line, and the window closes
  // all the same.
  form.LoggerFrame1->Logger.AddLine(u'!', GeneralTexts.Log_UserAbort, 0);
  OperationRunning = false;
  // By itself the "!" line would keep the window open, as after any operation with errors. The
  // close request the user confirmed earlier outweighs it.
  form.OperationFinished(nullptr, nullptr);
  QTRY_VERIFY_WITH_TIMEOUT(!form.isVisible(), 60000);
}

TEST_F(MainWindow, TheStopButtonCancelsTheRunningOperation) {
  TMainForm& form = Shown();
  form.ShowLogPage();
  OperationRunning = true;
  ASSERT_TRUE(form.StopButton->isVisible());
  QTest::mouseClick(form.StopButton, Qt::LeftButton);
  EXPECT_TRUE(form.LoggerFrame1->Logger.IsCancelled());
  // Once cancelled, adding a line returns false, which tells the working code to stop.
  EXPECT_FALSE(form.LoggerFrame1->Logger.AddLine(u'.', QStringLiteral("more"), 0));
  OperationRunning = false;
  form.OperationFinished(nullptr, nullptr);
  EXPECT_FALSE(form.StopButton->isVisible());
}

// Works on the worker thread: a few lines, the copier interface taken, and
// with `untilCancelled` a loop that ends only when the log reports the
// cancellation.
class TestOperation : public TGeneralThreadOperation {
 public:
  // Kept outside the operation, because the window takes the operation over and the test must not
  // look into it after it has ended.
  struct Seen {
    bool finished = false;
    bool stopped = false;
    int lines = 0;
  };
  TestOperation(Seen& seen, bool untilCancelled) : seen_(seen), untilCancelled_(untilCancelled) {}
  void Execute(TLogger* logger) override {
    // Makes the thread create its copier interface, so that there is one to hand to the window at
    // the end.
    Thread->GetCopier();
    logger->AddLine(u'@', QStringLiteral("title"), 0);
    for (int i = 0; i < 3; ++i) logger->AddText(QStringLiteral("step %1").arg(i), 2);
    if (!untilCancelled_) {
      logger->AddLine(u'_', QStringLiteral("done"), 0);
      return;
    }
    while (!logger->IsCancelled()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The line a cancelled operation ends with; its kind alone would keep the window open.
    logger->AddLine(u'!', GeneralTexts.Log_UserAbort, 0);
  }
  void Finished(TLogger*) override {
    seen_.finished = true;
    // Copied here, while the operation still exists, for the test to read later.
    seen_.stopped = Stopped;
  }

 private:
  Seen& seen_;
  bool untilCancelled_;
};

TEST_F(MainWindow, AnOperationOnTheWorkerEndsByClosingTheWindowWhenClean) {
  TMainForm& form = Shown();
  form.ShowLogPage();
  TestOperation::Seen seen;
  // The window takes over the operation, so the test does not delete it.
  form.StartOperation(new TestOperation(seen, false));
  EXPECT_TRUE(OperationRunning);
  // While the operation runs the interface is with the thread, and the window has none.
  EXPECT_EQ(form.CopierInterface, nullptr);
  // The log ends with a "_" line and holds no errors, so the window closes without help.
  QTRY_VERIFY_WITH_TIMEOUT(!form.isVisible(), 60000);
  EXPECT_FALSE(OperationRunning);
  EXPECT_TRUE(seen.finished);
  EXPECT_FALSE(seen.stopped);
  // The copier interface the thread made is the window's now.
  EXPECT_NE(form.CopierInterface, nullptr);
  // The title, three steps and the closing line.
  EXPECT_EQ(form.LoggerFrame1->Logger.Lines.size(), 5);
}

TEST_F(MainWindow, ACloseRequestCancelsTheRunningOperationAndTheWindowThenCloses) {
  TMainForm& form = Shown();
  form.ShowLogPage();
  TestOperation::Seen seen;
  form.StartOperation(new TestOperation(seen, true));
  // Set before the close request, because the question is asked and answered within close().
  boxes_.Answer = kIdYes;
  // Refused while it runs; the question's Yes cancels it.
  EXPECT_FALSE(form.close());
  EXPECT_TRUE(form.isVisible());
  // Yes cancels the log, the worker's loop sees that and ends, and the close put off before is
  // then carried out.
  QTRY_VERIFY_WITH_TIMEOUT(!form.isVisible(), 60000);
  EXPECT_FALSE(OperationRunning);
  EXPECT_TRUE(seen.finished);
  EXPECT_TRUE(seen.stopped);
  // Compared from the end, since the stored line begins with its kind.
  EXPECT_TRUE(form.LoggerFrame1->Logger.Lines.last().endsWith(GeneralTexts.Log_UserAbort));
}

}  // namespace
}  // namespace uninstaller
