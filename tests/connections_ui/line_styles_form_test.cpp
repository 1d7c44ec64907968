/*
 * Runs the line styles dialog against the program's shared style set and checks what reaches that
 * set. The fixture saves and empties the set before a test and puts it back afterwards; tests add
 * their styles before they build the form. They mostly call the form's handlers or send it keys
 * directly, so no modal loop is needed. The form edits a copy, seen through Editing(): a control's
 * value enters the copy on StoreStyle or when another row is chosen, and the shared set changes
 * only when the dialog is accepted.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>

#include <vector>

#include "connections/line_styles.h"
#include "connections/ui/line_styles_form.h"
#include "foundation/document_opening.h"
#include "foundation/help_topics.h"
#include "foundation/installed_slot.h"
#include "foundation/program_folders.h"
#include "foundation/shell_services.h"
#include "scheme/ui/var_type_frame.h"
#include "tests/common/fake_document_opener.h"
#include "variables/var_type_chain.h"
#include "interface_texts/general_words.h"
#include "interface_texts/message_boxes.h"
#include "platform/message_box_flags.h"
#include "scheme/macro_block.h"

namespace {

// The presenter is installed as a plain function with no object behind it, so the recorded texts
// and the answer to give live at namespace scope. SetUp resets both, otherwise one test's boxes
// would count in the next.
std::vector<QString> gStylesFormBoxes;
int gStylesFormAnswer = kIdYes;
int StylesFormRecordBox(const QString& text, const QString&, int) {
  gStylesFormBoxes.push_back(text);
  return gStylesFormAnswer;
}

class StylesForm : public ::testing::Test {
 protected:
  void SetUp() override {
    // The set must be saved before Clear, since it is shared by the whole program and TearDown
    // puts these styles back.
    saved_.Assign(SchemeLineStyles());
    SchemeLineStyles().Clear();
    gStylesFormBoxes.clear();
    gStylesFormAnswer = kIdYes;
    SetMessageBoxPresenter(StylesFormRecordBox);
  }
  void TearDown() override {
    SetMessageBoxPresenter(nullptr);
    SchemeLineStyles().Assign(saved_);
  }
  void AddSchemeStyles(std::initializer_list<const char*> names) {
    for (const char* n : names) {
      // AddStyle returns the index of the new entry; its id is given separately, from the same
      // set.
      const int32_t i = SchemeLineStyles().AddStyle(n, nullptr);
      SchemeLineStyles().Item(i)->Id = SchemeLineStyles().NewId();
    }
  }
  TLineStyleHolder saved_;
};

// sendEvent delivers the key before it returns, so the effect can be checked on the next line
// without running the event loop.
void StylesFormKey(QWidget* w, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
}

}  // namespace

TEST_F(StylesForm, EmptySetLeavesOnlyListAndDialogButtons) {
  TLineStylesForm form(nullptr, nullptr, QString());
  // With no style there is nothing for these controls to edit, move, rename or delete, so they
  // must all be off until one is added.
  for (QWidget* w : std::initializer_list<QWidget*>{
           form.ComboBox1, form.UpDown1, form.BitBtn2, form.UpDown2, form.UpDown4, form.UpDown5,
           form.RB_NotUsed, form.RB_ForBuses, form.RB_ForConns, form.RB_AllTypes, form.RB_Type,
           form.VarTypeFrame1, form.CB_LinkToStyle, form.B_Up, form.B_Down, form.B_Name,
           form.B_Delete})
    EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
  for (QWidget* w : std::initializer_list<QWidget*>{form.B_Add, form.Button2, form.Button3,
                                                    form.B_Save, form.Button5})
    EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();

  form.B_AddClick();
  ASSERT_EQ(form.ListBox1->count(), 1);
  EXPECT_EQ(form.ListBox1->item(0)->text(), QStringLiteral("Стиль 1"));
  EXPECT_TRUE(form.ComboBox1->isEnabled());
  EXPECT_EQ(form.UpDown2->value(), 5);
}

TEST_F(StylesForm, AddedStylesAreNamedByTheTranslatedWord) {
  TLineStylesForm form(nullptr, nullptr, QString());
  const QString before = GeneralWord(gwNewConnStyleName);
  SetGeneralWord(gwNewConnStyleName, QStringLiteral("Style"));
  form.B_AddClick();
  // The word is shared too, so it is put back before the first ASSERT, which would leave the test
  // early on failure.
  SetGeneralWord(gwNewConnStyleName, before);
  ASSERT_EQ(form.ListBox1->count(), 1);
  EXPECT_EQ(form.ListBox1->item(0)->text(), QStringLiteral("Style 1"));
}

TEST_F(StylesForm, AddArrowClampAndDeleteLast) {
  AddSchemeStyles({"a", "b", "c"});
  TLineStylesForm form(nullptr, nullptr, QString());
  EXPECT_EQ(form.ListBox1->currentRow(), 0);
  form.B_AddClick();
  // The new style goes to the end and becomes the current one. Its number is not its place in the
  // list: it is the fourth entry but is called 2.
  EXPECT_EQ(form.ListBox1->item(3)->text(), QStringLiteral("Стиль 2"));
  EXPECT_EQ(form.ListBox1->currentRow(), 3);

  // The limit applies on storing, not on typing: 300 stays in the control values and becomes 255
  // in the edited copy.
  form.UpDown4->setValue(300);
  EXPECT_EQ(form.Controls().ArrowLength, 300);  // the preview's value
  form.StoreStyle();
  EXPECT_EQ(form.Editing().Styles.Item(3)->Style.ArrowLength, 255);

  form.RB_ForConns->click();
  // Choosing connections offers the choice between all types and one type, and starts with all
  // types; the type frame stays off until RB_Type is chosen.
  EXPECT_TRUE(form.RB_AllTypes->isChecked());
  EXPECT_TRUE(form.RB_Type->isEnabled());
  EXPECT_FALSE(form.VarTypeFrame1->isEnabled());

  form.B_DeleteClick();
  ASSERT_EQ(gStylesFormBoxes.size(), 1u);
  EXPECT_EQ(gStylesFormBoxes[0], QStringLiteral("Удалить стиль \"Стиль 2\"?"));
  EXPECT_EQ(form.ListBox1->count(), 3);
  // The deleted style was the last, row 3, so the choice falls back to the new last row, 2.
  EXPECT_EQ(form.ListBox1->currentRow(), 2);
  gStylesFormAnswer = kIdNo;
  form.B_DeleteClick();
  EXPECT_EQ(form.ListBox1->count(), 3);
}

TEST_F(StylesForm, EmptiedArrowFieldsShowAndStoreZero) {
  AddSchemeStyles({"a"});
  TLineStylesForm form(nullptr, nullptr, QString());
  for (QSpinBox* spin : {form.UpDown4, form.UpDown5}) {
    // The key goes to the line edit inside the spin box. A spin box by itself may stay empty while
    // being edited, so the 0 that must appear at once comes from the form.
    QLineEdit* edit = spin->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    spin->setValue(7);
    edit->selectAll();
    StylesFormKey(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), QStringLiteral("0")) << spin->objectName().toStdString();
    EXPECT_EQ(spin->value(), 0) << spin->objectName().toStdString();
  }
  form.StoreStyle();
  EXPECT_EQ(form.Editing().Styles.Item(0)->Style.ArrowLength, 0);
  EXPECT_EQ(form.Editing().Styles.Item(0)->Style.ArrowWidth, 0);
}

TEST_F(StylesForm, EnterInRenameEditorRenamesWithoutOk) {
  AddSchemeStyles({"a", "b"});
  TLineStylesForm form(nullptr, nullptr, QString());
  form.B_NameClick();
  // While the name editor is open, OK must not be the default button, or Enter would close the
  // dialog instead of ending the rename. It becomes the default again once the editor is done.
  EXPECT_FALSE(form.Button2->isDefault());
  // The name "b" belongs to the second style, so the rename is refused with a message and the
  // first keeps "a".
  form.HiddenEdit->setText(QStringLiteral("b"));
  StylesFormKey(form.HiddenEdit, Qt::Key_Return);
  ASSERT_EQ(gStylesFormBoxes.size(), 1u);
  EXPECT_EQ(gStylesFormBoxes[0], QStringLiteral("Стиль с именем \"b\" уже есть в наборе"));
  EXPECT_EQ(form.ListBox1->item(0)->text(), QStringLiteral("a"));
  EXPECT_TRUE(form.Button2->isDefault());

  form.B_NameClick();
  form.HiddenEdit->setText(QStringLiteral("renamed"));
  StylesFormKey(form.HiddenEdit, Qt::Key_Return);
  EXPECT_EQ(form.ListBox1->item(0)->text(), QStringLiteral("renamed"));
  EXPECT_NE(form.result(), kIdOk);
  EXPECT_TRUE(form.HiddenEdit->isHidden());

  // Escape ends the editor and drops the typed text, so the earlier name remains.
  form.B_NameClick();
  form.HiddenEdit->setText(QStringLiteral("dropped"));
  StylesFormKey(form.HiddenEdit, Qt::Key_Escape);
  EXPECT_EQ(form.ListBox1->item(0)->text(), QStringLiteral("renamed"));
}

TEST_F(StylesForm, OkPutsTheCopyIntoTheSchemeAndCancelDoesNot) {
  AddSchemeStyles({"a"});
  TMacroBlock root(nullptr, "root", false);
  {
    // The inner scope destroys the cancelled form before the next one is built. Its width 6 was
    // only in its copy, so the scheme still has 1.
    TLineStylesForm form(nullptr, &root, QString());
    form.UpDown1->setValue(6);
    form.done(kIdCancel);
  }
  EXPECT_EQ(SchemeLineStyles().Item(0)->Style.Pen.Width, 1);
  TLineStylesForm form(nullptr, &root, QString());
  form.UpDown1->setValue(6);
  form.Button2Click();
  EXPECT_EQ(form.result(), kIdOk);
  EXPECT_EQ(SchemeLineStyles().Item(0)->Style.Pen.Width, 6);
  // With a scheme given, OK stores the styles without asking anything.
  EXPECT_TRUE(gStylesFormBoxes.empty());

  // Without a scheme, No to saving the default set keeps the dialog open.
  gStylesFormAnswer = kIdNo;
  TLineStylesForm loose(nullptr, nullptr, QString());
  loose.UpDown1->setValue(8);
  loose.Button2Click();
  EXPECT_NE(loose.result(), kIdOk);
  EXPECT_EQ(SchemeLineStyles().Item(0)->Style.Pen.Width, 6);
  // The one recorded box is the question of the form without a scheme; its refused width 8 has not
  // reached the shared set, which keeps 6.
  EXPECT_EQ(gStylesFormBoxes.size(), 1u);
}

TEST_F(StylesForm, DefaultTypeIsChosenInTheTypeFrame) {
  AddSchemeStyles({"a", "b"});
  TLineStyleItem* a = SchemeLineStyles().Item(0);
  a->DefaultUse = 1;
  a->DefaultTarget = 1;
  // The letters make two levels in the type frame: a matrix at level 0 and its element type,
  // double, at level 1.
  a->TypeLetters = "MD";
  TLineStylesForm form(nullptr, nullptr, QString());
  ASSERT_TRUE(form.RB_Type->isChecked());
  EXPECT_TRUE(form.VarTypeFrame1->isEnabled());
  EXPECT_EQ(form.VarTypeFrame1->Chain.SelectedText(0), TVarTypeChain::MatrixEntryText());
  EXPECT_EQ(form.VarTypeFrame1->Chain.SelectedText(1), QStringLiteral("double"));

  // The user narrows it to int; the style keeps that type.
  form.VarTypeFrame1->Boxes[0]->setCurrentIndex(
      form.VarTypeFrame1->Boxes[0]->findText(QStringLiteral("int")));
  // The handler for level 0 is called directly, as after a choice by the user.
  form.VarTypeFrame1->ComboBox2Change(0);
  // Leaving row 0 writes its controls into the copy, so the letters go from "MD" to "I"; on coming
  // back, int has no element type and level 1 is hidden.
  form.ListBox1->setCurrentRow(1);
  EXPECT_EQ(form.Editing().Styles.Item(0)->TypeLetters, "I");
  form.ListBox1->setCurrentRow(0);
  EXPECT_EQ(form.VarTypeFrame1->Chain.SelectedText(0), QStringLiteral("int"));
  EXPECT_FALSE(form.VarTypeFrame1->Chain.IsVisible(1));
}

// The help button shows only while the program has help; it and F1 open
// the dialog's topic.
TEST_F(StylesForm, HelpOpensTheLineStylesTopicWhileHelpIsAvailable) {
  TFakeDocumentOpener opener;
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString doc = dir.path() + QStringLiteral("/Doc/");
  QDir().mkpath(doc);
  {
    QFile topics(doc + QStringLiteral("topics.ui"));
    ASSERT_TRUE(topics.open(QIODevice::WriteOnly));
    // The topic file maps the dialog's topic name to a page, and an empty page of that name exists
    // beside it in the same folder.
    topics.write("[Topics]\r\nm_LineStyles=styles.html\r\n");
    QFile page(doc + QStringLiteral("styles.html"));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
  }
  const QString savedDoc = ProgramFolders.DocLanguage.GetUnicode();
  ProgramFolders.DocLanguage.SetUnicode(doc);
  const TInstallScope<TDocumentOpener*> installedDocumentOpener(InstallDocumentOpener, &opener);
  HelpTopicFile.SetUnicode(QStringLiteral("topics.ui"));
  for (const int32_t available : {0, 1}) {
    SCOPED_TRACE(available);
    // Set before the form is built, because the button's visibility is checked right after
    // construction. isHidden tells whether the button itself was hidden, so it works before the
    // form is shown.
    HelpTopicAvailable = available;
    opener.Opened.clear();
    TLineStylesForm form(nullptr, nullptr, QString());
    EXPECT_EQ(!form.Button5->isHidden(), available != 0);
    form.show();
    StylesFormKey(&form, Qt::Key_F1);
    if (available) form.Button5->click();
    // With help available, F1 and the button each open the page, giving two entries; without it,
    // F1 must open nothing.
    ASSERT_EQ(opener.Opened.size(), available ? 2 : 0);
    for (const QString& target : opener.Opened)
      EXPECT_TRUE(target.contains(QStringLiteral("/styles.html"))) << target.toStdString();
  }
  HelpTopicFile.SetUnicode(QString());
  HelpTopicAvailable = 0;
  ProgramFolders.DocLanguage.SetUnicode(savedDoc);
}

// A style dragged in the list lands where it is dropped: on an entry, or
// below the last one; it stays the chosen style.
TEST_F(StylesForm, AStyleDroppedInTheListMovesThere) {
  AddSchemeStyles({"a", "b", "c"});
  TLineStylesForm form(nullptr, nullptr, QString());
  const auto names = [&form] {
    std::vector<std::string> out;
    for (int i = 0; i < form.ListBox1->count(); ++i)
      out.push_back(form.ListBox1->item(i)->text().toStdString());
    return out;
  };
  // The cases run one after another on the same form, so each starts from the order the last one
  // left. After the first the list is b, c, a; dragging index 2 to 0 then moves a back to the
  // front. A target equal to the count, 3, means below the last entry.
  struct Case {
    int from, target;
    std::vector<std::string> order;
    int current;
  } const cases[] = {
      {0, 3, {"b", "c", "a"}, 2},  // below the last entry
      {2, 0, {"a", "b", "c"}, 0},  // onto the first
      {1, 1, {"a", "b", "c"}, 1},  // onto itself: nothing moves
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from * 10 + c.target);
    form.ListBox1->setCurrentRow(c.from);
    form.ListBox1DragDrop(c.target);
    EXPECT_EQ(names(), c.order);
    EXPECT_EQ(form.ListBox1->currentRow(), c.current);
    EXPECT_EQ(form.Editing().Current, c.current);
  }
}

// The dialog opens at its own client size with every group whole in it.
TEST_F(StylesForm, OpensAtItsOwnSize) {
  TLineStylesForm form(nullptr, nullptr, QString());
  form.show();
  // Lets the pending layout and show events run, so the sizes below are final; a few pixels of
  // difference are allowed.
  QApplication::processEvents();
  EXPECT_NEAR(form.width(), 585, 3);
  EXPECT_NEAR(form.height(), 438, 3);
  for (QWidget* w : std::initializer_list<QWidget*>{form.GB_Styles, form.GB_Appearance,
                                                     form.GB_Default, form.Button5})
    EXPECT_TRUE(form.rect().contains(QRect(w->mapTo(&form, QPoint()), w->size())))
        << w->objectName().toStdString();
}
