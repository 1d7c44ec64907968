// Service functions over the flags of blocks and connections and over the
// appearance of connections, with the alternative appearances a model can
// switch between.

#include <QGuiApplication>
#include <QPalette>

#include <cstddef>
#include <memory>
#include <string>

#include "connections/conn_style.h"
#include "connections/conn_styles.h"
#include "connections/line_styles.h"
#include "connections/plain_connection.h"
#include "foundation/line_style_codes.h"
#include "foundation/utf_codec.h"
#include "scheme/block.h"
#include "scheme/block_public_flags.h"
#include "scheme/connection.h"
#include "service_api/service_handles.h"
#include "service_api/zpx_model_api.h"

namespace {

// The connection flag bits models see, with the stored bits they map to.
struct TPublicConnFlagBit {
  // The bit as models pass it in the values and mask arguments.
  uint32_t Public;
  // The bit in the connection's Flags that holds the state.
  uint32_t Internal;
  // True where the two bits have opposite senses: ZPX_CF_ENABLED is on while cfOff is clear.
  bool Inverted;
};

// The getter and the setter both walk this table, so a row added here makes a flag readable and
// writable at once. Stored bits without a row are neither reported nor changed.
constexpr TPublicConnFlagBit kPublicConnFlagBits[] = {
    {ZPX_CF_ENABLED, cfOff, true},          {ZPX_CF_MOVABLE, cfFixPos, true},
    {ZPX_CF_HIDDENINCALC, cfHiddenInCalc, false}, {ZPX_CF_LABELSHOWN, cfLabelShown, false},
    {ZPX_CF_HIDDEN, cfHidden, false},       {ZPX_CF_ASKAPPEARANCE, cfAskAppearance, false},
};

// The cast is unchecked and relies on the handle lookup giving nothing but this class. A null
// result stays null, and the callers test for it.
TPlainConnection* FlagServiceConnection(void* handle) {
  // Plain connections and buses are both TPlainConnection.
  return static_cast<TPlainConnection*>(ServiceConnection(handle));
}

// The record must reach through DotSize; a longer one passes too, and the fields beyond are left
// alone.
bool AppearanceRecordFits(const ZPX_CONNAPPEARANCE* record) {
  // The sign is tested before the cast, because a negative servSize would turn into a huge size_t
  // and pass.
  return record && record->servSize >= 0 &&
         static_cast<size_t>(record->servSize) >=
             offsetof(ZPX_CONNAPPEARANCE, DotSize) + sizeof(int32_t);
}

// Stored colours keep red in the low byte; records carry 0xRRGGBB. A
// system colour (top byte set, the colour index in the low byte) becomes
// the palette's colour.
uint32_t AppearanceColorToRgb(uint32_t color) {
  // For example 0x8000000F comes here with index 15 and gives the palette's button colour.
  if (color & 0xFF000000u) {
    // Without an application object there is no palette to ask, so one built from white is used.
    const QPalette palette =
        QGuiApplication::instance() ? QGuiApplication::palette() : QPalette(Qt::white);
    QPalette::ColorRole role = QPalette::WindowText;
    switch (color & 0xFFu) {
      case 5: role = QPalette::Base; break;         // window
      case 8: role = QPalette::Text; break;         // window text
      case 13: role = QPalette::Highlight; break;   // highlight
      case 14: role = QPalette::HighlightedText; break;
      case 15: role = QPalette::Button; break;      // button face
      case 16: role = QPalette::Dark; break;        // button shadow
      case 18: role = QPalette::ButtonText; break;
      case 20: role = QPalette::Light; break;       // button highlight
      default: role = QPalette::WindowText; break;
    }
    // The mask drops the alpha byte that rgb() puts on top, so the record gets plain 0xRRGGBB.
    return palette.color(role).rgb() & 0xFFFFFFu;
  }
  // Red and blue change places and green stays: 0x332211 becomes 0x112233.
  return ((color & 0xFFu) << 16) | (color & 0xFF00u) | ((color >> 16) & 0xFFu);
}

// The top byte is dropped, so the result is never taken for a system colour. A system colour that
// is read into a record and written back therefore becomes the fixed colour the palette gave at
// the time of reading.
uint32_t RgbToStoredColor(uint32_t rgb) {
  return ((rgb & 0xFFu) << 16) | (rgb & 0xFF00u) | ((rgb >> 16) & 0xFFu);
}

// Expects a record that AppearanceRecordFits has accepted; servSize is left as the caller set it.
void StyleToAppearance(const TConnectionStyle& style, ZPX_CONNAPPEARANCE* record) {
  record->LineColor = AppearanceColorToRgb(style.Pen.Color);
  record->LineWidth = style.Pen.Width;
  record->LineStyle = ConnLineStyleToApi(style.Pen.Style);
  record->ArrowLength = style.ArrowLength;
  record->ArrowWidth = style.ArrowWidth;
  record->DotSize = style.DotSize;
}

// AskModel has no field in the record and is not assigned here, so storing a record into an entry
// does not change its mark.
void AppearanceToStyle(const ZPX_CONNAPPEARANCE* record, TConnectionStyle& style) {
  style.Pen.Color = RgbToStoredColor(record->LineColor);
  style.Pen.Width = record->LineWidth;
  style.Pen.Style = ApiToConnLineStyle(static_cast<uint32_t>(record->LineStyle));
  style.ArrowLength = static_cast<uint8_t>(record->ArrowLength);
  style.ArrowWidth = static_cast<uint8_t>(record->ArrowWidth);
  style.SetDotSize(record->DotSize);
}

// Returns 0 with the record untouched when the record is too short or the name is not found. Both
// exported variants end here, with a null name turned into an empty one.
int32_t StyleAppearanceByName(const std::string& name, ZPX_CONNAPPEARANCE* record) {
  if (!AppearanceRecordFits(record)) return 0;
  const TConnectionStyle* style = SchemeLineStyles().FindAppearanceByName(name);
  if (!style) return 0;
  StyleToAppearance(*style, record);
  return 1;
}

// Null when there is no list or the index lies outside it. The list keeps ownership, so the
// pointer must not be used after the entry is deleted.
TConnectionStyle* AltEntry(TPlainConnection& c, int32_t index) {
  if (!c.AltStyles || index < 0 || index >= c.AltStyles->Count()) return nullptr;
  return c.AltStyles->Entries[static_cast<size_t>(index)].get();
}

// The base appearance comes back and the list goes.
void DropAltAppearances(TPlainConnection& c) {
  c.RestoreBaseStyle();
  c.ClearAltAppearance();
}

// The entry at `index`, or a new one appended (index negative or too large)
// holding a copy of the current appearance; its index.
int32_t AltEntryOrNew(TPlainConnection& c, int32_t index, TConnectionStyle*& entry) {
  // The list must exist before the append below, which uses AltStyles without a test.
  c.EnsureAltStyles();
  entry = AltEntry(c, index);
  if (entry) return index;
  auto fresh = std::make_unique<TConnectionStyle>();
  fresh->Assign(c.Style);
  // The raw pointer is taken before the move, which leaves `fresh` empty.
  entry = fresh.get();
  // An index beyond the end leaves no gap: with two entries, a request for index 7 appends and
  // returns 2.
  return c.AltStyles->Add(std::move(fresh));
}

// The result depends on the operation: an entry's index for STORE, MARK and UNMARK, the number of
// entries for COUNT and DELETE, the mark for READMARK, and 1 or 0 for KEEP, READ, SELECT and
// CLEAR. RESTORE gives 0.
int32_t AltAppearanceOp(TPlainConnection& c, int32_t op, int32_t index,
                        ZPX_CONNAPPEARANCE* record) {
  if (index < 0) index = -1;
  switch (op) {
    case ZPX_ACA_STORE: {
      // Checked before AltEntryOrNew, so that a rejected record creates neither a list nor an
      // entry.
      if (record && !AppearanceRecordFits(record)) return 0;
      TConnectionStyle* entry = nullptr;
      const int32_t at = AltEntryOrNew(c, index, entry);
      // Without a record the entry takes the current appearance. For a new entry that only repeats
      // the copy, but an existing one is overwritten by it.
      if (record)
        AppearanceToStyle(record, *entry);
      else
        entry->Assign(c.Style);
      return at;
    }
    case ZPX_ACA_COUNT:
      return c.AltStyles ? c.AltStyles->Count() : 0;
    case ZPX_ACA_KEEP:
      // Here `index` is the number of entries to keep, not a position, so zero or less removes
      // them all.
      if (index <= 0) {
        DropAltAppearances(c);
        return 1;
      }
      // The list only ever shrinks here. With five entries and index 2, entries 0 and 1 stay, and
      // an AltIndex of 3 brings the base appearance back.
      if (c.AltStyles && c.AltStyles->Count() > index) {
        c.AltStyles->SetCapacity(index);
        // The alternative in effect is gone: the base appearance returns.
        if (c.AltIndex >= index) c.RestoreBaseStyle();
      }
      return 1;
    case ZPX_ACA_READ: {
      TConnectionStyle* entry = AltEntry(c, index);
      if (!entry || !AppearanceRecordFits(record)) return 0;
      StyleToAppearance(*entry, record);
      return 1;
    }
    case ZPX_ACA_SELECT:
      return c.UseAltStyle(index) ? 1 : 0;
    case ZPX_ACA_DELETE: {
      // An index without an entry deletes nothing and just reports the count.
      if (!AltEntry(c, index)) return c.AltStyles ? c.AltStyles->Count() : 0;
      c.AltStyles->Delete(index);
      // The later entries move down by one, and AltIndex must follow to name the same entry:
      // deleting entry 1 while 3 is in effect makes it 2.
      if (c.AltIndex == index)
        c.RestoreBaseStyle();
      else if (c.AltIndex > index)
        --c.AltIndex;
      if (c.AltStyles->Count() > 0) return c.AltStyles->Count();
      // None remain: the base appearance comes back and the list goes.
      c.RestoreBaseStyle();
      c.DropEmptyAltStyles();
      return 0;
    }
    case ZPX_ACA_RESTORE:
      c.RestoreBaseStyle();
      return 0;
    case ZPX_ACA_MARK:
    case ZPX_ACA_UNMARK: {
      TConnectionStyle* entry = nullptr;
      // Either operation can add an entry: with no entry at `index`, a copy of the current
      // appearance is appended and then marked or unmarked.
      const int32_t at = AltEntryOrNew(c, index, entry);
      entry->AskModel = op == ZPX_ACA_MARK ? 1 : 0;
      return at;
    }
    case ZPX_ACA_READMARK: {
      TConnectionStyle* entry = AltEntry(c, index);
      return entry ? entry->AskModel : 0;
    }
    case ZPX_ACA_CLEAR:
      DropAltAppearances(c);
      return 1;
    default:
      return 0;
  }
}

// The text is copied into the result so that the codec's buffer can be freed here. Null text gives
// an empty string.
std::string FlagServiceUtf8(const ZPX_WCHAR* text) {
  if (!text) return std::string();
  char* utf8 = WideToUtf8Alloc(text);
  std::string result = utf8 ? utf8 : "";
  FreeCodecBuffer(utf8);
  return result;
}

}  // namespace

