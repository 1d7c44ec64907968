/*
 * Checks a sorted table of unique string keys that can carry a fixed-size record and a lazily made
 * UTF-16 copy beside each key. Add and Find share one ordering: Find reports the index where a
 * missing key belongs, and Add inserts there, shifting the later keys with their records and wide
 * copies. An index is therefore valid just until the next insertion before it. Most tests use a
 * small derived table that owns its keys and stores an int for each, while one uses the base table
 * with borrowed keys.
 */
#include "foundation/string_table.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// A table that owns its keys and keeps one int per key, as the derived name
// tables do; records are filled by the caller after Add.
class TIdTable : public TStringTable {
 public:
  // Both flags must be set before the first Add. Owned keys let callers pass temporary strings,
  // and changing the case rule later would leave existing keys in the wrong order.
  explicit TIdTable(bool caseInsensitive = false) {
    OwnsKeys = true;
    CaseInsensitive = caseInsensitive;
  }
  ~TIdTable() override = default;
  int32_t ItemDataSize() const override { return sizeof(int32_t); }

  // The id is written just for a new key, so adding a present key returns its index and keeps the
  // old id. memcpy avoids assuming that the raw record is aligned for an int32_t.
  int32_t AddWithId(const char* key, int32_t id) {
    bool added = false;
    const int32_t at = Add(key, &added);
    if (added) std::memcpy(ItemRecord(at), &id, sizeof id);
    return at;
  }
  int32_t IdAt(int32_t index) const {
    int32_t id;
    std::memcpy(&id, ItemRecord(index), sizeof id);
    return id;
  }
};

std::vector<std::string> KeysOf(const TStringTable& t) {
  std::vector<std::string> keys;
  for (int32_t i = 0; i < t.Count; ++i) keys.emplace_back(t.Keys[i]);
  return keys;
}

}  // namespace

TEST(StringTable, KeysAreSortedAndUnique) {
  TIdTable t;
  bool added = false;
  EXPECT_EQ(t.Add("b", &added), 0);
  EXPECT_TRUE(added);
  EXPECT_EQ(t.Add("a"), 0);
  EXPECT_EQ(t.Add("c"), 2);
  EXPECT_EQ(t.Add("b", &added), 1);
  EXPECT_FALSE(added);
  EXPECT_EQ(KeysOf(t), (std::vector<std::string>{"a", "b", "c"}));
  // Starts at a value that is no valid index, so the check proves that Find wrote it. On a miss it
  // receives the insertion point: "bb" falls between b at 1 and c at 2, giving 2.
  int32_t at = -5;
  EXPECT_EQ(t.Find("bb", &at), -1);
  EXPECT_EQ(at, 2);
  EXPECT_EQ(t.Find("0", &at), -1);
  EXPECT_EQ(at, 0);
  EXPECT_EQ(t.Find("d", &at), -1);
  EXPECT_EQ(at, 3);
  EXPECT_EQ(t.Find("c"), 2);
}

TEST(StringTable, FindAgreesWithLinearSearchOnManyKeys) {
  TIdTable t;
  std::vector<std::string> words;
  // 7919 shares no factor with 1000, so the 300 numbers are distinct and arrive scattered: 0, 919,
  // 838 and so on.
  for (int i = 0; i < 300; ++i) words.push_back("k" + std::to_string((i * 7919) % 1000));
  for (const auto& w : words) t.Add(w.c_str());
  for (int32_t i = 0; i + 1 < t.Count; ++i) EXPECT_LT(std::strcmp(t.Keys[i], t.Keys[i + 1]), 0);
  for (int i = 0; i < 1000; ++i) {
    const std::string k = "k" + std::to_string(i);
    // The reference answer is the first key not less than k. That index is the match if the texts
    // are equal, and otherwise the insertion point.
    int32_t want = -1, insert = 0;
    while (insert < t.Count && std::strcmp(t.Keys[insert], k.c_str()) < 0) ++insert;
    if (insert < t.Count && k == t.Keys[insert]) want = insert;
    int32_t at = -1;
    EXPECT_EQ(t.Find(k.c_str(), &at), want) << k;
    if (want < 0) {
      EXPECT_EQ(at, insert) << k;
    }
  }
}

TEST(StringTable, ByteOrderWhenCaseSensitive) {
  TIdTable t;
  for (const char* k : {"a", "Жук", "B", "_", "Z", "zz"}) t.Add(k);
  // Bytes compare as unsigned: B is 42, Z 5A, _ 5F, a 61, and the Cyrillic key starts with D0. A
  // signed comparison would put that key first.
  EXPECT_EQ(KeysOf(t), (std::vector<std::string>{"B", "Z", "_", "a", "zz", "Жук"}));
  EXPECT_EQ(t.Find("b"), -1);
}

