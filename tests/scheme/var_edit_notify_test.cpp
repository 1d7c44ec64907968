// A block's automatic connections through the variable list editor.
#include <gtest/gtest.h>

#include <memory>

#include "scheme/notify_holder.h"
#include "scheme/var_edit_notify.h"
#include "variables/struct_var.h"
#include "variables/var_edit.h"
#include "variables/var_factory.h"

namespace {

TVar* MakeNotifyEditVar(char letter, const char* name, uint8_t dir) {
  TVar* var = NewVarOfType(letter, "", nullptr, false);
  var->Name.SetUtf8(name);
  var->SetDirLetter(dir);
  return var;
}

TEST(VarEditNotify, HolderRoundTripDropsWhatNoLongerFits) {
  TStructVar vars("", "", 0);
  vars.AppendField(MakeNotifyEditVar('S', "Start", 'I'));
  vars.AppendField(MakeNotifyEditVar('S', "Ready", 'O'));
  vars.AppendField(MakeNotifyEditVar('D', "x", 'I'));
  vars.AppendField(MakeNotifyEditVar('D', "y", 'O'));
  vars.AppendField(MakeNotifyEditVar('S', "xs", 'i'));
  TNotifyHolder holder;
  holder.AddElement("x", "xs");
  holder.AddElement("y", "xs");
  const std::vector<TVarEditAutoConn> conns = AutoConnsOfHolder(&holder);
  ASSERT_EQ(conns.size(), 2u);

  TVarEdit edit;
  edit.Setup(&vars, 0x1FFF, 5, true, &conns, nullptr);
  std::unique_ptr<TNotifyHolder> same(BuildNotifyHolder(edit));
  ASSERT_TRUE(same);
  EXPECT_TRUE(same->Equals(holder));

  // x becomes internal: only y's connection is left.
  edit.SelectRow(3);
  edit.DirectionChanged(QString::fromStdString(edit.Text(VetTypeInternal)));
  std::unique_ptr<TNotifyHolder> left(BuildNotifyHolder(edit));
  ASSERT_TRUE(left);
  ASSERT_EQ(left->Count(), 1);
  EXPECT_EQ(left->At(0).Var, "y");

  // Deleting the control variable leaves no connection at all.
  edit.SelectRow(5);
  edit.DeleteCurrent();
  EXPECT_EQ(BuildNotifyHolder(edit), nullptr);
  EXPECT_TRUE(AutoConnsOfHolder(nullptr).empty());
}

}  // namespace
