#pragma once
// The records a block hands its model or a model's service calls for
// dynamic variables, function providers, function calls, shared areas,
// editor notices and window configurations. Model libraries read them at
// fixed offsets: every field in its own 8-byte slot, a 32-bit value in the
// low four bytes (the other four never touched), a pointer filling its slot.
// Only standard headers here: model sources include it.

#include <cstddef>
#include <cstdint>

#include "scheme/record_slots.h"

// Call modes of these services.
// (The three modes the public model header names too are shared with it.)
#ifndef ZPX_BFM_CALL_MODES_DEFINED
#define ZPX_BFM_CALL_MODES_DEFINED
enum {
  ZPX_BFM_CHECKFUNCSUPPORT = 14,
  ZPX_BFM_FUNCTIONCALL = 15,
  ZPX_BFM_DYNVARCHANGE = 27,
};
#endif
#ifndef ZPX_BFM_SERVICE_MODES_DEFINED
#define ZPX_BFM_SERVICE_MODES_DEFINED
enum : int32_t {
  ZPX_BFM_CONTEXTPOPUP = 25,
  ZPX_BFM_CONTENTCHANGE = 31,
  ZPX_BFM_SHAREDMEMCHANGE = 36,
  ZPX_BFM_NEWCONNECTION = 44,
  ZPX_BFM_CONNGEOMETRY = 45,
  ZPX_BFM_WINDOWOPERATION = 230,
  ZPX_BFM_CONNPOPUP = 403,
  ZPX_BFM_CONNPOPUPITEM = 404,
  ZPX_BFM_CONNCHECKERROR = 405,
  ZPX_BFM_ASKALTCONNAPPEARANCE = 407,
};
#endif

// The unnamed window-configuration modes: close your windows, save them
// into the configuration being saved, place one window from an entry.
enum : int32_t {
  kModeCloseWindows = 600,
  kModeSaveWindowConfig = 601,
  kModeApplyWindowConfig = 602,
};

#ifndef ZPX_DYNVARLINK_DEFINED
#define ZPX_DYNVARLINK_DEFINED
struct ZPX_DYNVARLINK {
  ZPX_SLOT_PTR(void*, Data);  // value of the variable, null while waiting
  ZPX_SLOT_PTR(const char*, VarNameA);
  ZPX_SLOT_PTR(const char16_t*, VarNameW);
  ZPX_SLOT_PTR(const char*, VarTypeA);
  ZPX_SLOT_PTR(const char16_t*, VarTypeW);
  ZPX_SLOT_PTR(void*, Provider);  // the block holding the variable
  ZPX_SLOT_PTR(void*, UID);       // the variable itself
  ZPX_SLOT_PTR(void*, Var);       // the variable object of the value
};
#endif
static_assert(offsetof(ZPX_DYNVARLINK, Data) == 0);
static_assert(offsetof(ZPX_DYNVARLINK, VarNameA) == 8);
static_assert(offsetof(ZPX_DYNVARLINK, VarNameW) == 16);
static_assert(offsetof(ZPX_DYNVARLINK, VarTypeA) == 24);
static_assert(offsetof(ZPX_DYNVARLINK, VarTypeW) == 32);
static_assert(offsetof(ZPX_DYNVARLINK, Provider) == 40);
static_assert(offsetof(ZPX_DYNVARLINK, UID) == 48);
static_assert(offsetof(ZPX_DYNVARLINK, Var) == 56);
static_assert(sizeof(ZPX_DYNVARLINK) == 64);

#ifndef ZPX_FUNCPROVIDERLINK_DEFINED
#define ZPX_FUNCPROVIDERLINK_DEFINED
struct ZPX_FUNCPROVIDERLINK {
  ZPX_SLOT_PTR(void*, Block);  // the providing block, null when none
  ZPX_SLOT_I32(FuncId);
};
#endif
static_assert(offsetof(ZPX_FUNCPROVIDERLINK, Block) == 0);
static_assert(offsetof(ZPX_FUNCPROVIDERLINK, FuncId) == 8);
static_assert(sizeof(ZPX_FUNCPROVIDERLINK) == 16);

#ifndef ZPX_FUNCTIONCALLDATA_DEFINED
#define ZPX_FUNCTIONCALLDATA_DEFINED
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
#endif
static_assert(offsetof(ZPX_FUNCTIONCALLDATA, Function) == 0);
static_assert(offsetof(ZPX_FUNCTIONCALLDATA, Data) == 8);
static_assert(offsetof(ZPX_FUNCTIONCALLDATA, Caller) == 16);
static_assert(offsetof(ZPX_FUNCTIONCALLDATA, Broadcast) == 24);
static_assert(offsetof(ZPX_FUNCTIONCALLDATA, BroadcastCnt) == 32);
static_assert(offsetof(ZPX_FUNCTIONCALLDATA, Stop) == 40);
static_assert(offsetof(ZPX_FUNCTIONCALLDATA, Delayed) == 48);
static_assert(offsetof(ZPX_FUNCTIONCALLDATA, DataBufSize) == 56);
static_assert(sizeof(ZPX_FUNCTIONCALLDATA) == 64);

