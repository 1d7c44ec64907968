#pragma once
// The records of the service functions: dynamic variable links, function
// providers and calls, shared memory areas, scheme global parameters,
// variable descriptions, editor parameters and fonts.

#include "model_api/zpx_api_base.h"

// A block's subscription of a dynamic variable (its link).
struct ZPX_DYNVARLINK {
  ZPX_SLOT_PTR(void*, Data);  // value of the variable, null while waiting
  ZPX_SLOT_TEXT(VarName);
  ZPX_SLOT_TEXT(VarType);
  ZPX_SLOT_PTR(void*, Provider);  // the block holding the variable
  ZPX_SLOT_PTR(void*, UID);       // the variable itself
  ZPX_SLOT_PTR(void*, Var);       // the variable object of the value
};
ZPX_STATIC_ASSERT(offsetof(struct ZPX_DYNVARLINK, Data) == 0, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_DYNVARLINK, VarNameA) == 8, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_DYNVARLINK, VarNameW) == 16, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_DYNVARLINK, VarTypeA) == 24, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_DYNVARLINK, VarTypeW) == 32, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_DYNVARLINK, Provider) == 40, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_DYNVARLINK, UID) == 48, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_DYNVARLINK, Var) == 56, "slot");
ZPX_STATIC_ASSERT(sizeof(struct ZPX_DYNVARLINK) == 64, "record size");

// A block's link to the provider of a function in its subsystem.
struct ZPX_FUNCPROVIDERLINK {
  ZPX_SLOT_PTR(void*, Block);  // the providing block, null when none
  ZPX_SLOT_I32(FuncId);
};
ZPX_STATIC_ASSERT(offsetof(struct ZPX_FUNCPROVIDERLINK, Block) == 0, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_FUNCPROVIDERLINK, FuncId) == 8, "slot");
ZPX_STATIC_ASSERT(sizeof(struct ZPX_FUNCPROVIDERLINK) == 16, "record size");

// What the callee of a function call receives (ZPX_BFM_FUNCTIONCALL):
// Data is the caller's (queued: a copy of DataBufSize bytes), Caller the
// calling block or null, BroadcastCnt the callees before this one; a callee
// sets Stop to end a broadcast.
struct ZPX_FUNCTIONCALLDATA {
  ZPX_SLOT_I32(Function);
  ZPX_SLOT_PTR(void*, Data);
  ZPX_SLOT_PTR(void*, Caller);
  ZPX_SLOT_I32(Broadcast);
  ZPX_SLOT_I32(BroadcastCnt);
  ZPX_SLOT_I32(Stop);
  ZPX_SLOT_I32(Delayed);
  ZPX_SLOT_I32(DataBufSize);
};
ZPX_STATIC_ASSERT(offsetof(struct ZPX_FUNCTIONCALLDATA, Function) == 0, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_FUNCTIONCALLDATA, Data) == 8, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_FUNCTIONCALLDATA, Caller) == 16, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_FUNCTIONCALLDATA, Broadcast) == 24, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_FUNCTIONCALLDATA, BroadcastCnt) == 32, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_FUNCTIONCALLDATA, Stop) == 40, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_FUNCTIONCALLDATA, Delayed) == 48, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_FUNCTIONCALLDATA, DataBufSize) == 56, "slot");
ZPX_STATIC_ASSERT(sizeof(struct ZPX_FUNCTIONCALLDATA) == 64, "record size");

// A block's record of a shared memory area, its handle of the area: Data
// the bytes or the typed value, VarType empty for a plain area, Var the
// typed value's variable, Block the user.
struct ZPX_SHAREDMEMPARAMS {
  ZPX_SLOT_I32(ZpxVar);  // 1 structure area, 0 plain area
  ZPX_SLOT_PTR(void*, Data);
  ZPX_SLOT_TEXT(Name);
  ZPX_SLOT_TEXT(VarType);
  ZPX_SLOT_PTR(void*, Var);
  ZPX_SLOT_I32(Size);
  ZPX_SLOT_PTR(void*, Block);
};
ZPX_STATIC_ASSERT(offsetof(struct ZPX_SHAREDMEMPARAMS, ZpxVar) == 0, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_SHAREDMEMPARAMS, Data) == 8, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_SHAREDMEMPARAMS, NameA) == 16, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_SHAREDMEMPARAMS, NameW) == 24, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_SHAREDMEMPARAMS, VarTypeA) == 32, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_SHAREDMEMPARAMS, VarTypeW) == 40, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_SHAREDMEMPARAMS, Var) == 48, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_SHAREDMEMPARAMS, Size) == 56, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_SHAREDMEMPARAMS, Block) == 64, "slot");
ZPX_STATIC_ASSERT(sizeof(struct ZPX_SHAREDMEMPARAMS) == 72, "record size");

