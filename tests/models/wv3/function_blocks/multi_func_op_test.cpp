// The composition of the several-function operation block against a fake
// program: calls of the inputs rewritten with bound and unbound
// parameters, pass-through of an empty operation, the indexing of the
// arguments and the title, the refusals of offers, the input list
// following the operation's function inputs, and the answers to the
// parameter query and to the requests of the source check.

#include <gtest/gtest.h>

#include <QStringList>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "fake_host.h"
#include "function_blocks/function_op_data.h"
#include "function_blocks/multi_func_op_data.h"
#include "helpers/helper_fakes.h"
#include "library_state.h"
#include "service_api/zpx_model_api.h"
#include "text_helpers.h"
#include "userfuncs/user_vars_and_funcs.h"

namespace {

using namespace wv3;
using namespace wv3test;

int32_t FakeInEditMode() { return 1; }
int gRedraws = 0;
void FakeRedraw(void*) { ++gRedraws; }

class MultiFuncOpComposition : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallHelperFakes(Host, &Program);
    Host.Install("zpxSystemInEditMode", &FakeInEditMode);
    Host.Install("zpxForceBlockRedraw", &FakeRedraw);
    Host.Attach();
    gRedraws = 0;
  }

  // The operation `body` with the function inputs and arguments given,
  // over the received functions (one per input, in order).
  void Operation(TMultiFuncOpData& data, const std::string& inputs, const std::string& args,
                 const std::string& body, const std::vector<std::string>& functions,
                 const std::string& title = "op") {
    std::string text;
    for (const char* name : {"F1", "F2", "F3"})
      if (inputs.find(name) != std::string::npos) text += std::string("V ") + name + " P\n";
    text += args + "F\nT" + title + "\nX\n|" + body + "\n}";
    data.Description = text;
    TWv3UserVarsAndFuncs object;
    const QStringList lines = TextToLines(Utf8ToUStr(text));
    ASSERT_TRUE(object.LoadFromText(&lines, false)) << text;
    object.MoveParamsToNumVars();
    QStringList names;
    for (int32_t i = 0; i < object.NumVars.Count(); ++i) names << Utf8ToUStr(object.NumVars.At(i)->Name);
    data.SyncInputs(&names);
    ASSERT_EQ(data.Inputs.size(), functions.size());
    for (size_t i = 0; i < functions.size(); ++i) data.Inputs[i]->Text = functions[i];
  }

  struct TResult {
    std::string Args, Body, Title, Text;
  };
  TResult Compose(TMultiFuncOpData& data, bool skipCheck = true) {
    TResult r;
    std::string operation;
    data.ComposeResult(nullptr, &r.Text, &operation, &r.Title, false, skipCheck);
    TWv3UserVarsAndFuncs out;
    const QStringList lines = TextToLines(Utf8ToUStr(r.Text));
    if (!out.LoadFromText(&lines, false) || out.UserFunctions.Count() == 0) return r;
    for (int32_t i = 0; i < out.SimpleVars.Count(); ++i)
      r.Args += (i ? "," : "") + out.SimpleVars.At(i)->Name;
    r.Body = NormalizeLineBreaks(out.FunctionBody(0));
    while (!r.Body.empty() && r.Body.back() == '\n') r.Body.pop_back();
    return r;
  }

  TFakeHost Host;
  TFakeHelperProgram Program;
};

// Words of a state text split at blanks, a line end as its own word.
std::string StateWord;
const char* FakeStateWord(const char* text, int32_t* position, char* kind, int32_t) {
  const char* p = text + *position;
  while (*p == ' ' || *p == '\r') ++p;
  *kind = 0;
  if (!*p) return nullptr;
  StateWord.clear();
  if (*p == '\n') {
    ++p;
    *kind = '\n';
  } else {
    for (; *p && *p != ' ' && *p != '\r' && *p != '\n'; ++p) StateWord += *p;
    *kind = 'w';
  }
  *position = static_cast<int32_t>(p - text);
  return StateWord.c_str();
}

