// Creating, deleting and pasting through the editing commands of a scheme
// window, apart from the window.

#include "editor/scheme_edit_commands.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "connections/bus.h"
#include "connections/conn_end_points.h"
#include "connections/conn_line.h"
#include "scheme_files/clipboard_content.h"
#include "scheme_edit_test_support.h"
#include "service_api/program_value_host.h"
#include "variables/struct_var.h"
#include "variables/var.h"
#include "variables/var_factory.h"

namespace {

// Base of the paste tests as well. It holds an empty subsystem with a 10 by 10 grid, and the host
// and message boxes record what the commands report.
class SchemeEditCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    sub_.FieldWidth = 1000;
    sub_.FieldHeight = 800;
    sub_.GridX = 10;
    sub_.GridY = 10;
  }
  // Names come in the order of the sibling list, so a comparison checks the order of the blocks as
  // well as their names.
  std::vector<std::string> ChildNames() {
    std::vector<std::string> names;
    for (TBlock* b = sub_.FirstChild; b; b = b->Next) names.push_back(b->NameUtf8());
    return names;
  }
  // A port variable of the subsystem block itself (a port no block serves).
  void AddSubsystemVar(const char* name, uint8_t dir) {
    // Name and direction are set before the variable is added, and the port table is rebuilt last,
    // so that it is built with the finished variable present.
    TVar* v = NewVarOfType('D', "", nullptr, false);
    v->Name.SetUtf8(name);
    v->SetDirLetter(dir);
    sub_.AddVar(v);
    sub_.RebuildPortTable();
  }

  // Declared before sub_ because its constructor registers the variable and connection kinds,
  // which are then in place when the subsystem is made.
  TEditTestCreation creation_;
  TRecordingEditHost host_;
  TEditTestBoxes boxes_;
  TMacroBlock sub_{nullptr, "S", false};
};

TEST_F(SchemeEditCommands, NewBlocksTakeTheNextFreeDefaultName) {
  TSchemeEditCommands commands(&sub_, host_);
  ASSERT_NE(commands.CreateBlockAt(10, 10, bkModel), nullptr);
  ASSERT_NE(commands.CreateBlockAt(60, 10, bkModel), nullptr);
  TBlock* sys = commands.CreateBlockAt(60, 80, bkSubsystem);
  ASSERT_NE(sys, nullptr);
  // Each kind of block counts for itself: the subsystem is "Sys1" although two blocks were made
  // before it.
  EXPECT_EQ(ChildNames(), (std::vector<std::string>{"Block1", "Block2", "Sys1"}));
  // The new one alone is selected, has an id, and the scheme heard "added".
  EXPECT_EQ(sys->Selected, 1);
  // Selected holds 1 for a selected block and 2 for one that is not, so the value cannot be tested
  // as a plain true or false.
  EXPECT_EQ(sub_.FirstChild->Selected, 2);
  EXPECT_NE(sys->Id, 0u);
  EXPECT_EQ(host_.Modified, (std::vector<int32_t>{ckObjectsAdded, ckObjectsAdded, ckObjectsAdded}));
}

TEST_F(SchemeEditCommands, WindowPointsBecomeSnappedSchemeUnits) {
  struct TCase {
    double zoom;
    bool snap;
    int32_t x, y;
    TPoint expected;
  };
  // The window point is divided by the zoom and then, with snapping, brought to the nearest grid
  // line. At zoom 2, 47 gives 23.5 and lands on 20. Without snapping the fraction is dropped: 22 /
  // 1.5 is 14.67 and becomes 14. A tie goes down, so 15 becomes 10 and 5 becomes 0, while -17
  // becomes -20.
  const TCase cases[] = {
      {1.0, true, 47, 23, {50, 20}},  {2.0, true, 47, 23, {20, 10}},
      {1.0, false, 47, 23, {47, 23}}, {1.5, false, 22, 22, {14, 14}},
      {1.0, true, 15, 17, {10, 20}},  {1.0, true, -17, 5, {-20, 0}},
  };
  for (const TCase& c : cases) {
    sub_.Zoom = c.zoom;
    sub_.EditorFlags = c.snap ? uint32_t(efSnap) : 0u;
    const TPoint p = TSchemeEditCommands(&sub_, host_).SchemePoint(c.x, c.y);
    EXPECT_EQ(p.x, c.expected.x) << c.zoom << " " << c.x;
    EXPECT_EQ(p.y, c.expected.y) << c.zoom << " " << c.y;
  }
  // A created block lands on the snapped point.
  sub_.Zoom = 2.0;
  sub_.EditorFlags = efSnap;
  TBlock* b = TSchemeEditCommands(&sub_, host_).CreateBlockAt(47, 23, bkModel);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->X, 20);
  EXPECT_EQ(b->Y, 10);
}

