// Service functions by which a model puts a text on a connection and places
// it, reads the descriptions of a connection's points and segments, walks
// from a point to the segments that meet it and moves a point. Handles are
// looked up before they are read; every failure gives 0 (or -1).

#include <QString>

#include <cstddef>
#include <string>

#include "connections/conn_end_points.h"
#include "connections/conn_line.h"
#include "connections/conn_user_text.h"
#include "connections/plain_connection.h"
#include "execution/sync_actions.h"
#include "execution/sync_refresh_window.h"
#include "model_api/record_reach.h"
#include "scheme/macro_block.h"
#include "scheme/model_call_gate.h"
#include "scheme/subsystem_refresh_hooks.h"
#include "service_api/service_handles.h"
#include "service_api/zpx_model_api.h"

namespace {

// The cast of a null pointer gives null, so an unknown handle and a connection of another class
// end the same way.
TPlainConnection* ConnGeoConnection(void* handle) {
  return dynamic_cast<TPlainConnection*>(ServiceConnection(handle));
}

// The text parts: a null text removes the text and hides it.
int32_t ConnGeoSetText(void* handle, int32_t parts, const char* text, int32_t alignment,
                       int32_t show, int32_t x, int32_t y, bool withMark, int32_t noTranslate) {
  TPlainConnection* c = ConnGeoConnection(handle);
  if (!c) return 0;
  // Parts of 0 turn into 0x1F, the five lowest bits; any other value is used as it stands.
  const uint32_t mask = parts == 0 ? 0x1Fu : static_cast<uint32_t>(parts);
  if (mask & ZPX_CONNTEXT_TEXT) {
    // The alignment of the present label is handed over, so a new text keeps it unless the
    // alignment part below changes it; a first label starts with 0.
    if (text) c->SetUserText(text, c->Label ? c->Label->Alignment : 0);
    // This also catches a text after which no label exists, so the shown flag is not left set
    // without a label.
    if (!text || !c->Label) {
      c->Label.reset();
      c->Flags &= ~static_cast<uint32_t>(cfLabelShown);
    }
  }
  // Comes after the text part, so a label made by this very call gets its alignment, visibility
  // and position too. Without a label these parts are skipped and the call still answers 1.
  if (c->Label) {
    if (mask & ZPX_CONNTEXT_ALIGNMENT) c->Label->Alignment = static_cast<int8_t>(alignment);
    if (mask & ZPX_CONNTEXT_SHOW) {
      if (show) c->Flags |= cfLabelShown;
      else c->Flags &= ~static_cast<uint32_t>(cfLabelShown);
    }
    if (mask & ZPX_CONNTEXT_POSITION) {
      c->Label->SegmentIndex = -1;
      c->Label->AnchorX = x;
      c->Label->AnchorY = y;
    }
  }
  // Stands outside the label test, so the mark changes even on a connection without a text. The
  // calls without Ex pass withMark as false, and so they clear the mark whenever this part is in
  // the mask.
  if (mask & ZPX_CONNTEXT_TRANSLATE) {
    if (withMark && noTranslate) c->Flags |= cfLabelNoTranslate;
    else c->Flags &= ~static_cast<uint32_t>(cfLabelNoTranslate);
  }
  return 1;
}

// Counts up to the closing zero, so the text must not be null; ConnGeoSetTextW sorts that case out
// first.
std::string ConnGeoUtf8(const ZPX_WCHAR* text) {
  size_t n = 0;
  while (text[n]) ++n;
  return QString::fromUtf16(text, static_cast<qsizetype>(n)).toStdString();
}

int32_t ConnGeoSetTextW(void* handle, int32_t parts, const ZPX_WCHAR* text, int32_t alignment,
                        int32_t show, int32_t x, int32_t y, bool withMark, int32_t noTranslate) {
  // Null has to stay null on the way down, because it means removal; an empty string would be set
  // as a text instead.
  if (!text)
    return ConnGeoSetText(handle, parts, nullptr, alignment, show, x, y, withMark, noTranslate);
  const std::string utf8 = ConnGeoUtf8(text);
  return ConnGeoSetText(handle, parts, utf8.c_str(), alignment, show, x, y, withMark,
                        noTranslate);
}

// The model must fill in servSize before the call, as it tells how far its record reaches.
bool ConnGeoCoversVarNum(const ZPX_POINTDESCRIPTION* record) {
  return ServStructHasField(record->servSize, offsetof(ZPX_POINTDESCRIPTION, VarNum), 4);
}

bool ConnGeoCoversOwner(const ZPX_LINEDESCRIPTION* record) {
  return ServStructHasField(record->servSize, offsetof(ZPX_LINEDESCRIPTION, Owner),
                            sizeof(void*));
}

// Marks the window of the connection's subsystem for repainting, or queues
// that while the calculation runs.
void ConnGeoRedraw(TPlainConnection* c) {
  TMacroBlock* parent = c->Parent;
  if (!parent || !parent->Window) return;
  TModelCallGate* gate = ModelCallGate();
  if (gate && gate->CalcIsRunning()) {
    SyncActions().Add(new TSyncRefreshWindow(parent, nullptr, 1, 0, 0), true);
    return;
  }
  if (TSubsystemRefreshHooks* hooks = SubsystemRefreshHooks()) hooks->Invalidate(parent->Window);
}

}  // namespace

