// The end of a connection at a block variable: binding its names to the
// block and the variable, its position relative to the block, the checks of
// its direction and type, the transfer entries it adds and the model
// queries it passes to its block.

#include <algorithm>
#include <cmath>
#include <cstring>

#include <QFontMetrics>
#include <QGuiApplication>

#include "connections/conn_end_points.h"
#include "connections/line_geometry.h"
#include "connections/data_transfer.h"
#include "connections/transfer_index.h"
#include "connections/end_point_labels.h"
#include "connections/framed_end_position.h"
#include "connections/plain_connection.h"
#include "connections/port_transfers.h"
#include "foundation/string_pairs.h"
#include "foundation/text_file_stack.h"
#include "model_api/zpx_call_modes.h"
#include "model_api/zpx_conn_records.h"
#include "scheme/block.h"
#include "scheme/input_block.h"
#include "scheme/macro_block.h"
#include "scheme/model_call_gate.h"
#include "scheme/output_block.h"
#include "variables/array_var.h"
#include "variables/direction_letters.h"
#include "variables/struct_var.h"
#include "variables/var.h"
#include "variables/var_paths.h"

namespace {

// Variables that carry nothing (a structure without fields) take part in
// no transfer.
bool VarTakesNoData(const TVar* variable) { return !variable || variable->IsEmptyStruct(); }

// The element letter of a matrix, 0 for anything else.
char MatrixElementLetter(const TVar* variable) {
  // The letter test must come before the cast, since only 'M' variables are array variables. A
  // matrix of matrices answers 'M', not the innermost letter.
  if (!variable || variable->TypeLetter() != 'M') return 0;
  const TVar* element = static_cast<const TArrayVar*>(variable)->Element;
  return element ? element->TypeLetter() : 0;
}

// The bracketed index of a variable path: from the first '[' or '(' up to
// and including the next ']' or ')'; empty without one.
std::string PathIndexText(const std::string& path) {
  // "a[2].b" gives "[2]"; "a[2" gives an empty string.
  std::string part;
  if (!IndexPartOf(path, part)) return std::string();
  // An index left open runs to the end of the path: not one here.
  return part.back() == ']' || part.back() == ')' ? part : std::string();
}

// Whether the notify variable can serve as the flag of the point's
// variable: a signal or logical, or a matrix of them.
bool NotifyVarFits(const TVar* notify) {
  if (!notify) return false;
  char letter = notify->TypeLetter();
  if (letter == 'M') letter = MatrixElementLetter(notify);
  return letter == 'S' || letter == 'L';
}

}  // namespace

// The first number of the path is the variable's index in its block, which also selects the
// matching port block of a subsystem. It is -1 while nothing is bound.
int32_t TConnBlockPoint::VarIndex() const {
  return VarConnector.Target && VarConnector.Path() && VarConnector.PathLength > 0
             ? VarConnector.Path()[0]
             : -1;
}

// Resolves the stored names into live pointers: first the block, then its variable, then the label
// text, and last the notify variable. It can be called again at any time, for example after a
// rename. The result is true when the label changed or when the block or variable was not found.
// `connection` and `registerWith` may be null, which skips label placement and registration.
bool TConnBlockPoint::Attach(TMacroBlock* subsystem, int32_t connRuntimeId,
                             TPlainConnection* connection, int32_t index,
                             TPlainConnection* registerWith) {
  // The variable's connector is reset by binding it below.
  ResetNotifyConnector();
  ConnId = connRuntimeId;
  Subsystem = subsystem;
  Block = subsystem ? subsystem->FindBlockByName(BlockName) : nullptr;
  // A null subsystem ends up here too. The names and the position are kept, so a later call can
  // still bind the point once the block exists.
  if (!Block) {
    VarConnector.Reset();
    ClearLabelText();
    VarTypeText.clear();
    return true;
  }
  // Converts a scheme position into one relative to the block: with the block at X 100, a stored
  // 130 becomes 30. Clearing the flag matters, as the next call would otherwise subtract the
  // block's position again.
  if (Flags & cpfAbsolutePos) {
    X -= Block->X;
    Y -= Block->Y;
    Flags &= ~static_cast<uint32_t>(cpfAbsolutePos);
  }
  Block->BindVarConnector(VarName, VarConnector);
  bool changed;
  if (VarConnector.Target) {
    VarTypeText = VarConnector.Target->TypeText();
    // Without a remark shown the label is the variable's name: no text is
    // converted for it, and with no override before nothing changes.
    const std::string remark = Block->ConnectorRemarkText(VarConnector);
    // An empty remark reports a change only if an override was there to remove.
    if (!remark.empty())
      changed = SetLabelText(false, QString::fromStdString(remark));
    else
      changed = LabelOverride && SetLabelText(true, QString());
  } else {
    ClearLabelText();
    VarTypeText.clear();
    changed = true;
  }
  // Placement waits until the label text is settled. Without a connection the flag stays set, and
  // a later call that has one does the placing.
  if (connection && (Flags & cpfLabelPending)) {
    AutoPlaceLabel(connection, index);
    Flags &= ~static_cast<uint32_t>(cpfLabelPending);
  }
  // The block's list receives a pointer to this point, even when the variable was not found.
  // Callers that attach again pass null here to avoid a second entry.
  if (registerWith) Block->AddConnListEntry(registerWith, IsInput(), this);
  if (VarConnector.Target) BindNotifyConnector();
  return changed;
}

