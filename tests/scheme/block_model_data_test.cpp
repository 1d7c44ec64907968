/*
 * Attaches blocks to auto-compiled models and carries a model's data across the change. Saving
 * asks the model for text first and for binary data only if no text came, keeps the result in the
 * block's AutoComp, and restoring hands it to whatever model is bound by then. The gate plays the
 * storage that the model writes to and logs what is loaded back, while TFakeAutoCompHooks plays
 * the compiler module. Restoring has an effect only after a save that kept something.
 */
#include <gtest/gtest.h>

#include "foundation/installed_slot.h"
#include "recording_model_gate.h"
#include "scheme/block.h"
#include "scheme/auto_comp_hooks.h"
#include "scheme/block_auto_comp_params.h"
#include "tests/scheme/fake_auto_comp_hooks.h"

namespace {

// A gate with a load context chosen by the test. Its DetachModel does nothing but clear ModelFunc,
// so a released model shows as a null pointer.
class AttachGate : public TRecordingModelGate {
 public:
  int32_t LoadContext() override { return Context; }
  void DetachModel(TBlock* block) override { block->ModelFunc = nullptr; }
  int32_t Context = 0;
};

// The function name is the same for every description, so here two modules differ by file name
// alone.
TDllFunction LibraryDescription(const char* file) {
  TDllFunction d;
  d.Pair32.File.SetUtf8(file);
  d.Pair32.Func.SetUtf8("entry");
  return d;
}

TEST(BlockModelDataTest, AttachingToAutoCompiledModels) {
  AttachGate gate;
  // One module ("lib.so"), whose models are created by name on attach.
  TFakeAutoCompHooks hooks;
  hooks.ModuleFile = "lib.so";
  hooks.NamedModels = true;
  hooks.LoadError = "no entry";
  // The attach call below passes reason 0, so the reason is derived from this context: 9 gives 4,
  // which is what the hooks record.
  gate.Context = 9;
  TBlock block(nullptr, "B");
  AttachFakeModel(block);
  bool changed = false;
  std::vector<std::string> errors;
  ASSERT_TRUE(block.AttachAutoCompModel(false, LibraryDescription("lib.so"), "m1", "", changed, 0,
                                        &errors));
  EXPECT_TRUE(changed);
  EXPECT_EQ(block.ModelFunc, nullptr);  // the old model was released
  EXPECT_EQ(errors, std::vector<std::string>{"no entry"});
  EXPECT_EQ(hooks.Reasons, std::vector<int32_t>{4});
  EXPECT_TRUE(block.UsesAutoCompModel());
  EXPECT_FALSE(block.UsesWorkingAutoCompModel());  // its module found no entry
  hooks.LoadError.clear();
  EXPECT_TRUE(block.UsesWorkingAutoCompModel());
  hooks.LoadError = "no entry";

  // The same module and model: nothing happens.
  ASSERT_TRUE(block.AttachAutoCompModel(false, LibraryDescription("lib.so"), "m1", "", changed, 0,
                                        &errors));
  // `changed` was left true by the first call, so the attach must reset it and not merely leave it
  // alone.
  EXPECT_FALSE(changed);
  EXPECT_EQ(hooks.Reasons.size(), 1u);

  // Another model pasted: the data of the old one goes to the new one.
  AttachFakeModel(block);
  FakeModelBehaviour() = [&gate](int32_t mode, ZPX_BLOCKDATA*, void*) -> int32_t {
    if (mode == ZPX_BFM_SAVETXT) gate.Text = "state";
    return 0;
  };
  // A reason other than 0 is passed on as it is: 5 is recorded, although the load context would
  // give 4.
  ASSERT_TRUE(block.AttachAutoCompModel(false, LibraryDescription("lib.so"), "m2", "", changed, 5,
                                        &errors));
  EXPECT_TRUE(changed);
  EXPECT_EQ(hooks.Detaches, 1);
  EXPECT_EQ(hooks.References, 1);
  EXPECT_EQ(hooks.Reasons.back(), 5);
  // The test gate leaves the new model unbound, so the data waits for it.
  ASSERT_NE(block.AutoComp, nullptr);
  EXPECT_EQ(block.AutoComp->Text, "state");
  AttachFakeModel(block);
  block.RestoreModelDataAfterReattach();
  EXPECT_EQ(gate.Loads, std::vector<std::string>{"text:state"});

  std::vector<TAutoCompModel*> models;
  block.CollectCompModels(models);
  // Collecting twice into the same list must not add the model a second time.
  block.CollectCompModels(models);
  EXPECT_EQ(models.size(), 1u);
  block.ReleaseAutoCompModule();
  EXPECT_EQ(hooks.References, 0);
  EXPECT_FALSE(block.UsesAutoCompModel());
  hooks.LoadError.clear();
  EXPECT_FALSE(block.UsesWorkingAutoCompModel());  // a working module, but no model of it
  // An empty library description names no module, so the attach is refused. The error list may be
  // null.
  EXPECT_FALSE(block.AttachAutoCompModel(false, TDllFunction(), "m", "", changed, 0, nullptr));
  EXPECT_EQ(block.AutoComp, nullptr);
}

TEST(BlockModelDataTest, AttachReasonFromLoadContext) {
  // The odd contexts from 3 to 15 give (context - 1) / 2, for example 7 gives 3 and 15 gives 7.
  // Context 1 gives 1, and the even ones, 0 included, give 0.
  const std::pair<int32_t, int32_t> cases[] = {{1, 1}, {3, 1}, {5, 2}, {7, 3}, {9, 4},
                                               {15, 7}, {0, 0}, {12, 0}, {2, 0}};
  for (const auto& [context, reason] : cases)
    EXPECT_EQ(AutoCompAttachReason(context), reason) << context;
}

TEST(BlockModelDataTest, TextSavedModelIsNotAskedForBinaryAndGetsItsTextBack) {
  TRecordingModelGate gate;
  TBlock block(nullptr, "B");
  AttachFakeModel(block);
  FakeModelBehaviour() = [&gate](int32_t mode, ZPX_BLOCKDATA*, void*) -> int32_t {
    if (mode == ZPX_BFM_SAVETXT && gate.TextTarget) gate.Text += "table 1 2 3";
    return 0;
  };
  EXPECT_TRUE(block.SaveModelDataForReattach());
  EXPECT_EQ(gate.Modes(), std::vector<int32_t>{ZPX_BFM_SAVETXT});
  // The load context is 12 while the model saves and goes back to 0 afterwards. Restoring does the
  // same with 11.
  EXPECT_EQ(gate.LoadContexts, (std::vector<int32_t>{12, 0}));
  ASSERT_NE(block.AutoComp, nullptr);
  // A second save keeps the first data.
  EXPECT_FALSE(block.SaveModelDataForReattach());
  block.RestoreModelDataAfterReattach();
  EXPECT_EQ(gate.Loads, std::vector<std::string>{"text:table 1 2 3"});
  EXPECT_EQ(gate.LoadContexts.back(), 0);
  EXPECT_EQ(gate.LoadContexts[gate.LoadContexts.size() - 2], 11);
  EXPECT_EQ(block.AutoComp, nullptr);  // existed only for the data
}

TEST(BlockModelDataTest, BinaryDataIsCountedThenWritten) {
  struct Case {
    std::string bytes;
    int32_t answer;
    bool kept;
  };
  // Data is kept only if bytes were written and the model answered 0. An empty write and an answer
  // of 1 both count as nothing saved.
  const Case cases[] = {{"abc", 0, true}, {"", 0, false}, {"abc", 1, false}};
  for (const Case& c : cases) {
    TRecordingModelGate gate;
    TBlock block(nullptr, "B");
    AttachFakeModel(block);
    FakeModelBehaviour() = [&gate, &c](int32_t mode, ZPX_BLOCKDATA*, void*) -> int32_t {
      // This runs twice for a successful save: the first call only counts the bytes, and the
      // second fills a buffer of that size. Both must write the same data.
      if (mode == ZPX_BFM_SAVEBIN) gate.WriteBinary(c.bytes.data(), c.bytes.size());
      return mode == ZPX_BFM_SAVEBIN ? c.answer : 0;
    };
    EXPECT_EQ(block.SaveModelDataForReattach(), c.kept) << c.bytes << c.answer;
    // Called even when nothing was kept, where it must neither load anything nor leave an AutoComp
    // behind.
    block.RestoreModelDataAfterReattach();
    if (c.kept) {
      EXPECT_EQ(gate.Modes(),
                (std::vector<int32_t>{ZPX_BFM_SAVETXT, ZPX_BFM_SAVEBIN, ZPX_BFM_SAVEBIN}));
      EXPECT_EQ(gate.Loads, std::vector<std::string>{"bin:abc"});
    } else {
      EXPECT_TRUE(gate.Loads.empty());
      EXPECT_EQ(block.AutoComp, nullptr);
    }
  }
}

TEST(BlockModelDataTest, SwitchedOffModelIsSavedOnlyWhenItAskedForIt) {
  for (const bool asks : {false, true}) {
    TRecordingModelGate gate;
    TBlock block(nullptr, "B");
    AttachFakeModel(block);
    block.ModelState = 1;
    // State 1 normally keeps calls away from the model. With bit 0x400 in its flags it is asked
    // all the same, and its state is 1 again afterwards.
    if (asks) block.BlockData.Flags |= 0x400;
    FakeModelBehaviour() = [&gate](int32_t mode, ZPX_BLOCKDATA*, void*) -> int32_t {
      if (mode == ZPX_BFM_SAVETXT) gate.Text = "x";
      return 0;
    };
    EXPECT_EQ(block.SaveModelDataForReattach(), asks);
    EXPECT_EQ(block.ModelState, 1);
    EXPECT_EQ(gate.Calls.empty(), !asks);
  }
}

TEST(BlockModelDataTest, SaveAndDetachReleasesTheModel) {
  TRecordingModelGate gate;
  TBlock block(nullptr, "B");
  AttachFakeModel(block);
  // The order matters: only a model that is still bound can be asked for its data.
  block.SaveModelDataAndDetach();
  EXPECT_EQ(block.ModelFunc, nullptr);
}

}  // namespace
