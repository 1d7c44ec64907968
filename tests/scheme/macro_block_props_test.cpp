// The subsystem properties dialog without widgets: refresh rates, the
// workspace, the no-edit boxes, the variables and connections pages and
// applying the result.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "foundation/installed_slot.h"
#include "interface_texts/message_boxes.h"
#include "scheme/connection.h"
#include "scheme/connection_block_end.h"
#include "scheme/input_block.h"
#include "scheme/macro_block.h"
#include "scheme/macro_block_prop_host.h"
#include "model_api/zpx_block_records.h"
#include "model_api/zpx_call_modes.h"
#include "model_api/zpx_event_records.h"
#include "scheme/macro_block_props.h"
#include "scheme/output_block.h"
#include "recording_model_gate.h"
#include "scheme_test_support.h"
#include "tests/scheme/block_props_test_support.h"
#include "tests/scheme/fake_macro_block_prop_host.h"
#include "tests/scheme/look_edit_fakes.h"
#include "variables/builtin_var_kinds.h"
#include "variables/struct_var.h"
#include "variables/var.h"
#include "variables/var_factory.h"

namespace {

// Texts collects what the boxes would have shown, in order. Answer is returned by each box until a
// test changes it: in the cases below 6 accepts what the dialog offers and 7 declines it.
struct TPropsBoxes {
  std::vector<std::string> Texts;
  int Answer = 6;
};

// The fake box is a free function with no fixture to reach, so its state sits in a static. That
// static outlives a test, which is why SetUp resets it.
TPropsBoxes& PropsBoxes() {
  static TPropsBoxes boxes;
  return boxes;
}

// Returns at once and ignores the title and the last argument, so the tests can check only the
// texts, their number and the effect of the answer.
int PropsFakeBox(const QString& text, const QString&, int) {
  PropsBoxes().Texts.push_back(text.toStdString());
  return PropsBoxes().Answer;
}

// A parent with the subsystem S; S has an input served by the port block
// "pa", and unserved variables added per test.
class MacroBlockPropsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Undo recording is on by default; with it off, the undo entries vanish from host.Log.
    host.Undo = true;
    PropsBoxes() = TPropsBoxes{};
    // The presenter is global to the program, so the old one is kept before the fake goes in and
    // TearDown puts it back for the tests that follow.
    previous = GetMessageBoxPresenter();
    SetMessageBoxPresenter(&PropsFakeBox);
    sub = new TMacroBlock(&root, "S", false);
    auto* port = new TInputBlock(sub, "pa");
    // Setting the port's variable also gives S its first field: with nothing else added, the names
    // of its variables read "a".
    port->SetPortVar(DirectedTestVar("a", 'I'));
  }
  void TearDown() override { SetMessageBoxPresenter(previous); }
  // Letter 0 makes an internal variable, which gets no row on the variables page. No port block
  // serves a field added here, so an input or output added this way counts as unused.
  void AddField(const char* name, uint8_t letter) { sub->VarStruct->AppendField(DirectedTestVar(name, letter)); }
  // Field names in structure order, parted by spaces, so one string compare checks both the
  // content and the order. A null structure gives an empty string.
  static std::string Names(TStructVar* vars) {
    std::string text;
    for (int32_t i = 0; vars && i < vars->FieldCount(); ++i)
      text += (i ? " " : "") + vars->GetField(i)->NameUtf8();
    return text;
  }

  // Members are destroyed in reverse order, so root and the blocks under it go while program and
  // host still exist. Keep these two above root.
  TFakeSchemeProgramServices program;
  TPropsFakeHost host;
  TMessageBoxPresenter previous = nullptr;
  TMacroBlock root{nullptr, "", false};
  TMacroBlock* sub = nullptr;
};

TEST(MacroBlockPropsRates, PositionsAndPeriodsMapBothWays) {
  // The positions stand for 0.25, 0.5 and then 1 to 10 Hz, and a period is 1000 / rate rounded to
  // the nearest millisecond: position 7 is 6 Hz, 1000 / 6 = 166.7, so 167.
  const int32_t periods[12] = {4000, 2000, 1000, 500, 333, 250, 200, 167, 143, 125, 111, 100};
  for (int32_t p = 0; p < 12; ++p) {
    EXPECT_EQ(TMacroBlockProps::PositionToPeriod(p), periods[p]) << p;
    EXPECT_EQ(TMacroBlockProps::PeriodToPosition(periods[p]), p) << p;
  }
  // A period between two positions takes the first one whose period is not longer, which need not
  // be the nearest: 1999 skips 2000 and lands on 1000, position 2, and 150 lands on 143, position
  // 8. When no period is short enough, as for 110's neighbours 0 and -5, the last position is
  // used.
  struct {
    int32_t period, position;
  } cases[] = {{0, 11}, {150, 8}, {4000, 0}, {99999, 0}, {1999, 2}, {110, 11}, {-5, 11}};
  for (const auto& c : cases)
    EXPECT_EQ(TMacroBlockProps::PeriodToPosition(c.period), c.position) << c.period;
}

TEST_F(MacroBlockPropsTest, RateTextAndZeroPeriodLookAlikeButAutoRefreshTellsThemApart) {
  sub->RefreshDelay = 0;
  TMacroBlockProps off(sub, false, nullptr, true);
  EXPECT_FALSE(off.AutoRefresh);
  EXPECT_EQ(off.TrackPosition, 11);
  EXPECT_EQ(off.RateText(0), "0.25 Гц");
  EXPECT_EQ(off.RateText(11), "10 Гц");
  sub->RefreshDelay = 100;
  TMacroBlockProps on(sub, false, nullptr, true);
  EXPECT_TRUE(on.AutoRefresh);
  // A period of 100 gives the same position as the period 0 above, so code that reads the track
  // position must look at AutoRefresh as well.
  EXPECT_EQ(on.TrackPosition, 11);
  on.TrackPosition = 3;
  ASSERT_TRUE(on.Apply());
  EXPECT_EQ(sub->RefreshDelay, 500);
  // Opened on the stored 500. With AutoRefresh off, Apply writes 0 and the track position plays no
  // part.
  TMacroBlockProps again(sub, false, nullptr, true);
  again.AutoRefresh = false;
  ASSERT_TRUE(again.Apply());
  EXPECT_EQ(sub->RefreshDelay, 0);
}

