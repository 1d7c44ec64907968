// The group edit dialog driven with the mouse and keys: the pages it shows
// for the selection, the interlocks as the user clicks, OK writing the
// checked properties as one undo step, Escape changing nothing, and the
// option file buttons' loading.

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QFile>

#include <utility>

#include "../editor/undo_test_scheme.h"
#include "../helper_objects_ui/form_test_support.h"
#include "../interface_texts/language_fixture.h"
#include "editor/group_edit_options.h"
#include "connections/conn_user_text.h"
#include "connections/conn_user_text_frame_state.h"
#include "connections/ui/conn_user_text_frame.h"
#include "editor/sys_win_shell_host.h"
#include "editor/ui/group_edit_form.h"
#include "execution/dll_block_props_host.h"
#include "interface_texts/ui/button_frames.h"
#include "foundation/installed_slot.h"
#include "foundation/path_macros.h"
#include "foundation/program_folders.h"
#include "foundation/font_options.h"
#include "foundation/font_params.h"
#include "pictures/ui/picture_form_hooks.h"
#include "interface_texts/message_boxes.h"
#include "interface_texts/ui/two_strings_form.h"
#include "scheme/ui/var_type_frame.h"
#include "tests/common/fake_dll_block_props_host.h"
#include "tests/common/page_walk.h"
#include "tests/editor_ui/fake_sys_win_shell_host.h"
#include "variables/type_letters.h"
#include "variables/var_factory.h"

namespace {

// The list lives in a function-local static so that a plain function can fill it and the tests can
// read it. It outlasts any one test, which is why the fixture's constructor empties it.
std::vector<QString>& GroupEditFormBoxes() {
  static std::vector<QString> boxes;
  return boxes;
}
// Stands in for the real message box: it keeps the text, drops the other two arguments and returns
// 1 at once, so no modal box stops a test. Tests then check the number of messages and their
// wording through GroupEditFormBoxes.
int RecordGroupEditFormBox(const QString& text, const QString&, int) {
  GroupEditFormBoxes().push_back(text);
  return 1;
}

// Builds a small scheme of two blocks and one connection, all selected with SetSelected(1). A test
// that needs a narrower selection calls SetSelected(2) on the objects it wants left out, before it
// constructs the form.
class GroupEditFormTest : public ::testing::Test, public TUndoTestScheme {
 protected:
  // The order matters: Connect finds its two blocks by name, so both must exist first. The
  // presenter in place is read before it is replaced, or the destructor would put the recorder
  // back instead.
  GroupEditFormTest() {
    a = AddBlock("A", 10, 10);
    b = AddBlock("B", 100, 10);
    ab = Connect("A", "B", 50);
    sub->CompileAllLinks();
    a->SetSelected(1); b->SetSelected(1); ab->SetSelected(1);
    GroupEditFormBoxes().clear();
    previous_ = GetMessageBoxPresenter();
    SetMessageBoxPresenter(&RecordGroupEditFormBox);
  }
  // Putting the earlier presenter back here also covers a test that installed one of its own, and
  // it runs even when an ASSERT ended the test body early.
  ~GroupEditFormTest() override { SetMessageBoxPresenter(previous_); }

  // The scheme's text with what the group edit changes beyond it.
  std::string Text() {
    // Tests compare this text before the dialog, after OK and after Undo and Redo. A property that
    // is not written here could change without those comparisons noticing, so a new property under
    // test has to be added to it.
    std::string text = TUndoTestScheme::Text();
    for (TBlock* k = sub->FirstChild; k; k = k->Next)
      text += k->NameUtf8() + " flags " + std::to_string(k->ModelFlags) + " remark \"" +
              (k->Remark.IsEmpty() ? std::string() : k->Remark.Utf8()) + "\" setup \"" +
              k->SetupText.Get() + "\"\n";
    // Connections are listed by id, with the flags and layer that the base text does not cover for
    // this purpose.
    for (TConnection* k = sub->FirstConn; k; k = k->Next) {
      text += "conn " + std::to_string(k->Id) + " flags " + std::to_string(k->Flags) + " layer " +
              std::to_string(k->LayerId);
      // Style and link style are read through TPlainConnection. For another kind of connection the
      // cast gives null and the line goes without them.
      if (auto* plain = dynamic_cast<TPlainConnection*>(k))
        text += " style " + plain->StoredStyle().ToText() + " link " + std::to_string(plain->LinkStyleId);
      text += "\n";
    }
    return text;
  }
  // Shows the page that holds the control and clicks it.
  void Click(TGroupEditForm& form, const char* name) {
    // The ASSERTs in this helper leave the helper, not the calling test, so the test runs on after
    // a failed click.
    QWidget* w = form.Control(QLatin1String(name));
    ASSERT_NE(nullptr, w) << name;
    // A control on a page that is not current is not visible and could not be clicked, so its page
    // is brought to the front first. The page stays current afterwards, and some tests rely on
    // that, such as the help test, where the topic follows the page.
    for (int i = 0; i < form.Pages()->count(); ++i)
      if (form.Pages()->widget(i)->isAncestorOf(w)) form.Pages()->setCurrentIndex(i);
    // A widget counts as visible only when its window is shown, so form.show() has to come before
    // the first Click.
    ASSERT_TRUE(w->isVisible()) << name;
    ClickIndicator(w);
  }
  // The cast is unchecked: the name must belong to a control of the form that is a button of some
  // kind, such as a check box or a radio button.
  bool IsChecked(TGroupEditForm& form, const char* name) {
    return static_cast<QAbstractButton*>(form.Control(QLatin1String(name)))->isChecked();
  }
  // Accepts the name of the page widget itself or of any widget inside it, and answers with the
  // visibility of that page's tab. A name found on no page gives false, the same answer as for a
  // hidden page, so spell the names with care.
  bool PageShown(TGroupEditForm& form, const char* page) {
    for (int i = 0; i < form.Pages()->count(); ++i)
      if (form.Pages()->widget(i)->findChild<QWidget*>(QLatin1String(page)) ||
          form.Pages()->widget(i)->objectName() == QLatin1String(page))
        return form.Pages()->isTabVisible(i);
    return false;
  }

  // The constructor body sets these three. Tests change their selection and properties but do not
  // delete them.
  TBlock* a;
  TBlock* b;
  TPlainConnection* ab;
  TMessageBoxPresenter previous_ = nullptr;
};

}  // namespace