// A scheme global parameter (104 bytes), read, changed and reported with
// call mode 39. servSize: the size the caller declares (a record too small
// to reach Exists is neither read nor written); Id 0 looks the parameter up
// by name; Type 'I', 'D', 'A' or 'V'; Flags bit 0: the text needs
// translation; Exists 1 when found, changed or added.
struct ZPX_SGPDATA {
  ZPX_SLOT_I32(servSize);  // the caller's declared size; 104 when the host fills it
  ZPX_SLOT_I32(Id);        // 0: look the name up
  ZPX_SLOT_TEXT(Name);
  ZPX_SLOT_I32(Type);  // 'I', 'D', 'A' or 'V'
  double DoubleValue;
  ZPX_SLOT_I32(IntValue);
  ZPX_SLOT_TEXT(StrValue);
  ZPX_SLOT_PTR(const void*, Bytes);
  ZPX_SLOT_I32(BytesCount);
  ZPX_SLOT_U32(Flags);  // bit 0: the text needs translation
  ZPX_SLOT_I32(Exists);  // 1 found, changed or added; 0 not found or deleted
};
ZPX_STATIC_ASSERT(sizeof(struct ZPX_SGPDATA) == 104, "record size");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_SGPDATA, Type) == 32, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_SGPDATA, Bytes) == 72, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_SGPDATA, Flags) == 88, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_SGPDATA, Exists) == 96, "slot");

// One variable of a block (zpxGetBlockVar and its relatives). The caller
// sets servSize to the size of the record it declared (104 for the whole
// record); a record that ends earlier receives only the fields it holds.
struct ZPX_VARDESCRIPTION {
  ZPX_SLOT_I32(servSize);
  ZPX_SLOT_I32(Type);  // the type letter
  ZPX_SLOT_I32(Flags);  // the flags byte
  ZPX_SLOT_TEXT(Name);
  ZPX_SLOT_TEXT(StructType);
  ZPX_SLOT_I32(StructFields);
  ZPX_SLOT_I32(DataSize);  // bytes of the value cell
  ZPX_SLOT_PTR(void*, Var);  // the variable object
  ZPX_SLOT_I32(Rank);  // levels of matrices and structures
  ZPX_SLOT_TEXT(Remark);
};
ZPX_STATIC_ASSERT(offsetof(struct ZPX_VARDESCRIPTION, servSize) == 0, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_VARDESCRIPTION, Type) == 8, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_VARDESCRIPTION, Flags) == 16, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_VARDESCRIPTION, NameA) == 24, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_VARDESCRIPTION, NameW) == 32, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_VARDESCRIPTION, StructTypeA) == 40, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_VARDESCRIPTION, StructTypeW) == 48, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_VARDESCRIPTION, StructFields) == 56, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_VARDESCRIPTION, DataSize) == 64, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_VARDESCRIPTION, Var) == 72, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_VARDESCRIPTION, Rank) == 80, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_VARDESCRIPTION, RemarkA) == 88, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_VARDESCRIPTION, RemarkW) == 96, "slot");
ZPX_STATIC_ASSERT(sizeof(struct ZPX_VARDESCRIPTION) == 104, "record size");

// The editor settings of a subsystem (344 bytes). Groups of fields are
// filled as far as servSize reaches (at least through CurConfig); colours
// are RGB.
struct ZPX_EDITORPARAMETERS {
  ZPX_SLOT_I32(servSize);
  ZPX_SLOT_I32(GridDx);
  ZPX_SLOT_I32(GridDy);
  ZPX_SLOT_I32(SnapToGrid);
  ZPX_SLOT_I32(DisplayGrid);
  ZPX_SLOT_U32(GridColor);
  ZPX_SLOT_I32(Visible);
  ZPX_SLOT_I32(WinLeft);
  ZPX_SLOT_I32(WinTop);
  ZPX_SLOT_I32(WinWidth);
  ZPX_SLOT_I32(WinHeight);
  ZPX_SLOT_I32(WorkWidth);
  ZPX_SLOT_I32(WorkHeight);
  ZPX_SLOT_I32(ScrollX);
  ZPX_SLOT_I32(ScrollY);
  double Zoom;
  ZPX_SLOT_U32(MainPointColor);
  ZPX_SLOT_I32(ShowBlockNames);
  ZPX_SLOT_I32(ShowVarNames);
  ZPX_SLOT_I32(NumLayers);
  ZPX_SLOT_I32(CurLayerNum);
  ZPX_SLOT_I32(CurLayerId);
  ZPX_SLOT_I32(NumConfigs);
  ZPX_SLOT_I32(CurConfig);
  ZPX_SLOT_I32(PrintZoneActive);
  ZPX_SLOT_I32(DisplayPrintZone);
  ZPX_SLOT_I32(PZLeft);
  ZPX_SLOT_I32(PZTop);
  ZPX_SLOT_I32(PZWidth);
  ZPX_SLOT_I32(PZHeight);
  ZPX_SLOT_I32(WinMaximized);
  ZPX_SLOT_I32(WinMinimized);
  ZPX_SLOT_I32(RefreshDelay);
  ZPX_SLOT_U32(BlockNameColor);
  ZPX_SLOT_I32(BlockNameDistance);
  ZPX_SLOT_U32(BackgroundColor);
  ZPX_SLOT_I32(DefBackground);
  ZPX_SLOT_I32(WindowReactions);
  ZPX_SLOT_I32(Wallpaper);
  ZPX_SLOT_I32(WallpaperTile);
  ZPX_SLOT_I32(WallpaperWidth);
  ZPX_SLOT_I32(WallpaperHeight);
  ZPX_SLOT_I32(Dashboard);
};
ZPX_STATIC_ASSERT(offsetof(struct ZPX_EDITORPARAMETERS, Zoom) == 120, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_EDITORPARAMETERS, CurConfig) == 184, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_EDITORPARAMETERS, PZHeight) == 232, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_EDITORPARAMETERS, RefreshDelay) == 256, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_EDITORPARAMETERS, Dashboard) == 336, "slot");
ZPX_STATIC_ASSERT(sizeof(struct ZPX_EDITORPARAMETERS) == 344, "record size");