TEST_F(MacroBlockPropsTest, WorkspaceByContentsAtPositiveCoordinatesAddsOneGridStep) {
  auto* b = new TRecordingBlock(sub, "b", nullptr);
  b->Rect = TERect(30, 40, 100, 50);
  TMacroBlockProps props(sub, false, nullptr, true);
  props.GridX = 10;
  props.GridY = 20;
  props.SnapToGrid = false;
  props.WorkspaceByContents();
  EXPECT_TRUE(PropsBoxes().Texts.empty());
  EXPECT_EQ(props.WorkspaceWidthText, "140");   // 30 + 100 + 10
  EXPECT_EQ(props.WorkspaceHeightText, "110");  // 40 + 50 + 20
  EXPECT_EQ(props.ShiftX(), 0);
  EXPECT_EQ(props.ShiftY(), 0);
}

TEST_F(MacroBlockPropsTest, WorkspaceByContentsAsksToShiftContentLeftOfTheOrigin) {
  auto* b = new TRecordingBlock(sub, "b", nullptr);
  b->Rect = TERect(-13, 5, 100, 50);
  // The content starts at -13 and is 100 wide. Agreeing shifts it by 13, so the width is 0 + 100 +
  // 10 = 110. With snapping the shift grows to the next grid multiple, 20, and 7 + 100 + 10 = 117
  // shows as 120. Declining shifts nothing and leaves -13 + 100 + 10 = 97.
  struct {
    int answer;
    bool snap;
    int32_t shiftX;
    const char* width;
  } cases[] = {{6, false, 13, "110"}, {6, true, 20, "120"}, {7, false, 0, "97"}};
  for (const auto& c : cases) {
    // Emptied each round, so the size check below counts the boxes of this dialog alone.
    PropsBoxes() = TPropsBoxes{{}, c.answer};
    TMacroBlockProps props(sub, false, nullptr, true);
    props.GridX = 10;
    props.GridY = 10;
    props.SnapToGrid = c.snap;
    props.WorkspaceByContents();
    ASSERT_EQ(PropsBoxes().Texts.size(), 1u);
    EXPECT_NE(PropsBoxes().Texts[0].find("левее или выше"), std::string::npos);
    EXPECT_EQ(props.ShiftX(), c.shiftX) << c.answer << c.snap;
    // The axes are handled apart: the top is at 5, so only the horizontal shift is needed.
    EXPECT_EQ(props.ShiftY(), 0);
    EXPECT_EQ(props.WorkspaceWidthText, c.width) << c.answer << c.snap;
  }
}

TEST_F(MacroBlockPropsTest, OversizedWorkspaceIsOfferedTheAllowedSizeOnlyWithTheOption) {
  // Only the side over the limit is cut: accepting turns 40000 x 500 into 32766 x 500. Declining,
  // or having the option off, keeps 40000, and Apply then stores it as typed.
  struct {
    bool prevent;
    int answer;
    const char* width;
    size_t boxes;
  } cases[] = {{true, 6, "32766", 1}, {true, 7, "40000", 1}, {false, 6, "40000", 0}};
  for (const auto& c : cases) {
    PropsBoxes() = TPropsBoxes{{}, c.answer};
    host.Prevent = c.prevent;
    TMacroBlockProps props(sub, false, nullptr, true);
    props.WorkspaceWidthText = "40000";
    props.WorkspaceHeightText = "500";
    props.CheckWorkspaceSize();
    // Counted before Apply, so the number covers the boxes from CheckWorkspaceSize only.
    EXPECT_EQ(PropsBoxes().Texts.size(), c.boxes);
    if (c.boxes) {
      EXPECT_NE(PropsBoxes().Texts[0].find("(32766 x 500)"), std::string::npos);
    }
    EXPECT_EQ(props.WorkspaceWidthText, c.width);
    EXPECT_EQ(props.WorkspaceHeightText, "500");
    ASSERT_TRUE(props.Apply());
    EXPECT_EQ(sub->FieldWidth, std::stoi(c.width));
  }
}

TEST_F(MacroBlockPropsTest, WorkspaceTextThatIsNoNumberKeepsAtLeastOne) {
  TMacroBlockProps props(sub, false, nullptr, true);
  // Text without a number and a negative number both end up as 1. Apply still succeeds and shows
  // the user no failure.
  props.WorkspaceWidthText = "abc";
  props.WorkspaceHeightText = "-4";
  ASSERT_TRUE(props.Apply());
  EXPECT_EQ(sub->FieldWidth, 1);
  EXPECT_EQ(sub->FieldHeight, 1);
}

