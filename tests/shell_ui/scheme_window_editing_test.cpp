// Editing in a scheme window of the program, as the user meets it: undo and
// redo of a move, a deletion and a new connection show the scheme as it now
// is (drawn where it changed, not stale), and the editing and run keys
// typed in the focused scheme window do what the menus say.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "../editor/editor_test_scheme.h"
#include "connections/conn_end_points.h"
#include "connections/conn_line.h"
#include "connections/plain_connection.h"
#include "editor/scheme_spatial_index.h"
#include "editor/sys_undo_holder.h"
#include "editor/ui/scheme_window_hosts.h"
#include "editor/ui/sys_win_form.h"
#include "execution/engine_host.h"
#include "execution/model_block.h"
#include "execution/ui/dll_block_prop_form.h"
#include "foundation/selection_frames.h"
#include "foundation/program_folders.h"
#include "foundation/shell_services.h"
#include "interface_texts/message_boxes.h"
#include "pictures/graph_box.h"
#include "pictures/graph_container.h"
#include "pictures/graph_text.h"
#include "service_api/zpx_model_api.h"
#include "scheme/macro_block.h"
#include "scheme/subsystem_window_hooks.h"
#include "shell/program_globals.h"
#include "shell/program_options.h"
#include "shell/ui/main_form.h"
#include "shell/ui/program_hosts_ui.h"
#include "variables/var.h"
#include "variables/var_factory.h"

