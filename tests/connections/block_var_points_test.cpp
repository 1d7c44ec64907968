/*
 * Exercises line ends that sit on block variables, from placing a single end to the data transfer
 * a compiled line describes. Each test builds a small subsystem with PointsTestBlock, appends ends
 * to a line with AddEnd and then calls CompileLinks or Attach, because flags, source, addresses
 * and labels are settled there and not when an end is added. The order of the AddEnd calls
 * matters: an end's place in Points is the number that SourcePoint and PointNum report. The
 * transfer tests share TTransferFixture, and the error tests share TErrorQueries, which stands in
 * for the models and records which ends were asked.
 */
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QGuiApplication>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "conn_test_support.h"
#include "connections/conn_end_points.h"
#include "connections/connection_list_links.h"
#include "connections/data_transfer.h"
#include "connections/plain_connection.h"
#include "foundation/installed_slot.h"
#include "foundation/string_pairs.h"
#include "model_api/zpx_conn_records.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"
#include "scheme/model_call_gate.h"
#include "scheme/notify_holder.h"
#include "tests/common/fake_model_call_gate.h"
#include "variables/array_var.h"
#include "variables/builtin_var_kinds.h"
#include "variables/struct_var.h"
#include "variables/var.h"
#include "variables/var_factory.h"

