// Functions combined by the several-function operation block in schemes
// run by the engine: sources feed its function inputs, its operation calls
// them with bound and unbound parameters, and the result, compiled into a
// model, runs at a table of points to the values the test computes itself.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "function_model_test.h"

namespace {

using namespace wv3test;

const std::vector<TRunVar> kMultiFuncOpVars = {{"S", "_Start", 'i'}, {"S", "_Ready", 'o'},
                                               {"C", "Func_out", 'o'}, {"I", "Index_in", 'i'},
                                               {"S", "_Index_chg", 'i'}};


// The state text of a block whose operation is `body` over the inputs F1
// and F2 with the additional arguments `args` (variable lines).
std::string OperationState(const std::string& args, const std::string& body) {
  const std::string description = "V F1 P\nV F2 P\n" + args + "F\nTop\nX\n|" + body + "\n}";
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
  std::string Combine(const std::string& f1, const std::string& f2, const std::string& state) {
    NewScheme();
    LibraryBlock(Root(), "Src1", kWv3Library, "InputFunc", kSourceVars);
    LibraryBlock(Root(), "Src2", kWv3Library, "InputFunc", kSourceVars);
    LibraryBlock(Root(), "Op", kWv3Library, "MultiFuncOp", kMultiFuncOpVars);
    LibraryBlock(Root(), "Sink", kTransferLibrary, "TransferSink", kSinkVars);
    Attach(4);
    LoadState("Src1", SourceState(f1));
    LoadState("Src2", SourceState(f2));
    LoadState("Op", state);
    Link(Root(), "Src1", "Func_out", "Op", "F1");
    Link(Root(), "Src2", "Func_out", "Op", "F2");
    Link(Root(), "Op", "Func_out", "Sink", "fin");
    PrepareSchemeRun(Root());
    BlockCallLeavingEditMode(Root());
    return SinkFunction("Sink");
  }
};


TEST_F(MultiFuncOpRun, OperationsOverTheInputsRunToTheValuesOfTheirFormulas) {
  auto f = [](double x) { return x * x + 1; };
  auto g = [](double x) { return x - 0.5; };
  struct TCase {
    const char* Args;
    const char* Body;
    std::vector<std::string> Names;  // the result's arguments in order
    std::function<double(const std::vector<double>&)> Expected;
  } cases[] = {
      // F1's x bound to 2t; F2's x passed through as an argument.
      {"V t V 0\n", "return F1(x=t*2)*F2+1;", {"t", "x"},
       [&](const std::vector<double>& a) { return f(2 * a[0]) * g(a[1]) + 1; }},
      // Both bound by expressions of one argument.
      {"V u V 0\n", "return F1(u)+F2(x=u*u);", {"u"},
       [&](const std::vector<double>& a) { return f(a[0]) + g(a[0] * a[0]); }},
      // A call inside a call.
      {"V u V 0\n", "return F1(F2(x=u));", {"u"},
       [&](const std::vector<double>& a) { return f(g(a[0])); }},
  };
  const std::vector<std::vector<double>> pairs = {{-1.5, 2.0}, {0.0, 0.5}, {0.75, -3.0}, {2.0, 1.0}};
  int n = 0;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Body);
    const std::string result = Combine(kSquareFunction, kShiftFunction, OperationState(c.Args, c.Body));
    ASSERT_EQ(ArgumentOrder(result), c.Names) << result;
    const QString model = CompileFunction(result, ("multi" + std::to_string(n++)).c_str());
    ASSERT_FALSE(model.isEmpty());
    std::vector<std::vector<double>> points;
    for (const std::vector<double>& p : pairs)
      points.push_back(std::vector<double>(p.begin(), p.begin() + c.Names.size()));
    const std::vector<double> values = RunModelAt(model, c.Names, points);
    ASSERT_EQ(values.size(), points.size());
    for (size_t i = 0; i < points.size(); ++i)
      EXPECT_DOUBLE_EQ(values[i], c.Expected(points[i])) << "at point " << i;
  }
}

TEST_F(MultiFuncOpRun, ABlockFileOrClipboardCopyCarriesTheSetupOnly) {
  Combine(kSquareFunction, kShiftFunction, OperationState("V t V 0\n", "return F1(x=t)+F2(x=t);"));
  const std::string full = SaveState("Op");
  for (const char* word : {"input \"F1\"", "text ", "result ", "version 1", "line "})
    EXPECT_NE(full.find(word), std::string::npos) << word << "\n" << full;
  // The state loads back to the same text.
  NewScheme();
  LibraryBlock(Root(), "Op", kWv3Library, "MultiFuncOp", kMultiFuncOpVars);
  Attach(1);
  LoadState("Op", full);
  EXPECT_EQ(SaveState("Op"), full);
}

}  // namespace