TEST_F(GroupEditFormTest, PagesAndCountersFollowTheSelection) {
  TGroupEditForm form(nullptr, 0, nullptr, sub);
  form.show();
  // The counters match the fixture: two blocks give "2" and one connection gives "1". A kind with
  // no selected object shows a dash, not "0", as Label10 does.
  EXPECT_EQ(QStringLiteral("2"), form.findChild<QLabel*>(QStringLiteral("Label2"))->text());
  EXPECT_EQ(QStringLiteral("-"), form.findChild<QLabel*>(QStringLiteral("Label10"))->text());
  EXPECT_EQ(QStringLiteral("1"), form.findChild<QLabel*>(QStringLiteral("Label3"))->text());
  EXPECT_TRUE(PageShown(form, "BlockAppearanceTabSheet"));
  EXPECT_TRUE(PageShown(form, "ConnAppearanceTabSheet"));
  EXPECT_FALSE(PageShown(form, "EditorTabSheet"));
  EXPECT_FALSE(PageShown(form, "WarningTabSheet"));
  EXPECT_TRUE(WalkSkipsHiddenPages(form.Pages()));
  EXPECT_EQ(QStringLiteral("Изменить картинку"),
            form.findChild<QPushButton*>(QStringLiteral("PicEditButton"))->text());
  EXPECT_EQ(QStringLiteral("Очистить картинку"),
            form.findChild<QPushButton*>(QStringLiteral("PicClearButton"))->text());
  // The subsystem window's reactions carry their heading on the model page.
  QWidget* winMouse = form.findChild<QWidget*>(QStringLiteral("DllWinMouseCheckBox"));
  ASSERT_NE(winMouse, nullptr);
  // The heading is searched for by its text among the labels under the check box's parent. The
  // spaces at both ends belong to the compared string.
  bool heading = false;
  for (QLabel* label : winMouse->parentWidget()->findChildren<QLabel*>())
    heading = heading || label->text() == QStringLiteral(" Реакции окна подсистемы (при отсутствии реакции блоков) ");
  EXPECT_TRUE(heading);
  auto* field = form.findChild<QComboBox*>(QStringLiteral("BackgroundColorComboBox"));
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->itemText(0), QStringLiteral("Окно Windows"));
}

TEST_F(GroupEditFormTest, ClicksRunTheInterlocks) {
  TGroupEditForm form(nullptr, 0, nullptr, sub);
  form.show();
  QWidget* preview = form.Control(QStringLiteral("PicRadioButton"));
  EXPECT_FALSE(preview->isEnabled());
  // One click sets off a chain: the box checks DrawTypeCheckBox, picks SimpleDispRadioButton and
  // makes the other radio buttons of the group usable. The next click depends on that, since
  // DllRadioButton has to be enabled to take it.
  Click(form, "SimpleDispCheckBox");
  EXPECT_TRUE(IsChecked(form, "DrawTypeCheckBox"));
  EXPECT_TRUE(IsChecked(form, "SimpleDispRadioButton"));
  EXPECT_TRUE(form.Control(QStringLiteral("DllRadioButton"))->isEnabled());
  Click(form, "DllRadioButton");
  // Choosing the other drawing type both clears the box and locks it, so the two choices cannot be
  // on together.
  EXPECT_FALSE(IsChecked(form, "SimpleDispCheckBox"));
  EXPECT_FALSE(form.Control(QStringLiteral("SimpleDispCheckBox"))->isEnabled());

  // The value control follows its set box.
  QWidget* move = form.Control(QStringLiteral("MoveComboBox"));
  EXPECT_FALSE(move->isEnabled());
  Click(form, "MoveCheckBox");
  EXPECT_TRUE(move->isEnabled());

  // "Выключить все" from the menu.
  form.findChild<QAction*>(QStringLiteral("M_DeselectAll"))->trigger();
  // The two boxes were set in different ways, MoveCheckBox by a click and DrawTypeCheckBox by the
  // interlock. The menu action has to clear both.
  EXPECT_FALSE(IsChecked(form, "MoveCheckBox"));
  EXPECT_FALSE(IsChecked(form, "DrawTypeCheckBox"));
}

TEST_F(GroupEditFormTest, OkWritesTheCheckedPropertiesAsOneUndoStep) {
  // Taken before the form exists, so that whatever the form does to the scheme from its
  // construction on would show in the comparison after Undo.
  const std::string before = Text();
  TGroupEditForm form(nullptr, 0, nullptr, sub);
  form.show();
  Click(form, "NameCheckBox");
  auto* names = static_cast<QComboBox*>(form.Control(QStringLiteral("ShowBlockNameComboBox")));
  // The list is enabled by the click on its check box just above. Down then moves it from entry 0
  // to entry 1, and the ASSERT confirms that the key arrived before OK is judged.
  names->setFocus();
  PressKey(names, Qt::Key_Down);
  ASSERT_EQ(1, names->currentIndex());
  Click(form, "ConnStateCheckBox");
  auto* state = static_cast<QComboBox*>(form.Control(QStringLiteral("ConnStateComboBox")));
  state->setFocus();
  PressKey(state, Qt::Key_Down);
  MouseClick(form.findChild<QPushButton*>(QStringLiteral("OkButton")));
  EXPECT_EQ(QDialog::Accepted, form.result());
  // The block property must reach both selected blocks, while the connection property from the
  // other page goes to ab in the same OK.
  EXPECT_TRUE(a->Options & boNameHidden);
  EXPECT_TRUE(b->Options & boNameHidden);
  EXPECT_TRUE(ab->Flags & cfOff);
  const std::string after = Text();
  // A single Undo has to bring back the whole earlier text, block options and connection flags
  // together. If OK stored two steps, one of the changes would still be there and the comparison
  // would fail.
  store.Undo();
  EXPECT_EQ(before, Text());
  store.Redo();
  EXPECT_EQ(after, Text());
}

TEST_F(GroupEditFormTest, EscapeChangesNothing) {
  const std::string before = Text();
  TGroupEditForm form(nullptr, 0, nullptr, sub);
  form.show();
  // A box is checked first so that there is a pending change for Escape to throw away. Without it,
  // an unchanged scheme would prove nothing.
  Click(form, "NameCheckBox");
  PressKey(&form, Qt::Key_Escape);
  EXPECT_EQ(QDialog::Rejected, form.result());
  EXPECT_EQ(before, Text());
}

