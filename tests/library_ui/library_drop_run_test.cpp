// A block dragged from the library window into a scheme window becomes a
// block of the scheme that runs: a counter block file (a real model
// library) lies in the library folder, the window's list drags it with the
// mouse, the scheme window receives the drag events, and the scheme counts.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <cstring>
#include <memory>
#include <optional>

#include "../execution/model_library_fixture.h"
#include "../execution/run_test_support.h"
#include "editor/ui/scheme_window_hosts.h"
#include "editor/ui/sys_win_form.h"
#include "execution/scheme_run_preparation.h"
#include "foundation/block_creation.h"
#include "foundation/installed_slot.h"
#include "library/block_drag_data.h"
#include "library/lib_forms_list.h"
#include "library/ui/lib_form.h"
#include "scheme_files/scheme_file_writer.h"
#include "scheme/subsystem_window_hooks.h"
#include "tests/common/test_block_creation.h"
#include "variables/builtin_var_kinds.h"
#include "variables/var.h"
#include "variables/var_factory.h"

namespace {

void LibraryDropMouse(QWidget* widget, QEvent::Type type, Qt::MouseButtons held, QPoint at) {
  const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), button, held, Qt::NoModifier);
  QApplication::sendEvent(widget, &event);
}

double LibraryDropValue(TBlock* block, int index) {
  if (!block->BlockData.VarTreeData) return -1;
  double value;
  std::memcpy(&value, static_cast<char*>(block->BlockData.VarTreeData) + 2 + 8 * index, sizeof value);
  return value;
}

// Blocks read from block files are made as the program makes them.
class TLibraryDropBlockCreation : public TLinkingBlockCreation {
 public:
  TBlock* NewBlockOfKind(int32_t kind, const std::string& name, bool loading) override {
    if (kind == bkSubsystem) return new TMacroBlock(nullptr, name, loading);
    if (kind == bkModel) return new TDllBlock(nullptr, name);
    return new TBlock(nullptr, name);
  }
};

class LibraryDropRun : public ModelLibraryTest {
 protected:
  void SetUp() override {
    ModelLibraryTest::SetUp();
    InstallModelCallGate(nullptr);
    CopyModel("ChainLink.so", "ChainLink.so");
    RegisterBuiltInVarKinds();
    InstallSchemeWindowHosts();
    blockCreationServicesInstalled_.emplace(InstallBlockCreationServices, &creation_);
    savedLibrary_ = ProgramFolders.BlockLibrary;
    savedPanel_ = ProgramFolders.BlockPanel;
    ProgramFolders.BlockLibrary.SetUnicode(library_.path() + u'/');
    ProgramFolders.BlockPanel.SetUnicode(library_.path() + QStringLiteral("/panel/"));
  }
  void TearDown() override {
    ProgramFolders.BlockLibrary = savedLibrary_;
    ProgramFolders.BlockPanel = savedPanel_;
    InstallSubsystemWindowHooks(nullptr);
    blockCreationServicesInstalled_.reset();
    ModelLibraryTest::TearDown();
  }
  // A counter block saved as a block file of the library.
  QString SaveCounterBlock() {
    TMacroBlock holder(nullptr, "holder", false);
    auto* counter = new TDllBlock(&holder, "Counter");
    TDllFunction reference;
    reference.Pair64.File.SetUtf8("$DLL$\\ChainLink.dll");
    reference.Pair64.Func.SetUtf8("ChainCounter");
    counter->Model = reference;
    TVar* y = NewVarOfType('D', "", nullptr, false);
    y->Name.SetUtf8("y");
    y->SetDirLetter('O');
    counter->AddVar(y);
    const QString file = library_.path() + QStringLiteral("/Counter.blk");
    EXPECT_TRUE(SaveBlockFile(false, counter, file, false, false));
    return file;
  }
  TDetachOnDestroyScope detachOnDestroy_;
  TLibraryDropBlockCreation creation_;
  QTemporaryDir library_;

 private:
  TDualString savedLibrary_;
  TDualString savedPanel_;
  std::optional<TInstallScope<TBlockCreationServices*>> blockCreationServicesInstalled_;
};

}  // namespace

