/*
 * Supplies a box item whose results can be worked out by hand, with helpers that give a block
 * variables and list a container's items. The box is kept in the item's own coordinates; GetRect
 * maps it through a view, and both drawing methods start from that rectangle, so pixels and
 * reported bounds agree. For bindings the order matters: the variables go to the block first, then
 * BindVariables ties the item to it, Draw notes the value it reads, and VarsChanged compares the
 * present value with that note.
 */
#pragma once
// A plain drawable item for the tests of the item base and the container:
// an axis-parallel box whose corners go through the point transform, with a
// translation id of its own and an optional binding whose value changes
// count for VarsChanged.

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "foundation/gdi_canvas.h"
#include "pictures/graph_connector.h"
#include "pictures/graph_container.h"
#include "pictures/graph_item.h"
#include "scheme/block.h"
#include "variables/builtin_var_kinds.h"
#include "variables/var.h"
#include "variables/var_connector.h"
#include "variables/var_factory.h"

class TTestBoxItem : public TGraphItem {
 public:
  TTestBoxItem(TGraphContainer* owner, int32_t left, int32_t top, int32_t width, int32_t height)
      : TGraphItem(owner), Box(left, top, width, height) {}

  TERect Box;
  uint32_t TranslId = 0;
  TGraphConnector Var;
  // Written only by Draw, and only when the view uses variables; until then it is 0, so a bound
  // variable holding another value counts as changed.
  int32_t LastValue = 0;
  // Not owned, and it stays set after UnbindVariables, so readers test Var.Bound before using it.
  TBlock* BoundBlock = nullptr;

  void Draw(TCanvas& canvas, const TGraphView& view, TERect* drawnRect) override {
    const TERect r = GetRect(view);
    // The canvas leaves out the right and bottom ends, hence the + 1: a box at 0 with width 10
    // paints columns 0 to 10.
    canvas.Rectangle(r.Left, r.Top, r.Right() + 1, r.Bottom() + 1);
    // Adds to the caller's rectangle instead of replacing it, so one rectangle can gather several
    // items. Null means the caller does not need it.
    if (drawnRect) drawnRect->Union(r);
    if (view.UseVars && Var.Bound) LastValue = Var.ReadInt(BoundBlock);
  }
  void DrawOutline(TCanvas& canvas, const TGraphView& view, bool, int32_t) override {
    const TERect r = GetRect(view);
    canvas.Rectangle(r.Left, r.Top, r.Right() + 1, r.Bottom() + 1);
  }
  TERect GetRect(const TGraphView& view) override {
    // All four corners are mapped because under a rotation any of them can be the outermost; two
    // opposite ones would give too small a rectangle.
    const TPoint corners[] = {view.Map(Box.Left, Box.Top), view.Map(Box.Right(), Box.Top),
                              view.Map(Box.Right(), Box.Bottom()),
                              view.Map(Box.Left, Box.Bottom())};
    TERect r;
    for (const TPoint& p : corners) r.IncludePoint(p);
    return r;
  }
  // Takes the rectangle as the item's own coordinates; the view is not applied.
  void SetBounds(const TERect& rect, TGraphItem*, const TGraphView&) override { Box = rect; }
  QString GetStatusText() override { return QStringLiteral("box"); }
  TPoint GetMainPoint() const override { return TPoint{Box.Left, Box.Top}; }
  void SetMainPoint(TPoint p) override {
    Box.Left = p.x;
    Box.Top = p.y;
  }
  bool IsSizeable() const override { return true; }
  void StartAt(int32_t x, int32_t y) override { Box = TERect(x, y, 0, 0); }
  // A box just begun by StartAt has no size and is invalid until both sides reach 2.
  bool IsValid() override { return Box.Width > 1 && Box.Height > 1; }
  // Mirrors about x = 0, not about the box: 10..30 becomes -30..-10. Keeping a picture in place is
  // left to the caller.
  void FlipHorizontal(TCanvas*) override { Box.Left = -(Box.Left + Box.Width); }
  void FlipVertical(TCanvas*) override { Box.Top = -(Box.Top + Box.Height); }
  // Must copy whatever SameAs compares, or a clone would differ from its source.
  TGraphItem* Clone(TGraphContainer* owner) override {
    auto* copy = new TTestBoxItem(owner, Box.Left, Box.Top, Box.Width, Box.Height);
    copy->ObjectId = ObjectId;
    copy->TranslId = TranslId;
    copy->Var = Var;
    return copy;
  }
  bool SameAs(TGraphItem* other) override {
    // A null or an item of another class gives null here, and so compares as different.
    auto* o = dynamic_cast<TTestBoxItem*>(other);
    return o && o->Box.Equals(Box) && o->ObjectId == ObjectId && o->TranslId == TranslId &&
           o->Var.SameAs(Var);
  }
  uint8_t GetKind() const override { return gkBox; }
  uint32_t GetTranslId() const override { return TranslId; }
  void BindVariables(TBlock* block) override {
    BoundBlock = block;
    Var.Bind(block);
  }
  void UnbindVariables() override { Var.Unbind(); }
  bool VarsChanged() override { return Var.Bound && Var.ReadInt(BoundBlock) != LastValue; }
  bool HasVarBindings() override { return Var.Bound; }
};

// Adds variables (name, type letter) to the block.
inline void AddPictureTestVars(TBlock& block,
                               const std::vector<std::pair<std::string, char>>& vars) {
  // The kinds have to be registered before NewVarOfType can make a variable from its letter.
  RegisterBuiltInVarKinds();
  for (const auto& [name, letter] : vars) {
    TVar* var = NewVarOfType(letter, "", nullptr, false);
    var->Name.SetUtf8(name);
    block.AddVar(var);
  }
}

// Finds the variable through a temporary connector, so the value is set without touching any
// item's binding.
inline void SetPictureTestValue(TBlock& block, const char* path, const char* text) {
  TVarConnector connector;
  block.BindVarConnector(path, connector);
  block.SetVarValueText(connector, text);
}

// The direct items in list order.
inline std::vector<TGraphItem*> PictureItems(TGraphContainer& container) {
  std::vector<TGraphItem*> items;
  for (TGraphItem* item = container.First; item; item = item->Next) items.push_back(item);
  return items;
}