TEST_F(GroupEditFormTest, LoadingOptionsShowsWhatTheFileHolds) {
  QTemporaryDir dir;
  TGroupEditForm form(nullptr, 0, nullptr, sub);
  form.show();
  Click(form, "MoveCheckBox");
  const QString path = dir.filePath(QStringLiteral("move.egs"));
  // The file is written while MoveCheckBox is on. The box is then cleared and checked to be off,
  // so its later state can come only from loading the file.
  ASSERT_TRUE(form.SaveOptions(path));
  form.findChild<QAction*>(QStringLiteral("M_DeselectAll"))->trigger();
  ASSERT_FALSE(IsChecked(form, "MoveCheckBox"));
  EXPECT_TRUE(form.LoadOptions(path, true));
  EXPECT_TRUE(IsChecked(form, "MoveCheckBox"));
  EXPECT_TRUE(GroupEditFormBoxes().empty());

  QFile other(dir.filePath(QStringLiteral("other.egs")));
  ASSERT_TRUE(other.open(QIODevice::WriteOnly));
  // The first line differs by one letter from the EXPGROUPSET with which the parameter test below
  // starts its file, so this file is turned down at its signature.
  other.write("EXPGROUPSEL\r\n");
  other.close();
  EXPECT_FALSE(form.LoadOptions(other.fileName(), true));
  ASSERT_EQ(1u, GroupEditFormBoxes().size());
  // Only the start is compared here. The wallpaper test compares the whole text of the same
  // message, where the file's path follows the line break.
  EXPECT_TRUE(GroupEditFormBoxes()[0].startsWith(QStringLiteral("Неверный формат файла:\n")));
  EXPECT_TRUE(IsChecked(form, "MoveCheckBox"));  // a refused file changes nothing
}

TEST_F(GroupEditFormTest, EmptyRenameIsRefusedWithAMessage) {
  b->SetSelected(2);
  TGroupEditForm form(nullptr, 0, nullptr, sub);
  // A name made of one space counts as empty, so the message appears although the string has a
  // character in it.
  form.AddRename(QStringLiteral("x"), QStringLiteral(" "));
  ASSERT_EQ(1u, GroupEditFormBoxes().size());
  EXPECT_EQ(QStringLiteral("Введено пустое имя переменной"), GroupEditFormBoxes()[0]);
  // An assignment may have an empty value. The count stays at the 1 left by the refused rename,
  // and the stored line is "x = " with nothing after the equals sign.
  form.AddAssignment(QStringLiteral("x"), QString());
  EXPECT_EQ(1u, GroupEditFormBoxes().size());
  EXPECT_EQ(QStringList{QStringLiteral("x = ")}, form.State().AssignmentLines());
}

TEST_F(GroupEditFormTest, OnlyConnectionsHideTheBlockPages) {
  // With both blocks out of the selection only ab is left, so the counters and pages for blocks
  // have nothing to describe.
  a->SetSelected(2); b->SetSelected(2);
  TGroupEditForm form(nullptr, 0, nullptr, sub);
  form.show();
  for (const char* label : {"Label2", "Label8", "Label10", "Label12", "Label14", "Label17"})
    EXPECT_EQ(QStringLiteral("-"), form.findChild<QLabel*>(QLatin1String(label))->text()) << label;
  EXPECT_EQ(QStringLiteral("1"), form.findChild<QLabel*>(QStringLiteral("Label3"))->text());
  for (const char* page : {"BlockAppearanceTabSheet", "DllTabSheet", "VarsTabSheet", "RemarkTabSheet",
                           "AutoCompTabSheet"})
    EXPECT_FALSE(PageShown(form, page)) << page;
  EXPECT_TRUE(PageShown(form, "ConnAppearanceTabSheet"));
}

TEST_F(GroupEditFormTest, CommentGridButtonsAndColumns) {
  TGroupEditForm form(nullptr, 0, nullptr, sub);
  // The size is set before the form is shown, so the grid is laid out at that width by the time
  // the column widths are compared.
  form.resize(700, 600);
  form.show();
  Click(form, "SearchRemarkCheckBox");
  QTableWidget* grid = form.CommentGrid();
  // The grid starts with one empty row, the place for typing the first entry.
  ASSERT_EQ(1, grid->rowCount());
  auto* buttons = form.findChild<TButtonsHorz_AUDX_Frame*>(QStringLiteral("ButtonsHorz_AUDX_Frame1"));
  ASSERT_NE(nullptr, buttons);
  QToolButton* add = buttons->AddButton;
  QToolButton* del = buttons->DeleteButton;
  QToolButton* up = buttons->UpButton;
  EXPECT_TRUE(add->isEnabled());
  EXPECT_FALSE(del->isEnabled());  // the empty row is not a filled one

  // Typing into the last row appends the next empty one.
  // A key on a cell opens its editor; Return ends the editing.
  auto type = [&](int row, const QString& letter) {
    // Column 1 is the first of the two text columns. Making the cell current first matters twice:
    // the typed key goes to that cell, and the editor is then looked up through the current index.
    grid->setCurrentCell(row, 1);
    TypeText(grid, letter);
    auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(grid->currentIndex()));
    ASSERT_NE(nullptr, editor);
    PressKey(editor, Qt::Key_Return);
    QApplication::processEvents();  // the delegate commits in a queued call
  };
  type(0, QStringLiteral("x"));
  ASSERT_EQ(2, grid->rowCount());
  EXPECT_EQ(QStringLiteral("x"), grid->item(0, 1)->text());
  // The grid now holds x, y and a fresh empty row, which is where the row count of 3 comes from.
  type(1, QStringLiteral("y"));
  ASSERT_EQ(3, grid->rowCount());

  // Moving row 1 up turns x, y, empty into y, x, empty. The current row follows the moved entry to
  // row 0, and the next click on Add works from there.
  grid->setCurrentCell(1, 1);
  EXPECT_TRUE(up->isEnabled());
  MouseClick(up);
  EXPECT_EQ(QStringLiteral("y"), grid->item(0, 1)->text());
  EXPECT_EQ(0, grid->currentRow());
  // Add inserts above the current row: y, x, empty becomes empty, y, x, empty, four rows with the
  // new one at index 0.
  MouseClick(add);
  ASSERT_EQ(4, grid->rowCount());
  EXPECT_TRUE(grid->item(0, 1)->text().isEmpty());
  // The two text columns share equally what column 0 leaves of the viewport, less 3 pixels. With a
  // viewport of 500 and a first column of 40 that is 457 / 2, so 228 each after integer division.
  const int expected = (grid->viewport()->width() - grid->columnWidth(0) - 3) / 2;
  EXPECT_EQ(expected, grid->columnWidth(1));
  EXPECT_EQ(expected, grid->columnWidth(2));
  grid->setCurrentCell(0, 1);
  // An empty row above the last one can be deleted, unlike the lone empty row at the start. What
  // remains is y, x and the closing empty row, so there is still a place to type.
  MouseClick(del);
  EXPECT_EQ(3, grid->rowCount());
  EXPECT_EQ(QStringLiteral("y"), grid->item(0, 1)->text());
  EXPECT_TRUE(grid->item(grid->rowCount() - 1, 1)->text().isEmpty());
}

