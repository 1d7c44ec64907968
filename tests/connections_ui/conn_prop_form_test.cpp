/*
 * Exercises the connection properties dialog, along with the bus properties and line-styles
 * dialogs. A typical test builds a connection inside a macro block, opens the dialog on it,
 * changes the widgets and calls Button2Click, then reads the connection back, since the widgets'
 * values are carried over on OK. The line styles live in one program-wide list that the dialog
 * matches against, so the fixture sets the real list aside and starts each test with an empty one.
 * Questions to the user go to a recorder that returns a preset answer.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>

#include <memory>
#include <string>
#include <vector>

#include "connections/conn_end_points.h"
#include "connections/conn_id_text.h"
#include "connections/line_styles.h"
#include "connections/bus.h"
#include "connections/plain_connection.h"
#include "connections/ui/bus_prop_form.h"
#include "connections/ui/line_styles_form.h"
#include "scheme/ui/class_list_page.h"
#include "connections/ui/conn_prop_form.h"
#include "foundation/program_folders.h"
#include "foundation/shell_services.h"
#include "foundation/installed_slot.h"
#include "interface_texts/message_boxes.h"
#include "platform/message_box_flags.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"
#include "scheme/object_class_list.h"
#include "variables/builtin_var_kinds.h"
#include "variables/var.h"
#include "variables/var_factory.h"

namespace {

std::vector<QString> gConnPropBoxes;
int gConnPropAnswer = kIdYes;
int ConnPropFormBox(const QString& text, const QString&, int) {
  gConnPropBoxes.push_back(text);
  return gConnPropAnswer;
}

TVar* ConnPropFormVar(const char* name, uint8_t dir) {
  RegisterBuiltInVarKinds();
  TVar* var = NewVarOfType('D', "", nullptr, true);
  var->Name.SetUtf8(name);
  var->SetDirLetter(dir);
  return var;
}

class ConnPropForm : public ::testing::Test {
 protected:
  void SetUp() override {
    // The list is shared by the whole program: a copy is kept for TearDown, and clearing it makes
    // sure that a match can come only from styles the test adds.
    saved_.Assign(SchemeLineStyles());
    SchemeLineStyles().Clear();
    gConnPropBoxes.clear();
    gConnPropAnswer = kIdYes;
    SetMessageBoxPresenter(ConnPropFormBox);
  }
  void TearDown() override {
    SetMessageBoxPresenter(nullptr);
    SchemeLineStyles().Assign(saved_);
  }
  TLineStyleItem* AddStyle(const char* name, int32_t width) {
    TConnectionStyle s;
    s.Pen.Width = width;
    const int32_t i = SchemeLineStyles().AddStyle(name, &s);
    TLineStyleItem* item = SchemeLineStyles().Item(i);
    // Connections refer to a style by its id, so the item needs one of its own before its link can
    // be tested.
    item->Id = SchemeLineStyles().NewId();
    return item;
  }
  // A connection from A.y and B.y (two outputs) into C.u.
  TPlainConnection* TwoOutputs() {
    for (const char* name : {"A", "B"}) {
      auto* b = new TBlock(&root, name);
      b->AddVar(ConnPropFormVar("y", 'o'));
    }
    auto* c = new TBlock(&root, "C");
    c->AddVar(ConnPropFormVar("u", 'i'));
    auto* conn = new TPlainConnection(&root);
    conn->Points.push_back(std::make_unique<TConnBlockPoint>(0, 0, "A", "y"));
    conn->Points.push_back(std::make_unique<TConnBlockPoint>(0, 0, "B", "y"));
    auto in = std::make_unique<TConnBlockPoint>(0, 0, "C", "u");
    in->Flags |= cpfInput;
    conn->Points.push_back(std::move(in));
    // Resolves the named points, so it runs once blocks and points are in place. The first output
    // gets the link and the second is reported as a conflict.
    conn->CompileLinks(false);
    return conn;
  }
  static void Type(QLineEdit* edit, const QString& text) {
    // setText raises textChanged but not textEdited, so the fields' filters must react to the
    // former.
    edit->setText(text);  // as typed: the change handler runs
  }

  TMacroBlock root{nullptr, "", false};
  TLineStyleHolder saved_;
};

}  // namespace

TEST_F(ConnPropForm, EndsGridAndShowRequest) {
  TPlainConnection* conn = TwoOutputs();
  TConnPropForm form(nullptr, conn);
  EXPECT_EQ(form.PageControl1->currentWidget(), form.Tab_Connections);
  ASSERT_EQ(form.DrawGrid1->rowCount(), 3);
  EXPECT_FALSE(form.DrawGrid1->isHidden());
  EXPECT_EQ(form.DrawGrid1->item(0, 3)->text(), QStringLiteral("OK"));
  EXPECT_EQ(form.DrawGrid1->item(1, 1)->text(), QStringLiteral(" B:y"));
  EXPECT_FALSE(form.B_ShowBlock->isEnabled());

  form.DrawGrid1->setCurrentCell(1, 0);
  EXPECT_TRUE(form.B_ShowBlock->isEnabled());
  EXPECT_EQ(form.PaintBox2->toolTip(), QStringLiteral("Связь уже подсоединена к другому выходу"));
  // Closes the dialog with its own code 6 and leaves the block's id for the caller as text: four
  // bytes, two hex digits each, hence eight characters.
  form.B_ShowBlockClick();
  EXPECT_EQ(form.result(), 6);
  TBlock* b = root.FindBlockByName("B");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(form.ShowRequest(), Int32BytesToHex(b->Id));
  EXPECT_EQ(form.ShowRequest().size(), 8u);
}

// Before the dialog is shown its grid is small: the names and types of
// the ends still open wide enough for their texts.
TEST_F(ConnPropForm, TheEndsColumnsOpenWideEnoughForTheirTexts) {
  TConnPropForm form(nullptr, TwoOutputs());
  const QFontMetrics metrics(form.DrawGrid1->font());
  for (int row = 0; row < form.DrawGrid1->rowCount(); ++row)
    for (int column : {1, 2}) {
      // Measured in the grid's own font, with 4 pixels to spare around the text.
      const QString text = form.DrawGrid1->item(row, column)->text();
      EXPECT_GE(form.DrawGrid1->columnWidth(column), metrics.horizontalAdvance(text) + 4)
          << row << " " << column;
    }
}

TEST_F(ConnPropForm, TheEndsColumnsFillTheShownGrid) {
  TConnPropForm form(nullptr, TwoOutputs());
  form.PageControl1->setCurrentWidget(form.Tab_Connections);
  for (int width : {529, 800}) {
    form.resize(width, 370);
    form.show();
    QApplication::processEvents();
    // The two outer columns keep 32 pixels each, and 4 more are left free. With a client width of
    // 501 the middle columns share 433: 216 for column 1, rounded down, and 217 for column 2,
    // which takes the odd pixel.
    const int client = form.DrawGrid1->viewport()->width();
    ASSERT_GT(client, 300) << width;
    EXPECT_EQ(form.DrawGrid1->columnWidth(0), 32);
    EXPECT_EQ(form.DrawGrid1->columnWidth(3), 32);
    EXPECT_EQ(form.DrawGrid1->columnWidth(1), (client - 68) / 2) << width;
    EXPECT_EQ(form.DrawGrid1->columnWidth(1) + form.DrawGrid1->columnWidth(2), client - 68) << width;
  }
}

TEST_F(ConnPropForm, WithoutEndsTheGridAndShowButtonAreHidden) {
  auto* conn = new TPlainConnection(&root);
  // An internal point alone gives the grid no row.
  conn->Points.push_back(std::make_unique<TConnInternalPoint>(0, 0));
  TConnPropForm form(nullptr, conn);
  EXPECT_TRUE(form.DrawGrid1->isHidden());
  EXPECT_TRUE(form.ToolBar4->isHidden());
}

TEST_F(ConnPropForm, SizeFieldsFilterTypingAndClampOnOk) {
  auto* conn = new TPlainConnection(&root);
  TConnPropForm form(nullptr, conn);
  Type(form.Edit3, QStringLiteral("-"));
  EXPECT_EQ(form.Edit3->text(), QString());
  Type(form.Edit3, QStringLiteral("300"));
  // Text is cut at the first character that is not a digit: 3.5 leaves 3, not 35.
  Type(form.Edit1, QStringLiteral("3.5"));
  EXPECT_EQ(form.Edit1->text(), QStringLiteral("3"));
  Type(form.Edit2, QStringLiteral("1000"));
  form.Edit5->setValue(4);
  form.Button2Click();
  EXPECT_EQ(form.result(), kIdOk);
  // The field accepts 300, but OK limits the stored size to 255; the 3 below passes unchanged.
  EXPECT_EQ(conn->Style.DotSize, 255);
  EXPECT_EQ(conn->Style.ArrowLength, 3);
  EXPECT_EQ(conn->Style.ArrowWidth, 255);
  EXPECT_EQ(conn->Style.Pen.Width, 4);
}

// The arrow length, arrow width and dot size each have an up-down of
// 0..1000 beside their field: a click on its arrows or the Up and Down keys
// in the field step the value within those limits, and the field's typing
// filter and the clamp on OK stay.
TEST_F(ConnPropForm, SizeFieldsStepWithTheirUpDownsWithinTheLimits) {
  auto* conn = new TPlainConnection(&root);
  // Three different start values, so an up-down tied to the wrong field would show.
  conn->Style.ArrowLength = 10;
  conn->Style.ArrowWidth = 2;
  conn->Style.DotSize = 0;
  TConnPropForm form(nullptr, conn);
  form.PageControl1->setCurrentWidget(form.Tab_Appearance);
  form.show();
  // Mouse clicks and key focus need a window that is really on screen.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  struct TPair {
    QLineEdit* Edit;
    QSpinBox* UpDown;
  };
  for (const TPair& pair : {TPair{form.Edit1, form.UpDown4}, TPair{form.Edit2, form.UpDown5},
                            TPair{form.Edit3, form.UpDown2}}) {
    SCOPED_TRACE(pair.Edit->objectName().toStdString());
    ASSERT_TRUE(pair.UpDown->isVisible());
    EXPECT_EQ(pair.UpDown->minimum(), 0);
    EXPECT_EQ(pair.UpDown->maximum(), 1000);
    EXPECT_EQ(pair.UpDown->value(), pair.Edit->text().toInt());
    // A click on the upper arrow, then on the lower one.
    const QString start = pair.Edit->text();
    // Four pixels in from the right edge lies on the arrows; a quarter of the height hits the
    // upper one, three quarters the lower.
    const int x = pair.UpDown->width() - 4;
    QTest::mouseClick(pair.UpDown, Qt::LeftButton, {}, QPoint(x, pair.UpDown->height() / 4));
    EXPECT_EQ(pair.Edit->text(), QString::number(start.toInt() + 1));
    QTest::mouseClick(pair.UpDown, Qt::LeftButton, {}, QPoint(x, pair.UpDown->height() * 3 / 4));
    EXPECT_EQ(pair.Edit->text(), start);
    // The keys in the field, from the typed number and never past the limits.
    pair.Edit->setFocus();
    // The step starts from the typed 7 and not from the up-down's earlier value.
    Type(pair.Edit, QStringLiteral("7"));
    QTest::keyClick(pair.Edit, Qt::Key_Up);
    EXPECT_EQ(pair.Edit->text(), QStringLiteral("8"));
    Type(pair.Edit, QStringLiteral("0"));
    QTest::keyClick(pair.Edit, Qt::Key_Down);
    EXPECT_EQ(pair.Edit->text(), QStringLiteral("0"));
    Type(pair.Edit, QStringLiteral("1000"));
    QTest::keyClick(pair.Edit, Qt::Key_Up);
    EXPECT_EQ(pair.Edit->text(), QStringLiteral("1000"));
    // One step down gives 999, which shows that the blocked step did not count on past 1000
    // unseen.
    QTest::keyClick(pair.Edit, Qt::Key_Down);
    EXPECT_EQ(pair.Edit->text(), QStringLiteral("999"));
    // Typing stays filtered; a number past the limit steps from the limit.
    Type(pair.Edit, QStringLiteral("5000x"));
    EXPECT_EQ(pair.Edit->text(), QStringLiteral("5000"));
    // The text may stand above the limit until a step: 5000 is first brought to 1000, then lowered
    // by one.
    QTest::keyClick(pair.Edit, Qt::Key_Down);
    EXPECT_EQ(pair.Edit->text(), QStringLiteral("999"));
  }
  form.Button2Click();
  EXPECT_EQ(conn->Style.ArrowLength, 255);
  EXPECT_EQ(conn->Style.ArrowWidth, 255);
  EXPECT_EQ(conn->Style.DotSize, 255);
}

TEST_F(ConnPropForm, MatchingStyleIsShownAndCreateDisabled) {
  AddStyle("thin", 1);
  AddStyle("thick", 3);
  auto* conn = new TPlainConnection(&root);
  // Brings the connection's look in line with "thick", so the dialog finds it by comparing and not
  // by a link.
  conn->Style.Pen.Width = 3;
  conn->Style.DotSize = 0;
  TConnPropForm form(nullptr, conn);
  EXPECT_TRUE(form.ComboBox2->isEnabled());
  EXPECT_EQ(form.ComboBox2->currentText(), QStringLiteral("thick"));
  EXPECT_FALSE(form.B_CreateNewStyle->isEnabled());
  EXPECT_TRUE(form.CB_LinkToStyle->isEnabled());
  EXPECT_FALSE(form.CB_LinkToStyle->isChecked());

  // No style has width 5: there is nothing to link to, but something new to save.
  form.Edit5->setValue(5);
  EXPECT_EQ(form.ComboBox2->currentIndex(), -1);
  EXPECT_TRUE(form.B_CreateNewStyle->isEnabled());
  EXPECT_FALSE(form.CB_LinkToStyle->isEnabled());

  form.Edit5->setValue(1);
  EXPECT_EQ(form.ComboBox2->currentText(), QStringLiteral("thin"));
}

TEST_F(ConnPropForm, DeletedStyleLinkOpensDisabledAndOkDropsIt) {
  AddStyle("thin", 1);
  auto* conn = new TPlainConnection(&root);
  conn->Flags |= cfLinkStyle;
  // No style has this id. The box stays ticked to show the link but cannot be worked, and OK
  // removes both flag and id.
  conn->LinkStyleId = 1234;
  TConnPropForm form(nullptr, conn);
  EXPECT_TRUE(form.CB_LinkToStyle->isChecked());
  EXPECT_FALSE(form.CB_LinkToStyle->isEnabled());
  form.Button2Click();
  EXPECT_EQ(conn->Flags & cfLinkStyle, 0u);
  EXPECT_EQ(conn->LinkStyleId, 0u);
}

TEST_F(ConnPropForm, ChangedLinkedAppearanceAsksAboutTheStyle) {
  struct Case {
    int answer;
    int32_t styleWidth;
    int32_t otherWidth;
    bool linked;
  };
  // Yes writes width 7 into the style, and the other linked connection follows from 2 to 7. No
  // keeps both at 2, and the edited connection takes 7 but loses its link.
  const Case cases[] = {{kIdYes, 7, 7, true}, {7 /* No */, 2, 2, false}};
  for (const Case& c : cases) {
    SchemeLineStyles().Clear();
    TLineStyleItem* style = AddStyle("main", 2);
    auto* conn = new TPlainConnection(&root);
    auto* other = new TPlainConnection(&root);
    for (TPlainConnection* x : {conn, other}) {
      // The look must equal the style at the start, so that the later change of width is what
      // raises the question.
      x->Style.Assign(style->Style);
      x->Flags |= cfLinkStyle;
      x->LinkStyleId = style->Id;
    }
    gConnPropBoxes.clear();
    gConnPropAnswer = c.answer;
    TConnPropForm form(nullptr, conn);
    ASSERT_TRUE(form.CB_LinkToStyle->isChecked());
    ASSERT_TRUE(form.CB_LinkToStyle->isEnabled());
    form.Edit5->setValue(7);
    form.Button2Click();
    ASSERT_EQ(gConnPropBoxes.size(), 1u);
    EXPECT_TRUE(gConnPropBoxes[0].contains(QStringLiteral("\"main\"")));
    EXPECT_EQ(conn->Style.Pen.Width, 7);
    EXPECT_EQ(style->Style.Pen.Width, c.styleWidth);
    EXPECT_EQ(other->Style.Pen.Width, c.otherWidth);
    EXPECT_EQ((conn->Flags & cfLinkStyle) != 0, c.linked);
  }
}

