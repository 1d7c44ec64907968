// The example editor driven with real mouse and key events: an example
// loaded into its fields, the checks on OK, the categories and the similar
// examples.

#include "library/ui/example_edit_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>

#include "../foundation/program_folders_fixture.h"
#include "foundation/utf8_ini_file.h"
#include "interface_texts/message_boxes.h"
#include "interface_texts/ui/two_strings_form.h"
#include "library/examples_list.h"

namespace {

// Drives the example editor through its widgets and reads back what it saves. The helpers send
// mouse and key events straight to a widget, so their effect is there when they return. The
// fixture writes a small examples folder and builds records in list_, which the dialog takes by
// pointer together with a reference such as x|E, or null for a new example. Message boxes go to a
// presenter that keeps their text and returns a preset answer, so an answer other than the default
// must be set before the click. Afterwards Topic reads the saved keys from the .ui file.
void ExampleEditClick(QWidget* widget) {
  const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
  QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &release);
}

// Sends one key press for each character. The key code is 0, so a field takes the character from
// the event's text and inserts it at its cursor; text already there is kept.
void ExampleEditType(QWidget* widget, const QString& text) {
  for (QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(widget, &press);
  }
}

// Toggles a check box with the space bar.
void ExampleEditToggle(QWidget* box) {
  box->setFocus();
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
  QApplication::sendEvent(box, &press);
  // A check box changes its state when the space bar is released, so the press alone would not
  // toggle it.
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
  QApplication::sendEvent(box, &release);
}

// Toggles the check box of a list row with the space bar.
void ExampleEditTickRow(QListWidget* list, int row) {
  list->setFocus();
  // The key goes to the current row. A list toggles the check mark on the press itself, so no
  // release follows.
  list->setCurrentRow(row);
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
  QApplication::sendEvent(list, &press);
}

// The presenter is a plain function pointer and can capture nothing, so the texts and the answer
// are kept in function statics. They outlast a test, which is why SetUp resets both.
std::vector<QString>& ExampleEditBoxTexts() {
  static std::vector<QString> texts;
  return texts;
}
// 7 is No and 6 is Yes. No is the default, so a question that a test does not expect leaves things
// as they are.
int& ExampleEditBoxAnswer() {
  static int answer = 7;
  return answer;
}
int ExampleEditPresentBox(const QString& text, const QString&, int) {
  ExampleEditBoxTexts().push_back(text);
  return ExampleEditBoxAnswer();
}

