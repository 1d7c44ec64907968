// Batch runs over a small scheme: the order of the targets, the scope and
// the list, criteria and group-settings files that select, set and delete,
// a failure that ends the run, cancelling, and the one undo step.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "editor/group_edit_options.h"
#include "editor/group_edit_state.h"
#include "editor/sys_undo_holder.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"
#include "scheme_services/batch_run.h"
#include "scheme_services/remembered_criteria.h"
#include "scheme_services/selection_criteria.h"
#include "scheme_services/selection_criteria_text.h"
#include "tests/common/non_regular_files.h"
#include "tests/scheme_services/fake_batch_host.h"
#include "variables/builtin_var_kinds.h"

namespace {

// R
//   A (subsystem)        B (subsystem)      Top (block)
//     A1 (subsystem)       PumpB (block)
//       PumpA1 (block)     Other (block)
//     PumpA (block)
class BatchRunTest : public ::testing::Test {
 public:
  // The remembered criteria and the undo holder are shared by the whole process, so both are reset
  // here and again in the destructor; otherwise a result could depend on the test that ran before.
  // Undo stays at size 0 unless a test asks for more. The blocks are made in the order of the tree
  // above, and the expected strings rely on that order.
  BatchRunTest() {
    RegisterBuiltInVarKinds();
    ForgetRememberedCriteria();
    SysUndoHolder().SetSize(0);
    a = new TMacroBlock(root.get(), "A", false);
    a1 = new TMacroBlock(a, "A1", false);
    new TBlock(a1, "PumpA1");
    new TBlock(a, "PumpA");
    b = new TMacroBlock(root.get(), "B", false);
    new TBlock(b, "PumpB");
    new TBlock(b, "Other");
    new TBlock(root.get(), "Top");
    folder = dir.path();
  }
  // The body runs before the members are destroyed, so the undo holder is set to size 0 while the
  // tree under root still exists.
  ~BatchRunTest() override {
    SysUndoHolder().SetSize(0);
    ForgetRememberedCriteria();
  }

  // A criteria file selecting the blocks whose names match `mask`.
  QString CriteriaFile(const char* name, const char* mask) {
    // RBSelect makes the file replace the selection instead of adding to it. The file lies in the
    // temporary folder of the test, and its path is returned ready for use in an action. The save
    // is checked with EXPECT because ASSERT can't be used in a function that returns a value.
    TSelectionCriteria criteria;
    criteria.SetChecked("RBSelect", true);
    criteria.SetChecked("CBBlocks", true);
    criteria.SetChecked("CBBlockMask", true);
    criteria.SetText("EBlockMask", QString::fromUtf8(mask));
    const QString file = QDir(folder).filePath(QString::fromUtf8(name));
    EXPECT_EQ(SaveCriteriaFile(file, criteria), TCriteriaFileResult::Ok);
    return file;
  }
  // A group-settings file setting the comment of every object it reaches.
  QString RemarkFile(const char* name, const char* remark) {
    TGroupEditState state;
    // The set boxes are cleared first, so that the comment is the one setting the file applies.
    state.UncheckSetBoxes();
    state.SetChecked("RemarkCheckBox", true);
    state.SetText("RemarkMemo", QString::fromUtf8(remark));
    const QString file = QDir(folder).filePath(QString::fromUtf8(name));
    EXPECT_TRUE(SaveGroupEditOptions(file, state));
    return file;
  }
  // Lists the direct children only, in sibling order, with a space after each name. Expected
  // strings therefore end in a space, and a subsystem without children gives "".
  static std::string Names(TMacroBlock* subsystem) {
    std::string names;
    for (TBlock* child = subsystem->FirstChild; child; child = child->Next) names += child->NameUtf8() + " ";
    return names;
  }
  // Same format as Names, but children with an empty comment are left out, so "" means that no
  // direct child has a comment.
  static std::string Remarks(TMacroBlock* subsystem) {
    std::string remarks;
    for (TBlock* child = subsystem->FirstChild; child; child = child->Next)
      if (!child->Remark.IsEmpty()) remarks += child->NameUtf8() + "=" + child->Remark.Utf8() + " ";
    return remarks;
  }
  // Looks through the whole tree below the subsystem, but not at the subsystem itself. The kind is
  // tested before the cast, since only a subsystem may be treated as a TMacroBlock. A Selected
  // value other than 1 counts as not selected; the tests expect 2 for that.
  static bool AnySelected(TMacroBlock* subsystem) {
    for (TBlock* child = subsystem->FirstChild; child; child = child->Next) {
      if (child->Selected == 1) return true;
      if (child->GetKind() == bkSubsystem && AnySelected(static_cast<TMacroBlock*>(child))) return true;
    }
    return false;
  }