TEST_F(LibraryDropRun, ABlockDraggedFromTheLibraryWindowRunsInTheScheme) {
  TRunScope run;
  const QString file = SaveCounterBlock();
  auto root = std::make_unique<TMacroBlock>(nullptr, "root", false);
  root->FieldWidth = 800;
  root->FieldHeight = 600;
  root->Zoom = 1.0;
  root->WinWidth = 700;
  root->WinHeight = 500;
  root->ShowWindow();
  QApplication::processEvents();
  TSysWinForm* window = root->Window;
  ASSERT_NE(window, nullptr);
  QWidget* scheme = window->Widgets().ScrollBox1->viewport();

  TLibForm library;
  library.show();
  QApplication::processEvents();
  QTreeWidgetItem* item = nullptr;
  for (int i = 0; i < library.ListView1->topLevelItemCount(); ++i)
    if (library.ListView1->topLevelItem(i)->text(0) == QStringLiteral("Counter"))
      item = library.ListView1->topLevelItem(i);
  ASSERT_NE(item, nullptr);
  item->setSelected(true);

  // The drag: QDrag cannot run offscreen, so the window's drag runner hands
  // the drag's data to the scheme window as the window system would.
  bool entered = false, dropped = false;
  const QPoint dropAt(200, 150);
  library.DragRunner = [&](QMimeData* data) {
    EXPECT_EQ(BlockDragData.Kind, 1);
    EXPECT_FALSE(BlockDragData.AnyFolder);
    QDragEnterEvent enter(dropAt, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(scheme, &enter);
    entered = enter.isAccepted();
    QDragMoveEvent move(dropAt, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(scheme, &move);
    QDropEvent drop(QPointF(dropAt), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(scheme, &drop);
    dropped = drop.isAccepted();
  };
  QWidget* list = library.ListView1->viewport();
  const QPoint from = library.ListView1->visualItemRect(item).center();
  LibraryDropMouse(list, QEvent::MouseButtonPress, Qt::LeftButton, from);
  LibraryDropMouse(list, QEvent::MouseMove, Qt::LeftButton, from + QPoint(10, 10));
  LibraryDropMouse(list, QEvent::MouseButtonRelease, Qt::NoButton, from + QPoint(10, 10));
  EXPECT_TRUE(entered);
  EXPECT_TRUE(dropped);
  ASSERT_EQ(root->BlockCount(), 1);
  TBlock* counter = root->FirstChild;
  EXPECT_EQ(counter->NameUtf8().rfind("Counter", 0), 0u);

  QStringList errors;
  ASSERT_EQ(AttachStoredModels(root.get(), &errors), 1) << errors.join(u'\n').toStdString();
  run.Host.Root = root.get();
  PrepareSchemeRun(root.get());
  for (int i = 0; i < 12; ++i) RunCalcCycle(false, false, nullptr);
  EXPECT_DOUBLE_EQ(LibraryDropValue(counter, 0), 12.0);
  run.Host.Root = &run.Root;
  FreeCalcArrays();
}

TEST_F(LibraryDropRun, AFolderDraggedFromTheLibraryIsRefusedByTheSchemeWindow) {
  QDir().mkpath(library_.path() + QStringLiteral("/Group"));
  auto root = std::make_unique<TMacroBlock>(nullptr, "root", false);
  root->FieldWidth = 400;
  root->FieldHeight = 300;
  root->WinWidth = 300;
  root->WinHeight = 200;
  root->ShowWindow();
  QApplication::processEvents();
  QWidget* scheme = root->Window->Widgets().ScrollBox1->viewport();
  BlockDragData.Paths = QStringList{library_.path() + QStringLiteral("/Group")};
  std::unique_ptr<QMimeData> data(BlockDragData.MakeMimeData());
  QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(scheme, &enter);
  EXPECT_FALSE(enter.isAccepted());
  EXPECT_EQ(root->BlockCount(), 0);
}

// The selection of a scheme window dropped on the library window becomes a
// block file of the shown folder: the drag is one of the subsystem's
// objects while it is over the list, and nothing of it is left afterwards.
TEST_F(LibraryDropRun, ASchemeSelectionDroppedOnTheLibraryWindowIsSavedThere) {
  auto root = std::make_unique<TMacroBlock>(nullptr, "root", false);
  root->FieldWidth = 800;
  root->FieldHeight = 600;
  root->WinWidth = 700;
  root->WinHeight = 500;
  auto* gain = new TDllBlock(root.get(), "Gain");
  new TDllBlock(root.get(), "Other");
  root->ShowWindow();
  QApplication::processEvents();
  TSysWinForm* window = root->Window;
  ASSERT_NE(window, nullptr);
  gain->SetSelected(1);

  TLibForm library;
  library.show();
  QApplication::processEvents();
  // Changes are allowed (as after the unlock question).
  LibFormsList()->Locked = false;
  QWidget* list = library.ListView1->viewport();
  const QPoint at(20, list->height() - 5);
  // What the scheme window's drag hands to the window system.
  TSysWinForm::DragSource = root.get();
  std::unique_ptr<QMimeData> data(window->SelectionDragData());
  QDragEnterEvent enter(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(list, &enter);
  EXPECT_TRUE(enter.isAccepted());
  EXPECT_EQ(BlockDragData.Kind, 2);
  QDragMoveEvent move(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(list, &move);
  EXPECT_TRUE(move.isAccepted());
  QDropEvent drop(QPointF(at), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(list, &drop);
  TSysWinForm::DragSource = nullptr;
  EXPECT_TRUE(QFileInfo::exists(library_.path() + QStringLiteral("/Gain.blk")));
  EXPECT_FALSE(QFileInfo::exists(library_.path() + QStringLiteral("/Other.blk")));
  EXPECT_EQ(BlockDragData.Kind, 0);
  EXPECT_EQ(BlockDragData.SourceSubsystem, nullptr);

  // Another program's drag of the same format is no scheme selection here.
  QDragEnterEvent stranger(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(list, &stranger);
  EXPECT_FALSE(stranger.isAccepted());
  LibFormsList()->Locked = true;
}
