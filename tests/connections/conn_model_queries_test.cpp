#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "conn_test_support.h"
#include "connections/conn_model_texts.h"
#include "connections/plain_connection.h"
#include "scheme/macro_block.h"
#include "variables/builtin_var_kinds.h"
#include "variables/var.h"
#include "variables/var_factory.h"

namespace {

// Answers per (block, mode); records every call with the connection's
// asking flag at that moment.
class TQueryGate : public TModelCallGate {
 public:
  TQueryGate() { InstallModelCallGate(this); }
  ~TQueryGate() override { InstallModelCallGate(nullptr); }
  bool Call(const TModelCall& call, int32_t& answer) override {
    auto* record = static_cast<ZPX_CONNSETUPDATA*>(call.Record);
    auto* connection = static_cast<TPlainConnection*>(record->Conn);
    Calls.push_back(call.Block->NameUtf8() + ":" + std::to_string(call.Mode) +
                    ((connection->Flags & cfAsking) ? "+" : "") + ":" +
                    std::to_string(record->VarNum));
    const auto found = Answers.find({call.Block->NameUtf8(), call.Mode});
    answer = found == Answers.end() ? 0 : found->second;
    if (answer && call.Mode == 402) ConnHintText() = "hint of " + call.Block->NameUtf8();
    return true;
  }
  std::map<std::pair<std::string, int32_t>, int32_t> Answers;
  std::vector<std::string> Calls;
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
    for (auto [block, var, input] : {std::tuple{"P", "y", false}, std::tuple{"Q", "nope", true},
                                     std::tuple{"R", "u", true}, std::tuple{"Q", "u", true}}) {
      c->Points.push_back(BlockEnd(block, var, input));
    }
    c->CompileLinks(false);
  }
};

TEST(ConnModelQueries, HintComesFromTheFirstAnsweringBoundEnd) {
  TQueryFixture f;
  TQueryGate gate;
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
  TQueryGate gate;
  EXPECT_FALSE(f.c->ShowModelPopup());
  EXPECT_EQ(gate.Calls.size(), 3u);
  gate.Calls.clear();
  gate.Answers[{"P", 403}] = 1;
  EXPECT_TRUE(f.c->ShowModelPopup());
  EXPECT_EQ(gate.Calls, std::vector<std::string>{"P:403:0"});
}

TEST(ConnModelQueries, SetupFindsRunsOrRefuses) {
  TQueryFixture f;
  TQueryGate gate;
  gate.Answers[{"R", 400}] = 1;
  gate.Answers[{"Q", 400}] = 1;
  int32_t changed = -1;
  EXPECT_EQ(f.c->ModelSetup(false, changed), f.root.FindBlockByName("R"));
  EXPECT_EQ(changed, 0);

  gate.Calls.clear();
  EXPECT_EQ(f.c->ModelSetup(true, changed), nullptr);  // the setup answered 0
  EXPECT_EQ(changed, 0);
  EXPECT_EQ(gate.Calls.back(), "R:401+:1");

  gate.Answers[{"R", 401}] = 1;
  gate.Calls.clear();
  EXPECT_EQ(f.c->ModelSetup(true, changed), f.root.FindBlockByName("R"));
  EXPECT_EQ(changed, 1);
  // The errors are checked again after a setup that ran.
  ASSERT_GE(gate.Calls.size(), 4u);
  EXPECT_EQ(gate.Calls[2], "R:401+:1");
  EXPECT_EQ(gate.Calls[3].substr(0, 6), "P:405:");

  gate.Answers.clear();
  EXPECT_EQ(f.c->ModelSetup(false, changed), nullptr);
}

}  // namespace
