// The helpers of the library's windows: translation of a whole form,
// combo boxes, grid rows, the block-modal loop, the keys and the colour
// button.

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <stdexcept>

#include "helper_fakes.h"
#include "interface_group_holder.h"
#include "library_state.h"
#include "ui/block_modal.h"
#include "ui/color_button.h"
#include "ui/combo_selection.h"
#include "ui/font_replacement.h"
#include "ui/form_translation.h"
#include "ui/grid_rows.h"
#include "ui/window_keys.h"

using wv3test::TFakeHelperProgram;
using wv3test::TFakeHost;

namespace {

// A form as the library's windows are built: named controls of every kind
// the translation knows.
struct TTestForm {
  // Stays the first member: the others take its address as parent while members are initialised in
  // declaration order. As their parent it also deletes them, so the struct needs no destructor.
  QDialog Form;
  // The starting texts are Russian and the translations English, so a control that was skipped can
  // be told from one that was translated.
  QLabel* Label1 = new QLabel(QStringLiteral("Метка"), &Form);
  QPushButton* Button1 = new QPushButton(QStringLiteral("Кнопка"), &Form);
  QToolButton* SpeedButton1 = new QToolButton(&Form);
  QGroupBox* GroupBox1 = new QGroupBox(QStringLiteral("Группа"), &Form);
  QComboBox* ComboBox1 = new QComboBox(&Form);
  QCheckBox* CheckBox1 = new QCheckBox(QStringLiteral("Флажок"), &Form);
  QRadioButton* RadioButton1 = new QRadioButton(QStringLiteral("Выбор"), &Form);
  QLineEdit* Edit1 = new QLineEdit(&Form);
  QTabWidget* PageControl1 = new QTabWidget(&Form);
  // Has no parent until the constructor passes it to addTab, which hands it to the tab widget. Its
  // caption belongs to the tab, not to the page, so a translation for TabSheet1 has to be carried
  // over to the tab text.
  QWidget* TabSheet1 = new QWidget;
  QMenu* Menu = new QMenu(&Form);
  // Menu must be declared above this line and the next, since both actions are created by it and
  // owned by it.
  QAction* N1 = Menu->addSeparator();
  QAction* Item1 = Menu->addAction(QStringLiteral("Пункт"));
  QFileDialog* SaveDialog1 = new QFileDialog(&Form);
  // These three buttons get no object name in the constructor, so they can't be matched with an
  // entry of the group. The translation reaches them only through the pointers a test passes.
  QPushButton* OkButton = new QPushButton(QStringLiteral("ok"), &Form);
  QPushButton* CancelButton = new QPushButton(QStringLiteral("cancel"), &Form);
  QPushButton* HelpButton = new QPushButton(QStringLiteral("help"), &Form);

  TTestForm() {
    Form.setWindowTitle(QStringLiteral("Окно"));
    Label1->setObjectName(QStringLiteral("Label1"));
    Button1->setObjectName(QStringLiteral("Button1"));
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // A single item, so that a translated list with more lines has to make the box grow.
    ComboBox1->addItem(QStringLiteral("один"));
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    Edit1->setObjectName(QStringLiteral("Edit1"));
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    PageControl1->addTab(TabSheet1, QStringLiteral("Страница"));
    N1->setObjectName(QStringLiteral("N1"));
    Item1->setObjectName(QStringLiteral("Item1"));
    SaveDialog1->setObjectName(QStringLiteral("SaveDialog1"));
  }
};

// Gives each test a fresh fake host and fake program, already attached. A test that changes what
// the library reads on attaching, such as service functions or common words, must call
// Host.Attach() again afterwards.
class Wv3FormHelpers : public ::testing::Test {
 protected:
  void SetUp() override {
    // The fakes go in before Attach, because attaching already loads a group through them; that
    // load is the one the counter reset below discards.
    wv3test::InstallHelperFakes(Host, &Program);
    Host.Attach();
    Program.GroupLoads = 0;  // the library's words at start-up
  }
  // Returns a reference into the fake translation file, so a test writes an entry by assigning
  // number and text pairs to it. Entries have to be in place before the group is loaded.
  wv3test::TFakeTexts& Object(const char* group, const char* key) {
    return Program.Files[wv3test::Wv3TranslationFile()][QString::fromUtf8(group)][key];
  }
  TFakeHost Host;
  TFakeHelperProgram Program;
};

}  // namespace

