/*
 * Lays out a small tree in a temporary folder and asks for its paths in other spellings, checking
 * both the verdict and the path handed back. The tree holds two names that differ only in case, so
 * the tests need a case-sensitive file system.
 */
#include "tools/common/path_case.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class PathCase : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(QDir().mkpath(root_ + "/opt/zpx/Bin"));
    Touch("/opt/zpx/Bin/foo.dll");
    Touch("/opt/zpx/Bin/Twin.txt");
    Touch("/opt/zpx/Bin/TWIN.txt");
  }
  void Touch(const QString& name) {
    QFile f(root_ + name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  QTemporaryDir dir_;
  // Declared after dir_, because members are initialised in that order and this one reads its
  // path.
  const QString root_ = dir_.path();
};

// The path is filled in even when the search fails: parts matched before the failure get their
// spelling on disk and the rest stays as asked. In /OPT/NONE/BIN/FOO.DLL only /OPT becomes /opt.
TEST_F(PathCase, ResolvesEveryComponent) {
  struct TCase {
    const char* Asked;
    TPathCaseMatch Match;
    const char* Found;
  } cases[] = {
      {"/OPT/ZPX/BIN/FOO.DLL", TPathCaseMatch::Resolved, "/opt/zpx/Bin/foo.dll"},
      {"/opt/zpx/Bin/foo.dll", TPathCaseMatch::Exact, "/opt/zpx/Bin/foo.dll"},
      {"/Opt/Zpx/bin/", TPathCaseMatch::Resolved, "/opt/zpx/Bin/"},
      {"/OPT/ZPX/BIN/BAR.DLL", TPathCaseMatch::Missing, "/opt/zpx/Bin/BAR.DLL"},
      {"/OPT/NONE/BIN/FOO.DLL", TPathCaseMatch::Missing, "/opt/NONE/BIN/FOO.DLL"},
      {"/OPT/ZPX/BIN/twin.TXT", TPathCaseMatch::Ambiguous, "/opt/zpx/Bin/twin.TXT"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Asked);
    QString found;
    EXPECT_EQ(ResolvePathCase(root_ + QString::fromUtf8(c.Asked), &found), c.Match);
    EXPECT_EQ(found, root_ + QString::fromUtf8(c.Found));
  }
}

TEST_F(PathCase, ExactSpellingWinsUnlessUniquenessIsRequired) {
  QString found;
  EXPECT_EQ(ResolvePathCase(root_ + "/opt/zpx/Bin/TWIN.txt", &found), TPathCaseMatch::Exact);
  EXPECT_EQ(found, root_ + "/opt/zpx/Bin/TWIN.txt");
  // TWIN.txt exists exactly as spelled, yet Twin.txt beside it makes the answer Ambiguous under
  // this policy.
  EXPECT_EQ(ResolvePathCase(root_ + "/opt/zpx/Bin/TWIN.txt", &found,
                            TPathCasePolicy::RequireUnique),
            TPathCaseMatch::Ambiguous);
  EXPECT_EQ(ResolvePathCase(root_ + "/OPT/ZPX/BIN/FOO.DLL", &found,
                            TPathCasePolicy::RequireUnique),
            TPathCaseMatch::Resolved);
  EXPECT_EQ(found, root_ + "/opt/zpx/Bin/foo.dll");
}

}  // namespace