// Drops the live pointers but keeps the names and the position, which is all Attach needs to bind
// the point again.
void TConnBlockPoint::Detach() {
  VarConnector.Reset();
  ResetNotifyConnector();
  Block = nullptr;
  ClearLabelText();
}

// Created on first use, so a point without a notify variable or watchers carries just an empty
// pointer.
TConnBlockPoint::TSidePart& TConnBlockPoint::Side() {
  if (!side_) side_ = std::make_unique<TSidePart>();
  return *side_;
}

TVarConnector& TConnBlockPoint::EnsureNotifyConnector() {
  TSidePart& side = Side();
  if (!side.Notify) side.Notify = std::make_unique<TVarConnector>();
  return *side.Notify;
}

TLinkDoubleCompare& TConnBlockPoint::EnsureWatchers() { return Side().Watchers; }

// Binds to a block already at hand instead of looking it up by name. Unlike Attach it leaves
// BlockName, the position and the label's place alone and does not register the point with the
// block.
void TConnBlockPoint::BindToBlock(TBlock* block) {
  VarConnector.Reset();
  ResetNotifyConnector();
  Block = block;
  ClearLabelText();
  if (!Block) return;
  Block->BindVarConnector(VarName, VarConnector);
  if (VarConnector.Target)
    VarTypeText = VarConnector.Target->TypeText();
  else
    VarTypeText.clear();
  if (VarConnector.Target) BindNotifyConnector();
}

// Needs a non-null Block; both callers test for it first. The block names the variable that
// signals changes of this one, and without such a variable no connector is created.
void TConnBlockPoint::BindNotifyConnector() {
  TVar* notify = nullptr;
  const char* notifyName = Block->ControlVarFor(VarName, &notify);
  if (notifyName && notify) {
    std::string path = notifyName;
    // A matrix of signals has one signal per element, so the point takes the one with its own
    // index: for "x[2]" and notify name "n" the path becomes "n[2]". A logical matrix is bound
    // whole.
    if (MatrixElementLetter(notify) == 'S') path += PathIndexText(VarName);
    Block->BindVarConnector(path, EnsureNotifyConnector());
  }
}

void TConnBlockPoint::RecompileTarget() {
  if (Block) Block->CompileConnections();
}

// Answers for a structure itself; a matrix of structures gives an empty string.
std::string TConnBlockPoint::GetStructTypeName() const {
  const TVar* v = VarConnector.Target;
  return v && v->TypeLetter() == '{' ? v->StructTypeName() : std::string();
}

// Sets or clears the point's link error. Without a bound variable or a known type text nothing can
// be judged, and the earlier state stays.
void TConnBlockPoint::CheckLinkType(const std::string& sourceType, bool isSource) {
  const TVar* v = VarConnector.Target;
  if (!v) return;
  // Three mismatches count: an output point used as the receiving end, a point that is not an
  // input on a variable that is not an output, and an input point on a variable that is not an
  // input. Any of them is an error even when the types agree.
  const bool wrongDirection = (IsOutput() && !isSource) ||
                              (!IsOutputLetter(v->DirLetter) && !IsInput()) ||
                              (IsInput() && !IsInputLetter(v->DirLetter));
  bool error;
  if (wrongDirection) {
    error = true;
  } else if (!VarTypeText.empty()) {
    // Equal type texts fit under every rule, the common case of a link;
    // the rules are asked for the others.
    error = sourceType != VarTypeText.Get() && LinkTypesClash(sourceType, VarTypeText, isSource);
  } else {
    return;
  }
  SetLinkError(error);
}

