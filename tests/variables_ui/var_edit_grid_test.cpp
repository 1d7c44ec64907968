// The variable list grid: columns, row heights, in-place editors and the
// operations they forward, driven offscreen.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QToolButton>
#include <QImage>
#include <QPalette>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>

#include <string>
#include <vector>

#include "interface_texts/message_boxes.h"
#include "variables/array_var.h"
#include "variables/builtin_var_kinds.h"
#include "variables/struct_var.h"
#include "variables/type_letters.h"
#include "variables/ui/var_edit_grid.h"
#include "variables/ui/var_grid_cell_delegate.h"
#include "variables/ui/var_grid_images.h"
#include "variables/var_factory.h"

namespace {

// Global because the presenter is a plain function and cannot reach the fixture.
std::vector<QString> gGridBoxes;
// Height of one text line with its grid line, the step from one line of a tall row to the next.
constexpr int32_t VarEditGridTestLine = TVarEditGrid::DefaultRowHeight + TVarEditGrid::GridLineWidth;

int GridFakePresenter(const QString& text, const QString&, int) {
  gGridBoxes.push_back(text);
  return 1;
}

// Wraps the base type in one array per level, from the inside out, so 'I' with 3 levels reads
// MMMI. Name and direction are set after the loop so that they land on the outermost variable, the
// one that becomes the row.
TVar* MakeGridVar(char letter, const char* name, uint8_t dir, int32_t levels = 0) {
  TVar* var = NewVarOfType(letter, "", nullptr, false);
  for (int32_t i = 0; i < levels; ++i) var = new TArrayVar(var);
  var->Name.SetUtf8(name);
  var->SetDirLetter(dir);
  return var;
}

// Shows a real grid offscreen, as the visibility checks and the screen shots need one, and
// collects the message texts instead of opening boxes.
class VarEditGridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterBuiltInVarKinds();
    gGridBoxes.clear();
    SetMessageBoxPresenter(GridFakePresenter);
    grid.resize(900, 500);
    grid.show();
  }
  void TearDown() override { SetMessageBoxPresenter(nullptr); }

  // Start, Ready, x (double input), m (matrix of 3 levels, output).
  void LoadBlock(int32_t options = 0x1FFF) {
    // The list ends with this function while the tests go on using the grid, so they read rows
    // through grid.Editor() and not from here.
    TStructVar vars("", "", 0);
    vars.AppendField(MakeGridVar('S', "Start", 'I'));
    vars.AppendField(MakeGridVar('S', "Ready", 'O'));
    vars.AppendField(MakeGridVar('D', "x", 'I'));
    vars.AppendField(MakeGridVar('I', "m", 'O', 3));
    // The flag after the row limit is true for a block's variables and false where the tests edit
    // the fields of a structure, which have no direction column.
    grid.Setup(&vars, options, 5, true, nullptr, nullptr);
  }

  // Row 0 of the table is the heading, so variables start at row 1.
  QStringList HeaderTexts() const {
    QStringList texts;
    for (int c = 0; c < grid.DrawGrid1->columnCount(); ++c)
      texts << grid.DrawGrid1->item(0, c)->text();
    return texts;
  }

  void PressKey(int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(grid.Edit1, &press);
  }

  // Setting the text alone does not send editingFinished, which is what hands the name to the
  // grid.
  void TypeName(const char* text) {
    grid.Edit1->setText(QString::fromUtf8(text));
    Q_EMIT grid.Edit1->editingFinished();
  }

  const TVarGridCellDelegate& Delegate() const {
    return *static_cast<const TVarGridCellDelegate*>(grid.DrawGrid1->itemDelegate());
  }
  // The column is looked up by kind because its index depends on the options. The rectangle is in
  // viewport coordinates, the same as in the picture Shot() takes.
  QRect Cell(int32_t row, TVarEditColumn kind) const {
    return grid.DrawGrid1->visualRect(
        grid.DrawGrid1->model()->index(row, grid.Editor().ColumnIndex(kind)));
  }
  QImage Shot() const { return grid.DrawGrid1->viewport()->grab().toImage(); }

  TVarEditGrid grid;
};

// True when the shot holds exactly `image` at `place`.
bool GridShowsImageAt(const QImage& shot, const QImage& image, const QRect& place) {
  // The size comes from the image and just the corner from `place`. One differing pixel is enough
  // to fail.
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (shot.pixel(place.left() + x, place.top() + y) != image.pixel(x, y)) return false;
  return true;
}

