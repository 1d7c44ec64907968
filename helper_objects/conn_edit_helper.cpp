#include "helper_objects/conn_edit_helper.h"

#include "connections/conn_end_points.h"
#include "connections/conn_line.h"
#include "connections/conn_point.h"
#include "scheme/block.h"
#include "scheme/connection.h"
#include "variables/direction_letters.h"
#include "variables/struct_var.h"
#include "variables/var.h"

namespace {

// Element `number` of `items`, appended when out of range; its index.
template <typename T>
int32_t ConnEditSlot(std::vector<T>& items, int32_t number) {
  if (number < 0 || number >= static_cast<int32_t>(items.size())) {
    items.emplace_back();
    return static_cast<int32_t>(items.size()) - 1;
  }
  items[static_cast<size_t>(number)] = T{};
  return number;
}

void SetConnEditLabel(TConnEditHelperPoint& p, int32_t labelDX, int32_t labelDY, int32_t flags) {
  p.Flag0 = (flags & 1) ? 1 : 0;
  p.Flag1 = (flags & 2) ? 1 : 0;
  p.Flag2 = (flags & 4) ? 1 : 0;
  p.Flag3 = (flags & 8) ? 1 : 0;
  p.NameDX = labelDX;
  p.NameDY = labelDY;
}

uint32_t ConnEditPointFlags(const TConnEditHelperPoint& p) {
  uint32_t flags = 0;
  if (p.Flag0) flags |= cpfLabelShown;
  if (p.Flag1) flags |= cpfLabelExplicit;
  if (!p.Flag2) flags |= cpfLabelFixed;
  if (p.Flag3) flags |= cpfLabelPending;
  return flags;
}

template <typename TEnd>
void SetConnEditEndFields(TEnd& end, const TConnEditHelperPoint& p, uint32_t extraFlags) {
  end.Flags = ConnEditPointFlags(p) | extraFlags;
  end.LabelDX = static_cast<int16_t>(p.NameDX);
  end.LabelDY = static_cast<int16_t>(p.NameDY);
}

}  // namespace

TConnEditHelper::TConnEditHelper() { AddSchemeObjectListener(this); }

TConnEditHelper::~TConnEditHelper() { RemoveSchemeObjectListener(this); }

void TConnEditHelper::Reset() {
  Points.clear();
  Lines.clear();
  ClearChannels();
}

int32_t TConnEditHelper::SetInternalPoint(int32_t number, int32_t x, int32_t y) {
  const int32_t index = ConnEditSlot(Points, number);
  Points[static_cast<size_t>(index)].X = x;
  Points[static_cast<size_t>(index)].Y = y;
  return index;
}

int32_t TConnEditHelper::SetBlockPoint(int32_t number, TBlock* block, TPoint position,
                                       int32_t labelDX, int32_t labelDY,
                                       int32_t descriptionFlags, const std::string& varName) {
  if (!block || varName.empty()) return -1;
  const int32_t index = ConnEditSlot(Points, number);
  TConnEditHelperPoint& p = Points[static_cast<size_t>(index)];
  p.Block = block;
  p.VarName = varName;
  p.X = position.x;
  p.Y = position.y;
  SetConnEditLabel(p, labelDX, labelDY, descriptionFlags);
  const TVar* variable = block->FindVarByName(varName);
  p.Source = variable && !IsInputLetter(variable->DirLetter) ? 1 : 0;
  return index;
}

int32_t TConnEditHelper::SetBusPoint(int32_t number, TConnection* bus, TPoint position,
                                     int32_t labelDX, int32_t labelDY, int32_t descriptionFlags,
                                     bool output, const std::string& channel) {
  if (!bus || bus->GetKind() != 2 || channel.empty()) return -1;
  const int32_t index = ConnEditSlot(Points, number);
  TConnEditHelperPoint& p = Points[static_cast<size_t>(index)];
  p.Bus = bus;
  p.VarName = channel;
  p.X = position.x;
  p.Y = position.y;
  SetConnEditLabel(p, labelDX, labelDY, descriptionFlags);
  p.Source = output ? 1 : 0;
  return index;
}

int32_t TConnEditHelper::SetLine(int32_t number, int32_t first, int32_t second) {
  const int32_t index = ConnEditSlot(Lines, number);
  Lines[static_cast<size_t>(index)].Point1 = first;
  Lines[static_cast<size_t>(index)].Point2 = second;
  return index;
}

int32_t TConnEditHelper::SetBezier(int32_t number, int32_t first, int32_t second, int32_t dx1,
                                   int32_t dy1, int32_t dx2, int32_t dy2) {
  const int32_t index = ConnEditSlot(Lines, number);
  Lines[static_cast<size_t>(index)] = TConnEditHelperLine{first, second, true, dx1, dy1, dx2, dy2};
  return index;
}

std::vector<std::unique_ptr<TConnPoint>> TConnEditHelper::MakePoints(bool busPortEnds) {
  std::vector<std::unique_ptr<TConnPoint>> made;
  made.reserve(Points.size());
  for (const TConnEditHelperPoint& p : Points) {
    if (p.Block && busPortEnds) {
      auto end = std::make_unique<TConnBusBlockPoint>(p.X, p.Y, p.Block->NameUtf8(), p.VarName);
      SetConnEditEndFields(*end, p, 0);
      made.push_back(std::move(end));
    } else if (p.Block) {
      auto end = std::make_unique<TConnBlockPoint>(p.X, p.Y, p.Block->NameUtf8(), p.VarName);
      SetConnEditEndFields(*end, p, p.Source ? 0u : uint32_t{cpfInput});
      made.push_back(std::move(end));
    } else if (p.Bus) {
      auto end = std::make_unique<TConnBusPoint>(p.X, p.Y, p.Bus->RuntimeId, p.VarName);
      SetConnEditEndFields(*end, p, p.Source ? 0u : uint32_t{cpfInput});
      made.push_back(std::move(end));
    } else {
      made.push_back(std::make_unique<TConnInternalPoint>(p.X, p.Y));
    }
  }
  return made;
}

std::vector<std::unique_ptr<TConnLine>> TConnEditHelper::MakeSegments() {
  std::vector<std::unique_ptr<TConnLine>> made;
  made.reserve(Lines.size());
  for (const TConnEditHelperLine& l : Lines) {
    if (l.IsBezier)
      made.push_back(std::make_unique<TConnBezier>(l.Point1, l.Point2, l.DX1, l.DY1, l.DX2, l.DY2));
    else
      made.push_back(std::make_unique<TConnLine>(l.Point1, l.Point2));
  }
  return made;
}

bool TConnEditHelper::IsValid() const {
  const auto inside = [this](int32_t i) { return i >= 0 && i < static_cast<int32_t>(Points.size()); };
  for (const TConnEditHelperLine& l : Lines)
    if (!inside(l.Point1) || !inside(l.Point2)) return false;
  return true;
}

void TConnEditHelper::BlockDestroying(TBlock* block) {
  for (TConnEditHelperPoint& p : Points)
    if (p.Block == block) {
      p.Block = nullptr;
      p.VarName.clear();
      p.Source = 0;
    }
}

void TConnEditHelper::ConnectionDestroying(TConnection* connection) {
  for (TConnEditHelperPoint& p : Points)
    if (p.Bus == connection) {
      p.Bus = nullptr;
      p.VarName.clear();
      p.Source = 0;
    }
}