TEST_F(MacroBlockPropsTest, NoEditBoxesKeepTheChildBoxUnderTheParentBox) {
  // The child flag means nothing without the parent flag: the dialog opens with both boxes clear,
  // and OK writes that state back, which removes the stray flag.
  sub->EditorFlags |= efNoEditChildren;  // without efNoEdit
  TMacroBlockProps props(sub, false, nullptr, true);
  EXPECT_FALSE(props.DisableEdit);
  EXPECT_FALSE(props.DisableEditChildren);
  EXPECT_FALSE(props.Controls.DisableChildrenEnabled);
  ASSERT_TRUE(props.Apply());
  EXPECT_EQ(sub->EditorFlags & (efNoEdit | efNoEditChildren), 0u);

  sub->EditorFlags |= efNoEdit | efNoEditChildren;
  TMacroBlockProps both(sub, false, nullptr, true);
  EXPECT_TRUE(both.DisableEditChildren);
  both.DisableEdit = false;
  // DisableEdit is a plain field, so assigning it changes nothing else. UpdateControls is what
  // clears the child box under it, and callers must run it after such a change.
  both.UpdateControls();
  EXPECT_FALSE(both.DisableEditChildren);
  host.Log.clear();
  ASSERT_TRUE(both.Apply());
  EXPECT_EQ(sub->EditorFlags & (efNoEdit | efNoEditChildren), 0u);
  // The host is told "editable" when OK takes the no-edit flag off. The log was emptied just
  // before, so the entry comes from this Apply.
  EXPECT_NE(std::find(host.Log.begin(), host.Log.end(), "editable"), host.Log.end());

  sub->EditorFlags |= efNoEdit | efNoEditChildren;
  // With true as the second argument both boxes open clear although both flags are set on the
  // subsystem.
  TMacroBlockProps allowed(sub, true, nullptr, true);
  EXPECT_FALSE(allowed.DisableEdit);
  EXPECT_FALSE(allowed.DisableEditChildren);
}

TEST_F(MacroBlockPropsTest, OkWithoutChangesStillRecordsUndoArmsTheTimerAndSendsTheSize) {
  TRecordingModelGate gate;
  AttachFakeModel(*sub);
  sub->FieldWidth = 800;
  sub->FieldHeight = 600;
  sub->Window = reinterpret_cast<TSysWinForm*>(&root);  // only passed to the host
  std::vector<std::string> seen;
  FakeModelBehaviour() = [&](int32_t mode, ZPX_BLOCKDATA*, void* record) {
    // Other modes get 0 and leave no trace, so seen holds the size messages alone.
    if (mode != ZPX_BFM_SYSWORKSIZECHANGE) return 0;
    auto* r = static_cast<ZPX_SYSWORKWIDTHCHANGE*>(record);
    seen.push_back(std::to_string(r->OldWidth) + "x" + std::to_string(r->OldHeight) + ">" +
                   std::to_string(r->NewWidth) + "x" + std::to_string(r->NewHeight));
    return 0;
  };
  TMacroBlockProps props(sub, false, nullptr, true);
  props.UseModelPages(host.Pages());
  ASSERT_TRUE(props.Apply());
  // The window is really the address of root, so it is taken back before anything but the host can
  // meet it.
  sub->Window = nullptr;
  // The lambda holds seen by reference, so it must be removed before this test's locals are gone.
  FakeModelBehaviour() = nullptr;
  // The whole log is compared, which fixes the order too: the state before the change is taken
  // first, the state after it once the reactions are done, and the timer is armed last.
  EXPECT_EQ(host.Log, (std::vector<std::string>{"undo before S S", "reactions", "undo after",
                                                "undo added", "arm timer"}));
  // The old and new sizes are equal, yet the message is sent: the model may not take it as proof
  // of a change.
  EXPECT_EQ(seen, std::vector<std::string>{"800x600>800x600"});
  EXPECT_EQ(sub->NameUtf8(), "S");

  // Undo is off and Window is null by now, so both the undo entries and the timer entry drop out
  // and only the reactions remain.
  host.Undo = false;
  host.Log.clear();
  TMacroBlockProps noUndo(sub, false, nullptr, true);
  noUndo.UseModelPages(host.Pages());
  ASSERT_TRUE(noUndo.Apply());
  EXPECT_EQ(host.Log, std::vector<std::string>{"reactions"});
}

TEST_F(MacroBlockPropsTest, DuplicateNameIsReportedOnceKeptOldAndTheRestApplied) {
  // The second block stands under the same parent, since a name has to be unique within one
  // subsystem.
  new TMacroBlock(&root, "T", false);
  TMacroBlockProps props(sub, false, nullptr, true);
  props.Name = "T";
  props.Comment = "new comment";
  props.HiddenBlock = true;
  // A rejected name does not fail Apply; only the name is held back, so true here does not mean
  // that every entry was taken.
  ASSERT_TRUE(props.Apply());
  ASSERT_EQ(PropsBoxes().Texts.size(), 1u);
  EXPECT_EQ(PropsBoxes().Texts[0], "Блок \"T\" уже есть в подсистеме");
  EXPECT_EQ(sub->NameUtf8(), "S");
  EXPECT_EQ(sub->Remark.Utf8(), "new comment");
  EXPECT_NE(sub->Options & boHidden, 0u);
}

TEST_F(MacroBlockPropsTest, NameCheckTable) {
  // Outer blanks are trimmed silently. A blank name is refused, and the field goes back to the
  // current "S". Characters such as ':' and '$' each become '_', which is reported in one box but
  // still counts as success.
  struct {
    const char* typed;
    const char* name;
    bool ok;
    size_t boxes;
  } cases[] = {{"  S2 ", "S2", true, 0}, {"   ", "S", false, 1}, {"a:b$c", "a_b_c", true, 1}};
  for (const auto& c : cases) {
    PropsBoxes() = TPropsBoxes{};
    TMacroBlockProps props(sub, false, nullptr, true);
    props.Name = c.typed;
    EXPECT_EQ(props.CheckName(), c.ok) << c.typed;
    EXPECT_EQ(props.Name, c.name) << c.typed;
    EXPECT_EQ(PropsBoxes().Texts.size(), c.boxes) << c.typed;
  }
}

