// The program's options, settings and scheme state reach a scheme window
// through the host the main window installs, and the layer display hears
// every layer change through the program's hosts.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QToolButton>
#include <QWidget>

#include <cmath>
#include <functional>
#include <memory>

#include "editor/scheme_window_host.h"
#include "editor/ui/scheme_window_hosts.h"
#include "editor/ui/sys_win_form.h"
#include "editor/undo_store_host.h"
#include "scheme/class_filters_list.h"
#include "scheme/layer_config.h"
#include "scheme/macro_block.h"
#include "scheme/macro_block_prop_host.h"
#include "scheme/object_class_holder.h"
#include "scheme/subsystem_editor_hooks.h"
#include "scheme/subsystem_window_hooks.h"
#include "scheme/workspace_zoom.h"
#include "shell/program_globals.h"
#include "shell/program_options.h"
#include "shell/program_settings.h"
#include "shell/ui/main_form.h"
#include "shell/unbuilt_commands.h"
#include "scheme_services/ui/layer_form.h"
#include "tests/common/main_form_peer.h"

namespace {

// The Ctrl bit of the window's wheel handlers.
constexpr int32_t kOptionsWheelCtrl = 4;

// Fixture around a small root scheme made by hand, 400 by 300 with one layer, and placed directly
// into the main window's state instead of coming from a new-scheme command. The test therefore
// owns the scheme and deletes it itself. The global options, settings and class lists are changed
// freely by the tests and put back in TearDown.
class SchemeWindowOptions : public ::testing::Test {
 protected:
  void SetUp() override {
    // A test that closed its main window leaves the program closing: this
    // one starts with a program that runs.
    ProgramClosing = false;
    form_ = std::make_unique<TMainForm>();
    InstallSchemeWindowHosts();
    root_ = new TMacroBlock(nullptr, "root", false);
    root_->FieldWidth = 400;
    root_->FieldHeight = 300;
    layer_ = root_->AddLayer("Основной", false, 0);
    // Set before the window is shown, so that the main window already knows this scheme as its
    // root when the scheme window comes up.
    MainFormState(*form_).SchemeRoot = root_;
    root_->ShowWindow();
    QApplication::processEvents();
    // A borrowed pointer, read once the pending events have run. SetUp does not check it, so each
    // test begins by asserting that it is not null.
    window_ = root_->Window;
  }
  void TearDown() override {
    // The main window outlives the scheme by a few lines here, so its pointer is cleared before
    // the delete and its destructor finds no dangling root.
    MainFormState(*form_).SchemeRoot = nullptr;
    delete root_;
    InstallSubsystemWindowHooks(nullptr);
    form_.reset();
    // The globals are restored only after the main window is gone, so nothing its destruction does
    // to them carries over into the next test.
    ProgramClosing = savedClosing_;
    ProgramOptions = savedOptions_;
    ProgramSettings = savedSettings_;
    SchemeClasses().Clear();
    SchemeClassFilters().Clear();
  }
  // Back to the program's options as the test found them, with no classes.
  void Defaults() {
    ProgramOptions = savedOptions_;
    ProgramSettings = savedSettings_;
    SchemeClasses().Clear();
    SchemeClassFilters().Clear();
    // These two flags decide the reset button in the rows below: cleared, the button is enabled;
    // NeverStarted alone disables it.
    MainFormState(*form_).NeverStarted = false;
    MainFormState(*form_).ResetBeforeStartAllowed = false;
    // Undoes the rows that widen the field or turn the wheel. The wheel row also counts on
    // starting from a zoom of exactly 1.0.
    root_->FieldWidth = 400;
    root_->Zoom = 1.0;
  }
  // Adds to the global lists without emptying them, so a second call would leave two classes and
  // two filters. The caller starts from cleared lists. Ids are assigned after the new filter is in
  // the list, so that it is covered too.
  static void DefineClassesAndFilters(bool classes, bool filters) {
    if (classes) SchemeClasses().AddClass(nullptr, true)->Name.SetUtf8("Pumps");
    if (filters) {
      SchemeClassFilters().Filters.emplace_back();
      SchemeClassFilters().AssignIds();
    }
  }