TEST_F(SchemeEditCommands, ProposedPortPlaceGoesThroughTheZoomTwice) {
  // An input port at x 15 proposed at 150 % comes back one unit before it.
  sub_.Zoom = 1.5;
  TSchemeEditCommands commands(&sub_, host_);
  const TPoint window = commands.ProposedPortPoint(bkInput);
  // 15 * 1.5 is 22.5, cut to 22. On the way back 22 / 1.5 is 14.67, cut to 14, so the fraction is
  // lost twice.
  EXPECT_EQ(window.x, 22);
  TBlock* port = commands.CreatePortBlockAt(window.x, window.y, true);
  ASSERT_NE(port, nullptr);
  EXPECT_EQ(port->X, 14);
}

TEST_F(SchemeEditCommands, PortPlacesFollowTheBlocksInSchemeUnitsAtAnyZoom) {
  int32_t x = 0, y = 0;
  sub_.NewPortBlockPosition(bkOutput, x, y);
  // An empty subsystem has no block to go by, so fixed places are proposed: 75,15 for an output
  // and 15,15 for an input.
  EXPECT_EQ((TPoint{x, y}), (TPoint{75, 15}));
  sub_.NewPortBlockPosition(bkInput, x, y);
  EXPECT_EQ((TPoint{x, y}), (TPoint{15, 15}));
  TBlock* a = AddEditTestBlock(&sub_, "A", 100, 40);
  AddEditTestBlock(&sub_, "B", 200, 90);
  // The expected height comes from the draw rectangle of A, the higher block, so the test need not
  // assume that it equals Y. It is taken once at zoom 1 and must hold at zoom 2 too, because the
  // result is in scheme units.
  const TERect ra = a->GetDrawRect(0, 0, 1.0, false, true, false);
  for (double zoom : {1.0, 2.0}) {
    sub_.Zoom = zoom;
    sub_.NewPortBlockPosition(bkOutput, x, y);
    // 30 right of the rightmost block (B: 200 + 40), level with the top one.
    EXPECT_EQ(x, 270) << zoom;
    EXPECT_EQ(y, ra.Top) << zoom;
  }
}

TEST_F(SchemeEditCommands, NewPortsReuseAFreeVariableOrTakeAFreeName) {
  TSchemeEditCommands commands(&sub_, host_);
  // An input variable that no port block serves yet, so the next input port should take it over
  // instead of making another.
  AddSubsystemVar("speed", 'I');
  TBlock* reused = commands.CreatePortBlockAt(15, 15, true);
  ASSERT_NE(reused, nullptr);
  EXPECT_EQ(reused->NameUtf8(), "speed");
  // The cast holds because the call asked for an input port.
  EXPECT_EQ(static_cast<TInputBlock*>(reused)->PortVar()->NameUtf8(), "speed");
  // No free input is left: a new one named by the kind, free among the
  // block names too.
  AddEditTestBlock(&sub_, "Input1", 300, 300);
  // "speed" is in use by now and the name "Input1" belongs to a plain block, so the first free
  // name is "Input2".
  TBlock* fresh = commands.CreatePortBlockAt(15, 60, true);
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->NameUtf8(), "Input2");
  EXPECT_EQ(static_cast<TInputBlock*>(fresh)->PortVar()->NameUtf8(), "Input2");
  TBlock* out = commands.CreatePortBlockAt(90, 15, false);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->NameUtf8(), "Output1");
  // The subsystem block got its mirrored variables.
  int32_t ports = 0;
  for (const char* name : {"speed", "Input2", "Output1"})
    for (int32_t i = 0; i < sub_.VarStruct->FieldCount(); ++i)
      if (sub_.VarStruct->GetField(i)->NameUtf8() == name) ++ports;
  // Matches are counted over all fields, so a variable mirrored twice would push the sum above
  // three.
  EXPECT_EQ(ports, 3);
}