namespace {

// A block that reports the model kind. TTransferFixture uses it for the destination block, since
// the flag entry of a run variable is checked for a model block.
class TPointsModelBlock : public TBlock {
 public:
  using TBlock::TBlock;
  int32_t GetKind() const override { return bkModel; }
};

// Registers the variable kinds on each call, so no test has to do it before its first variable. A
// dir of 0 makes a variable that is neither input nor output, as the notify arrays and the array
// elements below need.
TVar* PointsTestVar(char letter, const char* name, uint8_t dir) {
  RegisterBuiltInVarKinds();
  TVar* var = NewVarOfType(letter, "", nullptr, false);
  var->Name.SetUtf8(name);
  var->SetDirLetter(dir);
  return var;
}

// A block at (x, y) with the variables "name:letter:dir" (dir i, o or -).
template <typename TKind = TBlock>
TKind* PointsTestBlock(TMacroBlock& parent, const char* name, int32_t x, int32_t y,
                       std::initializer_list<std::tuple<const char*, char, char>> vars) {
  // The parent passed here is what lets ends find the block by name later, so block names have to
  // differ within one test's subsystem.
  auto* block = new TKind(&parent, name);
  block->X = x;
  block->Y = y;
  // Variables are added in the order listed, and that order is the VarNum the tests expect: with y
  // before u, y is 0 and u is 1. A '-' turns into direction 0, the other letters go through as
  // they are.
  for (const auto& [varName, letter, dir] : vars)
    block->AddVar(PointsTestVar(letter, varName, dir == '-' ? 0 : static_cast<uint8_t>(dir)));
  return block;
}

// Appends an end without binding it; the caller compiles or attaches afterwards. The raw pointer
// is taken before the move, which empties `point`, and it stays good while the line keeps the end,
// even when Points grows, because the vector moves the owning pointers and not the ends.
TConnBlockPoint* AddEnd(TPlainConnection& c, const char* block, const char* var, bool input,
                        int32_t x = 0, int32_t y = 0) {
  auto point = BlockEnd(block, var, input);
  point->X = x;
  point->Y = y;
  TConnBlockPoint* raw = point.get();
  c.Points.push_back(std::move(point));
  return raw;
}

// Finds the address through a fresh connector instead of the one the line's end holds, so the
// addresses expected of a transfer do not come from the links under test.
void* VarAddress(TBlock* block, const char* path) {
  TVarConnector connector;
  block->BindVarConnector(path, connector);
  return block->ConnectorValueAddress(connector, false);
}

// A bound end stores its offset from the block. With the block at (100, 50), the stored (-5, 10)
// shows at (95, 60); the end given as absolute (95, 60) is turned into that same offset by
// compiling, which also clears its flag so that it is not converted twice.
TEST(BlockVarPoints, PositionsAreRelativeToTheBlock) {
  TMacroBlock root(nullptr, "root", false);
  PointsTestBlock(root, "B", 100, 50, {{"u", 'D', 'i'}});
  auto* c = new TPlainConnection(&root);
  TConnBlockPoint* relative = AddEnd(*c, "B", "u", true, -5, 10);
  TConnBlockPoint* absolute = AddEnd(*c, "B", "u", true, 95, 60);
  absolute->Flags |= cpfAbsolutePos;  // as read from an absolute stored form
  c->CompileLinks(false);
  EXPECT_EQ(relative->GetPosition(false), (TPoint{95, 60}));
  EXPECT_EQ(absolute->X, -5);
  EXPECT_EQ(absolute->Y, 10);
  EXPECT_EQ(absolute->Flags & cpfAbsolutePos, 0u);
  EXPECT_EQ(absolute->GetPosition(false), (TPoint{95, 60}));

  // SetPosition takes scheme coordinates and stores the offset: 130 - 100 = 30 and 45 - 50 = -5.
  relative->SetPosition(130, 45);
  EXPECT_EQ(relative->X, 30);
  EXPECT_EQ(relative->Y, -5);

  // Unbound, the stored position stays where it was.
  TConnBlockPoint loose(7, 8, "nowhere", "u");
  loose.SetPosition(1, 2);
  EXPECT_EQ(loose.GetPosition(false), (TPoint{7, 8}));
}

// The first output end becomes the source and a later one is an error, even though its own
// variable has the right direction. An input end on an output variable is an error as well.
// Neither keeps the good input end from linking.
TEST(BlockVarPoints, SecondSourceAndWrongDirectionsAreLinkErrors) {
  TMacroBlock root(nullptr, "root", false);
  PointsTestBlock(root, "A", 0, 0, {{"y", 'D', 'o'}, {"u", 'D', 'i'}});
  PointsTestBlock(root, "C", 0, 0, {{"y", 'D', 'o'}, {"u", 'D', 'i'}});
  auto* c = new TPlainConnection(&root);
  TConnBlockPoint* first = AddEnd(*c, "A", "y", false);
  TConnBlockPoint* second = AddEnd(*c, "C", "y", false);
  TConnBlockPoint* good = AddEnd(*c, "C", "u", true);
  TConnBlockPoint* intoOutput = AddEnd(*c, "A", "y", true);
  TConnBlockPoint* missingVar = AddEnd(*c, "A", "nope", true);
  c->CompileLinks(true);
  EXPECT_EQ(c->SourcePoint, 0);
  EXPECT_EQ(first->Flags & cpfLinkError, 0u);
  EXPECT_NE(second->Flags & cpfLinkError, 0u);
  EXPECT_EQ(good->Flags & cpfLinkError, 0u);
  EXPECT_NE(intoOutput->Flags & cpfLinkError, 0u);

  const struct {
    TConnBlockPoint* point;
    // Expected status: 0 for a good end, 2 for one with a link error, 1 for one whose variable the
    // block does not have. The variable number is still given for a link error and is -1 just for
    // the missing variable.
    int32_t status, varNum;
  } cases[] = {{first, 0, 0}, {second, 2, 0}, {good, 0, 1}, {intoOutput, 2, 0}, {missingVar, 1, -1}};
  for (const auto& k : cases) {
    ZPX_POINTDESCRIPTION record{};
    record.servSize = sizeof record;
    k.point->FillDescription(record, c, -1);
    EXPECT_EQ(record.Status, k.status)
        << k.point->BlockName.Get() << "." << k.point->VarName.Get();
    EXPECT_EQ(record.VarNum, k.varNum)
        << k.point->BlockName.Get() << "." << k.point->VarName.Get();
  }

  // Registering put every end into its block's list.
  TBlock* a = root.FindBlockByName("A");
  // A's three ends are first, intoOutput and missingVar: an end in error, or without a variable,
  // is listed too. The missing one was added last and yet stands at index 0, ahead of intoOutput,
  // which is also an input end.
  EXPECT_EQ(a->ConnList.Count(), 3);
  EXPECT_EQ(a->ConnList.LinkAt(0, true, false)->Link(), missingVar);
}

// Attach returns whether the label text changed, not whether the end was bound. The text goes from
// "u" to one ending in the remark and back to "u"; each change is reported once, and attaching
// again with the same text gives false.
TEST(BlockVarPoints, LabelShowsTheRemarkOnlyWhileItsFlagIsSet) {
  TMacroBlock root(nullptr, "root", false);
  TBlock* block = PointsTestBlock(root, "B", 0, 0, {{"u", 'D', 'i'}});
  TVar* u = block->FindVarByName("u");
  u->SetRem("gain");
  auto* c = new TPlainConnection(&root);
  TConnBlockPoint* end = AddEnd(*c, "B", "u", true);

  EXPECT_FALSE(end->Attach(&root, 1, c, 0, nullptr));  // a remark not shown
  EXPECT_EQ(end->GetLabelText(), "u");
  u->ShowRemMark = 1;
  EXPECT_TRUE(end->Attach(&root, 1, c, 0, nullptr));
  EXPECT_TRUE(end->GetLabelText().endsWith("gain")) << end->GetLabelText().toStdString();
  EXPECT_FALSE(end->Attach(&root, 1, c, 0, nullptr));  // the same text again
  u->ShowRemMark = 2;
  EXPECT_TRUE(end->Attach(&root, 1, c, 0, nullptr));
  EXPECT_EQ(end->GetLabelText(), "u");
  EXPECT_FALSE(end->Attach(&root, 1, c, 0, nullptr));
}

// An int source may feed a double, but an array and a single value do not mix in either direction.
// The mismatch is marked on the destination end, and the source stays without error.
TEST(BlockVarPoints, TypeChecksOfACompiledLink) {
  const struct {
    char source, destination;
    bool error;
  } cases[] = {{'D', 'D', false}, {'I', 'D', false}, {'M', 'M', false},
               {'D', 'M', true},  {'M', 'D', true}};
  for (const auto& k : cases) {
    TMacroBlock root(nullptr, "root", false);
    PointsTestBlock(root, "A", 0, 0, {{"y", k.source, 'o'}});
    PointsTestBlock(root, "B", 0, 0, {{"u", k.destination, 'i'}});
    auto* c = new TPlainConnection(&root);
    TConnBlockPoint* from = AddEnd(*c, "A", "y", false);
    TConnBlockPoint* to = AddEnd(*c, "B", "u", true);
    from->Flags |= cpfLinkError;  // left from before: compiling decides anew
    to->Flags |= cpfLinkError;
    c->CompileLinks(false);
    const std::string types = from->GetVarTypeText() + " -> " + to->GetVarTypeText();
    EXPECT_EQ(from->Flags & cpfLinkError, 0u) << types;
    EXPECT_EQ((to->Flags & cpfLinkError) != 0, k.error) << types;
  }
}

// Both x and xs name rdy as their notify variable, but an end on an element takes the same element
// of it: the end on x gets the path of "rdy", the end on xs[2] that of "rdy[2]".
TEST(BlockVarPoints, NotifyConnectorFollowsTheElementIndex) {
  TMacroBlock root(nullptr, "root", false);
  TBlock* b = PointsTestBlock(root, "B", 0, 0, {{"x", 'D', 'i'}});
  auto* rdy = static_cast<TArrayVar*>(PointsTestVar('M', "rdy", 0));
  rdy->SetElement(PointsTestVar('S', "", 0));
  b->AddVar(rdy);
  auto* values = static_cast<TArrayVar*>(PointsTestVar('M', "xs", 'i'));
  values->SetElement(PointsTestVar('D', "", 0));
  b->AddVar(values);
  auto* pairs = new TNotifyHolder;
  pairs->Add("x", "rdy");
  pairs->Add("xs", "rdy");
  b->SetAutoConnections(pairs);

  auto* c = new TPlainConnection(&root);
  TConnBlockPoint* whole = AddEnd(*c, "B", "x", true);
  TConnBlockPoint* element = AddEnd(*c, "B", "xs[2]", true);
  c->CompileLinks(false);

  // Copies the path by its length, so connectors are compared by the steps they take and not by
  // address.
  auto pathOf = [](const TVarConnector& connector) {
    return std::vector<int32_t>(connector.Path(), connector.Path() + connector.PathLength);
  };
  TVarConnector expected;
  b->BindVarConnector("rdy", expected);
  ASSERT_NE(whole->NotifyConnector(), nullptr);
  EXPECT_EQ(pathOf(*whole->NotifyConnector()), pathOf(expected));
  // `expected` is bound anew here, so the check of the whole variable has to come before this
  // line.
  b->BindVarConnector("rdy[2]", expected);
  ASSERT_NE(element->VarConnector.Target, nullptr);
  ASSERT_NE(element->NotifyConnector(), nullptr);
  EXPECT_EQ(pathOf(*element->NotifyConnector()), pathOf(expected));
  EXPECT_NE(element->NotifyConnector()->PathLength, whole->NotifyConnector()->PathLength);
}

// The first component ends at a dot, a bracket or a parenthesis, so "x[3]" becomes "z[3]" while
// "xy" stays. The result is still true for "xy", because the end's block name changes from "Old"
// to "Renamed".
TEST(BlockVarPoints, BlockRenamesRewriteTheFirstPathComponentOnly) {
  TMacroBlock root(nullptr, "root", false);
  TBlock* b = PointsTestBlock(root, "Renamed", 0, 0, {{"z", 'D', 'i'}});
  TStringPairs renames;
  renames.Add("x", "z");
  const struct {
    const char* before;
    const char* after;
  } cases[] = {{"x.y", "z.y"}, {"x[3]", "z[3]"}, {"x", "z"}, {"xy", "xy"}, {"x(1,2)", "z(1,2)"}};
  for (const auto& k : cases) {
    TConnBlockPoint point(0, 0, "Old", k.before);
    EXPECT_TRUE(point.ApplyBlockRenames(b, &renames, 0, nullptr));
    EXPECT_EQ(point.VarName, k.after);
    EXPECT_EQ(point.BlockName, "Renamed");
  }
  // This end already carries the block's name and a variable that is not among the old names, so
  // there is nothing to rewrite and the result is false.
  TConnBlockPoint bound(0, 0, "Renamed", "z");
  bound.Attach(&root, 0, nullptr, 0, nullptr);
  EXPECT_FALSE(bound.ApplyBlockRenames(b, &renames, 0, nullptr));
}

TEST(BlockVarPoints, ResizingScalesStoredPositionsOfPictureBlocks) {
  // The frames are left, top, width and height relative to the block, so the right edge goes from
  // -6 + 46 = 40 to -12 + 92 = 80 and the bottom stays at -4 + 40 = 36. Positive coordinates scale
  // with the right or bottom edge, negative ones with the left or top: -3 * (-12 / -6) = -6.
  const TERect oldFrame(-6, -4, 46, 40), newFrame(-12, -4, 92, 40);
  const struct {
    int32_t x, y, newX, newY;
  } cases[] = {
      {40, 36, 80, 36},  // x by 80 / 40, y by 36 / 36
      {-3, -2, -6, -2},  // x by -12 / -6
      {0, 0, 0, 0},
  };
  for (const auto& k : cases) {
    TConnBlockPoint point(k.x, k.y, "B", "u");
    point.BlockResized(oldFrame, newFrame, 0, 0);
    EXPECT_EQ(point.X, k.newX) << k.x;
    EXPECT_EQ(point.Y, k.newY) << k.y;
  }
}

// Source A.y (double) to the given ends of B.
struct TTransferFixture {
  // Declared first because the blocks and the line below are built with it as their parent, in
  // declaration order.
  TMacroBlock root{nullptr, "root", false};
  TBlock* a = PointsTestBlock(root, "A", 0, 0, {{"y", 'D', 'o'}});
  TPointsModelBlock* b = PointsTestBlock<TPointsModelBlock>(
      root, "B", 0, 0, {{"u", 'D', 'i'}, {"n", 'I', 'i'}, {"r", 'D', 'i'}, {"y", 'D', 'o'}});
  TPlainConnection* c = new TPlainConnection(&root);

