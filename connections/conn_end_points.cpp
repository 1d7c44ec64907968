/*
 * Keeps the stored side of a connection's ends: names, direction, label and saved forms, for ends
 * at a block variable, a bus channel and a bus port. An end carries its target's name or id
 * whether or not it is bound, so cloning, saving and direction queries work from that alone, while
 * the target pointer decides status and missing-block errors. Descriptions pass through one shared
 * filler, to which each kind gives its own type code and its own test of being bound. Bus channel
 * ends also keep a count of themselves and note each change that can affect which bus they refer
 * to.
 */
#include "connections/conn_end_points.h"

#include "connections/plain_connection.h"
#include "foundation/base_io.h"
#include "foundation/binary_values.h"
#include "foundation/block_names.h"
#include "foundation/message_services.h"
#include "foundation/text_file_stack.h"
#include "foundation/text_keywords.h"
#include "foundation/text_line_writers.h"
#include "model_api/record_reach.h"
#include "model_api/zpx_conn_records.h"
#include "scheme/block.h"
#include "scheme/bus_end_stamp.h"
#include "scheme/macro_block.h"
#include "variables/var.h"

namespace {

// Direction answer of a point for one of its targets: 1 output, 2 input.
int32_t EndPointDirection(const TConnVarPoint& point) { return point.IsInput() ? 2 : 1; }

// The copy a clone takes of a variable point's fields.
void CopyEndPointFields(const TConnVarPoint& from, TConnVarPoint& to) {
  // Only stored fields are copied, not the binding, so a clone starts without a target.
  to.X = from.X;
  to.Y = from.Y;
  // The drawn mark belongs to the original alone; all other flags carry over.
  to.Flags = from.Flags & ~static_cast<uint32_t>(cpfDrawnMark);
  to.VarName = from.VarName;
  to.LabelDX = from.LabelDX;
  to.LabelDY = from.LabelDY;
  // The override is owned through a unique pointer, so the clone gets its own string.
  if (from.LabelOverride) to.LabelOverride = std::make_unique<QString>(*from.LabelOverride);
}

// The common part of the description of an end point.
void FillEndPointDescription(TConnVarPoint& point, ZPX_POINTDESCRIPTION& record,
                             TPlainConnection* connection, int32_t index, int32_t pointType,
                             const char* objectName, void* block, void* bus, bool bound) {
  // The qualified call runs the base version without virtual dispatch; a plain call would come
  // back here through the override.
  point.TConnInternalPoint::FillDescription(record, connection, index);
  // The caller states its record size in servSize, and fields beyond that size must not be
  // written.
  if (!ServStructHasField(record.servSize, offsetof(ZPX_POINTDESCRIPTION, PointNum), 4)) return;
  record.PointType = pointType;
  record.Source = point.IsOutput() ? 1 : 0;
  // Being unbound wins over a link error: an unbound end with cpfLinkError set gives 1, a bound
  // one gives 2, and a bound one without the flag gives 0.
  record.Status = !bound ? 1 : ((point.Flags & cpfLinkError) ? 2 : 0);
  record.ObjectNameA = objectName;
  // The record borrows the string's buffer, so it holds good only while the point lives and its
  // name is unchanged.
  record.VarNameA = point.VarName.c_str();
  record.Block = block;
  record.Bus = bus;
  if (!ServStructHasField(record.servSize, offsetof(ZPX_POINTDESCRIPTION, NameDY), 4)) return;
  record.Flags = point.GetDescriptionFlags();
  record.NameDX = point.LabelDX;
  record.NameDY = point.LabelDY;
}

}  // namespace

std::string EndPointLoadError(const char* key, const char16_t* defaultText,
                              std::initializer_list<std::pair<const char*, std::string>> values) {
  std::string text = MessageServices()->Text("LoadErrors", key, 0, defaultText);
  // Values go in one after another, each search running over the text with the earlier values
  // already in it, so the order of the list matters. A placeholder that the text lacks is skipped.
  for (const auto& [placeholder, value] : values) {
    const std::string k = placeholder;
    const size_t at = text.find(k);
    if (at != std::string::npos) text.replace(at, k.size(), value);
  }
  return text;
}

// --- End on a block ---

TConnBlockEndPoint::TConnBlockEndPoint(int32_t x, int32_t y, const std::string& blockName,
                                       const std::string& varName)
    : BlockName(blockName) {
  X = x;
  Y = y;
  VarName = varName;
}

void TConnBlockEndPoint::CopyFieldsTo(TConnBlockEndPoint& copy) const {
  CopyEndPointFields(*this, copy);
  // The owner is not copied, so naming a fresh clone notifies no connection.
  copy.SetBlockName(BlockName);
}

void TConnBlockEndPoint::SetBlockName(const TSharedUtf8& name) {
  // An unchanged name returns early and leaves the owning connection undisturbed.
  if (BlockName.value_ == name) return;
  BlockName.value_ = name;
  if (owner_) owner_->NoteEndNamesChanged();
}

bool TConnBlockEndPoint::IsTargetSelected() const { return Block && Block->Selected == 1; }

bool TConnBlockEndPoint::SaveText(TBaseIO* io, int32_t indentation, int32_t number,
                                  TMacroBlock*) {
  return IOWriteIndentedLine(io,
                             "id " + std::to_string(number) + " block " +
                                 EscapeTextValue(BlockName, true) + " " + AttributesText(),
                             indentation);
}

