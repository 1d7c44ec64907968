// The block and connection list through the model API alone.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api_scheme_fixture.h"
#include "service_api/zpx_model_api.h"

namespace {

// Copies one array of the list, id 0 for blocks or 1 for connections, so that a later call on the
// list cannot change the result. Null entries inside the array are kept; only a null array becomes
// an empty vector.
std::vector<void*> ListEntries(void* list, int32_t id) {
  int32_t count = -1;
  auto* first = static_cast<void**>(zpxGetObjectArray(list, id, 0, &count));
  if (!first) return {};
  return std::vector<void*>(first, first + count);
}

TEST(BclServices, FillingFromASubsystemBySelectionBits) {
  TApiSchemeFixture scheme;
  void* root = scheme.Root();
  void* inner = scheme.ConnAt(scheme.Block("Sub"), 0);
  // Bits of 0 filter nothing: the first row expects the same entries as the second, which sets all
  // seven bits. A mask without block bits leaves the blocks empty, and one without connection bits
  // leaves the connections empty.
  struct {
    const char* what;
    int32_t bits;
    int32_t nested;
    std::vector<void*> blocks;
    std::vector<void*> conns;
  } const cases[] = {
      {"everything of the subsystem", 0, 0,
       {scheme.Block("A"), scheme.Block("B"), scheme.Block("In1"), scheme.Block("Out1"),
        scheme.Block("Sub")},
       {scheme.Connection(), scheme.Bus()}},
      {"all block bits and both connection bits", 1 | 2 | 4 | 8 | 64 | 16 | 32, 0,
       {scheme.Block("A"), scheme.Block("B"), scheme.Block("In1"), scheme.Block("Out1"),
        scheme.Block("Sub")},
       {scheme.Connection(), scheme.Bus()}},
      {"connections only, nested first", 16, 1, {}, {inner, scheme.Connection()}},
      {"buses only", 32, 1, {}, {scheme.Bus()}},
      {"model blocks, nested", 2, 1,
       {scheme.Block("A"), scheme.Block("B"), scheme.Block("Sub/Inner")}, {}},
      {"ports", 4 | 8, 0, {scheme.Block("In1"), scheme.Block("Out1")}, {}},
  };
  for (const auto& c : cases) {
    void* list = zpxBCLCreateList(root, c.bits, c.nested);
    ASSERT_NE(list, nullptr) << c.what;
    EXPECT_EQ(ListEntries(list, 0), c.blocks) << c.what;
    EXPECT_EQ(ListEntries(list, 1), c.conns) << c.what;
    EXPECT_EQ(zpxGetObjectInt(list, 1, 0), static_cast<int32_t>(c.blocks.size())) << c.what;
    zpxDeleteObject(list);
  }
  // Without a subsystem (or with a block that is none) the list starts empty.
  for (void* none : {static_cast<void*>(nullptr), scheme.Block("A")}) {
    void* list = zpxBCLCreateList(none, 0, 1);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(zpxGetObjectInt(list, 1, 0), 0);
    EXPECT_EQ(zpxGetObjectInt(list, 2, 0), 0);
    // Starts at 5 so that the 0 expected below must have been written by the call.
    int32_t count = 5;
    EXPECT_EQ(zpxGetObjectArray(list, 0, 0, &count), nullptr);
    EXPECT_EQ(count, 0);
    zpxDeleteObject(list);
  }
}

TEST(BclServices, RemovedAndDestroyedEntriesKeepThePlacesOfTheOthers) {
  TApiSchemeFixture scheme;
  void* a = scheme.Block("A");
  void* b = scheme.Block("B");
  void* c = scheme.Block("Out1");
  void* list = zpxBCLCreateList(nullptr, 0, 0);
  EXPECT_EQ(zpxBCLAddBlock(list, a, 0), 0);
  EXPECT_EQ(zpxBCLAddBlock(list, b, 0), 1);
  EXPECT_EQ(zpxBCLAddBlock(list, c, 0), 2);
  // A last argument of 1 looks for the block first: b is found at index 1, and the list stays at
  // three entries.
  EXPECT_EQ(zpxBCLAddBlock(list, b, 1), 1);  // listed already
  EXPECT_EQ(zpxBCLAddBlock(list, scheme.Connection(), 0), -1);
  EXPECT_EQ(zpxBCLAddBlock(scheme.Root(), a, 0), -1);

  EXPECT_EQ(zpxBCLRemoveBlock(list, a), 1);
  EXPECT_EQ(zpxBCLRemoveBlock(list, a), 0);
  // Removal empties the place instead of closing the gap, so c stays at index 2 and indexes the
  // caller has kept remain usable.
  EXPECT_EQ(zpxBCLGetBlockIndex(list, c), 2);
  EXPECT_EQ(zpxBCLGetBlockIndex(list, a), -1);
  EXPECT_EQ(ListEntries(list, 0), (std::vector<void*>{nullptr, b, c}));

  // A destroyed block leaves a null entry, whatever the drop flag says.
  EXPECT_EQ(zpxGetObjectInt(list, 0, 0), 0);
  scheme.DeleteBlock(b);
  EXPECT_EQ(ListEntries(list, 0), (std::vector<void*>{nullptr, nullptr, c}));
  zpxSetObjectInt(list, 0, 0, 1);
  EXPECT_EQ(zpxGetObjectInt(list, 0, 0), 1);

  // Removing the last entry drops the trailing nulls.
  EXPECT_EQ(zpxBCLRemoveBlock(list, c), 1);
  // The entries were null, null, c; with c gone nothing but nulls is left, so the count falls from
  // 3 to 0 at once.
  EXPECT_EQ(zpxGetObjectInt(list, 1, 0), 0);

  EXPECT_EQ(zpxBCLAddConn(list, scheme.Connection(), 0), 0);
  EXPECT_EQ(zpxBCLAddConn(list, scheme.Bus(), 1), 1);
  EXPECT_EQ(zpxBCLAddConn(list, scheme.Bus(), 1), 1);
  EXPECT_EQ(zpxBCLAddConn(list, scheme.Block("A"), 0), -1);
  EXPECT_EQ(zpxBCLGetConnIndex(list, scheme.Bus()), 1);
  // Turns [connection 0, bus] into [bus, connection 0]. Connection 0 is now last, so removing it
  // below shortens the list to 1 instead of leaving a null.
  EXPECT_EQ(zpxCommandObject(list, 5), 1);  // reversed
  EXPECT_EQ(zpxBCLGetConnIndex(list, scheme.Bus()), 0);
  EXPECT_EQ(zpxBCLRemoveConn(list, scheme.Connection()), 1);
  EXPECT_EQ(zpxGetObjectInt(list, 2, 0), 1);
  // Destroying the last entry, unlike removing it, leaves a null in its place, so the count is
  // still 1 until command 3 empties the list.
  scheme.DeleteConnection(scheme.Bus());
  EXPECT_EQ(ListEntries(list, 1), (std::vector<void*>{nullptr}));
  EXPECT_EQ(zpxCommandObject(list, 3), 1);
  EXPECT_EQ(zpxGetObjectInt(list, 2, 0), 0);
  EXPECT_EQ(zpxCommandObject(list, 6), 0);
  zpxDeleteObject(list);
}

TEST(BclServices, ConnectedBlocksAreAddedOnce) {
  TApiSchemeFixture scheme;
  void* list = zpxBCLCreateList(nullptr, 0, 0);
  // A's variables count from 0 as Start, Ready, y, so 2 is y, whose connection leads to B. The
  // result is the number of blocks newly added, which is why the same call gives 0 the second
  // time.
  EXPECT_EQ(zpxBCLListConnectedBlocksByVar(list, scheme.Block("A"), 2, 0), 1);
  EXPECT_EQ(ListEntries(list, 0), (std::vector<void*>{scheme.Block("B")}));
  EXPECT_EQ(zpxBCLListConnectedBlocksByVar(list, scheme.Block("A"), 2, 0), 0);
  EXPECT_EQ(zpxBCLListConnectedBlocksByVar(list, scheme.Block("B"), -1, 3), 1);
  EXPECT_EQ(zpxGetObjectInt(list, 1, 0), 2);
  EXPECT_EQ(zpxBCLListConnectedBlocksByVar(scheme.Root(), scheme.Block("A"), 2, 0), 0);
  // No group dialog is installed here: nothing happens.
  zpxBCLExecuteGroupSetDialogA(list, 0, "Группа", 0);
  zpxBCLExecuteGroupSetDialogW(nullptr, 0, nullptr, 0);
  EXPECT_EQ(zpxGetObjectInt(list, 1, 0), 2);
  zpxDeleteObject(list);
}

}  // namespace
