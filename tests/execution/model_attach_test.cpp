/*
 * Takes blocks through the life of a model: a stored reference is resolved to a library file, the
 * library is loaded and counted, INIT and VARCHECK are called, steps run, and the detach calls
 * CLEANUP and gives the count back. Small real libraries play the models. Probe logs its calls in
 * a record that the test hangs on BlockData.Tag and takes its answers from there, while Gate logs
 * modes and failed calls. The library manager is shared between blocks, so tests detach what they
 * attached, and many end by checking that its count is zero.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <stdexcept>

#include "engine_test_support.h"
#include "execution/calc_timers.h"
#include "execution/dll_manager.h"
#include "execution/model_attach.h"
#include "execution/model_detach_listeners.h"
#include "execution/scheme_run_preparation.h"
#include "foundation/installed_slot.h"
#include "foundation/message_services.h"
#include "model_library_fixture.h"
#include "probe_record.h"
#include "scheme/block_hooks.h"
#include "scheme/macro_block.h"
#include "model_api/zpx_model_records.h"
#include "tests/common/fake_model_call_gate.h"

namespace {

// Puts four libraries into the folder for each test; a test that needs others copies them itself.
// Missing.dll is never copied, which is what makes it fail to load.
class ModelAttachTest : public ModelLibraryTest {
 protected:
  void SetUp() override {
    ModelLibraryTest::SetUp();
    CopyModel("Gain.so", "Gain.so");
    CopyModel("Probe.so", "Probe.so");
    CopyModel("Incompatible.so", "Incompatible.so");
    CopyModel("Fault.so", "Fault.so");
  }
  // Takes the name as a reference stores it, with $DLL$ and .dll, although the file on disk ends
  // in .so. The result is null once the last user of the library has let go, so check that a user
  // remains before reading a field through it.
  TDLLInfo* Record(const char* stored) {
    return DLLManager().FindByFileName(QString::fromUtf8(stored));
  }
  // One model step through the gate.
  bool Step(TBlock& block) {
    // False means that the call failed, for example because the model threw.
    return block.CallModelInMode(ZPX_BFM_MODEL, nullptr, bhlOthers, nullptr, nullptr);
  }
};

TEST_F(ModelAttachTest, GainComputesThroughTheLoadedLibrary) {
  TMacroBlock root(nullptr, "root", false);
  TBlock block(&root, "G");
  // The variables must be in place before the attach, because VARCHECK judges them while the
  // attach is still running.
  block.ReplaceVarStruct(DoubleVars(3));
  QStringList errors;
  block.AttachDLLFunc(NativeReference("$DLL$\\Gain.dll", "Gain"), false, &errors, nullptr);
  EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
  ASSERT_NE(block.ModelFunc, nullptr);
  EXPECT_EQ(block.ModelState, 2);
  EXPECT_EQ(Gate.Modes, (std::vector<int32_t>{ZPX_BFM_INIT, ZPX_BFM_VARCHECK}));
  // Variables 0 and 1 are multiplied into variable 2: 3.0 * 2.5 = 7.5.
  SetBlockValue(block, 0, 3.0);
  SetBlockValue(block, 1, 2.5);
  ASSERT_TRUE(Step(block));
  EXPECT_DOUBLE_EQ(BlockValue(block, 2), 7.5);
  EXPECT_EQ(Record("$DLL$\\Gain.dll")->RefCount, 1);
  block.DetachDLLFunc(false);
  EXPECT_EQ(block.ModelFunc, nullptr);
  EXPECT_EQ(block.Module, nullptr);
  EXPECT_EQ(Record("$DLL$\\Gain.dll"), nullptr);  // the last user let go
  // The stored reference stays for saving.
  EXPECT_EQ(block.Model->Describe(), "$DLL$\\Gain.dll @ Gain");
}

// The timers a model set go with its model and with its block, so that none
// fires at a block without its model or at one that is gone.
TEST_F(ModelAttachTest, TheBlocksTimersGoWithItsModelAndWithTheBlock) {
  // Makes the delete in the second round detach the model, which is what takes the timers away
  // there.
  TDetachOnDestroyScope detachOnDestroy;
  for (const bool destroy : {false, true}) {
    SCOPED_TRACE(destroy ? "block deleted" : "model detached");
    TMacroBlock root(nullptr, "root", false);
    auto* block = new TBlock(&root, "G");
    block->ReplaceVarStruct(DoubleVars(3));
    block->AttachDLLFunc(NativeReference("$DLL$\\Gain.dll", "Gain"), false, nullptr, nullptr);
    ASSERT_NE(block->ModelFunc, nullptr);
    TBlock* other = new TBlock(&root, "Other");
    // Two timers of different kinds on the block and one on its neighbour: both of the block's
    // must go, and the neighbour's must stay, so the removal has to go by block and not empty the
    // whole list.
    TCalcTimer* own = CalcTimers().SetTimer(nullptr, block, 10, 0x22, true, false);
    TCalcTimer* window = CalcTimers().SetTimer(nullptr, block, 10, 0x32, true, true);
    TCalcTimer* kept = CalcTimers().SetTimer(nullptr, other, 10, 0x22, true, false);
    if (destroy)
      delete block;
    else
      block->DetachDLLFunc(false);
    EXPECT_FALSE(CalcTimers().Contains(own));
    EXPECT_FALSE(CalcTimers().Contains(window));
    EXPECT_TRUE(CalcTimers().Contains(kept));
    // The neighbour's timer is still listed here; without this it could outlive its block and
    // reach the next round.
    CalcTimers().Clear();
  }
}

TEST_F(ModelAttachTest, CounterSumAndSourceRunTheirSteps) {
  CopyModel("Counter.so", "Counter.so");
  CopyModel("Sum.so", "Sum.so");
  CopyModel("SignalSource.so", "SignalSource.so");
  TBlock counter(nullptr, "C"), sum(nullptr, "S"), source(nullptr, "Src");
  counter.ReplaceVarStruct(DoubleVars(1));
  sum.ReplaceVarStruct(DoubleVars(3));
  source.ReplaceVarStruct(DoubleVars(1));
  QStringList errors;
  // A reference without an extension finds Counter.so as well.
  counter.AttachDLLFunc(NativeReference("$DLL$\\Counter", "Counter"), false, &errors, nullptr);
  sum.AttachDLLFunc(NativeReference("$DLL$\\Sum.dll", "Sum"), false, &errors, nullptr);
  source.AttachDLLFunc(NativeReference("$DLL$\\SignalSource.dll", "SineSource"), false, &errors,
                       nullptr);
  ASSERT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
  SetBlockValue(sum, 0, 1.25);
  SetBlockValue(sum, 1, -4.0);
  // The counter and the source carry state from step to step, the sum does not. The counter gives
  // 1, 2, 3 and the source sin(0.1), sin(0.2), sin(0.3), so its first step is already past zero,
  // while the sum stays at 1.25 - 4.0 = -2.75.
  for (int i = 1; i <= 3; ++i) {
    ASSERT_TRUE(Step(counter));
    ASSERT_TRUE(Step(sum));
    ASSERT_TRUE(Step(source));
    EXPECT_DOUBLE_EQ(BlockValue(counter, 0), i);
    EXPECT_DOUBLE_EQ(BlockValue(sum, 2), -2.75);
    EXPECT_NEAR(BlockValue(source, 0), std::sin(0.1 * i), 1e-12);
  }
  // The model's own data lives from INIT to CLEANUP.
  EXPECT_NE(counter.BlockData.BlockData, nullptr);
  counter.DetachDLLFunc(false);
  EXPECT_EQ(counter.BlockData.BlockData, nullptr);
  sum.DetachDLLFunc(false);
  source.DetachDLLFunc(false);
  EXPECT_EQ(DLLManager().Count(), 0);
}

TEST_F(ModelAttachTest, LoadErrors) {
  struct Case {
    const char* file;
    const char* function;
    const char* message;  // empty: no message and no model
  };
  const std::string dll = DllFolder().toStdString();
  const Case cases[] = {
      {"$DLL$\\Missing.dll", "Gain", "CantAttachDll"},
      {"$DLL$\\Gain.dll", "NoSuchFunction", "DllFuncNotExported"},
      {"$DLL$\\Incompatible.dll", "Model", "IncompatibleDll"},
      {"$DLL$\\Gain.dll", "", ""},  // an incomplete reference attaches nothing
      {"", "Gain", ""},
  };
  // The texts name the file that was looked for, not the stored reference: "$DLL$\Missing.dll"
  // becomes the test's folder followed by Missing.so. The block appears by its path below the
  // root, so the root's own name is absent.
  const std::map<std::string, std::string> texts = {
      {"CantAttachDll", ":B: Невозможно подключить " + dll + "Missing.so"},
      {"DllFuncNotExported", ":B: Функция NoSuchFunction не экспортирована в " + dll + "Gain.so"},
      {"IncompatibleDll", ":B: несовместимая DLL: " + dll + "Incompatible.so"},
  };
  for (const Case& c : cases) {
    TMacroBlock root(nullptr, "root", false);
    TBlock block(&root, "B");
    Gate.Modes.clear();
    QStringList errors;
    bool incompatible = false;
    block.AttachDLLFunc(NativeReference(QString::fromUtf8(c.file), c.function), false, &errors,
                        &incompatible);
    EXPECT_EQ(block.ModelFunc, nullptr) << c.file;
    EXPECT_TRUE(Gate.Modes.empty()) << c.file;  // no INIT, no check
    const std::string key = c.message;
    // The flag tells the caller about this one kind of failure; a missing file or function leaves
    // it false and shows only in the error list.
    EXPECT_EQ(incompatible, key == "IncompatibleDll");
    if (key.empty()) {
      EXPECT_TRUE(errors.isEmpty()) << c.file;
    } else {
      ASSERT_EQ(errors.size(), 1) << c.file;
      EXPECT_EQ(errors[0].toStdString(), texts.at(key));
    }
    if (key == "DllFuncNotExported") {
      // The library was let go again.
      EXPECT_EQ(block.Module, nullptr);
      EXPECT_EQ(DLLManager().Count(), 0);
    }
    if (key == "IncompatibleDll") {
      // It stays loaded and counted, with its flag.
      ASSERT_NE(block.Module, nullptr);
      EXPECT_TRUE(Record(c.file)->Incompatible);
    }
    // Needed after a failed attach too: the incompatible library is still held by the block, and
    // this call gives its count back. Without it the final check for zero would fail.
    block.DetachDLLFunc(false);
  }
  EXPECT_EQ(DLLManager().Count(), 0);
}

TEST_F(ModelAttachTest, MissingFunctionGivesTheCountBack) {
  TBlock user(nullptr, "U"), other(nullptr, "O");
  user.ReplaceVarStruct(DoubleVars(3));
  user.AttachDLLFunc(NativeReference("$DLL$\\Gain.dll", "Gain"), true, nullptr, nullptr);
  ASSERT_EQ(Record("$DLL$\\Gain.dll")->RefCount, 1);
  QStringList errors;
  // The library is already loaded for the first block, so the failed attach may give back only the
  // count it took itself. One release too many would unload the code that the first block still
  // uses.
  other.AttachDLLFunc(NativeReference("$DLL$\\Gain.dll", "Nope"), false, &errors, nullptr);
  EXPECT_EQ(errors.size(), 1);
  EXPECT_EQ(Record("$DLL$\\Gain.dll")->RefCount, 1);
  user.DetachDLLFunc(false);
}

TEST_F(ModelAttachTest, VariableCheckAnswers) {
  struct Case {
    int32_t answer;
    bool quiet;
    uint8_t state;
    int messages;
  };
  // Only 0 accepts the variables. The 7 shows that an answer with no meaning of its own refuses
  // too, and only 2 adds a message, unless the attach is quiet.
  const Case cases[] = {
      {0, false, 2, 0},
      {1, false, 1, 0},  // refused silently
      {2, false, 1, 1},  // refused and told
      {2, true, 1, 0},   // not even that when quiet
      {7, false, 1, 0},
  };
  for (const Case& c : cases) {
    TBlock block(nullptr, "P");
    block.ReplaceVarStruct(DoubleVars(2));
    TProbeRecord probe;
    probe.CheckAnswer = c.answer;
    // Set before the attach, so that the probe can log INIT and VARCHECK and read the answer it
    // has to give.
    block.BlockData.Tag = &probe;
    QStringList errors;
    block.AttachDLLFunc(NativeReference("$DLL$\\Probe.dll", "Probe"), c.quiet, &errors, nullptr);
    ASSERT_NE(block.ModelFunc, nullptr);
    EXPECT_EQ(block.ModelState, c.state) << c.answer;
    EXPECT_EQ((block.BlockData.Flags & ZPX_BLOCKFLAG_REFUSED) != 0, c.state == 1) << c.answer;
    EXPECT_EQ(errors.size(), c.messages) << c.answer;
    // Two double variables are described to the model as two letters D in braces.
    EXPECT_STREQ(probe.CheckText, "{DD}");
    // A refused block gets no model steps.
    const int before = probe.Count;
    // The count stands at 2 here, after INIT and VARCHECK. An accepted block goes to 3 with this
    // step, a refused one stays at 2.
    Step(block);
    EXPECT_EQ(probe.Count, before + (c.state == 2 ? 1 : 0)) << c.answer;
    // ...but its cleanup.
    block.DetachDLLFunc(false);
    EXPECT_EQ(probe.Modes[probe.Count - 1], ZPX_BFM_CLEANUP);
    // The refusal mark goes with the model, so a later attach does not start out refused.
    EXPECT_EQ(block.BlockData.Flags, 0u);
  }
  const std::string bad =
      "Структура переменных блока :P не соответствует требованиям функции DLL. Работа блока "
      "невозможна.";
  // The same refusal once more, now below a root, to compare the full text with the block's path
  // in it.
  TMacroBlock root(nullptr, "root", false);
  TBlock block(&root, "P");
  TProbeRecord probe;
  probe.CheckAnswer = 2;
  block.BlockData.Tag = &probe;
  QStringList errors;
  block.AttachDLLFunc(NativeReference("$DLL$\\Probe.dll", "Probe"), false, &errors, nullptr);
  ASSERT_EQ(errors.size(), 1);
  EXPECT_EQ(errors[0].toStdString(), bad);
  block.DetachDLLFunc(false);
}

TEST_F(ModelAttachTest, AttachingAgainDetachesFirst) {
  TBlock block(nullptr, "P");
  TProbeRecord probe;
  block.BlockData.Tag = &probe;
  const TDllFunction reference = NativeReference("$DLL$\\Probe.dll", "Probe");
  block.AttachDLLFunc(reference, true, nullptr, nullptr);
  // The argument is the block's own member, which the attach also replaces. The detach inside must
  // leave the reference usable, or the second half would have nothing to load.
  block.AttachDLLFunc(block.Model, true, nullptr, nullptr);  // its own reference
  ASSERT_EQ(probe.Count, 5);
  // Two calls for the first attach, one CLEANUP for the detach inside the second, then two calls
  // again: five in all. The old model is cleaned up before the new INIT.
  EXPECT_EQ(std::vector<int32_t>(probe.Modes, probe.Modes + 5),
            (std::vector<int32_t>{ZPX_BFM_INIT, ZPX_BFM_VARCHECK, ZPX_BFM_CLEANUP, ZPX_BFM_INIT,
                                  ZPX_BFM_VARCHECK}));
  EXPECT_EQ(Record("$DLL$\\Probe.dll")->RefCount, 1);
  block.DetachDLLFunc(false);
}

TEST_F(ModelAttachTest, ADeclinedIntroductionIsNotAskedAgainBeforeTheRun) {
  TMacroBlock root(nullptr, "", false);
  auto* block = new TBlock(&root, "P");
  TProbeRecord probe;
  probe.InitAnswer = 1;
  block->BlockData.Tag = &probe;
  block->AttachDLLFunc(NativeReference("$DLL$\\Probe.dll", "Probe"), true, nullptr, nullptr);
  ASSERT_EQ(probe.Count, 1);
  QStringList errors;
  // The block has a stored reference but no model function, just like one never attached. The
  // preparation must tell the two apart, or the model would be asked a second time and the count
  // would be 2.
  EXPECT_EQ(AttachStoredModels(&root, &errors), 0);
  EXPECT_EQ(probe.Count, 1);  // one INIT only
  EXPECT_EQ(block->ModelFunc, nullptr);
  block->DetachDLLFunc(false);
}

TEST_F(ModelAttachTest, DeclinedOrFailedIntroductionLeavesNoModel) {
  {
    // INIT answered non-zero: no model function, the library stays held.
    TBlock block(nullptr, "P");
    TProbeRecord probe;
    probe.InitAnswer = 1;
    block.BlockData.Tag = &probe;
    block.AttachDLLFunc(NativeReference("$DLL$\\Probe.dll", "Probe"), true, nullptr, nullptr);
    EXPECT_EQ(block.ModelFunc, nullptr);
    EXPECT_EQ(probe.Count, 1);  // no check after a declined INIT
    // The library is held although no model came of it, so the block still owes a detach.
    EXPECT_NE(block.Module, nullptr);
    block.DetachDLLFunc(false);
    EXPECT_EQ(probe.Count, 1);  // and no cleanup without a model function
  }
  {
    TBlock block(nullptr, "F");
    block.AttachDLLFunc(NativeReference("$DLL$\\Fault.dll", "FaultInit"), true, nullptr, nullptr);
    EXPECT_EQ(block.ModelFunc, nullptr);
    // Failures add up over the blocks of this test, hence 1, 2 and 3 in turn.
    EXPECT_EQ(Gate.Failures, 1);
    block.DetachDLLFunc(false);
  }
  {
    // A failed check refuses the block.
    TBlock block(nullptr, "F");
    block.AttachDLLFunc(NativeReference("$DLL$\\Fault.dll", "FaultCheck"), true, nullptr,
                        nullptr);
    // Unlike a failed INIT, a failed check keeps the function: the block ends in the same state as
    // one whose variables were refused.
    EXPECT_NE(block.ModelFunc, nullptr);
    EXPECT_EQ(block.ModelState, 1);
    EXPECT_EQ(Gate.Failures, 2);
    block.DetachDLLFunc(false);
  }
  {
    // A model step that throws is a failed call, caught by the gate.
    TBlock block(nullptr, "F");
    block.AttachDLLFunc(NativeReference("$DLL$\\Fault.dll", "FaultThrow"), true, nullptr,
                        nullptr);
    EXPECT_FALSE(Step(block));
    EXPECT_EQ(Gate.Failures, 3);
    block.DetachDLLFunc(false);
  }
  EXPECT_EQ(DLLManager().Count(), 0);
}

TEST_F(ModelAttachTest, EmptyNativeSlotIsCompletedAndKept) {
  // The file maps the old library to the new one, and the star keeps the function name.
  // Backslashes are doubled inside its quotes, so the stored name comes out with a single one.
  WriteFile(DllFolder() + "pairs.dlleq",
            "ZPXDLLFUNCPAIRS\nfile \"$DLL$\\\\OldGain.dll\" file64 \"$DLL$\\\\Gain.so\" func *\n");
  TBlock block(nullptr, "G");
  block.ReplaceVarStruct(DoubleVars(3));
  // Only the 32-bit pair is filled in; the native pair has to be found through the mapping.
  TDllFunction old;
  old.Pair32.File.SetUtf8("$DLL$\\OldGain.dll");
  old.Pair32.Func.SetUtf8("Gain");
  QStringList errors;
  block.AttachDLLFunc(old, false, &errors, nullptr);
  EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
  ASSERT_NE(block.ModelFunc, nullptr);
  // What the mapping gave is written into the block's own reference, beside the old pair, which
  // stays as it was.
  EXPECT_EQ(DualStringText(block.Model->Pair64.File), QStringLiteral("$DLL$\\Gain.so"));
  EXPECT_EQ(DualStringText(block.Model->Pair64.Func), QStringLiteral("Gain"));
  EXPECT_EQ(DualStringText(block.Model->Pair32.File), QStringLiteral("$DLL$\\OldGain.dll"));
  QString file;
  std::string function;
  // Asked directly, the reference resolves through the same mapping, this time to the full path
  // with $DLL$ replaced.
  ASSERT_TRUE(old.NativeNames(file, function));
  EXPECT_EQ(file, DllFolder() + "Gain.so");
  EXPECT_EQ(function, "Gain");
  block.DetachDLLFunc(false);
}

TEST_F(ModelAttachTest, OldReferenceWithoutSubstituteUsesItsOwnSlot) {
  // A stored 32-bit reference to "Gain.dll" finds "Gain.so" beside it.
  TBlock block(nullptr, "G");
  block.ReplaceVarStruct(DoubleVars(3));
  TDllFunction old;
  old.Pair32.File.SetUtf8("$DLL$\\Gain.dll");
  // The library exports plain Gain, so the "@12" must be dropped before the lookup.
  old.Pair32.Func.SetUtf8("Gain@12");  // a decorated name
  block.AttachDLLFunc(old, true, nullptr, nullptr);
  EXPECT_NE(block.ModelFunc, nullptr);
  // Nothing was mapped here, so the native pair stays empty even though the model was found.
  EXPECT_FALSE(block.Model->Pair64.IsSet());
  block.DetachDLLFunc(false);
}

TEST_F(ModelAttachTest, SetModelFunctionReplacesTheCalledSlot) {
  TBlock block(nullptr, "G");
  block.ReplaceVarStruct(DoubleVars(3));
  // The other slot is filled first to show that only the native one is overwritten.
  block.Model.SetSlotNames(0, "Keep.dll", "Kept");
  block.SetModelFunction(QStringLiteral("$DLL$\\Gain.so"), "Gain", true, nullptr, nullptr);
  EXPECT_NE(block.ModelFunc, nullptr);
  EXPECT_EQ(block.Model->Describe(), "Keep.dll @ Kept");
  EXPECT_EQ(DualStringText(block.Model->Pair64.Func), QStringLiteral("Gain"));
  block.DetachDLLFunc(false);
}

// Notes what is still in place at each of the two calls. The model function is there before the
// cleanup and the library is still held after it, so code from the library can be run in both.
class TRecordingDetachListener : public TModelDetachListener {
 public:
  void BeforeModelCleanup(TBlock* block) override {
    Events.push_back(block->ModelFunc ? "before, model on" : "before, no model");
  }
  void AfterModelCleanup(TBlock* block) override {
    Events.push_back(block->Module ? "after, library held" : "after, no library");
  }
  std::vector<std::string> Events;
};

TEST_F(ModelAttachTest, DetachTellsListenersAndDropsWhatHangsOnTheModel) {
  TRecordingDetachListener listener;
  AddModelDetachListener(&listener);
  TBlock block(nullptr, "P");
  TProbeRecord probe;
  block.BlockData.Tag = &probe;
  block.AttachDLLFunc(NativeReference("$DLL$\\Probe.dll", "Probe"), true, nullptr, nullptr);
  block.SetAltName("shown name", 0);
  // An attach detaches first and may have told the listener already; only the events of the detach
  // below should count.
  listener.Events.clear();
  block.DetachDLLFunc(false);
  // The listener is a local object and was registered by address, so it must be taken off before
  // it goes out of scope.
  RemoveModelDetachListener(&listener);
  EXPECT_EQ(listener.Events,
            (std::vector<std::string>{"before, model on", "after, library held"}));
  EXPECT_EQ(block.AltName, nullptr);
  EXPECT_EQ(block.Module, nullptr);
}

// A hook's code lives in the library of the model that placed it: the
// detach takes every hook away, also from inside a run of the hooks.
void CountingHook(void* user, int32_t, ZPX_BLOCKDATA*, void*) { ++*static_cast<int*>(user); }

TEST_F(ModelAttachTest, DetachDeletesTheBlocksHooks) {
  TBlock block(nullptr, "P");
  TProbeRecord probe;
  block.BlockData.Tag = &probe;
  block.AttachDLLFunc(NativeReference("$DLL$\\Probe.dll", "Probe"), true, nullptr, nullptr);
  int runs = 0;
  ASSERT_NE(AddBlockHook(block.Hooks, -1, &CountingHook, &runs, 0), nullptr);
  block.DetachDLLFunc(false);
  EXPECT_TRUE(block.Hooks.Empty());
  // Runs the emptied lists on purpose: a hook left behind would raise the counter.
  RunBlockHooksOfCall(block.Hooks, ZPX_BFM_MODEL, &block.BlockData, nullptr);
  EXPECT_EQ(runs, 0);

  // Detached by its own hook: the hook after it no longer runs, the lists
  // go when the run ends.
  block.AttachDLLFunc(NativeReference("$DLL$\\Probe.dll", "Probe"), true, nullptr, nullptr);
  struct TDetacher {
    TBlock* Block;
    static void Run(void* user, int32_t, ZPX_BLOCKDATA*, void*) {
      static_cast<TDetacher*>(user)->Block->DetachDLLFunc(false);
    }
  } detacher{&block};
  // The order matters: the detaching hook is added first, so the counting one is still ahead when
  // the model goes. A counter of 1 would mean that the run went on into a hook already deleted.
  ASSERT_NE(AddBlockHook(block.Hooks, -1, &TDetacher::Run, &detacher, 0), nullptr);
  ASSERT_NE(AddBlockHook(block.Hooks, -1, &CountingHook, &runs, 0), nullptr);
  RunBlockHooksOfCall(block.Hooks, ZPX_BFM_MODEL, &block.BlockData, nullptr);
  EXPECT_EQ(runs, 0);
  EXPECT_TRUE(block.Hooks.Empty());
}

// Records the boxes instead of showing them.
class TRecordingBoxes : public TMessageServices {
 public:
  TRecordingBoxes() {}
  int MessageBox(const char* group, const char* key, const char16_t*, const char16_t*, int flags,
                 const char* const*) override {
    Boxes.push_back(std::string(group ? group : "") + "/" + key + "/" + std::to_string(flags));
    return 1;
  }
  int ShowText(const QString& text, const char16_t*, int flags) override {
    Boxes.push_back(text.toStdString() + "/" + std::to_string(flags));
    return 1;
  }
  std::vector<std::string> Boxes;

 private:
  // The boxes are caught for as long as this object lives, so a test creates it ahead of the calls
  // it watches.
  const TInstallScope<TMessageServices*> installed_{InstallMessageServices, this};
};

// Fails at the point where the model is cleaned up but the library is not yet released.
class TThrowingDetachListener : public TModelDetachListener {
 public:
  void AfterModelCleanup(TBlock*) override { throw std::runtime_error("listener failed"); }
};

TEST_F(ModelAttachTest, ErrorsWithoutAListAreShownUnlessQuiet) {
  TMacroBlock root(nullptr, "root", false);
  TBlock block(&root, "B");
  TRecordingBoxes boxes;
  // The same missing library is tried quietly and then aloud. With no list to take the error, only
  // the second try opens a box.
  block.AttachDLLFunc(NativeReference("$DLL$\\Missing.dll", "M"), true, nullptr, nullptr);
  EXPECT_TRUE(boxes.Boxes.empty());
  block.AttachDLLFunc(NativeReference("$DLL$\\Missing.dll", "M"), false, nullptr, nullptr);
  TProbeRecord probe;
  probe.CheckAnswer = 2;
  block.BlockData.Tag = &probe;
  block.AttachDLLFunc(NativeReference("$DLL$\\Probe.dll", "Probe"), false, nullptr, nullptr);
  EXPECT_EQ(boxes.Boxes, (std::vector<std::string>{"LoadErrors/CantAttachDll/16",
                                                   "LoadErrors/BadVarsForFunction/16"}));
  block.DetachDLLFunc(false);
}

TEST_F(ModelAttachTest, FailedDetachStillGivesTheLibraryBack) {
  TMacroBlock root(nullptr, "root", false);
  TBlock block(&root, "B");
  TProbeRecord probe;
  block.BlockData.Tag = &probe;
  block.AttachDLLFunc(NativeReference("$DLL$\\Probe.dll", "Probe"), true, nullptr, nullptr);
  ASSERT_EQ(DLLManager().Count(), 1);
  TThrowingDetachListener listener;
  AddModelDetachListener(&listener);
  TRecordingBoxes boxes;
  // The exception does not reach the caller. It ends in a message box that names the block, and
  // the release of the library still has to follow, otherwise the count would stay at 1.
  block.DetachDLLFunc(false);
  RemoveModelDetachListener(&listener);
  EXPECT_EQ(block.ModelFunc, nullptr);
  EXPECT_EQ(block.Module, nullptr);
  // Back at the value of an accepted block, so the failure leaves no refusal behind.
  EXPECT_EQ(block.ModelState, 2);
  EXPECT_EQ(DLLManager().Count(), 0);
  EXPECT_EQ(boxes.Boxes, (std::vector<std::string>{"EX: TBlock::DetachDLLFunc\n:B/16"}));
}

TEST_F(ModelAttachTest, IncompatibleLibraryStaysFlaggedForTheNextBlock) {
  TBlock first(nullptr, "A"), second(nullptr, "B");
  QStringList errors;
  bool incompatible = false;
  first.AttachDLLFunc(NativeReference("$DLL$\\Incompatible.dll", "Model"), false, &errors,
                      &incompatible);
  EXPECT_TRUE(incompatible);
  incompatible = false;
  // The other spelling, .so for .dll, leads to the same record, which is why the count becomes 2.
  // The flag sits on that record, so the second block is turned away as well.
  second.AttachDLLFunc(NativeReference("$DLL$\\Incompatible.so", "Model"), false, &errors,
                       &incompatible);
  EXPECT_TRUE(incompatible);
  EXPECT_EQ(errors.size(), 2);
  EXPECT_EQ(Record("$DLL$\\Incompatible.dll")->RefCount, 2);
  EXPECT_TRUE(Gate.Modes.empty());
  first.DetachDLLFunc(false);
  second.DetachDLLFunc(false);
  EXPECT_EQ(DLLManager().Count(), 0);
}

TEST_F(ModelAttachTest, LoadedBlockGetsItsModelAndThenItsData) {
  TFakeModelCallGate gate;
  // The gate of this test has to pass calls on to the model, because the data is handed over only
  // once the attach has succeeded.
  gate.RunsModels = true;
  TModelLoadData data;
  data.Reference = NativeReference("$DLL$\\Probe.dll", "Probe");
  data.Bytes = {'a', 'b', 'c'};
  data.HasText = true;
  data.Text = "gain 2";
  TBlock block(nullptr, "P");
  QStringList errors;
  SetModelFromLoadData(&block, data, &errors);
  EXPECT_TRUE(errors.isEmpty());
  EXPECT_EQ(gate.Modes, (std::vector<int32_t>{ZPX_BFM_INIT, ZPX_BFM_VARCHECK}));
  // The bytes come before the text, each once, and both after the model was introduced. "3 abc" is
  // the length followed by the content.
  EXPECT_EQ(gate.Loaded, (std::vector<std::string>{"bytes 3 abc", "text gain 2"}));
  block.DetachDLLFunc(false);
  // A model that cannot be attached gets no data, and the error is listed.
  gate.Loaded.clear();
  data.Reference = NativeReference("$DLL$\\Missing.dll", "Probe");
  SetModelFromLoadData(&block, data, &errors);
  EXPECT_EQ(errors.size(), 1);
  EXPECT_TRUE(gate.Loaded.empty());
}

TEST_F(ModelAttachTest, DestroyedBlockCleansUpAndLetsTheLibraryGo) {
  TDetachOnDestroyScope detachOnDestroy;
  // Declared outside the inner scope because CLEANUP is logged while the block is being destroyed,
  // and the record must still exist then.
  TProbeRecord probe;
  {
    TMacroBlock root(nullptr, "root", false);
    auto* block = new TBlock(&root, "P");
    block->BlockData.Tag = &probe;
    block->AttachDLLFunc(NativeReference("$DLL$\\Probe.dll", "Probe"), true, nullptr, nullptr);
    ASSERT_EQ(DLLManager().Count(), 1);
    // No explicit detach here: the delete alone has to call CLEANUP and release the library.
    delete block;
  }
  EXPECT_EQ(probe.Modes[probe.Count - 1], ZPX_BFM_CLEANUP);
  EXPECT_EQ(DLLManager().Count(), 0);
}

}  // namespace