// A parameter count in a stored state is a hint only: a count the text does
// not back sets nothing aside beyond a small reserve.
TEST_F(MultiFuncOpComposition, AStoredParameterCountDoesNotSetAsideMemoryTheTextDoesNotHold) {
  Host.Install("zpxGetTextWordA", &FakeStateWord);
  Host.Attach();
  for (const char* text : {"transnum 14444444\r\n", "transnum 2147483647\r\n", "transnum 257\r\n"}) {
    TMultiFuncOpData data;
    data.LoadText(nullptr, text, 0);
    EXPECT_LE(data.Transfer.Items.capacity(), static_cast<size_t>(Wv3_FuncTransfer::kReserveLimit)) << text;
    EXPECT_EQ(data.Transfer.Count(), 0) << text;
  }
  // A small count is still set aside in full.
  TMultiFuncOpData data;
  data.LoadText(nullptr, "transnum 3\r\n", 0);
  EXPECT_GE(data.Transfer.Items.capacity(), 3u);
}

const char kOneParam[] = "V x V 5\nF\nTf\nX\n|return x*x;\n}";
const char kTwoParams[] = "V x V 0\nV y V 0\nF\nTg\nX\n|return x+y;\n}";
const char kNoParam[] = "F\nTc\nX\n|return 1;\n}";

TEST_F(MultiFuncOpComposition, CallsOfTheInputsBindOrPassTheirParameters) {
  struct TCase {
    const char* Function;
    const char* Body;
    const char* ResultArgs;  // null: the composition fails
    const char* ResultBody;
  } cases[] = {
      {kOneParam, "return F1(x=t*2);", "t", "return _f_F1(t*2);"},
      {kOneParam, "return F1(t*2);", "t", "return _f_F1(t*2);"},
      // A bare name passes x through: x becomes an argument.
      {kOneParam, "return F1;", "t,x", "return _f_F1(Wv3_ORIGPARAM(x));"},
      // The operation binds x but uses it itself: x is an argument too.
      {kOneParam, "return F1(x=t)+x;", "t,x", "return _f_F1(t)+x;"},
      {kTwoParams, "return F1(y=t);", "t,x", "return _f_F1(Wv3_ORIGPARAM(x),t);"},
      {kNoParam, "return F1()+t;", nullptr, nullptr},
      {kTwoParams, "return F1();", nullptr, nullptr},
      {kTwoParams, "return F1(t);", nullptr, nullptr},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Function) + " / " + c.Body);
    TMultiFuncOpData data;
    Operation(data, "F1", "V t V 0\n", c.Body, {c.Function});
    const TResult r = Compose(data);
    if (!c.ResultArgs) {
      EXPECT_EQ(r.Text, kZeroFunctionText);
      EXPECT_EQ(data.ComposeErrorText.toStdString(), "Ошибка обработки текста операции");
      continue;
    }
    EXPECT_FALSE(data.ComposeErrors) << data.ComposeErrorText.toStdString();
    EXPECT_EQ(r.Args, c.ResultArgs) << r.Text;
    EXPECT_EQ(r.Body, c.ResultBody) << r.Text;
  }
}

TEST_F(MultiFuncOpComposition, AnEmptyOperationPassesTheFirstFunctionWithItsTitle) {
  TMultiFuncOpData data;
  Operation(data, "F1", "", "", {kTwoParams}, "Sum");
  const TResult r = Compose(data);
  EXPECT_EQ(r.Body, "return x+y;");
  EXPECT_EQ(r.Args, "x,y");
  EXPECT_EQ(r.Title, "Sum");
}