TEST_F(SchemeEditCommands, OutsideEditingOnlyPortBlocksAreMade) {
  host_.Editing = false;
  TSchemeEditCommands commands(&sub_, host_);
  EXPECT_EQ(commands.CreateBlockAt(10, 10, bkModel), nullptr);
  EXPECT_EQ(commands.CreateBlockAt(10, 10, bkSubsystem), nullptr);
  EXPECT_EQ(sub_.BlockCount(), 0);
  EXPECT_TRUE(host_.Modified.empty());
  // Adding a port still works with editing off, so the refusal belongs to CreateBlockAt and not to
  // the commands as a whole.
  EXPECT_NE(commands.CreatePortBlockAt(10, 10, true), nullptr);
}

TEST_F(SchemeEditCommands, TheDeleteQuestionFitsTheSelection) {
  struct TCase {
    int32_t blocks, conns, buses;
    const char* key;
  };
  // The specific texts are for exactly one object. In the row 0, 1, 1 the bus is counted among the
  // connections too, so it is still one object and gives "DelBus". Two objects of any kind give
  // the general text.
  const TCase cases[] = {{1, 0, 0, "DelBlock"}, {0, 1, 0, "DelConn"}, {0, 1, 1, "DelBus"},
                         {1, 1, 0, "DelSelected"}, {2, 0, 0, "DelSelected"},
                         {0, 2, 1, "DelSelected"}};
  for (const TCase& c : cases)
    EXPECT_STREQ(TSchemeEditCommands::DeleteQuestionKey(c.blocks, c.conns, c.buses), c.key)
        << c.blocks << c.conns << c.buses;
}

TEST_F(SchemeEditCommands, WithoutUndoTheUserConfirmsTheDeletion) {
  TEditTestUndo undo(false);
  // The log is static and outlives blocks and tests, so old notices have to go before its content
  // is checked.
  TEditTestBlock::DeleteLog().clear();
  TEditTestBlock* a = AddEditTestBlock(&sub_, "A", 10, 10);
  AddEditTestBlock(&sub_, "B", 100, 10);
  a->SetSelected(1);
  TSchemeEditCommands commands(&sub_, host_);
  // The answers are the Win32 message box results: 7 is No and 6 is Yes.
  TEditTestBoxes::AnswerRef() = 7;
  EXPECT_FALSE(commands.DeleteSelection(true));
  ASSERT_EQ(TEditTestBoxes::Texts().size(), 1u);
  EXPECT_EQ(TEditTestBoxes::Texts()[0], QStringLiteral("Удалить блок?"));
  EXPECT_EQ(sub_.BlockCount(), 2);
  EXPECT_TRUE(host_.Modified.empty());
  // The models hear of a deletion only after the user agreed, so a No leaves no notice behind.
  EXPECT_TRUE(TEditTestBlock::DeleteLog().empty());

  // A block and a connection ask the general question; Yes deletes.
  auto* line = new TPlainConnection(&sub_);
  line->SetSelected(1);
  TEditTestBoxes::AnswerRef() = 6;
  EXPECT_TRUE(commands.DeleteSelection(true));
  EXPECT_EQ(TEditTestBoxes::Texts().back(), QStringLiteral("Удалить выделенные объекты?"));
  EXPECT_EQ(ChildNames(), (std::vector<std::string>{"B"}));
  EXPECT_EQ(sub_.ConnectionCount(), 0);
  // The single entry comes from the second call: the refused one reported nothing, and a block and
  // a connection deleted together count as one change.
  EXPECT_EQ(host_.Modified, (std::vector<int32_t>{ckObjectsDeleted}));
}

TEST_F(SchemeEditCommands, WithUndoOrWithoutAskingNoQuestionComes) {
  for (bool undoOn : {true, false}) {
    TEditTestUndo undo(undoOn);
    AddEditTestBlock(&sub_, "A", 10, 10)->SetSelected(1);
    TEditTestBoxes::Texts().clear();
    // Two different reasons for silence are tried: undo on with asking requested, then undo off
    // with asking not requested.
    EXPECT_TRUE(TSchemeEditCommands(&sub_, host_).DeleteSelection(/*ask=*/undoOn));
    EXPECT_TRUE(TEditTestBoxes::Texts().empty());
    EXPECT_EQ(sub_.BlockCount(), 0);
  }
}

