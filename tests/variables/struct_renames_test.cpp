// Structure type renames recorded for the length of one operation.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "variables/struct_renames.h"

namespace {

// The way the type mergers decide a clash: a name already decided in this
// operation takes the same new name, otherwise a new one is made.
std::string DecideClash(const std::string& incoming, int& namesMade) {
  const int32_t index = SchemeStructRenames.Pairs.IndexOfKey(incoming);
  if (index >= 0) return SchemeStructRenames.Pairs.ValueList[index].toStdString();
  const std::string renamed = incoming + "_" + std::to_string(++namesMade);
  SchemeStructRenames.Record(incoming, renamed);
  return renamed;
}

TEST(StructRenames, OneDecisionPerOperation) {
  ASSERT_FALSE(SchemeStructRenames.IsActive());
  int namesMade = 0;
  {
    TStructRenamesScope paste;
    EXPECT_TRUE(SchemeStructRenames.IsActive());
    EXPECT_EQ(DecideClash("TPoint", namesMade), "TPoint_1");
    EXPECT_EQ(DecideClash("TPoint", namesMade), "TPoint_1");  // a second block of the fragment
    EXPECT_EQ(SchemeStructRenames.Pairs.Count(), 1);
  }
  EXPECT_FALSE(SchemeStructRenames.IsActive());
  EXPECT_EQ(SchemeStructRenames.Pairs.Count(), 0);
  {
    TStructRenamesScope secondPaste;  // decides again
    EXPECT_EQ(DecideClash("TPoint", namesMade), "TPoint_2");
  }
  EXPECT_EQ(SchemeStructRenames.Pairs.Count(), 0);
}

TEST(StructRenames, NothingRecordedWhileInactive) {
  SchemeStructRenames.Record("A", "B");
  EXPECT_EQ(SchemeStructRenames.Pairs.Count(), 0);
  TStructRenamesScope scope;
  SchemeStructRenames.Record("A", "A");  // no rename at all
  EXPECT_EQ(SchemeStructRenames.Pairs.Count(), 0);
  SchemeStructRenames.Record("A", "B");
  SchemeStructRenames.Record("B", "C");  // chains collapse
  ASSERT_EQ(SchemeStructRenames.Pairs.Count(), 1);
  std::string name = "A";
  SchemeStructRenames.Pairs.ValueOfKey(name);
  EXPECT_EQ(name, "C");
}

TEST(StructRenames, AFailedOperationStillEndsClean) {
  try {
    TStructRenamesScope scope;
    SchemeStructRenames.Record("T", "T1");
    throw std::runtime_error("read error");
  } catch (const std::runtime_error&) {
  }
  EXPECT_FALSE(SchemeStructRenames.IsActive());
  EXPECT_EQ(SchemeStructRenames.Pairs.Count(), 0);
  // Closing the scheme ends a pending operation as well.
  SchemeStructRenames.Begin();
  SchemeStructRenames.Record("T", "T1");
  SchemeStructRenames.End();
  EXPECT_FALSE(SchemeStructRenames.IsActive());
  EXPECT_EQ(SchemeStructRenames.Pairs.Count(), 0);
}

}  // namespace
