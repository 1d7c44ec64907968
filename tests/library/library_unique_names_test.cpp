// New names in a library folder.

#include <gtest/gtest.h>

#include "library/library_unique_names.h"
#include "library_fixture.h"

TEST(LibraryUniqueNames, AClashTakesTheSmallestFreeNumberOfItsBase) {
  const struct {
    const char* name;
    QStringList taken;
    const char* result;
  } cases[] = {
      {"A_B", {}, "A_B"},
      {"A_B", {"A_B"}, "A_B1"},
      {"A_B", {"A_B", "A_B1"}, "A_B2"},
      {"a_b", {"A_B"}, "a_b1"},
      {"Sys", {"Sys", "Sys1", "Sys3"}, "Sys2"},
      {"Library1", {"Library1"}, "Library2"},
      {"Library1", {"Library1", "Library2"}, "Library3"},
      // Another base with the same digits counts for nothing.
      {"Block1", {"Block1", "Blocks2"}, "Block2"},
      // No clash: the name stays even when its number is taken by others.
      {"Sys5", {"Sys1", "Sys2"}, "Sys5"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MakeUniqueLibraryName(QString::fromLatin1(c.name), c.taken), QString::fromLatin1(c.result))
        << c.name << " among " << c.taken.join(u',').toStdString();
}

class LibraryUniqueNamesOnDisk : public LibraryFixture {};

TEST_F(LibraryUniqueNamesOnDisk, SubFoldersOnDiskAreTakenThoughNotListed) {
  Lib(QStringLiteral("Library1/x.blk"));
  Lib(QStringLiteral("Library2/x.blk"));
  const QStringList taken = TakenLibraryNames(lib_, {QStringLiteral("Gain")});
  EXPECT_EQ(MakeUniqueLibraryName(QStringLiteral("Library1"), taken), QStringLiteral("Library3"));
  EXPECT_EQ(MakeUniqueLibraryName(QStringLiteral("gain"), taken), QStringLiteral("gain1"));
}
