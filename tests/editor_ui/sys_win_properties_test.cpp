// The properties commands of the scheme window: the dialog that fits the
// selection, the subsystem's own properties with editing forbidden, and the
// objects a dialog asks the window to show.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <QMouseEvent>
#include <QToolButton>
#include <QTreeWidget>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../editor/editor_test_scheme.h"
#include "connections/bus.h"
#include "connections/conn_end_points.h"
#include "connections/ui/bus_prop_form.h"
#include "editor/scheme_window_host.h"
#include "editor/ui/scheme_window_hosts.h"
#include "editor/ui/group_edit_form.h"
#include "editor/ui/sys_win_form.h"
#include "execution/model_block.h"
#include "execution/ui/dll_block_prop_form.h"
#include "foundation/hex_data.h"
#include "interface_texts/message_boxes.h"
#include "scheme/input_block.h"
#include "scheme/subsystem_window_hooks.h"
#include "scheme/ui/input_block_prop_form.h"
#include "scheme/ui/macro_block_prop_form.h"
#include "variables/builtin_var_kinds.h"
#include "variables/struct_var.h"
#include "variables/var.h"
#include "variables/var_factory.h"
#include "tests/common/sys_win_form_peer.h"

namespace {

// The presenter is a plain function that cannot capture anything, so the recorded texts live in a
// static list shared by all tests of the fixture. SetUp empties it.
std::vector<QString>& PropertyBoxes() {
  static std::vector<QString> boxes;
  return boxes;
}

// Stands in for the message box, so that a question does not stop the test waiting for a user. It
// keeps the text and answers 7, which means "No".
int RecordPropertyBox(const QString& text, const QString&, int) {
  PropertyBoxes().push_back(text);
  return 7;
}

// An object id as the dialogs list it: its four bytes, lowest first.
std::string HexId(uint32_t id) { return BytesToHexText(&id, 4); }

// Notes the modal dialog that opens next and closes it with `result`
// (it keeps looking for a while, but only while the catcher lives: a look
// left over would close a dialog another test opens).
class TModalDialogCatcher {
 public:
  // Create the catcher before the command that opens the dialog. The command does not return while
  // the modal dialog is open, so the look must already be queued and runs inside the dialog's own
  // event loop.
  explicit TModalDialogCatcher(int result = 2) : state_(std::make_shared<TState>()) {
    state_->Result = result;
    Arm(state_);
  }
  // Just marks the state as gone. A look still queued shares ownership of the state, so it can
  // read the mark after the catcher has been destroyed and then stops.
  ~TModalDialogCatcher() { state_->Gone = true; }
  TModalDialogCatcher(const TModalDialogCatcher&) = delete;
  TModalDialogCatcher& operator=(const TModalDialogCatcher&) = delete;
  // "subsystem", "input", "group edit", "other", or empty when no dialog opened (the
  // dialog itself is gone once the command ends).
  std::string Seen() const { return state_->Seen; }

 private:
  struct TState {
    int Result = 2;
    int Polls = 0;
    bool Gone = false;
    std::string Seen;
  };
  // Queues one look with a zero timer, which runs on the next pass of whichever event loop is
  // active. A look that finds no dialog queues the next one.
  static void Arm(std::shared_ptr<TState> state) {
    QTimer::singleShot(0, [state] {
      if (state->Gone) return;
      if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        // The kind is written down before the dialog is closed, since the dialog may be destroyed
        // once the command goes on.
        state->Seen = dynamic_cast<TMacroBlockPropForm*>(dialog)    ? "subsystem"
                      : dynamic_cast<TInputBlockPropForm*>(dialog) ? "input"
                      : dynamic_cast<TGroupEditForm*>(dialog)      ? "group edit"
                                                                   : "other";
        dialog->done(state->Result);
        return;
      }
      // The counter goes up before it is compared, so the twentieth look is the last: it makes
      // Polls 20 and arms no further one.
      if (++state->Polls < 20) Arm(state);
    });
  }
  std::shared_ptr<TState> state_;
};

