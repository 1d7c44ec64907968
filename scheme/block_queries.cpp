// TBlock: modal-window counters, mouse mode, frame geometry, connected
// element indices and the counts of blocks feeding and fed by a block.

#include <QStringList>

#include <charconv>
#include <cstring>
#include <memory>

#include "foundation/pointer_list.h"
#include "foundation/segment_measures.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"
#include "variables/link_type_rules.h"
#include "variables/var.h"
#include "scheme/var_types_compatible.h"

namespace {

// The pass number shared by the two counts. Kept unsigned so that the
// step past the largest value is defined; its int32 reading -1 restarts.
uint32_t gTraversalPass = 0;

// Byte offsets of the fields of a point description the counts read.
constexpr size_t kPointSourceOffset = 16;
// These offsets must follow the layout of ZPX_POINTDESCRIPTION, since CountReachedBlock copies the
// fields by raw position.
constexpr size_t kPointBlockOffset = 64;

// Shared by one count and its walk callbacks: Stack holds blocks already counted whose own links
// are still to be followed.
struct TGraphCountState {
  int32_t Count = 0;
  int32_t Pass = 0;
  bool WantSources = true;
  TVList Stack;
};

TBlock* RootOf(TBlock* block) {
  while (block->Parent) block = block->Parent;
  return block;
}

// Gives each count a fresh mark value, so the marks of earlier counts needn't be cleared. The pass
// is never 0, the value ResetCounter leaves.
int32_t AdvanceTraversalPass(TBlock* start) {
  ++gTraversalPass;
  if (static_cast<int32_t>(gTraversalPass) == -1) {
    gTraversalPass = 1;
    // Once numbering restarts at 1, old marks could equal a new pass and hide blocks, so the whole
    // tree is cleared from its root.
    RootOf(start)->ResetCounter();
  }
  return static_cast<int32_t>(gTraversalPass);
}

// Walk callbacks go on with 0 (a nonzero answer ends the walk).
int32_t CountReachedBlock(ZPX_POINTDESCRIPTION* reached, void* userData) {
  auto* state = static_cast<TGraphCountState*>(userData);
  if (!reached) return 0;
  const auto* bytes = reinterpret_cast<const uint8_t*>(reached);
  void* blockPointer = nullptr;
  int32_t source = 0;
  std::memcpy(&blockPointer, bytes + kPointBlockOffset, sizeof blockPointer);
  std::memcpy(&source, bytes + kPointSourceOffset, sizeof source);
  if (!blockPointer) return 0;
  // Keeps only the wanted side: counting sources drops points whose field is 0, counting
  // destinations drops the others.
  if (state->WantSources ? source == 0 : source != 0) return 0;
  auto* block = static_cast<TBlock*>(blockPointer);
  // A block reached by several links or through a loop is counted and stacked once, which also
  // makes the walk end.
  if (block->TraversalMark == state->Pass) return 0;
  block->TraversalMark = state->Pass;
  ++state->Count;
  state->Stack.Add(block);
  return 0;
}

int32_t CountLinkedBlocks(TBlock* start, const int32_t* indices, int32_t count, bool sources) {
  // Sources: input-side ends, across subsystems and ports, reporting
  // reached points that are not inputs. Destinations: output-side ends,
  // reporting reached inputs.
  const uint32_t flags = sources ? eiInputs | eiThroughPorts | eiReachedNonInputs
                                 : eiOutputs | eiThroughPorts | eiReachedInputs;
  TGraphCountState state;
  state.WantSources = sources;
  state.Pass = AdvanceTraversalPass(start);
  // The start is marked first, so it never counts itself: in a loop A to B to C to A, counting
  // from A gives 2.
  start->TraversalMark = state.Pass;
  if (indices && count > 0) {
    // The index list limits only the links of the start block; blocks found later are followed
    // with -1, as when no list is given.
    for (int32_t i = 0; i < count; ++i)
      start->EnumItems(flags, &CountReachedBlock, &state, indices[i] < 0 ? -1 : indices[i]);
  } else {
    start->EnumItems(flags, &CountReachedBlock, &state, -1);
  }
  while (state.Stack.Count > 0) {
    auto* block = static_cast<TBlock*>(state.Stack.GetItem(state.Stack.Count - 1));
    // Removed before its links are walked, because the callback adds new blocks to the end of the
    // same stack.
    state.Stack.Delete(state.Stack.Count - 1);
    block->EnumItems(flags, &CountReachedBlock, &state, -1);
  }
  return state.Count;
}

int32_t SideCode(const TERect& rect, TPoint point, int32_t tolerance) {
  const int32_t edges = rect.HitEdges(point, tolerance < 0 ? 0 : tolerance);
  // The edge bits move up by one to leave 1 for "no edge hit": edges 1 gives 2, edges 4 gives 8,
  // and 5 gives 10. A negative tolerance counts as 0.
  return edges == 0 ? 1 : edges << 1;
}

int32_t ClampInt(int32_t v, int32_t low, int32_t high) {
  return v < low ? low : (v > high ? high : v);
}

}  // namespace

void TBlock::IncModalWinCount() {
  // Raises the count of the block and all its ancestors, so a subsystem's count covers the modal
  // windows of blocks inside it.
  for (TBlock* b = this; b; b = b->Parent) ++b->ModalWinCount;
}

void TBlock::DecModalWinCount() {
  // Each level stops at 0 by itself, so an unmatched call can't drive a count negative.
  for (TBlock* b = this; b; b = b->Parent)
    if (b->ModalWinCount > 0) --b->ModalWinCount;
}