TEST_F(MultiFuncOpComposition, TheIndexGoesToArgumentsConnectionVariableAndTitle) {
  struct TCase {
    int32_t IndexOp, Index;
    bool Repl, Conn;
    const char* Args;
    const char* Body;
    const char* Title;
  } cases[] = {
      {1, 3, true, false, "a3,t3", "return _f_F1(t3)+a3;", "Flow 3"},
      {1, 3, false, false, "a3,t3", "return _f_F1(t3)+a3;", "Flow $N3"},
      // Only when Index_in is connected: it is not.
      {1, 3, true, true, "a,t", "return _f_F1(t)+a;", "Flow $N"},
      {1, -1, true, false, "a,t", "return _f_F1(t)+a;", "Flow $N"},
      {0, 3, true, false, "a,t", "return _f_F1(t)+a;", "Flow $N"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.IndexOp) + " " + std::to_string(c.Index) + " " +
                 std::to_string(c.Repl) + std::to_string(c.Conn));
    TMultiFuncOpData data;
    data.IndexOp = c.IndexOp;
    data.Index = c.Index;
    data.IndexConn = c.Conn;
    data.IndexTitle = true;
    data.IndexTitleRepl = c.Repl;
    data.ConnVarSet = true;
    data.ConnVarName = " a ";
    Operation(data, "F1", "V a V 0\nV t V 0\n", "return F1(x=t)+a;", {kOneParam}, "Flow $N");
    const TResult r = Compose(data);
    EXPECT_EQ(r.Args, c.Args) << r.Text;
    EXPECT_EQ(r.Body, c.Body);
    EXPECT_EQ(r.Title, c.Title);
    const bool indexed = std::string(c.Args) == "a3,t3";
    EXPECT_NE(r.Text.find(indexed ? "a3" : "a"), std::string::npos);
  }
  // An argument whose indexed name exists keeps its name.
  TMultiFuncOpData data;
  data.IndexOp = 1;
  data.Index = 3;
  data.IndexConn = false;
  Operation(data, "F1", "V a V 0\nV a3 V 0\n", "return F1(x=a)+a3;", {kOneParam});
  EXPECT_EQ(Compose(data).Args, "a,a33");
}

TEST_F(MultiFuncOpComposition, AnInputThatReceivedNothingStopsTheComposition) {
  TMultiFuncOpData data;
  Operation(data, "F1 F2", "", "return F1(x=1)+F2(x=2);", {kOneParam, kOneParam});
  data.Inputs[0]->Received = true;
  const TResult r = Compose(data, false);
  EXPECT_EQ(r.Text, kZeroFunctionText);
  EXPECT_EQ(data.ComposeErrorText.toStdString(), "Ошибка синхронизации данных: F2");
  data.Inputs[1]->Received = true;
  EXPECT_EQ(Compose(data, false).Body, "return _f_F1(1)+_f_F1(2);");
}

// A received function whose variable name holds a control character: the
// composed result could not be read back by a receiver, so the zero
// function goes on.
TEST_F(MultiFuncOpComposition, AResultThatCannotBeReadBackGoesOnAsTheZeroFunction) {
  TMultiFuncOpData data;
  Operation(data, "F1", "", "return F1;", {"\rV \x03 V 0\nF\nT V?"});
  const TResult r = Compose(data);
  EXPECT_EQ(r.Text, kZeroFunctionText);
  EXPECT_TRUE(data.ComposeErrors);
}

TEST_F(MultiFuncOpComposition, InputsFollowTheOperationsList) {
  TMultiFuncOpData data;
  const QStringList first = {QStringLiteral("A"), QStringLiteral("B")};
  data.SyncInputs(&first);
  data.Inputs[1]->Text = "kept";
  const QStringList second = {QStringLiteral("B"), QStringLiteral("C")};
  data.SyncInputs(&second);
  ASSERT_EQ(data.Inputs.size(), 2u);
  EXPECT_EQ(data.Inputs[0]->Name, "B");
  EXPECT_EQ(data.Inputs[0]->Text, "kept");
  EXPECT_EQ(data.Inputs[1]->Name, "C");
  EXPECT_EQ(data.Inputs[1]->Text, kZeroFunctionText);
  data.SyncInputs(nullptr);
  EXPECT_TRUE(data.Inputs.empty());
}

