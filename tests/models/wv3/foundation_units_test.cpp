// The foundation units the library carries: the codec as the library uses
// it, its integer array and its read-only ini file.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "foundation/utf_codec.h"
#include "int_array.h"
#include "library_files.h"
#include "utf8_mem_ini_file.h"
#include "v_list.h"

namespace {

// The file is opened without text mode, so line ends and invalid bytes reach the disk as given.
// ASSERT_TRUE returns from this helper alone: after a failed open the calling test goes on. The
// QFile closes and flushes on leaving scope, so the caller can read the path at once.
void WriteWv3TestFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

}  // namespace

TEST(Wv3Codec, InvalidTextBecomesUnderscore) {
  const char16_t loneHigh[] = {u'a', 0xD83D, 0};
  EXPECT_EQ(WideToUtf8(loneHigh), "a_");
  const char16_t loneLow[] = {0xDE00, u'b', 0};
  EXPECT_EQ(WideToUtf8(loneLow), "_b");
  // The literal is split so that the A is not read as another digit of the hex escape. F0
  // announces four bytes and two are there: the cut sequence becomes one underscore, not one per
  // byte, and the A survives.
  EXPECT_EQ(Utf8BufToUnicode("\xF0\x9F" "A"), QStringLiteral("_A"));
  char out[8] = {};
  // 0x110000 is one past the last code point, 0x10FFFF. The result is the number of bytes written,
  // here the single underscore.
  EXPECT_EQ(EncodeUtf8Char(out, 0x110000), 1);
  EXPECT_EQ(out[0], '_');
  char16_t pair[2] = {};
  // 0x1F600 less 0x10000 is 0xF600; its upper ten bits, 0x3D, go onto 0xD800 and its lower ten,
  // 0x200, onto 0xDC00.
  EXPECT_EQ(EncodeUtf16Char(pair, 0x1F600), 2);
  EXPECT_EQ(pair[0], 0xD83D);
  EXPECT_EQ(pair[1], 0xDE00);
  const char16_t smile[] = {0xD83D, 0xDE00, 0};
  EXPECT_EQ(WideToUtf8(smile), "\xF0\x9F\x98\x80");
}

TEST(Wv3IntArray, ParsesAndWritesLists) {
  // Back is what ToText gives after the parse: plain commas, no plus sign, no empty items. A minus
  // belongs to its number, so "3 -4" is two items. Parsing ends at the first thing that is no
  // number and keeps what came before ("5 x 6" gives 5). 99999999999 does not fit 32 bits and adds
  // nothing.
  struct Case {
    const char* Text;
    const char* Back;
  } const cases[] = {
      {"1, 2,,3 -4", "1,2,3,-4"}, {"", ""},          {"  \t", ""},
      {"+7,", "7"},               {"5 x 6", "5"},    {"-", ""},
      {"1,2;3", "1,2"},           {"99999999999", ""},
      // Commas and blanks part the numbers in any mix.
      {"10 ,20", "10,20"},        {"10 , 20", "10,20"}, {"10\t,\t20 , ,30 ", "10,20,30"},
      {"10 ,x", "10"},
  };
  for (const Case& c : cases) {
    wv3::TIntArray list;
    list.Add(42);  // parsing starts from an empty list
    list.ParseList(QString::fromUtf8(c.Text));
    EXPECT_EQ(list.ToText(), QString::fromUtf8(c.Back)) << c.Text;
  }
  wv3::TIntArray list;
  list.ParseList(QStringLiteral("1, 2,,3 -4"));
  // Fatal, because the next line reads Items[3] directly.
  ASSERT_EQ(list.Count, 4);
  EXPECT_EQ(list.Items[3], -4);
}

TEST(Wv3IntArray, SetAtBeyondTheEndFillsTheGapWithNoReceiver) {
  wv3::TIntArray list;
  list.Add(7);
  // The count goes from 1 to 5: places 1 to 3 get -1 and place 4 gets the 9.
  list.SetAt(4, 9);  // beyond the capacity: grows
  ASSERT_EQ(list.Count, 5);
  EXPECT_EQ(list.ToText(), QStringLiteral("7,-1,-1,-1,9"));
  list.SetAt(1, 3);  // inside: overwritten, the count stays
  // A negative place is ignored: the list below shows the 3 and no trace of the 5.
  list.SetAt(-1, 5);
  EXPECT_EQ(list.ToText(), QStringLiteral("7,3,-1,-1,9"));
  // The gap is filled even without growth: place 5 gets -1, not whatever the spare capacity held.
  list.SetAt(6, 2);  // within the capacity, past the end
  EXPECT_EQ(list.ToText(), QStringLiteral("7,3,-1,-1,9,-1,2"));
}