  std::unique_ptr<TMacroBlock> root = std::make_unique<TMacroBlock>(nullptr, std::string(), false);
  // Plain pointers into the tree under root. They hold only while a run leaves these subsystems in
  // place, which is why the masks and scopes of the tests never get A, A1 or B deleted.
  TMacroBlock* a;
  TMacroBlock* a1;
  TMacroBlock* b;
  QTemporaryDir dir;
  QString folder;
  TBatchOptions options;
  TBatchTestHost host;
};

TEST_F(BatchRunTest, ScopesGiveTargetsInTreeOrderChildrenFirst) {
  struct Case {
    const char* scope;
    bool rootBlock;
    // Paths of the subsystems that have an open window. The root's path is the empty string, so
    // {":A", ""} means A and R.
    std::vector<std::string> open;
    std::vector<bool> ticks;  // by list: R, :A, :A:A1, :B
    // Names as the host collects them when targets start, each followed by a space.
    const char* order;
  };
  // The list scope follows the order of the list, not children first: the ticks {true, false,
  // true, true} pick R, :A:A1 and :B and give "R A1 B ", with R in front. Over all subsystems R
  // comes last. The root block, when asked for, comes before the other targets in both scopes.
  const Case cases[] = {
      {"RB_InAllSystems", false, {}, {}, "A1 A B R "},
      {"RB_InAllSystems", true, {}, {}, "<root block> A1 A B R "},
      {"RB_InOpenSystems", false, {":A", ""}, {}, "A R "},
      {"RB_InClosedSystems", false, {":A", ""}, {}, "A1 B "},
      {"RB_InSystemsByList", false, {}, {true, false, true, true}, "R A1 B "},
      {"RB_InSystemsByList", true, {}, {false, true, false, false}, "<root block> A "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scope) + (c.rootBlock ? " with the root block" : ""));
    TBatchOptions run;
    run.SetChecked(c.scope, true);
    run.SetChecked("CB_RootBlock", c.rootBlock);
    // Two actions make the progress differ from the number of targets: the first case has four
    // targets, so the maximum is 8. Nothing is selected before the deletes, so they leave the tree
    // whole for the next case.
    run.Actions = {{baDelete, QString()}, {baDelete, QString()}};
    // One host serves all the cases, so its open windows and its collected order are set afresh
    // each time.
    host.Open = c.open;
    host.Order.clear();
    FillBatchSystemItems(root.get(), host, run);
    ASSERT_EQ(run.SystemItems, (QStringList{QStringLiteral("Корневая подсистема"), QStringLiteral(":A"),
                                            QStringLiteral(":A:A1"), QStringLiteral(":B")}));
    // A case without ticks keeps the checks that FillBatchSystemItems made. They matter only to
    // the list scope.
    if (!c.ticks.empty()) run.SystemChecks = c.ticks;
    TBatchRun batch(run, root.get(), host);
    const int32_t targets = batch.CountTargets();
    EXPECT_TRUE(batch.Run());
    EXPECT_EQ(host.Order, c.order);
    EXPECT_EQ(batch.ProgressMax(), 2 * targets);
    EXPECT_EQ(batch.Progress(), batch.ProgressMax()) << "every target ran every action";
    EXPECT_TRUE(batch.Errors.isEmpty());
  }
}

TEST_F(BatchRunTest, NothingRunsWithoutActionsOrTargets) {
  options.SetChecked("RB_InOpenSystems", true);
  options.Actions = {{baDelete, QString()}};
  TBatchRun noTarget(options, root.get(), host);
  EXPECT_EQ(noTarget.CountTargets(), 0) << "no window is open";
  EXPECT_FALSE(noTarget.Run());
  // The scope now has targets, so the empty action list is the only reason left for Run to return
  // false.
  options.SetChecked("RB_InAllSystems", true);
  options.Actions.clear();
  TBatchRun noAction(options, root.get(), host);
  EXPECT_FALSE(noAction.Run());
  EXPECT_EQ(host.Order, "");
}