TEST_F(MacroBlockPropsTest, RenameReachesTheSubsystemAndDefaultCaptionFollowsTheName) {
  TMacroBlockProps props(sub, false, nullptr, true);
  EXPECT_FALSE(props.OwnCaption);
  EXPECT_EQ(props.CaptionText, "S");
  props.NameEdited("Motor");
  EXPECT_EQ(props.CaptionText, "Motor");
  ASSERT_TRUE(props.Apply());
  EXPECT_EQ(sub->NameUtf8(), "Motor");
  EXPECT_EQ(root.FindBlockByName("Motor"), sub);
  // A caption that follows the name is stored as the flag with an empty Title, not as a copy of
  // "Motor".
  EXPECT_TRUE(sub->DefaultTitle);
  EXPECT_TRUE(sub->Title.empty());
}

TEST_F(MacroBlockPropsTest, ModelDrawnLookNeedsAModel) {
  TMacroBlockProps props(sub, false, nullptr, true);
  props.UseModelPages(host.Pages());
  props.ChooseLook(TMacroBlockProps::LookModel);
  EXPECT_EQ(props.Look, TMacroBlockProps::LookPicture);
  EXPECT_FALSE(props.Controls.ModelDrawnEnabled);
  // The model appears after the dialog was opened, and the next choice finds it. The answer is
  // thus asked for anew rather than remembered from opening.
  host.Model = true;
  props.ChooseLook(TMacroBlockProps::LookModel);
  EXPECT_EQ(props.Look, TMacroBlockProps::LookModel);
  ASSERT_TRUE(props.Apply());
  EXPECT_NE(sub->ModelFlags & bmDraw, 0u);
}

TEST_F(MacroBlockPropsTest, FailingCompilationCheckAppliesNothing) {
  host.AutoComp = true;
  host.Valid = false;
  TMacroBlockProps props(sub, false, nullptr, true);
  props.UseModelPages(host.Pages());
  props.Comment = "changed";
  // The check comes before any change and before the undo step, so a failure leaves the comment as
  // it was and host.Log empty.
  EXPECT_FALSE(props.Apply());
  EXPECT_EQ(sub->Remark.Utf8(), "");
  EXPECT_EQ(host.Log, std::vector<std::string>{});
}

TEST_F(MacroBlockPropsTest, ModelNameResultIsClearedAtOpening) {
  // Starts nonzero so that the clearing shows; the dialog writes through this pointer, so result
  // must outlive it.
  uint8_t result = 7;
  TMacroBlockProps props(sub, false, &result, true);
  EXPECT_EQ(result, 0);
}

// ------------------------------------------------------------ variables page

TEST_F(MacroBlockPropsTest, RowsShowOnlyInputsAndOutputs) {
  AddField("inner", 0);
  AddField("o1", 'O');
  AddField("i2", 'i');
  TMacroBlockProps props(sub, false, nullptr, true);
  TSubsystemVarRows& rows = props.VarRows();
  // Row 0 is the heading, so variables are counted from 1: four rows are the heading plus a, o1
  // and i2, with inner left out. A row past the end gives null.
  EXPECT_EQ(rows.RowCount(), 4);
  EXPECT_EQ(rows.VarAtRow(1)->NameUtf8(), "a");
  EXPECT_EQ(rows.VarAtRow(2)->NameUtf8(), "o1");
  EXPECT_EQ(rows.VarAtRow(3)->NameUtf8(), "i2");
  EXPECT_EQ(rows.VarAtRow(4), nullptr);
  EXPECT_EQ(rows.CellText(sub, TSubsystemVarRows::ColBlock, 1), " pa");
  EXPECT_EQ(rows.CellText(sub, TSubsystemVarRows::ColBlock, 2), "");
  EXPECT_EQ(rows.CellImage(TSubsystemVarRows::ColDirection, 2, false), 21);
  EXPECT_EQ(rows.CellImage(TSubsystemVarRows::ColMenu, 2, true), 18);
  EXPECT_EQ(rows.CellImage(TSubsystemVarRows::ColMenu, 3, false), -1);
  // An internal field is never a row, so it is never a neighbour of a move.
  rows.SetCurrentRow(2);
  // o1 is field 2 and the row above it is a, field 0. The move puts o1 at index 0, and both a and
  // the inner field between them slide down one place.
  props.MoveVarUp();
  EXPECT_EQ(Names(props.StructCopy()), "o1 a inner i2");
  EXPECT_EQ(Names(sub->VarStruct), "a inner o1 i2");  // nothing applied yet
  // The selection goes along with the moved variable, so pressing the button again would move the
  // same one.
  EXPECT_EQ(rows.CurrentRow(), 1);
}

TEST_F(MacroBlockPropsTest, ToggleButtonsKeepOneDown) {
  AddField("o1", 'O');
  TMacroBlockProps props(sub, false, nullptr, true);
  props.SetShowInputs(false);
  EXPECT_EQ(props.VarRows().RowCount(), 2);
  EXPECT_EQ(props.VarRows().VarAtRow(1)->NameUtf8(), "o1");
  props.SetShowOutputs(false);  // both would be up: inputs come back
  EXPECT_TRUE(props.VarRows().ShowInputs());
  EXPECT_FALSE(props.VarRows().ShowOutputs());
  EXPECT_EQ(props.VarRows().VarAtRow(1)->NameUtf8(), "a");
}

