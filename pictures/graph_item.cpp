/*
 * Keeps items in their owner's doubly linked list and supplies default behaviour for picture
 * items. Linking goes through PlaceGraphItem; AppendTo, PrependTo and the two insert calls first
 * take the item out with Unlink, so it does not stay in its old list. Construction appends to the
 * given owner and destruction unlinks.
 */
#include "pictures/graph_item.h"

#include <cstring>

#include "foundation/gdi_canvas.h"
#include "pictures/graph_container.h"
#include "pictures/graph_item_dialogs.h"

namespace {

// Indexed by kind, so its order must follow the gk values. Entry 0 is null and must not reach the
// string comparison in GraphKindOfKeyword, which therefore starts at 1.
const char* const kGraphKindKeywords[] = {
    nullptr, "picture", "rect",     "ellipse", "label",     "bmp",      "line",
    "polygon", "bevel", "polyline", "zone",    "textblock", "roundrect"};

// Links `item` between `prev` and `next` of `owner` (null owner: free).
void PlaceGraphItem(TGraphItem* item, TGraphContainer* owner, TGraphItem* prev,
                    TGraphItem* next) {
  item->Owner = owner;
  if (!owner) {
    item->Prev = item->Next = nullptr;
    return;
  }
  item->Prev = prev;
  item->Next = next;
  // A missing neighbour means the item is at that end, so the owner's First or Last takes it.
  if (prev)
    prev->Next = item;
  else
    owner->First = item;
  if (next)
    next->Prev = item;
  else
    owner->Last = item;
}

}  // namespace

const char* GraphKindKeyword(uint8_t kind) {
  return kind >= 1 && kind <= gkRoundRect ? kGraphKindKeywords[kind] : nullptr;
}

uint8_t GraphKindOfKeyword(const std::string& keyword) {
  for (uint8_t kind = 1; kind <= gkRoundRect; ++kind)
    if (keyword == kGraphKindKeywords[kind]) return kind;
  return 0;
}

TGraphItem::TGraphItem(TGraphContainer* owner) { AppendTo(owner); }

TGraphItem::~TGraphItem() { Unlink(); }

void TGraphItem::AppendTo(TGraphContainer* owner) {
  Unlink();
  PlaceGraphItem(this, owner, owner ? owner->Last : nullptr, nullptr);
}

void TGraphItem::PrependTo(TGraphContainer* owner) {
  Unlink();
  PlaceGraphItem(this, owner, nullptr, owner ? owner->First : nullptr);
}

void TGraphItem::Unlink() {
  if (!Owner) return;
  if (Prev)
    Prev->Next = Next;
  else
    Owner->First = Next;
  if (Next)
    Next->Prev = Prev;
  else
    Owner->Last = Prev;
  Owner = nullptr;
  Prev = Next = nullptr;
}

void TGraphItem::InsertAfter(TGraphItem* item) {
  if (!item || item == this || !item->Owner) return;
  // Unlink must come before item->Next is read: in A, B, C, inserting B after A would otherwise
  // link B to itself.
  Unlink();
  PlaceGraphItem(this, item->Owner, item, item->Next);
}

void TGraphItem::InsertBefore(TGraphItem* item) {
  if (!item || item == this || !item->Owner) return;
  Unlink();
  PlaceGraphItem(this, item->Owner, item->Prev, item);
}

void TGraphItem::SwapPlaces(TGraphItem* other) {
  if (!other || other == this) return;
  TGraphContainer* const owner = Owner;
  TGraphItem* const prev = Prev;
  TGraphItem* const next = Next;
  TGraphContainer* const otherOwner = other->Owner;
  TGraphItem* const otherPrev = other->Prev;
  TGraphItem* const otherNext = other->Next;
  PlaceGraphItem(other, owner, prev, next);
  PlaceGraphItem(this, otherOwner, otherPrev, otherNext);
}

void TGraphItem::MoveBy(int64_t dx, int64_t dy) {
  const TPoint p = GetMainPoint();
  // The sum is made in 64 bits and then saturated, so a far move stops at the int32 limit instead
  // of wrapping.
  SetMainPoint(TPoint{TERect::Saturated(int64_t(p.x) + dx), TERect::Saturated(int64_t(p.y) + dy)});
}

void TGraphItem::AppendIdText(std::string& line) const {
  if (ObjectId == 0) return;
  line += " mouse ";
  // Ids above 2147483647 come out negative.
  line += std::to_string(static_cast<int32_t>(ObjectId));
}

std::string TGraphItem::GetTranslPath() const {
  const std::string own = std::to_string(GetTranslId());
  // The ids run from the root down: 3, 5 and 7 give 3_5_7.
  return Owner ? Owner->GetTranslPath() + "_" + own : own;
}

bool TGraphItem::HitTest(TPoint point, const TGraphView& view) {
  return GetRect(view).ContainsPoint(point);
}

bool TGraphItem::Edit(QWidget* editor) { return ShowPropertiesDialog(editor); }

bool TGraphItem::ShowPropertiesDialog(QWidget* owner) { return ShowGraphItemDialog(this, owner); }

void TGraphItem::DrawRectMark(TCanvas& canvas, const TGraphView& view) {
  TGraphView plain = view;
  plain.UseVars = false;
  const TERect r = GetRect(plain);
  // One is added in 64 bits so that an edge at the int32 limit cannot overflow.
  canvas.Rectangle(r.Left, r.Top, TERect::Saturated(int64_t(r.Right()) + 1),
                   TERect::Saturated(int64_t(r.Bottom()) + 1));
}
