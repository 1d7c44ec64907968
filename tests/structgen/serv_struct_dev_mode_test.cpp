#include <gtest/gtest.h>

#include <QDir>

#include "struct_gen_test_support.h"
#include "structgen/serv_struct_dev_mode.h"
#include "structgen/serv_struct_offsets_check.h"

namespace {

const QByteArray kDevModeDefinition =
    "action define \"// @NAME@ begin\" \"// @NAME@ end\"\n"
    "file recs.h define\n"
    "struct A\nfield int x\n";
const QByteArray kRecs = "// A begin\n// A end\n";

class ServStructDevMode : public ::testing::Test {
 protected:
  void SetUp() override {
    QDir().mkpath(folder_.Path(QStringLiteral("src")));
    folder_.Write(QStringLiteral("src/StructDef.txt"), kDevModeDefinition, 10);
    folder_.Write(QStringLiteral("src/recs.h"), kRecs, 5);
  }
  QString Offsets() const { return QStringLiteral("src/Offsets.") + ServStructPlatformName(); }

  TGenFolder folder_;
  TBoxRecorder boxes_;
};

TEST_F(ServStructDevMode, WithoutTheSettingOrAFolderNothingIsTouched) {
  EXPECT_FALSE(RunServStructDevMode(false, QStringLiteral("src"), folder_.Folder()));
  EXPECT_FALSE(RunServStructDevMode(true, QString(), folder_.Folder()));
  EXPECT_EQ(folder_.Read(QStringLiteral("src/recs.h")), kRecs);
  EXPECT_FALSE(folder_.Exists(Offsets()));
  EXPECT_TRUE(boxes_.Boxes().empty());
}

// A regeneration drops the offsets file (the next start records the new
// build); a start with nothing to regenerate records the offsets, and the
// start after that finds them all and lets the program start.
TEST_F(ServStructDevMode, RegenerationAndTheOffsetsCheckEachEndTheProgramWhenTheyWrite) {
  folder_.Write(Offsets(), "stale", 0);
  EXPECT_TRUE(RunServStructDevMode(true, QStringLiteral("src"), folder_.Folder()));
  EXPECT_TRUE(folder_.Read(QStringLiteral("src/recs.h")).contains("{ int x;"));
  EXPECT_FALSE(folder_.Exists(Offsets()));

  EXPECT_TRUE(RunServStructDevMode(true, folder_.Path(QStringLiteral("src")), QStringLiteral("/")));
  EXPECT_TRUE(boxes_.Boxes().back().Text.starts_with("Created:\nZPX_BLOCKDATA::*"));
  EXPECT_TRUE(folder_.Exists(Offsets()));

  boxes_.Boxes().clear();
  EXPECT_FALSE(RunServStructDevMode(true, QStringLiteral("src/"), folder_.Folder()));
  EXPECT_TRUE(boxes_.Boxes().empty());
}

}  // namespace