int32_t TBlock::MouseMode() const {
  if (!(ModelFlags & bmMouse)) return 0;
  // bmPass matters only together with bmMouse; alone it still gives 0.
  return (ModelFlags & bmPass) ? 2 : 1;
}

bool TBlock::HasDllModel() const { return ModelFunc && ModelState == 2 && !AutoComp; }

bool VarTypesCompatible(TVar* a, TVar* b, int32_t* diagnosis) {
  // A missing variable is refused without touching `diagnosis`.
  if (!a || !b) return false;
  const bool aInput = a->DirLetter == 'i' || a->DirLetter == 'I';
  const char aLetter = a->TypeLetter();
  const bool aOneIndex = aLetter == 'M' && a->IndexCount() == 1;
  const char bLetter = b->TypeLetter();
  const bool bOneIndex = bLetter == 'M' && b->IndexCount() == 1;
  char bElement = bLetter;
  if (bLetter == 'M') {
    const std::string text = b->TypeText();
    // For type M the element letter is the second character of the type text, or 0 when the text
    // is too short. For other types it is the type letter itself.
    bElement = text.size() > 1 ? text[1] : 0;
  }
  return AutoConnTypesAllowed(aInput, aLetter, aOneIndex, diagnosis, bOneIndex, bElement,
                              bLetter);
}

int32_t TBlock::PointSides(TPoint point, int32_t tolerance, TPoint origin) {
  TERect r = GetDrawRect(origin.x, origin.y, 1.0, false, true, true);
  // Taking off the block's position makes the rectangle relative to it, so `point` must be
  // relative too.
  r.Left -= X;
  r.Top -= Y;
  return SideCode(r, point, tolerance);
}

int32_t TBlock::PointSidesAt(TPoint point, int32_t tolerance, TPoint offset) {
  TERect r = GetDrawRect(0, 0, 1.0, false, true, true);
  // Here the caller's offset is added to the rectangle instead, and `point` is in the same
  // coordinates as the result.
  r.Left += offset.x;
  r.Top += offset.y;
  return SideCode(r, point, tolerance);
}

TPoint TBlock::NearestFramePoint(TPoint point, int32_t allowedSides, TPoint offset) {
  TERect r = GetDrawRect(0, 0, 1.0, false, true, true);
  r.Left += offset.x;
  r.Top += offset.y;
  // The same codes SideCode returns: left, right, top, bottom. A caller can pass several joined
  // together.
  const int32_t sides[4] = {0x02, 0x04, 0x08, 0x10};
  bool found = false;
  // With no allowed side the point comes back unchanged.
  TPoint best = point;
  double bestDistance = 0.0;
  for (int32_t side : sides) {
    if (!(allowedSides & side)) continue;
    TPoint candidate;
    switch (side) {
      // The point is projected onto the side and held between its ends. With left 10, right 50,
      // top 20, bottom 40 and point (30, 25), the candidates lie 20, 20, 5 and 15 away, so the
      // top's (30, 20) wins.
      case 0x02: candidate = {r.Left, ClampInt(point.y, r.Top, r.Bottom())}; break;
      case 0x04: candidate = {r.Right(), ClampInt(point.y, r.Top, r.Bottom())}; break;
      case 0x08: candidate = {ClampInt(point.x, r.Left, r.Right()), r.Top}; break;
      default: candidate = {ClampInt(point.x, r.Left, r.Right()), r.Bottom()}; break;
    }
    const double distance = PointDistance(point, candidate);
    // Strictly less, so on equal distances the earlier side in the list is kept.
    if (!found || distance < bestDistance) {
      found = true;
      best = candidate;
      bestDistance = distance;
    }
  }
  return best;
}

int32_t TBlock::MaxConnectedIndex(const std::string& name) {
  // The list is freed here when the function returns; a null list gives -1.
  std::unique_ptr<QStringList> names(ListConnectedVarNames());
  int32_t highest = -1;
  if (!names) return highest;
  for (const QString& entry : *names) {
    const std::string text = entry.toStdString();
    const size_t bracket = text.find('[');
    // The whole text before the bracket must equal the name: for "in", the entry "in[12]" counts
    // and "in2[5]" doesn't. Entries without a bracket are skipped.
    if (bracket == std::string::npos || text.compare(0, bracket, name) != 0 ||
        bracket != name.size())
      continue;
    int32_t n = 0;
    const char* first = text.data() + bracket + 1;
    const auto parsed = std::from_chars(first, text.data() + text.size(), n);
    // Parsing stops at the first character that is no digit, so "in[3,2]" gives 3. A missing
    // number or one too large for int32 is ignored.
    if (parsed.ec == std::errc() && parsed.ptr != first && n > highest) highest = n;
  }
  return highest;
}

int32_t TBlock::CountSimpleSourceBlocks(const int32_t* variableIndices, int32_t count) {
  return CountLinkedBlocks(this, variableIndices, count, true);
}

int32_t TBlock::CountSimpleDestBlocks(const int32_t* variableIndices, int32_t count) {
  return CountLinkedBlocks(this, variableIndices, count, false);
}

void TBlock::ResetCounter() {
  // 0 is never a pass number, so it reads as "not reached yet" in every later count.
  TraversalMark = 0;
  if (GetKind() != bkSubsystem) return;
  for (TBlock* child = static_cast<TMacroBlock*>(this)->FirstChild; child; child = child->Next)
    child->ResetCounter();
}
