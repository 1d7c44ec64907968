// The links after the undo and redo of a move, a drawn connection, a
// deletion and a block's edit, and after a paste and its undo: the blocks'
// connection lists (entries and their order) and the lines' ends, their
// binding, sources, destinations and errors are what a whole compilation of
// the subsystem gives, whether the step compiles only what it changed or
// everything.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/conn_drawing_steps.h"
#include "editor/undo_block_conn_coords.h"
#include "editor/undo_connection_records.h"
#include "editor/undo_del_objects.h"
#include "editor/undo_edit_block.h"
#include "editor/undo_merge.h"
#include "scheme_files/clipboard_content.h"
#include "tests/common/link_snapshot.h"
#include "undo_test_scheme.h"
#include "variables/var_factory.h"

namespace {

class UndoLinkCompilation : public ::testing::Test, public TUndoTestScheme {
 public:
  // A feeds B, C and D, D feeds B, B feeds C: A's list is shared with
  // connections that stay, B's and C's hold entries before and after the
  // connections of A; E stands alone. With `subsystemD` D is a subsystem,
  // with `bus` C also feeds a bus.
  void Build(bool subsystemD, bool bus) {
    AddBlock("A", 10, 10);
    AddBlock("B", 100, 10);
    AddBlock("C", 200, 10);
    if (subsystemD)
      new TMacroBlock(sub, "D", false);
    else
      AddBlock("D", 100, 100);
    AddBlock("E", 300, 100);
    ab = Connect("A", "B", 50);
    Connect("D", "B", 60);
    ac = Connect("A", "C", 70);
    Connect("B", "C", 150);
    Connect("A", "D", 80);
    if (bus) ConnectToBus("C", AddBus(0, 300, 200), 220, 200);
    sub->CompileAllLinks();
  }
  // The links now, beside those of a whole compilation done afterwards.
  void ExpectWholeCompilationLinks(const std::string& what) {
    const TLinkSnapshot now = TakeLinkSnapshot(sub);
    sub->CompileAllLinks();
    const TLinkSnapshot whole = TakeLinkSnapshot(sub);
    EXPECT_EQ(now, whole) << what << "\n" << DescribeDifference(now, whole);
    // Lines left give links (after an edit that took every line, none).
    if (sub->FirstConn) EXPECT_GT(now.LinkCount(), 4u) << what;
  }
  TPlainConnection* ab = nullptr;
  TPlainConnection* ac = nullptr;
};

struct TLinkCase {
  const char* what;
  bool subsystemD;
  bool bus;
  // Makes the edit and returns its undo step.
  std::function<std::unique_ptr<TUndoOperation>(UndoLinkCompilation&)> edit;
};

std::unique_ptr<TUndoOperation> MoveA(UndoLinkCompilation& t) {
  TBlock* a = t.sub->FindBlockByName("A");
  a->SetSelected(1);
  auto record = std::make_unique<TUndoChangeBlockConnCoords>(t.sub, false);
  record->SaveBefore(t.sub);
  a->Moved(30, 20, 1, 0);
  ShiftUndoTestPoint(t.ab, 0, 30, 20);
  ShiftUndoTestPoint(t.ac, 1, 0, 40);
  record->SaveAfter(t.sub);
  return record;
}

std::unique_ptr<TUndoOperation> MoveC(UndoLinkCompilation& t) {
  t.sub->FindBlockByName("C")->SetSelected(1);
  auto record = std::make_unique<TUndoChangeBlockConnCoords>(t.sub, false);
  record->SaveBefore(t.sub);
  t.sub->FindBlockByName("C")->Moved(0, 30, 1, 0);
  record->SaveAfter(t.sub);
  return record;
}

std::unique_ptr<TUndoOperation> DrawDToC(UndoLinkCompilation& t) {
  TPlainConnection* c = t.Connect("D", "C", 90);
  t.sub->CompileAllLinks();
  return std::make_unique<TUndoAddConnection>(t.sub, c);
}

std::unique_ptr<TUndoOperation> DeleteA(UndoLinkCompilation& t) {
  t.sub->FindBlockByName("A")->SetSelected(1);
  auto record = std::make_unique<TUndoDelObjects>(t.sub, nullptr, nullptr);
  t.sub->DeleteSelectedFast();
  return record;
}

std::unique_ptr<TUndoOperation> DeleteAWithItsLineToC(UndoLinkCompilation& t) {
  t.sub->FindBlockByName("A")->SetSelected(1);
  t.ac->SetSelected(1);
  auto record = std::make_unique<TUndoDelObjects>(t.sub, nullptr, nullptr);
  t.sub->DeleteSelectedFast();
  return record;
}

// A and every line of the subsystem, or everything: no line stays to
// lose an end.
std::unique_ptr<TUndoOperation> DeleteWithEveryLine(UndoLinkCompilation& t, bool allBlocks) {
  for (TBlock* b = t.sub->FirstChild; b; b = b->Next)
    if (allBlocks || b->NameUtf8() == "A") b->SetSelected(1);
  for (TConnection* c = t.sub->FirstConn; c; c = c->Next) c->SetSelected(1);
  auto record = std::make_unique<TUndoDelObjects>(t.sub, nullptr, nullptr);
  t.sub->DeleteSelectedFast();
  return record;
}

std::unique_ptr<TUndoOperation> DeleteAWithEveryLine(UndoLinkCompilation& t) {
  return DeleteWithEveryLine(t, false);
}

std::unique_ptr<TUndoOperation> DeleteEverything(UndoLinkCompilation& t) {
  return DeleteWithEveryLine(t, true);
}

// A's and C's lines interleave in the subsystem's list: the lines that
// stay compile in that order, not block by block.
std::unique_ptr<TUndoOperation> DeleteAAndC(UndoLinkCompilation& t) {
  t.sub->FindBlockByName("C")->SetSelected(1);
  t.sub->FindBlockByName("A")->SetSelected(1);
  auto record = std::make_unique<TUndoDelObjects>(t.sub, nullptr, nullptr);
  t.sub->DeleteSelectedFast();
  return record;
}

// The subsystem D goes; the lines that stay lose their ends in it, whose
// links reach its port blocks.
std::unique_ptr<TUndoOperation> DeleteD(UndoLinkCompilation& t) {
  t.sub->FindBlockByName("D")->SetSelected(1);
  auto record = std::make_unique<TUndoDelObjects>(t.sub, nullptr, nullptr);
  t.sub->DeleteSelectedFast();
  return record;
}

std::unique_ptr<TUndoOperation> DeleteLineAToC(UndoLinkCompilation& t) {
  auto record = std::make_unique<TUndoDelConnection>(t.sub, t.ac);
  t.ac->SetSelected(1);
  t.sub->DeleteSelectedFast();
  return record;
}

// The line from A to C is edited to end at E instead: the edit's images
// end at different blocks.
std::unique_ptr<TUndoOperation> RetargetLineAToC(UndoLinkCompilation& t) {
  auto record = std::make_unique<TUndoEditConnection>(t.sub, t.ac->RuntimeId);
  record->SaveBefore(t.ac);
  for (int32_t i = 0; i < t.ac->PointCount(); ++i)
    if (auto* end = dynamic_cast<TConnBlockPoint*>(t.ac->Point(i)); end && end->BlockName == "C")
      end->SetBlockName("E");
  t.sub->CompileAllLinks();
  record->SaveAfter(t.ac);
  return record;
}

std::unique_ptr<TUndoOperation> EditA(UndoLinkCompilation& t) {
  TBlock* a = t.sub->FindBlockByName("A");
  auto record = std::make_unique<TUndoEditBlock>(3, t.sub, "A", 0, 0);
  record->SaveBefore(a);
  a->X += 30;
  ShiftUndoTestPoint(t.ab, 0, 30, 0);
  record->SaveAfter(a);
  return record;
}

// The edit hands A's line to C over to E: the line ends at A in one image
// only.
std::unique_ptr<TUndoOperation> EditAHandingItsLineToE(UndoLinkCompilation& t) {
  TBlock* a = t.sub->FindBlockByName("A");
  auto record = std::make_unique<TUndoEditBlock>(3, t.sub, "A", 0, 0);
  record->SaveBefore(a);
  static_cast<TConnBlockPoint*>(t.ac->Point(0))->SetBlockName("E");
  t.sub->CompileAllLinks();
  record->SaveAfter(a);
  return record;
}

std::unique_ptr<TUndoOperation> EditC(UndoLinkCompilation& t) {
  TBlock* c = t.sub->FindBlockByName("C");
  auto record = std::make_unique<TUndoEditBlock>(3, t.sub, "C", 0, 0);
  record->SaveBefore(c);
  c->Y += 15;
  record->SaveAfter(c);
  return record;
}

// The edit gives A the output its lines leave from: their ends bind to a
// variable in one image and to none in the other.
std::unique_ptr<TUndoOperation> EditAGivingItsOutputAVariable(UndoLinkCompilation& t) {
  TBlock* a = t.sub->FindBlockByName("A");
  auto record = std::make_unique<TUndoEditBlock>(3, t.sub, "A", 0, 0);
  record->SaveBefore(a);
  TVar* y = NewVarOfType('D', "", nullptr, false);
  y->Name.SetUtf8("y");
  y->SetDirLetter('O');
  a->AddVar(y);
  t.sub->CompileAllLinks();
  record->SaveAfter(a);
  return record;
}

std::unique_ptr<TUndoOperation> RenameB(UndoLinkCompilation& t) {
  TBlock* b = t.sub->FindBlockByName("B");
  auto record = std::make_unique<TUndoEditBlock>(3, t.sub, "B", 0, 0);
  record->SaveBefore(b);
  b->SetName("B2");
  t.sub->NotifyChildRenamed("B", b, nullptr, nullptr);
  t.sub->CompileAllLinks();
  record->SaveAfter(b);
  return record;
}

// F and G and the line between them come in and are left selected, as a
// paste leaves them; with `fromA` a line from A (which stays) to F too.
std::unique_ptr<TUndoOperation> PasteFAndG(UndoLinkCompilation& t, bool fromA) {
  t.sub->DeselectAll();
  TBlock* f = t.AddBlock("F", 400, 10);
  TBlock* g = t.AddBlock("G", 500, 10);
  TPlainConnection* fg = t.Connect("F", "G", 450);
  TPlainConnection* af = fromA ? t.Connect("A", "F", 380) : nullptr;
  t.sub->CompileAllLinks();
  f->SetSelected(1);
  g->SetSelected(1);
  fg->SetSelected(1);
  if (af) af->SetSelected(1);
  return std::make_unique<TUndoMerge>(t.sub, nullptr);
}

// An older line waits for F before F comes in.
std::unique_ptr<TUndoOperation> PasteFAndGAwaited(UndoLinkCompilation& t) {
  t.Connect("E", "F", 350);
  return PasteFAndG(t, false);
}

std::unique_ptr<TUndoOperation> PasteFAndGAlone(UndoLinkCompilation& t) {
  return PasteFAndG(t, false);
}

std::unique_ptr<TUndoOperation> PasteFAndGWithALineFromA(UndoLinkCompilation& t) {
  return PasteFAndG(t, true);
}

}  // namespace

