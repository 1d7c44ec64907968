// The entry lists of the menus that tie a connection end: what each entry
// shows and connects to, the entries a state leaves out, and the limits.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/conn_end_menu.h"

namespace {

// Numbering starts at 1, so the last name carries the count: ("u", 30) ends in "u30", which the
// limit test looks for. A count of 0 gives an empty list.
QStringList NumberedNames(const char* stem, int count) {
  QStringList out;
  for (int i = 1; i <= count; ++i) out.append(QString::fromLatin1(stem) + QString::number(i));
  return out;
}

// Separators are skipped before their Tag is looked at, so whatever tag a separator carries cannot
// raise the count.
int CountTag(const std::vector<TConnEndMenuEntry>& entries, int32_t tag) {
  int n = 0;
  for (const auto& e : entries)
    if (!e.Separator && e.Tag == tag) ++n;
  return n;
}

// The result points into the vector passed in, so that vector must outlive it and stay unchanged.
// Null means that no entry but a separator has the tag.
const TConnEndMenuEntry* FirstOfTag(const std::vector<TConnEndMenuEntry>& entries, int32_t tag) {
  for (const auto& e : entries)
    if (!e.Separator && e.Tag == tag) return &e;
  return nullptr;
}

}  // namespace

// An entry is split at "=" into the key and the caption; without "=" the text serves as both. In
// the form with "+" and a quoted note the key ends before the plus, and the caption shows a space
// in its place. Brackets holding a space stay in the key.
TEST(ConnEndMenu, ListingEntryGivesCaptionAndKey) {
  struct TCase {
    const char* Entry;
    const char* Key;
    const char* Caption;
  } cases[] = {
      {"u", "u", "u"},
      {"u=Вход усилителя", "u", "Вход усилителя"},
      {"pos.x+\"координата\"", "pos.x", "pos.x \"координата\""},
      {"m[ ]=m[ ]", "m[ ]", "m[ ]"},
  };
  for (const TCase& c : cases) {
    std::string key;
    QString caption;
    SplitConnMenuEntry(c.Entry, key, caption);
    EXPECT_EQ(key, c.Key) << c.Entry;
    EXPECT_EQ(caption.toStdString(), c.Caption) << c.Entry;
  }
  // A chosen entry connects to the key, not to what it shows.
  const auto entries = BlockVarMenuEntries({}, {QStringLiteral("u=Вход")}, false, false, 30);
  // With no sources given, the single destination is the entry under test, and its Value is 0.
  const TConnEndMenuEntry* d = FirstOfTag(entries, cemDestination);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->Key, "u");
  EXPECT_EQ(d->Caption, QStringLiteral("Вход"));
  EXPECT_EQ(d->Value, 0);
}

// An end that already has a source drops the source list and, in a subsystem, the new external
// output. Destinations and the subsystem's new external input stay, so {true, true} expects 0, 1
// and 0 while {true, false} expects 1, 1 and 1. Outside a subsystem neither external entry
// appears.
TEST(ConnEndMenu, EndWithSourceListsOnlyDestinations) {
  const QStringList sources{QStringLiteral("y")}, destinations{QStringLiteral("u")};
  struct TCase {
    bool Subsystem;
    bool HasSource;
    int Sources;
    int ExtIn;
    int ExtOut;
  } cases[] = {
      {true, true, 0, 1, 0},
      {true, false, 1, 1, 1},
      {false, false, 1, 0, 0},
      {false, true, 0, 0, 0},
  };
  for (const TCase& c : cases) {
    const auto entries = BlockVarMenuEntries(sources, destinations, c.Subsystem, c.HasSource, 30);
    EXPECT_EQ(CountTag(entries, cemSource), c.Sources) << c.Subsystem << c.HasSource;
    EXPECT_EQ(CountTag(entries, cemDestination), 1);
    EXPECT_EQ(CountTag(entries, cemNewExtInput), c.ExtIn);
    EXPECT_EQ(CountTag(entries, cemNewExtOutput), c.ExtOut);
    // The chooser comes first in all four states, even where the sources are left out.
    EXPECT_EQ(entries.front().Tag, cemChooser);
  }
  const auto entries = BlockVarMenuEntries(sources, destinations, false, false, 30);
  const TConnEndMenuEntry* s = FirstOfTag(entries, cemSource);
  ASSERT_NE(s, nullptr);
  // The lone source has Value 1 here, whereas the lone destination in the test above had 0.
  EXPECT_EQ(s->Value, 1);
}

