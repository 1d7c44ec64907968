// The channel table of a TCP port: numbering, grants at the server's
// numbers with gap fillers, display texts, and the bound on numbers and
// names that come from other machines.

#include <gtest/gtest.h>

#include "network/net_channel_list.h"

namespace {

TEST(NetChannelList, GrantBeyondTheEndFillsGaps) {
  TNetChannelList list;
  ASSERT_TRUE(list.SetAt(3, "_A", 1));
  ASSERT_EQ(list.Count(), 4);
  for (int32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(list.NameAt(i), "") << i;
    EXPECT_EQ(list.ModeAt(i), 0) << i;
    EXPECT_EQ(list.ConnectionIndexAt(i), -1) << i;
    EXPECT_EQ(list.DisplayText(i, false), "") << i;
  }
  EXPECT_EQ(list.NameAt(3), "_A");
  EXPECT_EQ(list.ModeAt(3), 1);
  list.SetConnectionIndex(3, 8);
  EXPECT_EQ(list.ConnectionIndexAt(3), 8);
  // A new grant at the number resets the cached connection.
  list.SetAt(3, "_B", 0);
  EXPECT_EQ(list.ConnectionIndexAt(3), -1);
  EXPECT_FALSE(list.SetAt(-1, "_C", 1));
  EXPECT_EQ(list.Count(), 4);
}

TEST(NetChannelList, NumbersByFirstNaming) {
  TNetChannelList list;
  bool added = false;
  EXPECT_EQ(list.Add("_A", &added), 0);
  EXPECT_TRUE(added);
  EXPECT_EQ(list.Add("_B", &added), 1);
  EXPECT_EQ(list.Add("_A", &added), 0);
  EXPECT_FALSE(added);
  EXPECT_EQ(list.Add("", &added), -1);
  EXPECT_EQ(list.IndexOf("_B"), 1);
  EXPECT_EQ(list.IndexOf(""), -1);
  EXPECT_EQ(list.IndexOf("_a"), -1);  // byte for byte
  // Outside the list.
  EXPECT_EQ(list.ModeAt(9), 1);
  EXPECT_EQ(list.NameAt(9), "");
  EXPECT_EQ(list.ConnectionIndexAt(-2), -1);
}

TEST(NetChannelList, DisplayTexts) {
  TNetChannelList list;
  list.SetAt(2, "_Pump", 1);
  list.SetAt(4, "_Valve", 0);
  EXPECT_EQ(list.DisplayText(2, false), "Pump (#2) - прием/передача");
  EXPECT_EQ(list.DisplayText(4, false), "Valve (#4) - только передача");
  EXPECT_EQ(list.DisplayText(2, true), "Pump (#2)");
  EXPECT_EQ(TNetChannelList::FormatChannel("_Pump", -1, 1, true), "Pump");
  EXPECT_EQ(list.DisplayText(7, false), "");
}

TEST(NetChannelList, NumbersAndNamesFromTheWireAreBounded) {
  TNetChannelList list;
  EXPECT_FALSE(list.SetAt(kNetChannelNumberLimit + 1, "_X", 1));
  EXPECT_FALSE(list.SetAt(0x7FFFFFFF, "_X", 1));
  EXPECT_EQ(list.Count(), 0);
  ASSERT_TRUE(list.SetAt(kNetChannelNumberLimit, "_Last", 1));
  EXPECT_EQ(list.Count(), kNetChannelNumberLimit + 1);
  bool added = true;
  EXPECT_EQ(list.Add("_OneTooMany", &added), -1);
  EXPECT_FALSE(added);
  EXPECT_EQ(list.Add("_Last", &added), kNetChannelNumberLimit);
}

}  // namespace

TEST(NetChannelList, ReleasedNumbersGoToTheNextNewNames) {
  TNetChannelList list;
  bool added = false;
  for (const char* name : {"_A", "_B", "_C", "_D"}) list.Add(name, &added);
  list.Release(1);
  list.Release(3);  // the last: the table ends after _C now
  EXPECT_EQ(list.Count(), 3);
  EXPECT_EQ(list.IndexOf("_B"), -1);
  EXPECT_EQ(list.DisplayText(1, true), "");
  EXPECT_EQ(list.Add("_E", &added), 1);
  EXPECT_TRUE(added);
  EXPECT_EQ(list.Add("_F", &added), 3);
  EXPECT_EQ(list.Add("_C", &added), 2);
  EXPECT_FALSE(added);
  // A mirror's grant that renames a number: the old name is gone from it.
  list.SetAt(2, "_G", 1);
  EXPECT_EQ(list.IndexOf("_C"), -1);
  EXPECT_EQ(list.IndexOf("_G"), 2);
  list.Clear();
  EXPECT_EQ(list.IndexOf("_G"), -1);
  EXPECT_EQ(list.Add("_G", &added), 0);
}
