// The calculation-mode mouse: which model hears an event, in which order,
// what a connection drawn over a block covers, capture, and what happens
// when no model takes the event.

#include "editor/calc_mouse.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/block_rect_cache.h"
#include "editor_test_scheme.h"
#include "foundation/installed_slot.h"
#include "scheme/block_mouse_hook.h"
#include "scheme/sys_menu_block_item.h"

namespace {

// Records who is offered an event and decides the answer. An entry is the block's name, or "sys"
// for the subsystem, followed by the event number, so "U100" is a press offered to U; 101 is the
// release and 102 a move. A block in Takes accepts the event, and one in Keeps accepts it and
// holds the mouse as well.
class TOfferLog : public TBlockMouseHook {
 public:
  // As a member, the installation ends together with the log, so each test has its own hook.
  TInstallScope<TBlockMouseHook*> installed_{InstallBlockMouseHook, this};
  bool BlockMouse(TBlock* block, const TBlockMouseArgs& args, bool& captured, bool&) override {
    Seen.push_back(block->NameUtf8() + std::to_string(args.Event));
    // The flag is written on every call, so a block that held the mouse lets go as soon as Keeps
    // no longer names it, even when it still takes the event.
    captured = block == Keeps;
    return block == Takes || block == Keeps;
  }
  // The subsystem declines whatever it is offered, so a "sys" entry marks an event that nobody
  // took.
  bool WindowMouse(TMacroBlock*, const TBlockMouseArgs& args) override {
    Seen.push_back("sys" + std::to_string(args.Event));
    return false;
  }
  std::vector<std::string> Seen;
  TBlock* Takes = nullptr;
  TBlock* Keeps = nullptr;
};

// A connection whose line covers one horizontal strip.
class TStripConnection : public TConnection {
 public:
  TStripConnection(TMacroBlock* parent, int32_t y) : TConnection(parent), y_(y) {}
  // The x coordinate is ignored: the strip runs across the whole width at one height.
  bool HitTest(int32_t, int32_t y, double, bool& handle) override {
    handle = false;
    return y == y_;
  }

 private:
  int32_t y_;
};

void CalcMouseModel() {}

class CalcMouseTest : public ::testing::Test {
 protected:
  // The lower block covers 0 to 40 and the upper one 20 to 60 in both directions, with the strip
  // at y 30 crossing both. The entries are written by hand in drawing order, so no drawing pass is
  // needed. The strip's entry gets no rectangle; the connection is found through its own HitTest.
  CalcMouseTest() {
    engine.InCalcMode = true;
    lower = AddEditorTestBlock(root, "L", 0, 0);
    upper = AddEditorTestBlock(root, "U", 20, 20);
    strip = new TStripConnection(root, 30);
    // The subsystem's own model takes the window's mouse too.
    root->ModelFunc = reinterpret_cast<void*>(&CalcMouseModel);
    root->EditorFlags |= 0x4000;
    std::vector<TDrawnEntry> drawn(3);
    drawn[0].Block = lower;
    drawn[0].Rect = TERect(0, 0, 40, 40);
    drawn[1].Block = upper;
    drawn[1].Rect = TERect(20, 20, 40, 40);
    drawn[2].Connection = strip;
    for (TDrawnEntry& e : drawn) e.Editable = true;
    cache.Allocate(3);
    cache.Assign(drawn);
  }
  // This body runs before the members are destroyed, so the engine and the log still exist while
  // root goes.
  ~CalcMouseTest() override { delete root; }