TEST(Wv3IntArray, AddUniqueAndClear) {
  wv3::TIntArray list;
  EXPECT_TRUE(list.AddUnique(3));
  EXPECT_FALSE(list.AddUnique(3));
  // -1, which SetAt uses as filler, is an ordinary value here.
  EXPECT_TRUE(list.AddUnique(-1));
  EXPECT_EQ(list.ToText(), QStringLiteral("3,-1"));
  list.Clear();
  EXPECT_EQ(list.Count, 0);
  EXPECT_EQ(list.Capacity, 0);
  EXPECT_EQ(list.Items, nullptr);
  list.Add(8);  // usable again
  EXPECT_EQ(list.ToText(), QStringLiteral("8"));
}

TEST(Wv3IniFile, SectionsKeysAndOrdinaryBracketLines) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("a.ini"));
  // The text mixes a key before any section, padded blanks, an empty line and two bracket lines
  // that open no section, "[]" and "[y".
  WriteWv3TestFile(path,
                   "lost=1\n"
                   "[x]\n"
                   "  Key = v1 \n"
                   "[]\n"
                   "[y\n"
                   "\n"
                   "other=2=3\n"
                   "[Second]\n"
                   "KEY=second\n");
  wv3::TUTF8MemIniFile ini;
  EXPECT_TRUE(ini.LoadFromFile(path));
  EXPECT_EQ(ini.SectionCount(), 2);
  int index = -1;
  const QStringList* x = ini.FindSection(QStringLiteral("X"), &index);
  ASSERT_NE(x, nullptr);
  EXPECT_EQ(index, 0);
  // Lines are kept trimmed and the empty one is gone, while "[]" and "[y" stay as plain lines of
  // [x].
  EXPECT_EQ(*x, (QStringList{QStringLiteral("Key = v1"), QStringLiteral("[]"),
                             QStringLiteral("[y"), QStringLiteral("other=2=3")}));
  QString value;
  EXPECT_TRUE(ini.ReadValue(QStringLiteral("x"), QStringLiteral("KEY"), &value));
  // The value starts right after the equals sign, so its leading blank stays; the trailing one
  // went when the line was trimmed.
  EXPECT_EQ(value, QStringLiteral(" v1"));
  EXPECT_TRUE(ini.ReadValue(QStringLiteral("x"), QStringLiteral("other"), &value));
  // The first equals sign parts key and value; later ones belong to the value.
  EXPECT_EQ(value, QStringLiteral("2=3"));
  EXPECT_FALSE(ini.ReadValue(QStringLiteral("x"), QStringLiteral("lost"), &value));
  // A failed read empties the value, which still held "2=3".
  EXPECT_TRUE(value.isEmpty());
  EXPECT_FALSE(ini.ReadValue(QStringLiteral("none"), QStringLiteral("Key"), &value));
  EXPECT_EQ(ini.FindSection(QStringLiteral("none"), &index), nullptr);
  EXPECT_EQ(index, -1);
  EXPECT_TRUE(ini.ReadValue(QStringLiteral("second"), QStringLiteral("key"), &value));
  EXPECT_EQ(value, QStringLiteral("second"));
  EXPECT_TRUE(ini.ReadBool(QStringLiteral("none"), QStringLiteral("k"), true));
  EXPECT_FALSE(ini.ReadBool(QStringLiteral("none"), QStringLiteral("k"), false));
}

TEST(Wv3IniFile, MissingFileAndLegacyCodePage) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  wv3::TUTF8MemIniFile ini;
  EXPECT_TRUE(ini.LoadFromFile(dir.filePath(QStringLiteral("none.ini"))));
  EXPECT_EQ(ini.SectionCount(), 0);
  EXPECT_TRUE(ini.LoadFromFile(QString()));
  // Windows-1251 bytes, not UTF-8: still read.
  const QString path = dir.filePath(QStringLiteral("old.ini"));
  WriteWv3TestFile(path, "[Main]\nName=\xCF\xF0\xE8\xE2\xE5\xF2\n");
  EXPECT_TRUE(ini.LoadFromFile(path));
  QString value;
  EXPECT_TRUE(ini.ReadValue(QStringLiteral("Main"), QStringLiteral("Name"), &value));
  EXPECT_FALSE(value.isEmpty());
  // U+FFFD would show that the bytes were decoded as UTF-8 and replaced. The exact text is not
  // compared.
  EXPECT_FALSE(value.contains(QChar(0xFFFD)));
}