TPoint TConnBlockEndPoint::GetPosition(bool applyDisplacement) const {
  return BlockRelativePosition(Block, X, Y, applyDisplacement);
}

TPoint TConnBlockEndPoint::GetOffsetPosition(int32_t dx, int32_t dy) const {
  const TPoint p = GetPosition(false);
  return TPoint{p.x + dx, p.y + dy};
}

void TConnBlockEndPoint::SetPosition(int32_t x, int32_t y) {
  // The stored pair is relative to the block from here on. Were the flag left set, the next Attach
  // would subtract the block's position from it once more.
  Flags &= ~static_cast<uint32_t>(cpfAbsolutePos);
  StoreBlockRelativePosition(Block, x, y, X, Y);
}

namespace {

// Whether p lies on one of the sides named by a side code (2 left, 4
// right, 8 top, 0x10 bottom) of the block's frame moved by `offset`,
// tolerance 1.
bool OnFrameSides(TBlock* block, TPoint p, int32_t sideCode, TPoint offset) {
  // Masking out bit 1 leaves the four side bits. A side code of 1 means inside the frame and so
  // never matches a side.
  return (block->PointSidesAt(p, 1, offset) & sideCode & ~1) != 0;
}

}  // namespace

TPoint BlockRelativePosition(TBlock* block, int32_t x, int32_t y, bool applyDisplacement) {
  if (!block) return TPoint{x, y};
  return block->GetDisplacedPos(TPoint{x, y}, applyDisplacement, true, 1.0);
}

// Subtracts the place where the block puts its own (0, 0), without any drag displacement. With
// that origin at (100, 50), the point (130, 70) is stored as (30, 20). Without a block the stored
// values stay as they are.
void StoreBlockRelativePosition(TBlock* block, int32_t x, int32_t y, int32_t& storedX,
                                int32_t& storedY) {
  if (!block) return;
  const TPoint origin = block->GetDisplacedPos(TPoint{0, 0}, false, true, 1.0);
  storedX = x - origin.x;
  storedY = y - origin.y;
}

// Works out where the end is drawn during a drag by (dx, dy) and writes it to Current; this
// function does not store a new relative position. The result depends on which of block and
// connection is selected, and tells the caller whether the drag shifts this end.
bool UpdateFramedEndPosition(TConnPoint& point, TBlock* block, int32_t sideCode,
                             TPlainConnection* connection, int32_t dx, int32_t dy) {
  if (!block || !connection) {
    point.Current = TPoint();
    return false;
  }
  const bool moved = dx != 0 || dy != 0;
  const bool connectionSelected = connection->Selected == 1;
  const bool blockSelected = block->Selected == 1;
  if (connectionSelected == blockSelected || sideCode == 1) {
    // Both move together, neither moves, or the point lies inside the
    // frame and moves rigidly with its block.
    point.Current = blockSelected ? point.GetOffsetPosition(dx, dy) : point.GetOffsetPosition(0, 0);
    // With neither selected the offset was zero and the end counts as unmoved.
    return blockSelected && moved;
  }
  // A point on the frame slides along its side while the block or the rest
  // of the connection is dragged.
  if (connectionSelected) {
    // The connection is dragged and the block stays: the end follows the drag, but a place off its
    // side is pulled back to the nearest point of the resting frame.
    const TPoint r = point.GetOffsetPosition(dx, dy);
    point.Current = OnFrameSides(block, r, sideCode, TPoint{0, 0})
                        ? r
                        : block->NearestFramePoint(r, sideCode, TPoint{0, 0});
    return moved;
  }
  // The block is dragged and the connection stays: the end keeps its place as long as the moved
  // frame still passes through it. For an end on the left side at y 20 and a frame from y 0 to 40,
  // dragging the block down by 10 gives 10 to 50, so the end does not move.
  const TPoint offset{dx, dy};
  const TPoint r = point.GetOffsetPosition(0, 0);
  if (OnFrameSides(block, r, sideCode, offset)) {
    point.Current = r;
    return false;
  }
  point.Current = block->NearestFramePoint(r, sideCode, offset);
  return moved;
}

bool TConnBlockPoint::UpdatePosition(TPlainConnection* connection, int32_t dx, int32_t dy) {
  return UpdateFramedEndPosition(*this, Block, SideCode, connection, dx, dy);
}

