// Path patterns split into elements with their masks per depth, and the
// growable integer array.
#include <gtest/gtest.h>

#include "tools/uninstaller/int_array.h"
#include "tools/uninstaller/path_elements.h"

namespace uninstaller {
namespace {

// Split drops "." and lets ".." remove the element before it: in the first row ".." takes away B,
// leaving A, C and *.TXT. A ".." with no folder left to remove fails the split, as in A\..\..\X,
// and it cannot remove a drive either.
TEST(PathElements, SplitTable) {
  struct TCase {
    const char* Pattern;
    int32_t Kind;
    bool Ok;
    const char* Elements;  // joined by '|'
    bool Drive;
  } cases[] = {
      {"A\\.\\B\\..\\C\\*.TXT", TPathElements::RelativeOnly, true, "A|C|*.TXT", false},
      {"A/B/*.DLL", TPathElements::AnyPath, true, "A|B|*.DLL", false},
      {"..\\X", TPathElements::AnyPath, false, "", false},
      {"A\\..\\..\\X", TPathElements::RelativeOnly, false, "", false},
      {"C:\\X", TPathElements::RelativeOnly, false, "", false},
      {"C:\\X", TPathElements::AbsoluteOnly, true, "C:|X", true},
      {"C:\\..\\X", TPathElements::AbsoluteOnly, false, "", true},
      {"C:", TPathElements::AnyPath, false, "", false},
      {"X\\Y", TPathElements::AbsoluteOnly, false, "", false},
      {".\\*.LOG", TPathElements::AnyPath, true, "*.LOG", false},
      {"LOGS\\", TPathElements::AnyPath, true, "LOGS|", false},
      // This system's root counts as a root part: never relative.
      {"/etc/passwd", TPathElements::RelativeOnly, false, "", false},
      {"/opt/x", TPathElements::AbsoluteOnly, true, "/|opt|x", true},
      {"\\\\srv\\share\\a", TPathElements::AbsoluteOnly, true, "\\\\srv\\share|a", true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Pattern);
    TPathElements e;
    bool drive = false;
    EXPECT_EQ(e.Split(QString::fromUtf8(c.Pattern), false, c.Kind, &drive), c.Ok);
    // A refused pattern is judged by its return value alone, so Elements and Drive of such a row
    // are not compared.
    if (!c.Ok) continue;
    EXPECT_EQ(e.Elements().join(u'|'), QString::fromUtf8(c.Elements));
    EXPECT_EQ(drive, c.Drive);
  }
}

// The second argument of Split makes the pattern reach deeper folders. For A\B\*.TXT without it,
// depths 0 and 1 give the folder masks A and B, depth 2 gives the file mask, and depth 3 gives
// nothing. With it, depths 2 and 5 both give *.TXT for files and * for folders.
TEST(PathElements, MasksPerDepth) {
  TPathElements plain;
  ASSERT_TRUE(plain.Split(QStringLiteral("A\\B\\*.TXT"), false, TPathElements::RelativeOnly));
  TPathElements deep;
  ASSERT_TRUE(deep.Split(QStringLiteral("A\\B\\*.TXT"), true, TPathElements::RelativeOnly));
  // A pattern of one element keeps its file mask at depth 4 even without the flag, unlike the
  // longer pattern, but its folder mask stays empty.
  TPathElements single;
  ASSERT_TRUE(single.Split(QStringLiteral("*.LOG"), false, TPathElements::RelativeOnly));
  TPathElements singleDeep;
  ASSERT_TRUE(singleDeep.Split(QStringLiteral("*.LOG"), true, TPathElements::RelativeOnly));
  struct TCase {
    const TPathElements* E;
    int32_t Depth;
    const char* File;
    const char* Folder;
  } cases[] = {
      {&plain, 0, "", "A"},          {&plain, 1, "", "B"},          {&plain, 2, "*.TXT", ""},
      {&plain, 3, "", ""},           {&deep, 0, "", "A"},           {&deep, 2, "*.TXT", "*"},
      {&deep, 5, "*.TXT", "*"},      {&single, 0, "*.LOG", ""},     {&single, 4, "*.LOG", ""},
      {&singleDeep, 0, "*.LOG", "*"}, {&singleDeep, 3, "*.LOG", "*"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Depth);
    EXPECT_EQ(c.E->FileMask(c.Depth), QString::fromUtf8(c.File));
    EXPECT_EQ(c.E->FolderMask(c.Depth), QString::fromUtf8(c.Folder));
  }
}

TEST(IntArray, GrowsByItsStepAndFreesItsStorage) {
  TIntArray a(10);
  for (int i = 0; i < 10; ++i) a.Add(i * 3);
  EXPECT_EQ(a.Capacity, 10);
  // Ten items fill the first block exactly, so the eleventh adds one step of 10 and the capacity
  // becomes 20.
  a.Add(99);
  EXPECT_EQ(a.Capacity, 20);
  ASSERT_EQ(a.Count, 11);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(a[i], i * 3);
  EXPECT_EQ(a[10], 99);
  EXPECT_EQ(a.IndexOf(99), 10);
  EXPECT_EQ(a.IndexOf(7), -1);
  // Later items move down by one, so 3 takes index 0 and the count falls from 11 to 10.
  a.Delete(0);
  EXPECT_EQ(a[0], 3);
  a.Delete(42);  // out of range: nothing
  EXPECT_EQ(a.Count, 10);

  TIntArray one;
  one.Add(5);
  // Removing the only item releases the block instead of keeping it for reuse.
  one.Delete(0);
  EXPECT_EQ(one.Capacity, 0);
  EXPECT_EQ(one.Items, nullptr);

  TIntArray filled;
  filled.SetCount(3, 7, true);
  ASSERT_EQ(filled.Count, 3);
  EXPECT_EQ(filled[0], 7);
  EXPECT_EQ(filled[2], 7);
}

}  // namespace
}  // namespace uninstaller