TEST(Wv3Files, LoadUtf8LinesStrictAndLenient) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // The old line has to go even when there is no file to read; a missing file counts as success,
  // strict or not.
  QStringList lines{QStringLiteral("stale")};
  EXPECT_TRUE(wv3::LoadUtf8Lines(&lines, dir.filePath(QStringLiteral("none")), true));
  EXPECT_TRUE(lines.isEmpty());
  const QString good = dir.filePath(QStringLiteral("good.txt"));
  // A byte order mark, both kinds of line end, an empty line and a last line without an end: the
  // mark is dropped and the empty line is kept.
  WriteWv3TestFile(good, "\xEF\xBB\xBFone\r\ntwo\n\nthree");
  EXPECT_TRUE(wv3::LoadUtf8Lines(&lines, good, true));
  EXPECT_EQ(lines, (QStringList{QStringLiteral("one"), QStringLiteral("two"), QString(),
                                QStringLiteral("three")}));
  const QString legacy = dir.filePath(QStringLiteral("legacy.txt"));
  WriteWv3TestFile(legacy, "a\xFF\n");
  // 0xFF cannot occur in UTF-8, so the strict load reports failure, yet it still delivers the
  // line.
  EXPECT_FALSE(wv3::LoadUtf8Lines(&lines, legacy, true));
  EXPECT_EQ(lines.size(), 1);
  EXPECT_TRUE(wv3::LoadUtf8Lines(&lines, legacy, false));
  EXPECT_EQ(lines.size(), 1);
}

TEST(Wv3PointerList, AddsGrowsAndFinds) {
  wv3::TVList list;
  // The list stores addresses and the numbers are never read, so they need no values. The entries
  // from 30 up are never added, which makes 35 a sure miss.
  int values[40];
  bool added = false;
  EXPECT_EQ(list.Add(&values[0], false, &added), 0);
  EXPECT_TRUE(added);
  EXPECT_EQ(list.Capacity, 10);  // the minimum growth
  EXPECT_EQ(list.Add(&values[0], true, &added), 0);
  EXPECT_FALSE(added);
  EXPECT_EQ(list.Add(&values[0]), 1);  // a repeat unless asked otherwise
  // Two entries for the first address and 29 more make 31, so the address of values[29] sits at
  // 30.
  for (int i = 1; i < 30; ++i) list.Add(&values[i]);
  EXPECT_EQ(list.Count, 31);
  EXPECT_EQ(list.IndexOf(&values[29]), 30);
  EXPECT_EQ(list.IndexOf(&values[35]), -1);
  list.Clear();
  EXPECT_EQ(list.Count, 0);
  EXPECT_EQ(list.Capacity, 0);
  // A null pointer is stored like any other entry.
  EXPECT_EQ(list.Add(nullptr), 0);
}

TEST(Wv3PointerList, GrowthIsHalfTheCountWithinItsBounds) {
  wv3::TVList list(10, 500);
  int value = 0;
  // The exact capacity makes the 101st Add the one that grows: half of 100 is 50, giving 150. At
  // 2000 the half, 1000, is cut to the maximum of 500, giving 2500.
  list.SetCapacity(100);
  for (int i = 0; i < 100; ++i) list.Add(&value);
  list.Add(&value);
  EXPECT_EQ(list.Capacity, 150);
  list.SetCapacity(2000);
  while (list.Count < 2000) list.Add(&value);
  list.Add(&value);
  EXPECT_EQ(list.Capacity, 2500);  // at most the maximum growth
  list.SetCapacity(5);              // never below the count
  EXPECT_EQ(list.Capacity, list.Count);
}

TEST(Wv3Files, SplitAtCharSet) {
  // The split is at the first character found in Set, which goes to neither part. Without a match
  // the whole text is Before and After is empty.
  struct Case {
    const char* Text;
    const char* Set;
    const char* Before;
    const char* After;
  } const cases[] = {
      {"a=b=c", "=", "a", "b=c"}, {"abc", "=;", "abc", ""}, {";x", "=;", "", "x"},
      {"", "=", "", ""},          {"k: v", ":=", "k", " v"}, {"ä=ö", "=", "ä", "ö"},
  };
  for (const Case& c : cases) {
    const auto [before, after] = wv3::SplitAtCharSet(c.Text, c.Set);
    EXPECT_EQ(before, c.Before) << c.Text;
    EXPECT_EQ(after, c.After) << c.Text;
  }
}
