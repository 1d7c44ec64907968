// The engine gate binds blocks for the scheme layer's reattach and detach
// paths: a reattached block gets its library function, a detached one lets
// go of the library after its model's cleanup.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "engine_test_support.h"
#include "execution/dll_manager.h"
#include "execution/engine_model_gate.h"
#include "foundation/installed_slot.h"
#include "model_library_fixture.h"
#include "probe_record.h"
#include "scheme/macro_block.h"
#include "model_api/zpx_model_records.h"

namespace {

class EngineGateAttachTest : public ModelLibraryTest {
 protected:
  void SetUp() override {
    ModelLibraryTest::SetUp();
    CopyModel("Probe.so", "Probe.so");
    // Emplaced only here, once the base fixture is set up. As the last member it is destroyed
    // first, while Engine and Probe still exist.
    modelCallGateInstalled_.emplace(InstallModelCallGate, &EngineModelGate());
  }
  // Gives null when the library is not loaded, which the tests use to see that it was let go. The
  // name ends in .dll although the copied file is Probe.so.
  TDLLInfo* Library() { return DLLManager().FindByFileName(QStringLiteral("$DLL$\\Probe.dll")); }
  std::vector<int32_t> ProbeModes() const {
    // Copies at most the first 64 modes, even when Count is higher.
    return std::vector<int32_t>(Probe.Modes, Probe.Modes + std::min(Probe.Count, 64));
  }
  TEngineTestScope Engine;
  TProbeRecord Probe;
  std::optional<TInstallScope<TModelCallGate*>> modelCallGateInstalled_;
};

TEST_F(EngineGateAttachTest, ReattachLoadsTheLibraryAndDetachCleansUpAndReleasesIt) {
  TMacroBlock root(nullptr, "root", false);
  TBlock block(&root, "P");
  block.BlockData.Tag = &Probe;
  block.Model = NativeReference("$DLL$\\Probe.dll", "Probe");

  block.ReattachModel(true);
  ASSERT_NE(block.ModelFunc, nullptr);
  ASSERT_NE(Library(), nullptr);
  EXPECT_EQ(Library()->RefCount, 1);
  // Initialisation comes before the variable check, each exactly once.
  EXPECT_EQ(ProbeModes(), (std::vector<int32_t>{ZPX_BFM_INIT, ZPX_BFM_VARCHECK}));

  // Attached already: nothing happens.
  block.ReattachModel(true);
  // A second reference here would keep the library loaded after the single detach below.
  EXPECT_EQ(Library()->RefCount, 1);

  // Restarts the record, so the modes read below belong to the detach alone.
  Probe.Count = 0;
  block.SaveModelDataAndDetach();
  EXPECT_EQ(block.ModelFunc, nullptr);
  EXPECT_EQ(block.Module, nullptr);
  EXPECT_EQ(Library(), nullptr);  // no longer held: a rebuild may replace it
  const std::vector<int32_t> modes = ProbeModes();
  ASSERT_FALSE(modes.empty());
  // Only the last mode is fixed, since calls for saving the model's data may come before the
  // cleanup.
  EXPECT_EQ(modes.back(), ZPX_BFM_CLEANUP);

  block.ReattachModel(true);
  EXPECT_NE(block.ModelFunc, nullptr);
  EXPECT_EQ(Library()->RefCount, 1);
  block.DetachDLLFunc(false);
}

TEST_F(EngineGateAttachTest, AnUndefinedReferenceLeavesTheBlockAsItIs) {
  TMacroBlock root(nullptr, "root", false);
  TBlock block(&root, "P");
  block.BlockData.Tag = &Probe;
  block.AttachDLLFunc(NativeReference("$DLL$\\Probe.dll", "Probe"), true, nullptr, nullptr);
  ASSERT_NE(block.ModelFunc, nullptr);
  // A default-built function names no library; the gate must neither detach the present model nor
  // overwrite the stored reference.
  EngineModelGate().AttachModel(&block, TDllFunction(), true);
  EXPECT_NE(block.ModelFunc, nullptr);
  EXPECT_EQ(block.Model->Describe(), "$DLL$\\Probe.dll @ Probe");
  block.DetachDLLFunc(false);
}

}  // namespace
