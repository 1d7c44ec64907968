/*
 * Drives the modal form window the way a user would, with synthetic mouse and key events, and
 * compares what the model's callback was told, what the zpx functions read back and where the
 * controls stand. The fixture builds a small description and keeps the call log, which the plain
 * callback functions reach through a global pointer. Showing the form blocks, so each test hands
 * over an action before the show call, and that action, or one it leads to, has to close the
 * window. Results are mostly copied to locals inside the action and checked after the show call
 * returns, when the window is closed.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeySequenceEdit>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTimer>
#include <QElapsedTimer>
#include <QScrollArea>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "interface_texts/general_words.h"
#include "execution/block_call_stack.h"
#include "foundation/shell_services.h"
#include "interface_texts/message_boxes.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"
#include "helper_objects/form_helper.h"
#include "helper_objects/helper_objects_set.h"
#include "helper_objects/ui/helper_object_form.h"
#include "tests/common/page_walk.h"
#include "tests/helper_objects_ui/form_controls_shown.h"
#include "tests/platform_ui/modal_answer.h"
#include "service_api/zpx_model_api.h"

namespace {

// What the model's callbacks saw, and what they answer.
struct TModelLog {
  std::vector<std::string> Calls;  // "check" or "event N id"
  // Copies taken as each event arrives, before Answer runs, so they hold what the form sent and
  // not what the test answered.
  std::vector<ZPX_FORMSERVFUNCDATA> Records;
  // May be empty, in which case the record goes back unchanged and its default ButtonResult
  // stands. A test refuses an event by writing 0 into ButtonResult.
  std::function<void(void*, ZPX_FORMSERVFUNCDATA*)> Answer;
};
// The callbacks are plain functions with no context argument for the test, so they find the
// running test's log here. It is set from SetUp to TearDown, and the callbacks use it without a
// null check.
TModelLog* Log = nullptr;

void ZPX_CALL ModelCheck(void*) { Log->Calls.push_back("check"); }
void ZPX_CALL ModelService(void* form, ZPX_FORMSERVFUNCDATA* d) {
  // Logged before Answer is called, so events that Answer itself causes come after this one in
  // Calls. CtrlId is -1 for events of the whole window: its first change notice reads "event 0
  // -1".
  Log->Calls.push_back("event " + std::to_string(d->Event) + " " + std::to_string(d->CtrlId));
  Log->Records.push_back(*d);
  if (Log->Answer) Log->Answer(form, d);
}

// Sends the pair to the centre of the widget. The release carries no held button, as Qt expects
// once the last one is up. sendEvent is synchronous, so the click's handlers have run when this
// returns.
void Click(QWidget* w, Qt::MouseButton button = Qt::LeftButton) {
  const QPointF at(w->width() / 2.0, w->height() / 2.0);
  QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), button, button, Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), button, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(w, &press);
  QApplication::sendEvent(w, &release);
}

// A press and release, then the double click, at one point.
void DoubleClickAt(QWidget* w, QPoint at) {
  // The point is in the coordinates of w. For a list this means passing its viewport, because
  // visualItemRect gives viewport coordinates.
  QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(QPointF(at)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(QPointF(at)), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
  QApplication::sendEvent(w, &release);
  QMouseEvent dbl(QEvent::MouseButtonDblClick, at, w->mapToGlobal(QPointF(at)), Qt::LeftButton,
                  Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w, &dbl);
}

// The event goes straight to w whatever has the focus, and Qt offers it to the parents if w
// ignores it. A line edit inserts the text argument, not the key code, so typing needs both.
void Key(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {}) {
  QKeyEvent press(QEvent::KeyPress, key, mods, text);
  QKeyEvent release(QEvent::KeyRelease, key, mods, text);
  QApplication::sendEvent(w, &press);
  QApplication::sendEvent(w, &release);
}

template <class T>
T* Child(QWidget* form, const char* name) {
  return form->findChild<T*>(QLatin1String(name));
}

// Starts each test with an empty log and a form without tabs that has three inputs: edit 1 holding
// "1.5", check box 2 and label 3. Tests add their own inputs with other ids. The helper object set
// holds the forms, so TearDown clears it as a whole and a test need not delete its handles.
class HelperObjectFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log = &log;
    InstallFormWindow();
    form = zpxFORMCreateA(0, 0, -1, "Setup");
    zpxFORMAddEditA(form, 0, 1, ZPX_FORMCTRL_EDIT, "Gain", 80);
    zpxFORMAddEditA(form, 0, 2, ZPX_FORMCTRL_CHECKBOX, "On", 0);
    zpxFORMAddEditA(form, 0, 3, ZPX_FORMCTRL_LABEL, "Note", 0);
    zpxSetObjectStrA(form, 1, 0, "1.5");
  }
  void TearDown() override {
    SetFormWindowFactory(nullptr);
    HelperObjects().DeleteAll();
    Log = nullptr;
  }
  // Shows the description; `act` runs as the user once the window is up.
  int32_t Show(std::function<void(THelperObjectForm*)> act) {
    // Queued before the show call, because that call does not return until the window is closed.
    // The cast is unchecked: the next modal window has to be the form itself.
    AnswerNextModal([act](QWidget* w) { act(static_cast<THelperObjectForm*>(w)); });
    return zpxFORMShowModalServ(form, ModelService);
  }
  // The same with both callbacks, as the description runs them.
  bool ShowWithCheck(std::function<void(THelperObjectForm*)> act) {
    AnswerNextModal([act](QWidget* w) { act(static_cast<THelperObjectForm*>(w)); });
    // The null first argument stands for no calling block.
    // HelpEventRunsAsTheBlockThatShowedTheDialog passes a real one.
    return HelperObjectAs<TFormHelper>(form, hocForm)->ShowModal(nullptr, ModelCheck, ModelService);
  }
  TModelLog log;
  void* form = nullptr;
};

TEST_F(HelperObjectFormTest, RecordDefaultsAndSlots) {
  struct TCase {
    int32_t Event;
    int32_t ButtonResult;
  } cases[] = {{0, -1}, {1, -1}, {9, -1}, {10, -1}, {11, 1}, {12, 1}, {13, 1}};
  for (const TCase& c : cases) {
    const ZPX_FORMSERVFUNCDATA d = THelperObjectForm::DefaultServiceData(c.Event);
    EXPECT_EQ(d.Event, c.Event);
    EXPECT_EQ(d.CtrlId, -1);
    EXPECT_EQ(d.TableRow, -1);
    EXPECT_EQ(d.TableCol, -1);
    EXPECT_EQ(d.ColId, -1);
    EXPECT_EQ(d.Button, -1);
    EXPECT_EQ(d.IndexAfterButton, -1);
    EXPECT_EQ(d.BGColor, 0xFFFFFFu);
    EXPECT_EQ(d.FGColor, 0u);
    ASSERT_NE(d.CellValueA, nullptr);
    ASSERT_NE(d.CellValueW, nullptr);
    EXPECT_EQ(d.CellValueA[0], 0);
    EXPECT_EQ(d.CellValueW[0], 0);
    EXPECT_EQ(d.ButtonResult, c.ButtonResult) << c.Event;
  }
  // Checked when compiling: models read this record by its binary layout, so a field added or
  // resized ahead of dc stops the build here.
  static_assert(offsetof(ZPX_FORMSERVFUNCDATA, dc) == 16);
}

TEST_F(HelperObjectFormTest, TypingRaisesCheckThenEventAndOkKeepsTheValue) {
  log.Answer = [](void* f, ZPX_FORMSERVFUNCDATA* d) {
    // A change made by the model inside its callback is not reported back.
    if (d->Event == ZPX_FORMSERV_CHANGED && d->CtrlId == 1) zpxSetObjectInt(f, 2, 0, 1);
  };
  std::string typedValue;
  const bool result = ShowWithCheck([&](THelperObjectForm* w) {
    auto* edit = w->findChild<QLineEdit*>();
    edit->setFocus();
    // Without the selection the key would be added to "1.5" instead of replacing it, and the value
    // read back would not be "7".
    edit->selectAll();
    Key(edit, Qt::Key_7, Qt::NoModifier, "7");
    // Read while the window is still open and before OK, to show that the model sees the typed
    // text at once.
    typedValue = zpxGetObjectStrA(form, 1, 0);
    Click(w->OK_Button);
  });
  EXPECT_TRUE(result);
  EXPECT_EQ(typedValue, "7");  // reads take the controls' state
  EXPECT_STREQ(zpxGetObjectStrA(form, 1, 0), "7");
  EXPECT_STREQ(zpxGetObjectStrA(form, 2, 0), "1");
  // The first pair comes from the opening and the second from the key 7. The check box that Answer
  // ticked adds no third pair, and OK then asks 11 before 13.
  EXPECT_EQ(log.Calls, (std::vector<std::string>{"check", "event 0 -1", "check", "event 0 1",
                                                 "event 11 -1", "event 13 -1"}));
}

TEST_F(HelperObjectFormTest, RefusedOkAndCloseKeepTheWindowOpen) {
  int okAnswers = 0, closeAnswers = 0;
  log.Answer = [&](void*, ZPX_FORMSERVFUNCDATA* d) {
    // The post-increment makes the first answer 0 and the later ones 1. Three clicks therefore go:
    // 11 refused; 11 allowed and 13 refused; both allowed.
    if (d->Event == ZPX_FORMSERV_OK) d->ButtonResult = okAnswers++ == 0 ? 0 : 1;
    if (d->Event == ZPX_FORMSERV_CLOSEQUERY) d->ButtonResult = closeAnswers++ == 0 ? 0 : 1;
  };
  bool visibleAfterRefusedOk = false, visibleAfterRefusedClose = false;
  int resultAfterRefusal = -1;
  const int32_t result = Show([&](THelperObjectForm* w) {
    w->findChild<QLineEdit*>()->setText("changed");
    Click(w->OK_Button);  // event 11 refused
    visibleAfterRefusedOk = w->isVisible();
    Click(w->OK_Button);  // 11 allowed, 13 refused
    visibleAfterRefusedClose = w->isVisible();
    resultAfterRefusal = w->result();
    Click(w->OK_Button);
  });
  EXPECT_TRUE(visibleAfterRefusedOk);
  EXPECT_TRUE(visibleAfterRefusedClose);
  // The second click had its OK accepted, yet the refused close has to leave the result at 0, as
  // if nothing had been chosen.
  EXPECT_EQ(resultAfterRefusal, 0);
  EXPECT_EQ(result, 1);
}

TEST_F(HelperObjectFormTest, CancelAndCloseBoxRestoreTheValues) {
  log.Answer = [](void*, ZPX_FORMSERVFUNCDATA* d) {
    // Just event 12 is refused. Event 13 keeps its default of 1, so the close box further down
    // succeeds.
    if (d->Event == ZPX_FORMSERV_CANCEL) d->ButtonResult = 0;
  };
  const int32_t result = Show([&](THelperObjectForm* w) {
    w->findChild<QLineEdit*>()->setText("changed");
    Click(w->Cancel_Button);  // refused: stays open
    EXPECT_TRUE(w->isVisible());
    w->close();  // the close box asks only event 13
  });
  EXPECT_EQ(result, 0);
  EXPECT_STREQ(zpxGetObjectStrA(form, 1, 0), "1.5");
  // The size is unsigned, so with fewer than two calls the index below would wrap round to a huge
  // number.
  ASSERT_GE(log.Calls.size(), 2u);
  // The 12 is from the refused Cancel click and the 13 from close(). Had close() asked 12 again or
  // the click reached 13, another call would lie between them.
  EXPECT_EQ(log.Calls[log.Calls.size() - 2], "event 12 -1");
  EXPECT_EQ(log.Calls.back(), "event 13 -1");
}

TEST_F(HelperObjectFormTest, SingleButtonModeEscapeGoesThroughOk) {
  zpxCommandObjectEx(form, ZPX_FORMCMD_SINGLEBUTTON, 1, 0);
  zpxFORMSetMainButtonsA(form, 3, "Done", 1);
  QString caption;
  bool cancelHidden = false;
  const int32_t result = Show([&](THelperObjectForm* w) {
    caption = w->OK_Button->text();
    cancelHidden = w->Cancel_Button->isHidden();
    // Escape normally cancels. With a single button it takes the OK path, so the result is 1 and
    // event 11 is raised in place of 12.
    Key(w, Qt::Key_Escape);
  });
  EXPECT_EQ(caption, "Done");
  EXPECT_TRUE(cancelHidden);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(log.Calls.back(), "event 13 -1");
  EXPECT_EQ(log.Calls[log.Calls.size() - 2], "event 11 -1");
}

TEST_F(HelperObjectFormTest, SearchDialogShowsResultsAndDoubleClickChoosesOne) {
  zpxFORMMakeSearchA(form, 1, -1, "Found");
  int searches = 0;
  std::vector<int> resultsAtSearch;
  log.Answer = [&](void* f, ZPX_FORMSERVFUNCDATA* d) {
    if (d->Event != ZPX_FORMSERV_SEARCH) return;
    // Notes whether old results still hang on the form when the model is asked. The expected 0, 0,
    // 0 means that they are dropped before the event, also at the third search, which follows a
    // successful one.
    resultsAtSearch.push_back(HelperObjectAs<TFormHelper>(f, hocForm)->SearchResults ? 1 : 0);
    if (searches++ == 0) return;  // the first search finds nothing
    zpxFORMAddSearchResultA(f, "alpha", "A");
    zpxFORMAddSearchResultA(f, "beta", "B");
  };
  bool hiddenAfterEmpty = false, openAfterSearch = false;
  const int32_t result = Show([&](THelperObjectForm* w) {
    Click(w->OK_Button);
    hiddenAfterEmpty = w->SearchResultsPanel->isHidden();
    Click(w->OK_Button);
    openAfterSearch = w->isVisible();
    Click(w->OK_Button);  // a third search replaces the results
    // The second and third searches added two rows each. A count of 2 and not 4 shows that the
    // list was refilled and not extended.
    ASSERT_EQ(w->ListBox1->count(), 2);
    const QRect second = w->ListBox1->visualItemRect(w->ListBox1->item(1));
    DoubleClickAt(w->ListBox1->viewport(), second.center());
  });
  EXPECT_TRUE(hiddenAfterEmpty);
  EXPECT_TRUE(openAfterSearch);
  EXPECT_EQ(resultsAtSearch, (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(result, 1);
  const char* shown = nullptr;
  // Index -1 asks for the chosen result. The double click was on row 1, hence "beta".
  EXPECT_EQ(zpxFORMGetSearchResultA(form, -1, &shown, nullptr), 1);
  EXPECT_STREQ(shown, "beta");
}

TEST_F(HelperObjectFormTest, SearchDialogButtonsSearchAndClose) {
  zpxFORMMakeSearchA(form, 1, -1, "Found");
  QString ok, cancel;
  bool cancelShown = false;
  Show([&](THelperObjectForm* w) {
    ok = w->OK_Button->text();
    cancel = w->Cancel_Button->text();
    cancelShown = w->Cancel_Button->isVisible();
    // Closes with a code that is neither OK nor Cancel: events 11 and 12 are skipped, event 13 is
    // still raised, and zpxFORMShowModalServ returns 0. Many tests here use it as a neutral way
    // out.
    w->done(2);
  });
  EXPECT_EQ(ok, GeneralWord(gwSearchButton));
  EXPECT_EQ(cancel, GeneralWord(gwCloseButton));
  EXPECT_TRUE(cancelShown);
}

TEST_F(HelperObjectFormTest, FixedHeightAndWorkAreaLayout) {
  // The height counts the window frame, so it is compared with frameGeometry and not with the
  // client height.
  HelperObjectAs<TFormHelper>(form, hocForm)->DialogHeight = 150;
  int buttonTop = -1, clientHeight = -1, outerHeight = -1;
  Show([&](THelperObjectForm* w) {
    buttonTop = w->ButtonPanel->y();
    clientHeight = w->height();
    outerHeight = w->frameGeometry().height();
    w->done(2);
  });
  EXPECT_EQ(outerHeight, 150);
  // The button panel starts 28 px above the bottom of the client area. With a client height of 150
  // its top would be at 122.
  EXPECT_EQ(buttonTop, clientHeight - 25 - 3);

  const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
  HelperObjectAs<TFormHelper>(form, hocForm)->DialogHeight = -1;
  HelperObjectAs<TFormHelper>(form, hocForm)->DialogWidth = work.width() + 500;
  // Rows 100 to 179 make the content far taller than an ordinary screen, and the width above is
  // 500 px too large, so both directions have to be cut.
  for (int i = 0; i < 80; ++i) zpxFORMAddEditA(form, 0, 100 + i, ZPX_FORMCTRL_EDIT, "row", 0);
  QRect outer;
  Show([&](THelperObjectForm* w) {
    outer = w->frameGeometry();
    clientHeight = w->height();
    buttonTop = w->ButtonPanel->y();
    w->done(2);
  });
  EXPECT_EQ(outer, work);  // cut to the work area and placed in it
  EXPECT_EQ(buttonTop, clientHeight - 28);
}

TEST_F(HelperObjectFormTest, CopyPanelTextHelpKeyAndAltArrows) {
  zpxFORMAddEditA(form, 0, 4, ZPX_FORMCTRL_DISPLAY, "Shown", 0);
  zpxSetObjectStrA(form, 4, 0, "value 9");
  zpxFORMHelpButtonA(form, 2, nullptr, nullptr);
  // A global shared by the whole process. It is put back after the window closes so that later
  // tests see the value they would have had.
  const uint8_t helpWas = HelpTopicAvailable;
  HelpTopicAvailable = 1;
  QString copied;
  QPoint moved, before;
  Show([&](THelperObjectForm* w) {
    QLabel* panel = nullptr;
    // The panel is found by its text, which is drawn with a leading space. The copy command has to
    // leave that space out, as the clipboard check below shows.
    for (QLabel* l : w->findChildren<QLabel*>())
      if (l->text() == " value 9") panel = l;
    ASSERT_NE(panel, nullptr);
    // The panel's context menu offers the copy command.
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(2, 2), panel->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(panel, &menu);
    // The menu opens without blocking, so the test can trigger the command and close the menu by
    // itself.
    EXPECT_TRUE(w->PopupMenu1->isVisible());
    w->M_Copy->trigger();
    w->PopupMenu1->close();
    copied = QGuiApplication::clipboard()->text();
    Key(w, Qt::Key_F1);
    // Taken just before the key, so that the 10 px to the left can come from Alt+Left alone.
    before = w->pos();
    Key(w, Qt::Key_Left, Qt::AltModifier);
    moved = w->pos();
    w->done(2);
  });
  HelpTopicAvailable = helpWas;
  EXPECT_EQ(copied, "value 9");
  EXPECT_EQ(moved, before + QPoint(-10, 0));
  EXPECT_NE(std::find(log.Calls.begin(), log.Calls.end(), "event 3 0"), log.Calls.end());
}

// Alt with an arrow moves the window from whichever control has the focus,
// also from those that take arrows themselves; a hot-key input keeps the
// key as its value.
TEST_F(HelperObjectFormTest, AltArrowsMoveTheWindowFromAnyControl) {
  zpxFORMAddEditA(form, 0, 4, ZPX_FORMCTRL_COMBOLIST, "Mode", 80);
  zpxSetObjectStrA(form, 4, 1, "a\nb\nc");
  // Index 1 is the middle one of three items, here and in the list box. A control that took the
  // arrow itself could move either way, and its index would no longer be 1.
  zpxSetObjectInt(form, 4, 0, 1);
  zpxFORMAddEditA(form, 0, 5, ZPX_FORMCTRL_LISTBOX, "Items", 80);
  zpxSetObjectStrA(form, 5, 1, "x\ny\nz");
  zpxSetObjectInt(form, 5, 0, 1);
  zpxFORMAddEditA(form, 0, 6, ZPX_FORMCTRL_HOTKEY, "Key", 80);
  struct TSeen {
    QPoint Move;
    QString State;
  };
  std::vector<TSeen> seen;
  Show([&](THelperObjectForm* w) {
    QComboBox* combo = w->findChild<QComboBox*>();
    QListWidget* list = nullptr;
    // ListBox1 is the window's own list of search results and is also found by findChildren. The
    // other list belongs to input 5.
    for (QListWidget* l : w->findChildren<QListWidget*>())
      if (l != w->ListBox1) list = l;
    QKeySequenceEdit* hotKey = w->findChild<QKeySequenceEdit*>();
    ASSERT_TRUE(combo && list && hotKey);
    struct TCase {
      QWidget* Control;
      int Key;
      std::function<QString()> State;
    } cases[] = {
        {combo, Qt::Key_Down, [&] { return QString::number(combo->currentIndex()); }},
        {list, Qt::Key_Up, [&] { return QString::number(list->currentRow()); }},
        {w->findChild<QLineEdit*>(), Qt::Key_Right, [] { return QString(); }},
        {hotKey, Qt::Key_Left, [&] { return hotKey->keySequence().toString(); }},
    };
    for (const TCase& c : cases) {
      ASSERT_NE(c.Control, nullptr);
      c.Control->setFocus();
      const QPoint before = w->pos();
      QKeyEvent press(QEvent::KeyPress, c.Key, Qt::AltModifier);
      QApplication::sendEvent(c.Control, &press);
      QKeyEvent release(QEvent::KeyRelease, c.Key, Qt::AltModifier);
      QApplication::sendEvent(c.Control, &release);
      // Stored in the order of the cases, which the checks after the show call rely on: combo box,
      // list, edit, hot key.
      seen.push_back({w->pos() - before, c.State()});
    }
    EXPECT_FALSE(combo->view()->isVisible());
    w->done(2);
  });
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0].Move, QPoint(0, 10));
  EXPECT_EQ(seen[0].State, "1");  // the combo box kept its item, no list dropped down
  EXPECT_EQ(seen[1].Move, QPoint(0, -10));
  EXPECT_EQ(seen[1].State, "1");
  EXPECT_EQ(seen[2].Move, QPoint(10, 0));
  // The exception: the hot-key input takes Alt+Left as its value, so the window stays where it was
  // and the sequence is not empty.
  EXPECT_EQ(seen[3].Move, QPoint(0, 0));
  EXPECT_FALSE(seen[3].State.isEmpty());
}

TEST_F(HelperObjectFormTest, HideAndReopenRaisesHiddenThenShownAgain) {
  log.Answer = [](void*, ZPX_FORMSERVFUNCDATA* d) {
    if (d->Event != ZPX_FORMSERV_HIDDEN) return;
    // The window is shown a second time from within the same show call, so a second action is
    // queued when the hidden event arrives, before the reopening. It is the one that ends the
    // dialog.
    AnswerNextModal([](QWidget* w) {
      // Pending events are handled before OK is pressed. The checks below require the shown-again
      // event 5 to come before event 11.
      QCoreApplication::processEvents();
      static_cast<THelperObjectForm*>(w)->OK_ButtonClick();
    });
  };
  const int32_t result = Show([&](THelperObjectForm*) {
    EXPECT_EQ(zpxCommandObject(form, ZPX_FORMCMD_HIDEANDREOPEN), 1);
  });
  EXPECT_EQ(result, 1);
  // A call that was not made gives the size of the log. The three checks therefore chain: 11 lies
  // inside the log, 5 before it and 4 before 5, which proves that all of them were raised.
  auto at = [&](const char* call) {
    return std::find(log.Calls.begin(), log.Calls.end(), call) - log.Calls.begin();
  };
  EXPECT_LT(at("event 4 -1"), at("event 5 -1"));
  EXPECT_LT(at("event 5 -1"), at("event 11 -1"));
  EXPECT_LT(at("event 11 -1"), long(log.Calls.size()));
  EXPECT_EQ(zpxCommandObject(form, ZPX_FORMCMD_HIDEANDREOPEN), 0);  // closed
}

TEST_F(HelperObjectFormTest, TabsBecomePagesAndCommandsReachTheOpenDialog) {
  void* tabbed = zpxFORMCreateA(1, 0, -1, "Tabs");
  zpxFORMAddTabA(tabbed, 0, "One");
  // The id 5 differs from the page index 1 on purpose: the commands take tab ids, while
  // PageControl1 counts pages.
  zpxFORMAddTabA(tabbed, 5, "Five");
  zpxFORMAddEditA(tabbed, 0, 1, ZPX_FORMCTRL_EDIT, "a", 0);
  zpxFORMAddEditA(tabbed, 5, 2, ZPX_FORMCTRL_EDIT, "b", 0);
  zpxFORMEnableSidePanel(tabbed, 9, 0);
  // Sent before the window exists. The form has to remember it and open on page index 1.
  zpxCommandObjectEx(tabbed, ZPX_FORMCMD_ACTIVATETAB, 5, 0);
  int pages = 0, startIndex = -1, afterActivate = -1;
  bool hiddenShown = true;
  ::testing::AssertionResult walk = ::testing::AssertionFailure() << "no walk";
  // The starting values differ from each other so that the width comparisons fail if the action
  // does not run.
  int pageWidth = -1, contentWidth = -2, editRight = -3;
  AnswerNextModal([&](QWidget* w) {
    auto* f = static_cast<THelperObjectForm*>(w);
    pages = f->PageControl1->count();
    // Page 0 is not the current one at this moment, so these widths also show that a page out of
    // sight has been laid out.
    auto* page = static_cast<QScrollArea*>(f->PageControl1->widget(0));
    pageWidth = page->width();
    contentWidth = page->widget()->width();
    const QRect edit = page->widget()->findChild<QLineEdit*>()->geometry();
    editRight = edit.x() + edit.width();
    startIndex = f->PageControl1->currentIndex();
    zpxCommandObjectEx(tabbed, ZPX_FORMCMD_HIDETAB, 5, 0);
    hiddenShown = f->PageControl1->isTabVisible(1);
    walk = WalkSkipsHiddenPages(f->PageControl1);
    zpxCommandObjectEx(tabbed, ZPX_FORMCMD_SHOWTAB, 5, 0);
    zpxCommandObjectEx(tabbed, ZPX_FORMCMD_ACTIVATETAB, 0, 0);
    afterActivate = f->PageControl1->currentIndex();
    // The argument 1 becomes the result of the show call, as the OK button would give it.
    zpxCommandObjectEx(tabbed, ZPX_FORMCMD_CLOSE, 1, 0);
  });
  EXPECT_EQ(zpxFORMShowModalServ(tabbed, ModelService), 1);
  EXPECT_EQ(pages, 2);  // the side-panel tab is no page
  EXPECT_EQ(startIndex, 1);
  EXPECT_FALSE(hiddenShown);
  EXPECT_TRUE(walk);
  EXPECT_EQ(afterActivate, 0);
  EXPECT_GT(pageWidth, 50);
  EXPECT_EQ(contentWidth, pageWidth);  // on a page the controls keep to its width
  EXPECT_EQ(editRight, contentWidth - 8);
}

// The model reads the controls of a page it hid as they stand: a page out
// of sight is no disabled control.
TEST_F(HelperObjectFormTest, TheControlsOfAHiddenTabKeepTheirStateForTheModel) {
  void* tabbed = zpxFORMCreateA(1, 0, -1, "Tabs");
  zpxFORMAddTabA(tabbed, 0, "One");
  zpxFORMAddTabA(tabbed, 5, "Five");
  zpxFORMAddEditA(tabbed, 0, 1, ZPX_FORMCTRL_EDIT, "a", 0);
  // The flag gives the row a check box of its own besides the edit. Property 2 is the state of
  // that box and property 7 tells whether the input is enabled.
  zpxFORMAddEditA(tabbed, 5, 2, ZPX_FORMCTRL_EDIT | ZPX_FORMFLAG_CTRLBOX, "b", 0);
  zpxSetObjectInt(tabbed, 2, 2, 1);  // its check box ticked
  int32_t enabled = -1, ticked = -1;
  AnswerNextModal([&](QWidget*) {
    zpxCommandObjectEx(tabbed, ZPX_FORMCMD_HIDETAB, 5, 0);
    // Both values are read while the tab is hidden and the window is open, so they come from the
    // live controls.
    enabled = zpxGetObjectInt(tabbed, 2, 7);
    ticked = zpxGetObjectInt(tabbed, 2, 2);
    zpxCommandObjectEx(tabbed, ZPX_FORMCMD_CLOSE, 1, 0);
  });
  EXPECT_EQ(zpxFORMShowModalServ(tabbed, ModelService), 1);
  EXPECT_EQ(enabled, 1);
  EXPECT_EQ(ticked, 1);
  zpxDeleteObject(tabbed);
}

// A window of pages opened on its first page or on another: the pages
// not shown when the window opened show their controls too (they were laid
// out against the size they had before the window was shown, their fields
// out of sight at the right). Without tabs the panel shows them all.
TEST_F(HelperObjectFormTest, EveryPageShowsAllItsControlsAtTheOpeningSize) {
  struct TCase {
    bool Tabs;
    int32_t StartTab;  // -1: the first
  };
  // The pages are opened from the first, the last and the middle one, so each page is once the one
  // shown at the start and otherwise one that was out of sight.
  for (const TCase c : {TCase{true, -1}, TCase{true, 2}, TCase{true, 1}, TCase{false, -1}}) {
    SCOPED_TRACE(std::to_string(c.Tabs) + " from " + std::to_string(c.StartTab));
    void* shown = zpxFORMCreateA(c.Tabs ? 1 : 0, -1, -1, "Pages");
    // Without tabs every row goes to the one panel.
    const auto tab = [&](int32_t id) { return c.Tabs ? id : 0; };
    zpxFORMAddTabA(shown, tab(0), "Colours");
    zpxFORMAddEditA(shown, tab(0), 1,
                    ZPX_FORMCTRL_COLOR | ZPX_FORMFLAG_CTRLBOX | ZPX_FORMFLAG_HORZLINE,
                    "Frame around the block:", 80);
    zpxFORMAddEditA(shown, tab(0), 2, ZPX_FORMCTRL_EDIT | ZPX_FORMFLAG_CTRLBOX, "Upper bound:", 80);
    zpxFORMAddEditA(shown, tab(0), 3, ZPX_FORMCTRL_COLOR, "Colour:", 80);
    zpxFORMAddTabA(shown, tab(1), "Text");
    zpxFORMAddEditA(shown, tab(1), 4, ZPX_FORMCTRL_CHECKBOX, "Show the title", 80);
    zpxFORMAddEditA(shown, tab(1), 5, ZPX_FORMCTRL_EDIT, "A rather long title caption:", 200);
    zpxFORMAddEditA(shown, tab(1), 6, ZPX_FORMCTRL_UPDOWN, "Font height:", 80);
    zpxFORMAddEditA(shown, tab(1), 7, ZPX_FORMCTRL_COLOR, "Font colour:", 80);
    zpxFORMAddEditA(shown, tab(1), 8, ZPX_FORMCTRL_CHECKBOX, "Bold", 80);
    zpxFORMAddTabA(shown, tab(2), "Value");
    zpxFORMAddEditA(shown, tab(2), 9, ZPX_FORMCTRL_UPDOWN, "Decimals:", 80);
    zpxFORMAddEditA(shown, tab(2), 10, ZPX_FORMCTRL_EDIT, "Limit:", 120);
    if (c.StartTab >= 0) zpxCommandObjectEx(shown, ZPX_FORMCMD_ACTIVATETAB, c.StartTab, 0);
    int startIndex = -1;
    AnswerNextModal([&](QWidget* w) {
      auto* window = static_cast<THelperObjectForm*>(w);
      startIndex = window->PageControl1->currentIndex();
      ExpectEveryControlShown(window);
      window->done(2);
    });
    EXPECT_EQ(zpxFORMShowModalServ(shown, ModelService), 0);
    if (c.Tabs) {
      // The tabs were added with ids 0, 1 and 2, so here an id equals its page index. A StartTab
      // of -1 means that no tab was activated, and max turns it into page 0.
      EXPECT_EQ(startIndex, std::max(0, c.StartTab));
    }
    zpxDeleteObject(shown);
  }
}

// The window's own font may be wider than the application's: every caption
// still ends before the edit of its row, on pages and without tabs.
TEST_F(HelperObjectFormTest, LongCaptionsEndBeforeTheirEdits) {
  const QFont saved = QApplication::font();
  QFont narrow = saved;
  // The window's own font is 13 px, as the timer test checks. Captions measured with this 7 px
  // font would be given too little room, and the long one would run into its edit.
  narrow.setPixelSize(7);
  QApplication::setFont(narrow);
  enum TWhere { kPage, kNoTabs };
  for (const TWhere where : {kPage, kNoTabs}) {
    SCOPED_TRACE(int(where));
    void* shown = zpxFORMCreateA(where == kNoTabs ? 0 : 1, -1, -1, "Captions");
    zpxFORMAddTabA(shown, 0, "First");
    // The leading spaces are part of the caption and count towards its width.
    const char* captions[] = {"    Threshold of the rate of change (first derivative) of the value:",
                              "Short:"};
    for (int32_t i = 0; i < 2; ++i)
      zpxFORMAddEditA(shown, 0, 10 + i, ZPX_FORMCTRL_EDIT, captions[i], 80);
    AnswerNextModal([&](QWidget* w) {
      for (int32_t i = 0; i < 2; ++i) {
        const QString text = QString::fromUtf8(captions[i]);
        QLabel* label = nullptr;
        for (auto* l : w->findChildren<QLabel*>())
          if (l->text() == text) label = l;
        QLineEdit* edit = nullptr;
        // The tag property holds the input's id, which tells the two edits apart: 10 for the long
        // caption and 11 for the short one.
        for (auto* e : w->findChildren<QLineEdit*>())
          if (e->property("tag").toInt() == 10 + i) edit = e;
        ASSERT_NE(label, nullptr);
        ASSERT_NE(edit, nullptr);
        // Measures the text and not the label's width: a label cut off at the edit would end in
        // time although its caption does not fit.
        EXPECT_LE(label->x() + QFontMetrics(label->font()).horizontalAdvance(text), edit->x())
            << text.toStdString();
      }
      static_cast<THelperObjectForm*>(w)->done(2);
    });
    EXPECT_EQ(zpxFORMShowModalServ(shown, ModelService), 0);
    zpxDeleteObject(shown);
  }
  QApplication::setFont(saved);
}

TEST_F(HelperObjectFormTest, SidePanelTakesTheLastSideTabAtTheLeft) {
  zpxFORMEnableSidePanel(form, 7, 0);
  zpxFORMAddEditA(form, 7, 70, ZPX_FORMCTRL_EDIT, "first side", 0);
  zpxFORMEnableSidePanel(form, 8, 100);
  zpxFORMAddEditA(form, 8, 80, ZPX_FORMCTRL_EDIT, "last side", 0);
  TFormHelper* f = HelperObjectAs<TFormHelper>(form, hocForm);
  bool firstBuilt = true, lastBuilt = false;
  QRect sidePanel, mainPanel;
  Show([&](THelperObjectForm* w) {
    // An input has a View just when its controls were built. Tab 8 was enabled as the side panel
    // after tab 7, so input 70 of tab 7 gets none.
    firstBuilt = f->FindInput(70)->View != nullptr;
    lastBuilt = f->FindInput(80)->View != nullptr;
    sidePanel = w->SidePanel->geometry();
    mainPanel = w->NoTabs_Panel->geometry();
    w->done(2);
  });
  EXPECT_FALSE(firstBuilt);
  EXPECT_TRUE(lastBuilt);
  EXPECT_EQ(sidePanel.left(), 2);
  EXPECT_EQ(sidePanel.width(), 100);       // S = 100 + 8, the panel S - 8
  EXPECT_EQ(mainPanel.left(), 108);
  EXPECT_EQ(sidePanel.height(), mainPanel.height());

  // Tabs whose only tab is the side panel: no page, the width of an empty
  // page control (56) beside the panel, at least the buttons' width.
  void* onlySide = zpxFORMCreateA(1, 0, -1, "");
  zpxFORMEnableSidePanel(onlySide, 0, 200);
  zpxFORMAddEditA(onlySide, 0, 1, ZPX_FORMCTRL_EDIT, "x", 0);
  int pages = -1, width = -1;
  AnswerNextModal([&](QWidget* w) {
    // This local hides the fixture's form, which is not the one on screen here.
    auto* form = static_cast<THelperObjectForm*>(w);
    pages = form->PageControl1->count();
    width = form->width();
    form->done(2);
  });
  // A form may be shown with no service callback at all.
  zpxFORMShowModalServ(onlySide, nullptr);
  EXPECT_EQ(pages, 0);
  EXPECT_EQ(width, 56 + 200 + 10);
}

// Globals because the message box presenter is a plain function. The value -1 means that no box
// was asked for.
int BoxFlags = -1;
QString BoxText;
// Records the request and answers 1 at once, so no real box opens to wait for a user.
int RecordFormMessageBox(const QString& text, const QString&, int flags) {
  BoxFlags = flags;
  BoxText = text;
  return 1;
}

TEST_F(HelperObjectFormTest, AHelpDocumentThatCannotOpenGivesAnErrorBox) {
  zpxFORMHelpButtonA(form, 0, "/nonexistent/zpx-help.pdf", "topic");
  // The presenter is shared by the whole process, so the former one is put back after the show
  // call.
  const TMessageBoxPresenter was = GetMessageBoxPresenter();
  SetMessageBoxPresenter(&RecordFormMessageBox);
  BoxFlags = -1;
  bool openAfter = false;
  Show([&](THelperObjectForm* w) {
    Click(w->HelpButton);
    openAfter = w->isVisible();
    w->done(2);
  });
  SetMessageBoxPresenter(was);
  EXPECT_TRUE(openAfter);
  EXPECT_EQ(BoxFlags, 16);
  EXPECT_FALSE(BoxText.isEmpty());
}

TEST_F(HelperObjectFormTest, HelpEventRunsAsTheBlockThatShowedTheDialog) {
  TMacroBlock root{nullptr, "root", false};
  auto* block = new TBlock(&root, "b");
  zpxFORMHelpButtonA(form, 2, nullptr, nullptr);
  TBlock* current = nullptr;
  log.Answer = [&](void*, ZPX_FORMSERVFUNCDATA* d) {
    // Read inside the callback, since the block is on the stack only while the event is handled.
    // The last check makes sure that it has been taken off again.
    if (d->Event == ZPX_FORMSERV_HELP) current = BFStack().CurrentBlock();
  };
  TBlock* before = BFStack().CurrentBlock();
  AnswerNextModal([](QWidget* w) {
    auto* form = static_cast<THelperObjectForm*>(w);
    Click(form->HelpButton);
    form->done(2);
  });
  // Calls ShowModal directly because the fixture's Show gives no block.
  HelperObjectAs<TFormHelper>(form, hocForm)->ShowModal(block, nullptr, ModelService);
  EXPECT_EQ(current, block);
  EXPECT_EQ(BFStack().CurrentBlock(), before);
}

}  // namespace

namespace {

// The controls a later input kind would get: one edit, owned by the input.
class TPlainEditView : public TFormInputView {
 public:
  explicit TPlainEditView(QLineEdit* edit) : edit_(edit) {}
  // Reading and pushing values do nothing: the test only needs Owns, by which the form can tell
  // which input the focused edit belongs to.
  void ReadInto(TFormHelperControl&) override {}
  void PushFrom(TFormHelperControl&, bool, bool) override {}
  bool Owns(const void* control) const override { return control == edit_; }

 private:
  // Not owned by the view. The edit's parent widget deletes it.
  QLineEdit* edit_;
};

}  // namespace

TEST_F(HelperObjectFormTest, TimerResetsUpDownsWhileBusyAndWindowFont) {
  bool activeAtStart = true, busyDuringReset = false, busyAfter = true;
  int interval = 0, valueAfter = -1, pixelSize = 0, dialogFontSize = 0;
  Show([&](THelperObjectForm* w) {
    activeAtStart = w->Timer1->isActive();
    interval = w->Timer1->interval();
    pixelSize = w->font().pixelSize();
    dialogFontSize = w->DialogFont.pixelSize();
    // Added by hand to the scroll box content, where the timer's handler has to find it among the
    // child controls.
    auto* upDown = new QSpinBox(w->NoTabs_ScrollBox->widget());
    upDown->setRange(-32000, 32000);
    upDown->setValue(7);
    // Connected after setValue(7), so the first change it sees is the reset to 0, and Busy is
    // sampled at that very moment.
    QObject::connect(upDown, &QSpinBox::valueChanged, w, [&, w] { busyDuringReset = w->Busy; });
    // With interval 0 the timer fires as soon as the event loop runs, which saves the normal wait
    // of 1000 ms.
    w->Timer1->setInterval(0);
    w->Timer1->start();
    // Limits the wait to 5 seconds: if the reset does not come, the loop ends with 7 still in the
    // box and the checks fail instead of hanging.
    QElapsedTimer waited;
    waited.start();
    while (upDown->value() != 0 && waited.elapsed() < 5000) QApplication::processEvents();
    w->Timer1->stop();
    valueAfter = upDown->value();
    busyAfter = w->Busy;
    w->done(2);
  });
  EXPECT_FALSE(activeAtStart);  // off until a number input with arrows needs it
  EXPECT_EQ(interval, 1000);
  EXPECT_EQ(valueAfter, 0);
  EXPECT_TRUE(busyDuringReset);  // the reset raises no change event
  EXPECT_FALSE(busyAfter);
  EXPECT_EQ(pixelSize, 13);
  EXPECT_EQ(dialogFontSize, 13);
  // Only the change notice before the first showing, and the closing.
  EXPECT_EQ(log.Calls, (std::vector<std::string>{"event 0 -1", "event 13 -1"}));
}

TEST_F(HelperObjectFormTest, EnterInAnEditWithButtonPressesItsButton) {
  zpxFORMAddEditA(form, 0, 5, ZPX_FORMCTRL_EDITBUTTON, "Path", 0);
  TFormHelperControl* input = HelperObjectAs<TFormHelper>(form, hocForm)->FindInput(5);
  ASSERT_NE(input, nullptr);
  // Declared outside the action so that it outlives the window, because the input keeps just a
  // bare pointer to it.
  std::unique_ptr<TPlainEditView> view;
  std::vector<std::string> afterShiftEnter, afterEnter;
  bool openAfterEnter = false;
  const int32_t result = Show([&](THelperObjectForm* w) {
    auto* pathEdit = new QLineEdit(w->NoTabs_ScrollBox->widget());
    view = std::make_unique<TPlainEditView>(pathEdit);
    input->View = view.get();
    pathEdit->show();
    pathEdit->setFocus();
    // Enter with Shift is not taken as a press of the button: the log still holds nothing but the
    // opening event.
    Key(pathEdit, Qt::Key_Return, Qt::ShiftModifier);
    afterShiftEnter = log.Calls;
    // The keypad's Enter has its own key code and modifier and has to work like Return. It raises
    // event 2 for input 5 and leaves the window open.
    Key(pathEdit, Qt::Key_Enter, Qt::KeypadModifier);
    afterEnter = log.Calls;
    openAfterEnter = w->isVisible();
    // Enter elsewhere goes on to the default button.
    auto* gain = w->findChild<QLineEdit*>();
    ASSERT_NE(gain, pathEdit);
    gain->setFocus();
    Key(gain, Qt::Key_Return);
  });
  EXPECT_EQ(afterShiftEnter, (std::vector<std::string>{"event 0 -1"}));
  EXPECT_EQ(afterEnter, (std::vector<std::string>{"event 0 -1", "event 2 5"}));
  // Show passes no check callback, so each logged call has its record and the indexes of Calls and
  // Records agree. Record 1 is the button event.
  ASSERT_EQ(log.Records.size(), 4u);
  EXPECT_EQ(log.Records[1].Button, -1);
  EXPECT_TRUE(openAfterEnter);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(log.Calls, (std::vector<std::string>{"event 0 -1", "event 2 5", "event 11 -1",
                                                 "event 13 -1"}));
}

TEST_F(HelperObjectFormTest, LayoutListsFollowTheClientWidthAndFillTheHeight) {
  QRect editRect, captionRect, checkRect, anchorRect, leftOfRect, stretchedRect;
  QRect fillerRect, belowRect, loneRect, fillerAgain;
  int clientWidth = 0, scrollBoxWidth = -1;
  Show([&](THelperObjectForm* w) {
    QWidget* content = w->NoTabs_ScrollBox->widget();
    clientWidth = content->contentsRect().width();
    scrollBoxWidth = w->NoTabs_ScrollBox->width();
    auto* edit = w->findChild<QLineEdit*>();
    editRect = edit->geometry();
    for (QLabel* l : content->findChildren<QLabel*>())
      if (l->text() == "Gain") captionRect = l->geometry();
    checkRect = w->findChild<QCheckBox*>()->geometry();

    // A control anchored right, one kept left of it, one stretched to it.
    auto* anchor = new QWidget(content);
    anchor->setGeometry(10, 120, 30, 24);
    auto* leftOf = new QWidget(content);
    leftOf->setGeometry(10, 120, 20, 24);
    auto* stretched = new QWidget(content);
    stretched->setGeometry(8, 120, 5, 24);
    // The three lists hold bare pointers. These widgets are children of the content, so they live
    // as long as it does. In each pair the first widget of LeftOfPairs is the fixed neighbour,
    // while in StretchPairs it is the one that grows.
    w->RightAnchored.push_back(anchor);
    w->LeftOfPairs.emplace_back(anchor, leftOf);
    w->StretchPairs.emplace_back(stretched, leftOf);
    // In a 200 x 300 parent: a filler with a control below it, and a lone one.
    QWidget box(w), lone(w);
    box.resize(200, 300);
    lone.resize(200, 300);
    auto* filler = new QWidget(&box);
    filler->setGeometry(8, 10, 50, 20);
    auto* below = new QWidget(&box);
    below->setGeometry(8, 50, 50, 20);
    auto* loneFiller = new QWidget(&lone);
    loneFiller->setGeometry(8, 10, 50, 20);
    w->FillHeight = {filler, loneFiller};
    w->ArrangeWindow();
    anchorRect = anchor->geometry();
    leftOfRect = leftOf->geometry();
    stretchedRect = stretched->geometry();
    fillerRect = filler->geometry();
    belowRect = below->geometry();
    loneRect = loneFiller->geometry();
    w->ArrangeWindow();  // laying out again changes nothing
    fillerAgain = filler->geometry();
    // The fillers die with box and lone when the action returns, so a later layout of the window
    // must not find them in the list.
    w->FillHeight.clear();
    w->done(2);
  });
  ASSERT_GT(clientWidth, 100);
  EXPECT_EQ(clientWidth, scrollBoxWidth);  // the controls' parent spans the scroll box
  // The edit keeps 8 px to the right edge and its caption ends 1 px before it.
  EXPECT_EQ(editRect.x() + editRect.width(), clientWidth - 8);
  EXPECT_EQ(captionRect.x() + captionRect.width(), editRect.x() - 1);
  EXPECT_EQ(checkRect.width(), clientWidth - 16);
  // With a client width of 300 the anchor goes to x = 262, the control left of it to 262 - 20 - 1
  // = 241, and the stretched one gets the width 241 - 8 - 1 = 232.
  EXPECT_EQ(anchorRect.x(), clientWidth - 30 - 8);
  EXPECT_EQ(leftOfRect.x(), anchorRect.x() - 20 - 1);  // after the anchor has moved
  EXPECT_EQ(stretchedRect.width(), leftOfRect.x() - 8 - 1);
  EXPECT_EQ(belowRect.y(), 300 - 8 - 20);  // the lowest control ends 8 px above the bottom
  // The lower control moves from 50 to 272, that is by 222, and the filler grows by the same
  // amount from 20 to 242. The gap of 20 px between them stays.
  EXPECT_EQ(fillerRect.height(), 20 + (belowRect.y() - 50));
  EXPECT_EQ(loneRect.height(), 300 - 10 - 8);
  // After the first pass the lower control already ends 8 px above the bottom, so a second pass
  // finds nothing to add. Without this the filler would grow at each resize.
  EXPECT_EQ(fillerAgain, fillerRect);
}