TEST_F(SchemeEditCommands, DeletedModelsHearTheyGoByHand) {
  TEditTestUndo undo(true);
  TEditTestBlock::DeleteLog().clear();
  AddEditTestBlock(&sub_, "A", 10, 10)->SetSelected(1);
  AddEditTestBlock(&sub_, "B", 100, 10);
  TSchemeEditCommands commands(&sub_, host_);
  EXPECT_TRUE(commands.DeleteSelection(true));
  // Exactly one block: single; from the window: not with its subsystem.
  ASSERT_EQ(TEditTestBlock::DeleteLog().size(), 1u);
  EXPECT_EQ(TEditTestBlock::DeleteLog()[0], (TEditTestDeleteNotice{"A", true, false}));
  // B is the first child now that A is gone. Together with C it makes two selected blocks, so both
  // notices must carry false for single.
  sub_.FirstChild->SetSelected(1);
  AddEditTestBlock(&sub_, "C", 200, 10)->SetSelected(1);
  EXPECT_TRUE(commands.DeleteSelection(true));
  // The log was not cleared in between: one notice from the first deletion plus two from the
  // second.
  ASSERT_EQ(TEditTestBlock::DeleteLog().size(), 3u);
  EXPECT_EQ(TEditTestBlock::DeleteLog()[1], (TEditTestDeleteNotice{"B", false, false}));
  EXPECT_EQ(TEditTestBlock::DeleteLog()[2], (TEditTestDeleteNotice{"C", false, false}));
  EXPECT_EQ(sub_.BlockCount(), 0);
}

TEST_F(SchemeEditCommands, DeletingNothingDeletesNothingAndMarksTheSchemeModified) {
  AddEditTestBlock(&sub_, "A", 10, 10);
  TSchemeEditCommands commands(&sub_, host_);
  // Stands for a selection frame still drawn around nothing. It must be emptied even though no
  // object is deleted.
  commands.SelectionFrame = TERect(1, 1, 5, 5);
  EXPECT_FALSE(commands.DeleteSelection(true));
  // Asking was requested, yet no box comes up because nothing is selected.
  EXPECT_TRUE(TEditTestBoxes::Texts().empty());
  EXPECT_EQ(sub_.BlockCount(), 1);
  EXPECT_TRUE(commands.SelectionFrame.IsEmpty());
  // The command is a deletion all the same: the scheme is marked modified
  // with the deletion's change kind.
  EXPECT_EQ(host_.Modified, (std::vector<int32_t>{ckObjectsDeleted}));
}

TEST_F(SchemeEditCommands, TheDeleteKeyInATextRemovesOneCharacterOrTheSelection) {
  struct TCase {
    const char* text;
    int32_t caret, start, length;
    bool changed;
    const char* result;
    int32_t caretAfter;
  };
  // With length 0 the character after the caret goes: caret 1 in "100%" gives "10%", and a caret
  // at the end changes nothing. With a selection the caret's own place does not count: start 1 and
  // length 2 remove "00", and the caret moves from 3 to 1.
  const TCase cases[] = {
      {"100%", 1, 1, 0, true, "10%", 1},  {"100%", 4, 4, 0, false, "100%", 4},
      {"100%", 0, 0, 0, true, "00%", 0},  {"100%", 3, 1, 2, true, "1%", 1},
      {"", 0, 0, 0, false, "", 0},
  };
  for (const TCase& c : cases) {
    QString text = QString::fromUtf8(c.text);
    // The caret is passed by reference and updated, so the table's value is copied first.
    int32_t caret = c.caret;
    EXPECT_EQ(TSchemeEditCommands::DeleteInText(text, caret, c.start, c.length), c.changed)
        << c.text << " " << c.caret;
    EXPECT_EQ(text, QString::fromUtf8(c.result));
    EXPECT_EQ(caret, c.caretAfter);
  }
}

// --- Paste ---

class SchemeEditPaste : public SchemeEditCommands {
 protected:
  // The clipboard form of blocks A and B and the connection between them.
  QByteArray CopyOfSource(bool withLine = false) {
    TEditTestBlock* a = AddEditTestBlock(&source_, "A", 20, 30);
    TEditTestBlock* b = AddEditTestBlock(&source_, "B", 120, 30);
    a->SetSelected(1); b->SetSelected(1);
    // The line is selected as well, since the clipboard data is made from the selection.
    if (withLine) Line(&source_, "A", "B")->SetSelected(1);
    return SelectionClipboardData(&source_);
  }
  // A line from the output "y" of `from` to the input "u" of `to`.
  static TPlainConnection* Line(TMacroBlock* sub, const char* from, const char* to) {
    auto* c = new TPlainConnection(sub);
    c->AddPoint(std::make_unique<TConnBlockPoint>(40, 40, from, "y"));
    auto in = std::make_unique<TConnBlockPoint>(120, 40, to, "u");
    // Marks this end as the input. The flag is set before the move below, after which `in` is
    // empty.
    in->Flags |= cpfInput;
    c->AddPoint(std::move(in));
    // The segment names its ends by point index, 0 for the output and 1 for the input, so both
    // points have to be added first.
    c->AddSegment(std::make_unique<TConnLine>(0, 1), false);
    return c;
  }
  // A subsystem apart from sub_, so its clipboard id can be told from that of the target.
  TMacroBlock source_{nullptr, "Src", false};
};