// Counts pixels with a grey value below 80, so drawn lines and texts count and a light background
// does not. bottom() and right() still belong to a QRect, hence the <= in both loops.
int GridDarkPixels(const QImage& shot, const QRect& area) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (qGray(shot.pixel(x, y)) < 80) ++count;
  return count;
}

TEST_F(VarEditGridTest, ColumnsAndHeaders) {
  LoadBlock();
  EXPECT_EQ(grid.DrawGrid1->columnCount(), 10);
  // Four variables, the heading and the row for a new variable.
  EXPECT_EQ(grid.DrawGrid1->rowCount(), 6);
  EXPECT_EQ(HeaderTexts()[0], "Начало");
  // The offset of m: two signals of one byte each and a double of eight lie before it.
  EXPECT_EQ(grid.DrawGrid1->item(4, 0)->text(), "10");
  // The start and ready signals carry the lock mark; the others do not.
  EXPECT_FALSE(grid.DrawGrid1->item(1, 0)->icon().isNull());
  EXPECT_FALSE(grid.DrawGrid1->item(2, 0)->icon().isNull());
  EXPECT_TRUE(grid.DrawGrid1->item(3, 0)->icon().isNull());
  EXPECT_EQ(grid.Label2->text(), "Переменных: 4, тип: {SSDMMMI}");

  // The compact view keeps name, type and direction. The direction column goes as well when the
  // fields of a structure are edited.
  LoadBlock(0x1FFF | VarEditCompact);
  EXPECT_EQ(HeaderTexts(), QStringList({"Имя", "Тип", "Вход/Выход"}));
  TStructVar fields("", "T", 0);
  fields.AppendField(MakeGridVar('D', "a", 0));
  grid.Setup(&fields, 0x1FFF | VarEditCompact, 5, false, nullptr, nullptr);
  EXPECT_EQ(HeaderTexts(), QStringList({"Имя", "Тип"}));
  grid.Setup(&fields, 0x1FFF | VarEditNoOffset, 5, false, nullptr, nullptr);
  EXPECT_EQ(HeaderTexts().front(), "Имя");
  // The offset column is the one that stays fixed, so none is fixed without it.
  EXPECT_EQ(grid.Editor().FixedColumns(), 0);
}

// A grid set up before its dialog is shown (its viewport still small): the
// default-value column is not squeezed to nothing.
TEST_F(VarEditGridTest, TheDefaultValueColumnOpensWideEnoughForItsTexts) {
  // A grid of its own, because the one in the fixture has already been shown at full size.
  TVarEditGrid unshown;
  TStructVar vars("", "", 0);
  vars.AppendField(MakeGridVar('D', "x", 'I'));
  vars.AppendField(MakeGridVar('I', "m", 'O', 3));
  unshown.Setup(&vars, 0x1FFF, 5, true, nullptr, nullptr);
  const int32_t column = unshown.Editor().ColumnIndex(VecDefault);
  ASSERT_GE(column, 0);
  const QFontMetrics fm = unshown.DrawGrid1->fontMetrics();
  int widest = 0;
  for (int row = 0; row < unshown.DrawGrid1->rowCount(); ++row)
    if (const QTableWidgetItem* item = unshown.DrawGrid1->item(row, column))
      widest = std::max(widest, fm.horizontalAdvance(item->text()));
  // Keeps the width check from passing just because all texts are empty.
  EXPECT_GT(widest, 0);
  EXPECT_GE(unshown.DrawGrid1->columnWidth(column), widest + 8);
}

