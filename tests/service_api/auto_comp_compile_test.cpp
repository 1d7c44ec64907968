// Compiling autocompiled models: the test module builds a real model
// library with the system compiler; libraries are detached from every block
// that uses them around a compile and attached again afterwards.

#include "comp_module_test_support.h"
#include "execution/dll_manager.h"

namespace {

using TEntry = int32_t (*)(int32_t, void*, void*);

// Calls the attached function directly with 777 as its first argument and no data, so the number
// that comes back tells which build of the library the block runs; -1 means that no function is
// attached.
int32_t AnswerOf(TBlock* block) {
  return block->ModelFunc ? reinterpret_cast<TEntry>(block->ModelFunc.Get())(777, nullptr, nullptr) : -1;
}

TEST_F(CompModuleTest, CompileBuildsTheModelLibraryAndRebuildReplacesIt) {
  // The alternative text is what the compiled model later answers: "42" here gives 42 after the
  // first build.
  A->AutoCompAltText = "42";
  ASSERT_TRUE(Bind(A, "Gain"));
  // The two names differ only in case and give one shared model, so the compile below counts 1 and
  // still serves both blocks.
  ASSERT_TRUE(Bind(B, "gain"));
  EXPECT_EQ(A->ModelFunc, nullptr);
  EXPECT_EQ(zpxcompCompileAll(0), 1);
  EXPECT_EQ(AnswerOf(A), 42);
  EXPECT_EQ(AnswerOf(B), 42);
  TAutoCompModel* model = ModelOf(A);
  EXPECT_TRUE(QString(model->RefreshRecord()->CompDllNameA).endsWith("GAIN.so"));

  // Up to date: nothing is compiled.
  CompCalls().clear();
  EXPECT_EQ(zpxcompCompileAll(0), 0);
  EXPECT_EQ(CountCompMode(ZPX_COMPM_COMPILE), 0);
  EXPECT_EQ(AnswerOf(A), 42);

  // A changed source rebuilt: the blocks run the new library.
  zpxcompSetAltModelNameA(model, "43");
  // The rebuild argument is 1. A and B share the model, so both must answer with the new text
  // after this one compile.
  EXPECT_EQ(zpxcompCompileModel(model, 1), 1);
  EXPECT_EQ(AnswerOf(A), 43);
  EXPECT_EQ(AnswerOf(B), 43);

  // Never during a calculation.
  Engine.Host.Running = true;
  // Both entry points answer 0 even with the rebuild argument set, so asking for a rebuild does
  // not override a running calculation.
  EXPECT_EQ(zpxcompCompileAll(1), 0);
  EXPECT_EQ(zpxcompCompileModel(model, 1), 0);
  Engine.Host.Running = false;
}

// The module "compiles" into the Gain test model library.
class CompSharedLibraryTest : public CompModuleTest {
 protected:
  CompSharedLibraryTest() {
    // The in-class initialisers of Gain and Fixed have already run when this body starts, so the
    // script and the attach below can use them.
    CompScript() = [this](const TCompCall& call, ZPX_COMPMODULEDATA*, void* record,
                          bool& handled) {
      if (call.Mode == ZPX_COMPM_PREPARE) {
        auto* data = static_cast<ZPX_COMPPREPAREDATA*>(record);
        // Each prepared model is pointed at Gain.so, the same file that Fixed runs from, so one
        // library serves blocks of both sorts.
        zpxcompSetModelFunctionA(data->Model->Model, Gain.c_str(), "Gain");
        handled = true;  // Valid stays 0
      } else if (call.Mode == ZPX_COMPM_COMPILE) {
        // Sampled inside the compile call, since both blocks have their functions back by the time
        // the compile returns.
        DetachedWhileCompiling = A->ModelFunc == nullptr && Fixed->ModelFunc == nullptr;
        handled = true;
      }
      return 0;
    };
    TDllFunction reference;
    reference.Pair64.File.SetUtf8(Gain);
    reference.Pair64.Func.SetUtf8("Gain");
    // Fixed gets its function directly and is bound to no compiler module, so going through the
    // model's own blocks would not find it.
    Fixed->AttachDLLFunc(reference, true, nullptr, nullptr);
  }

