// What the main window answers for the engine's block-call notices, the
// line-style edit record and the structure-type services of the scheme.

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include "connections/line_styles.h"
#include "connections/line_styles_editing.h"
#include "editor/sys_undo_holder.h"
#include "editor/ui/group_edit_form.h"
#include "execution/block_mode_calls.h"
#include "execution/calc_run_state.h"
#include "execution/dll_block_props_host.h"
#include "execution/run_control_host.h"
#include "scheme/macro_block.h"
#include "service_api/zpx_model_api.h"
#include "shell/program_settings.h"
#include "shell/ui/main_form.h"
#include "shell/ui/main_form_scheme.h"
#include "variables/struct_edit_services.h"
#include "variables/struct_type_users.h"
#include "tests/common/main_form_peer.h"

namespace {

// A reset counts as the scheme's when the block given to BlockCallResetCalc is the object held in
// SchemeRoot. A foreign root goes first and the scheme's own second, with the same three values
// read after each call, so the second half shows a change that the first half ruled out for other
// trees.
TEST(MainFormDataHostsTest, AResetOfTheSchemesRootStartsTheRunAfresh) {
  TMainForm form;
  TMacroBlock root(nullptr, "root", false);
  TMacroBlock other(nullptr, "other", false);
  MainFormState(form).SchemeRoot = &root;

  // Another tree's root is not the scheme: nothing of the run changes.
  MainFormState(form).NeverStarted = false;
  // The start values are the opposite of what an accepted reset leaves: both flags go from false
  // to true and CycleParity goes from 0 to 1. If one of them already had its end value, that check
  // could not tell a reset from an ignored call.
  RunControlHost()->InitialTransfer = false;
  CalcRun().CycleParity.store(0);
  BlockCallResetCalc(&other);
  EXPECT_FALSE(form.State().NeverStarted);
  EXPECT_FALSE(RunControlHost()->InitialTransfer);
  EXPECT_EQ(CalcRun().CycleParity.load(), 0);

  BlockCallResetCalc(&root);
  EXPECT_TRUE(form.State().NeverStarted);
  EXPECT_TRUE(RunControlHost()->InitialTransfer);
  EXPECT_EQ(CalcRun().CycleParity.load(), 1);
  // Both macro blocks were declared after the form and so are destroyed before it. The pointer is
  // cleared here so that the window's destructor does not meet a root that is gone.
  MainFormState(form).SchemeRoot = nullptr;
}

// The list under test is the shared SchemeLineStyles(), so counts are compared with a copy taken
// at the start and not with fixed numbers. With n styles before, the edit gives n + 1, undo gives
// n and redo gives n + 1.
TEST(MainFormDataHostsTest, ALineStyleEditIsOneUndoStep) {
  const int32_t sizeBefore = ProgramSettings.UndoBufferSize;
  // The size is set before ReadOptions so that the options are read with room for undo steps. The
  // same pair of steps at the end puts the old size back into force.
  ProgramSettings.UndoBufferSize = 10;
  TMainForm form;
  form.Scheme().ReadOptions();
  SysUndoHolder().Clear();
  TMacroBlock root(nullptr, "root", false);
  MainFormState(form).SchemeRoot = &root;

  TLineStyleHolder& scheme = SchemeLineStyles();
  TLineStyleHolder before;
  before.Assign(scheme);
  TLineStyleHolder edited;
  edited.Assign(scheme);
  edited.AddStyle("Added by the test", nullptr);
  ApplyLineStyleEdit(scheme, edited, &root);
  ASSERT_EQ(scheme.Count(), before.Count() + 1);
  ASSERT_TRUE(SysUndoHolder().CanUndo());
  SysUndoHolder().Undo();
  EXPECT_EQ(scheme.Count(), before.Count());
  SysUndoHolder().Redo();
  EXPECT_EQ(scheme.Count(), before.Count() + 1);

  // Without a scheme nothing is recorded.
  SysUndoHolder().Clear();
  // Back to n styles, so that the second call is again a real change. Otherwise an empty undo list
  // could simply mean that nothing differed.
  scheme.Assign(before);
  ApplyLineStyleEdit(scheme, edited, nullptr);
  EXPECT_FALSE(SysUndoHolder().CanUndo());
  // No undo step exists for the second edit, so the shared list is restored by hand from the copy.
  scheme.Assign(before);
  MainFormState(form).SchemeRoot = nullptr;
  ProgramSettings.UndoBufferSize = sizeBefore;
  form.Scheme().ReadOptions();
}

// The answers follow the window's SchemeRoot at the time of the call: without a root the scheme
// counts as closed and a type has 0 users, and as soon as a root is set the same services report
// it open.
TEST(MainFormDataHostsTest, StructureServicesAnswerForTheLoadedScheme) {
  TMainForm form;
  ASSERT_NE(StructEditServices(), nullptr);
  EXPECT_FALSE(StructEditServices()->SchemeOpen());
  EXPECT_EQ(BlocksUsingStructType("Pt"), 0);
  TMacroBlock root(nullptr, "root", false);
  MainFormState(form).SchemeRoot = &root;
  EXPECT_TRUE(StructEditServices()->SchemeOpen());
  // Cleared first, so that a true flag afterwards can come only from the call made through the
  // services.
  form.SetModified(false);
  StructEditServices()->SetModified();
  EXPECT_TRUE(form.IsModified());
  form.SetModified(false);
  MainFormState(form).SchemeRoot = nullptr;
}

}  // namespace

