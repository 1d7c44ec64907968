// Object classes of blocks dropped on an open scheme window, with real drag
// and drop events: a block file's own classes join the scheme, a block
// without classes takes the current ones, the user is asked when they are
// hidden, and each block's undo step takes away only the classes its own
// block brought. Also the dialog that asks, answered with the mouse.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDrag>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

#include <optional>
#include <string>
#include <vector>

#include "editor/scheme_window_host.h"
#include "editor/ui/new_object_questions_box.h"
#include "editor/ui/scheme_window_hosts.h"
#include "editor/ui/sys_win_form.h"
#include "foundation/installed_slot.h"
#include "scheme/layer_config.h"
#include "scheme/macro_block.h"
#include "scheme/new_object_classes.h"
#include "scheme/object_class_holder.h"
#include "scheme/scheme_program_services.h"
#include "scheme/subsystem_window_hooks.h"
#include "tests/common/fake_scheme_program_services.h"
#include "tests/common/fake_scheme_window_host.h"
#include "tests/editor/scheme_edit_test_support.h"
#include "tests/common/sys_win_form_peer.h"

namespace {

class TDropQuestions : public TNewObjectQuestions {
 public:
  TInstallScope<TNewObjectQuestions*> installed_{InstallNewObjectQuestions, this};
  int32_t AskClassVisibility(int32_t, bool& remember) override {
    Log.push_back("classes");
    remember = false;
    return 2;
  }
  int32_t AskFilterVisibility(int32_t, bool& remember) override {
    Log.push_back("filters");
    remember = false;
    return 2;
  }
  void Warn(const char* key, const char16_t*) override { Log.push_back(key); }
  std::vector<std::string> Log;
};

bool DropBlockFiles(QWidget* viewport, const QStringList& files, QPoint at) {
  QMimeData data;
  data.setData(QStringLiteral("application/x-zpx-block-files"), files.join(u'\n').toUtf8());
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(viewport, &enter);
  if (!enter.isAccepted()) return false;
  QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(viewport, &drop);
  return true;
}

std::vector<int32_t> ClassListOf(TBlock* block) {
  std::vector<int32_t> out;
  for (int32_t i = 0; i < block->Classes.Count(); ++i) out.push_back(block->Classes.At(i));
  return out;
}

class SysWinDropClasses : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    InstallSchemeWindowHosts();
    // The recording answers stand in for the program's dialogs.
    newObjectQuestionsInstalled_.emplace(InstallNewObjectQuestions, &questions_);
    SchemeClasses().Clear();
    for (const char* name : {"Pumps", "Valves", "Sensors"})
      SchemeClasses().AddClass(nullptr, true)->Name.SetUtf8(name);
    ClassVisibilityAnswer() = TVisibilityAnswer();
    root_->FieldWidth = 800;
    root_->FieldHeight = 600;
    root_->GridX = 10;
    root_->GridY = 10;
    TConfig* config = root_->CurrentLayerConfig();
    ASSERT_NE(config, nullptr);
    // New objects go to "Sensors"; only "Pumps" is shown.
    config->AllCurrent = false;
    config->CurrentClasses.Add(2);
    config->AllClasses = false;
    config->ShownClasses.Add(0);
  }
  void TearDown() override {
    delete root_;
    InstallSubsystemWindowHooks(nullptr);
    SchemeClasses().Clear();
    ClassVisibilityAnswer() = TVisibilityAnswer();
  }
  QString BlockFile(const char* name, const char* text) {
    const QString path = dir_.filePath(QString::fromUtf8(name));
    QFile out(path);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(text);
    return path;
  }

  TFakeSchemeProgramServices services_{{.ClassesOn = true}};
  TEditTestCreation creation_;
  TRecordingEditHost host_;
  TEditTestBoxes boxes_;
  TDropQuestions questions_;
  QTemporaryDir dir_;
  TMacroBlock* root_ = new TMacroBlock(nullptr, "root", false);
  std::optional<TInstallScope<TNewObjectQuestions*>> newObjectQuestionsInstalled_;
};

