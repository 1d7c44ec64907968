/*
 * Checks which keys a tool bar's placement writes to an ini file and what geometry it gives back.
 * The tests go through real files in a temporary folder: a placement is saved with the bar's
 * present geometry, then the raw text is examined or the file is loaded into a fresh placement.
 * Loading takes fallback values for left, top and width, and RestoredGeometry then turns the
 * loaded state into a geometry.
 */
#include "shell/tool_bar_placement.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "foundation/app_ini_file.h"

namespace {

QString SavedIniText(const QString& path, const TToolBarPlacement& placement,
                     const TToolBarGeometry& now) {
  // Opening for writing truncates, so text from an earlier case at the same path can't satisfy the
  // next one's checks.
  QFile empty(path);
  empty.open(QIODevice::WriteOnly);
  empty.close();
  TAppIniFile ini;
  EXPECT_TRUE(ini.OpenFile(path, false));
  placement.SaveSettings(ini, QStringLiteral("GeneralToolBar"), now);
  EXPECT_TRUE(ini.Close(true));
  QFile file(path);
  file.open(QIODevice::ReadOnly);
  return QString::fromUtf8(file.readAll());
}

TEST(ToolBarPlacement, SavedKeysDependOnFloatingAndFixedWidth) {
  QTemporaryDir dir;
  const QString path = dir.filePath("Zpx.ini");
  struct Case {
    bool floating, fixed, visible;
    bool widthWritten;
  } cases[] = {
      {true, false, true, true},
      {true, true, true, false},
      {false, false, false, false},
  };
  // Width=300 is expected just for the bar that floats without a fixed width; the fixed one and
  // the docked one leave it out.
  for (const Case& c : cases) {
    TToolBarPlacement placement;
    placement.FixedWidth = c.fixed;
    TToolBarGeometry now;
    now.Left = 40;
    now.Top = 33;
    now.Width = 300;
    now.Visible = c.visible;
    now.Floating = c.floating;
    const QString text = SavedIniText(path, placement, now);
    EXPECT_TRUE(text.contains(c.visible ? QStringLiteral("Visible=1") : QStringLiteral("Visible=0")))
        << text.toStdString();
    EXPECT_EQ(text.contains(QStringLiteral("Width=300")), c.widthWritten) << text.toStdString();
    EXPECT_TRUE(text.contains(c.floating ? QStringLiteral("Docked=0") : QStringLiteral("Docked=1")));
  }
}

TEST(ToolBarPlacement, AFloatingBarComesBackFloatingWithItsWidth) {
  QTemporaryDir dir;
  const QString path = dir.filePath("Zpx.ini");
  TToolBarPlacement saved;
  TToolBarGeometry now;
  now.Left = 500;
  now.Top = 200;
  now.Width = 300;
  now.Floating = true;
  // Called for the file it leaves on disk; the returned text isn't needed.
  SavedIniText(path, saved, now);

  for (bool fixed : {false, true}) {
    TAppIniFile ini;
    ASSERT_TRUE(ini.OpenFile(path, false));
    TToolBarPlacement loaded;
    loaded.FixedWidth = fixed;
    // The fallbacks 11, 2 and 185 differ from the saved 500, 200 and 300, so a key that failed to
    // load would show.
    loaded.LoadSettings(ini, QStringLiteral("GeneralToolBar"), 11, 2, 185);
    const TToolBarGeometry g = loaded.RestoredGeometry(185);
    EXPECT_TRUE(g.Floating);
    EXPECT_EQ(g.Left, 500);
    EXPECT_EQ(g.Top, 200);
    // A fixed width wins over the saved one: 185 as passed in, not 300.
    EXPECT_EQ(g.Width, fixed ? 185 : 300);
    ini.Close(false);
  }
}

TEST(ToolBarPlacement, MissingKeysGiveTheDefaultPlace) {
  QTemporaryDir dir;
  const QString path = dir.filePath("Zpx.ini");
  QFile empty(path);
  empty.open(QIODevice::WriteOnly);
  empty.close();
  TAppIniFile ini;
  ASSERT_TRUE(ini.OpenFile(path, false));
  TToolBarPlacement placement;
  placement.LoadSettings(ini, QStringLiteral("RunToolBar"), 11, 33, 150);
  const TToolBarGeometry g = placement.RestoredGeometry(150);
  EXPECT_FALSE(g.Floating);
  EXPECT_TRUE(g.Visible);
  EXPECT_EQ(g.Left, 11);
  EXPECT_EQ(g.Top, 33);
  EXPECT_EQ(g.Width, 150);
}

}  // namespace
