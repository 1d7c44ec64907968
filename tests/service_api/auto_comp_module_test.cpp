// Compiler modules loaded from the test module: loading and load errors,
// the guarded call, linking to another module, and the models blocks are
// bound to (attach, refuse, rename, closing windows).

#include <QFile>

#include <stdexcept>

#include "comp_module_test_support.h"
#include "execution/block_call_stack.h"
#include "execution/fp_state.h"
#include "execution/scheme_lock.h"

namespace {

// A description of the test module's `function` with format `format`.
std::unique_ptr<TAvailableMethod> CompDescription(const char* function, const char* format) {
  // The entry is owned by the caller until Append hands it to the holder. Several entries may name
  // the same library and differ in function or format.
  auto entry = std::make_unique<TAvailableMethod>();
  entry->Function = TestCompFunction(function);
  entry->FormatName = format;
  entry->NormPath[1] = TAvailableMethodsHolder::NormalisedLibrary(TestCompLibrary());
  return entry;
}

TEST_F(CompModuleTest, LoadedModuleGetsInitAndOptionsAndCleanupOnLastRelease) {
  ASSERT_TRUE(Bind(A, "M"));
  ASSERT_TRUE(Bind(B, "M"));
  ASSERT_EQ(AutoCompHolder().Modules().size(), 1u);
  TAutoCompModule* module = AutoCompHolder().Modules()[0];
  // Each bound block holds one reference to the module, even when the blocks share a model.
  EXPECT_EQ(module->RefCount, 2);
  EXPECT_TRUE(module->Working());
  // This is the test module's own answer to GETOPTIONS, since no script is set.
  EXPECT_EQ(module->OptionBits(), ZPX_COMPOPT_BYFORMAT);
  EXPECT_EQ(CountCompMode(ZPX_COMPM_INIT), 1);
  // The record describes the module to itself.
  EXPECT_EQ(CompCalls()[0].Module, &module->Record);
  EXPECT_EQ(CompCalls()[0].DllFunc, "CompModule");
  A->ReleaseAutoCompModule();
  // B still holds its reference, so the module must stay loaded here; CLEANUP comes with the
  // second release.
  EXPECT_EQ(CountCompMode(ZPX_COMPM_CLEANUP), 0);
  B->ReleaseAutoCompModule();
  EXPECT_EQ(CountCompMode(ZPX_COMPM_CLEANUP), 1);
  EXPECT_TRUE(AutoCompHolder().Modules().empty());
}

TEST_F(CompModuleTest, LoadErrorsAreReportedAndCallsAnswerZero) {
  struct TCase {
    TDllFunction Function;
    const char* Expected;
  } cases[] = {
      {TestCompFunction("CompModule", Work.path() + "/Missing.so"), "Файл библиотеки не существует:"},
      {TestCompFunction("NoSuchFunction"), "не экспортирована в библиотеке"},
      {TDllFunction(), ""},
  };
  cases[2].Function.Pair32.Func.SetUtf8("F");  // a function without a library
  cases[2].Function.Pair32.File.SetUtf8("");
  for (TCase& c : cases) {
    // The third reference is set for the 32-bit pair alone, and is left out where that does not
    // count as defined. Its expected text is empty, so for it any message will do.
    if (!c.Function.IsDefined()) continue;
    QStringList errors;
    // Binding succeeds although the library cannot be used: the block gets a module that is not
    // working, and the reason goes into the list.
    ASSERT_TRUE(Bind(A, "M", &errors, c.Function));
    ASSERT_FALSE(errors.isEmpty()) << c.Expected;
    EXPECT_TRUE(errors[0].contains(QString::fromUtf8(c.Expected))) << errors[0].toStdString();
    TAutoCompModule* module = A->AutoComp->Module;
    EXPECT_FALSE(module->Working());
    // A module that is not working answers 0 without a call, which the empty call list at the end
    // confirms for all modes.
    EXPECT_EQ(module->CallModule(ZPX_COMPM_SETUPISOK, nullptr), 0);
    A->ReleaseAutoCompModule();
  }
  EXPECT_TRUE(CompCalls().empty());
}

TEST_F(CompModuleTest, SecondBlockOfAModelIsAttachedWithoutModelInit) {
  ASSERT_TRUE(Bind(A, "Model1"));
  // The order is fixed: the module is started and asked for its options, then asked whether the
  // block may be attached, and only then is the model set up and the block attached.
  EXPECT_EQ(CompModes(), (std::vector<int32_t>{ZPX_COMPM_INIT, ZPX_COMPM_GETOPTIONS,
                                               ZPX_COMPM_CANATTACHBLK, ZPX_COMPM_MODELINIT,
                                               ZPX_COMPM_MODELPOSTINIT, ZPX_COMPM_ATTACHBLOCK}));
  CompCalls().clear();
  ASSERT_TRUE(Bind(B, "MODEL1"));  // the key is upper-cased
  EXPECT_EQ(CompModes(),
            (std::vector<int32_t>{ZPX_COMPM_CANATTACHBLK, ZPX_COMPM_ATTACHBLOCK}));
  EXPECT_EQ(CompCalls()[1].Block, B);
  EXPECT_EQ(ModelOf(A), ModelOf(B));
  EXPECT_EQ(ModelOf(A)->RefreshRecord()->NBlocks, 2);
  // The key ignores case, but the model keeps the spelling of the block that created it, not the
  // "MODEL1" of the second.
  EXPECT_STREQ(ModelOf(A)->RefreshRecord()->ModelNameA, "Model1");

  // Detaching: the last block also cleans the model up, which then goes.
  CompCalls().clear();
  A->ReleaseAutoCompModule();
  // B still uses the model, so this detach brings no MODELCLEANUP.
  EXPECT_EQ(CompModes(), std::vector<int32_t>{ZPX_COMPM_DETACHBLOCK});
  CompCalls().clear();
  TAutoCompModule* module = B->AutoComp->Module;
  // Without the extra reference the module would go away together with B's binding, and ModelCount
  // below would read a destroyed object.
  ++module->RefCount;  // keep the module to look at it
  B->ReleaseAutoCompModule();
  EXPECT_EQ(CompModes(),
            (std::vector<int32_t>{ZPX_COMPM_DETACHBLOCK, ZPX_COMPM_MODELCLEANUP}));
  EXPECT_EQ(module->ModelCount(), 0);
  AutoCompHolder().ReleaseModule(module);
}

TEST_F(CompModuleTest, RefusedBlockGivesOneLoadErrorAndStillCounts) {
  CompScript() = [this](const TCompCall& call, ZPX_COMPMODULEDATA*, void*, bool& handled) {
    // Only the question about B is answered by the script; the 1 returned for other calls is
    // ignored because handled is false.
    handled = call.Mode == ZPX_COMPM_CANATTACHBLK && call.Block == B;
    return 1;
  };
  ASSERT_TRUE(Bind(A, "M"));
  QStringList errors;
  ASSERT_TRUE(Bind(B, "M", &errors));
  ASSERT_EQ(errors.size(), 1);
  EXPECT_EQ(errors[0].toStdString(), B->GetFullName() + ": невозможно подключить модель \"M\"");
  // The refused block stays bound to the model and is counted, so 2 here does not mean that two
  // blocks were attached; no ATTACHBLOCK is sent for B.
  EXPECT_EQ(ModelOf(B)->RefreshRecord()->NBlocks, 2);
  int attachedB = 0;
  for (const TCompCall& call : CompCalls())
    attachedB += call.Mode == ZPX_COMPM_ATTACHBLOCK && call.Block == B ? 1 : 0;
  EXPECT_EQ(attachedB, 0);

  // Without a list a refusal shows a box, unless the answer is 2.
  TCompRecordingBoxes boxes;
  CompScript() = [](const TCompCall& call, ZPX_COMPMODULEDATA*, void*, bool& handled) {
    handled = call.Mode == ZPX_COMPM_CANATTACHBLK;
    return call.Model == "Quiet" ? 2 : 1;
  };
  // C is bound without an error list both times. "Loud" is refused with 1 and shows a box, "Quiet"
  // is refused with 2 and shows none, so one key is recorded.
  ASSERT_TRUE(Bind(C, "Loud"));
  ASSERT_TRUE(Bind(C, "Quiet"));
  EXPECT_EQ(boxes.Keys, std::vector<std::string>{"CantAttachModel"});
}

TEST_F(CompModuleTest, ModuleMayAskForADifferentModel) {
  CompScript() = [](const TCompCall& call, ZPX_COMPMODULEDATA*, void* record, bool& handled) {
    if (call.Mode != ZPX_COMPM_CANATTACHBLK) return 0;
    // The new name and text are handed over first, and ChangeModel then tells the caller to use
    // them. The script says this at each such question, and the binding still comes to an end.
    zpxcompAttachDifferentModelA("Other", "alt");
    static_cast<ZPX_COMPCANATTACHBLKDATA*>(record)->ChangeModel = 1;
    handled = true;
    return 0;
  };
  ASSERT_TRUE(Bind(A, "Asked"));
  EXPECT_EQ(ModelOf(A)->Name.Utf8(), "Other");
  EXPECT_EQ(ModelOf(A)->AltName.Utf8(), "alt");
}

TEST_F(CompModuleTest, RenameOntoAnotherModelNeedsForce) {
  // Nothing is built here: the compile after the rename is the module's.
  CompScript() = [](const TCompCall& call, ZPX_COMPMODULEDATA*, void*, bool& handled) {
    handled = call.Mode == ZPX_COMPM_COMPILE;
    return 0;
  };
  ASSERT_TRUE(Bind(A, "M1"));
  ASSERT_TRUE(Bind(B, "M2"));
  ASSERT_TRUE(Bind(C, "M2"));
  TAutoCompModule* module = A->AutoComp->Module;
  TAutoCompModel* renamed = ModelOf(A);
  CompCalls().clear();
  // The target name is taken and force is off, so the rename fails before the module hears of it.
  EXPECT_FALSE(module->RenameModel("m1", "M2", false));
  EXPECT_TRUE(CompCalls().empty());
  // Force does not help when there is no model to rename.
  EXPECT_FALSE(module->RenameModel("nothing", "M3", true));

  ASSERT_TRUE(module->RenameModel("m1", "M2", true));
  EXPECT_EQ(module->ModelCount(), 1);
  EXPECT_EQ(renamed->Name.Utf8(), "M2");
  // The renamed model object survives and takes over the blocks of the old M2, so a pointer to it
  // stays valid across the rename.
  for (TBlock* block : {A, B, C}) EXPECT_EQ(ModelOf(block), renamed);
  std::vector<std::string> moves;
  for (const TCompCall& call : CompCalls()) {
    if (call.Mode == ZPX_COMPM_DETACHBLOCK || call.Mode == ZPX_COMPM_ATTACHBLOCK ||
        call.Mode == ZPX_COMPM_MODELCLEANUP)
      moves.push_back(std::to_string(call.Mode) + ":" + call.Model + ":" +
                      (call.Block == B ? "B" : call.Block == C ? "C" : "-") + ":" +
                      std::to_string(call.Reason));
  }
  // Blocks move one at a time, detached from M2 (7) and then attached to the renamed model (6),
  // which is still called M1 at that point. C is the last block of the old M2, so its detach
  // brings the cleanup of that model (3, without block and with reason -1) before C is attached
  // again.
  EXPECT_EQ(moves, (std::vector<std::string>{"7:M2:B:6", "6:M1:B:6", "7:M2:C:6", "3:M2:-:-1",
                                             "6:M1:C:6"}));
  // However many blocks move, the module is asked once for permission and told once about the
  // result.
  EXPECT_EQ(CountCompMode(ZPX_COMPM_CANRENMODEL), 1);
  EXPECT_EQ(CountCompMode(ZPX_COMPM_MODELRENAMED), 1);
}

TEST_F(CompModuleTest, ModuleCanForbidARename) {
  CompScript() = [](const TCompCall& call, ZPX_COMPMODULEDATA*, void* record, bool& handled) {
    if (call.Mode == ZPX_COMPM_CANRENMODEL) {
      // The module vetoes by changing the record it is given; the return value plays no part in
      // the refusal.
      static_cast<ZPX_COMPMODELRENAMEDATA*>(record)->AllowRename = 0;
      handled = true;
    }
    return 0;
  };
  ASSERT_TRUE(Bind(A, "M1"));
  // The export takes the module's record as its handle and reports the veto as 0, with the old
  // name kept.
  EXPECT_EQ(zpxcompRenameModelA(&A->AutoComp->Module->Record, "M1", "M9", 0), 0);
  EXPECT_EQ(ModelOf(A)->Name.Utf8(), "M1");
  EXPECT_EQ(zpxcompRenameModelA(nullptr, "M1", "M9", 0), 0);
}

TEST_F(CompModuleTest, LinkedModuleReceivesEveryCallButOwnInitAndCleanup) {
  AutoCompHolder().Append(CompDescription("CompModule", "first"));
  AutoCompHolder().Append(CompDescription("CompModuleB", "second"));
  // Starting at -1 tells a link that was never tried from one that was refused with 0.
  int32_t linked = -1;
  CompScript() = [&linked](const TCompCall& call, ZPX_COMPMODULEDATA*, void*, bool&) {
    // The link is asked for during the first module's own INIT, the one moment it is allowed.
    if (call.Function == "CompModule" && call.Mode == ZPX_COMPM_INIT)
      linked = zpxcompLinkAvailableModuleA("second");
    return 0;
  };
  ASSERT_TRUE(Bind(A, "M"));
  EXPECT_EQ(linked, 1);
  TAutoCompModule* module = A->AutoComp->Module;
  EXPECT_TRUE(module->Linked());
  EXPECT_EQ(module->LinkedFunctionText(), "CompModuleB");
  EXPECT_EQ(AutoCompHolder().Modules().size(), 1u);  // the target went again

  std::vector<TCompCall> sinceLink;
  bool afterOwnInit = false;
  for (const TCompCall& call : CompCalls()) {
    // The check stands before the flag is set, so the first module's own INIT is not reported,
    // while a call to its function after that is.
    if (afterOwnInit && call.Function == "CompModule") ADD_FAILURE() << "mode " << call.Mode;
    if (call.Function == "CompModule" && call.Mode == ZPX_COMPM_INIT) afterOwnInit = true;
  }
  // Calls after the link reach the linked function with the first module's
  // handle and the linked function's name.
  const TCompCall& attach = CompCalls().back();
  EXPECT_EQ(attach.Mode, ZPX_COMPM_ATTACHBLOCK);
  EXPECT_EQ(attach.Function, "CompModuleB");
  EXPECT_EQ(attach.Module, &module->Record);
  EXPECT_EQ(attach.DllFunc, "CompModuleB");

  // The reference taken from the call list above is no longer valid after this.
  CompCalls().clear();
  A->ReleaseAutoCompModule();
  std::vector<std::string> last;
  for (const TCompCall& call : CompCalls())
    if (call.Mode == ZPX_COMPM_CLEANUP) last.push_back(call.Function);
  // The linked module is cleaned up first. The first module then gets its own CLEANUP, the single
  // call it receives apart from INIT.
  EXPECT_EQ(last, (std::vector<std::string>{"CompModuleB", "CompModule"}));
}

TEST_F(CompModuleTest, LinkingOutsideInitIsRefused) {
  AutoCompHolder().Append(CompDescription("CompModuleB", "second"));
  std::vector<int32_t> answers;
  CompScript() = [&answers](const TCompCall& call, ZPX_COMPMODULEDATA*, void*, bool&) {
    if (call.Function == "CompModule" &&
        (call.Mode == ZPX_COMPM_INIT || call.Mode == ZPX_COMPM_CANATTACHBLK))
      answers.push_back(zpxcompLinkModuleAllowed());
    // The link is tried here although the line above has just been told that it is not allowed, to
    // show that the call itself refuses too.
    if (call.Mode == ZPX_COMPM_CANATTACHBLK) answers.push_back(zpxcompLinkAvailableModuleA("second"));
    return 0;
  };
  ASSERT_TRUE(Bind(A, "M"));
  // The 1 is the permission during INIT. Then, in CANATTACHBLK, come the refused permission and
  // the refused link.
  EXPECT_EQ(answers, (std::vector<int32_t>{1, 0, 0}));
  EXPECT_FALSE(A->AutoComp->Module->Linked());
  EXPECT_EQ(zpxcompLinkModuleAllowed(), 0);
}

TEST_F(CompModuleTest, ExceptionInAModuleIsFatalAndNamesTheMode) {
  // One mode is reported by its number alone, the other by its name and number, so both forms of
  // the message are covered.
  struct TCase {
    int32_t Mode;
    const char* ModeText;
  } cases[] = {{ZPX_COMPM_BLOCKDELETED, "режиме 26\n"},
               {ZPX_COMPM_SETUPISOK, "режиме ZPX_COMPM_SETUPISOK (32)\n"}};
  for (const TCase& c : cases) {
    TCompRecordingBoxes boxes;
    Engine.Host.ExitCodes.clear();
    // A copy of the mode, captured by value, so the script does not depend on the loop variable.
    const int32_t mode = c.Mode;
    CompScript() = [mode](const TCompCall& call, ZPX_COMPMODULEDATA*, void*, bool&) -> int32_t {
      if (call.Mode == mode) throw std::runtime_error("module failed");
      return 0;
    };
    TBlock* block = new TCompModelBlock(&Root, "D");
    ASSERT_TRUE(Bind(block, "M"));
    if (mode == ZPX_COMPM_SETUPISOK) {
      // The exception does not leave CallModule: the caller sees the answer 0, and the error shows
      // up as a box and an exit request.
      EXPECT_EQ(block->AutoComp->Module->CallModule(mode, nullptr), 0);
      // The script throws for mode 32 only in this round, so deleting the block adds no second
      // report.
      delete block;
    } else {
      delete block;  // mode 26 comes first in its destruction
    }
    ASSERT_EQ(boxes.Keys, std::vector<std::string>{"AutocompModuleException"});
    EXPECT_NE(boxes.Texts[0].find(c.ModeText), std::string::npos) << boxes.Texts[0];
    EXPECT_NE(boxes.Texts[0].find("Функция: CompModule"), std::string::npos);
    // The list was emptied at the start of the round, so exactly one exit request with code 1
    // belongs to this exception.
    EXPECT_EQ(Engine.Host.ExitCodes, std::vector<int32_t>{1});
    CompScript() = nullptr;
  }
}

namespace {

// Volatile makes the compiler read the pointer at run time; otherwise it could see the null and
// drop or change the write that has to crash.
int* volatile gCompCrashTarget = nullptr;

// A crash on purpose: a sanitized build's checks must let it happen.
__attribute__((no_sanitize("undefined"))) void CrashInCompilerModuleCall() {
  *gCompCrashTarget = 1;
}

}  // namespace

// A crash inside a compiler module's call is caught like an exception: the
// same fatal report, and nothing of the call left behind (the scheme lock
// the module took, the block-call stack entries of the calls it made).
TEST_F(CompModuleTest, CrashInAModuleIsCaughtAndReportedLikeAnException) {
  TCompRecordingBoxes boxes;
  // Creates the scheme lock that the script takes and the checks read; it must exist before the
  // call and is destroyed only after the last check.
  SB_Create();
  CompScript() = [this](const TCompCall& call, ZPX_COMPMODULEDATA*, void*, bool&) -> int32_t {
    if (call.Mode != ZPX_COMPM_SETUPISOK) return 0;
    // The script never gives this lock back. The crash comes first, so releasing it is left to the
    // code that catches the crash.
    zpxLockBlockData();
    TFPState fp;
    BFStack().Push(B, nullptr, fp);  // a nested call the crash cuts short
    CrashInCompilerModuleCall();
    // Not reached. If the crash did not happen, the answer would be 1 and the check for 0 would
    // fail.
    return 1;
  };
  ASSERT_TRUE(Bind(A, "M"));
  EXPECT_EQ(A->AutoComp->Module->CallModule(ZPX_COMPM_SETUPISOK, nullptr), 0);
  ASSERT_EQ(boxes.Keys, std::vector<std::string>{"AutocompModuleException"});
  EXPECT_NE(boxes.Texts[0].find("ZPX_COMPM_SETUPISOK (32)"), std::string::npos);
  EXPECT_EQ(Engine.Host.ExitCodes, std::vector<int32_t>{1});
  // The pushed entry, this thread's holds and the lock count must all be back at zero, or later
  // calls would run with a wrong stack or wait for a lock nobody releases.
  EXPECT_EQ(BFStack().Count(), 0);
  EXPECT_EQ(SB_ThreadHolds(), 0);
  EXPECT_EQ(SB_LockCount(), 0);
  CompScript() = nullptr;
  SB_Destroy();
}

TEST_F(CompModuleTest, FindModuleByFormatPrefersLoadedThenAsksReadiness) {
  // The order of the descriptions matters: CompModuleB is tried first and has to be turned down
  // before CompModule gets its turn.
  AutoCompHolder().Append(CompDescription("CompModuleB", "fmt"));
  AutoCompHolder().Append(CompDescription("CompModule", "fmt"));
  // CompModuleB is not ready: the next description's module is taken.
  CompScript() = [](const TCompCall& call, ZPX_COMPMODULEDATA*, void*, bool& handled) {
    handled = call.Function == "CompModuleB" && call.Mode == ZPX_COMPM_SETUPISOK;
    return 0;
  };
  bool acquired = false;
  // The last argument asks for the readiness check. The second one tells the caller whether a
  // reference was taken for it, and so whether it has to release the module.
  TAutoCompModule* module = AutoCompHolder().FindModuleByFormat("fmt", &acquired, true);
  ASSERT_NE(module, nullptr);
  EXPECT_TRUE(acquired);
  EXPECT_EQ(module->FunctionWithOptions(), "CompModule");
  // Now the module is already loaded and is found without a new reference, so the single release
  // below is enough to unload it.
  EXPECT_EQ(AutoCompHolder().FindModuleByFormat("fmt", &acquired, true), module);
  EXPECT_FALSE(acquired);
  // An empty format matches nothing, just like an unknown one.
  EXPECT_EQ(AutoCompHolder().FindModuleByFormat("", &acquired, false), nullptr);
  EXPECT_EQ(AutoCompHolder().FindModuleByFormat("unknown", &acquired, false), nullptr);
  AutoCompHolder().ReleaseModule(module);
  EXPECT_TRUE(AutoCompHolder().Modules().empty());
}

TEST_F(CompModuleTest, ClosingWindowsStopsAfterTenThousandMessages) {
  CompScript() = [](const TCompCall& call, ZPX_COMPMODULEDATA*, void*, bool& handled) {
    handled = call.Mode == ZPX_COMPM_CLOSEALLWIN;
    // Three windows are reported in each round, however often the module is asked to close them.
    return 3;
  };
  ASSERT_TRUE(Bind(A, "M"));
  int processed = 0;
  // The callback runs once for each message that the loop lets through.
  AutoCompHolder().CloseAllWindows([&processed] { ++processed; });
  EXPECT_GE(processed, 10000);
  EXPECT_LT(processed, 10003);
  // Three messages go with each round. After 3333 rounds that is 9999, still below the limit, so
  // one more round is made: 3334 calls and 10002 messages.
  EXPECT_EQ(CountCompMode(ZPX_COMPM_CLOSEALLWIN), 3334);

  // Windows that close end the loop at once.
  int rounds = 0;
  CompScript() = [&rounds](const TCompCall& call, ZPX_COMPMODULEDATA*, void*, bool& handled) {
    handled = call.Mode == ZPX_COMPM_CLOSEALLWIN;
    // Rounds counts the close calls alone, because the increment is skipped when handled is false.
    // The first two answer 1 and the third 0, which gives two messages.
    return handled && ++rounds < 3 ? 1 : 0;
  };
  processed = 0;
  AutoCompHolder().CloseAllWindows([&processed] { ++processed; });
  EXPECT_EQ(processed, 2);
}

}  // namespace
