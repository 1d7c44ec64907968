/*
 * Checks how a connection asks the models of the blocks at its ends for a hint, a popup and a
 * setup. A fixture joins one connection to three blocks, and a fake gate stands in for the models,
 * answering from a table and logging each call. The tests fill the table, call the connection and
 * compare the log, so they depend on the order of the ends and on the format of the log lines.
 * Later tests add a recording undo history and hint parameters.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "conn_test_support.h"
#include "connections/conn_edit_undo.h"
#include "connections/conn_external_params.h"
#include "connections/conn_hint_info.h"
#include "connections/conn_model_texts.h"
#include "connections/conn_setup_menu_caption.h"
#include "connections/plain_connection.h"
#include "foundation/installed_slot.h"
#include "scheme/macro_block.h"
#include "tests/common/fake_model_call_gate.h"
#include "tests/connections/fake_conn_edit_history.h"
#include "variables/builtin_var_kinds.h"
#include "variables/var.h"
#include "variables/var_factory.h"

namespace {

// Answers per (block, mode); records every call with the connection's
// asking flag at that moment.
struct TConnQueryModels {
  // The lambda captures this, so the object has to stay where it was built; a copied callback
  // would keep writing to the first object.
  TConnQueryModels() {
    Gate.Answer = [this](const TModelCall& call) {
      int32_t answer = 0;
      auto* record = static_cast<ZPX_CONNSETUPDATA*>(call.Record);
      if (OnCall) OnCall(record);
      auto* connection = static_cast<TPlainConnection*>(record->Conn);
      // A log line is block, mode, a plus while cfAsking is set, and the variable number: R asked
      // with 402 through its second variable gives "R:402+:1".
      Calls.push_back(call.Block->NameUtf8() + ":" + std::to_string(call.Mode) +
                      ((connection->Flags & cfAsking) ? "+" : "") + ":" +
                      std::to_string(record->VarNum));
      const auto found = Answers.find({call.Block->NameUtf8(), call.Mode});
      answer = found == Answers.end() ? 0 : found->second;
      // The hint travels through the shared ConnHintText() and not through the record, and is
      // written only with a nonzero answer.
      if (answer && call.Mode == 402) ConnHintText() = "hint of " + call.Block->NameUtf8();
      return answer;
    };
  }
  TFakeModelCallGate Gate;
  std::map<std::pair<std::string, int32_t>, int32_t> Answers;
  std::vector<std::string> Calls;
  std::function<void(ZPX_CONNSETUPDATA*)> OnCall;
};

struct TQueryFixture {
  TMacroBlock root{nullptr, "root", false};
  TPlainConnection* c = new TPlainConnection(&root);

  TQueryFixture() {
    RegisterBuiltInVarKinds();
    for (const char* name : {"P", "Q", "R"}) {
      TBlock* block = NewModelBlock(&root, name);
      for (const auto& [var, dir] : {std::pair{"y", 'o'}, std::pair{"u", 'i'}}) {
        TVar* v = NewVarOfType('D', "", nullptr, false);
        v->Name.SetUtf8(var);
        v->SetDirLetter(static_cast<uint8_t>(dir));
        block->AddVar(v);
      }
    }
    // The order of the points is the order in which the models are asked: P, then R, then Q. Q
    // appears twice, first with a variable it lacks, so it is reached only through the last end.
    for (auto [block, var, input] : {std::tuple{"P", "y", false}, std::tuple{"Q", "nope", true},
                                     std::tuple{"R", "u", true}, std::tuple{"Q", "u", true}}) {
      c->Points.push_back(BlockEnd(block, var, input));
    }
    c->CompileLinks(false);
  }
};

TEST(ConnModelQueries, HintComesFromTheFirstAnsweringBoundEnd) {
  TQueryFixture f;
  TConnQueryModels gate;
  gate.Answers[{"R", 402}] = 1;
  gate.Answers[{"Q", 402}] = 1;
  ZPX_CONNSETUPDATA record;
  f.c->PrepareSetupRecord(record);
  std::string text;
  ASSERT_TRUE(f.c->AskModelHint(text, record));
  EXPECT_EQ(text, "hint of R");
  // Q's end without a variable is skipped; the flag is set only during the call.
  EXPECT_EQ(gate.Calls, (std::vector<std::string>{"P:402+:0", "R:402+:1"}));
  EXPECT_EQ(f.c->Flags & cfAsking, 0u);

  gate.Answers.clear();
  EXPECT_FALSE(f.c->AskModelHint(text, record));
  EXPECT_EQ(text, "hint of R");  // left as it was
}

TEST(ConnModelQueries, PopupStopsAtTheFirstTakingModel) {
  TQueryFixture f;
  TConnQueryModels gate;
  EXPECT_FALSE(f.c->ShowModelPopup());
  // All three bound ends are asked when none takes the popup; Q's end on "nope" adds no fourth
  // call.
  EXPECT_EQ(gate.Calls.size(), 3u);
  gate.Calls.clear();
  gate.Answers[{"P", 403}] = 1;
  EXPECT_TRUE(f.c->ShowModelPopup());
  // There is no plus here: unlike the hint, the popup call is made without cfAsking.
  EXPECT_EQ(gate.Calls, std::vector<std::string>{"P:403:0"});
}

TEST(ConnModelQueries, SetupCaptionIsEmptiedBeforeEveryAsk) {
  TQueryFixture f;
  TConnQueryModels gate;
  gate.Answers[{"R", 400}] = 1;
  std::vector<std::string> seen;
  // P names the item but does not offer a setup; R offers one silently.
  gate.OnCall = [&](ZPX_CONNSETUPDATA*) {
    // The caption is read before it is changed, so seen holds what each model found on being
    // asked. P leaves a text and answers 0, and R must still find an empty one.
    seen.push_back(ConnSetupMenuCaption());
    if (seen.size() == 1) SetConnSetupMenuCaption("P's setup");
  };
  SetConnSetupMenuCaption("left over");
  int32_t changed = -1;
  EXPECT_EQ(f.c->ModelSetup(false, changed), f.root.FindBlockByName("R"));
  EXPECT_EQ(seen, (std::vector<std::string>{"", ""}));
  EXPECT_EQ(ConnSetupMenuCaption(), "");
}

TEST(ConnModelQueries, SetupFindsRunsOrRefuses) {
  TQueryFixture f;
  TConnQueryModels gate;
  gate.Answers[{"R", 400}] = 1;
  gate.Answers[{"Q", 400}] = 1;
  int32_t changed = -1;
  EXPECT_EQ(f.c->ModelSetup(false, changed), f.root.FindBlockByName("R"));
  EXPECT_EQ(changed, 0);

  gate.Calls.clear();
  EXPECT_EQ(f.c->ModelSetup(true, changed), nullptr);  // the setup answered 0
  EXPECT_EQ(changed, 0);
  // A refused setup is the last call, so no check with mode 405 follows it.
  EXPECT_EQ(gate.Calls.back(), "R:401+:1");

  gate.Answers[{"R", 401}] = 1;
  gate.Calls.clear();
  EXPECT_EQ(f.c->ModelSetup(true, changed), f.root.FindBlockByName("R"));
  EXPECT_EQ(changed, 1);
  // The errors are checked again after a setup that ran.
  ASSERT_GE(gate.Calls.size(), 4u);
  // Entries 0 and 1 are the mode 400 questions to P, which declines, and to R, which offers; the
  // setup itself is the third call.
  EXPECT_EQ(gate.Calls[2], "R:401+:1");
  // Six characters leave out the variable number but still show that cfAsking is off, since a plus
  // would stand before the second colon.
  EXPECT_EQ(gate.Calls[3].substr(0, 6), "P:405:");

  gate.Answers.clear();
  EXPECT_EQ(f.c->ModelSetup(false, changed), nullptr);
}

// A history that writes down what it is asked to do: each record its
// beginning, its state after and its end, each step its adding.
class TTestUndoHistory : public TFakeConnEditHistory {
 public:
  // The destructor logs too, so a dropped operation can be told from one the history keeps. The
  // log is held by reference and must outlive the operation.
  class TOp : public TConnEditUndo {
   public:
    explicit TOp(std::vector<std::string>& log) : log_(log) {}
    ~TOp() override { log_.push_back("freed"); }
    void StoreAfter() override { log_.push_back("after"); }

   private:
    std::vector<std::string>& log_;
  };
  TTestUndoHistory() {
    MakeRecord = [this](TMacroBlock* subsystem, int32_t runtimeId) {
      Log.push_back("before " + std::to_string(runtimeId) +
                    (subsystem ? " in " + subsystem->NameUtf8() : ""));
      return std::make_unique<TOp>(Log);
    };
    OnAdd = [this](TConnEditUndo&) { Log.push_back("added"); };
  }
};

// Fills the value field that belongs to the type letter. The numbers go through std::stoi and
// std::stod, which throw on text that does not start with a number.
TConnectionExternalParam HintParam(const char* name, char type, const char* value, bool hint) {
  TConnectionExternalParam p;
  p.Name = name;
  p.Type = type;
  p.Flags = hint ? static_cast<uint32_t>(cepHint) : 0u;
  if (type == 'A') p.Text = value;
  if (type == 'I') p.IntValue = std::stoi(value);
  if (type == 'D') p.DoubleValue = std::stod(value);
  return p;
}

}  // namespace

TEST(ConnModelQueries, SetupIsRecordedForUndoOnlyWhenItRan) {
  TQueryFixture f;
  TConnQueryModels gate;
  TTestUndoHistory history;
  f.c->RuntimeId = 7;
  gate.Answers[{"R", 400}] = 1;
  int32_t changed = 0;
  // Asking whether a setup exists records nothing.
  EXPECT_EQ(f.c->ModelSetup(false, changed), f.root.FindBlockByName("R"));
  EXPECT_TRUE(history.Log.empty());
  // A setup that answers 0 drops its operation.
  EXPECT_EQ(f.c->ModelSetup(true, changed), nullptr);
  // The record has to be made before the setup's answer is known, so "before" is logged even for a
  // refused setup; the unused operation is then destroyed without StoreAfter.
  EXPECT_EQ(history.Log, (std::vector<std::string>{"before 7 in root", "freed"}));
  history.Log.clear();
  gate.Answers[{"R", 401}] = 1;
  EXPECT_EQ(f.c->ModelSetup(true, changed), f.root.FindBlockByName("R"));
  EXPECT_EQ(history.Log, (std::vector<std::string>{"before 7 in root", "after", "added"}));
  EXPECT_EQ(history.Steps.size(), 1u);
  // A history that does not record edits now is left alone.
  history.Log.clear();
  history.Recording = false;
  EXPECT_EQ(f.c->ModelSetup(true, changed), f.root.FindBlockByName("R"));
  EXPECT_EQ(changed, 1);
  EXPECT_TRUE(history.Log.empty());
}

TEST(ConnModelQueries, HintFromModelOrHintParameters) {
  struct TCase {
    const char* Name;
    std::vector<TConnectionExternalParam> Params;
    bool ModelAnswers;
    int32_t Result;
    const char* Text;
    const char* DefaultSeen;  // null: the model saw no default hint
  };
  // With one hint parameter the value stands alone; with several each gets its name. In the second
  // case quiet lacks cepHint, so only n and s give lines, "n = 3" and "s = abc".
  const TCase cases[] = {
      {"one hint parameter shows its value", {HintParam("k", 'D', "2.5", true)}, false, 1, "2.5",
       "2.5"},
      {"several show name = value lines",
       {HintParam("n", 'I', "3", true), HintParam("quiet", 'I', "1", false),
        HintParam("s", 'A', "abc", true)},
       false, 1, "n = 3\ns = abc", "n = 3\ns = abc"},
      {"one parameter, not a hint", {HintParam("n", 'I', "3", false)}, false, 0, "", nullptr},
      {"nothing to show", {}, false, 0, "", nullptr},
      {"the model's text wins", {HintParam("n", 'I', "3", true)}, true, 1, "hint of R", "3"},
      {"model alone", {}, true, 1, "hint of R", nullptr},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TQueryFixture f;
    TConnQueryModels gate;
    if (!c.Params.empty()) {
      f.c->ExtParams = std::make_unique<TConnectionExternalParams>();
      f.c->ExtParams->Items = c.Params;
    }
    if (c.ModelAnswers) gate.Answers[{"R", 402}] = 1;
    std::vector<std::string> defaults;
    gate.OnCall = [&](ZPX_CONNSETUPDATA* record) {
      // Null means there is no default hint, and it is replaced here because a std::string must
      // not be built from a null pointer.
      defaults.push_back(record->DefaultHintA ? record->DefaultHintA : "(null)");
      EXPECT_EQ(record->ReshowTimeout, 100);
      // Set on every call, also when the model answers 0, so the check below can tell whether a
      // time-out without a text reaches info.
      record->HideTimeout = 9000;
    };
    TConnHintInfo info;
    info.CursorX = 40;
    info.CursorY = 30;
    info.ReshowTimeout = 100;
    info.HideTimeout = 2500;
    std::string text;
    int32_t shown = -1;
    const std::string expected = c.Text;
    EXPECT_EQ(f.c->GetHint(text, shown, info), c.Result);
    EXPECT_EQ(shown, c.Result);
    EXPECT_EQ(text, expected);
    ASSERT_FALSE(defaults.empty());
    const std::string seen = c.DefaultSeen ? c.DefaultSeen : "(null)";
    EXPECT_EQ(defaults[0], seen);
    // The model's time-outs come back only with its text.
    EXPECT_EQ(info.HideTimeout, c.ModelAnswers ? 9000 : 2500);
    if (c.Result) {
      // The cursor area reaches one unit out: 40 - 1 is 39 and 30 + 1 is 31.
      EXPECT_EQ(info.CursorLeft, 39);
      EXPECT_EQ(info.CursorBottom, 31);
    }
  }
}
