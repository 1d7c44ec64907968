// The picture editor's setup dialog.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QIcon>
#include <QImage>
#include <QPalette>
#include <QPixmap>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

#include <vector>

#include "foundation/shell_services.h"
#include "pictures/auto_workspace.h"
#include "pictures/graph_box.h"
#include "pictures/graph_container.h"
#include "picture_editor/ui/graph_setup_win.h"
#include "tests/pictures_ui/picture_dialog_events.h"

namespace {

// Runs the editor's setup dialog without an editor around it. A test fills a TPicEditSetup, builds
// TGraphSetupWin on it, types and clicks through the PicDlg helpers, then reads the dialog's
// fields or the setup back. Values move from the setup into the fields when the dialog is built
// and return on OK, so checks on the setup come after the closing click. The dialog writes into
// the caller's setup, which therefore is declared before it and outlives it.
struct SetupRun {
  TPicEditSetup setup;
  // Keeps every number passed to the dialog's callback, so a test can check how often it ran as
  // well as with what.
  std::vector<int32_t> capacityCalls;
};

TEST(GraphSetupWinTest, ShowsTheEditorValuesAndWritesThemOnOk) {
  SetupRun run;
  run.setup.GridDx = 8;
  run.setup.ShowGrid = true;
  run.setup.AreaWidth = 900;
  // The 20 is the current number of undo levels and shows up in Edit5; the lambda is called when
  // OK finds that number changed.
  TGraphSetupWin form(nullptr, run.setup, nullptr, 20,
                      [&](int32_t n) { run.capacityCalls.push_back(n); });
  form.show();
  EXPECT_EQ(form.Edit1->text(), "8");
  EXPECT_EQ(form.UpDown1->value(), 8);
  EXPECT_EQ(form.Edit3->text(), "900");
  EXPECT_EQ(form.Edit5->text(), "20");
  EXPECT_TRUE(form.CB_ShowGrid->isChecked());
  EXPECT_TRUE(form.CB_ShowAxes->isChecked());
  EXPECT_EQ(form.Label12->text(), form.L_pixels->text());

  PicDlgType(form.Edit2, "25");
  // One click flips a box from its starting state, so snapping, off at first, must end as true,
  // and the centres, on at first, as false.
  PicDlgClick(form.CB_SnapToGrid);
  PicDlgClick(form.CB_ShowCenters);
  PicDlgType(form.Edit4, "1200", false);  // never left: OK still takes it
  {
    // The block limits the prepared colour answer to this one click.
    TPicDlgColorAnswer green(0x00FF00);
    PicDlgClick(form.BitBtn2);
  }
  PicDlgClick(form.Button2);
  EXPECT_EQ(form.result(), 1);
  EXPECT_EQ(run.setup.GridDx, 8);
  EXPECT_EQ(run.setup.GridDy, 25);
  EXPECT_TRUE(run.setup.SnapToGrid);
  EXPECT_FALSE(run.setup.ShowCenters);
  // The width was shown but not edited, so OK writes back the same 900.
  EXPECT_EQ(run.setup.AreaWidth, 900);
  EXPECT_EQ(run.setup.AreaHeight, 1200);
  EXPECT_EQ(run.setup.BackgroundColor, 0x00FF00u);
  EXPECT_TRUE(run.capacityCalls.empty());  // the undo levels were not changed
}

// The editor's default background is the system window colour, a raw
// 0xFF000005: its swatch shows the palette's window colour, never RGB 5,0,0.
TEST(GraphSetupWinTest, ASystemColourShowsOnItsButtonAsThePaletteDrawsIt) {
  SetupRun run;
  ASSERT_EQ(run.setup.BackgroundColor, 0xFF000005u);
  run.setup.GridColor = 0xFF00000F;  // button face
  TGraphSetupWin form(nullptr, run.setup, nullptr, 20, [](int32_t) {});
  form.show();
  const QPalette palette = QApplication::palette();
  const auto swatch = [](QPushButton* button) {
    // Reads one pixel inside the coloured part of the button's icon, at the size the button really
    // uses.
    return button->icon().pixmap(button->iconSize()).toImage().pixelColor(15, 6);
  };
  // The system window colour is the ground of text fields, which Qt calls Base; QPalette::Window
  // is a different role.
  EXPECT_EQ(swatch(form.BitBtn2).rgb(), palette.color(QPalette::Base).rgb());
  EXPECT_NE(swatch(form.BitBtn2), QColor(5, 0, 0));
  EXPECT_EQ(swatch(form.BitBtn1).rgb(), palette.color(QPalette::Button).rgb());
  PicDlgClick(form.Button2);
  EXPECT_EQ(run.setup.BackgroundColor, 0xFF000005u);  // kept as the system colour
}

// The grid steps' unit stands right after their step buttons, before the
// grid's colour button and switches.
TEST(GraphSetupWinTest, TheGridStepsUnitFollowsItsField) {
  SetupRun run;
  TGraphSetupWin form(nullptr, run.setup, nullptr, 20, [](int32_t) {});
  form.show();
  // Positions are mapped to the window because x() counts from a widget's own parent, and these
  // widgets need not share one.
  const auto left = [](QWidget* w) { return w->mapTo(w->window(), QPoint(0, 0)).x(); };
  for (QLabel* unit : {form.Label3, form.Label9}) {
    EXPECT_GT(left(unit), left(form.UpDown1));
    EXPECT_LT(left(unit), left(form.BitBtn1));
    EXPECT_LT(left(unit), left(form.CB_ShowGrid));
  }
}

TEST(GraphSetupWinTest, ChangingTheUndoLevelsEvenUpwardResetsTheHistory) {
  // The dialog starts at 20 levels, so 35 raises the number while 5 and 0 lower it.
  for (const char* levels : {"35", "5", "0"}) {
    SetupRun run;
    TGraphSetupWin form(nullptr, run.setup, nullptr, 20,
                        [&](int32_t n) { run.capacityCalls.push_back(n); });
    form.PageControl1->setCurrentWidget(form.Tab_Undo);
    PicDlgType(form.Edit5, QString::fromUtf8(levels));
    PicDlgClick(form.Button2);
    // Comparing the whole vector demands exactly one call besides the right number.
    EXPECT_EQ(run.capacityCalls, (std::vector<int32_t>{atoi(levels)})) << levels;
  }
}

TEST(GraphSetupWinTest, NumberFieldsAreCleanedWhenLeft) {
  // A grid step may not be zero or empty and falls back to 1, while an area size may be both. The
  // first run of digits is what counts: "-7" gives 7, "12,7" gives 12 and "x3y" gives 3.
  const struct {
    const char* typed;
    const char* grid;
    const char* area;
  } cases[] = {{"0", "1", "0"}, {"", "1", ""}, {"-7", "7", "7"}, {"12,7", "12", "12"},
               {"x3y", "3", "3"}};
  for (const auto& c : cases) {
    SetupRun run;
    TGraphSetupWin form(nullptr, run.setup, nullptr, 20, nullptr);
    // PicDlgType also leaves the field unless its last argument is false, and leaving is what
    // starts the cleaning.
    PicDlgType(form.Edit1, QString::fromUtf8(c.typed));
    PicDlgType(form.Edit3, QString::fromUtf8(c.typed));
    EXPECT_EQ(form.Edit1->text().toStdString(), c.grid) << c.typed;
    EXPECT_EQ(form.Edit3->text().toStdString(), c.area) << c.typed;
  }
}

TEST(GraphSetupWinTest, CancelAndColourChangesLeaveTheAreaAlone) {
  SetupRun run;
  {
    TGraphSetupWin form(nullptr, run.setup, nullptr, 20, nullptr);
    TPicDlgColorAnswer red(0x0000FF);
    PicDlgClick(form.BitBtn1);
    // Red sits in the low byte of a colour, so 0x0000FF is red and 0xFF0000 blue.
    EXPECT_EQ(form.GridColorSel, 0x0000FFu);
    PicDlgType(form.Edit3, "50");
    PicDlgClick(form.Button1);
    EXPECT_EQ(form.result(), 2);
  }
  // The picked red reached only GridColorSel; Cancel drops it together with the typed width of 50.
  EXPECT_EQ(run.setup.GridColor, 0xFF0000u);
  EXPECT_EQ(run.setup.AreaWidth, 1600);
}

TEST(GraphSetupWinTest, AutoWorkspaceHoldsThePictureAroundItsMainPoint) {
  TGraphContainer picture;
  TPicEditSetup unused;
  TGraphSetupWin empty(nullptr, unused, &picture, 20, nullptr);
  PicDlgClick(empty.B_WorkspaceAuto);
  // With no items only the margin is left: 10 units on either side of the main point make 20.
  EXPECT_EQ(empty.Edit3->text(), "20");
  EXPECT_EQ(empty.Edit4->text(), "20");

  auto* box = new TGraphBox(&picture);
  box->Rect = TERect(-30, 5, 80, 35);  // right 50, bottom 40
  SetupRun run;
  TGraphSetupWin form(nullptr, run.setup, &picture, 20, nullptr);
  PicDlgClick(form.B_WorkspaceAuto);
  // The farthest edge counts on both sides: (50 + 10) * 2 = 120 across and (40 + 10) * 2 = 100
  // down.
  EXPECT_EQ(form.Edit3->text(), "120");
  EXPECT_EQ(form.Edit4->text(), "100");
  PicDlgClick(form.Button2);
  EXPECT_EQ(run.setup.AreaWidth, 120);
  EXPECT_EQ(run.setup.AreaHeight, 100);
}

TEST(GraphSetupWinTest, HelpFollowsItsAvailability) {
  SetupRun run;
  HelpTopicAvailable = 0;
  TGraphSetupWin hidden(nullptr, run.setup, nullptr, 20, nullptr);
  EXPECT_TRUE(hidden.Button5->isHidden());
  HelpTopicAvailable = 1;
  TGraphSetupWin shown(nullptr, run.setup, nullptr, 20, nullptr);
  EXPECT_FALSE(shown.Button5->isHidden());
  // The flag is a global, so it goes back to 0 for later tests once both dialogs are built.
  HelpTopicAvailable = 0;
  // Alt + Left moves the dialog 10 pixels to the left.
  shown.move(200, 200);
  shown.show();
  // The real position is read back, since the window system may not place the dialog at exactly
  // 200,200.
  const int x = shown.x();
  PicDlgKey(&shown, Qt::Key_Left, Qt::AltModifier);
  EXPECT_EQ(shown.x(), x - 10);
}

}  // namespace
