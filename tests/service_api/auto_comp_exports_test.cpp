// The zpxcomp functions: handles, binding blocks, the editor, test
// compiles and the queued compile command.

#include <cstring>

#include "comp_module_test_support.h"
#include "execution/sync_actions.h"
#include "foundation/installed_slot.h"
#include "service_api/auto_comp_commands.h"
#include "service_api/autocomp_block_text.h"

namespace {

// Builds a description in memory instead of loading one from a folder. The format name is what a
// test compile looks the module up by, and the holder takes the entry over through Append.
std::unique_ptr<TAvailableMethod> ExportsDescription(const char* format) {
  auto entry = std::make_unique<TAvailableMethod>();
  entry->Function = TestCompFunction("CompModule");
  entry->FormatName = format;
  entry->NormPath[1] = TAvailableMethodsHolder::NormalisedLibrary(TestCompLibrary());
  return entry;
}

TEST_F(CompModuleTest, HandlesReachModelsAndBlocks) {
  ASSERT_TRUE(Bind(A, "M"));
  ASSERT_TRUE(Bind(B, "M"));
  TAutoCompModule* module = A->AutoComp->Module;
  // A and B share one model, so index 0 is the last valid one and index 1 below answers null.
  ZPX_COMPMODELDATA* record = zpxcompGetModelData(&module->Record, 0);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->Model, ModelOf(A));
  EXPECT_EQ(record->Module, &module->Record);
  EXPECT_EQ(zpxcompGetModelModuleData(record->Module), &module->Record);
  EXPECT_EQ(zpxcompGetModelData(&module->Record, 1), nullptr);
  // The lookup by name ignores case, as binding does: "m" finds "M".
  EXPECT_EQ(zpxcompGetModelDataByNameA(&module->Record, "m"), record);
  EXPECT_EQ(zpxcompGetModelDataByNameW(&module->Record, u"M"), record);
  EXPECT_EQ(zpxcompGetBlockModelData(B), record);
  EXPECT_EQ(zpxcompGetBlockModelData(C), nullptr);
  ZPX_BLOCKDESCRIPTION description{};
  // Blocks are numbered in the order they were bound: A is 0, B is 1, and 2 is past the end. The
  // description may be null, as in the next call.
  EXPECT_EQ(zpxcompGetModelBlock(record->Model, 1, &description), B);
  EXPECT_EQ(zpxcompGetModelBlock(record->Model, 2, nullptr), nullptr);
  // Handles that are no live module or model are refused.
  int32_t junk[40] = {};
  EXPECT_EQ(zpxcompGetModelData(junk, 0), nullptr);
  EXPECT_EQ(zpxcompGetModelBlock(junk, 0, nullptr), nullptr);
  // The setter returns nothing, so the check here is that a bad handle passes without a crash.
  zpxcompSetModelFunctionA(junk, "x.so", "f");
  // Platform 1 writes the 64-bit pair. Platform 2 below is refused, which is why the 32-bit pair
  // is still empty afterwards.
  zpxcompSetModelFunctionExW(record->Model, 1, u"$DLL$\\y.so", u"g");
  EXPECT_EQ(DualStringText(ModelOf(A)->Compiled.Pair64.Func), "g");
  zpxcompSetModelFunctionExA(record->Model, 2, "z.so", "h");  // no such platform
  EXPECT_TRUE(ModelOf(A)->Compiled.Pair32.File.IsEmpty());
  // The setter without a platform argument shows up directly in the record's text fields, without
  // a refresh in between.
  zpxcompSetModelFunctionW(record->Model, u"w.so", u"W");
  EXPECT_STREQ(record->CompDllFuncA, "W");
}