TEST_F(GroupEditFormTest, WallpaperLoadedAndSetOnOk) {
  auto* nested = new TMacroBlock(sub, "S", false);
  nested->EnsureId();
  // Only the nested subsystem stays selected, since it is the object whose wallpaper is checked.
  a->SetSelected(2); b->SetSelected(2); ab->SetSelected(2);
  nested->SetSelected(1);
  QTemporaryDir dir;
  const QString bad = dir.filePath(QStringLiteral("bad.bmp"));
  QFile file(bad);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // The file exists and can be opened, so the refusal has to come from its contents.
  file.write("not a picture");
  file.close();
  const QString good = dir.filePath(QStringLiteral("good.bmp"));
  // The sides differ, 5 by 4, so the size check after OK would also notice swapped dimensions.
  QImage image(5, 4, QImage::Format_RGB32);
  image.fill(Qt::green);
  ASSERT_TRUE(image.save(good));

  TGroupEditForm form(nullptr, 0, nullptr, sub);
  form.show();
  Click(form, "WallPaperCheckBox");
  EXPECT_FALSE(form.LoadWallpaperFile(bad));
  ASSERT_EQ(1u, GroupEditFormBoxes().size());
  EXPECT_EQ(QStringLiteral("Неверный формат файла:\n") + bad, GroupEditFormBoxes()[0]);
  // A refused file leaves no half-loaded picture in the state. The good file is then loaded into
  // the same form, which shows that a failure does not block the next try.
  EXPECT_TRUE(form.State().Wallpaper.isEmpty());
  ASSERT_TRUE(form.LoadWallpaperFile(good));
  auto* preview = form.findChild<QLabel*>(QStringLiteral("WallPaperPaintBox"));
  EXPECT_FALSE(preview->pixmap().isNull());
  MouseClick(form.findChild<QPushButton*>(QStringLiteral("OkButton")));
  // The ASSERT guards the next line, which dereferences the image.
  ASSERT_NE(nullptr, nested->Wallpaper.Image());
  EXPECT_EQ(QSize(5, 4), nested->Wallpaper.Image()->size());
  // The subsystem had no wallpaper before OK, so one Undo has to leave it empty again.
  store.Undo();
  EXPECT_TRUE(nested->Wallpaper.IsEmpty());
}

TEST_F(GroupEditFormTest, ConnectionTextTypedIntoItsFrame) {
  a->SetSelected(2); b->SetSelected(2);
  TGroupEditForm form(nullptr, 0, nullptr, sub);
  form.show();
  Click(form, "ConnTextCheckBox");
  TConnUserText_Frame* frame = form.ConnTextFrame();
  ASSERT_TRUE(frame->isEnabled());
  // The box is clicked only when it is off. A click without the test would switch it off if the
  // frame came up with it already on.
  if (!frame->CB_ShowText->isChecked()) ClickIndicator(frame->CB_ShowText);
  frame->Memo1->setFocus();
  TypeText(frame->Memo1, QStringLiteral("flow"));
  MouseClick(form.findChild<QPushButton*>(QStringLiteral("OkButton")));
  // OK created the label object on the connection. The Undo below has to take the object away
  // again, leaving a null pointer and not a label with empty text.
  ASSERT_NE(nullptr, ab->Label);
  EXPECT_TRUE(ab->Flags & cfLabelShown);
  store.Undo();
  EXPECT_EQ(nullptr, ab->Label);
}

TEST_F(GroupEditFormTest, PortTypeChosenInItsFrame) {
  auto* input = new TInputBlock(sub, "In");
  input->EnsureId();
  // The port starts with type 'I' and ends with 'D', so the last check cannot pass on the starting
  // value.
  input->SetPortVar(NewVarOfType('I', std::string(), nullptr, false));
  a->SetSelected(2); b->SetSelected(2); ab->SetSelected(2);
  input->SetSelected(1);
  TGroupEditForm form(nullptr, 0, nullptr, sub);
  form.show();
  Click(form, "IOVarTypeCheckBox");
  QComboBox* types = form.PortTypeFrame()->Boxes[0];
  ASSERT_TRUE(types->isEnabled());
  types->setFocus();
  // The list shows display names, not type letters, so the letter is translated before the entries
  // are compared.
  const QString wanted = VarTypeDisplayName('D', false);
  // Home gives the walk a fixed start at the first entry. The loop makes at most count() steps, so
  // it ends even when the name is not in the list, and the ASSERT after it then reports that.
  PressKey(types, Qt::Key_Home);
  for (int i = 0; i < types->count() && types->currentText() != wanted; ++i) PressKey(types, Qt::Key_Down);
  ASSERT_EQ(wanted, types->currentText());
  MouseClick(form.findChild<QPushButton*>(QStringLiteral("OkButton")));
  // The variable is looked up again by name after OK. The pointer handed to SetPortVar is not
  // kept, so the check does not depend on the old variable still existing.
  ASSERT_NE(nullptr, sub->FindVarByName("In"));
  EXPECT_EQ('D', sub->FindVarByName("In")->TypeLetter());
}

