// The DovIra block's setup window, offscreen with real events: the
// parameter grid and its buttons, the argument flags, the enabling of the
// refinement settings and what OK stores.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include "dovira/ui/dovira_form.h"
#include "form_test_support.h"

namespace {

class Wv3DovIraForm : public ::testing::Test {
 protected:
  // The fakes have to be in place before Attach, and a window is created after both.
  void SetUp() override {
    wv3test::InstallFormFakes(Host, &Helpers);
    Host.Attach();
  }
  // Sends a real click to the middle of the cell, in viewport coordinates. The grid must be shown
  // and the cell in view, or the click does not land on it. Row 0 holds the titles, so parameter 0
  // is in row 1.
  void PressCell(wv3::TDovIraForm& form, int row, int column) {
    QTableWidget* grid = form.StringGrid1;
    const QPoint at = grid->visualRect(grid->model()->index(row, column)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
  }
  wv3test::TFakeHost Host;
  wv3test::TFakeHelperProgram Helpers;
  // The window works on this object and not on a copy: what Store writes is read back from here.
  wv3::TDovIraSettings Settings;
};

TEST_F(Wv3DovIraForm, TheProgramsInterfaceFontReachesTheWindow) {
  Host.SystemInts[18] = 1;
  Host.SystemPaths[19] = QStringLiteral("Liberation Serif");
  // SetUp attached before the font was set, so the host is attached again before the window is
  // made.
  Host.Attach();
  wv3::TDovIraForm form(Settings, {});
  EXPECT_EQ(form.font().family(), QStringLiteral("Liberation Serif"));
  // The button is checked as well, because a font set on the window must also reach its controls.
  EXPECT_EQ(form.Button2->font().family(), QStringLiteral("Liberation Serif"));
}

TEST_F(Wv3DovIraForm, AConnectedMatrixInputHidesTheGridAndOkKeepsTheList) {
  Settings.SetupParams.Add(0, 1, 0.1, 0.01, true);
  wv3::TDovIraFormContext context;
  context.PMatrConnected = true;
  context.PMatrName = QStringLiteral("Bounds");
  wv3::TDovIraForm form(Settings, context);
  ASSERT_TRUE(wv3test::ShowExposed(&form));
  EXPECT_FALSE(form.StringGrid1->isVisible());
  EXPECT_TRUE(form.Label7->isVisible());
  EXPECT_TRUE(form.Label7->text().contains(QStringLiteral("\"Bounds\"")));
  EXPECT_FALSE(form.SB_Add->isEnabled());
  // Pressed while the grid is hidden. OK must not take the hidden grid for an empty list: the
  // stored parameter stays as it was, and no message about missing parameters comes.
  QTest::mouseClick(form.Button2, Qt::LeftButton);
  EXPECT_EQ(form.result(), QDialog::Accepted);
  ASSERT_EQ(Settings.SetupParams.Count(), 1);
  EXPECT_EQ(Settings.SetupParams[0].max, 1);
  EXPECT_TRUE(Host.Boxes.empty());
}

TEST_F(Wv3DovIraForm, ConnectedArraysAreNamedInTheMessage) {
  wv3::TDovIraFormContext context;
  context.ArraysConnected = true;
  wv3::TDovIraForm form(Settings, context);
  // The window is not shown here, so the message must be ready once the constructor is done.
  EXPECT_TRUE(form.Label7->text().contains(
      QStringLiteral("\"Pmin\", \"Pmax\", \"Pstep\", \"Pendstep\", \"FlagArg\"")));
  EXPECT_FALSE(form.ListEditable());
}

TEST_F(Wv3DovIraForm, RefinementWithoutEitherTargetIsNoDeepSearch) {
  Settings.DeepSearch = Settings.EndStepsOn = Settings.DfOn = true;
  wv3::TDovIraForm form(Settings, {});
  ASSERT_TRUE(wv3test::ShowExposed(&form));
  EXPECT_TRUE(form.CB_PrecisionGrid->isEnabled());
  // Both targets start ticked, so these two clicks clear them.
  wv3test::Click(form.CB_ToEndSteps);
  wv3test::Click(form.CB_ToFuncDelta);
  EXPECT_FALSE(form.CB_PrecisionGrid->isEnabled());
  EXPECT_FALSE(form.Edit2->isEnabled());
  EXPECT_TRUE(form.CB_AccurateMax->isChecked());
  // The refinement box is still ticked, but without a target there is nothing to refine to, and
  // false is stored. The stored setting therefore can't be read from that box alone.
  form.Store();
  EXPECT_FALSE(Settings.DeepSearch);
  // Unticking the refinement disables its options.
  wv3test::Click(form.CB_AccurateMax);
  EXPECT_FALSE(form.CB_ToEndSteps->isEnabled());
  EXPECT_FALSE(form.CB_RemovePlateauPoints->isEnabled());
  EXPECT_FALSE(form.CB_RecalcPointsAfterRefinement->isEnabled());
}

TEST_F(Wv3DovIraForm, AThirdArgumentFlagIsRefused) {
  // The first two parameters carry the argument flag, which is the most allowed, and the third
  // does not.
  for (int i = 0; i < 3; ++i) Settings.SetupParams.Add(0, 1, 0.5, 0.5, i < 2);
  wv3::TDovIraForm form(Settings, {});
  ASSERT_TRUE(wv3test::ShowExposed(&form));
  PressCell(form, 3, 5);
  // The refused click leaves the cell at "0" and shows one message.
  EXPECT_EQ(form.CellText(3, 5), QStringLiteral("0"));
  ASSERT_EQ(Host.Boxes.size(), 1u);
  EXPECT_EQ(Host.Boxes[0].Flags, 48);
  EXPECT_NE(Host.Boxes[0].Text.find("не более двух параметров"), std::string::npos);
  // Clearing one flag first allows it.
  PressCell(form, 1, 5);
  PressCell(form, 3, 5);
  EXPECT_EQ(form.CellText(1, 5), QStringLiteral("0"));
  EXPECT_EQ(form.CellText(3, 5), QStringLiteral("1"));
  // Still the one message from before: clearing a flag and setting another within the limit are
  // both silent.
  EXPECT_EQ(Host.Boxes.size(), 1u);
  form.Store();
  EXPECT_FALSE(Settings.SetupParams[0].arg);
  EXPECT_TRUE(Settings.SetupParams[1].arg);
  EXPECT_TRUE(Settings.SetupParams[2].arg);
}

TEST_F(Wv3DovIraForm, DeletingTheOnlyRowHidesTheGridAndAddShowsAnEmptyOne) {
  Settings.SetupParams.Add(1, 2, 0.5, 0.5, false);
  wv3::TDovIraForm form(Settings, {});
  ASSERT_TRUE(wv3test::ShowExposed(&form));
  // The delete button works on the current row, so the cursor is put on the parameter first.
  form.StringGrid1->setCurrentCell(1, 1);
  QTest::mouseClick(form.SB_Del, Qt::LeftButton);
  EXPECT_FALSE(form.StringGrid1->isVisible());
  QTest::mouseClick(form.SB_Add, Qt::LeftButton);
  ASSERT_TRUE(form.StringGrid1->isVisible());
  // The title row and one empty parameter row.
  ASSERT_EQ(form.StringGrid1->rowCount(), 2);
  // Labels count from 0 and have a leading blank, so grid row 1 shows " 0".
  EXPECT_EQ(form.StringGrid1->item(1, 0)->text(), QStringLiteral(" 0"));
  EXPECT_TRUE(form.CellText(1, 1).isEmpty());
  EXPECT_EQ(form.StringGrid1->currentRow(), 1);
  EXPECT_EQ(form.StringGrid1->currentColumn(), 1);
  // An empty row is no parameter: OK stores none and says so.
  form.Store();
  EXPECT_EQ(Settings.SetupParams.Count(), 0);
  ASSERT_EQ(Host.Boxes.size(), 1u);
  EXPECT_NE(Host.Boxes[0].Text.find("Не заданы максимизируемые параметры"), std::string::npos);
}

// Opened, the window's cursor stands on the first parameter: its buttons
// work before any cell is pressed.
TEST_F(Wv3DovIraForm, TheCursorStartsOnTheFirstParameter) {
  struct Case {
    int rows;
    bool down;
  };
  for (const Case& c : {Case{1, false}, Case{2, true}}) {
    SCOPED_TRACE(c.rows);
    // Local to the round, because a row is deleted below and the fixture's settings would carry
    // parameters over to the next round.
    wv3::TDovIraSettings settings;
    for (int i = 0; i < c.rows; ++i) settings.SetupParams.Add(i, i + 1, 0.5, 0.25, false);
    wv3::TDovIraForm form(settings, {});
    ASSERT_TRUE(wv3test::ShowExposed(&form));
    EXPECT_EQ(form.StringGrid1->currentRow(), 1);
    EXPECT_EQ(form.StringGrid1->currentColumn(), 1);
    EXPECT_FALSE(form.SB_Up->isEnabled());
    // Moving down needs a second parameter below the cursor.
    EXPECT_EQ(form.SB_Down->isEnabled(), c.down);
    ASSERT_TRUE(form.SB_Del->isEnabled());
    QTest::mouseClick(form.SB_Del, Qt::LeftButton);
    EXPECT_EQ(form.StringGrid1->isVisible(), c.rows > 1);
    // The title row counts too: of two parameters one is left, which makes two rows; of one
    // parameter none is left, and the title row remains in the hidden grid.
    EXPECT_EQ(form.StringGrid1->rowCount(), c.rows);
  }
}

// The columns fill the grid's width without a sideways scroll: the label
// column as wide as the row count, the five others alike, the argument
// column's title whole; also once the rows need a vertical scroll bar.
TEST_F(Wv3DovIraForm, TheColumnsShareTheGridsWidthAndShowTheArgumentTitleWhole) {
  for (int i = 0; i < 3; ++i) Settings.SetupParams.Add(i, i + 1, 0.5, 0.25, false);
  wv3::TDovIraForm form(Settings, {});
  ASSERT_TRUE(wv3test::ShowExposed(&form));
  QTableWidget* grid = form.StringGrid1;
  const auto check = [&](const char* when) {
    SCOPED_TRACE(when);
    // Column widths follow from resize and layout events, which must have run before anything is
    // measured.
    QApplication::processEvents();
    int total = 0;
    for (int c = 0; c < grid->columnCount(); ++c) total += grid->columnWidth(c);
    EXPECT_LE(total, grid->viewport()->width());
    // Equal columns can't always fill the width exactly, so a small rest is allowed: less than 2
    // pixels a column, 12 for the six columns.
    EXPECT_GT(total, grid->viewport()->width() - 2 * grid->columnCount());
    for (int c = 2; c < grid->columnCount(); ++c) EXPECT_EQ(grid->columnWidth(c), grid->columnWidth(1));
    EXPECT_GE(grid->columnWidth(0), grid->verticalHeader()->defaultSectionSize());
    EXPECT_LT(grid->columnWidth(0), grid->columnWidth(1));
    EXPECT_FALSE(grid->horizontalScrollBar()->isVisible());
    EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 0);
    const QString title = grid->item(0, 5)->text();
    EXPECT_EQ(title, QStringLiteral("Аргумент"));
    // Strictly less, as the title also needs some room at its sides to be shown whole.
    EXPECT_LT(grid->fontMetrics().horizontalAdvance(title), grid->columnWidth(5));
  };
  check("opened");
  for (int i = 0; i < 30; ++i) QTest::mouseClick(form.SB_Add, Qt::LeftButton);
  QApplication::processEvents();
  // Makes sure the second check tests something: the vertical bar takes width from the viewport,
  // and the columns have to shrink with it.
  ASSERT_TRUE(grid->verticalScrollBar()->isVisible());
  check("rows added");
  // Leaving the page and coming back lays the grid out again, which must not upset the widths.
  form.PageControl1->setCurrentIndex(1);
  form.PageControl1->setCurrentIndex(0);
  check("page changed");
}

TEST_F(Wv3DovIraForm, OkStoresTheRowsAndTellsOfAMissingStartStep) {
  Settings.SetupParams.Add(1, 2, 0.5, 0.25, false);
  Settings.SetupParams.Add(3, 4, 1, 1, false);
  wv3::TDovIraForm form(Settings, {});
  ASSERT_TRUE(wv3test::ShowExposed(&form));
  form.StringGrid1->setCurrentCell(1, 1);
  QTest::mouseClick(form.SB_Down, Qt::LeftButton);  // the rows change places
  // The labels belong to the positions and do not move with the rows.
  EXPECT_EQ(form.StringGrid1->item(2, 0)->text(), QStringLiteral(" 1"));
  // Column 3 of row 1 is the start step of the parameter just moved up, which is why the message
  // below speaks of parameter 0.
  form.SetCellText(1, 3, QStringLiteral("0"));
  form.Store();
  // The message is a notice and not a refusal: both parameters are stored in their new order in
  // spite of the missing step.
  ASSERT_EQ(Settings.SetupParams.Count(), 2);
  EXPECT_EQ(Settings.SetupParams[0].min, 3);
  EXPECT_EQ(Settings.SetupParams[1].endtstep, 0.25);
  ASSERT_EQ(Host.Boxes.size(), 1u);
  EXPECT_NE(Host.Boxes[0].Text.find("Параметр 0: Не задан начальный шаг"), std::string::npos);
  EXPECT_NE(Host.Boxes[0].Text.find("Максимизация невозможна"), std::string::npos);
}

TEST_F(Wv3DovIraForm, TheEndStepColumnIsEditableOnlyWithRefinementToEndSteps) {
  Settings.SetupParams.Add(1, 2, 0.5, 0.25, false);
  wv3::TDovIraForm form(Settings, {});
  ASSERT_TRUE(wv3test::ShowExposed(&form));
  // Column 4 holds the end step. Neither refinement nor its end step target is on in the default
  // settings, so the cell is locked.
  EXPECT_FALSE(form.StringGrid1->item(1, 4)->flags() & Qt::ItemIsEditable);
  wv3test::Click(form.CB_AccurateMax);
  // Works after the click before it, since this box is disabled while the refinement is off.
  wv3test::Click(form.CB_ToEndSteps);
  EXPECT_TRUE(form.StringGrid1->item(1, 4)->flags() & Qt::ItemIsEditable);
  EXPECT_TRUE(form.CB_PrecisionGrid->isEnabled());
}

}  // namespace

// The window opens at its own client size with the parameters' page whole.
TEST_F(Wv3DovIraForm, OpensAtItsOwnSize) {
  wv3::TDovIraForm form(Settings, {});
  form.show();
  QApplication::processEvents();
  // A few pixels either way are allowed in both directions.
  EXPECT_NEAR(form.width(), 632, 3);
  EXPECT_NEAR(form.height(), 447, 3);
  // The size the open page really gets. The loop below holds it against the least size of each
  // page, so controls on the pages not in front are not cut off either.
  const QSize room = form.PageControl1->currentWidget()->size();
  for (int i = 0; i < form.PageControl1->count(); ++i) {
    const QSize need = form.PageControl1->widget(i)->minimumSizeHint();
    EXPECT_LE(need.width(), room.width()) << i;
    EXPECT_LE(need.height(), room.height()) << i;
  }
}
