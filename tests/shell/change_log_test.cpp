// The change-log page built from change files and template parts.

#include "shell/change_log.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "foundation/shell_services.h"
#include "shell_test_files.h"

namespace {

// Each test gets its own temporary folder. Files stay there between builds, so a test can build,
// add or overwrite one file and build again to see what that file alone changes.
class ChangeLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    // The closing slash is needed because Part and Change append the file name directly.
    changes_ = dir_.path() + QStringLiteral("/changes/");
    parts_ = dir_.path() + QStringLiteral("/parts/");
    QDir().mkpath(changes_);
    QDir().mkpath(parts_);
  }

  // A part file; with a language, that language's own ("name.EN.part").
  void Part(const char* name, const QByteArray& text, const char* language = "") {
    // An empty language gives "date.part", and "EN" gives "date.EN.part".
    const QString suffix = *language ? QStringLiteral(".%1.part").arg(QLatin1String(language))
                                     : QStringLiteral(".part");
    WriteTestFile(parts_ + QLatin1String(name) + suffix, text);
  }
  void Change(const char* name, const QByteArray& text) {
    WriteTestFile(changes_ + QLatin1String(name), text);
  }
  // Parts that show the structure: dates, packages and items in brackets.
  void StructureParts(const char* language = "") {
    Part("date", "<D [[YEAR]]-[[MONTH]]-[[DAY]]>", language);
    Part("dateend", "</D>", language);
    Part("package", "<P [[TITLE]]>", language);
    Part("packageend", "</P>", language);
    Part("item", "<I>", language);
    Part("itemend", "</I>", language);
  }
  std::string Build(const QString& language) {
    const QString out = dir_.path() + QStringLiteral("/out/page.html");
    // The out folder is not created here, so the build has to make it. The check is an EXPECT
    // because an ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(BuildChangeLogFromCommandLine(language, parts_, changes_, out));
    return ReadTestFile(out).toStdString();
  }

  QTemporaryDir dir_;
  QString changes_, parts_;
};

TEST_F(ChangeLogTest, DatesAreWrittenNewestFirstWithTheirPlaceholders) {
  Part("begin", "<html>");
  Part("end", "</html>");
  Part("date", "[[DAY2]].[[MONTH2]].[[YEAR]] [[DAY]]/[[MONTH]];");
  // The dates stand oldest first in the file and come out reversed. Days 3 and 20 show that they
  // compare as numbers: as text, "3" would rank above "20" and come first. With no item or package
  // parts written, the item texts stand bare.
  Change("a.chg",
         "$DATE 2014 12 1\n$ITEM\nold\n"
         "$DATE 2015 1 3\n$ITEM\nmid\n"
         "$DATE 2015 1 20\n$ITEM\nnew\n");
  EXPECT_EQ(Build(QString()),
            "\xEF\xBB\xBF<html>"
            "20.01.2015 20/1;new03.01.2015 3/1;mid01.12.2014 1/12;old</html>");
}

TEST_F(ChangeLogTest, PlaceholderSyntax) {
  struct Case {
    const char* part;
    const char* written;
  } cases[] = {
      {"a[[YEAR", "a[[YEAR"},   // no closing brackets: the rest as it stands
      {"x[[]]y", "xy"},         // empty name
      {"[[FOO]]z", "z"},        // unknown name
      {"[[year]]", ""},         // names are case-sensitive
      {"\xEF\xBB\xBFq", "q"},   // the part's own byte-order mark is skipped
      {"[[TITLE]]", ""},        // outside a package
  };
  // An empty change file adds nothing, so the page is just the byte-order mark and the begin part.
  Change("a.chg", "");
  for (const Case& c : cases) {
    Part("begin", c.part);
    EXPECT_EQ(Build(QString()), std::string("\xEF\xBB\xBF") + c.written) << c.part;
  }
}

TEST_F(ChangeLogTest, EntriesOfOneDateAndTitleGatherAcrossFiles) {
  StructureParts();
  // The second item keeps its inner line break but loses the last one. The item from b.chg joins
  // the same date and package, after those of a.chg.
  Change("a.chg", "$TITLE\nZPX\n$DATE 2015 3 7\n$ITEM\none\n$ITEM\ntwo\nlines\n");
  Change("b.chg", "$TITLE\nZPX\n$DATE 2015 3 7\n$ITEM\nthree\n");
  EXPECT_EQ(Build(QString()),
            "\xEF\xBB\xBF<D 2015-3-7><P ZPX><I>one</I><I>two\nlines</I><I>three</I></P></D>");
}

