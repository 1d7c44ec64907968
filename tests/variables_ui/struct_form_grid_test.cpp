// The structure type editor edits its fields through the variable list
// grid, and the structure types window moves types by dragging them with
// the mouse and shows the hourglass while it saves.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

#include "foundation/installed_slot.h"
#include "tests/variables_ui/var_grid_test_support.h"
#include "variables/builtin_var_kinds.h"
#include "variables/plain_vars.h"
#include "variables/struct_holder.h"
#include "variables/struct_var.h"
#include "variables/ui/global_struct_form.h"
#include "variables/ui/struct_edit_form.h"
#include "variables/var_factory.h"
#include "variables/var_list_editing.h"

namespace {

// Builds a one-field type for a test to edit. The local structure ends with this call, while the
// tests look the type up by name afterwards, so what SchemeStructTypes keeps must not depend on
// it.
void AddGridSchemeType(const char* name) {
  TStructVar s("", name, 0);
  s.AppendField(new TDoubleVar("x"));
  SchemeStructTypes.AddCopy(&s);
}

std::string GridFieldList(const TStructVar* type) {
  std::string text;
  for (int32_t i = 0; i < type->FieldCount(); ++i)
    text += type->GetField(i)->NameUtf8() + ":" + type->GetField(i)->TypeText() + " ";
  return text;
}

class StructFormGrid : public ::testing::Test {
 protected:
  // The scheme's type list is shared by all tests in the process. It is emptied before and after
  // each test so that a type such as "T" cannot leak into the next one.
  void SetUp() override {
    RegisterBuiltInVarKinds();
    SchemeStructTypes.Clear();
    // Runs when a box is asked. Keys other than the save question leave the flag as it was.
    boxes.Asked = [this](const std::string& key) {
      if (key == "SaveStructsAsDefaultAsk")
        cursorWhileAsked = QApplication::overrideCursor() != nullptr;
    };
  }
  void TearDown() override {
    SchemeStructTypes.Clear();
    // Takes these four letters and the two hooks out of the registration again, so that a test run
    // later does not find them.
    for (char letter : {'M', 'A', 'V', '{'}) RegisterVarKind(letter, nullptr);
    RegisterMatrixWrapper(nullptr);
    RegisterStructBuilder(nullptr);
  }

  // Gives null when DrawGrid1 is not backed by a variable grid, which one test below relies on.
  static QTableWidget* Grid(TStructEditForm& form) { return VarGridOf(form.DrawGrid1); }

  static void PressRow(TStructEditForm& form, int row) { PressVarGridRow(form.DrawGrid1, row, 0); }

  // Edit1 serves whichever row is current, so PressRow has to come first.
  static void TypeName(TStructEditForm& form, const char* name) {
    TypeVarGridName(form.Edit1, name);
  }

