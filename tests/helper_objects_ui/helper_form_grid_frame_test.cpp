/*
 * Drives a table control, and in one test a button row, through a real modal form and checks what
 * the model is told and what its data becomes. A test fills the table through the zpx calls, sets
 * log.Answer to play the model, then calls Show, which runs its action inside the open dialog and
 * closes it. Events land in the fixture's log by way of the global FormEvents pointer, so SetUp
 * must run before the form is shown. Frame state is read inside the action, while stored lines and
 * logged events can be checked after Show returns.
 */
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "helper_objects/form_helper.h"
#include "helper_objects/helper_objects_set.h"
#include "helper_objects/ui/form_helper_buttons_frame.h"
#include "helper_objects/ui/form_input_controls.h"
#include "helper_objects/ui/helper_form_grid_frame.h"
#include "helper_objects/ui/helper_object_form.h"
#include "service_api/zpx_model_api.h"
#include "tests/helper_objects_ui/form_test_support.h"
#include "tests/platform_ui/modal_answer.h"

namespace {

class HelperFormGridFrameTest : public ::testing::Test {
 protected:
  // AddModeOneKeepsOrRemovesTheNewLine calls this again by hand, so it must leave a complete new
  // form with table 7 and its columns 1 and 2 each time.
  void SetUp() override {
    FormEvents = &log;
    InstallFormWindow();
    form = zpxFORMCreateA(0, 400, 400, "Table");
    zpxFORMAddEditA(form, 0, 7, ZPX_FORMCTRL_TABLE, "", 0);
    zpxFORMTBLSetHeaderA(form, 7, 1, "Name", 0, -1);
    zpxFORMTBLSetHeaderA(form, 7, 2, "Value", 0, 60);
  }
  // FormEvents is global while log belongs to the fixture, so the pointer has to be cleared before
  // the fixture dies.
  void TearDown() override {
    SetFormWindowFactory(nullptr);
    HelperObjects().DeleteAll();
    FormEvents = nullptr;
  }
  // Writing to a line past the end makes the table grow, so Lines(2) on an empty table leaves
  // line0 and line1 at indexes 0 and 1.
  void Lines(int n) {
    for (int i = 0; i < n; ++i) zpxFORMTBLSetStrA(form, 7, i, 1, ("line" + std::to_string(i)).c_str());
  }
  // The answer is queued first because the modal call does not return until the dialog closes.
  // Actions may capture a test's locals by reference, since they run before Show returns.
  int32_t Show(std::function<void(THelperObjectForm*)> act, bool ok = true) {
    AnswerNextModal([act, ok](QWidget* w) {
      auto* f = static_cast<THelperObjectForm*>(w);
      act(f);
      // An action may have closed the form itself; pressing a button then would answer it twice.
      if (!f->isVisible()) return;
      if (ok) f->OK_ButtonClick();
      else f->Cancel_ButtonClick();
    });
    return zpxFORMShowModalServ(form, LoggingFormService);
  }
  // Looks the frame up anew at each call, and gives null when the input's view or its main control
  // is of another type.
  THelperFormGridFrame* Frame() {
    auto* view = dynamic_cast<TFormInputControls*>(
        HelperObjectAs<TFormHelper>(form, hocForm)->FindInput(7)->View);
    return view ? dynamic_cast<THelperFormGridFrame*>(view->Main) : nullptr;
  }
  // Reads the model's data rather than the grid, so it also works once the dialog is closed. Here
  // 23 yields the line count.
  std::vector<std::string> Column1() {
    std::vector<std::string> texts;
    for (int i = 0; i < zpxGetObjectInt(form, 7, 23); ++i) texts.push_back(zpxFORMTBLGetStrA(form, 7, i, 1, nullptr));
    return texts;
  }
  // Table events only (6 and 8, with the button of 6).
  std::vector<std::string> TableCalls() const {
    // Log order is kept: an accepted add in mode 1 gives {"6/17", "8"}, the question before the
    // change report.
    std::vector<std::string> calls;
    for (const auto& r : log.Records) {
      if (r.Event == ZPX_FORMSERV_TABLEBUTTON) calls.push_back("6/" + std::to_string(r.Button));
      if (r.Event == ZPX_FORMSERV_TABLECHANGED) calls.push_back("8");
    }
    return calls;
  }
  TFormEventLog log;
  void* form = nullptr;
};

TEST_F(HelperFormGridFrameTest, AddModeOneKeepsOrRemovesTheNewLine) {
  for (int answer : {0, 1}) {
    SCOPED_TRACE(answer);
    // The framework runs SetUp once per test, not per pass, so each answer needs its own form and
    // an empty log. Assigning to log in place keeps FormEvents valid.
    HelperObjects().DeleteAll();
    log = TFormEventLog();
    SetUp();
    Lines(2);
    zpxSetObjectInt(form, 7, 28, 1);
    zpxFORMTBLSetColDefValueA(form, 7, 2, "dflt");
    // The start values differ from the expected ones, so a callback that never ran cannot pass.
    // currentAfter starts at -2 because -1 means no current line.
    int32_t linesDuringAsk = -1, currentDuringAsk = -1, currentAfter = -2;
    std::string defaultDuringAsk;
    log.Answer = [&](void* f, ZPX_FORMSERVFUNCDATA* d) {
      if (d->Event != ZPX_FORMSERV_TABLEBUTTON || d->Button != 17) return;
      // The question comes after the line is in place: with two lines before, the model sees
      // three, the new one at index 2 with its default filled in. Answer 0 takes it out again and
      // no event 8 follows.
      linesDuringAsk = zpxGetObjectInt(f, 7, 23);
      currentDuringAsk = d->TableRow;
      defaultDuringAsk = zpxFORMTBLGetStrA(f, 7, 2, 2, nullptr);
      d->ButtonResult = answer;
    };
    Show([&](THelperObjectForm*) {
      MouseClick(Frame()->AddButton);
      currentAfter = Frame()->CurrentLine();
    });
    EXPECT_EQ(linesDuringAsk, 3);
    EXPECT_EQ(currentDuringAsk, 2);
    EXPECT_EQ(defaultDuringAsk, "dflt");
    EXPECT_EQ(zpxGetObjectInt(form, 7, 23), answer ? 3 : 2);
    const std::vector<std::string> expected =
        answer ? std::vector<std::string>{"6/17", "8"} : std::vector<std::string>{"6/17"};
    EXPECT_EQ(TableCalls(), expected);
    if (answer) {
      EXPECT_EQ(currentAfter, 2);
    }
  }
}

TEST_F(HelperFormGridFrameTest, AddModeTwoOnAnEmptyTableAndTheModelsOwnAdd) {
  zpxSetObjectInt(form, 7, 28, 2);
  zpxFORMTBLSetColDefValueA(form, 7, 1, "new");
  log.Answer = [](void*, ZPX_FORMSERVFUNCDATA* d) {
    if (d->Event == ZPX_FORMSERV_TABLEBUTTON) d->ButtonResult = 1;
  };
  bool gridShown = false;
  int32_t current = -1;
  Show([&](THelperObjectForm*) {
    EXPECT_FALSE(Frame()->Label1->isHidden());
    EXPECT_EQ(Frame()->CurrentLine(), -1);
    MouseClick(Frame()->AddButton);
    gridShown = !Frame()->DrawGrid1->isHidden();
    current = Frame()->CurrentLine();
  });
  EXPECT_TRUE(gridShown);
  EXPECT_EQ(current, 0);
  EXPECT_EQ(Column1(), (std::vector<std::string>{"new"}));

  // Add mode 0: the model adds the line itself when asked with Button 14.
  zpxSetObjectInt(form, 7, 28, 0);
  // Drops the first dialog's events and its answer, so the expected list below covers the second
  // dialog alone.
  log = TFormEventLog();
  log.Answer = [](void* f, ZPX_FORMSERVFUNCDATA* d) {
    if (d->Event == ZPX_FORMSERV_TABLEBUTTON && d->Button == 14) {
      // The table holds one line, so writing to index 1 appends. IndexAfterButton then names the
      // line to make current.
      zpxFORMTBLSetStrA(f, 7, 1, 1, "added");
      d->IndexAfterButton = 1;
    }
  };
  Show([&](THelperObjectForm*) {
    MouseClick(Frame()->AddButton);
    current = Frame()->CurrentLine();
  });
  EXPECT_EQ(TableCalls(), (std::vector<std::string>{"6/14", "8"}));
  EXPECT_EQ(current, 1);
  EXPECT_EQ(Column1(), (std::vector<std::string>{"new", "added"}));
}

TEST_F(HelperFormGridFrameTest, DeleteHonoursTheMinimumAndTheModelsAnswer) {
  Lines(2);
  zpxSetObjectInt(form, 7, 29, 2);
  log.Answer = [](void*, ZPX_FORMSERVFUNCDATA* d) {
    if (d->Event == ZPX_FORMSERV_TABLEBUTTON) d->ButtonResult = 1;
  };
  // Calling the handler directly does not depend on the button being enabled. With two lines and a
  // minimum of two, nothing is deleted and the model is not even asked.
  Show([&](THelperObjectForm*) { Frame()->DelButtonClick(); });
  EXPECT_EQ(zpxGetObjectInt(form, 7, 23), 2);
  EXPECT_TRUE(TableCalls().empty());

  zpxSetObjectInt(form, 7, 29, 0);
  Show([&](THelperObjectForm*) {
    Frame()->SelectLine(1);
    MouseClick(Frame()->DelButton);
  });
  EXPECT_EQ(Column1(), (std::vector<std::string>{"line0"}));
  EXPECT_EQ(TableCalls(), (std::vector<std::string>{"6/18", "8"}));
}

TEST_F(HelperFormGridFrameTest, UpDownAndRowClicksMoveAndReport) {
  Lines(3);
  int32_t afterDown = -1;
  std::vector<ZPX_FORMSERVFUNCDATA> clicks;
  Show([&](THelperObjectForm*) {
    QTableView* grid = Frame()->DrawGrid1;
    // Item views take mouse input on their viewport, and visualRect is in viewport coordinates, so
    // the click must go there and not to the grid.
    MouseClickAt(grid->viewport(), grid->visualRect(grid->model()->index(0, 0)).center());
    // Copied before the move buttons are pressed, so that only the row click's own events are
    // counted.
    for (const auto& r : log.Records)
      if (r.Event == ZPX_FORMSERV_CHANGED && r.CtrlId == 7) clicks.push_back(r);
    MouseClick(Frame()->DownButton);
    afterDown = Frame()->CurrentLine();
    MouseClick(Frame()->DownButton);
    MouseClick(Frame()->UpButton);
  });
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0].TableRow, 0);
  EXPECT_EQ(clicks[0].ButtonResult, 1);
  EXPECT_EQ(afterDown, 1);
  // From line0, line1, line2 with line0 current: down gives 1,0,2, down again 1,2,0, and up 1,0,2.
  // The current line follows the moved one, ending at index 1, and each move reports one event 8.
  EXPECT_EQ(Column1(), (std::vector<std::string>{"line1", "line0", "line2"}));
  EXPECT_EQ(TableCalls(), (std::vector<std::string>{"8", "8", "8"}));
  // The line index the description reads back is the current line.
  EXPECT_EQ(zpxGetObjectInt(form, 7, 0), 1);
}