namespace {

// The library-block warning of the property dialogs follows the program's
// setting, and "don't warn again" switches that setting off.
TEST(MainFormDataHostsTest, TheLibraryBlockWarningFollowsTheProgramsSetting) {
  const bool before = ProgramSettings.LibBlockProp;
  TMainForm form;
  TDllBlockPropsHost* host = DllBlockPropsHost();
  ASSERT_NE(host, nullptr);
  ProgramSettings.LibBlockProp = true;
  EXPECT_TRUE(host->LibBlockPropOn());
  // The switch is checked in ProgramSettings as well as through the host, so a host that kept its
  // own copy of the flag would fail here.
  host->SwitchLibBlockPropOff();
  EXPECT_FALSE(ProgramSettings.LibBlockProp);
  EXPECT_FALSE(host->LibBlockPropOn());
  ProgramSettings.LibBlockProp = before;
}

}  // namespace

namespace {

// A model's block list opens the program's group editing dialog with the
// model's caption; OK marks the scheme modified, Cancel leaves it alone.
TEST(MainFormDataHostsTest, AModelsGroupEditDialogMarksTheSchemeOnlyOnOk) {
  TMainForm form;
  form.FileCommands().NewScheme(false, 0);
  ASSERT_NE(form.State().SchemeRoot, nullptr);
  // The constructor attaches the block to its parent, so the pointer is not kept. This is the one
  // block the list below must contain.
  new TMacroBlock(form.State().SchemeRoot, "S", false);
  for (const bool ok : {false, true}) {
    SCOPED_TRACE(ok ? "OK" : "Cancel");
    form.SetModified(false);
    void* list = zpxBCLCreateList(form.State().SchemeRoot, 0, 0);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(zpxGetObjectInt(list, 1, 0), 1);
    QString caption;
    bool shown = false;
    // The dialog call does not return until the dialog is closed, so the timer has to run before
    // it and do its work from the dialog's own event loop.
    QTimer closer;
    closer.setInterval(10);
    QObject::connect(&closer, &QTimer::timeout, [&] {
      auto* dialog = dynamic_cast<TGroupEditForm*>(QApplication::activeModalWidget());
      if (!dialog) return;
      // Stopped before the dialog is closed, so that a later tick cannot act on it a second time.
      closer.stop();
      shown = true;
      caption = dialog->windowTitle();
      if (ok)
        dialog->accept();
      else
        dialog->reject();
    });
    closer.start();
    zpxBCLExecuteGroupSetDialogA(list, 0, "Группа модели", 0);
    EXPECT_TRUE(shown);
    EXPECT_EQ(caption, QStringLiteral("Группа модели"));
    EXPECT_EQ(form.IsModified(), ok);
    zpxDeleteObject(list);
  }
  // The dialog is the main thread's: a model's other thread opens nothing
  // and changes nothing.
  form.SetModified(false);
  void* list = zpxBCLCreateList(form.State().SchemeRoot, 0, 0);
  // Only the dialog call runs on the other thread. The join blocks the main thread meanwhile, so
  // the call has to return without waiting for the main event loop, and the list is deleted only
  // after the thread has ended.
  std::thread model([list] { zpxBCLExecuteGroupSetDialogA(list, 0, "Группа модели", 0); });
  model.join();
  EXPECT_FALSE(form.IsModified());
  zpxDeleteObject(list);
}

}  // namespace
