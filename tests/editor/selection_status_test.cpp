/*
 * Checks the Russian texts that describe a selection: the caption of the command that switches
 * lines on or off, and a one-line summary of a subsystem's selected objects. The caption cases
 * need only two counts. The summary cases share a small scheme and change selection, layers and
 * flags between calls, so an expectation depends on the statements before it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "editor/selection_status.h"
#include "editor_test_scheme.h"
#include "scheme/layer_config.h"

namespace {

TEST(SelectionStatusTest, SwitchItemCaptionFollowsTheCounts) {
  struct Case {
    int32_t on, off;
    const char* caption;
  };
  // The larger count picks the action and a tie switches off. Singular or plural goes by the lines
  // that would change: with 1 on and 1 off a single line is switched off, so the caption is
  // singular.
  const Case cases[] = {
      {0, 1, "Включить связь"},
      {2, 1, "Выключить связи"},
      {1, 1, "Выключить связь"},
      {0, 2, "Включить связи"},
      {1, 3, "Включить связи"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ConnSwitchCaption(c.on, c.off), QString::fromUtf8(c.caption)) << c.on << " " << c.off;
}

class SelectionStatusSchemeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sub_ = std::make_unique<TMacroBlock>(nullptr, "root", false);
    SetEditorTestWorkspace(sub_.get(), 1000, 1000);
    layerA_ = sub_->AddLayer("Основной", false, 0);
    layerB_ = sub_->AddLayer("Второй", false, 0);
    a_ = AddEditorTestBlock(sub_.get(), "A", 10, 10);
    b_ = AddEditorTestBlock(sub_.get(), "B", 200, 10);
    line_ = AddEditorTestLine(sub_.get(), {{50, 30}, {200, 30}});
    for (TBlock* block : {a_, b_}) block->LayerId = layerA_;
    line_->LayerId = layerA_;
  }

  // Declared before sub_, so it is built earlier and destroyed later than the scheme.
  TFakeEngineHost engine_;
  std::unique_ptr<TMacroBlock> sub_;
  int32_t layerA_ = 0, layerB_ = 0;
  TBlock* a_ = nullptr;
  TBlock* b_ = nullptr;
  TPlainConnection* line_ = nullptr;
};

TEST_F(SelectionStatusSchemeTest, SummarisesTheSelection) {
  EXPECT_TRUE(SelectionStatusText(*sub_).isEmpty());

  a_->SetSelected(1); b_->SetSelected(1); line_->SetSelected(1);
  EXPECT_EQ(SelectionStatusText(*sub_),
            QString::fromUtf8("Блоков: 2, связей: 1, шин: 0, слой \"Основной\""));

  // The layer is named only while the selected objects share it; one block on another layer drops
  // that part.
  b_->LayerId = layerB_;
  EXPECT_EQ(SelectionStatusText(*sub_), QString::fromUtf8("Блоков: 2, связей: 1, шин: 0"));

  // A selection value of 2 does not count as selected, which leaves A alone and switches the text
  // to the single-block form.
  b_->SetSelected(2); line_->SetSelected(2);
  EXPECT_EQ(SelectionStatusText(*sub_),
            QString::fromUtf8("Блок: A (простой), слой \"Основной\""));

  a_->SetSelected(2);
  line_->SetSelected(1);
  EXPECT_EQ(SelectionStatusText(*sub_), QString::fromUtf8("Связь, слой \"Основной\", включена"));
  line_->Flags |= cfOff;
  EXPECT_EQ(SelectionStatusText(*sub_), QString::fromUtf8("Связь, слой \"Основной\", отключена"));
}

// The name equals a placeholder of the text's template; filling in the layer after the name would
// turn the name into the layer's.
TEST_F(SelectionStatusSchemeTest, ANameHoldingAPlaceholderStaysAsItIs) {
  auto* odd = AddEditorTestBlock(sub_.get(), "%LAYER", 400, 400);
  odd->LayerId = layerB_;
  odd->SetSelected(1);
  EXPECT_EQ(SelectionStatusText(*sub_),
            QString::fromUtf8("Блок: %LAYER (простой), слой \"Второй\""));
}

}  // namespace
