// The several-function operation block in schemes run by the engine:
// sources feed its function inputs, the composed result is checked by the
// program's compile tool, compiled and run at a table of points against
// values the test computes itself; a result that fails its check goes on
// as the zero function without a message box, and the state text loads
// back to itself.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "function_model_test.h"
#include "scheme/load_parameters.h"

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
  // Without the check template nothing can be checked: the result counts
  // as not compiling, and no box interrupts the transfer.
  ProgramFolders.Include.SetUnicode(temp_.path() + u'/');
  const std::string result = Combine(kSquareFunction, kShiftFunction,
                                     OperationState("V t V 0\n", "return F1(x=t)+F2(x=t);"));
  EXPECT_EQ(result, kZeroFunction);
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

}  // namespace