extern "C" {

int32_t zpxGetBlockType(void* block) {
  TBlock* b = ServiceBlock(block);
  return b ? DescriptionBlockType(b->GetKind()) : 0;
}

int32_t zpxGetBlockFlags(void* block) {
  TBlock* b = ServiceBlock(block);
  return b ? static_cast<int32_t>(PublicBlockFlags(*b)) : 0;
}

void zpxSetBlockFlags(void* block, int32_t values, int32_t mask) {
  if (TBlock* b = ServiceBlock(block))
    SetPublicBlockFlags(*b, static_cast<uint32_t>(values), static_cast<uint32_t>(mask));
}

int32_t zpxGetConnectionFlags(void* connection) {
  TConnection* c = ServiceConnection(connection);
  if (!c) return 0;
  int32_t flags = 0;
  // A flag is reported when the stored state differs from Inverted. A connection whose Flags are 0
  // thus reports ZPX_CF_ENABLED and ZPX_CF_MOVABLE and nothing else.
  for (const TPublicConnFlagBit& bit : kPublicConnFlagBits)
    if (((c->Flags & bit.Internal) != 0) != bit.Inverted) flags |= static_cast<int32_t>(bit.Public);
  return flags;
}

void zpxSetConnectionFlags(void* connection, int32_t values, int32_t mask) {
  TConnection* c = ServiceConnection(connection);
  if (!c) return;
  for (const TPublicConnFlagBit& bit : kPublicConnFlagBits) {
    // Flags outside the mask keep their state, whatever `values` says about them.
    if (!(static_cast<uint32_t>(mask) & bit.Public)) continue;
    // The getter's test in the other direction: switching ZPX_CF_ENABLED on compares true with
    // true and clears cfOff, switching it off sets cfOff.
    if (((static_cast<uint32_t>(values) & bit.Public) != 0) != bit.Inverted)
      c->Flags |= bit.Internal;
    else
      c->Flags &= ~bit.Internal;
  }
}

void zpxGetConnAppearance(void* connection, ZPX_CONNAPPEARANCE* appearance) {
  // Exceptions are stopped here, since they must not pass through the C interface into a model's
  // code.
  try {
    TPlainConnection* c = FlagServiceConnection(connection);
    if (c && AppearanceRecordFits(appearance)) StyleToAppearance(c->Style, appearance);
  } catch (...) {
  }
}

void zpxSetConnAppearance(void* connection, ZPX_CONNAPPEARANCE* appearance) {
  try {
    TPlainConnection* c = FlagServiceConnection(connection);
    if (!c || !AppearanceRecordFits(appearance)) return;
    AppearanceToStyle(appearance, c->Style);
    // Must follow the change of Style, so that the base appearance brought back later is the new
    // one.
    c->StoreBaseStyle();
  } catch (...) {
  }
}

int32_t zpxGetConnStyleAppearanceA(const char* name, ZPX_CONNAPPEARANCE* appearance) {
  try {
    return StyleAppearanceByName(name ? name : "", appearance);
  } catch (...) {
    return 0;
  }
}

int32_t zpxGetConnStyleAppearanceW(const ZPX_WCHAR* name, ZPX_CONNAPPEARANCE* appearance) {
  try {
    return StyleAppearanceByName(FlagServiceUtf8(name), appearance);
  } catch (...) {
    return 0;
  }
}

int32_t zpxAltConnAppearanceOp(void* connection, int32_t operation, int32_t index,
                               ZPX_CONNAPPEARANCE* appearance) {
  try {
    TPlainConnection* c = FlagServiceConnection(connection);
    return c ? AltAppearanceOp(*c, operation, index, appearance) : 0;
  } catch (...) {
    return 0;
  }
}

}  // extern "C"
