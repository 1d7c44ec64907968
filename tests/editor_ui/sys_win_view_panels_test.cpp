// The scheme window's bus starts, view, help and template commands, the
// frames of block panels and the class-filter panel, driven through the
// window's menus and real mouse events.

#include <QAction>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QToolBar>

#include <map>

#include "connections/bus.h"
#include "connections/bus_port_block.h"
#include "editor/scheme_templates.h"
#include "editor/scheme_window_host.h"
#include "editor/ui/scheme_panel_frames.h"
#include "editor/ui/sys_win_input.h"
#include "foundation/installed_slot.h"
#include "model_api/zpx_call_modes.h"
#include "../scheme/filter_state_ids.h"
#include "scheme/class_filters_list.h"
#include "scheme/object_class_holder.h"
#include "scheme/layer_config.h"
#include "scheme/subsystem_panels_menus.h"
#include "sys_win_geometry_test_support.h"
#include "tests/common/fake_scheme_window_host.h"
#include "tests/common/sys_win_form_peer.h"
#include "tests/editor/fake_template_host.h"

namespace {

// Gives each test a root scheme with one subsystem and one model block. Neither pointer is deleted
// here: both blocks are made with the root as their parent, and the tests only look at them.
class SysWinViewPanels : public SysWinGeometryFixture {
 protected:
  void Populate() override {
    sub = new TMacroBlock(root, "S", false);
    sub->X = 300;
    sub->Y = 200;
    a = AddModelBlock(root, "A", 100, 100, 40, 30);
  }
  // The context menu opened at a point (its preparation runs as it opens).
  void OpenMenuAt(QPoint at) {
    // The point is written into DownX and DownY after the click, so the commands that start "where
    // the menu was opened" get exactly this point, whatever the click's own handling left there.
    // The preparation comes next because it decides which items are visible; run before the point
    // is set, it would judge the wrong place.
    Click(at, Qt::RightButton);
    SysWinState(*window).DownX = at.x();
    SysWinState(*window).DownY = at.y();
    window->PopupMenu1Popup();
    window->Widgets().PopupMenu1->popup(box->mapToGlobal(at));
    QApplication::processEvents();
    // Hidden again so that no open popup is left for the next steps. The visibility and the
    // entries set by the preparation stay readable on the actions.
    window->Widgets().PopupMenu1->hide();
  }
  QAction* Item(const char* name) { return window->PopupItem(name); }

  TMacroBlock* sub = nullptr;
  TEditTestBlock* a = nullptr;
};

}  // namespace

TEST_F(SysWinViewPanels, ABusPortFromTheMainMenuLandsAtTheProposedPlaceAtAnyZoom) {
  // Both menus name the command alike (the main menu's item takes the
  // context menu's caption).
  EXPECT_EQ(window->Widgets().M_CreateBusPort->text(), QString::fromUtf8("Ввод шины"));
  EXPECT_EQ(Item("M_NewBusPort")->text(), QString::fromUtf8("Ввод шины"));
  // At zoom 200 a place mistakenly taken in screen pixels would differ from the proposal by a
  // factor of two, so the comparison below tells the two apart.
  window->SetZoomInt(200, -1, -1, true, false);
  int32_t x = 0, y = 0;
  // Asked before the command runs, while the scheme is still as the command will find it.
  // Afterwards it would already hold the new port.
  root->NewPortBlockPosition(bkBusPort, x, y);
  const std::string before = Text();
  window->Widgets().M_CreateBusPort->trigger();
  TBlock* port = nullptr;
  // The populated scheme has no bus port block of its own, so the one found here can only come
  // from the command.
  for (TBlock* b = root->FirstChild; b; b = b->Next)
    if (b->GetKind() == bkBusPort) port = b;
  ASSERT_NE(port, nullptr);
  EXPECT_EQ(port->X, x);
  EXPECT_EQ(port->Y, y);
  ExpectOneUndoStep(before);
}

