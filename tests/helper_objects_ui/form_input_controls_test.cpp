/*
 * Checks the controls of a model's dialog window, from the value the model sets to the value it
 * reads back. Each test builds a form through the zpx functions, and Show opens it as a modal
 * window, runs the test's actions on the live controls and then presses OK. Expected values are
 * read through the same zpx functions, during the actions or after the window has closed. Events
 * sent to the model's service function are collected in the fixture's log. Dialogs opened from a
 * control are answered by a handler that is queued before the click that opens them.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTableView>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "foundation/program_folders.h"
#include "foundation/program_start.h"
#include "foundation/shell_services.h"
#include "helper_objects/form_helper.h"
#include "helper_objects/helper_objects_set.h"
#include "helper_objects/ui/form_helper_buttons_frame.h"
#include "helper_objects/ui/form_input_controls.h"
#include "helper_objects/ui/helper_form_grid_frame.h"
#include "helper_objects/ui/helper_object_form.h"
#include "scheme/ui/var_type_frame.h"
#include "service_api/zpx_model_api.h"
#include "tests/helper_objects_ui/form_test_support.h"
#include "tests/platform_ui/modal_answer.h"

namespace {

class FormInputControlsTest : public ::testing::Test {
 public:
  void SetUp() override {
    // Set before the form exists, so that no event can arrive without a log to take it.
    FormEvents = &log;
    InstallFormWindow();
    form = zpxFORMCreateA(0, 300, -1, "Inputs");
  }
  void TearDown() override {
    SetFormWindowFactory(nullptr);
    HelperObjects().DeleteAll();
    // FormEvents points at a member of this fixture, so it must not outlast it.
    FormEvents = nullptr;
  }
  // The modal call does not return until the window closes, so the actions have to be queued
  // beforehand. OK is pressed only if act left the window open; the result is 1 when it closed by
  // OK.
  int32_t Show(std::function<void(THelperObjectForm*)> act) {
    AnswerNextModal([act](QWidget* w) {
      auto* f = static_cast<THelperObjectForm*>(w);
      act(f);
      if (f->isVisible()) f->OK_ButtonClick();
    });
    return zpxFORMShowModalServ(form, LoggingFormService);
  }
  // Works before the window is open too, and some tests use it then to set step and limits
  // directly.
  TFormHelperControl* Input(int32_t id) { return HelperObjectAs<TFormHelper>(form, hocForm)->FindInput(id); }
  // Dereferences the cast without a check, so it is for use inside the actions given to Show,
  // where the input has its controls.
  TFormInputControls& View(int32_t id) { return *dynamic_cast<TFormInputControls*>(Input(id)->View); }
  // Main and Second give null when the control is of another class than T, so naming the class is
  // a check in itself.
  template <class T>
  T* Main(int32_t id) {
    return dynamic_cast<T*>(View(id).Main);
  }
  template <class T>
  T* Second(int32_t id) {
    return dynamic_cast<T*>(View(id).Second);
  }
  TFormEventLog log;
  void* form = nullptr;
};

// Everything is selected first, so the typed text replaces the old value instead of being added to
// it. The assertion leaves only this helper; the calling test goes on.
void TypeInto(QLineEdit* edit, const QString& text) {
  ASSERT_NE(edit, nullptr);
  edit->setFocus();
  edit->selectAll();
  TypeText(edit, text);
}

// Every field type: the model's value shows in the controls, the user
// changes it with the mouse or keyboard, and it reads back while the
// window is open and after OK.
TEST_F(FormInputControlsTest, EveryFieldTypeSetEditAndReadBack) {
  struct TCase {
    int32_t Type;
    // Null sets no value at all; such cases give the input its content and selection in Setup.
    const char* Value;
    std::function<void(FormInputControlsTest&)> Setup;
    std::function<void(FormInputControlsTest&)> Act;  // checks the shown value, then edits
    // Holds both while the window is open and after OK. It is not always the value that was set:
    // the paint box and the text input read back as empty.
    const char* Expected;
  };
  using T = FormInputControlsTest;
  const std::vector<TCase> cases = {
      {ZPX_FORMCTRL_EDIT, "1.5", nullptr,
       [](T& t) {
         EXPECT_EQ(t.Main<QLineEdit>(1)->text(), "1.5");
         TypeInto(t.Main<QLineEdit>(1), "42");
       },
       "42"},
      {ZPX_FORMCTRL_COMBOEDIT, "free", [](T& t) { zpxSetObjectStrA(t.form, 1, 1, "a\nb"); },
       [](T& t) {
         auto* box = t.Main<QComboBox>(1);
         // The value shown, "free", is not one of the two items: this kind of input keeps a text
         // outside its list.
         EXPECT_EQ(box->currentText(), "free");
         EXPECT_EQ(box->count(), 2);
         TypeInto(box->lineEdit(), "typed");
       },
       "typed"},
      {ZPX_FORMCTRL_COMBOLIST, nullptr,
       [](T& t) {
         zpxSetObjectStrA(t.form, 1, 1, "a\nb\nc");
         // Property 1 holds the items, one to a line, and property 0 set as a number picks one by
         // index. The Down key moves from 0 to 1, and the value reads back as the item's text,
         // "b".
         zpxSetObjectInt(t.form, 1, 0, 0);
       },
       [](T& t) {
         auto* box = t.Main<QComboBox>(1);
         EXPECT_EQ(box->currentIndex(), 0);
         box->setFocus();
         PressKey(box, Qt::Key_Down);
       },
       "b"},
      {ZPX_FORMCTRL_CHECKBOX, "0", nullptr, [](T& t) { ClickIndicator(t.Main<QCheckBox>(1)); }, "1"},
      {ZPX_FORMCTRL_LABEL, "kept", nullptr, [](T&) {}, "kept"},
      {ZPX_FORMCTRL_COLOR, "255", nullptr,
       [](T& t) {
         EXPECT_EQ(t.View(1).Color, 255u);
         // Queued before the click, because the click does not return until the colour dialog has
         // closed.
         AnswerNextModal([](QWidget* w) {
           auto* d = qobject_cast<QColorDialog*>(w);
           ASSERT_NE(d, nullptr);
           // Blue is the third byte of the colour number: 255 * 65536 = 16711680, which is the
           // text expected below.
           d->setCurrentColor(QColor(0, 0, 255));
           d->accept();
         });
         MouseClick(t.Main<QPushButton>(1));
       },
       "16711680"},
      {ZPX_FORMCTRL_OPENFILE, "a.txt", nullptr, [](T& t) { TypeInto(t.Main<QLineEdit>(1), "b.txt"); }, "b.txt"},
      {ZPX_FORMCTRL_SAVEFILE, "a.txt", nullptr, [](T& t) { TypeInto(t.Main<QLineEdit>(1), "c.txt"); }, "c.txt"},
      {ZPX_FORMCTRL_UPDOWN, "1", nullptr, [](T& t) { PressKey(t.Second<QSpinBox>(1), Qt::Key_Up); }, "2"},
      {ZPX_FORMCTRL_DISPLAY, "shown", nullptr,
       [](T& t) { EXPECT_EQ(t.Main<QLabel>(1)->text(), " shown"); }, "shown"},
      {ZPX_FORMCTRL_MEMO, "one", nullptr,
       [](T& t) {
         auto* memo = t.Main<QPlainTextEdit>(1);
         EXPECT_EQ(memo->toPlainText(), "one");
         memo->setFocus();
         // Unlike TypeInto, this keeps the old text: the cursor goes to the end, so "two" is added
         // to "one".
         memo->moveCursor(QTextCursor::End);
         TypeText(memo, "two");
       },
       "onetwo"},
      {ZPX_FORMCTRL_EDITLIST, "e", [](T& t) { zpxSetObjectStrA(t.form, 1, 1, "x\ny"); },
       [](T& t) {
         TypeInto(t.Main<QLineEdit>(1), "f");
         t.Second<QComboBox>(1)->setFocus();
         // Moving in the list must not replace the typed "f"; the list's own choice is kept apart
         // as the aux value.
         PressKey(t.Second<QComboBox>(1), Qt::Key_Down);
       },
       "f"},
      {ZPX_FORMCTRL_RANGE, "1", [](T& t) { zpxSetObjectStrA(t.form, 1, 5, "9"); },
       [](T& t) {
         // Property 5 is the second value of a range. The plain value reads back the first edit
         // alone, so "2" is expected although the second now holds "8".
         EXPECT_EQ(t.Second<QLineEdit>(1)->text(), "9");
         TypeInto(t.Main<QLineEdit>(1), "2");
         TypeInto(t.Second<QLineEdit>(1), "8");
       },
       "2"},
      {ZPX_FORMCTRL_HIDDEN, "hidden", nullptr, [](T&) {}, "hidden"},
      {ZPX_FORMCTRL_PAINTBOX, "gone", nullptr, [](T&) {}, ""},
      {ZPX_FORMCTRL_RADIO, "0", nullptr, [](T& t) { ClickIndicator(t.Main<QRadioButton>(1)); }, "1"},
      {ZPX_FORMCTRL_BUTTON, "Go", nullptr,
       [](T& t) {
         EXPECT_EQ(t.Main<QPushButton>(1)->text(), "Go");
         MouseClick(t.Main<QPushButton>(1));
       },
       "Go"},
      {ZPX_FORMCTRL_FONT, "\"Arial\" 12", nullptr, [](T&) {}, "\"Arial\" 12"},
      {ZPX_FORMCTRL_HOTKEY, "65 32", nullptr,
       [](T& t) {
         // The text is a key number and a number for the modifiers: 65 with 32 is Ctrl+A, and
         // Shift+F2 below comes back as 113 with 8.
         auto* hotKey = t.Main<QKeySequenceEdit>(1);
         EXPECT_EQ(hotKey->keySequence(), QKeySequence(Qt::CTRL | Qt::Key_A));
         hotKey->clear();
         hotKey->setFocus();
         PressKey(hotKey, Qt::Key_F2, Qt::ShiftModifier);
       },
       "113 8"},
      {ZPX_FORMCTRL_FOLDER, "/tmp", nullptr, [](T& t) { TypeInto(t.Main<QLineEdit>(1), "/var"); }, "/var"},
      {ZPX_FORMCTRL_TEXT, "words", nullptr, [](T&) {}, ""},
      {ZPX_FORMCTRL_TABLE, nullptr,
       [](T& t) {
         zpxFORMTBLSetHeaderA(t.form, 1, 0, "c", 0, -1);
         for (int i = 0; i < 3; ++i) zpxFORMTBLSetStrA(t.form, 1, i, 0, "row");
       },
       [](T& t) {
         QTableView* grid = t.Main<THelperFormGridFrame>(1)->DrawGrid1;
         // Rows count from 0, so a click on the second one reads back as "1".
         const QRect second = grid->visualRect(grid->model()->index(1, 0));
         MouseClickAt(grid->viewport(), second.center());
       },
       "1"},
      {ZPX_FORMCTRL_VARTYPE, "D 0 0 ", nullptr, [](T&) {}, "D 0 0 "},
      {ZPX_FORMCTRL_BUTTONS, "a\nb", nullptr,
       [](T& t) { EXPECT_EQ(t.Main<TFormHelperButtonsFrame>(1)->Buttons.size(), 2u); }, "a\nb"},
      {ZPX_FORMCTRL_EDITBUTTON, "p", nullptr, [](T& t) { TypeInto(t.Main<QLineEdit>(1), "q"); }, "q"},
      {ZPX_FORMCTRL_LISTBOX, nullptr,
       [](T& t) {
         zpxSetObjectStrA(t.form, 1, 1, "a\nb\nc");
         zpxSetObjectInt(t.form, 1, 0, 0);
       },
       [](T& t) {
         auto* list = t.Main<QListWidget>(1);
         EXPECT_EQ(list->currentRow(), 0);
         // A list box reads back the index of the chosen row, here 2, where the combo list gives
         // the item's text.
         MouseClickAt(list->viewport(), list->visualItemRect(list->item(2)).center());
       },
       "2"},
      {ZPX_FORMCTRL_EDITCOLOR, "e", nullptr, [](T& t) { TypeInto(t.Main<QLineEdit>(1), "c"); }, "c"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Type);
    // Each case starts from nothing. The form of the case before is deleted here, so the old
    // pointer is of no use until the next form is made.
    HelperObjects().DeleteAll();
    log = TFormEventLog();
    form = zpxFORMCreateA(0, 300, -1, "Inputs");
    zpxFORMAddEditA(form, 0, 1, c.Type, "Caption", 200);
    if (c.Value) zpxSetObjectStrA(form, 1, 0, c.Value);
    if (c.Setup) c.Setup(*this);
    std::string whileOpen;
    const int32_t result = Show([&](THelperObjectForm*) {
      c.Act(*this);
      // Read before OK is pressed, to show that the model can see an edit without the window
      // closing. It is copied into a string, not kept as a pointer.
      whileOpen = zpxGetObjectStrA(form, 1, 0);
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(whileOpen, c.Expected);
    EXPECT_STREQ(zpxGetObjectStrA(form, 1, 0), c.Expected);
  }
}

TEST_F(FormInputControlsTest, ExtraValuesOfTwoControlInputs) {
  zpxFORMAddEditA(form, 0, 1, ZPX_FORMCTRL_EDITLIST, "List", 100);
  zpxSetObjectStrA(form, 1, 1, "x\ny");
  zpxFORMAddEditA(form, 0, 2, ZPX_FORMCTRL_RANGE, "Range", 200);
  zpxSetObjectStrA(form, 2, 5, "9");
  zpxFORMAddEditA(form, 0, 3, ZPX_FORMCTRL_EDITLIST, "List", 100);
  zpxSetObjectInt(form, 3, 10, 0);  // the list's edit is disabled, the list not
  // Both start as the opposite of what is expected, so the test fails if the actions do not run.
  bool edit3Enabled = true, list3Enabled = false;
  Show([&](THelperObjectForm*) {
    Second<QComboBox>(1)->setFocus();
    PressKey(Second<QComboBox>(1), Qt::Key_Down);
    TypeInto(Second<QLineEdit>(2), "7");
    edit3Enabled = Main<QLineEdit>(3)->isEnabled();
    list3Enabled = Second<QComboBox>(3)->isEnabled();
  });
  EXPECT_EQ(zpxGetObjectInt(form, 1, 8), 1);  // the list's index is the aux value (0 at first)
  // The second edit of the range reads back through property 5, where its first value was set.
  EXPECT_STREQ(zpxGetObjectStrA(form, 2, 5), "7");
  EXPECT_FALSE(edit3Enabled);
  EXPECT_TRUE(list3Enabled);
}

TEST_F(FormInputControlsTest, GreyCheckBoxOnlyTogglesAfterTheFirstClick) {
  zpxFORMAddEditA(form, 0, 1, ZPX_FORMCTRL_CHECKBOX, "Maybe", 0);
  // The value -1 stands for the grey state, shown as partially checked.
  zpxSetObjectStrA(form, 1, 0, "-1");
  std::vector<std::string> seen;
  Qt::CheckState shown = Qt::Unchecked;
  Show([&](THelperObjectForm*) {
    shown = Main<QCheckBox>(1)->checkState();
    seen.push_back(zpxGetObjectStrA(form, 1, 0));
    // Three clicks after the first reading make four entries: grey, then two plain states taking
    // turns. The first and third click therefore agree, and grey does not come back.
    for (int i = 0; i < 3; ++i) {
      ClickIndicator(Main<QCheckBox>(1));
      seen.push_back(zpxGetObjectStrA(form, 1, 0));
    }
  });
  EXPECT_EQ(shown, Qt::PartiallyChecked);
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0], "-1");
  EXPECT_NE(seen[1], "-1");
  EXPECT_NE(seen[2], "-1");
  EXPECT_NE(seen[1], seen[2]);
  EXPECT_EQ(seen[1], seen[3]);
}

TEST_F(FormInputControlsTest, UpDownStepsWithinMinAndMax) {
  struct TCase {
    // All numbers are given as text, and an empty text means no limit or the default step. In the
    // first row 9.8 + 0.5 = 10.3 passes the maximum and gives 10.0; in the fifth 3.7 + 1 = 4.7 is
    // shown without fraction digits, as 5.
    const char *Step, *Min, *Max, *Start;
    int Key;
    const char* Expected;
  } cases[] = {
      {"0.5", "0", "10", "9.8", Qt::Key_Up, "10.0"},   // max, with the step's one fraction digit
      {"0.5", "0", "10", "0.2", Qt::Key_Down, "0.0"},  // min the same way
      {"0.5", "0", "10.25", "10.1", Qt::Key_Up, "10.25"},  // a max with more digits shows as written
      {"0.5", "0", "10", "?", Qt::Key_Up, "?"},        // no value: the arrows do nothing
      {"", "", "", "3.7", Qt::Key_Up, "5"},            // step 1, no fraction digits
      {"0.25", "", "", "1", Qt::Key_Down, "0.75"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Step) + " " + c.Start);
    HelperObjects().DeleteAll();
    form = zpxFORMCreateA(0, 300, -1, "Up");
    zpxFORMAddEditA(form, 0, 1, ZPX_FORMCTRL_UPDOWN, "n", 120);
    zpxSetObjectStrA(form, 1, 0, c.Start);
    TFormHelperControl* input = Input(1);
    // Step and limits are set on the input itself, before Show, so they are in place when its
    // controls are made.
    input->StepText = c.Step;
    input->MinText = c.Min;
    input->MaxText = c.Max;
    bool timerOn = false;
    Show([&](THelperObjectForm* w) {
      timerOn = w->Timer1->isActive();
      // The key goes to the spin box beside the edit, while the value checked below is the input's
      // own text.
      PressKey(Second<QSpinBox>(1), c.Key);
    });
    EXPECT_TRUE(timerOn);
    EXPECT_STREQ(zpxGetObjectStrA(form, 1, 0), c.Expected);
  }
}

// A number typed into the edit of an up-down is held at the limits as the
// arrows hold it: shown so when the typing ends with Return, and read back
// so by OK even when the edit never finished.
TEST_F(FormInputControlsTest, TypedUpDownNumberIsHeldAtTheLimits) {
  struct TCase {
    const char *Step, *Min, *Max, *Typed, *Expected;
  } cases[] = {
      {"1", "0", "1000", "1001", "1000"},
      {"1", "0", "1000", "-3", "0"},
      {"1", "0", "1000", "1000", "1000"},
      {"1", "0", "1000", "12", "12"},           // in range: kept as typed
      {"0.5", "0", "10", "12", "10.0"},         // the step's fraction digits
      {"1", "0", "10.25", "11", "10.25"},       // a max with more digits shows as written
      {"1", "5", "2", "3", "5"},                // min wins when both apply
      {"1", "0", "1000", "?", "?"},             // no value
      {"1", "", "", "40000", "40000"},          // no limits
  };
  // Each case runs twice: once ended with Return, once left in the middle of typing so that only
  // OK reads it.
  for (bool finished : {true, false}) {
    for (const TCase& c : cases) {
      SCOPED_TRACE(std::string(c.Typed) + (finished ? " finished" : " read back"));
      HelperObjects().DeleteAll();
      form = zpxFORMCreateA(0, 300, -1, "Up");
      zpxFORMAddEditA(form, 0, 1, ZPX_FORMCTRL_UPDOWN, "n", 120);
      zpxSetObjectStrA(form, 1, 0, "1");
      TFormHelperControl* input = Input(1);
      input->StepText = c.Step;
      input->MinText = c.Min;
      input->MaxText = c.Max;
      QString shown;
      Show([&](THelperObjectForm*) {
        auto* edit = Main<QLineEdit>(1);
        TypeInto(edit, QString::fromUtf8(c.Typed));
        if (finished) PressKey(edit, Qt::Key_Return);
        shown = edit->text();
      });
      // Only a finished edit has to show the held number. An unfinished one may still show what
      // was typed, so just the value read back is compared for it.
      if (finished) EXPECT_EQ(shown.toStdString(), c.Expected);
      EXPECT_STREQ(zpxGetObjectStrA(form, 1, 0), c.Expected);
    }
  }
}

TEST_F(FormInputControlsTest, RadioControlBoxesDisableTheOthersAndReportOnce) {
  // The flags are added to the input's type: a box in front of the edit that behaves like a radio
  // button among its neighbours.
  const int radioBox = ZPX_FORMCTRL_EDIT | ZPX_FORMFLAG_CTRLBOX | ZPX_FORMFLAG_CTRLBOXRADIO;
  for (int id = 1; id <= 3; ++id) zpxFORMAddEditA(form, 0, id, radioBox, "Choice", 0);
  // Property 2 is the state of that box. An edit is enabled just when its box is checked, so only
  // the first starts enabled.
  zpxSetObjectInt(form, 1, 2, 1);
  zpxSetObjectInt(form, 2, 2, 0);
  zpxSetObjectInt(form, 3, 2, 0);
  std::vector<bool> enabledBefore, enabledAfter, checkedAfter;
  std::vector<std::string> events;
  Show([&](THelperObjectForm*) {
    for (int id = 1; id <= 3; ++id) enabledBefore.push_back(Main<QLineEdit>(id)->isEnabled());
    // Cleared right before the click, so that events holds what the click caused and nothing from
    // opening the window.
    log.Calls.clear();
    ClickIndicator(View(3).CtrlBox);
    events = log.Calls;
    for (int id = 1; id <= 3; ++id) {
      enabledAfter.push_back(Main<QLineEdit>(id)->isEnabled());
      checkedAfter.push_back(View(id).CtrlBox->isChecked());
    }
  });
  EXPECT_EQ(enabledBefore, (std::vector<bool>{true, false, false}));
  EXPECT_EQ(enabledAfter, (std::vector<bool>{false, false, true}));
  EXPECT_EQ(checkedAfter, (std::vector<bool>{false, false, true}));
  // Both events name input 3, the one clicked. Input 1 loses its check in the same click, but this
  // is not reported as a change of its own.
  EXPECT_EQ(events, (std::vector<std::string>{"event 0 3", "event 10 3"}));
  EXPECT_EQ(zpxGetObjectInt(form, 1, 2), 0);
  EXPECT_EQ(zpxGetObjectInt(form, 3, 2), 1);
}

TEST_F(FormInputControlsTest, RangeWidthsAndAreaHeights) {
  zpxFORMAddEditA(form, 0, 1, ZPX_FORMCTRL_RANGE, "Range", 200);
  // For a range, StepText is the caption between the two edits; its width is taken off before the
  // rest is halved.
  Input(1)->StepText = "to";
  const int32_t areas[] = {ZPX_FORMCTRL_MEMO, ZPX_FORMCTRL_LISTBOX, ZPX_FORMCTRL_PAINTBOX, ZPX_FORMCTRL_TEXT,
                           ZPX_FORMCTRL_TABLE};
  for (int i = 0; i < 5; ++i) zpxFORMAddEditA(form, 0, 10 + i, areas[i], "", 0);
  zpxSetObjectInt(form, 10, 6, 48);  // a set height of 48 stays 48
  zpxFORMAddEditA(form, 0, 20, ZPX_FORMCTRL_EDIT, "Below", 0);
  TFormHelper* f = HelperObjectAs<TFormHelper>(form, hocForm);
  // Makes the window higher than the inputs need, so that there is room left for an area to fill.
  f->DialogHeight = 900;
  int labelWidth = 0, firstWidth = 0, secondWidth = 0;
  std::vector<int> heights;
  int lowestBottom = 0, clientHeight = 0;
  Show([&](THelperObjectForm* w) {
    labelWidth = View(1).Labels.back()->width();
    firstWidth = Main<QWidget>(1)->width();
    // Sizes are taken while the window is open and compared after it has closed.
    secondWidth = Second<QWidget>(1)->width();
    for (int i = 0; i < 5; ++i) heights.push_back(Main<QWidget>(10 + i)->height());
    QWidget* below = Main<QWidget>(20);
    lowestBottom = below->y() + below->height();
    clientHeight = w->NoTabs_ScrollBox->widget()->contentsRect().height();
  });
  // The width of 200 given to the input covers both edits and the caption between them.
  EXPECT_EQ(firstWidth, (200 - labelWidth) / 2);
  EXPECT_EQ(secondWidth, firstWidth);
  ASSERT_EQ(heights.size(), 5u);
  EXPECT_EQ(heights[0], 48);
  // The first area that fills takes all the room: the lowest control ends
  // 8 px above the bottom; the others keep their start heights.
  EXPECT_GT(heights[1], 48);
  EXPECT_EQ(heights[2], 48);
  EXPECT_EQ(heights[3], 48);
  EXPECT_EQ(heights[4], 96);
  EXPECT_EQ(lowestBottom, clientHeight - 8);
}

TEST_F(FormInputControlsTest, ReadBackRulesAndDistinctFrameNames) {
  zpxFORMAddEditA(form, 0, 1, ZPX_FORMCTRL_TABLE, "", 0);
  zpxFORMAddEditA(form, 0, 2, ZPX_FORMCTRL_TABLE, "", 0);
  zpxFORMAddEditA(form, 0, 3, ZPX_FORMCTRL_BUTTONS, "", 0);
  zpxFORMAddEditA(form, 0, 4, ZPX_FORMCTRL_BUTTONS, "", 0);
  zpxFORMAddEditA(form, 0, 5, ZPX_FORMCTRL_VARTYPE, "Type", 0);
  zpxSetObjectInt(form, 5, 32, 2);  // up to two matrix levels
  zpxSetObjectStrA(form, 5, 0, "I 1 0 ");
  // Equal names would fall together in the set, so four entries prove that the two tables and the
  // two button rows have different ones.
  std::set<QString> names;
  std::string varType;
  Show([&](THelperObjectForm* w) {
    for (QWidget* child : w->findChildren<QWidget*>()) {
      const QString name = child->objectName();
      if (name.startsWith("_grid_fr") || name.startsWith("_butt_fr")) {
        EXPECT_EQ(name.size(), name.startsWith("_grid_fr") ? 16 : 16);
        names.insert(name);
      }
    }
    varType = zpxGetObjectStrA(form, 5, 0);
  });
  EXPECT_EQ(names.size(), 4u);
  // The trailing space belongs to the type's text and has to survive the way through the control.
  EXPECT_EQ(varType, "I 1 0 ");
}

TEST_F(FormInputControlsTest, FileInputKeepsItsMacroFolder) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // The files are closed at the end of each statement and stay behind empty, so that the dialog
  // has something to select.
  QFile(dir.filePath("model.cfg")).open(QIODevice::WriteOnly);
  QFile(dir.filePath("other.cfg")).open(QIODevice::WriteOnly);
  // The program's folders are shared by all tests, so the old value is kept here and put back at
  // the end.
  const TDualString savedLibraries = ProgramFolders.ModelLibraries;
  ProgramFolders.ModelLibraries.SetUnicode(dir.path() + "/");
  struct TCase {
    std::string Base, Value, Expected;
  } cases[] = {
      {"", "$DLL$\\model.cfg", "$DLL$\\other.cfg"},  // the macro comes back
      {dir.path().toStdString() + "/", "model.cfg", "other.cfg"},  // relative to the base folder
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Value);
    HelperObjects().DeleteAll();
    log = TFormEventLog();
    form = zpxFORMCreateA(0, 300, -1, "File");
    zpxFORMAddEditA(form, 0, 1, ZPX_FORMCTRL_OPENFILE, "Settings", 200);
    // Property 12 is the base folder. In the second case it lets the plain name model.cfg be
    // found, and the chosen file is stored as a plain name again.
    zpxSetObjectStrA(form, 1, 12, c.Base.c_str());
    zpxSetObjectStrA(form, 1, 0, c.Value.c_str());
    QString openedIn;
    Show([&](THelperObjectForm*) {
      // Queued from inside the actions of the outer window: this one answers the file dialog that
      // the button opens on top of it.
      AnswerNextModal([&](QWidget* w) {
        auto* d = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(d, nullptr);
        openedIn = d->directory().absolutePath();
        d->selectFile(dir.filePath("other.cfg"));
        // QFileDialog makes accept() protected, so it is called through the base class, where it
        // is public.
        static_cast<QDialog*>(d)->accept();
      });
      MouseClick(Second<QPushButton>(1));
    });
    EXPECT_EQ(openedIn, QDir(dir.path()).absolutePath());
    EXPECT_EQ(zpxGetObjectStrA(form, 1, 0), c.Expected);
    // Choosing a file in the dialog has to be reported to the model like typing: event 0 for input
    // 1.
    EXPECT_NE(std::find(log.Calls.begin(), log.Calls.end(), "event 0 1"), log.Calls.end());
  }
  ProgramFolders.ModelLibraries = savedLibraries;
}

// The presenter is given as a plain function that can capture nothing, so what it received is left
// in these variables.
QString PresentedFolderCaption, PresentedFolderStart;
bool PresentTestFolder(const QString& caption, QString& folder) {
  PresentedFolderCaption = caption;
  // The folder goes both ways: it arrives as the start folder, so it has to be saved before the
  // choice is written over it.
  PresentedFolderStart = folder;
  folder = QString::fromUtf8(ProgramFolders.ModelLibraries.GetUtf8().c_str()) + "sub";
  return true;
}

TEST_F(FormInputControlsTest, FolderInputAndARowReplacedWhilePressed) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // The folder that the presenter will choose; it lies inside the one the macro stands for.
  QDir(dir.path()).mkdir("sub");
  const TDualString savedLibraries = ProgramFolders.ModelLibraries;
  ProgramFolders.ModelLibraries.SetUnicode(dir.path() + "/");
  SetFolderDialogPresenter(&PresentTestFolder);
  zpxFORMAddEditA(form, 0, 1, ZPX_FORMCTRL_FOLDER, "Where", 200);
  zpxSetObjectStrA(form, 1, 0, "$DLL$\\");
  zpxFORMAddEditA(form, 0, 2, ZPX_FORMCTRL_BUTTONS, "", 0);
  zpxSetObjectStrA(form, 2, 0, "one\ntwo");
  // The model answers a press by giving the row new buttons.
  log.Answer = [](void* f, ZPX_FORMSERVFUNCDATA* d) {
    // Replaces the row while the press on one of its old buttons is still being handled, so those
    // buttons must not be destroyed on the spot.
    if (d->Event == ZPX_FORMSERV_BUTTON) zpxSetObjectStrA(f, 2, 0, "three\nfour\nfive");
  };
  size_t buttonsAfter = 0;
  Show([&](THelperObjectForm*) {
    MouseClick(Second<QPushButton>(1));
    MouseClick(Main<TFormHelperButtonsFrame>(2)->Buttons[0]);
    // Carries out the deletions put off during the press, so that the count below is taken after
    // the old buttons are gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    buttonsAfter = Main<TFormHelperButtonsFrame>(2)->Buttons.size();
  });
  SetFolderDialogPresenter(nullptr);
  ProgramFolders.ModelLibraries = savedLibraries;
  EXPECT_EQ(PresentedFolderCaption, "Where");
  EXPECT_EQ(QDir(PresentedFolderStart).absolutePath(), QDir(dir.path()).absolutePath());
  // The start folder was written with the macro, and the folder chosen below it comes back with
  // the macro as well.
  EXPECT_STREQ(zpxGetObjectStrA(form, 1, 0), "$DLL$\\sub");
  EXPECT_EQ(buttonsAfter, 3u);
}

TEST_F(FormInputControlsTest, FontAndColourButtonsRunTheirDialogs) {
  zpxFORMAddEditA(form, 0, 1, ZPX_FORMCTRL_FONT, "Font", 0);
  zpxFORMAddEditA(form, 0, 2, ZPX_FORMCTRL_EDITCOLOR, "Colour", 150);
  zpxSetObjectInt(form, 2, 9, 40);   // the colour button's width
  zpxSetObjectInt(form, 2, 32, 255);  // its colour
  int colourButtonWidth = 0;
  QFont chosen;
  Show([&](THelperObjectForm*) {
    AnswerNextModal([&](QWidget* w) {
      auto* d = qobject_cast<QFontDialog*>(w);
      ASSERT_NE(d, nullptr);
      QFont font = d->currentFont();
      font.setBold(true);
      font.setItalic(true);
      font.setPixelSize(17);
      d->setCurrentFont(font);
      static_cast<QDialog*>(d)->accept();
      // Read after accept(), which settles the selected font. The font database may lack a bold or
      // italic style, so the expectations use this font and not the one asked for, except for the
      // height of 17.
      chosen = d->selectedFont();  // the styles the font database offers
    });
    MouseClick(Main<QPushButton>(1));
    AnswerNextModal([](QWidget* w) {
      auto* d = qobject_cast<QColorDialog*>(w);
      ASSERT_NE(d, nullptr);
      d->setCurrentColor(QColor(0, 255, 0));
      static_cast<QDialog*>(d)->accept();
    });
    // Has to be read before the window closes, as the button is gone with it.
    colourButtonWidth = Second<QPushButton>(2)->width();
    MouseClick(Second<QPushButton>(2));
  });
  ZPX_SERVFONTPARAMS font{};
  font.servSize = sizeof(font);
  int32_t position = 0;
  // Takes the stored text apart again, so the test compares the font's parts and does not depend
  // on how the text is written.
  zpxFontTextToStruct(zpxGetObjectStrA(form, 1, 0), &position, &font);
  EXPECT_EQ(font.Bold, chosen.bold() ? 1 : 0);
  EXPECT_EQ(font.Italic, chosen.italic() ? 1 : 0);
  EXPECT_EQ(QString::fromUtf8(font.NameA), chosen.family());
  EXPECT_EQ(font.Height, 17);
  EXPECT_EQ(colourButtonWidth, 40);
  // Green is the middle byte, so this number would be the same with red and blue swapped; the blue
  // colour in the field type cases settles that order.
  EXPECT_EQ(zpxGetObjectInt(form, 2, 8), 0x00FF00);  // the aux value holds the colour
  EXPECT_NE(std::find(log.Calls.begin(), log.Calls.end(), "event 0 1"), log.Calls.end());
  EXPECT_NE(std::find(log.Calls.begin(), log.Calls.end(), "event 0 2"), log.Calls.end());
}

TEST_F(FormInputControlsTest, HotKeyTexts) {
  const struct {
    // The second number is a sum of modifiers: 8 for Shift, 16 for Alt and 32 for Ctrl, so Shift
    // with Alt gives 24.
    const char* Text;
    QKeySequence Key;
  } cases[] = {{"65 32", QKeySequence(Qt::CTRL | Qt::Key_A)},
               {"112 0", QKeySequence(Qt::Key_F1)},
               {"37 24", QKeySequence(Qt::SHIFT | Qt::ALT | Qt::Key_Left)}};
  for (const auto& c : cases) {
    EXPECT_EQ(HotKeyFromText(c.Text), c.Key) << c.Text;
    EXPECT_EQ(HotKeyToText(c.Key), c.Text);
  }
  // No key is written as "0 0", not as an empty text, but an empty text is also read as no key.
  EXPECT_EQ(HotKeyToText(QKeySequence()), "0 0");
  EXPECT_TRUE(HotKeyFromText("").isEmpty());
}

}  // namespace
