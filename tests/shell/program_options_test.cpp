/*
 * Checks how the start-up options are put together from defaults, the settings file and an
 * override file beside it. Each loading test uses paths in a temporary directory, loads through
 * TAppIniFile and compares the resulting options. The override wins for the keys it holds, while
 * EnableStart also depends on EnableCalc and on the value it had before loading.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "foundation/app_ini_file.h"
#include "shell/program_options.h"
#include "shell_test_files.h"

namespace {

class ProgramOptionsTest : public ::testing::Test {
 protected:
  // Options read from Zpx.ini (and Zpx.mod when given), starting from the
  // defaults, with "/norun" when asked.
  TProgramOptions Load(const QByteArray& ini, const QByteArray* mod, bool noRun = false) {
    WriteTestFile(Ini(), ini);
    // A test may load several times in the same directory, so the override of the previous case
    // has to go or it would still apply.
    QFile::remove(dir_.filePath("Zpx.mod"));
    if (mod) WriteTestFile(dir_.filePath("Zpx.mod"), *mod);
    TProgramOptions options;
    // This has to be set before loading, because an EnableStart key in the file may turn it on
    // again.
    if (noRun) options.EnableStart = false;
    TAppIniFile file;
    file.OpenFile(Ini(), false);
    options.Load(file);
    file.Close(false);
    return options;
  }
  QString Ini() const { return dir_.filePath("Zpx.ini"); }
  QTemporaryDir dir_;
};

TEST_F(ProgramOptionsTest, DefaultsWithoutFiles) {
  TProgramOptions options;
  TAppIniFile file;
  file.OpenFile(dir_.filePath("none/Zpx.ini"), false);
  options.Load(file);
  EXPECT_TRUE(options.RunInterface);
  EXPECT_TRUE(options.EnableEdit);
  EXPECT_TRUE(options.EnableStart);
  EXPECT_FALSE(options.ForceCalc);
  EXPECT_EQ(options.NewWidth, -1);
  EXPECT_EQ(options.MouseWheelZoomPercent, 15);
  EXPECT_TRUE(options.CloseWithLastWindow);
  EXPECT_TRUE(options.OpenSysWinOnExtInOutCreation);
}

TEST_F(ProgramOptionsTest, OverrideFileWinsKeyByKey) {
  const QByteArray mod = "[MainWindow]\nEnableEdit=0\nHideRunInterface=0\n[Other]\nEnableCalc=0\n";
  const TProgramOptions options =
      Load("[MainWindow]\nEnableEdit=1\nHideRunInterface=1\nForceCalc=1\nBringToFrontMode=2\n"
           "MouseWheelZoomPercent=40\n",
           &mod);
  EXPECT_FALSE(options.EnableEdit);
  EXPECT_TRUE(options.RunInterface);  // "HideRunInterface=0" in the override shows it again
  EXPECT_TRUE(options.EnableCalc);    // other sections of the override are not read
  EXPECT_TRUE(options.ForceCalc);
  EXPECT_EQ(options.BringToFrontMode, 2);
  // The override does not name this key, so the 40 from the settings file stays and does not fall
  // back to the default 15.
  EXPECT_EQ(options.MouseWheelZoomPercent, 40);
  // The override file is never written.
  EXPECT_EQ(ReadTestFile(dir_.filePath("Zpx.mod")), mod);
}

TEST_F(ProgramOptionsTest, EnableStartFollowsEnableCalcAndNoRun) {
  const QByteArray calcOffInMod = "[MainWindow]\nEnableCalc=0\nEnableStart=1\n";
  // EnableCalc=0 in either file forces EnableStart off, even when its own key is 1. Otherwise the
  // key decides, also over "/norun", and without a key the value from before the load stays.
  const struct {
    const char* Name;
    QByteArray Ini;
    const QByteArray* Mod;
    bool NoRun;
    bool EnableStart;
  } cases[] = {
      {"calc off in the settings", "[MainWindow]\nEnableCalc=0\nEnableStart=1\n", nullptr, false,
       false},
      {"calc off in the override", "[MainWindow]\nEnableStart=1\n", &calcOffInMod, false, false},
      {"norun, key set", "[MainWindow]\nEnableStart=1\n", nullptr, true, true},
      {"norun, no key", "[MainWindow]\nEnableEdit=1\n", nullptr, true, false},
      {"no norun, no key", "", nullptr, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(Load(c.Ini, c.Mod, c.NoRun).EnableStart, c.EnableStart);
  }
}

TEST(ProgramOptionsPathTest, OverridePathReplacesTheExtension) {
  // The text after the last dot is replaced, so the directory a.b keeps its name. An empty path
  // stays empty and does not become a bare ".mod".
  EXPECT_EQ(OptionsOverridePath(QStringLiteral("/a.b/Zpx.ini")), QStringLiteral("/a.b/Zpx.mod"));
  EXPECT_EQ(OptionsOverridePath(QString()), QString());
}

}  // namespace
