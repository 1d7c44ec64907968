// The group edit dialog driven with the mouse and keys: the pages it shows
// for the selection, the interlocks as the user clicks, OK writing the
// checked properties as one undo step, Escape changing nothing, and the
// option file buttons' loading.

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>

#include "../editor/undo_test_scheme.h"
#include "../helper_objects_ui/form_test_support.h"
#include "editor/group_edit_options.h"
#include "connections/conn_user_text.h"
#include "connections/ui/conn_user_text_frame.h"
#include "editor/ui/group_edit_form.h"
#include "interface_texts/message_boxes.h"
#include "scheme/ui/var_type_frame.h"
#include "variables/type_letters.h"
#include "variables/var_factory.h"

namespace {

std::vector<QString>& GroupEditFormBoxes() {
  static std::vector<QString> boxes;
  return boxes;
}
int RecordGroupEditFormBox(const QString& text, const QString&, int) {
  GroupEditFormBoxes().push_back(text);
  return 1;
}

class GroupEditFormTest : public ::testing::Test, public TUndoTestScheme {
 protected:
  GroupEditFormTest() {
    a = AddBlock("A", 10, 10);
    b = AddBlock("B", 100, 10);
    ab = Connect("A", "B", 50);
    sub->CompileAllLinks();
    a->Selected = b->Selected = ab->Selected = 1;
    GroupEditFormBoxes().clear();
    previous_ = GetMessageBoxPresenter();
    SetMessageBoxPresenter(&RecordGroupEditFormBox);
  }
  ~GroupEditFormTest() override { SetMessageBoxPresenter(previous_); }

  // The scheme's text with what the group edit changes beyond it.
  std::string Text() {
    std::string text = TUndoTestScheme::Text();
    for (TBlock* k = sub->FirstChild; k; k = k->Next)
      text += k->NameUtf8() + " flags " + std::to_string(k->ModelFlags) + " remark \"" +
              (k->Remark.IsEmpty() ? std::string() : k->Remark.Utf8()) + "\" setup \"" +
              k->SetupText.Get() + "\"\n";
    for (TConnection* k = sub->FirstConn; k; k = k->Next) {
      text += "conn " + std::to_string(k->Id) + " flags " + std::to_string(k->Flags) + " layer " +
              std::to_string(k->LayerId);
      if (auto* plain = dynamic_cast<TPlainConnection*>(k))
        text += " style " + plain->StoredStyle().ToText() + " link " + std::to_string(plain->LinkStyleId);
      text += "\n";
    }
    return text;
  }
  // Shows the page that holds the control and clicks it.
  void Click(TGroupEditForm& form, const char* name) {
    QWidget* w = form.Control(QLatin1String(name));
    ASSERT_NE(nullptr, w) << name;
    for (int i = 0; i < form.Pages()->count(); ++i)
      if (form.Pages()->widget(i)->isAncestorOf(w)) form.Pages()->setCurrentIndex(i);
    ASSERT_TRUE(w->isVisible()) << name;
    ClickIndicator(w);
  }
  bool IsChecked(TGroupEditForm& form, const char* name) {
    return static_cast<QAbstractButton*>(form.Control(QLatin1String(name)))->isChecked();
  }
  bool PageShown(TGroupEditForm& form, const char* page) {
    for (int i = 0; i < form.Pages()->count(); ++i)
      if (form.Pages()->widget(i)->findChild<QWidget*>(QLatin1String(page)) ||
          form.Pages()->widget(i)->objectName() == QLatin1String(page))
        return form.Pages()->isTabVisible(i);
    return false;
  }

  TBlock* a;
  TBlock* b;
  TPlainConnection* ab;
  TMessageBoxPresenter previous_ = nullptr;
};

}  // namespace