TEST_F(ChangeLogTest, TitlesSortByOrderThenText) {
  StructureParts();
  // The three titles without $ORDER come out as Alpha, Beta, Zeta, the reverse of the file. The
  // one after $ORDER precedes them all, although its text would sort between Beta and Zeta.
  Change("a.chg",
         "$TITLE\nZeta\n$DATE 1 1 1\n$ITEM\nz\n"
         "$TITLE\nBeta\n$DATE 1 1 1\n$ITEM\nb\n"
         "$TITLE\nAlpha\n$DATE 1 1 1\n$ITEM\na\n"
         "$ORDER 1 0\n$TITLE\nLast by text\n$DATE 1 1 1\n$ITEM\nfirst\n");
  EXPECT_EQ(Build(QString()),
            "\xEF\xBB\xBF<D 1-1-1><P Last by text><I>first</I></P><P Alpha><I>a</I></P>"
            "<P Beta><I>b</I></P><P Zeta><I>z</I></P></D>");
}

TEST_F(ChangeLogTest, AltTitleHoldsUntilTheNextDate) {
  StructureParts();
  // Item o1 goes under Other. The second $DATE brings Main back without a new $TITLE, and as it
  // names the same date, m2 lands beside m1.
  Change("a.chg",
         "$TITLE\nMain\n$DATE 2 2 2\n$ITEM\nm1\n"
         "$ALTTITLE\nOther\n$ITEM\no1\n"
         "$DATE 2 2 2\n$ITEM\nm2\n");
  EXPECT_EQ(Build(QString()),
            "\xEF\xBB\xBF<D 2-2-2><P Main><I>m1</I><I>m2</I></P><P Other><I>o1</I></P></D>");
}

TEST_F(ChangeLogTest, LanguageFilterOfTheCommandLineBuild) {
  StructureParts();
  StructureParts("EN");
  // The title T is given both for EN and without a language, so either build has a title that
  // passes its filter. The tag's letter case does not matter: "$ITEM en" passes for EN.
  Change("a.chg",
         "$TITLE RU\nRU title\n$TITLE EN\nT\n$TITLE\nT\n$DATE 3 3 3\n"
         "$ITEM RU\nru text\n$ITEM EN\nen text\n$ITEM\nplain\n$ITEM en\nen lower\n"
         "# a comment line\n$NEW\nignored after NEW\n");
  EXPECT_EQ(Build(QStringLiteral("EN")),
            "\xEF\xBB\xBF<D 3-3-3><P T><I>en text</I><I>en lower</I></P></D>");
  // An empty language is a filter too: only the entries without a tag pass, not all of them.
  EXPECT_EQ(Build(QString()), "\xEF\xBB\xBF<D 3-3-3><P T><I>plain</I></P></D>");
  // A language's parts never fall back to the plain ones.
  EXPECT_EQ(Build(QStringLiteral("RU")), "\xEF\xBB\xBFru text");
}

TEST_F(ChangeLogTest, OldFilesFollowChangeFilesAndOtherFilesAreIgnored) {
  StructureParts();
  // By name a.old would come before b.chg, yet its item is written second. Neither file sets a
  // title, so the package opens with an empty one.
  Change("a.old", "$DATE 1 1 1\n$ITEM\nfrom old\n");
  Change("b.chg", "$DATE 1 1 1\n$ITEM\nfrom chg\n");
  Change("c.txt", "$DATE 1 1 1\n$ITEM\nnever\n");
  EXPECT_EQ(Build(QString()),
            "\xEF\xBB\xBF<D 1-1-1><P ><I>from chg</I><I>from old</I></P></D>");
}

TEST_F(ChangeLogTest, TruncatedSelectsTheTruncEndPartWhenItExists) {
  Part("end", "E");
  // With no truncend part yet, the truncated log still closes with the ordinary end part. The
  // second build reads the same change file and finds truncend, which then replaces end rather
  // than adding to it.
  Change("a.chg", "$DATE 1 1 1\n$ITEM\nx\n$TRUNCATED\n");
  EXPECT_EQ(Build(QString()), "\xEF\xBB\xBFxE");
  Part("truncend", "T");
  EXPECT_EQ(Build(QString()), "\xEF\xBB\xBFxT");
}

