/*
 * Checks how blocks share memory. Creating a link puts an area item (kind 5) on the owning block
 * and a link item (kind 6) on the using block; a later request that matches joins the existing
 * area. Each link has its own record, and the records of one area point at the same data. The
 * tests follow these items through creation, notification, removal and destruction of either side,
 * then cover menu items and remote operation sets, which live in the same item list.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "block_services_support.h"
#include "scheme/block_item_kinds.h"
#include "scheme/macro_block.h"
#include "scheme_test_support.h"

namespace {

// A block without items has a null list, so that case counts as 0.
int32_t CountItemsOfKind(TBlock& block, int32_t kind) {
  if (!block.Items) return 0;
  return static_cast<int32_t>(std::count_if(block.Items->begin(), block.Items->end(),
                                            [kind](TBlockItem* i) { return i->Kind() == kind; }));
}

// The tree is root, then S, then A and B side by side. With owner 1 the area therefore lands on S,
// where both blocks find it.
struct TAreaScheme {
  TAreaScheme() {
    sub = new TMacroBlock(&root, "S", false);
    a = new TBlock(sub, "A");
    b = new TBlock(sub, "B");
  }
  TFakeSchemeProgramServices program;
  TMacroBlock root{nullptr, "root", false};
  TMacroBlock* sub;
  TBlock* a;
  TBlock* b;
};

// The same name and size give one area with two records. Asking for 200 bytes under the same name
// makes a second area, so S holds two areas and B two links.
TEST(SharedAreasTest, PlainAreasAreToldApartByNameAndSize) {
  TAreaScheme s;
  ZPX_SHAREDMEMPARAMS* ra = CreateSharedMemPlainLink(s.a, 1, "buf", 100);
  ZPX_SHAREDMEMPARAMS* rb = CreateSharedMemPlainLink(s.b, 1, "buf", 100);
  ASSERT_NE(ra, nullptr);
  ASSERT_NE(rb, nullptr);
  EXPECT_NE(ra, rb);
  EXPECT_EQ(ra->Data, rb->Data);
  EXPECT_EQ(ra->Size, 100);
  EXPECT_EQ(ra->ZpxVar, 0);
  EXPECT_STREQ(ra->NameA, "buf");
  EXPECT_STREQ(ra->VarTypeA, "");
  ZPX_SHAREDMEMPARAMS* larger = CreateSharedMemPlainLink(s.b, 1, "buf", 200);
  ASSERT_NE(larger, nullptr);
  EXPECT_NE(larger->Data, ra->Data);
  EXPECT_EQ(CountItemsOfKind(*s.sub, 5), 2);
  EXPECT_EQ(CountItemsOfKind(*s.b, 6), 2);
  // Writes through one record are seen through the other.
  static_cast<uint8_t*>(ra->Data)[99] = 0x5A;
  EXPECT_EQ(static_cast<uint8_t*>(rb->Data)[99], 0x5A);
}

// Removing A's link leaves the area, because B still uses it. Removing B's link deletes the area
// too, and every list that becomes empty is dropped.
TEST(SharedAreasTest, TheLastLinkTakesTheAreaWithIt) {
  TAreaScheme s;
  ZPX_SHAREDMEMPARAMS* ra = CreateSharedMemPlainLink(s.a, 1, "buf", 100);
  ZPX_SHAREDMEMPARAMS* rb = CreateSharedMemPlainLink(s.b, 1, "buf", 100);
  s.a->DeleteSharedMemLink(ra);
  EXPECT_EQ(CountItemsOfKind(*s.sub, 5), 1);
  EXPECT_EQ(s.a->Items, nullptr);
  s.a->DeleteSharedMemLink(rb);  // not A's: ignored
  EXPECT_EQ(CountItemsOfKind(*s.b, 6), 1);
  s.b->DeleteSharedMemLink(rb);
  EXPECT_EQ(s.sub->Items, nullptr);
  EXPECT_EQ(s.b->Items, nullptr);
}

// A block without a parent has neither a parent nor a root to own the area, so owners 1 and 2 are
// refused, while owner 0 works. Size 0, an empty type and the type "Q" are refused as well, and a
// refused request leaves no items behind.
TEST(SharedAreasTest, RefusedRequests) {
  TAreaScheme s;
  TBlock alone(nullptr, "Alone");
  EXPECT_EQ(CreateSharedMemPlainLink(&alone, 1, "buf", 100), nullptr);
  EXPECT_EQ(CreateSharedMemPlainLink(&alone, 2, "buf", 100), nullptr);
  EXPECT_EQ(CreateSharedMemPlainLink(s.a, 1, "buf", 0), nullptr);
  EXPECT_EQ(CreateSharedMemVarLink(s.a, 1, "v", ""), nullptr);
  EXPECT_EQ(CreateSharedMemVarLink(s.a, 1, "v", "Q"), nullptr);
  EXPECT_EQ(s.sub->Items, nullptr);
  EXPECT_EQ(s.a->Items, nullptr);
  // Owner 2 is the root, anything else the block itself.
  ZPX_SHAREDMEMPARAMS* atRoot = CreateSharedMemPlainLink(s.a, 2, "buf", 8);
  ASSERT_NE(atRoot, nullptr);
  EXPECT_EQ(CountItemsOfKind(s.root, 5), 1);
  ASSERT_NE(CreateSharedMemPlainLink(&alone, 0, "own", 8), nullptr);
  EXPECT_EQ(CountItemsOfKind(alone, 5), 1);
}

// A structure area is matched by name and type string. Its records share Var as well as Data,
// ZpxVar is 1 and Size stays 0.
TEST(SharedAreasTest, StructureAreasShareOneVariable) {
  RegisterBuiltInVarKinds();
  TAreaScheme s;
  ZPX_SHAREDMEMPARAMS* ra = CreateSharedMemVarLink(s.a, 1, "v", "DI");
  ZPX_SHAREDMEMPARAMS* rb = CreateSharedMemVarLink(s.b, 1, "v", "DI");
  ASSERT_NE(ra, nullptr);
  ASSERT_NE(rb, nullptr);
  EXPECT_EQ(ra->ZpxVar, 1);
  EXPECT_EQ(ra->Data, rb->Data);
  EXPECT_EQ(ra->Var, rb->Var);
  EXPECT_NE(ra->Var, nullptr);
  EXPECT_EQ(ra->Size, 0);
  EXPECT_STREQ(rb->VarTypeA, "DI");
  EXPECT_EQ(CountItemsOfKind(*s.sub, 5), 1);
  // A plain area of the same name is another family.
  ZPX_SHAREDMEMPARAMS* plain = CreateSharedMemPlainLink(s.b, 1, "v", 12);
  EXPECT_NE(plain->Data, ra->Data);
}

TEST(SharedAreasTest, NotifyReachesEveryUserAndEnumerationStops) {
  TRecordingModelGate gate;
  // The script installs a behaviour that refers back to itself. Declared before the scheme, it is
  // still alive when the blocks are destroyed.
  TModelScript script;
  TAreaScheme s;
  std::vector<std::pair<std::string, const void*>> seen;
  for (TBlock* block : {s.a, s.b}) {
    AttachFakeModel(*block);
    const std::string name = block->NameUtf8();
    script.Answers[name] = [&seen, name](int32_t mode, void* record) -> int32_t {
      if (mode == ZPX_BFM_SHAREDMEMCHANGE) seen.emplace_back(name, record);
      return 0;
    };
  }
  ZPX_SHAREDMEMPARAMS* ra = CreateSharedMemPlainLink(s.a, 1, "buf", 16);
  ZPX_SHAREDMEMPARAMS* rb = CreateSharedMemPlainLink(s.b, 1, "buf", 16);
  EXPECT_EQ(s.b->NotifySharedMemUsers(rb), 1);
  // Every user is told with its own record, not the sender's: A gets ra although B sent rb. The
  // sender is notified too.
  const std::vector<std::pair<std::string, const void*>> expected = {{"A", ra}, {"B", rb}};
  EXPECT_EQ(seen, expected);
  EXPECT_TRUE(s.a->BlockData.Flags & 0x1);
  EXPECT_EQ(s.a->NotifySharedMemUsers(rb), 0);  // not A's record

  // Static, so that the lambda below needs no capture and can be passed as a plain callback. It is
  // cleared because a static keeps its content if the test runs again.
  static std::vector<void*> visited;
  visited.clear();
  // Here 1 means go on and 0 means stop. The second visit returns 0, so the enumeration returns B,
  // the block it stopped at; a full pass returns null.
  auto stopAtSecond = [](void* block, ZPX_SHAREDMEMPARAMS*, void*) -> int32_t {
    visited.push_back(block);
    return visited.size() < 2 ? 1 : 0;
  };
  EXPECT_EQ(s.a->EnumSharedMemUsers(ra, stopAtSecond, nullptr), s.b);
  auto never = [](void*, ZPX_SHAREDMEMPARAMS*, void*) -> int32_t { return 1; };
  EXPECT_EQ(s.a->EnumSharedMemUsers(ra, never, nullptr), nullptr);
  EXPECT_EQ(s.a->EnumSharedMemUsers(rb, never, nullptr), nullptr);
}

TEST(SharedAreasTest, DestroyingOwnersAndUsersLeavesNoDanglingLink) {
  TAreaScheme s;
  // A owns an area and uses it itself; B uses it too.
  ZPX_SHAREDMEMPARAMS* own = CreateSharedMemPlainLink(s.a, 0, "mine", 32);
  ZPX_SHAREDMEMPARAMS* other = CreateSharedMemPlainLink(s.b, 0, "x", 4);
  ASSERT_NE(own, nullptr);
  int32_t index = -1;
  // The area is the first item of A because it is added before the link to it.
  TSharedMemBlockItem* area = static_cast<TSharedMemBlockItem*>((*s.a->Items)[0]);
  auto* link = new TSharedMemLinkBlockItem;
  link->User = s.b;
  link->Area = area;
  s.b->AddItem(link);
  // Registering lets the area reach the link when it dies. Deleting A then clears the link's Area
  // and Data, while the link itself stays in B's list until it is removed there.
  area->RegisterUser(link);
  delete s.a;
  EXPECT_EQ(link->Area, nullptr);
  EXPECT_EQ(link->Record.Data, nullptr);
  ASSERT_NE(s.b->FindSharedMemLink(&link->Record, index), nullptr);
  s.b->DeleteSharedMemLink(&link->Record);
  EXPECT_NE(s.b->FindSharedMemLink(other, index), nullptr);
  // A model change drops the links but keeps the areas.
  CreateSharedMemPlainLink(s.b, 0, "x", 4);
  s.b->ClearItems(false);
  EXPECT_EQ(CountItemsOfKind(*s.b, 5), 1);
  EXPECT_EQ(CountItemsOfKind(*s.b, 6), 0);
}

// The index is a cursor: the search begins after it and leaves it at the item found. With menu
// items at positions 1 and 3 it runs -1, 1, 3 and back to -1 at the end.
TEST(SharedAreasTest, NextMenuItemSkipsOtherKinds) {
  TBlock block(nullptr, "B");
  int32_t index = -1;
  EXPECT_EQ(block.NextMenuItem(index), nullptr);
  EXPECT_EQ(index, -1);
  block.AddItem(new TRemoteOpSetBlockItem("set"));
  auto* first = new TSysMenuBlockItem;
  block.AddItem(first);
  block.AddItem(new TSharedMemBlockItem);
  auto* second = new TSysMenuBlockItem;
  block.AddItem(second);
  index = -1;
  EXPECT_EQ(block.NextMenuItem(index), first);
  EXPECT_EQ(index, 1);
  EXPECT_EQ(block.NextMenuItem(index), second);
  EXPECT_EQ(index, 3);
  EXPECT_EQ(block.NextMenuItem(index), nullptr);
  EXPECT_EQ(index, -1);
}

// Adding the same set twice lists it once. With both flags true the search from S finds S itself,
// its child A and the nested D; with both false only A remains. The names are paths without the
// root's name, separated by newlines.
TEST(SharedAreasTest, RemoteOperationSets) {
  TAreaScheme s;
  TMacroBlock* inner = new TMacroBlock(s.sub, "In", false);
  TBlock* deep = new TBlock(inner, "D");
  s.a->AddRemoteOpSet("ops");
  s.a->AddRemoteOpSet("ops");
  EXPECT_EQ(CountItemsOfKind(*s.a, 3), 1);
  s.sub->AddRemoteOpSet("ops");
  deep->AddRemoteOpSet("ops");
  s.b->AddRemoteOpSet("other");

  std::string names;
  EXPECT_EQ(s.sub->RemoteOpSet("ops", names, true, true), 3);
  EXPECT_EQ(names, ":S\n:S:A\n:S:In:D");
  names.clear();
  EXPECT_EQ(s.sub->RemoteOpSet("ops", names, false, false), 1);
  EXPECT_EQ(names, ":S:A");
  names.clear();
  EXPECT_EQ(deep->RemoteOpSet("ops", names, false, true), 0);

  s.a->RemoveRemoteOpSet("ops");
  EXPECT_EQ(s.a->Items, nullptr);
  // Dropped with the model's items.
  s.sub->ClearItems(false);
  EXPECT_EQ(s.sub->Items, nullptr);
}

}  // namespace

// The data is shared, but Block is kept per record and names the block that asked for the link.
TEST(SharedAreasTest, EachRecordNamesItsOwnUser) {
  TAreaScheme s;
  ZPX_SHAREDMEMPARAMS* ra = CreateSharedMemPlainLink(s.a, 1, "who", 4);
  ZPX_SHAREDMEMPARAMS* rb = CreateSharedMemPlainLink(s.b, 1, "who", 4);
  ASSERT_TRUE(ra && rb);
  EXPECT_EQ(ra->Block, s.a);
  EXPECT_EQ(rb->Block, s.b);
}