// Fills one group with an entry for each kind of control, translates the form once and checks
// every kind. Several entries carry a number their control must ignore, so the test also pins what
// is not applied.
TEST_F(Wv3FormHelpers, AFormIsTranslatedControlByControlByKind) {
  // The form's own entry uses the group name as its key. As the expectations show, number 1
  // becomes the caption, 3 the hint, 7 the combo box items, 4 the file filters and 5 the title of
  // the file dialog.
  Object("TTestForm", "TTestForm") = {{1, QStringLiteral("Window")}, {3, QStringLiteral("x")}};
  Object("TTestForm", "Label1") = {{1, QStringLiteral("Label")}, {3, QStringLiteral("Label hint")},
                                   {2, QStringLiteral("ignored")}};
  // Number 1 appears twice and the later one wins: the button ends as "Button", not "First".
  Object("TTestForm", "Button1") = {{1, QStringLiteral("First")}, {1, QStringLiteral("Button")},
                                    {3, QStringLiteral("Button hint")}};
  Object("TTestForm", "SpeedButton1") = {{1, QStringLiteral("Speed")}};
  // The title is expected as " Group ", with a space added on both sides, and the hint of a group
  // box is dropped.
  Object("TTestForm", "GroupBox1") = {{1, QStringLiteral("Group")}, {3, QStringLiteral("no hint")}};
  // Each line is an index, an equals sign and a text. Indexes 0 and 2 give three items, with the
  // missing index 1 left as an empty one, so item positions still agree with the indexes the
  // program uses.
  Object("TTestForm", "ComboBox1") = {{7, QStringLiteral("0=one\n2=three")},
                                      {3, QStringLiteral("Combo hint")}};
  Object("TTestForm", "CheckBox1") = {{1, QStringLiteral("Check")}};
  Object("TTestForm", "RadioButton1") = {{1, QStringLiteral("Radio")}, {3, QStringLiteral("r")}};
  // An edit box holds the user's data, so its text stays empty in spite of number 1; only the hint
  // is taken.
  Object("TTestForm", "Edit1") = {{1, QStringLiteral("no text")}, {3, QStringLiteral("Edit hint")}};
  Object("TTestForm", "TabSheet1") = {{1, QStringLiteral("Page")}};
  Object("TTestForm", "N1") = {{1, QStringLiteral("Separator")}};
  Object("TTestForm", "Item1") = {{1, QStringLiteral("Item")}};
  Object("TTestForm", "SaveDialog1") = {{4, QStringLiteral("Models (*.mdl)")},
                                        {5, QStringLiteral("Save model")}};
  TTestForm f;
  wv3::TInterfaceGroupHolder holder;
  wv3::TranslateFormByGroup(holder, &f.Form, f.OkButton, f.CancelButton, f.HelpButton, "TTestForm");
  EXPECT_EQ(f.Form.windowTitle(), QStringLiteral("Window"));
  EXPECT_EQ(f.Label1->text(), QStringLiteral("Label"));
  EXPECT_EQ(f.Label1->toolTip(), QStringLiteral("Label hint"));
  EXPECT_EQ(f.Button1->text(), QStringLiteral("Button"));
  EXPECT_EQ(f.Button1->toolTip(), QStringLiteral("Button hint"));
  EXPECT_EQ(f.SpeedButton1->text(), QStringLiteral("Speed"));
  EXPECT_EQ(f.GroupBox1->title(), QStringLiteral(" Group "));
  EXPECT_EQ(f.GroupBox1->toolTip(), QString());
  ASSERT_EQ(f.ComboBox1->count(), 3);
  EXPECT_EQ(f.ComboBox1->itemText(0), QStringLiteral("one"));
  EXPECT_EQ(f.ComboBox1->itemText(1), QString());
  EXPECT_EQ(f.ComboBox1->itemText(2), QStringLiteral("three"));
  EXPECT_EQ(f.ComboBox1->toolTip(), QStringLiteral("Combo hint"));
  EXPECT_EQ(f.CheckBox1->text(), QStringLiteral("Check"));
  EXPECT_EQ(f.RadioButton1->text(), QStringLiteral("Radio"));
  EXPECT_EQ(f.RadioButton1->toolTip(), QStringLiteral("r"));
  EXPECT_EQ(f.Edit1->text(), QString());
  EXPECT_EQ(f.Edit1->toolTip(), QStringLiteral("Edit hint"));
  EXPECT_EQ(f.PageControl1->tabText(0), QStringLiteral("Page"));
  // A menu separator keeps its line even when its name has a translation.
  EXPECT_TRUE(f.N1->isSeparator());
  EXPECT_EQ(f.N1->text(), QString());
  EXPECT_EQ(f.Item1->text(), QStringLiteral("Item"));
  EXPECT_EQ(f.SaveDialog1->nameFilters(), QStringList({"Models (*.mdl)"}));
  EXPECT_EQ(f.SaveDialog1->windowTitle(), QStringLiteral("Save model"));
  // The group has no words for these buttons, yet "ok", "cancel" and "help" are replaced: their
  // captions come from the library's common words, here its built-in ones.
  EXPECT_EQ(f.OkButton->text(), QStringLiteral("OK"));
  EXPECT_EQ(f.CancelButton->text(), QStringLiteral("Отмена"));
  EXPECT_EQ(f.HelpButton->text(), QStringLiteral("Справка"));
  // The whole form is served by one load of the group, however many controls it has.
  EXPECT_EQ(Program.GroupLoads, 1);
}

