// The model-call gate with real model functions: the record a model sees,
// the block-call stack around calls, and faults inside models (memory
// faults, floating-point and integer traps, exceptions) that are reported
// while the program goes on.

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <csignal>
#include <ostream>
#include <stdexcept>
#include <string>

#include "engine_test_support.h"
#include "execution/block_call_stack.h"
#include "execution/fp_state.h"
#include "execution/model_fault_guard.h"
#include "foundation/installed_slot.h"
#include "model_api/record_reach.h"
#include "scheme/macro_block.h"

namespace {

// Volatile makes the compiler load these values at run time. With known constants it could fold
// the expressions or drop them as undefined, and no fault would occur.
int* volatile gGateTestNullTarget = nullptr;
volatile double gGateTestZero = 0.0;
volatile long double gGateTestLongZero = 0.0L;
volatile int gGateTestIntZero = 0;

// The faults below are what they test: the undefined-behaviour checks of a
// sanitized build must let them happen.
__attribute__((no_sanitize("undefined"))) int32_t GateTestReadsNull(int32_t,
                                                                     ZPX_BLOCKDATA* data, void*) {
  // Each faulting model sets the tag first, so the test can tell that the gate resets it to 0
  // after a failure.
  data->ExceptionTag = 7;
  return *gGateTestNullTarget;
}

int32_t GateTestDividesByZero(int32_t, ZPX_BLOCKDATA* data, void*) {
  data->ExceptionTag = 7;
  // Traps only while division by zero is unmasked, as the gate arranges for a plain model;
  // otherwise the result would be infinity. Storing into a volatile keeps the division from being
  // removed.
  volatile double r = 1.0 / gGateTestZero;
  return int32_t(r);
}

// Long double is computed by the x87 unit: its word traps the same.
int32_t GateTestDividesLongByZero(int32_t, ZPX_BLOCKDATA* data, void*) {
  data->ExceptionTag = 7;
  volatile long double r = 1.0L / gGateTestLongZero;
  return int32_t(r);
}

// Integer division by zero raises SIGFPE from the processor whatever the floating-point control
// words say, so masking has no effect on it.
__attribute__((no_sanitize("undefined"))) int32_t GateTestIntegerDivision(int32_t,
                                                                           ZPX_BLOCKDATA* data,
                                                                           void*) {
  data->ExceptionTag = 7;
  return 10 / gGateTestIntZero;
}

int32_t GateTestThrows(int32_t, ZPX_BLOCKDATA* data, void*) {
  data->ExceptionTag = 7;
  throw std::runtime_error("model broke");
}

// An int is no std::exception and has no text to offer, so the report's error name stays empty.
int32_t GateTestThrowsInt(int32_t, ZPX_BLOCKDATA* data, void*) {
  data->ExceptionTag = 7;
  throw 42;
}

int32_t GateTestAnswers9(int32_t, ZPX_BLOCKDATA*, void*) { return 9; }

}  // namespace

// The model receives the block's own record and not a copy, which is why both calls see the same
// address. A rename must therefore update the names inside that record, in the narrow and the wide
// form.
TEST(ModelGateTest, RecordIsTheBlocksOwnAndFollowsARename) {
  TEngineTestScope scope;
  TMacroBlock root(nullptr, "root", false);
  TMacroBlock* sub = new TMacroBlock(&root, "S", false);
  TBlock* block = new TBlock(sub, "B");
  AttachTestModel(*block);
  std::vector<ZPX_BLOCKDATA*> seen;
  std::vector<std::string> names;
  std::vector<std::u16string> wideNames;
  TestModelBehaviour() = [&](int32_t mode, ZPX_BLOCKDATA* data, void*) {
    seen.push_back(data);
    // Copied into a string at once, because the text behind the record's pointer may change with
    // the rename.
    names.push_back(data->BlockNameA);
    wideNames.push_back(data->BlockNameW);
    EXPECT_EQ(data->Block, block);
    EXPECT_EQ(data->Parent, static_cast<TBlock*>(sub));
    EXPECT_EQ(BFStack().CurrentBlock(), block);
    // An answer that depends on the mode, 1000 giving 1001, proves that both the mode and the
    // result passed through the gate.
    return mode + 1;
  };
  int32_t answer = 0;
  block->CallModeWithData(1000, nullptr, &answer, false);
  EXPECT_EQ(answer, 1001);
  block->SetName("Renamed");
  block->CallModeWithData(1000, nullptr, &answer, false);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], &block->BlockData);
  EXPECT_EQ(seen[1], &block->BlockData);
  EXPECT_EQ(names, (std::vector<std::string>{"B", "Renamed"}));
  EXPECT_EQ(wideNames[1], u"Renamed");
  EXPECT_EQ(BFStack().CurrentBlock(), nullptr);
  // The block's cleanup call comes after the recorded lists are gone.
  TestModelBehaviour() = nullptr;
}

