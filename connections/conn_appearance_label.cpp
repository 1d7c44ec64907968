// The alternative appearances of a connection, how it follows a named line
// style, and where its label is anchored.

#include <memory>

#include "connections/conn_refresh_request.h"
#include "connections/conn_styles.h"
#include "connections/conn_user_text.h"
#include "connections/plain_connection.h"
#include "foundation/installed_slot.h"

namespace {

TInstalledSlot<TConnRefreshRequest> gConnRefreshRequest;

}  // namespace

TConnRefreshRequest InstallConnRefreshRequest(TConnRefreshRequest request) {
  return gConnRefreshRequest.Install(request);
}

TConnRefreshRequest InstalledConnRefreshRequest() { return gConnRefreshRequest; }

// Without an installed request function the call does nothing.
void RequestConnRefresh(TMacroBlock* subsystem, int32_t kind) {
  if (gConnRefreshRequest) gConnRefreshRequest(subsystem, kind);
}

// Saves the current Style as the base at the moment the store is created, so that RestoreBaseStyle
// has something to go back to. Once the store exists, a further call changes nothing, AltIndex
// included.
void TPlainConnection::EnsureAltStyles() {
  if (AltStyles) return;
  AltStyles = std::make_unique<TConnectionStyles>();
  StoreBaseStyle();
  AltIndex = -1;
}

void TPlainConnection::StoreBaseStyle() {
  if (!AltStyles) return;
  AltStyles->Base.Assign(Style);
  // The base is kept with AskModel at 0; only UseAltStyle brings in an entry's own value.
  AltStyles->Base.AskModel = 0;
}

void TPlainConnection::RestoreBaseStyle() {
  // -1 means that no alternative is in use, and it is set even when there is no store.
  AltIndex = -1;
  if (!AltStyles) return;
  Style.Assign(AltStyles->Base);
  Style.AskModel = 0;
}

void TPlainConnection::DropEmptyAltStyles() {
  if (AltStyles && AltStyles->Count() == 0) ClearAltAppearance();
}

// Overwrites Style without saving it, so changes made since the last StoreBaseStyle are gone after
// a restore. An index outside 0..Count-1 returns false and leaves Style and AltIndex alone.
bool TPlainConnection::UseAltStyle(int32_t n) {
  if (!AltStyles || n < 0 || n >= AltStyles->Count()) return false;
  const TConnectionStyle& entry = *AltStyles->Entries[static_cast<size_t>(n)];
  Style.Assign(entry);
  Style.AskModel = entry.AskModel;
  AltIndex = n;
  return true;
}

void TPlainConnection::FollowLineStyle(uint32_t styleId, const TConnectionStyle& appearance,
                                       bool redraw) {
  // LinkToStyle leaves id 0 on an unlinked connection, so 0 must not count as a match.
  if (styleId == 0 || styleId != LinkStyleId || !(Flags & cfLinkStyle)) return;
  StoredStyle().Assign(appearance);
  if (redraw && Parent) RequestConnRefresh(Parent, 5);
}

bool TPlainConnection::SameUserText(const TPlainConnection& other) const {
  // Two connections that both lack a label do not count as having the same text.
  if (!Label || !other.Label) return false;
  constexpr uint32_t labelFlags = cfLabelShown | cfLabelNoTranslate;
  return Label->Text.Equals(other.Label->Text) && Label->Alignment == other.Label->Alignment &&
         (Flags & labelFlags) == (other.Flags & labelFlags);
}

void TPlainConnection::UpdateTextAnchor() {
  if (!Label) return;
  int32_t end = -1;
  if (!Points.empty() && !Segments.empty()) {
    // The first output point wins and point 0 stands in when there is none: input, output, output
    // gives 1. Without points or segments the end stays -1, which only resets the anchor.
    end = 0;
    for (int32_t i = 0; i < PointCount(); ++i)
      if (Points[static_cast<size_t>(i)]->IsOutput()) {
        end = i;
        break;
      }
  }
  AnchorTextAtEnd(end);
}

void TPlainConnection::AnchorTextAtEnd(int32_t end) {
  if (!Label) return;
  // Reset first, so that an end without a segment leaves no old anchor behind.
  Label->SegmentIndex = -1;
  Label->AnchorX = 0;
  Label->AnchorY = 0;
  if (end < 0) return;
  for (int32_t s = 0; s < SegmentCount(); ++s) {
    const TConnLine& line = *Segments[static_cast<size_t>(s)];
    if (line.First != end && line.Second != end) continue;
    TPoint middle;
    if (SegmentPointAt(middle, s, 0.5)) {
      Label->AnchorX = middle.x;
      Label->AnchorY = middle.y;
    }
    // Only the first segment touching the end is tried; if its geometry cannot be had, the anchor
    // stays at 0,0.
    return;
  }
}

// Returns false with `geometry` untouched when the segment or one of its two points is missing.
bool TPlainConnection::SegmentGeometry(int32_t segment, TLineGeometry& geometry) const {
  const TConnLine* line = Segment(segment);
  const TConnPoint* first = line ? Point(line->First) : nullptr;
  const TConnPoint* second = line ? Point(line->Second) : nullptr;
  if (!first || !second) return false;
  geometry = line->GeometryBetween(first->GetPosition(false), second->GetPosition(false));
  return true;
}

bool TPlainConnection::SegmentPointAt(TPoint& point, int32_t segment, double t) const {
  TLineGeometry geometry;
  if (!SegmentGeometry(segment, geometry)) return false;
  point = geometry.PointAt(t);
  return true;
}