  // Every box is answered "yes"; the save question notes whether the
  // hourglass was up while it was asked.
  TVarGridBoxes boxes{6};
  // Also stays false when the question never comes up, so a test that reads it must check
  // boxes.Keys as well.
  bool cursorWhileAsked = false;
};

TEST_F(StructFormGrid, FieldsAddedTypedMovedAndDeletedInTheGridMakeTheNewType) {
  TStructEditForm form(nullptr, nullptr, nullptr, nullptr, 0, 0, nullptr, false, false, "");
  form.show();
  ASSERT_NE(Grid(form), nullptr);
  form.E_Name->setText("Pair");
  for (const char* name : {"re", "im", "tmp"}) {
    // RowCount() is read anew in each round: every accepted name pushes the new-field row one
    // down, so the presses go to rows 0, 1 and 2.
    PressRow(form, form.Editor().RowCount());  // the new-field row
    TypeName(form, name);
  }
  // Three fields plus the heading and the new-field row.
  EXPECT_EQ(Grid(form)->rowCount(), 3 + 2);
  // "im" becomes an int through the type combo the grid shows on its row.
  PressRow(form, 1);
  ASSERT_FALSE(form.ComboBox1->isHidden());
  // Qt sends textActivated only for a choice made by the user, so the test sends it by hand.
  Q_EMIT form.ComboBox1->textActivated(QStringLiteral("int"));
  // Acts on the current row 1: re, im, tmp becomes im, re, tmp. Row 2 is therefore still "tmp"
  // when it is deleted next.
  form.B_Up->click();
  PressRow(form, 2);
  form.B_Del->click();
  EXPECT_TRUE(form.Label2->text().contains('2')) << form.Label2->text().toStdString();
  form.Button2->click();
  EXPECT_EQ(form.result(), 1);
  const TStructVar* made = SchemeStructTypes.FindByName("Pair");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(GridFieldList(made), "im:I re:D ");
}

// Opening by the name "T" loads its one field. Renaming x to y must keep the type D and store the
// result under the same type name.
TEST_F(StructFormGrid, ExistingTypeIsEditedThroughTheGrid) {
  AddGridSchemeType("T");
  TStructEditForm form(nullptr, nullptr, nullptr, nullptr, 0, 0, nullptr, false, false, "T");
  form.show();
  EXPECT_EQ(Grid(form)->rowCount(), 1 + 2);
  PressRow(form, 0);
  TypeName(form, "y");
  form.Button2->click();
  ASSERT_NE(SchemeStructTypes.FindByName("T"), nullptr);
  EXPECT_EQ(GridFieldList(SchemeStructTypes.FindByName("T")), "y:D ");
}

// The type has the single field x, so the pointer macro is called px and the data macro x. Only
// the start of each text is compared; whatever follows is left open.
TEST_F(StructFormGrid, CopyMenuPutsTheFieldMacrosOnTheClipboard) {
  AddGridSchemeType("T");
  TStructEditForm form(nullptr, nullptr, nullptr, nullptr, 0, 0, nullptr, false, false, "T");
  struct Case {
    QAction* action;
    const char* text;
  };
  const Case cases[] = {
      {form.M_CopyType, "{D}"},
      {form.M_CopyDefinePtrs, "#define px(base) ((ZPX_VAL_D *)(base))"},
      {form.M_CopyDefineData, "#define x(base) (*((ZPX_VAL_D *)(base)))"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Without this, a menu item that copies nothing could be judged by the text of the case before
    // it.
    QGuiApplication::clipboard()->clear();
    c.action->trigger();
    EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith(QString::fromUtf8(c.text)))
        << QGuiApplication::clipboard()->text().toStdString();
  }
}

TEST_F(StructFormGrid, InstalledEditorWithoutAGridGetsStandInControls) {
  // Puts in an editing object that draws no grid. The form must then bring its own widgets under
  // the same names, so that the buttons and Edit1 go on working.
  const TInstallScope varListEditingFactoryInstalled(
      InstallVarListEditingFactory, [](const TVarListEditingSetup& setup) {
    return std::make_unique<TPlainVarListEditing>(setup.Structure);
  });
  {
    // The inner block ends the form, and with it the editing object, before the factory is taken
    // out below.
    TStructEditForm form(nullptr, nullptr, nullptr, nullptr, 0, 0, nullptr, false, false, "");
    EXPECT_EQ(Grid(form), nullptr);
    EXPECT_EQ(form.findChild<QWidget*>("DrawGrid1"), form.DrawGrid1);
    form.E_Name->setText("S");
    form.B_Add->click();
    form.Edit1->setText("v");
    // QLineEdit::setText does not send editingFinished, so the name would not be taken over
    // without this line.
    Q_EMIT form.Edit1->editingFinished();
    form.B_Add->click();
    EXPECT_TRUE(form.B_Down->isEnabled());
    form.B_Down->click();  // the unnamed row goes below v and is dropped
    form.Button2->click();
  }
  InstallVarListEditingFactory(nullptr);
  ASSERT_NE(SchemeStructTypes.FindByName("S"), nullptr);
  EXPECT_EQ(GridFieldList(SchemeStructTypes.FindByName("S")), "v:D ");
}

// A result of 1 refuses the name and 0 accepts it.
int32_t RefuseFieldBad(const char* name) { return std::string(name) == "bad" ? 1 : 0; }

// Here the form edits a structure of the caller, handed over by the address of a pointer. OK
// leaves `own` alone and puts a new object into `target`.
TEST_F(StructFormGrid, ModelFieldNameCheckReachesTheGrid) {
  TStructVar own("", "Own", 0);
  own.AppendField(new TDoubleVar("a"));
  TStructVar* target = &own;
  TStructEditForm form(nullptr, nullptr, nullptr, nullptr, RefuseFieldBad, "Набор", 5, 0x3FFF,
                       &target, false, false, "Own");
  form.show();
  // "bad" adds no field, so the second round presses the new-field row again and the result holds
  // just a and good.
  for (const char* name : {"bad", "good"}) {
    PressRow(form, form.Editor().RowCount());
    TypeName(form, name);
  }
  form.Button2->click();
  // Must come before the unique_ptr: if target still pointed to `own`, the pointer would delete an
  // object on the stack.
  ASSERT_NE(target, &own);
  std::unique_ptr<TStructVar> made(target);
  EXPECT_EQ(GridFieldList(made.get()), "a:D good:D ");
}

class TypesWindowDrag : public StructFormGrid {
 protected:
  void SetUp() override {
    // The base clears the type list, so it has to run before the four types are added.
    StructFormGrid::SetUp();
    for (const char* n : {"A", "B", "C", "D"}) AddGridSchemeType(n);
  }

