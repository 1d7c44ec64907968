// Menu items that models register: main-menu and context-menu items of the
// calling block, the standard shortcut, changes, removal during the item's
// own command, queued commands, items added while a context menu is built,
// function-call items, and the command line.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../execution/engine_test_support.h"
#include "execution/sync_actions.h"
#include "foundation/installed_slot.h"
#include "scheme/macro_block.h"
#include "scheme/model_menu_items.h"
#include "scheme/sys_menu_block_item.h"
#include "service_api/command_line_params.h"
#include "service_api/model_menu_commands.h"
#include "service_api/service_handles.h"
#include "service_api/zpx_model_api.h"
#include "tests/scheme/fake_model_menu_host.h"

namespace {

// Drives the model-facing menu and command-line functions against a small scheme and checks the
// items, notifications and model calls that result. A test hands a lambda to As, which runs it
// inside a model call of the chosen block, so that functions needing a calling block find one.
// Commands travel the other way: the test behaviour records them in Calls, then runs OnMenu, which
// lets a test act in the middle of a command. Menu items and commands live behind global
// accessors, so TMenuScheme clears them when it ends. The command-line test needs no scheme.
class TMenuModelBlock : public TBlock {
 public:
  using TBlock::TBlock;
  int32_t GetKind() const override { return bkModel; }
};

// The main window's menus: the model command menu's rebuilds are counted by
// Menu.
class TMenuTestHost : public TModelMenuWindows {
 public:
  explicit TMenuTestHost(TMacroBlock* root) : Menu(root) {}
  // Installs this object as the menu windows for as long as the host lives, so notifications from
  // the services land in the counters below.
  TInstallScope<TModelMenuWindows*> modelMenuWindowsInstalled_{InstallModelMenuWindows, this};
  void MainMenuStatesChanged() override { ++StateChanges; }
  void ContextMenuChanged(TBlock* block) override { ContextChanges.push_back(block); }
  TFakeModelMenuHost Menu;
  int StateChanges = 0;
  // One entry per notification, in order, so the size gives the number of context-menu changes.
  std::vector<TBlock*> ContextChanges;
};

// A menu command or function call a model received.
struct TMenuCall {
  // Name of the called block; the root's own name is empty, so a call to the root's model shows as
  // "".
  std::string Block;
  // For a menu command the values are the two numbers given at registration; for a function call
  // Value1 is the function and Value2 is stored as 0.
  int32_t Mode, Value1, Value2;
};

// Root R (with a model) holding model blocks A and B. `Inside` runs inside
// the model call of the block named `InsideOf` in mode 1000, and `OnMenu`
// inside every menu command.
struct TMenuScheme {
  // Member order matters here: Root must exist before Host takes its address, and before A and B
  // are created inside it by their initialisers.
  TEngineTestScope Engine;
  TMacroBlock Root{nullptr, "", false};
  TMenuTestHost Host{&Root};
  TBlock* A = Model("A");
  TBlock* B = Model("B");
  std::vector<TMenuCall> Calls;
  // Set only while As is running; a mode 1000 call at another time does nothing.
  std::function<void()> Inside;
  std::string InsideOf;
  std::function<void(const std::string&)> OnMenu;
  int32_t SupportedFunction = 0;  // answered by B in mode 14