// With 31 names and a limit of 30, the first 30 are listed and a last entry "..." stands for the
// rest. That entry has the chooser's tag, so picking it is told apart from picking a name.
TEST(ConnEndMenu, BlockListsAreCutAtTheLimit) {
  const auto entries = BlockVarMenuEntries({}, NumberedNames("u", 31), false, true, 30);
  EXPECT_EQ(CountTag(entries, cemDestination), 30);
  // The helpers ignore separators, so the last entry is first shown to be a real one before its
  // caption and tag are read.
  ASSERT_FALSE(entries.back().Separator);
  EXPECT_EQ(entries.back().Caption, QStringLiteral("..."));
  EXPECT_EQ(entries.back().Tag, cemChooser);
  // Exactly at the limit nothing is cut.
  const auto full = BlockVarMenuEntries({}, NumberedNames("u", 30), false, true, 30);
  EXPECT_EQ(CountTag(full, cemDestination), 30);
  EXPECT_EQ(full.back().Caption, QStringLiteral("u30"));
  // Together above the limit: the destinations begin a new column.
  const auto both = BlockVarMenuEntries(NumberedNames("y", 20), NumberedNames("u", 20), false,
                                        false, 30);
  // The column depends on the sum, the cut on each list alone: 20 + 20 = 40 is above 30, so a
  // column starts, yet neither list of 20 exceeds 30 and all the sources stay.
  EXPECT_TRUE(FirstOfTag(both, cemDestination)->NewColumn);
  EXPECT_EQ(CountTag(both, cemSource), 20);
  const auto few = BlockVarMenuEntries(NumberedNames("y", 2), NumberedNames("u", 2), false,
                                       false, 30);
  // Here the sum is 2 + 2 = 4, well under 30, so both lists share one column.
  EXPECT_FALSE(FirstOfTag(few, cemDestination)->NewColumn);
}

// Unlike the block lists, these are cut only when the sum passes twice the limit. With a limit of
// 10, 8 + 8 = 16 gives a column but no cut, while 15 + 15 = 30 is above 20 and each list keeps 10.
TEST(ConnEndMenu, BusChannelLimits) {
  struct TCase {
    int Sources;
    int Destinations;
    int32_t Limit;
    int ShownSources;
    int ShownDestinations;
    bool More;
    bool Column;
  } cases[] = {
      {12, 12, 0, 12, 0, false, false},   // no limit: every source, no destination
      {5, 5, 30, 5, 5, false, false},
      {8, 8, 10, 8, 8, false, true},      // above the limit: a column, nothing cut
      {15, 15, 10, 10, 10, true, true},   // above twice the limit: sources cut with "..."
  };
  for (const TCase& c : cases) {
    const auto entries = BusChannelMenuEntries(NumberedNames("s", c.Sources),
                                               NumberedNames("d", c.Destinations), true, c.Limit);
    EXPECT_EQ(CountTag(entries, cemSource), c.ShownSources) << c.Limit;
    EXPECT_EQ(CountTag(entries, cemDestination), c.ShownDestinations) << c.Limit;
    // One chooser entry is expected in each row; the second one, where More is set, is the "..."
    // entry.
    EXPECT_EQ(CountTag(entries, cemChooser), c.More ? 2 : 1) << c.Limit;
    EXPECT_EQ(CountTag(entries, cemAddNew), 1);
    // In the row without a limit no destination is listed, so FirstOfTag would return null and
    // there is no column flag to read.
    if (c.ShownDestinations > 0) {
      EXPECT_EQ(FirstOfTag(entries, cemDestination)->NewColumn, c.Column);
    }
  }
  // The third argument alone decides on the entry that adds a channel; with false it is left out
  // even of an empty menu.
  EXPECT_EQ(CountTag(BusChannelMenuEntries({}, {}, false, 30), cemAddNew), 0);
}

TEST(ConnEndMenu, BusPortMenu) {
  // Two ports and the adding entry make four entries, because a separator stands between the
  // adding entry and the ports. The ports keep the order in which they were given.
  const auto entries = BusPortMenuEntries({"P1", "P2"}, true);
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].Tag, cemAddNew);
  EXPECT_TRUE(entries[1].Separator);
  EXPECT_EQ(entries[2].Caption, QStringLiteral("P1"));
  EXPECT_EQ(entries[3].Tag, cemBusPort);
  EXPECT_EQ(CountTag(BusPortMenuEntries({"P1"}, false), cemAddNew), 0);
}