bool TConnBlockPoint::ApplyBlockRenames(TBlock* block, const TStringPairs* renames, int32_t index,
                                        TPlainConnection* connection) {
  if (!block) return false;
  bool changed = false;
  if (BlockName != block->NameUtf8()) {
    SetBlockName(block->NameUtf8());
    changed = true;
  }
  if (renames) {
    // Only the leading variable name is looked up, as renames concern whole variables. With "a"
    // renamed to "c", "a.b[2]" becomes "c.b[2]".
    const size_t cut = VarName.find_first_of(".[(");
    const std::string head = VarName.substr(0, cut);
    const int32_t at = renames->IndexOfKey(head);
    if (at >= 0) {
      const std::string rest = cut == std::string::npos ? std::string() : VarName.substr(cut);
      VarName = renames->ValueList[at].toStdString() + rest;
      changed = true;
    }
  }
  // Runs even when no name changed, and needs BlockName updated beforehand because Attach searches
  // by it. The last argument is null, so the block's connection list gets no second entry.
  if (Attach(block->Parent, ConnId, connection, index, nullptr)) changed = true;
  return changed;
}

// Adjusts the stored relative position after the block's frame changed. For looks 1 and 2 an end
// on an edge stays on that edge; for other looks the position scales with the frame.
void TConnBlockPoint::BlockResized(const TERect& oldFrame, const TERect& newFrame, int32_t dx,
                                   int32_t dy) {
  const int32_t look = Block ? Block->GetLookKind() : 0;
  if (look == 1 || look == 2) {
    const TPoint p{X, Y};
    const TPoint shifted{X - dx, Y - dy};
    const int32_t oldEdges = oldFrame.HitEdges(p, 1);
    // An end that was not on the old frame keeps its relative position.
    if (oldEdges == 0) return;
    const int32_t newEdges = newFrame.HitEdges(shifted, 1);
    TPoint result = shifted;
    // A shifted end that still lies on the same edges is kept as it is. Otherwise it is snapped to
    // the edges it lay on before, not to those it happens to touch now.
    if (oldEdges != newEdges) result = newFrame.SnapToEdge(shifted, oldEdges, 0);
    X = result.x;
    Y = result.y;
    return;
  }
  // Positive coordinates scale with the right or bottom side, the others with the left or top. If
  // Right goes from 50 to 75, X 20 becomes 30, and X 15 gives 22.5, cut to 22. An old side at 0
  // gives factor 1 instead of a division by zero.
  auto factor = [](int32_t far, int32_t farOld, int32_t near, int32_t nearOld, int32_t value) {
    const double numerator = value > 0 ? far : near;
    const double denominator = value > 0 ? farOld : nearOld;
    return denominator == 0 ? 1.0 : numerator / denominator;
  };
  X = static_cast<int32_t>(std::trunc(
      X * factor(newFrame.Right(), oldFrame.Right(), newFrame.Left, oldFrame.Left, X)));
  Y = static_cast<int32_t>(std::trunc(
      Y * factor(newFrame.Bottom(), oldFrame.Bottom(), newFrame.Top, oldFrame.Top, Y)));
}

// Fills in the sending half of a transfer. A point that is no output, is unbound, has a link error
// or carries no data leaves `source` untouched.
void TConnBlockPoint::DescribeSource(TTransferSource& source) {
  TVar* v = VarConnector.Target;
  if (!IsOutput() || !Block || !v || (Flags & cpfLinkError) || VarTakesNoData(v)) return;
  source.SourceConnector = &VarConnector;
  source.DataArea = Block->VarValues();
  source.VarStruct = Block->VarStruct;
  source.VarStructType = Block->VarStruct ? Block->VarStruct->TypeLetter() : 0;
  source.SourceType = v->TypeLetter();
  source.FlagAddress = nullptr;
  TVarConnector* const notifyConnector = NotifyConnector();
  TVar* notify = notifyConnector ? notifyConnector->Target : nullptr;
  // A flag address can be worked out ahead only for a fixed path. A matrix of signals gets none,
  // and its notify variable still goes to DescribeTransferIndex below.
  if (notify && notifyConnector->Mode == VarPathFixed &&
      (notify->TypeLetter() != 'M' || MatrixElementLetter(notify) == 'L')) {
    source.FlagAddress = Block->ConnectorValueAddress(*notifyConnector, false);
    source.FlagType = notify->TypeLetter();
    source.FlagElementType = MatrixElementLetter(notify);
  }
  DescribeTransferIndex(source, Block, VarConnector, VarName, notify);
  source.SetPlainCopyInfo(v);
  // For a path that is not fixed the address stays null, and the connector stored above remains
  // the way to reach the value.
  source.SourceAddress =
      VarConnector.Mode == VarPathFixed ? Block->ConnectorValueAddress(VarConnector, false) : nullptr;
}