TEST_F(MultiFuncOpComposition, ARingRefusesItsOfferButNotTheNextOne) {
  TMultiFuncOpData data;
  Operation(data, "F1 F2", "", "return F1+F2;", {kOneParam, kOneParam});
  data.SourcesKnown = true;
  for (auto& input : data.Inputs) input->SourceId = 1;
  Wv3_FuncTransferContext context{};
  const char* texts[] = {kTwoParams};
  Wv3_AcceptFunctionData offer{};
  offer.Size = sizeof offer;
  offer.Texts = texts;
  offer.TextCount = 1;
  offer.ReceiverVar = kMultiFirstInputVar;
  offer.Context = &context;
  context.TransferId = 7;
  data.AcceptFunction(nullptr, &offer);
  EXPECT_FALSE(data.RecvError);
  EXPECT_TRUE(data.Inputs[0]->Received);
  // The same transfer again: the ring.
  data.AcceptFunction(nullptr, &offer);
  EXPECT_TRUE(data.RecvError);
  EXPECT_EQ(data.RecvErrorText.toStdString(), "Блоки замкнуты в кольцо");
  // The next transfer is taken.
  context.TransferId = 8;
  data.AcceptFunction(nullptr, &offer);
  EXPECT_FALSE(data.RecvError);
  EXPECT_FALSE(data.Busy);

  // An unfed input refuses every offer; a variable outside the inputs too.
  data.Inputs[1]->SourceId = 0;
  context.TransferId = 9;
  data.AcceptFunction(nullptr, &offer);
  EXPECT_EQ(data.RecvErrorText.toStdString(), "Нет данных на одном из входов блока");
  data.Inputs[1]->SourceId = 1;
  offer.ReceiverVar = kMultiFirstInputVar + 2;
  data.AcceptFunction(nullptr, &offer);
  EXPECT_EQ(data.RecvErrorText.toStdString(), "Блок-источник передает неверные данные");
  EXPECT_EQ(data.HintText().toStdString(),
            "Обнаружены ошибки:\nБлок-источник передает неверные данные");
}

// The error picture follows the last offer: the block asks for its redraw
// when a refusal comes or goes, not at every offer.
TEST_F(MultiFuncOpComposition, TheBlockIsDrawnAnewWhenARefusalComesOrGoes) {
  TMultiFuncOpData data;
  Operation(data, "F1 F2", "", "return F1+F2;", {kOneParam, kOneParam});
  data.SourcesKnown = true;
  data.Inputs[0]->SourceId = 1;
  const char* texts[] = {kTwoParams};
  Wv3_AcceptFunctionData offer{};
  offer.Size = sizeof offer;
  offer.Texts = texts;
  offer.TextCount = 1;
  offer.ReceiverVar = kMultiFirstInputVar;
  struct TStep {
    int32_t SecondSource;
    bool Refused;
    int Redraws;
  } steps[] = {{0, true, 1}, {0, true, 1}, {1, false, 2}, {1, false, 2}};
  for (const TStep& step : steps) {
    data.Inputs[1]->SourceId = step.SecondSource;
    data.AcceptFunction(nullptr, &offer);
    EXPECT_EQ(data.RecvError, step.Refused);
    EXPECT_EQ(gRedraws, step.Redraws) << step.SecondSource;
  }
}

// The program's side of a parameter query: parameter names by id, the
// variables of the block that a connection feeds, and the sources behind
// the function inputs, which take the names in `SourceWired` from wires.
struct TQueryProgram {
  std::map<std::string, int32_t> Ids;
  std::set<int32_t> FedVars;
  std::set<std::string> SourceWired;
  std::vector<std::pair<int32_t, std::vector<std::string>>> Asked;  // input, names asked
  std::string Name(int32_t id) const {
    for (const auto& [name, nameId] : Ids)
      if (nameId == id) return name;
    return "?";
  }
};
TQueryProgram gQuery;
constexpr intptr_t kSourceHandles = 0x1000;