TEST_F(VarEditGridTest, MatrixRowsAreTallerAndShowLevelCombos) {
  LoadBlock();
  const int32_t line = TVarEditGrid::DefaultRowHeight + TVarEditGrid::GridLineWidth;
  // The row of m has one line for each of its 3 levels and one for int, three more than the row of
  // x.
  EXPECT_EQ(grid.DrawGrid1->rowHeight(4) - grid.DrawGrid1->rowHeight(3), 3 * line);
  const int32_t typeColumn = grid.Editor().ColumnIndex(VecType);
  EXPECT_EQ(grid.DrawGrid1->item(4, typeColumn)->text(), "Матрица\nМатрица\nМатрица\nint");
  grid.SelectCell(4, -1);
  EXPECT_TRUE(grid.ComboBox1->isVisible());
  EXPECT_EQ(grid.ComboBox1->currentText(), "Матрица");
  // ComboBox1 holds the outermost level and the level combos what lies inside it. For m that
  // leaves matrix, matrix and int, so three are visible and the third shows int.
  for (int i = 0; i < VarEditMaxLevelCombos; ++i)
    EXPECT_EQ(grid.LevelCombos[static_cast<size_t>(i)]->isVisible(), i < 3) << i;
  EXPECT_EQ(grid.LevelCombos[2]->currentText(), "int");
  EXPECT_EQ(grid.LevelCombos[1]->y() - grid.LevelCombos[0]->y(), line);
}

// Seven levels around a double would need seven level combos, but there are five. The last one
// then shows the element type and not the sixth level.
TEST_F(VarEditGridTest, SevenLevelsShowFiveCombos) {
  TStructVar fields("", "T", 0);
  fields.AppendField(MakeGridVar('D', "deep", 0, 7));
  grid.Setup(&fields, 0x1FFF, 9, false, nullptr, nullptr);
  grid.SelectCell(1, -1);
  for (QComboBox* combo : grid.LevelCombos) EXPECT_TRUE(combo->isVisible());
  EXPECT_EQ(grid.LevelCombos[4]->currentText(), "double");
}

// Row 4 is already called "m", so the name is refused: one message, the old text back in the edit,
// and the stored name untouched.
TEST_F(VarEditGridTest, RefusedNameRestoresTheEdit) {
  LoadBlock();
  grid.SelectCell(3, -1);
  EXPECT_EQ(grid.Edit1->text(), "x");
  TypeName("m");
  EXPECT_EQ(grid.Edit1->text(), "x");
  EXPECT_EQ(grid.Editor().RowAt(3)->Name, "x");
  ASSERT_EQ(gGridBoxes.size(), 1u);
  EXPECT_EQ(gGridBoxes[0], "Переменная \"m\" уже существует");
}

TEST_F(VarEditGridTest, NamingTheNewRowAddsAGridRow) {
  LoadBlock();
  grid.SelectCell(5, -1);
  // A row without a name has no type to choose yet. The combo comes once the name is accepted,
  // starting with double.
  EXPECT_FALSE(grid.ComboBox1->isVisible());
  TypeName("k");
  EXPECT_EQ(grid.DrawGrid1->rowCount(), 7);
  EXPECT_EQ(grid.DrawGrid1->item(5, grid.Editor().ColumnIndex(VecName))->text(), "k");
  EXPECT_EQ(grid.Editor().CurrentRow(), 5);
  EXPECT_TRUE(grid.ComboBox1->isVisible());
  EXPECT_EQ(grid.ComboBox1->currentText(), "double");
}

TEST_F(VarEditGridTest, LockedRowsKeepRunMarkAndPlace) {
  LoadBlock();
  const int32_t run = grid.Editor().ColumnIndex(VecRun);
  grid.MouseDown(1, run);
  // A run mark of 2 cannot be changed, so the click leaves it. Start and Ready cannot be deleted
  // either.
  EXPECT_EQ(grid.Editor().RowAt(1)->Run, 2);
  EXPECT_FALSE(grid.B_Del->isEnabled());
  EXPECT_FALSE(grid.B_Up->isEnabled());
  EXPECT_FALSE(grid.ComboBox1->isVisible());
  grid.MouseDown(2, run);
  EXPECT_FALSE(grid.B_Del->isEnabled());
  // From row 3 on, the run mark flips and the row can be deleted.
  grid.MouseDown(3, run);
  EXPECT_EQ(grid.Editor().RowAt(3)->Run, 1);
  EXPECT_EQ(grid.DrawGrid1->item(3, run)->checkState(), Qt::Checked);
  ASSERT_TRUE(grid.B_Del->isEnabled());
  grid.B_Del->click();
  // Three variables are left, and with the heading and the new-variable row the table has five
  // rows.
  EXPECT_EQ(grid.Editor().Count(), 3);
  EXPECT_EQ(grid.DrawGrid1->rowCount(), 5);
}

