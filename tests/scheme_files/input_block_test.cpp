/*
 * Puts input blocks into a parent subsystem and checks how the variable given to SetPortVar is
 * mirrored among the parent's own variables. The tests set, replace or drop the port and compare
 * the fields of block and parent as short strings, so the order of the parent's fields counts as
 * well as their names, types and directions. Later tests cover the block's description record, the
 * type text of the port, and a save and load in which two ports claim one name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/scheme/binary_storage_support.h"
#include "foundation/local_mem_io.h"
#include "model_api/zpx_block_records.h"
#include "scheme_files/subsystem_binary_reader.h"
#include "scheme_files/subsystem_binary_writer.h"
#include "variables/array_var.h"
#include "variables/builtin_var_kinds.h"
#include "variables/struct_holder.h"
#include "variables/struct_var.h"
#include "variables/var.h"
#include "variables/var_factory.h"

namespace {

// Parses a type string such as "D" or "MI" from its start and names the result. The kinds are
// registered here so that a test can call this before anything else. The result is used without a
// null check, so the type string must be a valid one.
TVar* PortTestVar(const std::string& type, const std::string& name) {
  RegisterBuiltInVarKinds();
  size_t position = 0;
  TVar* var = VarFromTypeString(type, position);
  var->Name.SetUtf8(name);
  return var;
}

// A subsystem that records the renames its variable changes carry.
class TRenameRecordingSubsystem : public TMacroBlock {
 public:
  TRenameRecordingSubsystem() : TMacroBlock(nullptr, "", false) {}
  void VarsChanged(const TStringPairs* renames) override {
    // A null list means that the variables changed without any rename.
    if (renames)
      for (int32_t i = 0; i < renames->Count(); ++i)
        Renames.push_back(renames->KeyList[i].toStdString() + "->" +
                          renames->ValueList[i].toStdString());
    // The base class still handles the change, so the parent behaves as a plain subsystem apart
    // from the recording.
    TMacroBlock::VarsChanged(renames);
  }
  std::vector<std::string> Renames;
};

// Lists the fields as name, colon, type and direction letter, with '-' for no direction. An output
// x of type D reads "x:DO", and an input x of type MI reads "x:MII". A block without a variable
// structure gives an empty string.
std::string PortTestFields(TBlock& block) {
  std::string text;
  for (int32_t i = 0; block.VarStruct && i < block.VarStruct->FieldCount(); ++i) {
    TVar* f = block.VarStruct->GetField(i);
    text += (i ? " " : "") + f->NameUtf8() + ":" + f->TypeText() + char(f->DirLetter ? f->DirLetter : '-');
  }
  return text;
}

TEST(InputBlockTest, PortVariableIsMirroredAsAnInputOfTheParent) {
  TRenameRecordingSubsystem parent;
  parent.AddVar(PortTestVar("I", "before"));
  auto* input = new TInputBlock(&parent, "In");
  input->SetPortVar(PortTestVar("D", "x"));
  // The directions are opposite on the two sides: a value that enters the parent through its input
  // x leaves this block as an output.
  EXPECT_EQ(PortTestFields(*input), "x:DO");
  EXPECT_EQ(input->VarStruct->GetField(0)->RunMark, 2);
  EXPECT_EQ(PortTestFields(parent), "before:I- x:DI");
  EXPECT_EQ(input->PortName.GetUtf8(), "x");
}

TEST(InputBlockTest, RenamingThePortRenamesTheParentInputInPlace) {
  TRenameRecordingSubsystem parent;
  auto* input = new TInputBlock(&parent, "In");
  input->SetPortVar(PortTestVar("D", "x"));
  // Added behind the port's variable so that the order shows whether the rename happened in place;
  // removing x and appending y would put y last.
  parent.AddVar(PortTestVar("I", "after"));
  // The user marked the parent's input for the connection menu (lower
  // case), which a rename keeps.
  parent.VarStruct->GetField(0)->SetDirLetter('i');
  // Drops whatever the setup recorded, so that the check below sees only the second SetPortVar
  // call.
  parent.Renames.clear();
  input->SetPortVar(PortTestVar("D", "y"));
  EXPECT_EQ(PortTestFields(parent), "y:Di after:I-");
  EXPECT_EQ(parent.Renames, std::vector<std::string>{"x->y"});
}

TEST(InputBlockTest, ChangingOnlyTheTypeRelaysTheParentValues) {
  TRenameRecordingSubsystem parent;
  auto* input = new TInputBlock(&parent, "In");
  input->SetPortVar(PortTestVar("D", "x"));
  parent.AddVar(PortTestVar("D", "other"));
  // A value other than the default, so that the check below can tell a fresh layout (0) from a
  // kept one (2.5).
  parent.VarStruct->GetField(1)->ParseValue(parent.VarCellAddress(1, nullptr), "2.5");
  input->SetPortVar(PortTestVar("MI", "x"));
  EXPECT_EQ(PortTestFields(parent), "x:MII other:D-");
  // A new layout: the value area is laid out afresh from the defaults.
  TVar* other = parent.VarStruct->GetField(1);
  EXPECT_EQ(other->FormatValue(parent.VarCellAddress(1, nullptr), false), "0");
  // The block data must point at the current value area after the new layout, not at the one used
  // before it.
  EXPECT_EQ(parent.BlockData.VarTreeData, parent.VarValues());
}

TEST(InputBlockTest, DeletingTheBlockRemovesTheParentInput) {
  TRenameRecordingSubsystem parent;
  auto* input = new TInputBlock(&parent, "In");
  input->SetPortVar(PortTestVar("D", "x"));
  parent.AddVar(PortTestVar("I", "kept"));
  delete input;
  EXPECT_EQ(PortTestFields(parent), "kept:I-");
}

TEST(InputBlockTest, WithoutParentThePortIsIgnored) {
  TInputBlock input(nullptr, "In");
  input.SetPortVar(PortTestVar("D", "x"));  // deleted, not leaked (ASan)
  EXPECT_EQ(input.VarStruct, nullptr);
  EXPECT_TRUE(input.PortName.IsEmpty());
}

TEST(InputBlockTest, DescriptionCarriesThePortName) {
  TRenameRecordingSubsystem parent;
  auto* input = new TInputBlock(&parent, "In");
  input->SetPortVar(PortTestVar("D", "speed"));
  ZPX_BLOCKDESCRIPTION record{};
  record.servSize = sizeof(record);
  ASSERT_EQ(input->FillDescription(&record), 1);
  EXPECT_STREQ(record.ParentVarA, "speed");
  EXPECT_EQ(QString::fromUtf16(record.ParentVarW), QStringLiteral("speed"));
}

TEST(InputBlockTest, PortTypeTextAndStructureName) {
  RegisterBuiltInVarKinds();
  // The list of structure types is shared by the process, so it is emptied before and after the
  // test to keep types of other tests out and Pt from staying behind.
  SchemeStructTypes.Clear();
  TStructVar type;
  type.TypeName.SetUtf8("Pt");
  type.AppendField(PortTestVar("D", "x"));
  SchemeStructTypes.AddCopy(&type);
  struct Case {
    const char* type;
    const char* text;
    const char* structName;
  } cases[] = {{"D", "D", ""}, {"MMD", "MMD", ""}, {"MM{", "MM{D}", "Pt"}, {"{", "{D}", "Pt"}};
  for (const Case& c : cases) {
    TRenameRecordingSubsystem parent;
    auto* input = new TInputBlock(&parent, "In");
    TVar* var = nullptr;
    // A type ending in '{' needs the structure's name, which the string does not carry, so it is
    // built by hand from the inside out. For "MM{" the structure Pt comes first, then the loop
    // wraps it in an array twice and stops at '{'.
    if (std::string(c.type).back() == '{') {
      var = NewVarOfType('{', "Pt", nullptr, false);
      for (size_t i = 0; c.type[i] == 'M'; ++i) {
        auto* m = static_cast<TArrayVar*>(NewVarOfType('M', "", nullptr, false));
        m->SetElement(var);
        var = m;
      }
      var->Name.SetUtf8("p");
    } else {
      var = PortTestVar(c.type, "p");
    }
    input->SetPortVar(var);
    std::string text, name;
    input->GetPortVarTypeText(&text, &name);
    EXPECT_EQ(text, c.text) << c.type;
    EXPECT_EQ(name, c.structName) << c.type;
  }
  SchemeStructTypes.Clear();
}

TEST(InputBlockTest, SecondPortOfTheSameNameIsRenamedOnLoading) {
  TBinTestEnvironment env;
  TRenameRecordingSubsystem source;
  auto* first = new TInputBlock(&source, "x");
  first->SetPortVar(PortTestVar("D", "x"));
  auto* second = new TInputBlock(&source, "In2");
  second->SetPortVar(PortTestVar("I", "y"));
  // Forge the clash: the second block's own variable takes the first name.
  second->VarStruct->GetField(0)->Name.SetUtf8("x");
  TLocalMemIO out;
  out.Create(0, 0);
  ASSERT_TRUE(SaveBinBody(source, &out, 0));

  std::vector<TLoadRename> renames;
  TLoadParameters params;
  params.KeepIds = true;
  params.Renames = &renames;
  TMacroBlock target(nullptr, "", true);
  TLocalMemIO in;
  // The write position is the number of bytes saved, so the reader sees exactly what SaveBinBody
  // wrote.
  in.Attach(out.Buffer(), out.GetPosition());
  ASSERT_TRUE(LoadBinBody(target, &in, params));
  // The first child keeps the name x; the one after it is the block whose name clashed.
  auto* loaded = dynamic_cast<TInputBlock*>(target.FirstChild->Next);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->PortName.GetUtf8(), "x1");
  // The block was made as In2, yet after loading it bears the new name of its port, as does its
  // field.
  EXPECT_EQ(loaded->NameUtf8(), "x1");
  EXPECT_EQ(PortTestFields(*loaded), "x1:IO");
  // Only the second port is reported, since the first one did not have to give way.
  ASSERT_EQ(renames.size(), 1u);
  EXPECT_EQ(renames[0].Block, loaded);
  EXPECT_EQ(renames[0].OldName + "->" + renames[0].NewName, "x->x1");
}

}  // namespace