class SysWinProperties : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallSchemeWindowHosts();
    SetMessageBoxPresenter(&RecordPropertyBox);
    PropertyBoxes().clear();
    root = new TMacroBlock(nullptr, "root", false);
    SetEditorTestWorkspace(root, 1200, 900);
    root->WinWidth = 600;
    root->WinHeight = 400;
    a = AddEditorTestBlock(root, "A", 100, 100);
    sub = new TMacroBlock(root, "S", false);
    sub->X = 300;
    sub->Y = 100;
    SetEditorTestWorkspace(sub, 1200, 900);
    sub->WinWidth = 600;
    sub->WinHeight = 400;
    // X and Y lie inside the nested subsystem and not in the root, which lets the tests ask for
    // objects whose window is not open yet.
    x = AddEditorTestBlock(sub, "X", 700, 600);
    y = AddEditorTestBlock(sub, "Y", 800, 650);
    line = AddEditorTestLine(root, {{100, 300}, {300, 300}});
    // The tests name objects by their ids, so each of them must have one before the first HexId
    // call.
    for (TBlock* block : {a, x, y, static_cast<TBlock*>(sub)}) block->EnsureId();
    line->EnsureId();
    root->ShowWindow();
    QApplication::processEvents();
    window = root->Window;
    ASSERT_NE(window, nullptr);
  }
  void TearDown() override {
    delete root;
    InstallSubsystemWindowHooks(nullptr);
    SetMessageBoxPresenter(nullptr);
  }

  TFakeEngineHost engine;
  TMacroBlock* root = nullptr;
  TMacroBlock* sub = nullptr;
  TBlock* a = nullptr;
  TBlock* x = nullptr;
  TBlock* y = nullptr;
  TPlainConnection* line = nullptr;
  TSysWinForm* window = nullptr;
};

TEST_F(SysWinProperties, ListedObjectsAreShownOnlyWhenTheyLieInOneSubsystem) {
  struct Case {
    const char* what;
    std::string ids;
    bool wholeScheme, blocks, connections;
    bool shown;
  };
  const std::string ax = HexId(a->Id) + "," + HexId(x->Id);
  // The ids are read lowest byte first, as HexId writes them: id 1 is "01000000", and "7FFFFFF0"
  // asks for 0xF0FFFF7F, which no object here has. The first case is the single one expected to
  // succeed.
  const std::vector<Case> cases = {
      {"two blocks of another subsystem", HexId(x->Id) + "," + HexId(y->Id), true, true, true, true},
      {"spread over two subsystems", ax, true, true, true, false},
      {"another subsystem, this window's only", HexId(x->Id), false, true, true, false},
      {"blocks not to be shown", HexId(x->Id), true, false, true, false},
      {"not eight digits", "123", true, true, true, false},
      {"not hexadecimal", "0000000G", true, true, true, false},
      {"no such object", "7FFFFFF0", true, true, true, false},
      {"empty", "", true, true, true, false},
  };
  for (const Case& c : cases) {
    // Clears the selection in the nested subsystem as well, where X and Y live; otherwise the
    // marks of the successful first case would still be there in the following ones.
    root->DeselectAllTree();
    EXPECT_EQ(window->ShowObjectsById(c.ids, c.wholeScheme, c.blocks, c.connections), c.shown)
        << c.what;
    EXPECT_EQ(x->Selected == 1, c.shown) << c.what;
    EXPECT_EQ(y->Selected == 1, c.shown) << c.what;
    // A must stay unselected also in the case that names A and X together: a refused list selects
    // nothing, not even the part that lies in this window.
    EXPECT_NE(a->Selected, 1) << c.what;
  }
  // The subsystem holding them got its window with exactly them selected.
  ASSERT_NE(sub->Window, nullptr);
  EXPECT_FALSE(sub->Window->State().SelectionFrame.IsEmpty());
  // A plain connection counts only when connections may be shown.
  root->DeselectAllTree();
  // The connection lies in the window's own subsystem, so wholeScheme can stay false and the last
  // argument alone decides.
  EXPECT_FALSE(window->ShowObjectsById(HexId(line->Id), false, true, false));
  EXPECT_TRUE(window->ShowObjectsById(HexId(line->Id), false, true, true));
  EXPECT_EQ(line->Selected, 1);
}

TEST_F(SysWinProperties, InTheCalculationModeNothingIsShown) {
  engine.InCalcMode = true;
  // A lies in this very window and both kinds may be shown, so nothing but the calculation mode
  // stands in the way.
  EXPECT_FALSE(window->ShowObjectsById(HexId(a->Id), false, true, true));
  EXPECT_NE(a->Selected, 1);
}