  TMenuScheme() {
    AttachTestModel(Root);
    SetServiceRootSystem(&Root);
    // One behaviour serves the root, A and B alike, so it tells them apart by the block name in
    // the call data.
    TestModelBehaviour() = [this](int32_t mode, ZPX_BLOCKDATA* d, void* data) -> int32_t {
      const std::string name = d->BlockNameA ? d->BlockNameA : "";
      if (mode == 1000 && name == InsideOf && Inside) Inside();
      if (mode == ZPX_BFM_MENUFUNCTION) {
        auto* r = static_cast<ZPX_MENUFUNCDATA*>(data);
        // The call is recorded before OnMenu runs, so it is on record whatever the hook does to
        // the item.
        Calls.push_back({name, mode, r->Function, r->MenuData});
        if (OnMenu) OnMenu(name);
      }
      // Only B ever claims a function, and only the one in SupportedFunction. With 40 set, a query
      // for 40 gets 1 from B and 0 from A or the root.
      if (mode == ZPX_BFM_CHECKFUNCSUPPORT)
        return name == "B" && *static_cast<int32_t*>(data) == SupportedFunction ? 1 : 0;
      if (mode == ZPX_BFM_FUNCTIONCALL) {
        auto* r = static_cast<ZPX_FUNCTIONCALLDATA*>(data);
        Calls.push_back({name, mode, r->Function, 0});
        if (OnMenu) OnMenu(name);
      }
      return 0;
    };
  }
  // The body runs before the members are destroyed, so items and the root pointer are dropped from
  // the global state while Root and its blocks still exist.
  ~TMenuScheme() {
    ModelMenuCommands().Clear();
    ModelMenuItems().CurrentCommandId = 0;
    SetServiceRootSystem(nullptr);
  }
  TBlock* Model(const char* name) {
    auto* block = new TMenuModelBlock(&Root, name);
    AttachTestModel(*block);
    return block;
  }
  // Runs `body` inside a model call of `block`.
  void As(TBlock* block, std::function<void()> body) {
    // The body runs before CallModelInMode returns, which is why callers may capture locals by
    // reference and read the results straight afterwards. Calls to As cannot be nested, because
    // the inner one would overwrite Inside and then clear it.
    Inside = std::move(body);
    InsideOf = block->NameUtf8();
    block->CallModelInMode(1000, nullptr, bhlOthers, nullptr, nullptr);
    Inside = nullptr;
  }
  // Returns the new item's handle, or null when registration is refused. The values 11 and 22 are
  // fixed so that tests can recognise them in the item and in the recorded command.
  void* Register(TBlock* block, const char* caption, int32_t options, int32_t key = 0,
                 int32_t shift = 0) {
    void* item = nullptr;
    As(block, [&] { item = zpxRegisterMenuItemA(caption, options, key, shift, 11, 22); });
    return item;
  }
  // Only presence counts; the index that FindItem reports is dropped.
  static bool Holds(TBlock* block, void* item) {
    int32_t index = -1;
    return block->FindItem(static_cast<TBlockItem*>(item), index) != nullptr;
  }
};

// An unchecked cast, so it may be given only handles that registration returned. Null stays null,
// and callers can still test the result.
TSysMenuBlockItem* MenuItem(void* handle) { return static_cast<TSysMenuBlockItem*>(handle); }

}  // namespace

TEST(MenuItemServices, RegisteringTakesTheOptions) {
  struct TCase {
    int32_t Options;
    uint8_t Shortcut, Checked, Enabled, Visible, System;
  };
  // Disabled and invisible are negative options: with options 0 an item is enabled and visible,
  // and setting those bits turns the fields to 0, as the third row shows.
  const TCase cases[] = {
      {0, 0, 0, 1, 1, 0},
      {ZPX_MENU_SHORTCUT | ZPX_MENU_CHECKED, 1, 1, 1, 1, 0},
      {ZPX_MENU_DISABLED | ZPX_MENU_INVISIBLE | ZPX_MENU_SYSTEMMENU, 0, 0, 0, 0, 1},
  };
  for (const TCase& c : cases) {
    // A fresh scheme for each case keeps the rebuild count below at exactly one.
    TMenuScheme s;
    TSysMenuBlockItem* item = MenuItem(s.Register(s.A, "Go", c.Options, 0x70, 0x28));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->HasShortcut, c.Shortcut) << c.Options;
    EXPECT_EQ(item->Checked, c.Checked) << c.Options;
    EXPECT_EQ(item->Enabled, c.Enabled) << c.Options;
    EXPECT_EQ(item->Visible, c.Visible) << c.Options;
    EXPECT_EQ(item->SystemMenu, c.System) << c.Options;
    // Key and modifiers are stored even in the rows without ZPX_MENU_SHORTCUT; HasShortcut alone
    // tells whether the option was given.
    EXPECT_EQ(item->ShortcutKey, 0x70);
    EXPECT_EQ(item->ShortcutModifiers, 0x28u);
    EXPECT_EQ(item->Caption, "Go");
    EXPECT_EQ(item->OwnerBlock, s.A);
    EXPECT_EQ(item->Value1, 11);
    EXPECT_EQ(item->Value2, 22);
    EXPECT_TRUE(TMenuScheme::Holds(s.A, item));
    EXPECT_TRUE(ModelMenuItems().Contains(item));
    EXPECT_EQ(s.Host.Menu.Rebuilds, 1);
  }
}

