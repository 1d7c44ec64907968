// Object arrays, variable description tables and matrix variables.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fake_host.h"
#include "object_array.h"
#include "var_tables.h"

using namespace stovik;

namespace {

// Rises and falls with the items alive. The tests share it, so each has to leave it at 0 for the
// next.
int LiveItems = 0;
// The destructor overrides a virtual one, so the count stays right when the array deletes items
// through the base pointer.
struct CountedItem : TObjectArrayItem {
  CountedItem() { ++LiveItems; }
  ~CountedItem() override { --LiveItems; }
};
// CreateItem is what ItemAt calls to fill a slot. The array deletes what it returns, so each call
// has to make a new object.
struct CountedArray : TObjectArray {
  TObjectArrayItem* CreateItem() override { return new CountedItem(); }
};

// Types follow one another with no separator between them, inside a single pair of braces.
std::string Signature(const std::vector<std::string>& types) {
  std::string s = "{";
  for (const auto& t : types) s += t;
  return s + "}";
}

// Walks the table in row order up to the row with a null name, which marks its end.
std::vector<std::string> DataGetTypes() {
  std::vector<std::string> types;
  for (const TVarDescr* row = DataGetVarTable(); row->Name; ++row) types.push_back(row->Type);
  return types;
}

}  // namespace

TEST(StovikObjectArray, AddItemAtAndDeletion) {
  {
    // The inner block ends the array's life before the last count, so its destructor is tested
    // too.
    CountedArray a;
    EXPECT_EQ(a.Add(nullptr), -1);
    EXPECT_EQ(a.Count, 0);
    // Asking for index 4 makes items for all the slots up to it, not just the one asked for.
    EXPECT_NE(a.ItemAt(4), nullptr);
    EXPECT_EQ(a.Count, 5);
    EXPECT_EQ(LiveItems, 5);
    TObjectArrayItem* second = a.ItemAt(2);
    EXPECT_EQ(a.ItemAt(2), second);  // nothing new
    EXPECT_EQ(LiveItems, 5);
    EXPECT_EQ(a.ItemAt(-1), nullptr);
    // Deleting inside the array leaves an empty slot, so Count stays 5 and the other items keep
    // their indexes.
    a.DeleteAt(1);
    a.DeleteAt(2);
    EXPECT_EQ(a.Count, 5);
    a.DeleteAt(4);
    a.DeleteAt(3);  // the empty slots below go with it
    EXPECT_EQ(a.Count, 1);
    a.DeleteAt(0);
    EXPECT_EQ(a.Count, 0);
    EXPECT_EQ(LiveItems, 0);
    for (int i = 0; i < 12; ++i) a.Add(new CountedItem());
    EXPECT_EQ(a.Capacity, 15);  // 5 from ItemAt(4), then one step of 10
    // Indexes 7 to 11 go, and the 7 items below remain.
    a.DeleteFrom(7);
    EXPECT_EQ(a.Count, 7);
    a.DeleteFrom(9);  // outside: nothing
    EXPECT_EQ(a.Count, 7);
    EXPECT_EQ(LiveItems, 7);
  }
  EXPECT_EQ(LiveItems, 0);  // the destructor clears
  TObjectArray plain;  // an array that makes no items
  EXPECT_EQ(plain.ItemAt(3), nullptr);
}

TEST(StovikObjectArray, TakingItemsOneByOneGrowsTheSlotsGeometrically) {
  CountedArray a;
  int32_t growths = 0, capacity = 0;
  for (int32_t i = 0; i < 100000; ++i) {
    ASSERT_NE(a.ItemAt(i), nullptr);
    if (a.Capacity != capacity) ++growths;
    capacity = a.Capacity;
  }
  EXPECT_EQ(a.Count, 100000);
  // Growing by a fixed 10 slots would take about 10,000 steps here. The bound of 20 holds only if
  // each step grows with the size, and the next check keeps the spare room below the number of
  // items.
  EXPECT_LE(growths, 20);
  EXPECT_LT(a.Capacity, 2 * 100000);
  // Items already there are taken without growing.
  const int32_t settled = a.Capacity;
  for (int32_t i = 0; i < 100000; i += 997) a.ItemAt(i);
  // This takes the last slot there is, filling the free ones before it, and must still not grow
  // the array.
  a.ItemAt(a.Capacity - 1);
  EXPECT_EQ(a.Capacity, settled);
  a.Clear();
  EXPECT_EQ(LiveItems, 0);
}

