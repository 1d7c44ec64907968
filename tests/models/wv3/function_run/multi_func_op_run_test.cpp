// The several-function operation block in schemes run by the engine:
// sources feed its function inputs, the composed result is checked by the
// program's compile tool, compiled and run at a table of points against
// values the test computes itself; a result that fails its check goes on
// as the zero function without a message box, and the state text loads
// back to itself. The block's answers to the parameter query and the
// source check of the transfer follow what its operation binds.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "function_model_test.h"
#include "../../../../models/wv3/userfuncs/transfer_records.h"
#include "scheme/load_parameters.h"
#include "service_api/zpx_model_api.h"

namespace {

using namespace wv3test;

const char kZeroFunction[] = "F\nT0\nX\n|return 0.0;\n}";

// As a saved scheme keeps the block: with its function inputs (the
// operation cannot be composed over the zero functions a block starts
// with, so loading alone declares no inputs).
std::vector<TRunVar> MultiFuncOpVars(const std::vector<const char*>& inputs) {
  std::vector<TRunVar> vars = {{"S", "_Start", 'i'}, {"S", "_Ready", 'o'}, {"C", "Func_out", 'o'},
                               {"I", "Index_in", 'i'}, {"S", "_Index_chg", 'i'}};
  for (const char* name : inputs) vars.push_back({"C", name, 'i'});
  return vars;
}
const std::vector<TRunVar> kMultiFuncOpVars = MultiFuncOpVars({"F1", "F2"});

// The state text of a block whose operation is `body` over the function
// inputs `inputs` with the additional arguments `args` (variable lines).
std::string OperationState(const std::string& args, const std::string& body,
                           const std::vector<const char*>& inputs = {"F1", "F2"}) {
  std::string description;
  for (const char* name : inputs) description += std::string("V ") + name + " P\n";
  description += args + "F\nTop\nX\n|" + body + "\n}";
  std::string text;
  size_t start = 0;
  while (start < description.size()) {
    size_t end = description.find('\n', start);
    end = end == std::string::npos ? description.size() : end + 1;
    text += "line " + Quoted(description.substr(start, end - start)) + "\r\n";
    start = end;
  }
  return text + "version 1\r\nindexconn 0\r\n";
}

class MultiFuncOpRun : public FunctionModelTest {
 protected:
  // The result that reaches the sink when sources with `functions` feed
  // the inputs F1, F2, ... of a block with the state `state`.
  std::string Compose(const std::vector<std::string>& functions, const std::string& state) {
    std::vector<std::string> names;
    for (size_t k = 0; k < functions.size(); ++k) names.push_back("F" + std::to_string(k + 1));
    std::vector<const char*> inputs;
    for (const std::string& name : names) inputs.push_back(name.c_str());
    NewScheme();
    for (size_t k = 0; k < functions.size(); ++k)
      LibraryBlock(Root(), ("Src" + std::to_string(k)).c_str(), kWv3Library, "InputFunc", kSourceVars);
    LibraryBlock(Root(), "Op", kWv3Library, "MultiFuncOp", MultiFuncOpVars(inputs));
    LibraryBlock(Root(), "Sink", kTransferLibrary, "TransferSink", kSinkVars);
    Attach(static_cast<int>(functions.size()) + 2);
    for (size_t k = 0; k < functions.size(); ++k)
      LoadState(("Src" + std::to_string(k)).c_str(), SourceState(functions[k]));
    LoadState("Op", state);
    for (size_t k = 0; k < functions.size(); ++k)
      Link(Root(), ("Src" + std::to_string(k)).c_str(), "Func_out", "Op", names[k].c_str());
    Link(Root(), "Op", "Func_out", "Sink", "fin");
    PrepareSchemeRun(Root());
    BlockCallLeavingEditMode(Root());
    return SinkFunction("Sink");
  }
  std::string Combine(const std::string& f1, const std::string& f2, const std::string& state) {
    return Compose({f1, f2}, state);
  }
};

// A received function of x and k (k passes through unless bound).
const char kScaledFunction[] = "V x V 0\nV k V 2\nF\nTscaled\nX\n|return k*x;\n}";

TEST_F(MultiFuncOpRun, ComposedResultsRunAsTheOperationOverTheReceivedFunctions) {
  const auto square = [](double x) { return x * x + 1; };
  const auto shift = [](double x) { return x - 0.5; };
  using TPoint = std::vector<double>;
  struct Case {
    const char* Name;
    std::vector<std::string> Functions;
    const char* Args;  // the operation's own arguments
    const char* Body;
    std::vector<std::string> Arguments;  // of the result, in its order
    std::function<double(const TPoint&)> Expected;
  } const cases[] = {
      // Bare names: the received x passes through as the result's argument.
      {"sum", {kSquareFunction, kShiftFunction}, "", "return F1+F2;", {"x"},
       [&](const TPoint& p) { return square(p[0]) + shift(p[0]); }},
      // Named and positional arguments bind x: only t remains.
      {"product", {kSquareFunction, kShiftFunction}, "V t V 0\n", "return F1(x=t*2)*F2(t);", {"t"},
       [&](const TPoint& p) { return square(2 * p[0]) * shift(p[0]); }},
      // One function of another.
      {"nested", {kSquareFunction, kShiftFunction}, "V t V 0\n", "return F1(x=F2(x=t)) - 3;", {"t"},
       [&](const TPoint& p) { return square(shift(p[0])) - 3; }},
      // Three inputs; the third one's k is not bound and becomes an argument.
      {"three", {kSquareFunction, kShiftFunction, kScaledFunction}, "V t V 0\n",
       "double s = F1(x=t);\n|return s > F2(x=t)*F3(x=t) ? s : F2(x=t)*F3(x=t);", {"t", "k"},
       [&](const TPoint& p) { return std::max(square(p[0]), shift(p[0]) * p[1] * p[0]); }},
  };
  const std::vector<TPoint> points = {{-2, 3}, {-0.5, -1}, {0, 2}, {0.75, 10}, {3, 0.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    std::vector<const char*> inputs;
    const char* names[] = {"F1", "F2", "F3"};
    for (size_t k = 0; k < c.Functions.size(); ++k) inputs.push_back(names[k]);
    const std::string result = Compose(c.Functions, OperationState(c.Args, c.Body, inputs));
    // The compile tool passed it: it is not the zero function.
    ASSERT_NE(result, kZeroFunction);
    ASSERT_NE(result.find("F\nTop\n"), std::string::npos) << result;
    EXPECT_TRUE(ShownBoxes().empty()) << ShownBoxes()[0].toStdString();
    std::vector<std::string> arguments = ArgumentOrder(result);
    std::sort(arguments.begin(), arguments.end());
    std::vector<std::string> expectedArguments = c.Arguments;
    std::sort(expectedArguments.begin(), expectedArguments.end());
    ASSERT_EQ(arguments, expectedArguments) << result;

    const QString model = CompileFunction(result, c.Name);
    ASSERT_FALSE(model.isEmpty());
    // The points in the order of the result's own argument list.
    const std::vector<std::string> order = ArgumentOrder(result);
    std::vector<TPoint> ordered;
    for (const TPoint& p : points) {
      TPoint q;
      for (const std::string& name : order)
        for (size_t k = 0; k < c.Arguments.size(); ++k)
          if (c.Arguments[k] == name) q.push_back(p[k]);
      ordered.push_back(q);
    }
    const std::vector<double> values = RunModelAt(model, order, ordered);
    ASSERT_EQ(values.size(), points.size());
    for (size_t i = 0; i < points.size(); ++i)
      EXPECT_NEAR(values[i], c.Expected(points[i]), 1e-12 * (1 + std::fabs(c.Expected(points[i]))))
          << "at point " << i;
  }
}

TEST_F(MultiFuncOpRun, AResultThatDoesNotCompileGoesOnAsTheZeroFunctionWithoutABox) {
  // The operation names what no function declares: the compile tool
  // refuses the result, and the block offers the zero function in its
  // place, marking the failure on the block instead of showing a box.
  const std::string result = Combine(kSquareFunction, kShiftFunction,
                                     OperationState("V t V 0\n", "return F1(x=t*2)*F2+undeclared;"));
  EXPECT_EQ(result, kZeroFunction);
  EXPECT_TRUE(ShownBoxes().empty()) << ShownBoxes()[0].toStdString();
  // Both inputs took their functions all the same.
  const std::string saved = SaveState("Op");
  EXPECT_NE(saved.find("text \"|return x*x+1;\\n\""), std::string::npos) << saved;
  EXPECT_NE(saved.find("text \"|return x-0.5;\\n\""), std::string::npos) << saved;
  // The same operation without the fault passes.
  EXPECT_NE(Combine(kSquareFunction, kShiftFunction, OperationState("V t V 0\n", "return F1(x=t*2)*F2+1;")),
            kZeroFunction);
}

TEST_F(MultiFuncOpRun, AMissingCheckTemplateDuringATransferShowsNoBox) {
  // Without the check template nothing can be checked: the installation is
  // at fault, not the result, which goes on as composed; no box interrupts
  // the transfer.
  ProgramFolders.Include.SetUnicode(temp_.path() + u'/');
  const std::string result = Combine(kSquareFunction, kShiftFunction,
                                     OperationState("V t V 0\n", "return F1(x=t)+F2(x=t);"));
  EXPECT_NE(result, kZeroFunction);
  EXPECT_NE(result.find("return _f_F1(t)+_f_F2(t);"), std::string::npos) << result;
  EXPECT_TRUE(ShownBoxes().empty()) << ShownBoxes()[0].toStdString();
}

TEST_F(MultiFuncOpRun, ABlockFileOrClipboardCopyCarriesTheSetupOnly) {
  Combine(kSquareFunction, kShiftFunction, OperationState("V t V 0\n", "return F1(x=t)+F2(x=t);"));
  const std::string full = SaveState("Op");
  for (const char* word : {"input \"F1\"", "text ", "result ", "version 1", "line "})
    EXPECT_NE(full.find(word), std::string::npos) << word << "\n" << full;
  // Copied to the clipboard or saved as a block file: the setup only.
  for (int32_t context : {6, 8}) {
    TLoadContextScope scope(context);
    const std::string copy = SaveState("Op");
    for (const char* word : {" text \"", " result \"", "transnum", "transparam"})
      EXPECT_EQ(copy.find(word), std::string::npos) << context << " " << word << "\n" << copy;
    EXPECT_NE(copy.find("input \"F2\""), std::string::npos);
  }
  // The state loads back to the same text.
  NewScheme();
  LibraryBlock(Root(), "Op", kWv3Library, "MultiFuncOp", kMultiFuncOpVars);
  Attach(1);
  LoadState("Op", full);
  EXPECT_EQ(SaveState("Op"), full);
  // Pasted, it starts from the zero function on every input.
  {
    TLoadContextScope scope(5);
    LoadState("Op", full);
  }
  const std::string pasted = SaveState("Op");
  EXPECT_EQ(pasted.find("x*x+1"), std::string::npos) << pasted;
  EXPECT_NE(pasted.find("text \"|return 0.0;\\n\""), std::string::npos) << pasted;
}

// A scheme of a generator, two sources feeding the inputs F1 and F2 of
// the block and a sink behind it, for the block's answers about the
// parameters that travel with its result.
class MultiFuncOpParams : public FunctionRunTest {
 protected:
  struct TWire {
    const char* To;  // "Src0" or "Op"
    const char* Var;
  };
  void Build(const char* f1, const std::string& state, const std::vector<TWire>& wires) {
    NewScheme();
    LibraryBlock(Root(), "Gen", kTransferLibrary, "TransferGen", {{"D", "k", 'o'}, {"S", "ks", 'o'}});
    LibraryBlock(Root(), "Src0", kWv3Library, "InputFunc", kSourceVars);
    LibraryBlock(Root(), "Src1", kWv3Library, "InputFunc", kSourceVars);
    LibraryBlock(Root(), "Op", kWv3Library, "MultiFuncOp", kMultiFuncOpVars);
    LibraryBlock(Root(), "Sink", kTransferLibrary, "TransferSink", kSinkVars);
    Attach(5);
    LoadState("Src0", SourceState(f1));
    LoadState("Src1", SourceState(kSquareFunction));
    LoadState("Op", state);
    Link(Root(), "Src0", "Func_out", "Op", "F1");
    Link(Root(), "Src1", "Func_out", "Op", "F2");
    Link(Root(), "Op", "Func_out", "Sink", "fin");
    PrepareSchemeRun(Root());
    BlockCallLeavingEditMode(Root());
    ASSERT_NE(SinkFunction("Sink"), kZeroFunction);
    // The block has declared the arguments of its result by now.
    for (const TWire& w : wires) {
      ASSERT_GE(Block(w.To)->VarIndexByPath(w.Var), 0) << w.To << "." << w.Var;
      Link(Root(), "Gen", "k", w.To, w.Var);
    }
    PrepareSchemeRun(Root());
  }
  static void* Handle(TBlock* block) { return block->BlockData.Block; }
  static int32_t NameId(const char* name) {
    return zpxRegisterUserNameA(zpxRegisterUserNameSetA("QEL.Wv3.FuncParamNames"), name);
  }
  // The block's answers for the values of `names`, asked by `asker`.
  std::vector<int32_t> Query(const std::vector<const char*>& names, TBlock* asker) {
    std::vector<int32_t> ids, subKeys(names.size(), 0), results(names.size(), 0);
    for (const char* name : names) ids.push_back(NameId(name));
    wv3::Wv3_ParamQueryData query{};
    query.Size = sizeof query;
    query.FunctionId = zpxRegisterFunctionA("QEL.Wv3.UserFuncTransfer.IsParameterTransferredWithFunc");
    query.Count = static_cast<int32_t>(names.size());
    query.NameIds = ids.data();
    query.SubKeys = subKeys.data();
    query.Results = results.data();
    query.Asker = Handle(asker);
    zpxCallBlockFunction(Handle(Block("Op")), query.FunctionId, &query);
    return results;
  }
  // The sources the check names for the parameters of `origin`, as
  // "name<-block".
  std::vector<std::string> Check(TBlock* origin) {
    struct TReports {
      MultiFuncOpParams* Test;
      std::vector<std::string> Lines;
    } reports{this, {}};
    auto report = [](void* user, int32_t nameId, int32_t, int32_t, void* block) {
      auto* r = static_cast<TReports*>(user);
      const char* name = zpxGetRegisteredUserNameA(zpxRegisterUserNameSetA("QEL.Wv3.FuncParamNames"), nameId);
      std::string from = "?";
      for (const char* b : {"Gen", "Src0", "Src1", "Op", "Sink"})
        if (Handle(r->Test->Block(b)) == block) from = b;
      r->Lines.push_back(std::string(name ? name : "?") + "<-" + from);
    };
    wv3::Wv3_CheckParamTransferData data{};
    data.Size = sizeof data;
    data.OriginBlock = Handle(origin);
    data.UserData = &reports;
    data.ReportFn = report;
    const int32_t check = zpxRegisterFunctionA("QEL.Wv3.UserFuncTransfer.CheckParamTransfer");
    for (int32_t phase : {0, 1}) {
      data.Phase = phase;
      zpxBroadcastFunctionCallsEx(Handle(Root()), check, &data, ZPX_BROADCAST_NESTED);
    }
    std::sort(reports.Lines.begin(), reports.Lines.end());
    return reports.Lines;
  }
};

TEST_F(MultiFuncOpParams, TheQueryAndTheCheckFollowWhatTheOperationBinds) {
  using wv3::kParamFromUpstream;
  using wv3::kParamUnknown;
  using wv3::kParamWiredAtAsker;
  struct TCase {
    const char* Name;
    const char* F1;
    const char* Args;
    const char* Body;
    std::vector<TWire> Wires;
    std::vector<int32_t> AskedByOp, AskedBySink;  // for x, k, t
    std::vector<std::string> SinkSources, OpSources;
  } const cases[] = {
      // k of F1 stays unbound: it comes from F1's source. x is bound by
      // the call, so its wiring at the source does not travel on.
      {"k passes", kScaledFunction, "V t V 0\n", "return F1(x=t)+F2(x=t);",
       {{"Src0", "k"}, {"Src0", "x"}},
       {kParamUnknown, kParamFromUpstream, kParamUnknown},
       {kParamUnknown, kParamFromUpstream, kParamUnknown},
       {"k<-Src0"}, {"k<-Src0"}},
      // The operation binds k: nothing of F1's source travels.
      {"k bound", kScaledFunction, "V t V 0\n", "return F1(x=t,k=2)+F2(x=t);",
       {{"Src0", "k"}, {"Src0", "x"}},
       {kParamUnknown, kParamUnknown, kParamUnknown},
       {kParamUnknown, kParamUnknown, kParamUnknown},
       {}, {}},
      // The block's own argument k is wired: the block is the source; as
      // the origin it does not name its own direct sources.
      {"own k wired", kSquareFunction, "V k V 0\n", "return F1(x=k)+F2(x=k);",
       {{"Op", "k"}},
       {kParamUnknown, kParamWiredAtAsker, kParamUnknown},
       {kParamUnknown, kParamFromUpstream, kParamUnknown},
       {"k<-Op"}, {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Build(c.F1, OperationState(c.Args, c.Body), c.Wires);
    if (HasFatalFailure()) return;
    EXPECT_EQ(Query({"x", "k", "t"}, Block("Op")), c.AskedByOp);
    EXPECT_EQ(Query({"x", "k", "t"}, Block("Sink")), c.AskedBySink);
    EXPECT_EQ(Check(Block("Sink")), c.SinkSources);
    EXPECT_EQ(Check(Block("Op")), c.OpSources);
    // An entry answered already is left as it is.
    std::vector<int32_t> ids = {NameId("k")}, subKeys = {0}, results = {7};
    wv3::Wv3_ParamQueryData query{};
    query.Size = sizeof query;
    query.FunctionId = zpxRegisterFunctionA("QEL.Wv3.UserFuncTransfer.IsParameterTransferredWithFunc");
    query.Count = 1;
    query.NameIds = ids.data();
    query.SubKeys = subKeys.data();
    query.Results = results.data();
    query.Asker = Handle(Block("Op"));
    zpxCallBlockFunction(Handle(Block("Op")), query.FunctionId, &query);
    EXPECT_EQ(results[0], 7);
  }
}

}  // namespace
