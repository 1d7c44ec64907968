// Block items: menu items that models registered (registration with the
// main window's list, the Qt entry, the function-call target, the two
// outside forms) and what a model's release does to a block's items.

#include <gtest/gtest.h>

#include <QAction>
#include <QKeySequence>
#include <QObject>

#include <memory>
#include <string>
#include <vector>

#include "block_services_support.h"
#include "foundation/installed_slot.h"
#include "foundation/local_mem_io.h"
#include "model_api/zpx_call_modes.h"
#include "model_api/zpx_service_records.h"
#include "scheme/block_item_kinds.h"
#include "scheme/dyn_vars.h"
#include "scheme/func_provider_item.h"
#include "scheme/macro_block.h"
#include "scheme/model_menu_items.h"
#include "scheme/sys_menu_block_item.h"
#include "scheme_test_support.h"
#include "tests/scheme/fake_model_menu_host.h"

namespace {

// Leaves MainMenu at its default, which Register() accepts; a test that wants a context item sets
// MainMenu to 0 itself.
std::unique_ptr<TSysMenuBlockItem> MainItem(uint32_t flags, bool shortcut = false) {
  auto item = std::make_unique<TSysMenuBlockItem>();
  item->Caption = "Run";
  item->SetRegistrationFlags(flags);
  if (shortcut) {
    item->HasShortcut = 1;
    item->ShortcutKey = 0x70;  // F1
  }
  return item;
}

}  // namespace

TEST(BlockItemsTest, OnlyOneRegisteredItemHoldsTheStandardShortcut) {
  TFakeModelMenuHost host(nullptr);
  // The first two items both ask for the standard shortcut, and registration order decides who
  // gets it. The third brings a key of its own, so it does not compete.
  auto first = MainItem(smfStandardShortcut);
  auto second = MainItem(smfStandardShortcut);
  auto own = MainItem(0, true);
  EXPECT_TRUE(first->Register());
  EXPECT_TRUE(second->Register());
  EXPECT_TRUE(own->Register());
  // The left operand registers the item a second time. The check fails only if that call returns
  // true and the list has a length other than 3; the next line then pins the length whatever the
  // call returned.
  EXPECT_FALSE(own->Register() && ModelMenuItems().Items().size() != 3);  // listed once
  EXPECT_EQ(ModelMenuItems().Items().size(), 3u);
  // Register() ran four times by now, but the repeated call for a listed item rebuilt nothing.
  EXPECT_EQ(host.Rebuilds, 3);
  EXPECT_EQ(first->HasShortcut, 1);
  EXPECT_EQ(first->ShortcutKey, 0x46);
  EXPECT_EQ(first->ShortcutModifiers, 0x20u);
  // The later claimant stays registered but loses both its claim and its shortcut, so the key is
  // never bound twice.
  EXPECT_EQ(second->StandardShortcut, 0);
  EXPECT_EQ(second->HasShortcut, 0);
  EXPECT_EQ(ModelMenuItems().StandardShortcutHolder(nullptr), first.get());
  // Destroying an item takes it off the list; then another may take Ctrl+F.
  first.reset();
  // The second item gave up its claim when it was registered, so it does not inherit the free
  // shortcut. Only a new registration takes it.
  EXPECT_EQ(ModelMenuItems().Items().size(), 2u);
  auto third = MainItem(smfStandardShortcut);
  third->Register();
  EXPECT_EQ(third->ShortcutKey, 0x46);
  // Context items never enter the main window's list.
  auto context = MainItem(0);
  context->MainMenu = 0;
  EXPECT_FALSE(context->Register());
  // The list is reached through ModelMenuItems() and shared between tests, so the listed items are
  // destroyed before the final check. The context item is still alive there, and the list is empty
  // all the same.
  second.reset();
  own.reset();
  third.reset();
  EXPECT_TRUE(ModelMenuItems().Items().empty());
}

