// What OK in the model block properties tells the connections: after the
// variables editor or the name changed the block (or nothing did), every
// block's list of links (entries and their order) and every connection's
// ends and error are what a whole compilation of the subsystem gives, and a
// line between two other blocks keeps its state.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "connections/conn_end_points.h"
#include "connections/conn_line.h"
#include "connections/plain_connection.h"
#include "engine_test_support.h"
#include "execution/dll_block_props.h"
#include "execution/model_block.h"
#include "scheme/macro_block.h"
#include "tests/common/link_snapshot.h"
#include "variables/builtin_var_kinds.h"
#include "variables/struct_var.h"
#include "variables/var.h"
#include "variables/var_factory.h"

namespace {

TVar* LinksVar(const char* name, uint8_t dir) {
  TVar* var = NewVarOfType('D', "", nullptr, false);
  var->Name.SetUtf8(name);
  var->SetDirLetter(dir);
  return var;
}

class DllBlockPropsLinksTest : public ::testing::Test {
 public:
  // M with the input u and the output z, P, Q and R with the input u and
  // the output y, and the lines between them, compiled.
  void Build() {
    RegisterBuiltInVarKinds();
    block = new TDllBlock(&root, "M");
    AttachTestModel(*block);
    auto* vars = new TStructVar();
    vars->AppendField(LinksVar("u", 'I'));
    vars->AppendField(LinksVar("z", 'O'));
    block->SetVarStruct(vars, nullptr, nullptr, true);
    for (const char* name : {"P", "Q", "R"}) {
      auto* b = new TBlock(&root, name);
      b->AddVar(LinksVar("u", 'I'));
      b->AddVar(LinksVar("y", 'O'));
    }
    toP = Connect("M", "y", "P", "u");  // M has no y yet
    fromP = Connect("P", "y", "M", "u");
    toQ = Connect("M", "z", "Q", "u");
    qr = Connect("Q", "y", "R", "u");      // between two other blocks
    missing = Connect("R", "y", "Q", "x");  // between two others, Q has no x
    root.CompileAllLinks();
  }

  // From the variable `fromVar` of `from` over a free point to the input
  // `toVar` of `to`.
  TPlainConnection* Connect(const char* from, const char* fromVar, const char* to,
                            const char* toVar) {
    auto* c = new TPlainConnection(&root);
    c->AddPoint(std::make_unique<TConnBlockPoint>(0, 0, from, fromVar));
    c->AddPoint(std::make_unique<TConnInternalPoint>(50, 50));
    auto in = std::make_unique<TConnBlockPoint>(100, 0, to, toVar);
    in->Flags |= cpfInput;
    c->AddPoint(std::move(in));
    c->AddSegment(std::make_unique<TConnLine>(0, 1), false);
    c->AddSegment(std::make_unique<TConnLine>(1, 2), false);
    c->EnsureId();
    return c;
  }
  // M gains the output y while the subsystem hears of nothing (as while a
  // scheme loads): the line to P still finds no y at M.
  TPlainConnection* GiveMYUnheard() {
    root.NoticesEnabled = false;
    block->AddVar(LinksVar("y", 'O'));
    root.NoticesEnabled = true;
    return toP;
  }

  TEngineTestScope scope;
  TMacroBlock root{nullptr, "root", false};
  TDllBlock* block = nullptr;
  TPlainConnection* toP = nullptr;
  TPlainConnection* fromP = nullptr;
  TPlainConnection* toQ = nullptr;
  TPlainConnection* qr = nullptr;
  TPlainConnection* missing = nullptr;
};

struct TLinksCase {
  const char* what;
  // Edits the dialog before its OK.
  std::function<void(TDllBlockProps&)> edit;
  // The line the case is about, whether it is bound before OK, its ends
  // and whether it is bound after.
  std::function<TPlainConnection*(DllBlockPropsLinksTest&)> line;
  bool boundBefore;
  const char* ends;
  bool bound;
};

}  // namespace