TEST_F(SysWinProperties, PropertiesOpenTheDialogOfTheSelectedBlocksKind) {
  auto* input = new TInputBlock(root, "In");
  input->X = 500;
  input->Y = 500;
  struct Case {
    const char* what;
    TBlock* block;
    bool withLine;
    const char* dialog;  // null: none
  };
  const std::vector<Case> cases = {
      {"a subsystem", sub, false, "subsystem"},
      {"an input", input, false, "input"},
      {"a plain block", a, false, nullptr},
      {"a block and a connection (group edit)", a, true, "group edit"},
  };
  for (const Case& c : cases) {
    root->DeselectAll();
    c.block->SetSelected(1);
    // Passing 1 selects the connection and 2 leaves it out. Together with a selected block it
    // makes a mixed selection, which opens the group dialog in place of the block's own.
    line->SetSelected(c.withLine ? 1 : 2);
    window->UpdateControls(false);
    // The dialog of the case before left the window in mode 5, so each case starts again from mode
    // 0.
    SysWinState(*window).MouseMode = 0;
    TModalDialogCatcher catcher;
    window->Widgets().M_Properties1->trigger();
    QApplication::processEvents();
    EXPECT_EQ(catcher.Seen(), c.dialog ? c.dialog : "") << c.what;
    // A dialog command leaves the window in the transient mode.
    if (c.dialog || c.withLine) {
      EXPECT_EQ(window->State().MouseMode, 5) << c.what;
    }
    // Thirty passes outnumber the twenty looks of the catcher, so a case that opens no dialog uses
    // them up before the next one starts.
    for (int i = 0; i < 30; ++i) QApplication::processEvents();
  }
}

// A connection selected by a click shows its point markers and, as the
// only selected object, its middle handle; deselected, the picture is as
// before.
TEST_F(SysWinProperties, ASelectedConnectionShowsItsPointAndHandleMarks) {
  root->DeselectAll();
  window->UpdateControls(false);
  window->Refresh(true);
  QWidget* box = window->Widgets().ScrollBox1->viewport();
  const auto click = [box](QPoint at) {
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      const Qt::MouseButtons held = type == QEvent::MouseButtonRelease
                                        ? Qt::MouseButtons()
                                        : Qt::MouseButtons(Qt::LeftButton);
      QMouseEvent event(type, QPointF(at), QPointF(box->mapToGlobal(at)), Qt::LeftButton, held,
                        Qt::NoModifier);
      QApplication::sendEvent(box, &event);
    }
  };
  // A deep copy taken before anything is selected; later painting into the window's picture cannot
  // change it.
  const QImage before = window->View().Screen.copy();
  // The line runs from (100, 300) to (300, 300); the marks lie a few units
  // off it, where the line itself leaves the picture white.
  const auto changed = [&](QPoint at) {
    const QImage now = window->View().Screen;
    for (int dy = -4; dy <= 4; ++dy)
      if (dy < -1 || dy > 1)
        for (int dx = -4; dx <= 4; ++dx)
          if (now.pixel(at + QPoint(dx, dy)) != before.pixel(at + QPoint(dx, dy))) return true;
    return false;
  };
  // On the line, but 50 units away from both the first point and the middle, so the click meets
  // the line itself and not a place where a mark will appear.
  click(QPoint(150, 300));
  ASSERT_EQ(line->Selected, 1);
  EXPECT_TRUE(changed(QPoint(100, 300))) << "the first point's marker";
  EXPECT_TRUE(changed(QPoint(300, 300))) << "the last point's marker";
  EXPECT_TRUE(changed(QPoint(200, 300))) << "the middle handle";
  click(QPoint(500, 40));
  EXPECT_NE(line->Selected, 1);
  // The whole picture is compared, so a remnant of any mark would be noticed, not just one near
  // the three points.
  EXPECT_EQ(window->View().Screen, before);
}