TEST_F(SysWinDropClasses, DroppedBlocksGetClassesAndEachUndoStepTakesItsOwnBack) {
  const QString heater = BlockFile(
      "Heat.blk",
      "EXPBLKUT8\r\nclasses\r\n begin\r\n  class id 1 name \"Heaters\"\r\n end\r\n\r\n"
      "input name \"Heat\"\r\n begin\r\n  classes size 1 1 end\r\n end\r\n");
  const QString plain =
      BlockFile("Plain.blk", "EXPBLKUT8\r\ninput name \"Plain\"\r\n begin\r\n end\r\n");
  TEditTestUndo undo(true, root_);
  root_->ShowWindow();
  QApplication::processEvents();
  ASSERT_NE(root_->Window, nullptr);
  ASSERT_TRUE(DropBlockFiles(root_->Window->Widgets().ScrollBox1->viewport(), {heater, plain},
                             QPoint(100, 100)));

  // Blocks are named after their files, with a number.
  TBlock* heat = root_->FindBlockByName("Heat1");
  TBlock* bare = root_->FindBlockByName("Plain1");
  ASSERT_NE(heat, nullptr);
  ASSERT_NE(bare, nullptr);
  ASSERT_EQ(SchemeClasses().Count(), 4);
  EXPECT_EQ(SchemeClasses().NameAt(3), "Heaters");
  EXPECT_EQ(ClassListOf(heat), std::vector<int32_t>{3});
  EXPECT_EQ(ClassListOf(bare), std::vector<int32_t>{2});
  // "Sensors" is not shown: asked once for the whole drop, left hidden.
  EXPECT_EQ(questions_.Log, (std::vector<std::string>{"classes", "InvisibleClassesAdded"}));

  // Undoing the second block alone keeps the class the first one brought.
  SysUndoHolder().Undo();
  EXPECT_EQ(root_->FindBlockByName("Plain1"), nullptr);
  ASSERT_NE(root_->FindBlockByName("Heat1"), nullptr);
  EXPECT_EQ(SchemeClasses().Count(), 4);
  SysUndoHolder().Undo();
  EXPECT_EQ(root_->BlockCount(), 0);
  EXPECT_EQ(SchemeClasses().Count(), 3);

  SysUndoHolder().Redo();
  SysUndoHolder().Redo();
  ASSERT_EQ(SchemeClasses().Count(), 4);
  heat = root_->FindBlockByName("Heat1");
  bare = root_->FindBlockByName("Plain1");
  ASSERT_NE(heat, nullptr);
  ASSERT_NE(bare, nullptr);
  EXPECT_EQ(ClassListOf(heat), std::vector<int32_t>{3});
  EXPECT_EQ(ClassListOf(bare), std::vector<int32_t>{2});
}

// The program's model builder runs for every block a drop inserts, without
// its progress window.
TEST_F(SysWinDropClasses, EveryDroppedBlockHasItsModelsBuilt) {
  const QString one = BlockFile("One.blk", "EXPBLKUT8\r\ninput name \"One\"\r\n begin\r\n end\r\n");
  const QString two = BlockFile("Two.blk", "EXPBLKUT8\r\ninput name \"Two\"\r\n begin\r\n end\r\n");
  TEditTestUndo undo(false, root_);
  root_->ShowWindow();
  QApplication::processEvents();
  ASSERT_NE(root_->Window, nullptr);
  ASSERT_TRUE(DropBlockFiles(root_->Window->Widgets().ScrollBox1->viewport(),
                             {one, dir_.filePath(QStringLiteral("Missing.blk")), two},
                             QPoint(100, 100)));
  ASSERT_EQ(root_->BlockCount(), 2);
  EXPECT_EQ(undo.Host.CompileProgress, (std::vector<bool>{false, false}));
}

