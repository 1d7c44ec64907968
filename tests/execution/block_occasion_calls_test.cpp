// A block's calls to its model by occasion: one row per mode with the
// record the model receives and what the caller gets back.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cstring>
#include <functional>
#include <string>

#include "connections/block_conn_calls.h"
#include "connections/conn_model_texts.h"
#include "engine_test_support.h"
#include "execution/block_call_stack.h"
#include "execution/block_mode_calls.h"
#include "foundation/installed_slot.h"
#include "model_api/zpx_block_records.h"
#include "model_api/zpx_call_modes.h"
#include "model_api/zpx_conn_records.h"
#include "model_api/zpx_event_records.h"
#include "scheme/connection.h"
#include "scheme/macro_block.h"
#include "scheme/subsystem_refresh_hooks.h"
#include "tests/common/control_update_recorder.h"
#include "variables/builtin_var_kinds.h"
#include "variables/var.h"
#include "variables/var_factory.h"

namespace {

// Exercises the BlockCall functions against a test model: a test builds a small scheme, attaches
// the model, installs a lambda in TestModelBehaviour() and compares the mode, the record and the
// returned value. The table test gives a fresh TModeWorld to each row, while the later tests build
// their own schemes for trees, geometry or several calls in sequence. TestModelBehaviour(),
// ConnHintText(), ConnSetupMenuText() and StayInEditRequests() are state shared between calls, so
// texts and lists must be emptied and the lambda taken out before the locals it captures go.
constexpr int32_t kCleanup = 1;

// A connection that counts its error checks and shows its busy flag.
class TCountingConnection : public TConnection {
 public:
  using TConnection::TConnection;
  // Replaces the connection's own check by a count and reports no errors, so Checks shows whether
  // a setup call asked for the check.
  int32_t CheckErrors() override {
    ++Checks;
    return 0;
  }
  int Checks = 0;
};

// Installs itself as the receiver of the block call notices through installed_ and keeps each
// notified pointer in order of arrival. The pointers are not owned.
class TRecordingNotices : public TBlockCallNotices {
 public:
  TInstallScope<TBlockCallNotices*> installed_{InstallBlockCallNotices, this};
  void RootReset(TMacroBlock* root) override { Resets.push_back(root); }
  void BlockRectChanged(TBlock* block) override { Changed.push_back(block); }
  std::vector<TMacroBlock*> Resets;
  std::vector<TBlock*> Changed;
};

struct TModeWorld {
  // Declared before root, so it is built first and destroyed last: a notice sent while the scheme
  // is built or torn down still finds a live receiver.
  TRecordingNotices notices;
  TMacroBlock root{nullptr, "root", false};
  TBlock* block = nullptr;
  TCountingConnection* connection = nullptr;
  QImage image{4, 4, QImage::Format_ARGB32};
  // Must follow image: members are destroyed in reverse order, and a QPainter has to end before
  // its paint device goes.
  QPainter painter{&image};
  // Rows use only the address of this and of parameter, to see that the very pointer given by the
  // caller reaches the model.
  int timerHandle = 0;
  int parameter = 0;
  ZPX_PANDESCRIPTION panel{};
  ZPX_CONNSETUPDATA setup{};
  ZPX_KEYDATA key{};
  ZPX_STARTSTOPDATA startStop{};
  std::string text;       // a text result
  uint32_t connFlagsSeen = 0;
  QPainter* canvasSeen = nullptr;

  TModeWorld() {
    block = new TBlock(&root, "B");
    AttachTestModel(*block);
    connection = new TCountingConnection(&root);
    panel.servSize = 160;
    // The key down row looks for this value in the record the model receives.
    key.KeyCode = 65;
    startStop.FirstStart = 1;
  }
};

// One row is one call. Prepare alters the world, Invoke makes the call, Seen looks at the record
// while the model is running, and Invoke's result is compared with Expected. Answer and Expected
// differ where the caller reduces the answer: "example shown" answers 3 and yields 1, whereas a
// remote message hands its 42 through unchanged.
struct TModeCase {
  const char* Name;
  int32_t Mode;                                        // -1: the model is not called
  int32_t Answer;                                      // the model's answer
  std::function<void(TModeWorld&)> Prepare;            // may be empty
  // Calls without a result return a plain 0 here, so for those rows the mode and the record carry
  // the test, not Expected.
  std::function<int64_t(TModeWorld&)> Invoke;          // the caller's result
  std::function<void(TModeWorld&, void*)> Seen;        // record check inside the call
  int64_t Expected;
};

void NoPrep(TModeWorld&) {}

}  // namespace