namespace {

const QRgb kWindowEditWhite = qRgb(255, 255, 255);

int gWindowEditAnswer = 6;
QStringList gWindowEditBoxes;
int AnswerWindowEditBox(const QString& text, const QString&, int) {
  gWindowEditBoxes << text;
  return gWindowEditAnswer;
}

void AddWindowEditVar(TBlock* block, const char* name, char dir) {
  TVar* v = NewVarOfType('D', "", nullptr, false);
  v->Name.SetUtf8(name);
  v->SetDirLetter(uint8_t(dir));
  block->AddVar(v);
}

// A model block as the program makes them (its model is not loaded).
TBlock* AddWindowEditBlock(TMacroBlock* parent, const char* name, int32_t x, int32_t y) {
  auto* block = new TDllBlock(parent, name);
  block->X = x;
  block->Y = y;
  block->PlaceNameLabel();
  return block;
}

class SchemeWindowEditing : public ::testing::Test {
 protected:
  void SetUp() override {
    // A test that closed its main window leaves the program closing: this
    // one starts with a program that runs.
    ProgramClosing = false;
    // The questions these tests answer are asked in boxes.
    NoMessageBoxes = 0;
    ProgramOptions.SilentSave = false;
    ProgramOptions.EnableEdit = true;
    ProgramOptions.EnableCalc = true;
    ProgramOptions.EnableStart = true;
    ProgramOptions.RunInterface = true;
    gWindowEditAnswer = 6;
    gWindowEditBoxes.clear();
    InstallProgramHosts();
    form = std::make_unique<TMainForm>();
    // After the main window, which installs its own boxes.
    SetMessageBoxPresenter(&AnswerWindowEditBox);
    InstallSchemeWindowHosts();
    form->FileCommands().NewScheme(false, 0);
    root = form->State().SchemeRoot;
    ASSERT_NE(root, nullptr);
    SetEditorTestWorkspace(root, 800, 600);
    root->WinLeft = 10;
    root->WinTop = 10;
    root->WinWidth = 700;
    root->WinHeight = 500;
    a = AddWindowEditBlock(root, "A", 100, 100);
    b = AddWindowEditBlock(root, "B", 300, 100);
    AddWindowEditVar(a, "y", 'O');
    AddWindowEditVar(b, "u", 'I');
    SysUndoHolder().SetSize(50);
    form->show();
    root->ShowWindow();
    QApplication::processEvents();
    window = root->Window;
    ASSERT_NE(window, nullptr);
    window->activateWindow();
    window->Widgets().ScrollBox1->setFocus();
    window->Refresh(true);
    QApplication::processEvents();
    box = window->Widgets().ScrollBox1->viewport();
  }
  void TearDown() override {
    SysUndoHolder().Clear();
    SysUndoHolder().SetSize(0);
    form.reset();
    InstallSubsystemWindowHooks(nullptr);
    SetMessageBoxPresenter(nullptr);
    ProgramOptions = savedOptions;
    ProgramClosing = savedClosing;
    NoMessageBoxes = savedNoBoxes;
  }
  QPoint Centre(TBlock* block) {
    const TERect r = block->GetDrawRect(0, 0, root->Zoom, false, false, false);
    return QPoint(r.Left + r.Width / 2, r.Top + r.Height / 2);
  }
  void Mouse(QEvent::Type type, Qt::MouseButton button, QPoint at) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
    QMouseEvent event(type, QPointF(at), QPointF(box->mapToGlobal(at)), button, held, {});
    QApplication::sendEvent(box, &event);
  }
  void Click(QPoint at) {
    Mouse(QEvent::MouseButtonPress, Qt::LeftButton, at);
    Mouse(QEvent::MouseButtonRelease, Qt::LeftButton, at);
  }
  void Drag(QPoint from, QPoint to) {
    Mouse(QEvent::MouseButtonPress, Qt::LeftButton, from);
    Mouse(QEvent::MouseMove, Qt::LeftButton, (from + to) / 2);
    Mouse(QEvent::MouseMove, Qt::LeftButton, to);
    Mouse(QEvent::MouseButtonRelease, Qt::LeftButton, to);
  }
  // What the window shows, grabbed from the widget.
  QImage Shown() { return window->Widgets().PaintBox1->grab().toImage(); }
  // The picture a fresh paint of the whole window gives.
  QImage Fresh() {
    window->ObjectsChanged();
    window->Refresh(true);
    return Shown();
  }
  // A key typed in the window with the keyboard focus.
  void Type(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    ASSERT_EQ(focus->window(), window);
    QTest::keyClick(focus, key, modifiers);
    QApplication::processEvents();
  }
  // After an undo or redo: the window shows what a full paint shows, and
  // `mark`, a pixel far from the change that was altered on screen before
  // the step, was not drawn again (only the changed places were).
  void ExpectShownAsFresh(QPoint mark, const char* step) {
    SCOPED_TRACE(step);
    QImage shown = Shown();
    EXPECT_EQ(shown.pixel(mark), qRgb(255, 0, 0)) << "the whole window was drawn";
    const QImage fresh = Fresh();
    shown.setPixel(mark, fresh.pixel(mark));
    EXPECT_EQ(shown, fresh);
  }
  void MarkFarPixel(QPoint mark) {
    window->View().Screen.setPixel(mark, qRgb(255, 0, 0));
    window->Widgets().PaintBox1->update();
  }

  TProgramOptions savedOptions = ProgramOptions;
  bool savedClosing = ProgramClosing;
  uint8_t savedNoBoxes = NoMessageBoxes;
  std::unique_ptr<TMainForm> form;
  TMacroBlock* root = nullptr;
  TBlock* a = nullptr;
  TBlock* b = nullptr;
  TSysWinForm* window = nullptr;
  QWidget* box = nullptr;
};

// A model that gives its selected block a text rectangle (as a function
// source's setup does) leaves the selection's frame around the block as it
// is drawn now, not where the old picture was.
TEST_F(SchemeWindowEditing, ATextRectangleGivenByTheModelTakesTheSelectionFrameAlong) {
  auto* picture = new TGraphContainer();
  (new TGraphBox(picture))->Rect = TERect{0, 0, 120, 80};
  a->SetPicture(picture);
  window->Refresh(true);
  QApplication::processEvents();
  Click(Centre(a));
  ASSERT_EQ(a->Selected, 1);
  const TERect before = window->State().SelectionFrame;
  ASSERT_GE(before.Width, 100);
  ZPX_BLOCKTEXTRECTDATA data{};
  data.servSize = sizeof data;
  data.Exists = 1;
  data.TextA = "A long text in the rectangle";
  data.BorderFlag = 1;
  data.FillFlag = 1;
  data.Fill = 0xFFFFFF;
  ASSERT_EQ(zpxSetBlockTextRectParamsA(a, &data, nullptr, 1), 1);
  ASSERT_NE(a->SimpleDisp, nullptr);
  const TERect drawn = a->GetDrawRect(0, 0, root->Zoom, false, false, false);
  EXPECT_EQ(window->State().SelectionFrame.Width, drawn.Width);
  EXPECT_EQ(window->State().SelectionFrame.Height, drawn.Height);
  EXPECT_NE(window->State().SelectionFrame.Width, before.Width);
}