TEST_F(HelperFormGridFrameTest, ButtonsAskTheModelAndFollowTheSettings) {
  Lines(2);
  zpxSetObjectInt(form, 7, 39, 1);  // the show button
  zpxSetObjectStrA(form, 7, 14, "Add a line");
  log.Answer = [](void*, ZPX_FORMSERVFUNCDATA* d) {
    if (d->Event == ZPX_FORMSERV_TABLEBUTTONENABLED && d->Button != 18) d->ButtonResult = 0;
  };
  // Each flag starts as the opposite of what is expected, so an action that did not run fails the
  // test.
  bool add = true, del = false, show = true, prop = false;
  QString hint;
  int delTop = 0, showTop = 0;
  Show([&](THelperObjectForm*) {
    THelperFormGridFrame* f = Frame();
    add = f->AddButton->isEnabled();
    del = f->DelButton->isEnabled();
    show = f->ShowButton->isEnabled();
    prop = f->PropButton->isEnabled();
    hint = f->AddButton->toolTip();
    delTop = f->DelButton->y();
    showTop = f->ShowButton->y();
  });
  EXPECT_FALSE(add);
  EXPECT_TRUE(del);
  EXPECT_FALSE(show);
  EXPECT_TRUE(prop);
  EXPECT_EQ(hint, "Add a line");
  // The delete button starts 34 pixels below the top of the show button, so a show button at 29
  // puts it at 63.
  EXPECT_EQ(delTop, showTop + 24 + 5 + 5);
  std::vector<int32_t> asked;
  for (const auto& r : log.Records)
    if (r.Event == ZPX_FORMSERV_TABLEBUTTONENABLED) asked.push_back(r.Button);
  // Guards the iterator range below. Only the first three questions are compared, as the buttons
  // may be asked about again while the form is open.
  ASSERT_GE(asked.size(), 3u);
  EXPECT_EQ(std::vector<int32_t>(asked.begin(), asked.begin() + 3), (std::vector<int32_t>{14, 18, 39}));
}

