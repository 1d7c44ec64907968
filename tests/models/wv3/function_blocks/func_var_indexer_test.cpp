// The FuncVarIndexer block against a fake program: the names it indexes
// in the variable list and the C text, the names it leaves, the hint of
// its marks, the index from Index_in, and its state text.

#include <gtest/gtest.h>

#include <QStringList>
#include <map>
#include <string>
#include <vector>

#include "fake_host.h"
#include "function_blocks/func_var_indexer_data.h"
#include "function_blocks/function_op_data.h"
#include "helpers/helper_fakes.h"
#include "text_helpers.h"
#include "userfuncs/user_vars_and_funcs.h"

namespace wv3 {
// Declared by hand, so the parameters must match the definition or the test does not link. What
// modeData points to depends on the mode: a hint record for ZPX_BFM_POPUPHINT, a non-null pointer
// for the initial calculation in ZPX_BFM_MODEL.
int32_t FuncVarIndexerModel(int32_t mode, ZPX_BLOCKDATA* bd, void* modeData);
}

namespace {

using namespace wv3;
using namespace wv3test;

// The fake block's variables by index, as address and size. The addresses are those of a test's
// locals, and the block writes through them, so the map must not outlast the test that filled it.
std::map<int32_t, std::pair<char*, int32_t>> gVars;
std::string gHint;
int gRedraws = 0;

// An index that is not in the map gives null and size 0, as for a block that lacks the variable.
// The size pointer may be null.
void* FakeVarBase(void*, int32_t index, int32_t* size) {
  auto found = gVars.find(index);
  if (size) *size = found == gVars.end() ? 0 : found->second.second;
  return found == gVars.end() ? nullptr : found->second.first;
}
void FakeSetHint(const ZPX_WCHAR* text) { gHint = Utf8Of(text); }
void FakeRedraw(void*) { ++gRedraws; }
// The variable-structure editor applies whatever it is given.
void* FakeCreateEditor() { return reinterpret_cast<void*>(0xed17); }
// Stands in for two service functions. Install casts the pointer without a check, so a fake's
// signature has to be kept equal to that of the function it replaces.
int32_t FakeDescribe(void*, const char*) { return 1; }
int32_t FakeApply(void*, void*, int32_t*) { return 1; }
// A registry of names: ids from 1 in the order of registration.
std::vector<std::string> gNames;
// A known name gets its old id back: registering a, b, a gives 1, 2, 1.
int32_t FakeRegisterName(int32_t, const char* name) {
  for (size_t i = 0; i < gNames.size(); ++i)
    if (gNames[i] == name) return static_cast<int32_t>(i + 1);
  gNames.push_back(name);
  return static_cast<int32_t>(gNames.size());
}
// Ids outside 1 to the count give null. The pointer leads into gNames, so a later registration can
// invalidate it.
const char* FakeRegisteredName(int32_t, int32_t id) {
  return id >= 1 && id <= static_cast<int32_t>(gNames.size()) ? gNames[id - 1].c_str() : nullptr;
}

class FuncVarIndexer : public ::testing::Test {
 protected:
  // The fakes are in place before Attach, because start-up finds the program's functions through
  // the host. gNames is emptied before Attach, not after, so a name registered during start-up
  // would keep its id.
  void SetUp() override {
    InstallHelperFakes(Host, &Program);
    Host.Install("zpxGetBlockVarBase", &FakeVarBase);
    Host.Install("zpxSetHintTextW", &FakeSetHint);
    Host.Install("zpxForceBlockRedraw", &FakeRedraw);
    Host.Install("zpxVSCreateEditor", &FakeCreateEditor);
    Host.Install("zpxVSCreateByDescrA", &FakeDescribe);
    Host.Install("zpxVSCreateAutoConnsByDescrA", &FakeDescribe);
    Host.Install("zpxVSApplyToBlock", &FakeApply);
    Host.Install("zpxRegisterUserNameA", &FakeRegisterName);
    Host.Install("zpxGetRegisteredUserNameA", &FakeRegisteredName);
    gNames.clear();
    Host.Attach();
    gVars.clear();
    gHint.clear();
    gRedraws = 0;
  }
  void TearDown() override { gVars.clear(); }