  // Makes r a run variable and adds the source as point 0, so the destinations a test adds start
  // at point 1. The test compiles the line itself once its ends are in.
  TTransferFixture() {
    TVarConnector run;
    b->BindVarConnector("r", run);
    run.Target->RunMark = 1;
    AddEnd(*c, "A", "y", false);
  }
};

// Equal types and no watcher need no conversion and no comparison, so the value goes as a plain
// copy of a double's 8 bytes. The other sections have to stay empty, or the value would be handled
// twice.
TEST(TransferEntries, SameLetterWithoutWatchersIsOneDirectCopy) {
  TTransferFixture f;
  AddEnd(*f.c, "B", "u", true);
  f.c->CompileLinks(false);
  TDataTransferBlock item;
  f.c->BuildTransfer(item);
  EXPECT_EQ(item.Source.SourceType, 'D');
  EXPECT_EQ(item.Source.SourceAddress, VarAddress(f.a, "y"));
  EXPECT_EQ(item.Source.PlainSize, 8);
  EXPECT_EQ(item.EntryCount(tsDirect), 1);
  EXPECT_EQ(item.Entry(tsDirect, 0)[0], VarAddress(f.b, "u"));
  for (TTransferSection s : {tsTyped, tsFlag, tsConnector, tsBus, tsPortStruct, tsFollowOn})
    EXPECT_EQ(item.EntryCount(s), 0) << s;
  ASSERT_EQ(item.BlockCount(), 1);
  EXPECT_EQ(item.Blocks()[0], f.b);
  EXPECT_EQ(item.TypedWatchSlots(), nullptr);
}

// One source feeds three ends that are treated differently. u has the source's type but is
// watched, so it becomes typed; n needs a conversion and is typed too; r stays a direct copy and
// adds a flag entry because it is a run variable.
TEST(TransferEntries, WatchedOtherTypedAndRunDestinations) {
  TTransferFixture f;
  TConnBlockPoint* watched = AddEnd(*f.c, "B", "u", true);
  AddEnd(*f.c, "B", "n", true);  // int from double: converted
  AddEnd(*f.c, "B", "r", true);  // a run variable on a model block
  f.c->CompileLinks(false);
  struct TNoWatcher : TLinkWatcher {
    bool CompareValues(double, double) override { return false; }
    void MarkChanged(double) override {}
  } watcher;
  // The watcher has to be there before BuildTransfer, which is where u's section is chosen;
  // compiling the links earlier does not settle it.
  watched->EnsureWatchers().AddWatcher(&watcher);
  TDataTransferBlock item;
  f.c->BuildTransfer(item);
  ASSERT_EQ(item.EntryCount(tsTyped), 2);
  // A typed entry holds the destination address at index 1, a direct entry at index 0.
  EXPECT_EQ(item.Entry(tsTyped, 0)[1], VarAddress(f.b, "u"));
  EXPECT_EQ(item.Entry(tsTyped, 1)[1], VarAddress(f.b, "n"));
  EXPECT_EQ(item.EntryCount(tsDirect), 1);  // r
  EXPECT_EQ(item.Entry(tsDirect, 0)[0], VarAddress(f.b, "r"));
  ASSERT_EQ(item.EntryCount(tsFlag), 1);
  EXPECT_EQ(item.Entry(tsFlag, 0)[0], f.b->VarValues());
  ASSERT_NE(item.TypedWatchSlots(), nullptr);
  // Watch slots run parallel to the typed entries: slot 0 belongs to u, and slot 1 is null because
  // n has no watcher.
  EXPECT_EQ(item.TypedWatchSlots()[0], watched->Watchers());
  EXPECT_EQ(item.TypedWatchSlots()[1], nullptr);
  // Blocks are counted per destination end and not per distinct block, so B counts three times
  // here.
  EXPECT_EQ(item.BlockCount(), 3);
}

TEST(TransferEntries, OffConnectionsAndBadEndsTransferNothing) {
  TTransferFixture f;
  AddEnd(*f.c, "B", "u", true);
  f.c->CompileLinks(false);
  f.c->Flags |= cfOff;
  TDataTransferBlock item;
  f.c->BuildTransfer(item);
  EXPECT_TRUE(item.IsEmpty());
  EXPECT_EQ(item.EntryCount(tsDirect), 0);
  EXPECT_EQ(f.c->SourcePoint, 0);  // the links stay compiled

  // The pair form ignores the flag; a destination with a link error adds nothing.
  f.c->BuildPairTransfer(f.c->Point(0), f.c->Point(1), item);
  EXPECT_EQ(item.EntryCount(tsDirect), 1);
  // The item still holds the entry of the call before; without a source the build must empty it
  // rather than leave the old entry standing.
  f.c->BuildPairTransfer(nullptr, f.c->Point(1), item);
  EXPECT_TRUE(item.IsEmpty());
  TConnBlockPoint* wrong = AddEnd(*f.c, "B", "y", true);
  // Switched on again first, because an off line gives an empty transfer and would hide whether
  // the wrong end was left out.
  f.c->Flags &= ~cfOff;
  f.c->CompileLinks(false);
  ASSERT_NE(wrong->Flags & cpfLinkError, 0u);
  f.c->BuildTransfer(item);
  EXPECT_EQ(item.EntryCount(tsDirect), 1);
  EXPECT_EQ(item.BlockCount(), 1);

  // A source with a link error describes nothing.
  auto* reversed = new TPlainConnection(&f.root);
  AddEnd(*reversed, "B", "u", false);  // an output end on an input variable
  AddEnd(*reversed, "A", "y", true);
  reversed->CompileLinks(false);
  reversed->BuildTransfer(item);
  EXPECT_TRUE(item.IsEmpty());
}

// Answers the error query per block, recording who was asked.
struct TErrorQueries {
  // The answer function keeps a pointer to this object, so the object has to stay where it was
  // made; the tests hold it as a local and do not copy it.
  TErrorQueries() {
    Gate.Answer = [this](const TModelCall& call) {
      int32_t answer = 0;
      // Calls in another mode get 0 and are not recorded, so Asked lists the error queries alone.
      if (call.Mode != 405) return answer;
      auto* record = static_cast<ZPX_CONNSETUPDATA*>(call.Record);
      Asked.push_back(call.Block->NameUtf8() + (record->Output ? ":out" : ":in"));
      DrawModes.push_back(record->DrawMode);
      const auto found = Answers.find(call.Block->NameUtf8());
      if (found == Answers.end()) return answer;
      answer = found->second.first;
      // The answer and the Error mark are set separately, so that a test can have a model end the
      // search without reporting an error.
      if (found->second.second) {
        record->Error = 1;
        record->ErrorCode = 77;
      }
      return answer;
    };
  }
  TFakeModelCallGate Gate;
  std::map<std::string, std::pair<int32_t, bool>> Answers;  // answer, sets Error
  std::vector<std::string> Asked;
  std::vector<int32_t> DrawModes;
};

// Ends are asked in point order until one gives a non-zero answer. P has no entry in Answers and
// gives 0, Q answers 1, and so R is not reached; that 1 is also what CompileLinks returns.
TEST(LinkCompilation, ErrorQueryStopsAtTheFirstAnsweringModel) {
  TMacroBlock root(nullptr, "root", false);
  for (const char* name : {"P", "Q", "R"}) {
    TBlock* block = PointsTestBlock(root, name, 0, 0, {{"y", 'D', 'o'}, {"u", 'D', 'i'}});
    // A block without a model function is not asked, so each of the three gets one.
    block->ModelFunc = reinterpret_cast<void*>(&ConnTestModel);
  }
  auto* c = new TPlainConnection(&root);
  AddEnd(*c, "P", "y", false);
  AddEnd(*c, "Q", "u", true);
  AddEnd(*c, "R", "u", true);

  TErrorQueries gate;
  gate.Answers["Q"] = {1, true};
  EXPECT_EQ(c->CompileLinks(false), 1);
  EXPECT_EQ(gate.Asked, (std::vector<std::string>{"P:out", "Q:in"}));
  EXPECT_EQ(c->ErrorBlock, root.FindBlockByName("Q"));
  EXPECT_EQ(c->ErrorCode, 77);
  EXPECT_EQ(gate.DrawModes, (std::vector<int32_t>{0, 0}));  // never left unset

  // An answer without Error ends the search but leaves no error block.
  gate.Asked.clear();
  gate.Answers["Q"] = {1, false};
  // Asking again replaces the earlier result: the error block and the code 77 left by the
  // compilation above have to be gone.
  EXPECT_EQ(c->CheckErrors(), 1);
  EXPECT_EQ(c->ErrorBlock, nullptr);
  EXPECT_EQ(c->ErrorCode, 0);

  gate.Answers.clear();
  gate.Asked.clear();
  EXPECT_EQ(c->CheckErrors(), 0);
  EXPECT_EQ(gate.Asked.size(), 3u);

  // A line outside any subsystem has no blocks to bind its ends to, and compiling it returns 0
  // instead of failing.
  TPlainConnection orphan(nullptr);
  EXPECT_EQ(orphan.CompileLinks(true), 0);
}

// P, the source, and Q have no model function, so the first query goes to R at point 2. The search
// must pass over such ends instead of stopping at them.
TEST(LinkCompilation, ErrorQuerySkipsEndsWithoutModelAndStillFillsTheRecord) {
  TMacroBlock root(nullptr, "root", false);
  for (const char* name : {"P", "Q", "R"})
    PointsTestBlock(root, name, 0, 0, {{"y", 'D', 'o'}, {"u", 'D', 'i'}});
  root.FindBlockByName("R")->ModelFunc = reinterpret_cast<void*>(&ConnTestModel);
  auto* c = new TPlainConnection(&root);
  AddEnd(*c, "P", "y", false);
  AddEnd(*c, "Q", "u", true);
  AddEnd(*c, "R", "u", true);

  TErrorQueries gate;
  gate.Answers["R"] = {1, true};
  EXPECT_EQ(c->CompileLinks(false), 1);
  EXPECT_EQ(gate.Asked, (std::vector<std::string>{"R:in"}));
  EXPECT_EQ(gate.DrawModes, (std::vector<int32_t>{0}));
  EXPECT_EQ(c->ErrorBlock, root.FindBlockByName("R"));
  EXPECT_EQ(c->ErrorCode, 77);

  // No end with a model: nothing is asked and no error stays.
  root.FindBlockByName("R")->ModelFunc = nullptr;
  gate.Asked.clear();
  EXPECT_EQ(c->CheckErrors(), 0);
  EXPECT_TRUE(gate.Asked.empty());
  EXPECT_EQ(c->ErrorBlock, nullptr);
}

}  // namespace

