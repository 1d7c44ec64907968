// The port block properties: field checks, type lists and applying.
#include <gtest/gtest.h>

#include <QString>

#include <string>
#include <vector>

#include "interface_texts/message_boxes.h"
#include "scheme/input_block.h"
#include "scheme/macro_block.h"
#include "scheme/port_block_props.h"
#include "scheme_test_support.h"
#include "variables/array_var.h"
#include "variables/builtin_var_kinds.h"
#include "variables/struct_var.h"
#include "variables/type_letters.h"
#include "variables/var.h"
#include "variables/var_factory.h"

namespace {

// The list is a function-local static, so it outlives each test and is shared by the whole
// program. SetUp empties it, otherwise boxes shown in one test would count in the next.
std::vector<std::string>& PortPropsBoxes() {
  static std::vector<std::string> boxes;
  return boxes;
}

// Stands in for the real message box: it keeps the text, drops the title and flags, and answers 1
// at once, so a refused name can't stop the test run waiting for a user.
int PortPropsFakeBox(const QString& text, const QString&, int) {
  PortPropsBoxes().push_back(text.toStdString());
  return 1;
}

// The kinds are registered on each call, so no test relies on another having run first. The result
// is used without a null check, so pass only type texts the factory knows.
TVar* PortPropsVar(const char* type, const char* name) {
  RegisterBuiltInVarKinds();
  size_t position = 0;
  TVar* var = VarFromTypeString(type, position);
  var->Name.SetUtf8(name);
  return var;
}

// A subsystem with two input blocks: "x" (double) and "z" (int).
class PortBlockPropsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PortPropsBoxes().clear();
    // The presenter in place must be read before the fake replaces it, as TearDown puts this one
    // back.
    previous = GetMessageBoxPresenter();
    SetMessageBoxPresenter(&PortPropsFakeBox);
    x = new TInputBlock(&parent, "x");
    x->SetPortVar(PortPropsVar("D", "x"));
    z = new TInputBlock(&parent, "z");
    z->SetPortVar(PortPropsVar("I", "z"));
  }
  // Without this, later tests in the same program would still reach the fake box.
  void TearDown() override { SetMessageBoxPresenter(previous); }
  // Joins the parent's fields as name:type with a space between them, "x:D z:I" after SetUp. The
  // loop condition also tests VarStruct, so a parent without a structure gives an empty text.
  std::string ParentFields() {
    std::string text;
    for (int32_t i = 0; parent.VarStruct && i < parent.VarStruct->FieldCount(); ++i)
      text += (i ? " " : "") + parent.VarStruct->GetField(i)->NameUtf8() + ":" +
              parent.VarStruct->GetField(i)->TypeText();
    return text;
  }
  // Declared before parent, so the services exist before the subsystem is built and outlast it.
  TFakeSchemeProgramServices program;
  TMessageBoxPresenter previous = nullptr;
  TMacroBlock parent{nullptr, "", false};
  TInputBlock* x = nullptr;
  TInputBlock* z = nullptr;
};

TEST_F(PortBlockPropsTest, OpensWithTheBlockAndPortTexts) {
  x->Remark.SetUtf8("note");
  TPortBlockProps props(x, true);
  EXPECT_EQ(props.Caption(), "Параметры входа: x");
  EXPECT_TRUE(props.CanAccept());
  EXPECT_TRUE(props.ShowsVariableGroup());
  EXPECT_EQ(props.BlockName, "x");
  EXPECT_EQ(props.VarText, "x");
  EXPECT_EQ(props.Remark, "note");
  std::string types, name;
  props.Types.GetTypeText(types, name);
  EXPECT_EQ(types, "D");
}