class ExampleEditFormTest : public ProgramFoldersFixture {
 protected:
  void SetUp() override {
    ProgramFoldersFixture::SetUp();
    // A global that outlives the test: the old value is kept here and put back in TearDown.
    savedNoBoxes_ = NoMessageBoxes;
    NoMessageBoxes = 0;
    ExampleEditBoxTexts().clear();
    ExampleEditBoxAnswer() = 7;
    SetMessageBoxPresenter(&ExampleEditPresentBox);
    examples_ = ExamplesFolder();
    QDir().mkpath(examples_);
    Write(QStringLiteral("a.zpx"), "scheme");
    // The file starts with a byte order mark, which must not show up in the memo.
    Write(QStringLiteral("d.txt"), "\xEF\xBB\xBF" "Описание");
    // Topic E as it is saved: the scheme file, a bar, then the start parameters. The other
    // properties are keys with the identifier as prefix.
    Write(QStringLiteral("x.ui"),
          "[Topics]\nE=a.zpx|/select \"name=:Sys:G\" /select \"func=F:m.dll\"\nE.Title=Edited one\n"
          "E.Description=d.txt\nE.Run=0\n");

    TExampleRecord edited;
    edited.UiBaseName = QStringLiteral("x");
    edited.Identifier = "E";
    edited.Title = "Edited one";
    edited.RunValue = "a.zpx|/select \"name=:Sys:G\" /select \"func=F:m.dll\"";
    edited.Run = false;
    // A name in brackets opens a group and the names after it belong to that group: PID to
    // Control, Noise to Signals.
    edited.Categories = {"[Control]", "PID", "[Signals]", "Noise"};
    edited.SeeAlso = {"y|B"};
    edited.Description = "d.txt";
    list_.push_back(edited);
    list_.push_back(Record("y", "A", "Gain and delay"));
    list_.push_back(Record("y", "B", "Gain only"));
    list_.push_back(Record("y", "C", ""));  // no title: not offered
    list_.back().Categories = {"[Control]", "Relay", "[Control]", "PID"};
  }
  void TearDown() override {
    SetMessageBoxPresenter(nullptr);
    NoMessageBoxes = savedNoBoxes_;
    ProgramFoldersFixture::TearDown();
  }
  static TExampleRecord Record(const char* ui, const char* id, const char* title) {
    TExampleRecord record;
    record.UiBaseName = QLatin1String(ui);
    record.Identifier = id;
    record.Title = title;
    record.RunValue = "a.zpx";
    return record;
  }
  // The file is flushed and closed when the function returns, so it can be read at once. A failed
  // ASSERT ends only this helper, not the test that called it.
  void Write(const QString& relative, const QByteArray& bytes) {
    QFile file(examples_ + relative);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  QString Topic(const QString& file, const char* key) {
    TUTF8MemIniFile ini;
    ini.LoadFromFile(examples_ + file);
    return ini.ReadString(QStringLiteral("Topics"), QLatin1String(key), QStringLiteral("<none>"));
  }
  static QStringList Rows(QListWidget* list) {
    QStringList rows;
    for (int i = 0; i < list->count(); ++i) rows << list->item(i)->text();
    return rows;
  }

  uint8_t savedNoBoxes_ = 0;
  QString examples_;
  TExampleRecords list_;
};

TEST_F(ExampleEditFormTest, AnExampleFillsTheFields) {
  const std::string reference = "x|E";
  TExampleEditForm form(nullptr, "(нет категорий)", &reference, &list_);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Редактирование примера"));
  EXPECT_EQ(form.PageControl1->currentWidget(), form.Tab_Description);
  EXPECT_EQ(form.ComboBox1->currentText(), QStringLiteral("x.ui"));
  EXPECT_EQ(Rows(form.ListBox1), QStringList({QStringLiteral("x.ui"), QStringLiteral("y.ui")}));
  EXPECT_EQ(Rows(form.ListBox2), QStringList({QStringLiteral("E")}));
  // The run text is taken apart: the part before the bar is the file, name= gives the block's
  // name, and func=F:m.dll gives function F and library m.dll. Nothing is left over, so the field
  // for additional keys stays off.
  EXPECT_EQ(form.Edit3->text(), QStringLiteral("a.zpx"));
  EXPECT_TRUE(form.CB_SelectBlockByName->isChecked());
  EXPECT_EQ(form.Edit4->text(), QStringLiteral(":Sys:G"));
  EXPECT_TRUE(form.CB_SelectBlockByFunc->isChecked());
  EXPECT_EQ(form.Edit6->text(), QStringLiteral("F"));
  EXPECT_EQ(form.Edit5->text(), QStringLiteral("m.dll"));
  EXPECT_FALSE(form.CB_AdditionalKeys->isChecked());
  EXPECT_FALSE(form.Edit7->isEnabled());
  EXPECT_FALSE(form.CB_AutoRun->isChecked());
  EXPECT_EQ(form.Memo1->toPlainText(), QStringLiteral("Описание"));
  // The categories of the whole list, the example's own ticked.
  std::vector<std::string> ticked;
  for (const TExampleCategoryRow& row : form.CategoryRows())
    if (row.Checked) ticked.push_back(row.Text);
  EXPECT_EQ(ticked, (std::vector<std::string>{"PID", "Noise"}));
  EXPECT_EQ(form.CategoryRows().size(), 5u);  // Control: PID, Relay; Signals: Noise
  // Similar examples: titled ones but the edited one, its own ticked.
  EXPECT_EQ(Rows(form.CheckListBox1),
            QStringList({QStringLiteral("Gain and delay"), QStringLiteral("Gain only")}));
  EXPECT_EQ(form.CheckListBox1->item(1)->checkState(), Qt::Checked);
  EXPECT_FALSE(form.B_Delete->isEnabled());  // rows of the list are not the dialog's
}

TEST_F(ExampleEditFormTest, SimilarExamplesFilterAndTicks) {
  // Without a reference the example is new, so no titled example is left out of the similar ones.
  TExampleEditForm form(nullptr, "", nullptr, &list_);
  form.Edit8->setFocus();
  // Both words must occur in the title, though not side by side: Gain only lacks delay and is
  // dropped.
  ExampleEditType(form.Edit8, QStringLiteral("gain delay"));
  EXPECT_EQ(Rows(form.CheckListBox1), QStringList({QStringLiteral("Gain and delay")}));
  ExampleEditTickRow(form.CheckListBox1, 0);
  EXPECT_EQ(form.SeeAlso, (std::vector<std::string>{"y|A"}));
  ExampleEditClick(form.B_ClearFilter);
  EXPECT_EQ(form.CheckListBox1->count(), 3);  // the edited example is new: all titled ones
  // The rows are now Edited one, Gain and delay, Gain only, so the example ticked as row 0 of the
  // filtered list is row 1. Its tick outlives the change of filter.
  EXPECT_EQ(form.CheckListBox1->item(1)->checkState(), Qt::Checked);
  ExampleEditTickRow(form.CheckListBox1, 1);
  EXPECT_TRUE(form.SeeAlso.empty());
}

TEST_F(ExampleEditFormTest, AddingACategoryAsksWithTheTwoLineInput) {
  TExampleEditForm form(nullptr, "", nullptr, &list_);
  QStringList offered;
  bool helpShown = true;
  // The click on B_Add does not return while the input is open, so the answer must be scheduled
  // before it. The timer fires inside the input's own event loop and finds it as the active modal
  // window.
  QTimer::singleShot(0, &form, [&] {
    auto* input = dynamic_cast<TTwoStringsForm*>(QApplication::activeModalWidget());
    ASSERT_NE(input, nullptr);
    for (int i = 0; i < input->ComboBox1->count(); ++i) offered << input->ComboBox1->itemText(i);
    helpShown = input->Button5->isVisibleTo(input);
    input->ComboBox1->setEditText(QStringLiteral("Signals"));
    input->Edit2->setText(QStringLiteral("Noise"));
    ExampleEditClick(input->OkButton);
  });
  ExampleEditClick(form.B_Add);
  EXPECT_EQ(offered, QStringList({QStringLiteral("Control"), QStringLiteral("Signals")}));
  EXPECT_FALSE(helpShown);
  ASSERT_NE(form.CatFrame->currentItem(), nullptr);
  EXPECT_EQ(form.CatFrame->currentItem()->text(0), QStringLiteral("Noise"));
  EXPECT_EQ(form.CatFrame->currentItem()->parent()->text(0), QStringLiteral("Signals"));
}

TEST_F(ExampleEditFormTest, CategoriesAddedInTheDialogCanBeChangedAndDeleted) {
  TExampleEditForm form(nullptr, "", nullptr, &list_);
  QStringList offered;
  form.AskCategory = [&](const QStringList& groups, QString& group, QString& category) {
    offered = groups;
    group = QStringLiteral("control");  // found without regard to case
    category = QStringLiteral("Fuzzy");
    return true;
  };
  ExampleEditClick(form.B_Add);
  EXPECT_EQ(offered, QStringList({QStringLiteral("Control"), QStringLiteral("Signals")}));
  ASSERT_NE(form.CatFrame->currentItem(), nullptr);
  EXPECT_EQ(form.CatFrame->currentItem()->text(0), QStringLiteral("Fuzzy"));
  EXPECT_EQ(form.CatFrame->currentItem()->parent()->text(0), QStringLiteral("Control"));
  EXPECT_EQ(form.CatFrame->currentItem()->checkState(0), Qt::Checked);
  EXPECT_TRUE(form.B_EditName->isEnabled());
  form.AskCategoryName = [](const QString&, QString& text) {
    text = QStringLiteral("Fuzzy logic");
    return true;
  };
  ExampleEditClick(form.B_EditName);
  EXPECT_EQ(form.CatFrame->currentItem()->text(0), QStringLiteral("Fuzzy logic"));
  ExampleEditClick(form.B_Delete);
  for (const TExampleCategoryRow& row : form.CategoryRows()) EXPECT_NE(row.Text, "Fuzzy logic");
  EXPECT_EQ(form.CategoryRows().size(), 5u);
}

TEST_F(ExampleEditFormTest, OkChecksShowTheirPageAndWriteWhenAllIsGiven) {
  TExampleEditForm form(nullptr, "", nullptr, &list_);
  form.show();
  form.ComboBox1->lineEdit()->setFocus();
  ExampleEditType(form.ComboBox1->lineEdit(), QStringLiteral("new.ui"));
  form.Edit9->setFocus();
  ExampleEditType(form.Edit9, QStringLiteral("N"));
  form.Edit3->setFocus();
  ExampleEditType(form.Edit3, QStringLiteral("a.zpx"));
  ExampleEditToggle(form.CB_SelectBlockByName);
  form.Edit4->setFocus();
  // Typed without the leading colon; the saved text has name=:Sys:G, so the dialog puts the colon
  // in front.
  ExampleEditType(form.Edit4, QStringLiteral("Sys:G"));

  ExampleEditClick(form.Button1);  // no title yet
  ASSERT_EQ(ExampleEditBoxTexts().size(), 1u);
  EXPECT_EQ(ExampleEditBoxTexts()[0], QStringLiteral("Название примера не может быть пустым"));
  EXPECT_EQ(form.PageControl1->currentWidget(), form.Tab_Description);
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(Topic(QStringLiteral("new.ui"), "N"), QStringLiteral("<none>"));

  form.Edit1->setFocus();
  ExampleEditType(form.Edit1, QStringLiteral("New example"));
  ExampleEditToggle(form.CB_AutoRun);  // ticked: starts after loading
  ExampleEditClick(form.Button1);
  EXPECT_EQ(ExampleEditBoxTexts().size(), 1u);
  EXPECT_EQ(form.result(), 1);
  EXPECT_EQ(form.ResultReference, "new|N");
  EXPECT_EQ(Topic(QStringLiteral("new.ui"), "N"), QStringLiteral("a.zpx|/select \"name=:Sys:G\""));
  EXPECT_EQ(Topic(QStringLiteral("new.ui"), "N.Title"), QStringLiteral("New example"));
  // A ticked start is the default and leaves no Run key. An unticked one is saved as 0, as E2.Run
  // shows in the last test.
  EXPECT_EQ(Topic(QStringLiteral("new.ui"), "N.Run"), QStringLiteral("<none>"));
}

TEST_F(ExampleEditFormTest, AnExampleSavedUnchangedKeepsItsTextsAndCategories) {
  // A title and a category beginning with U+FEFF, a category of no group,
  // one named "[]", and a block name with a double quote.
  const char* title = "\xEF\xBB\xBFMarked";
  // Inside the quoted parameter a double quote is written twice, so the block's name is :a"b.
  const char* run = "a.zpx|/select \"name=:a\"\"b\"";
  // The literal is split before Free because F is a hex digit and would be taken into the \xBF
  // escape.
  Write(QStringLiteral("z.ui"), QByteArray("[Topics]\nM=") + run + "\nM.Title=" + title +
                                    "\nM.Categories=\xEF\xBB\xBF" "Free,[],[Control],PID\n");
  // The records come from the real reader here, not from the fixture, so the test covers a full
  // round: read, show, save, read again.
  TExamplesList read;
  BuildExamplesList(read, false, true);
  TExampleRecords records = read.Records();
  const auto marked = std::find_if(records.begin(), records.end(),
                                   [](const TExampleRecord& r) { return r.Identifier == "M"; });
  ASSERT_NE(marked, records.end());
  const std::string reference = "z|M";
  TExampleEditForm form(nullptr, "", &reference, &records);
  form.show();
  // U+FEFF at the start of a value is part of the text, unlike the mark at the start of a file,
  // and has to survive loading and saving.
  EXPECT_EQ(form.Edit1->text(), QStringLiteral("\uFEFFMarked"));
  EXPECT_EQ(form.Edit4->text(), QStringLiteral(":a\"b"));
  ExampleEditClick(form.Button1);
  EXPECT_EQ(form.result(), 1);
  EXPECT_TRUE(ExampleEditBoxTexts().empty());
  EXPECT_EQ(Topic(QStringLiteral("z.ui"), "M"), QString::fromUtf8(run));
  EXPECT_EQ(Topic(QStringLiteral("z.ui"), "M.Title"), QStringLiteral("\uFEFFMarked"));
  TExamplesList again;
  BuildExamplesList(again, false, true);
  const TExampleRecords back = again.Records();
  const auto saved = std::find_if(back.begin(), back.end(),
                                  [](const TExampleRecord& r) { return r.Identifier == "M"; });
  ASSERT_NE(saved, back.end());
  EXPECT_EQ(saved->Title, title);
  // The dialog lists a group's categories sorted.
  EXPECT_EQ(saved->Categories,
            (std::vector<std::string>{"[]", "\xEF\xBB\xBF" "Free", "[Control]", "PID"}));
}

TEST_F(ExampleEditFormTest, ChangingTheIdentifierOfAnExampleAsksFirst) {
  const std::string reference = "x|E";
  TExampleEditForm form(nullptr, "", &reference, &list_);
  form.show();
  form.Edit9->setFocus();
  // The field already holds E and the cursor stands behind it, so one typed character makes E2.
  ExampleEditType(form.Edit9, QStringLiteral("2"));  // "E2"
  ExampleEditBoxAnswer() = 7;                         // No
  ExampleEditClick(form.Button1);
  ASSERT_EQ(ExampleEditBoxTexts().size(), 1u);
  EXPECT_TRUE(ExampleEditBoxTexts()[0].startsWith(QStringLiteral("В параметрах примера изменено")));
  EXPECT_EQ(form.PageControl1->currentWidget(), form.Tab_FileTopic);
  // With No the dialog stays open on the page of the identifier and the file is as it was, so the
  // same click can be tried again with Yes.
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(Topic(QStringLiteral("x.ui"), "E"), QString::fromUtf8("a.zpx|/select \"name=:Sys:G\" /select \"func=F:m.dll\""));

  ExampleEditBoxAnswer() = 6;  // Yes
  ExampleEditClick(form.Button1);
  EXPECT_EQ(form.result(), 1);
  EXPECT_EQ(Topic(QStringLiteral("x.ui"), "E"), QStringLiteral("<none>"));
  EXPECT_EQ(Topic(QStringLiteral("x.ui"), "E2.Title"), QStringLiteral("Edited one"));
  EXPECT_EQ(Topic(QStringLiteral("x.ui"), "E2.Run"), QStringLiteral("0"));
  // x.ui had no Categories key. These come from the record in list_ and are written as one comma
  // list with the groups in brackets.
  EXPECT_EQ(Topic(QStringLiteral("x.ui"), "E2.Categories"), QStringLiteral("[Control],PID,[Signals],Noise"));
  EXPECT_EQ(Topic(QStringLiteral("x.ui"), "E2.Description"), QStringLiteral("d.txt"));
}

}  // namespace