TEST(BlockItemsTest, QtEntries) {
  QObject owner;
  // The first five fields are input and the rest is what the Qt entry must show.
  struct TCase {
    uint32_t Flags;
    uint8_t MainMenu;
    int32_t Key;
    uint32_t Modifiers;
    bool WithShortcut;
    const char* Text;
    bool Separator;
    QKeySequence Shortcut;
    bool Enabled;
    bool Visible;
    bool Checked;
  };
  // The separator flag counts only in a context menu: with MainMenu 1 the same flag gives an
  // ordinary "Item". Modifier bits add up, so key 0x41 with 0x28 (0x20 Ctrl, 0x08 Shift) becomes
  // Ctrl+Shift+A, and 0x71 with 0x10 becomes Alt+F2. The fifth row has a valid Ctrl+A that is left
  // out because the caller asked for no shortcuts.
  const TCase cases[] = {
      {smfSeparator, 0, 0, 0, true, "", true, QKeySequence(), true, true, false},
      {smfSeparator, 1, 0, 0, true, "Item", false, QKeySequence(), true, true, false},
      {0, 1, 0x41, 0x28, true, "Item", false, QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_A), true,
       true, false},
      {0, 1, 0x71, 0x10, true, "Item", false, QKeySequence(Qt::ALT | Qt::Key_F2), true, true, false},
      {0, 1, 0x41, 0x20, false, "Item", false, QKeySequence(), true, true, false},
      {smfDisabled | smfHidden | smfChecked, 0, 0, 0, true, "Item", false, QKeySequence(), false,
       false, true},
  };
  for (const TCase& c : cases) {
    TSysMenuBlockItem item;
    item.Caption = "Item";
    item.SetRegistrationFlags(c.Flags);
    item.MainMenu = c.MainMenu;
    item.HasShortcut = c.Key != 0;
    item.ShortcutKey = c.Key;
    item.ShortcutModifiers = c.Modifiers;
    QAction* action = item.CreateMenuItem(&owner, c.WithShortcut);
    ASSERT_NE(action, nullptr);
    // The entry is a child of the owner, so Qt deletes it with the owner and the test frees
    // nothing.
    EXPECT_EQ(action->parent(), &owner);
    EXPECT_EQ(action->text().toStdString(), c.Text) << c.Flags;
    EXPECT_EQ(action->isSeparator(), c.Separator) << c.Flags;
    EXPECT_EQ(action->shortcut(), c.Shortcut) << c.Key << " " << c.Modifiers;
    if (!c.Separator) {
      EXPECT_EQ(action->isEnabled(), c.Enabled);
      EXPECT_EQ(action->isVisible(), c.Visible);
      EXPECT_EQ(action->isChecked(), c.Checked);
    }
  }
}

namespace {

// root (with model) > A, S > D; every block has the fake model; the ids a
// block supports are set per block name.
struct TMenuTargetScheme {
  // Members are built from top to bottom: the services before the blocks, each parent before the
  // children that take its address, and the host after the root it points to. Keep this order;
  // destruction runs the other way round.
  TFakeSchemeProgramServices program;
  TRecordingModelGate gate;
  TModelScript script;
  TMacroBlock root{nullptr, "", false};
  TBlock* a = new TBlock(&root, "A");
  TMacroBlock* s = new TMacroBlock(&root, "S", false);
  TBlock* d = new TBlock(s, "D");
  TFakeModelMenuHost host{&root};
  std::vector<ZPX_FUNCTIONCALLDATA> Called;  // mode 15 records, in order
  std::vector<std::string> CalledBy;
  std::vector<int32_t> CommandIds;           // current command id during each call

  TMenuTargetScheme() {
    for (TBlock* b : {static_cast<TBlock*>(&root), a, static_cast<TBlock*>(s), d})
      AttachFakeModel(*b);
  }
  // Sets the one function id a block answers for, keyed by block name with "" for the root. A
  // second call for the same name replaces the first, which is how a test withdraws support. The
  // stored lambda keeps this and the refreshed pointer, so both must outlive later calls to the
  // model.
  void Supports(const std::string& name, int32_t id, TSysMenuBlockItem* refreshed = nullptr) {
    script.Answers[name] = [this, name, id, refreshed](int32_t mode, void* record) -> int32_t {
      if (mode == ZPX_BFM_CHECKFUNCSUPPORT) return *static_cast<int32_t*>(record) == id ? 1 : 0;
      if (mode == ZPX_BFM_FUNCTIONCALL) {
        // The record is copied because the tests look at it after the call has returned.
        Called.push_back(*static_cast<ZPX_FUNCTIONCALLDATA*>(record));
        CalledBy.push_back(name);
        // Taken during the call, since the item puts the previous id back afterwards.
        CommandIds.push_back(ModelMenuItems().CurrentCommandId);
        // Plays a model that changes its own menu item while being called.
        if (refreshed) {
          refreshed->Enabled = 0;
          refreshed->Checked = 1;
        }
      }
      return 0;
    };
  }
};

void MakeCallItem(TSysMenuBlockItem& item, int32_t function) {
  item.Valid = 1;
  item.FunctionIdValue = function;
}

}  // namespace