// Rows with mode -1 show what keeps the model from being called, such as a flag, a refused model,
// no model function or no connection. Most of them still give a nonzero Answer, so a result of 0
// or -1 can't have come from the model.
TEST(BlockOccasionCallsTest, EveryModeGetsItsRecordAndAnswers) {
  const TModeCase cases[] = {
      {"key down taken", ZPX_BFM_KEYDOWN, 1, NoPrep,
       [](TModeWorld& w) { return BlockCallModelMode(w.block, ZPX_BFM_KEYDOWN, w.key); },
       [](TModeWorld&, void* r) { EXPECT_EQ(static_cast<ZPX_KEYDATA*>(r)->KeyCode, 65); }, 1},
      {"window key up not taken", ZPX_BFM_WINDOWKEYUP, 0, NoPrep,
       [](TModeWorld& w) { return BlockCallModelMode(w.block, ZPX_BFM_WINDOWKEYUP, w.key); },
       nullptr, 0},
      {"keys off by flag 0x20", -1, 1,
       [](TModeWorld& w) { w.block->BlockData.Flags |= 0x20; },
       [](TModeWorld& w) { return BlockCallModelMode(w.block, ZPX_BFM_KEYDOWN, w.key); },
       nullptr, 0},
      {"rename, even refused", ZPX_BFM_RENAME, 0,
       [](TModeWorld& w) { w.block->ModelState = 1; },
       [](TModeWorld& w) { BlockCallRename(w.block, "Old"); return 0; },
       [](TModeWorld&, void* r) { EXPECT_STREQ(static_cast<const char*>(r), "Old"); }, 0},
      {"setup done", ZPX_BFM_SETUP, 1, NoPrep,
       [](TModeWorld& w) { return BlockCallSetup(w.block); },
       [](TModeWorld&, void* r) { EXPECT_EQ(r, nullptr); }, 1},
      {"setup of a refused model", -1, 1, [](TModeWorld& w) { w.block->ModelState = 1; },
       [](TModeWorld& w) { return BlockCallSetup(w.block); }, nullptr, 0},
      {"setup of a refused model allowed by 0x200", ZPX_BFM_SETUP, 1,
       [](TModeWorld& w) {
         // State 1 is the refused model. The row above shows that setup then returns 0 without a
         // call; rename reaches the model even in this state.
         w.block->ModelState = 1;
         // The bit is added with |= so that the block's other flags stay as they are.
         w.block->BlockData.Flags |= 0x200;
       },
       [](TModeWorld& w) { return BlockCallSetup(w.block); }, nullptr, 1},
      {"remote message", ZPX_BFM_REMOTEMSG, 42, NoPrep,
       [](TModeWorld& w) { return BlockCallRemoteMsg(w.block, "go", 7, "ctl"); },
       [](TModeWorld&, void* r) {
         // The record arrives as an untyped pointer; the cast is right only for this row's mode.
         auto* m = static_cast<ZPX_REMOTEMSGDATA*>(r);
         EXPECT_STREQ(m->StringA, "go");
         // Wrapping the text compares its characters. Bare pointers would be compared by address,
         // and EXPECT_STREQ takes only char and wchar_t strings.
         EXPECT_EQ(std::u16string(m->StringW), u"go");
         EXPECT_EQ(m->Value, 7);
         EXPECT_STREQ(m->ControllerNameA, "ctl");
         EXPECT_EQ(std::u16string(m->ControllerNameW), u"ctl");
       },
       42},
      {"remote message without a model", -1, 42,
       [](TModeWorld& w) { w.block->ModelFunc = nullptr; },
       [](TModeWorld& w) { return BlockCallRemoteMsg(w.block, "go", 7, "ctl"); }, nullptr, -1},
      {"resized, model asked", ZPX_BFM_RESIZED, 0, NoPrep,
       [](TModeWorld& w) {
         // The result is the number of rectangle notices, not a model answer: one notice is
         // expected here and in the next row.
         BlockCallResized(w.block, true);
         return static_cast<int64_t>(w.notices.Changed.size());
       },
       nullptr, 1},
      {"resized, model not asked", -1, 0, NoPrep,
       [](TModeWorld& w) {
         // With false the model is left out, yet the rectangle notice still comes.
         BlockCallResized(w.block, false);
         return static_cast<int64_t>(w.notices.Changed.size());
       },
       nullptr, 1},
      {"reset", ZPX_BFM_RESETCALC, 0, NoPrep,
       [](TModeWorld& w) { BlockCallResetCalc(w.block); return 0; },
       [](TModeWorld&, void* r) { EXPECT_EQ(r, nullptr); }, 0},
      {"edit mode", ZPX_BFM_EDITMODE, 0, NoPrep,
       [](TModeWorld& w) { BlockCallEditMode(w.block, true); return 0; }, nullptr, 0},
      {"calculation mode", ZPX_BFM_CALCMODE, 0, NoPrep,
       [](TModeWorld& w) { BlockCallEditMode(w.block, false); return 0; }, nullptr, 0},
      {"leaving edit mode, model answer", ZPX_BFM_LEAVINGEDITMODE, 1, NoPrep,
       [](TModeWorld& w) { return BlockCallLeavingEditMode(w.block); }, nullptr, 1},
      {"leaving edit mode, raised answer wins", ZPX_BFM_LEAVINGEDITMODE, 0, NoPrep,
       [](TModeWorld& w) { return BlockCallLeavingEditMode(w.block); },
       [](TModeWorld&, void*) {
         // The larger raised answer must survive: 2 followed by 1 gives 2, and the 0 the model
         // then returns does not replace it.
         RaiseLeaveEditAnswer(2);
         RaiseLeaveEditAnswer(1);
       },
       2},
      {"help shown", ZPX_BFM_HELP, 1, NoPrep,
       [](TModeWorld& w) { return BlockCallHelp(w.block); }, nullptr, 1},
      {"help not shown", ZPX_BFM_HELP, 0, NoPrep,
       [](TModeWorld& w) { return BlockCallHelp(w.block); }, nullptr, 0},
      {"example shown", ZPX_BFM_SHOWEXAMPLE, 3, NoPrep,
       [](TModeWorld& w) { return BlockCallShowExample(w.block); }, nullptr, 1},
      {"global parameter", ZPX_BFM_GLOBALPARAMCHANGE, 0, NoPrep,
       [](TModeWorld& w) { BlockCallGlobalParamChange(w.block, &w.parameter); return 0; },
       [](TModeWorld& w, void* r) { EXPECT_EQ(r, &w.parameter); }, 0},
      {"dynamic variable change", ZPX_BFM_DYNVARCHANGE, 0, NoPrep,
       [](TModeWorld& w) { w.block->CallDynVarChange(&w.parameter); return 0; },
       [](TModeWorld& w, void* r) { EXPECT_EQ(r, &w.parameter); }, 0},
      {"shared memory change", ZPX_BFM_SHAREDMEMCHANGE, 0, NoPrep,
       [](TModeWorld& w) { w.block->CallSharedMemChange(&w.timerHandle); return 0; },
       [](TModeWorld& w, void* r) { EXPECT_EQ(r, &w.timerHandle); }, 0},
      {"delayed command", ZPX_BFM_DELAYEDCALLCOMMAND, 0, NoPrep,
       [](TModeWorld& w) { BlockCallDelayedCommand(w.block, 13, "Über"); return 0; },
       [](TModeWorld&, void* r) {
         // The command number 13 passed by the caller arrives in Flags, next to the text in both
         // encodings.
         auto* d = static_cast<ZPX_BLOCKDELAYEDCALLDATA*>(r);
         EXPECT_EQ(d->Flags, 13);
         EXPECT_STREQ(d->TextA, "Über");
         // The umlaut tests a real conversion: it is two bytes in UTF-8 but a single UTF-16 unit,
         // so widening byte by byte would fail here.
         EXPECT_EQ(std::u16string(d->TextW), u"Über");
       },
       0},
      {"connection setup supported", ZPX_BFM_SUPPORTSCONNSETUP, 1,
       [](TModeWorld&) { ConnSetupMenuText() = "stale"; },
       [](TModeWorld& w) {
         return BlockCallConnSetup(w.block, w.connection, ZPX_BFM_SUPPORTSCONNSETUP, w.setup);
       },
       [](TModeWorld& w, void* r) {
         // The model works on the caller's own record, not on a copy, so what it writes there is
         // visible to the caller.
         EXPECT_EQ(r, &w.setup);
         // Prepare left "stale" in the shared text. It has to be gone before the model runs, or an
         // old menu text would pass for this model's answer.
         EXPECT_TRUE(ConnSetupMenuText().empty());
         w.connFlagsSeen = w.connection->Flags;
       },
       1},
      {"connection setup run", ZPX_BFM_CONNSETUP, 1, NoPrep,
       [](TModeWorld& w) {
         const bool done = BlockCallConnSetup(w.block, w.connection, ZPX_BFM_CONNSETUP, w.setup);
         // An accepted setup is followed by exactly one error check; the refused setup in the next
         // row expects none.
         EXPECT_EQ(w.connection->Checks, 1);
         // Seen finds 0x4 set while the model is running; after the call it must be off again.
         EXPECT_EQ(w.connection->Flags & 0x4, 0u);
         return done;
       },
       [](TModeWorld& w, void*) { EXPECT_TRUE(w.connection->Flags & 0x4); }, 1},
      {"connection setup refused", ZPX_BFM_CONNSETUP, 0, NoPrep,
       [](TModeWorld& w) {
         const bool done = BlockCallConnSetup(w.block, w.connection, ZPX_BFM_CONNSETUP, w.setup);
         EXPECT_EQ(w.connection->Checks, 0);
         return done;
       },
       nullptr, 0},
      {"connection setup without a connection", -1, 1, NoPrep,
       [](TModeWorld& w) {
         // The null connection ends the call before the model, so the result is 0 although the
         // model would answer 1.
         return BlockCallConnSetup(w.block, nullptr, ZPX_BFM_CONNSETUP, w.setup);
       },
       nullptr, 0},
      {"connection hint with text", ZPX_BFM_CONNHINT, 1, NoPrep,
       [](TModeWorld& w) {
         // The hint needs both an answer and a text: the row after this one answers 1 but sets no
         // text, and gets 0 because "stale" was emptied before the call.
         const bool shown = BlockCallConnHint(w.block, w.connection, w.setup, w.text);
         EXPECT_EQ(w.text, "over the wire");
         EXPECT_EQ(w.connection->Flags & 0x4, 0u);
         return shown;
       },
       [](TModeWorld& w, void*) {
         EXPECT_TRUE(w.connection->Flags & 0x4);
         // The text travels through the shared ConnHintText() rather than the record, and must
         // turn up in w.text.
         ConnHintText() = "over the wire";
       },
       1},
      {"connection hint answered without text", ZPX_BFM_CONNHINT, 1,
       [](TModeWorld&) { ConnHintText() = "stale"; },
       [](TModeWorld& w) { return BlockCallConnHint(w.block, w.connection, w.setup, w.text); },
       nullptr, 0},
  };
  for (const TModeCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Declared before world, so the engine scope is still there while the scheme is destroyed.
    TEngineTestScope scope;
    TModeWorld world;
    // Runs before the lambda is installed, so nothing Prepare causes gets into modes. The test for
    // an empty function matters because calling one throws.
    if (c.Prepare) c.Prepare(world);
    std::vector<int32_t> modes;
    TestModelBehaviour() = [&](int32_t mode, ZPX_BLOCKDATA*, void* record) -> int32_t {
      // Cleanup calls are answered but not recorded, since a row lists only the call under test.
      if (mode == kCleanup) return 0;
      modes.push_back(mode);
      if (c.Seen) c.Seen(world, record);
      return c.Answer;
    };
    EXPECT_EQ(c.Invoke(world), c.Expected);
    // Comparing the whole list catches a repeated call as well as a missing or wrong one.
    if (c.Mode < 0) EXPECT_TRUE(modes.empty());
    else EXPECT_EQ(modes, std::vector<int32_t>{c.Mode});
    // The lambda refers to modes, which is destroyed before world. It is taken out here so that
    // tearing down the scheme can't reach it.
    TestModelBehaviour() = nullptr;
  }
}