// Adds the receiving half of a transfer. With `fill` false the same entries are added with null
// addresses, so counting and filling take the same branches. Keep it that way: a condition that
// lets `fill` decide whether an entry is added would make the two passes disagree.
void TConnBlockPoint::AddTransfers(TDataTransferBlock& item, TTransferCounters& counters,
                                   bool fill) {
  TVar* v = VarConnector.Target;
  if (!IsInput() || !Block || !v || (Flags & cpfLinkError) || VarTakesNoData(v)) return;
  const bool watched = HasWatchers();
  item.AddDestBlock(counters, fill, Block);
  if (watched) counters.Watched = true;
  TVarConnector* const notifyConnector = NotifyConnector();
  TVar* notify = notifyConnector ? notifyConnector->Target : nullptr;
  // A single signal at a fixed path needs just its address as a flag. Logicals, matrices and paths
  // that are not fixed go through a connector copy.
  if (notify && NotifyVarFits(notify)) {
    if (notifyConnector->Mode == VarPathFixed && notify->TypeLetter() == 'S')
      item.AddFlag(counters, fill,
                   fill ? Block->ConnectorValueAddress(*notifyConnector, true) : nullptr);
    else
      item.AddConnectorCopy(counters, fill, notifyConnector, Block->VarStruct, Block->VarValues(),
                            nullptr);
  }
  // For such a variable of a model block, the start of the block's value area itself is entered as
  // a flag.
  if (v->RunMark == 1 && Block->GetKind() == bkModel)
    item.AddFlag(counters, fill, Block->VarValues());
  // A direct entry takes an address and nothing else, so it needs equal type letters, a plain copy
  // at the source and no watchers. Double to double can go direct; int to double takes a typed
  // entry.
  const bool direct = !watched && v->TypeLetter() == item.Source.SourceType &&
                      item.Source.HasPlainCopy();
  if (VarConnector.Mode == VarPathFixed) {
    void* address = fill ? Block->ConnectorValueAddress(VarConnector, true) : nullptr;
    if (direct)
      item.AddDirect(counters, fill, address);
    else
      item.AddTyped(counters, fill, v, address, watched ? Watchers() : nullptr);
  } else {
    item.AddConnectorCopy(counters, fill, &VarConnector, Block->VarStruct, Block->VarValues(),
                          watched ? Watchers() : nullptr);
  }
  // A value reaching a subsystem or an output block also has to cross the subsystem boundary, so
  // the port's entries come after the point's own.
  if (Block->GetKind() == bkSubsystem)
    AddSubsystemInputPortTransfers(item, counters, fill);
  else if (Block->GetKind() == bkOutput)
    AddOutputPortTransfers(item, counters, fill);
}

// Carries a value arriving at a subsystem on to the input block inside it. The variable's index
// doubles as the port's index; if no input block with a variable is found there, nothing is added.
void TConnBlockPoint::AddSubsystemInputPortTransfers(TDataTransferBlock& item,
                                                     TTransferCounters& counters, bool fill) {
  auto* subsystem = static_cast<TMacroBlock*>(Block);
  const int32_t index = VarIndex();
  TBlock* port = subsystem->GetPortBlock(index);
  auto* input = port && port->GetKind() == bkInput ? dynamic_cast<TInputBlock*>(port) : nullptr;
  TVar* portVar = input ? input->PortVar() : nullptr;
  if (!portVar) return;
  // A path longer than 1 names a part, such as a field. The copy reads the subsystem's own cell,
  // so it must come after the entry that writes the part there.
  if (VarConnector.PathLength > 1) {
    // A part of the variable arrives: the whole variable goes on.
    item.AddPortStructCopy(counters, fill, subsystem->VarByIndex(index),
                           fill ? subsystem->VarCellAddress(index, nullptr) : nullptr, portVar,
                           fill ? input->VarCellAddress(0, nullptr) : nullptr);
  } else if (!HasWatchers() && portVar->TypeLetter() == item.Source.SourceType &&
             item.Source.HasPlainCopy()) {
    // The port is fed from the original source, not from the subsystem's cell.
    item.AddDirect(counters, fill, fill ? input->VarCellAddress(0, nullptr) : nullptr);
  } else {
    item.AddTyped(counters, fill, portVar, fill ? input->VarCellAddress(0, nullptr) : nullptr,
                  nullptr);
  }
  // Whatever hangs on the input block's own connections follows next. Its transfers are built in
  // the filling pass alone; the counting pass just notes the entry.
  item.AddFollowOn(counters, fill, fill ? BuildInputPortTransfers(input) : nullptr);
}

