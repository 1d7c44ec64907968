/*
 * Sets down the binary contract of a model call: the function signature, the mode numbers and the
 * record layouts. A call passes a mode number and an untyped record pointer, so the number has to
 * tell the model which struct lies behind the pointer. Below each struct, assertions check the
 * offset of every field and the total size at compile time. A field that is moved, inserted or
 * widened therefore stops the build instead of making a separately built model read the wrong
 * bytes. Nothing here runs; there are only declarations and checks.
 */
#pragma once
// The records a block hands its model with a call mode, and the model
// function type. Like the block data record they are read by separately
// built model libraries at fixed byte offsets: every field sits in its own
// 8-byte slot, a 32-bit value in the low four bytes (the other four are
// never touched), a pointer or a double fills its slot. Only standard
// headers here: model sources include it.

#include <cstddef>
#include <cstdint>

#include "scheme/record_slots.h"

// Only a pointer to it crosses the call, so the incomplete type is enough for the signature below.
struct ZPX_BLOCKDATA;

// The compiler cannot check that `record` suits `mode`; a wrong pair would be read at the offsets
// of another struct. Through TModelCallGate::Call a failed call also gives the answer 0, so the
// bool result has to tell it from a model that answered 0.
typedef int32_t (*ZpxModelFn)(int32_t mode, ZPX_BLOCKDATA* data, void* record);

// Call modes the block sends.
#ifndef ZPX_BFM_PROGRAM_MODES_DEFINED
#define ZPX_BFM_PROGRAM_MODES_DEFINED
// The numbers are compiled into the model libraries, so an existing one must keep its value and
// meaning. They have gaps (503 is followed by 506), so they cannot serve as array indexes. Code
// that brings the same names itself defines the guard macro first, and this list is then skipped.
enum : int32_t {
  ZPX_BFM_WINREFRESH = 13,
  ZPX_BFM_MENUFUNCTION = 19,
  ZPX_BFM_UNLOADSYSTEM = 20,
  ZPX_BFM_MOVED = 21,
  ZPX_BFM_MANUALDELETE = 22,
  ZPX_BFM_MANUALINSERT = 26,
  ZPX_BFM_SAVEBIN = 52,
  ZPX_BFM_SAVETXT = 53,
  ZPX_BFM_LOADSTATE = 60,
  ZPX_BFM_SAVESTATE = 61,
  ZPX_BFM_DRAW = 150,
  ZPX_BFM_DRAWADDITIONAL = 151,
  ZPX_BFM_DRAWOVER = 152,
  ZPX_BFM_NETCONNECT = 300,
  ZPX_BFM_NETDISCONNECT = 301,
  ZPX_BFM_NETDATARECEIVED = 302,
  ZPX_BFM_NETERROR = 303,
  ZPX_BFM_NETACCEPT = 304,
  ZPX_BFM_CONNERRORDRAW = 406,
  ZPX_BFM_CONNADDITIONALDRAW = 408,
  ZPX_BFM_CONNCHANGEON = 500,
  ZPX_BFM_CONNCHANGEERROR = 501,
  ZPX_BFM_CONNCHGCTRLASK = 503,
  ZPX_BFM_CONNCHANGEON2 = 506,
};
#endif

