#pragma once
// The records connections exchange with models, read by separately built
// model libraries at fixed byte offsets: every field sits in its own 8-byte
// slot (a 32-bit value in the low four bytes, a pointer or double fills its
// slot). A record that starts with servSize is written only as far as that
// size reaches. Only standard headers here.

#include <cstddef>
#include <cstdint>

#include "scheme/block_service_records.h"  // the geometry notice
#include "scheme/connection_walk.h"

// An appearance as models see it (56 bytes): colour as RGB, the line style
// as its service constant. The public model header defines the same record.
#ifndef ZPX_CONNAPPEARANCE_DEFINED
#define ZPX_CONNAPPEARANCE_DEFINED
struct ZPX_CONNAPPEARANCE {
  ZPX_SLOT_I32(servSize);
  ZPX_SLOT_U32(LineColor);
  ZPX_SLOT_I32(LineWidth);
  ZPX_SLOT_I32(LineStyle);
  ZPX_SLOT_I32(ArrowLength);
  ZPX_SLOT_I32(ArrowWidth);
  ZPX_SLOT_I32(DotSize);
};
#endif

// One segment (104 bytes): LineType 1 line, 2 Bezier.
#ifndef ZPX_LINEDESCRIPTION_DEFINED
#define ZPX_LINEDESCRIPTION_DEFINED
struct ZPX_LINEDESCRIPTION {
  ZPX_SLOT_I32(servSize);
  ZPX_SLOT_I32(LineType);
  ZPX_SLOT_I32(nPoint1);
  ZPX_SLOT_I32(nPoint2);
  ZPX_SLOT_I32(x1);
  ZPX_SLOT_I32(y1);
  ZPX_SLOT_I32(x2);
  ZPX_SLOT_I32(y2);
  ZPX_SLOT_I32(dx1);
  ZPX_SLOT_I32(dy1);
  ZPX_SLOT_I32(dx2);
  ZPX_SLOT_I32(dy2);
  ZPX_SLOT_PTR(void*, Owner);
};
#endif

// A whole connection or bus (184 bytes).
#ifndef ZPX_CONNDESCRIPTION_DEFINED
#define ZPX_CONNDESCRIPTION_DEFINED
struct ZPX_CONNDESCRIPTION {
  ZPX_SLOT_I32(servSize);
  ZPX_SLOT_PTR(void*, Conn);
  ZPX_SLOT_I32(ConnType);
  ZPX_SLOT_PTR(void*, Parent);
  ZPX_SLOT_PTR(const char*, ParentNameA);
  ZPX_SLOT_PTR(const char16_t*, ParentNameW);
  ZPX_SLOT_I32(Active);
  ZPX_SLOT_I32(LayerId);
  ZPX_SLOT_I32(NumPoints);
  ZPX_SLOT_PTR(const char*, BusNameA);
  ZPX_SLOT_PTR(const char16_t*, BusNameW);
  ZPX_SLOT_I32(NumChannels);
  ZPX_SLOT_I32(NumLines);
  ZPX_SLOT_U32(ExtId);
  ZPX_SLOT_I32(Selected);
  ZPX_SLOT_PTR(const char*, TextA);
  ZPX_SLOT_PTR(const char16_t*, TextW);
  ZPX_SLOT_I32(ShowText);
  ZPX_SLOT_I32(TextX);
  ZPX_SLOT_I32(TextY);
  ZPX_SLOT_I32(TextAlignment);
  ZPX_SLOT_I32(TextTranslate);
  ZPX_SLOT_U32(Flags);  // values 0x01, 0x02, 0x04, 0x08, 0x10
};
#endif

// The record of the model queries about a connection (216 bytes, no size
// field). `DC` is our drawing canvas, opaque to models.
struct ZPX_CONNSETUPDATA {
  ZPX_SLOT_PTR(void*, Conn);
  ZPX_SLOT_I32(Output);
  ZPX_SLOT_PTR(const char*, VarNameA);
  ZPX_SLOT_PTR(const char16_t*, VarNameW);
  ZPX_SLOT_I32(VarType);
  ZPX_SLOT_I32(VarNum);
  ZPX_SLOT_I32(ReshowTimeout);
  ZPX_SLOT_I32(HideTimeout);
  ZPX_SLOT_PTR(const char*, DefaultHintA);
  ZPX_SLOT_PTR(const char16_t*, DefaultHintW);
  ZPX_SLOT_I32(EditMode);
  ZPX_SLOT_I32(Function);
  ZPX_SLOT_PTR(void*, MenuData);
  ZPX_SLOT_I32(Error);
  ZPX_SLOT_I32(ErrorCode);
  ZPX_SLOT_PTR(void*, DC);
  ZPX_SLOT_I32(X);
  ZPX_SLOT_I32(Y);
  double DoubleZoom;
  ZPX_SLOT_I32(AltConnAppearanceNum);
  ZPX_SLOT_PTR(ZPX_CONNAPPEARANCE*, Appearance);
  ZPX_SLOT_I32(AdditionalDraw);
  ZPX_SLOT_I32(DrawMode);
  ZPX_SLOT_PTR(ZPX_POINTDESCRIPTION*, PointDescr);
  ZPX_SLOT_I32(LineMarkerRange);
  ZPX_SLOT_I32(LineMarkerId);
  ZPX_SLOT_I32(LineMarkerIteration);
};

// Whether a record of `servSize` bytes holds the `size` bytes at `offset`.
inline bool ServStructHasField(int32_t servSize, size_t offset, size_t size) {
  return servSize >= 0 && static_cast<size_t>(servSize) >= offset + size;
}

static_assert(sizeof(ZPX_CONNAPPEARANCE) == 56);
static_assert(offsetof(ZPX_CONNAPPEARANCE, DotSize) == 48);
static_assert(sizeof(ZPX_POINTDESCRIPTION) == 152);
static_assert(offsetof(ZPX_POINTDESCRIPTION, PointNum) == 104);
static_assert(offsetof(ZPX_POINTDESCRIPTION, VarNum) == 120);
static_assert(offsetof(ZPX_POINTDESCRIPTION, NameDY) == 144);
static_assert(sizeof(ZPX_LINEDESCRIPTION) == 104);
static_assert(offsetof(ZPX_LINEDESCRIPTION, Owner) == 96);
static_assert(sizeof(ZPX_CONNDESCRIPTION) == 184);
static_assert(offsetof(ZPX_CONNDESCRIPTION, NumLines) == 96);
static_assert(offsetof(ZPX_CONNDESCRIPTION, Flags) == 176);
static_assert(sizeof(ZPX_CONNSETUPDATA) == 216);
static_assert(offsetof(ZPX_CONNSETUPDATA, DC) == 120);
static_assert(offsetof(ZPX_CONNSETUPDATA, PointDescr) == 184);
static_assert(offsetof(ZPX_CONNSETUPDATA, LineMarkerRange) == 192);
static_assert(offsetof(ZPX_CONNSETUPDATA, LineMarkerId) == 200);
static_assert(offsetof(ZPX_CONNSETUPDATA, LineMarkerIteration) == 208);