  // The point is in viewport coordinates, the ones Mouse expects. The form must have its size and
  // be shown first, or the row has no settled place.
  static QPoint RowCentre(TGlobalStructForm& form, int row) {
    return form.StringGrid1->visualRect(form.StringGrid1->model()->index(row, 0)).center();
  }

  // `held` is the button state after the event, as in Qt: a press passes LeftButton, a release
  // NoButton. A move names no button of its own. The events go to the viewport because that is the
  // widget of a table that receives the mouse.
  static void Mouse(TGlobalStructForm& form, QEvent::Type type, QPoint at,
                    Qt::MouseButtons held) {
    QWidget* cells = form.StringGrid1->viewport();
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), QPointF(cells->mapToGlobal(at)), button, held,
                      Qt::NoModifier);
    QApplication::sendEvent(cells, &event);
  }

  // Presses on `from`, moves in small steps to `to` and lets go there.
  static void Drag(TGlobalStructForm& form, int from, QPoint to) {
    const QPoint start = RowCentre(form, from);
    Mouse(form, QEvent::MouseButtonPress, start, Qt::LeftButton);
    // Multiplying before dividing makes the last step land exactly on `to`. A way of 60 pixels
    // gives 15, 30, 45 and 60.
    for (int i = 1; i <= 4; ++i)
      Mouse(form, QEvent::MouseMove, start + (to - start) * i / 4, Qt::LeftButton);
    Mouse(form, QEvent::MouseButtonRelease, to, Qt::NoButton);
  }

  // The type names have one letter each, so the joined text reads as the order.
  static std::string Order() {
    std::string text;
    for (int32_t i = 0; i < SchemeStructTypes.Count(); ++i) text += SchemeStructTypes.TypeNameAt(i);
    return text;
  }
};