// A real double click on a block of a kind with a dialog (press, release,
// double click, release on the paint box) opens that kind's dialog; on a
// block of no such kind nothing opens.
TEST_F(SysWinProperties, ADoubleClickOnOneBlockOpensItsKindsDialog) {
  auto* input = new TInputBlock(root, "In");
  input->X = 450;
  input->Y = 200;
  input->PlaceNameLabel();
  // The block was added directly to the root, so the window has to be told before it is drawn and
  // clicked.
  window->ObjectsChanged();
  window->Refresh(true);
  QWidget* box = window->Widgets().ScrollBox1->viewport();
  const auto send = [box](QEvent::Type type, QPoint at) {
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::MouseButtons() : Qt::MouseButtons(Qt::LeftButton);
    QMouseEvent event(type, QPointF(at), QPointF(box->mapToGlobal(at)), Qt::LeftButton, held,
                      Qt::NoModifier);
    QApplication::sendEvent(box, &event);
  };
  struct Case {
    const char* what;
    TBlock* block;
    const char* dialog;  // empty: none
  };
  const Case cases[] = {
      {"an input", input, "input"},
      {"a plain block", a, ""},
  };
  for (const Case& c : cases) {
    root->DeselectAll();
    window->UpdateControls(false);
    SysWinState(*window).MouseMode = 0;
    const TERect r = c.block->GetDrawRect(0, 0, root->Zoom, false, false, false);
    const QPoint at(r.Left + r.Width / 2 - window->View().ScrollX,
                    r.Top + r.Height / 2 - window->View().ScrollY);
    // Made before the clicks, because the double click opens a modal dialog and comes back only
    // after that dialog has been closed.
    TModalDialogCatcher catcher;
    send(QEvent::MouseButtonPress, at);
    send(QEvent::MouseButtonRelease, at);
    send(QEvent::MouseButtonDblClick, at);
    send(QEvent::MouseButtonRelease, at);
    for (int i = 0; i < 30; ++i) QApplication::processEvents();
    EXPECT_EQ(catcher.Seen(), c.dialog) << c.what;
    // The press selects the block whether or not its kind has a dialog.
    EXPECT_EQ(c.block->Selected, 1) << c.what;
  }
}

TEST_F(SysWinProperties, ABusDialogsShowRequestSelectsTheBlocksInTheirOwnWindow) {
  auto* bus = new TBus(root);
  bus->EnsureId();
  root->DeselectAll();
  bus->SetSelected(1);
  window->UpdateControls(false);
  // The dialog asks once to show X and Y, then is closed.
  int openings = 0, polls = 0;
  // Held in a std::function so that it can queue itself again by name. It refers to local
  // variables, which is possible because trigger() does not return until the dialogs are closed.
  std::function<void()> answer = [&] {
    auto* dialog = dynamic_cast<TBusPropForm*>(QApplication::activeModalWidget());
    if (!dialog) {
      // Looks again every 5 ms and gives up after about 400 tries, some two seconds, so a dialog
      // that does not appear ends in a failed check.
      if (++polls < 400) QTimer::singleShot(5, answer);
      return;
    }
    if (++openings == 1) {
      dialog->ShowIdText = HexId(x->Id) + "," + HexId(y->Id);
      dialog->ShowBlock = true;
      dialog->ShowConnection = false;
      // Closing with 6 hands the request to the command, which shows the listed blocks and then
      // opens the dialog a second time. That second one is closed with 2, so two openings are
      // expected.
      dialog->done(6);
    } else {
      dialog->done(2);
      return;
    }
    QTimer::singleShot(5, answer);
  };
  QTimer::singleShot(0, answer);
  window->Widgets().M_Properties1->trigger();
  EXPECT_EQ(openings, 2);
  // The blocks lie in the nested subsystem, so the request must have opened its window; the window
  // with the bus keeps its own.
  ASSERT_NE(sub->Window, nullptr);
  EXPECT_EQ(x->Selected, 1);
  EXPECT_EQ(y->Selected, 1);
  EXPECT_EQ(window->State().MouseMode, 5);
}