TEST_F(CompModuleTest, SetBlockModelRebindsAndReleases) {
  ASSERT_TRUE(Bind(A, "M1"));
  // Null library and function: the block's own module, another model.
  EXPECT_EQ(zpxcompSetBlockModelA(A, nullptr, nullptr, "M2", "alt"), 1);
  ASSERT_NE(ModelOf(A), nullptr);
  EXPECT_EQ(ModelOf(A)->Name.Utf8(), "M2");
  EXPECT_EQ(ModelOf(A)->AltName.Utf8(), "alt");
  EXPECT_EQ(AutoCompHolder().Modules().size(), 1u);
  // Keeps the reason sent with the attach to M2; 0 would mean that no such call came.
  int attached = 0;
  for (const TCompCall& call : CompCalls())
    if (call.Mode == ZPX_COMPM_ATTACHBLOCK && call.Model == "M2") attached = call.Reason;
  EXPECT_EQ(attached, 5);

  // An empty model name releases the binding.
  CompCalls().clear();
  EXPECT_EQ(zpxcompSetBlockModelW(A, nullptr, nullptr, u"", nullptr), 1);
  EXPECT_EQ(A->AutoComp, nullptr);
  EXPECT_EQ(CountCompMode(ZPX_COMPM_DETACHBLOCK), 1);

  // A block named by library and function.
  const std::string library = TestCompLibrary().toStdString();
  // C has no module yet, so the library and function must be given here, unlike the calls above
  // that leave them null.
  EXPECT_EQ(zpxcompSetBlockModelA(C, library.c_str(), "CompModule", "M3", nullptr), 1);
  ASSERT_NE(ModelOf(C), nullptr);
  EXPECT_EQ(ModelOf(C)->Name.Utf8(), "M3");

  // A plain TBlock is not a block that can carry a compiled model, so the call answers 0 even with
  // a valid module, just as it does for a null block.
  TBlock plain(&Root, "Plain");
  EXPECT_EQ(zpxcompSetBlockModelA(&plain, library.c_str(), "CompModule", "M", nullptr), 0);
  EXPECT_EQ(zpxcompSetBlockModelA(nullptr, library.c_str(), "CompModule", "M", nullptr), 0);
}

TEST_F(CompModuleTest, RebindingByNameKeepsTheModuleItsOtherBlocksShare) {
  ASSERT_TRUE(Bind(A, "M1"));
  ASSERT_TRUE(Bind(B, "M1"));
  TAutoCompModule* module = A->AutoComp->Module;
  // Taken before the rebinding, so that an equal count afterwards proves the module was not loaded
  // a second time.
  const int inits = CountCompMode(ZPX_COMPM_INIT);
  // A lets go of its old model while B still holds the module. The same module pointer, one loaded
  // module and no new INIT show that it was reused.
  EXPECT_EQ(zpxcompSetBlockModelA(A, nullptr, nullptr, "M2", nullptr), 1);
  ASSERT_NE(ModelOf(A), nullptr);
  EXPECT_EQ(ModelOf(A)->Name.Utf8(), "M2");
  EXPECT_EQ(A->AutoComp->Module, module);
  EXPECT_EQ(AutoCompHolder().Modules().size(), 1u);
  EXPECT_EQ(CountCompMode(ZPX_COMPM_INIT), inits);
  // The block names its module as it did before, in the same slot.
  EXPECT_TRUE(A->AutoCompModule.Get().Equals(module->Source()));
}

TEST_F(CompModuleTest, SetBlockModelWaitsWhileCalculating) {
  ASSERT_TRUE(Bind(A, "M1"));
  Engine.Host.Running = true;
  // The answer 2 means the change is put off. The old model stays bound until the queued actions
  // run, which happens below once the calculation flag is off.
  EXPECT_EQ(zpxcompSetBlockModelA(A, nullptr, nullptr, "M2", nullptr), 2);
  EXPECT_EQ(ModelOf(A)->Name.Utf8(), "M1");
  Engine.Host.Running = false;
  SyncActions().Run();
  EXPECT_EQ(ModelOf(A)->Name.Utf8(), "M2");
}