TEST_F(GroupEditFormTest, ConnectionParametersFromAnOptionFile) {
  a->SetSelected(2); b->SetSelected(2);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("params.egs"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // The file has the signature line, a section that switches one check box on, and a param section
  // with a single whole number named Flow. The form has to take both the box and the values from
  // it.
  file.write("EXPGROUPSET\r\ncontent GroupEditForm\r\nbegin\r\nctrl ConnExtParamsSetCheckBox on\r\n"
             "end\r\nparam\r\nbegin\r\n name \"Flow\" int 12\r\nend\r\n");
  file.close();
  TGroupEditForm form(nullptr, 0, nullptr, sub);
  form.show();
  ASSERT_TRUE(form.LoadOptions(path, true));
  EXPECT_TRUE(IsChecked(form, "ConnExtParamsSetCheckBox"));
  MouseClick(form.findChild<QPushButton*>(QStringLiteral("OkButton")));
  // The pointer and the item count are asserted before the first item is read, since either could
  // make the reads below invalid.
  ASSERT_NE(nullptr, ab->ExtParams);
  ASSERT_EQ(1u, ab->ExtParams->Items.size());
  EXPECT_EQ("Flow", ab->ExtParams->Items[0].Name);
  EXPECT_EQ(12, ab->ExtParams->Items[0].IntValue);
}

// "Включить все" from the menu of B_Menu: the boxes of what the objects
// share are checked and the frames show the shared values.
TEST_F(GroupEditFormTest, SelectAllFromTheMenuShowsWhatTheObjectsShare) {
  // Both blocks get the same remark, because a value is offered only where the selected objects
  // agree.
  a->Remark.SetUtf8("shared");
  b->Remark.SetUtf8("shared");
  TConnUserTextFrameState label;
  // The connection's text is set up through the same state class that serves the text frame, and
  // before the form is built, so the form finds it on the connection.
  label.LoadFromText("1\r\nflow\r\n1\r\n0\r\n1\r\n");
  label.StoreToConnection(*ab);
  TGroupEditForm form(nullptr, 0, nullptr, sub);
  form.show();
  EXPECT_FALSE(IsChecked(form, "RemarkCheckBox"));
  MouseClick(form.findChild<QPushButton*>(QStringLiteral("B_Menu")));
  auto* menu = form.findChild<QMenu*>(QStringLiteral("PopupMenu1"));
  ASSERT_NE(nullptr, menu);
  // The menu has to be open, since the action's rectangle is used below as the target of a real
  // click.
  ASSERT_TRUE(menu->isVisible());
  QAction* all = form.findChild<QAction*>(QStringLiteral("M_SelectAll"));
  // An action is not a widget and cannot be clicked itself, so the click goes to the menu, at the
  // centre of the action's rectangle in the menu's own coordinates.
  MouseClickAt(menu, menu->actionGeometry(all).center());
  EXPECT_FALSE(menu->isVisible());
  EXPECT_TRUE(IsChecked(form, "RemarkCheckBox"));
  EXPECT_EQ(QStringLiteral("shared"),
            static_cast<QPlainTextEdit*>(form.Control(QStringLiteral("RemarkMemo")))->toPlainText());
  EXPECT_TRUE(IsChecked(form, "LayerCheckBox"));
  EXPECT_TRUE(IsChecked(form, "ConnColorCheckBox"));
  // The text is shown, its box left as it was.
  EXPECT_FALSE(IsChecked(form, "ConnTextCheckBox"));
  EXPECT_EQ(QStringLiteral("flow"), form.ConnTextFrame()->Memo1->toPlainText());
}

// The font buttons run the program's font dialog; the block-name font's
// colour comes back with it and reaches the subsystems on OK.
TEST_F(GroupEditFormTest, FontButtonsRunTheProgramsFontDialog) {
  // Being static, both variables can be used by the lambda without a capture. They keep their
  // values between runs of the test, so the counter is set back to 0 below.
  static int calls = 0;
  static uint32_t offered = 0xFFFFFFFF;
  calls = 0;
  TPictureFormHooks hooks;
  hooks.ExecuteFontDialog = [](QWidget*, TFontParams& font) {
    ++calls;
    // The colour offered by the form is noted before the lambda writes its own answer into the
    // same object. In the other order the test would read back 0x00123456.
    offered = font.Color;
    font.Name = QStringLiteral("Courier New");
    font.Color = 0x00123456;
    // Returning true means the dialog was accepted, so the form takes over the changed font.
    return true;
  };
  const TInstallScope pictureFormHooksInstalled(InstallPictureFormHooks, hooks);
  auto* nested = new TMacroBlock(sub, "S", false);
  nested->EnsureId();
  // The colour is set on sub, the subsystem being edited, before the form is built. The form reads
  // it from there, and the dialog is then offered the same 0x80.
  sub->BlockNameColor = 0x00000080;
  a->SetSelected(2); b->SetSelected(2); ab->SetSelected(2);
  nested->SetSelected(1);
  {
    TGroupEditForm form(nullptr, 0, nullptr, sub);
    form.show();
    EXPECT_EQ(0x80, form.State().Pos("BlockNamesColorBitBtn"));  // the subsystem's own colour
    Click(form, "BlockFontCheckBox");
    MouseClick(form.findChild<QPushButton*>(QStringLiteral("BlockFontButton")));
    EXPECT_EQ(1, calls);
    EXPECT_EQ(0x80u, offered);
    EXPECT_EQ(QStringLiteral("Courier New"),
              form.findChild<QPushButton*>(QStringLiteral("BlockFontButton"))->text());
    Click(form, "VarFontCheckBox");
    MouseClick(form.findChild<QPushButton*>(QStringLiteral("VarFontButton")));
    EXPECT_EQ(2, calls);
    // The zero is a real result: the variable last held the 0x80 of the first call, so the second
    // call must have overwritten it.
    EXPECT_EQ(0u, offered);  // variable names are black
    MouseClick(form.findChild<QPushButton*>(QStringLiteral("OkButton")));
  }
  // The inner block has closed by now, so the form is gone before the hooks are replaced with
  // empty ones.
  InstallPictureFormHooks(TPictureFormHooks());
  EXPECT_EQ(QStringLiteral("Courier New"), nested->BlockNameFont.family());
  // The colour that came back from the dialog is written to the nested subsystem. For the variable
  // names only the font family is checked.
  EXPECT_EQ(0x00123456u, nested->BlockNameColor);
  EXPECT_EQ(QStringLiteral("Courier New"), nested->VarNameFont.family());
}

// "Текущий" chooses the configuration's current layer and is offered only
// while another one is chosen.
TEST_F(GroupEditFormTest, CurrentLayerButtonChoosesTheCurrentLayer) {
  // A second layer is needed, or the arrow key would have nowhere to move the choice.
  sub->AddLayer("L2", false, 0);
  TGroupEditForm form(nullptr, 0, nullptr, sub);
  form.show();
  Click(form, "LayerCheckBox");
  auto* layers = static_cast<QComboBox*>(form.Control(QStringLiteral("LayerComboBox")));
  auto* current = form.findChild<QPushButton*>(QStringLiteral("CurLayerButton"));
  ASSERT_TRUE(layers->isEnabled());
  // The form opens on the current layer, so this index is the one the button must return to.
  const int chosen = layers->currentIndex();
  EXPECT_FALSE(current->isEnabled());
  layers->setFocus();
  // The key depends on where the choice stands: from entry 0 only Down can move it, from a later
  // entry Up surely can. The test therefore does not rely on the position of the current layer.
  PressKey(layers, chosen == 0 ? Qt::Key_Down : Qt::Key_Up);
  ASSERT_NE(chosen, layers->currentIndex());
  ASSERT_TRUE(current->isEnabled());
  MouseClick(current);
  EXPECT_EQ(chosen, layers->currentIndex());
  // The combo box and the form's state are checked separately, because OK works from the state and
  // a button that moved only the list would lose the choice.
  EXPECT_EQ(chosen, form.State().Pos("LayerComboBox"));
  EXPECT_FALSE(current->isEnabled());
}

// A library chosen with "Обзор..." in the model-library folder is stored
// through its macro; one elsewhere as it is.
TEST_F(GroupEditFormTest, BrowsedLibrariesAreStoredThroughTheFolderMacro) {
  QTemporaryDir dir;
  // The folder is global, so it is put back on the last line. The checks in between are EXPECTs,
  // which carry on after a failure; an ASSERT in this body would skip the restoring.
  const TDualString before = ProgramFolders.ModelLibraries;
  ProgramFolders.ModelLibraries.SetUnicode(dir.path() + QStringLiteral("/Dll/"));
  // Read after the folder has been redirected, so that it names the temporary directory.
  const QString folder = PathMacroFolder(TPathMacro::Dll);
  static QString chosen;
  TGroupEditForm form(nullptr, 0, nullptr, sub);
  // Takes the place of the file dialog. The path is handed back through the reference, and true
  // says that a file was chosen.
  form.ChooseLibraryFile = [](QString& path) {
    path = chosen;
    return true;
  };
  form.show();
  Click(form, "DllNameCheckBox32");
  Click(form, "DllNameCheckBox64");
  // The first case lies inside the folder: its sub/lib.so becomes $DLL$\sub\lib.so, with the
  // folder replaced by the macro and the separators turned into backslashes. The second lies
  // outside and keeps its text and its forward slashes.
  const std::pair<const char*, QString> cases[] = {{"32", QStringLiteral("$DLL$\\sub\\lib.so")},
                                                   {"64", QStringLiteral("/elsewhere/lib.so")}};
  // The delimiter is added only when the folder does not already end with one, so the two parts
  // join correctly either way.
  chosen = IncludeTrailingDelimiter(folder) + QStringLiteral("sub/lib.so");
  MouseClick(form.findChild<QPushButton*>(QStringLiteral("DllBrowseButton32")));
  chosen = QStringLiteral("/elsewhere/lib.so");
  MouseClick(form.findChild<QPushButton*>(QStringLiteral("DllBrowseButton64")));
  for (const auto& [bits, text] : cases) {
    // The bits complete the control's name, for example DllNameComboBox32, and the same name is
    // the key into the form's state.
    const QString box = QStringLiteral("DllNameComboBox") + QLatin1String(bits);
    EXPECT_EQ(text, static_cast<QComboBox*>(form.Control(box))->currentText()) << bits;
    EXPECT_EQ(text, form.State().Text(box.toLatin1().constData())) << bits;
  }
  ProgramFolders.ModelLibraries = before;
}

// Help, shown only with the help file, opens the topic of the page shown,
// by the button and by F1.
TEST_F(GroupEditFormTest, HelpOpensThePagesTopic) {
  TFakeSysWinShellHost host;
  host.HelpExists = true;
  {
    // The host already says that help exists, but it is not installed yet, so the button must stay
    // hidden on this first form.
    TGroupEditForm without(nullptr, 0, nullptr, sub);
    without.show();
    EXPECT_FALSE(without.findChild<QPushButton*>(QStringLiteral("HelpButton"))->isVisible());
  }
  const TInstallScope<TSysWinShellHost*> installed(InstallSysWinShellHost, &host);
  TGroupEditForm form(nullptr, 0, nullptr, sub);
  form.show();
  auto* help = form.findChild<QPushButton*>(QStringLiteral("HelpButton"));
  ASSERT_TRUE(help->isVisible());
  // This click matters for the page it brings up more than for the box: the help topic is taken
  // from the page shown.
  Click(form, "RemarkCheckBox");
  MouseClick(help);
  Click(form, "ConnColorCheckBox");
  PressKey(&form, Qt::Key_F1);
  // The list proves that each request opened exactly one topic, in the order asked. The extra
  // parentheses keep the macro from splitting the braced list at its comma.
  EXPECT_EQ((std::vector<std::string>{"m_GroupEditRem", "m_GroupEditConn"}), host.Topics);
}

// The dialog takes the stored form fonts, and Alt with an arrow moves it
// whichever control has the focus.
TEST_F(GroupEditFormTest, TakesTheStoredFontsAndMovesWithAltArrows) {
  const bool savedOn = GlobalFontQualityOn;
  const uint8_t savedQuality = GlobalFontQuality;
  // Set before the form is built, so the form finds these settings when it takes its fonts.
  GlobalFontQualityOn = true;
  GlobalFontQuality = fqNonAntialiased;
  {
    TGroupEditForm form(nullptr, 0, nullptr, sub);
    form.show();
    QWidget* box = form.Control(QStringLiteral("RemarkCheckBox"));
    ASSERT_NE(nullptr, box);
    EXPECT_TRUE(box->font().styleStrategy() & QFont::NoAntialias);
    Click(form, "RemarkCheckBox");
    const QPoint before = form.pos();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Up, Qt::AltModifier);
    // The event goes to a check box and not to the form, which shows that the move works from a
    // child control. sendEvent delivers it before returning, so the position can be compared at
    // once.
    QApplication::sendEvent(box, &press);
    // One press of Alt and Up moves the window 10 pixels up: a form at y 200 ends at y 190, with x
    // unchanged.
    EXPECT_EQ(form.pos(), before - QPoint(0, 10));
  }
  GlobalFontQualityOn = savedOn;
  GlobalFontQuality = savedQuality;
}