  // The engine comes first because members are built in order of declaration: it and the log are
  // in place before root is created.
  TFakeEngineHost engine;
  TOfferLog log;
  TMacroBlock* root = new TMacroBlock(nullptr, "root", false);
  TBlock* lower;
  TBlock* upper;
  TConnection* strip;
  TBlockRectCache cache;
  TCalcMouse mouse;
};

TEST_F(CalcMouseTest, TheTopmostBlockHearsFirstAndALineCoversWhatLiesBelow) {
  struct Case {
    const char* what;
    int32_t x, y;
    TBlock* takes;
    std::vector<std::string> seen;
  };
  // The point (25, 25) lies in both blocks, so the offer goes from U to L to the subsystem until
  // one accepts. At (25, 30) the strip, drawn last, ends the search, and not even the subsystem
  // hears the press.
  const std::vector<Case> cases = {
      {"overlap: the later drawn first, the lower one when it declines", 25, 25, nullptr,
       {"U100", "L100", "sys100"}},
      {"the upper one takes it", 25, 25, upper, {"U100"}},
      {"only the lower block", 5, 5, nullptr, {"L100", "sys100"}},
      {"on the connection's line over both blocks", 25, 30, nullptr, {}},
      {"empty space: the subsystem", 100, 100, nullptr, {"sys100"}},
  };
  for (const Case& c : cases) {
    log.Seen.clear();
    log.Takes = c.takes;
    mouse.Dispatch(root, cache, 0, 8, c.x, c.y, TCalcMouse::kDown);
    EXPECT_EQ(log.Seen, c.seen) << c.what;
  }
}

TEST_F(CalcMouseTest, MovesWithoutAButtonReachOnlyModelsThatAskForThem) {
  mouse.Dispatch(root, cache, 0, 0, 5, 5, TCalcMouse::kMove);
  // With no button held, even the subsystem is left out.
  EXPECT_EQ(log.Seen, (std::vector<std::string>{}));
  // The flag lets the lower block hear plain moves, but the subsystem still does not. The first
  // move therefore adds "L102" alone, while the second, with the button held, passes on to
  // "sys102" after the block declines.
  lower->ModelFlags |= bmPass;
  mouse.Dispatch(root, cache, 0, 0, 5, 5, TCalcMouse::kMove);
  mouse.Dispatch(root, cache, 0, 8, 5, 5, TCalcMouse::kMove);  // left held: offered anyway
  EXPECT_EQ(log.Seen, (std::vector<std::string>{"L102", "L102", "sys102"}));
}

TEST_F(CalcMouseTest, AModelThatKeepsTheMouseGetsTheFollowingEventsWhereverTheyAre) {
  log.Keeps = lower;
  mouse.Dispatch(root, cache, 0, 8, 5, 5, TCalcMouse::kDown);
  EXPECT_EQ(mouse.Capture, lower);
  // The point (300, 300) lies outside both blocks, so only the capture can bring the event to the
  // lower one.
  mouse.Dispatch(root, cache, 0, 8, 300, 300, TCalcMouse::kMove);
  log.Keeps = nullptr;
  // The block still takes the release but no longer asks to keep the mouse; since it accepts, no
  // "sys101" follows.
  log.Takes = lower;
  mouse.Dispatch(root, cache, 0, 0, 300, 300, TCalcMouse::kUp);  // lets go
  EXPECT_EQ(mouse.Capture, nullptr);
  EXPECT_EQ(log.Seen, (std::vector<std::string>{"L100", "L102", "L101"}));
  // A captured block no longer drawn loses the capture silently.
  log.Keeps = upper;
  mouse.Dispatch(root, cache, 0, 8, 25, 25, TCalcMouse::kDown);
  // With no entries left the captured block cannot be found, so the next move ends the capture and
  // is offered to nobody, the subsystem included.
  cache.Assign({});
  log.Seen.clear();
  mouse.Dispatch(root, cache, 0, 8, 25, 25, TCalcMouse::kMove);
  EXPECT_TRUE(log.Seen.empty());
  EXPECT_EQ(mouse.Capture, nullptr);
}

// The item goes either to the main menu or to the context menu; only the second kind makes a block
// the owner of the right-click menu.
TSysMenuBlockItem* AddMenuItem(TBlock* block, bool mainMenu) {
  auto* item = new TSysMenuBlockItem;
  item->Caption = "item";
  item->OwnerBlock = block;
  item->MainMenu = mainMenu ? 1 : 0;
  block->AddItem(item);
  return item;
}

// The right click's menu is that of the topmost block with context-menu
// items of its own; a block without them is passed over, and with none the
// menu is the subsystem's.
TEST_F(CalcMouseTest, TheMenuIsOfTheTopmostBlockWithItsOwnContextItems) {
  root->EditorFlags &= ~0x4000u;
  struct Case {
    const char* what;
    bool lowerItem, lowerMainItem, upperItem;
    int32_t x, y;
    TBlock* menuBlock;
  };
  // In this table the fixture's two blocks only stand for "the lower one" and "the upper one";
  // null stands for the subsystem's menu.
  const std::vector<Case> cases = {
      {"neither has items: the subsystem's menu", false, false, false, 25, 25, nullptr},
      {"the lower one's items under the upper one without", true, false, false, 25, 25, lower},
      {"both have items: the upper one's", true, false, true, 25, 25, upper},
      {"the upper one's items where only it lies", false, false, true, 55, 55, upper},
      {"a main-menu item is no context item", false, true, false, 25, 25, nullptr},
      {"the lower one's items where only it lies", true, false, false, 5, 5, lower},
  };
  // Each row makes new blocks, so menu items added for one row cannot affect the next. Blocks of
  // earlier rows stay under root but are not in this row's cache.
  for (const Case& c : cases) {
    TBlock* lowerBlock = AddEditorTestBlock(root, "L2", 0, 0);
    TBlock* upperBlock = AddEditorTestBlock(root, "U2", 20, 20);
    if (c.lowerItem) AddMenuItem(lowerBlock, false);
    if (c.lowerMainItem) AddMenuItem(lowerBlock, true);
    if (c.upperItem) AddMenuItem(upperBlock, false);
    std::vector<TDrawnEntry> drawn(2);
    drawn[0].Block = lowerBlock;
    drawn[0].Rect = TERect(0, 0, 40, 40);
    drawn[1].Block = upperBlock;
    drawn[1].Rect = TERect(20, 20, 40, 40);
    for (TDrawnEntry& e : drawn) e.Editable = true;
    TBlockRectCache two;
    two.Allocate(2);
    two.Assign(drawn);
    const TCalcMouse::TOutcome out = mouse.Dispatch(root, two, 1, 16, c.x, c.y, TCalcMouse::kDown);
    EXPECT_TRUE(out.PopupMenu) << c.what;
    // Translates the table's marker into the block made for this row.
    const TBlock* expected = c.menuBlock == lower ? lowerBlock : c.menuBlock == upper ? upperBlock
                                                                                       : nullptr;
    EXPECT_EQ(out.MenuBlock, expected) << c.what;
    // The block hit is the topmost one at the point, whoever owns the menu. With items only on the
    // lower block, a click at (25, 25) reports the upper block as hit and the lower one as menu
    // owner. Only the lower block lies at x 5.
    EXPECT_EQ(out.HitBlock, c.x == 5 ? lowerBlock : upperBlock) << c.what;
  }
}

TEST_F(CalcMouseTest, WhatNoModelTakesOpensTheMenuOrTheEditingMode) {
  root->EditorFlags &= ~0x4000u;
  AddMenuItem(lower, false);
  TCalcMouse::TOutcome out = mouse.Dispatch(root, cache, 1, 16, 5, 5, TCalcMouse::kDown);
  EXPECT_TRUE(out.PopupMenu);
  EXPECT_EQ(out.MenuBlock, lower);
  // The lower block is offered the double click first and declines it, which leaves the event free
  // to open the editing mode.
  out = mouse.Dispatch(root, cache, 0, 0, 5, 5, TCalcMouse::kDoubleClick);
  EXPECT_TRUE(out.EnterEditMode);
  EXPECT_EQ(out.HitBlock, lower);
  // While the engine runs, the same double click no longer leads to editing.
  engine.Running = true;
  out = mouse.Dispatch(root, cache, 0, 0, 5, 5, TCalcMouse::kDoubleClick);
  EXPECT_FALSE(out.EnterEditMode);
}

TEST_F(CalcMouseTest, RunningWithoutEventsNoModelHearsTheMouse) {
  engine.Running = true;
  // A depth above zero silences the models and the subsystem while the engine runs. Back at zero
  // they hear the mouse again, although the engine is still running.
  engine.EventsOffDepth = 1;
  mouse.Dispatch(root, cache, 0, 8, 5, 5, TCalcMouse::kDown);
  mouse.Dispatch(root, cache, 0, 0, 5, 5, TCalcMouse::kDoubleClick);
  EXPECT_TRUE(log.Seen.empty());
  engine.EventsOffDepth = 0;
  mouse.Dispatch(root, cache, 0, 8, 5, 5, TCalcMouse::kDown);
  EXPECT_FALSE(log.Seen.empty());
}

// The two sets of bits are numbered differently, so the value cannot be passed through as it is: 8
// becomes 1, 16 + 1 = 17 becomes 10, and 32 + 2 + 4 = 38 becomes 52. Combined inputs also show
// that one bit does not hide another.
TEST(CalcMouseFlags, TheWindowShiftBitsBecomeTheModelsMouseFlags) {
  EXPECT_EQ(TCalcMouse::MouseFlags(8), 0x1);
  EXPECT_EQ(TCalcMouse::MouseFlags(16 | 1), 0x2 | 0x8);
  EXPECT_EQ(TCalcMouse::MouseFlags(32 | 2 | 4), 0x4 | 0x10 | 0x20);
}

}  // namespace