// The connections page of a subsystem's and of a model block's dialog
// lists the links of the chosen variable as the connection describes them,
// and its show button selects that connection in the scheme window.
TEST_F(SysWinProperties, AConnectionsPageShowsTheChosenLinkInTheWindow) {
  // The variable kinds must be registered before NewVarOfType can make a variable of type 'D'.
  RegisterBuiltInVarKinds();
  auto* model = new TDllBlock(root, "M");
  model->X = 500;
  model->Y = 300;
  for (TBlock* target : {static_cast<TBlock*>(sub), static_cast<TBlock*>(model)}) {
    SCOPED_TRACE(target->NameUtf8());
    auto* vars = new TStructVar();
    TVar* var = NewVarOfType('D', "", nullptr, false);
    var->Name.SetUtf8("u");
    var->DirLetter = 'i';
    vars->AppendField(var);
    // The two kinds of target take their variables differently: the subsystem's old structure is
    // deleted and replaced by hand, the model block is given the new one through SetVarStruct.
    if (target == sub) {
      delete sub->VarStruct;
      sub->VarStruct = vars;
    } else {
      model->SetVarStruct(vars, nullptr, nullptr, true);
    }
    // A.y feeds u of the target.
    auto* link = new TPlainConnection(root);
    auto from = std::make_unique<TConnBlockPoint>(0, 0, "A", "y");
    from->Block = a;
    auto to = std::make_unique<TConnBlockPoint>(0, 0, target->NameUtf8(), "u");
    to->Flags |= cpfInput;
    to->Block = target;
    // The plain pointer is taken before the point is moved into the connection, because the
    // unique_ptr is empty afterwards and the target's list entry needs this end.
    TConnPoint* end = to.get();
    link->AddPoint(std::move(from));
    link->AddPoint(std::move(to));
    target->AddConnListEntry(link, true, end);

    root->DeselectAll();
    target->SetSelected(1);
    window->UpdateControls(false);
    SysWinState(*window).MouseMode = 0;
    std::vector<std::string> listed;
    int openings = 0, polls = 0;
    std::function<void()> answer = [&] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!dialog) {
        if (++polls < 400) QTimer::singleShot(5, answer);
        return;
      }
      if (++openings > 1) {
        dialog->done(2);
        return;
      }
      QTreeWidget* tree = nullptr;
      QListWidget* list = nullptr;
      QToolButton* showConn = nullptr;
      // The two dialogs are separate classes that have controls of the same names, so the controls
      // are collected first and the steps below serve both.
      if (auto* form = dynamic_cast<TMacroBlockPropForm*>(dialog)) {
        tree = form->TreeView1;
        list = form->ListBox1;
        showConn = form->SB_ShowConn;
      } else if (auto* form = dynamic_cast<TDllBlockPropForm*>(dialog)) {
        tree = form->TreeView1;
        list = form->ListBox1;
        showConn = form->SB_ShowConn;
      }
      // Closes the dialog when there is nothing to choose. Otherwise it would stay open and
      // trigger() would not return; the test fails on the counts afterwards.
      if (!tree || tree->topLevelItemCount() == 0) {
        dialog->done(2);
        return;
      }
      // Choosing the variable fills the list of its links, so the rows are read after this line
      // and the first is then chosen for the show button.
      tree->setCurrentItem(tree->topLevelItem(0));
      for (int i = 0; i < list->count(); ++i) listed.push_back(list->item(i)->text().toStdString());
      list->setCurrentRow(0);
      showConn->click();
      QTimer::singleShot(5, answer);
    };
    QTimer::singleShot(0, answer);
    window->Widgets().M_Properties1->trigger();
    // The show button ends the first dialog and the command opens it again after showing the
    // connection; the second one is closed with 2.
    EXPECT_EQ(openings, 2);
    EXPECT_EQ(listed, std::vector<std::string>{"A:y -> u"});
    EXPECT_EQ(link->Selected, 1) << "the connection is shown";
    EXPECT_NE(target->Selected, 1) << "the connection alone";
    // The target's list still refers to the connection, so it is emptied before the connection is
    // deleted. This also leaves no entry behind for the deletion of the root.
    target->ConnList.Clear();
    delete link;
    for (int i = 0; i < 30; ++i) QApplication::processEvents();
  }
}

TEST_F(SysWinProperties, SubsystemPropertiesWithEditingForbiddenAskFirst) {
  root->EditorFlags |= efNoEdit;
  window->UpdateControls(false);
  ASSERT_FALSE(window->State().Editable);
  TModalDialogCatcher catcher;
  window->Widgets().M_EditorProperties1->trigger();
  QApplication::processEvents();
  // One question and no more; the check also guards the access to the first text below.
  ASSERT_EQ(PropertyBoxes().size(), 1u);
  EXPECT_TRUE(PropertyBoxes()[0].startsWith(QStringLiteral("Редактирование подсистемы сейчас запрещено")));
  // "No": the dialog stays closed.
  EXPECT_EQ(catcher.Seen(), "");
}

}  // namespace