TEST_F(SchemeWindowEditing, UndoAndRedoOfAMoveShowTheBlockWhereItIsNow) {
  const QPoint oldPlace = Centre(a);
  const QRgb blockColour = Shown().pixel(oldPlace);
  ASSERT_NE(blockColour, kWindowEditWhite);
  Click(oldPlace);
  Drag(oldPlace, oldPlace + QPoint(0, 200));
  const QPoint newPlace = Centre(a);
  ASSERT_EQ(newPlace, oldPlace + QPoint(0, 200));
  EXPECT_EQ(Shown().pixel(oldPlace), kWindowEditWhite);
  EXPECT_EQ(Shown().pixel(newPlace), blockColour);
  const QPoint far(650, 400);
  MarkFarPixel(far);
  form->M_Undo1Click();
  EXPECT_EQ(Shown().pixel(oldPlace), blockColour);
  EXPECT_EQ(Shown().pixel(newPlace), kWindowEditWhite);
  ExpectShownAsFresh(far, "undo");
  MarkFarPixel(far);
  form->M_Redo1Click();
  EXPECT_EQ(Shown().pixel(oldPlace), kWindowEditWhite);
  EXPECT_EQ(Shown().pixel(newPlace), blockColour);
  ExpectShownAsFresh(far, "redo");
}

TEST_F(SchemeWindowEditing, UndoAndRedoOfADeletionAndOfANewConnectionRepaint) {
  const QPoint place = Centre(b);
  const QRgb blockColour = Shown().pixel(place);
  Click(place);
  window->Widgets().M_Del->trigger();
  ASSERT_EQ(root->FindBlockByName("B"), nullptr);
  EXPECT_EQ(Shown().pixel(place), kWindowEditWhite);
  const QPoint far(650, 400);
  MarkFarPixel(far);
  form->M_Undo1Click();
  b = root->FindBlockByName("B");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(Shown().pixel(place), blockColour);
  ExpectShownAsFresh(far, "undo of the deletion");
  MarkFarPixel(far);
  form->M_Redo1Click();
  EXPECT_EQ(Shown().pixel(place), kWindowEditWhite);
  ExpectShownAsFresh(far, "redo of the deletion");
  form->M_Undo1Click();
  b = root->FindBlockByName("B");
  ASSERT_NE(b, nullptr);

  // A connection drawn from A's output to B's input with the mouse.
  const TERect ra = a->GetDrawRect(0, 0, root->Zoom, false, false, false);
  Click(place + QPoint(0, 150));  // nothing selected
  {
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(ra.Right() - 2, ra.Top + ra.Height / 2),
                      QPointF(box->mapToGlobal(QPoint(ra.Right() - 2, ra.Top + ra.Height / 2))),
                      Qt::LeftButton, Qt::LeftButton, Qt::ControlModifier);
    QApplication::sendEvent(box, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, press.position(), press.globalPosition(),
                        Qt::LeftButton, Qt::NoButton, Qt::ControlModifier);
    QApplication::sendEvent(box, &release);
  }
  const auto choose = [this](const char* name) {
    for (QAction* item : window->Widgets().VarPopupMenu->actions())
      if (item->text() == QString::fromUtf8(name)) {
        window->Widgets().VarPopupMenu->hide();
        item->trigger();
        return true;
      }
    return false;
  };
  ASSERT_TRUE(choose("y"));
  Click(Centre(b));
  ASSERT_TRUE(choose("u"));
  ASSERT_NE(root->FirstConn, nullptr);
  const TERect rb = b->GetDrawRect(0, 0, root->Zoom, false, false, false);
  const QPoint onLine((ra.Right() + rb.Left) / 2, ra.Top + ra.Height / 2);
  const QRgb lineColour = Shown().pixel(onLine);
  ASSERT_NE(lineColour, kWindowEditWhite);
  MarkFarPixel(far);
  while (root->FirstConn && SysUndoHolder().CanUndo()) form->M_Undo1Click();
  EXPECT_EQ(Shown().pixel(onLine), kWindowEditWhite);
  ExpectShownAsFresh(far, "undo of the connection");
  MarkFarPixel(far);
  while (SysUndoHolder().CanRedo()) form->M_Redo1Click();
  ASSERT_NE(root->FirstConn, nullptr);
  EXPECT_EQ(Shown().pixel(onLine), lineColour);
  ExpectShownAsFresh(far, "redo of the connection");
}