TEST_F(GroupEditFormTest, PagesAndCountersFollowTheSelection) {
  TGroupEditForm form(nullptr, 0, nullptr, sub);
  form.show();
  EXPECT_EQ(QStringLiteral("2"), form.findChild<QLabel*>(QStringLiteral("Label2"))->text());
  EXPECT_EQ(QStringLiteral("-"), form.findChild<QLabel*>(QStringLiteral("Label10"))->text());
  EXPECT_EQ(QStringLiteral("1"), form.findChild<QLabel*>(QStringLiteral("Label3"))->text());
  EXPECT_TRUE(PageShown(form, "BlockAppearanceTabSheet"));
  EXPECT_TRUE(PageShown(form, "ConnAppearanceTabSheet"));
  EXPECT_FALSE(PageShown(form, "EditorTabSheet"));
  EXPECT_FALSE(PageShown(form, "WarningTabSheet"));
}

TEST_F(GroupEditFormTest, ClicksRunTheInterlocks) {
  TGroupEditForm form(nullptr, 0, nullptr, sub);
  form.show();
  QWidget* preview = form.Control(QStringLiteral("PicRadioButton"));
  EXPECT_FALSE(preview->isEnabled());
  Click(form, "SimpleDispCheckBox");
  EXPECT_TRUE(IsChecked(form, "DrawTypeCheckBox"));
  EXPECT_TRUE(IsChecked(form, "SimpleDispRadioButton"));
  EXPECT_TRUE(form.Control(QStringLiteral("DllRadioButton"))->isEnabled());
  Click(form, "DllRadioButton");
  EXPECT_FALSE(IsChecked(form, "SimpleDispCheckBox"));
  EXPECT_FALSE(form.Control(QStringLiteral("SimpleDispCheckBox"))->isEnabled());

  // The value control follows its set box.
  QWidget* move = form.Control(QStringLiteral("MoveComboBox"));
  EXPECT_FALSE(move->isEnabled());
  Click(form, "MoveCheckBox");
  EXPECT_TRUE(move->isEnabled());

  // "Выключить все" from the menu.
  form.findChild<QAction*>(QStringLiteral("M_DeselectAll"))->trigger();
  EXPECT_FALSE(IsChecked(form, "MoveCheckBox"));
  EXPECT_FALSE(IsChecked(form, "DrawTypeCheckBox"));
}

TEST_F(GroupEditFormTest, OkWritesTheCheckedPropertiesAsOneUndoStep) {
  const std::string before = Text();
  TGroupEditForm form(nullptr, 0, nullptr, sub);
  form.show();
  Click(form, "NameCheckBox");
  auto* names = static_cast<QComboBox*>(form.Control(QStringLiteral("ShowBlockNameComboBox")));
  names->setFocus();
  PressKey(names, Qt::Key_Down);
  ASSERT_EQ(1, names->currentIndex());
  Click(form, "ConnStateCheckBox");
  auto* state = static_cast<QComboBox*>(form.Control(QStringLiteral("ConnStateComboBox")));
  state->setFocus();
  PressKey(state, Qt::Key_Down);
  MouseClick(form.findChild<QPushButton*>(QStringLiteral("OkButton")));
  EXPECT_EQ(QDialog::Accepted, form.result());
  EXPECT_TRUE(a->Options & boNameHidden);
  EXPECT_TRUE(b->Options & boNameHidden);
  EXPECT_TRUE(ab->Flags & cfOff);
  const std::string after = Text();
  store.Undo();
  EXPECT_EQ(before, Text());
  store.Redo();
  EXPECT_EQ(after, Text());
}

TEST_F(GroupEditFormTest, EscapeChangesNothing) {
  const std::string before = Text();
  TGroupEditForm form(nullptr, 0, nullptr, sub);
  form.show();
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
  ASSERT_TRUE(form.SaveOptions(path));
  form.findChild<QAction*>(QStringLiteral("M_DeselectAll"))->trigger();
  ASSERT_FALSE(IsChecked(form, "MoveCheckBox"));
  EXPECT_TRUE(form.LoadOptions(path, true));
  EXPECT_TRUE(IsChecked(form, "MoveCheckBox"));
  EXPECT_TRUE(GroupEditFormBoxes().empty());

  QFile other(dir.filePath(QStringLiteral("other.egs")));
  ASSERT_TRUE(other.open(QIODevice::WriteOnly));
  other.write("EXPGROUPSEL\r\n");
  other.close();
  EXPECT_FALSE(form.LoadOptions(other.fileName(), true));
  ASSERT_EQ(1u, GroupEditFormBoxes().size());
  EXPECT_TRUE(GroupEditFormBoxes()[0].startsWith(QStringLiteral("Неверный формат файла:\n")));
  EXPECT_TRUE(IsChecked(form, "MoveCheckBox"));  // a refused file changes nothing
}

