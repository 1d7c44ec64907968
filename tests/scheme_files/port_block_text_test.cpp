// The text form of input and output port blocks and the head line all
// block kinds share.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "connections/bus_port_block.h"
#include "foundation/long_uid.h"
#include "scheme/input_block.h"
#include "scheme/output_block.h"
#include "scheme_text_test_support.h"
#include "variables/builtin_var_kinds.h"
#include "variables/struct_var.h"
#include "variables/var.h"

namespace {

// Port blocks are real port blocks; every other kind as the text tests
// make them.
class TPortBlockCreation : public TTestBlockCreation {
 public:
  TBlock* NewBlockOfKind(int32_t kind, const std::string& name, bool loading) override {
    if (kind == bkInput) return new TInputBlock(nullptr, name);
    if (kind == bkOutput) return new TOutputBlock(nullptr, name);
    return TTestBlockCreation::NewBlockOfKind(kind, name, loading);
  }
};

// "name:type+dir" of every field, blank-separated.
std::string PortTextFields(TBlock& block) {
  std::string text;
  for (int32_t i = 0; block.VarStruct && i < block.VarStruct->FieldCount(); ++i) {
    TVar* f = block.VarStruct->GetField(i);
    text += (i ? " " : "") + f->NameUtf8() + ":" + f->TypeText() +
            char(f->DirLetter ? f->DirLetter : '-');
  }
  return text;
}


std::string PortSectionText(const char* keyword, const char* name, const char* var, int id) {
  return std::string(keyword) + " name \"" + name + "\" id " + std::to_string(id) +
         "\n begin\n  vars\n   begin\n    double name \"" + var + "\"\n   end\n end\n";
}

// A root subsystem holding two port blocks of the kind `keyword`, both
// with a double named `var`.
std::string TwoPortsText(const char* keyword, const char* first, const char* second,
                         const char* var) {
  return "system\n begin\n  content\n   begin\n" + PortSectionText(keyword, first, var, 2) +
         PortSectionText(keyword, second, var, 3) + "   end\n end\n";
}

// The root text in `source`, read with the ids kept.
std::unique_ptr<TMacroBlock> LoadKeepingIds(TSchemeTextSource& source) {
  TLoadParameters params;
  params.KeepIds = true;
  return LoadRootText(source, &params);
}

class PortBlockText : public ::testing::Test {
 protected:
  void SetUp() override { RegisterBuiltInVarKinds(); }
  TFakeSchemeProgramServices program;
  TPortBlockCreation creation;
};

TEST_F(PortBlockText, PortsReadFromTextAreMirroredInTheirSubsystem) {
  const std::string text =
      "system name \"S\" id 1\n begin\n  content\n   begin\n" + PortSectionText("input", "In1", "a", 2) +
      PortSectionText("output", "Out1", "y", 3) + "   end\n end\n";
  TSchemeTextSource source(text);
  std::unique_ptr<TMacroBlock> root = LoadRootText(source);
  EXPECT_TRUE(source.Errors().empty());
  // The port blocks hold their variable in their own direction, the
  // subsystem holds the mirrors in the other.
  EXPECT_EQ(PortTextFields(*root), "a:DI y:DO");
  auto* in = dynamic_cast<TInputBlock*>(root->FindBlockByName("In1"));
  auto* out = dynamic_cast<TOutputBlock*>(root->FindBlockByName("Out1"));
  ASSERT_NE(in, nullptr);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(PortTextFields(*in), "a:DO");
  EXPECT_EQ(PortTextFields(*out), "y:DI");
  EXPECT_EQ(root->GetPortBlock(0), in);
  EXPECT_EQ(root->GetPortBlock(1), out);
  EXPECT_EQ(out->ParentConnector.Target, root->VarStruct->GetField(1));

  // Written again, each port block has its own head line and its one
  // variable, and the text reads back to the same tree.
  const std::string saved = SaveRootText(*root);
  EXPECT_NE(saved.find("input name \"In1\" id 2\r\n"), std::string::npos) << saved;
  EXPECT_NE(saved.find("output name \"Out1\" id 3\r\n"), std::string::npos) << saved;
  // A subsystem takes no Start and Ready signals when its variables are
  // read: its ports keep their places.
  TSchemeTextSource again(saved);
  std::unique_ptr<TMacroBlock> copy = LoadRootText(again);
  EXPECT_TRUE(again.Errors().empty());
  EXPECT_EQ(PortTextFields(*copy), "a:DI y:DO");
  EXPECT_EQ(copy->GetPortBlock(0), copy->FindBlockByName("In1"));
  EXPECT_EQ(copy->GetPortBlock(1), copy->FindBlockByName("Out1"));
  EXPECT_EQ(SaveRootText(*copy), saved);
}

TEST_F(PortBlockText, SecondPortOfTheSameNameIsRenamedOnReading) {
  for (const char* keyword : {"input", "output"}) {
    TSchemeTextSource source(TwoPortsText(keyword, "x", "Second", "x"));
    std::vector<TLoadRename> renames;
    TLoadParameters params;
    params.KeepIds = true;
    params.Renames = &renames;
    std::unique_ptr<TMacroBlock> root = LoadRootText(source, &params);
    const char dir = keyword[0] == 'i' ? 'I' : 'O';
    EXPECT_EQ(PortTextFields(*root), std::string("x:D") + dir + " x1:D" + dir) << keyword;
    TBlock* second = root->FirstChild->Next;
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->NameUtf8(), "x1") << keyword;
    EXPECT_EQ(root->GetPortBlock(1), second) << keyword;
    ASSERT_EQ(renames.size(), 1u) << keyword;
    EXPECT_EQ(renames[0].Block, second);
    EXPECT_EQ(renames[0].OldName + "->" + renames[0].NewName, "x->x1");
  }
}

