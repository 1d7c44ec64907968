/*
 * Checks how typed-in connection parameters are validated, normalised and kept in an editable
 * list. ApplyConnExtParamInput takes raw input plus the existing list and either fills a record or
 * returns a verdict that rejects the name. TConnExtParamList loads records from a
 * TConnectionExternalParams set, tracks selection and a Modified mark, and writes the records back
 * with StoreParams. The tests go from single input fields to the load and store round trip, then
 * to item texts and the state of the buttons.
 */
#include <gtest/gtest.h>

#include "connections/conn_ext_param_editing.h"
#include "connections/conn_external_params.h"
#include "connections/conn_param_names.h"

namespace {

TConnPropExternalParam ExtEditRecord(const char* name, int32_t type, const char* value) {
  TConnPropExternalParam r;
  r.Name = name;
  r.Type = type;
  r.Value = value;
  return r;
}

}  // namespace

TEST(ConnExtParamInput, NamesAreCheckedByteForByte) {
  TConnPropExternalParams list;
  list.Add(ExtEditRecord("Gain", 'I', "1"));
  list.Add(ExtEditRecord("Other", 'I', "2"));
  struct Case {
    const char* name;
    int32_t edited;
    TConnExtParamVerdict verdict;
  };
  // The second field is the index of the record being edited, or -1 for a new one; that record is
  // left out of the duplicate check. Names are compared after trimming and with case respected, so
  // " Gain " edited at index 1 collides with index 0, while "gain" is free.
  const Case cases[] = {
      {"", -1, TConnExtParamVerdict::BlankName},
      {" \t ", 0, TConnExtParamVerdict::BlankName},
      {"Gain", -1, TConnExtParamVerdict::NameExists},
      {" Gain ", 1, TConnExtParamVerdict::NameExists},
      {"Gain", 0, TConnExtParamVerdict::Accepted},  // its own name
      {"gain", -1, TConnExtParamVerdict::Accepted},
  };
  for (const Case& c : cases) {
    // Preset with values that differ from the input, so that a rejected call can be seen to leave
    // the record untouched.
    TConnPropExternalParam rec = ExtEditRecord("keep", 'A', "v");
    TConnExtParamInput in;
    in.Name = c.name;
    in.Value = "3";
    EXPECT_EQ(ApplyConnExtParamInput(list, c.edited, in, rec), c.verdict) << c.name;
    if (c.verdict != TConnExtParamVerdict::Accepted) {
      EXPECT_EQ(rec.Name, "keep");
      EXPECT_EQ(rec.Type, 'A');
    }
  }
}

TEST(ConnExtParamInput, ValuesAreNormalisedByType) {
  struct Case {
    int32_t item;
    const char* value;
    int32_t type;
    const char* stored;
  };
  // Integers are read up to the first character that doesn't fit and capped at the 32-bit maximum:
  // "12.7" gives 12, " -5x" gives -5, and "abc" gives 0. Text loses trailing blanks and line ends
  // but keeps its leading space.
  const Case cases[] = {
      {0, "12.7", 'I', "12"},      {0, "abc", 'I', "0"},          {0, " -5x", 'I', "-5"},
      {0, "99999999999", 'I', "2147483647"},
      {1, "1e3", 'D', "1000"},     {1, "2.50  ", 'D', "2.5"},
      {2, " text  \r\n", 'A', " text"},
  };
  for (const Case& c : cases) {
    TConnPropExternalParams list;
    TConnPropExternalParam rec;
    TConnExtParamInput in;
    in.Name = "p";
    in.TypeItem = c.item;
    in.Value = c.value;
    ASSERT_EQ(ApplyConnExtParamInput(list, -1, in, rec), TConnExtParamVerdict::Accepted);
    EXPECT_EQ(rec.Type, c.type) << c.value;
    EXPECT_EQ(rec.Value, c.stored) << c.value;
  }
}

TEST(ConnExtParamInput, NoTranslationFlagFollowsTypeAndTemporary) {
  struct Case {
    int32_t item;
    bool translate;
    bool temporary;
    uint8_t noTranslation;
  };
  // A temporary parameter gets the flag whatever its type. Otherwise only text (item 2) gets it,
  // and only when translation isn't asked for.
  const Case cases[] = {
      {2, true, true, 1},   // temporary text: never translated
      {2, true, false, 0},  {2, false, false, 1},
      {0, false, false, 0}, {0, false, true, 1},
  };
  for (const Case& c : cases) {
    TConnPropExternalParams list;
    TConnPropExternalParam rec;
    TConnExtParamInput in;
    in.Name = "p";
    in.TypeItem = c.item;
    in.NeedsTranslation = c.translate;
    in.Temporary = c.temporary;
    in.Hint = true;
    ASSERT_EQ(ApplyConnExtParamInput(list, -1, in, rec), TConnExtParamVerdict::Accepted);
    EXPECT_EQ(rec.NoTranslation, c.noTranslation);
    EXPECT_EQ(rec.Temporary, c.temporary ? 1 : 0);
    EXPECT_EQ(rec.Hint, 1);
  }
}