TEST_F(CompModuleTest, EditorAskedFromInsideTheModuleOpensOnceAfterTheCall) {
  std::vector<int32_t> answers;
  // The script leaves handled alone, so the test module still gives its own answers; only the
  // editor requests are added.
  CompScript() = [&](const TCompCall& call, ZPX_COMPMODULEDATA*, void*, bool&) {
    if (call.Mode == ZPX_COMPM_SETUPISOK) {
      answers.push_back(zpxcompOpenBlockModelEditor(A));
      answers.push_back(zpxcompOpenBlockModelEditor(A));
    }
    return 0;
  };
  ASSERT_TRUE(Bind(A, "M"));
  A->AutoComp->Module->CallModule(ZPX_COMPM_SETUPISOK, nullptr);
  // Both requests are put off with 2, yet the queue opens a single editor: the second request for
  // the same block is merged with the first.
  EXPECT_EQ(answers, (std::vector<int32_t>{2, 2}));
  EXPECT_EQ(CountCompMode(ZPX_COMPM_OPENEDITOR), 0);
  SyncActions().Run();
  EXPECT_EQ(CountCompMode(ZPX_COMPM_OPENEDITOR), 1);
  EXPECT_EQ(CompCalls().back().Block, A);

  // Outside any call it opens at once; a block without a model has none.
  EXPECT_EQ(zpxcompOpenBlockModelEditor(A), 1);
  EXPECT_EQ(CountCompMode(ZPX_COMPM_OPENEDITOR), 2);
  // B is bound to no model, so the answer is 0 and no module is called.
  EXPECT_EQ(zpxcompOpenBlockModelEditor(B), 0);
}

TEST_F(CompModuleTest, EditorOpenAnswer) {
  CompScript() = [](const TCompCall& call, ZPX_COMPMODULEDATA*, void*, bool& handled) {
    handled = call.Mode == ZPX_COMPM_ISEDITOROPEN;
    // The module is asked about the model and not about a block, so Block is null and it answers
    // 7. The export reduces a nonzero answer to 1.
    return call.Block == nullptr ? 7 : 0;
  };
  ASSERT_TRUE(Bind(A, "M"));
  EXPECT_EQ(zpxcompIsEditorOpen(ModelOf(A)), 1);
  EXPECT_EQ(zpxcompIsEditorOpen(nullptr), 0);
}

TEST_F(CompModuleTest, TestCompileNeedsAModuleServingTheFormat) {
  // The outputs start as non-null markers that are not dereferenced. Finding null afterwards shows
  // that the function clears them even when it fails.
  char* outs[3] = {reinterpret_cast<char*>(1), reinterpret_cast<char*>(1),
                   reinterpret_cast<char*>(1)};
  EXPECT_EQ(zpxcompTestCompileA("fmt", "M", nullptr, &outs[0], &outs[1], &outs[2]), 0);
  for (char* out : outs) EXPECT_EQ(out, nullptr);

  // Found by description but without option 0x20: still nothing.
  AutoCompHolder().Append(ExportsDescription("fmt"));
  // Answers GETOPTIONS with 0, so the module is found by its format but lacks the option a test
  // compile needs.
  CompScript() = [](const TCompCall& call, ZPX_COMPMODULEDATA*, void*, bool& handled) {
    handled = call.Mode == ZPX_COMPM_GETOPTIONS;
    return 0;
  };
  EXPECT_EQ(zpxcompTestCompileA("fmt", "M", nullptr, &outs[0], &outs[1], &outs[2]), 0);
  EXPECT_EQ(CountCompMode(ZPX_COMPM_TESTCOMPILE), 0);
  // The module was loaded just to be asked for its options, and is released again on this failing
  // path too.
  EXPECT_TRUE(AutoCompHolder().Modules().empty());

  std::string asked;
  CompScript() = [&asked](const TCompCall& call, ZPX_COMPMODULEDATA*, void* record,
                          bool& handled) {
    // Other modes stay unhandled, so GETOPTIONS gets the test module's own answer, which lets the
    // test compile through.
    if (call.Mode != ZPX_COMPM_TESTCOMPILE) return 0;
    auto* data = static_cast<ZPX_COMPTESTCOMPDATA*>(record);
    // ModelNameUCA carries the upper-cased name: "Mm" arrives as "MM", while the format and the
    // alternative text keep their spelling.
    asked = std::string(data->ModelFormatA) + "/" + data->ModelNameUCA + "/" + data->AltModelNameA;
    // The index picks the output: 0 and 2 fill the first and third, 3 lies outside the range and
    // is dropped. Narrow and wide answers can be mixed, as each is converted to what the caller
    // asked for.
    zpxcompTestCompReturnStringA(0, "built");
    zpxcompTestCompReturnStringW(2, u"log");
    zpxcompTestCompReturnStringA(3, "ignored");
    handled = true;
    return 0;
  };
  EXPECT_EQ(zpxcompTestCompileA("fmt", "Mm", "a", &outs[0], &outs[1], &outs[2]), 1);
  EXPECT_EQ(asked, "fmt/MM/a");
  ASSERT_NE(outs[0], nullptr);
  EXPECT_STREQ(outs[0], "built");
  // Nothing was returned for index 1, so its output is null and not an empty string.
  EXPECT_EQ(outs[1], nullptr);
  ASSERT_NE(outs[2], nullptr);
  EXPECT_STREQ(outs[2], "log");
  // The returned texts belong to the caller and are given back through zpxFree.
  for (char* out : outs) zpxFree(out);
  EXPECT_TRUE(AutoCompHolder().Modules().empty());  // acquired for the call only

  ZPX_WCHAR* wide = nullptr;
  // Outputs the caller does not want may be null; the texts the module returns for them are
  // dropped.
  EXPECT_EQ(zpxcompTestCompileW(u"fmt", u"M", nullptr, &wide, nullptr, nullptr), 1);
  ASSERT_NE(wide, nullptr);
  EXPECT_EQ(std::u16string(wide), u"built");
  zpxFree(wide);
  EXPECT_EQ(zpxcompTestCompileA(nullptr, "M", nullptr, nullptr, nullptr, nullptr), 0);
}