#ifndef ZPX_SHAREDMEMPARAMS_DEFINED
#define ZPX_SHAREDMEMPARAMS_DEFINED
struct ZPX_SHAREDMEMPARAMS {
  ZPX_SLOT_I32(ZpxVar);  // 1 structure area, 0 plain area
  ZPX_SLOT_PTR(void*, Data);
  ZPX_SLOT_PTR(const char*, NameA);
  ZPX_SLOT_PTR(const char16_t*, NameW);
  ZPX_SLOT_PTR(const char*, VarTypeA);
  ZPX_SLOT_PTR(const char16_t*, VarTypeW);
  ZPX_SLOT_PTR(void*, Var);
  ZPX_SLOT_I32(Size);
  ZPX_SLOT_PTR(void*, Block);
};
#endif
static_assert(offsetof(ZPX_SHAREDMEMPARAMS, ZpxVar) == 0);
static_assert(offsetof(ZPX_SHAREDMEMPARAMS, Data) == 8);
static_assert(offsetof(ZPX_SHAREDMEMPARAMS, NameA) == 16);
static_assert(offsetof(ZPX_SHAREDMEMPARAMS, NameW) == 24);
static_assert(offsetof(ZPX_SHAREDMEMPARAMS, VarTypeA) == 32);
static_assert(offsetof(ZPX_SHAREDMEMPARAMS, VarTypeW) == 40);
static_assert(offsetof(ZPX_SHAREDMEMPARAMS, Var) == 48);
static_assert(offsetof(ZPX_SHAREDMEMPARAMS, Size) == 56);
static_assert(offsetof(ZPX_SHAREDMEMPARAMS, Block) == 64);
static_assert(sizeof(ZPX_SHAREDMEMPARAMS) == 72);

struct ZPX_CONTEXTPOPUPDATA {
  ZPX_SLOT_I32(EditMode);
  ZPX_SLOT_I32(FreeSpace);
};
static_assert(offsetof(ZPX_CONTEXTPOPUPDATA, FreeSpace) == 8);
static_assert(sizeof(ZPX_CONTEXTPOPUPDATA) == 16);

struct ZPX_CONTENTCHANGE {
  ZPX_SLOT_PTR(void*, Changed);
  ZPX_SLOT_I32(Deep);
  ZPX_SLOT_I32(Reason);
};
static_assert(offsetof(ZPX_CONTENTCHANGE, Deep) == 8);
static_assert(offsetof(ZPX_CONTENTCHANGE, Reason) == 16);
static_assert(sizeof(ZPX_CONTENTCHANGE) == 24);

struct ZPX_NEWCONNECTIONDATA {
  ZPX_SLOT_I32(servSize);
  ZPX_SLOT_PTR(void*, Conn);
};
static_assert(offsetof(ZPX_NEWCONNECTIONDATA, Conn) == 8);
static_assert(sizeof(ZPX_NEWCONNECTIONDATA) == 16);

struct ZPX_CONNCHANGEGEOMETRYDATA {
  ZPX_SLOT_I32(servSize);
  ZPX_SLOT_PTR(void*, Conn);
  ZPX_SLOT_I32(BlockPointNum);
  ZPX_SLOT_I32(Operation);
  ZPX_SLOT_I32(OpPointNum);
  ZPX_SLOT_I32(OpLineNum);
};
static_assert(offsetof(ZPX_CONNCHANGEGEOMETRYDATA, Conn) == 8);
static_assert(offsetof(ZPX_CONNCHANGEGEOMETRYDATA, BlockPointNum) == 16);
static_assert(offsetof(ZPX_CONNCHANGEGEOMETRYDATA, Operation) == 24);
static_assert(offsetof(ZPX_CONNCHANGEGEOMETRYDATA, OpPointNum) == 32);
static_assert(offsetof(ZPX_CONNCHANGEGEOMETRYDATA, OpLineNum) == 40);
static_assert(sizeof(ZPX_CONNCHANGEGEOMETRYDATA) == 48);

struct ZPX_WINOPERATIONDATA {
  ZPX_SLOT_I32(Operation);  // 0 shown, 1 being destroyed
  ZPX_SLOT_PTR(void*, Handle);
  ZPX_SLOT_I32(EditMode);
  ZPX_SLOT_I32(Running);
  ZPX_SLOT_I32(OwnWindow);
};
static_assert(offsetof(ZPX_WINOPERATIONDATA, Handle) == 8);
static_assert(offsetof(ZPX_WINOPERATIONDATA, EditMode) == 16);
static_assert(offsetof(ZPX_WINOPERATIONDATA, Running) == 24);
static_assert(offsetof(ZPX_WINOPERATIONDATA, OwnWindow) == 32);
static_assert(sizeof(ZPX_WINOPERATIONDATA) == 40);

struct ZPX_BFM_WINCONFIGDATA {
  ZPX_SLOT_I32(servSize);
  ZPX_SLOT_I32(PrivateId);
  ZPX_SLOT_PTR(const char*, AdditionalInfoA);
  ZPX_SLOT_PTR(const char16_t*, AdditionalInfoW);
  ZPX_SLOT_I32(Left);
  ZPX_SLOT_I32(Top);
  ZPX_SLOT_I32(Width);
  ZPX_SLOT_I32(Height);
  ZPX_SLOT_I32(Maximized);
  ZPX_SLOT_I32(Visible);
};
static_assert(offsetof(ZPX_BFM_WINCONFIGDATA, PrivateId) == 8);
static_assert(offsetof(ZPX_BFM_WINCONFIGDATA, AdditionalInfoA) == 16);
static_assert(offsetof(ZPX_BFM_WINCONFIGDATA, AdditionalInfoW) == 24);
static_assert(offsetof(ZPX_BFM_WINCONFIGDATA, Left) == 32);
static_assert(offsetof(ZPX_BFM_WINCONFIGDATA, Top) == 40);
static_assert(offsetof(ZPX_BFM_WINCONFIGDATA, Width) == 48);
static_assert(offsetof(ZPX_BFM_WINCONFIGDATA, Height) == 56);
static_assert(offsetof(ZPX_BFM_WINCONFIGDATA, Maximized) == 64);
static_assert(offsetof(ZPX_BFM_WINCONFIGDATA, Visible) == 72);
static_assert(sizeof(ZPX_BFM_WINCONFIGDATA) == 80);