namespace {

// B is at point 1 of the first line, as an input, and at point 0 of the second, as its source. The
// record has to name the line and the point of the end on B, not those of the line's other end.
TEST(BlockLinkLists, InputLinksByVariableAndDescribedLinks) {
  TMacroBlock root(nullptr, "root", false);
  PointsTestBlock(root, "A", 0, 0, {{"y", 'D', 'o'}});
  TBlock* b = PointsTestBlock(root, "B", 0, 0, {{"x", 'D', 'i'}, {"xy", 'D', 'i'}, {"z", 'D', 'o'}});
  auto* first = new TPlainConnection(&root);
  AddEnd(*first, "A", "y", false);
  AddEnd(*first, "B", "xy", true);
  auto* second = new TPlainConnection(&root);
  AddEnd(*second, "B", "z", false);
  AddEnd(*second, "A", "y", true);
  first->CompileLinks(true);
  second->CompileLinks(true);


  ZPX_POINTDESCRIPTION record{};
  record.servSize = sizeof record;
  EXPECT_EQ(ConnListLinkAt(b->ConnList, 0, false, true, &record), second);
  EXPECT_EQ(record.Owner, second);
  EXPECT_EQ(record.PointNum, 0);
  EXPECT_EQ(record.Source, 1);
  // A null start gives the first input link. Passing that line back asks for the one after it, and
  // the answer is null because B's other link is an output.
  EXPECT_EQ(ConnListNextLinkAfter(b->ConnList, nullptr, true, &record, false), first);
  EXPECT_EQ(record.Owner, first);
  EXPECT_EQ(record.PointNum, 1);
  // A value no lookup here would give, so a write to the record by the failed search would show.
  record.PointNum = 42;
  EXPECT_EQ(ConnListNextLinkAfter(b->ConnList, first, true, &record, false), nullptr);
  EXPECT_EQ(record.PointNum, 42);  // untouched
}

}  // namespace