// A QFrame has no caption of its own, so the text goes to the unnamed label inside it and also to
// the frame's window title. A frame without such a label gets the window title alone.
TEST_F(Wv3FormHelpers, APanelTakesItsCaptionAndItsHint) {
  Object("TTestForm", "Panel1") = {{1, QStringLiteral("Panel")}, {3, QStringLiteral("Panel hint")}};
  Object("TTestForm", "Panel2") = {{1, QStringLiteral("Bare panel")}};
  Object("TTestForm", "Named") = {{1, QStringLiteral("Own text")}};
  TTestForm f;
  auto* panel = new QFrame(&f.Form);
  panel->setObjectName(QStringLiteral("Panel1"));
  auto* caption = new QLabel(QStringLiteral("Панель"), panel);
  auto* named = new QLabel(QStringLiteral("Метка панели"), panel);
  // The name is what keeps this label from being taken for the panel's caption: it is translated
  // by its own entry instead.
  named->setObjectName(QStringLiteral("Named"));
  auto* bare = new QFrame(&f.Form);
  bare->setObjectName(QStringLiteral("Panel2"));
  wv3::TInterfaceGroupHolder holder;
  wv3::TranslateFormByGroup(holder, &f.Form, nullptr, nullptr, nullptr, "TTestForm");
  EXPECT_EQ(caption->text(), QStringLiteral("Panel"));
  EXPECT_EQ(panel->windowTitle(), QStringLiteral("Panel"));
  EXPECT_EQ(panel->toolTip(), QStringLiteral("Panel hint"));
  EXPECT_EQ(named->text(), QStringLiteral("Own text"));
  EXPECT_EQ(bare->windowTitle(), QStringLiteral("Bare panel"));
  EXPECT_EQ(bare->toolTip(), QString());
}