// "Add" on a signal row puts the new row after the signals: the lock
// icons stay on the signal rows, which keep their names, and the new row
// is the one being edited.
TEST_F(VarEditGridTest, AddingOnASignalRowKeepsTheLocksOnTheSignals) {
  LoadBlock();
  grid.MouseDown(1, grid.Editor().ColumnIndex(VecName));
  ASSERT_TRUE(grid.B_Add->isEnabled());
  grid.B_Add->click();
  TypeName("n");
  ASSERT_EQ(grid.Editor().Count(), 5);
  const int32_t name = grid.Editor().ColumnIndex(VecName);
  EXPECT_EQ(grid.DrawGrid1->item(1, name)->text(), "Start");
  EXPECT_EQ(grid.DrawGrid1->item(2, name)->text(), "Ready");
  EXPECT_EQ(grid.DrawGrid1->item(3, name)->text(), "n");
  // Taken after the name was entered, so the picture shows the rows in their new places.
  const QImage shot = Shot();
  for (const int32_t row : {1, 2, 3}) {
    const QRect lock = Delegate().LeadingImageRect(Cell(row, VecOffset), 1);
    // This pixel lies on the lock's body and has its colour in rows 1 and 2. Row 3, the new
    // variable, must show something else there.
    EXPECT_EQ(shot.pixel(lock.left() + 8, lock.top() + 10) == qRgb(200, 160, 40), row < 3) << row;
  }
}

TEST_F(VarEditGridTest, ArrowKeysMoveBetweenRows) {
  LoadBlock();
  grid.SelectCell(1, -1);
  // Row 0 is the heading, so Up on the first variable stays where it is.
  PressKey(Qt::Key_Up);
  EXPECT_EQ(grid.Editor().CurrentRow(), 1);
  PressKey(Qt::Key_Down);
  EXPECT_EQ(grid.Editor().CurrentRow(), 2);
  // A refused name keeps the row.
  grid.Edit1->setText("x");
  PressKey(Qt::Key_Down);
  EXPECT_EQ(grid.Editor().CurrentRow(), 2);
  EXPECT_EQ(grid.Edit1->text(), "Ready");
}

TEST_F(VarEditGridTest, FocusTrapsMoveToNeighbourRows) {
  LoadBlock();
  // Sends the focus event straight to the trap widget, so the test does not depend on the window
  // being active.
  auto enter = [](QWidget* trap) {
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(trap, &in);
  };
  grid.SelectCell(3, -1);
  // Edit4 catches the focus going forward and moves one row down; Edit3 catches it going back and
  // moves one row up.
  enter(grid.Edit4);
  EXPECT_EQ(grid.Editor().CurrentRow(), 4);
  enter(grid.Edit3);
  EXPECT_EQ(grid.Editor().CurrentRow(), 3);
  // Leaving the new-variable row downwards, or row 1 upwards, leaves the grid.
  grid.SelectCell(5, -1);
  enter(grid.Edit4);
  EXPECT_EQ(grid.Editor().CurrentRow(), -1);
  EXPECT_FALSE(grid.Edit1->isVisible());
  grid.SelectCell(1, -1);
  enter(grid.Edit3);
  EXPECT_EQ(grid.Editor().CurrentRow(), -1);
  EXPECT_FALSE(grid.B_Del->isEnabled());
}

TEST_F(VarEditGridTest, NotifyDirectionShowsTheTargetCombo) {
  TStructVar vars("", "", 0);
  vars.AppendField(MakeGridVar('S', "Start", 'I'));
  vars.AppendField(MakeGridVar('S', "Ready", 'O'));
  vars.AppendField(MakeGridVar('D', "x", 'I'));
  vars.AppendField(MakeGridVar('S', "xs", 'i'));
  grid.Setup(&vars, 0x1FFF, 5, true, nullptr, nullptr);
  grid.SelectCell(3, -1);
  EXPECT_FALSE(grid.ComboBox3->isVisible());
  const int heightBefore = grid.DrawGrid1->rowHeight(3);
  // Asks the editor for the wording, so the test does not depend on the language of the texts.
  const QString notify = QString::fromStdString(grid.Editor().Text(VetTypeInputNotify));
  const int index = grid.ComboBox2->findText(notify);
  ASSERT_GE(index, 0);
  grid.ComboBox2->setCurrentIndex(index);
  // setCurrentIndex does not send textActivated. Both are needed: the first for what the combo
  // shows, the second so that the grid acts on it.
  Q_EMIT grid.ComboBox2->textActivated(notify);
  EXPECT_TRUE(grid.ComboBox3->isVisible());
  EXPECT_TRUE(grid.ComboBox3->isEnabled());
  EXPECT_EQ(grid.ComboBox3->findText("xs"), 0);
  // The target takes a second line in the cell, so the row has to grow.
  EXPECT_GT(grid.DrawGrid1->rowHeight(3), heightBefore);
  Q_EMIT grid.ComboBox3->textActivated("xs");
  ASSERT_EQ(grid.Editor().AutoConnList().size(), 1u);
  EXPECT_EQ(grid.DrawGrid1->item(3, grid.Editor().ColumnIndex(VecInOut))->text(),
            notify + "\nxs");
}

