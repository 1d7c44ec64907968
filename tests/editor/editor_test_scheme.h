#pragma once
// Small schemes for the editor tests: plain blocks (drawn by default as grey
// squares with a dark frame), straight connections, and an engine host whose
// calculation state the test sets.

#include <memory>
#include <string>
#include <vector>

#include "connections/conn_line.h"
#include "connections/conn_point.h"
#include "connections/plain_connection.h"
#include "execution/engine_host.h"
#include "foundation/installed_slot.h"
#include "foundation/points.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"
#include "tests/common/fake_engine_host.h"

inline TBlock* AddEditorTestBlock(TMacroBlock* sub, const std::string& name, int32_t x,
                                  int32_t y) {
  auto* b = new TBlock(sub, name);
  b->X = x;
  b->Y = y;
  b->PlaceNameLabel();
  return b;
}

// A polyline through the points (scheme units).
inline TPlainConnection* AddEditorTestLine(TMacroBlock* sub, const std::vector<TPoint>& points) {
  auto* c = new TPlainConnection(sub);
  for (const TPoint& p : points) c->Points.push_back(std::make_unique<TConnInternalPoint>(p.x, p.y));
  for (size_t i = 0; i + 1 < points.size(); ++i)
    c->AddSegment(std::make_unique<TConnLine>(int32_t(i), int32_t(i + 1)), false);
  return c;
}

// A white workspace of the given size at zoom 1, no grid, no names.
inline void SetEditorTestWorkspace(TMacroBlock* sub, int32_t width, int32_t height) {
  sub->FieldWidth = width;
  sub->FieldHeight = height;
  sub->FieldColor = 0xFFFFFF;
  sub->Zoom = 1.0;
  sub->EditorFlags = 0;
}