TEST_F(PortBlockPropsTest, RenamingThePortRenamesBlockAndParentInput) {
  TPortBlockProps props(x, true);
  props.VarText = "y";
  // Leaving the field changes only the texts held by props. The block keeps its old name until
  // Apply, which the check on x's name below confirms.
  EXPECT_TRUE(props.LeaveVarText());
  EXPECT_EQ(props.BlockName, "y");  // follows at once, before OK
  EXPECT_EQ(x->NameUtf8(), "x");
  ASSERT_TRUE(props.Apply());
  EXPECT_EQ(x->NameUtf8(), "y");
  EXPECT_EQ(x->PortName.GetUtf8(), "y");
  EXPECT_EQ(ParentFields(), "y:D z:I");
  EXPECT_TRUE(PortPropsBoxes().empty());
}

TEST_F(PortBlockPropsTest, RefusedVariableNamesRestoreTheText) {
  const struct {
    const char* text;
    const char* message;  // a part of the message shown
  } cases[] = {
      {"2x", "2x"},
      {"z", "уже есть в подсистеме"},
  };
  for (const auto& c : cases) {
    // Emptied per case, since exactly one box is expected from each LeaveVarText.
    PortPropsBoxes().clear();
    TPortBlockProps props(x, true);
    props.VarText = c.text;
    EXPECT_FALSE(props.LeaveVarText()) << c.text;
    EXPECT_EQ(props.VarText, "x");
    EXPECT_EQ(props.BlockName, "x");
    ASSERT_EQ(PortPropsBoxes().size(), 1u) << c.text;
    EXPECT_NE(PortPropsBoxes()[0].find(c.message), std::string::npos) << PortPropsBoxes()[0];
    // OK runs the same check; nothing changes.
    props.VarText = c.text;
    EXPECT_FALSE(props.Apply());
    EXPECT_EQ(ParentFields(), "x:D z:I");
  }
}

TEST_F(PortBlockPropsTest, MatrixEntryOpensTheNextTypeListAndOkBuildsIt) {
  TPortBlockProps props(x, true);
  // Each matrix entry adds an M and opens the list after it: lists 0 and 1 give "MM", list 2 adds
  // the F, so the type reads "MMF" and three lists are visible.
  ASSERT_TRUE(props.Types.ChooseText(0, TVarTypeChain::MatrixEntryText()));
  EXPECT_TRUE(props.Types.IsVisible(1));
  ASSERT_TRUE(props.Types.ChooseText(1, TVarTypeChain::MatrixEntryText()));
  ASSERT_TRUE(props.Types.ChooseText(2, VarTypeDisplayName('F', false)));
  // The quoted part becomes the remark: the port is named x, its remark is speed without the
  // quotes, and ShowRemMark turns 1.
  props.VarText = "x \"speed\"";
  ASSERT_TRUE(props.Apply());
  TVar* port = x->PortVar();
  ASSERT_TRUE(port);
  EXPECT_EQ(port->TypeText(), "MMF");
  EXPECT_EQ(port->GetRem(), "speed");
  EXPECT_EQ(port->ShowRemMark, 1);
  EXPECT_EQ(ParentFields(), "x:MMF z:I");
  // Opening again shows the type and the quoted remark.
  TPortBlockProps again(x, true);
  EXPECT_EQ(again.VarText, "x \"speed\"");
  EXPECT_EQ(again.Types.VisibleCount(), 3);
}

TEST_F(PortBlockPropsTest, BlockNameTakenByAnotherBlockIsRefused) {
  TPortBlockProps props(x, true);
  // The fixture's second input already has this name in the same parent.
  props.BlockName = "z";
  EXPECT_FALSE(props.LeaveBlockName());
  EXPECT_EQ(props.BlockName, "x");
  ASSERT_EQ(PortPropsBoxes().size(), 1u);
  EXPECT_NE(PortPropsBoxes()[0].find("Блок \"z\""), std::string::npos);
}

TEST_F(PortBlockPropsTest, OtherKindsOfBlock) {
  // A plain block has no port to edit, so the properties open with an error caption and Apply
  // refuses. Being local, it goes away before the fixture's parent.
  TBlock plain(&parent, "p");
  TPortBlockProps props(&plain, true);
  EXPECT_EQ(props.Caption(), "#ERROR p");
  EXPECT_FALSE(props.CanAccept());
  EXPECT_FALSE(props.Apply());
}

}  // namespace
