/*
 * Checks that an output port block's variable shows up as an output field of the parent subsystem,
 * and that the parent's port table tells which block serves which field. The tests build block
 * trees in memory, hand over variables through SetPortVar and compare the field lists
 * OutPortFields prints. Name clashes are forged by writing a name directly and then resolved by
 * loading saved bytes or by ApplyPortVarIn. The table matches fields by port name, so a test that
 * writes port names by hand has to call RebuildPortTable before it queries the table.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/scheme/binary_storage_support.h"
#include "foundation/local_mem_io.h"
#include "model_api/zpx_block_records.h"
#include "scheme/input_block.h"
#include "scheme/output_block.h"
#include "scheme_files/subsystem_binary_reader.h"
#include "scheme_files/subsystem_binary_writer.h"
#include "variables/builtin_var_kinds.h"
#include "variables/struct_var.h"
#include "variables/var.h"
#include "variables/var_factory.h"

namespace {

// Nothing here frees the variable: the caller hands it to SetPortVar or AddVar, which take it
// over. Kinds are registered on each call, so tests need no setup before they make a variable.
TVar* OutPortVar(const std::string& type, const std::string& name) {
  RegisterBuiltInVarKinds();
  size_t position = 0;
  TVar* var = VarFromTypeString(type, position);
  var->Name.SetUtf8(name);
  return var;
}

// "name:type:dir" of every field, blank-separated.
std::string OutPortFields(TBlock& block) {
  std::string text;
  // A block without a structure gives an empty text, since the loop condition tests the pointer
  // first.
  for (int32_t i = 0; block.VarStruct && i < block.VarStruct->FieldCount(); ++i) {
    TVar* f = block.VarStruct->GetField(i);
    text += (i ? " " : "") + f->NameUtf8() + ":" + f->TypeText() +
            char(f->DirLetter ? f->DirLetter : '-');
  }
  return text;
}

TEST(OutputBlockTest, PortVariableIsMirroredAsAnOutputOfTheParent) {
  TMacroBlock parent(nullptr, "", false);
  // This plain field takes index 0, so the mirror lands at index 1 and a replacement that moved it
  // would show in the field order.
  parent.AddVar(OutPortVar("I", "before"));
  auto* output = new TOutputBlock(&parent, "Out");
  output->SetPortVar(OutPortVar("D", "x"));
  EXPECT_EQ(OutPortFields(*output), "x:DI");
  EXPECT_EQ(output->PortVar()->RunMark, 2);
  EXPECT_EQ(OutPortFields(parent), "before:I- x:DO");
  // The parent connector reaches the mirror, so values can be put there.
  EXPECT_EQ(output->ParentConnector.Target, parent.VarStruct->GetField(1));

  // A new variable replaces the mirror in place, keeping the letter case
  // the user gave the parent's output.
  parent.VarStruct->GetField(1)->SetDirLetter('o');
  output->SetPortVar(OutPortVar("I", "y"));
  EXPECT_EQ(OutPortFields(parent), "before:I- y:Io");
  // The connector must follow the replacement; a target left on the former mirror would no longer
  // be a field of the parent.
  EXPECT_EQ(output->ParentConnector.Target, parent.VarStruct->GetField(1));
}

TEST(OutputBlockTest, DeletingTheBlockRemovesOnlyItsParentOutput) {
  TMacroBlock parent(nullptr, "", false);
  auto* a = new TOutputBlock(&parent, "A");
  a->SetPortVar(OutPortVar("D", "x"));
  auto* b = new TOutputBlock(&parent, "B");
  b->SetPortVar(OutPortVar("D", "y"));
  parent.AddVar(OutPortVar("I", "kept"));
  // Before this the parent holds x, y and kept. Removing x shifts the others down by one, and the
  // port table has to shift with them: b moves from entry 1 to entry 0, and entry 1 now belongs to
  // the plain field.
  delete a;
  EXPECT_EQ(OutPortFields(parent), "y:DO kept:I-");
  EXPECT_EQ(parent.GetPortBlock(0), b);
  EXPECT_EQ(parent.GetPortBlock(1), nullptr);
}

TEST(OutputBlockTest, WithoutParentOrPortNothingIsMirrored) {
  TOutputBlock orphan(nullptr, "Out");
  orphan.SetPortVar(OutPortVar("D", "x"));  // deleted, not leaked (ASan)
  EXPECT_EQ(orphan.VarStruct, nullptr);
  EXPECT_TRUE(orphan.PortName.IsEmpty());

  TMacroBlock parent(nullptr, "", false);
  auto* output = new TOutputBlock(&parent, "Out");
  ZPX_BLOCKDESCRIPTION record{};
  // The caller states the record's size before the call. The same record is filled twice, first
  // without a port and then with one, so the empty names are checked before real ones replace
  // them.
  record.servSize = sizeof(record);
  ASSERT_EQ(output->FillDescription(&record), 1);
  EXPECT_STREQ(record.ParentVarA, "");
  EXPECT_EQ(QString::fromUtf16(record.ParentVarW), QString());
  output->SetPortVar(OutPortVar("D", "speed"));
  ASSERT_EQ(output->FillDescription(&record), 1);
  EXPECT_STREQ(record.ParentVarA, "speed");
  EXPECT_EQ(QString::fromUtf16(record.ParentVarW), QStringLiteral("speed"));
}

TEST(OutputBlockTest, SecondPortOfTheSameNameIsRenamedOnLoading) {
  // Renaming must not depend on whether the caller collects the renames, so the same bytes are
  // also loaded without a list.
  for (const bool record : {true, false}) {
    TBinTestEnvironment env;
    TMacroBlock source(nullptr, "", false);
    (new TOutputBlock(&source, "x"))->SetPortVar(OutPortVar("D", "x"));
    auto* second = new TOutputBlock(&source, "Out2");
    // The variable goes in as y, because SetPortVar must not meet the clash itself; the name is
    // changed afterwards behind the parent's back.
    second->SetPortVar(OutPortVar("I", "y"));
    // Forge the clash: the second block's own variable takes the first name.
    second->VarStruct->GetField(0)->Name.SetUtf8("x");
    TLocalMemIO out;
    out.Create(0, 0);
    ASSERT_TRUE(SaveBinBody(source, &out, 0));

    std::vector<TLoadRename> renames;
    TLoadParameters params;
    params.KeepIds = true;
    if (record) params.Renames = &renames;
    TMacroBlock target(nullptr, "", true);
    TLocalMemIO in;
    // The reader works on the writer's buffer, so out has to outlive in. The write position serves
    // as the length of the saved data.
    in.Attach(out.Buffer(), out.GetPosition());
    ASSERT_TRUE(LoadBinBody(target, &in, params));
    auto* loaded = dynamic_cast<TOutputBlock*>(target.FirstChild->Next);
    ASSERT_NE(loaded, nullptr);
    // Port name, block name and the block's own variable change together. The block was saved as
    // Out2 and still becomes x1, since it is named after its variable.
    EXPECT_EQ(loaded->PortName.GetUtf8(), "x1");
    EXPECT_EQ(loaded->NameUtf8(), "x1");
    EXPECT_EQ(OutPortFields(*loaded), "x1:II");
    if (record) {
      ASSERT_EQ(renames.size(), 1u);
      EXPECT_EQ(renames[0].Block, loaded);
      // The old name reported is the variable's x, not the block's Out2.
      EXPECT_EQ(renames[0].OldName + "->" + renames[0].NewName, "x->x1");
    } else {
      EXPECT_TRUE(renames.empty());
    }
  }
}

TEST(OutputBlockTest, ClashingPortIsAppliedUnderAFreeNameInTheParent) {
  TMacroBlock parent(nullptr, "", false);
  auto* first = new TOutputBlock(&parent, "x");
  first->SetPortVar(OutPortVar("D", "x"));
  auto* second = new TOutputBlock(&parent, "Out2");
  second->SetPortVar(OutPortVar("I", "y"));
  second->VarStruct->GetField(0)->Name.SetUtf8("x");
  std::vector<TLoadRename> renames;
  TLoadParameters params;
  params.Renames = &renames;
  second->ApplyPortVarIn(nullptr, &params);
  // The mirror was y and is renamed where it stands, so entry 1 still leads to the second block.
  EXPECT_EQ(OutPortFields(parent), "x:DO x1:IO");
  EXPECT_EQ(parent.GetPortBlock(0), first);
  EXPECT_EQ(parent.GetPortBlock(1), second);
  EXPECT_EQ(second->NameUtf8(), "x1");
  EXPECT_EQ(renames.size(), 1u);
  // Applying a port that holds its own name changes nothing.
  first->ApplyPortVarIn(nullptr, &params);
  EXPECT_EQ(OutPortFields(parent), "x:DO x1:IO");
  EXPECT_EQ(renames.size(), 1u);
}

TEST(PortTableTest, EntriesFollowTheVariablesTheirBlocksServe) {
  TMacroBlock s(nullptr, "", false);
  auto* b1 = new TInputBlock(&s, "In1");
  b1->SetPortVar(OutPortVar("D", "a"));
  s.AddVar(OutPortVar("D", "middle"));
  auto* b3 = new TInputBlock(&s, "In3");
  b3->SetPortVar(OutPortVar("D", "c"));
  ASSERT_EQ(OutPortFields(s), "a:DI middle:D- c:DI");
  // The table runs parallel to the fields, with a null entry where no port block serves the field,
  // as for middle.
  ASSERT_EQ(s.PortBlocks.size(), 3u);
  EXPECT_EQ(s.GetPortBlock(0), b1);
  EXPECT_EQ(s.GetPortBlock(1), nullptr);
  EXPECT_EQ(s.GetPortBlock(2), b3);
  // An index outside the table, negative ones included, gives null, so callers need no range check
  // of their own.
  for (int32_t outside : {3, -1, 1000}) EXPECT_EQ(s.GetPortBlock(outside), nullptr) << outside;
  EXPECT_EQ(s.GetPortBlockByVarName("c"), b3);
  // A field without a port block and a name no field has give the same answer, so null does not
  // tell whether the variable exists.
  EXPECT_EQ(s.GetPortBlockByVarName("middle"), nullptr);
  EXPECT_EQ(s.GetPortBlockByVarName("nothing"), nullptr);
  EXPECT_EQ(s.UniquePortVarName("a"), "a1");

  // A block without a name stays out of the table.
  b3->SetName("");
  s.RebuildPortTable();
  EXPECT_EQ(s.GetPortBlock(2), nullptr);

  // Without a structure the table goes.
  s.DeleteVarStruct(true);
  s.RebuildPortTable();
  EXPECT_TRUE(s.PortBlocks.empty());
  EXPECT_EQ(s.GetPortBlock(0), nullptr);
  // With the fields gone nothing holds the name, so a comes back unchanged where it gave a1 above.
  EXPECT_EQ(s.UniquePortVarName("a"), "a");
  EXPECT_EQ(s.FirstFreePortVar(true), nullptr);
}

TEST(PortTableTest, FirstFreePortVarByDirection) {
  // In the second case field 0 is a served input and no other input exists, so the input result is
  // -1; fields 1 and 2 are free outputs and the first of them wins, giving 1.
  struct Case {
    const char* dirs;  // direction letters of the parent's fields, in order
    const char* served;  // '1' where a port block serves the field
    int32_t input;  // expected index for inputs, -1 for none
    int32_t output;
  } cases[] = {
      {"iOI", "000", 0, 1},  // lower-case letters count as well
      {"IoO", "100", -1, 1},
      {"-IO", "011", -1, -1},  // every port served, the other field is no port
      {"oi", "00", 1, 0},
  };
  for (const Case& c : cases) {
    TMacroBlock s(nullptr, "", false);
    for (size_t i = 0; c.dirs[i]; ++i) {
      TVar* v = OutPortVar("D", "v" + std::to_string(i));
      if (c.dirs[i] != '-') v->SetDirLetter(static_cast<uint8_t>(c.dirs[i]));
      s.AddVar(v);
    }
    for (size_t i = 0; c.served[i]; ++i) {
      if (c.served[i] != '1') continue;
      // Output blocks stand in for input fields too, as the block's kind plays no part in the
      // match.
      auto* port = new TOutputBlock(&s, "P" + std::to_string(i));
      port->PortName.SetUtf8("v" + std::to_string(i));  // the table goes by port name only
    }
    s.RebuildPortTable();
    TVar* in = s.FirstFreePortVar(true);
    TVar* out = s.FirstFreePortVar(false);
    EXPECT_EQ(in, c.input < 0 ? nullptr : s.VarStruct->GetField(c.input)) << c.dirs;
    EXPECT_EQ(out, c.output < 0 ? nullptr : s.VarStruct->GetField(c.output)) << c.dirs;
    // The forged port names leave nothing to release.
    for (TBlock* b = s.FirstChild; b; b = b->Next)
      static_cast<TOutputBlock*>(b)->PortName.SetUtf8("");
  }
}

TEST(PortTableTest, LaterBlockHoldsTheEntryAndDeletedBlocksLeaveIt) {
  TMacroBlock s(nullptr, "", false);
  s.AddVar(OutPortVar("D", "v"));
  auto* first = new TOutputBlock(&s, "P1");
  auto* second = new TOutputBlock(&s, "P2");
  first->PortName.SetUtf8("v");
  second->PortName.SetUtf8("v");
  s.RebuildPortTable();
  // Both blocks claim v, and the one added last holds the entry.
  EXPECT_EQ(s.GetPortBlock(0), second);
  // While the subsystem is torn down its variables stay; the table must
  // not keep the deleted block.
  second->PortName.SetUtf8("");
  first->PortName.SetUtf8("");
  // No port name matches the field any more, so a rebuild would not give this entry; it is placed
  // by hand. The field v itself stays, which leaves the block's deletion as the step that has to
  // clear the entry.
  s.PortBlocks[0] = second;
  delete second;
  EXPECT_EQ(s.GetPortBlock(0), nullptr);
}

}  // namespace