TEST_F(BatchRunTest, SelectSetAndDeleteInEverySubsystem) {
  options.SetChecked("RB_InAllSystems", true);
  // Each target runs all four actions before the next one starts, in the order A1, A, B, R.
  // Selection reaches only the direct children of the target: PumpA1 gets its comment while A1 is
  // the target, and PumpA while A is.
  options.Actions = {{baSelect, CriteriaFile("pumps.sel", "Pump*")},
                     {baApply, RemarkFile("note.egs", "checked")},
                     {baSelect, CriteriaFile("other.sel", "Other")},
                     {baDelete, QString()}};
  TBatchRun batch(options, root.get(), host);
  EXPECT_TRUE(batch.Run());
  EXPECT_TRUE(batch.Errors.isEmpty()) << batch.Errors.join(u'\n').toStdString();
  EXPECT_EQ(Remarks(a1), "PumpA1=checked ");
  EXPECT_EQ(Remarks(a), "PumpA=checked ");
  EXPECT_EQ(Remarks(b), "PumpB=checked ");
  EXPECT_EQ(Names(b), "PumpB ") << "the second selection replaced the first";
  EXPECT_EQ(Names(root.get()), "A B Top ");
  // B is listed twice, once for its group edit and once for its delete. R is listed although none
  // of A, B and Top matches "Pump*", so a group edit is reported even with nothing selected. A
  // delete that finds nothing selected, as in A1, A and R, adds no entry.
  EXPECT_EQ(host.Changed, ":A:A1 :A :B :B R ") << "every group edit, and the delete in B";
  EXPECT_FALSE(AnySelected(root.get())) << "a run leaves no selection";
  EXPECT_EQ(batch.ObjectsTouched(), 3 + 1) << "three comments set, one block deleted";
}

TEST_F(BatchRunTest, GroupSettingsReachTheRootBlockButDeleteNeverDoes) {
  options.SetChecked("RB_InSystemsByList", true);
  options.SetChecked("CB_RootBlock", true);
  FillBatchSystemItems(root.get(), host, options);
  // With all the list entries unticked, the root block is the only target left.
  options.SystemChecks.assign(options.SystemChecks.size(), false);
  options.Actions = {{baSelect, CriteriaFile("any.sel", "*")},
                     {baApply, RemarkFile("root.egs", "main")},
                     {baDelete, QString()}};
  TBatchRun batch(options, root.get(), host);
  EXPECT_TRUE(batch.Run());
  EXPECT_TRUE(batch.Errors.isEmpty()) << batch.Errors.join(u'\n').toStdString();
  EXPECT_EQ(root->Remark.Utf8(), "main");
  // These reads also show that root was not deleted: the mask "*" and the delete action were both
  // run on its target, and the object is still there, unselected (2) and with its children.
  EXPECT_EQ(root->Parent, nullptr);
  EXPECT_EQ(root->Selected, 2);
  EXPECT_EQ(Names(root.get()), "A B Top ");
  EXPECT_EQ(Remarks(root.get()), "") << "only the root block was in scope";
}

TEST_F(BatchRunTest, AMissingCriteriaFileEndsTheRunInTheSecondSubsystem) {
  // A1, A, B, R: the file is gone when A starts.
  options.SetChecked("RB_InAllSystems", true);
  const QString file = CriteriaFile("once.sel", "Pump*");
  options.Actions = {{baSelect, file}, {baDelete, QString()}};
  // Takes the criteria file away between two targets. Order is empty when A1 starts, so the file
  // stays for it; when A starts, Order already holds "A1 " and the file is removed. The test on
  // Order has to come before the base call, which records the new name.
  struct TRemoveAfterA : TBatchTestHost {
    QString File;
    void TargetStarted(TMacroBlock* subsystem) override {
      if (!Order.empty()) QFile::remove(File);
      TBatchTestHost::TargetStarted(subsystem);
    }
  } removing;
  removing.File = file;
  TBatchRun batch(options, root.get(), removing);
  // Run returns true although the run stopped early: a load error is told through Errors, while
  // false means cancelled or nothing to run.
  EXPECT_TRUE(batch.Run()) << "not cancelled";
  EXPECT_EQ(removing.Order, "A1 A ");
  EXPECT_EQ(batch.Errors, (QStringList{QStringLiteral("Ошибка загрузки: ") + file,
                                       file + QStringLiteral(": файл не существует")}));
  EXPECT_EQ(Names(a1), "") << "the first subsystem ran both actions";
  EXPECT_EQ(Names(a), "A1 PumpA ") << "the delete after the failed load did not run";
  EXPECT_EQ(Names(b), "PumpB Other ");
  EXPECT_LT(batch.Progress(), batch.ProgressMax());
}