// The index the window keeps takes in only what each edit changed: after
// every edit and every undo and redo through the program it answers as an
// index built afresh over the scheme (the same rectangles in the same list
// order, the same objects for every part of the field), and the window
// shows what a full paint shows. The edits that announce what they change
// leave the index unbuilt.
TEST_F(SchemeWindowEditing, TheIndexAfterEachEditAnswersAsOneBuiltAfresh) {
  b->Options |= boSizeable;
  TBlock* c = AddWindowEditBlock(root, "C", 100, 300);
  TBlock* d = AddWindowEditBlock(root, "D", 300, 300);
  AddWindowEditVar(c, "y", 'O');
  AddWindowEditVar(d, "u", 'I');
  window->ObjectsChanged();
  window->Refresh(true);
  const auto choose = [this](const char* name) {
    for (QAction* item : window->Widgets().VarPopupMenu->actions())
      if (item->text() == QString::fromUtf8(name)) {
        window->Widgets().VarPopupMenu->hide();
        item->trigger();
        return true;
      }
    return false;
  };
  // Ctrl and a click at the right edge of `from`, its output, a click on
  // `to`, its input.
  const auto connect = [&](TBlock* from, TBlock* to) {
    Click(QPoint(700, 550));  // nothing selected
    const TERect r = from->GetDrawRect(0, 0, root->Zoom, false, false, false);
    const QPoint at(r.Right() - 2, r.Top + r.Height / 2);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), QPointF(box->mapToGlobal(at)),
                      Qt::LeftButton, Qt::LeftButton, Qt::ControlModifier);
    QApplication::sendEvent(box, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, press.position(), press.globalPosition(),
                        Qt::LeftButton, Qt::NoButton, Qt::ControlModifier);
    QApplication::sendEvent(box, &release);
    ASSERT_TRUE(choose("y"));
    Click(Centre(to));
    ASSERT_TRUE(choose("u"));
  };
  const auto undo = [this] { form->M_Undo1Click(); };
  const auto redo = [this] { form->M_Redo1Click(); };
  const auto countConns = [this] {
    int n = 0;
    for (TConnection* x = root->FirstConn; x; x = x->Next) ++n;
    return n;
  };
  const struct {
    const char* step;
    std::function<void()> edit;
    bool announced;  // the index takes it in without a build
  } steps[] = {
      {"a connection drawn", [&] { connect(a, b); }, true},
      {"a second connection drawn", [&] { connect(c, d); }, true},
      {"the start block moved",
       [&] {
         Click(Centre(a));
         Drag(Centre(a), Centre(a) + QPoint(20, 60));
       },
       true},
      {"undo of the move", undo, true},
      {"redo of the move", redo, true},
      {"the end block resized",
       [&] {
         Click(Centre(b));
         ASSERT_TRUE(window->State().SelResizable);
         const TPoint grip = ResizeHandleCorners(window->State().SelectionFrame, 5)[3];
         const QPoint from(grip.x + 2, grip.y + 2);
         Mouse(QEvent::MouseButtonPress, Qt::LeftButton, from);
         Mouse(QEvent::MouseMove, Qt::LeftButton, from + QPoint(30, 0));
         Mouse(QEvent::MouseButtonRelease, Qt::LeftButton, from + QPoint(30, 0));
       },
       false},
      {"undo of the resize", undo, false},
      {"a copy pasted",
       [&] {
         window->Widgets().M_SelectAll1->trigger();
         window->Widgets().M_Copy1->trigger();
         window->Widgets().M_Paste1->trigger();
       },
       true},
      {"undo of the paste", undo, true},
      {"redo of the paste", redo, true},
      {"undo of the paste again", undo, true},
      {"the end block deleted",
       [&] {
         Click(QPoint(700, 550));
         Click(Centre(b));
         window->Widgets().M_Del->trigger();
       },
       true},
      {"undo of the deletion (the block and its connection back in their places)", undo, true},
      {"the block names shown (every name label changes)",
       [&] { window->M_BlockNames1Click(); }, false},
      {"the zoom doubled", [&] { window->SetZoom(200, -1, -1, true, false); }, false},
      {"the start block moved at that zoom",
       [&] {
         Click(QPoint(650, 550));
         Click(Centre(a));
         Drag(Centre(a), Centre(a) + QPoint(0, 40));
       },
       true},
      {"undo of that move", undo, true},
      {"undo of the second connection", undo, true},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.step);
    TSchemeSpatialIndex& index = window->View().Index();
    const int32_t builds = index.BuildCount();
    s.edit();
    QApplication::processEvents();
    if (::testing::Test::HasFatalFailure()) return;
    index.Update(root, root->Zoom, false);
    if (s.announced) EXPECT_EQ(index.BuildCount(), builds) << "the index was built anew";
    TSchemeSpatialIndex fresh;
    fresh.Update(root, root->Zoom, false);
    std::vector<TERect> kept, built;
    ASSERT_TRUE(index.BuiltRects(root, root->Zoom, kept));
    ASSERT_TRUE(fresh.BuiltRects(root, root->Zoom, built));
    ASSERT_EQ(kept.size(), built.size());
    for (size_t i = 0; i < kept.size(); ++i) {
      EXPECT_EQ(kept[i].Left, built[i].Left) << i;
      EXPECT_EQ(kept[i].Top, built[i].Top) << i;
      EXPECT_EQ(kept[i].Width, built[i].Width) << i;
      EXPECT_EQ(kept[i].Height, built[i].Height) << i;
    }
    for (int32_t y = -50; y < 700; y += 50)
      for (int32_t x = -50; x < 900; x += 50) {
        TDrawSubset fromKept, fromBuilt;
        index.Query(root, root->Zoom, false, TERect(x, y, 60, 60), fromKept);
        fresh.Query(root, root->Zoom, false, TERect(x, y, 60, 60), fromBuilt);
        EXPECT_EQ(fromKept.Blocks, fromBuilt.Blocks) << x << "," << y;
        EXPECT_EQ(fromKept.Connections, fromBuilt.Connections) << x << "," << y;
      }
    const QImage shown = Shown();
    EXPECT_EQ(shown, Fresh());
  }
  EXPECT_EQ(countConns(), 1);
}

