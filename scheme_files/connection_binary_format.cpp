/*
 * Writes and reads the binary record of a plain connection or a bus as fields in one fixed order,
 * without tags, so a field added to a save must be added at the same place in the matching load.
 * The exported overloads choose the routine by the object's real type, and the bus routines run
 * the plain ones first, then add the name and channels. Loading fills the object as fields arrive,
 * so after a false return it holds a mix of new and earlier state. Points precede segments because
 * segments refer to them by index.
 */
#include "scheme_files/connection_binary_format.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "connections/bus.h"
#include "connections/conn_external_params.h"
#include "connections/conn_line.h"
#include "connections/conn_point.h"
#include "connections/conn_user_text.h"
#include "connections/plain_connection.h"
#include "foundation/base_io.h"
#include "foundation/binary_values.h"
#include "foundation/long_uid.h"
#include "scheme/block_storage_hooks.h"
#include "scheme/connection.h"
#include "scheme/load_parameters.h"
#include "scheme/macro_block.h"
#include "scheme/model_call_gate.h"
#include "scheme_files/connection_params_form.h"
#include "scheme_files/connection_shape_reader.h"
#include "scheme_files/var_binary_reader.h"
#include "variables/var.h"
#include "variables/var_factory.h"

namespace {

// Undo and redo restoring saved objects keep their ids.
constexpr int32_t kUndoRedoLoadContext = 9;

bool SavePlainBin(TPlainConnection& c, TBaseIO* io, bool substitute, bool absolute) {
  c.UnanchorLabel();
  if (!IOWriteInt(io, c.RuntimeId) || !IOWriteDWord(io, c.Id) || !LongUidSave(c.TransId, io) ||
      !IOWriteInt(io, c.LayerId) || !c.StoredStyle().Save(io) || !IOWriteDWord(io, c.Flags))
    return false;
  // A missing parameter set is written as a count of 0, which ReadConnectionParamsBin reads as an
  // empty set and LoadPlainBin turns back into null.
  if (c.ExtParams ? !c.ExtParams->SaveBin(io) : !IOWriteInt(io, 0)) return false;
  if (!IOWriteInt(io, c.PointCount())) return false;
  for (const auto& p : c.Points) {
    const int32_t kind = p->GetKind();
    // An unselected end becomes cpkInternal, x, y, 1, then its real kind and body; any other point
    // is its kind, its body and 0. The 1 or 0 is the byte LoadPlainBin reads as `extra`.
    if (substitute && kind != cpkInternal && !p->IsTargetSelected()) {
      const TPoint at = p->GetPosition(false);
      if (!IOWriteByte(io, cpkInternal) || !IOWriteInt(io, at.x) || !IOWriteInt(io, at.y) ||
          !IOWriteByte(io, 1))
        return false;
    }
    if (!IOWriteByte(io, static_cast<uint8_t>(kind)) || !p->SaveBin(io, absolute)) return false;
    // A substituted end has already written its 1 before the real point; a second marker here
    // would shift every field that follows.
    if (!(substitute && kind != cpkInternal && !p->IsTargetSelected()) && !IOWriteByte(io, 0))
      return false;
  }
  if (!IOWriteInt(io, c.SegmentCount())) return false;
  for (const auto& s : c.Segments)
    if (!IOWriteByte(io, s->GetKind()) || !s->SaveBin(io)) return false;
  if (!IOWriteInt(io, c.Classes.Count())) return false;
  for (int32_t i = 0; i < c.Classes.Count(); ++i)
    if (!IOWriteInt(io, c.Classes.At(i))) return false;
  if (!IOWriteBool(io, c.Label != nullptr)) return false;
  if (c.Label && (!IOWriteInt(io, c.Label->AnchorX) || !IOWriteInt(io, c.Label->AnchorY) ||
                  !IOWriteInt(io, c.Label->Alignment) || !IOWriteUtf8(io, c.Label->Text.GetUtf8())))
    return false;
  return IOWriteDWord(io, c.LinkStyleId);
}

bool LoadPlainBin(TPlainConnection& c, TBaseIO* io, bool uniqueIds,
                  std::vector<TConnPastedEnd>* pasted, const bool* wholeScheme, bool storedLayer) {
  const int32_t remembered = c.RuntimeId;
  c.ClearGeometry();
  int32_t runtimeId = 0;
  if (!IOReadInt(io, runtimeId)) return false;
  // A stored id equal to the one this object already held is kept, since the object itself is its
  // holder; with uniqueIds, a different one goes through MakeUniqueConnId.
  c.SetRuntimeId((uniqueIds && c.Parent && runtimeId != remembered)
                     ? c.Parent->MakeUniqueConnId(runtimeId)
                     : runtimeId);
  uint32_t id = c.Id;
  const bool idRead = IOReadDWord(io, id);
  // The setter runs before the result is tested, here and for several fields below, so a failed
  // read still stores what the local variable holds.
  c.SetId(id);
  if (!idRead) return false;
  {
    TLongUID transId;
    const bool read = LongUidLoad(transId, io);
    c.SetTransId(transId);
    if (!read) return false;
  }
  int32_t layerId = 0;
  if (!IOReadInt(io, layerId)) return false;
  // Without uniqueIds an unknown layer id stays as read; only loads into a subsystem with other
  // content fall back to the default layer.
  if (uniqueIds && !storedLayer && c.Parent && !c.Parent->FindLayerById(layerId))
    layerId = c.Parent->DefaultLayerId();
  c.SetLayerId(layerId);
  {
    TConnectionStyle style = c.Style;
    const bool read = style.Load(io);
    c.SetStyle(style);
    if (!read) return false;
  }
  uint32_t flags = c.Flags;
  if (!IOReadDWord(io, flags)) return false;
  c.SetFlags(flags);
  auto params = std::make_unique<TConnectionExternalParams>();
  const bool paramsRead = ReadConnectionParamsBin(*params, io);
  // Parameters read before a failure are still handed over, and an empty set is stored as null
  // rather than as an empty object.
  c.SetExtParams(params->Empty() ? nullptr : std::move(params));
  if (!paramsRead) return false;

  // A null wholeScheme leaves the ids just read in place. This must follow the id fields above,
  // because TakeNewIds replaces what they set. Without a gate the load counts as outside undo and
  // redo.
  if (wholeScheme && !*wholeScheme) {
    TModelCallGate* gate = ModelCallGate();
    if (!gate || gate->LoadContext() != kUndoRedoLoadContext) c.TakeNewIds();
  }

  // Counts come from outside: each point takes at least 10 bytes, each
  // segment 9, each class 4.
  auto fits = [io](int32_t count, int64_t each) {
    if (count < 0) return false;
    // A negative result is taken as an unknown length, so then only the sign of the count is
    // checked. The product is 64-bit: 2,000,000,000 points times 10 would not fit in 32 bits.
    const int64_t left = IOBytesLeft(io);
    return left < 0 || static_cast<int64_t>(count) * each <= left;
  };
  TConnectionShapeReader shape(io);
  int32_t pointCount = 0;
  // The 10 bytes are the smallest point, a free one: kind 1, x 4, y 4 and the marker 1. A longer
  // point simply fails later, when its own read runs out.
  if (!IOReadInt(io, pointCount) || !fits(pointCount, 10)) return false;
  for (int32_t i = 0; i < pointCount; ++i) {
    uint8_t kind = 0, extra = 0;
    if (!IOReadByte(io, kind)) return false;
    std::unique_ptr<TConnPoint> point = shape.ReadPoint(kind);
    if (!point) return false;
    c.AppendLoadedPoint(std::move(point));
    if (!IOReadByte(io, extra)) return false;
    if (extra == 0) continue;
    if (!IOReadByte(io, kind)) return false;
    std::unique_ptr<TConnPoint> real = shape.ReadPoint(kind);
    if (!real) return false;
    // The real end is read even when nobody collects it, because its bytes lie before the next
    // point. The entry refers to the connection by address and to the free point by its index, so
    // both must stay put until the list is used.
    if (pasted) pasted->push_back(TConnPastedEnd{&c, i, std::move(real)});
  }
  int32_t segmentCount = 0;
  if (!IOReadInt(io, segmentCount) || !fits(segmentCount, 9)) return false;
  for (int32_t i = 0; i < segmentCount; ++i) {
    uint8_t kind = 0;
    if (!IOReadByte(io, kind)) return false;
    std::unique_ptr<TConnLine> segment = shape.ReadSegment(kind);
    if (!segment) return false;
    // Drawing and hit tests index the points by these ends.
    if (segment->First < 0 || segment->First >= pointCount || segment->Second < 0 ||
        segment->Second >= pointCount)
      return false;
    c.AppendLoadedSegment(std::move(segment));
  }
  // Counted once all segments are in; a failure in the loop returns before this call.
  c.CountSegmentEnds();
  int32_t classCount = 0;
  if (!IOReadInt(io, classCount) || !fits(classCount, 4)) return false;
  TObjectClassList classes;
  for (int32_t i = 0; i < classCount; ++i) {
    int32_t index = 0;
    // The classes read before the failure are still installed. A count refused above leaves the
    // connection's earlier classes alone.
    if (!IOReadInt(io, index)) {
      c.SetClasses(std::move(classes));
      return false;
    }
    classes.Add(index, false);
  }
  c.SetClasses(std::move(classes));
  bool hasLabel = false;
  if (!IOReadBool(io, hasLabel)) return false;
  if (hasLabel) {
    int32_t x = 0, y = 0, alignment = 0;
    std::string text;
    if (!IOReadInt(io, x) || !IOReadInt(io, y) || !IOReadInt(io, alignment) ||
        !IOReadUtf8(io, text))
      return false;
    // The text is set before the anchor because the anchor needs a label to belong to, and an
    // empty text leaves none.
    c.SetUserText(text, alignment);
    if (c.Label) {
      c.SetLabelAnchor(x, y);
    } else {
      // An empty text is no label: the same state as when none was stored.
      c.DeleteUserText();
    }
  } else {
    // The object may be one that already had a label, as in undo, so a record without one has to
    // remove it.
    c.DeleteUserText();
  }
  uint32_t linkStyleId = c.LinkStyleId;
  const bool read = IOReadDWord(io, linkStyleId);
  c.SetLinkStyleId(linkStyleId);
  return read;
}

bool SaveBusBin(TBus& bus, TBaseIO* io, bool substitute, bool absolute) {
  if (!SavePlainBin(bus, io, substitute, absolute)) return false;
  if (!IOWriteUtf8(io, bus.Name) || !IOWriteInt(io, bus.ChannelCount())) return false;
  for (auto& channel : bus.Channels) {
    // The channel's record begins with its variable's type letter, so a channel without a variable
    // fails the save.
    if (!channel->Var) return false;
    if (!IOWriteChar(io, channel->Var->TypeLetter()) || !channel->Var->SaveBin(io)) return false;
  }
  return true;
}

bool LoadBusBin(TBus& bus, TBaseIO* io, bool uniqueIds, std::vector<TConnPastedEnd>* pasted,
                const bool* wholeScheme, bool storedLayer) {
  if (!LoadPlainBin(bus, io, uniqueIds, pasted, wholeScheme, storedLayer)) return false;
  // The earlier channels go only once the plain part has loaded; if that part fails, they remain.
  bus.ClearChannels();
  int32_t count = 0;
  std::string name;
  if (!IOReadUtf8(io, name) || !IOReadInt(io, count)) return false;
  // As in the text form, which writes no name when it is empty: a bus keeps
  // the name it was made with rather than go nameless (a bus's text save
  // would then name it afresh on the next load, and its points could not
  // refer to it by name).
  if (!name.empty()) bus.SetBusName(name);
  // Every channel takes at least its type letter.
  if (count < 0 || count > IOBytesLeft(io)) return false;
  for (int32_t i = 0; i < count; ++i) {
    char letter = 0;
    if (!IOReadChar(io, letter)) return false;
    std::unique_ptr<TVar> var(NewVarOfType(letter, std::string(), nullptr, true));
    // An unknown letter gives null and ends the load. Until the read succeeds the variable belongs
    // to `var`, so a failure frees it; release() then passes it to the bus.
    if (!var || !TVarBinaryReader(io).Read(*var)) return false;
    bus.AddChannel(var.release());
  }
  return true;
}

}  // namespace

