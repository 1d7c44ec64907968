#pragma once
// A scheme window for the tests of resizing, align, mirror and exchange,
// bus starts and the window's smaller commands: a root subsystem with a
// workspace of 800 × 600 and a grid of 10, its window shown, real mouse
// events, message boxes that record their texts, an undo store on, and a
// model gate that records the modes blocks are called in (and may answer
// the resize modes).

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "../editor/editor_test_scheme.h"
#include "../editor/scheme_edit_test_support.h"
#include "editor/sys_undo_holder.h"
#include "editor/undo_store_host.h"
#include "editor/ui/scheme_window_hosts.h"
#include "editor/ui/sys_win_form.h"
#include "foundation/installed_slot.h"
#include "foundation/local_mem_io.h"
#include "interface_texts/message_boxes.h"
#include "scheme/model_call_gate.h"
#include "scheme/subsystem_window_hooks.h"
#include "scheme_files/block_text.h"
#include "tests/common/fake_model_call_gate.h"
#include "tests/common/fake_undo_store_host.h"

inline std::vector<QString>& GeometryBoxes() {
  static std::vector<QString> texts;
  return texts;
}
inline int& GeometryBoxAnswer() {
  static int answer = 7;
  return answer;
}
inline int RecordGeometryBox(const QString& text, const QString&, int) {
  GeometryBoxes().push_back(text);
  return GeometryBoxAnswer();
}

inline int32_t GeometryTestModel(int32_t, ZPX_BLOCKDATA*, void*) { return 0; }

class SysWinGeometryFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallSchemeWindowHosts();
    GeometryBoxes().clear();
    GeometryBoxAnswer() = 7;
    SetMessageBoxPresenter(&RecordGeometryBox);
    root = new TMacroBlock(nullptr, "root", false);
    SetEditorTestWorkspace(root, 800, 600);
    root->GridX = 10;
    root->GridY = 10;
    root->WinLeft = 10;
    root->WinTop = 10;
    root->WinWidth = 700;
    root->WinHeight = 500;
    Populate();
    undoHost.Root = root;
    SysUndoHolder().SetSize(50);
    root->ShowWindow();
    QApplication::processEvents();
    window = root->Window;
    ASSERT_NE(window, nullptr);
    window->Refresh(true);
    box = window->Widgets().ScrollBox1->viewport();
    held_ = {};
  }
  void TearDown() override {
    SysUndoHolder().SetSize(0);
    delete root;
    InstallSubsystemWindowHooks(nullptr);
    SetMessageBoxPresenter(nullptr);
  }
  // Blocks made before the window opens.
  virtual void Populate() {}
  // A model block of the size, drawn by its model, its calls going to the gate.
  TEditTestBlock* AddModelBlock(TMacroBlock* sub, const char* name, int32_t x, int32_t y,
                                int32_t w, int32_t h) {
    TEditTestBlock* b = AddEditTestBlock(sub, name, x, y);
    b->BlockData.Width = w;
    b->BlockData.Height = h;
    b->ModelFunc = reinterpret_cast<void*>(&GeometryTestModel);
    b->ModelState = 2;
    return b;
  }
  void Send(QEvent::Type type, Qt::MouseButton button, QPoint at,
            Qt::KeyboardModifiers modifiers = {}) {
    if (type == QEvent::MouseButtonPress) held_ |= button;
    if (type == QEvent::MouseButtonRelease) held_ &= ~Qt::MouseButtons(button);
    QMouseEvent event(type, QPointF(at), QPointF(box->mapToGlobal(at)), button, held_, modifiers);
    QApplication::sendEvent(box, &event);
  }
  void Click(QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    Send(QEvent::MouseButtonPress, button, at);
    Send(QEvent::MouseButtonRelease, button, at);
  }
  void Drag(QPoint from, QPoint to) {
    Send(QEvent::MouseButtonPress, Qt::LeftButton, from);
    Send(QEvent::MouseMove, Qt::NoButton, QPoint((from.x() + to.x()) / 2, (from.y() + to.y()) / 2));
    Send(QEvent::MouseMove, Qt::NoButton, to);
    Send(QEvent::MouseButtonRelease, Qt::LeftButton, to);
  }
  QPoint Centre(TBlock* block) {
    const TERect r = block->GetDrawRect(0, 0, root->Zoom, false, false, false);
    return QPoint(r.Left + r.Width / 2, r.Top + r.Height / 2);
  }
  // Without ids: restoring a block gives it a fresh one.
  std::string Text() {
    TLocalMemIO io;
    io.CreateAdaptive(4096, 0, 0);
    WriteBlockText(*root, &io, 0, 0, false, true, std::string(), false);
    const std::string text(io.Buffer() ? io.Buffer() : "", size_t(io.GetPosition()));
    return std::regex_replace(text, std::regex(" id -?[0-9]+"), "");
  }
  // One undo step takes the scheme back to `before`, redo brings `after`.
  void ExpectOneUndoStep(const std::string& before) {
    const std::string after = Text();
    ASSERT_NE(after, before);
    SysUndoHolder().Undo();
    EXPECT_EQ(Text(), before);
    EXPECT_FALSE(SysUndoHolder().CanUndo());
    SysUndoHolder().Redo();
    EXPECT_EQ(Text(), after);
  }

  TEditTestCreation creation;
  TFakeEngineHost engine;
  TFakeUndoStoreHost undoHost;
  TFakeModelCallGate gate;
  TMacroBlock* root = nullptr;
  TSysWinForm* window = nullptr;
  QWidget* box = nullptr;

 private:
  Qt::MouseButtons held_;
};