TEST_F(HelperFormGridFrameTest, ModelDrawnCellsAndCaptions) {
  Lines(1);
  zpxFORMTBLSetHeaderA(form, 7, 2, "Drawn", 2 + 16 + 32, 80);
  zpxFORMTBLSetStrA(form, 7, 0, 2, "cell");
  std::vector<ZPX_FORMSERVFUNCDATA> draws;
  std::vector<std::string> texts;
  log.Answer = [&](void*, ZPX_FORMSERVFUNCDATA* d) {
    if (d->Event != ZPX_FORMSERV_DRAW) return;
    // The record copy keeps just the text pointers, which is why the text itself goes into texts
    // at the same index.
    draws.push_back(*d);
    texts.push_back(d->CellValueA);  // the texts live while the event runs
    EXPECT_EQ(QString::fromUtf8(d->CellValueA), QString::fromUtf16(d->CellValueW));
    d->DefaultTableDraw = d->TableRow < 0 ? 1 : 0;
  };
  Show([&](THelperObjectForm* w) { w->grab(); });  // paints the grid
  // A cell or caption may be painted more than once, so the loop searches for one of each instead
  // of counting.
  ASSERT_GE(draws.size(), 2u);
  bool cellSeen = false, captionSeen = false;
  for (size_t i = 0; i < draws.size(); ++i) {
    EXPECT_NE(draws[i].dc, nullptr);
    EXPECT_EQ(draws[i].ColId, 2);
    // ColId is the id given to the header call, while TableCol is the position from zero: column 2
    // sits at position 1. A caption has TableRow -1.
    EXPECT_EQ(draws[i].TableCol, 1);
    EXPECT_EQ(draws[i].CellAlignment, draws[i].TableRow < 0 ? 0 : 2);
    if (draws[i].TableRow == 0 && texts[i] == "cell") cellSeen = true;
    if (draws[i].TableRow == -1 && texts[i] == "Drawn") captionSeen = true;
  }
  EXPECT_TRUE(cellSeen);
  EXPECT_TRUE(captionSeen);
}

