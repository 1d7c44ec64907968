#pragma once
// The records a model receives with the program's calls: drawing, the menu
// function, moves, manual deletes and inserts, the network, window refresh,
// the connection-change question, the context menu, content changes, new
// connections and their geometry, window operations and window
// configurations.

#include "model_api/zpx_api_base.h"

struct ZPX_DRAWDATA {
  ZPX_SLOT_PTR(void*, dc);  // our drawing context (the painter), opaque to models
  ZPX_SLOT_I32(CalcMode);
  ZPX_SLOT_I32(BlockX);
  ZPX_SLOT_I32(BlockY);
  double DoubleZoom;
  ZPX_SLOT_I32(RectValid);
  ZPX_SLOT_I32(Left);
  ZPX_SLOT_I32(Top);
  ZPX_SLOT_I32(Width);
  ZPX_SLOT_I32(Height);
  ZPX_SLOT_PTR(void*, VisibleRect);  // left, top, right, bottom (int32 each)
  ZPX_SLOT_I32(FullDraw);
  ZPX_SLOT_I32(Redraw);
  double NameFontScale;
  ZPX_SLOT_I32(OutFlags);
  ZPX_SLOT_I32(NameShiftDx);
  ZPX_SLOT_I32(NameShiftDy);
};
ZPX_STATIC_ASSERT(offsetof(struct ZPX_DRAWDATA, dc) == 0, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_DRAWDATA, CalcMode) == 8, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_DRAWDATA, BlockX) == 16, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_DRAWDATA, BlockY) == 24, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_DRAWDATA, DoubleZoom) == 32, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_DRAWDATA, RectValid) == 40, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_DRAWDATA, Left) == 48, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_DRAWDATA, Top) == 56, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_DRAWDATA, Width) == 64, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_DRAWDATA, Height) == 72, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_DRAWDATA, VisibleRect) == 80, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_DRAWDATA, FullDraw) == 88, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_DRAWDATA, Redraw) == 96, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_DRAWDATA, NameFontScale) == 104, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_DRAWDATA, OutFlags) == 112, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_DRAWDATA, NameShiftDx) == 120, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_DRAWDATA, NameShiftDy) == 128, "slot");
ZPX_STATIC_ASSERT(sizeof(struct ZPX_DRAWDATA) == 136, "record size");

struct ZPX_MENUFUNCDATA {
  ZPX_SLOT_I32(Function);
  ZPX_SLOT_I32(MenuData);
};
ZPX_STATIC_ASSERT(offsetof(struct ZPX_MENUFUNCDATA, Function) == 0, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_MENUFUNCDATA, MenuData) == 8, "slot");
ZPX_STATIC_ASSERT(sizeof(struct ZPX_MENUFUNCDATA) == 16, "record size");

struct ZPX_MOVEDATA {
  ZPX_SLOT_I32(MoveReason);
  ZPX_SLOT_I32(OldX);
  ZPX_SLOT_I32(OldY);
  ZPX_SLOT_I32(NewX);
  ZPX_SLOT_I32(NewY);
};
ZPX_STATIC_ASSERT(offsetof(struct ZPX_MOVEDATA, MoveReason) == 0, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_MOVEDATA, OldX) == 8, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_MOVEDATA, OldY) == 16, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_MOVEDATA, NewX) == 24, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_MOVEDATA, NewY) == 32, "slot");
ZPX_STATIC_ASSERT(sizeof(struct ZPX_MOVEDATA) == 40, "record size");

struct ZPX_MANUALDELETEDATA {
  ZPX_SLOT_I32(Single);
  ZPX_SLOT_I32(WithSys);
};
ZPX_STATIC_ASSERT(offsetof(struct ZPX_MANUALDELETEDATA, Single) == 0, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_MANUALDELETEDATA, WithSys) == 8, "slot");
ZPX_STATIC_ASSERT(sizeof(struct ZPX_MANUALDELETEDATA) == 16, "record size");

struct ZPX_MANUALINSERTDATA {
  ZPX_SLOT_I32(Reason);
  ZPX_SLOT_I32(Single);
};
ZPX_STATIC_ASSERT(offsetof(struct ZPX_MANUALINSERTDATA, Reason) == 0, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_MANUALINSERTDATA, Single) == 8, "slot");
ZPX_STATIC_ASSERT(sizeof(struct ZPX_MANUALINSERTDATA) == 16, "record size");

// The network records begin with the link they concern: its number, the
// host, the port and the channel.
#define ZPX_NET_LINK_SLOTS \
  ZPX_SLOT_I32(ConnId);    \
  ZPX_SLOT_TEXT(Host);     \
  ZPX_SLOT_I32(Port);      \
  ZPX_SLOT_TEXT(Channel)