namespace {

TEST(BlockVarPoints, EndsOnTheFrameSlideAlongTheirSide) {
  TMacroBlock root(nullptr, "root", false);
  TBlock* b = PointsTestBlock(root, "B", 100, 50, {{"u", 'D', 'i'}});
  const TERect frame = b->GetDrawRect(0, 0, 1.0, false, true, true);
  // The rows below rest on these two: the left side has to be at x = 100 for the end to lie on it,
  // and the lowest point reached, y = 67, is 17 below the block's y of 50 and so within a height
  // of 20.
  ASSERT_EQ(frame.Left, 100);
  ASSERT_GE(frame.Height, 20);
  auto* c = new TPlainConnection(&root);
  TConnBlockPoint* p = AddEnd(*c, "B", "u", true, 0, 10);  // on the left side at (100, 60)
  c->CompileLinks(false);

  // With just the connection selected, a shift of (-20, 3) keeps its part along the left side,
  // giving (100, 63). With the block selected too, the end goes along in full, to (80, 63). With
  // neither selected it stays put.
  const struct {
    bool blockSelected, connectionSelected;
    int32_t sideCode, dx, dy;
    TPoint current;
    bool moved;
  } cases[] = {
      {true, false, 2, 0, 5, {100, 60}, false},   // the side moves along the point
      {true, false, 2, 10, 0, {110, 60}, true},   // the side moves away: projected
      {true, false, 1, 10, 0, {110, 60}, true},   // inside: rigid
      {false, true, 2, 0, 7, {100, 67}, true},    // the connection slides the end
      {false, true, 2, -20, 3, {100, 63}, true},  // pulled off the side: back onto it
      {false, true, 1, -20, 3, {100, 60}, false},
      {true, true, 2, -20, 3, {80, 63}, true},
      {false, false, 2, -20, 3, {100, 60}, false},
  };
  for (const auto& k : cases) {
    // The value 1 selects and 2 deselects; both are set anew in each row, so no selection is
    // carried over from the row before.
    b->SetSelected(k.blockSelected ? 1 : 2);
    c->SetSelected(k.connectionSelected ? 1 : 2);
    p->SideCode = k.sideCode;
    // Shifts count from the stored position and not from the last Current, so the rows do not add
    // up: after a row that ends at (110, 60), a shift of 7 down gives (100, 67).
    EXPECT_EQ(p->UpdatePosition(c, k.dx, k.dy), k.moved) << k.dx << "," << k.dy;
    EXPECT_EQ(p->Current, k.current) << k.dx << "," << k.dy << " side " << k.sideCode;
  }

  TConnBlockPoint loose(5, 5, "nowhere", "u");
  // Starts away from zero to show that the call resets the position of an unbound end, although it
  // returns false.
  loose.Current = TPoint{9, 9};
  EXPECT_FALSE(loose.UpdatePosition(c, 1, 1));
  EXPECT_EQ(loose.Current, (TPoint{0, 0}));
}

}  // namespace