TEST_F(HelperFormGridFrameTest, HeaderRowHiddenAndEmptyTable) {
  zpxSetObjectInt(form, 7, 21, 30);
  zpxSetObjectInt(form, 7, 22, 20);
  zpxSetObjectInt(form, 7, 19, 0);
  zpxSetObjectStrA(form, 7, 25, "empty");
  QString emptyText;
  int32_t emptyLine = 0, emptyIndex = 0;
  int first = 0, second = 0;
  bool headerShown = true;
  Show([&](THelperObjectForm*) {
    emptyText = Frame()->Label1->text();
    emptyLine = Frame()->CurrentLine();
    emptyIndex = zpxGetObjectInt(form, 7, 0);
    Lines(2);  // the open frame is rebuilt with the new lines
    // The vertical header's section sizes are the row heights: the first line gets the 30 set
    // through 21, the second the 20 set through 22.
    QHeaderView* rows = Frame()->DrawGrid1->verticalHeader();
    first = rows->sectionSize(0);
    second = rows->sectionSize(1);
    headerShown = !Frame()->DrawGrid1->horizontalHeader()->isHidden();
  });
  EXPECT_EQ(emptyText, "empty");
  EXPECT_EQ(emptyLine, -1);
  EXPECT_EQ(emptyIndex, -1);
  EXPECT_EQ(first, 30);
  EXPECT_EQ(second, 20);
  EXPECT_FALSE(headerShown);
}

TEST_F(HelperFormGridFrameTest, CancelRestoresTheLinesAndHeldUpdatesWait) {
  Lines(3);
  log.Answer = [](void*, ZPX_FORMSERVFUNCDATA* d) {
    if (d->Event == ZPX_FORMSERV_TABLEBUTTON) d->ButtonResult = 1;
  };
  int rowsWhileHeld = -1, rowsAfterRelease = -1;
  Show(
      [&](THelperObjectForm*) {
        Frame()->SelectLine(0);
        MouseClick(Frame()->DelButton);
        zpxSetObjectInt(form, 7, 40, 1);
        // Two lines remain after the delete, so writing index 4 makes five. The grid still shows
        // two until 40 goes back to 0, and Cancel then undoes both the delete and this write.
        zpxFORMTBLSetStrA(form, 7, 4, 1, "more");
        rowsWhileHeld = Frame()->DrawGrid1->verticalHeader()->count();
        zpxSetObjectInt(form, 7, 40, 0);
        rowsAfterRelease = Frame()->DrawGrid1->verticalHeader()->count();
      },
      false);
  EXPECT_EQ(rowsWhileHeld, 2);
  EXPECT_EQ(rowsAfterRelease, 5);
  EXPECT_EQ(Column1(), (std::vector<std::string>{"line0", "line1", "line2"}));
}