// Library blocks open the dialog on the warning page while the setting
// asks so: "?" tells why the locked boxes are locked; allowing the edit
// hides the warning and, when asked, switches the setting off.
TEST_F(GroupEditFormTest, LibraryBlocksOpenOnTheWarningPage) {
  TFakeDllBlockPropsHost host;
  // These two fields make the block count as a library block. Without them the same selection
  // shows no warning page, as the first test checks.
  a->ModelFunc = reinterpret_cast<void*>(&UndoTestModel);
  a->ModelState = 2;
  {
    TGroupEditForm form(nullptr, 0, nullptr, sub);
    form.show();
    EXPECT_TRUE(PageShown(form, "WarningTabSheet"));
    EXPECT_EQ(0, form.Pages()->currentIndex());
    EXPECT_FALSE(form.Control(QStringLiteral("DrawTypeCheckBox"))->isEnabled());
    auto* why = form.findChild<QPushButton*>(QStringLiteral("Button7"));
    ASSERT_NE(nullptr, why);
    // The form is moved off the warning page first, so that the return to page 0 after the click
    // can be seen.
    form.Pages()->setCurrentIndex(2);
    ASSERT_TRUE(why->isVisible());
    MouseClick(why);
    ASSERT_EQ(1u, GroupEditFormBoxes().size());
    EXPECT_EQ(QStringLiteral("Изменение важных для работы параметров библиотечных блоков сейчас запрещено"),
              GroupEditFormBoxes()[0]);
    EXPECT_EQ(0, form.Pages()->currentIndex());
    Click(form, "NoMoreWarningCheckBox");
    ASSERT_TRUE(IsChecked(form, "NoMoreWarningCheckBox"));
    MouseClick(form.findChild<QPushButton*>(QStringLiteral("B_AllowParametersEdit")));
    EXPECT_EQ(1, host.SwitchOffs);
    EXPECT_FALSE(PageShown(form, "WarningTabSheet"));
    // The warning page at index 0 is hidden now, so the form has moved to the next page, index 1.
    EXPECT_EQ(1, form.Pages()->currentIndex());
    EXPECT_TRUE(form.Control(QStringLiteral("DrawTypeCheckBox"))->isEnabled());
    // Asks whether the button itself was hidden. isVisible would also be false for a button on a
    // page that is not in front.
    EXPECT_TRUE(why->isHidden());
  }
  // Without pressing it, OK asks whether to stop warning; Yes stops it.
  for (const int answer : {7, 6}) {
    // The presenter is a plain function pointer, so its lambda cannot capture. It reads the answer
    // from a static, which is assigned anew in each round because the initializer runs only once.
    static int given = 0;
    given = answer;
    SetMessageBoxPresenter([](const QString& text, const QString&, int) {
      GroupEditFormBoxes().push_back(text);
      return given;
    });
    GroupEditFormBoxes().clear();
    host.SwitchOffs = 0;
    // Both host fields are set again for each round, so the second starts with the warning on
    // whatever the one before it did.
    host.LibBlockProp = true;
    TGroupEditForm form(nullptr, 0, nullptr, sub);
    form.show();
    Click(form, "NoMoreWarningCheckBox");
    MouseClick(form.findChild<QPushButton*>(QStringLiteral("OkButton")));
    ASSERT_EQ(1u, GroupEditFormBoxes().size());
    EXPECT_TRUE(GroupEditFormBoxes()[0].startsWith(QStringLiteral("Разрешить в дальнейшем")));
    // The box was checked in both rounds, yet the setting changes only with the answer 6: one
    // switch-off for 6, none for 7.
    EXPECT_EQ(answer == 6 ? 1 : 0, host.SwitchOffs) << answer;
  }
  SetMessageBoxPresenter(&RecordGroupEditFormBox);
  // The host is a local of this test, so the installed one is cleared while the local still
  // exists.
  InstallDllBlockPropsHost(nullptr);
  // The block outlives the test body, so its model fields are put back for the fixture's teardown.
  a->ModelFunc = nullptr;
  a->ModelState = 0;
}