  // These initialisers run when the fixture is constructed, before SetUp, so they hold the values
  // from before the main window was made.
  TProgramOptions savedOptions_ = ProgramOptions;
  TProgramSettings savedSettings_ = ProgramSettings;
  bool savedClosing_ = ProgramClosing;
  std::unique_ptr<TMainForm> form_;
  TMacroBlock* root_ = nullptr;
  TSysWinForm* window_ = nullptr;
  int32_t layer_ = 0;
};

// Each row changes one thing from the defaults and then looks at the window, so rows do not depend
// on their order. Most checks only read widgets, but the wheel row acts inside its own check.
TEST_F(SchemeWindowOptions, EveryOptionOfTheProgramShowsInTheWindow) {
  ASSERT_NE(window_, nullptr);
  TSysWinForm* w = window_;
  struct Case {
    const char* name;
    std::function<void()> set;
    std::function<bool()> shows;
  } cases[] = {
      {"defaults: every run button and the bus items",
       [] {},
       [w] {
         // Pins the starting state: a button found disabled in a later row is then the effect of
         // that row's change. The filter item is hidden here because both lists are empty.
         return w->Widgets().TB_Edit->isEnabled() && w->Widgets().TB_Calc->isEnabled() &&
                w->Widgets().TB_StartStop->isEnabled() && w->Widgets().TB_Reset->isEnabled() &&
                w->Widgets().M_StartBus1->isVisible() && w->Widgets().M_CreateBusPort->isVisible() &&
                !w->Widgets().M_FilterPanel->isVisible();
       }},
      {"EnableCalc off: no mode switch and no start",
       [] { ProgramOptions.EnableCalc = false; },
       [w] {
         return !w->Widgets().TB_Edit->isEnabled() && !w->Widgets().TB_Calc->isEnabled() &&
                !w->Widgets().TB_StartStop->isEnabled();
       }},
      {"EnableStart off: no start, the modes stay",
       [] { ProgramOptions.EnableStart = false; },
       [w] { return !w->Widgets().TB_StartStop->isEnabled() && w->Widgets().TB_Calc->isEnabled(); }},
      {"HideRunInterface: no start",
       [] { ProgramOptions.RunInterface = false; },
       [w] { return !w->Widgets().TB_StartStop->isEnabled() && w->Widgets().TB_Calc->isEnabled(); }},
      {"DisableBusCreation: no bus items",
       [] { ProgramOptions.DisableBusCreation = true; },
       [w] { return !w->Widgets().M_StartBus1->isVisible() && !w->Widgets().M_CreateBusPort->isVisible(); }},
      {"never started: no reset",
       [this] { MainFormState(*form_).NeverStarted = true; },
       [w] { return !w->Widgets().TB_Reset->isEnabled(); }},
      {"never started, a model allowed a reset",
       [this] {
         MainFormState(*form_).NeverStarted = true;
         // The second flag outweighs the first: the same never-started state as in the row before,
         // yet the reset is enabled.
         MainFormState(*form_).ResetBeforeStartAllowed = true;
       },
       [w] { return w->Widgets().TB_Reset->isEnabled(); }},
      {"classes and filters defined: the filter panel item",
       [] { DefineClassesAndFilters(true, true); },
       [w] { return w->Widgets().M_FilterPanel->isVisible(); }},
      {"filters without classes",
       [] { DefineClassesAndFilters(false, true); },
       [w] { return !w->Widgets().M_FilterPanel->isVisible(); }},
      {"classes without filters",
       [] { DefineClassesAndFilters(true, false); },
       [w] { return !w->Widgets().M_FilterPanel->isVisible(); }},
      {"AllowClasses off",
       [] {
         // Both lists are filled, which alone would show the item, so only the option can be what
         // hides it.
         DefineClassesAndFilters(true, true);
         ProgramOptions.AllowClasses = false;
       },
       [w] { return !w->Widgets().M_FilterPanel->isVisible(); }},
      {"AllowClassFilters off",
       [] {
         DefineClassesAndFilters(true, true);
         ProgramOptions.AllowClassFilters = false;
       },
       [w] { return !w->Widgets().M_FilterPanel->isVisible(); }},
      {"PreventDangerousScales: a zoom past the drawing range is refused",
       [this] {
         ProgramSettings.PreventDangerousScales = true;
         // With a field half the drawing extent wide, a zoom of 2 just fills the extent and
         // anything larger passes it. Item 0 must be refused while item 4 stays available.
         root_->FieldWidth = kMaxDrawingExtent / 2;
       },
       [w] { return !w->Widgets().M_ZoomItems[0]->isEnabled() && w->Widgets().M_ZoomItems[4]->isEnabled(); }},
      {"dangerous scales allowed",
       [this] { root_->FieldWidth = kMaxDrawingExtent / 2; },
       [w] { return w->Widgets().M_ZoomItems[0]->isEnabled(); }},
      {"MouseWheelZoomPercent: the step of a Ctrl+wheel",
       [] { ProgramOptions.MouseWheelZoomPercent = 40; },
       [w, this] {
         // The handler is called directly, without a wheel event. One step of 40 percent takes the
         // zoom from 1.0 to 1.4, compared with a tolerance because it is floating point.
         w->FormMouseWheelUp(kOptionsWheelCtrl);
         return std::abs(root_->Zoom - 1.4) < 1e-9;
       }},
      {"DisableBranchConnections",
       [] { ProgramOptions.DisableBranchConnections = true; },
       [] { return SchemeWindowHost().DisableBranchConnections(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Defaults();
    c.set();
    // The rows write straight to globals and fields, so the window has to be told to read them
    // again before it is checked.
    w->UpdateControls(false);
    EXPECT_TRUE(c.shows());
  }
}

TEST_F(SchemeWindowOptions, TheStartButtonTakesTheMainWindowsHints) {
  ASSERT_NE(window_, nullptr);
  window_->UpdateControls(false);
  EXPECT_EQ(window_->Widgets().TB_StartStop->toolTip(), form_->ToolButtonHint("RunButton"));
  // Equal hints alone would also pass if both were empty; the ending with the key rules that out.
  EXPECT_TRUE(window_->Widgets().TB_StartStop->toolTip().endsWith(QStringLiteral(" (F9)")));
}

TEST_F(SchemeWindowOptions, TheClassFilterPanelOpensOnceFiltersAndClassesExist) {
  ASSERT_NE(window_, nullptr);
  DefineClassesAndFilters(true, true);
  window_->UpdateControls(false);
  // Triggering a disabled QAction does nothing, so both states are asserted first and a failure
  // points at its cause.
  ASSERT_TRUE(window_->Widgets().M_FilterPanel->isVisible());
  ASSERT_TRUE(window_->Widgets().M_FilterPanel->isEnabled());
  window_->Widgets().M_FilterPanel->trigger();
  EXPECT_NE(root_->EditorFlags & efFilterPanel, 0u);
  // The flag stored in the scheme and the panel widget must agree. isVisibleTo asks about the
  // panel relative to its window, whether or not that window is itself on screen.
  EXPECT_TRUE(window_->Widgets().FilterPanel->isVisibleTo(window_));
}

TEST_F(SchemeWindowOptions, TheLayerEditorButtonOpensTheLayerWindowOnThisScheme) {
  ASSERT_NE(window_, nullptr);
  window_->UpdateControls(false);
  ASSERT_TRUE(window_->Widgets().TB_LayerEditor->isEnabled());
  window_->Widgets().TB_LayerEditor->click();
  ASSERT_NE(form_->State().LayerForm, nullptr);
  EXPECT_TRUE(form_->State().LayerForm->isVisible());
  EXPECT_EQ(form_->State().LayerForm->ShownSubsystem(), root_);
}

TEST_F(SchemeWindowOptions, EveryLayerRefreshOfTheProgramReachesTheActiveWindow) {
  ASSERT_NE(window_, nullptr);
  // Precondition: the main window registers scheme windows by their address, and this one has to
  // be its current window for the refreshes below to be expected in it.
  ASSERT_EQ(form_->CurrentWindowIndex(), form_->FindRegWindow(reinterpret_cast<uintptr_t>(window_)));
  window_->UpdateControls(false);
  const struct {
    const char* name;
    std::function<void()> refresh;
  } hosts[] = {
      {"scheme windows", [] { SchemeWindowHost().RefreshLayerWindow(); }},
      {"undo store", [] { UndoStoreHost().RefreshLayerWindow(); }},
      {"subsystem editor", [] { SubsystemEditorHooks().RefreshLayerWindow(); }},
      {"subsystem properties", [] { MacroBlockPropHost().RefreshLayerWindow(); }},
  };
  // Every round uses a new name, so the text one host brought into the box cannot satisfy the
  // check for the next.
  int round = 0;
  for (const auto& host : hosts) {
    SCOPED_TRACE(host.name);
    // Renamed behind the window's back: only the refresh shows it.
    const QString name = QStringLiteral("Переименован %1").arg(++round);
    root_->FindLayerById(layer_)->Name.SetUtf8(name.toStdString());
    // Proves the box is still stale: findText gives -1 for a missing text and an index from 0 up
    // once the refresh has brought it in.
    ASSERT_EQ(window_->Widgets().CB_Layer->findText(name), -1);
    host.refresh();
    EXPECT_GE(window_->Widgets().CB_Layer->findText(name), 0);
  }
}

}  // namespace