TEST_F(SchemeEditPaste, PastedObjectsAreAddedSelectedPlacedAndTold) {
  const QByteArray data = CopyOfSource();
  ASSERT_FALSE(data.isEmpty());
  // Takes the name "A" beforehand, so that the pasted A has to be renamed.
  AddEditTestBlock(&sub_, "A", 0, 0);
  TSchemeEditCommands commands(&sub_, host_);
  std::string placedFrom;
  int32_t placements = 0;
  std::string source;
  // Starts as true, so the false expected for two pasted blocks can only come from the call.
  bool single = true;
  EXPECT_EQ(commands.PasteItems(data, &source, &single,
                                [&](const std::string& id) {
                                  placedFrom = id;
                                  ++placements;
                                }),
            TPasteOutcome::Pasted);
  EXPECT_EQ(source, SubsystemClipboardId(&source_));
  EXPECT_EQ(placedFrom, source);
  EXPECT_EQ(placements, 1);
  EXPECT_FALSE(single);
  ASSERT_EQ(sub_.BlockCount(), 3);
  // The pasted ones are selected; a taken name was made free.
  int32_t selected = 0;
  for (TBlock* b = sub_.FirstChild; b; b = b->Next) selected += b->Selected == 1;
  EXPECT_EQ(selected, 2);
  EXPECT_EQ(sub_.FirstChild->Selected, 2);
  EXPECT_EQ(host_.Modified, (std::vector<int32_t>{ckObjectsAdded}));
  // The flag that marks a running paste has to be down again afterwards. Models can clear it to
  // cancel, as the cancelling test does.
  EXPECT_EQ(ServicePasteFlag(), 0);

  // Telling the models is a separate step after PasteItems. One notice per pasted block at the end
  // shows that the paste itself did not already send one.
  commands.NotifyPastedBlocks(single);
  for (TBlock* b = sub_.FirstChild; b; b = b->Next) {
    auto* block = static_cast<TEditTestBlock*>(b);
    if (b->Selected != 1) {
      // The block that was there before the paste must hear nothing.
      EXPECT_TRUE(block->InsertNotices.empty());
      continue;
    }
    ASSERT_EQ(block->InsertNotices.size(), 1u);
    EXPECT_EQ(block->InsertNotices[0].first, 5);
    EXPECT_FALSE(block->InsertNotices[0].second);
  }
}

TEST_F(SchemeEditPaste, CutOrForgedDataAddsNothing) {
  // The data holds a line too, so that a cut can leave one half read.
  const QByteArray good = CopyOfSource(true);
  AddEditTestBlock(&sub_, "Kept", 0, 0)->SetSelected(1);
  // A connection that belongs to the subsystem already. It shows whether cleaning up after a
  // failed read takes away more than the read had added.
  TPlainConnection* keptLine = Line(&sub_, "Kept", "Kept");
  std::vector<QByteArray> bad = {QByteArray(), QByteArray("\xff\xff\xff\x7f", 4),
                                 QByteArray(200, '\x01')};
  // Cuts at several depths stop the reader in different places, from the first bytes to one byte
  // before the end.
  for (int n : {4, 9, 20, int(good.size() / 2), int(good.size() - 1)}) bad.push_back(good.left(n));
  // A block count far beyond the data.
  QByteArray huge = good;
  // The count lies behind the source id, so its place is worked out from the length of that id.
  const int countAt = 4 + int(SubsystemClipboardId(&source_).size()) + 5;
  // Writing through the index detaches `huge` from `good`, as QByteArray shares its data until one
  // copy is changed.
  huge[countAt] = '\x7f';
  huge[countAt + 3] = '\x7f';
  bad.push_back(huge);
  for (const QByteArray& data : bad) {
    TEditTestBoxes::Texts().clear();
    bool placed = false;
    EXPECT_EQ(TSchemeEditCommands(&sub_, host_)
                  .PasteItems(data, nullptr, nullptr,
                              [&](const std::string&) { placed = true; }),
              TPasteOutcome::ReadFailed)
        << data.size();
    EXPECT_FALSE(placed);
    EXPECT_EQ(ChildNames(), (std::vector<std::string>{"Kept"}));
    EXPECT_EQ(sub_.ConnectionCount(), 1);
    // Comparing the pointer, and not just the count, shows that the old line itself survived.
    EXPECT_EQ(sub_.FirstConn, keptLine);
    EXPECT_EQ(TEditTestBoxes::Texts().size(), 1u);  // the clipboard message
  }
  // Checked after the loop, so it covers all nine bad inputs: a failed read must not mark the
  // scheme as modified.
  EXPECT_TRUE(host_.Modified.empty());
  EXPECT_EQ(ServicePasteFlag(), 0);
}