TEST_F(SchemeWindowEditing, AZoomLeavesNoOldSelectionHandlesBehind) {
  Click(Centre(a));
  ASSERT_EQ(a->Selected, 1);
  window->SetZoom(200, -1, -1, true, false);
  QApplication::processEvents();
  EXPECT_EQ(Shown(), Fresh());
  const TERect r = a->GetDrawRect(0, 0, root->Zoom, false, false, false);
  EXPECT_EQ(window->State().SelectionFrame.Left, r.Left);
  EXPECT_EQ(window->State().SelectionFrame.Width, r.Width);
}

// The keys the menus show, typed in the focused scheme window: the window's
// own editing items and the main window's undo, redo (Ctrl+R, and Ctrl+Y
// as in most editors) and run items.
TEST_F(SchemeWindowEditing, TheMenusKeysWorkInTheFocusedSchemeWindow) {
  const auto count = [this] {
    int n = 0;
    for (TBlock* x = root->FirstChild; x; x = x->Next) ++n;
    return n;
  };
  Click(Centre(a));
  ASSERT_EQ(a->Selected, 1);
  Type(Qt::Key_Delete);
  EXPECT_EQ(root->FindBlockByName("A"), nullptr);
  EXPECT_EQ(count(), 1);
  Type(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_NE(root->FindBlockByName("A"), nullptr);
  Type(Qt::Key_R, Qt::ControlModifier);
  EXPECT_EQ(root->FindBlockByName("A"), nullptr);
  Type(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_NE(root->FindBlockByName("A"), nullptr);
  Type(Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(root->FindBlockByName("A"), nullptr);
  Type(Qt::Key_Z, Qt::ControlModifier);
  a = root->FindBlockByName("A");
  ASSERT_NE(a, nullptr);

  Click(Centre(a));
  Type(Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(count(), 2);
  Type(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(count(), 3);
  Click(Centre(b));
  ASSERT_EQ(b->Selected, 1);
  Type(Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(root->FindBlockByName("B"), nullptr);
  EXPECT_EQ(count(), 2);
  Type(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(count(), 3);

  // The run keys reach the main menu's items (while they are enabled).
  for (const auto& [key, name] : {std::pair{Qt::Key_F9, "M_Start"}, std::pair{Qt::Key_F7, "M_Stop"}}) {
    SCOPED_TRACE(name);
    QAction* item = form->Item(name);
    ASSERT_NE(item, nullptr);
    item->setEnabled(true);
    int clicks = 0;
    const QMetaObject::Connection link =
        QObject::connect(item, &QAction::triggered, [&clicks] { ++clicks; });
    Type(key);
    EXPECT_EQ(clicks, 1);
    QObject::disconnect(link);
    if (EngineHost()->CalcIsRunning()) form->CalcCommands().StopCalc();
  }
}

// A command that hands the focus back to the window (a zoom chosen in its
// box, a block inserted from the panel) leaves it on the scheme, where the
// window's keys are read.
TEST_F(SchemeWindowEditing, TheKeysWorkAfterACommandGaveTheWindowTheFocus) {
  Click(Centre(a));
  ASSERT_EQ(a->Selected, 1);
  Type(Qt::Key_Delete);
  ASSERT_EQ(root->FindBlockByName("A"), nullptr);
  window->CB_ZoomClick();
  QApplication::processEvents();
  Type(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_NE(root->FindBlockByName("A"), nullptr);
}

// A value box: block A's picture, a frame with a text bound to its output
// y, the value shown in large type.
void GiveValueBox(TBlock* block) {
  auto* picture = new TGraphContainer;
  (new TGraphBox(picture))->Rect = TERect{0, 0, 60, 40};
  auto* text = new TGraphTxt(picture);
  text->Text = QStringLiteral("0");
  text->X = 6;
  text->Y = 6;
  text->Font.Height = -24;
  text->EnsureConnection();
  text->Connection->Var.Name = "y";
  block->SetPicture(picture);
  block->BindPictureVariables();
}

// The reset ("Сброс") gives the outputs their defaults back, and the scheme
// window shows them at once, not the values of the run before it. In the
// editing mode (where a double click on a block brings its dialog) the
// value box shows the value too, also after the dialog's OK.
TEST_F(SchemeWindowEditing, AResetAndTheBlockDialogsOkShowTheBlocksValues) {
  GiveValueBox(a);
  const auto command = [this](const char* name) {
    QAction* item = form->Item(name);
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->isEnabled()) << name;
    item->trigger();
    QApplication::processEvents();
  };
  command("M_CalcMode");
  ASSERT_TRUE(EngineHost()->CalcMode());
  const QImage atZero = Fresh();
  // What a run leaves: y = 7, drawn by the window's refresh.
  a->SetVarValueTextByPath("y", "7");
  window->Refresh(true);
  QApplication::processEvents();
  const QImage atSeven = Shown();
  ASSERT_NE(atSeven, atZero) << "the value box shows its value";

  command("M_Reset");
  ASSERT_EQ(a->GetVarValueTextByPath("y"), "0");
  EXPECT_EQ(Shown(), atZero);

  // The editing mode, the block's dialog and its OK: y keeps its value 7,
  // and the window shows 7, not the picture's own text "0".
  command("M_EditMode");
  ASSERT_FALSE(EngineHost()->CalcMode());
  const QImage editingAtZero = Fresh();
  a->SetVarValueTextByPath("y", "7");
  const QImage editingAtSeven = Fresh();
  ASSERT_NE(editingAtSeven, editingAtZero);
  {
    TDllBlockPropForm dialog(nullptr, nullptr, a);
    dialog.Button2->click();
    ASSERT_EQ(dialog.result(), 1);
  }
  QApplication::processEvents();
  EXPECT_EQ(a->GetVarValueTextByPath("y"), "7");
  EXPECT_EQ(Shown(), editingAtSeven);
}

TEST_F(SchemeWindowEditing, SchemeWindowsNameTheSchemeFileAndASubsystemsDoesNotHideItsParents) {
  const TSchemeFilePath saved = SchemeFilePath;
  SchemeFilePath.FileName.SetUnicode(QStringLiteral("/tmp/schemes/counter_gains.txt"));
  SchemeFilePath.NoFile = 0;
  form->UpdateCaption(nullptr, nullptr);
  EXPECT_TRUE(window->windowTitle().endsWith(QStringLiteral(" - counter_gains.txt")))
      << window->windowTitle().toStdString();
  // A subsystem stored with its parent's placement.
  auto* sub = new TMacroBlock(root, "Sub", false);
  SetEditorTestWorkspace(sub, 400, 300);
  const QRect parentPlace = window->geometry();
  sub->WinLeft = parentPlace.left();
  sub->WinTop = parentPlace.top();
  sub->WinWidth = parentPlace.width();
  sub->WinHeight = parentPlace.height();
  sub->ShowWindow();
  QApplication::processEvents();
  ASSERT_NE(sub->Window, nullptr);
  sub->Window->activateWindow();
  QApplication::processEvents();
  EXPECT_EQ(sub->Window->windowTitle(), QStringLiteral("Sub - counter_gains.txt"));
  EXPECT_NE(sub->Window->geometry().topLeft(), parentPlace.topLeft());
  EXPECT_EQ(window->geometry().topLeft(), parentPlace.topLeft());
  SchemeFilePath = saved;
}

// The root window closed with the main window hidden closes the program: a
// modified scheme is asked about while its window is still there, and
// Cancel leaves both.
TEST_F(SchemeWindowEditing, CancelWhenClosingTheModifiedRootWindowKeepsItOpen) {
  form->hide();
  form->SetModified(true);
  gWindowEditAnswer = 2;  // Cancel
  const QPointer<TSysWinForm> open(window);
  window->close();
  QApplication::processEvents();
  ASSERT_EQ(gWindowEditBoxes.size(), 1);
  EXPECT_TRUE(gWindowEditBoxes[0].startsWith(QStringLiteral("Сохранить систему")));
  ASSERT_FALSE(open.isNull());
  EXPECT_TRUE(open->isVisible());
  EXPECT_EQ(root->Window, window);
  EXPECT_EQ(form->State().SchemeRoot, root);
}

// The root window opens beside the main window, not over its menu and tool
// bars: below it, or above it when the main window lies low on the screen;
// on the screen either way.
TEST_F(SchemeWindowEditing, TheRootWindowOpensBesideTheMainWindowOnTheScreen) {
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  struct Case {
    const char* name;
    int mainTop;
    bool above;
  } cases[] = {
      {"main window at the top", area.top(), false},
      {"main window low on the screen", area.bottom() + 1 - 180, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    delete root->Window;
    QApplication::processEvents();
    ASSERT_EQ(root->Window, nullptr);
    form->setGeometry(area.left(), c.mainTop, 800, 150);
    QApplication::processEvents();
    // The scheme stored a place over the main window.
    root->WinLeft = area.left();
    root->WinTop = c.mainTop;
    root->WinWidth = 700;
    root->WinHeight = 500;
    root->ShowWindow();
    QApplication::processEvents();
    ASSERT_NE(root->Window, nullptr);
    root->Window->activateWindow();
    QApplication::processEvents();
    const QRect shown = root->Window->frameGeometry();
    EXPECT_FALSE(shown.intersects(form->frameGeometry()))
        << shown.top() << " " << shown.bottom() << " " << form->frameGeometry().top();
    EXPECT_TRUE(area.contains(shown)) << shown.top() << " " << shown.bottom();
    EXPECT_EQ(shown.bottom() < form->frameGeometry().top(), c.above);
    EXPECT_EQ(root->Window->width(), 700);
  }
}

// At the default window size every tool bar of the scheme window can be
// reached: none lies beyond the window's right edge.
TEST_F(SchemeWindowEditing, EveryToolBarOfTheSchemeWindowIsInReach) {
  root->EditorFlags |= efCalcBar | efPrintBar | efLayerBar | efZoomBar | efDisplayBar;
  window->LayoutToolBars(true, true);
  window->resize(640, 480);
  QApplication::processEvents();
  int shown = 0;
  for (QToolBar* bar :
       {window->Widgets().ToolBar1, window->Widgets().ToolBar2, window->Widgets().ToolBar3,
        window->Widgets().ToolBar4, window->Widgets().ToolBar5}) {
    if (bar->isHidden()) continue;
    ++shown;
    const QRect place(bar->mapTo(window, QPoint(0, 0)), bar->size());
    EXPECT_LE(place.right(), window->width()) << bar->objectName().toStdString();
    EXPECT_TRUE(window->rect().contains(place.center())) << bar->objectName().toStdString();
  }
  EXPECT_EQ(shown, 5);
}

// The main window at its default size: each of its tool bars lies inside it.
TEST_F(SchemeWindowEditing, EveryToolBarOfTheMainWindowIsInReach) {
  form->resize(800, 120);
  QApplication::processEvents();
  int shown = 0;
  for (QToolBar* bar : form->findChildren<QToolBar*>()) {
    if (!bar->isVisible()) continue;
    ++shown;
    const QRect place(bar->mapTo(form.get(), QPoint(0, 0)), bar->size());
    EXPECT_TRUE(form->rect().contains(place.center())) << bar->objectName().toStdString();
  }
  EXPECT_GE(shown, 2);
}

// With the main window on the screen, closing the scheme's last window ends
// the program (the option does so): the question about the changes comes
// while the window is still there, Cancel keeps window and scheme, and an
// answer that lets the program end closes the main window afterwards.
TEST_F(SchemeWindowEditing, ClosingTheLastWindowAsksWhileItIsThere) {
  // The close writes the settings: into a folder of the test's own.
  QTemporaryDir settings;
  const TDualString savedSettings = SettingsFolderPath;
  SettingsFolderPath.SetUnicode(settings.path() + u'/');
  ProgramOptions.CloseWithLastWindow = true;
  ASSERT_TRUE(form->isVisible());
  form->SetModified(true);
  gWindowEditAnswer = 2;  // Cancel
  const QPointer<TSysWinForm> open(window);
  window->close();
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
  ASSERT_EQ(gWindowEditBoxes.size(), 1);
  EXPECT_TRUE(gWindowEditBoxes[0].startsWith(QStringLiteral("Сохранить систему")));
  ASSERT_FALSE(open.isNull());
  EXPECT_TRUE(open->isVisible());
  EXPECT_EQ(root->Window, window);
  EXPECT_EQ(form->State().SchemeRoot, root);
  EXPECT_TRUE(form->isVisible());

  // "No": the changes go, and so does the program, asked once.
  gWindowEditAnswer = 7;
  gWindowEditBoxes.clear();
  window->close();
  ASSERT_FALSE(open.isNull());  // still there while its own close runs
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
  EXPECT_EQ(gWindowEditBoxes.size(), 1);
  EXPECT_TRUE(open.isNull());
  EXPECT_EQ(form->State().SchemeRoot, nullptr);
  EXPECT_FALSE(form->isVisible());
  SettingsFolderPath = savedSettings;
}

}  // namespace
