// A connection drawn with the mouse in the scheme window carries values
// when the scheme runs: counter "C" (a real model library) feeds gain "G"
// (k = 2) over a connection drawn from C's output to G's input, and G's
// output follows the counter one cycle late.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>

#include <cstring>
#include <memory>

#include "../execution/model_library_fixture.h"
#include "../execution/run_test_support.h"
#include "connections/plain_connection.h"
#include "editor/ui/scheme_window_hosts.h"
#include "editor/ui/sys_win_form.h"
#include "execution/scheme_run_preparation.h"
#include "scheme/subsystem_window_hooks.h"
#include "variables/builtin_var_kinds.h"
#include "variables/var.h"
#include "variables/var_factory.h"

namespace {

// A press reports its button as held and a release reports none, as Qt does for real input.
// sendEvent delivers at once, so the event can live on the stack.
void DrawnRunMouse(QWidget* widget, QEvent::Type type, Qt::MouseButton button,
                   Qt::KeyboardModifiers modifiers, QPoint at) {
  const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button)
                                                                  : Qt::MouseButtons();
  QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), button, held, modifiers);
  QApplication::sendEvent(widget, &event);
}

void DrawnRunClick(QWidget* widget, QPoint at, Qt::KeyboardModifiers modifiers = {}) {
  DrawnRunMouse(widget, QEvent::MouseButtonPress, Qt::LeftButton, modifiers, at);
  DrawnRunMouse(widget, QEvent::MouseButtonRelease, Qt::LeftButton, modifiers, at);
}

// Stores only a reference to the model; nothing is loaded until AttachStoredModels. The reference
// names a .dll, although the fixture copies a .so.
TDllBlock* DrawnRunModel(TMacroBlock* parent, const char* name, const char* function, int32_t x,
                         int32_t y) {
  auto* block = new TDllBlock(parent, name);
  TDllFunction reference;
  reference.Pair64.File.SetUtf8("$DLL$\\ChainLink.dll");
  reference.Pair64.Func.SetUtf8(function);
  block->Model = reference;
  block->X = x;
  block->Y = y;
  return block;
}

// The order of calls fixes each variable's index, which DrawnRunValue needs.
void DrawnRunVar(TBlock* block, const char* name, uint8_t dir, const char* defaultText = nullptr) {
  TVar* var = NewVarOfType('D', "", nullptr, false);
  var->Name.SetUtf8(name);
  var->SetDirLetter(dir);
  if (defaultText) var->ParseDefaultText(defaultText);
  block->AddVar(var);
}

// Values lie after a 2-byte head, 8 bytes each, so index 2 starts at byte 18. This holds only
// while all the block's variables are of kind 'D'. The offsets are not aligned for a double, hence
// memcpy. Without data the result is -1, which no check here expects.
double DrawnRunValue(TBlock* block, int index) {
  if (!block->BlockData.VarTreeData) return -1;
  double value;
  std::memcpy(&value, static_cast<char*>(block->BlockData.VarTreeData) + 2 + 8 * index,
              sizeof value);
  return value;
}

// Returns straight after the trigger, without touching the action list again, because the command
// may change the menu. False means no entry has the caption.
bool DrawnRunChoose(QMenu* menu, const QString& caption) {
  for (QAction* item : menu->actions())
    if (item->text() == caption) {
      menu->hide();
      item->trigger();
      return true;
    }
  return false;
}

class DrawnConnectionRun : public ModelLibraryTest {
 protected:
  void SetUp() override {
    ModelLibraryTest::SetUp();
    InstallModelCallGate(nullptr);
    CopyModel("ChainLink.so", "ChainLink.so");
    RegisterBuiltInVarKinds();
    InstallSchemeWindowHosts();
  }
  void TearDown() override {
    InstallSubsystemWindowHooks(nullptr);
    ModelLibraryTest::TearDown();
  }
  TDetachOnDestroyScope detachOnDestroy_;
};

}  // namespace

TEST_F(DrawnConnectionRun, DrawnConnectionCarriesTheCounterIntoTheGain) {
  TRunScope run;
  auto root = std::make_unique<TMacroBlock>(nullptr, "root", false);
  root->FieldWidth = 800;
  root->FieldHeight = 600;
  // At zoom 1 and with zero offsets, the draw rectangles taken below serve directly as mouse
  // positions in the view.
  root->Zoom = 1.0;
  root->GridX = 10;
  root->GridY = 10;
  root->WinWidth = 700;
  root->WinHeight = 500;
  TDllBlock* counter = DrawnRunModel(root.get(), "C", "ChainCounter", 100, 100);
  DrawnRunVar(counter, "y", 'O');
  TDllBlock* gain = DrawnRunModel(root.get(), "G", "ChainGain", 300, 100);
  DrawnRunVar(gain, "u", 'I');
  DrawnRunVar(gain, "k", 'I', "2");
  DrawnRunVar(gain, "y", 'O');
  root->ShowWindow();
  QApplication::processEvents();
  TSysWinForm* window = root->Window;
  ASSERT_NE(window, nullptr);
  window->Refresh(true);
  QWidget* box = window->Widgets().ScrollBox1->viewport();

  const TERect rc = counter->GetDrawRect(0, 0, 1.0, false, false, false);
  const TERect rg = gain->GetDrawRect(0, 0, 1.0, false, false, false);
  // Ctrl and a click just inside C's right edge start the connection at its output side. The
  // variable menu then asks which output to use.
  DrawnRunClick(box, QPoint(rc.Right() - 2, rc.Top + rc.Height / 2), Qt::ControlModifier);
  ASSERT_TRUE(DrawnRunChoose(window->Widgets().VarPopupMenu, QStringLiteral("y")));
  // A click in the gap between the blocks, halfway across, continues the line before it ends on G.
  DrawnRunClick(box, QPoint((rc.Right() + rg.Left) / 2, rc.Top + rc.Height / 2));
  DrawnRunClick(box, QPoint(rg.Left + rg.Width / 2, rg.Top + rg.Height / 2));
  ASSERT_TRUE(DrawnRunChoose(window->Widgets().VarPopupMenu, QStringLiteral("u")));
  // Mode 0 shows that the drawing has ended and no further click is awaited.
  ASSERT_EQ(window->State().MouseMode, 0);
  ASSERT_NE(root->FirstConn, nullptr);

  QStringList errors;
  // Both blocks must get their model before the run is prepared.
  ASSERT_EQ(AttachStoredModels(root.get(), &errors), 2) << errors.join(u'\n').toStdString();
  run.Host.Root = root.get();
  PrepareSchemeRun(root.get());
  for (int i = 0; i < 50; ++i) RunCalcCycle(false, false, nullptr);
  EXPECT_DOUBLE_EQ(DrawnRunValue(counter, 0), 50.0);
  // G reads the counter's value from the cycle before: after 50 cycles C holds 50, but G has
  // doubled 49, giving 98.
  EXPECT_DOUBLE_EQ(DrawnRunValue(gain, 2), 2.0 * 49);
  // Being declared after run, root is destroyed first, so the host must stop pointing at it here.
  run.Host.Root = &run.Root;
  FreeCalcArrays();
}
