#pragma once
// The records of connections as models see them: points, segments, whole
// connections and buses, appearances, the connection queries of a block's
// model and the connection watchers.

#include "model_api/zpx_api_base.h"

// One point of a connection (152 bytes). A reader of at least 124 bytes
// (through VarNum) is filled by every function that takes one; Flags,
// NameDX and NameDY need the whole record.
struct ZPX_POINTDESCRIPTION {
  union { int32_t servSize ZPX_SLOT_DEFAULT(152); uint64_t servSizeSlot; };
  union { int32_t PointType ZPX_SLOT_DEFAULT(0); uint64_t PointTypeSlot; };  // ZPX_POINT_...
  union { int32_t Source ZPX_SLOT_DEFAULT(0); uint64_t SourceSlot; };  // 1 at an output
  union { int32_t Status ZPX_SLOT_DEFAULT(0); uint64_t StatusSlot; };  // 0 good, 1 missing, 2 error
  union { const char* ObjectNameA ZPX_SLOT_DEFAULT(0); uint64_t ObjectNameASlot; };
  union { const ZPX_WCHAR* ObjectNameW ZPX_SLOT_DEFAULT(0); uint64_t ObjectNameWSlot; };
  union { const char* VarNameA ZPX_SLOT_DEFAULT(0); uint64_t VarNameASlot; };
  union { const ZPX_WCHAR* VarNameW ZPX_SLOT_DEFAULT(0); uint64_t VarNameWSlot; };
  union { void* Block ZPX_SLOT_DEFAULT(0); uint64_t BlockSlot; };
  union { void* Bus ZPX_SLOT_DEFAULT(0); uint64_t BusSlot; };
  union { void* Owner ZPX_SLOT_DEFAULT(0); uint64_t OwnerSlot; };  // the connection
  union { int32_t x ZPX_SLOT_DEFAULT(0); uint64_t xSlot; };  // a block point: from its block
  union { int32_t y ZPX_SLOT_DEFAULT(0); uint64_t ySlot; };
  union { int32_t PointNum ZPX_SLOT_DEFAULT(0); uint64_t PointNumSlot; };
  union { int32_t VarType ZPX_SLOT_DEFAULT(0); uint64_t VarTypeSlot; };  // type letter
  union { int32_t VarNum ZPX_SLOT_DEFAULT(0); uint64_t VarNumSlot; };    // -1 none
  union { int32_t Flags ZPX_SLOT_DEFAULT(0); uint64_t FlagsSlot; };
  union { int32_t NameDX ZPX_SLOT_DEFAULT(0); uint64_t NameDXSlot; };
  union { int32_t NameDY ZPX_SLOT_DEFAULT(0); uint64_t NameDYSlot; };
};
ZPX_STATIC_ASSERT(offsetof(struct ZPX_POINTDESCRIPTION, Owner) == 80, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_POINTDESCRIPTION, VarNum) == 120, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_POINTDESCRIPTION, PointNum) == 104, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_POINTDESCRIPTION, NameDY) == 144, "slot");
ZPX_STATIC_ASSERT(sizeof(struct ZPX_POINTDESCRIPTION) == 152, "record size");

// Point types as the point records give them: the same codes the
// connection editor's records use.
#define ZPX_POINT_FREE 1
#define ZPX_POINT_BLOCK 2
#define ZPX_POINT_BUS 4
#define ZPX_POINT_BUSPORT 8

// One segment (104 bytes; servSize must reach Owner). LineType 1 straight,
// 2 curve with the control offsets dx1 to dy2; x1 to y2 are the absolute
// positions of its end points nPoint1 and nPoint2.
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
ZPX_STATIC_ASSERT(offsetof(struct ZPX_LINEDESCRIPTION, Owner) == 96, "slot");
ZPX_STATIC_ASSERT(sizeof(struct ZPX_LINEDESCRIPTION) == 104, "record size");