TEST_F(DllBlockPropsLinksTest, OkLeavesTheLinksAWholeCompilationGives) {
  const auto editorAdds = [](TDllBlockProps& p) {
    p.Vars.WorkVars->AppendField(LinksVar("y", 'O'));
    p.VarEditorClosed(true);
  };
  const auto editorRemovesU = [](TDllBlockProps& p) {
    p.Vars.WorkVars->DeleteFieldByName("u");
    p.VarEditorClosed(true);
  };
  const auto editorRenamesZ = [](TDllBlockProps& p) {
    p.Vars.WorkVars->FindFieldByChars("z")->Name.SetUtf8("w");
    p.Vars.VarRenames.AddRename("z", "w");
    p.VarEditorClosed(true);
  };
  // Deleted and added anew: no rename pair, the end keeps the old name.
  const auto editorReplacesZ = [](TDllBlockProps& p) {
    p.Vars.WorkVars->DeleteFieldByName("z");
    p.Vars.WorkVars->AppendField(LinksVar("w", 'O'));
    p.VarEditorClosed(true);
  };
  const auto renamesBlock = [](TDllBlockProps& p) { p.Name = "N"; };
  const auto addsAndRenames = [](TDllBlockProps& p) {
    p.Vars.WorkVars->AppendField(LinksVar("y", 'O'));
    p.VarEditorClosed(true);
    p.Name = "N";
  };
  const auto nothing = [](TDllBlockProps&) {};
  const auto commentOnly = [](TDllBlockProps& p) { p.Comment = "note"; };
  const TLinksCase cases[] = {
      {"the editor adds the output a line leaves from", editorAdds,
       [](DllBlockPropsLinksTest& t) { return t.toP; }, false, "M.y P.u", true},
      {"the editor removes the input a line feeds", editorRemovesU,
       [](DllBlockPropsLinksTest& t) { return t.fromP; }, true, "P.y M.u", false},
      {"the editor renames an output with a rename", editorRenamesZ,
       [](DllBlockPropsLinksTest& t) { return t.toQ; }, true, "M.w Q.u", true},
      {"the editor replaces an output without a rename", editorReplacesZ,
       [](DllBlockPropsLinksTest& t) { return t.toQ; }, true, "M.z Q.u", false},
      {"the block is renamed", renamesBlock,
       [](DllBlockPropsLinksTest& t) { return t.fromP; }, true, "P.y N.u", true},
      {"the block is renamed and gains an output", addsAndRenames,
       [](DllBlockPropsLinksTest& t) { return t.toP; }, false, "N.y P.u", true},
      {"nothing changes", nothing, [](DllBlockPropsLinksTest& t) { return t.toQ; }, true,
       "M.z Q.u", true},
      // Only the notice of the unchanged name binds it.
      {"an output gained unheard, nothing changes", nothing,
       [](DllBlockPropsLinksTest& t) { return t.GiveMYUnheard(); }, false, "M.y P.u", true},
      {"an output gained unheard, the comment changes", commentOnly,
       [](DllBlockPropsLinksTest& t) { return t.GiveMYUnheard(); }, false, "M.y P.u", true},
  };
  for (const TLinksCase& k : cases) {
    SCOPED_TRACE(k.what);
    while (root.LastConn) delete root.LastConn;
    while (root.LastChild) delete root.LastChild;
    Build();
    ASSERT_FALSE(AllEndsBound(toP));
    ASSERT_TRUE(AllEndsBound(fromP));
    ASSERT_TRUE(AllEndsBound(toQ));
    ASSERT_TRUE(AllEndsBound(qr));
    ASSERT_FALSE(AllEndsBound(missing));
    TPlainConnection* line = k.line(*this);
    ASSERT_EQ(AllEndsBound(line), k.boundBefore);
    const auto othersBefore = std::make_pair(TakeLineLinkState(qr), TakeLineLinkState(missing));
    TBlock* r = root.FindBlockByName("R");
    const TLinkList rListBefore = TakeLinkList(r);

    {
      TDllBlockProps props(block, nullptr, nullptr, nullptr);
      k.edit(props);
      ASSERT_TRUE(props.Apply());
    }

    const TLinkSnapshot after = TakeLinkSnapshot(&root);
    EXPECT_EQ(TakeLineLinkState(line).Ends, k.ends);
    EXPECT_EQ(AllEndsBound(line), k.bound);
    // The lines between the other blocks are as they were.
    EXPECT_EQ(std::make_pair(TakeLineLinkState(qr), TakeLineLinkState(missing)), othersBefore);
    EXPECT_EQ(TakeLinkList(r), rListBefore);
    root.CompileAllLinks();
    const TLinkSnapshot whole = TakeLinkSnapshot(&root);
    EXPECT_EQ(after, whole) << "OK against a whole compilation\n"
                            << DescribeDifference(after, whole);
  }
}