TEST(MenuItemServices, RefusalsOfRegistration) {
  TMenuScheme s;
  // No calling block.
  EXPECT_EQ(zpxRegisterMenuItemA("Go", 0, 0, 0, 1, 2), nullptr);
  EXPECT_EQ(zpxRegisterContextMenuItemA("Go", 1, 2), nullptr);
  // A caption that a main-menu item has already, when asked to be unique.
  EXPECT_NE(s.Register(s.A, "Go", 0), nullptr);
  // Uniqueness is checked across blocks: the item of A blocks the caption for B. Without the
  // option the same caption is accepted, as the next line shows.
  EXPECT_EQ(s.Register(s.B, "Go", ZPX_MENU_UNIQUECAPTION), nullptr);
  EXPECT_NE(s.Register(s.B, "Go", 0), nullptr);
  void* wide = nullptr;
  s.As(s.B, [&] { wide = zpxRegisterMenuItemW(u"Go", ZPX_MENU_UNIQUECAPTION, 0, 0, 0, 0); });
  EXPECT_EQ(wide, nullptr);
  // One item from A and one from B; the refused attempts left nothing in the list.
  EXPECT_EQ(ModelMenuItems().Items().size(), 2u);
}

TEST(MenuItemServices, OnlyTheFirstItemTakesTheSearchShortcut) {
  TMenuScheme s;
  // The built-in search command has the shortcut until an item takes it, so this answer is the
  // opposite of whether an item holds it.
  EXPECT_TRUE(ModelMenuCommands().SearchCommandHasShortcut());
  TSysMenuBlockItem* first = MenuItem(s.Register(s.A, "One", ZPX_MENU_SEARCHSHORTCUT));
  EXPECT_FALSE(ModelMenuCommands().SearchCommandHasShortcut());
  TSysMenuBlockItem* second = MenuItem(s.Register(s.B, "Two", ZPX_MENU_SEARCHSHORTCUT));
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->StandardShortcut, 1);
  EXPECT_EQ(first->HasShortcut, 1);
  // Register passed key 0 and no modifiers, and ZPX_MENU_SHORTCUT was not set: the key, the
  // modifiers and HasShortcut all come from the search option.
  EXPECT_EQ(first->ShortcutKey, 70);
  EXPECT_EQ(first->ShortcutModifiers, uint32_t(ZPX_MENUSHIFT_CTRL));
  // The second request does not fail. The item is registered, only without any shortcut.
  EXPECT_EQ(second->StandardShortcut, 0);
  EXPECT_EQ(second->HasShortcut, 0);
  // Once the first is gone, a change asking for it gets it.
  s.As(s.A, [&] { zpxUnregisterMenuItem(first); });
  int32_t changed = 0;
  s.As(s.B, [&] {
    // The change passes key 0 again, so the key 70 checked below can only come from the search
    // option.
    changed = zpxChangeMenuItemA(second, nullptr, ZPX_MENU_SEARCHSHORTCUT, 0, 0, 3, 4);
  });
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(second->StandardShortcut, 1);
  EXPECT_EQ(second->ShortcutKey, 70);
  EXPECT_EQ(second->Caption, "Two");  // a null caption keeps it
  EXPECT_EQ(second->Value1, 3);
}