// A whole connection or bus (184 bytes). ConnType 16 connection, 32 bus;
// TextTranslate is 0 when the text is marked as not to be translated.
struct ZPX_CONNDESCRIPTION {
  ZPX_SLOT_I32(servSize);
  ZPX_SLOT_PTR(void*, Conn);
  ZPX_SLOT_I32(ConnType);
  ZPX_SLOT_PTR(void*, Parent);
  ZPX_SLOT_TEXT(ParentName);
  ZPX_SLOT_I32(Active);
  ZPX_SLOT_I32(LayerId);
  ZPX_SLOT_I32(NumPoints);
  ZPX_SLOT_TEXT(BusName);
  ZPX_SLOT_I32(NumChannels);
  ZPX_SLOT_I32(NumLines);
  ZPX_SLOT_U32(ExtId);
  ZPX_SLOT_I32(Selected);
  ZPX_SLOT_TEXT(Text);
  ZPX_SLOT_I32(ShowText);
  ZPX_SLOT_I32(TextX);
  ZPX_SLOT_I32(TextY);
  ZPX_SLOT_I32(TextAlignment);
  ZPX_SLOT_I32(TextTranslate);
  ZPX_SLOT_U32(Flags);  // values 0x01, 0x02, 0x04, 0x08, 0x10
};
ZPX_STATIC_ASSERT(offsetof(struct ZPX_CONNDESCRIPTION, NumLines) == 96, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_CONNDESCRIPTION, Flags) == 176, "slot");
ZPX_STATIC_ASSERT(sizeof(struct ZPX_CONNDESCRIPTION) == 184, "record size");

// A connection's appearance: colour 0xRRGGBB, line style 0 solid, 1 dash,
// 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 none, 6 inside frame (any other
// value counts as 5); arrow sizes and dot size 0..255.
struct ZPX_CONNAPPEARANCE {
  ZPX_SLOT_I32(servSize);
  ZPX_SLOT_U32(LineColor);
  ZPX_SLOT_I32(LineWidth);
  ZPX_SLOT_I32(LineStyle);
  ZPX_SLOT_I32(ArrowLength);
  ZPX_SLOT_I32(ArrowWidth);
  ZPX_SLOT_I32(DotSize);
};
ZPX_STATIC_ASSERT(offsetof(struct ZPX_CONNAPPEARANCE, DotSize) == 48, "slot");
ZPX_STATIC_ASSERT(sizeof(struct ZPX_CONNAPPEARANCE) == 56, "record size");

// The record of the model queries about a connection (216 bytes, no size
// field). `DC` is our drawing canvas, opaque to models.
struct ZPX_CONNSETUPDATA {
  ZPX_SLOT_PTR(void*, Conn);
  ZPX_SLOT_I32(Output);
  ZPX_SLOT_TEXT(VarName);
  ZPX_SLOT_I32(VarType);
  ZPX_SLOT_I32(VarNum);
  ZPX_SLOT_I32(ReshowTimeout);
  ZPX_SLOT_I32(HideTimeout);
  ZPX_SLOT_TEXT(DefaultHint);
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
  ZPX_SLOT_PTR(struct ZPX_CONNAPPEARANCE*, Appearance);
  ZPX_SLOT_I32(AdditionalDraw);
  ZPX_SLOT_I32(DrawMode);
  ZPX_SLOT_PTR(struct ZPX_POINTDESCRIPTION*, PointDescr);
  ZPX_SLOT_I32(LineMarkerRange);
  ZPX_SLOT_I32(LineMarkerId);
  ZPX_SLOT_I32(LineMarkerIteration);
};
ZPX_STATIC_ASSERT(offsetof(struct ZPX_CONNSETUPDATA, DC) == 120, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_CONNSETUPDATA, PointDescr) == 184, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_CONNSETUPDATA, LineMarkerRange) == 192, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_CONNSETUPDATA, LineMarkerId) == 200, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_CONNSETUPDATA, LineMarkerIteration) == 208, "slot");
ZPX_STATIC_ASSERT(sizeof(struct ZPX_CONNSETUPDATA) == 216, "record size");

// The tolerances and timing of a watcher (56 bytes, 8-byte slots).
struct ZPX_CWCREATEDATA {
  ZPX_SLOT_U32(servSize);
  ZPX_SLOT_I32(Ticks);
  double RelDelta;
  double MinDeltaRel;
  double AbsDelta;
  ZPX_SLOT_I32(CheckBadProcess);
  ZPX_SLOT_I32(MinBadProcessTicks);
};
ZPX_STATIC_ASSERT(sizeof(struct ZPX_CWCREATEDATA) == 56, "record size");

// What a watcher's block is called with in modes 500, 501 and 506.
struct ZPX_CONNCHANGEDATA {
  ZPX_SLOT_PTR(void*, Object);
  ZPX_SLOT_I32(Id);
  ZPX_SLOT_I32(Changes);
  ZPX_SLOT_I32(Error);
  ZPX_SLOT_PTR(void*, ObjBlock);
};
ZPX_STATIC_ASSERT(sizeof(struct ZPX_CONNCHANGEDATA) == 40, "record size");