// The submenu is filled twice, first for a subsystem without ports and then with one, and its last
// entry is triggered to see which start the window records. Subsystems get the submenu; the
// immediate item is kept for bus port blocks.
TEST_F(SysWinViewPanels, ABusStartFromASubsystemOffersItsPortsAndStartsOnTheGrid) {
  OpenMenuAt(Centre(sub));
  ASSERT_TRUE(window->Widgets().StartBusMenu->menuAction()->isVisible());
  EXPECT_FALSE(Item("M_StartBusImmediate")->isVisible());
  window->M_StartBusMenuClick();
  // No bus port blocks: behind the hidden template only the new-port entry
  // and the separator; the template outlives every filling.
  QList<QAction*> entries = window->Widgets().StartBusMenu->actions();
  ASSERT_EQ(entries.size(), 3);
  EXPECT_EQ(entries[0]->objectName(), QStringLiteral("M_PortTemplate"));
  EXPECT_FALSE(entries[0]->isVisible());
  EXPECT_EQ(entries[1]->text(), QStringLiteral("Новый ввод..."));
  EXPECT_TRUE(entries[2]->isSeparator());
  // The port's parent is the subsystem, not the root: the submenu lists what lies inside the
  // clicked block. The second filling replaces the first, so the count goes from 3 to 4 and the
  // port stands behind the separator at index 3.
  new TBusPortBlock(sub, "P1");
  window->M_StartBusMenuClick();
  entries = window->Widgets().StartBusMenu->actions();
  ASSERT_EQ(entries.size(), 4);
  EXPECT_EQ(entries[0]->objectName(), QStringLiteral("M_PortTemplate"));
  EXPECT_EQ(entries[3]->text(), QStringLiteral("P1"));
  // The start is where the menu was opened, moved to the block's border
  // and onto the grid, wherever the mouse went since.
  root->EditorFlags |= efSnap;
  // The frame is taken at zoom 1.0 and without offset. The menu is then opened 3 to the right of
  // its left border and 3 below its middle, so a start left at the raw point would not lie on the
  // border.
  const TERect frame = sub->GetDrawRect(0, 0, 1.0, false, true, true);
  OpenMenuAt(QPoint(frame.Left + 3, frame.Top + frame.Height / 2 + 3));
  window->M_StartBusMenuClick();
  Send(QEvent::MouseMove, Qt::NoButton, QPoint(700, 500));
  // Index 3 is the entry "P1", after the template, the new-port entry and the separator.
  window->Widgets().StartBusMenu->actions()[3]->trigger();
  EXPECT_EQ(window->State().MouseMode, kSysWinModeRubberLine);
  EXPECT_EQ(window->State().StartVarName, "P1");
  // 5 goes with a port that already exists; the new-port entry sets 3 instead, as the next test
  // shows. The port's name travels beside it in StartVarName.
  EXPECT_EQ(window->State().StartVarValue, 5);
  EXPECT_EQ(window->State().StartKind, 2);
  EXPECT_EQ(window->State().DragStartX % 10, 0);
  EXPECT_EQ(window->State().DragStartY % 10, 0);
  // Rounding to a multiple of 10 moves a value by at most 5: a border at 297 gives a start at 300.
  // A start left far inside the block would miss this limit.
  EXPECT_LE(std::abs(window->State().DragStartX - frame.Left), 5);
}