TEST(MenuItemServices, ChangesActOnTheCallersOwnItemsOnly) {
  TMenuScheme s;
  void* item = s.Register(s.A, "One", 0);
  s.Register(s.A, "Two", 0);
  int32_t answer = -1;
  // The handle is valid but belongs to A, so a change from inside B's call answers 0 and must
  // leave the caption as it was.
  s.As(s.B, [&] { answer = zpxChangeMenuItemA(item, "Mine", 0, 0, 0, 0, 0); });
  EXPECT_EQ(answer, 0);
  EXPECT_EQ(MenuItem(item)->Caption, "One");
  s.As(s.A, [&] {
    answer = zpxChangeMenuItemA(item, "Two", ZPX_MENU_UNIQUECAPTION, 0, 0, 0, 0);
  });
  EXPECT_EQ(answer, 0);  // another main-menu item has the caption
  // Taken after both registrations and both refused changes, so the comparison below counts the
  // successful change alone.
  const int rebuilds = s.Host.Menu.Rebuilds;
  s.As(s.A, [&] {
    // Options replace the earlier ones as a set, together with caption, key and values, and the
    // whole change costs one rebuild.
    answer = zpxChangeMenuItemW(item, u"Three", ZPX_MENU_CHECKED | ZPX_MENU_SYSTEMMENU, 0x41,
                                0x20, 5, 6);
  });
  EXPECT_EQ(answer, 1);
  EXPECT_EQ(MenuItem(item)->Caption, "Three");
  EXPECT_EQ(MenuItem(item)->Checked, 1);
  EXPECT_EQ(MenuItem(item)->SystemMenu, 1);
  EXPECT_EQ(MenuItem(item)->ShortcutKey, 0x41);
  EXPECT_EQ(MenuItem(item)->Value2, 6);
  EXPECT_EQ(s.Host.Menu.Rebuilds, rebuilds + 1);
  // Enabling and options reach main-menu items from anywhere; a handle
  // that is no item is left alone.
  zpxEnableMenuItem(item, 0, 0);
  EXPECT_EQ(MenuItem(item)->Enabled, 0);
  EXPECT_EQ(MenuItem(item)->Visible, 0);
  // The options again replace the whole set. Disabled and invisible are absent, so the item comes
  // back enabled and visible, and the check mark is lost because it is not named.
  zpxSetMenuItemOptions(item, ZPX_MENU_SHORTCUT);
  EXPECT_EQ(MenuItem(item)->Enabled, 1);
  EXPECT_EQ(MenuItem(item)->Visible, 1);
  EXPECT_EQ(MenuItem(item)->Checked, 0);
  EXPECT_EQ(MenuItem(item)->HasShortcut, 1);
  // One notification from zpxEnableMenuItem and one from zpxSetMenuItemOptions.
  EXPECT_EQ(s.Host.StateChanges, 2);
  // Readable memory that was never registered as an item; the count staying at 2 shows that no
  // state change was announced for it.
  int64_t notAnItem[8] = {};
  zpxEnableMenuItem(notAnItem, 0, 0);
  zpxUnregisterMenuItem(notAnItem);
  EXPECT_EQ(s.Host.StateChanges, 2);
}

TEST(MenuItemServices, ContextItemsBelongToTheBlockAndStayOutOfTheMainMenu) {
  TMenuScheme s;
  void* item = nullptr;
  s.As(s.A, [&] {
    // Asks for the search shortcut as well, which a context item does not get: StandardShortcut
    // stays 0 below while the separator option is honoured.
    item = zpxRegisterContextMenuItemExA("Ctx", ZPX_MENU_SEPARATOR | ZPX_MENU_SEARCHSHORTCUT, 1, 2);
  });
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(MenuItem(item)->MainMenu, 0);
  EXPECT_EQ(MenuItem(item)->Separator, 1);
  EXPECT_EQ(MenuItem(item)->StandardShortcut, 0);
  EXPECT_TRUE(TMenuScheme::Holds(s.A, item));
  EXPECT_FALSE(ModelMenuItems().Contains(MenuItem(item)));
  // Registering announces one context-menu change, and unregistering the item adds the second.
  ASSERT_EQ(s.Host.ContextChanges.size(), 1u);
  s.As(s.A, [&] { zpxUnregisterMenuItem(item); });
  EXPECT_FALSE(TMenuScheme::Holds(s.A, item));
  EXPECT_EQ(s.Host.ContextChanges.size(), 2u);
}

