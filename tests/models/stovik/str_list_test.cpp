// Lists of texts: filling, joining and sharing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "str_list.h"

using namespace stovik;

namespace {

// Copies each entry into a std::string, so lists compare by value and the result outlives later
// changes to the list. It relies on TextAt giving "" rather than null for an empty entry, because
// a std::string cannot be made from null.
std::vector<std::string> EntriesOf(const TStrList& list) {
  std::vector<std::string> entries;
  for (int i = 0; i < list.Count(); ++i) entries.push_back(list.TextAt(i));
  return entries;
}

}  // namespace

TEST(StovikStrList, CellsGrowTheListAndEmptyEntriesReadEmpty) {
  TStrListData* list = ListNew();
  // Asking for index 5 of an empty list grows Count to 5 + 1 = 6. The slots exist but hold no
  // record yet, hence the null cell.
  EXPECT_EQ(list->Cell(5, false), nullptr);
  EXPECT_EQ(list->Count, 6);
  EXPECT_STREQ(list->TextAt(3), "");
  list->ClearAt(list->Count);  // appends one empty entry
  EXPECT_EQ(list->Count, 7);
  list->SetAt(1, "b");
  // Inserting at 0 moves the later entries up by one, so "b" goes from index 1 to index 2.
  list->InsertCell(0, false);
  EXPECT_STREQ(list->TextAt(2), "b");
  // A false condition empties the entry; it does not leave the old "b" in place.
  list->SetAtIf(2, "c", false);
  EXPECT_STREQ(list->TextAt(2), "");
  ListRelease(list);

  TStrListData* one = ListNew();
  one->SetAt(0, "x");
  one->DeleteAt(0);  // the last entry frees the slot array
  EXPECT_EQ(one->Count, 0);
  EXPECT_EQ(one->Capacity, 0);
  EXPECT_EQ(one->Cells, nullptr);
  ListRelease(one);
}

TEST(StovikStrList, SettingLinesAndTokens) {
  struct Case {
    const char* Text;
    bool SkipEmpty;
    std::vector<std::string> Entries;
  };
  // A line break ends a line and does not start another, so "a\nb\n" gives two entries and "\n"
  // one empty entry. "\r\n" counts as a single break, which leaves one empty entry in
  // "a\r\n\r\nb".
  const Case cases[] = {
      {"\n", false, {""}},
      {"\n", true, {}},
      {"a\nb\n", false, {"a", "b"}},
      {"a\n\nb", true, {"a", "b"}},
      {"a\r\n\r\nb", false, {"a", "", "b"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    TStrList list;
    list.SetLines("old1\nold2\nold3\nold4", false);  // reused slot by slot, rest dropped
    list.SetLines(c.Text, c.SkipEmpty);
    EXPECT_EQ(EntriesOf(list), c.Entries);
    // The list keeps its record even when skipping leaves no entries; only an empty text, as
    // below, drops the record.
    ASSERT_NE(list.Data, nullptr);
  }
  TStrList list;
  list.SetLines("x", false);
  list.SetLines("", false);
  EXPECT_EQ(list.Data, nullptr);

  list.SetTokens("   ", nullptr, nullptr, nullptr);
  ASSERT_NE(list.Data, nullptr);  // an empty record, not none
  EXPECT_EQ(list.Count(), 0);
  // The quoted semicolon does not split and the quotes are removed, while the two commas in a row
  // yield an empty entry.
  list.SetTokens("a;\"b;c\",,d", ";,", nullptr, nullptr);
  EXPECT_EQ(EntriesOf(list), (std::vector<std::string>{"a", "b;c", "", "d"}));
}

TEST(StovikStrList, JoiningPlainAndQuoted) {
  TStrList list;
  // The null ends the argument list, so "" can be passed as an ordinary entry.
  list.SetFromArray(false, "a", "", "b", nullptr);
  EXPECT_STREQ(Join(list, ", ", 0).Text(), "a, , b");
  // With 1 as the last argument only the first character of the separator is used, while 0 uses
  // all of it.
  EXPECT_STREQ(Join(list, ", ", 1).Text(), "a,,b");
  EXPECT_STREQ(Join(list, nullptr, 0).Text(), "ab");
  EXPECT_TRUE(Join(TStrList(), "\n", 0).Empty());

  TStrList quoted;
  quoted.SetFromArray(true, " a,b ", "c", "say \"hi\"", "", "x y", nullptr);
  // An entry is quoted only if it holds the separator, the quote or one of the extra characters,
  // and inner quotes are doubled. "x y" therefore stays plain until the blank is passed as an
  // extra character.
  EXPECT_STREQ(JoinQuoted(quoted, ',', '"', nullptr).Text(), "\"a,b\",c,\"say \"\"hi\"\"\",,x y");
  EXPECT_STREQ(JoinQuoted(quoted, ',', '"', " ").Text(),
               "\"a,b\",c,\"say \"\"hi\"\"\",,\"x y\"");
  TStrList empties;
  empties.SetFromArray(false, "", "", nullptr);
  EXPECT_STREQ(JoinQuoted(empties, ';', '"', nullptr).Text(), ";");
}

TEST(StovikStrList, IntegersToTextAndBack) {
  TIntegerArray ints;
  // Text that is no number still takes its place in the array, as 0.
  TextToInts(ints, "1 2,x", nullptr);
  ASSERT_EQ(ints.Count, 3);
  EXPECT_EQ(ints.Items[0], 1);
  EXPECT_EQ(ints.Items[1], 2);
  EXPECT_EQ(ints.Items[2], 0);
  EXPECT_STREQ(IntsToText(ints, ';').Text(), "1;2;0");
  ints.Items[1] = -7;
  EXPECT_STREQ(IntsToText(ints, '-').Text(), "1-\"-7\"-0");  // a number holding the separator
  TextToInts(ints, "", nullptr);
  EXPECT_EQ(ints.Count, 0);
  EXPECT_TRUE(IntsToText(ints, ',').Empty());
}

TEST(StovikStrList, SharedListsAreCopiedBeforeAChange) {
  TStrList first;
  first.SetFromArray(false, "a", "b", nullptr);
  TStrList empty;
  empty.AppendList(first);
  EXPECT_EQ(empty.Data, first.Data);  // shared, not copied
  EXPECT_EQ(first.Data->Refs, 2);
  // Both holders point at one record, so a write through Data would also show in first. Unique
  // gives this holder its own record and has to come before the write.
  empty.Unique(false);
  empty.Data->SetAt(0, "z");
  EXPECT_STREQ(first.TextAt(0), "a");
  EXPECT_STREQ(empty.TextAt(0), "z");
  first.AppendList(empty);
  EXPECT_EQ(EntriesOf(first), (std::vector<std::string>{"a", "b", "z", "b"}));
  // Appending a list to itself must take just the entries present at the start: 4 become 8.
  first.AppendList(first);
  EXPECT_EQ(first.Count(), 8);
  bool found = false;
  EXPECT_EQ(first.IndexOf("z", &found), 2);
  EXPECT_TRUE(found);
  // A missing text gives Count, here 8, and not -1, so callers have to look at the flag.
  EXPECT_EQ(first.IndexOf("q", &found), 8);
  EXPECT_FALSE(found);
  TStrList withEmpty;
  withEmpty.SetFromArray(false, "a", "", nullptr);
  // A null text counts as equal to an empty entry, found here at index 1.
  EXPECT_EQ(withEmpty.IndexOf(static_cast<const char*>(nullptr), &found), 1);
  EXPECT_TRUE(found);
}