TEST_F(HelperFormGridFrameTest, TenThousandLinesOpenAndScrollWithoutAWidgetPerCell) {
  const int n = 10000;
  for (int i = 0; i < n; ++i) {
    zpxFORMTBLSetInt(form, 7, i, 1, i);
    zpxFORMTBLSetStrA(form, 7, i, 2, "value");
  }
  zpxFORMTBLSetHeaderA(form, 7, 2, "Value", 0, 0);  // fitted to 10,000 texts
  int widgets = 0, lastVisible = -1;
  Show([&](THelperObjectForm* w) {
    QTableView* grid = Frame()->DrawGrid1;
    // Counts all descendants of the form; one widget per cell would give at least 20,000.
    widgets = int(w->findChildren<QWidget*>().size());
    grid->setFocus();
    PressKey(grid, Qt::Key_End, Qt::ControlModifier);
    grid->grab();
    // rowAt gives -1 below the last row, so this also shows that the final line reaches the bottom
    // of the view.
    lastVisible = grid->rowAt(grid->viewport()->height() - 2);
  });
  EXPECT_LT(widgets, 200);
  EXPECT_EQ(lastVisible, n - 1);
  EXPECT_EQ(zpxGetObjectInt(form, 7, 0), n - 1);
}

TEST(FormHelperButtonsFrameTest, PlacementOfTheRow) {
  const struct {
    int32_t Count, Client, Width, Gap;
    int32_t ExpectedWidth;
    std::vector<int32_t> Lefts;
  } cases[] = {
      {5, 300, -1, 10, 52, {0, 62, 124, 186, 248}},
      {3, 300, 200, 0, 200, {0, 50, 100}},  // a fixed width may overlap
      {1, 300, 50, 10, 300, {0}},
      {2, 10, -1, 30, 5, {0, 5}},  // a negative automatic width: the client shared out
      {0, 300, -1, 0, 0, {}},
  };
  // Automatic width shares out what the gaps leave: (300 - 4 * 10) / 5 = 52, a step of 62. A fixed
  // 200 spreads the lefts over 300 - 200, a step of 50. A single button fills the client whatever
  // its width, and (10 - 30) / 2 is negative, so 10 / 2 = 5 is used.
  for (const auto& c : cases) {
    const TButtonRowPlacement p = PlaceButtonRow(c.Count, c.Client, c.Width, c.Gap);
    EXPECT_EQ(p.Width, c.ExpectedWidth) << c.Count << " " << c.Client;
    EXPECT_EQ(p.Lefts, c.Lefts) << c.Count << " " << c.Client;
  }
}

TEST_F(HelperFormGridFrameTest, ButtonRowReportsTheButtonPressed) {
  zpxFORMAddEditA(form, 0, 9, ZPX_FORMCTRL_BUTTONS, "", 0);
  // An empty line in the middle still makes a button, but the newline at the end adds none: three
  // captions, the second blank.
  zpxSetObjectStrA(form, 9, 0, "a\n\nb\n");
  std::vector<QString> captions;
  size_t afterNewValue = 0;
  bool enabledAfterDisable = true;
  Show([&](THelperObjectForm*) {
    auto* view = dynamic_cast<TFormInputControls*>(HelperObjectAs<TFormHelper>(form, hocForm)->FindInput(9)->View);
    auto* row = dynamic_cast<TFormHelperButtonsFrame*>(view->Main);
    for (QPushButton* b : row->Buttons) captions.push_back(b->text());
    MouseClick(row->Buttons[1]);
    zpxSetObjectInt(form, 9, 7, 0);
    enabledAfterDisable = row->Buttons[0]->isEnabled();
    // New captions rebuild the list inside the same frame, so row stays usable but the buttons
    // must be read from it again.
    zpxSetObjectStrA(form, 9, 0, "x\ny\nz\nw");
    afterNewValue = row->Buttons.size();
    // QRect::right() is left + width - 1, hence the + 1 to compare with the last button's outer
    // edge.
    EXPECT_EQ(row->Buttons.back()->x() + row->Buttons.back()->width(), row->contentsRect().right() + 1);
  });
  EXPECT_EQ(captions, (std::vector<QString>{"a", "", "b"}));
  const auto pressed = std::find_if(log.Records.begin(), log.Records.end(),
                                    [](const ZPX_FORMSERVFUNCDATA& r) { return r.Event == ZPX_FORMSERV_BUTTON; });
  // Stops here if no button event was logged, since pressed could not be dereferenced. Button
  // counts from zero, so the middle one reports 1.
  ASSERT_NE(pressed, log.Records.end());
  EXPECT_EQ(pressed->CtrlId, 9);
  EXPECT_EQ(pressed->Button, 1);
  EXPECT_FALSE(enabledAfterDisable);
  EXPECT_EQ(afterNewValue, 4u);
}

}  // namespace