  const std::string Gain = ZPX_TEST_MODELS_DIR "/Gain.so";
  TBlock* Fixed = new TCompModelBlock(&Root, "Fixed");
  bool DetachedWhileCompiling = false;
};

TEST_F(CompSharedLibraryTest, LibraryOfAFixedBlockIsDetachedFromItTooAndComesBack) {
  ASSERT_NE(Fixed->ModelFunc, nullptr);
  ASSERT_TRUE(Bind(A, "M"));
  TCompRecordingBoxes boxes;
  EXPECT_EQ(zpxcompCompileAll(0), 1);
  EXPECT_EQ(CountCompMode(ZPX_COMPM_COMPILE), 1);
  EXPECT_TRUE(DetachedWhileCompiling);
  EXPECT_NE(A->ModelFunc, nullptr);
  EXPECT_NE(Fixed->ModelFunc, nullptr);
  EXPECT_TRUE(boxes.Keys.empty());
}

TEST_F(CompSharedLibraryTest, LibraryHeldElsewhereIsNotCompiledAndBlocksGetTheirModelsBack) {
  ASSERT_TRUE(Bind(A, "M"));
  // This reference belongs to no block, so detaching A and Fixed cannot free the library.
  void* held = LoadModelLibrary(QString::fromStdString(Gain), nullptr, nullptr);
  ASSERT_NE(held, nullptr);
  TCompRecordingBoxes boxes;
  zpxcompCompileAll(0);
  // Released before the checks, because a failing ASSERT leaves the test at once and would keep
  // the library loaded.
  ReleaseModelLibrary(held);
  EXPECT_EQ(CountCompMode(ZPX_COMPM_COMPILE), 0);
  ASSERT_EQ(boxes.Keys, std::vector<std::string>{"CantCompileUsedDll"});
  EXPECT_NE(boxes.Texts[0].find("Gain.so"), std::string::npos) << boxes.Texts[0];
  EXPECT_NE(A->ModelFunc, nullptr);
  EXPECT_NE(Fixed->ModelFunc, nullptr);
}

TEST_F(CompModuleTest, ForcedModelIsCompiledOnceEvenWhenValid) {
  CompScript() = [](const TCompCall& call, ZPX_COMPMODULEDATA*, void* record, bool& handled) {
    if (call.Mode == ZPX_COMPM_PREPARE) {
      // The module reports the model as up to date, which by itself would leave it out of a
      // compile.
      static_cast<ZPX_COMPPREPAREDATA*>(record)->Model->Valid = 1;
      handled = true;
    } else if (call.Mode == ZPX_COMPM_COMPILE) {
      handled = true;
    }
    return 0;
  };
  ASSERT_TRUE(Bind(A, "M"));
  TAutoCompModel* model = ModelOf(A);
  zpxcompForceModelNextCompile(model, 1);
  EXPECT_TRUE(model->Prepare(false));
  // The force mark wins over the module's answer: Valid goes from 1 back to 0 during Prepare.
  EXPECT_EQ(model->Record.Valid, 0);
  // Compiling uses the force mark up, so it holds for one compile.
  AutoCompHolder().Compile(false);
  EXPECT_FALSE(model->ForceCompile);
}

TEST_F(CompModuleTest, CompileListsOnlyInvalidModelsAndIsSentWithNone) {
  std::vector<std::string> listed;
  int compiles = 0;
  CompScript() = [&](const TCompCall& call, ZPX_COMPMODULEDATA*, void* record, bool& handled) {
    if (call.Mode == ZPX_COMPM_COMPILE) {
      auto* data = static_cast<ZPX_COMPILEDATA*>(record);
      ++compiles;
      for (int32_t i = 0; i < data->IMCount; ++i) listed.push_back(data->InvalidModels[i]->ModelNameA);
      handled = true;
    }
    return 0;
  };
  ASSERT_TRUE(Bind(A, "One"));
  ASSERT_TRUE(Bind(B, "Two"));
  TAutoCompModule* module = A->AutoComp->Module;
  // Validity is written straight into the records, and CompileModels is called on the module
  // itself, so the lists depend on these values alone.
  ModelOf(A)->Record.Valid = 1;
  ModelOf(B)->Record.Valid = 0;
  module->CompileModels(false);
  // Now both models are valid. The call is still sent, with IMCount 0, so compiles reaches 2 while
  // listed keeps the single "Two" of the first round.
  ModelOf(B)->Record.Valid = 1;
  module->CompileModels(false);
  EXPECT_EQ(compiles, 2);
  EXPECT_EQ(listed, std::vector<std::string>{"Two"});
}

}  // namespace