TEST(BlockOccasionCallsTest, RedrawRequestFollowsTheModel) {
  // A model that leaves bit 0x1 set marks the parent for a redraw; one that
  // clears it does not.
  for (bool clears : {false, true}) {
    SCOPED_TRACE(clears);
    TEngineTestScope scope;
    TMacroBlock root(nullptr, "root", false);
    TBlock* block = new TBlock(&root, "B");
    AttachTestModel(*block);
    TestModelBehaviour() = [&](int32_t, ZPX_BLOCKDATA* data, void*) -> int32_t {
      // Holds on entry to each call, even after the previous one cleared the bit, so the caller
      // has to set it anew every time.
      EXPECT_TRUE(data->Flags & 0x1);
      // The mask removes this one bit and keeps the others.
      if (clears) data->Flags &= ~0x1u;
      return 0;
    };
    for (int call = 0; call < 3; ++call) {
      // Reset before each call, or a mark left by the first would hide a missing one in the
      // second.
      root.RefreshMark = false;
      if (call == 0) BlockCallRemoteMsg(block, "", 0, "");
      if (call == 1) BlockCallGlobalParamChange(block, nullptr);
      if (call == 2) block->CallDynVarChange(nullptr);
      EXPECT_EQ(root.RefreshMark, !clears) << call;
    }
    TestModelBehaviour() = nullptr;
  }
}