extern "C" {

// The four text setters differ only in text form and in the translation mark. Each catches
// everything, so no exception leaves a C function.
int32_t zpxSetConnTextA(void* connection, int32_t parts, const char* text, int32_t alignment,
                        int32_t show, int32_t x, int32_t y) {
  try {
    return ConnGeoSetText(connection, parts, text, alignment, show, x, y, false, 0);
  } catch (...) {
    return 0;
  }
}

int32_t zpxSetConnTextW(void* connection, int32_t parts, const ZPX_WCHAR* text,
                        int32_t alignment, int32_t show, int32_t x, int32_t y) {
  try {
    return ConnGeoSetTextW(connection, parts, text, alignment, show, x, y, false, 0);
  } catch (...) {
    return 0;
  }
}

int32_t zpxSetConnTextExA(void* connection, int32_t parts, const char* text, int32_t alignment,
                          int32_t show, int32_t x, int32_t y, int32_t noTranslate) {
  try {
    return ConnGeoSetText(connection, parts, text, alignment, show, x, y, true, noTranslate);
  } catch (...) {
    return 0;
  }
}

int32_t zpxSetConnTextExW(void* connection, int32_t parts, const ZPX_WCHAR* text,
                          int32_t alignment, int32_t show, int32_t x, int32_t y,
                          int32_t noTranslate) {
  try {
    return ConnGeoSetTextW(connection, parts, text, alignment, show, x, y, true, noTranslate);
  } catch (...) {
    return 0;
  }
}

int32_t zpxGetPointDescription(void* connection, int32_t point,
                               ZPX_POINTDESCRIPTION* description) {
  try {
    TPlainConnection* c = ConnGeoConnection(connection);
    if (!c || !c->Point(point)) return 0;
    // A null description is allowed and still gets DescribePoint's answer; a record too short to
    // hold VarNum is refused before anything is written to it.
    if (description && !ConnGeoCoversVarNum(description)) return 0;
    return c->DescribePoint(point, description);
  } catch (...) {
    return 0;
  }
}

int32_t zpxSetPointPosition(void* connection, int32_t point, int32_t x, int32_t y,
                            int32_t flags) {
  try {
    TPlainConnection* c = ConnGeoConnection(connection);
    TConnPoint* p = c ? c->Point(point) : nullptr;
    if (!p) return 0;
    // The relative flag counts only for a point on a block; with any other point it is ignored and
    // x and y are taken as absolute. For a block point, x = 10 and y = 5 are stored as they are,
    // and clearing cpfAbsolutePos marks them as relative.
    if (p->GetKind() == cpkBlock && (flags & ZPX_SPP_RELATIVE)) {
      auto* end = static_cast<TConnBlockPoint*>(p);
      // A relative place means nothing without the block it is measured from.
      if (!end->Block) return 0;
      end->Flags &= ~static_cast<uint32_t>(cpfAbsolutePos);
      end->X = x;
      end->Y = y;
    } else if (!c->SetPointPositionAbs(point, x, y, false)) {
      return 0;
    }
    // Reached only after a successful move, so a refused one causes no repaint.
    if (flags & ZPX_SPP_REDRAW) ConnGeoRedraw(c);
    return 1;
  } catch (...) {
    return 0;
  }
}

int32_t zpxGetLineDescription(void* connection, int32_t line, ZPX_LINEDESCRIPTION* description,
                              ZPX_POINTDESCRIPTION* point1, ZPX_POINTDESCRIPTION* point2) {
  try {
    TPlainConnection* c = ConnGeoConnection(connection);
    if (!c || !c->Segment(line)) return 0;
    if (description) {
      // A record that is too short fails the whole call, so the two point records are not filled
      // either.
      if (!ConnGeoCoversOwner(description)) return 0;
      return c->DescribeLine(line, description, point1, point2) ? 1 : 0;
    }
    return c->DescribeLineEnds(line, point1, point2) ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

int32_t zpxFindNextConnectedLine(void* connection, int32_t point, int32_t firstLine,
                                 ZPX_LINEDESCRIPTION* description, int32_t* otherPoint) {
  try {
    TPlainConnection* c = ConnGeoConnection(connection);
    if (!c || !c->Point(point)) return -1;
    // To go on, a model passes the last answer plus 1 as firstLine. With segments 0 (points 1-2),
    // 1 (3-4) and 2 (2-5), point 2 gives 0 with other point 1, then from 1 gives 2 with other
    // point 5, and from 3 gives -1.
    for (int32_t i = firstLine < 0 ? 0 : firstLine; i < c->SegmentCount(); ++i) {
      TConnLine* segment = c->Segment(i);
      if (!segment || (segment->First != point && segment->Second != point)) continue;
      if (otherPoint) *otherPoint = segment->First == point ? segment->Second : segment->First;
      // Here a record that is too short is only left unfilled; the segment number is still
      // returned, unlike in zpxGetLineDescription.
      if (description && ConnGeoCoversOwner(description))
        c->DescribeLine(i, description, nullptr, nullptr);
      return i;
    }
    return -1;
  } catch (...) {
    return -1;
  }
}

}  // extern "C"