TEST_F(CompModuleTest, AnswerTextsOfTheModule) {
  zpxcompReturnModelNameA("name");
  zpxcompReturnModelNameLabelW(u"label");
  EXPECT_EQ(AutoCompState().ReturnedName, "name");
  EXPECT_EQ(AutoCompState().ReturnedLabel, "label");
  // A null text empties the stored answer instead of leaving the earlier one.
  zpxcompReturnModelNameW(nullptr);
  EXPECT_EQ(AutoCompState().ReturnedName, "");
}

// Stands in for the command queue and keeps each request as one line, "rebuild|model|module", so a
// test can compare it as a whole.
class TRecordingCommands : public TAutoCompCommandHooks {
 public:
  void QueueCompileCommand(bool rebuild, const std::string& modelName,
                           const std::string& moduleText) override {
    Queued.push_back(std::to_string(rebuild) + "|" + modelName + "|" + moduleText);
  }
  std::vector<std::string> Queued;
};

TEST_F(CompModuleTest, DelayedCompileQueuesCommandNineThatFindsTheModel) {
  TRecordingCommands commands;
  // The exports reach the queue through this installed hook, so it must be in place before the
  // delayed compile is asked for.
  const TInstallScope autoCompCommandHooksInstalled(InstallAutoCompCommandHooks, &commands);
  int compiles = 0;
  CompScript() = [&compiles](const TCompCall& call, ZPX_COMPMODULEDATA*, void*, bool& handled) {
    // Both modes are answered by the script, so no real compiler runs; compiles counts the COMPILE
    // calls.
    handled = call.Mode == ZPX_COMPM_COMPILE || call.Mode == ZPX_COMPM_PREPARE;
    compiles += call.Mode == ZPX_COMPM_COMPILE ? 1 : 0;
    return 0;
  };
  ASSERT_TRUE(Bind(A, "Mod"));
  zpxcompCompileBlockModelDelayed(A, 1);
  zpxcompCompileBlockModelDelayed(B, 1);  // no model: nothing
  // The recorder is taken out before the command itself is run below. The requests are already in
  // commands.Queued, which stays readable.
  InstallAutoCompCommandHooks(nullptr);
  const std::string library = A->AutoComp->Module->LibraryFile();
  // The module is written as library path, line break, function name. The same text is fed back
  // below to find the loaded module again.
  ASSERT_EQ(commands.Queued, std::vector<std::string>{"1|Mod|" + library + "\nCompModule"});
  // The command finds the model regardless of case: "MOD" reaches "Mod". A name the module does
  // not hold gives 0 and no compile.
  EXPECT_EQ(RunAutoCompCompileCommand(true, "MOD", library + "\nCompModule"), 1);
  EXPECT_EQ(compiles, 1);
  EXPECT_EQ(RunAutoCompCompileCommand(true, "Other", library + "\nCompModule"), 0);
}

