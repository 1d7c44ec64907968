// The exchange of a connection's net with the connection editor helper:
// filling the helper from the points and segments, and rebuilding the net
// from what the helper describes.

#include <QString>

#include <algorithm>
#include <memory>
#include <vector>

#include "connections/conn_edit_exchange.h"
#include "connections/conn_end_points.h"
#include "connections/conn_line.h"
#include "connections/conn_point.h"
#include "connections/plain_connection.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"

namespace {

void CopyPointToEditor(const TConnPoint& p, TConnEditExchange& editor, int32_t number) {
  switch (p.GetKind()) {
    case cpkBlock: {
      const auto& end = static_cast<const TConnBlockPoint&>(p);
      if (!end.Block) break;
      editor.SetBlockPoint(number, end.Block, TPoint{end.X, end.Y}, end.LabelDX, end.LabelDY,
                           end.GetDescriptionFlags(), end.VarName);
      return;
    }
    case cpkBusPort: {
      const auto& end = static_cast<const TConnBusBlockPoint&>(p);
      if (!end.Block) break;
      editor.SetBlockPoint(number, end.Block, TPoint{end.X, end.Y}, end.LabelDX, end.LabelDY,
                           end.GetDescriptionFlags(), end.VarName);
      return;
    }
    case cpkBus: {
      const auto& end = static_cast<const TConnBusPoint&>(p);
      if (!end.Bus) break;
      editor.SetBusPoint(number, end.Bus, TPoint{end.X, end.Y}, end.LabelDX, end.LabelDY,
                         end.GetDescriptionFlags(), end.IsOutput(), end.VarName);
      return;
    }
    default:
      break;
  }
  // A free point, or an end whose block or bus is not there: a free point
  // at its place keeps the numbering of the points the lines refer to.
  const TPoint at = p.GetPosition(false);
  editor.SetInternalPoint(number, at.x, at.y);
}

void CopySegmentToEditor(const TConnLine& s, TConnEditExchange& editor, int32_t number) {
  if (s.GetKind() == cskBezier) {
    const auto& b = static_cast<const TConnBezier&>(s);
    editor.SetBezier(number, b.First, b.Second, b.DX1, b.DY1, b.DX2, b.DY2);
  } else {
    editor.SetLine(number, s.First, s.Second);
  }
}

}  // namespace

void TPlainConnection::FillEditor(TConnEditExchange& editor) {
  editor.Reset();
  for (int32_t i = 0; i < PointCount(); ++i)
    CopyPointToEditor(*Points[static_cast<size_t>(i)], editor, i);
  for (int32_t i = 0; i < SegmentCount(); ++i)
    CopySegmentToEditor(*Segments[static_cast<size_t>(i)], editor, i);
}

void TPlainConnection::ApplyEditor(TConnEditExchange& editor) {
  std::vector<QString> known;
  for (const auto& p : Points) {
    const QString name = p->GetBlockNameW();
    if (!name.isEmpty()) known.push_back(name);
  }
  TConnPointList old = TakeEditorNet(editor, GetKind() == cnkBus);
  CheckErrors();
  ReleaseOldEnds(old);
  FindSourceBlock();
  if (!Parent) return;
  for (const auto& p : Points) {
    const QString name = p->GetBlockNameW();
    if (name.isEmpty() || std::find(known.begin(), known.end(), name) != known.end()) continue;
    if (TBlock* block = Parent->FindBlockByName(name.toStdString())) block->NotifyNewConnection(this);
  }
}

TConnPointList TPlainConnection::TakeEditorNet(TConnEditExchange& editor, bool busEnds) {
  TConnPointList old = std::move(Points);
  Points.clear();
  ClearGeometry();
  Points = editor.MakePoints(busEnds);
  Segments = editor.MakeSegments();
  Points.EraseEmpty();
  Segments.erase(std::remove(Segments.begin(), Segments.end(), nullptr), Segments.end());
  // A line to a point that does not exist would be kept by nothing else.
  PurgeSegments();
  for (int32_t i = 0; i < PointCount(); ++i) {
    TConnPoint& p = *Points[static_cast<size_t>(i)];
    p.EmptyHook();
    p.Attach(Parent, RuntimeId, this, i, nullptr);
    p.RecompileTarget();
  }
  UpdateLinkState(true);
  return old;
}

void TPlainConnection::ReleaseOldEnds(TConnPointList& old) {
  for (auto& p : old) {
    p->RecompileTarget();
    p->Detach();
  }
  old.clear();
}