TEST_F(ConnPropForm, FlagsAndLabelGoToTheConnection) {
  auto* conn = new TPlainConnection(&root);
  // The flag has the opposite sense to the box: set, it opens CB_AllowMove unticked.
  conn->Flags |= cfFixPos;
  TConnPropForm form(nullptr, conn);
  EXPECT_FALSE(form.CB_AllowMove->isChecked());
  form.CB_AllowMove->setChecked(true);
  form.CB_Disabled->setChecked(true);
  form.CB_HideConnection->setChecked(true);
  form.Button2Click();
  EXPECT_EQ(conn->Flags & (cfOff | cfFixPos | cfHidden), cfOff | cfHidden);
}

namespace {

// Shows the classes as a count in a line edit; stores the typed count as
// classes 0..n-1.
class TFakeClassPage : public TClassListPage {
 public:
  // Declaring the object is enough to install the page, as the scope member does it on
  // construction.
  TInstallScope<TClassListPage*> installed_{InstallClassListPage, this};
  bool ClassesInUse() override { return InUse; }
  QWidget* CreateFrame(QWidget* owner, const TObjectClassList& classes) override {
    auto* edit = new QLineEdit(owner);
    edit->setText(QString::number(classes.Count()));
    return edit;
  }
  void StoreClasses(QWidget* frame, TObjectClassList& classes) override {
    classes.Clear();
    // The cast holds because the frame is the line edit made in CreateFrame. Text that is no
    // number gives 0 and so an empty list.
    const int n = static_cast<QLineEdit*>(frame)->text().toInt();
    for (int i = 0; i < n; ++i) classes.Add(i);
  }
  QStringList CheckedNames(QWidget*) override { return {}; }
  void SetCheckedNames(QWidget*, const QStringList&) override {}
  void SetListEnabled(QWidget* frame, bool enabled) override { frame->setEnabled(enabled); }
  bool InUse = true;
};

}  // namespace