// Each case checks what a failure must leave behind: answer 0, the call stack at its old depth,
// the tag cleared, the control words restored and exactly one report. A second call with a working
// model then shows that the thread can go on calling models.
TEST(ModelGateTest, FaultingModelsAreReportedAndTheProgramGoesOn) {
  struct TFaultCase {
    const char* What;
    ZpxModelFn Model;
    const char* ErrorName;
  };
  const TFaultCase cases[] = {
      {"null pointer read", &GateTestReadsNull, "SIGSEGV"},
      {"floating division by zero with traps on", &GateTestDividesByZero, "SIGFPE"},
      {"long double division by zero", &GateTestDividesLongByZero, "SIGFPE"},
      {"integer division by zero", &GateTestIntegerDivision, "SIGFPE"},
      {"C++ exception", &GateTestThrows, "model broke"},
      {"exception of no class", &GateTestThrowsInt, ""},
  };
  for (const TFaultCase& c : cases) {
    SCOPED_TRACE(c.What);
    TEngineTestScope scope;
    TMacroBlock root(nullptr, "root", false);
    TBlock* block = new TBlock(&root, "B");
    AttachTestModel(*block, reinterpret_cast<void*>(c.Model));
    const int32_t depth = BFStack().Count();
    const TFPControlWords before = FPReadControlWords();

    // Not 0, so the 0 expected after the failure must have been written by the gate.
    int32_t answer = -1;
    block->CallModeWithData(5, nullptr, &answer, false);

    EXPECT_EQ(answer, 0);
    EXPECT_EQ(BFStack().Count(), depth);
    EXPECT_EQ(BFStack().CurrentBlock(), nullptr);
    EXPECT_EQ(block->BlockData.ExceptionTag, 0);
    const TFPControlWords after = FPReadControlWords();
    EXPECT_EQ(after.X87, before.X87);
    // The low six bits of the SSE control register are sticky exception flags, which a computation
    // may set. They are left out, so only the masks and modes are compared.
    EXPECT_EQ(after.Sse & ~0x3Fu, before.Sse & ~0x3Fu);
    ASSERT_EQ(ShownReports().size(), 1u);
    EXPECT_EQ(ShownReports()[0].BlockName, ":B");
    EXPECT_EQ(ShownReports()[0].ModeText, "ZPX_BFM_SETUP (5)");
    EXPECT_EQ(ShownReports()[0].Library, "m.so");
    EXPECT_EQ(ShownReports()[0].Function, "f");
    EXPECT_EQ(ShownReports()[0].ErrorName, c.ErrorName);

    // The same thread calls models again as before.
    block->ModelFunc = reinterpret_cast<void*>(&GateTestAnswers9);
    block->CallModeWithData(5, nullptr, &answer, false);
    EXPECT_EQ(answer, 9);
    // Still the one report from the failure; the good call added none.
    EXPECT_EQ(ShownReports().size(), 1u);
  }
}

