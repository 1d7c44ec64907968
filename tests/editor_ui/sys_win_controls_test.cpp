/*
 * Opens a scheme window on a small scheme and checks that its menus, tool buttons, combo boxes and
 * status line follow the selection, the editing permission, the view flags and the layer
 * configuration. The fixture builds two plain blocks, a subsystem and a connection on one layer,
 * and a test opens the window when it has set up what it needs. Selections and configuration marks
 * are set on the scheme objects directly, so tests call UpdateControls before they read the
 * widgets. Clicks, triggered actions and combo handlers are expected to bring the controls up to
 * date themselves.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include <functional>
#include <utility>
#include <string>

#include "connections/plain_connection.h"
#include "editor/scheme_window_host.h"
#include "editor/sys_win_texts.h"
#include "editor/ui/scheme_window_hosts.h"
#include "editor/ui/sys_win_form.h"
#include "foundation/installed_slot.h"
#include "scheme/block.h"
#include "scheme/layer_config.h"
#include "scheme/macro_block.h"
#include "scheme/subsystem_window_hooks.h"
#include "tests/common/fake_scheme_window_host.h"
#include "tests/common/sys_win_form_peer.h"

namespace {

class SysWinControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Installed before a test can call ShowWindow, because Open relies on that call to fill
    // root_->Window.
    InstallSchemeWindowHosts();
    root_ = new TMacroBlock(nullptr, "root", false);
    root_->FieldWidth = 2000;
    root_->FieldHeight = 2000;
    // The status bar is the only view flag set at the start, so the first toggle of the grid,
    // block names or zoom bar turns it on, while the first toggle of the status bar turns it off.
    root_->EditorFlags = efStatusBar;
    // AddLayer gives back the layer's id, not its position. The root already has a layer of its
    // own, so this is its second one.
    layer_ = root_->AddLayer("Основной", false, 0);
    a_ = new TBlock(root_, "A");
    b_ = new TBlock(root_, "B");
    b_->X = 200;
    sub_ = new TMacroBlock(root_, "S", false);
    sub_->X = 400;
    line_ = new TPlainConnection(root_);
    for (TBlock* block : {a_, b_, static_cast<TBlock*>(sub_)}) block->LayerId = layer_;
    line_->LayerId = layer_;
  }
  void TearDown() override {
    // Blocks and connection were created with root_ as parent, so only the root is deleted here.
    // It goes while the window hooks are still installed; clearing them afterwards leaves none set
    // for the next test.
    delete root_;
    InstallSubsystemWindowHooks(nullptr);
  }
  // The result can be null, so tests assert it before use. Pending events are processed first, so
  // that the widgets are read in their settled state.
  TSysWinForm* Open() {
    root_->ShowWindow();
    QApplication::processEvents();
    return root_->Window;
  }
  // Marks the objects without telling the window: a test that reads widgets afterwards has to call
  // UpdateControls.
  void Select(std::initializer_list<TBlock*> blocks, bool withLine) {
    root_->DeselectAll();
    for (TBlock* block : blocks) block->SetSelected(1);
    // Selected is not a plain boolean. A connection left out gets 2, which is nonzero too, so
    // checks must compare with 1.
    line_->SetSelected(withLine ? 1 : 2);
  }

  // As a member it is built before SetUp and destroyed after TearDown, so it outlives the window.
  // Tests change its options before they call Open.
  TFakeSchemeWindowHost host_;
  TMacroBlock* root_ = nullptr;
  int32_t layer_ = 0;
  TBlock* a_ = nullptr;
  TBlock* b_ = nullptr;
  TMacroBlock* sub_ = nullptr;
  TPlainConnection* line_ = nullptr;
};

TEST_F(SysWinControlsTest, SeveralObjectsOnOneLayer) {
  TSysWinForm* window = Open();
  ASSERT_NE(window, nullptr);
  Select({a_, b_}, true);
  window->UpdateControls(false);
  EXPECT_EQ(window->StatusText(),
            QString::fromUtf8("Блоков: 2, связей: 1, шин: 0, слой \"Основной\""));
  // With several objects selected the properties item itself becomes the group setting, so the
  // separate M_GroupSet item hides. With one block it is the other way round, as the next test
  // checks.
  EXPECT_EQ(window->Widgets().M_Properties1->text(), QString::fromUtf8("Групповая установка..."));
  EXPECT_FALSE(window->Widgets().M_GroupSet->isVisible());
  EXPECT_TRUE(window->Widgets().M_DisableConn1->isVisible());
  EXPECT_EQ(window->Widgets().M_DisableConn1->text(), QString::fromUtf8("Выключить связь"));
  EXPECT_TRUE(window->Widgets().M_Align->isEnabled());
  // Saving a single block needs exactly one, and two are selected.
  EXPECT_FALSE(window->Widgets().M_SaveSingleBlock->isEnabled());
  EXPECT_TRUE(window->Widgets().M_ZoomSelected->isVisible());

  // With nothing selected the line says how a connection is drawn.
  Select({}, false);
  window->UpdateControls(false);
  EXPECT_EQ(window->StatusText(), SysWinText(TSysWinText::kHintConnStart));
  EXPECT_FALSE(window->Widgets().M_DisableConn1->isVisible());
  EXPECT_FALSE(window->Widgets().M_Cut1->isEnabled());
  EXPECT_FALSE(window->Widgets().M_ZoomSelected->isVisible());
}

TEST_F(SysWinControlsTest, OneSubsystemBlock) {
  TSysWinForm* window = Open();
  ASSERT_NE(window, nullptr);
  Select({sub_}, false);
  window->UpdateControls(false);
  EXPECT_EQ(window->Widgets().M_SaveSingleBlock->text(),
            QString::fromUtf8("Сохранить подсистему..."));
  EXPECT_TRUE(window->Widgets().M_SaveSingleBlock->isEnabled());
  EXPECT_TRUE(window->Widgets().M_OpenSubsystem1->isVisible());
  EXPECT_TRUE(window->Widgets().M_OpenSubsystem1->isEnabled());
  EXPECT_EQ(window->Widgets().M_Properties1->text(), QString::fromUtf8("Параметры..."));
  EXPECT_TRUE(window->Widgets().M_GroupSet->isVisible());
  EXPECT_EQ(window->StatusText(),
            QString::fromUtf8("Блок: S (подсистема), слой \"Основной\""));
  // The same window goes from a subsystem to a plain block, so the caption and the open item must
  // change back and not keep their earlier state.
  Select({a_}, false);
  window->UpdateControls(false);
  EXPECT_EQ(window->Widgets().M_SaveSingleBlock->text(), QString::fromUtf8("Сохранить блок..."));
  EXPECT_FALSE(window->Widgets().M_OpenSubsystem1->isVisible());
}

TEST_F(SysWinControlsTest, WithoutEditingTheEditingItemsHide) {
  // Set before Open, so the window is created without the editing permission.
  host_.Edit = false;
  TSysWinForm* window = Open();
  ASSERT_NE(window, nullptr);
  Select({a_, b_}, true);
  window->UpdateControls(false);
  // A QAction's visibility is its own flag and can be read while the menu that holds it is closed.
  for (QAction* item :
       {window->Widgets().M_Cut1, window->Widgets().M_Del, window->Widgets().M_Properties1,
        window->Widgets().M_BringToFront, window->Widgets().M_Mirror, window->Widgets().M_Align,
        window->Widgets().M_Paste1, window->Widgets().M_DisableConn1,
        window->Widgets().M_EditorProperties1, window->Widgets().M_EditingDisabled1,
        window->Widgets().M_SnapGrid2})
    EXPECT_FALSE(item->isVisible()) << item->objectName().toStdString();
  // A submenu is hidden through its menuAction; the QMenu's own visibility would only tell whether
  // it is popped up.
  EXPECT_FALSE(window->Widgets().M_Create->menuAction()->isVisible());
  EXPECT_FALSE(window->Widgets().TB_SnapToGrid->isEnabled());
  // Copying leaves the scheme unchanged, so it stays available without editing.
  EXPECT_TRUE(window->Widgets().M_Copy1->isEnabled());
}

TEST_F(SysWinControlsTest, ViewTogglesChangeTheFlagsAndTheirControls) {
  TSysWinForm* window = Open();
  ASSERT_NE(window, nullptr);
  window->Widgets().TB_ShowGrid->click();
  EXPECT_TRUE(root_->EditorFlags & efGrid);
  EXPECT_TRUE(window->Widgets().M_Grid2->isChecked());
  EXPECT_TRUE(window->Widgets().TB_ShowGrid->isChecked());
  window->Widgets().M_BlockNames2->trigger();
  EXPECT_TRUE(root_->EditorFlags & efBlockNames);
  EXPECT_TRUE(window->Widgets().TB_BlockNames->isChecked());
  window->Widgets().M_WinStatusBar2->trigger();
  EXPECT_FALSE(root_->EditorFlags & efStatusBar);
  // isVisibleTo asks whether the bar would show together with the window, so the answer does not
  // depend on the window being on screen.
  EXPECT_FALSE(window->Widgets().StatusBar1->isVisibleTo(window));
  window->Widgets().M_ZoomPanel->trigger();
  EXPECT_TRUE(root_->EditorFlags & efZoomBar);
  EXPECT_TRUE(window->Widgets().ToolBar4->isVisibleTo(window));
}

TEST_F(SysWinControlsTest, LayerBoxShowsTheVisibleLayersOfTheConfiguration) {
  const int32_t second = root_->AddLayer("Второй", false, 0);
  const int32_t hidden = root_->AddLayer("Скрытый", false, 0);
  TConfig* config = root_->AddLayerConfig("Конф", -1);
  ASSERT_EQ(root_->CurrentLayerConfig(), config);
  TSysWinForm* window = Open();
  ASSERT_NE(window, nullptr);
  // Checked again because opening the window must not switch the configuration; the marks set
  // below would otherwise belong to one that is not shown.
  ASSERT_EQ(root_->CurrentLayerConfig(), config);
  // Marks are indexed by the layer's position in the configuration, so the id has to be translated
  // first.
  config->Marks[size_t(config->PositionOf(hidden))] = lmHidden;
  config->CurrentLayer = second;
  window->UpdateControls(false);
  EXPECT_EQ(window->Widgets().CB_Config->count(), int(root_->LayerConfigs.size()));
  EXPECT_EQ(window->Widgets().CB_Config->currentText(), QString::fromUtf8("Конф"));
  EXPECT_EQ(window->Widgets().CB_Config->toolTip(), QString::fromUtf8("Текущая конфигурация"));
  EXPECT_EQ(window->Widgets().CB_Layer->toolTip(), QString::fromUtf8("Текущий слой"));
  // The subsystem's first layer, "Основной" and "Второй"; not the hidden one.
  EXPECT_EQ(window->Widgets().CB_Layer->count(), 3);
  EXPECT_EQ(window->Widgets().CB_Layer->currentText(), QString::fromUtf8("Второй"));
  EXPECT_EQ(window->Widgets().CB_Layer->findText(QString::fromUtf8("Скрытый")), -1);
  // The handler takes an index in the combo box, not a layer id. As hidden layers are left out of
  // the box, the index is looked up by caption.
  window->CB_LayerChange(window->Widgets().CB_Layer->findText(QString::fromUtf8("Основной")));
  EXPECT_EQ(config->CurrentLayer, layer_);
  // A current layer hidden in the configuration: no item chosen.
  config->CurrentLayer = hidden;
  // An index of -1 leaves the box empty, so it does not name a layer other than the current one.
  window->UpdateControls(false);
  EXPECT_EQ(window->Widgets().CB_Layer->currentIndex(), -1);
}

// The hints of the print and layer buttons; a key a hint names is the key
// of the command ("Редактор слоев" is F11 in the "Окна" menu, F9 starts the
// calculation).
TEST_F(SysWinControlsTest, PrintAndLayerButtonsHintTheirCommands) {
  TSysWinForm* window = Open();
  ASSERT_NE(window, nullptr);
  window->UpdateControls(false);
  const std::pair<QToolButton*, const char*> buttons[] = {
      {window->Widgets().PrintToolButton, "Печать"},
      {window->Widgets().ZoneToolButton, "Зона печати"},
      {window->Widgets().TB_LayerEditor, "Редактор слоев (F11)"},
  };
  for (const auto& [button, hint] : buttons) {
    ASSERT_NE(button, nullptr) << hint;
    EXPECT_EQ(button->toolTip(), QString::fromUtf8(hint));
  }
}

TEST_F(SysWinControlsTest, ChoosingAConfigurationSwitchesToItAndClearsTheSelection) {
  root_->AddLayerConfig("Первая", -1);
  root_->AddLayerConfig("Вторая", -1);
  TSysWinForm* window = Open();
  ASSERT_NE(window, nullptr);
  Select({a_}, false);
  window->UpdateControls(false);
  const int32_t first = window->Widgets().CB_Config->findText(QString::fromUtf8("Первая"));
  // findText gives -1 for a missing caption, which must not reach the handler as an index.
  ASSERT_GE(first, 0);
  window->CB_ConfigChange(first);
  // The box lists the configurations in their stored order, so its index serves as CurrentConfig
  // directly.
  EXPECT_EQ(root_->CurrentConfig, first);
  EXPECT_EQ(window->Widgets().CB_Config->currentIndex(), first);
  EXPECT_NE(a_->Selected, 1);
  EXPECT_EQ(window->StatusText(), SysWinText(TSysWinText::kHintConnStart));
}

// The selection lives in two places: the objects' Selected values and the window's anchor block,
// frame and resizable mark. Both must be dropped together, or the window would keep an anchor that
// is no longer selected. The cases share one window and run in order, so the moves work on the
// layers the merge has left.
TEST_F(SysWinControlsTest, LayerChangesDropTheWholeSelectionOfTheWindow) {
  const int32_t second = root_->AddLayer("Второй", false, 0);
  // Keeps a further layer in the list after the merge; its id is not needed.
  const int32_t third = root_->AddLayer("Третий", false, 0);
  root_->AddLayerConfig("Вторая", -1);
  TSysWinForm* window = Open();
  ASSERT_NE(window, nullptr);
  struct Case {
    const char* name;
    std::function<void()> change;
    bool dropped;
  } cases[] = {
      {"merge", [&] { window->MergeLayers(&second, 1, layer_); }, true},
      {"move", [&] { window->MoveLayers(0, 0, 1); }, true},
      {"move onto itself (nothing done)", [&] { window->MoveLayers(0, 1, 1); }, false},
      {"configuration", [&] { window->CB_ConfigChange(0); }, true},
  };
  (void)third;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set up anew for each case, since the case before may have cleared it.
    Select({a_}, true);
    SysWinState(*window).AnchorBlock = a_;
    SysWinState(*window).SelectionFrame = TERect{10, 10, 40, 30};
    SysWinState(*window).SelResizable = true;
    c.change();
    EXPECT_EQ(a_->Selected == 1, !c.dropped);
    EXPECT_EQ(line_->Selected == 1, !c.dropped);
    EXPECT_EQ(window->State().AnchorBlock == nullptr, c.dropped);
    // A negative width stands for no frame.
    EXPECT_EQ(window->State().SelectionFrame.Width < 0, c.dropped);
    EXPECT_EQ(window->State().SelResizable, !c.dropped);
  }
}

}  // namespace