int32_t FakeNameSet(const char*) { return 1; }
int32_t FakeName(int32_t, const char* name) {
  return gQuery.Ids.emplace(name, static_cast<int32_t>(gQuery.Ids.size()) + 1).first->second;
}
void* FakeEnumByVar(void*, int32_t var, int32_t, ZPX_ENUMCONNBLOCKSCALLBACK callback, void* data) {
  if (!gQuery.FedVars.count(var)) return nullptr;
  ZPX_POINTDESCRIPTION own{}, far{};
  far.Source = 1;
  far.Block = reinterpret_cast<void*>(kSourceHandles + var);
  callback(&own, &far, data);
  return nullptr;
}
int32_t FakeCallBlockFunction(void* block, int32_t, void* data) {
  auto* query = static_cast<Wv3_ParamQueryData*>(data);
  std::vector<std::string> names;
  for (int32_t j = 0; j < query->Count; ++j) {
    names.push_back(gQuery.Name(query->NameIds[j]));
    if (query->Results[j] == kParamUnknown && gQuery.SourceWired.count(names.back()))
      query->Results[j] = kParamFromUpstream;
  }
  gQuery.Asked.emplace_back(static_cast<int32_t>(reinterpret_cast<intptr_t>(block) - kSourceHandles),
                            names);
  return 0;
}