// The dragged type is taken out and put in at the target index. Dragging A onto row 2 leaves B, C,
// D and inserts at index 2, which gives "BCAD"; dragging D onto row 1 gives "ADBC".
TEST_F(TypesWindowDrag, DroppedRowTakesThePlaceUnderTheMouse) {
  struct Case {
    const char* what;
    int from;
    int onto;  // grid row of the table (0 the first type); -1 the heading, 9 below the last
    const char* order;
  };
  const Case cases[] = {
      {"down onto a row", 0, 2, "BCAD"},
      {"up onto a row", 3, 1, "ADBC"},
      {"onto the heading", 2, -1, "CABD"},
      {"below the last row", 1, 9, "ACDB"},
      {"back onto itself", 1, 1, "ABCD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each drop changes the shared list, so every case starts from a fresh ABCD.
    SchemeStructTypes.Clear();
    for (const char* n : {"A", "B", "C", "D"}) AddGridSchemeType(n);
    TGlobalStructForm form(nullptr, true, QString());
    form.resize(420, 400);
    form.show();
    QPoint to;
    // The viewport begins below the heading, so a negative y of half the heading's height hits its
    // middle. For 9, a point 2 pixels above the lower edge lies in the empty space under the four
    // rows.
    if (c.onto == -1)
      to = QPoint(RowCentre(form, 0).x(), -form.StringGrid1->horizontalHeader()->height() / 2);
    else if (c.onto == 9)
      to = QPoint(RowCentre(form, 0).x(), form.StringGrid1->viewport()->height() - 2);
    else
      to = RowCentre(form, c.onto);
    Drag(form, c.from, to);
    EXPECT_FALSE(form.Dragging());
    EXPECT_EQ(Order(), c.order);
    // Finds where the moved type must end: from 2 gives 'C', which stands at index 0 in "CABD".
    // The selection has to follow it there.
    const char letter = static_cast<char>('A' + c.from);
    const int moved = static_cast<int>(std::string(c.order).find(letter));
    EXPECT_EQ(form.StringGrid1->currentRow(), moved);
    EXPECT_EQ(form.StringGrid1->item(moved, 0)->text().toStdString(), std::string(1, letter));
  }
}

TEST_F(TypesWindowDrag, ShortMoveIsNoDragAndKeepsTheOrder) {
  TGlobalStructForm form(nullptr, true, QString());
  form.resize(420, 400);
  form.show();
  const QPoint start = RowCentre(form, 0);
  Mouse(form, QEvent::MouseButtonPress, start, Qt::LeftButton);
  // One pixel each way is too little to count as a drag, although the button is held.
  Mouse(form, QEvent::MouseMove, start + QPoint(1, 1), Qt::LeftButton);
  EXPECT_FALSE(form.Dragging());
  Mouse(form, QEvent::MouseButtonRelease, start + QPoint(1, 1), Qt::NoButton);
  EXPECT_EQ(Order(), "ABCD");
  // A move without the button held after a release starts nothing.
  Mouse(form, QEvent::MouseMove, RowCentre(form, 3), Qt::NoButton);
  EXPECT_FALSE(form.Dragging());
}

TEST_F(TypesWindowDrag, SavingTheDefaultSetShowsTheHourglassOnlyWhileWriting) {
  QTemporaryDir folder;
  const QString path = folder.filePath("Types.dat");
  TGlobalStructForm form(nullptr, true, path);
  std::vector<bool> busy;
  auto show = form.List.ShowBusy;
  // Wraps the form's own handler and calls it first, so each entry tells what the cursor really
  // was after the switch. The null test comes before shape() because there is no override cursor
  // once it is taken off.
  form.List.ShowBusy = [&](bool on) {
    show(on);
    busy.push_back(QApplication::overrideCursor() != nullptr &&
                   QApplication::overrideCursor()->shape() == Qt::WaitCursor);
  };
  form.B_Save->click();
  // Proves that the question was asked, without which the cursor check below would mean nothing.
  EXPECT_EQ(boxes.Keys, std::vector<std::string>{"SaveStructsAsDefaultAsk"});
  EXPECT_FALSE(cursorWhileAsked);
  EXPECT_EQ(busy, (std::vector<bool>{true, false}));
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  // The folder is new and empty, so the file can only come from this save.
  EXPECT_TRUE(QFile::exists(path));
}

}  // namespace
