/*
 * Fills a caller's record from a live connection or bus. Fields up to NumLines are required and
 * written together; each later field or group is written only if servSize reaches it. The texts
 * are handed out as pointers into the connection, its label and its parent, so the record owns
 * none of them.
 */
#include "connections/conn_description_record.h"

#include <QString>

#include <cstddef>

#include "connections/bus.h"
#include "connections/conn_user_text.h"
#include "connections/plain_connection.h"
#include "model_api/record_reach.h"
#include "model_api/zpx_conn_records.h"
#include "scheme/macro_block.h"

namespace {

// Whether servSize covers the 32-bit field at `offset`. The fields are
// written by value: a 32-bit one keeps the upper half of its slot as it was.
bool DescriptionCovers(const ZPX_CONNDESCRIPTION* record, size_t offset) {
  return ServStructHasField(record->servSize, offset, sizeof(int32_t));
}

}  // namespace

// The wide copy is kept in the bus so that the pointer outlives the call; the next call rebuilds
// it, so an earlier pointer must not be used after that.
const char16_t* TBus::NameWideChars() {
  NameWide = QString::fromUtf8(Name.data(), static_cast<qsizetype>(Name.size())).toStdU16String();
  return NameWide.c_str();
}

int32_t FillConnDescription(TPlainConnection& c, ZPX_CONNDESCRIPTION* record) {
  // This one test covers all the unconditional writes below, so a field added among them must not
  // lie beyond NumLines.
  if (!record || !DescriptionCovers(record, offsetof(ZPX_CONNDESCRIPTION, NumLines))) return 0;
  const int32_t kind = c.GetKind();
  record->Conn = &c;
  record->ConnType = kind == cnkPlain ? 16 : kind == cnkBus ? 32 : 0;
  record->Parent = c.Parent;
  record->ParentNameA = c.Parent ? c.Parent->NameUtf8Chars() : nullptr;
  record->ParentNameW = c.Parent ? c.Parent->NameWideChars() : nullptr;
  record->Active = (c.Flags & cfOff) ? 0 : 1;
  record->LayerId = c.LayerId;
  record->NumPoints = c.PointCount();
  // Static, because the record keeps these pointers after the function returns.
  static const char kNoBusName[] = "";
  static const char16_t kNoBusNameW[] = u"";
  if (kind == cnkBus) {
    auto& bus = static_cast<TBus&>(c);
    record->BusNameA = bus.Name.c_str();
    record->BusNameW = bus.NameWideChars();
    record->NumChannels = bus.ChannelCount();
  } else {
    record->BusNameA = kNoBusName;
    record->BusNameW = kNoBusNameW;
    // A plain connection counts as one channel.
    record->NumChannels = 1;
  }
  record->NumLines = c.SegmentCount();
  if (DescriptionCovers(record, offsetof(ZPX_CONNDESCRIPTION, ExtId))) {
    // This may give the connection an id, so it is done only for a caller whose record has room
    // for it.
    c.EnsureId();
    record->ExtId = c.Id;
  }
  if (DescriptionCovers(record, offsetof(ZPX_CONNDESCRIPTION, Selected)))
    record->Selected = c.Selected == 1 ? 1 : 0;
  // The label fields go as one group, tested by TextAlignment. They are cleared first, so a
  // connection without a label reports null texts and zeros.
  if (DescriptionCovers(record, offsetof(ZPX_CONNDESCRIPTION, TextAlignment))) {
    record->TextA = nullptr;
    record->TextW = nullptr;
    record->ShowText = record->TextX = record->TextY = record->TextAlignment = 0;
    if (c.Label) {
      c.Label->Text.GetBothChars(&record->TextA, &record->TextW);
      record->ShowText = (c.Flags & cfLabelShown) ? 1 : 0;
      record->TextX = c.Label->AnchorX;
      record->TextY = c.Label->AnchorY;
      record->TextAlignment = c.Label->Alignment;
    }
  }
  // The sense is turned round: the connection stores "no translation", the record "translate".
  if (DescriptionCovers(record, offsetof(ZPX_CONNDESCRIPTION, TextTranslate)))
    record->TextTranslate = (c.Flags & cfLabelNoTranslate) ? 0 : 1;
  if (DescriptionCovers(record, offsetof(ZPX_CONNDESCRIPTION, Flags))) {
    uint32_t flags = 0;
    // The first two bits are set when the connection's flag is clear, the other three when it is
    // set. A connection with none of these flags gives 0x03; one with just cfOff and cfLabelShown
    // gives 0x02 | 0x08 = 0x0A.
    if (!(c.Flags & cfOff)) flags |= 0x01;
    if (!(c.Flags & cfFixPos)) flags |= 0x02;
    if (c.Flags & cfHiddenInCalc) flags |= 0x04;
    if (c.Flags & cfLabelShown) flags |= 0x08;
    if (c.Flags & cfHidden) flags |= 0x10;
    record->Flags = flags;
  }
  return 1;
}
