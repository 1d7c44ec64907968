#include "connections/conn_description_record.h"

#include <QString>

#include <cstddef>

#include "connections/bus.h"
#include "connections/conn_user_text.h"
#include "connections/plain_connection.h"
#include "model_api/zpx_conn_records.h"
#include "scheme/macro_block.h"

namespace {

// Whether servSize covers the whole 8-byte slot at `offset`.
bool DescriptionCovers(const ZPX_CONNDESCRIPTION* record, size_t offset) {
  return record->servSize >= 0 && static_cast<size_t>(record->servSize) >= offset + 8;
}

}  // namespace

const char16_t* TBus::NameWideChars() {
  NameWide = QString::fromUtf8(Name.data(), static_cast<qsizetype>(Name.size())).toStdU16String();
  return NameWide.c_str();
}

int32_t FillConnDescription(TPlainConnection& c, ZPX_CONNDESCRIPTION* record) {
  if (!record || !DescriptionCovers(record, offsetof(ZPX_CONNDESCRIPTION, NumLines))) return 0;
  const int32_t kind = c.GetKind();
  record->ConnSlot = 0;
  record->Conn = &c;
  record->ConnTypeSlot = 0;
  record->ConnType = kind == cnkPlain ? 16 : kind == cnkBus ? 32 : 0;
  record->ParentSlot = 0;
  record->Parent = c.Parent;
  record->ParentNameASlot = 0;
  record->ParentNameWSlot = 0;
  if (c.Parent) {
    record->ParentNameA = c.Parent->NameUtf8Chars();
    record->ParentNameW = c.Parent->NameWideChars();
  }
  record->ActiveSlot = 0;
  record->Active = (c.Flags & cfOff) ? 0 : 1;
  record->LayerIdSlot = 0;
  record->LayerId = c.LayerId;
  record->NumPointsSlot = 0;
  record->NumPoints = c.PointCount();
  static const char kNoBusName[] = "";
  static const char16_t kNoBusNameW[] = u"";
  record->BusNameASlot = 0;
  record->BusNameWSlot = 0;
  record->NumChannelsSlot = 0;
  if (kind == cnkBus) {
    auto& bus = static_cast<TBus&>(c);
    record->BusNameA = bus.Name.c_str();
    record->BusNameW = bus.NameWideChars();
    record->NumChannels = bus.ChannelCount();
  } else {
    record->BusNameA = kNoBusName;
    record->BusNameW = kNoBusNameW;
    record->NumChannels = 1;
  }
  record->NumLinesSlot = 0;
  record->NumLines = c.SegmentCount();
  if (DescriptionCovers(record, offsetof(ZPX_CONNDESCRIPTION, ExtId))) {
    c.EnsureId();
    record->ExtIdSlot = 0;
    record->ExtId = c.Id;
  }
  if (DescriptionCovers(record, offsetof(ZPX_CONNDESCRIPTION, Selected))) {
    record->SelectedSlot = 0;
    record->Selected = c.Selected == 1 ? 1 : 0;
  }
  if (DescriptionCovers(record, offsetof(ZPX_CONNDESCRIPTION, TextAlignment))) {
    record->TextASlot = record->TextWSlot = record->ShowTextSlot = 0;
    record->TextXSlot = record->TextYSlot = record->TextAlignmentSlot = 0;
    if (c.Label) {
      c.Label->Text.GetBothChars(&record->TextA, &record->TextW);
      record->ShowText = (c.Flags & cfLabelShown) ? 1 : 0;
      record->TextX = c.Label->AnchorX;
      record->TextY = c.Label->AnchorY;
      record->TextAlignment = c.Label->Alignment;
    }
  }
  if (DescriptionCovers(record, offsetof(ZPX_CONNDESCRIPTION, TextTranslate))) {
    record->TextTranslateSlot = 0;
    record->TextTranslate = (c.Flags & cfLabelNoTranslate) ? 0 : 1;
  }
  if (DescriptionCovers(record, offsetof(ZPX_CONNDESCRIPTION, Flags))) {
    uint32_t flags = 0;
    if (!(c.Flags & cfOff)) flags |= 0x01;
    if (!(c.Flags & cfFixPos)) flags |= 0x02;
    if (c.Flags & cfHiddenInCalc) flags |= 0x04;
    if (c.Flags & cfLabelShown) flags |= 0x08;
    if (c.Flags & cfHidden) flags |= 0x10;
    record->FlagsSlot = 0;
    record->Flags = flags;
  }
  return 1;
}