TEST(StringTable, CaseInsensitiveOnlyForAsciiLetters) {
  TIdTable t(true);
  bool added = false;
  t.Add("Name");
  EXPECT_EQ(t.Add("NAME", &added), 0);
  EXPECT_FALSE(added);
  EXPECT_STREQ(t.Keys[0], "Name");  // the first spelling is kept
  t.Add("Жук");
  t.Add("жук", &added);
  EXPECT_TRUE(added);  // Cyrillic stays case-sensitive
  t.Add("_x");
  t.Add("Zz");
  t.Add("zz");  // the same key as Zz
  // Zz before _x shows that letters are folded to upper case: Z is 5A and _ is 5F, whereas a
  // lower-case z, 7A, would sort after it.
  EXPECT_EQ(KeysOf(t), (std::vector<std::string>{"Name", "Zz", "_x", "Жук", "жук"}));
  EXPECT_EQ(t.Find("nAmE"), 0);
  EXPECT_EQ(t.Find("ZZ"), 1);
}

TEST(StringTable, NullKeyIsTheEmptyTextAndSortsFirst) {
  TIdTable t;
  t.Add("a");
  bool added = false;
  EXPECT_EQ(t.Add(nullptr, &added), 0);
  EXPECT_TRUE(added);
  EXPECT_STREQ(t.Keys[0], "");
  EXPECT_EQ(t.Add("", &added), 0);
  EXPECT_FALSE(added);
  EXPECT_EQ(t.Find(nullptr), 0);
}

TEST(StringTable, RecordsMoveWithTheirKeysThroughGrowth) {
  TIdTable t;
  EXPECT_EQ(t.Capacity, 0);
  // Keys go in from j down to a, so each lands at index 0 and shifts all the records already
  // there.
  for (int i = 0; i < 10; ++i) t.AddWithId(std::string(1, char('j' - i)).c_str(), 'j' - i);
  EXPECT_EQ(t.Capacity, 10);
  // Here the arrays grow and an entry is inserted at index 1 in the same call, so records on both
  // sides of the gap must keep their keys.
  t.AddWithId("aa", 1000);  // the eleventh key, inserted inside
  EXPECT_EQ(t.Capacity, 20);
  for (int32_t i = 0; i < t.Count; ++i) {
    const std::string k = t.Keys[i];
    EXPECT_EQ(t.IdAt(i), k == "aa" ? 1000 : k[0]) << k;
  }
  t.AddWithId("0", 7);  // room left: moved in place
  EXPECT_EQ(t.IdAt(0), 7);
  EXPECT_EQ(t.IdAt(1), 'a');
  EXPECT_EQ(t.IdAt(2), 1000);
  EXPECT_EQ(t.IdAt(3), 'b');
  EXPECT_EQ(t.AddWithId("aa", 5), 2);  // present: the record is left alone
  EXPECT_EQ(t.IdAt(2), 1000);
}

TEST(StringTable, WideKeys) {
  TIdTable t;
  EXPECT_EQ(t.WideKey(0), nullptr);
  t.Add("Блок");
  t.Add("a\xFF");
  EXPECT_EQ(t.WideKey(-1), nullptr);
  EXPECT_EQ(t.WideKey(t.Count), nullptr);
  const char16_t* w = t.WideKey(1);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(std::u16string(w), u"Блок");
  EXPECT_EQ(t.WideKey(1), w);  // made once, then kept
  // The byte FF is not valid UTF-8 and becomes an underscore in the wide copy.
  EXPECT_EQ(std::u16string(t.WideKey(0)), u"a_");
  t.Add("0");  // the copies move with their keys
  // The new key moves this one from index 1 to 2, but the pointer to its wide text stays the same.
  EXPECT_EQ(t.WideKey(2), w);
  EXPECT_EQ(std::u16string(t.WideKey(0)), u"0");
  t.Clear();
  EXPECT_EQ(t.Count, 0);
  EXPECT_EQ(t.Capacity, 0);
  EXPECT_EQ(t.Keys, nullptr);
  EXPECT_EQ(t.WideKeys, nullptr);
  EXPECT_EQ(t.ItemData, nullptr);
  EXPECT_EQ(t.WideKey(0), nullptr);
}

TEST(StringTable, BorrowedKeysFollowTheCallersText) {
  TStringTable t;  // the base table neither owns keys nor keeps records
  EXPECT_FALSE(t.OwnsKeys);
  EXPECT_EQ(t.ItemDataSize(), 0);
  char text[] = "key";
  t.Add(text);
  EXPECT_EQ(t.Keys[0], text);
  EXPECT_EQ(t.ItemData, nullptr);
  // The table holds the caller's pointer, so the edit shows through. It does not re-sort anything,
  // which is harmless here with a single key.
  text[0] = 'h';
  EXPECT_STREQ(t.Keys[0], "hey");
}

TEST(StringTable, GrowthStepBelowOneGrowsByOne) {
  TIdTable t;
  // A step of 0 would add no room, so the table still grows by one slot at a time.
  t.GrowthStep = 0;
  t.Add("a");
  EXPECT_EQ(t.Capacity, 1);
  t.Add("b");
  EXPECT_EQ(t.Capacity, 2);
}
