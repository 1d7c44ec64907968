// The editor windows a variable-set object opens, answered with the mouse.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include <string>
#include <thread>

#include "helper_objects/ui/var_set_editor_dialogs.h"
#include "service_api/zpx_model_api.h"
#include "tests/platform_ui/modal_answer.h"
#include "variables/builtin_var_kinds.h"
#include "variables/struct_holder.h"
#include "variables/struct_var.h"

namespace {

// A left click in the middle of the widget.
void ClickVarSetDialogButton(QWidget* w) {
  ASSERT_NE(w, nullptr);
  const QPointF at(w->width() / 2.0, w->height() / 2.0);
  QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
  QApplication::sendEvent(w, &release);
}

// Clicks the button of the next modal dialog that has the object name.
void ClickInNextModal(const char* button) {
  AnswerNextModal([button](QWidget* modal) {
    ClickVarSetDialogButton(modal->findChild<QPushButton*>(button));
  });
}

class VarSetEditorDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterBuiltInVarKinds();
    RegisterStructVarKind();
    InstallVarSetEditorDialogs();
    vs = zpxVSCreateEditor();
    zpxVSAddVarA(vs, -1, "a", 'D', nullptr, 0, 0, nullptr);
    zpxVSAddVarA(vs, -1, "b", 'I', nullptr, 0, 0, nullptr);
  }
  void TearDown() override {
    zpxDeleteObject(vs);
    SchemeStructTypes.Clear();
  }
  void* vs = nullptr;
};

TEST_F(VarSetEditorDialogs, TheVariableEditorConfirmsWithOkOnly) {
  ClickInNextModal("Button1");  // cancel
  EXPECT_EQ(zpxVSExecuteEditorA(vs, 1, 0, -1, "Переменные"), 0);
  EXPECT_EQ(zpxGetObjectInt(vs, 0, 0), 2);
  ClickInNextModal("Button2");  // OK
  EXPECT_EQ(zpxVSExecuteEditorA(vs, 1, 0, -1, "Переменные"), 1);
  EXPECT_EQ(zpxGetObjectInt(vs, 0, 0), 2);
  EXPECT_STREQ(zpxGetObjectStrA(vs, 14, 1), "b");
}

TEST_F(VarSetEditorDialogs, TheStructureEditorKeepsTheEditedStructureInTheObject) {
  zpxSetObjectStrA(vs, 6, 0, "Pair");
  AnswerNextModal([](QWidget* modal) {
    auto* name = modal->findChild<QLineEdit*>("E_Name");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text().toStdString(), "Pair");
    ClickVarSetDialogButton(modal->findChild<QPushButton*>("Button2"));
  });
  EXPECT_EQ(zpxVSExecuteEditorW(vs, 0, 0, 5, u"Структура"), 1);
  EXPECT_STREQ(zpxGetObjectStrA(vs, 3, 0), "Pair");
  EXPECT_STREQ(zpxGetObjectStrA(vs, 13, 0), "{DI}");
}

// The editors are windows of the main thread: a model's own thread (the
// calculation's included) gets 0 and no window; the main thread still gets
// the editor afterwards.
TEST_F(VarSetEditorDialogs, AnotherThreadGetsNoEditor) {
  int32_t answers[2] = {-1, -1};
  std::thread model([&] {
    answers[0] = zpxVSExecuteEditorA(vs, 1, 0, -1, "Переменные");
    answers[1] = zpxVSExecuteEditorExW(vs, 0, 0, -1, u"Структура", nullptr, nullptr);
  });
  model.join();
  EXPECT_EQ(answers[0], 0);
  EXPECT_EQ(answers[1], 0);
  ClickInNextModal("Button2");  // OK
  EXPECT_EQ(zpxVSExecuteEditorA(vs, 1, 0, -1, "Переменные"), 1);
}

}  // namespace