#define ZPX_ASSERT_NET_LINK_SLOTS(record)                                  \
  ZPX_STATIC_ASSERT(offsetof(struct record, ConnId) == 0, "slot");         \
  ZPX_STATIC_ASSERT(offsetof(struct record, HostW) == 16, "slot");         \
  ZPX_STATIC_ASSERT(offsetof(struct record, Port) == 24, "slot");          \
  ZPX_STATIC_ASSERT(offsetof(struct record, ChannelW) == 40, "slot")

struct ZPX_NETCONNDATA {
  ZPX_NET_LINK_SLOTS;
  ZPX_SLOT_I32(ByServer);
};
ZPX_ASSERT_NET_LINK_SLOTS(ZPX_NETCONNDATA);
ZPX_STATIC_ASSERT(offsetof(struct ZPX_NETCONNDATA, ByServer) == 48, "slot");
ZPX_STATIC_ASSERT(sizeof(struct ZPX_NETCONNDATA) == 56, "record size");

// Remote object references (Station, Block, SenderStation, SenderBlock) are
// 8-byte wire forms written whole into their slot; eight zero bytes for none.
struct ZPX_NETRECEIVEDDATA {
  ZPX_NET_LINK_SLOTS;
  ZPX_SLOT_I32(Id);
  ZPX_SLOT_TEXT(Str);
  ZPX_SLOT_PTR(const void*, Buffer);
  ZPX_SLOT_I32(BufferSize);
  uint64_t SenderStation;
  uint64_t SenderBlock;
};
ZPX_ASSERT_NET_LINK_SLOTS(ZPX_NETRECEIVEDDATA);
ZPX_STATIC_ASSERT(offsetof(struct ZPX_NETRECEIVEDDATA, Id) == 48, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_NETRECEIVEDDATA, StrA) == 56, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_NETRECEIVEDDATA, StrW) == 64, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_NETRECEIVEDDATA, Buffer) == 72, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_NETRECEIVEDDATA, BufferSize) == 80, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_NETRECEIVEDDATA, SenderStation) == 88, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_NETRECEIVEDDATA, SenderBlock) == 96, "slot");
ZPX_STATIC_ASSERT(sizeof(struct ZPX_NETRECEIVEDDATA) == 104, "record size");

struct ZPX_NETERRORDATA {
  ZPX_NET_LINK_SLOTS;
  ZPX_SLOT_I32(ErrorCode);
  uint64_t Station;
  uint64_t Block;
};
ZPX_ASSERT_NET_LINK_SLOTS(ZPX_NETERRORDATA);
ZPX_STATIC_ASSERT(offsetof(struct ZPX_NETERRORDATA, ErrorCode) == 48, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_NETERRORDATA, Station) == 56, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_NETERRORDATA, Block) == 64, "slot");
ZPX_STATIC_ASSERT(sizeof(struct ZPX_NETERRORDATA) == 72, "record size");

struct ZPX_NETACCEPTDATA {
  ZPX_NET_LINK_SLOTS;
  ZPX_SLOT_I32(Id);
};
ZPX_ASSERT_NET_LINK_SLOTS(ZPX_NETACCEPTDATA);
ZPX_STATIC_ASSERT(offsetof(struct ZPX_NETACCEPTDATA, Id) == 48, "slot");
ZPX_STATIC_ASSERT(sizeof(struct ZPX_NETACCEPTDATA) == 56, "record size");

struct ZPX_WINREFRESHDATA {
  ZPX_SLOT_PTR(void*, Timer);
  ZPX_SLOT_U32(Flags);
  double Delay;
};
ZPX_STATIC_ASSERT(offsetof(struct ZPX_WINREFRESHDATA, Timer) == 0, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_WINREFRESHDATA, Flags) == 8, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_WINREFRESHDATA, Delay) == 16, "slot");
ZPX_STATIC_ASSERT(sizeof(struct ZPX_WINREFRESHDATA) == 24, "record size");

struct ZPX_BFM_CONNCHGASKDATA {
  ZPX_SLOT_PTR(void*, Object);
  ZPX_SLOT_TEXT(VarName);
  ZPX_SLOT_I32(Owner);
  ZPX_SLOT_I32(VarNum);
};
ZPX_STATIC_ASSERT(offsetof(struct ZPX_BFM_CONNCHGASKDATA, Object) == 0, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_BFM_CONNCHGASKDATA, VarNameA) == 8, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_BFM_CONNCHGASKDATA, VarNameW) == 16, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_BFM_CONNCHGASKDATA, Owner) == 24, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_BFM_CONNCHGASKDATA, VarNum) == 32, "slot");
ZPX_STATIC_ASSERT(sizeof(struct ZPX_BFM_CONNCHGASKDATA) == 40, "record size");