TEST_F(MultiFuncOpComposition, AQueryAsksEachInputsSourcesOnlyForTheParametersItPassesOn) {
  Host.Install("zpxRegisterUserNameSetA", &FakeNameSet);
  Host.Install("zpxRegisterUserNameA", &FakeName);
  Host.Install("zpxEnumConnectedBlocksByVar", &FakeEnumByVar);
  Host.Install("zpxCallBlockFunction", &FakeCallBlockFunction);
  Host.Attach();
  void* const block = reinterpret_cast<void*>(0x6610);
  void* const other = reinterpret_cast<void*>(0x6620);
  using TAsked = std::vector<std::pair<int32_t, std::vector<std::string>>>;
  const int32_t f1 = kMultiFirstInputVar, argument = kMultiFirstInputVar + 2;
  struct TCase {
    const char* Name;
    const char* Body;
    std::set<int32_t> FedVars;
    std::set<std::string> SourceWired;
    void* Asker;
    std::vector<int32_t> Results;  // for x, y, t
    TAsked Asked;
  } const cases[] = {
      // F1(x, y) and F2(x) with x bound in both calls: only y of F1 passes.
      {"y passes", "return F1(x=t)+F2(x=t);", {f1, f1 + 1}, {"x", "y"}, block,
       {kParamUnknown, kParamFromUpstream, kParamUnknown}, {{f1, {"y"}}}},
      {"y passes, not wired there", "return F1(x=t)+F2(x=t);", {f1, f1 + 1}, {}, block,
       {kParamUnknown, kParamUnknown, kParamUnknown}, {{f1, {"y"}}}},
      // Bare names pass x and y on; F2 is not asked for the x F1's source
      // gave, but is when that source does not have it.
      {"bare names", "return F1+F2;", {f1, f1 + 1}, {"x", "y"}, block,
       {kParamFromUpstream, kParamFromUpstream, kParamUnknown}, {{f1, {"x", "y"}}}},
      {"bare names, x from nowhere", "return F1+F2;", {f1, f1 + 1}, {"y"}, block,
       {kParamUnknown, kParamFromUpstream, kParamUnknown}, {{f1, {"x", "y"}}, {f1 + 1, {"x"}}}},
      // Each input's sources are asked for what that input passes on.
      {"x of F2 passes", "return F1(x=t)+F2;", {f1, f1 + 1}, {"x", "y"}, block,
       {kParamFromUpstream, kParamFromUpstream, kParamUnknown}, {{f1, {"y"}}, {f1 + 1, {"x"}}}},
      // The block's own argument t is wired: the block is its source.
      {"own t wired", "return F1(x=t)+F2(x=t);", {f1, f1 + 1, argument}, {"y"}, block,
       {kParamUnknown, kParamFromUpstream, kParamWiredAtAsker}, {{f1, {"y"}}}},
      {"own t wired, asked from behind", "return F1(x=t)+F2(x=t);", {f1, f1 + 1, argument}, {"y"},
       other, {kParamUnknown, kParamFromUpstream, kParamFromUpstream}, {{f1, {"y"}}}},
      // An input without a source asks nobody.
      {"F1 unfed", "return F1(x=t)+F2(x=t);", {f1 + 1}, {"x", "y"}, block,
       {kParamUnknown, kParamUnknown, kParamUnknown}, {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TMultiFuncOpData data;
    Operation(data, "F1 F2", "V t V 0\n", c.Body, {kTwoParams, kOneParam});
    const TResult composed = Compose(data);
    ASSERT_FALSE(data.ComposeErrors) << data.ComposeErrorText.toStdString();
    // The block's own argument input, as its variables declare it.
    data.Transfer.Clear();
    data.Transfer.AddItem(FakeName(1, "t"), kPartValue, false, argument, 0, 0);
    gQuery.FedVars = c.FedVars;
    gQuery.SourceWired = c.SourceWired;
    gQuery.Asked.clear();
    std::vector<int32_t> ids = {FakeName(1, "x"), FakeName(1, "y"), FakeName(1, "t")};
    std::vector<int32_t> subKeys(3, kPartValue), results(3, kParamUnknown);
    Wv3_ParamQueryData query{};
    query.Size = sizeof query;
    query.FunctionId = 77;
    query.Count = 3;
    query.NameIds = ids.data();
    query.SubKeys = subKeys.data();
    query.Results = results.data();
    query.Asker = c.Asker;
    data.IsParameterTransferredWithFunc(block, &query);
    EXPECT_EQ(results, c.Results) << composed.Body;
    EXPECT_EQ(gQuery.Asked, c.Asked);
    // A second query keeps what the first one answered.
    data.IsParameterTransferredWithFunc(block, &query);
    EXPECT_EQ(results, c.Results);
    // A record too short to hold the asker is not read.
    gQuery.Asked.clear();
    std::vector<int32_t> open(3, kParamUnknown);
    query.Results = open.data();
    query.Size = static_cast<int32_t>(offsetof(Wv3_ParamQueryData, AskerSlot));
    data.IsParameterTransferredWithFunc(block, &query);
    EXPECT_EQ(open, std::vector<int32_t>(3, kParamUnknown));
    EXPECT_TRUE(gQuery.Asked.empty());
  }
}

// What the source check reported to its origin, as "name<-sender".
std::vector<std::string> gReports;
void ZPX_CALL RecordReport(void*, int32_t nameId, int32_t, int32_t, void* sender) {
  gReports.push_back(gQuery.Name(nameId) + "<-" +
                     std::to_string(reinterpret_cast<intptr_t>(sender) - kSourceHandles));
}

TEST_F(MultiFuncOpComposition, ACheckRequestOnAnInputGoesOnOnlyForAParameterTheOperationLeavesUnbound) {
  Host.Install("zpxRegisterUserNameSetA", &FakeNameSet);
  Host.Install("zpxRegisterUserNameA", &FakeName);
  Host.Attach();
  void* const block = reinterpret_cast<void*>(0x6610);
  const int32_t f1 = kMultiFirstInputVar;
  struct TRequest {
    int32_t Var;
    const char* Name;
  };
  struct TCase {
    const char* Name;
    const char* Body;
    std::vector<TRequest> Requests;
    std::vector<std::string> Reports;  // at the block, its origin
  } const cases[] = {
      // y of F1 passes on; x is bound in both calls.
      {"x bound", "return F1(x=t)+F2(x=t);", {{f1, "x"}, {f1, "y"}, {f1 + 1, "x"}}, {"y<-5"}},
      {"x of F2 passes", "return F1(x=t)+F2;", {{f1, "x"}, {f1, "y"}, {f1 + 1, "x"}}, {"y<-5", "x<-6"}},
      {"bare names", "return F1+F2;", {{f1, "x"}, {f1 + 1, "x"}}, {"x<-5", "x<-6"}},
      // Neither the result's variable nor a variable past the inputs is an
      // input of a received function.
      {"not an input", "return F1+F2;", {{kMultiOutputVar, "x"}, {f1 + 2, "x"}}, {}},
  };
  int32_t transferId = 100;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TMultiFuncOpData data;
    Operation(data, "F1 F2", "V t V 0\n", c.Body, {kTwoParams, kOneParam});
    Compose(data);
    ASSERT_FALSE(data.ComposeErrors) << data.ComposeErrorText.toStdString();
    // The result's arguments, as the block's variables declare them.
    data.Transfer.Clear();
    for (const char* name : {"t", "x", "y"}) data.Transfer.AddItem(FakeName(1, name), kPartValue, false, -1, 0, 0);
    gReports.clear();
    for (const TRequest& r : c.Requests) {
      Wv3_AcceptParameterData request{};
      request.Size = sizeof request;
      request.NameId = FakeName(1, r.Name);
      request.SubKey = kPartValue;
      request.Kind = kParamCheck;
      request.ReceiverVar = r.Var;
      request.SenderBlock = reinterpret_cast<void*>(kSourceHandles + r.Var);
      request.OriginBlock = block;
      request.ReportFn = &RecordReport;
      request.TransferId = ++transferId;
      data.AcceptParameter(&request, block);
    }
    EXPECT_EQ(gReports, c.Reports);
  }
  // A record too short to name its receiving variable is not read.
  TMultiFuncOpData data;
  Operation(data, "F1 F2", "V t V 0\n", "return F1+F2;", {kTwoParams, kOneParam});
  Compose(data);
  data.Transfer.AddItem(FakeName(1, "x"), kPartValue, false, -1, 0, 0);
  gReports.clear();
  Wv3_AcceptParameterData request{};
  request.Size = static_cast<int32_t>(offsetof(Wv3_AcceptParameterData, ReceiverVarSlot));
  request.NameId = FakeName(1, "x");
  request.Kind = kParamCheck;
  request.ReceiverVar = f1;
  request.OriginBlock = block;
  request.ReportFn = &RecordReport;
  data.AcceptParameter(&request, block);
  EXPECT_TRUE(gReports.empty());
}

}  // namespace