TEST_F(ConnPropForm, ClassesPageOnlyWhileClassesAreInUse) {
  auto* conn = new TPlainConnection(&root);
  conn->Classes.Add(4);
  {
    TConnPropForm form(nullptr, conn);
    EXPECT_EQ(form.PageControl1->indexOf(form.Tab_Classes), -1);
    EXPECT_EQ(form.Fr_ClassListEdit1, nullptr);
  }
  TFakeClassPage page;
  // An installed page is not enough: it must also report classes in use.
  page.InUse = false;
  {
    TConnPropForm form(nullptr, conn);
    EXPECT_EQ(form.PageControl1->indexOf(form.Tab_Classes), -1);
  }
  page.InUse = true;
  TConnPropForm form(nullptr, conn);
  ASSERT_GE(form.PageControl1->indexOf(form.Tab_Classes), 0);
  // The bus dialog shows its page by the same rule: never an empty page.
  for (bool inUse : {false, true}) {
    page.InUse = inUse;
    TBusPropForm bus(nullptr, new TBus(&root));
    // isTabVisible also gives false for index -1, so this holds whether the tab is hidden or
    // absent.
    EXPECT_EQ(bus.PageControl1->isTabVisible(bus.PageControl1->indexOf(bus.Tab_Classes)), inUse);
  }
  auto* frame = static_cast<QLineEdit*>(form.Fr_ClassListEdit1);
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->text(), QStringLiteral("1"));
  // Three stored classes are 0, 1 and 2, so the former class 4 is replaced, not added to.
  frame->setText(QStringLiteral("3"));
  form.Button2Click();
  EXPECT_EQ(conn->Classes.Count(), 3);
}

