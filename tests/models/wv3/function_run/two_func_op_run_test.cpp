// Functions combined by the TwoFuncOp block and indexed by the
// FuncVarIndexer block in schemes run by the engine: two sources feed the
// operation block, its result is compiled into a model and run at a table
// of points against the values the test computes itself; the indexer
// renames the arguments of a passing function and keeps its settings in
// its state text.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "function_model_test.h"
#include "scheme/load_parameters.h"

extern "C" int32_t zpxGetHugeDouble(double* value);

namespace {

using namespace wv3test;

const std::vector<TRunVar> kTwoFuncOpVars = {{"S", "_Start", 'i'}, {"S", "_Ready", 'o'},
                                             {"C", "F1", 'i'},     {"C", "F2", 'i'},
                                             {"C", "Func_out", 'o'}};


class TwoFuncOpRun : public FunctionModelTest {
 protected:
  // Two sources (the second only when `f2` is given) feeding a TwoFuncOp
  // block with `settings`, whose result a sink takes on leaving edit mode.
  std::string Combine(const std::string& f1, const char* f2, const std::string& settings) {
    NewScheme();
    LibraryBlock(Root(), "Src1", kWv3Library, "InputFunc", kSourceVars);
    if (f2) LibraryBlock(Root(), "Src2", kWv3Library, "InputFunc", kSourceVars);
    LibraryBlock(Root(), "Op", kWv3Library, "TwoFuncOp", kTwoFuncOpVars);
    LibraryBlock(Root(), "Sink", kTransferLibrary, "TransferSink", kSinkVars);
    Attach(f2 ? 4 : 3);
    LoadState("Src1", SourceState(f1));
    if (f2) LoadState("Src2", SourceState(f2));
    LoadState("Op", settings);
    Link(Root(), "Src1", "Func_out", "Op", "F1");
    if (f2) Link(Root(), "Src2", "Func_out", "Op", "F2");
    Link(Root(), "Op", "Func_out", "Sink", "fin");
    PrepareSchemeRun(Root());
    BlockCallLeavingEditMode(Root());
    return SinkFunction("Sink");
  }
};

std::string Settings(int op, int join, const char* subst = "") {
  return "op " + std::to_string(op) + "\r\njoin " + std::to_string(join) + "\r\nsubst \"" + subst +
         "\"\r\nversion 1\r\n";
}


TEST_F(TwoFuncOpRun, CombinedFunctionsRunToTheValuesOfTheirFormulas) {
  double none = 0;
  zpxGetHugeDouble(&none);
  auto f = [](double x) { return x * x + 1; };
  auto g = [](double x) { return x - 0.5; };
  struct TCase {
    int Op, Join;
    const char* Subst;
    std::function<double(double, double)> Expected;  // of the arguments in order
  } cases[] = {
      {0, 0, "", [&](double x, double) { return f(x) + g(x); }},
      {1, 0, "", [&](double x, double) { return f(x) - g(x); }},
      {2, 0, "", [&](double x, double) { return f(x) * g(x); }},
      {3, 0, "", [&](double x, double) { return g(x) == 0 ? none : f(x) / g(x); }},
      {4, 0, "x", [&](double x, double) { return f(g(x)); }},
      {5, 0, "", [&](double x, double) { return std::pow(f(x), g(x)); }},
      // F2 takes a copy of x of its own.
      {0, 1, "", [&](double x, double x1) { return f(x) + g(x1); }},
  };
  const std::vector<double> xs = {-1.5, 0.0, 0.5, 2.0};
  int n = 0;
  for (const TCase& c : cases) {
    SCOPED_TRACE("op " + std::to_string(c.Op) + " join " + std::to_string(c.Join));
    const std::string result = Combine(kSquareFunction, kShiftFunction, Settings(c.Op, c.Join, c.Subst));
    const std::vector<std::string> names = ArgumentOrder(result);
    ASSERT_EQ(names.size(), c.Join == 1 ? 2u : 1u) << result;
    const QString model = CompileFunction(result, ("two" + std::to_string(n++)).c_str());
    ASSERT_FALSE(model.isEmpty());
    std::vector<std::vector<double>> points;
    for (double x : xs) {
      if (names.size() == 1) points.push_back({x});
      else points.push_back({x, x + 0.25});
    }
    const std::vector<double> values = RunModelAt(model, names, points);
    ASSERT_EQ(values.size(), points.size());
    for (size_t i = 0; i < points.size(); ++i) {
      // Arguments come in the list's order: x before its copy.
      const double expected =
          c.Expected(points[i][0], points[i].size() > 1 ? points[i][1] : 0.0);
      EXPECT_DOUBLE_EQ(values[i], expected) << "at " << points[i][0];
    }
  }
}

TEST_F(TwoFuncOpRun, AnAdditionWithOneInputPassesItsFunctionOn) {
  // What the source sends, as a sink right behind it takes it.
  NewScheme();
  LibraryBlock(Root(), "Src", kWv3Library, "InputFunc", kSourceVars);
  LibraryBlock(Root(), "Sink", kTransferLibrary, "TransferSink", kSinkVars);
  Attach(2);
  LoadState("Src", SourceState(kSquareFunction));
  Link(Root(), "Src", "Func_out", "Sink", "fin");
  PrepareSchemeRun(Root());
  BlockCallLeavingEditMode(Root());
  const std::string sent = SinkFunction("Sink");
  ASSERT_EQ(sent.rfind(kSquareFunction, 0), 0u) << sent;

  EXPECT_EQ(Combine(kSquareFunction, nullptr, Settings(0, 0)), sent);
  // A product needs both: the offer is refused and nothing goes on.
  EXPECT_EQ(Combine(kSquareFunction, nullptr, Settings(2, 0)), "");
  EXPECT_EQ(SinkAnswer<int32_t>("Sink", "TransferTestSendKind"), -1);
}

// A product with an unfed input refuses the offer and shows the error
// picture: the block asks for its redraw when the picture comes, not again
// for the next refusal.
TEST_F(TwoFuncOpRun, ARefusedOfferAsksForTheRedrawOfTheErrorPictureWhenItComes) {
  EXPECT_EQ(Combine(kSquareFunction, nullptr, Settings(2, 0)), "");
  TBlock* op = Block("Op");
  EXPECT_NE(op->Options & boRedrawForced, 0u);
  op->Options &= ~boRedrawForced;
  BlockCallLeavingEditMode(Root());
  EXPECT_EQ(op->Options & boRedrawForced, 0u);
}

TEST_F(TwoFuncOpRun, TheStateTextKeepsTheSettingsAndTheFunctions) {
  Combine(kSquareFunction, kShiftFunction,
          Settings(4, 2, "x") + "r1 \"a=b\"\r\nr2 \"x=t\"\r\n");
  const std::string saved = SaveState("Op");
  for (const char* word : {"line1", "line2", "liner", "op 4", "join 2", "subst \"x\"", "version 1",
                           "r1 \"a=b\"", "r2 \"x=t\"", "outtrans", "f1trans", "f2trans"})
    EXPECT_NE(saved.find(word), std::string::npos) << word << "\n" << saved;
  // Loaded into a new block, the state writes itself back the same.
  NewScheme();
  LibraryBlock(Root(), "Op", kWv3Library, "TwoFuncOp", kTwoFuncOpVars);
  Attach(1);
  LoadState("Op", saved);
  EXPECT_EQ(SaveState("Op"), saved);
}

class FuncVarIndexerRun : public FunctionModelTest {
 protected:
  std::string Index(const std::string& function, const std::string& settings) {
    return BuildChain(function, "FuncVarIndexer", settings);
  }
};

TEST_F(FuncVarIndexerRun, TheIndexedFunctionRunsUnderItsNewNames) {
  const std::string result =
      Index("V a V 0\nV b V 0\nF\nTf\nX\n|return a*10+b;\n}", "version 1\r\nop 1\r\nindex 4\r\n");
  const std::vector<std::string> names = ArgumentOrder(result);
  ASSERT_EQ(names, (std::vector<std::string>{"a4", "b4"})) << result;
  const QString model = CompileFunction(result, "indexed");
  ASSERT_FALSE(model.isEmpty());
  const std::vector<double> values = RunModelAt(model, names, {{1, 2}, {3, -1}});
  EXPECT_EQ(values, (std::vector<double>{12, 29}));

  // Only the selected names, as saved.
  const std::string selected =
      Index("V a V 0\nV b V 0\nF\nTf\nX\n|return a*10+b;\n}",
            "version 1\r\nop 2\r\nindex 4\r\nivars \"b\\nB\"\r\n");
  EXPECT_EQ(ArgumentOrder(selected), (std::vector<std::string>{"a", "b4"})) << selected;
  const std::string saved = SaveState("Op");
  EXPECT_NE(saved.find("ivars \"b\\nB\""), std::string::npos) << saved;
  EXPECT_NE(saved.find("op 2"), std::string::npos);
  EXPECT_NE(saved.find("input "), std::string::npos);
  // A clipboard copy carries the zero function in place of the received one.
  TLoadContextScope scope(6);
  const std::string copy = SaveState("Op");
  EXPECT_EQ(copy.find("a*10+b"), std::string::npos) << copy;
  EXPECT_NE(copy.find("input \"|return 0.0;\\n\""), std::string::npos) << copy;
}

TEST_F(FuncVarIndexerRun, WithoutASourceTheZeroFunctionGoesOn) {
  NewScheme();
  LibraryBlock(Root(), "Op", kWv3Library, "FuncVarIndexer", kOperationVars);
  LibraryBlock(Root(), "Sink", kTransferLibrary, "TransferSink", kSinkVars);
  Attach(2);
  Link(Root(), "Op", "Func_out", "Sink", "fin");
  PrepareSchemeRun(Root());
  BlockCallLeavingEditMode(Root());
  EXPECT_EQ(SinkFunction("Sink"), "F\nT0\nX\n|return 0.0;\n}");
}

}  // namespace
