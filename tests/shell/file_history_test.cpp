// The list of recent scheme files: order, letter case, limit and its file.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/native_file_names.h"
#include "shell/file_history.h"
#include "shell_test_files.h"

namespace {

// With limit 3, adding "d" pushes out "a". "B" matches "b" regardless of case and moves to the
// front in its new spelling, while "C" matches the entry already in front, which keeps its old
// spelling "c". A limit of 0 keeps nothing.
TEST(FileHistory, AddKeepsNewestFirstWithoutDuplicates) {
  struct Case {
    QStringList before;
    int32_t limit;
    QString added;
    QStringList after;
  };
  const Case cases[] = {
      {{"c", "b", "a"}, 3, "d", {"d", "c", "b"}},
      {{"c", "b", "a"}, 3, "B", {"B", "c", "a"}},
      {{"c", "b", "a"}, 3, "C", {"c", "b", "a"}},
      {{}, 0, "a", {}},
  };
  for (const Case& c : cases) {
    TFileHistory history;
    history.SetLimit(10);
    // Add puts each name in front, so the list is fed from its end: a, b, c gives c, b, a.
    for (auto it = c.before.rbegin(); it != c.before.rend(); ++it) history.Add(*it);
    history.SetLimit(c.limit);
    history.Add(c.added);
    EXPECT_EQ(history.Names(), c.after) << c.added.toStdString();
  }
}

TEST(FileHistory, LimitDropsTheOldestAndNegativeCountsAsZero) {
  TFileHistory history;
  for (const char* name : {"a", "b", "c", "d"}) history.Add(name);
  EXPECT_TRUE(history.SetLimit(2));
  EXPECT_EQ(history.Names(), QStringList({"d", "c"}));
  // Going from 2 to -5 is stored as 0, which also empties the list.
  EXPECT_TRUE(history.SetLimit(-5));
  EXPECT_EQ(history.Limit(), 0);
  EXPECT_TRUE(history.Names().isEmpty());
}

TEST(FileHistory, FileRoundTripsWithByteOrderMark) {
  QTemporaryDir dir;
  const QString path = dir.path() + "/History.dat";
  TFileHistory history;
  history.Add("/x/a.zpx");
  history.Add(QString::fromUtf8("/x/схема.zpx"));
  ASSERT_TRUE(history.Save(path));
  EXPECT_TRUE(ReadTestFile(path).startsWith("\xEF\xBB\xBF/x/"));
  TFileHistory again;
  again.Load(path);
  EXPECT_EQ(again.Names(), history.Names());
  // Loading replaces the list rather than adding to it, so a missing file leaves it empty.
  again.Load(dir.path() + "/missing.dat");
  EXPECT_TRUE(again.Names().isEmpty());
}

// A name whose bytes are not UTF-8 is kept under its own bytes, so that the
// history opens that very file again.
TEST(FileHistory, ANameThatIsNotUtf8KeepsItsBytes) {
  QTemporaryDir dir;
  const QString path = dir.path() + "/History.dat";
  // Byte E9 followed by a dot is not valid UTF-8, so a plain UTF-8 decode would lose it.
  const QString latin1 = FileNameFromNative(QByteArray("/x/caf\xe9.txt"));
  TFileHistory history;
  history.Add(latin1);
  ASSERT_TRUE(history.Save(path));
  // The raw byte is written unchanged even though the file starts with the UTF-8 mark.
  EXPECT_EQ(ReadTestFile(path), QByteArray("\xEF\xBB\xBF/x/caf\xe9.txt\r\n"));
  TFileHistory again;
  again.Load(path);
  ASSERT_EQ(again.Names().size(), 1);
  EXPECT_EQ(NativeFileName(again.Names().front()), QByteArray("/x/caf\xe9.txt"));
}

}  // namespace