struct ZPX_DRAWDATA {
  ZPX_SLOT_PTR(void*, dc);  // our drawing context (the painter), opaque to models
  ZPX_SLOT_I32(CalcMode);
  ZPX_SLOT_I32(BlockX);
  ZPX_SLOT_I32(BlockY);
  // A double already fills its 8 bytes and needs no slot macro.
  double DoubleZoom;
  ZPX_SLOT_I32(RectValid);
  ZPX_SLOT_I32(Left);
  ZPX_SLOT_I32(Top);
  ZPX_SLOT_I32(Width);
  ZPX_SLOT_I32(Height);
  // The slot holds an address, so the rectangle has to outlive the call. The four values behind it
  // are packed without slots: left at byte 0, top at 4, right at 8, bottom at 12. They are edges,
  // while the record's own rectangle above is a corner with a width and a height.
  ZPX_SLOT_PTR(void*, VisibleRect);  // left, top, right, bottom (int32 each)
  ZPX_SLOT_I32(FullDraw);
  ZPX_SLOT_I32(Redraw);
  double NameFontScale;
  ZPX_SLOT_I32(OutFlags);
  ZPX_SLOT_I32(NameShiftDx);
  ZPX_SLOT_I32(NameShiftDy);
};
// Field n, counted from zero, lies at 8 * n: Top is field 7 and so lies at 56.
static_assert(offsetof(ZPX_DRAWDATA, dc) == 0);
static_assert(offsetof(ZPX_DRAWDATA, CalcMode) == 8);
static_assert(offsetof(ZPX_DRAWDATA, BlockX) == 16);
static_assert(offsetof(ZPX_DRAWDATA, BlockY) == 24);
static_assert(offsetof(ZPX_DRAWDATA, DoubleZoom) == 32);
static_assert(offsetof(ZPX_DRAWDATA, RectValid) == 40);
static_assert(offsetof(ZPX_DRAWDATA, Left) == 48);
static_assert(offsetof(ZPX_DRAWDATA, Top) == 56);
static_assert(offsetof(ZPX_DRAWDATA, Width) == 64);
static_assert(offsetof(ZPX_DRAWDATA, Height) == 72);
static_assert(offsetof(ZPX_DRAWDATA, VisibleRect) == 80);
static_assert(offsetof(ZPX_DRAWDATA, FullDraw) == 88);
static_assert(offsetof(ZPX_DRAWDATA, Redraw) == 96);
static_assert(offsetof(ZPX_DRAWDATA, NameFontScale) == 104);
static_assert(offsetof(ZPX_DRAWDATA, OutFlags) == 112);
static_assert(offsetof(ZPX_DRAWDATA, NameShiftDx) == 120);
static_assert(offsetof(ZPX_DRAWDATA, NameShiftDy) == 128);
// 17 slots of 8 bytes make 136. The size check also catches a field appended at the end, which the
// offset checks alone would miss.
static_assert(sizeof(ZPX_DRAWDATA) == 136);

// As plain int32_t fields the second would lie at byte 4 and the struct would take 8 bytes; the
// slots put it at 8 and make 16.
struct ZPX_MENUFUNCDATA {
  ZPX_SLOT_I32(Function);
  ZPX_SLOT_I32(MenuData);
};
static_assert(offsetof(ZPX_MENUFUNCDATA, Function) == 0);
static_assert(offsetof(ZPX_MENUFUNCDATA, MenuData) == 8);
static_assert(sizeof(ZPX_MENUFUNCDATA) == 16);

// It holds numbers and no pointers, so a copy stays complete after the sender's variables are
// gone. That matters for a notice that TModelCallGate::QueueMoveInform takes for a later call.
struct ZPX_MOVEDATA {
  ZPX_SLOT_I32(MoveReason);
  ZPX_SLOT_I32(OldX);
  ZPX_SLOT_I32(OldY);
  ZPX_SLOT_I32(NewX);
  ZPX_SLOT_I32(NewY);
};
static_assert(offsetof(ZPX_MOVEDATA, MoveReason) == 0);
static_assert(offsetof(ZPX_MOVEDATA, OldX) == 8);
static_assert(offsetof(ZPX_MOVEDATA, OldY) == 16);
static_assert(offsetof(ZPX_MOVEDATA, NewX) == 24);
static_assert(offsetof(ZPX_MOVEDATA, NewY) == 32);
static_assert(sizeof(ZPX_MOVEDATA) == 40);

// Single is the first slot here but the second in ZPX_MANUALINSERTDATA. Both records have 16
// bytes, so a mix-up would not show in the size.
struct ZPX_MANUALDELETEDATA {
  ZPX_SLOT_I32(Single);
  ZPX_SLOT_I32(WithSys);
};
static_assert(offsetof(ZPX_MANUALDELETEDATA, Single) == 0);
static_assert(offsetof(ZPX_MANUALDELETEDATA, WithSys) == 8);
static_assert(sizeof(ZPX_MANUALDELETEDATA) == 16);

struct ZPX_MANUALINSERTDATA {
  ZPX_SLOT_I32(Reason);
  ZPX_SLOT_I32(Single);
};
static_assert(offsetof(ZPX_MANUALINSERTDATA, Reason) == 0);
static_assert(offsetof(ZPX_MANUALINSERTDATA, Single) == 8);
static_assert(sizeof(ZPX_MANUALINSERTDATA) == 16);