struct ZPX_CONTEXTPOPUPDATA {
  ZPX_SLOT_I32(EditMode);
  ZPX_SLOT_I32(FreeSpace);
};
ZPX_STATIC_ASSERT(offsetof(struct ZPX_CONTEXTPOPUPDATA, FreeSpace) == 8, "slot");
ZPX_STATIC_ASSERT(sizeof(struct ZPX_CONTEXTPOPUPDATA) == 16, "record size");

struct ZPX_CONTENTCHANGE {
  ZPX_SLOT_PTR(void*, Changed);
  ZPX_SLOT_I32(Deep);
  ZPX_SLOT_I32(Reason);
};
ZPX_STATIC_ASSERT(offsetof(struct ZPX_CONTENTCHANGE, Deep) == 8, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_CONTENTCHANGE, Reason) == 16, "slot");
ZPX_STATIC_ASSERT(sizeof(struct ZPX_CONTENTCHANGE) == 24, "record size");

struct ZPX_NEWCONNECTIONDATA {
  ZPX_SLOT_I32(servSize);
  ZPX_SLOT_PTR(void*, Conn);
};
ZPX_STATIC_ASSERT(offsetof(struct ZPX_NEWCONNECTIONDATA, Conn) == 8, "slot");
ZPX_STATIC_ASSERT(sizeof(struct ZPX_NEWCONNECTIONDATA) == 16, "record size");

struct ZPX_CONNCHANGEGEOMETRYDATA {
  ZPX_SLOT_I32(servSize);
  ZPX_SLOT_PTR(void*, Conn);
  ZPX_SLOT_I32(BlockPointNum);
  ZPX_SLOT_I32(Operation);
  ZPX_SLOT_I32(OpPointNum);
  ZPX_SLOT_I32(OpLineNum);
};
ZPX_STATIC_ASSERT(offsetof(struct ZPX_CONNCHANGEGEOMETRYDATA, Conn) == 8, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_CONNCHANGEGEOMETRYDATA, BlockPointNum) == 16, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_CONNCHANGEGEOMETRYDATA, Operation) == 24, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_CONNCHANGEGEOMETRYDATA, OpPointNum) == 32, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_CONNCHANGEGEOMETRYDATA, OpLineNum) == 40, "slot");
ZPX_STATIC_ASSERT(sizeof(struct ZPX_CONNCHANGEGEOMETRYDATA) == 48, "record size");

struct ZPX_WINOPERATIONDATA {
  ZPX_SLOT_I32(Operation);  // 0 shown, 1 being destroyed
  ZPX_SLOT_PTR(void*, Handle);
  ZPX_SLOT_I32(EditMode);
  ZPX_SLOT_I32(Running);
  ZPX_SLOT_I32(OwnWindow);
};
ZPX_STATIC_ASSERT(offsetof(struct ZPX_WINOPERATIONDATA, Handle) == 8, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_WINOPERATIONDATA, EditMode) == 16, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_WINOPERATIONDATA, Running) == 24, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_WINOPERATIONDATA, OwnWindow) == 32, "slot");
ZPX_STATIC_ASSERT(sizeof(struct ZPX_WINOPERATIONDATA) == 40, "record size");

struct ZPX_BFM_WINCONFIGDATA {
  ZPX_SLOT_I32(servSize);
  ZPX_SLOT_I32(PrivateId);
  ZPX_SLOT_TEXT(AdditionalInfo);
  ZPX_SLOT_I32(Left);
  ZPX_SLOT_I32(Top);
  ZPX_SLOT_I32(Width);
  ZPX_SLOT_I32(Height);
  ZPX_SLOT_I32(Maximized);
  ZPX_SLOT_I32(Visible);
};
ZPX_STATIC_ASSERT(offsetof(struct ZPX_BFM_WINCONFIGDATA, PrivateId) == 8, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_BFM_WINCONFIGDATA, AdditionalInfoA) == 16, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_BFM_WINCONFIGDATA, AdditionalInfoW) == 24, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_BFM_WINCONFIGDATA, Left) == 32, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_BFM_WINCONFIGDATA, Top) == 40, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_BFM_WINCONFIGDATA, Width) == 48, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_BFM_WINCONFIGDATA, Height) == 56, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_BFM_WINCONFIGDATA, Maximized) == 64, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_BFM_WINCONFIGDATA, Visible) == 72, "slot");
ZPX_STATIC_ASSERT(sizeof(struct ZPX_BFM_WINCONFIGDATA) == 80, "record size");