TEST(BlockItemsTest, FunctionCallTargetIsTheRootOrABlockDirectlyInside) {
  TMenuTargetScheme t;
  t.Supports("D", 5);  // deeper blocks are never searched
  TSysMenuBlockItem item;
  MakeCallItem(item, 5);
  QObject owner;
  QAction* entry = item.CreateMenuItem(&owner, true);
  // Root, A and S do not support 5, and D is too deep for the search. The failed search stores "$"
  // as the name and hides the entry.
  EXPECT_EQ(item.ResolveTarget(entry), nullptr);
  EXPECT_EQ(item.TargetName, "$");
  EXPECT_FALSE(entry->isVisible());

  // A stored name is used while its block supports the function.
  item.TargetName = ":S:D";
  // D is accepted here although a search would not find it, because the stored path is tried
  // first.
  EXPECT_EQ(item.ResolveTarget(nullptr), t.d);
  // D now answers only for 6, so the stored ":S:D" fails and the search goes on to A, whose path
  // replaces it.
  t.Supports("D", 6);
  t.Supports("A", 5);
  EXPECT_EQ(item.ResolveTarget(nullptr), t.a);
  EXPECT_EQ(item.TargetName, ":A");
  t.Supports("", 5);  // the root comes first
  // A still supports 5, so a stored ":A" would win without a search; resetting the name lets the
  // root be found.
  item.TargetName = "$";
  EXPECT_EQ(item.ResolveTarget(nullptr), &t.root);

  // Nothing without a valid item, a scheme or a function.
  TSysMenuBlockItem invalid;
  MakeCallItem(invalid, 5);
  invalid.Valid = 0;
  EXPECT_EQ(invalid.ResolveTarget(nullptr), nullptr);
  TSysMenuBlockItem noFunction;
  MakeCallItem(noFunction, 0);
  EXPECT_EQ(noFunction.ResolveTarget(nullptr), nullptr);
  // The item is still valid and the root still supports 5, so only the absent scheme explains the
  // null result.
  t.host.Root = nullptr;
  EXPECT_EQ(item.ResolveTarget(nullptr), nullptr);
  EXPECT_TRUE(t.Called.empty());
}

TEST(BlockItemsTest, RefreshAndExecuteCallTheTarget) {
  TMenuTargetScheme t;
  TSysMenuBlockItem item;
  MakeCallItem(item, 5);
  // Two functions are in play: 8 refreshes the entry and 5 is the command itself. A declares
  // support for 5 only, yet is still called with 8, so the target is chosen by the command's id
  // alone.
  item.RefreshFunctionId = 8;
  item.CommandId = 321;
  t.Supports("A", 5, &item);
  QObject owner;
  QAction* entry = item.CreateMenuItem(&owner, true);
  EXPECT_TRUE(entry->isEnabled());
  // A value unlike the item's 321 shows that resolving sets the id for the call and then restores
  // it.
  ModelMenuItems().CurrentCommandId = 4;
  EXPECT_EQ(item.ResolveTarget(entry), t.a);
  ASSERT_EQ(t.Called.size(), 1u);
  EXPECT_EQ(t.Called[0].Function, 8);
  EXPECT_EQ(t.Called[0].Caller, &t.root);
  EXPECT_EQ(t.Called[0].Data, nullptr);
  EXPECT_EQ(t.CommandIds[0], 321);  // the model's menu changes reach this item
  EXPECT_EQ(ModelMenuItems().CurrentCommandId, 4);
  // The model changed the item, not the entry; the entry follows because its state is taken over
  // after the refresh call.
  EXPECT_FALSE(entry->isEnabled());
  EXPECT_TRUE(entry->isChecked());

  item.Execute();  // no entry: no refresh
  ASSERT_EQ(t.Called.size(), 2u);
  EXPECT_EQ(t.Called[1].Function, 5);
  EXPECT_EQ(t.Called[1].Caller, &t.root);
  EXPECT_EQ(t.CalledBy, (std::vector<std::string>{"A", "A"}));
  // The current id is shared state, so it is cleared for the tests that follow.
  ModelMenuItems().CurrentCommandId = 0;
}

