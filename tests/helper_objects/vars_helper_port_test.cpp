// The variable-set object inside the program: a port block that cannot
// take the variable, and structure type renames.

#include <gtest/gtest.h>

#include <QString>

#include <new>
#include <string>

#include "helper_objects/conn_edit_helper.h"
#include "helper_objects/helper_objects_set.h"
#include "helper_objects/vars_helper.h"
#include "interface_texts/message_boxes.h"
#include "scheme/input_block.h"
#include "scheme/macro_block.h"
#include "service_api/zpx_model_api.h"
#include "variables/builtin_var_kinds.h"
#include "variables/struct_holder.h"
#include "variables/struct_var.h"
#include "variables/var_factory.h"
#include "variables/var.h"

namespace {

class TFailingPortVarsHelper : public TVarsHelper {
 protected:
  void SetPortVariable(TBlock*, TVar* variable) override {
    delete variable;
    throw std::bad_alloc();
  }
};

std::string portFailureShown;
int portFailureFlags = 0;

int RecordPortFailureBox(const QString& text, const QString&, int flags) {
  portFailureShown = text.toStdString();
  portFailureFlags = flags;
  return 1;
}

// Applying is not reported as done when the port could not take the
// variable: the user sees why, the model gets the failure.
TEST(VarsHelperPort, AFailedPortVariableIsShownAndReportedAsAFailure) {
  RegisterBuiltInVarKinds();
  const TMessageBoxPresenter before = GetMessageBoxPresenter();
  SetMessageBoxPresenter(&RecordPortFailureBox);
  TMacroBlock root(nullptr, "", false);
  auto* port = new TInputBlock(&root, "In1");
  TFailingPortVarsHelper set;
  ASSERT_EQ(set.AddVar(-1, "x", 'D', "", 0, 0, nullptr), 0);
  int32_t code = -1;
  EXPECT_FALSE(set.ApplyToBlock(port, code));
  EXPECT_EQ(code, vsrPortFailed);
  EXPECT_EQ(portFailureShown, port->GetFullName() + "\nEX: Setting block variables");
  EXPECT_EQ(portFailureFlags, 16);

  TVarsHelper plain;
  ASSERT_EQ(plain.AddVar(-1, "x", 'D', "", 0, 0, nullptr), 0);
  EXPECT_TRUE(plain.ApplyToBlock(port, code));
  EXPECT_EQ(code, vsrDone);
  ASSERT_NE(port->PortVar(), nullptr);
  EXPECT_EQ(port->PortVar()->TypeLetter(), 'D');
  SetMessageBoxPresenter(before);
}

// A renamed structure type reaches the fields that use it; a type that is
// gone takes its fields with it.
TEST(VarsHelperPort, StructureTypeRenamesReachTheSetAndTheChannels) {
  RegisterBuiltInVarKinds();
  RegisterStructVarKind();
  TStructVar old("", "Old", 0);
  TVar* field = NewVarOfType('D', "", nullptr, false);
  field->Name.SetUtf8("a");
  old.AppendField(field);
  SchemeStructTypes.AddCopy(&old);
  auto* set = new TVarsHelper();
  auto* editor = new TConnEditHelper();
  LinkNewHelperObject(set);
  LinkNewHelperObject(editor);
  ASSERT_EQ(set->AddVar(-1, "p", '{', "Old", 0, 0, nullptr), 0);
  ASSERT_EQ(set->AddVar(-1, "q", 'D', "", 0, 0, nullptr), 1);
  ASSERT_TRUE(editor->AddChannelOfType("c", '{', "Old", 0));

  TStructVar renamed("", "New", 0);
  TVar* two = NewVarOfType('I', "", nullptr, false);
  two->Name.SetUtf8("b");
  renamed.AppendField(old.GetField(0)->Clone());
  renamed.AppendField(two);
  HelperObjects().NotifyStructRenamed("Old", &renamed);
  EXPECT_EQ(set->Structure->GetField(0)->StructTypeName(), "New");
  EXPECT_EQ(set->Structure->TypeText(), "{{DI}D}");
  EXPECT_EQ(editor->Channels->GetField(0)->StructTypeName(), "New");

  HelperObjects().NotifyStructRenamed("New", static_cast<TStructVar*>(nullptr));
  EXPECT_EQ(set->Structure->TypeText(), "{D}");
  EXPECT_EQ(editor->ChannelCount(), 0);
  zpxDeleteObject(set);
  zpxDeleteObject(editor);
  SchemeStructTypes.Clear();
}

}  // namespace