// The port is made inside the subsystem and the bus in the root, so the single step has to cover
// two schemes. The test looks at both after the drawing, after the undo and after the redo.
TEST_F(SysWinViewPanels, ABusStartedAtANewPortMakesThePortAndTheBusInOneStep) {
  OpenMenuAt(Centre(sub));
  window->M_StartBusMenuClick();
  // Index 1 is the "Новый ввод..." entry, which is there even when the subsystem has no ports.
  window->Widgets().StartBusMenu->actions()[1]->trigger();
  ASSERT_EQ(window->State().StartVarValue, 3);
  // Two clicks away from the block: the bus is drawn and ends.
  Click(QPoint(200, 400));
  Click(QPoint(200, 500), Qt::RightButton);
  int32_t ports = 0;
  // Each comparison adds 0 or 1, so this counts the bus ports inside the subsystem; a port made
  // twice would show as 2.
  for (TBlock* b = sub->FirstChild; b; b = b->Next) ports += b->GetKind() == bkBusPort;
  EXPECT_EQ(ports, 1);
  ASSERT_NE(dynamic_cast<TBus*>(root->FirstConn), nullptr);
  // One step takes both back (the subsystem's window, opened for the new
  // port, stays open).
  SysUndoHolder().Undo();
  EXPECT_EQ(sub->FirstChild, nullptr);
  EXPECT_EQ(root->FirstConn, nullptr);
  // With nothing left to undo after one call, the port and the bus cannot have been recorded as
  // two steps.
  EXPECT_FALSE(SysUndoHolder().CanUndo());
  SysUndoHolder().Redo();
  EXPECT_NE(sub->FirstChild, nullptr);
  EXPECT_NE(dynamic_cast<TBus*>(root->FirstConn), nullptr);
}

// A bus port block is itself the place to start from, so the immediate item stands in for the
// submenu and the drawing begins without a choice of port.
TEST_F(SysWinViewPanels, ABusStartFromABusPortBlockStartsAtOnce) {
  auto* port = new TBusPortBlock(root, "Q");
  port->X = 600;
  port->Y = 400;
  // The port was added after the fixture had set up its window, so the window is refreshed before
  // the click looks for the block.
  window->Refresh(true);
  OpenMenuAt(Centre(port));
  EXPECT_TRUE(Item("M_StartBusImmediate")->isVisible());
  EXPECT_FALSE(window->Widgets().StartBusMenu->menuAction()->isVisible());
  Item("M_StartBusImmediate")->trigger();
  EXPECT_EQ(window->State().MouseMode, kSysWinModeRubberLine);
  EXPECT_EQ(window->State().StartVarValue, 5);
  // The kind of start is 5, as for an existing port chosen from the submenu, but here no port name
  // is needed: the block itself is the start.
  EXPECT_TRUE(window->State().StartVarName.empty());
}

TEST_F(SysWinViewPanels, PanelsGoBackToTheirFirstPlacesAllShown) {
  // Two of the bars are switched off first, so the command has to show them as well as move them.
  root->EditorFlags &= ~uint32_t(efPrintBar | efZoomBar);
  // Wide enough for the first places in one row (a narrower window wraps
  // the bars that would reach beyond its edge).
  window->resize(1400, window->height());
  window->UpdateControls(false);
  window->Widgets().M_PanelsToDefault->trigger();
  QToolBar* bars[] = {window->Widgets().ToolBar1, window->Widgets().ToolBar3,
                      window->Widgets().ToolBar4, window->Widgets().ToolBar2,
                      window->Widgets().ToolBar5};
  // These belong to the bars in the order above, which is the order from left to right and not
  // that of their numbers: ToolBar3 at 141, ToolBar4 at 452, ToolBar2 at 592.
  const int lefts[] = {11, 141, 452, 592, 654};
  for (size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(bars[i]->isHidden());
    EXPECT_EQ(bars[i]->x(), lefts[i]);
  }
  for (uint32_t flag : {efPrintBar, efZoomBar, efLayerBar, efDisplayBar, efCalcBar})
    EXPECT_NE(root->EditorFlags & flag, 0u);
  // The place is also kept in the subsystem: 592 is the left edge of ToolBar2, the bar of
  // efPrintBar.
  EXPECT_EQ(root->PrintBarPos[0], 592);
}