// A variable keeps a name block names may not hold; the port block renamed
// after it takes the name cleaned, so the text written reads back the same.
TEST_F(PortBlockText, BlockRenamedAfterItsVariableTakesACleanName) {
  struct TCase {
    const char* var;
    const char* block;
  };
  const TCase cases[] = {{"a@b", "a_b1"}, {"p:q", "p_q1"}, {"$x", "_x1"}};
  for (const char* keyword : {"input", "output"}) {
    for (const TCase& c : cases) {
      TSchemeTextSource source(TwoPortsText(keyword, "First", "Second", c.var));
      std::unique_ptr<TMacroBlock> root = LoadKeepingIds(source);
      TBlock* second = root->FirstChild ? root->FirstChild->Next : nullptr;
      ASSERT_NE(second, nullptr) << keyword << " " << c.var;
      EXPECT_EQ(second->NameUtf8(), c.block) << keyword << " " << c.var;
      ASSERT_NE(second->VarStruct, nullptr) << keyword << " " << c.var;
      EXPECT_EQ(second->VarStruct->GetField(0)->NameUtf8(), std::string(c.var) + "1")
          << keyword << " " << c.var;

      const std::string saved = SaveRootText(*root);
      TSchemeTextSource again(saved);
      std::unique_ptr<TMacroBlock> copy = LoadKeepingIds(again);
      EXPECT_TRUE(again.Errors().empty()) << keyword << " " << c.var;
      EXPECT_EQ(SaveRootText(*copy), saved) << keyword << " " << c.var;
    }
  }
}

// A port block renamed after its variable because another block has that
// name is numbered once: read again under the numbered name, it keeps it.
TEST_F(PortBlockText, PortRenamedAfterATakenNameKeepsItsNumberedName) {
  struct TCase {
    const char* keyword;
    const char* var;
    const char* secondBlock;
    const char* named;
  };
  const TCase cases[] = {{"input", "v", "Second", "v1"},  {"input", "v", "v1", "v1"},
                         {"output", "v", "Second", "v1"}, {"output", "v", "v1", "v1"},
                         {"output", "v", "v4", "v1"},     {"output", "a2147483648", "a1", "a1"}};
  for (const TCase& c : cases) {
    TSchemeTextSource source(TwoPortsText(c.keyword, c.var, c.secondBlock, c.var));
    std::unique_ptr<TMacroBlock> root = LoadKeepingIds(source);
    TBlock* second = root->FirstChild ? root->FirstChild->Next : nullptr;
    ASSERT_NE(second, nullptr) << c.keyword << " " << c.secondBlock;
    EXPECT_EQ(second->NameUtf8(), c.named) << c.keyword << " " << c.secondBlock;

    const std::string saved = SaveRootText(*root);
    TSchemeTextSource again(saved);
    std::unique_ptr<TMacroBlock> copy = LoadKeepingIds(again);
    EXPECT_EQ(SaveRootText(*copy), saved) << c.keyword << " " << c.secondBlock;
  }
}

// A port variable read without a name takes its block's: the subsystem
// finds the port under it, keeps it when its own variables follow the
// content, writes it back unchanged and lets it go with its block.
TEST_F(PortBlockText, NamelessPortVariableTakesTheBlockName) {
  for (const char* keyword : {"input", "output"}) {
    const std::string text = std::string("system\n begin\n  content\n   begin\n    ") + keyword +
                             " name \"P\" id 2\n     begin\n      vars\n       begin\n"
                             "        double\n       end\n     end\n   end\n"
                             "  vars\n   begin\n    int name \"k\"\n   end\n end\n";
    TSchemeTextSource source(text);
    std::unique_ptr<TMacroBlock> root = LoadKeepingIds(source);
    const bool input = keyword[0] == 'i';
    EXPECT_EQ(PortTextFields(*root), std::string("k:I- P:D") + (input ? 'I' : 'O')) << keyword;
    TBlock* port = root->FindBlockByName("P");
    ASSERT_NE(port, nullptr) << keyword;
    EXPECT_EQ(PortTextFields(*port), std::string("P:D") + (input ? 'O' : 'I')) << keyword;
    EXPECT_EQ(root->GetPortBlock(1), port) << keyword;

    const std::string saved = SaveRootText(*root);
    TSchemeTextSource again(saved);
    std::unique_ptr<TMacroBlock> copy = LoadKeepingIds(again);
    EXPECT_EQ(SaveRootText(*copy), saved) << keyword;

    delete port;
    EXPECT_EQ(PortTextFields(*root), "k:I-") << keyword;
  }
}

