// The model block properties dialog with the real model library and
// auto-compiled-model frames installed: the frames are on their pages and
// what is set in them reaches the block on OK only.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <optional>

#include "execution/dll_block_props_host.h"
#include "execution/model_block.h"
#include "execution/ui/block_model_frame_pages.h"
#include "execution/ui/dll_block_prop_form.h"
#include "foundation/installed_slot.h"
#include "interface_texts/message_boxes.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"
#include "service_api/ui/block_model_frame_adapters.h"
#include "tests/common/fake_dll_block_props_host.h"
#include "variables/builtin_var_kinds.h"

namespace {

int FrameAdapterBox(const QString&, const QString&, int) { return 1; }

class BlockModelFrameAdapters : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterBuiltInVarKinds();
    previous = GetMessageBoxPresenter();
    SetMessageBoxPresenter(&FrameAdapterBox);
    host.LibBlockProp = false;
    dllBlockPropsHostInstalled_.emplace(InstallDllBlockPropsHost, &host);
    InstallStandardBlockModelFramePages();
    block = new TDllBlock(&root, "M");
  }
  void TearDown() override {
    InstallBlockModelFramePages({});
    dllBlockPropsHostInstalled_.reset();
    SetMessageBoxPresenter(previous);
  }

  TFakeDllBlockPropsHost host{TFakeDllBlockPropsHost::kNotInstalled};
  TMessageBoxPresenter previous = nullptr;
  TMacroBlock root{nullptr, "root", false};
  TDllBlock* block = nullptr;
  std::optional<TInstallScope<TDllBlockPropsHost*>> dllBlockPropsHostInstalled_;
};

TEST_F(BlockModelFrameAdapters, RealFramesSitOnTheirPages) {
  TDllBlockPropForm form(nullptr, nullptr, block);
  EXPECT_NE(form.Tab_Dll->findChild<QComboBox*>(QStringLiteral("ComboBox8")), nullptr);
  EXPECT_NE(form.Tab_Dll->findChild<QCheckBox*>(QStringLiteral("CB_Mouse")), nullptr);
  EXPECT_NE(form.Tab_Compilation->findChild<QCheckBox*>(QStringLiteral("CB_AutocompOn")),
            nullptr);
}

// The dialog closes itself for the editor (result 4): its compilation page
// offers the editor button.
TEST_F(BlockModelFrameAdapters, TheCompilationPageOffersTheEditor) {
  TDllBlockPropForm form(nullptr, nullptr, block);
  auto* editor = form.Tab_Compilation->findChild<QPushButton*>(QStringLiteral("EditorButton"));
  ASSERT_NE(editor, nullptr);
  EXPECT_FALSE(editor->isHidden());
}

TEST_F(BlockModelFrameAdapters, FrameFlagsReachTheBlockOnOkOnly) {
  // Reactions can be set only for a block with a model.
  block->Model.SetSlotNames(1, "absent.so", "f");
  block->ModelFlags &= ~uint32_t(bmMouse);
  {
    TDllBlockPropForm form(nullptr, nullptr, block);
    auto* mouse = form.Tab_Dll->findChild<QCheckBox*>(QStringLiteral("CB_Mouse"));
    ASSERT_NE(mouse, nullptr);
    mouse->click();
    form.Button1->click();  // cancel
  }
  EXPECT_EQ(block->ModelFlags & bmMouse, 0u);

  TDllBlockPropForm form(nullptr, nullptr, block);
  auto* mouse = form.Tab_Dll->findChild<QCheckBox*>(QStringLiteral("CB_Mouse"));
  ASSERT_NE(mouse, nullptr);
  mouse->click();
  ASSERT_TRUE(mouse->isChecked());
  form.Button2->click();  // OK
  EXPECT_EQ(form.result(), 1);
  EXPECT_NE(block->ModelFlags & bmMouse, 0u);
}

}  // namespace