// With two connections selected only the first one's 0x20 bit may change. The main menu's item
// sets it and the context menu's handler clears it again, so both act on the same connection.
TEST_F(SysWinViewPanels, ConnectionTextTogglesOnlyTheFirstSelectedConnection) {
  TPlainConnection* first = AddEditorTestLine(root, {{10, 10}, {50, 10}});
  TPlainConnection* second = AddEditorTestLine(root, {{10, 50}, {50, 50}});
  first->SetSelected(1); second->SetSelected(1);
  window->Widgets().M_ConnTextShow1->trigger();
  EXPECT_NE(first->Flags & 0x20u, 0u);
  EXPECT_EQ(second->Flags & 0x20u, 0u);
  window->M_ConnTextShowClick();
  EXPECT_EQ(first->Flags & 0x20u, 0u);
  window->Widgets().M_HiddenObjects->trigger();
  EXPECT_NE(root->EditorFlags & efShowHiddenObjects, 0u);
}

TEST_F(SysWinViewPanels, HelpAndExampleGoToTheFirstSelectedBlocksModel) {
  Click(Centre(a));
  // Drops any calls made while the block was being selected, so the list holds just those of the
  // two commands, in their order.
  gate.Modes.clear();
  window->M_BlockHelpClick();
  window->M_BlockSampleClick();
  EXPECT_EQ(gate.Modes, (std::vector<int32_t>{ZPX_BFM_HELP, ZPX_BFM_SHOWEXAMPLE}));
}

// Own is put on the subsystem and Parent on the root, and the message is asked for in the
// subsystem's window. When both forbid editing, the text must speak of the parent.
TEST_F(SysWinViewPanels, EditingDisabledTellsWhoseProtectionItIs) {
  struct TCase {
    const char* Name;
    uint32_t Own;
    uint32_t Parent;
    const char* Expected;  // part of the text; null: no message
  } cases[] = {
      {"own protection", efNoEdit, 0, "запрещено в ее параметрах"},
      {"a parent's protection wins", efNoEdit, efNoEditChildren, "родительских"},
      {"editable", 0, 0, nullptr},
  };
  sub->ShowWindow();
  TSysWinForm* inner = sub->Window;
  ASSERT_NE(inner, nullptr);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    GeometryBoxes().clear();
    // Both bits are cleared on both schemes before the case's own are set. Otherwise the root
    // would keep efNoEditChildren from the second case, and the third, which expects no message,
    // would still get one.
    sub->EditorFlags = (sub->EditorFlags & ~uint32_t(efNoEdit | efNoEditChildren)) | c.Own;
    root->EditorFlags = (root->EditorFlags & ~uint32_t(efNoEdit | efNoEditChildren)) | c.Parent;
    inner->M_EditingDisabledClick();
    if (!c.Expected) {
      EXPECT_TRUE(GeometryBoxes().empty());
      continue;
    }
    ASSERT_EQ(GeometryBoxes().size(), 1u);
    EXPECT_TRUE(GeometryBoxes()[0].contains(QString::fromUtf8(c.Expected)));
    EXPECT_TRUE(GeometryBoxes()[0].contains(
        QStringLiteral("\"Редактирование | Параметры подсистемы...\"")));
  }
}

TEST_F(SysWinViewPanels, ShowParentSelectsTheSubsystemInTheParentsWindow) {
  sub->ShowWindow();
  TSysWinForm* inner = sub->Window;
  ASSERT_NE(inner, nullptr);
  // Selects another block in the root first, so the command has a selection to replace and not
  // merely one to add to.
  Click(Centre(a));
  EXPECT_EQ(inner->Widgets().M_ShowParentSystem->text(),
            QStringLiteral("Показать родительскую подсистему"));
  inner->Widgets().M_ShowParentSystem->trigger();
  EXPECT_EQ(sub->Selected, 1);
  EXPECT_NE(a->Selected, 1);
}