namespace wv3 {
int32_t MultiFuncOpModel(bool logical, int32_t mode, ZPX_BLOCKDATA* bd, void* modeData);
int32_t TwoFuncOpModel(int32_t mode, ZPX_BLOCKDATA* bd, void* modeData);
}

namespace {

TEST_F(MultiFuncOpComposition, TheStructureSignaturesOfTheBlocks) {
  ZPX_BLOCKDATA bd{};
  wv3::MultiFuncOpModel(false, ZPX_BFM_INIT, &bd, nullptr);
  EXPECT_TRUE(bd.Flags & 0x1000);
  auto* data = static_cast<TMultiFuncOpData*>(bd.BlockData);
  char indexed[] = "{SSCISCCD";
  char plain[] = "{SSCCC";
  EXPECT_EQ(wv3::MultiFuncOpModel(false, ZPX_BFM_VARCHECK, &bd, indexed), 0);
  EXPECT_TRUE(data->HasIndexIn);
  EXPECT_EQ(wv3::MultiFuncOpModel(false, ZPX_BFM_VARCHECK, &bd, plain), 0);
  EXPECT_FALSE(data->HasIndexIn);
  wv3::MultiFuncOpModel(false, ZPX_BFM_CLEANUP, &bd, nullptr);
  EXPECT_EQ(bd.BlockData, nullptr);

  ZPX_BLOCKDATA two{};
  wv3::TwoFuncOpModel(ZPX_BFM_INIT, &two, nullptr);
  EXPECT_EQ(wv3::TwoFuncOpModel(ZPX_BFM_VARCHECK, &two, plain), 0);
  char more[] = "{SSCCCDD";
  char other[] = "{SSCC";
  EXPECT_EQ(wv3::TwoFuncOpModel(ZPX_BFM_VARCHECK, &two, more), 0);
  EXPECT_EQ(wv3::TwoFuncOpModel(ZPX_BFM_VARCHECK, &two, other), 2);
  EXPECT_EQ(wv3::TwoFuncOpModel(ZPX_BFM_VARCHECK, &two, nullptr), 2);
  wv3::TwoFuncOpModel(ZPX_BFM_CLEANUP, &two, nullptr);
}

// The block's text rectangle as the program keeps it, and every text the
// block writes into it.
std::string gRectText = "old";
std::vector<std::string> gRectWrites;
int32_t FakeGetRect(void*, ZPX_BLOCKTEXTRECTDATA* data, ZPX_SERVFONTPARAMS*) {
  data->TextA = gRectText.c_str();
  return 1;
}
int32_t FakeSetRect(void*, const ZPX_BLOCKTEXTRECTDATA* data, const ZPX_SERVFONTPARAMS*, int32_t) {
  gRectWrites.emplace_back(data->TextA ? data->TextA : "");
  return 1;
}
// Every text translates into its capitals (the texts here are ASCII).
std::string gTranslated;
const char* FakeTranslateParameter(const char* text, int32_t, int32_t, const char*, int32_t*) {
  gTranslated = text ? text : "";
  for (char& c : gTranslated) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return gTranslated.c_str();
}

// The rectangle keeps the block's own text where its mode puts it, beside
// the title or the operation text, as the setup window's appearance page
// stored it: after a received function and after a translation alike.
TEST_F(MultiFuncOpComposition, TheTextRectangleKeepsTheBlocksOwnTextBesideTitleOrOperation) {
  Host.Install("zpxGetBlockTextRectParams", &FakeGetRect);
  Host.Install("zpxSetBlockTextRectParamsA", &FakeSetRect);
  Host.Install("zpxTranslateParameterA", &FakeTranslateParameter);
  Host.ToolAnswer = [](ZPX_TOOLEXTCALLDATA* record) { record->Result = 1; };
  Host.Attach();
  const bool enabled = Library.TextRectEnabled;
  Library.TextRectEnabled = true;
  struct TCase {
    int32_t Mode;
    const char* Received;    // after an accepted function
    const char* Translated;  // after the translation pass
  };
  const TCase cases[] = {
      {1, "op\nfixed", "OP\nFIXED"},
      {2, "fixed\nop", "FIXED\nOP"},
      {3, "fixed", "FIXED"},
      // The operation text goes in as written, its line break included.
      {4, "return F1;\n\nfixed", "return F1;\n\nFIXED"},
      {5, "fixed\nreturn F1;\n", "FIXED\nreturn F1;\n"},
  };
  int block = 0;
  for (const TCase& c : cases) {
    ZPX_BLOCKDATA bd{};
    bd.Block = &block;
    wv3::MultiFuncOpModel(false, ZPX_BFM_INIT, &bd, nullptr);
    auto* data = static_cast<TMultiFuncOpData*>(bd.BlockData);
    Operation(*data, "F1", "", "return F1;", {kOneParam});
    data->TrMode = c.Mode;
    data->TrText = "fixed";
    data->SourcesKnown = true;
    data->Inputs[0]->SourceId = 1;
    const char* texts[] = {kOneParam};
    Wv3_AcceptFunctionData offer{};
    offer.Size = sizeof offer;
    offer.Texts = texts;
    offer.TextCount = 1;
    offer.ReceiverVar = kMultiFirstInputVar;
    offer.SendKind = 1;
    gRectWrites.clear();
    data->AcceptFunction(&block, &offer);
    EXPECT_FALSE(data->RecvError) << c.Mode;
    ASSERT_EQ(gRectWrites.size(), 1u) << c.Mode;
    EXPECT_EQ(NormalizeLineBreaks(gRectWrites[0]), c.Received) << c.Mode;

    gRectWrites.clear();
    wv3::MultiFuncOpModel(false, ZPX_BFM_TRANSLATE, &bd, nullptr);
    EXPECT_EQ(data->TrText, "FIXED");
    ASSERT_EQ(gRectWrites.size(), 1u) << c.Mode;
    EXPECT_EQ(NormalizeLineBreaks(gRectWrites[0]), c.Translated) << c.Mode;
    wv3::MultiFuncOpModel(false, ZPX_BFM_CLEANUP, &bd, nullptr);
  }
  Library.TextRectEnabled = enabled;
}

}  // namespace