TEST_F(SysWinDropClasses, ASelectionDroppedFromAnotherWindowTakesTheCurrentClasses) {
  TMacroBlock source{nullptr, "source", false};
  AddEditTestBlock(&source, "Copied", 20, 20)->SetSelected(1);
  TEditTestUndo undo(true, root_);
  root_->ShowWindow();
  QApplication::processEvents();
  ASSERT_NE(root_->Window, nullptr);
  QMimeData data;
  data.setData(QStringLiteral("application/x-zpx-scheme-selection"), QByteArray("1"));
  TSysWinForm::DragSource = &source;
  QWidget* viewport = root_->Window->Widgets().ScrollBox1->viewport();
  const QPoint at(150, 120);
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(viewport, &enter);
  ASSERT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(viewport, &drop);
  TSysWinForm::DragSource = nullptr;

  TBlock* copied = root_->FindBlockByName("Copied");
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(ClassListOf(copied), std::vector<int32_t>{2});
  EXPECT_EQ(questions_.Log, (std::vector<std::string>{"classes", "InvisibleClassesAdded"}));
  // The copy is one undo step; redo brings the block back with its classes.
  SysUndoHolder().Undo();
  EXPECT_EQ(root_->BlockCount(), 0);
  SysUndoHolder().Redo();
  copied = root_->FindBlockByName("Copied");
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(ClassListOf(copied), std::vector<int32_t>{2});
  EXPECT_EQ(source.BlockCount(), 1);
}

void SendMouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButtons held) {
  QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), Qt::RightButton, held,
                    Qt::NoModifier);
  QApplication::sendEvent(widget, &event);
}

// A selection dragged with the right button out of one window shows the
// library icon of what it holds, held at its middle, and the copy lands
// in the other window where the image's top-left corner is.
TEST_F(SysWinDropClasses, ASelectionDraggedToAnotherWindowShowsItsIconAndLandsUnderIt) {
  // The main window's large library icons, as the shell gives them: a
  // square of the index's own grey.
  TFakeSchemeWindowHost icons;
  icons.LibraryIcon = [](int32_t index) {
    QImage icon(32, 32, QImage::Format_ARGB32);
    icon.fill(QColor(40 * index, 40 * index, 40 * index));
    return icon;
  };
  auto* source = new TMacroBlock(root_, "Source", false);
  source->FieldWidth = 400;
  source->FieldHeight = 300;
  TEditTestBlock* block = AddEditTestBlock(source, "Copied", 20, 20);
  root_->EditorFlags &= ~efSnap;
  TEditTestUndo undo(false, root_);
  root_->ShowWindow();
  source->ShowWindow();
  QApplication::processEvents();
  ASSERT_NE(root_->Window, nullptr);
  ASSERT_NE(source->Window, nullptr);
  QWidget* from = source->Window->Widgets().ScrollBox1->viewport();
  QWidget* to = root_->Window->Widgets().ScrollBox1->viewport();
  QPixmap shown;
  QPoint hotSpot(-1, -1);
  source->Window->DropTool().SetDragRunner([&](QDrag* drag) {
    shown = drag->pixmap();
    hotSpot = drag->hotSpot();
    const QPoint at(150, 120);
    QDragEnterEvent enter(at, Qt::CopyAction, drag->mimeData(), Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(to, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, drag->mimeData(), Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(to, &drop);
  });
  // The right button pressed on the block selects it; moving 11 pixels
  // away with the button held starts the drag.
  const QPoint press(35, 30);
  SendMouse(from, QEvent::MouseButtonPress, press, Qt::RightButton);
  ASSERT_EQ(block->Selected, 1);
  SendMouse(from, QEvent::MouseMove, press + QPoint(11, 0), Qt::RightButton);
  source->Window->DropTool().SetDragRunner(nullptr);
  SendMouse(from, QEvent::MouseButtonRelease, press + QPoint(11, 0), Qt::NoButton);

  EXPECT_EQ(icons.IconsAsked, std::vector<int32_t>{1});  // one model block
  EXPECT_EQ(shown.size(), QSize(32, 32));
  EXPECT_EQ(hotSpot, QPoint(16, 16));
  TBlock* copied = root_->FindBlockByName("Copied");
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->X, 150 - 16);
  EXPECT_EQ(copied->Y, 120 - 16);
  EXPECT_EQ(source->BlockCount(), 1);
}

}  // namespace

namespace {

// Clicks near the left end, where check boxes and radio buttons have their
// mark (a row stretched by the layout has no text in its middle).
void ClickWidget(QWidget* widget) {
  const QPoint at(8, widget->height() / 2);
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
  }
}