// Covers two separate reasons for having no translation: the first pass has a group but no
// language, the second a language but no entries for TOtherForm. In both the form's texts stay,
// while the buttons passed in still get the common words.
TEST_F(Wv3FormHelpers, WithoutALanguageOrAGroupTheFormKeepsItsTextsButTheButtonsGetTheWords) {
  Object("TTestForm", "Label1") = {{1, QStringLiteral("Label")}};
  Object("General", "_CancelButton") = {{1, QStringLiteral("Cancel")}};
  // The common words are read on attaching, and SetUp attached before the "Cancel" entry existed.
  // Without this second call the button would not show it.
  Host.Attach();  // the library's words of this language
  for (const char* group : {"TTestForm", "TOtherForm"}) {
    if (std::string(group) == "TTestForm") wv3::Library.CurrentLanguage.clear();
    TTestForm f;
    f.Form.setWindowTitle(QStringLiteral("Окно"));
    wv3::TInterfaceGroupHolder holder;
    wv3::TranslateFormByGroup(holder, &f.Form, f.OkButton, f.CancelButton, nullptr, group);
    EXPECT_EQ(f.Form.windowTitle(), QStringLiteral("Окно")) << group;
    EXPECT_EQ(f.Label1->text(), QStringLiteral("Метка")) << group;
    EXPECT_EQ(f.OkButton->text(), QStringLiteral("OK")) << group;
    EXPECT_EQ(f.CancelButton->text(), QStringLiteral("Cancel")) << group;
    // The help button was passed as null, so it keeps its first text even though its two
    // neighbours changed.
    EXPECT_EQ(f.HelpButton->text(), QStringLiteral("help")) << group;
    EXPECT_FALSE(holder.Loaded());
    // Library is shared state, so the language is put back before the second pass; otherwise that
    // pass would only repeat the case of the missing language.
    wv3::Library.CurrentLanguage = "English";
  }
}

// With the last argument left out, the group comes from the Qt class name. Form is a plain QDialog
// member and TTestForm is no QObject, so the group is "QDialog".
TEST_F(Wv3FormHelpers, TheGroupIsTheFormsClassNameUnlessGiven) {
  Object("QDialog", "QDialog") = {{1, QStringLiteral("By class")}};
  TTestForm f;
  wv3::TInterfaceGroupHolder holder;
  wv3::TranslateFormByGroup(holder, &f.Form, nullptr, nullptr, nullptr);
  EXPECT_EQ(f.Form.windowTitle(), QStringLiteral("By class"));
}

// The frame is translated first and the form second, the order in which a form holding a
// ready-made frame works. The second pass must leave out the frame and everything inside it, or
// the inner Button1 would become "Form's".
TEST_F(Wv3FormHelpers, AFrameTranslatedByItsOwnGroupKeepsItsTextsInTheForm) {
  // The frame names a button as the form does; each takes its own group's.
  Object("TTestFrame", "Button1") = {{1, QStringLiteral("Frame's")}};
  Object("TTestForm", "Button1") = {{1, QStringLiteral("Form's")}};
  Object("TTestForm", "Frame1") = {{3, QStringLiteral("not for the frame")}};
  TTestForm f;
  auto* frame = new QFrame(&f.Form);
  frame->setObjectName(QStringLiteral("Frame1"));
  auto* inner = new QPushButton(QStringLiteral("Кнопка рамки"), frame);
  inner->setObjectName(QStringLiteral("Button1"));
  {
    // This holder is gone before the form is translated, so the knowledge that the frame is done
    // has to outlive it.
    wv3::TInterfaceGroupHolder holder;
    wv3::TranslateFormByGroup(holder, frame, nullptr, nullptr, nullptr, "TTestFrame");
  }
  wv3::TInterfaceGroupHolder holder;
  wv3::TranslateFormByGroup(holder, &f.Form, nullptr, nullptr, nullptr, "TTestForm");
  EXPECT_EQ(f.Button1->text(), QStringLiteral("Form's"));
  EXPECT_EQ(inner->text(), QStringLiteral("Frame's"));
  EXPECT_EQ(frame->toolTip(), QString());
}