// The fault must unwind only as far as the gate that called the inner model. The outer model then
// continues, finds itself on top of the stack again and returns its own 3, while the inner call
// yields 0.
TEST(ModelGateTest, FaultInANestedCallIsCaughtByTheInnerGate) {
  TEngineTestScope scope;
  TMacroBlock root(nullptr, "root", false);
  TBlock* outer = new TBlock(&root, "Outer");
  TBlock* inner = new TBlock(&root, "Inner");
  AttachTestModel(*outer);
  AttachTestModel(*inner, reinterpret_cast<void*>(&GateTestReadsNull));
  int32_t innerAnswer = -1;
  int32_t depthInside = -1;
  TestModelBehaviour() = [&](int32_t, ZPX_BLOCKDATA*, void*) {
    depthInside = BFStack().Count();
    inner->CallModeWithData(1000, nullptr, &innerAnswer, false);
    // Back in the outer model: it is the current block again.
    EXPECT_EQ(BFStack().CurrentBlock(), outer);
    EXPECT_EQ(BFStack().Count(), depthInside);
    return 3;
  };
  int32_t answer = 0;
  outer->CallModeWithData(1000, nullptr, &answer, false);
  EXPECT_EQ(answer, 3);
  EXPECT_EQ(innerAnswer, 0);
  ASSERT_EQ(ShownReports().size(), 1u);
  EXPECT_EQ(ShownReports()[0].BlockName, ":Inner");
  EXPECT_EQ(ShownReports()[0].ModeText, "1000");
}

// The report has to be made before the failed call's stack entry is removed, or the dialog would
// find no current block.
TEST(ModelGateTest, TheReportSeesTheFailingBlockOnTopOfTheStack) {
  TEngineTestScope scope;
  TMacroBlock root(nullptr, "root", false);
  TBlock* block = new TBlock(&root, "B");
  AttachTestModel(*block, reinterpret_cast<void*>(&GateTestThrows));
  TBlock* topDuringReport = nullptr;
  // The handler lambda captures nothing, and a static can be used without a capture; it points to
  // this test's local variable.
  static TBlock** gTop;
  gTop = &topDuringReport;
  const TInstallScope dllExceptionDialogInstalled(InstallDllExceptionDialog, [](const TModelExceptionTexts&) {
    *gTop = BFStack().CurrentBlock();
    return 5;
  });
  block->CallModeWithData(5, nullptr, nullptr, false);
  EXPECT_EQ(topDuringReport, block);
  EXPECT_EQ(BFStack().CurrentBlock(), nullptr);
}

namespace {

// What traps in the two units (FE_* bits) where it is read.
struct TGateTestTraps {
  // No real set of traps is -1, so an expected 0 proves that the model ran and read its state, and
  // not that the field was left alone.
  int Sse = -1;
  int X87 = -1;
  bool operator==(const TGateTestTraps&) const = default;
};

TGateTestTraps GateTestTrapsNow() { return {FPSseTrappingExceptions(), FPX87TrappingExceptions()}; }

// GoogleTest finds this function through the argument's namespace, so it has to stay in the same
// one as the type.
void PrintTo(const TGateTestTraps& t, std::ostream* os) {
  *os << "SSE " << t.Sse << ", x87 " << t.X87;
}

}  // namespace