TEST_F(PortBlockText, TextEndingInsideTheBodyFailsWithThePortApplied) {
  for (const int32_t kind : {bkInput, bkOutput}) {
    TMacroBlock parent(nullptr, "", false);
    TBlock* block = kind == bkInput ? static_cast<TBlock*>(new TInputBlock(&parent, "P"))
                                    : new TOutputBlock(&parent, "P");
    TSchemeTextSource cut("port\n begin\n  vars\n   begin\n    double name \"v\"\n   end\n");
    TLoadParameters params;
    EXPECT_FALSE(LoadBlockText(*block, cut, params)) << kind;
    ASSERT_NE(parent.VarStruct, nullptr);
    EXPECT_EQ(PortTextFields(parent), kind == bkInput ? "v:DI" : "v:DO");
    EXPECT_EQ(parent.GetPortBlock(0), block);

    // A head without a body applies the variable the block already has.
    TSchemeTextSource headOnly("port name \"P\" end\n");
    EXPECT_TRUE(LoadBlockText(*block, headOnly, params)) << kind;
    EXPECT_EQ(parent.VarStruct->FieldCount(), 1) << kind;
  }
}

TEST_F(PortBlockText, HeadLineOfEveryKind) {
  struct Case {
    int32_t kind;
    bool omitIds;
    bool withTransIds;
    const char* head;
  } cases[] = {
      {bkInput, false, true, "input name \"P\" id 7 transid 0A0B"},
      {bkOutput, false, false, "output name \"P\" id 7"},
      // The translation id stays in a text without ids.
      {bkOutput, true, true, "output name \"P\" transid 0A0B"},
      {bkModel, false, true, "dllblock name \"P\" id 7 transid 0A0B"},
      {bkModel, true, true, "dllblock name \"P\" transid 0A0B"},
      {bkModel, true, false, "dllblock name \"P\""},
      {bkSubsystem, false, true, "system name \"P\" id 7 transid 0A0B"},
      {bkSubsystem, true, true, "system name \"P\" transid 0A0B"},
      {bkSubsystem, true, false, "system name \"P\""},
  };
  for (const Case& c : cases) {
    TMacroBlock parent(nullptr, "", false);
    TBlock* block = nullptr;
    if (c.kind == bkInput) block = new TInputBlock(&parent, "P");
    else if (c.kind == bkOutput) block = new TOutputBlock(&parent, "P");
    else if (c.kind == bkSubsystem) block = new TMacroBlock(&parent, "P", false);
    else block = new TRecordingBlock(&parent, "P", nullptr, c.kind);
    block->Id = 7;
    LongUidFromHex(block->TransId, "0A0B");
    const std::string text = SchemeTextOf([&](TBaseIO* io) {
      EXPECT_TRUE(WriteBlockText(*block, io, 0, 0, c.omitIds, false, std::string(), c.withTransIds));
    });
    EXPECT_EQ(FirstTextLine(text), c.head);
    EXPECT_EQ(text.find(" begin\r\n"), FirstTextLine(text).size() + 2) << c.head;
  }
  // An unnamed block has no name word; without indentation no line is
  // indented.
  TMacroBlock parent(nullptr, "", false);
  auto* unnamed = new TOutputBlock(&parent, "");
  unnamed->SetName("");
  unnamed->Id = 3;
  EXPECT_EQ(SchemeTextOf([&](TBaseIO* io) { WriteBlockText(*unnamed, io, -1, 0, false, false, "", false); })
                .substr(0, 20),
            "output id 3\r\nbegin\r\n");
}

// A bus port block's head line: its name and id, without a translation id.
TEST(BusPortBlockText, HeadLine) {
  TMacroBlock root(nullptr, "", false);
  auto* port = new TBusPortBlock(&root, "P1");
  port->Id = 12;
  struct Case {
    bool omitIds;
    std::string head;
  };
  const Case cases[] = {
      {false, "port name \"P1\" id 12\r\n"},
      {true, "port name \"P1\"\r\n"},
  };
  for (const Case& k : cases) {
    const std::string text = SchemeTextOf([&](TBaseIO* io) {
      EXPECT_TRUE(WriteBlockText(*port, io, 0, 0, k.omitIds, true, "", true));
    });
    EXPECT_EQ(text.rfind(k.head, 0), 0u) << text;
    EXPECT_EQ(text.find("transid"), std::string::npos);
  }
  TBusPortBlock nameless(nullptr, "");
  const std::string text = SchemeTextOf([&](TBaseIO* io) {
    EXPECT_TRUE(WriteBlockText(nameless, io, 0, 0, true, true, "", true));
  });
  EXPECT_EQ(text.rfind("port\r\n", 0), 0u) << text;
}

}  // namespace