bool TConnBlockEndPoint::Check(TTextFileStack* errors, TPlainConnection* connection,
                               int32_t index, const std::string& prefix) {
  // The label is placed even when no block is bound. The signs of the old offsets keep its side:
  // LabelDX -12 and LabelDY 5 ask for left true and up false.
  if (!(Flags & cpfLabelExplicit)) PlaceLabel(LabelDX < 0, LabelDY < 0, connection, index, false);
  if (Block) return true;
  if (errors)
    errors->AddError(EndPointLoadError("BlockNotFound",
                                       u"%PREFIX: блок \"%NAME\" отсутствует в подсистеме",
                                       {{"%PREFIX", prefix}, {"%NAME", BlockName}}));
  return false;
}

bool TConnBlockEndPoint::SaveTargetBin(TBaseIO* io) { return IOWriteUtf8(io, BlockName); }

// --- Block variable ---

int32_t TConnBlockPoint::BlockLinkDirection(const std::string& blockName) const {
  return BlockName == blockName ? EndPointDirection(*this) : 0;
}

void TConnBlockPoint::FillDescription(ZPX_POINTDESCRIPTION& record, TPlainConnection* connection,
                                      int32_t index) {
  // Bound here means that the variable was found, not just the block: with a block but no
  // variable, Status is 1 while the Block field is still filled.
  FillEndPointDescription(*this, record, connection, index, 2, BlockName.c_str(), Block, nullptr,
                          VarConnector.Target != nullptr);
  if (!ServStructHasField(record.servSize, offsetof(ZPX_POINTDESCRIPTION, VarNum), 4)) return;
  record.VarType = VarConnector.Target ? static_cast<uint8_t>(VarConnector.Target->TypeLetter()) : 0;
  record.VarNum = VarIndex();
}

// --- Bus channel ---

TConnBusPoint::TConnBusPoint() {
  // Every constructor counts the end in and the destructor counts it out, which is why copying is
  // deleted and Clone goes through the default constructor.
  CountBusEnd(1);
  NoteBusEndChange();
}

TConnBusPoint::TConnBusPoint(int32_t x, int32_t y, int32_t busId, const std::string& channel)
    : busId_(busId) {
  CountBusEnd(1);
  NoteBusEndChange();
  X = x;
  Y = y;
  VarName = channel;
}

TConnBusPoint::~TConnBusPoint() {
  CountBusEnd(-1);
  NoteBusEndChange();
}

void TConnBusPoint::SetBusId(int32_t busId) {
  if (busId == busId_) return;
  // Only the id changes here; the Bus pointer stays as it was.
  busId_ = busId;
  NoteBusEndChange();
}

std::unique_ptr<TConnPoint> TConnBusPoint::Clone() const {
  auto copy = std::make_unique<TConnBusPoint>();
  CopyEndPointFields(*this, *copy);
  copy->busId_ = busId_;
  return copy;
}

int32_t TConnBusPoint::BusLinkDirection(int32_t busRuntimeId, const std::string* channel) const {
  if (busId_ != busRuntimeId) return 0;
  // A null channel matches any channel of the bus. Otherwise only the leading name counts: an end
  // at "Speed.x" answers for "Speed".
  if (channel && *channel != ChannelName()) return 0;
  return EndPointDirection(*this);
}

bool TConnBusPoint::IsTargetSelected() const { return Bus && Bus->Selected == 1; }

bool TConnBusPoint::SaveText(TBaseIO* io, int32_t indentation, int32_t number,
                             TMacroBlock* subsystem) {
  // Text form stores the bus by name, so an end still unbound looks its bus up by id first. The
  // binding found is kept in the end after saving.
  if (!Bus && subsystem) {
    if (TConnection* bus = subsystem->FindBusById(busId_)) {
      Bus = bus;
      Subsystem = subsystem;
    }
  }
  std::string busPart;
  if (Bus) busPart = "bus " + EscapeTextValue(Bus->BusName(), true);
  return IOWriteIndentedLine(io, "id " + std::to_string(number) + " " + busPart + " " + AttributesText(),
                             indentation);
}

void TConnBusPoint::FillDescription(ZPX_POINTDESCRIPTION& record, TPlainConnection* connection,
                                    int32_t index) {
  FillEndPointDescription(*this, record, connection, index, 4, "", nullptr, Bus, Bus != nullptr);
}

// Unlike the text form, the binary form stores the runtime id and needs no bound bus.
bool TConnBusPoint::SaveTargetBin(TBaseIO* io) { return IOWriteInt(io, busId_); }

// --- Bus port ---

std::string TConnBusBlockPoint::AttributesText() const {
  std::string text;
  // An end not bound yet keeps the port name it was given or read, even an
  // empty one or the block's own name: without it the end would reach the
  // subsystem's port no more once reopened, and would read back with no
  // port named. An end bound to a bus port block names that block, which
  // needs no port.
  const bool atSubsystem = Block ? Block->GetKind() == bkSubsystem : true;
  if (atSubsystem) text = "port " + EscapeTextValue(VarName, true) + " ";
  return text + "pos " + std::to_string(X) + " " + std::to_string(Y) + " " + LabelPlacementText();
}

void TConnBusBlockPoint::FillDescription(ZPX_POINTDESCRIPTION& record,
                                         TPlainConnection* connection, int32_t index) {
  // A bound block is enough here, even if a subsystem lacks the named port.
  FillEndPointDescription(*this, record, connection, index, 8, BlockName.c_str(), Block, nullptr,
                          Block != nullptr);
}