// Puts one template into a temporary folder, has the menus filled, adds a second file and fills
// them again. The second filling must keep the first list. Then an entry is triggered to see where
// its block lands.
TEST_F(SysWinViewPanels, TemplateEntriesAreBuiltOnceAndInsertWhereTheMenuWasOpened) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QDir(dir.path()).mkdir(QStringLiteral("Blocks"));
  const QString blocks = dir.path() + QStringLiteral("/Blocks/");
  // A template spelled in capitals.
  {
    QFile file(blocks + QStringLiteral("Pump.ZPX"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("EXPBLKUT8\r\ninput name \"In\"\r\n begin\r\n end\r\n");
  }
  // Made after the folder and its first file exist. The path must end in a slash, as the test's
  // own path to the Blocks folder continues it.
  TFakeTemplateHost host(dir.path() + u'/');
  QMenu* context = Item("M_CreateSub")->menu();
  ASSERT_NE(context, nullptr);
  window->M_CreateSubClick();
  ASSERT_EQ(context->actions()[0]->text(), QStringLiteral("Pump"));
  // The same template carries a different number in each menu, 2 in the context menu and 12 in the
  // main menu, so an entry's number cannot be carried over from one to the other.
  EXPECT_EQ(context->actions()[0]->data().toInt(), 2);
  EXPECT_EQ(window->Widgets().M_Create->actions()[0]->data().toInt(), 12);
  // A file added later is not offered while the window lives.
  QFile later(blocks + QStringLiteral("Later.blk"));
  ASSERT_TRUE(later.open(QIODevice::WriteOnly));
  later.close();
  window->M_CreateSubClick();
  EXPECT_NE(context->actions()[0]->text(), QStringLiteral("Later"));
  EXPECT_NE(context->actions()[1]->text(), QStringLiteral("Later"));
  // Stands in for opening the menu at (400, 350): the insertion takes its place from these fields,
  // not from the current mouse position.
  SysWinState(*window).DownX = 400;
  SysWinState(*window).DownY = 350;
  context->actions()[0]->trigger();
  TBlock* inserted = nullptr;
  // Skips the two blocks the fixture made; what remains is the inserted one.
  for (TBlock* b = root->FirstChild; b; b = b->Next)
    if (b != sub && b != a) inserted = b;
  ASSERT_NE(inserted, nullptr);
  EXPECT_EQ(inserted->Y, 350);
}

namespace {

// A block panel of a test: its placement and frame kept here.
class TTestPanel : public TBlockPanel {
 public:
  // Keeps the bare pointer, so the block has to outlive the panel.
  explicit TTestPanel(TBlock* block) : block_(block) {}
  TBlock* PanelBlock() const override { return block_; }
  TPanelPlacement Placement;
  QWidget* Frame = nullptr;

 private:
  TBlock* block_;
};

// Hands every question about a panel to the panel itself. The casts are unchecked, so only
// TTestPanel objects may be added to a scheme while this is installed.
class TTestPanelFrames : public TSchemePanelFrames {
 public:
  // Installs the object as it is constructed, so a test declares it before it adds or shows its
  // panels.
  const TInstallScope<TSchemePanelFrames*> installedSchemePanelFrames_{InstallSchemePanelFrames, this};
  bool Placement(TBlockPanel* panel, TPanelPlacement& placement) override {
    placement = static_cast<TTestPanel*>(panel)->Placement;
    return true;
  }
  void SetVisible(TBlockPanel* panel, bool visible) override {
    static_cast<TTestPanel*>(panel)->Placement.Visible = visible;
  }
  QWidget* Frame(TBlockPanel* panel) override { return static_cast<TTestPanel*>(panel)->Frame; }
  void SetFrame(TBlockPanel* panel, QWidget* frame) override {
    static_cast<TTestPanel*>(panel)->Frame = frame;
  }
  // The frame starts as a child of the window, which thereby owns it under Qt's rules; the frames
  // are later looked for among the work area's children.
  QWidget* CreateFrame(TSysWinForm* owner, TBlockPanel*) override { return new QWidget(owner); }
};

}  // namespace

TEST_F(SysWinViewPanels, PanelFramesArePlacedByZoomAndStackedByLayers) {
  TTestPanelFrames frames;
  TTestPanel first(a), second(a), third(sub);
  // The leading numbers order panels of the same block, so A's are deliberately declared against
  // their order, 2 before 1. The last value is true for the second panel alone, whose size follows
  // the zoom.
  first.Placement = {2, 100, 50, 80, 40, false, false};
  second.Placement = {1, 10, 10, 30, 30, false, true};
  third.Placement = {0, 200, 200, 30, 30, false, false};
  for (TTestPanel* p : {&first, &second, &third}) root->AddBlockPanel(p);
  // A on a layer above S's: A's panels come out on top, by their order.
  root->AddLayer("Upper", false, 0);
  TConfig* config = root->CurrentLayerConfig();
  ASSERT_NE(config, nullptr);
  ASSERT_EQ(config->Order.size(), 2u);
  a->LayerId = root->Layers[1]->Id;
  // The configuration's first layer lies on top.
  if (config->Order[0] != a->LayerId) {
    // Order and Marks run in parallel, one mark for each layer, so an exchange in one needs the
    // same exchange in the other.
    std::swap(config->Order[0], config->Order[1]);
    std::swap(config->Marks[0], config->Marks[1]);
  }
  QWidget* f1 = window->HelperFrames().ShowHelperFrame(&first, false);
  QWidget* f2 = window->HelperFrames().ShowHelperFrame(&second, false);
  QWidget* f3 = window->HelperFrames().ShowHelperFrame(&third, true);
  ASSERT_TRUE(f1 && f2 && f3);
  // Asking again for a panel that has a frame returns that frame and makes no second one.
  EXPECT_EQ(window->HelperFrames().ShowHelperFrame(&first, false), f1);
  EXPECT_EQ(f1->objectName(), QStringLiteral("_helperframe0"));
  EXPECT_EQ(f3->objectName(), QStringLiteral("_helperframe2"));
  EXPECT_TRUE(first.Placement.Visible);
  const QObjectList order = box->children();
  // Qt draws later children over earlier ones. S's panel is on the lower layer and comes first;
  // then follow A's panels by their order, 1 before 2, so the stack reads f3, f2, f1 from the
  // bottom.
  EXPECT_LT(order.indexOf(f3), order.indexOf(f2));
  EXPECT_LT(order.indexOf(f2), order.indexOf(f1));
  window->SetZoomInt(200, 0, 0, true, true);
  window->SetScrollPos(0, 0);
  // With no scrolling, the place is the scheme's place times two: (100, 50) becomes (200, 100).
  // The size stays 80 by 40 here, while the second panel's 30 by 30 grows to 60 by 60.
  EXPECT_EQ(f1->geometry(), QRect(200, 100, 80, 40));
  EXPECT_EQ(f2->geometry(), QRect(20, 20, 60, 60));
  // Hidden panels lose their frames.
  first.Placement.Visible = false;
  window->HelperFrames().FreeHiddenHelperFrames();
  EXPECT_EQ(first.Frame, nullptr);
  EXPECT_NE(second.Frame, nullptr);
  // The panels are locals and die with this function, before the fixture takes the scheme down, so
  // the scheme must let go of them first.
  for (TTestPanel* p : {&first, &second, &third}) root->RemoveBlockPanel(p);
}

TEST_F(SysWinViewPanels, TheFilterPanelFollowsPermissionAndKeepsRoomForTheWorkArea) {
  TFakeSchemeWindowHost host;
  host.FiltersDefined = true;
  // Filters are defined but not permitted, so the first click shows that definitions alone do not
  // open the panel.
  host.ClassFiltersAllowed = false;
  window->M_FilterPanel1Click();
  EXPECT_EQ(root->EditorFlags & efFilterPanel, 0u);
  EXPECT_TRUE(window->Widgets().FilterPanel->isHidden());
  host.ClassFiltersAllowed = true;
  window->M_FilterPanel1Click();
  EXPECT_NE(root->EditorFlags & efFilterPanel, 0u);
  EXPECT_FALSE(window->Widgets().FilterPanel->isHidden());
  // The splitter dragged too far: the work area keeps its least width
  // inside the window, which stays as wide as it was.
  const int32_t windowWidth = window->width();
  window->ClassFilterPanel().SetFilterPanelWidth(windowWidth + 100);
  window->ClassFilterPanel().Splitter1Moved();
  QApplication::processEvents();
  EXPECT_EQ(window->width(), windowWidth);
  EXPECT_LE(window->ClassFilterPanel().FilterPanelWidth(), windowWidth - 30);
  EXPECT_GE(window->Widgets().ScrollBox1->width(),
            window->Widgets().ScrollBox1->minimumSizeHint().width());
  // What the subsystem keeps is the corrected width, not the one dragged 100 beyond the window.
  EXPECT_EQ(root->FilterPanelSize, window->ClassFilterPanel().FilterPanelWidth());
  window->ClassFilterPanel().SpeedButton14Click();
  EXPECT_EQ(root->EditorFlags & efFilterPanel, 0u);
  EXPECT_TRUE(window->Widgets().FilterPanel->isHidden());
}

namespace {

// A subsystem whose window was closed with its filter panel shown: the
// scheme has one class and one filter with one option, switched on.
class SysWinStoredFilterPanel : public SysWinGeometryFixture {
 protected:
  // Prepares all that the window reads when it opens: the host, the class list, the filter list
  // and the subsystem's own stored state. The test then only looks at what the opening made of it.
  void Populate() override {
    host = std::make_unique<TFakeSchemeWindowHost>();
    host->FiltersDefined = true;
    // The lists of classes and filters are shared by all schemes, not owned by this fixture, so
    // entries left from elsewhere are removed before the new class is added.
    SchemeClasses().Clear();
    SchemeClasses().AddClass(nullptr, true)->Name.SetUtf8("Pumps");
    TClassFilter& filter = SchemeClassFilters().Filters.emplace_back();
    filter.Name.SetUtf8("Only pumps");
    filter.Id = 1;
    TClassFilterOption& option = filter.Options.emplace_back();
    option.Name.SetUtf8("Pumps");
    option.Id = 1;
    option.Offered = true;
    // The states refer to filters and options by their ids, so the 1 here must equal filter.Id and
    // the 1 below option.Id. With other numbers the panel would have nothing to show as chosen.
    root->FilterStates.Active = StatesOfFilterIds({1});
    root->FilterStates.Active.States[0].EnsureOption(1);
    root->EditorFlags |= efFilterPanel;
    root->FilterPanelSize = 190;
  }
  // The base fixture is taken down first, while the filters, the classes and the host still exist;
  // what its window refers to is cleared only after that.
  void TearDown() override {
    SysWinGeometryFixture::TearDown();
    SchemeClassFilters().Clear();
    SchemeClasses().Clear();
    host.reset();
  }
  std::unique_ptr<TFakeSchemeWindowHost> host;
};

}  // namespace

TEST_F(SysWinStoredFilterPanel, TheWindowOpensWithThePanelAsTheSubsystemKeptIt) {
  EXPECT_TRUE(window->Widgets().FilterPanel->isVisible());
  EXPECT_TRUE(window->Widgets().Splitter1->isVisible());
  EXPECT_EQ(window->ClassFilterPanel().FilterPanelWidth(), 190);
  // Laying the panel out while the window opens must not write another width back into the
  // subsystem.
  EXPECT_EQ(root->FilterPanelSize, 190);
  // The filter and its chosen option are listed, both checked.
  ASSERT_EQ(window->Widgets().ClassFilterFrame->count(), 2);
  EXPECT_EQ(window->Widgets().ClassFilterFrame->item(0)->text(), QStringLiteral("Only pumps"));
  EXPECT_EQ(window->Widgets().ClassFilterFrame->item(0)->checkState(), Qt::Checked);
  EXPECT_EQ(window->Widgets().ClassFilterFrame->item(1)->checkState(), Qt::Checked);
  // Both menus name the panel alike, and the main menu's item closes it
  // with its splitter.
  EXPECT_EQ(window->Widgets().M_FilterPanel->text(), QString::fromUtf8("Фильтры по классам"));
  EXPECT_EQ(window->PopupItem("M_FilterPanel1")->text(), QString::fromUtf8("Фильтры по классам"));
  window->Widgets().M_FilterPanel->trigger();
  EXPECT_EQ(root->EditorFlags & efFilterPanel, 0u);
  EXPECT_FALSE(window->Widgets().FilterPanel->isVisible());
  EXPECT_FALSE(window->Widgets().Splitter1->isVisible());
  // Not permitted: the item does nothing.
  host->ClassFiltersAllowed = false;
  window->Widgets().M_FilterPanel->trigger();
  EXPECT_EQ(root->EditorFlags & efFilterPanel, 0u);
  EXPECT_FALSE(window->Widgets().FilterPanel->isVisible());
}

namespace {

// A filter of which only one option may be chosen (kind 2), its first
// option chosen.
class SysWinExclusiveFilterPanel : public SysWinStoredFilterPanel {
 protected:
  // The base adds one filter, so back() is "Only pumps" with its option 1 chosen. The option added
  // here is offered but not chosen, which gives the test one mark of each sort.
  void Populate() override {
    SysWinStoredFilterPanel::Populate();
    TClassFilter& filter = SchemeClassFilters().Filters.back();
    filter.Kind = 2;
    TClassFilterOption& other = filter.Options.emplace_back();
    other.Name.SetUtf8("Valves");
    other.Id = 2;
    other.Offered = true;
  }
};

// Turns the icon into an image that can be compared pixel by pixel. It takes the first size the
// icon offers.
QImage RadioMarkOf(QListWidgetItem* item) {
  const QIcon icon = item->icon();
  return icon.pixmap(icon.availableSizes().value(0)).toImage();
}

}  // namespace

TEST_F(SysWinExclusiveFilterPanel, ExclusiveOptionsAreRadioItemsAndAClickChoosesOnlyOne) {
  QListWidget* list = window->Widgets().ClassFilterFrame;
  ASSERT_EQ(list->count(), 3);
  // The filter keeps its check box; its options show radio marks, no check box.
  EXPECT_TRUE(list->item(0)->flags() & Qt::ItemIsUserCheckable);
  for (int row : {1, 2}) {
    EXPECT_FALSE(list->item(row)->flags() & Qt::ItemIsUserCheckable) << row;
    EXPECT_FALSE(list->item(row)->data(Qt::CheckStateRole).isValid()) << row;
    EXPECT_FALSE(list->item(row)->icon().isNull()) << row;
  }
  // Both marks are taken before the click and serve as samples afterwards, when the two rows must
  // have exchanged them.
  const QImage on = RadioMarkOf(list->item(1));
  const QImage off = RadioMarkOf(list->item(2));
  EXPECT_NE(on, off) << "the chosen option's mark differs from the other's";
  // A click on the second option chooses it alone.
  list->scrollToItem(list->item(2));
  // The rectangle is in the viewport's coordinates, which is why the events go to the viewport and
  // not to the list. The row was scrolled into view first, or its centre could lie outside.
  const QPoint at = list->visualItemRect(list->item(2)).center();
  QWidget* viewport = list->viewport();
  QMouseEvent press(QEvent::MouseButtonPress, at, viewport->mapToGlobal(at), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(viewport, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, viewport->mapToGlobal(at), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(viewport, &release);
  const TClassFilterState& state = root->FilterStates.Active.States.at(0);
  // One entry in all: choosing option 2 has to remove option 1 from the state, not just add to it.
  ASSERT_EQ(state.Count(), 1);
  EXPECT_EQ(state.Entries[0].OptionId, 2);
  EXPECT_EQ(RadioMarkOf(list->item(2)), on);
  EXPECT_EQ(RadioMarkOf(list->item(1)), off);
}
