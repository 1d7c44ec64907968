// The text form of a connection written, and what the readers of its stored
// forms fill (scheme_files/ reads them).

#include <algorithm>
#include <cstring>
#include <exception>
#include <utility>
#include <vector>

#include "connections/bus.h"
#include "connections/conn_class_text.h"
#include "connections/conn_end_points.h"
#include "connections/conn_external_params.h"
#include "connections/conn_id_text.h"
#include "connections/conn_user_text.h"
#include "connections/line_styles.h"
#include "connections/plain_connection.h"
#include "foundation/block_names.h"
#include "foundation/ascii_case.h"
#include "foundation/long_uid.h"
#include "foundation/base_io.h"
#include "foundation/binary_values.h"
#include "foundation/message_services.h"
#include "foundation/lower_word.h"
#include "foundation/text_file_stack.h"
#include "foundation/text_keywords.h"
#include "foundation/text_line_writers.h"
#include "scheme/macro_block.h"


// --- Text ---

bool TPlainConnection::SaveText(TBaseIO* io, int32_t level, bool withStyleRefs,
                                bool withTransIds) {
  // A zero Id means none was given yet. Id is tested again below, so a connection that still has
  // none is written without the "id" words.
  if (Id == 0) EnsureId();
  std::string head = "conn";
  if (Id != 0) head += " id " + std::to_string(Id);
  if (withTransIds && LongUidLength(TransId) > 0) head += " transid " + LongUidToHex(TransId);
  const int32_t inner = IndentDeeper(level);
  if (!IOWriteIndentedLine(io, head, level) || !IOWriteIndentedLine(io, "begin", inner))
    return false;
  try {
    // A failed write returns at once and leaves the block open. An exception is instead reported
    // and marked in the output, and the closing "end" is still written, so the connection's block
    // stays balanced.
    if (!SaveTextBody(io, IndentDeeper(inner), withStyleRefs)) return false;
  } catch (const std::exception&) {
    ConnSaveExceptionMsg(static_cast<int32_t>(Id), 0);
    IOWriteErrorMark(io);
  }
  return IOWriteIndentedLine(io, "end", inner);
}

bool TPlainConnection::SaveTextBody(TBaseIO* io, int32_t level, bool withStyleRefs) {
  // The label line below stores AnchorX and AnchorY but no segment index, so this call has to come
  // before it.
  UnanchorLabel();
  const int32_t inner = IndentDeeper(level);
  const int32_t items = IndentDeeper(inner);
  if (!IOWriteIndentedLine(io, "layer id " + std::to_string(LayerId), level)) return false;
  if ((Flags & cfOff) && !IOWriteIndentedLine(io, "off", level)) return false;
  if ((Flags & cfFixPos) && !IOWriteIndentedLine(io, "fixpos", level)) return false;
  if ((Flags & cfHidden) && !IOWriteIndentedLine(io, "hidden", level)) return false;

  // The style line.
  const TConnectionStyle& a = StoredStyle();
  const TLineStyleHolder& styles = SchemeLineStyles();
  // k is -1 both for an unlinked connection and for a link whose id is not in the scheme's list.
  // Such a link is then saved like an unlinked style, without "linkstyle".
  const int32_t k =
      (LinkStyleId != 0 && (Flags & cfLinkStyle)) ? styles.IndexOfId(LinkStyleId) : -1;
  const bool linked = k >= 0;
  // A negative s writes the whole appearance. Otherwise the line only refers to a named style:
  // through "linkstyle" when linked, or through "name" when a listed style matches the appearance.
  // A bus linked to style 7 with dot size 5 gives "style dotsize 5 linkstyle 7"; with
  // withStyleRefs off, the full appearance stands before "linkstyle 7".
  const int32_t s = !withStyleRefs ? -1 : (linked ? k : styles.IndexOfAppearance(&a, true));
  const bool bus = GetKind() == cnkBus;
  std::string style = "style ";
  if (s < 0) {
    style += a.ToText();
  } else if (!linked) {
    style += "name " + EscapeTextValue(styles.Item(s)->Name, true);
    if (bus) style += " dotsize " + std::to_string(a.DotSize);
  } else if (bus) {
    style += "dotsize " + std::to_string(a.DotSize);
  }
  if (linked) style += " linkstyle " + std::to_string(LinkStyleId);
  if (!IOWriteIndentedLine(io, style, level)) return false;

  if (Label) {
    std::string line = "label text " + EscapeTextValue(Label->Text.GetUtf8(), true);
    line += Label->Alignment < 0 ? " left" : (Label->Alignment == 0 ? " center" : " right");
    if (Flags & cfLabelShown) line += " show";
    line += " pos " + std::to_string(Label->AnchorX) + " " + std::to_string(Label->AnchorY);
    if (Flags & cfLabelNoTranslate) line += " notranslate";
    if (!IOWriteIndentedLine(io, line, level)) return false;
  }
  TConnClassTextHooks* classText = ConnClassTextHooks();
  if (classText && !Classes.IsEmpty() && classText->ClassesInUse() &&
      !IOWriteIndentedLine(io, classText->ToText(Classes), level))
    return false;
  if (ExtParams && !ExtParams->Empty() &&
      (!IOWriteIndentedLine(io, "param", level) || !ExtParams->SaveText(io, inner, static_cast<int32_t>(Id))))
    return false;

  if (!IOWriteIndentedLine(io, "points", level) || !IOWriteIndentedLine(io, "begin", inner))
    return false;
  // Points go out in index order because the segments name their ends by these indexes. An
  // exception ends the list at that point, but the "end" below is still written.
  for (int32_t i = 0; i < PointCount(); ++i) {
    try {
      if (!Points[static_cast<size_t>(i)]->SaveText(io, items, i, Parent)) return false;
    } catch (const std::exception&) {
      ConnSaveExceptionMsg(static_cast<int32_t>(Id), -8);
      IOWriteErrorMark(io);
      break;
    }
  }
  if (!IOWriteIndentedLine(io, "end", inner)) return false;

  if (!IOWriteIndentedLine(io, "lines", level) || !IOWriteIndentedLine(io, "begin", inner))
    return false;
  // Segment ends are indexes into Points: with 3 points, a segment from 0 to 2 is written and one
  // from 1 to 3 is skipped.
  const int32_t count = PointCount();
  for (const auto& segment : Segments) {
    // A segment left with a dangling end is never written.
    if (segment->First < 0 || segment->First >= count || segment->Second < 0 ||
        segment->Second >= count)
      continue;
    try {
      if (!segment->SaveText(io, items)) return false;
    } catch (const std::exception&) {
      ConnSaveExceptionMsg(static_cast<int32_t>(Id), -9);
      IOWriteErrorMark(io);
      break;
    }
  }
  return IOWriteIndentedLine(io, "end", inner);
}