TEST_F(UndoLinkCompilation, UndoAndRedoLeaveTheLinksAWholeCompilationGives) {
  const TLinkCase cases[] = {
      {"move of a block", false, false, &MoveA},
      {"move of a block whose ends reach a subsystem", true, false, &MoveA},
      {"move of a block on a bus", false, true, &MoveC},
      {"drawn connection", false, false, &DrawDToC},
      {"drawn connection to a subsystem", true, false, &DrawDToC},
      {"drawn connection beside a bus", false, true, &DrawDToC},
      {"deleted block", false, false, &DeleteA},
      {"deleted block with a connection", false, false, &DeleteAWithItsLineToC},
      {"two deleted blocks whose lines interleave", false, false, &DeleteAAndC},
      {"deleted block with every line", false, false, &DeleteAWithEveryLine},
      {"deleted block with every line and a bus", false, true, &DeleteAWithEveryLine},
      {"everything deleted", true, true, &DeleteEverything},
      {"deleted block beside a subsystem", true, false, &DeleteA},
      {"deleted block beside a bus", false, true, &DeleteA},
      {"deleted subsystem with lines that stay", true, false, &DeleteD},
      {"deleted connection", false, false, &DeleteLineAToC},
      {"deleted connection beside a bus", false, true, &DeleteLineAToC},
      {"deleted connection beside a subsystem", true, false, &DeleteLineAToC},
      {"connection edited to end at another block", false, false, &RetargetLineAToC},
      {"connection edited beside a bus", false, true, &RetargetLineAToC},
      {"edited block", false, false, &EditA},
      {"edited block whose ends reach a subsystem", true, false, &EditA},
      {"edited block handing a line to another", false, false, &EditAHandingItsLineToE},
      {"edited block on a bus", false, true, &EditC},
      {"edited block without its own lines beside a bus", false, true, &EditA},
      {"edited block gaining the output its lines leave from", false, false,
       &EditAGivingItsOutputAVariable},
      {"edited block gaining an output beside a bus", false, true, &EditAGivingItsOutputAVariable},
      {"renamed block", false, false, &RenameB},
      {"pasted blocks and their line", false, false, &PasteFAndGAlone},
      {"pasted blocks and their line beside a bus", false, true, &PasteFAndGAlone},
      {"pasted blocks with a line from a block that stays", false, false,
       &PasteFAndGWithALineFromA},
      {"pasted blocks an older line waits for", false, false, &PasteFAndGAwaited},
  };
  for (const TLinkCase& k : cases) {
    SCOPED_TRACE(k.what);
    while (sub->LastConn) delete sub->LastConn;
    while (sub->LastChild) delete sub->LastChild;
    store.SetSize(0);
    store.SetSize(50);
    Build(k.subsystemD, k.bus);
    store.Add(k.edit(*this));
    sub->DeselectAll();
    ExpectWholeCompilationLinks("after the edit");
    store.Undo();
    ExpectWholeCompilationLinks("after the undo");
    store.Redo();
    ExpectWholeCompilationLinks("after the redo");
    store.Undo();
    ExpectWholeCompilationLinks("after the second undo");
  }
}

