// Align, mirror and exchange from the scheme window's menus: when the
// dialogs come, what they are offered, the fixed-position question, the
// refusal of an exchange, and one undo step each.

#include <QAction>

#include "connections/bus.h"
#include "connections/bus_port_block.h"
#include "connections/conn_end_points.h"
#include "connections/conn_line.h"
#include "editor/ui/scheme_arrange_dialogs.h"
#include "foundation/installed_slot.h"
#include "sys_win_geometry_test_support.h"

namespace {

// Drives the scheme window's align, mirror and exchange commands on three model blocks and checks
// positions, question boxes and undo. The fake dialogs stand in for the real ones: each call is
// counted, its offer is recorded, and the choice a test set beforehand is handed back. A test
// selects blocks by clicks, runs a command directly or through its menu action, then compares
// block fields. Question boxes gather in GeometryBoxes() and take their reply from
// GeometryBoxAnswer(), so that answer has to be set before the command runs.
class TFakeArrangeDialogs : public TSchemeArrangeDialogs {
 public:
  // Receives this while the members below are not yet initialised, so installing must not call the
  // dialogs.
  const TInstallScope<TSchemeArrangeDialogs*> installedSchemeArrangeDialogs_{InstallSchemeArrangeDialogs, this};
  // The choice is filled in even when AlignOk is false, so a caller that ignored the result would
  // act on a real choice.
  bool AskAlign(QWidget*, int32_t count, bool hasReference, TAlignChoice& choice) override {
    ++AlignAsked;
    AlignCount = count;
    AlignReference = hasReference;
    choice = Align;
    return AlignOk;
  }
  bool AskMirror(QWidget*, bool hasSelection, TMirrorChoice& choice) override {
    ++MirrorAsked;
    MirrorSelectionOffered = hasSelection;
    choice = Mirror;
    return MirrorOk;
  }
  int AlignAsked = 0, MirrorAsked = 0;
  int32_t AlignCount = 0;
  bool AlignReference = false, MirrorSelectionOffered = false;
  TAlignChoice Align;
  bool AlignOk = true;
  TMirrorChoice Mirror;
  bool MirrorOk = true;
};

// The blocks differ in both x and y, so an alignment along either axis has something to move.
class SysWinArrange : public SysWinGeometryFixture {
 protected:
  void Populate() override {
    a = AddModelBlock(root, "A", 100, 100, 40, 30);
    b = AddModelBlock(root, "B", 300, 200, 40, 30);
    c = AddModelBlock(root, "C", 500, 300, 40, 30);
  }
  void ShiftClick(TBlock* block) {
    Send(QEvent::MouseButtonPress, Qt::LeftButton, Centre(block), Qt::ShiftModifier);
    Send(QEvent::MouseButtonRelease, Qt::LeftButton, Centre(block), Qt::ShiftModifier);
  }

  // As a member it is constructed before SetUp runs, so the fake is in place before any command.
  TFakeArrangeDialogs dialogs;
  TEditTestBlock* a = nullptr;
  TEditTestBlock* b = nullptr;
  TEditTestBlock* c = nullptr;
};

}  // namespace

TEST_F(SysWinArrange, AlignFromTheMenuAlignsToTheLastClickedBlock) {
  Click(Centre(a));
  window->M_AlignClick();
  EXPECT_EQ(dialogs.AlignAsked, 0);  // one block: no dialog
  ShiftClick(b);
  ShiftClick(c);
  // Vertical works on y: a at 100 and b at 200 both go to 300, the y of c, which was clicked last.
  dialogs.Align.Vertical = 1;
  dialogs.Align.ToReference = true;
  const std::string before = Text();
  window->Widgets().M_Align->trigger();
  EXPECT_EQ(dialogs.AlignAsked, 1);
  EXPECT_EQ(dialogs.AlignCount, 3);
  EXPECT_TRUE(dialogs.AlignReference);
  EXPECT_EQ(a->Y, 300);
  EXPECT_EQ(b->Y, 300);
  EXPECT_EQ(c->Y, 300);
  ExpectOneUndoStep(before);
}