TEST_F(MacroBlockPropsTest, MovingAnInputUpPastAHiddenOutputShiftsTheOutputDown) {
  AddField("o1", 'O');
  AddField("i2", 'I');
  TMacroBlockProps props(sub, false, nullptr, true);
  props.SetShowOutputs(false);
  props.VarRows().SetCurrentRow(2);
  // Choosing a row does not refresh the buttons by itself. i2 is the last visible row, so only the
  // way up is open.
  props.UpdateControls();
  EXPECT_TRUE(props.Controls.MoveUpEnabled);
  EXPECT_FALSE(props.Controls.MoveDownEnabled);
  // The visible neighbour is a, so i2 goes from index 2 to 0 and jumps over the hidden o1 in one
  // step.
  props.MoveVarUp();
  EXPECT_EQ(Names(props.StructCopy()), "i2 a o1");
  EXPECT_TRUE(props.VarsChanged());
  // Down is not the reverse of up when a hidden variable lies between: i2 stops right after a, so
  // the order is "a i2 o1" and not the opening "a o1 i2".
  props.MoveVarDown();
  EXPECT_EQ(Names(props.StructCopy()), "a i2 o1");  // down to i2's neighbour a
  ASSERT_TRUE(props.Apply());
  EXPECT_EQ(Names(sub->VarStruct), "a i2 o1");
}

TEST_F(MacroBlockPropsTest, MarkColumnsSwitchMenuAndStartMarks) {
  AddField("o1", 'O');
  TMacroBlockProps props(sub, false, nullptr, true);
  // These two belong to the dialog's copy of the structure, so the clicks below show on them at
  // once.
  TVar* in = props.VarRows().VarAtRow(1);
  TVar* out = props.VarRows().VarAtRow(2);
  props.ClickVarCell(TSubsystemVarRows::ColStart, 2);  // an output: nothing
  // In RunMark 2 is off and 1 is on, as the input's two clicks below show. The start mark exists
  // for inputs only, so this click must not count as a change either.
  EXPECT_EQ(out->RunMark, 2);
  EXPECT_FALSE(props.VarsChanged());
  props.ClickVarCell(TSubsystemVarRows::ColMenu, 2);
  // The menu mark is the case of the direction letter, so a click turns 'O' into 'o' and the
  // direction itself stays.
  EXPECT_EQ(out->DirLetter, 'o');
  EXPECT_TRUE(props.VarsChanged());
  props.ClickVarCell(TSubsystemVarRows::ColStart, 1);
  EXPECT_EQ(in->RunMark, 1);
  props.ClickVarCell(TSubsystemVarRows::ColStart, 1);
  EXPECT_EQ(in->RunMark, 2);
  EXPECT_EQ(sub->VarStruct->GetField(1)->DirLetter, 'O');  // the subsystem waits for OK
  ASSERT_TRUE(props.Apply());
  EXPECT_EQ(sub->VarStruct->GetField(1)->DirLetter, 'o');
}

TEST_F(MacroBlockPropsTest, DeletingUnusedVariablesWhenAllAreServedDeletesNothing) {
  TMacroBlockProps props(sub, false, nullptr, true);
  // Set by hand, since nothing is unused here; otherwise the final check could not tell that the
  // call hides the button.
  props.ClearUnusedVisible = true;
  props.ClearUnusedVars();
  EXPECT_EQ(PropsBoxes().Texts.size(), 1u);
  EXPECT_EQ(Names(props.StructCopy()), "a");
  EXPECT_FALSE(props.VarsChanged());
  EXPECT_FALSE(props.ClearUnusedVisible);
}

TEST_F(MacroBlockPropsTest, DeletingUnusedVariablesKeepsInternalOnesAndAsksFirst) {
  AddField("inner", 0);
  AddField("o1", 'O');
  AddField("i2", 'I');
  // The first round declines, and both the variables and the button must survive it so that the
  // user can try again.
  PropsBoxes().Answer = 7;
  TMacroBlockProps props(sub, false, nullptr, true);
  EXPECT_TRUE(props.ClearUnusedVisible);
  props.ClearUnusedVars();
  EXPECT_EQ(Names(props.StructCopy()), "a inner o1 i2");
  EXPECT_TRUE(props.ClearUnusedVisible);
  PropsBoxes().Answer = 6;
  props.ClearUnusedVars();
  // inner has no port block either, but only inputs and outputs can be unused, so it stays next to
  // the served a.
  EXPECT_EQ(Names(props.StructCopy()), "a inner");
  EXPECT_TRUE(props.VarsChanged());
  EXPECT_FALSE(props.ClearUnusedVisible);
  EXPECT_EQ(props.VarRows().RowCount(), 2);
}

TEST_F(MacroBlockPropsTest, CancelLeavesTheSubsystemUnchanged) {
  AddField("o1", 'O');
  {
    // The block ends without Apply, which is how Cancel looks to the dialog: its copies go and
    // nothing reaches S.
    TMacroBlockProps props(sub, false, nullptr, true);
    props.VarRows().SetCurrentRow(2);
    props.MoveVarUp();
    props.Name = "Other";
  }
  EXPECT_EQ(Names(sub->VarStruct), "a o1");
  EXPECT_EQ(sub->NameUtf8(), "S");
}

// ---------------------------------------------------------- connections page

