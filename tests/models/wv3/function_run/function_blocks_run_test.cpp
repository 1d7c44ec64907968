// The library's function blocks in schemes run by the program's engine.
// A source block (InputFunc) holds a function, an operation block
// (maximum, derivative, integral) builds its function from it, and a sink
// block of the transfer test library takes the result when the scheme
// leaves edit mode. The library's template service then puts the result
// into a model file, the system's C++ compiler builds it against the
// library's computing source, and a scheme of blocks of that model runs:
// the results meet their closed forms as closely as the methods promise,
// and the error falls with the step as the method's order says.

#include "function_run_support.h"
#include "service_api/calc_control_host.h"

namespace {

using namespace wv3test;
using Wv3FunctionRun = FunctionRunTest;

TEST_F(Wv3FunctionRun, AnOperationBlockWithoutASourceSendsTheZeroFunctionOnLeavingEditMode) {
  LibraryBlock(root_.get(), "Op", kWv3Library, "FuncOpIntegral", kOperationVars);
  LibraryBlock(root_.get(), "Sink", kTransferLibrary, "TransferSink", kSinkVars);
  Attach(2);
  Link(root_.get(), "Op", "Func_out", "Sink", "fin");
  PrepareSchemeRun(root_.get());
  BlockCallLeavingEditMode(root_.get());
  EXPECT_EQ(SinkFunction("Sink"), "F\nT0\nX\n|return 0.0;\n}");
  EXPECT_EQ(SinkAnswer<int32_t>("Sink", "TransferTestSendKind"), 0);
}

TEST_F(Wv3FunctionRun, AnIntegralStateWithTheUpperLimitAtItsVariableIsTakenAsItStands) {
  // The window refuses this; a saved state is taken: the result keeps x
  // and integrates up to it.
  const std::string function = BuildChain(
      "V x V 0\nV a V 0\nF\nTf\nX\n|return a*x;\n}", "FuncOpIntegral",
      "version 1\r\nvar \"x\"\r\nmin \"0\"\r\nint_range2 \"x\"\r\nstep \"0.1\"\r\n");
  EXPECT_NE(function.find("|#define WV3_M_MAX (x)"), std::string::npos) << function;
  EXPECT_NE(function.find("V x V"), std::string::npos) << function;
  // The operation block's own saved state names the limit argument.
  const std::string saved = SaveState("Op");
  EXPECT_NE(saved.find("int_range2 \"x\""), std::string::npos) << saved;
  EXPECT_EQ(saved.find("int_range1"), std::string::npos);
}

TEST_F(Wv3FunctionRun, SourceBlockVariablesFollowItsFunction) {
  LibraryBlock(root_.get(), "Src", kWv3Library, "InputFunc", kSourceVars);
  LibraryBlock(root_.get(), "Net", kWv3Library, "NetworkFunc", kSourceVars);
  Attach(2);
  const std::string function = "V a V 1\nF\nT1\nX\n|return a;\n}";
  LoadState("Src", SourceState(function));
  LoadState("Net", SourceState(function));
  // The argument inputs begin behind the fixed variables: at byte 8 and
  // index 6, behind Enabled_in at byte 9 and index 7.
  TBlock* src = Block("Src");
  TBlock* net = Block("Net");
  EXPECT_EQ(src->VarIndexByPath("_allinval_dchg"), 6);
  EXPECT_EQ(VarOffset(src, "_allinval_dchg"), 8);
  EXPECT_EQ(src->VarIndexByPath("a"), 7);
  EXPECT_EQ(VarOffset(src, "a"), 9);
  EXPECT_EQ(net->VarIndexByPath("Enabled_in"), 6);
  EXPECT_EQ(net->VarIndexByPath("_allinval_dchg"), 7);
  EXPECT_EQ(VarOffset(net, "_allinval_dchg"), 9);
  EXPECT_EQ(VarOffset(net, "a"), 10);

  // The saved state: the function first, the local version, no network
  // part for InputFunc.
  const std::string saved = SaveState("Src");
  const size_t line = saved.find("line"), version = saved.find("version 1"),
               local = saved.find("localversion 1"), vars = saved.find("vars"),
               trText = saved.find("tr_text"), trMode = saved.find("tr_mode");
  ASSERT_NE(line, std::string::npos) << saved;
  EXPECT_LT(line, version);
  EXPECT_LT(version, local);
  EXPECT_LT(local, vars);
  EXPECT_LT(vars, trText);
  EXPECT_LT(trText, trMode);
  EXPECT_EQ(saved.find("network"), std::string::npos);
  EXPECT_EQ(saved.find("error"), std::string::npos);
  EXPECT_NE(SaveState("Net").find("network"), std::string::npos);
}

TEST_F(Wv3FunctionRun, TheParametersOutputBlockDeclaresOutputsBehindItsFixedVariables) {
  const std::vector<TRunVar> fixed = {{"S", "_Start", 'i'}, {"S", "_Ready", 'o'},
                                      {"C", "Func_in", 'i'}, {"H", "Aux_in", 'i'},
                                      {"H", "Aux_out", 'o'}};
  LibraryBlock(Root(), "Out", kWv3Library, "FuncParamsOut", fixed);
  Attach(1);
  LoadState("Out", SourceState("V a V 1\nF\nT1\nX\n|return a;\n}"));
  TBlock* out = Block("Out");
  EXPECT_EQ(out->VarIndexByPath("_a_en"), 5);
  EXPECT_EQ(VarOffset(out, "_a_en"), 7);
  EXPECT_EQ(out->VarIndexByPath("a"), 6);
  // The saved state keeps the function and the transfer of its outputs.
  const std::string saved = SaveState("Out");
  EXPECT_NE(saved.find("transparam \"a\""), std::string::npos) << saved;
  EXPECT_EQ(saved.find("localversion"), std::string::npos);
}

// A function receiver marks the scheme modified when leaving edit mode
// brings it a text it does not hold yet, and only then: a scheme switched
// again, or opened from what was saved after the switch, stays unmodified
// until the source's function really changes.
TEST_F(Wv3FunctionRun, LeavingEditModeMarksTheSchemeOnlyWhenAReceiverTakesANewFunction) {
  const std::vector<TRunVar> outVars = {{"S", "_Start", 'i'}, {"S", "_Ready", 'o'},
                                        {"C", "Func_in", 'i'}, {"H", "Aux_in", 'i'},
                                        {"H", "Aux_out", 'o'}};
  auto build = [&](const std::string& function, const std::string& derivState,
                   const std::string& outState) {
    NewScheme();
    LibraryBlock(root_.get(), "Src", kWv3Library, "InputFunc", kSourceVars);
    LibraryBlock(root_.get(), "Deriv", kWv3Library, "FuncOpDerivative", kOperationVars);
    LibraryBlock(root_.get(), "Out", kWv3Library, "FuncParamsOut", outVars);
    Attach(3);
    LoadState("Src", SourceState(function));
    LoadState("Deriv", derivState);
    if (!outState.empty()) LoadState("Out", outState);
    Link(root_.get(), "Src", "Func_out", "Deriv", "Func_in");
    Link(root_.get(), "Deriv", "Func_out", "Out", "Func_in");
    PrepareSchemeRun(root_.get());
  };
  // Leaves edit mode with the mark cleared; whether it came back.
  auto leaveEditMode = [&] {
    CalcControlHost()->SetSchemeModified(false);
    BlockCallLeavingEditMode(root_.get());
    const bool modified = CalcControlHost()->SchemeIsModified();
    CalcControlHost()->SetSchemeModified(false);
    return modified;
  };
  const std::string function = "V p V 0\nF\nTf\nX\n|return -p*p;\n}";
  build(function, "version 1 var \"p\" step \"0.001\"", "");
  EXPECT_TRUE(leaveEditMode()) << "the receivers took their first functions";
  EXPECT_FALSE(leaveEditMode()) << "the same functions again";
  const std::string derivSaved = SaveState("Deriv"), outSaved = SaveState("Out");
  EXPECT_NE(outSaved.find("line"), std::string::npos) << outSaved;

  build(function, derivSaved, outSaved);
  EXPECT_FALSE(leaveEditMode()) << "opened as saved after the switch";

  build("V p V 0\nF\nTf\nX\n|return -2*p*p;\n}", derivSaved, outSaved);
  EXPECT_TRUE(leaveEditMode()) << "the source's function changed";
}

// The error picture of an operation block follows the function it takes:
// the block asks the program to draw it anew when the picture comes or
// goes, and only then.
TEST_F(Wv3FunctionRun, AnOperationBlockAsksForItsRedrawWhenItsErrorPictureComesOrGoes) {
  LibraryBlock(root_.get(), "Src", kWv3Library, "InputFunc", kSourceVars);
  LibraryBlock(root_.get(), "Deriv", kWv3Library, "FuncOpDerivative", kOperationVars);
  Attach(2);
  LoadState("Deriv", "version 1 var \"p\"");
  Link(root_.get(), "Src", "Func_out", "Deriv", "Func_in");
  PrepareSchemeRun(root_.get());
  TBlock* deriv = Block("Deriv");
  const struct {
    const char* Function;
    bool Redrawn;
  } steps[] = {
      // The block loaded without a function shows the mark until it takes
      // one with its variable.
      {"V p V 0\nF\nTf\nX\n|return p*p;\n}", true},
      {"V p V 0\nF\nTf\nX\n|return 3*p;\n}", false},
      // Without the variable of the derivative: the mark comes.
      {"V q V 0\nF\nTf\nX\n|return q*q;\n}", true},
      {"V q V 0\nF\nTf\nX\n|return 2*q;\n}", false},
      {"V p V 0\nF\nTf\nX\n|return 2*p;\n}", true},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.Function);
    LoadState("Src", SourceState(step.Function));
    deriv->Options &= ~boRedrawForced;
    BlockCallLeavingEditMode(root_.get());
    EXPECT_EQ((deriv->Options & boRedrawForced) != 0, step.Redrawn);
  }
}