namespace {

// The label is placed by the side the end lies on, 5 pixels clear of it. On the left it has to
// move by its whole width as well, or the text would run into the block; only at the bottom does
// it go below the end.
TEST(BlockVarPoints, AutomaticLabelsGoOutsideTheirSide) {
  TMacroBlock root(nullptr, "root", false);
  PointsTestBlock(root, "B", 100, 50, {{"speed", 'D', 'i'}});
  // Measured with the subsystem's own variable name font, since the expected offsets depend on the
  // width and height of the text.
  const QFontMetrics metrics(root.VarNameFont);
  const int32_t w = metrics.horizontalAdvance("speed"), h = metrics.height();
  auto* c = new TPlainConnection(&root);
  const struct {
    int32_t x, y, dx, dy;
  } cases[] = {
      {0, 15, -w - 5, -h - 5},  // left side
      {30, 15, 5, -h - 5},      // right side
      {15, 0, 5, -h - 5},       // top
      {15, 30, 5, 5},           // bottom
  };
  for (const auto& k : cases) {
    TConnBlockPoint* p = AddEnd(*c, "B", "speed", true, k.x, k.y);
    p->Flags |= cpfLabelPending | cpfLabelExplicit | cpfLabelFixed;
    // Each row adds one more end to the same line, so the end's index is the last one and not a
    // fixed number.
    p->Attach(&root, c->RuntimeId, c, c->PointCount() - 1, nullptr);
    EXPECT_EQ(p->LabelDX, k.dx) << k.x << "," << k.y;
    EXPECT_EQ(p->LabelDY, k.dy) << k.x << "," << k.y;
    EXPECT_EQ(p->Flags & (cpfLabelPending | cpfLabelExplicit | cpfLabelFixed), 0u);
  }
  // An end without a block has no side to go by: the label goes 5 to the right and above by the
  // height of the application's font plus 2.
  TConnBlockPoint loose(0, 0, "nowhere", "speed");
  loose.AutoPlaceLabel(c, 0);
  EXPECT_EQ(loose.LabelDX, 5);
  EXPECT_EQ(loose.LabelDY, -QFontMetrics(QGuiApplication::font()).height() - 2);
}

}  // namespace