TEST_F(MacroBlockPropsTest, ConnectionsPageListsTheFarEndsAndStoresTheShowRequest) {
  auto* other = new TRecordingBlock(&root, "B", nullptr);
  // The connection runs from B.y to S.a, so seen from S the far end is B.y, and that is the only
  // entry listed for "a".
  auto* c = new TGivenEndsConnection(&root, {{"B", "y", false, nullptr}, {"S", "a", true, nullptr}});
  sub->AddConnListEntry(c, true, nullptr);
  AddField("gone", 'O');
  TMacroBlockProps props(sub, false, nullptr, true);
  TSubsystemConnPage& page = props.ConnPage();
  ASSERT_EQ(page.Tree().Nodes.size(), 2u);
  EXPECT_EQ(page.Tree().Nodes[0].Image, 0);
  // The copy loses "gone": the marks stay as they were at opening.
  props.ClearUnusedVars();
  EXPECT_EQ(page.Tree().Nodes[1].Image, 0);

  page.SelectNode(0);
  EXPECT_EQ(page.StatusText(), "");
  ASSERT_EQ(page.Entries().size(), 1);
  EXPECT_EQ(page.Entries()[0].toStdString(), "B.y");
  EXPECT_FALSE(page.ShowButtonsEnabled());
  // Without a chosen entry there is nothing to point at, so the request is refused.
  EXPECT_FALSE(page.RequestShow(true, true));
  page.SelectEntry(0);
  EXPECT_TRUE(page.ShowButtonsEnabled());
  // The two arguments come back as RequestShowsObject and RequestShowsConnection. After the
  // request the connection and the far block both have nonzero ids, which the reference text is
  // built from.
  ASSERT_TRUE(page.RequestShow(false, true));
  EXPECT_NE(c->Id, 0u);
  EXPECT_NE(other->Id, 0u);
  // The ids as the scheme window's show command takes them.
  EXPECT_EQ(page.RequestReference(), c->IdText() + "," + other->IdText());
  EXPECT_FALSE(page.RequestShowsObject());
  EXPECT_TRUE(page.RequestShowsConnection());
}

TEST_F(MacroBlockPropsTest, ConnectionsPageMarksVariablesTheCopyLacks) {
  AddField("b", 'O');
  TSubsystemConnPage page;
  TStructVar* copy = sub->VarStruct->CloneStruct();
  // Field 1 is b. S still has it, so the page lists both variables and marks the one that the copy
  // lacks.
  copy->DeleteField(1);
  page.Open(sub, copy, "Удалена");
  ASSERT_EQ(page.Tree().Nodes.size(), 2u);
  EXPECT_EQ(page.Tree().Nodes[1].Image, TSubsystemConnPage::ImageDeleted);
  page.SelectNode(1);
  EXPECT_EQ(page.StatusText(), "Удалена");
  EXPECT_TRUE(page.Entries().isEmpty());
  // The page only looks at the copy it was opened with; freeing it is left to the caller.
  delete copy;
}

TEST_F(MacroBlockPropsTest, SubsystemWithoutVariablesOpensWithEmptyPages) {
  sub->DeleteVarStruct(true);
  ASSERT_EQ(sub->VarStruct, nullptr);
  TMacroBlockProps props(sub, false, nullptr, true);
  EXPECT_TRUE(props.ConnPage().Tree().Nodes.empty());
  EXPECT_FALSE(props.VarRows().GridShown());
  EXPECT_FALSE(props.VarRows().GridEnabled());
  EXPECT_TRUE(props.Controls.NoVarsVisible);
  // With no structure at all, these calls must quietly do nothing, and OK must still work.
  props.ConnPage().SelectNode(0);
  props.ClearUnusedVars();
  props.MoveVarUp();
  EXPECT_TRUE(props.Apply());
}

TEST_F(MacroBlockPropsTest, ModelCallsAfterARenameFollowTheModelPages) {
  struct {
    bool autoComp, newModel;
    const char* expected;
  } cases[] = {{false, false, "rename S"}, {false, true, "attach"}, {true, false, "rename S"}};
  for (const auto& c : cases) {
    // The round before left the name at "R". Without this reset no rename would take place, and
    // the log entry carries the old name.
    sub->SetName("S");
    host.AutoComp = c.autoComp;
    host.NewModel = c.newModel;
    host.Log.clear();
    TMacroBlockProps props(sub, false, nullptr, true);
    props.UseModelPages(host.Pages());
    props.Name = "R";
    ASSERT_TRUE(props.Apply());
    EXPECT_NE(std::find(host.Log.begin(), host.Log.end(), c.expected), host.Log.end())
        << c.autoComp << c.newModel;
  }
}

TEST_F(MacroBlockPropsTest, ModelNameResultIsSetWhenTheCompiledModelChangedItsName) {
  host.AutoComp = true;
  host.AutoCompName = "old";
  uint8_t result = 9;
  TMacroBlockProps props(sub, false, &result, true);
  props.UseModelPages(host.Pages());
  EXPECT_EQ(result, 0);
  // The name read at opening was "old". After the compilation the host gives "new", and that
  // difference is what sets result to 1.
  host.AutoCompNew = true;
  host.AutoCompName = "new";
  ASSERT_TRUE(props.Apply());
  EXPECT_EQ(result, 1);
  EXPECT_NE(std::find(host.Log.begin(), host.Log.end(), "compile"), host.Log.end());
}

TEST_F(MacroBlockPropsTest, TextRectangleFollowsTheNameAndTheCaptionWhileItShowsThem) {
  // Declared before the dialogs, which sit in inner blocks, so their copies are freed while the
  // fake library is still installed.
  TLookEditFakes looks;
  TLookStandIn* shown = TLookEditFakes::Of(looks.Make<TBlockSimpleDispParams>(1));
  // The blanks around S do not matter: the text still counts as showing the name, so the edit
  // below replaces it.
  shown->Text = " S ";
  sub->SimpleDisp = reinterpret_cast<TBlockSimpleDispParams*>(shown);
  {
    TMacroBlockProps props(sub, false, nullptr, true);
    int told = 0;
    props.TextRectChanged = [&] { ++told; };
    TLookStandIn* copy = TLookEditFakes::Of(props.TextRectCopy());
    ASSERT_NE(copy, shown);
    props.NameEdited("Pump");
    EXPECT_EQ(copy->Text, "Pump");
    EXPECT_EQ(shown->Text, " S ");  // the subsystem's own waits for OK
    EXPECT_EQ(told, 1);
    copy->Text = "custom";
    // The text no longer matches the previous name, so it is taken as the user's own and left
    // alone, and told stays at 1.
    props.NameEdited("Pump2");
    EXPECT_EQ(copy->Text, "custom");
    props.OwnCaption = true;
    // This makes the caption equal to the text without altering it. The next edit finds them equal
    // and carries the text along, which is the second call counted in told.
    props.CaptionEdited("custom");
    props.CaptionEdited("Title");
    EXPECT_EQ(copy->Text, "Title");
    EXPECT_EQ(told, 2);
  }
  looks.Drop(sub->SimpleDisp);
  sub->SimpleDisp = nullptr;
}