TEST(StovikVarTables, DataReaderTableLayoutAndLookUp) {
  TVarDescr* table = DataGetVarTable();
  // Returns the number of rows and writes Offset and Index into them, so it has to run before they
  // are read.
  EXPECT_EQ(VarTableLayout(table, 0, 0), 16);
  // Offsets are running sums of the sizes with no padding: the row at 3 takes 16, so the next is
  // at 19. Values can therefore lie at unaligned addresses.
  const int offsets[] = {0, 1, 2, 3, 19, 20, 36, 37, 53, 54, 70, 71, 79, 80, 88, 89};
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(table[i].Offset, offsets[i]) << table[i].Name;
    EXPECT_EQ(table[i].Index, i);
  }
  EXPECT_EQ(table[15].Offset + table[15].Size, 97);
  EXPECT_EQ(table[3].TypeLength, 2);
  EXPECT_EQ(VarTableFind(table, "tdur"), 15);
  EXPECT_EQ(VarTableFind(table, "x"), -1);
  EXPECT_EQ(VarTableFind(nullptr, "tdur"), -1);
}

TEST(StovikVarTables, SignatureMatching) {
  TVarDescr* table = DataGetVarTable();
  VarTableLayout(table, 0, 0);
  std::vector<std::string> types = DataGetTypes();
  const std::string good = Signature(types);
  std::vector<std::string> changed = types;
  changed[5] = "D";
  struct Case {
    std::string Text;
    bool Fits;
  };
  // The table's types must open the signature in order. Further types after them do no harm, and
  // the opening brace may be missing. Cutting two characters removes the closing brace and the end
  // of the last type, so that case fails.
  const Case cases[] = {
      {good, true},
      {good + "DDD}", true},
      {good.substr(1), true},  // without the brace
      {Signature(changed), false},
      {good.substr(0, good.size() - 2), false},  // ends before the last type
  };
  for (const Case& c : cases) EXPECT_EQ(VarTableMatches(table, c.Text.c_str()), c.Fits) << c.Text;
  EXPECT_FALSE(VarTableMatches(table, nullptr));
  // Starts as 'x' to show that a null type resets the letter to 0.
  char letter = 'x';
  EXPECT_EQ(VarTypeMatrixDepth("MMD", &letter), 2);
  EXPECT_EQ(letter, 'D');
  EXPECT_EQ(VarTypeMatrixDepth(nullptr, &letter), 0);
  EXPECT_EQ(letter, 0);
}

TEST(StovikVarTables, BringingAnEditorInLine) {
  BindLibraryToFakeHost();
  // The row with a null name ends the table. The zero fields are filled in by the layout call
  // below.
  TVarDescr rows[] = {
      {"p", "MD", 16, "p_out", 0x39, 0, 0, 0},
      {"Ready", "S", 1, nullptr, 0x2, 1, 0, 0},
      {nullptr, nullptr, 0, nullptr, 0, 0, 0, 0},
  };
  VarTableLayout(rows, 0, 0);
  struct Case {
    const char* Name;
    int32_t Flags, Depth;
    const char* Partner;
    bool Recreated;
    int32_t NewFlags;
  };
  // Each case gives the variable the editor already has. It is kept only if name, depth, partner
  // and flags agree, with bit 0x4 left out of the comparison. That bit survives a re-creation:
  // 0x1D becomes 0x39 | 0x4 = 0x3D.
  const Case cases[] = {
      {"p", 0x39, 1, "p_out", false, 0},
      {"p", 0x3D, 1, "p_out", false, 0},    // only bit 0x4 differs: left alone
      {"p", 0x19, 1, "p_out", true, 0x39},  // bit 0x20 differs
      {"p", 0x1D, 1, "p_out", true, 0x3D},  // a re-created variable keeps bit 0x4
      {"p", 0x3A, 1, "p_out", true, 0x39},  // another kind
      {"p", 0x39, 1, "other", true, 0x39},  // another partner
      {"q", 0x39, 1, "p_out", true, 0x39},  // another name
      {"p", 0x39, 0, "p_out", true, 0x39},  // another depth
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Name) + " " + std::to_string(c.Flags) + " " + c.Partner);
    FakeObject editor(FakeObject::VarEditor);
    editor.Vars.push_back({c.Name, 'D', c.Flags, c.Depth});
    editor.AutoConns.push_back({c.Name, c.Partner});
    // An unrelated pair, there to show that a re-creation removes only the pairs of its own
    // variable.
    editor.AutoConns.push_back({"z", "z_out"});
    EXPECT_EQ(VarTableEnsureVar(&editor, &rows[0]), c.Recreated);
    if (c.Recreated) {
      ASSERT_EQ(editor.Vars.size(), 1u);
      EXPECT_EQ(editor.Vars[0].Name, "p");
      EXPECT_EQ(editor.Vars[0].Flags, c.NewFlags);
      EXPECT_EQ(editor.Vars[0].Depth, 1);
      // The old pair went, the table's pair came; other pairs stay.
      ASSERT_EQ(editor.AutoConns.size(), 2u);
      EXPECT_EQ(editor.AutoConns[0].first, "z");
      EXPECT_EQ(editor.AutoConns[1], std::make_pair(std::string("p"), std::string("p_out")));
    }
  }
  // A variable of kind 0 fits whatever its partner is, and gets none.
  TVarDescr plain = {"A", "MD", 16, "A_out", 0x18, 0, 0, 2};
  FakeObject editor(FakeObject::VarEditor);
  editor.Vars.push_back({"A", 'D', 0x18, 1});
  editor.AutoConns.push_back({"A", "elsewhere"});
  EXPECT_FALSE(VarTableEnsureVar(&editor, &plain));
  // Bit 0x20 now differs from the row's 0x18, so the variable is made again. Its old pair goes and
  // none replaces it.
  editor.Vars[0].Flags = 0x38;
  EXPECT_TRUE(VarTableEnsureVar(&editor, &plain));
  EXPECT_TRUE(editor.AutoConns.empty());
  FakeObject missing(FakeObject::VarEditor);
  // Rows the editor lacks are added in table order. The result tells whether anything changed,
  // which is why a second run gives false.
  EXPECT_TRUE(VarTableApply(&missing, rows));
  ASSERT_EQ(missing.Vars.size(), 2u);
  EXPECT_EQ(missing.Vars[1].Name, "Ready");
  EXPECT_FALSE(VarTableApply(&missing, rows));  // fits now
  EXPECT_FALSE(VarTableEnsureVar(nullptr, &rows[0]));
}