TEST_F(ChangeLogTest, CommandLineBuildNeedsChangeFolderAndOutput) {
  const QString out = dir_.path() + QStringLiteral("/o.html");
  EXPECT_FALSE(BuildChangeLogFromCommandLine(QString(), parts_, QString(), out));
  EXPECT_FALSE(BuildChangeLogFromCommandLine(QString(), parts_, changes_, QString()));
  // A refused call must not leave an output file behind.
  EXPECT_FALSE(QFileInfo::exists(out));
  // A page replaces an older one and leaves no temporary file.
  WriteTestFile(out, "old page");
  EXPECT_TRUE(BuildChangeLogFromCommandLine(QString(), parts_, changes_, out));
  // An empty change folder is no failure: the page is written with the byte-order mark alone.
  EXPECT_EQ(ReadTestFile(out), QByteArray("\xEF\xBB\xBF"));
  EXPECT_FALSE(QFileInfo::exists(out + QStringLiteral(".temp")));
}

TEST_F(ChangeLogTest, MenuPageIsRebuiltOnlyWhenAChangeFileIsNewer) {
  // Both paths are shared by the whole program, so they are kept here and put back in the last
  // lines. They must point into the temporary folder before the source folder is asked for,
  // because the test creates that folder and writes to it.
  const TDualString savedProgram = ProgramFolderPath;
  const TDualString savedSettings = SettingsFolderPath;
  ProgramFolderPath.SetUnicode(dir_.path() + QStringLiteral("/prog/"));
  SettingsFolderPath.SetUnicode(dir_.path() + QStringLiteral("/ini/"));
  const QString source = ChangeLogSourceFolder();
  const QString partsFolder = dir_.path() + QStringLiteral("/prog/Install/LogParts/");
  QDir().mkpath(source);
  QDir().mkpath(partsFolder);
  WriteTestFile(partsFolder + QStringLiteral("item.EN.part"), "*");
  WriteTestFile(source + QStringLiteral("zpx.EN.chg"), "$DATE 1 1 1\n$ITEM EN\none\n");
  // This file's item must not show up in the EN page.
  WriteTestFile(source + QStringLiteral("zpx.Default.chg"), "$DATE 1 1 1\n$ITEM\nother\n");

  const QString page = BuildChangeLog(QStringLiteral("EN"));
  EXPECT_EQ(page, dir_.path() + QStringLiteral("/ini/Install/ChangeLog/changelog.EN.html"));
  // The menu's build reads only its language's files and does not filter.
  EXPECT_EQ(ReadTestFile(page), QByteArray("\xEF\xBB\xBF*one"));
  EXPECT_FALSE(ChangeLogNeedsRebuild(QStringLiteral("EN"), page));

  // A newer part file does not count; a newer change file does.
  QFile pageFile(page);
  ASSERT_TRUE(pageFile.open(QIODevice::ReadWrite));
  // The times are set by hand, 100 seconds back, so the comparison does not hang on the clock or
  // on how finely the file system stores times. The page gets this moment, and the change file is
  // then put 10 seconds before it and 10 seconds after it.
  const QDateTime past = QDateTime::currentDateTime().addSecs(-100);
  pageFile.setFileTime(past, QFileDevice::FileModificationTime);
  pageFile.close();
  QFile change(source + QStringLiteral("zpx.EN.chg"));
  // A file's time can be set only while it is open, and ReadWrite keeps the contents.
  ASSERT_TRUE(change.open(QIODevice::ReadWrite));
  change.setFileTime(past.addSecs(-10), QFileDevice::FileModificationTime);
  change.close();
  // The Default change file still has its fresh time, newer than the page, and does not count for
  // EN.
  EXPECT_FALSE(ChangeLogNeedsRebuild(QStringLiteral("EN"), page));
  ASSERT_TRUE(change.open(QIODevice::ReadWrite));
  change.setFileTime(past.addSecs(10), QFileDevice::FileModificationTime);
  change.close();
  EXPECT_TRUE(ChangeLogNeedsRebuild(QStringLiteral("EN"), page));
  // A page that does not exist needs building.
  EXPECT_TRUE(ChangeLogNeedsRebuild(QStringLiteral("EN"), page + QStringLiteral("x")));
  // Without a language the name has no language part, nor a spare dot.
  EXPECT_EQ(ChangeLogFileName(QString()),
            dir_.path() + QStringLiteral("/ini/Install/ChangeLog/changelog.html"));

  ProgramFolderPath = savedProgram;
  SettingsFolderPath = savedSettings;
}

}  // namespace