// The option buttons: the file dialogs start where the user went last, a
// name without extension is saved as ".egs", and the messages about a file
// come in the interface language.
TEST_F(GroupEditFormTest, TheOptionButtonsRememberTheFolderAndSpeakTheLanguage) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString savedProgram = ProgramFolderPath.GetUnicode();
  const QString savedLanguage = CurrentInterfaceLanguage.GetUnicode();
  // The language files are looked up under the program folder, so that is pointed at the temporary
  // directory, and the language is set to the name of the file written below.
  ProgramFolderPath.SetUnicode(dir.path() + u'/');
  CurrentInterfaceLanguage.SetUtf8("GroupEditOptionsTest");
  // The using-declaration in a derived struct makes the fixture's function callable from a test
  // that does not derive from that fixture.
  struct TLanguageFiles : TLanguageFixture {
    using TLanguageFixture::WriteLanguageFile;
  };
  TLanguageFiles::WriteLanguageFile(dir.path() + u'/', "GroupEditOptionsTest",
                                      {{"Messages", "FileBadFormatMsg", 2, "Bad format:\n%s"}});
  TGroupEditForm form(nullptr, 0, nullptr, sub);
  form.show();
  std::vector<std::pair<bool, QString>> asked;
  QString answer;
  // The answer is captured by reference, so changing it before a click decides what the next
  // dialog returns. An empty string stands for a cancelled dialog.
  form.ChooseOptionFile = [&](bool save, const QString& start) {
    asked.emplace_back(save, start);
    return answer;
  };
  const auto button = [&](const char* name) {
    auto* b = form.findChild<QPushButton*>(QLatin1String(name));
    // An ASSERT cannot be used here, since it needs a function that returns void and this lambda
    // returns the button.
    EXPECT_NE(b, nullptr) << name;
    return b;
  };
  Click(form, "MoveCheckBox");
  answer = dir.filePath(QStringLiteral("opts"));
  MouseClick(button("OptSaveButton"));
  // The answer was "opts", so the extension was added while saving. The next answer gives the full
  // name because loading is asked for the file that now exists.
  ASSERT_TRUE(QFile::exists(dir.filePath(QStringLiteral("opts.egs"))));
  answer = dir.filePath(QStringLiteral("opts.egs"));
  form.findChild<QAction*>(QStringLiteral("M_DeselectAll"))->trigger();
  MouseClick(button("OptLoadButton"));
  EXPECT_TRUE(IsChecked(form, "MoveCheckBox"));
  answer.clear();
  MouseClick(button("OptSaveButton"));  // cancelled
  ASSERT_EQ(asked.size(), 3u);
  // Three dialogs were asked for: save, load, save. After the first save the load dialog starts in
  // that file's folder; after the load the save dialog starts at the loaded file itself.
  EXPECT_EQ(asked[1], std::make_pair(false, dir.path()));
  EXPECT_EQ(asked[2], std::make_pair(true, dir.filePath(QStringLiteral("opts.egs"))));

  QFile other(dir.filePath(QStringLiteral("other.egs")));
  ASSERT_TRUE(other.open(QIODevice::WriteOnly));
  other.write("EXPGROUPSEL\r\n");
  other.close();
  answer = other.fileName();
  MouseClick(button("OptLoadButton"));
  ASSERT_FALSE(GroupEditFormBoxes().empty());
  // The language file's text replaces the built-in one, and its %s has become the path of the
  // refused file.
  EXPECT_EQ(GroupEditFormBoxes().back(), QStringLiteral("Bad format:\n") + other.fileName());
  ProgramFolderPath.SetUnicode(savedProgram);
  CurrentInterfaceLanguage.SetUnicode(savedLanguage);
}