TEST(MenuItemServices, UnregisteringFromTheOwnCommandWaitsForItsEnd) {
  TMenuScheme s;
  void* item = s.Register(s.A, "Close", 0);
  bool heldDuringCommand = false;
  // Runs inside the item's own command, where removing the item at once would pull it from under
  // the code still executing it. The result is kept in a flag, since the state can be seen only at
  // this moment.
  s.OnMenu = [&](const std::string&) {
    zpxUnregisterMenuItem(item);
    heldDuringCommand = TMenuScheme::Holds(s.A, item) && ModelMenuCommands().IsBusy(MenuItem(item));
  };
  // Choose calls the model directly and not through the queue, so the call and the delayed removal
  // can both be checked as soon as it returns.
  ModelMenuCommands().Choose(MenuItem(item));
  ASSERT_EQ(s.Calls.size(), 1u);
  EXPECT_EQ(s.Calls[0].Block, "A");
  EXPECT_EQ(s.Calls[0].Value1, 11);
  EXPECT_EQ(s.Calls[0].Value2, 22);
  EXPECT_TRUE(heldDuringCommand);
  EXPECT_FALSE(TMenuScheme::Holds(s.A, item));
  EXPECT_TRUE(ModelMenuItems().Items().empty());
  // Outside its command an item goes at once.
  s.OnMenu = nullptr;
  void* other = s.Register(s.A, "Other", 0);
  // This is also a model call of the owner, but not a command of the item, so nothing delays the
  // removal.
  s.As(s.A, [&] { zpxUnregisterMenuItem(other); });
  EXPECT_FALSE(TMenuScheme::Holds(s.A, other));
  EXPECT_TRUE(ModelMenuItems().Items().empty());
}

TEST(MenuItemServices, ExecMenuItemIsQueued) {
  TMenuScheme s;
  // Takes the target block as an argument and therefore works with no calling block.
  zpxExecMenuItem(s.B, 7, 8);
  zpxExecMenuItem(s.B, 7, 8);  // never merged
  int32_t notABlock = 0;
  // An address that is no block adds nothing to the queue, so the count below is 2 and not 3.
  zpxExecMenuItem(&notABlock, 1, 1);
  EXPECT_TRUE(s.Calls.empty());
  EXPECT_EQ(SyncActions().Count(), 2);
  // Up to this point no model was called; running the queue delivers both commands in turn.
  SyncActions().Run();
  ASSERT_EQ(s.Calls.size(), 2u);
  EXPECT_EQ(s.Calls[0].Block, "B");
  EXPECT_EQ(s.Calls[0].Mode, ZPX_BFM_MENUFUNCTION);
  EXPECT_EQ(s.Calls[0].Value1, 7);
  EXPECT_EQ(s.Calls[0].Value2, 8);
}