// Answers the next modal question with mouse clicks: the named choice, the
// remember box when asked, then OK; records which choice was preselected.
void AnswerNextQuestion(const char* choice, bool remember, std::string* preselected) {
  QTimer::singleShot(0, [=] {
    QWidget* dialog = QApplication::activeModalWidget();
    ASSERT_NE(dialog, nullptr);
    auto* on = dialog->findChild<QRadioButton*>(QStringLiteral("RB_VisibilityOn"));
    auto* nothing = dialog->findChild<QRadioButton*>(QStringLiteral("RB_DoNothing"));
    ASSERT_TRUE(on && nothing);
    *preselected = on->isChecked() ? "RB_VisibilityOn" : "RB_DoNothing";
    ClickWidget(dialog->findChild<QRadioButton*>(QString::fromUtf8(choice)));
    if (remember) ClickWidget(dialog->findChild<QCheckBox*>(QStringLiteral("CB_RememberAnswer")));
    ClickWidget(dialog->findChild<QPushButton*>(QStringLiteral("Button1")));
  });
}

TEST_F(SysWinDropClasses, ADrawnBusTakesTheCurrentClassesAndIsAskedAboutAlone) {
  // A selected block without classes is not the new object: it stays as it is.
  TBlock* selected = AddEditTestBlock(root_, "Selected", 20, 20);
  selected->SetSelected(1);
  TEditTestUndo undo(true, root_);
  root_->ShowWindow();
  QApplication::processEvents();
  TSysWinForm* window = root_->Window;
  ASSERT_NE(window, nullptr);
  window->Refresh(true);
  SysWinState(*window).DownX = 300;
  SysWinState(*window).DownY = 200;
  window->ConnDrawTool().M_StartBusClick();
  QWidget* viewport = window->Widgets().ScrollBox1->viewport();
  const QPoint at(300, 300);
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QMouseEvent click(type, QPointF(at), QPointF(viewport->mapToGlobal(at)), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(viewport, &click);
  }
  TConnection* bus = root_->FirstConn;
  ASSERT_NE(bus, nullptr);
  std::vector<int32_t> classes;
  for (int32_t i = 0; i < bus->Classes.Count(); ++i) classes.push_back(bus->Classes.At(i));
  EXPECT_EQ(classes, std::vector<int32_t>{2});
  EXPECT_TRUE(selected->Classes.IsEmpty());
  EXPECT_EQ(questions_.Log, (std::vector<std::string>{"classes", "InvisibleClassesAdded"}));
  // The bus with its classes is one undo step.
  SysUndoHolder().Undo();
  EXPECT_EQ(root_->FirstConn, nullptr);
  SysUndoHolder().Redo();
  ASSERT_NE(root_->FirstConn, nullptr);
  EXPECT_TRUE(root_->FirstConn->Classes.Contains(2));
  window->SetMouseMode(0, true);
}

TEST(NewObjectQuestionsBox, TheDialogPreselectsTheLastAnswerAndReportsTheClickedOne) {
  TNewObjectQuestionsBox box;
  struct Case {
    bool classQuestion;
    int32_t preset;
    const char* click;
    bool remember;
    const char* preselected;
    int32_t answer;
  } cases[] = {
      {true, 1, "RB_DoNothing", false, "RB_VisibilityOn", 2},
      {true, 2, "RB_VisibilityOn", true, "RB_DoNothing", 1},
      {false, 2, "RB_DoNothing", true, "RB_DoNothing", 2},
      {false, 1, "RB_VisibilityOn", false, "RB_VisibilityOn", 1},
  };
  for (const Case& c : cases) {
    std::string preselected;
    AnswerNextQuestion(c.click, c.remember, &preselected);
    bool remember = !c.remember;
    const int32_t answer = c.classQuestion ? box.AskClassVisibility(c.preset, remember)
                                           : box.AskFilterVisibility(c.preset, remember);
    EXPECT_EQ(preselected, c.preselected) << c.click;
    EXPECT_EQ(answer, c.answer) << c.click;
    EXPECT_EQ(remember, c.remember) << c.click;
  }
}

}  // namespace