// The rename and assignment buttons ask in the two-line input dialog, with
// the captions of the interface language in a column 110 points wide and
// the values 185 points wide; an empty name is refused with its message,
// in the language too.
TEST_F(GroupEditFormTest, RenameAndAssignmentAskWithTheLanguagesTexts) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString savedProgram = ProgramFolderPath.GetUnicode();
  const QString savedLanguage = CurrentInterfaceLanguage.GetUnicode();
  ProgramFolderPath.SetUnicode(dir.path() + u'/');
  CurrentInterfaceLanguage.SetUtf8("GroupEditPairsTest");
  struct TLanguageFiles : TLanguageFixture {
    using TLanguageFixture::WriteLanguageFile;
  };
  TLanguageFiles::WriteLanguageFile(
      dir.path() + u'/', "GroupEditPairsTest",
      {{"TGroupEditForm", "VarRename_Window", 6, "Rename"},
       {"TGroupEditForm", "VarRename_From", 6, "Old:"},
       {"TGroupEditForm", "VarRename_To", 6, "New:"},
       {"TGroupEditForm", "VarAssign_Window", 6, "Assign"},
       {"TGroupEditForm", "VarAssign_VarName", 6, "Variable:"},
       {"TGroupEditForm", "VarAssign_Value", 6, "Value:"},
       {"TGroupEditForm", "ErrorPrefix_Vars", 6, "Vars"},
       {"TGroupEditForm", "ErrorPrefix_Picture", 6, "Picture"},
       {"TGroupEditForm", "ErrorPrefix_ConnParams", 6, "Link parameters"},
       {"Messages", "VarNameCantBeBlank", 2, "Blank name"}});
  b->SetSelected(2);
  TGroupEditForm form(nullptr, 0, nullptr, sub);
  form.show();
  struct TAsked {
    QString caption, label1, label2;
    int captionColumn, valueColumn;
  };
  std::vector<TAsked> asked;
  // Answers the next input dialog with the two texts.
  const auto answer = [&](const QString& first, const QString& second) {
    // The timer has to be set before the button is clicked, because the click returns only after
    // the modal dialog has closed. It fires inside the dialog's own event loop. The two texts are
    // captured by value, since the arguments are gone by then.
    QTimer::singleShot(0, [&asked, first, second] {
      auto* dialog = dynamic_cast<TTwoStringsForm*>(QApplication::activeModalWidget());
      // When the active window is not the expected dialog nothing is recorded, and the check for
      // three entries fails later.
      if (!dialog) return;
      // Captions and widths are read while the dialog is still open; the click on OK below ends
      // it.
      asked.push_back({dialog->windowTitle(), dialog->Label1->text(), dialog->Label2->text(),
                       dialog->Label1->width(), dialog->Edit1->width()});
      dialog->Edit1->setText(first);
      dialog->Edit2->setText(second);
      MouseClick(dialog->OkButton);
    });
  };
  auto* renames = form.findChild<TButtonsHorz_AX_Frame*>(QStringLiteral("ButtonsHorz_AX_Frame1"));
  auto* assigns = form.findChild<TButtonsHorz_AX_Frame*>(QStringLiteral("ButtonsHorz_AX_Frame2"));
  ASSERT_TRUE(renames && assigns);
  QToolButton* rename = renames->AddButton;
  QToolButton* assign = assigns->AddButton;
  Click(form, "VarRenameCheckBox");
  Click(form, "VarSetCheckBox");
  // The Add buttons work only after their check boxes are on, so this is confirmed before any
  // dialog is expected.
  ASSERT_TRUE(rename->isEnabled() && assign->isEnabled());
  answer(QStringLiteral("x"), QStringLiteral("y"));
  rename->click();
  answer(QStringLiteral("k"), QStringLiteral("2"));
  assign->click();
  // The blank name goes through the dialog like the others and is refused after OK. That gives
  // three dialogs but one rename line, one assignment line and one message.
  answer(QStringLiteral(" "), QStringLiteral("z"));
  rename->click();
  ASSERT_EQ(asked.size(), 3u);
  EXPECT_EQ(asked[0].caption, QStringLiteral("Rename"));
  EXPECT_EQ(asked[0].label1, QStringLiteral("Old:"));
  EXPECT_EQ(asked[0].label2, QStringLiteral("New:"));
  EXPECT_EQ(asked[1].caption, QStringLiteral("Assign"));
  EXPECT_EQ(asked[1].label1, QStringLiteral("Variable:"));
  EXPECT_EQ(asked[1].label2, QStringLiteral("Value:"));
  for (const TAsked& a : asked) {
    EXPECT_EQ(a.captionColumn, 110) << a.caption.toStdString();
    EXPECT_EQ(a.valueColumn, 185) << a.caption.toStdString();
  }
  EXPECT_EQ(form.State().RenameLines(), QStringList{QStringLiteral("x -> y")});
  EXPECT_EQ(form.State().AssignmentLines(), QStringList{QStringLiteral("k = 2")});
  ASSERT_EQ(GroupEditFormBoxes().size(), 1u);
  EXPECT_EQ(GroupEditFormBoxes()[0], QStringLiteral("Blank name"));
  // The read errors of an option file's sections are named in the same language.
  EXPECT_EQ(form.State().VarsErrorPrefix, "Vars");
  EXPECT_EQ(form.State().PictureErrorPrefix, "Picture");
  EXPECT_EQ(form.State().ConnParamsErrorPrefix, "Link parameters");
  ProgramFolderPath.SetUnicode(savedProgram);
  CurrentInterfaceLanguage.SetUnicode(savedLanguage);
}

// The grid step row reads "Шаг сетки: <x> X <y>".
TEST_F(GroupEditFormTest, TheGridStepRowPutsItsXBetweenTheTwoSteps) {
  // The form is not shown, because the test reads grid cells from the layout and not positions on
  // the screen.
  TGroupEditForm form(nullptr, 0, nullptr, sub);
  QWidget* x = form.Control(QStringLiteral("GridXUpDown"));
  QWidget* y = form.Control(QStringLiteral("GridYUpDown"));
  auto* times = form.findChild<QLabel*>(QStringLiteral("Label16"));
  ASSERT_NE(x, nullptr);
  ASSERT_NE(y, nullptr);
  ASSERT_NE(times, nullptr);
  EXPECT_EQ(times->text(), QStringLiteral("X"));
  // The three controls must share this one grid layout for their cells to be comparable, so it is
  // taken from the label's parent and checked.
  auto* grid = qobject_cast<QGridLayout*>(times->parentWidget()->layout());
  ASSERT_NE(grid, nullptr);
  const auto cell = [grid](QWidget* w) {
    // Row and column start at -1, a value that no cell of the grid has.
    int row = -1, column = -1, rows = 0, columns = 0;
    grid->getItemPosition(grid->indexOf(w), &row, &column, &rows, &columns);
    return std::pair<int, int>(row, column);
  };
  // All three stand in one row in consecutive columns: with the first step in column 1, the "X" is
  // in column 2 and the second step in column 3.
  EXPECT_EQ(cell(times).first, cell(x).first);
  EXPECT_EQ(cell(y).first, cell(x).first);
  EXPECT_EQ(cell(times).second, cell(x).second + 1);
  EXPECT_EQ(cell(y).second, cell(x).second + 2);
}
