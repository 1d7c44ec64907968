/*
 * These tests pin down how a paste names the files it writes into a library folder and which
 * folders count as its work folders. The naming tests go through PasteNames, which creates an
 * empty file for every path it is handed, so a later name, or a second paste into the same folder,
 * meets real files on disk. The work folder test compares path strings only and creates nothing.
 */
#include "library/library_paste_plan.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <vector>

namespace {

// Has to return void, because ASSERT_TRUE leaves the function with a plain return. A failure ends
// this helper but not the test that called it.
void TouchLibraryFile(const QString& path) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
}

// Writes like the paste does and gives the file names, in order.
QStringList PasteNames(const QString& folder, const std::vector<TLibraryPasteObject>& objects,
                       const QString& first) {
  QStringList names;
  WriteLibraryPasteObjects(objects, folder, first, QStringLiteral("zpx"), QStringLiteral("blk"),
                           [&](size_t, const QString& path) {
                             // The file must exist before the next name is chosen, or a clash
                             // within one paste or with an earlier one would not show on disk.
                             TouchLibraryFile(path);
                             names.append(QFileInfo(path).fileName());
                           });
  return names;
}

}  // namespace

TEST(LibraryPastePlanTest, TheFirstObjectTakesTheGivenNameTheOthersTheirOwn) {
  QTemporaryDir dir;
  const std::vector<TLibraryPasteObject> objects = {
      {QStringLiteral("Gain"), false}, {QStringLiteral("Sub/1"), true}, {QStringLiteral("Sum"), false}};
  EXPECT_EQ(PasteNames(dir.path(), objects, QStringLiteral("Filter")),
            (QStringList{"Filter.blk", "Sub_1.zpx", "Sum.blk"}));
  // Pasted again: the first file exists and is skipped, the others get
  // numbered names.
  EXPECT_EQ(PasteNames(dir.path(), objects, QStringLiteral("Filter")),
            (QStringList{"Sub_2.zpx", "Sum1.blk"}));
  // A subsystem given the first name takes the scheme extension; a name
  // that would leave the folder stays inside it.
  EXPECT_EQ(PasteNames(dir.path(), {{QStringLiteral("X"), true}}, QStringLiteral("../up")),
            (QStringList{"___up.zpx"}));
  // In "../up" both dots and the slash became underscores, so nothing may appear in the parent of
  // the temporary folder.
  EXPECT_FALSE(QFileInfo::exists(dir.path() + QStringLiteral("/../up.zpx")));
}

TEST(LibraryPastePlanTest, EqualNamesBecomeUniqueAgainstTheFolderAndEachOther) {
  QTemporaryDir dir;
  // Differs from the pasted "Gain" only in case and still counts as taken, so the numbering starts
  // at Gain1 even for the first object.
  TouchLibraryFile(dir.filePath(QStringLiteral("gain.blk")));
  const std::vector<TLibraryPasteObject> objects = {{QStringLiteral("Gain"), false},
                                                    {QStringLiteral("Gain"), false}};
  EXPECT_EQ(PasteNames(dir.path(), objects, QString()), (QStringList{"Gain1.blk", "Gain2.blk"}));
}

TEST(LibraryPastePlanTest, OnlyAStrictSubFolderOfTheTemporaryFolderIsAWorkFolder) {
  struct Case {
    const char* work;
    const char* temp;
    bool allowed;
  };
  // Trailing slashes make no difference, and ".." is resolved before comparing: Temp/x/../../y
  // ends up as /tmp/zpx/y, outside Temp. TempX shares only the leading characters. An empty, root
  // or relative temporary folder allows nothing.
  const Case cases[] = {
      {"/tmp/zpx/Temp/paste1", "/tmp/zpx/Temp/", true},
      {"/tmp/zpx/Temp/paste1/", "/tmp/zpx/Temp", true},
      {"/tmp/zpx/Temp/a/b", "/tmp/zpx/Temp", true},
      {"/tmp/zpx/TempX", "/tmp/zpx/Temp", false},
      {"/tmp/zpx/Temp", "/tmp/zpx/Temp/", false},
      {"/tmp/zpx/Temp/", "/tmp/zpx/Temp/", false},
      {"/tmp/zpx/Temp/../Documents", "/tmp/zpx/Temp", false},
      {"/tmp/zpx/Temp/x/../../y", "/tmp/zpx/Temp", false},
      {"/home/u/lib", "/tmp/zpx/Temp", false},
      {"/tmp/zpx/Temp/x", "", false},
      {"/anything", "/", false},
      {"", "/tmp/zpx/Temp", false},
      {"relative/x", "relative", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsLibraryPasteWorkFolder(QString::fromUtf8(c.work), QString::fromUtf8(c.temp)),
              c.allowed)
        << c.work << " in " << c.temp;
}
