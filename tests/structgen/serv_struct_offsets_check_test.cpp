#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "struct_gen_test_support.h"
#include "structgen/serv_struct_offsets_check.h"

namespace {

using TLayout = std::function<void(TServStructOffsetsCheck&)>;

// Two records: R0 (number 0) with a at 0 and b at 8, R1 (number 1) with c
// at 0.
void Base(TServStructOffsetsCheck& c) {
  c.Struct("R0", 0);
  c.Field("a", 0);
  c.Field("b", 8);
  c.Struct("R1", 1);
  c.Field("c", 0);
}

class ServStructOffsetsCheck : public ::testing::Test {
 protected:
  bool Run(const TLayout& layout) {
    boxes_.Boxes().clear();
    TServStructOffsetsCheck check(folder_.Folder());
    layout(check);
    return check.Finish();
  }
  QByteArray File() const { return folder_.Read(QStringLiteral("Offsets.") + ServStructPlatformName()); }
  void WriteFile(const QByteArray& text) {
    folder_.Write(QStringLiteral("Offsets.") + ServStructPlatformName(), text, 0);
  }
  std::string Box() const { return boxes_.Boxes().empty() ? "(none)" : boxes_.Boxes().back().Text; }
  int Flags() const { return boxes_.Boxes().empty() ? 0 : boxes_.Boxes().back().Flags; }

  TGenFolder folder_;
  TBoxRecorder boxes_;
};

TEST_F(ServStructOffsetsCheck, TheFirstRunRecordsEveryRecordAndTheNextIsSilent) {
  EXPECT_TRUE(Run(Base));
  EXPECT_EQ(Box(), "Created:\nR0::*\nR1::*");
  EXPECT_EQ(Flags(), 64);
  EXPECT_EQ(File(),
            "\xEF\xBB\xBF[R0]\r\n__index__=0\r\na=0\r\nb=8\r\n[R1]\r\n__index__=1\r\nc=0\r\n\r\n");
  EXPECT_FALSE(Run(Base));
  EXPECT_TRUE(boxes_.Boxes().empty());
}

struct TCheckCase {
  const char* What;
  QByteArray Stored;  // the offsets file before the run (after the byte-order mark)
  TLayout Layout;
  bool Result;
  std::string Box;  // "(none)" for no box
  int Flags;
  QByteArray StoredAfter;  // empty: unchanged
};

TEST_F(ServStructOffsetsCheck, DifferencesAreReportedAndMissingEntriesRecorded) {
  const QByteArray stored = "[R0]\r\n__index__=0\r\na=0\r\nb=8\r\n[R1]\r\n__index__=1\r\nc=0\r\n";
  const TCheckCase cases[] = {
      {"field added at the end", stored,
       [](TServStructOffsetsCheck& c) {
         Base(c);
         c.Field("d", 8);
       },
       true, "Created:\nR1::d", 64,
       "[R0]\r\n__index__=0\r\na=0\r\nb=8\r\n[R1]\r\n__index__=1\r\nc=0\r\nd=8\r\n"},
      {"field inserted in the middle", stored,
       [](TServStructOffsetsCheck& c) {
         c.Struct("R0", 0);
         c.Field("a", 0);
         c.Field("n", 8);
         c.Field("b", 16);
         c.Struct("R1", 1);
         c.Field("c", 0);
       },
       true, "Bad offsets:\nR0::b", 16, ""},
      {"record moved", stored,
       [](TServStructOffsetsCheck& c) {
         c.Struct("R1", 0);
         c.Field("c", 0);
         c.Struct("R0", 1);
         c.Field("a", 0);
         c.Field("b", 8);
       },
       false, "Bad indices:\nR1\nR0", 16, ""},
      {"index missing from its section", "[R0]\r\na=0\r\nb=8\r\n[R1]\r\n__index__=1\r\nc=0\r\n", Base,
       false, "Bad indices:\nR0", 16, ""},
      {"both lists", stored,
       [](TServStructOffsetsCheck& c) {
         c.Struct("R0", 0);
         c.Field("a", 0);
         c.Field("b", 16);
         c.Struct("R1", 5);
         c.Field("c", 0);
       },
       false, "Bad indices:\nR1\nBad offsets:\nR0::b", 16, ""},
      {"a value that is no number reads as 0",
       "[R0]\r\n__index__=0\r\na=none\r\nb=8\r\n[R1]\r\n__index__=1\r\nc=0\r\n", Base, false,
       "(none)", 0, ""},
      {"entries no longer known stay",
       "[Gone]\r\nx=1\r\n[R0]\r\n__index__=0\r\nold=4\r\na=0\r\nb=8\r\n", Base, true, "Created:\nR1::*",
       64,
       "[Gone]\r\nx=1\r\n[R0]\r\n__index__=0\r\nold=4\r\na=0\r\nb=8\r\n[R1]\r\n__index__=1\r\nc=0\r\n"},
  };
  for (const TCheckCase& c : cases) {
    WriteFile("\xEF\xBB\xBF" + c.Stored);
    EXPECT_EQ(Run(c.Layout), c.Result) << c.What;
    EXPECT_EQ(Box(), c.Box) << c.What;
    EXPECT_EQ(Flags(), c.Flags) << c.What;
    // A file written anew ends, as every saved ini holder, with one more
    // line break.
    EXPECT_EQ(File(), "\xEF\xBB\xBF" + (c.StoredAfter.isEmpty() ? c.Stored : c.StoredAfter + "\r\n"))
        << c.What;
  }
}

// An alias must lie where one of its group's fields does; a failed group is
// named once by its first field, and a group whose checks were all left out
// says nothing.
TEST_F(ServStructOffsetsCheck, AnAliasAwayFromItsFieldsIsReportedOnce) {
  auto layout = [](int64_t alias, bool compiled) {
    return [=](TServStructOffsetsCheck& c) {
      c.Struct("R0", 0);
      c.Field("a", 0);
      c.AliasStart();
      if (compiled) {
        c.AliasCheck(alias, 0);
        c.AliasCheck(alias, 8);
      }
      c.AliasEnd();
      c.Field("b", 8);
    };
  };
  ASSERT_TRUE(Run(layout(0, true)));
  EXPECT_FALSE(Run(layout(8, true)));
  EXPECT_TRUE(boxes_.Boxes().empty());
  EXPECT_FALSE(Run(layout(16, true)));
  EXPECT_EQ(Box(), "Bad offsets:\nR0::a (alias)");
  EXPECT_FALSE(Run(layout(16, false)));
  EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST_F(ServStructOffsetsCheck, RemovingTheFileMakesTheNextRunRecordAnew) {
  ASSERT_TRUE(Run(Base));
  RemoveOffsetsFile(folder_.Folder());
  EXPECT_FALSE(folder_.Exists(QStringLiteral("Offsets.") + ServStructPlatformName()));
  EXPECT_TRUE(Run(Base));
  EXPECT_EQ(Box(), "Created:\nR0::*\nR1::*");
}

}  // namespace