TEST_F(MacroBlockPropsTest, TextRectangleOnOkIsACopyAndALockedOneKeepsWhatTheSubsystemHas) {
  TLookEditFakes looks;
  TBlockSimpleDispParams* kept = looks.Make<TBlockSimpleDispParams>(1);
  sub->SimpleDisp = kept;
  sub->BlockData.Flags |= 0x4000;  // the model sets its text rectangle
  {
    TMacroBlockProps props(sub, false, nullptr, true);
    EXPECT_TRUE(props.TextRectLocked());
    EXPECT_EQ(props.Look, TMacroBlockProps::LookTextRect);
    ASSERT_TRUE(props.Apply());
    // Same pointer, not an equal copy: with the lock on, Apply leaves the subsystem's text
    // rectangle untouched.
    EXPECT_EQ(sub->SimpleDisp, kept);
  }
  looks.Drop(sub->SimpleDisp);
  sub->SimpleDisp = nullptr;
  {
    // Without one the subsystem gets the dialog's, as a copy of its own.
    TMacroBlockProps fresh(sub, false, nullptr, true);
    ASSERT_NE(fresh.TextRectCopy(), nullptr);
    EXPECT_EQ(TLookEditFakes::Of(fresh.TextRectCopy())->Number, 70);  // a new one
    fresh.ChooseLook(TMacroBlockProps::LookTextRect);
    ASSERT_TRUE(fresh.Apply());
    ASSERT_NE(sub->SimpleDisp, nullptr);
    EXPECT_NE(sub->SimpleDisp, fresh.TextRectCopy());
    // A copy's number is 100 higher than its source, so 170 is a copy of the dialog's own 70 and
    // each side has one to free.
    EXPECT_EQ(TLookEditFakes::Of(sub->SimpleDisp)->Number, 170);
  }
  looks.Drop(sub->SimpleDisp);
  sub->SimpleDisp = nullptr;
  // An empty list shows that the dialogs freed their copies as well.
  EXPECT_TRUE(looks.Live.empty());
}

TEST_F(MacroBlockPropsTest, UnlockedTextRectangleCountsAsChangedOnlyWhenItDiffers) {
  TLookEditFakes looks;
  sub->SimpleDisp = looks.Make<TBlockSimpleDispParams>(3);
  {
    TMacroBlockProps same(sub, false, nullptr, true);
    ASSERT_TRUE(same.Apply());
    EXPECT_FALSE(same.LookChanged());
    // 3 became 103 at opening and 203 on OK. The fake compares numbers modulo 100, so all three
    // count as the same look and LookChanged stays false.
    EXPECT_EQ(TLookEditFakes::Of(sub->SimpleDisp)->Number, 203);  // the copy's copy
  }
  {
    TMacroBlockProps changed(sub, false, nullptr, true);
    // The dialog's copy now ends in 4 while the subsystem has 203, so 4 against 3 is a difference.
    TLookEditFakes::Of(changed.TextRectCopy())->Number = 4;
    ASSERT_TRUE(changed.Apply());
    EXPECT_TRUE(changed.LookChanged());
  }
  looks.Drop(sub->SimpleDisp);
  sub->SimpleDisp = nullptr;
  EXPECT_TRUE(looks.Live.empty());
}

TEST_F(MacroBlockPropsTest, ReplacingAPictureIsAskedOnceAndARefusalGoesBack) {
  TLookEditFakes looks;
  sub->Picture = looks.Make<TGraphContainer>(5);
  {
    TMacroBlockProps props(sub, false, nullptr, true);
    looks.ConfirmDrop = false;
    props.ChooseLook(TMacroBlockProps::LookTextRect);
    EXPECT_EQ(props.Look, TMacroBlockProps::LookPicture);
    EXPECT_EQ(looks.DropQuestions, 1);
    looks.ConfirmDrop = true;
    props.ChooseLook(TMacroBlockProps::LookTextRect);
    EXPECT_EQ(props.Look, TMacroBlockProps::LookTextRect);
    props.ChooseLook(TMacroBlockProps::LookPicture);
    props.ChooseLook(TMacroBlockProps::LookTextRect);
    // One question was declined and one accepted. The consent lasts as long as the dialog, so
    // going back and forth adds none.
    EXPECT_EQ(looks.DropQuestions, 2);  // not again once agreed
  }
  looks.Drop(sub->Picture);
  sub->Picture = nullptr;
}

TEST_F(MacroBlockPropsTest, TheFirstSwitchToTheTextRectangleWithoutAPictureAllowsScaling) {
  TMacroBlockProps props(sub, false, nullptr, true);
  EXPECT_FALSE(props.Scalable);
  props.ChooseLook(TMacroBlockProps::LookTextRect);
  EXPECT_EQ(props.Look, TMacroBlockProps::LookTextRect);
  // Set by the choice itself, before any OK.
  EXPECT_TRUE(props.Scalable);
  EXPECT_TRUE(props.Controls.TextRectGroupVisible);
  EXPECT_TRUE(props.Controls.FixSizeEnabled);
}

