// Service functions over the text rectangle a block without a picture shows:
// reading it into the library's records and giving the block a new one.

#include <QString>

#include <algorithm>
#include <cstring>
#include <string>

#include "execution/block_mode_calls.h"
#include "execution/engine_host.h"
#include "foundation/font_heights.h"
#include "foundation/font_options.h"
#include "foundation/font_params.h"
#include "foundation/installed_slot.h"
#include "foundation/utf_codec.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"
#include "scheme/text_rect_pool.h"
#include "service_api/program_value_host.h"
#include "service_api/service_handles.h"
#include "service_api/text_rect_hooks.h"
#include "service_api/zpx_model_api.h"

namespace {

// Reads a block's text rectangle into the caller's records, and gives a block a new appearance
// made from such records. Both directions go through the installed hooks; with none installed, a
// read reports the default look and a write answers 0. The UTF-8 and wide setters share one
// template, which starts from the present rectangle, lays the given records over it and then has
// the window redrawn. Texts handed to a reader live in globals here, so the next read replaces
// them.
TInstalledSlot<TBlockTextRectHooks*> gTextRectHooks;

// The record reaches the 32-bit Fill, and Translate.
constexpr int32_t kTextRectCoversFill =
    static_cast<int32_t>(offsetof(ZPX_BLOCKTEXTRECTDATA, Fill) + sizeof(uint32_t));
// Both limits are end offsets compared with servSize: a record that ends before Translate is still
// served, just without that field.
constexpr int32_t kTextRectCoversTranslate =
    static_cast<int32_t>(offsetof(ZPX_BLOCKTEXTRECTDATA, Translate) + sizeof(int32_t));

// The texts a reader borrows: kept until the next read.
std::string gTextRectTextA;
QString gTextRectTextW;

// Unlike the rectangle record, the font record is taken whole or not at all; null is allowed and
// means no font is wanted.
bool TextRectFontUsable(const ZPX_SERVFONTPARAMS* font) {
  return font && font->servSize >= static_cast<int32_t>(sizeof(ZPX_SERVFONTPARAMS));
}

// Left is -1, right is 1, and centre is 0, which also covers flags with no horizontal bit set.
// SetTextRect maps the same numbers back.
int32_t TextRectHAlign(int32_t flags) {
  switch (flags & trAlignHMask) {
    case trAlignLeft: return -1;
    case trAlignRight: return 1;
    default: return 0;
  }
}

int32_t TextRectVAlign(int32_t flags) {
  switch (flags & trAlignVMask) {
    case trAlignTop: return -1;
    case trAlignBottom: return 1;
    default: return 0;
  }
}

void TextRectFillRecord(ZPX_BLOCKTEXTRECTDATA* data, bool exists,
                        const TSharedTextRectParams& params, const TTextRectLook& shape) {
  // A record too short for Fill gets nothing at all, not even Exists, so a caller must set
  // servSize before the call.
  if (!data || data->servSize < kTextRectCoversFill) return;
  // The texts are copied to the globals first because params belongs to the calling function and
  // is gone when the caller reads the pointers.
  gTextRectTextW = params.Text;
  gTextRectTextA = params.Text.toStdString();
  data->Exists = exists ? 1 : 0;
  data->TextA = gTextRectTextA.c_str();
  data->TextW = UStrChars(gTextRectTextW);
  data->HAlign = TextRectHAlign(params.Flags);
  data->VAlign = TextRectVAlign(params.Flags);
  // The library keeps "no border" and "no fill" bits while the record has positive flags, so both
  // are turned round: trNoBorder set gives BorderFlag 0.
  data->BorderFlag = (params.Flags & trNoBorder) ? 0 : 1;
  data->BorderWidth = params.LineWidth;
  data->ScaleBorder = (params.Flags & trScaleWidth) ? 1 : 0;
  data->Border = static_cast<uint32_t>(params.LineColor);
  data->FillFlag = (params.Flags & trNoFill) ? 0 : 1;
  data->Fill = static_cast<uint32_t>(params.FillColor);
  if (data->servSize >= kTextRectCoversTranslate) data->Translate = shape.Translate ? 1 : 0;
}

void TextRectFillFont(ZPX_SERVFONTPARAMS* font, const TFontParams& params) {
  if (!TextRectFontUsable(font)) return;
  // 255 characters at most, which leaves index 255 for the terminating zero.
  const QString name = params.Name.left(255);
  const std::string utf8 = name.toStdString();
  const size_t n = std::min<size_t>(utf8.size(), 255);
  std::memcpy(font->NameA, utf8.data(), n);
  font->NameA[n] = 0;
  std::memcpy(font->NameW, name.utf16(), static_cast<size_t>(name.size()) * 2);
  font->NameW[name.size()] = 0;
  font->CharSet = EffectiveFontCharset(params.Charset);
  // The record's height has the opposite sign: the default font's -13 is reported as 13.
  font->Height = -params.Height;
  font->Size = FontPointsFromHeight(params.Height);
  // With 0 here, a record passed back to a setter unchanged restores the height exactly (13
  // becomes -13 again) instead of going through rounded points.
  font->SizePriority = 0;
  font->Color = params.Color;
  font->Bold = (params.Style & fsBold) ? 1 : 0;
  font->Italic = (params.Style & fsItalic) ? 1 : 0;
  font->Underline = (params.Style & fsUnderline) ? 1 : 0;
  font->StrikeOut = (params.Style & fsStrikeOut) ? 1 : 0;
}

// The look of a block without a text rectangle.
TSharedTextRectParams TextRectDefaults() {
  TSharedTextRectParams params;
  // These values are reported to readers only. SetTextRect has its own starting values, without
  // trScaleWidth, so a change here does not reach new rectangles.
  params.Flags = trAlignHCenter | trAlignVCenter | trScaleWidth;
  params.FillColor = 0xFFFFFF;
  params.LineColor = 0;
  params.LineWidth = 0;
  params.Font.Name = QStringLiteral("Tahoma");
  params.Font.Charset = 204;
  params.Font.Height = -13;
  return params;
}

// False for a null block, missing hooks, another kind of look or an absent appearance; the hook is
// asked last and so gets a non-null appearance.
bool TextRectOfBlock(TBlock* block, TSharedTextRectParams& params, TTextRectLook& shape) {
  return block && gTextRectHooks && block->GetLookKind() == 1 && block->SimpleDisp &&
         gTextRectHooks->ReadTextRect(block->SimpleDisp, params, shape);
}

// TChar picks the text fields: a one-byte type reads TextA and NameA as UTF-8, the other reads
// TextW and NameW. Either record may be null, and then its part of the present rectangle stays as
// it was.
template <class TChar>
int32_t SetTextRect(void* handle, const ZPX_BLOCKTEXTRECTDATA* data,
                    const ZPX_SERVFONTPARAMS* font, int32_t refresh) {
  try {
    TBlock* block = ServiceBlockOrCaller(handle);
    if (!block || !gTextRectHooks) return 0;
    std::string x, y;
    // The x and y bindings are saved before the picture is removed and put back once the new
    // appearance is set; the other three bindings become empty.
    block->GetPictureBindings(&x, &y, nullptr, nullptr, nullptr);
    TSharedTextRectParams old;
    TTextRectLook shape;
    // This must come before SetPicture and the new appearance, since old is both the starting
    // point and what the result is compared with.
    const bool had = TextRectOfBlock(block, old, shape);
    block->SetPicture(nullptr);

    TSharedTextRectParams params = had ? old : TSharedTextRectParams();
    if (!had) {
      params.Text.clear();
      params.Flags = trAlignHCenter | trAlignVCenter;
      params.LineWidth = 0;
      params.LineColor = 0;
      params.FillColor = 0xFFFFFF;
      params.Font = TFontParams();
    }
    if (data && data->servSize >= kTextRectCoversFill) {
      QString text;
      // The text is replaced whenever the record is used, so a null pointer clears it rather than
      // keeping the old one.
      if constexpr (sizeof(TChar) == 1) {
        if (data->TextA) text = QString::fromUtf8(data->TextA);
      } else {
        if (data->TextW) text = UStrFromChars(data->TextW);
      }
      // Lines are parted by a line feed alone: "a\r\nb" is stored as "a\nb".
      text.remove(QLatin1Char('\r'));
      params.Text = text;
      // Flags are built anew, not merged, so a border, fill or scale bit of the old rectangle
      // survives only if the record asks for it. Alignments other than -1 and 1 mean centre.
      int32_t flags = data->HAlign == -1 ? trAlignLeft : data->HAlign == 1 ? trAlignRight : trAlignHCenter;
      flags |= data->VAlign == -1 ? trAlignTop : data->VAlign == 1 ? trAlignBottom : trAlignVCenter;
      if (!data->BorderFlag) flags |= trNoBorder;
      if (data->ScaleBorder) flags |= trScaleWidth;
      if (!data->FillFlag) flags |= trNoFill;
      params.Flags = flags;
      params.LineWidth = data->BorderWidth;
      params.LineColor = static_cast<int32_t>(data->Border);
      params.FillColor = static_cast<int32_t>(data->Fill);
      if (data->servSize >= kTextRectCoversTranslate) shape.Translate = data->Translate != 0;
    }
    if (TextRectFontUsable(font)) {
      // The names are terminated in a copy because the caller's record is const and may fill its
      // arrays to the end.
      ZPX_SERVFONTPARAMS copy;
      std::memcpy(&copy, font, sizeof copy);
      copy.NameA[255] = 0;
      copy.NameW[255] = 0;
      QString name = sizeof(TChar) == 1 ? QString::fromUtf8(copy.NameA) : UStrFromChars(copy.NameW);
      if (name.isEmpty()) name = QStringLiteral("Tahoma");
      params.Font.Name = name;
      params.Font.Charset = static_cast<uint8_t>(copy.CharSet);
      // A non-zero SizePriority makes the point size decide and the height follow from it;
      // otherwise the height is taken with its sign turned, 13 giving -13.
      if (copy.SizePriority) {
        params.Font.Size = copy.Size;
        params.Font.Height = FontHeightFromPoints(copy.Size);
      } else {
        params.Font.Height = -copy.Height;
      }
      params.Font.Color = copy.Color;
      params.Font.Style = static_cast<uint8_t>((copy.Bold ? fsBold : 0) | (copy.Italic ? fsItalic : 0) |
                                               (copy.Underline ? fsUnderline : 0) |
                                               (copy.StrikeOut ? fsStrikeOut : 0));
    }
    // A block that had no text rectangle counts as changed even if the new values equal the
    // starting ones.
    const bool changed = !had || !params.Equals(old);
    block->FillBlockData();
    block->SetSimpleDispParams(gTextRectHooks->NewTextRect(params, shape));
    block->SetPictureBindings(x, y, std::string(), std::string(), std::string(), true, true, false,
                              false, false);
    TMacroBlock* parent = block->Parent;
    // The window is the main thread's: from any other thread its redraw is
    // queued.
    const bool mainThread = OnEngineMainThread();
    if (changed) {
      block->PlaceNameLabel();
      BlockCallResized(block, true);
      if (parent && mainThread) ProgramValueHost()->SubsystemWindowChanged(parent);
      else if (parent) ProgramValueHost()->QueueWindowRefresh(parent);
    }
    // Bit 0 of refresh asks for a redraw even when nothing changed. While a calculation runs it is
    // queued, on the main thread too.
    if ((refresh & 1) && parent) {
      if (EngineHost()->CalcIsRunning() || !mainThread)
        ProgramValueHost()->QueueWindowRefresh(parent);
      else
        ProgramValueHost()->SubsystemWindowChanged(parent);
    }
    return 1;
  } catch (...) {
    return 0;
  }
}

}  // namespace