  // The output's argument names and body.
  static std::pair<std::string, std::string> Output(const TFuncVarIndexerData& data) {
    // The output is read back with the library's own reader, so the tests compare what a receiver
    // would see and not the layout of the text.
    TWv3UserVarsAndFuncs out;
    const QStringList lines = TextToLines(Utf8ToUStr(data.OutputFunction));
    EXPECT_TRUE(out.LoadFromText(&lines, false)) << data.OutputFunction;
    std::string names;
    for (int32_t i = 0; i < out.SimpleVars.Count(); ++i)
      names += (i ? "," : "") + out.SimpleVars.At(i)->Name;
    // Line breaks are made uniform and those at the end are dropped, so that the tables can hold
    // the bare body.
    std::string body = NormalizeLineBreaks(out.FunctionBody(0));
    while (!body.empty() && body.back() == '\n') body.pop_back();
    return {names, body};
  }

  // Declared first and so destroyed last: the host outlives Program.
  TFakeHost Host;
  TFakeHelperProgram Program;
};

TEST_F(FuncVarIndexer, TheIndexGoesToTheChosenVariablesWhereNoNameClashes) {
  // In the function text each V line is an argument, and the body starts at the bar. Index 0 is
  // appended like any other. Selecting "A" does not touch a, since case counts.
  struct TCase {
    int32_t Operation, Index;
    QStringList Selected;
    const char* Function;
    const char* Names;
    const char* Body;
  } cases[] = {
      {IndexAll, 3, {}, "V a V 0\nV b V 0\nF\nTf\nX\n|return a+b;\n}", "a3,b3", "return a3+b3;"},
      // a3 exists: a keeps its name, a3 becomes a33.
      {IndexAll, 3, {}, "V a V 0\nV a3 V 0\nF\nTf\nX\n|return a+a3;\n}", "a,a33", "return a+a33;"},
      // Only the selected names, case counting.
      {IndexSelected, 7, {QStringLiteral("b"), QStringLiteral("A")},
       "V a V 0\nV b V 0\nF\nTf\nX\n|return a+b;\n}", "a,b7", "return a+b7;"},
      {IndexNone, 3, {}, "V a V 0\nF\nTf\nX\n|return a;\n}", "a", "return a;"},
      // Comments, strings and qualified names stay.
      {IndexAll, 0, {}, "V a V 0\nF\nTf\nX\n|return a; // a\n}", "a0", "return a0; // a"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Function);
    TFuncVarIndexerData data;
    data.Operation = c.Operation;
    data.Index = c.Index;
    data.SelectedNames = c.Selected;
    data.InputFunction.Assign(c.Function);
    // No model call is needed: the function takes the settings and InputFunction from data and
    // leaves its result in OutputFunction.
    IndexFunctionVars(data, nullptr);
    const auto [names, body] = Output(data);
    EXPECT_EQ(names, c.Names);
    EXPECT_EQ(body, c.Body);
  }
}

TEST_F(FuncVarIndexer, ParametersOfRenamedVariablesGoOnUnderTheNewNames) {
  TFuncVarIndexerData data;
  data.Operation = IndexAll;
  data.Index = 2;
  data.InputFunction.Assign("V a V 0\nV b V 0\nF\nTf\nX\n|return a+b;\n}");
  IndexFunctionVars(data, nullptr);
  ASSERT_FALSE(data.Transfer.Items.empty());
  int forwarded = 0;
  // NameId is the name a parameter arrives under and ForwardNameId the one it goes on under. With
  // index 2, a goes on as a2 and b as b2. Parameters with other names are passed over.
  for (const Wv3_FuncTransferParameter& p : data.Transfer.Items) {
    const std::string name = data.Transfer.NameOf(p.NameId);
    if (name != "a" && name != "b") continue;
    EXPECT_EQ(data.Transfer.NameOf(p.ForwardNameId), name + "2");
    ++forwarded;
  }
  // Without this the test would pass even if the loop had skipped everything.
  EXPECT_GT(forwarded, 0);
}

TEST_F(FuncVarIndexer, TheHintJoinsTheMarksAndStaysLonger) {
  ZPX_BLOCKDATA bd{};
  ASSERT_EQ(FuncVarIndexerModel(ZPX_BFM_INIT, &bd, nullptr), 0);
  EXPECT_TRUE(bd.Flags & 0x1000);
  // BlockData is set by ZPX_BFM_INIT and null again after ZPX_BFM_CLEANUP; `data` is valid only
  // between the two.
  auto* data = static_cast<TFuncVarIndexerData*>(bd.BlockData);
  ZPX_POPUPHINTDATA hint{};
  FuncVarIndexerModel(ZPX_BFM_POPUPHINT, &bd, &hint);
  // Without a mark no hint is set and the timeout keeps its 0.
  EXPECT_EQ(gHint, "");
  EXPECT_EQ(hint.HideTimeout, 0);
  // All three marks at once show the order of the messages and the line feed between them.
  data->LoopMark = data->BadIndex = data->IndexChanging = true;
  FuncVarIndexerModel(ZPX_BFM_POPUPHINT, &bd, &hint);
  EXPECT_EQ(gHint,
            "Ошибка приема функции по связи - блоки замкнуты в кольцо\n"
            "По связи приходит недопустимое значение индекса\n"
            "В процессе расчета на входе Index_in изменяется значение индекса (используется "
            "только начальное значение)");
  EXPECT_EQ(hint.HideTimeout, 60000);
  FuncVarIndexerModel(ZPX_BFM_RESETCALC, &bd, nullptr);
  // The reset takes back the two index marks. LoopMark is left out of the check: the switch to
  // calculation mode decides it.
  EXPECT_FALSE(data->BadIndex || data->IndexChanging);
  FuncVarIndexerModel(ZPX_BFM_CLEANUP, &bd, nullptr);
  EXPECT_EQ(bd.BlockData, nullptr);
}

// The loop mark the switch to calculation mode gives or takes is drawn:
// the block asks for its redraw whenever the mark changes, and only then.
TEST_F(FuncVarIndexer, TheSwitchToCalculationRedrawsTheBlockWhenItsLoopMarkChanges) {
  ZPX_BLOCKDATA bd{};
  FuncVarIndexerModel(ZPX_BFM_INIT, &bd, nullptr);
  auto* data = static_cast<TFuncVarIndexerData*>(bd.BlockData);
  // Redraws is the running total. The mark starts unset, so the first ring draws once, its repeat
  // adds nothing, the opened ring makes it 2, and the repeat leaves it at 2.
  struct TStep {
    bool Ring, Marked;
    int Redraws;
  } steps[] = {{true, true, 1}, {true, true, 1}, {false, false, 2}, {false, false, 2}};
  for (const TStep& step : steps) {
    // Setting the receiver's flag directly plays a ring of blocks without building one.
    data->Receiver.LoopFlag = step.Ring ? 1 : 0;
    FuncVarIndexerModel(ZPX_BFM_CALCMODE, &bd, nullptr);
    EXPECT_EQ(data->LoopMark, step.Marked);
    EXPECT_EQ(gRedraws, step.Redraws) << step.Ring;
  }
  FuncVarIndexerModel(ZPX_BFM_CLEANUP, &bd, nullptr);
}

TEST_F(FuncVarIndexer, OnlyTheInitialIndexFromIndexInIsTaken) {
  char start = 0, changed = 1;
  int32_t indexIn = 5;
  gVars[kIndexerStartVar] = {&start, 1};
  gVars[kIndexerIndexInVar] = {reinterpret_cast<char*>(&indexIn), 4};
  gVars[kIndexerIndexChangedVar] = {&changed, 1};
  ZPX_BLOCKDATA bd{};
  FuncVarIndexerModel(ZPX_BFM_INIT, &bd, nullptr);
  auto* data = static_cast<TFuncVarIndexerData*>(bd.BlockData);
  // Its value plays no part in the test; a non-null pointer tells the initial calculation from an
  // ordinary step, which passes null.
  int initial = 0;
  FuncVarIndexerModel(ZPX_BFM_MODEL, &bd, &initial);
  // The block raises the start variable and takes back the change flag, which was 1 on entry, so
  // each later change has to set it anew.
  EXPECT_EQ(start, 1);
  EXPECT_EQ(changed, 0);
  EXPECT_EQ(data->Index, 5);

  // A change later is marked, never taken.
  indexIn = 6;
  changed = 1;
  FuncVarIndexerModel(ZPX_BFM_MODEL, &bd, nullptr);
  EXPECT_EQ(data->Index, 5);
  EXPECT_TRUE(data->IndexChanging);
  // One redraw in total after both model calls.
  EXPECT_EQ(gRedraws, 1);

  // A negative initial index keeps the index and marks it.
  indexIn = -1;
  changed = 1;
  // Even as an initial calculation, -1 does not replace the 5 taken earlier.
  FuncVarIndexerModel(ZPX_BFM_MODEL, &bd, &initial);
  EXPECT_EQ(data->Index, 5);
  EXPECT_TRUE(data->BadIndex);
  FuncVarIndexerModel(ZPX_BFM_CLEANUP, &bd, nullptr);
}

}  // namespace
