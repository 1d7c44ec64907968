/*
 * Keeps a connection description as two lists, points and lines, in which a line names its ends by
 * point index, and turns it into connection point and line objects. The setters replace or append
 * an element and return its index, which callers need for their lines. Line ends are stored
 * unchecked and tested later by IsValid. MakePoints and MakeSegments emit one object per element
 * in list order, so the indices keep their meaning; points of a destroyed block or bus are
 * detached, not erased, for the same reason.
 */
#include "helper_objects/conn_edit_helper.h"

#include <QString>

#include <cstddef>

#include "connections/conn_end_points.h"
#include "connections/conn_line.h"
#include "connections/conn_point.h"
#include "model_api/record_reach.h"
#include "model_api/zpx_conn_records.h"
#include "scheme/block.h"
#include "scheme/connection.h"
#include "variables/direction_letters.h"
#include "variables/struct_var.h"
#include "variables/var.h"

namespace {

// Element `number` of `items`, appended when out of range; its index.
template <typename T>
int32_t ConnEditSlot(std::vector<T>& items, int32_t number) {
  // Any number outside the list appends, so 7 in a list of three yields index 3, not 7; callers
  // must go on with the returned index.
  if (number < 0 || number >= static_cast<int32_t>(items.size())) {
    items.emplace_back();
    return static_cast<int32_t>(items.size()) - 1;
  }
  // Starting from a default element keeps nothing of the old use: a block point turned into a bus
  // point would otherwise still carry its Block, which MakePoints tests first.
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
  // The sense of Flag2 is reversed here: caller flags 5 give cpfLabelShown alone, while 1 gives
  // cpfLabelShown and cpfLabelFixed.
  if (!p.Flag2) flags |= cpfLabelFixed;
  if (p.Flag3) flags |= cpfLabelPending;
  return flags;
}

template <typename TEnd>
void SetConnEditEndFields(TEnd& end, const TConnEditHelperPoint& p, uint32_t extraFlags) {
  end.Flags = ConnEditPointFlags(p) | extraFlags;
  // The cast leaves 16 bits, so only offsets from -32768 to 32767 pass through unchanged.
  end.LabelDX = static_cast<int16_t>(p.NameDX);
  end.LabelDY = static_cast<int16_t>(p.NameDY);
}

}  // namespace

TConnEditHelper::TConnEditHelper() = default;

// Defined here, where struct_var.h makes TStructVar a complete type; the unique_ptr member
// Channels could not delete it in the header, which only declares it.
TConnEditHelper::~TConnEditHelper() = default;

int32_t TConnEditHelper::Command(int32_t command, intptr_t a, intptr_t b) {
  auto* out = reinterpret_cast<int32_t*>(b);
  // Cleared first so that an unknown command also leaves a defined value behind.
  if (out) *out = 0;
  int32_t value = 0;
  switch (command) {
    case 0:
      Reset();
      value = 1;
      break;
    case 1:
    case 2:
    case 3:
      value = GetInt(command, 0);
      break;
    case 4:
      value = Normalize(static_cast<int32_t>(a)) ? 1 : 0;
      break;
    default:
      return 0;
  }
  if (out) *out = value;
  // 1 means the command was known, not that it succeeded: a tidy-up that leaves no lines answers 1
  // with an out value of 0.
  return 1;
}

int32_t TConnEditHelper::GetInt(int32_t id, int32_t index) {
  switch (id) {
    case 1: return static_cast<int32_t>(Points.size());
    case 2: return static_cast<int32_t>(Lines.size());
    case 3: return ChannelCount();
    // Unlike the counts, reading this property changes the description and may renumber its points
    // and lines.
    case 4: return Normalize(index) ? 1 : 0;
    default: return 0;
  }
}