TEST(ConnExtParamList, StoreOnlyIfChangedLeavesSetAlone) {
  TConnectionExternalParams set;
  set.AddFromText("ExtEditAlpha", 'I', nullptr, false, cepHint, "4");
  // Taken before the marker overwrites it, to compare with the id that the forced store yields
  // from the name.
  const int32_t id = set.Items[0].Id;
  TConnExtParamList list;
  list.LoadParams(set);
  set.Items[0].Id = 999999;  // a marker that a rebuild would lose
  list.StoreParams(set, true);
  EXPECT_EQ(set.Items[0].Id, 999999);

  // With false the set is rebuilt even though nothing was edited, so the marker gives way to the
  // id belonging to the name.
  list.StoreParams(set, false);
  ASSERT_EQ(set.Items.size(), 1u);
  EXPECT_EQ(set.Items[0].Id, id);
  EXPECT_EQ(set.Items[0].Flags, cepHint);
  EXPECT_EQ(set.Items[0].IntValue, 4);
}

TEST(ConnExtParamList, UnregisteredIdShowsAndStoresAsQuestionMark) {
  TConnectionExternalParams set;
  TConnectionExternalParam p;
  p.Id = 2000000000;
  p.Type = 'D';
  p.DoubleValue = 0.5;
  p.Flags = cepTemporary | cepNoTranslate;
  set.Items.push_back(p);
  TConnExtParamList list;
  list.LoadParams(set);
  ASSERT_EQ(list.Records.Count(), 1);
  const TConnPropExternalParam& r = list.Records.Items[0];
  EXPECT_EQ(r.Name, "?");
  EXPECT_EQ(r.Value, "0.5");
  EXPECT_EQ(r.Temporary, 1);
  EXPECT_EQ(r.NoTranslation, 1);
  EXPECT_EQ(r.Hint, 0);
  // Set by hand, since loading alone leaves the list unmodified and the store below would then be
  // skipped.
  list.Modified = true;
  list.StoreParams(set, true);
  ASSERT_EQ(set.Items.size(), 1u);
  EXPECT_EQ(ConnParamNameById(set.Items[0].Id), "?");
  EXPECT_EQ(set.Items[0].Flags, cepTemporary | cepNoTranslate);
}

TEST(ConnExtParamList, ItemTexts) {
  EXPECT_EQ(TConnExtParamList::ItemText(ExtEditRecord("n", 'I', "3")), "int n = 3");
  EXPECT_EQ(TConnExtParamList::ItemText(ExtEditRecord("d", 'D', "1.5")), "double d = 1.5");
  EXPECT_EQ(TConnExtParamList::ItemText(ExtEditRecord("s", 'A', "a\"b\n")),
            "Строка s = \"a\\\"b\\n\"");
  EXPECT_EQ(TConnExtParamList::ItemText(ExtEditRecord("x", 'Q', "1")), "? x = 1");
}

TEST(ConnExtParamList, OrderAndDeletionKeepSelectionAndButtons) {
  TConnExtParamList list;
  EXPECT_FALSE(list.ListVisible());
  EXPECT_TRUE(list.AddEnabled());
  EXPECT_FALSE(list.PropertiesEnabled());
  for (const char* n : {"a", "b", "c"}) list.AppendRecord(ExtEditRecord(n, 'I', "0"));
  EXPECT_EQ(list.Selected, 2);
  EXPECT_TRUE(list.UpEnabled());
  EXPECT_FALSE(list.DownEnabled());
  list.Modified = false;
  EXPECT_FALSE(list.MoveDown());
  EXPECT_FALSE(list.Modified);
  // Order goes from a, b, c to a, c, b, and the selection follows the moved record "c" to index 1.
  EXPECT_TRUE(list.MoveUp());
  EXPECT_EQ(list.Selected, 1);
  EXPECT_EQ(list.Records.Items[1].Name, "c");
  EXPECT_TRUE(list.Modified);
  list.Selected = 0;
  EXPECT_FALSE(list.MoveUp());
  EXPECT_FALSE(list.UpEnabled());
  EXPECT_TRUE(list.DownEnabled());

  list.Selected = 2;  // the last one: selection moves to the new last
  EXPECT_TRUE(list.DeleteRecord());
  EXPECT_EQ(list.Selected, 1);
  // Deleting ahead of other records keeps the index, so the selection passes to the record that
  // moves up. Only an emptied list gives -1.
  list.Selected = 0;
  EXPECT_TRUE(list.DeleteRecord());
  EXPECT_EQ(list.Selected, 0);
  EXPECT_EQ(list.Records.Items[0].Name, "c");
  EXPECT_TRUE(list.DeleteRecord());
  EXPECT_EQ(list.Selected, -1);
  EXPECT_FALSE(list.DeleteRecord());

  list.AppendRecord(ExtEditRecord("z", 'I', "0"));
  // A record is present here, so the buttons are off because of Editable and not because the list
  // is empty.
  list.Editable = false;
  EXPECT_FALSE(list.AddEnabled());
  EXPECT_FALSE(list.PropertiesEnabled());
  EXPECT_FALSE(list.DeleteEnabled());
}