TEST_F(GroupEditFormTest, EmptyRenameIsRefusedWithAMessage) {
  b->Selected = 2;
  TGroupEditForm form(nullptr, 0, nullptr, sub);
  form.AddRename(QStringLiteral("x"), QStringLiteral(" "));
  ASSERT_EQ(1u, GroupEditFormBoxes().size());
  EXPECT_EQ(QStringLiteral("Введено пустое имя переменной"), GroupEditFormBoxes()[0]);
  form.AddAssignment(QStringLiteral("x"), QString());
  EXPECT_EQ(1u, GroupEditFormBoxes().size());
  EXPECT_EQ(QStringList{QStringLiteral("x = ")}, form.State().AssignmentLines());
}

TEST_F(GroupEditFormTest, OnlyConnectionsHideTheBlockPages) {
  a->Selected = b->Selected = 2;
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
  form.resize(700, 600);
  form.show();
  Click(form, "SearchRemarkCheckBox");
  QTableWidget* grid = form.CommentGrid();
  ASSERT_EQ(1, grid->rowCount());
  auto* add = form.findChild<QPushButton*>(QStringLiteral("AddButton"));
  auto* del = form.findChild<QPushButton*>(QStringLiteral("DeleteButton"));
  auto* up = form.findChild<QPushButton*>(QStringLiteral("UpButton"));
  EXPECT_TRUE(add->isEnabled());
  EXPECT_FALSE(del->isEnabled());  // the empty row is not a filled one

  // Typing into the last row appends the next empty one.
  // A key on a cell opens its editor; Return ends the editing.
  auto type = [&](int row, const QString& letter) {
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
  type(1, QStringLiteral("y"));
  ASSERT_EQ(3, grid->rowCount());

  grid->setCurrentCell(1, 1);
  EXPECT_TRUE(up->isEnabled());
  MouseClick(up);
  EXPECT_EQ(QStringLiteral("y"), grid->item(0, 1)->text());
  EXPECT_EQ(0, grid->currentRow());
  MouseClick(add);
  ASSERT_EQ(4, grid->rowCount());
  EXPECT_TRUE(grid->item(0, 1)->text().isEmpty());
  const int expected = (grid->viewport()->width() - grid->columnWidth(0) - 3) / 2;
  EXPECT_EQ(expected, grid->columnWidth(1));
  EXPECT_EQ(expected, grid->columnWidth(2));
  grid->setCurrentCell(0, 1);
  MouseClick(del);
  EXPECT_EQ(3, grid->rowCount());
  EXPECT_EQ(QStringLiteral("y"), grid->item(0, 1)->text());
  EXPECT_TRUE(grid->item(grid->rowCount() - 1, 1)->text().isEmpty());
}

TEST_F(GroupEditFormTest, WallpaperLoadedAndSetOnOk) {
  auto* nested = new TMacroBlock(sub, "S", false);
  nested->EnsureId();
  a->Selected = b->Selected = ab->Selected = 2;
  nested->Selected = 1;
  QTemporaryDir dir;
  const QString bad = dir.filePath(QStringLiteral("bad.bmp"));
  QFile file(bad);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("not a picture");
  file.close();
  const QString good = dir.filePath(QStringLiteral("good.bmp"));
  QImage image(5, 4, QImage::Format_RGB32);
  image.fill(Qt::green);
  ASSERT_TRUE(image.save(good));

  TGroupEditForm form(nullptr, 0, nullptr, sub);
  form.show();
  Click(form, "WallPaperCheckBox");
  EXPECT_FALSE(form.LoadWallpaperFile(bad));
  ASSERT_EQ(1u, GroupEditFormBoxes().size());
  EXPECT_EQ(QStringLiteral("Неверный формат файла:\n") + bad, GroupEditFormBoxes()[0]);
  EXPECT_TRUE(form.State().Wallpaper.isEmpty());
  ASSERT_TRUE(form.LoadWallpaperFile(good));
  auto* preview = form.findChild<QLabel*>(QStringLiteral("WallPaperPaintBox"));
  EXPECT_FALSE(preview->pixmap().isNull());
  MouseClick(form.findChild<QPushButton*>(QStringLiteral("OkButton")));
  ASSERT_NE(nullptr, nested->Wallpaper.Image());
  EXPECT_EQ(QSize(5, 4), nested->Wallpaper.Image()->size());
  store.Undo();
  EXPECT_TRUE(nested->Wallpaper.IsEmpty());
}

TEST_F(GroupEditFormTest, ConnectionTextTypedIntoItsFrame) {
  a->Selected = b->Selected = 2;
  TGroupEditForm form(nullptr, 0, nullptr, sub);
  form.show();
  Click(form, "ConnTextCheckBox");
  TConnUserText_Frame* frame = form.ConnTextFrame();
  ASSERT_TRUE(frame->isEnabled());
  if (!frame->CB_ShowText->isChecked()) ClickIndicator(frame->CB_ShowText);
  frame->Memo1->setFocus();
  TypeText(frame->Memo1, QStringLiteral("flow"));
  MouseClick(form.findChild<QPushButton*>(QStringLiteral("OkButton")));
  ASSERT_NE(nullptr, ab->Label);
  EXPECT_TRUE(ab->Flags & cfLabelShown);
  store.Undo();
  EXPECT_EQ(nullptr, ab->Label);
}

TEST_F(GroupEditFormTest, PortTypeChosenInItsFrame) {
  auto* input = new TInputBlock(sub, "In");
  input->EnsureId();
  input->SetPortVar(NewVarOfType('I', std::string(), nullptr, false));
  a->Selected = b->Selected = ab->Selected = 2;
  input->Selected = 1;
  TGroupEditForm form(nullptr, 0, nullptr, sub);
  form.show();
  Click(form, "IOVarTypeCheckBox");
  QComboBox* types = form.PortTypeFrame()->Boxes[0];
  ASSERT_TRUE(types->isEnabled());
  types->setFocus();
  const QString wanted = VarTypeDisplayName('D', false);
  PressKey(types, Qt::Key_Home);
  for (int i = 0; i < types->count() && types->currentText() != wanted; ++i) PressKey(types, Qt::Key_Down);
  ASSERT_EQ(wanted, types->currentText());
  MouseClick(form.findChild<QPushButton*>(QStringLiteral("OkButton")));
  ASSERT_NE(nullptr, sub->FindVarByName("In"));
  EXPECT_EQ('D', sub->FindVarByName("In")->TypeLetter());
}

TEST_F(GroupEditFormTest, ConnectionParametersFromAnOptionFile) {
  a->Selected = b->Selected = 2;
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("params.egs"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("EXPGROUPSET\r\ncontent GroupEditForm\r\nbegin\r\nctrl ConnExtParamsSetCheckBox on\r\n"
             "end\r\nparam\r\nbegin\r\n name \"Flow\" int 12\r\nend\r\n");
  file.close();
  TGroupEditForm form(nullptr, 0, nullptr, sub);
  form.show();
  ASSERT_TRUE(form.LoadOptions(path, true));
  EXPECT_TRUE(IsChecked(form, "ConnExtParamsSetCheckBox"));
  MouseClick(form.findChild<QPushButton*>(QStringLiteral("OkButton")));
  ASSERT_NE(nullptr, ab->ExtParams);
  ASSERT_EQ(1u, ab->ExtParams->Items.size());
  EXPECT_EQ("Flow", ab->ExtParams->Items[0].Name);
  EXPECT_EQ(12, ab->ExtParams->Items[0].IntValue);
}
