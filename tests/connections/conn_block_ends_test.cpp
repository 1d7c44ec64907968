#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <memory>
#include <string>

#include "conn_test_support.h"
#include "connections/conn_end_points.h"
#include "connections/conn_line.h"
#include "connections/plain_connection.h"
#include "model_api/zpx_call_modes.h"
#include "model_api/zpx_conn_records.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"
#include "variables/builtin_var_kinds.h"
#include "variables/var.h"
#include "variables/var_factory.h"

namespace {

// A model block at (x, y) (its frame is 30 by 30) with an output "y" and an
// input "u".
TBlock* EndsTestBlock(TMacroBlock& parent, const char* name, int32_t x, int32_t y) {
  RegisterBuiltInVarKinds();
  TBlock* block = NewModelBlock(&parent, name);
  block->X = x;
  block->Y = y;
  for (const auto& [varName, dir] : {std::pair{"y", 'o'}, std::pair{"u", 'i'}}) {
    TVar* var = NewVarOfType('D', "", nullptr, false);
    var->Name.SetUtf8(varName);
    var->SetDirLetter(static_cast<uint8_t>(dir));
    block->AddVar(var);
  }
  return block;
}

TConnBlockPoint* EndsTestEnd(TPlainConnection& c, const char* block, bool input, int32_t x,
                             int32_t y) {
  auto point = BlockEnd(block, input ? "u" : "y", input);
  point->X = x;
  point->Y = y;
  TConnBlockPoint* raw = point.get();
  c.AddPoint(std::move(point));
  return raw;
}

TEST(ConnBlockEnds, ReanchoringMovesEndsToWhereTheLineLeavesTheFrame) {
  TMacroBlock root(nullptr, "root", false);
  TBlock* a = EndsTestBlock(root, "A", 100, 100);
  auto* c = new TPlainConnection(&root);
  // An end inside A's frame, joined to a free point far to the right.
  TConnBlockPoint* end = EndsTestEnd(*c, "A", false, 10, 15);
  c->AddPoint(std::make_unique<TConnInternalPoint>(300, 115));
  c->AddSegment(std::make_unique<TConnLine>(0, 1), false);
  // An end without a segment stays where it is.
  auto* lone = new TPlainConnection(&root);
  TConnBlockPoint* single = EndsTestEnd(*lone, "A", true, 5, 5);
  a->CompileConnections();
  ASSERT_EQ(a->ConnList.Count(), 2);

  end->Flags |= cpfLabelExplicit;
  a->ReanchorConnectionEnds();
  const TERect frame = a->GetDrawRect(0, 0, 1.0, false, true, true);
  EXPECT_EQ(end->GetPosition(false), (TPoint{frame.Right(), 115}));
  EXPECT_EQ(end->X, frame.Right() - 100);  // kept relative to the block
  EXPECT_EQ(end->Y, 15);
  EXPECT_EQ(end->LabelDX, 5);  // the label went with it to the right side
  EXPECT_EQ(end->Flags & cpfLabelExplicit, 0u);
  EXPECT_EQ(single->GetPosition(false), (TPoint{105, 105}));

  // Already on the frame: nothing moves, the label stays as it is.
  end->LabelDX = 77;
  a->ReanchorConnectionEnds();
  EXPECT_EQ(end->GetPosition(false), (TPoint{frame.Right(), 115}));
  EXPECT_EQ(end->LabelDX, 77);
}

TEST(ConnBlockEnds, SourceBlockIsLookedUpAgainAfterAPopupItem) {
  TGeometryNotices gate;
  TMacroBlock root(nullptr, "root", false);
  TBlock* a = EndsTestBlock(root, "A", 0, 0);
  TBlock* b = EndsTestBlock(root, "B", 100, 0);
  auto* c = new TPlainConnection(&root);
  EndsTestEnd(*c, "B", true, 0, 15);
  EndsTestEnd(*c, "A", false, 30, 15);
  c->AddSegment(std::make_unique<TConnLine>(0, 1), false);
  EXPECT_EQ(c->FindSourceBlock(), a);
  EXPECT_EQ(c->SourceBlock, a);

  ZPX_CONNSETUPDATA record{};
  c->PrepareSetupRecord(record);
  c->SetSourceBlock(nullptr);
  b->CallConnPopup(&record, false);  // showing the menu changes nothing
  EXPECT_EQ(c->SourceBlock, nullptr);
  b->CallConnPopup(&record, true);
  EXPECT_EQ(c->SourceBlock, a);
  EXPECT_EQ(gate.OtherModes.back(), ZPX_BFM_CONNPOPUPITEM);

  delete a;  // the cache never outlives the block
  EXPECT_EQ(c->SourceBlock, nullptr);
}

TEST(ConnBlockEnds, ContactSidesOfTheEndsOnTheGivenBlock) {
  TMacroBlock root(nullptr, "root", false);
  TBlock* a = EndsTestBlock(root, "A", 100, 100);
  TBlock* b = EndsTestBlock(root, "B", 300, 100);
  auto* c = new TPlainConnection(&root);
  const struct {
    int32_t x, y, side;
  } onA[] = {
      {0, 15, 0x02}, {30, 15, 0x04}, {15, 0, 0x08}, {15, 30, 0x10},
      {0, 0, 0x02 | 0x08}, {30, 30, 0x04 | 0x10}, {15, 15, 1}, {1, 15, 0x02},  // within 1
  };
  for (const auto& k : onA) EndsTestEnd(*c, "A", true, k.x, k.y);
  TConnBlockPoint* onB = EndsTestEnd(*c, "B", false, 0, 15);
  c->AddPoint(std::make_unique<TConnInternalPoint>(200, 200));
  c->AddSegment(std::make_unique<TConnLine>(0, 8), false);

  onB->SideCode = 0x10;
  c->UpdateContactSides(nullptr, a);
  for (size_t i = 0; i < std::size(onA); ++i)
    EXPECT_EQ(static_cast<TConnBlockPoint*>(c->Point(int32_t(i)))->SideCode, onA[i].side)
        << onA[i].x << "," << onA[i].y;
  EXPECT_EQ(onB->SideCode, 1);  // another block: reset, not computed
  c->UpdateContactSides(nullptr, nullptr);
  EXPECT_EQ(onB->SideCode, 0x02);

  // A wider pen widens the tolerance: 3 units off the left side count.
  static_cast<TConnBlockPoint*>(c->Point(7))->X = 3;
  c->UpdateContactSides(nullptr, a);
  EXPECT_EQ(static_cast<TConnBlockPoint*>(c->Point(7))->SideCode, 1);
  c->Style.Pen.Width = 6;
  c->UpdateContactSides(nullptr, a);
  EXPECT_EQ(static_cast<TConnBlockPoint*>(c->Point(7))->SideCode, 0x02);

  // Without a segment every code goes back to "on no side".
  c->Segments.clear();
  c->UpdateContactSides(nullptr, nullptr);
  EXPECT_EQ(static_cast<TConnBlockPoint*>(c->Point(0))->SideCode, 1);
  EXPECT_EQ(onB->SideCode, 1);
  (void)b;
}

QImage EndsBlankImage() {
  QImage image(260, 120, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

TEST(ConnBlockEnds, DraggedBlockDrawsTheOutlineOfItsConnections) {
  TMacroBlock root(nullptr, "root", false);
  TBlock* a = EndsTestBlock(root, "A", 20, 20);
  EndsTestBlock(root, "B", 200, 60);
  auto* c = new TPlainConnection(&root);
  EndsTestEnd(*c, "A", false, 30, 15);  // (50, 35)
  EndsTestEnd(*c, "B", true, 0, 15);    // (200, 75)
  c->AddSegment(std::make_unique<TConnLine>(0, 1), false);
  a->CompileConnections();
  ASSERT_EQ(a->ConnList.Count(), 1);

  const QImage blank = EndsBlankImage();
  QImage image = blank;
  for (int pass = 0; pass < 2; ++pass) {
    QPainter painter(&image);
    a->DrawFrame(false, 0, 40, &painter, 0, 0, 1.0, true);
    painter.end();
    // A's end follows the drag: the segment runs level at y = 75 now.
    if (pass == 0) {
      EXPECT_EQ(qGray(image.pixel(125, 75)), 0);
      EXPECT_EQ(image.pixel(125, 55), blank.pixel(125, 55));
    }
  }
  EXPECT_EQ(image, blank);  // drawn twice: gone

  c->SetSelected(1);  // a selected connection moves with the selection itself
  {
    QPainter painter(&image);
    a->DrawFrame(false, 0, 40, &painter, 0, 0, 1.0, true);
  }
  EXPECT_EQ(image, blank);
}

}  // namespace

namespace {

TEST(ConnBlockEnds, ModelsThatCannotBeCalledAreNeverAskedAboutTheConnection) {
  const struct {
    bool hasModel;
    uint8_t state;  // 1 refused, 2 attached
    bool called;
  } cases[] = {{false, 2, false}, {true, 1, false}, {true, 2, true}};
  for (const auto& k : cases) {
    TGeometryNotices gate;
    TMacroBlock root(nullptr, "root", false);
    TBlock* a = EndsTestBlock(root, "A", 0, 0);
    if (!k.hasModel) a->ModelFunc = nullptr;
    a->ModelState = k.state;
    auto* c = new TPlainConnection(&root);
    EndsTestEnd(*c, "A", false, 30, 15);
    c->AddPoint(std::make_unique<TConnInternalPoint>(100, 15));
    c->AddSegment(std::make_unique<TConnLine>(0, 1), false);
    gate.OtherModes.clear();
    EXPECT_EQ(c->CheckErrors(), 0);
    ZPX_CONNAPPEARANCE appearance{};
    TBlock* drawing = nullptr;
    EXPECT_FALSE(c->AskAltAppearance(&appearance, &drawing, 1.0));
    EXPECT_FALSE(c->ShowModelPopup());
    EXPECT_EQ(gate.OtherModes.size(), k.called ? 3u : 0u) << k.hasModel << int(k.state);
  }
}

// An end's names are no copies of their own: they share the characters of
// the block's name and of the variable's name.
TEST(ConnBlockEnds, EndsShareTheNamesOfTheirBlockAndVariable) {
  TMacroBlock root(nullptr, "root", false);
  TBlock* a = EndsTestBlock(root, "EndsShareBlock", 0, 0);
  TPlainConnection* c = new TPlainConnection(&root);
  TConnBlockPoint* end = EndsTestEnd(*c, "EndsShareBlock", true, 0, 0);
  EXPECT_EQ(end->BlockName.c_str(), a->NameUtf8Chars());
  EXPECT_EQ(end->VarName.c_str(), a->FindVarByName("u")->Name.Utf8Chars());
  std::unique_ptr<TConnPoint> copy = end->Clone();
  EXPECT_EQ(static_cast<TConnBlockPoint&>(*copy).BlockName.c_str(), a->NameUtf8Chars());
}

}  // namespace
