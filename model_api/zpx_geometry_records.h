#pragma once
// The records of places and looks: where a block or connection stands, the
// rectangle and point of the XG drawing calls, the text rectangle of a block
// drawn without a picture and the font of the text words.

#include "model_api/zpx_api_base.h"

// Where a block or connection stands (56 bytes; servSize must reach
// Height), in window pixels at the chosen zoom. An empty rectangle is
// 0, 0, -1, -1.
struct ZPX_BLOCKDIMENSIONS {
  ZPX_SLOT_I32(servSize);
  ZPX_SLOT_I32(BlockX);
  ZPX_SLOT_I32(BlockY);
  ZPX_SLOT_I32(Left);
  ZPX_SLOT_I32(Top);
  ZPX_SLOT_I32(Width);
  ZPX_SLOT_I32(Height);
};
ZPX_STATIC_ASSERT(offsetof(struct ZPX_BLOCKDIMENSIONS, Height) == 48, "slot");
ZPX_STATIC_ASSERT(sizeof(struct ZPX_BLOCKDIMENSIONS) == 56, "record size");

// A rectangle (right and bottom lie outside) and a point of the XG calls.
struct ZPX_XGRECT {
  int32_t left, top, right, bottom;
};
struct ZPX_XGPOINT {
  int32_t x, y;
};
ZPX_STATIC_ASSERT(sizeof(struct ZPX_XGRECT) == 16, "record size");
ZPX_STATIC_ASSERT(sizeof(struct ZPX_XGPOINT) == 8, "record size");

// The text rectangle of a block drawn without a picture. HAlign -1 left,
// 0 centre, 1 right; VAlign -1 top, 0 centre, 1 bottom.
struct ZPX_BLOCKTEXTRECTDATA {
  ZPX_SLOT_I32(servSize);
  ZPX_SLOT_I32(Exists);
  ZPX_SLOT_TEXT(Text);
  ZPX_SLOT_I32(HAlign);
  ZPX_SLOT_I32(VAlign);
  ZPX_SLOT_I32(BorderFlag);
  ZPX_SLOT_I32(BorderWidth);
  ZPX_SLOT_I32(ScaleBorder);
  ZPX_SLOT_U32(Border);
  ZPX_SLOT_I32(FillFlag);
  ZPX_SLOT_U32(Fill);
  ZPX_SLOT_I32(Translate);
};
ZPX_STATIC_ASSERT(offsetof(struct ZPX_BLOCKTEXTRECTDATA, Fill) == 88, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_BLOCKTEXTRECTDATA, Translate) == 96, "slot");
ZPX_STATIC_ASSERT(sizeof(struct ZPX_BLOCKTEXTRECTDATA) == 104, "record size");

// A font for the text words and the text rectangle; refused below 864 bytes.
struct ZPX_SERVFONTPARAMS {
  ZPX_SLOT_I32(servSize);
  char NameA[256];       // UTF-8, NUL-terminated
  char ReservedA[8];
  ZPX_WCHAR NameW[256];  // UTF-16, NUL-terminated
  ZPX_WCHAR ReservedW[4];
  ZPX_SLOT_I32(CharSet);
  ZPX_SLOT_I32(Height);  // pixels, positive
  ZPX_SLOT_I32(Size);  // points
  ZPX_SLOT_I32(SizePriority);  // 1: Size holds
  ZPX_SLOT_U32(Color);
  ZPX_SLOT_I32(Bold);
  ZPX_SLOT_I32(Italic);
  ZPX_SLOT_I32(Underline);
  ZPX_SLOT_I32(StrikeOut);
};
ZPX_STATIC_ASSERT(offsetof(struct ZPX_SERVFONTPARAMS, NameA) == 8, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_SERVFONTPARAMS, NameW) == 272, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_SERVFONTPARAMS, CharSet) == 792, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_SERVFONTPARAMS, StrikeOut) == 856, "slot");
ZPX_STATIC_ASSERT(sizeof(struct ZPX_SERVFONTPARAMS) == 864, "record size");