TConnection* NewStoredConnection(TMacroBlock& subsystem, int32_t kind,
                                 const TLoadParameters& params) {
  if (params.Connections == nullptr) return NewConnectionOfKind(&subsystem, kind);
  // A load's own factory is asked only for these two kinds, while the installed factory gets the
  // kind unchecked.
  if (kind != cnkPlain && kind != cnkBus) return nullptr;
  return params.Connections->NewConnectionOfKind(&subsystem, kind);
}

bool SaveBin(TPlainConnection& connection, TBaseIO* io, bool substitute, bool absolute) {
  // A bus is also a TPlainConnection, so it must be tested for first; the plain routine would
  // leave out its name and channels.
  if (auto* bus = dynamic_cast<TBus*>(&connection))
    return SaveBusBin(*bus, io, substitute, absolute);
  return SavePlainBin(connection, io, substitute, absolute);
}

bool LoadBin(TPlainConnection& connection, TBaseIO* io, bool uniqueIds,
             std::vector<TConnPastedEnd>* pasted, const bool* wholeScheme, bool storedLayer) {
  if (auto* bus = dynamic_cast<TBus*>(&connection))
    return LoadBusBin(*bus, io, uniqueIds, pasted, wholeScheme, storedLayer);
  return LoadPlainBin(connection, io, uniqueIds, pasted, wholeScheme, storedLayer);
}

bool SaveBin(TConnection& connection, TBaseIO* stream, int32_t saveOption) {
  if (auto* plain = dynamic_cast<TPlainConnection*>(&connection))
    return SaveBin(*plain, stream, saveOption != 0, false);
  return connection.SaveBin(stream, saveOption);
}

bool LoadBin(TConnection& connection, TBaseIO* stream, int32_t saveOption, void* recordList,
             TLoadParameters& params) {
  auto* plain = dynamic_cast<TPlainConnection*>(&connection);
  if (!plain) return connection.LoadBin(stream, saveOption, recordList, params);
  // Undo and redo restore the same objects; a whole scheme keeps its ids.
  const bool keep = params.KeepIds || CurrentLoadContext() == lcUndoRedo;
  // `keep` is passed in every case, so false here means new ids. A nonzero saveOption turns on
  // uniqueIds, and recordList is cast unchecked: it must be null or point to exactly this vector
  // type.
  return LoadBin(*plain, stream, saveOption != 0,
                 static_cast<std::vector<TConnPastedEnd>*>(recordList), &keep,
                 params.StoredLayerIds);
}