// Follows the traps of both units through three situations: a plain model called directly, a
// masked model, and a plain model called from within a masked one. After each, the caller must
// have its own setting back.
TEST(ModelGateTest, FloatingPointStateOfModelsWithAndWithoutMasking) {
  TEngineTestScope scope;
  TMacroBlock root(nullptr, "root", false);
  TBlock* masked = new TBlock(&root, "Masked");
  TBlock* plain = new TBlock(&root, "Plain");
  AttachTestModel(*masked);
  AttachTestModel(*plain);
  // This flag asks the gate to mask floating-point exceptions for the block's model.
  masked->BlockData.Flags |= 0x01000000u;

  TGateTestTraps plainTraps;
  TGateTestTraps maskedTraps;
  TGateTestTraps nestedTraps;
  double quotient = 0;
  long double longQuotient = 0;
  bool nest = false;
  TestModelBehaviour() = [&](int32_t, ZPX_BLOCKDATA* data, void*) -> int32_t {
    // One behaviour serves both blocks, and the record's address tells which of them is being
    // called.
    if (data == &plain->BlockData) {
      (nest ? nestedTraps : plainTraps) = GateTestTrapsNow();
      // The product, about 1e-408, is below the smallest double. Underflow is not among the three
      // model traps, so it must pass without a signal.
      volatile double tiny = 1e-308;
      volatile double underflow = tiny * 1e-100;  // masked: only a flag
      (void)underflow;
      return 0;
    }
    maskedTraps = GateTestTrapsNow();
    quotient = 1.0 / gGateTestZero;
    longQuotient = 1.0L / gGateTestLongZero;
    if (nest) plain->CallModeWithData(1000, nullptr, nullptr, false);
    return 0;
  };
  const int modelTraps = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

  // The caller runs with one trap of its own enabled (in both units); it
  // gets it back.
  feenableexcept(FE_DIVBYZERO);
  const TFPControlWords callerWords = FPReadControlWords();
  plain->CallModeWithData(1000, nullptr, nullptr, false);
  EXPECT_EQ(plainTraps, (TGateTestTraps{modelTraps, modelTraps}));
  EXPECT_EQ(FPReadControlWords().X87, callerWords.X87);
  EXPECT_EQ(fegetexcept(), FE_DIVBYZERO);
  EXPECT_EQ(GateTestTrapsNow(), (TGateTestTraps{FE_DIVBYZERO, FE_DIVBYZERO}));
  // The underflow set a sticky flag inside the model, and that flag must not leak out to the
  // caller.
  EXPECT_EQ(fetestexcept(FE_ALL_EXCEPT), 0);

  nest = true;
  masked->CallModeWithData(1000, nullptr, nullptr, false);
  // Read before the traps are switched off on the next line, which would wipe out the state to be
  // checked.
  const TGateTestTraps afterMasked = GateTestTrapsNow();
  fedisableexcept(FE_ALL_EXCEPT);
  EXPECT_EQ(maskedTraps, (TGateTestTraps{0, 0}));
  EXPECT_TRUE(std::isinf(quotient));
  EXPECT_TRUE(std::isinf(longQuotient));
  // Called directly, the plain block had all three model traps; here it inherits the outer model's
  // masking, so its zero does not come from its own flags.
  EXPECT_EQ(nestedTraps, (TGateTestTraps{0, 0}))
      << "a nested call of a plain block keeps the masking";
  EXPECT_EQ(afterMasked, (TGateTestTraps{FE_DIVBYZERO, FE_DIVBYZERO}));
  EXPECT_TRUE(ShownReports().empty());

  // After the masked call, plain models trap again, and the program's own
  // state (everything masked) is back after each call.
  nest = false;
  plain->CallModeWithData(1000, nullptr, nullptr, false);
  EXPECT_EQ(plainTraps, (TGateTestTraps{modelTraps, modelTraps}));
  EXPECT_EQ(GateTestTrapsNow(), (TGateTestTraps{0, 0}));
}

// The model function is called directly, with no gate around it. The guard must then let the
// signal take its normal course, and the child process has to die from SIGSEGV.
TEST(ModelGateTest, FaultsOutsideModelsStayFatal) {
  EnsureModelFaultGuard();
  // This style starts the test program afresh for the child instead of only forking, so threads of
  // the parent cannot disturb it.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        EnsureModelFaultGuard();
        ZPX_BLOCKDATA data{};
        GateTestReadsNull(0, &data, nullptr);
      },
      ::testing::KilledBySignal(SIGSEGV), "");
}

// Without a model function the gate answers false, sets the result to 0 in place of the earlier
// -1, and leaves no entry on the call stack.
TEST(ModelGateTest, NoModelFunctionMeansNoCall) {
  TEngineTestScope scope;
  TBlock block(nullptr, "B");
  int32_t answer = -1;
  TModelCall call;
  call.Block = &block;
  call.Mode = 5;
  EXPECT_FALSE(EngineModelGate().Call(call, answer));
  EXPECT_EQ(answer, 0);
  EXPECT_EQ(BFStack().Count(), 0);
}