TEST_F(VarEditGridTest, LongListScrollsToItsEndWhenAsked) {
  TStructVar fields("", "T", 0);
  // Forty rows are far more than fit into a grid 500 pixels high, so there is something to scroll.
  for (int i = 0; i < 40; ++i)
    fields.AppendField(MakeGridVar('D', ("v" + std::to_string(i)).c_str(), 0));
  grid.Setup(&fields, 0x1FFF, 5, false, nullptr, nullptr);
  EXPECT_EQ(grid.DrawGrid1->verticalScrollBar()->value(), 0);
  // A global switch that Setup reads. It is put back right after the call so that other grids
  // still open at the top.
  ScrollVarEditorToEnd = 1;
  grid.Setup(&fields, 0x1FFF, 5, false, nullptr, nullptr);
  ScrollVarEditorToEnd = 0;
  EXPECT_GT(grid.DrawGrid1->verticalScrollBar()->value(), 0);
}

}  // namespace

TEST_F(VarEditGridTest, CheckImagesAreCentredInTheFirstLine) {
  LoadBlock();
  const QImage shot = Shot();
  struct Case {
    int32_t row;
    TVarEditColumn kind;
    TVarGridImage image;
  };
  // The start row's run mark cannot change; the matrix output spans four
  // lines and keeps its mark in the first.
  const Case cases[] = {{1, VecRun, TVarGridImage::Fixed},
                        {4, VecMenu, TVarGridImage::Checked},
                        {3, VecRun, TVarGridImage::Unchecked},
                        {3, VecShowName, TVarGridImage::Checked},
                        {3, VecMulti, TVarGridImage::Unchecked}};
  for (const Case& c : cases) {
    const QRect cell = Cell(c.row, c.kind);
    // A 16-pixel image centred across the cell and 4 pixels below its top. In a cell 40 wide it
    // would start 12 pixels from the left.
    const QRect place = Delegate().CenteredImageRect(cell);
    EXPECT_EQ(place, QRect(cell.left() + (cell.width() - 16) / 2, cell.top() + 4, 16, 16))
        << c.row << ' ' << c.kind;
    EXPECT_TRUE(GridShowsImageAt(shot, VarGridImage(c.image).toImage(), place))
        << c.row << ' ' << c.kind;
  }
  // Makes sure that row 4 really is tall, or the check above could not tell the first line from
  // the middle of the cell.
  EXPECT_GT(Cell(4, VecMenu).height(), 3 * VarEditGridTestLine);
  // An output has no run or several-connections mark at all.
  for (TVarEditColumn kind : {VecRun, VecMulti})
    EXPECT_EQ(GridDarkPixels(shot, Cell(4, kind).adjusted(1, 1, -2, -2)), 0) << kind;
}

TEST_F(VarEditGridTest, HeaderImagesAndSizeColumn) {
  LoadBlock();
  const QImage shot = Shot();
  // The size column is as wide as its heading image plus 7 pixels.
  EXPECT_EQ(grid.DrawGrid1->columnWidth(grid.Editor().ColumnIndex(VecSize)), 16 + 7);
  for (TVarEditColumn kind : {VecSize, VecShowName, VecMulti}) {
    const QRect cell = Cell(0, kind);
    ASSERT_FALSE(grid.DrawGrid1->item(0, grid.Editor().ColumnIndex(kind))->icon().isNull());
    const QRect place = Delegate().CenteredImageRect(cell);
    EXPECT_GT(GridDarkPixels(shot, place), 0) << kind;
    // Nothing drawn beside the centred image (the frame aside).
    EXPECT_EQ(GridDarkPixels(shot, QRect(cell.left() + 1, cell.top() + 1,
                                         place.left() - cell.left() - 1, cell.height() - 3)),
              0)
        << kind;
  }
}