TBlockTextRectHooks::~TBlockTextRectHooks() = default;
TBlockTextRectHooks* InstallBlockTextRectHooks(TBlockTextRectHooks* hooks) {
  return gTextRectHooks.Install(hooks);
}
TBlockTextRectHooks* BlockTextRectHooks() { return gTextRectHooks; }

extern "C" {

// Both records are filled even when the block has no text rectangle; the answer and Exists tell
// the default look from a real one.
int32_t zpxGetBlockTextRectParams(void* block, ZPX_BLOCKTEXTRECTDATA* data,
                                  ZPX_SERVFONTPARAMS* font) {
  TSharedTextRectParams params;
  TTextRectLook shape;
  bool found = false;
  try {
    found = TextRectOfBlock(ServiceBlockOrCaller(block), params, shape);
  } catch (...) {
    found = false;
  }
  if (!found) {
    // A read that failed or threw may have left params and shape half filled, so both are set
    // anew.
    params = TextRectDefaults();
    shape = TTextRectLook();
  }
  TextRectFillRecord(data, found, params, shape);
  TextRectFillFont(font, params.Font);
  return found ? 1 : 0;
}

int32_t zpxSetBlockTextRectParamsA(void* block, const ZPX_BLOCKTEXTRECTDATA* data,
                                   const ZPX_SERVFONTPARAMS* font, int32_t refresh) {
  return SetTextRect<char>(block, data, font, refresh);
}

int32_t zpxSetBlockTextRectParamsW(void* block, const ZPX_BLOCKTEXTRECTDATA* data,
                                   const ZPX_SERVFONTPARAMS* font, int32_t refresh) {
  return SetTextRect<ZPX_WCHAR>(block, data, font, refresh);
}

}  // extern "C"