bool TConnEditHelper::DescribePoint(int32_t number, ZPX_POINTDESCRIPTION* record) {
  if (!record || number < 0 || number >= static_cast<int32_t>(Points.size())) return false;
  // Asks for room up to the end of NameDY before anything is written; a new field placed after it
  // would need this check moved.
  if (!ServStructHasField(record->servSize, offsetof(ZPX_POINTDESCRIPTION, NameDY),
                          sizeof(int32_t)))
    return false;
  TConnEditHelperPoint& p = Points[static_cast<size_t>(number)];
  // The texts are stored in the point because the record gets bare pointers into them. These hold
  // until the point is described again or replaced, or the list moves its elements by growing or
  // being compacted.
  p.DescribedObjectName = p.Block ? p.Block->NameUtf8() : p.Bus ? p.Bus->BusName() : std::string();
  p.DescribedObjectNameW = QString::fromStdString(p.DescribedObjectName).toStdU16String();
  p.DescribedVarNameW = QString::fromStdString(p.VarName).toStdU16String();
  record->PointType = p.Block ? ZPX_POINT_BLOCK : p.Bus ? ZPX_POINT_BUS : ZPX_POINT_FREE;
  record->Source = p.Source ? 1 : 0;
  record->Status = 0;
  record->ObjectNameA = p.DescribedObjectName.c_str();
  record->ObjectNameW = p.DescribedObjectNameW.c_str();
  record->VarNameA = p.VarName.c_str();
  record->VarNameW = p.DescribedVarNameW.c_str();
  record->Block = p.Block;
  record->Bus = p.Bus;
  record->Owner = nullptr;
  record->x = p.X;
  record->y = p.Y;
  record->PointNum = number;
  record->VarType = 0;
  record->VarNum = -1;
  record->Flags = (p.Flag0 ? 1 : 0) | (p.Flag1 ? 2 : 0) | (p.Flag2 ? 0 : 4) | (p.Flag3 ? 8 : 0);
  record->NameDX = p.NameDX;
  record->NameDY = p.NameDY;
  return true;
}

bool TConnEditHelper::DescribeLine(int32_t number, ZPX_LINEDESCRIPTION* record) {
  if (!record || number < 0 || number >= static_cast<int32_t>(Lines.size())) return false;
  if (!ServStructHasField(record->servSize, offsetof(ZPX_LINEDESCRIPTION, Owner), sizeof(void*)))
    return false;
  const TConnEditHelperLine& l = Lines[static_cast<size_t>(number)];
  record->LineType = l.IsBezier ? 2 : 1;
  record->nPoint1 = l.Point1;
  record->nPoint2 = l.Point2;
  record->dx1 = l.DX1;
  record->dy1 = l.DY1;
  record->dx2 = l.DX2;
  record->dy2 = l.DY2;
  record->Owner = nullptr;
  return true;
}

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
  // Refused before a slot is taken, so a null block neither appends a point nor wipes an existing
  // one.
  if (!block) return -1;
  const int32_t index = ConnEditSlot(Points, number);
  TConnEditHelperPoint& p = Points[static_cast<size_t>(index)];
  p.Block = block;
  p.VarName = varName;
  p.X = position.x;
  p.Y = position.y;
  SetConnEditLabel(p, labelDX, labelDY, descriptionFlags);
  const TVar* variable = block->FindVarByName(varName);
  // A variable the block does not have counts as no source, and MakePoints then marks the end as
  // an input unless it makes bus port ends.
  p.Source = variable && !IsInputLetter(variable->DirLetter) ? 1 : 0;
  return index;
}

int32_t TConnEditHelper::SetBusPoint(int32_t number, TConnection* bus, TPoint position,
                                     int32_t labelDX, int32_t labelDY, int32_t descriptionFlags,
                                     bool output, const std::string& channel) {
  if (!bus || bus->GetKind() != cnkBus) return -1;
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
  // The ends are not checked, so a line may be set before its points exist. As the slot starts
  // from defaults, this also turns a former Bezier line into a straight one.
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
      // Ends made for bus ports carry no direction: cpfInput is left out whatever Source says.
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

// An empty description passes, since there is no line to fail; an end of -1 does not.
bool TConnEditHelper::IsValid() const {
  const auto inside = [this](int32_t i) { return i >= 0 && i < static_cast<int32_t>(Points.size()); };
  for (const TConnEditHelperLine& l : Lines)
    if (!inside(l.Point1) || !inside(l.Point2)) return false;
  return true;
}

void TConnEditHelper::BlockDeleted(TBlock* block) {
  for (TConnEditHelperPoint& p : Points)
    if (p.Block == block) {
      // Dropping the pointer prevents later use of a destroyed block. The point stays in the list,
      // so no line needs renumbering.
      p.Block = nullptr;
      p.VarName.clear();
      p.Source = 0;
    }
}

void TConnEditHelper::ConnDeleted(TConnection* connection) {
  for (TConnEditHelperPoint& p : Points)
    if (p.Bus == connection) {
      p.Bus = nullptr;
      p.VarName.clear();
      p.Source = 0;
    }
}