// The four network records share their first six slots, ConnId to ChannelW at offsets 0 to 40, and
// differ from offset 48 on. A change to this common head has to be made in all four. Texts are
// given as a char and a char16_t pointer; the record holds only the addresses, so the characters
// must live as long as a model reads them.
struct ZPX_NETCONNDATA {
  ZPX_SLOT_I32(ConnId);
  ZPX_SLOT_PTR(const char*, HostA);
  ZPX_SLOT_PTR(const char16_t*, HostW);
  ZPX_SLOT_I32(Port);
  ZPX_SLOT_PTR(const char*, ChannelA);
  ZPX_SLOT_PTR(const char16_t*, ChannelW);
  ZPX_SLOT_I32(ByServer);
};
static_assert(offsetof(ZPX_NETCONNDATA, ConnId) == 0);
static_assert(offsetof(ZPX_NETCONNDATA, HostA) == 8);
static_assert(offsetof(ZPX_NETCONNDATA, HostW) == 16);
static_assert(offsetof(ZPX_NETCONNDATA, Port) == 24);
static_assert(offsetof(ZPX_NETCONNDATA, ChannelA) == 32);
static_assert(offsetof(ZPX_NETCONNDATA, ChannelW) == 40);
static_assert(offsetof(ZPX_NETCONNDATA, ByServer) == 48);
static_assert(sizeof(ZPX_NETCONNDATA) == 56);

// Remote object references (Station, Block, SenderStation, SenderBlock) are
// 8-byte wire forms written whole into their slot; eight zero bytes for none.
struct ZPX_NETRECEIVEDDATA {
  ZPX_SLOT_I32(ConnId);
  ZPX_SLOT_PTR(const char*, HostA);
  ZPX_SLOT_PTR(const char16_t*, HostW);
  ZPX_SLOT_I32(Port);
  ZPX_SLOT_PTR(const char*, ChannelA);
  ZPX_SLOT_PTR(const char16_t*, ChannelW);
  ZPX_SLOT_I32(Id);
  ZPX_SLOT_PTR(const char*, StrA);
  ZPX_SLOT_PTR(const char16_t*, StrW);
  // The type says nothing about the content, and the length comes separately in BufferSize, a
  // signed 32-bit count.
  ZPX_SLOT_PTR(const void*, Buffer);
  ZPX_SLOT_I32(BufferSize);
  // All 8 bytes of a reference are written, unlike a 32-bit slot whose upper half stays untouched,
  // so the whole value can be compared with zero.
  uint64_t SenderStation;
  uint64_t SenderBlock;
};
static_assert(offsetof(ZPX_NETRECEIVEDDATA, ConnId) == 0);
static_assert(offsetof(ZPX_NETRECEIVEDDATA, HostA) == 8);
static_assert(offsetof(ZPX_NETRECEIVEDDATA, HostW) == 16);
static_assert(offsetof(ZPX_NETRECEIVEDDATA, Port) == 24);
static_assert(offsetof(ZPX_NETRECEIVEDDATA, ChannelA) == 32);
static_assert(offsetof(ZPX_NETRECEIVEDDATA, ChannelW) == 40);
static_assert(offsetof(ZPX_NETRECEIVEDDATA, Id) == 48);
static_assert(offsetof(ZPX_NETRECEIVEDDATA, StrA) == 56);
static_assert(offsetof(ZPX_NETRECEIVEDDATA, StrW) == 64);
static_assert(offsetof(ZPX_NETRECEIVEDDATA, Buffer) == 72);
static_assert(offsetof(ZPX_NETRECEIVEDDATA, BufferSize) == 80);
static_assert(offsetof(ZPX_NETRECEIVEDDATA, SenderStation) == 88);
static_assert(offsetof(ZPX_NETRECEIVEDDATA, SenderBlock) == 96);
static_assert(sizeof(ZPX_NETRECEIVEDDATA) == 104);

