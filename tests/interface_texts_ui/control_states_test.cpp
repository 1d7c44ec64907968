// Saved control states: the block a form writes into its option file, and
// reading it back into the form's controls.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QWidget>

#include <string>

#include "foundation/local_mem_io.h"
#include "foundation/text_file_stack.h"
#include "interface_texts/ui/control_states.h"
#include "interface_texts/ui/form_frame.h"
#include "platform/ui/form_conventions.h"

namespace {

class TFilterFrame : public TFormFrame {
 public:
  explicit TFilterFrame(QWidget* parent) : TFormFrame(parent) {
    Named(this, "FilterFrame");
    CheckBox1 = Named(new QCheckBox(this), "CheckBox1");
  }
  QCheckBox* CheckBox1;
};

// Holds controls for the different ways a state is written: quoted text, a position, on or off,
// and an id. Others among them must give no line. The order of creation here is the order of lines
// the write test expects.
class TStatesForm : public QWidget {
 public:
  TStatesForm() {
    setObjectName(QStringLiteral("BatchForm"));
    Edit1 = Named(new QLineEdit(this), "Edit1");
    new QLabel(QStringLiteral("label"), this);
    ListBox = Named(new QComboBox(this), "ListBox");
    ListBox->addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    EditBox = Named(new QComboBox(this), "EditBox");
    // Being editable changes the saved form: this combo is written as its text, while ListBox, of
    // the same class, is written as an index.
    EditBox->setEditable(true);
    EditBox->addItems({QStringLiteral("one"), QStringLiteral("two")});
    auto* tabs = Named(new QTabWidget(this), "Tabs");
    // The page starts without a parent and passes to the tab widget in addTab. Its controls are
    // still expected as lines of the form's own block, with no line for Tabs or Page1.
    auto* page = Named(new QWidget, "Page1");
    tabs->addTab(page, QStringLiteral("p"));
    UpDown1 = Named(new QSpinBox(page), "UpDown1");
    UpDown1->setRange(0, 100);
    Check1 = Named(new QCheckBox(page), "Check1");
    Radio1 = Named(new QRadioButton(page), "Radio1");
    Memo1 = Named(new QPlainTextEdit(this), "Memo1");
    Log = Named(new QPlainTextEdit(this), "Log");
    // Read-only keeps this memo out of the written block, while Memo1, of the same class, is
    // saved.
    Log->setReadOnly(true);
    ModeBtn = Named(new QPushButton(this), "ModeBtn");
    // The Tag property is what a push button saves, here as "id 3". OKButton below is given no Tag
    // and gets no line.
    ModeBtn->setProperty("Tag", 3);
    Named(new QPushButton(this), "OKButton");
    Frame = new TFilterFrame(this);
  }
  QLineEdit* Edit1;
  QComboBox* ListBox;
  QComboBox* EditBox;
  QSpinBox* UpDown1;
  QCheckBox* Check1;
  QRadioButton* Radio1;
  QPlainTextEdit* Memo1;
  QPlainTextEdit* Log;
  QPushButton* ModeBtn;
  TFilterFrame* Frame;
};

std::string Written(QWidget* owner) {
  TLocalMemIO io;
  io.Create(0, TLocalMemIO::AdaptiveStep);
  EXPECT_TRUE(WriteControlStates(&io, owner));
  // The length is the write position, so no terminating zero is needed. The empty literal for a
  // null buffer fits only position 0.
  return std::string(io.Buffer() ? io.Buffer() : "", static_cast<size_t>(io.GetPosition()));
}

// Reads `text` (the lines after the "content" line) into the form.
bool ReadInto(QWidget* owner, const std::string& text, const QStringList* map = nullptr,
              std::string* nextLine = nullptr) {
  // OpenBuffer is given a writable pointer, so the const text is copied first. The copy is
  // declared before the reader and therefore outlives it.
  std::string copy = text;
  TTextFileStack reader;
  reader.OpenBuffer(copy.data(), static_cast<int32_t>(copy.size()), QStringLiteral("states"),
                    false);
  const bool ok = ReadControlStates(reader, owner, map);
  // Takes one more line from the same reader, which shows where ReadControlStates stopped. At the
  // end of the text the result is an empty string.
  if (nextLine) *nextLine = reader.NextLine(true) ? reader.Line() : std::string();
  return ok;
}

TEST(ControlStates, WritesOneLinePerControlInCreationOrder) {
  TStatesForm form;
  form.Edit1->setText(QStringLiteral("Путь \"x\"\\y"));
  form.ListBox->setCurrentIndex(2);
  form.EditBox->setEditText(QStringLiteral("free"));
  form.UpDown1->setValue(42);
  form.Check1->setChecked(true);
  // A line break inside a memo is written as escapes within the quotes, so that the state still
  // fits on one line of the file.
  form.Memo1->setPlainText(QStringLiteral("l1\nl2"));
  form.Log->setPlainText(QStringLiteral("not saved"));
  form.Frame->CheckBox1->setChecked(true);
  EXPECT_EQ(Written(&form),
            "content BatchForm\r\n"
            "begin\r\n"
            "ctrl Edit1 text \"Путь \\\"x\\\"\\\\y\"\r\n"
            "ctrl ListBox pos 2\r\n"
            "ctrl EditBox text \"free\"\r\n"
            "ctrl UpDown1 pos 42\r\n"
            "ctrl Check1 on\r\n"
            "ctrl Radio1 off\r\n"
            "ctrl Memo1 text \"l1\\r\\nl2\"\r\n"
            "ctrl ModeBtn id 3\r\n"
            "content FilterFrame\r\n"
            "begin\r\n"
            "ctrl CheckBox1 on\r\n"
            "end\r\n"
            "end\r\n");
}

TEST(ControlStates, ReadsBackWhatWasWritten) {
  TStatesForm source;
  source.Edit1->setText(QStringLiteral("Путь \"x\"\\y"));
  source.ListBox->setCurrentIndex(1);
  // Only the text is stored for an editable combo. On reading, "two" equals the item at index 1,
  // so that item is selected too.
  source.EditBox->setEditText(QStringLiteral("two"));
  source.UpDown1->setValue(7);
  source.Radio1->setChecked(true);
  source.Memo1->setPlainText(QStringLiteral("l1\nl2"));
  source.ModeBtn->setProperty("Tag", 9);
  source.Frame->CheckBox1->setChecked(true);
  std::string text = Written(&source);
  text = text.substr(text.find('\n') + 1);  // the caller reads the "content" line

  TStatesForm target;
  target.Log->setPlainText(QStringLiteral("kept"));
  ASSERT_TRUE(ReadInto(&target, text));
  EXPECT_EQ(target.Edit1->text(), QStringLiteral("Путь \"x\"\\y"));
  EXPECT_EQ(target.ListBox->currentIndex(), 1);
  EXPECT_EQ(target.EditBox->currentIndex(), 1);  // the item equal to the text
  EXPECT_EQ(target.UpDown1->value(), 7);
  EXPECT_TRUE(target.Radio1->isChecked());
  EXPECT_FALSE(target.Check1->isChecked());
  EXPECT_EQ(target.Memo1->toPlainText(), QStringLiteral("l1\nl2"));
  EXPECT_EQ(target.Log->toPlainText(), QStringLiteral("kept"));
  EXPECT_EQ(target.ModeBtn->property("Tag").toInt(), 9);
  EXPECT_TRUE(target.Frame->CheckBox1->isChecked());
}

TEST(ControlStates, DropDownPositionOutOfRange) {
  struct Case {
    int items;
    const char* line;
    int expected;
  } cases[] = {{3, "ctrl ListBox pos 7", 0},
               {3, "ctrl ListBox pos -1", 0},
               {0, "ctrl ListBox pos 7", -1},
               {3, "ctrl ListBox pos 2", 2}};
  for (const Case& c : cases) {
    TStatesForm form;
    form.ListBox->clear();
    for (int i = 0; i < c.items; ++i) form.ListBox->addItem(QString::number(i));
    // Starts on the last item, index 2 of 3, so that a result of 0 shows a real move to the first
    // item. With no items this sets -1, and position 7 leaves it there.
    form.ListBox->setCurrentIndex(c.items - 1);
    ASSERT_TRUE(ReadInto(&form, std::string("begin\n") + c.line + "\nend\n")) << c.line;
    EXPECT_EQ(form.ListBox->currentIndex(), c.expected) << c.line;
  }
}

TEST(ControlStates, EditableComboKeepsATextThatIsNoItem) {
  TStatesForm form;
  ASSERT_TRUE(ReadInto(&form, "begin\nctrl EditBox text \"three\"\nend\n"));
  EXPECT_EQ(form.EditBox->currentText(), QStringLiteral("three"));
}

TEST(ControlStates, FormatErrors) {
  // The keyword must fit the control: Edit1 takes text and not pos, ListBox the reverse, and
  // UpDown1 needs a number after pos. A line naming an unknown control is passed over whatever its
  // value is, so "pos x" is no error there.
  struct Case {
    const char* text;
    bool ok;
  } cases[] = {
      {"begin\nctrl Check1 ON\nend\n", true},   // value keywords ignore case
      {"begin\nCTRL Check1 on\nend\n", false},  // first words are exact
      {"begin\nctrl Check1 yes\nend\n", false},
      {"begin\nctrl Edit1 pos 3\nend\n", false},
      {"begin\nctrl ListBox text \"a\"\nend\n", false},
      {"begin\nctrl UpDown1 pos\nend\n", false},
      {"begin\nctrl UpDown1 pos x\nend\n", false},
      {"begin\nwhatever\nend\n", false},
      {"begin\nctrl Missing pos x\n; comment\n\nend\n", true},  // no control: line ignored
      {"begin\nctrl Tabs whatever\nend\n", true},               // no state of its own
      {"begin\nctrl Check1 on\n", true},                        // end of text
  };
  for (const Case& c : cases) {
    TStatesForm form;
    EXPECT_EQ(ReadInto(&form, c.text), c.ok) << c.text;
  }
  TStatesForm form;
  ASSERT_TRUE(ReadInto(&form, "begin\nctrl Check1 ON\nend\n"));
  EXPECT_TRUE(form.Check1->isChecked());
}

TEST(ControlStates, RenamedControlsFoundThroughTheMap) {
  TStatesForm form;
  // Each entry is the saved name, then the present name. An empty right side, as for Gone, lets
  // the line pass without a control.
  const QStringList map{QStringLiteral("OldCheck=Check1"), QStringLiteral("Gone=")};
  ASSERT_TRUE(ReadInto(&form, "begin\nctrl OldCheck on\nctrl Gone off\nend\n", &map));
  EXPECT_TRUE(form.Check1->isChecked());
  TStatesForm plain;
  ASSERT_TRUE(ReadInto(&plain, "begin\nctrl OldCheck on\nend\n"));
  EXPECT_FALSE(plain.Check1->isChecked());
}

TEST(ControlStates, BlocksOfMissingFramesAndOfOtherControlsAreSkippedWhole) {
  TStatesForm form;
  std::string next;
  // Check1 exists on the form, so a line leaking out of a skipped block would tick it. Skipping
  // has to respect nesting: the "end" of Inner must not close OldFrame. Edit1 exists but is no
  // frame, so its block is skipped as well.
  ASSERT_TRUE(ReadInto(&form,
                       "begin\n"
                       "content OldFrame\n"
                       "begin\n"
                       "ctrl Check1 on\n"
                       "content Inner\n"
                       "begin\n"
                       "ctrl Check1 on\n"
                       "end\n"
                       "end\n"
                       "content Edit1\n"
                       "begin\n"
                       "ctrl Check1 on\n"
                       "end\n"
                       "ctrl Radio1 on\n"
                       "end\n"
                       "after\n",
                       nullptr, &next));
  EXPECT_FALSE(form.Check1->isChecked());
  EXPECT_TRUE(form.Radio1->isChecked());  // read after the skipped blocks
  EXPECT_EQ(next, "after");               // the owner's own "end" ended the reading
}

TEST(ControlStates, AFailedWriteStopsWriting) {
  TStatesForm form;
  // The header and "begin" lines take 19 + 7 = 26 bytes, which leaves 14 for all the control
  // lines. The attached array runs out early and the write must report it.
  char small[40];
  TLocalMemIO io;
  io.Attach(small, sizeof small);
  EXPECT_FALSE(WriteControlStates(&io, &form));
}

}  // namespace
