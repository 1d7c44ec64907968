// Calls the main window's installed hosts answer that used to keep their
// interface's stand-in: the scheme file's counter of long ids, whether a
// scheme window is the application's active one, the property dialogs'
// undo steps, the run's debug caption and the options behind the scheme's
// own questions.

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTimer>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <string>

#include "connections/line_styles.h"
#include "editor/scheme_edit_host.h"
#include "editor/scheme_window_host.h"
#include "foundation/shell_services.h"
#include "interface_texts/message_boxes.h"
#include "editor/sys_undo_holder.h"
#include "execution/dll_block_props_host.h"
#include "execution/run_control_host.h"
#include "execution/calc_run_state.h"
#include "pictures/block_simple_disp.h"
#include "scheme/global_scheme_params.h"
#include "service_api/zpx_model_api.h"
#include "scheme/macro_block_prop_host.h"
#include "service_api/program_value_host.h"
#include "scheme/scheme_program_services.h"
#include "scheme/subsystem_editor_hooks.h"
#include "scheme/ui/block_prop_form_hooks.h"
#include "service_api/calc_control_host.h"
#include "shell/program_options.h"
#include "shell/program_settings.h"
#include "editor/ui/sys_win_form.h"
#include "foundation/font_params.h"
#include "foundation/long_uid.h"
#include "foundation/program_folders.h"
#include "foundation/program_start.h"
#include "scheme/live_blocks.h"
#include "foundation/unique_names.h"
#include "scheme_files/scheme_file_reader.h"
#include "scheme_files/scheme_file_writer.h"
#include "scheme/macro_block.h"
#include "shell/ui/main_form.h"
#include "shell/ui/main_form_scheme.h"
#include "shell/ui/program_hosts_ui.h"
#include "variables/struct_holder.h"
#include "variables/type_letters.h"
#include "variables/var_type_words.h"
#include "foundation/interface_binary_file.h"
#include "tests/common/sys_win_form_peer.h"
#include "tests/common/main_form_peer.h"

namespace {

// Reads the file as a tree of its own, without a parent. The caller keeps the type and style lists
// alive and owns the returned tree; a caller that ignores the result frees the tree at once. A
// failed load is reported, but the calling test goes on.
std::unique_ptr<TBlock> LoadSchemeForHostTest(const QString& path, bool wholeScheme,
                                              TStructHolder& types, TLineStyleHolder& styles) {
  TFileLoadParameters params;
  params.FileName = path;
  params.ShowMessages = false;
  params.WholeScheme = wholeScheme;
  params.Structs = &types;
  params.LineStyles = &styles;
  std::unique_ptr<TBlock> root(LoadSchemeFile(nullptr, params));
  EXPECT_FALSE(params.Failed);
  return root;
}

// The folder choice of the forms (a helper form's folder button) shows the
// program's folder dialog, starting in the given folder.
TEST(MainFormHostAnswersTest, TheFolderChoiceShowsAFolderDialogThatStartsInTheGivenFolder) {
  // No main window is made in this test: installing the hosts is enough for BrowseForFolder to
  // have its dialog.
  InstallProgramHosts();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("chosen")));
  // Temporary folders can lie behind a symbolic link. Both sides are compared in canonical form,
  // so that two spellings of one folder do not count as different.
  const QString start = QDir(dir.path()).canonicalPath();
  for (const bool confirm : {true, false}) {
    SCOPED_TRACE(confirm);
    QString caption;
    QString shownFolder;
    // Queued before the blocking call, this runs once the dialog's event loop turns. The locals
    // captured by reference are still alive, because BrowseForFolder returns within the same pass.
    QTimer::singleShot(0, [&] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QFileDialog*>(w); dialog && dialog->isVisible()) {
          caption = dialog->windowTitle();
          shownFolder = dialog->directory().canonicalPath();
          if (!confirm) {
            dialog->reject();
            return;
          }
          // The bare name is taken relative to the folder the dialog shows. QFileDialog::accept is
          // protected, so it is invoked by name, and the direct connection completes it before the
          // lambda ends.
          dialog->selectFile(QStringLiteral("chosen"));
          QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
        }
    });
    // The variable is both input and output: it gives the start folder, becomes start + "/chosen"
    // after confirming, and must still hold the start folder after a rejection.
    QString folder = start;
    EXPECT_EQ(BrowseForFolder(QStringLiteral("Папка данных"), folder), confirm);
    EXPECT_EQ(caption, QStringLiteral("Папка данных"));
    EXPECT_EQ(shownFolder, start);
    EXPECT_EQ(QDir(folder).canonicalPath(), confirm ? start + QStringLiteral("/chosen") : start);
  }
}