// The references follow the error code directly, at 56 and 64; in ZPX_NETRECEIVEDDATA they come
// after the payload fields, at 88 and 96.
struct ZPX_NETERRORDATA {
  ZPX_SLOT_I32(ConnId);
  ZPX_SLOT_PTR(const char*, HostA);
  ZPX_SLOT_PTR(const char16_t*, HostW);
  ZPX_SLOT_I32(Port);
  ZPX_SLOT_PTR(const char*, ChannelA);
  ZPX_SLOT_PTR(const char16_t*, ChannelW);
  ZPX_SLOT_I32(ErrorCode);
  uint64_t Station;
  uint64_t Block;
};
static_assert(offsetof(ZPX_NETERRORDATA, ConnId) == 0);
static_assert(offsetof(ZPX_NETERRORDATA, HostA) == 8);
static_assert(offsetof(ZPX_NETERRORDATA, HostW) == 16);
static_assert(offsetof(ZPX_NETERRORDATA, Port) == 24);
static_assert(offsetof(ZPX_NETERRORDATA, ChannelA) == 32);
static_assert(offsetof(ZPX_NETERRORDATA, ChannelW) == 40);
static_assert(offsetof(ZPX_NETERRORDATA, ErrorCode) == 48);
static_assert(offsetof(ZPX_NETERRORDATA, Station) == 56);
static_assert(offsetof(ZPX_NETERRORDATA, Block) == 64);
static_assert(sizeof(ZPX_NETERRORDATA) == 72);

// Same size and slot kinds as ZPX_NETCONNDATA, but offset 48 holds Id here and ByServer there;
// only the mode tells the two apart.
struct ZPX_NETACCEPTDATA {
  ZPX_SLOT_I32(ConnId);
  ZPX_SLOT_PTR(const char*, HostA);
  ZPX_SLOT_PTR(const char16_t*, HostW);
  ZPX_SLOT_I32(Port);
  ZPX_SLOT_PTR(const char*, ChannelA);
  ZPX_SLOT_PTR(const char16_t*, ChannelW);
  ZPX_SLOT_I32(Id);
};
static_assert(offsetof(ZPX_NETACCEPTDATA, ConnId) == 0);
static_assert(offsetof(ZPX_NETACCEPTDATA, HostA) == 8);
static_assert(offsetof(ZPX_NETACCEPTDATA, HostW) == 16);
static_assert(offsetof(ZPX_NETACCEPTDATA, Port) == 24);
static_assert(offsetof(ZPX_NETACCEPTDATA, ChannelA) == 32);
static_assert(offsetof(ZPX_NETACCEPTDATA, ChannelW) == 40);
static_assert(offsetof(ZPX_NETACCEPTDATA, Id) == 48);
static_assert(sizeof(ZPX_NETACCEPTDATA) == 56);

// Flags is the one unsigned 32-bit slot in these records, so its top bit is not read as a sign.
struct ZPX_WINREFRESHDATA {
  ZPX_SLOT_PTR(void*, Timer);
  ZPX_SLOT_U32(Flags);
  double Delay;
};
static_assert(offsetof(ZPX_WINREFRESHDATA, Timer) == 0);
static_assert(offsetof(ZPX_WINREFRESHDATA, Flags) == 8);
static_assert(offsetof(ZPX_WINREFRESHDATA, Delay) == 16);
static_assert(sizeof(ZPX_WINREFRESHDATA) == 24);

// The first three slots are pointers. A model that took another 40-byte record such as
// ZPX_MOVEDATA for this one would use coordinates as addresses.
struct ZPX_BFM_CONNCHGASKDATA {
  ZPX_SLOT_PTR(void*, Object);
  ZPX_SLOT_PTR(const char*, VarNameA);
  ZPX_SLOT_PTR(const char16_t*, VarNameW);
  ZPX_SLOT_I32(Owner);
  ZPX_SLOT_I32(VarNum);
};
static_assert(offsetof(ZPX_BFM_CONNCHGASKDATA, Object) == 0);
static_assert(offsetof(ZPX_BFM_CONNCHGASKDATA, VarNameA) == 8);
static_assert(offsetof(ZPX_BFM_CONNCHGASKDATA, VarNameW) == 16);
static_assert(offsetof(ZPX_BFM_CONNCHGASKDATA, Owner) == 24);
static_assert(offsetof(ZPX_BFM_CONNCHGASKDATA, VarNum) == 32);
static_assert(sizeof(ZPX_BFM_CONNCHGASKDATA) == 40);
