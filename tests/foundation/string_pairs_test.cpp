/*
 * Checks four string and list containers through their public calls: a list of key/value pairs
 * with a lookup built from it, a list of texts keyed by id or object, and a record of where an
 * object sits in pointer lists. Most tests drive one object through a sequence of steps, so later
 * expectations depend on the indexes that earlier calls produced. The binary tests pass the id
 * list through an in-memory stream, first as a round trip and then with short or forged input. Two
 * local helpers turn raw bytes and pair lists into values that compare and print easily.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "foundation/binary_values.h"
#include "foundation/local_mem_io.h"
#include "foundation/string_pairs.h"
#include "foundation/string_pairs_lookup.h"
#include "foundation/strings_with_ids.h"

namespace {

std::string Hex(const char* data, int32_t n) {
  static const char* d = "0123456789ABCDEF";
  std::string out;
  for (int32_t i = 0; i < n; ++i) {
    // Without the cast a byte such as FF could be negative where char is signed, and c >> 4 would
    // index before the digit table. As unsigned, 61 gives digits 6 and 1.
    const unsigned char c = static_cast<unsigned char>(data[i]);
    if (!out.empty()) out += ' ';
    out += d[c >> 4];
    out += d[c & 15];
  }
  return out;
}

using Pairs = std::vector<std::pair<std::string, std::string>>;

// Reads both lists at the same index, so KeyList and ValueList must each have an entry for every
// index below Count().
Pairs AllPairs(const TStringPairs& p) {
  Pairs out;
  for (int i = 0; i < p.Count(); ++i)
    out.push_back({p.KeyList.at(i).toStdString(), p.ValueList.at(i).toStdString()});
  return out;
}

}  // namespace

// AddRename first looks for a pair whose value is the old name and moves that value on, so a to b
// and then b to c leaves the one pair a, c at index 0. With no such value it appends a pair, which
// is why repeating a to b gives index 1 and a duplicate key. A rename to the same name is refused
// with -1, yet a chain that returns to its start stays as a, a.
TEST(StringPairs, RenameChains) {
  struct Case {
    std::vector<std::pair<std::string, std::string>> renames;
    std::vector<int32_t> results;
    Pairs expected;
  } cases[] = {
      {{{"a", "b"}, {"b", "c"}}, {0, 0}, {{"a", "c"}}},
      {{{"a", "b"}, {"b", "a"}}, {0, 0}, {{"a", "a"}}},
      {{{"a", "b"}, {"a", "b"}}, {0, 1}, {{"a", "b"}, {"a", "b"}}},
      {{{"a", "a"}}, {-1}, {}},
      {{{"x", "y"}, {"a", "b"}, {"y", "z"}, {"b", "c"}}, {0, 1, 0, 1}, {{"x", "z"}, {"a", "c"}}},
      {{{"Блок", "блок"}}, {0}, {{"Блок", "блок"}}},  // exact: case differs, so a rename
  };
  for (const Case& c : cases) {
    TStringPairs pairs;
    for (size_t i = 0; i < c.renames.size(); ++i)
      EXPECT_EQ(pairs.AddRename(c.renames[i].first, c.renames[i].second), c.results[i]);
    EXPECT_EQ(AllPairs(pairs), c.expected);
  }
}

TEST(StringPairs, LookupsAndSubstitution) {
  TStringPairs pairs;
  pairs.Add("k", "v1");
  pairs.Add("k", "v2");
  // No pair has the key m yet, so Set appends one at index 2.
  pairs.Set("m", "w");
  pairs.Set("k", "v3");  // the first pair of the key
  EXPECT_EQ(AllPairs(pairs), (Pairs{{"k", "v3"}, {"k", "v2"}, {"m", "w"}}));
  EXPECT_EQ(pairs.IndexOfKey("m"), 2);
  EXPECT_EQ(pairs.IndexOfKey("M"), -1);
  EXPECT_EQ(pairs.IndexOfValue("v2"), 1);
  std::string text = "k";
  // The argument is both key and result: it is overwritten by the value found, and stays as it was
  // when the key is absent.
  pairs.ValueOfKey(text);
  EXPECT_EQ(text, "v3");
  text = "absent";
  pairs.ValueOfKey(text);
  EXPECT_EQ(text, "absent");
  pairs.Clear();
  EXPECT_EQ(pairs.Count(), 0);
  EXPECT_EQ(pairs.IndexOfKey("k"), -1);
}

// The layout is a 4-byte little-endian count, then for each item a 4-byte id, a 4-byte text length
// and the bytes without a terminator. Here that is 4 + (4 + 4 + 2) + (4 + 4 + 0) = 22.
TEST(StringsWithIds, BinaryFormByteForByte) {
  TStringsWithIds list;
  list.SetTextById(7, "ab");
  TStringIdData* bound = list.NewItem();  // id -1, empty text
  bound->Object = &list;
  bound->Tag = 9;  // neither object nor tag is stored
  TLocalMemIO io;
  io.Create(0, 0);
  ASSERT_TRUE(list.Save(&io));
  ASSERT_EQ(io.GetPosition(), 22);
  EXPECT_EQ(Hex(io.Buffer(), 22),
            "02 00 00 00 07 00 00 00 02 00 00 00 61 62 FF FF FF FF 00 00 00 00");

  // Save leaves the position at 22, past the data, so Load needs a rewind to find the count.
  io.Seek(0);
  TStringsWithIds back;
  // An item present beforehand shows that Load replaces the contents: id 1 can no longer be found
  // afterwards.
  back.SetTextById(1, "old");
  ASSERT_TRUE(back.Load(&io));
  ASSERT_EQ(back.Count, 2);
  EXPECT_EQ(back.Item(0)->Id, 7);
  EXPECT_EQ(back.TextById(7), "ab");
  EXPECT_EQ(back.Item(1)->Id, -1);
  EXPECT_EQ(back.Item(1)->Object, nullptr);
  EXPECT_EQ(back.Item(1)->Tag, 0);
  EXPECT_EQ(back.IndexOfId(1), -1);
}

TEST(StringsWithIds, LoadStopsAtTheFirstFailedRead) {
  // Count 3, then one id and nothing more.
  std::string bytes("\x03\0\0\0\x05\0\0\0", 8);
  TLocalMemIO io;
  io.Attach(bytes.data(), 8);
  TStringsWithIds list;
  // The item joins the list before its fields are read. The id 5 arrives, the length read fails,
  // and the half-read item stays although Load returns false.
  EXPECT_FALSE(list.Load(&io));
  ASSERT_EQ(list.Count, 1);
  EXPECT_EQ(list.Item(0)->Id, 5);

  // A negative count reads no items.
  std::string negative("\xFF\xFF\xFF\xFF", 4);
  io.Attach(negative.data(), 4);
  // The same list is reused, so a count of -1 must also drop the item left by the failed load.
  EXPECT_TRUE(list.Load(&io));
  EXPECT_EQ(list.Count, 0);

  // A forged count reserves no more than the stream could hold.
  std::string forged("\xFF\xFF\xFF\x7F\x01\0\0\0\0\0\0\0", 12);
  io.Attach(forged.data(), 12);
  // The count claims 2147483647 items, but 8 bytes follow it: one whole item with id 1 and an
  // empty text. The second item is added before its id read fails, hence a Count of 2.
  EXPECT_FALSE(list.Load(&io));
  EXPECT_EQ(list.Count, 2);
  EXPECT_LE(list.Capacity, 10);
}

TEST(StringsWithIds, TextsByIdObjectAndText) {
  TStringsWithIds list;
  int objectA = 0, objectB = 0;
  list.SetTextByObject(&objectA, "first");
  list.SetTextByIdChars(3, "three");
  list.SetTextByIdChars(4, nullptr);
  list.SetTextByObject(&objectB, "second");
  // objectA already has an item, so its text is replaced at index 0 and Count stays at 4.
  list.SetTextByObject(&objectA, "first again");
  EXPECT_EQ(list.Count, 4);
  EXPECT_EQ(list.TextByObject(&objectA), "first again");
  EXPECT_EQ(list.TextById(4), "");
  // A missing id and an id with an empty text give the same answer; IndexOfId tells them apart.
  EXPECT_EQ(list.TextById(99), "");
  EXPECT_EQ(list.TextByObject(nullptr), "three");  // the first item bound to no object

  TStringIdData* found = nullptr;
  EXPECT_EQ(list.IndexOfText("second", &found), 3);
  EXPECT_EQ(found, list.Item(3));
  // A miss sets the out pointer to null instead of leaving the item from the previous call in it.
  EXPECT_EQ(list.IndexOfText("Second", &found), -1);
  EXPECT_EQ(found, nullptr);
  // Null text matches nothing, not even item 2, whose text is empty.
  EXPECT_EQ(list.IndexOfText(nullptr, &found), -1);

  // Setting by id takes the item away from its object.
  list.Item(0)->Id = 8;
  list.SetTextById(8, "by id");
  EXPECT_EQ(list.Item(0)->Object, nullptr);
  EXPECT_EQ(list.IndexOfObject(&objectA), -1);
  list.Item(1)->Text.SetUnicode(QStringLiteral(u"Текст"));  // UTF-16 side made on demand
  EXPECT_EQ(list.TextById(3), "Текст");
  list.Clear();
  EXPECT_EQ(list.Count, 0);
  EXPECT_EQ(list.Items, nullptr);
}

TEST(StoredListPosition, ReleaseNullsOnlyTheObjectsOwnEntries) {
  int self = 0, other = 0, third = 0;
  TVList l1, l2, l3;
  for (int i = 0; i < 3; ++i) l1.Add(&other);
  l1.Add(&self);  // index 3
  l2.Add(&self);  // index 0
  l3.Add(&self);  // index 0, later moved
  l3.Add(&third);

  TStoredListPosition places;
  // No object is passed here, so Add takes it from the list's entry at that index; the lists must
  // be filled first.
  places.Add(&l1, 3);
  places.Add(&l2, 0);
  places.Add(&l3, 0);
  l3.Move(0, 1);  // the list was reordered: index 0 now holds another object

  // ReleaseAll goes by the remembered object and treats the index as a starting hint. In l3 index
  // 0 now holds third, so the object is found and nulled at index 1.
  places.ReleaseAll();
  EXPECT_EQ(l1.GetItem(3), nullptr);
  EXPECT_EQ(l1.GetItem(2), &other);
  EXPECT_EQ(l2.GetItem(0), nullptr);
  EXPECT_EQ(l3.GetItem(0), &third);  // never another object's entry
  EXPECT_EQ(l3.GetItem(1), nullptr);  // the object's entry where it went
  EXPECT_EQ(places.Places.Count, 0);

  // Gone from the list meanwhile, or index out of range: nothing is touched.
  TVList l4;
  l4.Add(&self);
  places.Add(&l4, 0);
  // Index 7 lies beyond the list's one entry, so the object has to be named explicitly.
  places.Add(&l4, 7, &self);
  l4.SetItem(0, &other);
  places.ReleaseAll();
  EXPECT_EQ(l4.GetItem(0), &other);
}

TEST(StoredListPosition, ForgetListAndClearLeaveTheListsAlone) {
  int self = 0;
  TVList gone, kept;
  gone.Add(&self);
  kept.Add(&self);
  TStoredListPosition places;
  places.Add(&gone, 0);
  places.Add(&kept, 0);
  // The place for the forgotten list becomes null but keeps its slot, so the place for kept is
  // still number 1.
  places.ForgetList(&gone);
  EXPECT_EQ(places.Place(0), nullptr);
  ASSERT_NE(places.Place(1), nullptr);
  EXPECT_EQ(gone.GetItem(0), &self);
  places.ReleaseAll();  // null places are skipped
  EXPECT_EQ(kept.GetItem(0), nullptr);

  places.Add(&gone, 0);
  // Clear drops the places without nulling list entries, unlike ReleaseAll.
  places.Clear();
  EXPECT_EQ(gone.GetItem(0), &self);
  EXPECT_EQ(places.Places.Count, 0);
}

TEST(StringPairs, LookupAnswersAsTheListsOwnLookup) {
  TStringPairs pairs;
  pairs.Add("a", "x");
  pairs.Add("b", "y");
  pairs.Add("a", "z");  // a repeated key: the first pair answers
  pairs.Add("\xD0\x91\xD0\xBB\xD0\xBE\xD0\xBA", "B2");
  pairs.KeyList.append(QStringLiteral("orphan"));  // a key without a value
  const TStringPairsLookup lookup(pairs);
  // Covers a unique key, a repeated one, two that are absent, one outside ASCII and one without a
  // value. The list's own answer is the reference in each case.
  for (const char* key : {"a", "b", "c", "", "\xD0\x91\xD0\xBB\xD0\xBE\xD0\xBA", "orphan"}) {
    std::string byList = key, byLookup = key;
    pairs.ValueOfKey(byList);
    lookup.ValueOfKey(byLookup);
    EXPECT_EQ(byLookup, byList) << key;
  }
  // Agreement alone would also hold if both lookups were wrong in the same way, so one answer is
  // pinned to a fixed value.
  std::string first = "a";
  lookup.ValueOfKey(first);
  EXPECT_EQ(first, "x");
}