TEST(BlockOccasionCallsTest, PopupHintGivesTextTimeoutsAndZone) {
  TEngineTestScope scope;
  TMacroBlock root(nullptr, "root", false);
  // Reaches the model as a whole percentage: 2.0 becomes IntZoom 200.
  root.Zoom = 2.0;
  TBlock* block = new TBlock(&root, "B");
  AttachTestModel(*block);
  TBlockCallGeometry geometry;
  geometry.BlockX = 100;
  geometry.BlockY = 50;
  // Left, top, width and height, as the zone checks below show: top 40 and height 30 give a bottom
  // of 70.
  geometry.Rect = TERect(90, 40, 20, 30);
  THintRequest request;
  request.Geometry = &geometry;
  request.X = 95;
  request.Y = 45;
  request.ReshowTimeout = 100;
  request.HideTimeout = 2000;
  request.Text = "old";
  // This and setText are captured by reference, so the later steps change the model's behaviour
  // without installing a new lambda.
  int32_t answer = 0;
  bool setText = true;
  ZPX_POPUPHINTDATA seen{};
  TestModelBehaviour() = [&](int32_t mode, ZPX_BLOCKDATA*, void* record) -> int32_t {
    if (mode == kCleanup) return 0;
    EXPECT_EQ(mode, ZPX_BFM_POPUPHINT);
    auto* r = static_cast<ZPX_POPUPHINTDATA*>(record);
    // Copied before the writes below, so seen keeps the values the caller filled in.
    seen = *r;
    EXPECT_TRUE(ConnHintText().empty());
    if (setText) ConnHintText() = "value 3";
    r->HideTimeout = 60000;
    // Only the left edge and width are changed; top and height keep the block's values. The
    // resulting zone runs from 92 to 92 + 4 = 96 and from 40 to 40 + 30 = 70.
    r->HZLeft = 92;
    r->HZWidth = 4;
    return answer;
  };
  // Without the option "hint" the model is not asked.
  EXPECT_FALSE(BlockCallPopupHint(block, request));
  EXPECT_TRUE(request.Text.empty());
  // Still zero although the request has X 95, so the model was not called.
  EXPECT_EQ(seen.x, 0);

  block->ModelFlags = bmHint;
  ASSERT_TRUE(BlockCallPopupHint(block, request));
  EXPECT_EQ(seen.x, 95);
  EXPECT_EQ(seen.BlockX, 100);
  EXPECT_EQ(seen.HZTop, 40);   // the zone starts as the block's rectangle
  EXPECT_EQ(seen.HZHeight, 30);
  EXPECT_EQ(seen.IntZoom, 200);
  EXPECT_EQ(seen.ReshowTimeout, 100);
  EXPECT_EQ(request.Text, "value 3");
  EXPECT_EQ(request.HideTimeout, 60000);
  EXPECT_EQ(request.Zone.Left, 92);
  EXPECT_EQ(request.Zone.Right, 96);   // one past the zone
  EXPECT_EQ(request.Zone.Top, 40);
  EXPECT_EQ(request.Zone.Bottom, 70);

  // Answered 0 without a text: a hint, but no text and the time-outs kept.
  setText = false;
  // The model writes 60000 again, so a remaining 5 proves that time-outs are taken over only along
  // with a text.
  request.HideTimeout = 5;
  EXPECT_TRUE(BlockCallPopupHint(block, request));
  EXPECT_TRUE(request.Text.empty());
  EXPECT_EQ(request.HideTimeout, 5);

  // Any other answer: no hint, the caller's text emptied.
  setText = true;
  // For this mode 0 means yes. With 1 even the "value 3" the model sets is dropped.
  answer = 1;
  request.Text = "old";
  EXPECT_FALSE(BlockCallPopupHint(block, request));
  EXPECT_TRUE(request.Text.empty());
  TestModelBehaviour() = nullptr;
}