namespace {

// A connection drawn point by point as the scheme window's drawing tool
// makes it: from the output "y" of `from` over a free point to the input
// `var` of `to`; `between` runs after the first point.
TPlainConnection* DrawWithSteps(TMacroBlock* sub, const std::string& from, const std::string& to,
                                const std::string& var, const std::function<void()>& between) {
  TBlock* start = sub->FindBlockByName(from);
  TBlock* end = sub->FindBlockByName(to);
  TConnDrawStart s;
  s.Block = start;
  s.At = TPoint{start->X + 20, start->Y + 10};
  s.VarName = "y";
  s.Kind = 1;
  TPlainConnection* c = CreateDrawnConnection(sub, s);
  if (!c) return nullptr;
  if (between) between();
  const int32_t middle = AppendDrawnPoint(*c, 0, std::make_unique<TConnInternalPoint>(s.At.x + 15, s.At.y));
  AppendDrawnPoint(*c, middle, NewConnBlockEnd(end, TPoint{end->X, end->Y + 10}, var, 1));
  return c;
}

}  // namespace

TEST_F(UndoLinkCompilation, DrawnConnectionsLeaveTheLinksAWholeCompilationGives) {
  struct TDrawCase {
    const char* what;
    bool subsystemD, bus, pending;
    const char *from, *to, *var;
    bool otherBetween;  // another connection made while this one is drawn
  };
  const TDrawCase cases[] = {
      {"to a block with lines before it", false, false, false, "D", "C", "u2", false},
      {"to a block fed already", false, false, false, "D", "C", "u", false},
      {"from a block to itself", false, false, false, "A", "A", "u", false},
      {"to a block standing alone", false, false, false, "E", "A", "u", false},
      {"from a subsystem", true, false, false, "D", "C", "u2", false},
      {"beside a bus", false, true, false, "D", "C", "u2", false},
      {"while links are pending", false, false, true, "D", "C", "u2", false},
      {"with another drawn meanwhile", false, false, false, "D", "C", "u2", true},
  };
  for (const TDrawCase& k : cases) {
    SCOPED_TRACE(k.what);
    while (sub->LastConn) delete sub->LastConn;
    while (sub->LastChild) delete sub->LastChild;
    Build(k.subsystemD, k.bus);
    sub->LinksPending = k.pending;
    TPlainConnection* drawn = DrawWithSteps(sub, k.from, k.to, k.var, [&] {
      if (!k.otherBetween) return;
      Connect("E", "C", 250);
      sub->CompileAllLinks();
    });
    ASSERT_NE(drawn, nullptr);
    sub->LinksPending = false;
    EXPECT_GE(drawn->PointCount(), 3);
    ExpectWholeCompilationLinks("after the drawing");
  }
}