TEST_F(MacroBlockPropsTest, WallpaperCopyIsAppliedOnlyOnOkAndABadFileKeepsIt) {
  QImage image(4, 3, QImage::Format_RGB32);
  image.fill(Qt::red);
  TMacroBlockProps props(sub, false, nullptr, true);
  ASSERT_TRUE(props.PasteWallpaper(image));
  EXPECT_EQ(sub->Wallpaper.Bitmap(), nullptr);
  // The failed load comes after a good paste, so the pasted picture is what must survive.
  EXPECT_FALSE(props.LoadWallpaper("/nonexistent/file.bmp"));
  ASSERT_EQ(PropsBoxes().Texts.size(), 1u);
  // A search with rfind at position 0 can match only at the start, so this checks the opening
  // words and leaves the rest of the message free.
  EXPECT_EQ(PropsBoxes().Texts[0].rfind("Неверный формат файла:\n", 0), 0u);
  ASSERT_NE(props.WallpaperCopy(), nullptr);
  EXPECT_TRUE(props.Controls.ClearWallpaperEnabled);
  ASSERT_TRUE(props.Apply());
  ASSERT_NE(sub->Wallpaper.Bitmap(), nullptr);
  EXPECT_EQ(sub->Wallpaper.Bitmap()->Image.size(), QSize(4, 3));
  TMacroBlockProps again(sub, false, nullptr, true);
  ASSERT_TRUE(again.ClearWallpaper());
  ASSERT_TRUE(again.Apply());
  EXPECT_EQ(sub->Wallpaper.Bitmap(), nullptr);
}

TEST_F(MacroBlockPropsTest, LayerChoiceComesFromTheParentsConfiguration) {
  const int32_t second = root.AddLayer("second", false, 0);
  TMacroBlockProps props(sub, false, nullptr, true);
  ASSERT_EQ(props.LayerIds.size(), 2u);
  EXPECT_EQ(props.LayerIds[static_cast<size_t>(props.LayerIndex)], sub->LayerId);
  // Looked up by id, so the test does not depend on the order in which the layers are listed.
  const auto it = std::find(props.LayerIds.begin(), props.LayerIds.end(), second);
  ASSERT_NE(it, props.LayerIds.end());
  props.LayerIndex = static_cast<int32_t>(it - props.LayerIds.begin());
  ASSERT_TRUE(props.Apply());
  EXPECT_EQ(sub->LayerId, second);
}

TEST_F(MacroBlockPropsTest, PictureCopyIsEditedClearedAndHandedOverOnOk) {
  int pictureStorage = 0;
  host.NewPic = reinterpret_cast<TGraphContainer*>(&pictureStorage);
  TMacroBlockProps props(sub, false, nullptr, true);
  EXPECT_FALSE(props.Controls.AnchorEnabled);
  // An empty result drops the copy, but ChangePicture still returns true: the return value alone
  // does not say that there is a picture.
  host.PictureKept = false;  // the editor left it empty
  ASSERT_TRUE(props.ChangePicture());
  EXPECT_EQ(props.PictureCopy(), nullptr);
  EXPECT_EQ(host.Log.back(), "edit Картинка: подсистема S");
  host.PictureKept = true;
  ASSERT_TRUE(props.ChangePicture());
  EXPECT_EQ(props.PictureCopy(), host.NewPic);
  EXPECT_TRUE(props.Controls.AnchorEnabled);
  EXPECT_TRUE(props.Controls.ClearPictureEnabled);
  PropsBoxes().Answer = 7;
  EXPECT_FALSE(props.ClearPicture());
  EXPECT_EQ(props.PictureCopy(), host.NewPic);
  EXPECT_EQ(sub->Picture, nullptr);  // nothing before OK
  ASSERT_TRUE(props.Apply());
  EXPECT_EQ(sub->Picture, host.NewPic);
  // OK hands the picture over instead of copying it. The dialog lets go of its pointer, so there
  // is a single owner afterwards.
  EXPECT_EQ(props.PictureCopy(), nullptr);
  // The picture is only the address of a local variable, so it is detached before the fixture
  // destroys the subsystem.
  sub->Picture = nullptr;
}

TEST(MacroBlockPropsPreview, PicturesReachingTheBoxShrinkAlongTheirLongerSide) {
  // A shrunk picture is fitted to the box less 5 on a side, that is 100 x 80: a width of 200 gives
  // 100 / 200 = 0.5 and a height of 85 gives 80 / 85. A picture with a zero side keeps zoom 1,
  // which avoids dividing by it.
  struct {
    int32_t boxW, boxH, picW, picH;
    double zoom;
  } cases[] = {{105, 85, 50, 40, 1.0},   {105, 85, 200, 40, 0.5},
               {105, 85, 40, 160, 0.5}, {105, 85, 105, 10, 100.0 / 105},
               {105, 85, 80, 85, 80.0 / 85}, {105, 85, 0, 10, 1.0}};
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(TMacroBlockProps::PreviewZoom(c.boxW, c.boxH, c.picW, c.picH), c.zoom)
        << c.picW << "x" << c.picH;
}

TEST(MacroBlockPropsHelp, TopicsFollowThePage) {
  EXPECT_EQ(TMacroBlockProps::HelpTopic(TMacroBlockProps::PageGeneral), "m_MacroBlockPropGen");
  EXPECT_EQ(TMacroBlockProps::HelpTopic(TMacroBlockProps::PageVars), "m_MacroBlockPropVar");
  EXPECT_EQ(TMacroBlockProps::HelpTopic(TMacroBlockProps::PageModel), "m_MacroBlockPropDll");
  EXPECT_EQ(TMacroBlockProps::HelpTopic(TMacroBlockProps::PageEditor),
            "m_MacroBlockPropEditor");
  EXPECT_EQ(TMacroBlockProps::HelpTopic(TMacroBlockProps::PageConnections),
            "m_MacroBlockPropOther");
  // The classes page has no topic of its own and gets the general one without a suffix.
  EXPECT_EQ(TMacroBlockProps::HelpTopic(TMacroBlockProps::PageClasses), "m_MacroBlockProp");
}

}  // namespace