TEST_F(VarEditGridTest, LockAndDirectionIconsLeadTheirCells) {
  LoadBlock();
  const QImage shot = Shot();
  // The lock sits one pixel inside the offset cell; its number stays right-aligned.
  const QRect offset = Cell(1, VecOffset);
  const QRect lock = Delegate().LeadingImageRect(offset, 1);
  EXPECT_EQ(lock, QRect(offset.left() + 1, offset.top() + 4, 16, 16));
  EXPECT_EQ(shot.pixel(lock.left() + 8, lock.top() + 10), qRgb(200, 160, 40));
  const QModelIndex offsetIndex = grid.DrawGrid1->model()->index(1, 0);
  // The number ends 5 pixels before the cell's right edge, so the lock on the left does not push
  // it.
  EXPECT_EQ(Delegate().TextArea(offset, offsetIndex).right(), offset.right() - 5);

  // The direction icon 5 pixels in, its text 5 pixels after it.
  const QRect inOut = Cell(3, VecInOut);
  const QRect icon = Delegate().LeadingImageRect(inOut, 5);
  EXPECT_EQ(icon, QRect(inOut.left() + 5, inOut.top() + 4, 16, 16));
  EXPECT_GT(GridDarkPixels(shot, icon), 0);
  // The strip is 3 pixels wide and ends before the icon, so it stays empty if the icon starts 5
  // pixels in.
  EXPECT_EQ(GridDarkPixels(shot, QRect(inOut.left() + 1, inOut.top() + 1, 3, 22)), 0);
  const QModelIndex inOutIndex =
      grid.DrawGrid1->model()->index(3, grid.Editor().ColumnIndex(VecInOut));
  // Inset, icon and gap add up to 5 + 16 + 5, so the text starts 26 pixels into the cell.
  EXPECT_EQ(Delegate().TextArea(inOut, inOutIndex).left(), inOut.left() + 5 + 16 + 5);
  // Texts of later lines sit one grid line lower each.
  EXPECT_EQ(Delegate().LineRect(inOut, 1).top(), inOut.top() + VarEditGridTestLine);
  // A plain left text is inset by 4 plus the grid line.
  const QRect name = Cell(3, VecName);
  EXPECT_EQ(Delegate().TextArea(name, grid.DrawGrid1->model()->index(
                                          3, grid.Editor().ColumnIndex(VecName)))
                .left(),
            name.left() + 5);
}

// Knows one index only and returns a null pixmap for the rest, which is how the list tells that it
// lacks an image.
QPixmap GridRedListImage(int32_t index) {
  if (index != 22) return {};
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::red);
  return pixmap;
}

TEST_F(VarEditGridTest, InstalledImageListsReplaceTheBuiltInImages) {
  // Fetched before the lists are installed, to have the built-in image for comparison.
  const QImage builtIn = VarGridImage(TVarGridImage::Unchecked).toImage();
  SetVarGridImageLists(nullptr, GridRedListImage);
  // Red shows that the checked image is asked for under index 22, the one index the list answers.
  EXPECT_EQ(VarGridImage(TVarGridImage::Checked).toImage().pixel(3, 3), qRgb(255, 0, 0));
  // An index the list lacks keeps the built-in image.
  EXPECT_EQ(VarGridImage(TVarGridImage::Unchecked).toImage(), builtIn);
  // The lists are global. Null for both brings the built-in images back, which the next check
  // confirms.
  SetVarGridImageLists(nullptr, nullptr);
  EXPECT_NE(VarGridImage(TVarGridImage::Checked).toImage().pixel(3, 3), qRgb(255, 0, 0));
}

// The button explains the naming rule in one message box. Pressing it must not count as leaving
// the row, so row 3 stays current.
TEST_F(VarEditGridTest, QuestionButtonShowsTheNameRule) {
  LoadBlock();
  grid.SelectCell(3, -1);
  ASSERT_TRUE(grid.Button4->isVisible());
  grid.Button4->click();
  ASSERT_EQ(gGridBoxes.size(), 1u);
  EXPECT_TRUE(gGridBoxes[0].contains(QStringLiteral("латинские буквы")));
  EXPECT_EQ(grid.Editor().CurrentRow(), 3);
}