TEST_F(SysWinArrange, AlignWithFixedBlocksAsksFirstAndNoStopsBeforeTheDialog) {
  Click(Centre(a));
  ShiftClick(b);
  b->Options |= boPositionFixed;
  dialogs.Align.Horizontal = 1;
  // With answer 7 the command ends at the box: the dialog count stays 0 and b keeps x 300.
  GeometryBoxAnswer() = 7;
  window->M_AlignClick();
  EXPECT_EQ(GeometryBoxes().size(), 1u);
  EXPECT_EQ(dialogs.AlignAsked, 0);
  EXPECT_EQ(b->X, 300);
  // With answer 6 the command goes on: b moves from 300 to 100, the x of a, and loses its fixed
  // flag.
  GeometryBoxAnswer() = 6;
  window->M_AlignClick();
  EXPECT_EQ(b->X, 100);
  EXPECT_EQ(b->Options & boPositionFixed, 0u);
  // Cancelled: nothing changes.
  a->X = 50;
  dialogs.AlignOk = false;
  window->M_AlignClick();
  EXPECT_EQ(a->X, 50);
}

TEST_F(SysWinArrange, MirrorOffersTheSelectionOnlyWhenThereIsOne) {
  dialogs.Mirror.AllObjects = true;
  const std::string before = Text();
  window->M_MirrorClick();
  EXPECT_FALSE(dialogs.MirrorSelectionOffered);
  // All objects, across the middle of 100..540: a block's x becomes 640 − x − 40.
  EXPECT_EQ(a->X, 500);
  // c lands where a was, 640 − 500 − 40 = 100; b would map to itself, 640 − 300 − 40 = 300.
  EXPECT_EQ(c->X, 100);
  ExpectOneUndoStep(before);
  Click(Centre(a));
  window->M_MirrorClick();
  EXPECT_TRUE(dialogs.MirrorSelectionOffered);
}

TEST_F(SysWinArrange, MirrorOfOneBlockAsksNoFixedPositionQuestion) {
  Click(Centre(a));
  a->Options |= boPositionFixed;
  b->Options |= boPositionFixed;
  // With all objects mirrored the fixed b is affected too, yet no box may come while a single
  // block is selected.
  for (bool all : {false, true}) {
    SCOPED_TRACE(all);
    GeometryBoxes().clear();
    dialogs.Mirror.AllObjects = all;
    window->M_MirrorClick();
    EXPECT_TRUE(GeometryBoxes().empty());
  }
  // Two blocks with a fixed one: asked; No changes nothing.
  ShiftClick(b);
  dialogs.Mirror.AllObjects = false;
  const std::string before = Text();
  window->M_MirrorClick();
  // The list was cleared in the last round and stayed empty, so this one box belongs to the
  // two-block mirror.
  EXPECT_EQ(GeometryBoxes().size(), 1u);
  EXPECT_EQ(Text(), before);
}

TEST_F(SysWinArrange, ExchangeMovesFixedBlocksAndRefusesMixedKindsWithBuses) {
  a->Options |= boPositionFixed;
  Click(Centre(a));
  ShiftClick(b);
  const std::string before = Text();
  window->Widgets().M_ExchangeBlocks->trigger();
  EXPECT_EQ(a->X, 300);
  EXPECT_EQ(b->X, 100);
  EXPECT_TRUE(GeometryBoxes().empty());
  ExpectOneUndoStep(before);
  // A subsystem and a bus port block, a bus at the subsystem's port.
  auto* sub = new TMacroBlock(root, "S", false);
  sub->X = 200;
  auto* port = new TBusPortBlock(root, "P");
  port->X = 600;
  auto* bus = new TBus(root);
  bus->Points.push_back(std::make_unique<TConnBusBlockPoint>(200, 10, "S", "p"));
  bus->Points.push_back(std::make_unique<TConnInternalPoint>(200, 60));
  // The line names its ends by index, so both points are added first.
  bus->Segments.push_back(std::make_unique<TConnLine>(0, 1));
  // a and b are still selected from the first exchange and would otherwise take part in this one.
  root->DeselectAll();
  sub->SetSelected(1); port->SetSelected(1);
  const std::string mixed = Text();
  window->M_ExchangeBlocksClick();
  ASSERT_EQ(GeometryBoxes().size(), 1u);
  EXPECT_TRUE(GeometryBoxes()[0].contains(QStringLiteral("вводами шин")));
  EXPECT_EQ(Text(), mixed);
}

TEST_F(SysWinArrange, TheMenuItemsNameWhatTheyChange) {
  const std::pair<QAction*, const char*> items[] = {
      {window->Widgets().M_Align, "Выровнять блоки..."},
      {window->PopupItem("M_Align1"), "Выровнять блоки..."},
      {window->Widgets().M_Mirror, "Отразить объекты..."},
      {window->Widgets().M_ExchangeBlocks, "Поменять блоки местами"},
  };
  for (const auto& [item, caption] : items) {
    // A missing item has to end the test here, because the next line dereferences it.
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), QString::fromUtf8(caption));
  }
}