// The classic font records (60 and 92 bytes), one for each character type:
// height in pixels (negative: character height), weight 400 normal, 700
// bold; the face name ends with a zero.
#define ZPX_DEFINE_LOGFONT(name, charType)                               \
  struct name {                                                          \
    int32_t lfHeight, lfWidth, lfEscapement, lfOrientation, lfWeight;   \
    uint8_t lfItalic, lfUnderline, lfStrikeOut, lfCharSet;              \
    uint8_t lfOutPrecision, lfClipPrecision, lfQuality, lfPitchAndFamily; \
    charType lfFaceName[32];                                             \
  }
ZPX_DEFINE_LOGFONT(ZPX_LOGFONTA, char);
ZPX_DEFINE_LOGFONT(ZPX_LOGFONTW, ZPX_WCHAR);
ZPX_STATIC_ASSERT(sizeof(struct ZPX_LOGFONTA) == 60, "record size");
ZPX_STATIC_ASSERT(sizeof(struct ZPX_LOGFONTW) == 92, "record size");

// Found, Block and Conn are written when servSize covers Conn, Type when it
// covers Type.
struct ZPX_FINDBYEXTIDDATA {
  ZPX_SLOT_I32(servSize);
  ZPX_SLOT_I32(Found);
  ZPX_SLOT_PTR(void*, Block);
  ZPX_SLOT_PTR(void*, Conn);
  ZPX_SLOT_I32(Type);
};
ZPX_STATIC_ASSERT(offsetof(struct ZPX_FINDBYEXTIDDATA, Conn) == 24, "slot");
ZPX_STATIC_ASSERT(sizeof(struct ZPX_FINDBYEXTIDDATA) == 40, "record size");

// A matrix as a model reads it; no servSize.
struct ZPX_ARRAYACCESSDATA {
  ZPX_SLOT_I32(Exists);
  ZPX_SLOT_I32(Rows);
  ZPX_SLOT_I32(Cols);
  ZPX_SLOT_I32(ItemSize);
  ZPX_SLOT_PTR(void*, Data);
};
ZPX_STATIC_ASSERT(sizeof(struct ZPX_ARRAYACCESSDATA) == 40, "record size");

// A server's connection or client address, filled by the two server-data
// functions only when servSize covers Active. The client address texts are
// borrowed; ClientStation is the connection's 8-byte station reference.
struct ZPX_NGSCDATA {
  ZPX_SLOT_I32(servSize);
  ZPX_SLOT_I32(Mode);
  ZPX_SLOT_I32(ServerPort);
  ZPX_SLOT_I32(Index);
  ZPX_SLOT_TEXT(ClientAddress);
  ZPX_SLOT_I32(IPIndex);
  ZPX_SLOT_I32(ClientPort);
  union { uint64_t ClientStation; uint64_t ClientStationSlot; };
  ZPX_SLOT_I32(Active);
};
ZPX_STATIC_ASSERT(offsetof(struct ZPX_NGSCDATA, Mode) == 8, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_NGSCDATA, ServerPort) == 16, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_NGSCDATA, Index) == 24, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_NGSCDATA, ClientAddressA) == 32, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_NGSCDATA, ClientAddressW) == 40, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_NGSCDATA, IPIndex) == 48, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_NGSCDATA, ClientPort) == 56, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_NGSCDATA, ClientStation) == 64, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_NGSCDATA, Active) == 72, "slot");
ZPX_STATIC_ASSERT(sizeof(struct ZPX_NGSCDATA) == 80, "record size");
