// A change of a scheme global parameter reaches the model of every block of
// the open scheme in call mode 39, depth first, with the parameter's
// record; with no scheme open nobody is called.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine_test_support.h"
#include "execution/run_control_host.h"
#include "foundation/installed_slot.h"
#include "model_api/zpx_block_records.h"
#include "model_api/zpx_service_records.h"
#include "scheme/global_param_services.h"
#include "scheme/global_scheme_params.h"
#include "scheme/macro_block.h"
#include "tests/common/fake_run_control_host.h"

namespace {

TEST(GlobalParamChangeTest, EveryBlockOfTheOpenSchemeIsTold) {
  TEngineTestScope scope;
  TRecordingRunHost host;
  const TInstallScope runControlHostInstalled(InstallRunControlHost, &host);
  SchemeGlobalParams().Clear();
  TMacroBlock root(nullptr, "root", false);
  AttachTestModel(root);
  TMacroBlock* inner = new TMacroBlock(&root, "S", false);
  AttachTestModel(*inner);
  AttachTestModel(*new TBlock(inner, "A"));
  AttachTestModel(*new TBlock(&root, "Z"));
  std::vector<std::string> seen;
  TestModelBehaviour() = [&](int32_t mode, ZPX_BLOCKDATA* data, void* record) -> int32_t {
    if (mode != 39) return 0;
    auto* r = static_cast<ZPX_SGPDATA*>(record);
    seen.push_back(static_cast<TBlock*>(data->Block)->NameUtf8() + ":" + r->NameA + "=" +
                   std::to_string(r->IntValue) + "/" + std::to_string(r->Exists));
    return 0;
  };

  ZPX_SGPDATA set{};
  set.servSize = sizeof set;
  set.NameA = "engine.level";
  set.Type = 'I';
  set.IntValue = 6;
  EXPECT_EQ(SgpSetData(&set, false), 1);  // no scheme open: nobody is told
  EXPECT_TRUE(seen.empty());

  host.Root = &root;
  set.IntValue = 7;
  EXPECT_EQ(SgpSetData(&set, false), 1);
  EXPECT_EQ(seen, (std::vector<std::string>{"root:engine.level=7/1", "S:engine.level=7/1",
                                            "A:engine.level=7/1", "Z:engine.level=7/1"}));
  seen.clear();
  EXPECT_EQ(SgpDelete(set.Id), 1);
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[3], "Z:engine.level=7/0");

  TestModelBehaviour() = nullptr;
  InstallRunControlHost(nullptr);
  SchemeGlobalParams().Clear();
}

}  // namespace