TEST_F(CompModuleTest, LibraryOperationStateBeforeAnyOperation) {
  // This state is shared by the whole process, so it is reset first to keep the result independent
  // of tests that ran before.
  AutocompLibraryOperationState() = TAutocompLibraryOpState();
  ZPX_COMPLIBRARYOPDATA data{};
  // The caller states the size of its record, and fields beyond that size are left alone: with 104
  // the path is filled in, with 100 below it stays null.
  data.servSize = 104;
  EXPECT_EQ(zpxcompLibraryOperation(&data), 0);
  EXPECT_EQ(data.Operation, 0);
  ASSERT_NE(data.BlockFilePathA, nullptr);
  EXPECT_STREQ(data.BlockFilePathA, "");
  ZPX_COMPLIBRARYOPDATA small{};
  small.servSize = 100;
  zpxcompLibraryOperation(&small);
  EXPECT_EQ(small.BlockFilePathA, nullptr);
}

}  // namespace

namespace {

// The questions about autocompiled models in a subsystem tree: the whole
// tree, the selected children and what selected subsystems hold.
TEST_F(CompModuleTest, TreeAndSelectionQuestionsLookInsideSubsystems) {
  // The subsystem sits in Root and holds the block X, so a model bound to X can be found from Root
  // only by looking inside S.
  auto* sub = new TMacroBlock(&Root, "S", false);
  TBlock* inner = new TCompModelBlock(sub, "X");
  EXPECT_FALSE(Root.HasAutoCompModels());
  ASSERT_TRUE(Bind(inner, "M"));
  EXPECT_TRUE(Root.HasAutoCompModels());
  EXPECT_TRUE(sub->HasAutoCompModels());

  // Starting at -1 shows that a count of zero is really written. Counters the caller does not need
  // are passed as null.
  int32_t blocks = -1;
  int32_t autoComp = -1;
  Root.CountSelected(&blocks, nullptr, nullptr, nullptr, nullptr, &autoComp);
  EXPECT_EQ(blocks, 0);
  EXPECT_EQ(autoComp, 0);
  EXPECT_FALSE(Root.AnySelectedUsesAutoComp());

  // The subsystem selected: its autocompiled model counts, but the
  // subsystem's own model is none.
  sub->SetSelected(1);
  EXPECT_FALSE(Root.AnySelectedUsesAutoComp());
  Root.CountSelected(&blocks, nullptr, nullptr, nullptr, nullptr, &autoComp);
  // The subsystem counts as one block and X is not counted separately, while the model count does
  // look inside and finds the one of X.
  EXPECT_EQ(blocks, 1);
  EXPECT_EQ(autoComp, 1);

  // A selected block with a model of its own adds one; B without adds none.
  ASSERT_TRUE(Bind(A, "M"));
  B->SetSelected(1);
  EXPECT_FALSE(Root.AnySelectedUsesAutoComp());
  A->SetSelected(1);
  EXPECT_TRUE(Root.AnySelectedUsesAutoComp());  // a selected child's own model
  Root.CountSelected(&blocks, nullptr, nullptr, nullptr, nullptr, &autoComp);
  // Three selected blocks are S, B and A. The two models are that of X inside S and that of A.
  EXPECT_EQ(blocks, 3);
  EXPECT_EQ(autoComp, 2);
  // A stays bound, but it lies outside the subsystem, so the subsystem itself holds no model any
  // more.
  inner->ReleaseAutoCompModule();
  EXPECT_FALSE(sub->HasAutoCompModels());
}

}  // namespace