// The caller chooses which flags a load starts without; flags outside flagsDropped survive. With
// Flags 0x05 and flagsDropped 0x01, 0x04 stays set.
void TPlainConnection::ResetForLoad(uint32_t flagsDropped) {
  ClearGeometry();
  Style.ResetForLoad();
  Id = 0;
  LinkStyleId = 0;
  Flags &= ~flagsDropped;
  DeleteUserText();
  LongUidFree(TransId);
}

// The points must already be in place, since the purge judges the segments against them.
void TPlainConnection::TakeLoadedGeometry(TConnPointTempHolder& map, TConnLineTempHolder& lines) {
  Segments = lines.TakeArray();
  // Segments of an earlier points section may name points that a later
  // section replaced.
  PurgeSegments();
  // Counted only after the purge, so that removed segments add nothing to the ends of the points
  // that stay.
  CountSegmentEnds();
  map.Clear();
}

// The old points are detached before the list is replaced. Segments are left alone and keep their
// indexes, so TakeLoadedGeometry has to follow with the segments that fit the new points.
void TPlainConnection::TakeLoadedPoints(TConnPointList points) {
  for (auto& p : Points) p->Detach();
  Points = std::move(points);
}

void TPlainConnection::SetExtParams(std::unique_ptr<TConnectionExternalParams> params) {
  ExtParams = std::move(params);
}

// Leaves ExtParams null, which the save above treats as having no parameters.
std::unique_ptr<TConnectionExternalParams> TPlainConnection::TakeExtParams() {
  return std::move(ExtParams);
}

// Does nothing without a label, so the label text has to be set before its position. Index -1 ties
// the anchor to no segment.
void TPlainConnection::SetLabelAnchor(int32_t x, int32_t y) {
  if (!Label) return;
  Label->AnchorX = x;
  Label->AnchorY = y;
  Label->SegmentIndex = -1;
}

// The id and the flag belong together: the save honours a link only when both are set. The
// appearance is copied as well, so the connection can still be written in full when the id is not
// found in the style list.
void TPlainConnection::LinkToStyle(uint32_t id, const TConnectionStyle& style) {
  LinkStyleId = id;
  Flags |= cfLinkStyle;
  Style.Assign(style);
}

// Only the link goes; Style keeps the values copied from the linked style, so the appearance does
// not change.
void TPlainConnection::UnlinkStyle() {
  LinkStyleId = 0;
  Flags &= ~cfLinkStyle;
}