// The counter is one program-wide value, so each part sets it, saves or loads, and reads it back.
// The part with a counter in the file comes first; afterwards the same path is overwritten by a
// scheme without one.
TEST(MainFormHostAnswersTest, AWholeSchemeCarriesTheCounterOfLongIds) {
  InstallProgramHosts();
  TMainForm form;
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  TStructHolder types;
  TLineStyleHolder styles;
  TMacroBlock root(nullptr, "root", false);
  const QString path = dir.filePath(QStringLiteral("ids.zpx"));

  LongUidFromHex(ProgramLongUidCounter(), "0102A0");
  ASSERT_TRUE(SaveSchemeText(true, &root, 0, &types, path, nullptr, false, false, &styles));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // The line is matched with its line ends and the blank line after it, so its form in the file is
  // checked along with the value.
  EXPECT_TRUE(file.readAll().contains("\r\ntransid 0102A0\r\n\r\n"));
  file.close();

  // A block file or a scheme read into another leaves the counter alone;
  // a whole scheme sets it, so ids given later never repeat the scheme's.
  LongUidFromHex(ProgramLongUidCounter(), "0105");
  // The loaded tree is dropped at once, since only the effect on the counter matters. The live
  // value 0105 differs from the 0102A0 in the file, so an unwanted overwrite would show.
  LoadSchemeForHostTest(path, false, types, styles);
  EXPECT_EQ(LongUidToHex(ProgramLongUidCounter()), "0105");
  LoadSchemeForHostTest(path, true, types, styles);
  EXPECT_EQ(LongUidToHex(ProgramLongUidCounter()), "0102A0");
  // A fresh id takes the counter's next value: from 0102A0 it becomes 0103A0. The step falls on
  // the pair 02 and leaves A0 as it was, so adding one to the whole hex number, 0102A1, would be
  // the wrong expectation.
  TLongUID next;
  EnsureLongUID(next, nullptr);
  EXPECT_EQ(LongUidToHex(next), "0103A0");  // the first byte counts first

  // No counter: no line, and reading such a scheme keeps the live counter.
  LongUidFree(ProgramLongUidCounter());
  ASSERT_TRUE(SaveSchemeText(true, &root, 0, &types, path, nullptr, false, false, &styles));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_FALSE(file.readAll().contains("transid"));
  file.close();
  // Set after saving, so the value exists only in the program and not in the file; it has to
  // survive the load of a whole scheme.
  LongUidFromHex(ProgramLongUidCounter(), "0107");
  LoadSchemeForHostTest(path, true, types, styles);
  EXPECT_EQ(LongUidToHex(ProgramLongUidCounter()), "0107");
  // Leaves no counter behind for the tests that follow in the same process.
  LongUidFree(ProgramLongUidCounter());
}

// The windows are activated in both orders, so the answer cannot come from which one was created
// or shown last. A null window is answered with false.
TEST(MainFormHostAnswersTest, OnlyTheWindowWithTheFocusIsTheActiveForm) {
  TMainForm form;
  TMacroBlock firstRoot(nullptr, "first", false);
  TMacroBlock secondRoot(nullptr, "second", false);
  // One flag is handed to both constructors and checked once after the second.
  bool ok = true;
  TSysWinForm first(nullptr, ok, &firstRoot);
  TSysWinForm second(nullptr, ok, &secondRoot);
  ASSERT_TRUE(ok);
  first.show();
  second.show();
  QApplication::setActiveWindow(&second);
  EXPECT_TRUE(SchemeWindowHost().IsActiveForm(&second));
  EXPECT_FALSE(SchemeWindowHost().IsActiveForm(&first));
  QApplication::setActiveWindow(&first);
  EXPECT_TRUE(SchemeWindowHost().IsActiveForm(&first));
  EXPECT_FALSE(SchemeWindowHost().IsActiveForm(&second));
  EXPECT_FALSE(SchemeWindowHost().IsActiveForm(nullptr));
}

