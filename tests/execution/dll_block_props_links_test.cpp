// What OK in the model block properties tells the connections: after the
// variables editor or the name changed the block (or nothing did), every
// block's list of links (entries and their order) and every connection's
// ends and error are what a whole compilation of the subsystem gives, and a
// line between two other blocks keeps its state.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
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

// Every child's links in its order, then every plain connection's ends
// ("block.variable" and the index of the variable bound, -1 for none), its
// source and destinations and the error its models report.
struct TConnState {
  std::string Ends;
  std::vector<int32_t> Bound;
  int32_t Source = -1;
  std::vector<int32_t> Destinations;
  int32_t Error = 0;
  bool operator==(const TConnState&) const = default;
};

struct TLinkState {
  std::vector<std::pair<std::string, std::vector<std::pair<TConnection*, void*>>>> Lists;
  std::vector<TConnState> Conns;
  bool operator==(const TLinkState&) const = default;
};

TConnState ConnState(TPlainConnection* c) {
  TConnState state;
  for (int32_t i = 0; i < c->PointCount(); ++i) {
    auto* end = dynamic_cast<TConnBlockPoint*>(c->Point(i));
    if (!end) continue;
    if (!state.Ends.empty()) state.Ends += " ";
    state.Ends += end->BlockName.Get() + "." + end->VarName;
    state.Bound.push_back(end->Block ? end->VarIndex() : -2);
  }
  state.Source = c->SourcePoint;
  state.Destinations.assign(c->Destinations.begin(), c->Destinations.end());
  state.Error = c->ErrorCode;
  return state;
}

bool AllEndsBound(TPlainConnection* c) {
  for (int32_t index : ConnState(c).Bound)
    if (index < 0) return false;
  return true;
}

void PrintTo(const TConnState& s, std::ostream* os) {
  *os << s.Ends << " bound";
  for (int32_t i : s.Bound) *os << " " << i;
  *os << " source " << s.Source << " error " << s.Error;
}

TLinkState LinkState(TMacroBlock& sub) {
  TLinkState state;
  for (TBlock* b = sub.FirstChild; b; b = b->Next) {
    std::vector<std::pair<TConnection*, void*>> links;
    for (int32_t i = 0; i < b->ConnList.Count(); ++i)
      links.emplace_back(b->ConnList.At(i).Connection, b->ConnList.At(i).Link());
    state.Lists.emplace_back(b->NameUtf8(), std::move(links));
  }
  for (TConnection* c = sub.FirstConn; c; c = c->Next)
    if (auto* plain = dynamic_cast<TPlainConnection*>(c))
      state.Conns.push_back(ConnState(plain));
  return state;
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
    const auto othersBefore = std::make_pair(ConnState(qr), ConnState(missing));
    std::vector<std::pair<TConnection*, void*>> rListBefore;
    TBlock* r = root.FindBlockByName("R");
    for (int32_t i = 0; i < r->ConnList.Count(); ++i)
      rListBefore.emplace_back(r->ConnList.At(i).Connection, r->ConnList.At(i).Link());

    {
      TDllBlockProps props(block, nullptr, nullptr, nullptr);
      k.edit(props);
      ASSERT_TRUE(props.Apply());
    }

    const TLinkState after = LinkState(root);
    EXPECT_EQ(ConnState(line).Ends, k.ends);
    EXPECT_EQ(AllEndsBound(line), k.bound);
    // The lines between the other blocks are as they were.
    EXPECT_EQ(std::make_pair(ConnState(qr), ConnState(missing)), othersBefore);
    std::vector<std::pair<TConnection*, void*>> rList;
    for (int32_t i = 0; i < r->ConnList.Count(); ++i)
      rList.emplace_back(r->ConnList.At(i).Connection, r->ConnList.At(i).Link());
    EXPECT_EQ(rList, rListBefore);
    root.CompileAllLinks();
    EXPECT_EQ(after, LinkState(root)) << "OK against a whole compilation";
  }
}