TEST(MenuItemServices, ItemsAddedWhileAContextMenuIsBuilt) {
  TMenuScheme s;
  s.As(s.A, [&] { zpxAdditionalContextMenuItemA("Early", 1, 0, 0); });  // no menu now
  // Items are collected between this call and EndContextMenu, which hands them over. "Early" came
  // before it and does not appear in the result.
  ModelMenuCommands().BeginContextMenu(s.A, false);
  s.As(s.A, [&] {
    // The second argument is the enabled state: 0 still adds the item, but greyed.
    zpxAdditionalContextMenuItemA("Off", 0, 1, 2);
    zpxAdditionalContextMenuItemExW(u"Gone", ZPX_MENU_INVISIBLE, 0, 0);
    zpxAdditionalContextMenuItemExA("Line", ZPX_MENU_SEPARATOR | ZPX_MENU_CHECKED, 3, 4);
  });
  auto items = ModelMenuCommands().EndContextMenu();
  // Three items were offered and two remain: the invisible "Gone" is left out, so "Line" moves up
  // to index 1.
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0]->Caption, "Off");
  EXPECT_EQ(items[0]->Enabled, 0);
  EXPECT_EQ(items[0]->OwnerBlock, s.A);
  EXPECT_EQ(items[1]->Separator, 1);
  EXPECT_EQ(items[1]->Checked, 1);
  // The free space of a subsystem takes its own model's items only.
  ModelMenuCommands().BeginContextMenu(&s.Root, true);
  // A lies inside the root, yet its item is not accepted for the root's free space.
  s.As(s.A, [&] { zpxAdditionalContextMenuItemA("Foreign", 1, 0, 0); });
  s.As(&s.Root, [&] { zpxAdditionalContextMenuItemA("Own", 1, 5, 6); });
  items = ModelMenuCommands().EndContextMenu();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0]->Caption, "Own");
  // Choosing an added item calls its block.
  ModelMenuCommands().Choose(items[0].get());
  ASSERT_EQ(s.Calls.size(), 1u);
  // The root has an empty name, so this is the root's model and not A or B.
  EXPECT_EQ(s.Calls[0].Block, "");
  EXPECT_EQ(s.Calls[0].Value1, 5);
}

TEST(MenuItemServices, FunctionCallItemsAreCountedAndTheirPlacesReused) {
  TMenuScheme s;
  // No calling block is needed here, unlike zpxRegisterMenuItemA. The result is an id counted from
  // 1, not a handle.
  const int32_t first = zpxRegisterFuncCallMenuItemA("Run", 0, 0, 0, 40, 0);
  EXPECT_EQ(first, 1);
  // The caption differs, but the function is 40 again, so the existing item is used once more and
  // its id returned.
  EXPECT_EQ(zpxRegisterFuncCallMenuItemW(u"Run again", 0, 0, 0, 40, 0), first);
  const int32_t second = zpxRegisterFuncCallMenuItemA("Other", ZPX_MENU_SEARCHSHORTCUT, 0, 0, 41, 0);
  EXPECT_EQ(second, 2);
  TSysMenuBlockItem* item = ModelMenuCommands().FuncCallItem(second);
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(ModelMenuItems().Contains(item));
  EXPECT_EQ(item->ShortcutKey, 70);  // the search shortcut
  // The result fits the number of uses left: two registrations, one taken back, one remaining. The
  // next call reaches 0 and removes the item; further calls, or an unknown id such as 99, also
  // give 0.
  EXPECT_EQ(zpxUnregisterFuncCallMenuItem(first), 1);
  EXPECT_NE(ModelMenuCommands().FuncCallItem(first), nullptr);
  EXPECT_EQ(zpxUnregisterFuncCallMenuItem(first), 0);
  EXPECT_EQ(ModelMenuCommands().FuncCallItem(first), nullptr);
  EXPECT_EQ(zpxUnregisterFuncCallMenuItem(first), 0);
  EXPECT_EQ(zpxUnregisterFuncCallMenuItem(99), 0);
  // The free first place is taken again.
  EXPECT_EQ(zpxRegisterFuncCallMenuItemA("Third", 0, 0, 0, 42, 0), 1);
  // "Third" in place 1 and "Other" in place 2.
  EXPECT_EQ(ModelMenuItems().Items().size(), 2u);
  EXPECT_EQ(zpxUnregisterFuncCallMenuItem(1), 0);
  EXPECT_EQ(zpxUnregisterFuncCallMenuItem(2), 0);
  EXPECT_TRUE(ModelMenuCommands().FuncCallItems().empty());
  EXPECT_TRUE(ModelMenuItems().Items().empty());
}