TEST(BlockItemsTest, OutsideForms) {
  TMacroBlock root{nullptr, "", false};
  TBlock& owner = *new TBlock(&root, "B");
  TSysMenuBlockItem item;
  item.Caption = "Go on";
  item.Value1 = 7;
  item.Value2 = -2;
  item.HasShortcut = 1;
  item.ShortcutKey = 0x46;
  item.ShortcutModifiers = 0x28;
  item.Checked = 1;
  TLocalMemIO stream;
  stream.Create(0, 0);
  ASSERT_TRUE(item.SaveBin(&stream));
  // Little-endian layout: text length 5 and the text, Value1, Value2 (-2 as FE FF FF FF), one flag
  // byte, a four-byte key and a one-byte modifier set, which makes 4+5+4+4+1+4+1 = 23 bytes.
  const std::vector<uint8_t> expected = {5, 0, 0, 0, 'G', 'o', ' ', 'o', 'n', 7, 0, 0, 0,
                                         0xFE, 0xFF, 0xFF, 0xFF, 0x17, 0x46, 0, 0, 0, 0x28};
  ASSERT_EQ(stream.GetPosition(), static_cast<int32_t>(expected.size()));
  const auto* bytes = reinterpret_cast<const uint8_t*>(stream.Buffer());
  EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + expected.size()), expected);
  // A context item writes no shortcut.
  item.MainMenu = 0;
  TLocalMemIO context;
  context.Create(0, 0);
  ASSERT_TRUE(item.SaveBin(&context));
  // Without key and modifiers 23 bytes shrink to 18, so the flag byte at index 17 is the last. Its
  // 0x10 bit is gone too, although HasShortcut is still 1.
  EXPECT_EQ(context.GetPosition(), 18);
  EXPECT_EQ(static_cast<uint8_t>(context.Buffer()[17]), 0x07);

  // With neither an owner nor an argument there is no block id to write, so the text is empty.
  EXPECT_EQ(item.DescribeText(nullptr), "");
  const std::string text = item.DescribeText(&owner);
  ASSERT_NE(owner.Id, 0u);  // the block got an id
  // The id leads, then both values, four flags and the caption with its space escaped. The id is
  // read only after DescribeText(), which assigns it.
  EXPECT_EQ(text, std::to_string(owner.Id) + ",7,-2,1,1,1,0,Go%20on");
  item.OwnerBlock = &owner;
  // The item's own OwnerBlock wins over the block passed in, so the id in the text is still that
  // of B.
  EXPECT_EQ(item.DescribeText(new TBlock(&root, "O")), text);
}

namespace {
// Records the order items hear of the model's release.
class TOrderItem : public TBlockItem {
 public:
  // The list is borrowed and must live until the item has been detached.
  TOrderItem(int32_t kind, std::vector<int32_t>* heard) : kind_(kind), heard_(heard) {}
  int32_t Kind() const override { return kind_; }
  void Detach(TBlock*) override { heard_->push_back(kind_); }

 private:
  int32_t kind_;
  std::vector<int32_t>* heard_;
};
}  // namespace

TEST(BlockItemsTest, ReleasingTheModelKeepsOnlyTheSharedAreas) {
  TFakeSchemeProgramServices program;
  RegisterBuiltInVarKinds();
  TMacroBlock root{nullptr, "", false};
  TBlock* a = new TBlock(&root, "A");
  TBlock* b = new TBlock(&root, "B");
  // 1 means that A became the provider at once; B's later registration returns 0 because it has to
  // wait.
  ASSERT_EQ(a->RegisterFuncProvider(3, false), 1);
  a->AddItem(new TSysMenuBlockItem);
  a->AddItem(new TRemoteOpSetBlockItem("ops"));
  ASSERT_NE(CreateSharedMemPlainLink(a, 0, "area", 8), nullptr);  // area and link in A
  ASSERT_NE(CreateSharedMemPlainLink(b, 1, "shared", 8), nullptr);  // area in the root
  // The same name in mode 1 links A to the area in the root. That area is not among A's items, so
  // only A's link is at stake below.
  ASSERT_NE(CreateSharedMemPlainLink(a, 1, "shared", 8), nullptr);
  std::vector<int32_t> heard;
  a->AddItem(new TOrderItem(1, &heard));
  a->AddItem(new TOrderItem(3, &heard));
  ASSERT_TRUE(b->RegisterFuncProvider(3, false) == 0);  // waits behind A

  a->ClearItems(false);
  EXPECT_EQ(heard, (std::vector<int32_t>{1, 3}));  // every item heard, in list order
  ASSERT_NE(a->Items, nullptr);
  ASSERT_EQ(a->Items->size(), 1u);
  EXPECT_EQ((*a->Items)[0]->Kind(), 5);  // the area A owns stays; its links go
  // The cast relies on kind 5 being a shared memory area, checked just above. No users remain
  // because A's own link was dropped.
  EXPECT_EQ(static_cast<TSharedMemBlockItem*>((*a->Items)[0])->Users.size(), 0u);
  // A's provision went, and B took over.
  ASSERT_NE(root.DynVarsReal, nullptr);
  // The variable's name carries the function id 3. B is its provider without having registered
  // again.
  TDVReal* provision = root.DynVarsReal->FindReal("$F_3");
  ASSERT_NE(provision, nullptr);
  EXPECT_EQ(provision->ProviderBlock, b);
}