// A dialog's edit recorded through each of the three installed dialog
// hosts is one undo step: undo gives the block its name back, redo the new.
TEST(MainFormHostAnswersTest, EachPropertyDialogsEditIsOneUndoStep) {
  const int32_t sizeBefore = ProgramSettings.UndoBufferSize;
  ProgramSettings.UndoBufferSize = 10;
  TMainForm form;
  form.Scheme().ReadOptions();
  // The first and third cases ask their own host whether undo is on, the second does not. This
  // check covers all three before a step is recorded.
  ASSERT_TRUE(SysUndoHolder().Enabled());
  TMacroBlock root(nullptr, "root", false);
  MainFormState(form).SchemeRoot = &root;
  using TRecord = std::function<void(TMacroBlock* parent, TMacroBlock* block,
                                     const std::function<void()>& edit)>;
  // Each entry wraps the same rename in the begin and end calls of its host, so one loop can check
  // them all. The begin call must see the name "before" and the end call the name "after"; an edit
  // outside that pair would not be part of the step.
  const struct {
    const char* Dialog;
    TRecord Record;
  } cases[] = {
      {"block dialog",
       [](TMacroBlock*, TMacroBlock* block, const std::function<void()>& edit) {
         ASSERT_TRUE(BlockPropFormHooks().UndoEnabled());
         BlockPropFormHooks().BeginBlockEdit(block, block->NameUtf8());
         edit();
         BlockPropFormHooks().EndBlockEdit(block);
       }},
      {"model block dialog",
       [](TMacroBlock* parent, TMacroBlock* block, const std::function<void()>& edit) {
         // The end call takes no block, so it belongs to the latest begin call, and the two have
         // to enclose exactly one edit.
         DllBlockPropsHost()->BeginBlockEditUndo(parent, block, block->NameUtf8());
         edit();
         DllBlockPropsHost()->EndBlockEditUndo();
       }},
      {"subsystem dialog",
       [](TMacroBlock* parent, TMacroBlock* block, const std::function<void()>& edit) {
         TMacroBlockPropHost& host = MacroBlockPropHost();
         ASSERT_TRUE(host.UndoEnabled());
         // Here the caller holds the undo object between the calls. SaveAfter has to come after
         // the edit and before AddUndo, which takes the object over; the local pointer is empty
         // from then on.
         std::unique_ptr<TSubsystemEditUndo> undo =
             host.BeginEditUndo(parent, block, block->NameUtf8(), 0, 0);
         ASSERT_NE(undo, nullptr);
         edit();
         undo->SaveAfter();
         host.AddUndo(std::move(undo));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Dialog);
    SysUndoHolder().Clear();
    // The root owns the block. After undo and redo it is looked up by name again, and this pointer
    // is no longer used, because the step may have put another object in its place.
    auto* block = new TMacroBlock(&root, "before", false);
    c.Record(&root, block, [block] { block->SetName("after"); });
    ASSERT_TRUE(SysUndoHolder().CanUndo());
    SysUndoHolder().Undo();
    EXPECT_NE(root.FindByPath("before", true), nullptr);
    EXPECT_EQ(root.FindByPath("after", true), nullptr);
    // Nothing is left after a single undo, which shows that begin, edit and end together made one
    // step.
    EXPECT_FALSE(SysUndoHolder().CanUndo());
    SysUndoHolder().Redo();
    TBlock* redone = root.FindByPath("after", true);
    ASSERT_NE(redone, nullptr);
    // Empties the root, so the next case starts with both names free and its lookups cannot find a
    // block of this one.
    delete redone;
  }
  // The last case's step still concerns a block under this local root, so the steps are dropped
  // before the root goes.
  SysUndoHolder().Clear();
  MainFormState(form).SchemeRoot = nullptr;
  ProgramSettings.UndoBufferSize = sizeBefore;
  form.Scheme().ReadOptions();
}

TEST(MainFormHostAnswersTest, TheRunsDebugFiguresBecomeTheMainWindowsCaption) {
  TMainForm form;
  RunControlHost()->SetDebugCaption("slower 93 %*");
  // Lets a caption that was queued for the event loop arrive, so the check holds whether the
  // window sets it at once or later.
  QCoreApplication::processEvents();
  EXPECT_EQ(form.windowTitle(), QStringLiteral("slower 93 %*"));
}

TEST(MainFormHostAnswersTest, TheSchemesQuestionsFollowTheProgramsOptions) {
  TMainForm form;
  const bool fixBefore = ProgramOptions.AllowFixConfigFlag;
  const bool scalesBefore = ProgramSettings.PreventDangerousScales;
  // One window serves both passes, so the answers must be taken from the options at the moment of
  // the question. The two are opposite in sense: with both options on, layer changes are not
  // always remembered, while the zoom does fit to the largest.
  for (const bool on : {false, true}) {
    ProgramOptions.AllowFixConfigFlag = on;
    ProgramSettings.PreventDangerousScales = on;
    EXPECT_EQ(SchemeProgramServices().AlwaysRememberLayerConfigChanges(), !on);
    EXPECT_EQ(SubsystemEditorHooks().FitZoomToLargest(), on);
  }
  ProgramOptions.AllowFixConfigFlag = fixBefore;
  ProgramSettings.PreventDangerousScales = scalesBefore;

  int32_t width = 0;
  int32_t height = 0;
  SchemeProgramServices().ScreenSize(width, height);
  // The expected size is the full geometry of the primary screen, including any part that a task
  // bar covers.
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  EXPECT_EQ(width, screen.width());
  EXPECT_EQ(height, screen.height());

  // A subsystem's editing permission is its window's; -1 without one.
  TMacroBlock root(nullptr, "root", false);
  // The same question is asked three times about one root: -1 before it has a window, then 0 and 1
  // as the window's Editable flag changes. Creating the window over the root is enough to link
  // them; it is not shown.
  EXPECT_EQ(CalcControlHost()->WindowEditPermission(&root), -1);
  bool ok = true;
  TSysWinForm window(nullptr, ok, &root);
  ASSERT_TRUE(ok);
  SysWinState(window).Editable = false;
  EXPECT_EQ(CalcControlHost()->WindowEditPermission(&root), 0);
  SysWinState(window).Editable = true;
  EXPECT_EQ(CalcControlHost()->WindowEditPermission(&root), 1);
}

// What models read by kind comes from the main window and the settings.
TEST(MainFormHostAnswersTest, TheProgramsValuesByKindAreTheMainWindowsAndTheSettings) {
  TMainForm form;
  // The whole settings record is copied, so a single assignment undoes all the changes below.
  const TProgramSettings settingsBefore = ProgramSettings;
  ProgramSettings.DefPort = 4711;
  ProgramSettings.BackupsOn = true;
  ProgramSettings.BackupCount = 3;
  ProgramSettings.LegacySchemesCodePage = 866;
  ProgramSettings.GlobalFontQuality = 2;
  CalcRun().CycleParity.store(1);
  TProgramValueHost* host = ProgramValueHost();
  // Kind and expected answer in pairs, most of them tied to a value set above: 4 reads the parity
  // 1, 5 the port 4711, 24 the code page 866. Kind 25 does not hand out the stored number: a
  // GlobalFontQuality of 2 is reported as 7, and 0 as 0.
  const struct {
    int32_t Kind;
    int32_t Expected;
  } cases[] = {{4, 1}, {5, 4711}, {10, 3}, {15, SchemeGlobalParams().Count()},
               {24, 866}, {25, 7}, {23, 0}, {19, 0}};
  for (const auto& c : cases) EXPECT_EQ(host->SystemInt(c.Kind), c.Expected) << c.Kind;
  ProgramSettings.BackupsOn = false;
  // The count of 3 is still stored, yet the answer is 0: kind 10 reports the number of backups
  // only while backups are on.
  EXPECT_EQ(host->SystemInt(10), 0);
  ProgramSettings.GlobalFontQuality = 0;
  EXPECT_EQ(host->SystemInt(25), 0);
  ProgramSettings = settingsBefore;

  // Kind 4 allows the reset again only in the reset state.
  MainFormState(form).NeverStarted = true;
  // Starts as false, so that the value 1 has something to change. The next call must turn it on,
  // and the one with 0 must turn it off again.
  MainFormState(form).ResetBeforeStartAllowed = false;
  host->SetSystemInt(4, 1);
  EXPECT_TRUE(form.State().ResetBeforeStartAllowed);
  // The scheme windows ask through another host and must see the same flag.
  EXPECT_TRUE(SchemeWindowHost().ResetAllowed());
  host->SetSystemInt(4, 0);
  EXPECT_FALSE(form.State().ResetBeforeStartAllowed);
  MainFormState(form).NeverStarted = false;
  // With NeverStarted false the same value 1 has no effect, and the flag keeps the false left by
  // the call before.
  host->SetSystemInt(4, 1);
  EXPECT_FALSE(form.State().ResetBeforeStartAllowed);
}

// A model's new rectangle for a block with a text rectangle resizes it.
TEST(MainFormHostAnswersTest, AModelsNewRectangleResizesTheTextRectangle) {
  InstallProgramHosts();
  TMainForm form;
  TMacroBlock root(nullptr, "root", false);
  auto* block = new TMacroBlock(&root, "text", false);
  block->SetSimpleDispParams(new TBlockSimpleDispParams());
  // A value other than the -1.0 expected below, so the check shows that the new rectangle resets
  // the zoom as well as the size.
  block->SimpleDisp->LayoutZoom = 2.0;
  zpxSetBlockRect(block, 40, 50, 120, 30);
  EXPECT_EQ(block->GetPos().x, 40);
  EXPECT_EQ(block->GetPos().y, 50);
  EXPECT_EQ(block->SimpleDisp->Width, 120);
  EXPECT_EQ(block->SimpleDisp->Height, 30);
  EXPECT_EQ(block->SimpleDisp->LayoutZoom, -1.0);
}

// Adding blocks in calculation mode asks to switch to editing; only a Yes
// switches, and the addition goes ahead then.
int gEditSwitchAnswer = 0;
// Counts the questions asked, which tells a refusal after a question from a refusal without one.
int gEditSwitchQuestions = 0;
// Takes the place of the message box for the test: it ignores the text and returns the prepared
// answer at once, so nothing waits for a user. It is installed by address and cannot capture
// anything, hence the two globals.
int AnswerEditSwitchQuestion(const QString&, const QString&, int) {
  ++gEditSwitchQuestions;
  return gEditSwitchAnswer;
}

TEST(MainFormHostAnswersTest, AddingInCalculationModeAsksToSwitchToEditing) {
  InstallProgramHosts();
  TMainForm form;
  form.FileCommands().NewScheme(false, 0);
  ASSERT_NE(form.State().SchemeRoot, nullptr);
  const TMessageBoxPresenter presenterBefore = GetMessageBoxPresenter();
  SetMessageBoxPresenter(&AnswerEditSwitchQuestion);
  const bool editBefore = ProgramOptions.EnableEdit;
  const uint8_t silentBefore = NoMessageBoxes;
  const uint8_t unattendedBefore = UnattendedRun;
  ProgramOptions.EnableEdit = true;
  // Both silencing flags are off here, because the count below depends on the question reaching
  // the presenter.
  NoMessageBoxes = 0;
  UnattendedRun = 0;
  gEditSwitchQuestions = 0;
  // A reference to the window's own modes, so a switch made by the host is visible through it.
  TSchemeModes& modes = form.Scheme().Modes;

  modes.CalcModeOn = false;
  EXPECT_TRUE(SchemeEditHost().EnsureEditModeForAdding());
  EXPECT_EQ(gEditSwitchQuestions, 0);

  modes.CalcModeOn = true;
  gEditSwitchAnswer = 7;  // No
  EXPECT_FALSE(SchemeEditHost().EnsureEditModeForAdding());
  // After a No the mode must be unchanged. The second question below relies on that, since it is
  // asked only while calculation mode is on.
  EXPECT_TRUE(modes.CalcModeOn);
  gEditSwitchAnswer = 6;  // Yes
  EXPECT_TRUE(SchemeEditHost().EnsureEditModeForAdding());
  EXPECT_FALSE(modes.CalcModeOn);
  // One question for the No and one for the Yes; the call made in editing mode added none. The
  // total stays 2 after the last call as well, where editing is not allowed.
  EXPECT_EQ(gEditSwitchQuestions, 2);

  // Editing not allowed: no question, nothing added.
  modes.CalcModeOn = true;
  ProgramOptions.EnableEdit = false;
  EXPECT_FALSE(SchemeEditHost().EnsureEditModeForAdding());
  EXPECT_EQ(gEditSwitchQuestions, 2);
  modes.CalcModeOn = false;

  ProgramOptions.EnableEdit = editBefore;
  NoMessageBoxes = silentBefore;
  UnattendedRun = unattendedBefore;
  SetMessageBoxPresenter(presenterBefore);
}

// The number of open dialogs is taken over a block and everything inside it. One dialog on Inner
// gives 1 for Inner, 1 for Outer and 0 for Sibling, and a deletion goes ahead only where the
// number is 0.
TEST(MainFormHostAnswersTest, ABlockWithAModelDialogOpenOnItOrInsideItIsNotDeleted) {
  InstallProgramHosts();
  TMainForm form;
  TMacroBlock root(nullptr, "root", false);
  auto* outer = new TMacroBlock(&root, "Outer", false);
  auto* inner = new TMacroBlock(outer, "Inner", false);
  auto* sibling = new TMacroBlock(&root, "Sibling", false);
  TCalcControlHost* host = CalcControlHost();
  // A model's dialog shown on behalf of the inner block.
  inner->IncModalWinCount();
  EXPECT_EQ(host->OpenModelDialogs(inner), 1);
  EXPECT_EQ(host->OpenModelDialogs(outer), 1);
  EXPECT_EQ(host->OpenModelDialogs(sibling), 0);
  // The request is refused without an error result, so the block's survival is the thing to check.
  // Deleting the sibling right after shows that the refusal belongs to the dialog and not to
  // deletion in general.
  zpxDeleteBlock(outer);
  EXPECT_TRUE(IsLiveBlock(outer));
  zpxDeleteBlock(sibling);
  // The block is gone and its address is only passed to the lookup. Reading through the pointer
  // would touch freed memory.
  EXPECT_FALSE(IsLiveBlock(sibling));
  // Has to balance the increment above: until the count is back at 0, the outer block cannot be
  // deleted through this call.
  inner->DecModalWinCount();
  EXPECT_EQ(host->OpenModelDialogs(outer), 0);
  zpxDeleteBlock(outer);
  EXPECT_FALSE(IsLiveBlock(outer));
}

// The reading must follow each switch: 1 with a new window, 0 after switching updates off, 1 after
// switching them on. The last step also leaves updates on for later tests.
TEST(MainFormHostAnswersTest, ModelsSeeTheSchemeUpdatesTheySwitched) {
  InstallProgramHosts();
  TMainForm form;
  EXPECT_EQ(zpxGetSystemInt(17), 1);
  zpxSetSystemUpdate(0);
  EXPECT_EQ(zpxGetSystemInt(17), 0);
  zpxSetSystemUpdate(1);
  EXPECT_EQ(zpxGetSystemInt(17), 1);
}

// One set of checks runs three times: before a main window exists, while it lives and after it has
// gone. Defaults that were set by the window's start or cleared by its end would differ between
// the passes, and the trace names the pass that failed.
TEST(MainFormHostAnswersTest, NewSubsystemsTakeTheProgramsDefaultsWithOrWithoutTheWindow) {
  InstallProgramHosts();
  auto check = [](const char* when) {
    SCOPED_TRACE(when);
    // Made without a parent, so none of the values can have been taken over from an enclosing
    // subsystem.
    TMacroBlock made(nullptr, "S", false);
    EXPECT_EQ(made.FieldWidth, 2000);
    EXPECT_EQ(made.FieldHeight, 2000);
    EXPECT_EQ(made.GridX, 5);
    EXPECT_EQ(made.GridY, 5);
    EXPECT_EQ(made.GridColor, 0xFF0000u);  // blue
    EXPECT_EQ(made.CrossColor, 0xFF0000u);
    // Compared with the name in a default TFontParams and not with a fixed family, so the check
    // follows the program's default font.
    EXPECT_EQ(made.BlockNameFont.family(), TFontParams().Name);
    EXPECT_EQ(made.BlockNameFont.pointSize(), 7);
    EXPECT_EQ(made.BlockNameSpacing, 7);
    EXPECT_EQ(made.VarNameFont.pointSize(), 6);
    EXPECT_EQ(made.FieldColor, 0xFF000005u);
    // The mask limits the comparison to five flags. Of these efGrid is the one missing from the
    // expected value, so the grid has to be off and the other four on; flags outside the mask are
    // not looked at.
    const uint32_t shown = efBlockNames | efGrid | efSnap | efNamesZoom | efVarNames;
    EXPECT_EQ(made.EditorFlags & shown, uint32_t(efBlockNames | efSnap | efNamesZoom | efVarNames));
  };
  // A run without windows makes the subsystems a model asks for as the
  // windowed program does.
  check("before the main window");
  {
    TMainForm form;
    check("with the main window");
  }
  check("after the main window");
}

TEST(MainFormHostAnswersTest, ALanguageSwitchReadsTheNewLanguagesLists) {
  QTemporaryDir settings;
  ASSERT_TRUE(settings.isValid());
  // The last folder carries the same code that is later set as the current language, which is how
  // the switch finds its lists.
  const QString folder = settings.path() + QStringLiteral("/Interface/Language/EN/");
  ASSERT_TRUE(QDir().mkpath(folder));
  {
    // The inner block closes the file before the window starts, so the text is complete on disk.
    QFile types(folder + QStringLiteral("Types.dat"));
    ASSERT_TRUE(types.open(QIODevice::WriteOnly));
    types.write(
        "types\r\n begin\r\n  struct type \"EnglishPoint\" \r\n   begin\r\n"
        "    double name \"x\" default \"0\"\r\n   end\r\n end\r\n");
  }
  const TDualString savedSettings = SettingsFolderPath;
  const std::string savedLanguage = CurrentInterfaceLanguage.GetUtf8();
  SettingsFolderPath.SetUnicode(settings.path() + u'/');
  CurrentInterfaceLanguage.SetUtf8("");
  InstallProgramHosts();
  {
    TMainForm form;
    // The starting point: the type exists in no other list, so finding it later proves that the
    // file of the new language was read.
    ASSERT_EQ(SchemeStructTypes.FindByName("EnglishPoint"), nullptr);
    // While the old language is still current nothing is read.
    MainFormServices()->UpdateLanguageFiles(true);
    EXPECT_EQ(SchemeStructTypes.FindByName("EnglishPoint"), nullptr);
    CurrentInterfaceLanguage.SetUtf8("EN");
    MainFormServices()->UpdateLanguageFiles(false);
    EXPECT_NE(SchemeStructTypes.FindByName("EnglishPoint"), nullptr);
    // The window's state keeps the language its lists were read for. It must have moved on to the
    // new one together with the lists.
    EXPECT_EQ(form.State().LanguageOfLists, "EN");
    // The standard styles are there again, and the module settings follow
    // the language's folder.
    EXPECT_GE(SchemeLineStyles().IndexOfName(form.State().StdConnText.toStdString()), 0);
    EXPECT_TRUE(ProgramFolders.InterfaceLanguage.GetUnicode().endsWith(
        QStringLiteral("Interface/Language/EN/")));
  }
  // The language and the settings folder go back first, because UpdateProgramFolders works from
  // them; called earlier, it would leave the folders pointing into the temporary one. The struct
  // types are shared by the program, so they are emptied to remove EnglishPoint.
  CurrentInterfaceLanguage.SetUtf8(savedLanguage);
  SettingsFolderPath = savedSettings;
  UpdateProgramFolders();
  SchemeStructTypes.Clear();
}


// What a model asks for the type choosers' lines: the main window's start
// fills the matrix and array words, and a translated interface gives its
// own words for them and for the type names.
TEST(MainFormHostAnswersTest, TheStartFillsTheTypeWordsFromTheInterfaceLanguage) {
  // The caller has to release the returned text, so it is copied first and then freed with
  // zpxFree. A null result becomes "<null>", which fails the comparison with a readable message
  // instead of crashing.
  const auto takeText = [](char* text) {
    std::string s = text ? text : "<null>";
    zpxFree(text);
    return s;
  };
  QTemporaryDir settings;
  ASSERT_TRUE(settings.isValid());
  const TDualString savedSettings = SettingsFolderPath;
  const std::string savedLanguage = CurrentInterfaceLanguage.GetUtf8();
  SettingsFolderPath.SetUnicode(settings.path() + u'/');
  CurrentInterfaceLanguage.SetUtf8("");
  InstallProgramHosts();
  {
    TMainForm form;
    // The number is a set of bits that select lines. 0x46 is 0x40 with 0x06; the next call passes
    // 0x06 alone and loses just the double line, so 0x40 stands for double and 0x06 for the matrix
    // and array words.
    EXPECT_EQ(takeText(zpxListVarTypesA(0x46, nullptr)), "double\r\nМатрица\r\nМассив");
    EXPECT_EQ(takeText(zpxListVarTypesA(0x06, nullptr)), "Матрица\r\nМассив");
  }
  // Builds a small translation: one group with an object for each word, and in each object one
  // parameter that holds the text. Only four words are given, so the checks can also show what
  // happens to a word without a translation.
  TInterfaceGroups groups;
  TInterfaceGroup* general = groups.FindOrAddGroup("General");
  const std::pair<const char*, const char*> words[] = {
      {"Vartype_Matrix_Sel", "Matrix"}, {"Vartype_Array_Sel", "Array"},
      {"Vartype_Logical_Sel", "Logical"}, {"Vartype_String_Disp", "string"}};
  for (const auto& [key, text] : words) {
    TInterfaceObjectParam* p = general->FindOrAddObject(key)->AddParam();
    p->Kind = 1;
    p->SetText(text);
  }
  const QString folder = settings.path() + QStringLiteral("/Interface/Language/EN/");
  ASSERT_TRUE(QDir().mkpath(folder));
  // Written before the language is switched and the next window starts, since the words are filled
  // in at that start.
  ASSERT_TRUE(WriteInterfaceBinaryFile(groups, folder + QStringLiteral("zpx.bin")));
  CurrentInterfaceLanguage.SetUtf8("EN");
  // The language folder is derived from the current language, so it has to be worked out again
  // before the window looks for the file.
  UpdateProgramFolders();
  {
    TMainForm form;
    EXPECT_EQ(takeText(zpxListVarTypesA(0x46, nullptr)), "double\r\nMatrix\r\nArray");
    // Logical has a translated entry for the chooser, but the string type has none, so its
    // built-in word stays in the list. The entry that was given for it, Vartype_String_Disp, is
    // for display and appears in the next check instead.
    EXPECT_EQ(takeText(zpxListVarTypesA(0x400 | 0x1000, nullptr)), "Logical\r\nСтрока");
    EXPECT_EQ(VarTypeDisplayName('A', true), QStringLiteral("string"));
  }
  CurrentInterfaceLanguage.SetUtf8(savedLanguage);
  SettingsFolderPath = savedSettings;
  UpdateProgramFolders();
  // The words outlive the window. They are filled again only after the folders point back to the
  // saved language, or later tests would still see the English ones.
  TranslateVarTypeWords();
}

}  // namespace