// The styles dialog opened from a connection's or a bus's properties saves
// the default set into the file the program reads at its start.
TEST_F(ConnPropForm, TheStylesDialogOfTheDialogsSavesTheDefaultSet) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const TDualString savedFolder = SettingsFolderPath;
  // Redirected before the file name is asked for, so the test writes into the temporary folder and
  // not over the user's own set.
  SettingsFolderPath.SetUnicode(dir.path() + u'/');
  AddStyle("Thick", 3);
  const QString file = DefaultLineStylesFile();
  ASSERT_FALSE(file.isEmpty());
  for (const bool bus : {false, true}) {
    SCOPED_TRACE(bus ? "bus" : "connection");
    // Otherwise the second round would pass on the file left by the first.
    QFile::remove(file);
    // The styles dialog, once open, saves the default set and closes.
    bool saved = false;
    // The click on B_Styles blocks in a modal loop, so the work is queued beforehand and runs
    // inside it; done then ends that loop and lets the click return.
    QTimer::singleShot(0, [&] {
      auto* styles = dynamic_cast<TLineStylesForm*>(QApplication::activeModalWidget());
      if (!styles) return;
      styles->B_Save->click();
      saved = true;
      styles->done(2);
    });
    if (bus) {
      auto* b = new TBus(&root);
      TBusPropForm form(nullptr, b);
      form.B_Styles->click();
    } else {
      TConnPropForm form(nullptr, TwoOutputs());
      form.B_Styles->click();
    }
    EXPECT_TRUE(saved);
    EXPECT_TRUE(QFileInfo::exists(file)) << file.toStdString();
  }
  SettingsFolderPath = savedFolder;
}

// Alt with an arrow key moves the connection, bus and line-styles dialogs,
// whichever control has the key.
TEST_F(ConnPropForm, AltWithAnArrowMovesTheDialogs) {
  const auto moved = [](QDialog& form, QWidget* control) {
    const QPoint before = form.pos();
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Left, Qt::AltModifier);
    // The key goes to the child control, so the move proves that the dialog gets it from there.
    // Left lowers x by 10.
    QApplication::sendEvent(control, &key);
    return form.pos() - before;
  };
  TConnPropForm conn(nullptr, TwoOutputs());
  EXPECT_EQ(moved(conn, conn.ComboBox2), QPoint(-10, 0));
  TBusPropForm bus(nullptr, new TBus(&root));
  EXPECT_EQ(moved(bus, bus.Button2), QPoint(-10, 0));
  TLineStylesForm styles(nullptr, nullptr, QString());
  EXPECT_EQ(moved(styles, styles.ListBox1), QPoint(-10, 0));
}
