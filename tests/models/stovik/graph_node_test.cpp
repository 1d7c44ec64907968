// The position block and the debug block: the structure they accept, the
// functions positions answer, the setup window with its number checks and
// initial value, and the intensity window of an arc.

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "chain_functions.h"
#include "chain_global_data.h"
#include "chain_records.h"
#include "fake_host.h"
#include "graph_node.h"
#include "state_graph_scheme.h"

using namespace stovik;

extern "C" int32_t GraphNodeDebugPrint(int32_t mode, ZPX_BLOCKDATA* data, void* extra);

namespace {

constexpr size_t kPositionArea = 22;

// The block stores its data untyped, so this cast holds only for blocks that run GraphNode. The
// pointer is not checked here.
TGraphNode* PositionOf(TSchemeBlock* block) { return static_cast<TGraphNode*>(block->Data.BlockData); }

// Wraps the function number and the record in the message a block receives for a function call.
// The block gets the caller's record by pointer, so its answers are read from that same record
// afterwards. The return value is the block's own: 1 where it answered, 0 where it refused the
// record.
int32_t CallFunction(TSchemeBlock* block, int32_t function, void* record) {
  ZPX_FUNCTIONCALLDATA call{};
  call.Function = function;
  call.Data = record;
  return block->Call(ZPX_BFM_FUNCTIONCALL, &call);
}

// Size is how the block tells a complete record from a short one: 40 is answered, 32 is not. The
// other fields start at zero, so a nonzero field after a call was written by the block.
TPositionRecord PositionRecord(int32_t size) {
  TPositionRecord record{};
  record.Size = size;
  return record;
}

class StovikGraphNode : public ::testing::Test {
 protected:
  // The binding has to come before the first block is made, so a derived fixture calls this before
  // it builds its scheme.
  void SetUp() override { BindLibraryToFakeHost(); }
};

TEST_F(StovikGraphNode, TheStructureMustBeginWithTheNodesVariables) {
  const struct {
    const char* Signature;
    int32_t Answer;
  } cases[] = {{"{SSHHDD", 0}, {"{SSHHDDMDS", 0}, {"{SSHHD", 2}, {"{SSHHID", 2}, {"", 2}};
  ZPX_BLOCKDATA data{};
  for (const auto& c : cases)
    EXPECT_EQ(GraphNode(ZPX_BFM_VARCHECK, &data, const_cast<char*>(c.Signature)), c.Answer)
        << c.Signature;
}

TEST_F(StovikGraphNode, PositionsAnswerTheirParametersAndTakeValues) {
  TStateGraphScheme scheme;
  TSchemeBlock* node = scheme.Add(GraphNode, "P", kPositionArea);
  // The initial and current values differ, so an answer that mixed up the two fields would show.
  node->Set<double>(graph_node_var::Initial, 0.25);
  node->Set<double>(graph_node_var::Current, 0.5);
  EXPECT_EQ(CallFunction(node, ChainFn.IsPosition, nullptr), 1);

  TPositionRecord record = PositionRecord(40);
  ASSERT_EQ(CallFunction(node, ChainFn.GetParams, &record), 1);
  // The record held zeros before the call, so the 1 and the -1 are answers: a new position is
  // automatic and has no number yet.
  EXPECT_EQ(record.Automatic, 1);
  EXPECT_EQ(record.Number, -1);
  EXPECT_EQ(record.Value, 0.5);
  EXPECT_EQ(record.InitialValue, 0.25);
  // A short record is left unanswered.
  TPositionRecord shortRecord = PositionRecord(32);
  EXPECT_EQ(CallFunction(node, ChainFn.GetParams, &shortRecord), 0);
  EXPECT_EQ(CallFunction(node, ChainFn.SetCurrentValue, &shortRecord), 0);

  record = PositionRecord(40);
  record.Automatic = 0;
  record.Number = 4;
  // The call takes both fields of the record: the position stops being automatic and gets number
  // 4.
  ASSERT_EQ(CallFunction(node, ChainFn.SetPosNumber, &record), 1);
  EXPECT_FALSE(PositionOf(node)->AutoNum);
  EXPECT_EQ(PositionOf(node)->PosNum, 4);

  // The value already shown leaves Ready alone; another one sets it.
  record.Value = 0.5;
  EXPECT_EQ(CallFunction(node, ChainFn.SetCurrentValue, &record), 1);
  EXPECT_EQ(node->Get<uint8_t>(graph_node_var::Ready), 0);
  record.Value = 0.75;
  EXPECT_EQ(CallFunction(node, ChainFn.SetCurrentValue, &record), 1);
  EXPECT_EQ(node->Get<uint8_t>(graph_node_var::Ready), 1);
  EXPECT_EQ(node->Get<double>(graph_node_var::Current), 0.75);

  // A reset starts the current value from the initial one again.
  node->Call(ZPX_BFM_RESETCALC);
  // The 0.75 set above gives way to the 0.25 stored as the initial value at the start of the test.
  EXPECT_EQ(node->Get<double>(graph_node_var::Current), 0.25);
}

TEST_F(StovikGraphNode, TheShapeFollowsTheOutlineTheDrawingShows) {
  const struct {
    int32_t NodeShape, Shape;
  } cases[] = {{2, 2}, {1, 1}, {0, 1}, {7, 1}};
  TStateGraphScheme scheme;
  TSchemeBlock* node = scheme.Add(GraphNode, "P", kPositionArea);
  for (const auto& c : cases) {
    // The same block is asked each time while the shared drawing settings change under it, so the
    // shape has to be read at the call and not remembered from when the block was made.
    PositionOf(node)->GlobalData->Draw.NodeShape = c.NodeShape;
    EXPECT_EQ(CallFunction(node, ChainFn.GetShape, nullptr), c.Shape) << c.NodeShape;
  }
  // This must be set before the block is added: the position made earlier keeps its global data,
  // and only the new one is left with a null pointer.
  Host.NoParent = true;
  TSchemeBlock* unlinked = scheme.Add(GraphNode, "Alone", kPositionArea);
  EXPECT_EQ(PositionOf(unlinked)->GlobalData, nullptr);
  EXPECT_EQ(CallFunction(unlinked, ChainFn.GetShape, nullptr), 1);
  // Its setup says that it has no graph.
  EXPECT_EQ(unlinked->Call(ZPX_BFM_SETUP), 0);
  ASSERT_EQ(Host.Messages.size(), 1u);
  EXPECT_EQ(Host.Messages[0].Text, "Внутренняя ошибка: блок не связан с данными");
  EXPECT_EQ(Host.Messages[0].Flags, 16);
  Host.NoParent = false;
}

// Two positions in one graph. Other holds the fixed number 3; P, whose window is opened, is still
// automatic and has number 1. Tests change these numbers to create or avoid a conflict.
class StovikGraphNodeSetup : public StovikGraphNode {
 protected:
  void SetUp() override {
    StovikGraphNode::SetUp();
    scheme_ = std::make_unique<TStateGraphScheme>();
    other_ = scheme_->Add(GraphNode, "Other", kPositionArea);
    node_ = scheme_->Add(GraphNode, "P", kPositionArea);
    PositionOf(other_)->AutoNum = false;
    PositionOf(other_)->PosNum = 3;
    PositionOf(node_)->PosNum = 1;
    Host.FormAnswer = 1;
  }
  void TearDown() override { scheme_.reset(); }
  // Shows the window: the n-th show sets the fixed box and the number of
  // `numbers[n]`, and answers Cancel after the last.
  int32_t SetUpWithNumbers(const std::vector<int32_t>& numbers, const char* initial = "0.5") {
    // FormsShown already counts the current show, so the first one reads numbers[0]. With {3, 4}
    // the first show enters 3 and the second, after the refusal, enters 4. A test that opens the
    // window again must set FormsShown back to 0, or the index starts past the list.
    Host.OnShowModal = [numbers, initial](FakeObject* form) {
      const size_t shown = static_cast<size_t>(Host.FormsShown) - 1;
      // Cancelling once the list is used up also ends a setup that would otherwise refuse the last
      // number and show the window again and again.
      Host.FormAnswer = shown < numbers.size() ? 1 : 0;
      if (shown >= numbers.size()) return;
      form->Ints[{1, 2}] = 0;
      form->Ints[{2, 0}] = numbers[shown];
      form->Strs[{3, 0}] = initial;
    };
    return node_->Call(ZPX_BFM_SETUP);
  }
  std::unique_ptr<TStateGraphScheme> scheme_;
  TSchemeBlock *other_ = nullptr, *node_ = nullptr;
};

TEST_F(StovikGraphNodeSetup, AFixedNumberHeldByAnotherPositionIsRefused) {
  EXPECT_EQ(SetUpWithNumbers({3, 4}), 1);
  // Two shows prove that the refusal of 3 reopened the window instead of ending the setup.
  EXPECT_EQ(Host.FormsShown, 2);
  ASSERT_EQ(Host.Messages.size(), 1u);
  EXPECT_EQ(Host.Messages[0].Text, "Фиксированная позиция 3 уже есть в графе");
  EXPECT_EQ(Host.Messages[0].Caption, "Ошибка");
  EXPECT_EQ(Host.Messages[0].Flags, 48);
  EXPECT_FALSE(PositionOf(node_)->AutoNum);
  EXPECT_EQ(PositionOf(node_)->PosNum, 4);
}

TEST_F(StovikGraphNodeSetup, NumberZeroAndTheOwnNumberNeverConflict) {
  // Both positions end up fixed at 0 and no warning appears, so 0 may be held more than once.
  PositionOf(other_)->PosNum = 0;
  EXPECT_EQ(SetUpWithNumbers({0}), 1);
  EXPECT_TRUE(Host.Messages.empty());
  EXPECT_EQ(PositionOf(node_)->PosNum, 0);
  // Here both positions already hold 3. Entering the number the position has is no change and is
  // accepted, although Other holds it too.
  PositionOf(other_)->PosNum = 3;
  PositionOf(node_)->PosNum = 3;
  Host.FormsShown = 0;
  EXPECT_EQ(SetUpWithNumbers({3}), 1);
  EXPECT_TRUE(Host.Messages.empty());
}

TEST_F(StovikGraphNodeSetup, CancelKeepsTheNumberAndTheAutomaticBoxKeepsIt) {
  // With an empty list the very first show is cancelled. The setup answers 0, and no default text
  // is sent to the program.
  EXPECT_EQ(SetUpWithNumbers({}), 0);
  EXPECT_TRUE(PositionOf(node_)->AutoNum);
  EXPECT_EQ(PositionOf(node_)->PosNum, 1);
  EXPECT_TRUE(Host.DefaultTexts.empty());
  Host.FormsShown = 0;
  Host.OnShowModal = [](FakeObject* form) {
    form->Ints[{1, 2}] = 1;
    // The 9 is entered while the automatic box is set, so it is ignored and the number stays 1.
    form->Ints[{2, 0}] = 9;
  };
  // The callback of the cancelled setup left the answer at 0 and the new callback does not set it,
  // so it is restored here.
  Host.FormAnswer = 1;
  EXPECT_EQ(node_->Call(ZPX_BFM_SETUP), 1);
  EXPECT_TRUE(PositionOf(node_)->AutoNum);
  EXPECT_EQ(PositionOf(node_)->PosNum, 1);
}

TEST_F(StovikGraphNodeSetup, ANewInitialValueKeepsTheCurrentOneAfterARun) {
  for (bool started : {false, true}) {
    SCOPED_TRACE(started);
    Host.DefaultTexts.clear();
    Host.FormsShown = 0;
    Host.CalcNeverStarted = !started;
    // A value other than the new 0.5 is needed to tell a restored current value from an
    // overwritten one.
    node_->Set<double>(graph_node_var::Current, 0.125);
    Host.OnShowModal = [](FakeObject* form) {
      form->Ints[{1, 2}] = 1;
      form->Strs[{3, 0}] = "0.5";
    };
    // The program puts a new default into the variable's value.
    Host.OnDefaultText = [this](void*, int32_t index, const char*) {
      if (index == graph_node_var::IndexCurrent) node_->Set<double>(graph_node_var::Current, 0.5);
    };
    EXPECT_EQ(node_->Call(ZPX_BFM_SETUP), 1);
    using TDefault = std::tuple<void*, int32_t, std::string>;
    // Both defaults are sent in this order, whether or not a calculation has run.
    EXPECT_EQ(Host.DefaultTexts, (std::vector<TDefault>{{node_->Handle(), 4, "0.5"},
                                                         {node_->Handle(), 5, "0.5"}}));
    // After a run, the current value goes from 0.125 to 0.5 through the new default and is then
    // put back to 0.125. Before the first run the 0.5 stays.
    EXPECT_EQ(node_->Get<double>(graph_node_var::Current), started ? 0.125 : 0.5);
  }
}

TEST_F(StovikGraphNodeSetup, TheGeneralSettingsButtonHasTheLeaderApplyThem) {
  Host.OnShowModal = [](FakeObject* form) {
    // Pressing the button opens a second window inside the first, which enters this same callback
    // again. The caption tells them apart, and the return keeps the inner window from pressing the
    // button once more.
    if (Host.FormCaptions.back() == "Общие параметры") {
      form->Ints[{30001, 0}] = 0;  // squares
      return;
    }
    // The button opens the general settings, confirmed with a new shape.
    ZPX_FORMSERVFUNCDATA press{};
    press.Event = 2;
    press.CtrlId = 6;
    GraphNodeSetupCallback(form, &press);
    form->Ints[{1, 2}] = 1;
  };
  Host.FullBlockName.clear();
  // Commands queued while the blocks were made are dropped, so the first entry below comes from
  // this setup.
  Host.CommandDetails.clear();
  EXPECT_EQ(node_->Call(ZPX_BFM_SETUP), 1);
  TSubSystemGlobalData* data = PositionOf(node_)->GlobalData;
  // Confirming only stores the settings as edited and queues a command to the leader; the drawing
  // settings in use change when that command is carried out.
  EXPECT_TRUE(data->EditedFlag);
  EXPECT_EQ(data->Edited.Draw.NodeShape, 1);
  ASSERT_FALSE(Host.CommandDetails.empty());
  EXPECT_EQ(Host.CommandDetails[0].Code, 13);
  EXPECT_EQ(Host.CommandDetails[0].Value, 2);
  EXPECT_EQ(Host.CommandDetails[0].Text1, "Graph:Other");
  // The leader applies them as the queued command asks.
  ZPX_BLOCKDELAYEDCALLDATA command{};
  command.Flags = 2;
  other_->Call(ZPX_BFM_DELAYEDCALLCOMMAND, &command);
  EXPECT_FALSE(data->EditedFlag);
  EXPECT_EQ(data->Draw.NodeShape, 1);
  EXPECT_EQ(Host.ModifiedMarks, 1);
  EXPECT_EQ(Host.MuoCreated, 1);
}

TEST_F(StovikGraphNode, ArcIntensityIsEditedOnTheConnection) {
  TStateGraphScheme scheme;
  TSchemeBlock* a = scheme.Add(GraphNode, "A", kPositionArea);
  TSchemeBlock* b = scheme.Add(GraphNode, "B", kPositionArea);
  FakeConn conn;
  conn.Points.push_back({&a->Geometry, 0, 0, 'H', true});
  conn.Points.push_back({&b->Geometry, 0, 0, 'H', false});
  Host.Conns.push_back(&conn);
  void* handle = &conn;
  EXPECT_EQ(a->Call(ZPX_BFM_SUPPORTSCONNSETUP, &handle), 1);
  // One end of another type is enough to refuse the setup, so both ends must be 'H'.
  conn.Points[1].VarType = 'D';
  EXPECT_EQ(a->Call(ZPX_BFM_SUPPORTSCONNSETUP, &handle), 0);
  conn.Points[1].VarType = 'H';

  // In the first case -1 is warned about and the window returns, then 0.75 is stored and its text
  // shown. Intensities below 1e-12 are stored as 0 with flag 2 and a hidden "0". The last case
  // cancels at once and must leave the connection as it was.
  const struct {
    std::vector<double> Entered;  // one per show; the last show cancels after them
    int32_t Result;
    char Type;
    double Value;
    int32_t Flags;
    const char* Text;
    bool Shown;
    size_t Warnings;
  } cases[] = {
      {{-1.0, 0.75}, 1, 'D', 0.75, 0, "0.75", true, 1},
      {{1e-13}, 1, 'D', 0.0, 2, "0", false, 0},
      // No number is no intensity, as below 1e-12.
      {{std::numeric_limits<double>::quiet_NaN()}, 1, 'D', 0.0, 2, "0", false, 0},
      {{}, 0, 0, 0, 0, "", false, 0},
  };
  for (const auto& c : cases) {
    // The previous case left its type, value and flags on the connection; without clearing them
    // the cancelled case could not show that nothing is written.
    conn.ValueType = 0;
    conn.ValueDouble = 0;
    conn.ValueFlags = 0;
    conn.Text.clear();
    conn.TextShown = false;
    Host.Messages.clear();
    Host.FormsShown = 0;
    Host.OnShowModal = [&c](FakeObject* form) {
      const size_t shown = static_cast<size_t>(Host.FormsShown) - 1;
      Host.FormAnswer = shown < c.Entered.size() ? 1 : 0;
      if (shown < c.Entered.size()) form->Doubles[{1, 0}] = c.Entered[shown];
    };
    EXPECT_EQ(a->Call(ZPX_BFM_CONNSETUP, &handle), c.Result);
    EXPECT_EQ(conn.ValueType, c.Type);
    EXPECT_EQ(conn.ValueDouble, c.Value);
    EXPECT_EQ(conn.ValueFlags, c.Flags);
    EXPECT_EQ(conn.Text, c.Text);
    EXPECT_EQ(conn.TextShown, c.Shown);
    ASSERT_EQ(Host.Messages.size(), c.Warnings);
    if (c.Warnings) {
      EXPECT_EQ(Host.Messages[0].Text, "Значение интенсивности не может быть отрицательным");
    }
  }
  // The host holds a plain pointer to a local connection, which is destroyed before the scheme, so
  // it must be dropped first.
  Host.Conns.clear();
}

TEST_F(StovikGraphNode, TheDebugBlockShowsTheListingOnSetupAndClick) {
  TStateGraphScheme scheme;
  scheme.Add(GraphNode, "P", kPositionArea);
  ZPX_BLOCKDATA debug{};
  // Three calls but two messages: setup and a mouse press each show the listing, while the model
  // call shows nothing. All three answer 0.
  for (int32_t mode : {int32_t{ZPX_BFM_SETUP}, int32_t{ZPX_BFM_MOUSEDOWN}, int32_t{ZPX_BFM_MODEL}}) {
    EXPECT_EQ(GraphNodeDebugPrint(mode, &debug, nullptr), 0);
  }
  ASSERT_EQ(Host.Messages.size(), 2u);
  EXPECT_NE(Host.Messages[0].Text.find("-- Nodes ------"), std::string::npos);
  EXPECT_EQ(Host.Messages[0].Caption, "");
  EXPECT_EQ(Host.Messages[0].Flags, 0);
}

}  // namespace