// Matching respects letter case: "B" selects index 2, not the "b" at index 1. Without a match a
// plain list ends with no selection, while an editable box shows the text without adding an item;
// both return false.
TEST(Wv3ComboHelpers, SelectComboItemSelectsOrTypesTheText) {
  QComboBox list;
  list.addItems({"a", "b", "B"});
  EXPECT_TRUE(wv3::SelectComboItem(&list, "B"));
  EXPECT_EQ(list.currentIndex(), 2);
  EXPECT_FALSE(wv3::SelectComboItem(&list, "c"));
  EXPECT_EQ(list.currentIndex(), -1);
  QComboBox editable;
  editable.setEditable(true);
  editable.addItems({"a", "b"});
  EXPECT_TRUE(wv3::SelectComboItem(&editable, "b"));
  EXPECT_EQ(editable.currentIndex(), 1);
  EXPECT_FALSE(wv3::SelectComboItem(&editable, "новый"));
  EXPECT_EQ(editable.currentText(), QStringLiteral("новый"));
  EXPECT_EQ(editable.count(), 2);
}

// An editable QComboBox by default completes typed text without regard to case and adds new text
// to its list on Return. Either would spoil a typed value, so the test expects exactly "x1" and
// still two items.
TEST(Wv3ComboHelpers, ATypedBoxKeepsTheTextTypedIntoIt) {
  QComboBox box;
  box.addItems({"x100", "X1"});
  wv3::SetComboTyped(&box, true);
  ASSERT_TRUE(box.isEditable());
  box.show();
  box.lineEdit()->clear();
  // Typed "x1" begins "x100" and is "X1" in other letter case.
  for (const QChar c : QStringLiteral("x1")) {
    // Qt's key codes for Latin letters and digits equal the upper-case character codes, so "x" is
    // sent with the code of "X" (0x58) while the event's text keeps the small letter.
    QKeyEvent press(QEvent::KeyPress, c.toUpper().unicode(), Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(box.lineEdit(), &press);
  }
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QCoreApplication::sendEvent(box.lineEdit(), &enter);
  EXPECT_EQ(box.currentText().toStdString(), "x1");
  EXPECT_EQ(box.count(), 2);
  wv3::SetComboTyped(&box, false);
  EXPECT_FALSE(box.isEditable());
}

namespace {
// Reads the first column only; a cell without an item counts as an empty string.
QStringList GridColumn(const QTableWidget& grid) {
  QStringList cells;
  for (int r = 0; r < grid.rowCount(); ++r)
    cells.append(grid.item(r, 0) ? grid.item(r, 0)->text() : QString());
  return cells;
}
}  // namespace

// Row 0 is the title and must neither move nor be deleted. So "up" from row 1 and "delete" on row
// 0 change nothing, and neither does "down" from the last row. After deleting row 2, "c" slides up
// into it and the current row stays 2.
TEST(Wv3GridRows, RowsMoveAndGoBelowTheTitleRowOnly) {
  struct TCase {
    const char* Operation;
    int Row;
    QStringList Cells;
    int CurrentAfter;
  };
  const TCase cases[] = {
      {"up", 2, {"title", "b", "a", "c"}, 1},
      {"up", 1, {"title", "a", "b", "c"}, 1},
      {"down", 1, {"title", "b", "a", "c"}, 2},
      {"down", 3, {"title", "a", "b", "c"}, 3},
      {"delete", 2, {"title", "a", "c"}, 2},
      {"delete", 0, {"title", "a", "b", "c"}, 0},
  };
  for (const TCase& c : cases) {
    QTableWidget grid(4, 2);
    const QStringList cells = {"title", "a", "b", "c"};
    for (int r = 0; r < 4; ++r) {
      grid.setItem(r, 0, new QTableWidgetItem(cells[r]));
      // The second column repeats the first with a "2" added, "a" beside "a2", so a move that
      // swapped only one column would show up in the last loop.
      grid.setItem(r, 1, new QTableWidgetItem(cells[r] + u'2'));
    }
    // The operations take no row argument and work on the current row, which is set here with the
    // second column current.
    grid.setCurrentCell(c.Row, 1);
    const QString op = QString::fromUtf8(c.Operation);
    if (op == u"up") wv3::GridMoveRowUp(&grid);
    if (op == u"down") wv3::GridMoveRowDown(&grid);
    if (op == u"delete") wv3::GridDeleteRow(&grid);
    EXPECT_EQ(GridColumn(grid), c.Cells) << c.Operation << c.Row;
    EXPECT_EQ(grid.currentRow(), c.CurrentAfter) << c.Operation << c.Row;
    // Both columns move together.
    for (int r = 0; r < grid.rowCount(); ++r)
      EXPECT_EQ(grid.item(r, 1)->text(), grid.item(r, 0)->text() + u'2');
  }
}

namespace {
// Kept at namespace scope because the fakes are installed as plain functions and have no other way
// to reach the test. A test clears it before each run.
std::vector<std::string> ModalCalls;
int32_t FakeEnableQueue(int32_t on) {
  ModalCalls.push_back("queue:" + std::to_string(on));
  return 1;
}
void FakeModalOpen(void* block) { ModalCalls.push_back(block ? "open" : "open:null"); }
int32_t FakeModalClose(void* block) {
  ModalCalls.push_back(block ? "close" : "close:null");
  return 1;
}

// Stands for a modal loop that fails: exec throws before any event is handled.
class TThrowingDialog : public QDialog {
 public:
  int exec() override { throw std::runtime_error("modal loop failed"); }
};
}  // namespace

// Checks that the calls nest: the queue is switched off, the block window opened, the dialog run,
// then both undone in reverse order. The same four calls are expected when the dialog throws, and
// the exception still reaches the caller.
TEST_F(Wv3FormHelpers, TheBlockModalStateIsAlwaysReleased) {
  Host.Install("zpxEnableCommandQueue", &FakeEnableQueue);
  Host.Install("zpxBlockModalWinOpen", &FakeModalOpen);
  Host.Install("zpxBlockModalWinClose", &FakeModalClose);
  Host.Attach();
  ModalCalls.clear();
  QDialog dialog;
  // Queued before the loop starts and run by it, this closes the dialog with result 6. Without it
  // exec would wait for a user forever.
  QTimer::singleShot(0, &dialog, [&] { dialog.done(6); });
  // Only the address matters: a non-null block that must reach the open and close functions. The
  // second run passes null, which has to arrive there as null.
  int block = 0;
  EXPECT_EQ(wv3::ShowBlockModal(&dialog, &block), 6);
  EXPECT_EQ(ModalCalls, std::vector<std::string>({"queue:0", "open", "close", "queue:1"}));
  ModalCalls.clear();
  TThrowingDialog failing;
  EXPECT_THROW(wv3::ShowBlockModal(&failing, nullptr), std::runtime_error);
  EXPECT_EQ(ModalCalls,
            std::vector<std::string>({"queue:0", "open:null", "close:null", "queue:1"}));
}

// Key 112 is F1 and 113 is F2 in Windows key codes. Shift, Ctrl or Alt stop the key from being
// handled, but a held mouse button doesn't.
TEST_F(Wv3FormHelpers, F1PressesTheVisibleHelpButtonWhenTheProgramAllowsIt) {
  QDialog form;
  QPushButton help(&form);
  int clicks = 0;
  QObject::connect(&help, &QPushButton::clicked, [&] { ++clicks; });
  struct TCase {
    int32_t Key;
    uint16_t Modifiers;
    bool Allowed, Visible, Handled;
  };
  const TCase cases[] = {
      {112, 0, true, true, true},       {112, wv3::ModLeftButton, true, true, true},
      {112, wv3::ModShift, true, true, false}, {112, wv3::ModCtrl, true, true, false},
      {112, wv3::ModAlt, true, true, false},   {113, 0, true, true, false},
      {112, 0, false, true, false},     {112, 0, true, false, false},
  };
  for (const TCase& c : cases) {
    Host.SystemInts[12] = c.Allowed;
    // The form is never shown, so isVisible() of the button is false in every case. The cases
    // differ only in whether the button itself is hidden, and that is what the helper has to go
    // by.
    help.setVisible(c.Visible);
    clicks = 0;
    int32_t key = c.Key;
    EXPECT_EQ(wv3::HelpKeyClicksButton(&key, c.Modifiers, &help), c.Handled);
    // A handled key is set to 0, which tells the caller that nothing is left to process; an
    // unhandled one must come back unchanged.
    EXPECT_EQ(key, c.Handled ? 0 : c.Key);
    EXPECT_EQ(clicks, c.Handled ? 1 : 0);
  }
  int32_t key = 112;
  EXPECT_FALSE(wv3::HelpKeyClicksButton(&key, 0, nullptr));
}

// Keys 37 to 40 are left, up, right and down. Alt must be the only modifier: here, unlike with F1,
// a held mouse button also prevents the move. Key 41 checks the upper end of the range.
TEST(Wv3WindowKeys, AltWithAnArrowMovesTheWindowByTenPixels) {
  QWidget form;
  form.move(100, 100);
  struct TCase {
    int32_t Key;
    uint16_t Modifiers;
    QPoint Shift;
  };
  const TCase cases[] = {
      {37, wv3::ModAlt, {-10, 0}},  {38, wv3::ModAlt, {0, -10}},
      {39, wv3::ModAlt, {10, 0}},   {40, wv3::ModAlt, {0, 10}},
      {40, wv3::ModAlt | wv3::ModShift, {0, 0}},
      {40, wv3::ModAlt | wv3::ModRightButton, {0, 0}},
      {40, 0, {0, 0}},              {41, wv3::ModAlt, {0, 0}},
  };
  for (const TCase& c : cases) {
    // The window isn't put back between cases, so each shift is measured from where the previous
    // case left it.
    const QPoint before = form.pos();
    int32_t key = c.Key;
    // A shift of (0, 0) in the table means the key is not handled, so the result must be false and
    // the key kept.
    const bool moved = !c.Shift.isNull();
    EXPECT_EQ(wv3::MoveFormByArrowKeys(&form, &key, c.Modifiers), moved) << c.Key;
    EXPECT_EQ(form.pos() - before, c.Shift) << c.Key;
    EXPECT_EQ(key, moved ? 0 : c.Key);
  }
}

namespace {
// Zero makes the fake dialog behave as cancelled, so it can't be used to pick black.
uint32_t PickedColor = 0;
int32_t FakeColorDialog(uint32_t* color) {
  if (!PickedColor) return 0;
  *color = PickedColor;
  return 1;
}
}  // namespace

// The colour has its red in the lowest byte: 0x000000FF is red and 0x00FF0000 is blue, the
// opposite of the order in a QRgb value.
TEST_F(Wv3FormHelpers, TheColourButtonShowsItsColourAndTakesAPickedOne) {
  QToolButton button;
  wv3::SetButtonColor(&button, 0x000000FF);  // red as the program keeps it
  wv3::PaintColorGlyph(&button, 20, 10);
  // QIcon doesn't enlarge a pixmap beyond its own size, so getting 42 by 11 back shows the glyph
  // really is that large. For the arguments 20 and 10 that is 2 * 20 + 2 by 10 + 1.
  QImage glyph = button.icon().pixmap(QSize(42, 11)).toImage();
  ASSERT_EQ(glyph.size(), QSize(42, 11));
  // The four points pin the layout: colour inside the left part, a border in the text colour along
  // its top, and plain button background both left of the border and in the right part.
  EXPECT_EQ(glyph.pixelColor(5, 5), QColor(255, 0, 0));
  EXPECT_EQ(glyph.pixelColor(1, 0), button.palette().color(QPalette::ButtonText));
  EXPECT_EQ(glyph.pixelColor(0, 5), button.palette().color(QPalette::Button));
  EXPECT_EQ(glyph.pixelColor(30, 5), button.palette().color(QPalette::Button));

  Host.Install("zpxCallColorDialog", &FakeColorDialog);
  Host.Attach();
  PickedColor = 0;
  // A cancelled dialog returns false and must leave the stored colour as it was, here still 0xFF.
  EXPECT_FALSE(wv3::PickButtonColor(&button));
  EXPECT_EQ(wv3::ButtonColor(&button), 0xFFu);
  PickedColor = 0x00FF0000;  // blue
  EXPECT_TRUE(wv3::PickButtonColor(&button));
  EXPECT_EQ(wv3::ButtonColor(&button), 0x00FF0000u);
  // Picking a colour repaints the glyph by itself, and at 62 by 13 rather than the size painted
  // above.
  glyph = button.icon().pixmap(QSize(62, 13)).toImage();
  ASSERT_EQ(glyph.size(), QSize(62, 13));
  EXPECT_EQ(glyph.pixelColor(10, 5), QColor(0, 0, 255));
}

// The settings and the family name are read on attaching, so they are set before Attach; the
// second half clears them and attaches again to switch the replacement off.
TEST_F(Wv3FormHelpers, TheProgramsInterfaceFontReachesEveryControl) {
  Host.SystemInts[18] = 1;
  Host.SystemInts[25] = 1;
  Host.SystemPaths[19] = QStringLiteral("DejaVu Sans");
  Host.Attach();
  TTestForm f;
  QWidget* page = f.TabSheet1;
  // Sits on a tab page, several levels below the form, and so shows that the replacement reaches
  // nested controls and not just direct children.
  QLabel* onPage = new QLabel(QStringLiteral("на странице"), page);
  wv3::ApplyFontReplacement(&f.Form);
  // The list type is written out because the elements are pointers to different classes, from
  // which no common type would be deduced.
  for (QWidget* w : std::initializer_list<QWidget*>{&f.Form, f.Label1, f.Button1, f.ComboBox1,
                                                     f.Edit1, f.GroupBox1, page, onPage}) {
    EXPECT_EQ(w->font().family(), QStringLiteral("DejaVu Sans")) << w->objectName().toStdString();
    EXPECT_EQ(w->font().styleStrategy(), QFont::NoAntialias) << w->objectName().toStdString();
  }
  // Without the replacement the fonts stay as they are.
  Host.SystemInts.clear();
  Host.Attach();
  QDialog other;
  QLabel* label = new QLabel(&other);
  QFont own = label->font();
  own.setFamily(QStringLiteral("Own Family"));
  // A font set on the label itself, so the checks would notice if the helper touched the family or
  // the style strategy with the replacement off.
  label->setFont(own);
  wv3::ApplyFontReplacement(&other);
  EXPECT_EQ(label->font().family(), QStringLiteral("Own Family"));
  EXPECT_EQ(label->font().styleStrategy(), own.styleStrategy());
}

// F1 is sent to the edit box, not to the form, and the help button must still be clicked. The
// helper therefore has to see keys on their way to the form's children.
TEST_F(Wv3FormHelpers, TheWindowSeesF1BeforeTheControlWithTheFocus) {
  Host.SystemInts[12] = 1;
  QDialog form;
  QLineEdit* edit = new QLineEdit(&form);
  QPushButton* help = new QPushButton(&form);
  int clicks = 0;
  QObject::connect(help, &QPushButton::clicked, [&] { ++clicks; });
  wv3::InstallWindowKeys(&form, help);
  QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
  QCoreApplication::sendEvent(edit, &f1);
  EXPECT_EQ(clicks, 1);
  // Keys of another window, and other keys, pass.
  QDialog other;
  QLineEdit* otherEdit = new QLineEdit(&other);
  QKeyEvent again(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
  // The keys belong to one window: F1 in another dialog leaves the count at 1.
  QCoreApplication::sendEvent(otherEdit, &again);
  QKeyEvent letter(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
  // A letter must pass through to the edit box, whose text is then "a".
  QCoreApplication::sendEvent(edit, &letter);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(edit->text(), QStringLiteral("a"));
}