// A criteria or group-settings file that is a named pipe (whose open would
// wait for a writer for ever), a device, a socket, a folder, missing,
// unreadable, no such file or broken at a line: the run ends at once, and
// after the load error comes the line that names the file and the reason.
TEST_F(BatchRunTest, AnActionFileThatCannotBeReadEndsTheRunWithItsReason) {
  special_files::TSpecialEntries entries(folder, "no criteria at all\r\n");
  struct TBroken {
    const char* Name;
    // The literal is split after \xBF because a hex escape takes in as many hex digits as follow,
    // and the E of the next word is one.
    const char* Bytes;
    const char* Reason;
  };
  const TBroken broken[] = {
      {"line.sel", "\xEF\xBB\xBF" "EXPGROUPSEL\r\ncontent SelectForm\r\nbegin\r\nend\r\nbogus\r\n",
       "ошибка в строке 5"},
      {"line.egs", "\xEF\xBB\xBF" "EXPGROUPSET\r\ncontent GroupEditForm\r\nbegin\r\nbogus\r\n",
       "ошибка в строке 4"},
  };
  std::vector<std::pair<QString, std::string>> files;
  for (const special_files::TEntryCase& c : entries.Cases()) {
    if (special_files::Skipped(c)) continue;
    // A regular entry can be read, but its text has no signature, so that is the reason expected;
    // the other entries bring their own words.
    files.emplace_back(c.Path, c.Regular ? "нет подписи" : c.Words);
  }
  for (const TBroken& b : broken) {
    const QString path = QDir(folder).filePath(QString::fromUtf8(b.Name));
    special_files::TSpecialEntries::WriteFile(path, b.Bytes);
    files.emplace_back(path, b.Reason);
  }
  for (const auto& [file, words] : files) {
    for (const char code : {baSelect, baApply}) {
      // The two broken files are each tried only with the action that reads their format. The
      // special entries go through both, since they fail before the format matters.
      if (file.endsWith(QStringLiteral(".sel")) && code == baApply) continue;
      if (file.endsWith(QStringLiteral(".egs")) && code == baSelect) continue;
      SCOPED_TRACE(file.toStdString() + (code == baSelect ? " as criteria" : " as settings"));
      options.SetChecked("RB_InAllSystems", true);
      // The first action succeeds and selects PumpA1, so a delete that ran in spite of the error
      // would show in Names(a1). As nothing is deleted, the same tree serves all the files.
      options.Actions = {{baSelect, CriteriaFile("all.sel", "*")}, {code, file}, {baDelete, QString()}};
      host.Order.clear();
      TBatchRun batch(options, root.get(), host);
      EXPECT_TRUE(batch.Run());
      EXPECT_EQ(host.Order, "A1 ") << "the first target ends the run";
      // ASSERT, because the lines below index both entries.
      ASSERT_EQ(batch.Errors.size(), 2) << batch.Errors.join(u'|').toStdString();
      EXPECT_EQ(batch.Errors[0], QStringLiteral("Ошибка загрузки: ") + file);
      EXPECT_TRUE(batch.Errors[1].startsWith(file)) << batch.Errors[1].toStdString();
      EXPECT_TRUE(batch.Errors[1].contains(QString::fromUtf8(words.c_str()))) << batch.Errors[1].toStdString();
      EXPECT_EQ(Names(a1), "PumpA1 ") << "nothing was deleted";
    }
  }
}

