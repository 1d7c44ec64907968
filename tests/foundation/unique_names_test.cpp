// Unique names against name lists, long identifiers given on demand and the
// identifier text bound to the running program.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include <string>

#include "foundation/long_uid.h"
#include "foundation/unique_names.h"

TEST(UniqueNames, MakeUniqueName) {
  const struct {
    QStringList first, second;
    const char* name;
    bool ignoreCase;
    const char* result;
    bool found;
  } cases[] = {
      {{"Sys", "Sys1", "Sys3"}, {}, "Sys", false, "Sys2", true},
      {{"Sys", "Sys1", "Sys3"}, {}, "Sys4", false, "Sys4", false},
      {{"Layer"}, {}, "Layer", false, "Layer1", true},
      {{"SYS1"}, {}, "sys1", true, "sys2", true},
      {{"SYS1"}, {}, "sys1", false, "sys1", false},
      {{"Sys0", "Sys"}, {}, "Sys", false, "Sys1", true},
      {{"Sys"}, {"Sys1", "Sys2"}, "Sys", false, "Sys3", true},  // both lists count
      {{"Sys5"}, {}, "Sys5", false, "Sys1", true},
      {{"Other1", "Sys"}, {}, "Sys", false, "Sys1", true},
      // Unicode upper-casing: distinct Cyrillic names stay distinct ("к" is
      // not "Ъ"), equal ones in other case are found.
      {{"Ъ"}, {}, "к", true, "к", false},
      {{"КАНАЛ"}, {}, "канал", true, "канал1", true},
  };
  for (const auto& c : cases) {
    bool found = !c.found;
    EXPECT_EQ(MakeUniqueName(&c.first, c.name, &found, c.second.isEmpty() ? nullptr : &c.second,
                             c.ignoreCase),
              c.result)
        << c.name;
    EXPECT_EQ(found, c.found) << c.name;
  }
  EXPECT_EQ(MakeUniqueName(nullptr, "Free", nullptr, nullptr, false), "Free");
}

TEST(UniqueNames, UpperIfAsked) {
  EXPECT_EQ(UpperIfAsked(false, "abc"), "abc");
  EXPECT_EQ(UpperIfAsked(true, "abc"), "ABC");
  EXPECT_EQ(UpperIfAsked(true, "канал"), "КАНАЛ");
}

TEST(UniqueNames, EnsureLongUid) {
  TLongUID first, second;
  bool changed = false;
  EnsureLongUID(first, &changed);
  EXPECT_TRUE(changed);
  EnsureLongUID(second, nullptr);
  EXPECT_NE(LongUidToHex(first), "");
  EXPECT_NE(LongUidToHex(first), LongUidToHex(second));
  EXPECT_EQ(LongUidToHex(second), LongUidToHex(ProgramLongUidCounter()));
  // A set identifier is never renewed and the flag is left alone.
  const std::string kept = LongUidToHex(first);
  changed = false;
  EnsureLongUID(first, &changed);
  EXPECT_FALSE(changed);
  EXPECT_EQ(LongUidToHex(first), kept);
}

TEST(UniqueNames, WindowScopedId) {
  const uint32_t value = 0x11223344;
  const std::string id = MakeWindowScopedId(&value);
  EXPECT_TRUE(QRegularExpression("^[0-9A-F]{8}_[0-9A-F]{8}$")
                  .match(QString::fromStdString(id))
                  .hasMatch())
      << id;
  EXPECT_EQ(id.substr(9), "44332211");  // the value's bytes in memory order
  const uint32_t saved = MainWindowScopedToken();
  SetMainWindowScopedToken(0x0A0B0C0D);
  EXPECT_EQ(MakeWindowScopedId(&value), "0D0C0B0A_44332211");
  SetMainWindowScopedToken(saved);
}