TEST(StovikVarTables, SettingFlagsReplacesThePairs) {
  BindLibraryToFakeHost();
  TVarDescr row = {"tend", "D", 8, "tend_out", 0x18, 0, 0, 0};
  FakeObject editor(FakeObject::VarEditor);
  editor.Vars.push_back({"tend", 'D', 0x1B, 0});
  editor.AutoConns = {{"tend", "x"}, {"a", "b"}, {"tend", "y"}};
  EXPECT_TRUE(VarTableSetFlags(&editor, &row, 0x1));
  // The new flags are the row's own plus those passed in, 0x18 | 0x1 = 0x19. The editor's old 0x1B
  // is not kept, so its bit 0x2 disappears.
  EXPECT_EQ(editor.Vars[0].Flags, 0x19);
  ASSERT_EQ(editor.AutoConns.size(), 2u);
  EXPECT_EQ(editor.AutoConns[0].first, "a");
  EXPECT_EQ(editor.AutoConns[1].second, "tend_out");
  EXPECT_TRUE(VarTableSetFlags(&editor, &row, 0));
  EXPECT_EQ(editor.AutoConns.size(), 1u);  // no pair without added flags
  // The variable is found by the row's index, and the editor has no variable at 3.
  row.Index = 3;
  EXPECT_FALSE(VarTableSetFlags(&editor, &row, 1));
}

TEST(StovikVarTables, MatrixVariables) {
  BindLibraryToFakeHost();
  // A matrix variable at an unaligned place of a value area.
  alignas(8) char area[24] = {};
  // The odd offset makes the address unaligned, as the packed layout does, so the routines may not
  // read a pointer from it directly.
  void* var = area + 3;
  int32_t rows = -1, cols = -1, count = -1;
  EXPECT_EQ(VarArrayDims(var, &rows, &cols), nullptr);
  EXPECT_EQ(rows, 0);
  EXPECT_EQ(VarArrayData(var, &count), nullptr);
  EXPECT_EQ(count, 0);
  // Starts as true to show that a call with nothing to do clears it.
  bool failed = true;
  EXPECT_FALSE(VarArrayResize(var, 0, 0, true, &failed));  // empty to 0 × 0
  EXPECT_FALSE(failed);
  EXPECT_TRUE(Host.Calls.empty());
  double* data = VarArrayResizeData(var, 2, 3, &failed);
  ASSERT_NE(data, nullptr);
  EXPECT_FALSE(failed);
  data[5] = 1.5;
  // The size is kept along with the data: 2 · 3 = 6 elements, so index 5 above is the last one.
  EXPECT_EQ(VarArrayData(var, &count), data);
  EXPECT_EQ(count, 6);
  Host.Calls.clear();
  EXPECT_FALSE(VarArrayResize(var, 2, 3, false, &failed));  // the present size: nothing called
  EXPECT_TRUE(Host.Calls.empty());
  // The result says that a resize was tried, not that it worked; failure shows only in the flag.
  // VarArrayResizeData returns null in that case.
  EXPECT_TRUE(VarArrayResize(var, -1, 2, true, &failed));  // refused by the program
  EXPECT_TRUE(failed);
  EXPECT_EQ(VarArrayResizeData(var, -1, 2, &failed), nullptr);
  EXPECT_TRUE(failed);
  char* buffer;
  // The variable begins with the pointer to its buffer. It is copied out bytewise because of the
  // unaligned address, and freed by hand since a plain char area has no destructor.
  std::memcpy(&buffer, var, sizeof buffer);
  std::free(buffer);
}