// A select or apply action that names no file does nothing: the run goes
// on with the other actions (the run over a folder refuses such options
// first, FirstBatchActionWithoutFile).
TEST_F(BatchRunTest, AnActionWithoutItsFileIsSkipped) {
  struct Case {
    std::vector<TBatchAction> Actions;
    // Expected result of FirstBatchActionWithoutFile: the zero-based index of the first select or
    // apply action with no file name. A name of blanks counts as none.
    int32_t Index;
    const char* NamesAfter;
  };
  const QString criteria = CriteriaFile("pumps.sel", "Pump*");
  // The deleting case last: it changes the scheme.
  const Case cases[] = {
      {{{baSelect, QString()}, {baDelete, QString()}}, 0, "A1 PumpA "},
      {{{baSelect, criteria}, {baApply, QString()}}, 1, "A1 PumpA "},
      {{{baSelect, criteria}, {baApply, QStringLiteral("  ")}}, 1, "A1 PumpA "},
      {{{baSelect, criteria}, {baSelect, QStringLiteral("  ")}, {baDelete, QString()}}, 1, "A1 "},
  };
  // In the first row nothing gets selected, so the delete leaves A as it was. In the last row the
  // blank select at index 1 does not clear what the first action selected, so the delete still
  // removes PumpA and leaves "A1 ".
  for (const Case& c : cases) {
    SCOPED_TRACE(c.NamesAfter);
    options.SetChecked("RB_InAllSystems", true);
    // The root block too: the same actions pass over it.
    options.SetChecked("CB_RootBlock", true);
    options.Actions = c.Actions;
    EXPECT_EQ(FirstBatchActionWithoutFile(options), c.Index);
    TBatchRun batch(options, root.get(), host);
    EXPECT_TRUE(batch.Run());
    EXPECT_TRUE(batch.Errors.isEmpty()) << batch.Errors.join(u'\n').toStdString();
    EXPECT_EQ(Names(a), c.NamesAfter);
  }
  // The delete has an empty file name too, but it needs none, so the result is -1.
  options.Actions = {{baSelect, criteria}, {baDelete, QString()}};
  EXPECT_EQ(FirstBatchActionWithoutFile(options), -1);
}

TEST_F(BatchRunTest, CancelIsSeenBeforeTheNextAction) {
  options.SetChecked("RB_InAllSystems", true);
  options.Actions = {{baSelect, CriteriaFile("all.sel", "*")}, {baDelete, QString()}};
  // With two actions for each target, counts 1 and 2 belong to A1, and 3 falls on the select of A.
  // A has started by then and shows in Order, but keeps its blocks.
  host.CancelAt = 3;  // the first action of the second target
  TBatchRun batch(options, root.get(), host);
  // The host needs the run in order to cancel it, and the run takes the host in its constructor,
  // so this link can only be set afterwards.
  host.Run = &batch;
  EXPECT_FALSE(batch.Run());
  EXPECT_FALSE(batch.Running());
  EXPECT_EQ(host.Order, "A1 A ");
  EXPECT_EQ(Names(a1), "");
  EXPECT_EQ(Names(a), "A1 PumpA ");
  EXPECT_EQ(Names(b), "PumpB Other ");
}

TEST_F(BatchRunTest, TheRunIsOneUndoStepAndAnEmptyDeleteRecordsNothing) {
  // The fixture switches undo off, so without this Top would stay 0 whatever the run did.
  SysUndoHolder().SetSize(10);
  options.SetChecked("RB_InAllSystems", true);
  options.Actions = {{baSelect, CriteriaFile("none.sel", "Nothing*")}, {baDelete, QString()}};
  TBatchRun nothing(options, root.get(), host);
  EXPECT_TRUE(nothing.Run());
  EXPECT_EQ(SysUndoHolder().Top, 0) << "nothing was deleted, so there is nothing to undo";
  EXPECT_EQ(nothing.ObjectsTouched(), 0);

  options.Actions = {{baSelect, CriteriaFile("other.sel", "Other")}, {baDelete, QString()}};
  TBatchRun batch(options, root.get(), host);
  EXPECT_TRUE(batch.Run());
  EXPECT_EQ(Names(b), "PumpB ");
  // The run passed through four subsystems and left one record, not one for each target or action.
  EXPECT_EQ(SysUndoHolder().Top, 1);
}

TEST_F(BatchRunTest, WindowsDropTheirSelectionDisplay) {
  options.SetChecked("RB_InAllSystems", true);
  options.Actions = {{baDelete, QString()}};
  // All four subsystems are targets, but only B has a window whose display can be dropped.
  host.Open = {":B"};
  TBatchRun batch(options, root.get(), host);
  EXPECT_TRUE(batch.Run());
  EXPECT_EQ(host.Dropped, ":B :B ") << "before and after the actions";
}

TEST_F(BatchRunTest, TheLastCriteriaLoadedAreRemembered) {
  options.SetChecked("RB_InAllSystems", true);
  options.Actions = {{baSelect, CriteriaFile("mask.sel", "Pu?p*")}};
  TBatchRun batch(options, root.get(), host);
  EXPECT_TRUE(batch.Run());
  TSelectionCriteria recalled;
  // The constructor has forgotten any earlier criteria, so what is recalled here comes from this
  // test. ASSERT stops before an unfilled object is read.
  ASSERT_TRUE(RecallCriteria(recalled));
  EXPECT_EQ(recalled.Text("EBlockMask"), QStringLiteral("Pu?p*"));
}

}  // namespace