TEST(MenuItemServices, SlotsAreFoundByIdAndDeletedTogether) {
  TMenuScheme s;
  TModelMenuCommands& commands = ModelMenuCommands();
  const int32_t first = zpxRegisterFuncCallMenuItemA("Run", 0, 0, 0, 40, 0);
  const int32_t second = zpxRegisterFuncCallMenuItemA("Other", 0, 0, 0, 41, 0);
  TSysMenuBlockItem* other = commands.GetMenuItemSlot(second);
  ASSERT_NE(other, nullptr);
  // The single use of "Run" ends here, which empties place 1 while "Other" keeps id 2.
  EXPECT_EQ(commands.ReleaseMenuItemSlot(first), 0);
  struct TCase {
    int32_t id;
    TSysMenuBlockItem* item;
  };
  // With first = 1 and second = 2 this covers ids below the range, the emptied place, the occupied
  // one and the id just past the end; only the occupied one gives an item.
  for (const TCase& c : {TCase{-1, nullptr}, TCase{0, nullptr}, TCase{first, nullptr},
                         TCase{second, other}, TCase{second + 1, nullptr}})
    EXPECT_EQ(commands.GetMenuItemSlot(c.id), c.item) << c.id;
  // A released place is what the next item is stored in.
  auto* extra = new TSysMenuBlockItem;
  EXPECT_EQ(commands.AddMenuItemSlot(extra), first);
  EXPECT_EQ(commands.GetMenuItemSlot(first), extra);

  commands.DeleteMenuItemSlots();
  EXPECT_TRUE(commands.FuncCallItems().empty());
  EXPECT_TRUE(ModelMenuItems().Items().empty());
  // Ids from before the deletion no longer find anything.
  EXPECT_EQ(commands.GetMenuItemSlot(second), nullptr);
  // The places count from 1 again.
  EXPECT_EQ(zpxRegisterFuncCallMenuItemA("Again", 0, 0, 0, 42, 0), 1);
}

TEST(MenuItemServices, MainItemsAreFoundByTheirExactCaption) {
  TMenuScheme s;
  TSysMenuBlockItem* go = MenuItem(s.Register(s.A, "Go", 0));
  // Accepted because the unique-caption option is not given, which creates the duplicate that the
  // lookup has to settle.
  TSysMenuBlockItem* again = MenuItem(s.Register(s.B, "Go", 0));
  ASSERT_NE(go, nullptr);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(ModelMenuItems().FindBlockMenuItemByName("Go"), go);  // the first
  // Case and a trailing space both count, and an empty caption finds nothing.
  EXPECT_EQ(ModelMenuItems().FindBlockMenuItemByName("go"), nullptr);
  EXPECT_EQ(ModelMenuItems().FindBlockMenuItemByName("Go "), nullptr);
  EXPECT_EQ(ModelMenuItems().FindBlockMenuItemByName(""), nullptr);
  EXPECT_FALSE(ModelMenuItems().HasSearchMenuItem());
  TSysMenuBlockItem* find = MenuItem(s.Register(s.A, "Find", ZPX_MENU_SEARCHSHORTCUT));
  ASSERT_NE(find, nullptr);
  EXPECT_TRUE(ModelMenuItems().HasSearchMenuItem());
  // The same item, seen from the other side: the built-in command has lost its shortcut.
  EXPECT_FALSE(ModelMenuCommands().SearchCommandHasShortcut());
}