// A fed source that showed a compile error loses the mark with the first
// function it takes, and asks for its redraw then, not for every function.
TEST_F(Wv3FunctionRun, AFedSourceAsksForItsRedrawWhenItsCompileErrorGoes) {
  LibraryBlock(root_.get(), "Src", kWv3Library, "InputFunc", kSourceVars);
  LibraryBlock(root_.get(), "Fed", kWv3Library, "InputFunc", kSourceVars);
  Attach(2);
  LoadState("Src", SourceState("V a V 1\nF\nTf\nX\n|return a;\n}"));
  LoadState("Fed", SourceState("V b V 0\nF\nTg\nX\n|return b+;\n}") + "error 1\r\n");
  Link(root_.get(), "Src", "Func_out", "Fed", "Func_in");
  PrepareSchemeRun(root_.get());
  TBlock* fed = Block("Fed");
  for (const bool redrawn : {true, false}) {
    fed->Options &= ~boRedrawForced;
    BlockCallLeavingEditMode(root_.get());
    EXPECT_EQ((fed->Options & boRedrawForced) != 0, redrawn);
  }
}

TEST_F(Wv3FunctionRun, ANetworkBlockThatIsNotEnabledIsNoSourceAndTakesNothing) {
  LibraryBlock(root_.get(), "Src", kWv3Library, "InputFunc", kSourceVars);
  LibraryBlock(root_.get(), "Net", kWv3Library, "NetworkFunc", kSourceVars);
  LibraryBlock(root_.get(), "Sink", kTransferLibrary, "TransferSink", kSinkVars);
  Attach(3);
  LoadState("Src", SourceState("F\nT7\nX\n|return 7.0;\n}"));
  LoadState("Net", SourceState("F\nT0\nX\n|return 0.0;\n}"));
  Link(root_.get(), "Src", "Func_out", "Net", "Func_in");
  Link(root_.get(), "Net", "Func_out", "Sink", "fin");
  PrepareSchemeRun(root_.get());
  SetVarValue<uint8_t>(Block("Net"), "Enabled_in", 0);
  ZPX_FUNCTIONCALLDATA call{};
  call.Function = zpxRegisterFunctionA("QEL.Wv3.UserFuncTransfer.IsFuncSource");
  EXPECT_EQ(BlockCallFunctionCall(Block("Net"), call), 0);
  EXPECT_EQ(BlockCallFunctionCall(Block("Src"), call), 1);
  BlockCallLeavingEditMode(root_.get());
  EXPECT_EQ(SinkFunction("Sink"), "");

  // Enabled, it relays what it takes.
  SetVarValue<uint8_t>(Block("Net"), "Enabled_in", 1);
  EXPECT_EQ(BlockCallFunctionCall(Block("Net"), call), 1);
  BlockCallLeavingEditMode(root_.get());
  // (rewritten by the source when it built its variables)
  EXPECT_EQ(SinkFunction("Sink"), "F\nT7\nX\n|return 7.0;\n}\n#ORDER#");
}

}  // namespace