// A paste compiles the links of what it brought alone, unless the new
// objects change older links; either way the links are those of a whole
// compilation.
TEST_F(UndoLinkCompilation, PastedObjectsLeaveTheLinksAWholeCompilationGives) {
  struct TPasteCase {
    const char* what;
    bool subsystemD, bus;
    std::vector<std::string> blocks;  // copied with the lines between them
    bool lineAToC;                    // the line from A to C copied too
    bool waitingLine;                 // an older line ends at "A1", which the paste brings
    // The line from A to C goes first: the older lines are then no more
    // than the pasted names, which are checked against each of them rather
    // than looked up.
    bool fewerOlderLines;
  };
  const TPasteCase cases[] = {
      {"two blocks and their line", false, false, {"A", "B"}, false, false, false},
      {"three blocks and their lines", false, false, {"A", "B", "C"}, false, false, false},
      {"a line alone between older blocks", false, false, {}, true, false, false},
      {"a block and a line to an older block", false, false, {"A"}, true, false, false},
      {"a block alone", false, false, {"E"}, false, false, false},
      {"a block an older line waits for", false, false, {"A"}, false, true, false},
      {"beside a subsystem", true, false, {"A", "B"}, false, false, false},
      {"a subsystem and its lines", true, false, {"A", "D"}, false, false, false},
      {"beside a bus", false, true, {"A", "C"}, true, false, false},
      {"five blocks an older line waits for, beside fewer lines", false, false,
       {"A", "B", "C", "D", "E"}, false, true, true},
      {"five blocks beside fewer lines", false, false, {"A", "B", "C", "D", "E"}, false, false, true},
  };
  for (const TPasteCase& k : cases) {
    SCOPED_TRACE(k.what);
    while (sub->LastConn) delete sub->LastConn;
    while (sub->LastChild) delete sub->LastChild;
    Build(k.subsystemD, k.bus);
    if (k.fewerOlderLines) {
      delete ac;
      ac = nullptr;
      sub->CompileAllLinks();
    }
    if (k.waitingLine) {
      Connect("E", "A1", 320);
      sub->CompileAllLinks();
    }
    sub->DeselectAll();
    for (const std::string& name : k.blocks) sub->FindBlockByName(name)->SetSelected(1);
    const auto copied = [&](TBlock* b) { return b && b->Selected == 1; };
    for (TConnection* c = sub->FirstConn; c; c = c->Next) {
      auto* plain = dynamic_cast<TPlainConnection*>(c);
      if (!plain || plain->PointCount() < 2) continue;
      auto* from = dynamic_cast<TConnBlockPoint*>(plain->Point(0));
      auto* to = dynamic_cast<TConnBlockPoint*>(plain->Point(plain->PointCount() - 1));
      if (from && to && copied(sub->FindBlockByName(from->BlockName)) &&
          copied(sub->FindBlockByName(to->BlockName)))
        c->SetSelected(1);
    }
    if (k.lineAToC) ac->SetSelected(1);
    const QByteArray data = SelectionClipboardData(sub);
    ASSERT_FALSE(data.isEmpty());
    const int32_t blocksBefore = sub->BlockCount();
    const int32_t connsBefore = sub->ConnectionCount();
    const int32_t connsCopied = sub->SelectedConnCount();
    std::string source;
    ASSERT_TRUE(PasteItemsData(sub, data, true, &source, nullptr, nullptr));
    EXPECT_EQ(sub->BlockCount(), blocksBefore + int32_t(k.blocks.size()));
    EXPECT_EQ(sub->ConnectionCount(), connsBefore + connsCopied);
    ExpectWholeCompilationLinks("after the paste");
  }
}