TEST(BlockOccasionCallsTest, ResetRestoresDefaultsEvenForARefusedModel) {
  RegisterBuiltInVarKinds();
  struct TCase {
    const char* Name;
    uint8_t State;
    uint32_t Flags;
    bool Called;
    bool Reset;
  };
  const TCase cases[] = {
      {"working model", 2, 0, true, true},
      {"refused model", 1, 0, false, true},
      {"model keeps its values", 2, 0x20000000, true, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TEngineTestScope scope;
    TRecordingNotices notices;
    TMacroBlock root(nullptr, "root", false);
    TBlock* block = new TBlock(&root, "B");
    TVar* v = NewVarOfType('D', "", nullptr, false);
    v->Name.SetUtf8("x");
    block->AddVar(v);
    // Any value other than the default would do; a reset is recognised by the "5" being gone.
    block->SetVarValueTextByPath("x", "5");
    // Set in every row because the reset must lift the suspension even where the model is refused
    // or keeps its values.
    block->Options |= boCalcSuspended;
    AttachTestModel(*block);
    block->ModelState = c.State;
    block->BlockData.Flags = c.Flags;
    bool called = false;
    TestModelBehaviour() = [&](int32_t mode, ZPX_BLOCKDATA*, void*) -> int32_t {
      if (mode == ZPX_BFM_RESETCALC) called = true;
      return 0;
    };
    // Called on the root, so the test also covers the way down to the block.
    BlockCallResetCalc(&root);
    EXPECT_EQ(called, c.Called);
    // Both sides are truth values: the "5" must remain exactly when the row expects no reset.
    EXPECT_EQ(block->GetVarValueTextByPath("x") == "5", !c.Reset);
    EXPECT_EQ(block->Options & boCalcSuspended, 0u);
    // Only the root marks the scheme as reset.
    EXPECT_EQ(notices.Resets, std::vector<TMacroBlock*>{&root});
    TestModelBehaviour() = nullptr;
  }
}

TEST(BlockOccasionCallsTest, SubsystemsPassRunCallsThroughTheirTree) {
  TEngineTestScope scope;
  TMacroBlock root(nullptr, "root", false);
  AttachTestModel(root);
  TMacroBlock* inner = new TMacroBlock(&root, "S", false);
  AttachTestModel(*inner);
  TBlock* a = new TBlock(inner, "A");
  AttachTestModel(*a);
  TBlock* b = new TBlock(&root, "Z");
  AttachTestModel(*b);
  std::vector<std::string> order;
  int32_t leaveAnswerOfA = 2;
  TestModelBehaviour() = [&](int32_t mode, ZPX_BLOCKDATA* data, void*) -> int32_t {
    if (mode == kCleanup) return 0;
    // Entries read "name:mode", so one list shows both the order of the visits and the call made.
    order.push_back(static_cast<TBlock*>(data->Block)->NameUtf8() + ":" + std::to_string(mode));
    if (mode == ZPX_BFM_LEAVINGEDITMODE) {
      const std::string name = static_cast<TBlock*>(data->Block)->NameUtf8();
      return name == "A" ? leaveAnswerOfA : name == "Z" ? 1 : 0;
    }
    return 0;
  };
  BlockCallGlobalParamChange(&root, nullptr);
  // Top down: a subsystem's own model is called before its contents.
  EXPECT_EQ(order, (std::vector<std::string>{"root:39", "S:39", "A:39", "Z:39"}));
  order.clear();
  BlockCallEditMode(&root, false);
  // Bottom up: the contents come first, so S follows A and the root is last.
  EXPECT_EQ(order, (std::vector<std::string>{"A:17", "S:17", "Z:17", "root:17"}));

  StayInEditRequests().clear();
  // The largest answer in the tree wins: A gives 2, Z gives 1, S and root give 0. With A at 0 the
  // next call yields 1.
  EXPECT_EQ(BlockCallLeavingEditMode(&root), 2);
  leaveAnswerOfA = 0;
  EXPECT_EQ(BlockCallLeavingEditMode(&root), 1);
  // Z answered 1 twice: listed once with its count.
  ASSERT_EQ(StayInEditRequests().size(), 1u);
  EXPECT_EQ(StayInEditRequests()[0].FullName, ":Z");
  EXPECT_EQ(StayInEditRequests()[0].Count, 2);
  StayInEditRequests().clear();
  TestModelBehaviour() = nullptr;
}


// A remote message to a subsystem's own model: its window's controls follow
// what the model did (a model block's message leaves its window alone).
TEST(BlockOccasionCallsTest, ARemoteMessageToASubsystemUpdatesItsWindowsControls) {
  TEngineTestScope scope;
  TControlUpdateRecorder hooks;
  static int token;
  // Only an address to compare; there is no window behind it, so it must not be dereferenced.
  auto* window = reinterpret_cast<TSysWinForm*>(&token);
  TMacroBlock root(nullptr, "root", false);
  auto* sub = new TMacroBlock(&root, "S", false);
  TBlock* block = new TBlock(&root, "B");
  AttachTestModel(*sub);
  AttachTestModel(*block);
  // Root and sub share the window, so an update wrongly made for the block's parent would show in
  // hooks.Updated.
  root.Window = window;
  sub->Window = window;
  TestModelBehaviour() = [](int32_t, ZPX_BLOCKDATA*, void*) -> int32_t { return 5; };
  EXPECT_EQ(BlockCallRemoteMsg(block, "go", 0, "ctl"), 5);
  EXPECT_TRUE(hooks.Updated.empty());
  EXPECT_EQ(BlockCallRemoteMsg(sub, "go", 0, "ctl"), 5);
  EXPECT_EQ(hooks.Updated, std::vector<TSysWinForm*>{window});
  TestModelBehaviour() = nullptr;
  // The pointers are taken out before root and sub are destroyed at the end of the scope.
  root.Window = nullptr;
  sub->Window = nullptr;
}
