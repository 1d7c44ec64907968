/*
 * Recomputes the places of a subsystem's stripes and moves what lay inside them. A request travels
 * as lines of text to the exported tool call, which orders a newly named stripe first and then
 * runs the adjustment. That collects the stripes by type with their present and last stored
 * rectangles, computes the layout on those arrays alone, and only then sets the blocks. Carrying
 * the contents comes after this and compares new places with old rectangles, so the arrays must
 * stay alive and unsorted from layout to carry.
 */
#include "small_blocks/stripes_adjust.h"

#include <QString>
#include <QStringList>
#include <algorithm>
#include <utility>

#include "foundation/utf_codec.h"
#include "library_exports.h"
#include "library_state.h"
#include "service_table.h"
#include "small_blocks/horz_stripe.h"

namespace wv3 {

// Selection sort that swaps whole elements in place, so a pointer to an element taken earlier may
// name another stripe afterwards.
void THorzStripeArray::Sort() {
  for (size_t i = 0; i < Items.size(); ++i) {
    size_t best = i;
    for (size_t j = i + 1; j < Items.size(); ++j) {
      const auto& a = Items[j];
      const auto& b = Items[best];
      if (a.Order < b.Order || (a.Order == b.Order && a.Top < b.Top)) best = j;
    }
    if (best != i) std::swap(Items[i], Items[best]);
  }
}

// The bottom edge is excluded: with old rows 0 to 50 and 50 to 90, y = 50 belongs to the second
// stripe only.
const THorzStripeArrayElement* THorzStripeArray::FindRow(int32_t y) const {
  for (const auto& e : Items)
    if (e.Valid && e.OldTop <= y && y < e.OldBottom) return &e;
  return nullptr;
}

const THorzStripeArrayElement* THorzStripeArray::FindContaining(int32_t x, int32_t y) const {
  for (const auto& e : Items)
    if (e.Valid && e.OldLeft <= x && x < e.OldRight && e.OldTop <= y && y < e.OldBottom) return &e;
  return nullptr;
}

// There is no right-hand limit, so an object beyond the outer edge of the right column still
// counts as belonging to it.
const THorzStripeArrayElement* THorzStripeArray::FindRightOf(int32_t x, int32_t y) const {
  for (const auto& e : Items)
    if (e.Valid && x >= e.OldLeft && e.OldTop <= y && y < e.OldBottom) return &e;
  return nullptr;
}

TStripeLayout LayOutStripes(TStripeArrays& arrays, int32_t W, int32_t askedWidth) {
  TStripeLayout layout;
  // s1 sums the header heights and s13 those of headers and plain stripes; m2 and m4 are the
  // widest left and right stripes. Stripes with unread dimensions take no part.
  int32_t s1 = 0, s13 = 0, m2 = 0, m4 = 0;
  for (int type = hsHeader; type <= hsRight; ++type)
    for (const auto& e : arrays[type].Items) {
      if (!e.HasDimensions) continue;
      if (type == hsHeader) s1 += e.Height;
      if (type == hsHeader || type == hsStripe) s13 += e.Height;
      if (type == hsLeft) m2 = std::max(m2, e.Width);
      if (type == hsRight) m4 = std::max(m4, e.Width);
    }
  layout.HeaderAndStripeHeight = s13;
  // An asked width of 0 is honoured; only a negative one selects the widest left stripe. With W =
  // 1000, L = 200 and R = 100, the right column starts at 900 and plain stripes are 700 wide.
  const int32_t L = askedWidth >= 0 ? askedWidth : m2;
  const int32_t R = m4;
  const int32_t XR = W - R;
  // Must precede the first placement, because placements keep pointers to the elements.
  for (auto& a : arrays) a.Sort();

  auto place = [&layout](THorzStripeArrayElement& e, int32_t left, int32_t top, int32_t width,
                         int32_t height) {
    layout.Placements.push_back({&e, left, top, width, height});
  };
  int32_t y = 0;
  for (auto& e : arrays[hsHeader].Items) {
    if (!e.HasDimensions) continue;
    if (e.Left != 0 || e.Width != W || e.Top != y) {
      place(e, 0, y, W, e.Height);
      // Changed records a move, not a new width: a header that is only widened gets a placement,
      // but its contents keep their offset.
      e.Changed = e.Changed || e.Left != 0 || e.Top != y;
      e.Left = 0;
      e.Top = y;
    }
    y += e.Height;
  }
  // The columns: the last of each reaches down to the bottom of the stack
  // of headers and stripes.
  auto column = [&](THorzStripeArray& array, int32_t x, int32_t width, bool right) {
    int32_t cy = s1;
    int32_t last = -1;
    for (size_t i = 0; i < array.Items.size(); ++i)
      if (array.Items[i].HasDimensions) last = static_cast<int32_t>(i);
    for (size_t i = 0; i < array.Items.size(); ++i) {
      auto& e = array.Items[i];
      if (!e.HasDimensions) continue;
      int32_t h = e.Height;
      // With headers of 50 and stripes of 300, s13 is 350. Two column blocks of 100 start at 50
      // and 150, so the last becomes 200 high. If no more than 1 remains, it keeps its own height.
      if (static_cast<int32_t>(i) == last && s13 - cy > 1) h = s13 - cy;
      // A right-hand block whose present Left differs from the stored one counts even when it
      // already stands at x, so that its contents still follow.
      const bool differs = e.Left != x || e.Width != width || e.Top != cy || e.Height != h ||
                           (right && e.OldLeft != e.Left);
      if (differs) {
        place(e, x, cy, width, h);
        e.Changed = right ? 1 : (e.Changed || e.Left != x || e.Top != cy);
        e.Left = x;
        e.Top = cy;
      }
      // The unstretched height is enough, since only the last measured block is stretched.
      cy += e.Height;
    }
  };
  column(arrays[hsLeft], 0, L, false);
  column(arrays[hsRight], XR, R, true);
  y = s1;
  for (auto& e : arrays[hsStripe].Items) {
    if (!e.HasDimensions) continue;
    if (e.Left != L || e.Width != W - L - R || e.Top != y) {
      place(e, L, y, W - L - R, e.Height);
      e.Changed = e.Changed || e.Left != L || e.Top != y;
      e.Left = L;
      e.Top = y;
    }
    y += e.Height;
  }
  return layout;
}

// The row's stripe, or else its header, gives the vertical shift. The horizontal one comes from
// the right column if the object lies in or beyond it, is 0 inside the left column, and otherwise
// comes from the row's stripe. If that stripe goes from (100, 50) to (120, 80), an object at (300,
// 60) moves by (20, 30), and one in the left column by (0, 30). An object outside all old rows
// stays.
bool CarryOffset(const TStripeArrays& arrays, int32_t x, int32_t y, int32_t* dx, int32_t* dy) {
  const THorzStripeArrayElement* s = arrays[hsStripe].FindRow(y);
  if (!s) s = arrays[hsHeader].FindRow(y);
  if (!s) return false;
  const THorzStripeArrayElement* c2 = arrays[hsLeft].FindContaining(x, y);
  const THorzStripeArrayElement* c4 = arrays[hsRight].FindRightOf(x, y);
  if (!s->Changed && !(c4 && c4->Changed)) return false;
  *dy = s->Top - s->OldTop;
  *dx = c4 ? c4->Left - c4->OldLeft : c2 ? 0 : s->Left - s->OldLeft;
  return true;
}

std::string StripesRequestText(const std::string& subsystemName, int32_t width, bool undo,
                               const std::string& newStripeName) {
  std::string text = subsystemName + "\n" + std::to_string(width) + "\n" + (undo ? "1" : "0");
  if (!newStripeName.empty()) text += "\n" + newStripeName;
  return text;
}

namespace {

// The service's string is copied and then released here. A null block gives an empty name, which
// makes the request leave out its fourth line.
std::string FullName(void* block) {
  if (!block) return {};
  int32_t length = 0;
  char* name = Svc.zpxCreateFullBlockNameStringA(block, &length);
  std::string result = name ? name : "";
  if (name) Svc.zpxFree(name);
  return result;
}

bool Dimensions(void* block, ZPX_BLOCKDIMENSIONS* d) {
  *d = {};
  // The size member is filled in before the call, as with the other service structures here.
  d->servSize = sizeof *d;
  return Svc.zpxGetBlockDimensions(block, d, 0) != 0;
}

void CarryAlong(void* subsystem, const TStripeArrays& arrays, void* undo) {
  for (void* b = Svc.zpxGetFirstBlock(subsystem, 0, nullptr); b;
       b = Svc.zpxGetNextBlock(b, 0, nullptr)) {
    // Stripes have been placed already; moving them again would shift them twice.
    if (QueryStripe(b) != 0) continue;
    ZPX_BLOCKDIMENSIONS d;
    if (!Dimensions(b, &d)) continue;
    int32_t dx = 0, dy = 0;
    // The corner of the block's rectangle decides which stripe it lay in, while the shift is added
    // to BlockX and BlockY.
    if (!CarryOffset(arrays, d.Left, d.Top, &dx, &dy)) continue;
    if (undo) Svc.zpxSCEUSaveBlock(undo, b, 2);
    Svc.zpxMoveBlock(b, d.BlockX + dx, d.BlockY + dy);
    if (undo) Svc.zpxSCEUSaveBlock(undo, b, 0);
  }
  ZPX_CONNDESCRIPTION conn{};
  conn.servSize = sizeof conn;
  for (void* c = Svc.zpxGetFirstConn(subsystem, 0, &conn); c;
       c = Svc.zpxGetNextConn(c, 0, &conn)) {
    bool moved = false;
    for (int32_t i = 0; i < conn.NumPoints; ++i) {
      ZPX_POINTDESCRIPTION p{};
      p.servSize = sizeof p;
      if (!Svc.zpxGetPointDescription(c, i, &p)) continue;
      // Points of other types are left where they are.
      if (p.PointType != ZPX_POINT_FREE && p.PointType != ZPX_POINT_BUS) continue;
      int32_t dx = 0, dy = 0;
      if (!CarryOffset(arrays, p.x, p.y, &dx, &dy)) continue;
      // Saved once, just before the first point moves, so a connection with no moved point adds
      // nothing to the undo object.
      if (!moved && undo) Svc.zpxSCEUSaveConn(undo, c, 2);
      moved = true;
      Svc.zpxSetPointPosition(c, i, p.x + dx, p.y + dy, 0);
    }
    if (moved && undo) Svc.zpxSCEUSaveConn(undo, c, 0);
    // The loop's next call fills this structure again, so it is reset and given its size first.
    conn = {};
    conn.servSize = sizeof conn;
  }
}

}  // namespace

// Full names are sent, not pointers, because the call runs later and looks the blocks up again.
void RequestStripesAdjust(void* subsystem, int32_t width, bool undo, void* block) {
  const std::string text = StripesRequestText(FullName(subsystem), width, undo, FullName(block));
  const QString library = Library.LibraryFilePath;
  const QString request = QString::fromStdString(text);
  Svc.zpxExecToolDelayedW(0, u"StripesAdjust", UStrChars(library), UStrChars(request));
}

// The model is the last other stripe in the program's block order; without one the new block is
// left as it is.
void PlaceNewStripe(void* subsystem, void* block) {
  void* last = nullptr;
  for (void* b = Svc.zpxGetFirstBlock(subsystem, 0, nullptr); b;
       b = Svc.zpxGetNextBlock(b, 0, nullptr))
    if (b != block && QueryStripe(b) != 0) last = b;
  if (!last) return;
  ZPX_BLOCKDESCRIPTION description{};
  description.servSize = sizeof description;
  if (!Svc.zpxGetBlockDescription(last, &description)) return;
  Svc.zpxSetBlockLayer(block, description.LayerId);
  Svc.zpxSetBlockOrder(block, 2, last);
}

void AdjustStripes(void* subsystem, int32_t askedWidth, bool refreshWindows, bool undoWanted) {
  if (!subsystem) return;
  ZPX_EDITORPARAMETERS editor{};
  editor.servSize = sizeof editor;
  if (!Svc.zpxGetEditorParameters(subsystem, &editor)) return;
  const int32_t W = editor.WorkWidth, H = editor.WorkHeight;

  TStripeArrays arrays;
  bool anyAutoMove = false;
  for (void* b = Svc.zpxGetFirstBlock(subsystem, 0, nullptr); b;
       b = Svc.zpxGetNextBlock(b, 0, nullptr)) {
    THorzStripeQuery query;
    query.SetBusy = 1;
    query.BusyValue = 1;
    const int32_t type = QueryStripe(b, &query);
    if (type < hsHeader || type > hsRight) continue;
    // One stripe asking for it is enough to have the contents of all moved stripes carried.
    anyAutoMove = anyAutoMove || query.AutoMoveValue != 0;
    THorzStripeArrayElement e;
    e.Block = b;
    ZPX_BLOCKDIMENSIONS d;
    e.HasDimensions = Dimensions(b, &d);
    e.Top = d.Top;
    e.Left = d.Left;
    e.Width = d.Width;
    e.Height = d.Height;
    e.Order = query.Order;
    e.Valid = query.GeometryValid;
    // The last stored rectangle, not the present one, is what contents are matched against.
    e.OldLeft = query.LastLeft;
    e.OldTop = query.LastTop;
    e.OldRight = query.LastLeft + query.LastWidth;
    e.OldBottom = query.LastTop + query.LastHeight;
    arrays[type].Items.push_back(e);
  }
  bool anyStripe = false;
  for (const auto& a : arrays) anyStripe = anyStripe || !a.Items.empty();
  if (!anyStripe) return;

  void* undo = undoWanted ? Svc.zpxSCEUCreate(subsystem) : nullptr;
  const TStripeLayout layout = LayOutStripes(arrays, W, askedWidth);
  for (const TStripePlacement& p : layout.Placements) {
    if (undo) Svc.zpxSCEUSaveBlock(undo, p.Element->Block, 2);
    Svc.zpxSetBlockRect(p.Element->Block, p.Left, p.Top, p.Width, p.Height);
    if (undo) Svc.zpxSCEUSaveBlock(undo, p.Element->Block, 0);
  }
  // Takes back the busy value set while collecting and has the stripes refresh their geometry. It
  // must come before the early return below, or the stripes would stay busy when nothing moves.
  // The arrays hold copies of the old rectangles, so the carry still finds them.
  for (void* b = Svc.zpxGetFirstBlock(subsystem, 0, nullptr); b;
       b = Svc.zpxGetNextBlock(b, 0, nullptr)) {
    THorzStripeQuery query;
    query.SetBusy = 1;
    query.BusyValue = 0;
    query.RefreshGeometry = 1;
    QueryStripe(b, &query);
  }
  // With nothing to place, the undo object is dropped and the subsystem is not marked as modified.
  if (layout.Placements.empty()) {
    if (undo) Svc.zpxDeleteObject(undo);
    return;
  }
  if (anyAutoMove) CarryAlong(subsystem, arrays, undo);
  // The work area only grows: a height of 600 becomes 700 for a stack of 700, while 800 stays.
  if (H < layout.HeaderAndStripeHeight)
    Svc.zpxSetEditorWorkspace(subsystem, W, layout.HeaderAndStripeHeight);
  Svc.zpxSetSysModifiedFlag(subsystem, 1);
  if (refreshWindows) Svc.zpxRefreshBlockWindows(subsystem, 0);
  if (undo) {
    Svc.zpxCommandObjectEx(undo, 3, 1, 0);
    Svc.zpxCommandObject(undo, 1);
    Svc.zpxDeleteObject(undo);
  }
}

}  // namespace wv3

// The program hands a delayed call's text over as UTF-8, whichever of its
// services queued the call.
WV3_EXPORT int32_t StripesAdjust(int32_t mode, void*, const char* text) {
  // Answers 0 for other modes and 1 for a delayed call, even when its text is absent or too short
  // to act on.
  if (mode != kToolModeDelayedCall) return 0;
  if (!text) return 1;
  const QStringList lines = QString::fromUtf8(text).split(u'\n');
  if (lines.size() > 2) {
    const QString name = lines[0];
    void* subsystem = wv3::Svc.zpxBlockByFullNameW(UStrChars(name), nullptr);
    // Text that is not a number gives 0, which asks for a left column of width 0; a negative
    // number asks for the widest stripe.
    const int32_t width = lines[1].trimmed().toInt();
    const bool undo = lines[2].trimmed().toInt() != 0;
    if (lines.size() > 3 && subsystem) {
      const QString newName = lines[3];
      if (void* block = wv3::Svc.zpxBlockByFullNameW(UStrChars(newName), nullptr))
        wv3::PlaceNewStripe(subsystem, block);
    }
    wv3::AdjustStripes(subsystem, width, true, undo);
  }
  return 1;
}