TEST(MenuItemServices, FunctionCallItemsChangeAndCallTheirServer) {
  TMenuScheme s;
  // Makes B the one block that answers for function 40, the function of the item registered next.
  s.SupportedFunction = 40;
  const int32_t id = zpxRegisterFuncCallMenuItemA("Run", 0, 0, 0, 40, 0);
  EXPECT_EQ(zpxChangeFuncCallMenuItemA(id, "Go", ZPX_MENU_SHORTCUT | ZPX_MENU_CHECKED, 0x42, 0x8), 1);
  TSysMenuBlockItem* item = ModelMenuCommands().FuncCallItem(id);
  EXPECT_EQ(item->Caption, "Go");
  EXPECT_EQ(item->HasShortcut, 1);
  EXPECT_EQ(item->Checked, 1);
  EXPECT_EQ(item->ShortcutKey, 0x42);
  // No item has id 5, so the change answers 0.
  EXPECT_EQ(zpxChangeFuncCallMenuItemA(5, "X", 0, 0, 0), 0);
  // Id 0 names the item being refreshed.
  EXPECT_EQ(zpxSetFuncCallMenuItemFlags(0, ZPX_MENU_DISABLED), nullptr);
  // Set by hand to act as a refresh of this item; with 0 here, the call above had no item to work
  // on.
  ModelMenuItems().CurrentCommandId = id;
  EXPECT_EQ(zpxSetFuncCallMenuItemFlags(0, ZPX_MENU_DISABLED), item);
  EXPECT_EQ(item->Enabled, 0);
  // The check mark set by the earlier change is gone because the new flags do not include it.
  EXPECT_EQ(item->Checked, 0);
  EXPECT_EQ(item->HasShortcut, 1);  // the flags leave the shortcut alone
  ModelMenuItems().CurrentCommandId = 0;
  // The item names no block. The call reaches B, which claims function 40, and the item's
  // TargetName then reads ":B". It arrives although the item was disabled above.
  ModelMenuCommands().ChooseFuncCallItem(id);
  ASSERT_EQ(s.Calls.size(), 1u);
  EXPECT_EQ(s.Calls[0].Block, "B");
  EXPECT_EQ(s.Calls[0].Mode, ZPX_BFM_FUNCTIONCALL);
  EXPECT_EQ(s.Calls[0].Value1, 40);
  EXPECT_EQ(item->TargetName, ":B");
}

TEST(MenuItemServices, CommandLineParameters) {
  // Five parameters with indexes 0 to 4: two differ only in case, one is not ASCII, and the empty
  // last one still counts.
  CommandLineParams().Set({"/session", "Data.ZPX", "ключ", "data.zpx", ""});
  EXPECT_EQ(zpxGetCmdParamCount(), 5);
  struct TFind {
    const char* Text;
    int32_t Exact, Index;
  };
  // Exact 0 ignores case, for Cyrillic letters too; exact 1 compares as written, so "data.zpx"
  // skips index 1 and gives 3. An empty text can be found, and -1 means not found.
  const TFind finds[] = {{"/SESSION", 0, 0}, {"/SESSION", 1, -1}, {"/session", 1, 0},
                         {"data.zpx", 0, 1}, {"КЛЮЧ", 0, 2},     {"other", 0, -1},
                         {"data.zpx", 1, 3}, {"", 1, 4}};
  // "data.zpx" ignoring case matches 1 and 3: the lower index.
  for (const TFind& f : finds) EXPECT_EQ(zpxFindCmdParamA(f.Text, f.Exact), f.Index) << f.Text;
  EXPECT_EQ(zpxFindCmdParamW(u"Data.zpx", 0), 1);
  EXPECT_EQ(zpxFindCmdParamA(nullptr, 0), -1);
  EXPECT_STREQ(zpxGetCmdParamA(1, 0), "Data.ZPX");
  // A second argument of 1 returns the parameter in upper case.
  EXPECT_STREQ(zpxGetCmdParamA(1, 1), "DATA.ZPX");
  EXPECT_EQ(std::u16string(zpxGetCmdParamW(2, 1)), u"КЛЮЧ");
  EXPECT_EQ(zpxGetCmdParamA(-1, 0), nullptr);
  // An empty parameter gives an empty string, while an index outside 0 to 4 gives null, so callers
  // can tell the two apart.
  EXPECT_STREQ(zpxGetCmdParamA(4, 0), "");
  EXPECT_EQ(zpxGetCmdParamA(5, 0), nullptr);
  EXPECT_EQ(zpxGetCmdParamW(5, 1), nullptr);
  // The parameters are global, so they are emptied again at the end.
  CommandLineParams().Set({});
  EXPECT_EQ(zpxGetCmdParamCount(), 0);
}
