// The block variable editor dialog, offscreen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>

#include <memory>
#include <string>
#include <vector>

#include "foundation/message_services.h"
#include "scheme/notify_holder.h"
#include "scheme/ui/var_edit_form.h"
#include "variables/plain_vars.h"
#include "variables/struct_var.h"
#include "variables/var_list_editing.h"

namespace {

class TVarFormBoxes : public TMessageServices {
 public:
  TVarFormBoxes() : previous_(MessageServices()) { InstallMessageServices(this); }
  ~TVarFormBoxes() override { InstallMessageServices(previous_); }
  int MessageBox(const char*, const char* key, const char16_t*, const char16_t*, int,
                 const char* const*) override {
    Keys.push_back(key);
    return 1;
  }
  std::vector<std::string> Keys;

 private:
  TMessageServices* previous_;
};

TStructVar* TwoVars() {
  auto* s = new TStructVar("", "", 0);
  s->AppendField(new TDoubleVar("a"));
  s->AppendField(new TDoubleVar("b"));
  return s;
}

TEST(VarEditForm, OkWithEveryVariableDeletedClosesAndKeepsTheOldOnes) {
  TVarFormBoxes boxes;
  std::unique_ptr<TStructVar> old(TwoVars());
  TStructVar* structure = old.get();
  TVarEditForm form(nullptr, nullptr, nullptr, 5, 0x1FFF, "Блок", nullptr, nullptr, &structure);
  EXPECT_EQ(form.windowTitle(), "Блок");
  form.B_DelClick();
  form.B_DelClick();
  form.show();
  form.Button2->click();
  EXPECT_EQ(boxes.Keys, std::vector<std::string>{"NoVariablesDefined"});
  EXPECT_EQ(form.result(), 1);
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(structure, old.get());
}

TEST(VarEditForm, OkHandsOverTheNewStructureAndLeavesAMissingHolderPlace) {
  TStructVar* structure = TwoVars();
  TVarEditForm form(nullptr, nullptr, nullptr, 5, 0x1FFF, nullptr, nullptr, nullptr, &structure);
  form.B_DownClick();  // a below b
  form.Button2Click();
  std::unique_ptr<TStructVar> made(structure);
  ASSERT_EQ(made->FieldCount(), 2);
  EXPECT_EQ(made->GetField(0)->NameUtf8(), "b");
}

TEST(VarEditForm, CtrlUpWhileUpIsDisabledIsTakenAndChangesNothing) {
  std::unique_ptr<TStructVar> vars(TwoVars());
  TStructVar* structure = vars.get();
  TVarEditForm form(nullptr, nullptr, nullptr, 5, 0x1FFF, nullptr, nullptr, nullptr, &structure);
  ASSERT_FALSE(form.B_Up->isEnabled());
  EXPECT_TRUE(form.B_Up->toolTip().startsWith("Поменять местами с предыдущей ("));
  QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::ControlModifier);
  up.ignore();
  QApplication::sendEvent(&form, &up);
  EXPECT_TRUE(up.isAccepted());
  EXPECT_EQ(form.Editor().CurrentRow(), 0);
  EXPECT_FALSE(form.B_Up->isEnabled());
  EXPECT_EQ(structure, vars.get());
}

}  // namespace