// The outward counterpart: a value reaching an output block goes on to the mirror variable of the
// enclosing subsystem, then to the connections outside. Without a mirror that carries data,
// neither step is added.
void TConnBlockPoint::AddOutputPortTransfers(TDataTransferBlock& item,
                                             TTransferCounters& counters, bool fill) {
  auto* output = dynamic_cast<TOutputBlock*>(Block);
  TMacroBlock* subsystem = output ? output->Parent : nullptr;
  TVar* mirror = output ? output->ParentConnector.Target : nullptr;
  if (!subsystem || !mirror || VarTakesNoData(mirror)) return;
  void* mirrorAddress =
      fill ? subsystem->ConnectorValueAddress(output->ParentConnector, true) : nullptr;
  // When just a part was written, the whole port variable is copied outwards from the output
  // block's cell.
  if (VarConnector.PathLength > 1) {
    item.AddPortStructCopy(counters, fill, output->PortVar(),
                           fill ? output->VarCellAddress(0, nullptr) : nullptr, mirror,
                           mirrorAddress);
  } else if (!HasWatchers() && mirror->TypeLetter() == item.Source.SourceType &&
             item.Source.HasPlainCopy()) {
    item.AddDirect(counters, fill, mirrorAddress);
  } else {
    item.AddTyped(counters, fill, mirror, mirrorAddress, nullptr);
  }
  item.AddFollowOn(counters, fill, fill ? BuildPortTransfers(output) : nullptr);
}

namespace {

// The point's part of the query record, then the model call (one of the
// block's connection questions).
bool AskBlockPointModel(TConnBlockPoint& point, ZPX_CONNSETUPDATA& record,
                        int32_t (TBlock::*ask)(void* setupRecord), std::u16string& wideName) {
  // A block without a model to ask answers nothing: the name's wide copy
  // is not made for it (links compile once per block end while a scheme
  // loads).
  if (!point.Block->CanCallModel()) return false;
  // Callers must have checked point.Block. An unbound variable is reported as type 0 and index -1,
  // so the model can still be asked about it.
  record.Output = point.IsOutput() ? 1 : 0;
  record.VarNameA = point.VarName.c_str();
  // The wide text lives in the caller's string, so the pointer in the record holds through the
  // call.
  wideName = QString::fromStdString(point.VarName).toStdU16String();
  record.VarNameW = wideName.c_str();
  record.VarType =
      point.VarConnector.Target ? static_cast<uint8_t>(point.VarConnector.Target->TypeLetter()) : 0;
  record.VarNum = point.VarIndex();
  const int32_t answer = (point.Block->*ask)(&record);
  record.VarNameW = nullptr;  // the text lives only for the call
  return answer != 0;
}

}  // namespace

// True means that the model answered, not that it found an error. An error shows in record.Error,
// and then `report` receives the block; otherwise `report` keeps its earlier value.
bool TConnBlockPoint::AskConnCheckError(ZPX_CONNSETUPDATA& record, TBlock** report) {
  // Asked for every end whenever links compile: an end without a model to
  // ask makes no name text.
  if (!Block || !report || !Block->CanCallModel()) return false;
  std::u16string wideName;
  if (!AskBlockPointModel(*this, record, &TBlock::CallConnCheckError, wideName)) return false;
  if (record.Error) *report = Block;
  return true;
}

// Unlike the error check, this accepts a null `report`: the answer still counts and no block is
// named. The block is reported only if the model asked for additional drawing.
bool TConnBlockPoint::AskAltAppearance(ZPX_CONNSETUPDATA& record, TBlock** report) {
  if (!Block) return false;
  std::u16string wideName;
  if (!AskBlockPointModel(*this, record, &TBlock::CallAskAltConnAppearance, wideName)) return false;
  if (record.AdditionalDraw && report) *report = Block;
  return true;
}

void TConnBlockPoint::MeasureLabel(int32_t& width, int32_t& height) const {
  MeasureEndLabel(*this, Subsystem, width, height);
}

void TConnBlockPoint::AutoPlaceLabel(TPlainConnection*, int32_t) {
  PlaceEndLabelBesideBlock(*this, Subsystem, Block, true);
}