TEST_F(SchemeEditPaste, AModelCancellingThePasteLeavesTheSubsystemAsItWas) {
  const QByteArray data = CopyOfSource();
  AddEditTestBlock(&sub_, "Kept", 0, 0);
  // The second block made while loading cancels, as zpxCancelPaste does.
  int32_t made = 0;
  creation_.OnCreate = [&] {
    // Cancelling at the second block means that the first already exists and has to be taken away
    // again.
    if (++made == 2) SetServicePasteFlag(0);
  };
  bool placed = false;
  EXPECT_EQ(TSchemeEditCommands(&sub_, host_)
                .PasteItems(data, nullptr, nullptr, [&](const std::string&) { placed = true; }),
            TPasteOutcome::Cancelled);
  // The hook holds `made` by reference, and creation_ outlives that local, so the hook is dropped
  // before the test ends.
  creation_.OnCreate = nullptr;
  EXPECT_FALSE(placed);
  EXPECT_EQ(ChildNames(), (std::vector<std::string>{"Kept"}));
  EXPECT_TRUE(host_.Modified.empty());
}

TEST_F(SchemeEditPaste, OutsideTheEditModeNothingIsPasted) {
  const QByteArray data = CopyOfSource();
  host_.Editing = false;
  // The data is good, so the outcome is Refused and not ReadFailed: the mode alone stops the
  // paste.
  EXPECT_EQ(TSchemeEditCommands(&sub_, host_).PasteItems(data, nullptr, nullptr, nullptr),
            TPasteOutcome::Refused);
  EXPECT_EQ(sub_.BlockCount(), 0);
}

TEST_F(SchemeEditPaste, RepeatedPastesInPlaceCountUp) {
  struct TCase {
    int32_t count;
    const char* last;
    const char* source;
    int32_t expected;
  };
  // Own id "own": pastes of the own copy and of the last source count up;
  // another source starts again at 0.
  const TCase cases[] = {{0, "0", "own", 1},   {1, "own", "own", 2}, {2, "own", "own", 3},
                         {0, "0", "A", 0},     {0, "A", "A", 1},     {3, "A", "B", 0},
                         {5, "B", "own", 6}};
  // The count goes up by one when the source equals the own id or the last source, and otherwise
  // restarts. Count 5 with last "B" and source "own" gives 6; count 3 with last "A" and source "B"
  // gives 0.
  for (const TCase& c : cases)
    EXPECT_EQ(TSchemeEditCommands::NextPasteRepeat(c.count, c.last, c.source, "own"), c.expected)
        << c.count << c.last << c.source;
}

TEST_F(SchemeEditPaste, LibraryListsWithWholeLibrariesAreRefused) {
  struct TCase {
    QByteArray data;
    bool ok, whole;
    int32_t paths;
  };
  const TCase cases[] = {
      {LibraryBlocksClipboardData(false, false, 2, {"/lib/a.blk", "/lib/b.blk"}), true, false, 2},
      {LibraryBlocksClipboardData(false, true, 1, {"/lib"}), false, true, 0},
      {LibraryBlocksClipboardData(true, false, 1, {"/lib/a.blk"}).left(5), false, false, 0},
      {QByteArray(), false, false, 0},
  };
  for (const TCase& c : cases) {
    QStringList paths{"stale"};
    // Both outputs start with wrong values, a stale path and the opposite flag, so a call that
    // leaves them untouched on failure is caught.
    bool whole = !c.whole;
    EXPECT_EQ(TSchemeEditCommands::LibraryBlocksToInsert(c.data, &paths, &whole), c.ok);
    // The flag tells the two refusals apart: true when the list holds a whole library, false when
    // the data could not be read.
    EXPECT_EQ(whole, c.whole);
    EXPECT_EQ(paths.size(), c.paths);
  }
}

}  // namespace
