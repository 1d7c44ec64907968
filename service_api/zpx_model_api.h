#pragma once
// The public header of the service API: what a model library includes. It
// stands alone (standard headers only) so that libraries build apart from
// the program.
//
// A model library is a shared object. Its model functions have the type
// ZPX_MODELFUNC and are exported as extern "C" under their plain names. The
// program exports the service functions (names beginning with "zpx") from
// its executable; a library binds the ones it uses by name while it is
// being loaded (dlopen(NULL) and dlsym), reports its version with
// zpxReportVersion and, when a function it needs is missing, calls
// zpxIncompatibleDll so that the program never calls its models.
//
// Records hold every field in an 8-byte slot: a pointer fills its slot, a
// 32-bit value sits in the low four bytes (little-endian).

//
// It compiles as C (C11) and as C++: records and constants only, no class
// of the program. Texts: functions ending in A take and give UTF-8, those
// ending in W UTF-16 (ZPX_WCHAR). A text the program allocates for a library
// is freed with zpxFree, never with the library's own allocator; a borrowed
// text is read at once and never freed.

#include <stddef.h>
#include <stdint.h>
#ifndef __cplusplus
#include <uchar.h>
#endif

#ifdef __cplusplus
#define ZPX_STATIC_ASSERT(condition, text) static_assert(condition, text)
#else
#define ZPX_STATIC_ASSERT(condition, text) _Static_assert(condition, text)
#endif

// A UTF-16 code unit.
typedef char16_t ZPX_WCHAR;

#define ZPX_CALL

#define ZPX_SERVICE_VERSION 0x02000014        // 2.0.20
#define ZPX_SERVICE_VERSION_DATE 0x066C2000

#ifndef ZPX_BLOCKDATA_DEFINED
#define ZPX_BLOCKDATA_DEFINED
// What every model call receives. BlockData and Tag belong to the model and
// keep their values between calls; ExceptionTag is 0 after every call.
struct ZPX_BLOCKDATA {
  union { void* VarTreeData; uint64_t VarTreeDataSlot; };  // the block's value area
  union { void* BlockData; uint64_t BlockDataSlot; };      // the model's own pointer
  union { void* Block; uint64_t BlockSlot; };              // the block (its handle)
  union { const char* BlockNameA; uint64_t BlockNameASlot; };
  union { const ZPX_WCHAR* BlockNameW; uint64_t BlockNameWSlot; };
  union { void* Parent; uint64_t ParentSlot; };            // the parent subsystem or null
  union { uint32_t Flags; uint64_t FlagsSlot; };           // shared by block and model
  union { int32_t Width; uint64_t WidthSlot; };
  union { int32_t Height; uint64_t HeightSlot; };
  union { void* Tag; uint64_t TagSlot; };                  // free for the model
  union { int32_t ExceptionTag; uint64_t ExceptionTagSlot; };
};
#endif

ZPX_STATIC_ASSERT(offsetof(struct ZPX_BLOCKDATA, VarTreeData) == 0, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_BLOCKDATA, BlockData) == 8, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_BLOCKDATA, Block) == 16, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_BLOCKDATA, BlockNameA) == 24, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_BLOCKDATA, BlockNameW) == 32, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_BLOCKDATA, Parent) == 40, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_BLOCKDATA, Flags) == 48, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_BLOCKDATA, Width) == 56, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_BLOCKDATA, Height) == 64, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_BLOCKDATA, Tag) == 72, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_BLOCKDATA, ExceptionTag) == 80, "slot");
ZPX_STATIC_ASSERT(sizeof(struct ZPX_BLOCKDATA) == 88, "record size");

// Flags bit set by the program while the block refused the model's check.
#define ZPX_BLOCKFLAG_REFUSED 0x2u

#ifndef ZPX_BFM_BASE_MODES_DEFINED
#define ZPX_BFM_BASE_MODES_DEFINED
// The first call modes. VARCHECK receives the type text (UTF-8) of the
// block's variables and answers 0 to accept them, 1 to refuse the block
// silently, 2 to refuse it and have the user told.
enum {
  ZPX_BFM_INIT = 0,
  ZPX_BFM_CLEANUP = 1,
  ZPX_BFM_MODEL = 2,
  ZPX_BFM_VARCHECK = 4,
};
#endif

// The other call modes, by the records they come with (see the record
// definitions further down). Each group is guarded by the macro the
// program's own copy of it uses, so a source may include both.
//
// Block events: rename (UTF-8 old name), setup, remote message
// (ZPX_REMOTEMSGDATA), timer (the timer), start and stop of a run
// (ZPX_STARTSTOPDATA), reset, edit and calculation mode, pop-up hint
// (ZPX_POPUPHINTDATA), block panel (ZPX_PANOPERATION), leaving edit mode,
// help, example, global parameter change, resized (no record), a queued
// command (ZPX_BLOCKDELAYEDCALLDATA) and keys (ZPX_KEYDATA).
#ifndef ZPX_BFM_BLOCK_EVENT_MODES_DEFINED
#define ZPX_BFM_BLOCK_EVENT_MODES_DEFINED
enum {
  ZPX_BFM_RENAME = 3,
  ZPX_BFM_SETUP = 5,
  ZPX_BFM_REMOTEMSG = 6,
  ZPX_BFM_TIMER = 9,
  ZPX_BFM_STARTCALC = 10,
  ZPX_BFM_STOPCALC = 11,
  ZPX_BFM_RESETCALC = 12,
  ZPX_BFM_EDITMODE = 16,
  ZPX_BFM_CALCMODE = 17,
  ZPX_BFM_POPUPHINT = 18,
  ZPX_BFM_BLOCKPANEL = 29,
  ZPX_BFM_LEAVINGEDITMODE = 32,
  ZPX_BFM_HELP = 33,
  ZPX_BFM_SHOWEXAMPLE = 38,
  ZPX_BFM_GLOBALPARAMCHANGE = 39,
  ZPX_BFM_RESIZED = 40,
  ZPX_BFM_DELAYEDCALLCOMMAND = 41,
  ZPX_BFM_KEYDOWN = 120,
  ZPX_BFM_KEYUP = 121,
  ZPX_BFM_WINDOWKEYDOWN = 220,
  ZPX_BFM_WINDOWKEYUP = 221,
};
#endif

// Resizing (ZPX_RESIZEDATA) and the mouse on the block (ZPX_MOUSEDATA).
#ifndef ZPX_BFM_MOUSE_MODES_DEFINED
#define ZPX_BFM_MOUSE_MODES_DEFINED
enum {
  ZPX_BFM_RESIZE = 7,
  ZPX_BFM_RESIZING = 8,
  ZPX_BFM_MOUSEDOWN = 100,
  ZPX_BFM_MOUSEUP = 101,
  ZPX_BFM_MOUSEMOVE = 102,
  ZPX_BFM_MOUSEDBLCLICK = 103,
  ZPX_BFM_MOUSESELECT = 104,
};
#endif

// Window refresh, menu function, unloading, move, manual delete and insert;
// the block's private data: binary (52) and text (53) saves, whose data go
// to the save stream and the text collector, and the state snapshot (60
// load, 61 save; no record); drawing (ZPX_DRAWDATA); the network; the
// drawing of a connection's error and additions; connection watchers.
#ifndef ZPX_BFM_PROGRAM_MODES_DEFINED
#define ZPX_BFM_PROGRAM_MODES_DEFINED
enum {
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

// Notices of a subsystem to its model and children: workspace size and
// layer configuration; the mouse in the subsystem's window (ZPX_MOUSEDATA).
#ifndef ZPX_BFM_SUBSYSTEM_MODES_DEFINED
#define ZPX_BFM_SUBSYSTEM_MODES_DEFINED
enum {
  ZPX_BFM_SYSWORKSIZECHANGE = 34,
  ZPX_BFM_LAYERCONFIGCHANGE = 35,
  ZPX_BFM_WINDOWMOUSEDOWN = 200,
  ZPX_BFM_WINDOWMOUSEUP = 201,
  ZPX_BFM_WINDOWMOUSEMOVE = 202,
  ZPX_BFM_WINDOWMOUSEDBLCLICK = 203,
};
#endif

// Context menu, content change, shared memory change, new connection and
// its geometry, window operation, a connection's menu, menu item, error
// check and alternative appearance.
#ifndef ZPX_BFM_SERVICE_MODES_DEFINED
#define ZPX_BFM_SERVICE_MODES_DEFINED
enum {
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

// Whether the model sets a connection up, the setup, the connection's hint.
#ifndef ZPX_BFM_CONNSETUP_MODES_DEFINED
#define ZPX_BFM_CONNSETUP_MODES_DEFINED
enum {
  ZPX_BFM_SUPPORTSCONNSETUP = 400,
  ZPX_BFM_CONNSETUP = 401,
  ZPX_BFM_CONNHINT = 402,
};
#endif

// A translation pass over the scheme's texts.
#ifndef ZPX_BFM_TRANSLATE_DEFINED
#define ZPX_BFM_TRANSLATE_DEFINED
enum { ZPX_BFM_TRANSLATE = 37 };
#endif

// Before and after a save, before the model step, after loading, the
// failure of the model's own call (ZPX_EXCEPTIONDATA), the private data
// loads (50 binary from the load stream, 51 the UTF-8 text), the mouse
// outside the block, and the start, end and progress of a connection
// watch.
#ifndef ZPX_BFM_LIFECYCLE_MODES_DEFINED
#define ZPX_BFM_LIFECYCLE_MODES_DEFINED
enum {
  ZPX_BFM_BEFORESAVE = 23,
  ZPX_BFM_AFTERSAVE = 24,
  ZPX_BFM_PREMODEL = 28,
  ZPX_BFM_AFTERLOAD = 30,
  ZPX_BFM_EXCEPTION = 46,
  ZPX_BFM_LOADBIN = 50,
  ZPX_BFM_LOADTXT = 51,
  ZPX_BFM_EXTMOUSEDOWN = 105,
  ZPX_BFM_EXTMOUSEUP = 106,
  ZPX_BFM_EXTMOUSEMOVE = 107,
  ZPX_BFM_EXTMOUSEDBLCLICK = 108,
  ZPX_BFM_CONNCHGCTRLSTART = 502,
  ZPX_BFM_CONNCHGCTRLEND = 504,
  ZPX_BFM_CONNCHGCTRLPROCESS = 505,
};
#endif

typedef int32_t(ZPX_CALL* ZPX_MODELFUNC)(int32_t mode, struct ZPX_BLOCKDATA* data,
                                         void* modeData);

// Version functions and the report of a library being loaded.
typedef int32_t(ZPX_CALL* zpxServiceVersion_t)(void);
typedef int32_t(ZPX_CALL* zpxServiceVersionDate_t)(void);
// Keeps (version, date) as the library's report and returns them as one
// value: version in the low half, date in the high half.
typedef uint64_t(ZPX_CALL* zpxReportVersion_t)(int32_t version, int32_t date);
typedef void(ZPX_CALL* zpxThisIsDebugVersion_t)(void);
typedef void(ZPX_CALL* zpxIncompatibleDll_t)(void);

#ifdef __cplusplus
extern "C" {
#endif
int32_t ZPX_CALL zpxServiceVersion(void);
int32_t ZPX_CALL zpxServiceVersionDate(void);
uint64_t ZPX_CALL zpxReportVersion(int32_t version, int32_t date);
void ZPX_CALL zpxThisIsDebugVersion(void);
void ZPX_CALL zpxIncompatibleDll(void);
// Variables (handles of a block's variables). Type strings hold one letter
// per level ("MMD"); descriptions are the variable's line of the text scheme
// format (`flag` its indentation, negative for none; `option` the depth of
// structure fields written below it). The parameter texts are borrowed.
char* ZPX_CALL zpxGetBlockVarTypeStringA(void* block);
ZPX_WCHAR* ZPX_CALL zpxGetBlockVarTypeStringW(void* block);
char* ZPX_CALL zpxCreateVarTypeStringA(void* var);
ZPX_WCHAR* ZPX_CALL zpxCreateVarTypeStringW(void* var);
char* ZPX_CALL zpxCreateVarTypeTextA(void* var);
ZPX_WCHAR* ZPX_CALL zpxCreateVarTypeTextW(void* var);
char* ZPX_CALL zpxCreateVarDescriptionStringA(void* var, int32_t flag, int32_t option,
                                              int32_t* length);
ZPX_WCHAR* ZPX_CALL zpxCreateVarDescriptionStringW(void* var, int32_t flag, int32_t option,
                                                   int32_t* length);
int32_t ZPX_CALL zpxGetVarParamsA(void* var, const char** name, char* letter,
                                  const char** structName, int32_t* flags, int32_t* depth,
                                  const char** remark);
int32_t ZPX_CALL zpxGetVarParamsW(void* var, const ZPX_WCHAR** name, char* letter,
                                  const ZPX_WCHAR** structName, int32_t* flags, int32_t* depth,
                                  const ZPX_WCHAR** remark);

#ifdef __cplusplus
}
#endif

// ------------------------------------------------------------------------
// Service records begin with servSize, the size the library allocated: the
// program touches a field only when servSize covers it.

#ifndef ZPX_BLOCKDESCRIPTION_DEFINED
#define ZPX_BLOCKDESCRIPTION_DEFINED
struct ZPX_BLOCKDESCRIPTION {
  union { int32_t servSize; uint64_t servSizeSlot; };
  union { void* Block; uint64_t BlockSlot; };
  union { int32_t BlockType; uint64_t BlockTypeSlot; };  // 1, 2, 4, 8, 64 or 0
  union { const char* BlockNameA; uint64_t BlockNameASlot; };
  union { const ZPX_WCHAR* BlockNameW; uint64_t BlockNameWSlot; };
  union { void* Parent; uint64_t ParentSlot; };
  union { const char* ParentNameA; uint64_t ParentNameASlot; };
  union { const ZPX_WCHAR* ParentNameW; uint64_t ParentNameWSlot; };
  union { const char* BlockCommentA; uint64_t BlockCommentASlot; };
  union { const ZPX_WCHAR* BlockCommentW; uint64_t BlockCommentWSlot; };
  union { int32_t LayerId; uint64_t LayerIdSlot; };
  union { const char* DllFileA; uint64_t DllFileASlot; };
  union { const ZPX_WCHAR* DllFileW; uint64_t DllFileWSlot; };
  union { const char* DllFuncA; uint64_t DllFuncASlot; };
  union { const ZPX_WCHAR* DllFuncW; uint64_t DllFuncWSlot; };
  union { void* Module; uint64_t ModuleSlot; };
  union { const char* ParentVarA; uint64_t ParentVarASlot; };
  union { const ZPX_WCHAR* ParentVarW; uint64_t ParentVarWSlot; };
  union { int32_t Selected; uint64_t SelectedSlot; };
  union { int32_t NumberOfVars; uint64_t NumberOfVarsSlot; };
  union { uint32_t Flags; uint64_t FlagsSlot; };
  union { uint32_t ExtId; uint64_t ExtIdSlot; };
  union { int32_t NamePos; uint64_t NamePosSlot; };  // 2 stored offset, 1 above, 0 below
  union { int32_t NameDx; uint64_t NameDxSlot; };
  union { int32_t NameDy; uint64_t NameDySlot; };
  union { int32_t AltNameAlignment; uint64_t AltNameAlignmentSlot; };
};
#endif

ZPX_STATIC_ASSERT(offsetof(struct ZPX_BLOCKDESCRIPTION, Block) == 8, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_BLOCKDESCRIPTION, BlockType) == 16, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_BLOCKDESCRIPTION, Parent) == 40, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_BLOCKDESCRIPTION, LayerId) == 80, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_BLOCKDESCRIPTION, Module) == 120, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_BLOCKDESCRIPTION, NumberOfVars) == 152, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_BLOCKDESCRIPTION, AltNameAlignment) == 200, "slot");
ZPX_STATIC_ASSERT(sizeof(struct ZPX_BLOCKDESCRIPTION) == 208, "record size");

// Block kinds as the handle functions see them.
#define ZPX_BLOCKKIND_NONE 0
#define ZPX_BLOCKKIND_SUBSYSTEM 1
#define ZPX_BLOCKKIND_MODEL 2
#define ZPX_BLOCKKIND_INPUT 3
#define ZPX_BLOCKKIND_OUTPUT 4
#define ZPX_BLOCKKIND_BUSPORT 5

// Message-box flags and answers: the classic values, passed through.
#ifndef MB_OK
#define MB_OK 0x0
#define MB_OKCANCEL 0x1
#define MB_ABORTRETRYIGNORE 0x2
#define MB_YESNOCANCEL 0x3
#define MB_YESNO 0x4
#define MB_RETRYCANCEL 0x5
#define MB_ICONERROR 0x10
#define MB_ICONQUESTION 0x20
#define MB_ICONWARNING 0x30
#define MB_ICONINFORMATION 0x40
#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7
#endif

// Flag of a type text or of variable parameters: the outermost matrix level
// is an array.
#define ZPX_VARFLAG_ARRAY 0x20

#ifdef __cplusplus
extern "C" {
#endif

// Message boxes. While the calculation runs a box is shown later, with OK
// only, and the call answers 2 at once. A null caption is the main
// window's title. The block box begins with a line naming the block (null
// block: the calling block).
int32_t ZPX_CALL zpxMessageBoxA(const char* text, const char* caption, int32_t flags);
int32_t ZPX_CALL zpxMessageBoxW(const ZPX_WCHAR* text, const ZPX_WCHAR* caption, int32_t flags);
void ZPX_CALL zpxInfoMessageA(const char* text, const char* caption);
void ZPX_CALL zpxInfoMessageW(const ZPX_WCHAR* text, const ZPX_WCHAR* caption);
int32_t ZPX_CALL zpxBlockMessageBoxA(void* block, const char* text, const char* caption,
                                     int32_t flags);
int32_t ZPX_CALL zpxBlockMessageBoxW(void* block, const ZPX_WCHAR* text,
                                     const ZPX_WCHAR* caption, int32_t flags);

// Memory and strings. Everything these return is the program's and is
// freed with zpxFree. `nullWhenEmpty` nonzero: an empty result is null.
void* ZPX_CALL zpxAllocate(int32_t size);
void ZPX_CALL zpxFree(void* pointer);
int32_t ZPX_CALL zpxStrLenA(const char* text);
int32_t ZPX_CALL zpxStrLenW(const ZPX_WCHAR* text);
char* ZPX_CALL zpxDynStrCatA(const char* text1, const char* text2, int32_t nullWhenEmpty);
ZPX_WCHAR* ZPX_CALL zpxDynStrCatW(const ZPX_WCHAR* text1, const ZPX_WCHAR* text2,
                                  int32_t nullWhenEmpty);
void ZPX_CALL zpxAddToDynStrA(char** string, const char* text, int32_t nullWhenEmpty);
void ZPX_CALL zpxAddToDynStrW(ZPX_WCHAR** string, const ZPX_WCHAR* text, int32_t nullWhenEmpty);
char* ZPX_CALL zpxDynStrCopyA(const char* text);
ZPX_WCHAR* ZPX_CALL zpxDynStrCopyW(const ZPX_WCHAR* text);

// Block names: ":S:B" for B inside S of the root; the root's is empty.
char* ZPX_CALL zpxCreateFullBlockNameStringA(void* block, int32_t* length);
ZPX_WCHAR* ZPX_CALL zpxCreateFullBlockNameStringW(void* block, int32_t* length);
void* ZPX_CALL zpxBlockByFullNameA(const char* name, struct ZPX_BLOCKDESCRIPTION* description);
void* ZPX_CALL zpxBlockByFullNameW(const ZPX_WCHAR* name,
                                   struct ZPX_BLOCKDESCRIPTION* description);

// Type texts: one line per matrix level (the array word first when the
// array flag is given), then the element type's name.
char* ZPX_CALL zpxVarTypeTextByParamsA(int32_t letter, const char* structName, int32_t flags,
                                       int32_t depth);
ZPX_WCHAR* ZPX_CALL zpxVarTypeTextByParamsW(int32_t letter, const ZPX_WCHAR* structName,
                                            int32_t flags, int32_t depth);
int32_t ZPX_CALL zpxVarParamsByTypeTextA(const char* text, char* letter, char** structName,
                                         int32_t* flags, int32_t* depth);
int32_t ZPX_CALL zpxVarParamsByTypeTextW(const ZPX_WCHAR* text, char* letter,
                                         ZPX_WCHAR** structName, int32_t* flags,
                                         int32_t* depth);

// Names shared by libraries that do not know each other: the first library
// naming something gets a new id (from 1), every later one the same id for
// the whole run of the program. A null name counts as the empty name.
int32_t ZPX_CALL zpxRegisterFunctionA(const char* name);
int32_t ZPX_CALL zpxRegisterFunctionW(const ZPX_WCHAR* name);
int32_t ZPX_CALL zpxRegisterConnExtParamNameA(const char* name);
int32_t ZPX_CALL zpxRegisterConnExtParamNameW(const ZPX_WCHAR* name);
int32_t ZPX_CALL zpxSGPRegisterNameA(const char* name);
int32_t ZPX_CALL zpxSGPRegisterNameW(const ZPX_WCHAR* name);
// The address of an integer shared by name by every model; it stays valid
// until the scheme is unloaded (then the models register it again).
int32_t* ZPX_CALL zpxRegisterGlobalIntVarA(const char* name);
int32_t* ZPX_CALL zpxRegisterGlobalIntVarW(const ZPX_WCHAR* name);

// Shared memory areas: blocks join a named area of an owner (1 the calling
// block's subsystem, 2 the root subsystem, otherwise the calling block) and
// each gets its own record, which is its handle of the area. A plain area
// is found by name and size, a typed one by name and type text. The area is
// freed when its last user leaves.
#ifndef ZPX_SHAREDMEMPARAMS_DEFINED
#define ZPX_SHAREDMEMPARAMS_DEFINED
struct ZPX_SHAREDMEMPARAMS {
  union { int32_t ZpxVar; uint64_t ZpxVarSlot; };  // 1 typed area, 0 plain area
  union { void* Data; uint64_t DataSlot; };        // the bytes or the typed value
  union { const char* NameA; uint64_t NameASlot; };
  union { const ZPX_WCHAR* NameW; uint64_t NameWSlot; };
  union { const char* VarTypeA; uint64_t VarTypeASlot; };  // empty for a plain area
  union { const ZPX_WCHAR* VarTypeW; uint64_t VarTypeWSlot; };
  union { void* Var; uint64_t VarSlot; };          // the typed value's variable
  union { int32_t Size; uint64_t SizeSlot; };
  union { void* Block; uint64_t BlockSlot; };      // the user
};
#endif
ZPX_STATIC_ASSERT(offsetof(struct ZPX_SHAREDMEMPARAMS, Size) == 56, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_SHAREDMEMPARAMS, Block) == 64, "slot");
ZPX_STATIC_ASSERT(sizeof(struct ZPX_SHAREDMEMPARAMS) == 72, "record size");

// Called per user of an area; a zero result stops the walk.
typedef int32_t(ZPX_CALL* ZPX_SHAREDMEMUSERSPROC)(void* block,
                                                  struct ZPX_SHAREDMEMPARAMS* params,
                                                  void* userData);

struct ZPX_SHAREDMEMPARAMS* ZPX_CALL zpxCreateSharedMemPlainA(int32_t owner, const char* name,
                                                             int32_t size);
struct ZPX_SHAREDMEMPARAMS* ZPX_CALL zpxCreateSharedMemPlainW(int32_t owner,
                                                             const ZPX_WCHAR* name,
                                                             int32_t size);
struct ZPX_SHAREDMEMPARAMS* ZPX_CALL zpxCreateSharedMemVarA(int32_t owner, const char* name,
                                                           const char* typeText);
struct ZPX_SHAREDMEMPARAMS* ZPX_CALL zpxCreateSharedMemVarW(int32_t owner,
                                                           const ZPX_WCHAR* name,
                                                           const ZPX_WCHAR* typeText);
// The calling block leaves the area of its own record (another block's
// record changes nothing).
void ZPX_CALL zpxDeleteSharedMem(struct ZPX_SHAREDMEMPARAMS* params);
// Every user, the caller included, is called with the area-changed mode.
void ZPX_CALL zpxNotifySharedMemUsers(struct ZPX_SHAREDMEMPARAMS* params);
// The user whose callback answered 0, or null.
void* ZPX_CALL zpxEnumSharedMemUsers(struct ZPX_SHAREDMEMPARAMS* params,
                                     ZPX_SHAREDMEMUSERSPROC callback, void* userData);
// The calling block starts (nonzero) or stops carrying out a named set of
// remote operations.
void ZPX_CALL zpxExecutesRemoteOpsSetA(const char* name, int32_t on);
void ZPX_CALL zpxExecutesRemoteOpsSetW(const ZPX_WCHAR* name, int32_t on);

// Dynamic variables: named, typed values a block holds for others to find
// by name and type. Owner choice: 0 the calling block, 1 its subsystem, 2 the
// root subsystem (outside a model call the root stands for the caller).
// Names beginning with "$" are reserved and refused.
#ifndef ZPX_DYNVARLINK_DEFINED
#define ZPX_DYNVARLINK_DEFINED
struct ZPX_DYNVARLINK {
  union { void* Data; uint64_t DataSlot; };  // the value, null while waiting
  union { const char* VarNameA; uint64_t VarNameASlot; };
  union { const ZPX_WCHAR* VarNameW; uint64_t VarNameWSlot; };
  union { const char* VarTypeA; uint64_t VarTypeASlot; };
  union { const ZPX_WCHAR* VarTypeW; uint64_t VarTypeWSlot; };
  union { void* Provider; uint64_t ProviderSlot; };  // the block holding the variable
  union { void* UID; uint64_t UIDSlot; };            // the variable itself
  union { void* Var; uint64_t VarSlot; };            // the value's variable object
};
#endif
ZPX_STATIC_ASSERT(offsetof(struct ZPX_DYNVARLINK, UID) == 48, "slot");
ZPX_STATIC_ASSERT(sizeof(struct ZPX_DYNVARLINK) == 64, "record size");

// The value of the new variable, or null.
void* ZPX_CALL zpxCreateDynamicVarA(int32_t owner, const char* name, const char* typeText,
                                    int32_t protectedVar, const char* initialValue);
void* ZPX_CALL zpxCreateDynamicVarW(int32_t owner, const ZPX_WCHAR* name,
                                    const ZPX_WCHAR* typeText, int32_t protectedVar,
                                    const ZPX_WCHAR* initialValue);
// 1 when deleted (a protected variable only by its creator).
int32_t ZPX_CALL zpxDeleteDynamicVarA(int32_t owner, const char* name);
int32_t ZPX_CALL zpxDeleteDynamicVarW(int32_t owner, const ZPX_WCHAR* name);
// The calling block's link (as an integer), or 0. Type "*": the variable
// must exist now and its own type is taken.
intptr_t ZPX_CALL zpxSubscribeToDynamicVarA(int32_t owner, const char* name,
                                            const char* typeText, int32_t search);
intptr_t ZPX_CALL zpxSubscribeToDynamicVarW(int32_t owner, const ZPX_WCHAR* name,
                                            const ZPX_WCHAR* typeText, int32_t search);
void ZPX_CALL zpxUnsubscribeFromDynamicVar(struct ZPX_DYNVARLINK* link);
// Calls every subscriber of the link's variable with the change mode.
void ZPX_CALL zpxNotifyDynVarSubscribers(struct ZPX_DYNVARLINK* link);
// Creates the variable as zpxCreateDynamicVar does and subscribes the calling
// block to it in that owner (no search): the link as an integer, or 0.
intptr_t ZPX_CALL zpxCreateAndSubscribeDVA(int32_t owner, const char* name, const char* typeText,
                                           int32_t protectedVar, const char* initialValue);
intptr_t ZPX_CALL zpxCreateAndSubscribeDVW(int32_t owner, const ZPX_WCHAR* name,
                                           const ZPX_WCHAR* typeText, int32_t protectedVar,
                                           const ZPX_WCHAR* initialValue);
// Deletes the variable the link shows (as zpxDeleteDynamicVar in the link's
// provider) and drops the calling block's subscription of that link: 1 or 0.
int32_t ZPX_CALL zpxDeleteDVByLink(struct ZPX_DYNVARLINK* link);

// Enumerations of dynamic variables. Variables whose type text begins with
// "$" are never offered; non-zero answers are counted and the walk always
// runs to its end. Owner: the block or subsystem holding the variable;
// creator: the block that created it; var: the value's variable object.
typedef int32_t(ZPX_CALL* ZPX_ENUMDYNVARSPROCA)(const char* name, void* owner, void* creator,
                                                const char* typeText, void* userData);
typedef int32_t(ZPX_CALL* ZPX_ENUMDYNVARSPROCW)(const ZPX_WCHAR* name, void* owner,
                                                void* creator, const ZPX_WCHAR* typeText,
                                                void* userData);
typedef int32_t(ZPX_CALL* ZPX_ENUMDYNVARSEXPROCA)(void* var, const char* name, void* owner,
                                                  void* creator, const char* typeText,
                                                  void* userData);
typedef int32_t(ZPX_CALL* ZPX_ENUMDYNVARSEXPROCW)(void* var, const ZPX_WCHAR* name, void* owner,
                                                  void* creator, const ZPX_WCHAR* typeText,
                                                  void* userData);
// Per subscriber of a variable; a zero answer ends the walk at its block.
typedef int32_t(ZPX_CALL* ZPX_ENUMDYNVARSUBSCRIBERSPROC)(void* block, struct ZPX_DYNVARLINK* link,
                                                         void* userData);
// The block at which the callback answered 0, else null (also when the
// link's variable does not exist).
void* ZPX_CALL zpxEnumDynVarSubscribers(struct ZPX_DYNVARLINK* link,
                                        ZPX_ENUMDYNVARSUBSCRIBERSPROC callback, void* userData);
// The variables a block or subsystem owns (null: the root); flag 1 adds
// those of every enclosing subsystem, nearest first.
int32_t ZPX_CALL zpxEnumDynVarsA(void* block, int32_t flags, ZPX_ENUMDYNVARSPROCA callback,
                                 void* userData);
int32_t ZPX_CALL zpxEnumDynVarsW(void* block, int32_t flags, ZPX_ENUMDYNVARSPROCW callback,
                                 void* userData);
int32_t ZPX_CALL zpxEnumDynVarsExA(void* block, int32_t flags, ZPX_ENUMDYNVARSEXPROCA callback,
                                   void* userData);
int32_t ZPX_CALL zpxEnumDynVarsExW(void* block, int32_t flags, ZPX_ENUMDYNVARSEXPROCW callback,
                                   void* userData);
// The variables of every subsystem enclosing a subsystem (null: the root),
// nearest first; 0 when the handle is not a subsystem. The int is unused.
int32_t ZPX_CALL zpxEnumExternalDynVarsA(void* subsystem, int32_t unused,
                                         ZPX_ENUMDYNVARSPROCA callback, void* userData);
int32_t ZPX_CALL zpxEnumExternalDynVarsW(void* subsystem, int32_t unused,
                                         ZPX_ENUMDYNVARSPROCW callback, void* userData);
int32_t ZPX_CALL zpxEnumExternalDynVarsExA(void* subsystem, int32_t unused,
                                           ZPX_ENUMDYNVARSEXPROCA callback, void* userData);
int32_t ZPX_CALL zpxEnumExternalDynVarsExW(void* subsystem, int32_t unused,
                                           ZPX_ENUMDYNVARSEXPROCW callback, void* userData);

#ifdef __cplusplus
}
#endif

// ------------------------------------------------------------------------
// Calls between blocks. A function is an id (from 1) that models agree on
// by registering one name with zpxRegisterFunctionA. The callee receives
// ZPX_BFM_FUNCTIONCALL with a ZPX_FUNCTIONCALLDATA record and may be asked
// first with ZPX_BFM_CHECKFUNCSUPPORT, whose mode data points to the id (a
// non-zero answer means supported).

#ifndef ZPX_BFM_CALL_MODES_DEFINED
#define ZPX_BFM_CALL_MODES_DEFINED
enum {
  ZPX_BFM_CHECKFUNCSUPPORT = 14,
  ZPX_BFM_FUNCTIONCALL = 15,
  ZPX_BFM_DYNVARCHANGE = 27,
};
#endif

#ifndef ZPX_FUNCTIONCALLDATA_DEFINED
#define ZPX_FUNCTIONCALLDATA_DEFINED
struct ZPX_FUNCTIONCALLDATA {
  union { int32_t Function; uint64_t FunctionSlot; };
  union { void* Data; uint64_t DataSlot; };      // the caller's data (queued: a copy)
  union { void* Caller; uint64_t CallerSlot; };  // the calling block, or null
  union { int32_t Broadcast; uint64_t BroadcastSlot; };
  union { int32_t BroadcastCnt; uint64_t BroadcastCntSlot; };  // callees before this one
  union { int32_t Stop; uint64_t StopSlot; };    // set by a callee to end a broadcast
  union { int32_t Delayed; uint64_t DelayedSlot; };
  union { int32_t DataBufSize; uint64_t DataBufSizeSlot; };    // bytes of a queued copy
};
#endif
ZPX_STATIC_ASSERT(offsetof(struct ZPX_FUNCTIONCALLDATA, DataBufSize) == 56, "slot");
ZPX_STATIC_ASSERT(sizeof(struct ZPX_FUNCTIONCALLDATA) == 64, "record size");

#ifndef ZPX_FUNCPROVIDERLINK_DEFINED
#define ZPX_FUNCPROVIDERLINK_DEFINED
struct ZPX_FUNCPROVIDERLINK {
  union { void* Block; uint64_t BlockSlot; };  // the provider, null while there is none
  union { int32_t FuncId; uint64_t FuncIdSlot; };
};
#endif
ZPX_STATIC_ASSERT(sizeof(struct ZPX_FUNCPROVIDERLINK) == 16, "record size");

// Broadcast flags: descend into nested subsystems; call only blocks that
// answer the support question; end when a callee sets Stop; (queued forms)
// go to the front of the queue.
#define ZPX_BROADCAST_NESTED 0x1
#define ZPX_BROADCAST_ASKSUPPORT 0x2
#define ZPX_BROADCAST_STOPPABLE 0x4
#define ZPX_QUEUE_FRONT 0x8

// The point records of connection walks (see the connection services).
struct ZPX_POINTDESCRIPTION;

#ifdef __cplusplus
extern "C" {
#endif

// 1 when the block's model supports the function; 0 for a null or unknown
// block, a block without a working model, or a failure.
int32_t ZPX_CALL zpxCheckBlockFunctionSupport(void* block, int32_t function);
// The callee's answer; 0 when it was not called.
int32_t ZPX_CALL zpxCallBlockFunction(void* block, int32_t function, void* data);
// Calls the function of every block the connected-blocks walk reaches from
// the block (every variable when `varIndex` is negative); always 0.
int32_t ZPX_CALL zpxCallConnectedBlocksFunction(void* block, int32_t varIndex, int32_t flags,
                                                int32_t function, void* data);
// The block feeding the variable, or null; `description` (may be null)
// receives the far point, no more bytes than its servSize covers.
void* ZPX_CALL zpxFindDataSourceBlock(void* block, int32_t varIndex,
                                      struct ZPX_POINTDESCRIPTION* description);
// Queued calls: run after the caller's model call ends, with a copy of
// `size` bytes of `data` (none when either is 0).
void ZPX_CALL zpxCallBlockFunctionDelayed(void* block, int32_t function, void* data,
                                          int32_t size);
void ZPX_CALL zpxQueueCallBlockFunction(void* block, int32_t function, void* data, int32_t size,
                                        int32_t flags);
// Broadcasts to the blocks of a subsystem in their list order.
void ZPX_CALL zpxBroadcastFunctionCalls(void* subsystem, int32_t function, void* data,
                                        int32_t nested);
// The number of blocks called; 0 when the handle is not a subsystem.
int32_t ZPX_CALL zpxBroadcastFunctionCallsEx(void* subsystem, int32_t function, void* data,
                                             int32_t flags);
void ZPX_CALL zpxBroadcastFuncCallsDelayed(void* subsystem, int32_t function, void* data,
                                           int32_t size, int32_t flags);
// The calling block provides the function to the blocks of its subsystem
// (of itself, a subsystem, when `ownSubsystem`): 1, or 0 when another
// block provides it already (this one then takes over when that one stops).
int32_t ZPX_CALL zpxRegisterFuncProvider(int32_t function, int32_t ownSubsystem);
// 1 when the calling block's provision was removed.
int32_t ZPX_CALL zpxUnregisterFuncProvider(int32_t function);
// The calling block's link to the provider of the function in its
// subsystem (and the enclosing ones, first form); Block is null while there
// is none. Subscribing again counts up.
struct ZPX_FUNCPROVIDERLINK* ZPX_CALL zpxSubscribeToFuncProvider(int32_t function);
struct ZPX_FUNCPROVIDERLINK* ZPX_CALL zpxSubscribeToFuncProviderSameSystem(int32_t function);
void ZPX_CALL zpxUnsubscribeFromFuncProvider(int32_t function);

#ifdef __cplusplus
}
#endif

// ------------------------------------------------------------------------
// Navigation: the root, parents, children, port blocks, connections and the
// blocks joined to a block through connections.

struct ZPX_CONNDESCRIPTION;

// Kind masks of the block functions (0: every child) and of the connection
// functions (0: every connection).
#define ZPX_BLOCKMASK_SUBSYSTEM 0x1
#define ZPX_BLOCKMASK_MODEL 0x2
#define ZPX_BLOCKMASK_INPUT 0x4
#define ZPX_BLOCKMASK_OUTPUT 0x8
#define ZPX_BLOCKMASK_BUSPORT 0x40
#define ZPX_CONNMASK_CONNECTION 0x10
#define ZPX_CONNMASK_BUS 0x20
// Flags of the connected-block enumerations: links at inputs, at outputs
// (both or neither: all); through subsystems and port blocks; connections
// switched off too; far ends at inputs, at outputs (neither: both).
#define ZPX_ECB_INPUTS 0x1
#define ZPX_ECB_OUTPUTS 0x2
#define ZPX_ECB_THROUGH 0x4
#define ZPX_ECB_INACTIVE 0x8
#define ZPX_ECB_FARINPUTS 0x10
#define ZPX_ECB_FAROUTPUTS 0x20

// Callbacks answer non-zero to go on and 0 to stop; the enumeration then
// returns the element it stopped at, else null.
typedef int32_t(ZPX_CALL* ZPX_ENUMBLOCKSCALLBACK)(void* block, void* data);
typedef int32_t(ZPX_CALL* ZPX_ENUMCONNBLOCKSCALLBACK)(struct ZPX_POINTDESCRIPTION* own,
                                                      struct ZPX_POINTDESCRIPTION* far,
                                                      void* data);
typedef int32_t(ZPX_CALL* ZPX_ENUMBUSESCALLBACK)(void* bus, void* data);
typedef int32_t(ZPX_CALL* ZPX_ENUMBUSLINKSCALLBACK)(void* connection,
                                                    struct ZPX_POINTDESCRIPTION* point, void* data);
// Flags of zpxEnumBusLinks: connections switched off too; links at inputs
// (side 1); the other links; the same-named channel of every linked bus.
#define ZPX_EBL_INACTIVE 0x1
#define ZPX_EBL_SIDE1 0x2
#define ZPX_EBL_SIDE2 0x4
#define ZPX_EBL_LINKED 0x8

#ifdef __cplusplus
extern "C" {
#endif

// Description pointers may be null; a found block or connection fills them.
void* ZPX_CALL zpxGetRootSystem(struct ZPX_BLOCKDESCRIPTION* description);
void* ZPX_CALL zpxGetCallerBlock(struct ZPX_BLOCKDESCRIPTION* description);
int32_t ZPX_CALL zpxIsRoot(void* block);
void* ZPX_CALL zpxGetParentBlock(void* block, struct ZPX_BLOCKDESCRIPTION* description);
int32_t ZPX_CALL zpxParentIsRoot(void* block);
// Recursive counts and walks go into every child subsystem, selected or not.
int32_t ZPX_CALL zpxCountBlocks(void* subsystem, int32_t mask, int32_t recursive);
void* ZPX_CALL zpxGetFirstBlock(void* subsystem, int32_t mask,
                                struct ZPX_BLOCKDESCRIPTION* description);
void* ZPX_CALL zpxGetNextBlock(void* block, int32_t mask,
                               struct ZPX_BLOCKDESCRIPTION* description);
void* ZPX_CALL zpxEnumBlocks(void* subsystem, int32_t mask, int32_t recursive,
                             ZPX_ENUMBLOCKSCALLBACK callback, void* data);
void* ZPX_CALL zpxGetChildBlockByNameA(void* subsystem, const char* name,
                                       struct ZPX_BLOCKDESCRIPTION* description);
void* ZPX_CALL zpxGetChildBlockByNameW(void* subsystem, const ZPX_WCHAR* name,
                                       struct ZPX_BLOCKDESCRIPTION* description);
void* ZPX_CALL zpxGetIOBlockByVarNameA(void* subsystem, const char* name,
                                       struct ZPX_BLOCKDESCRIPTION* description);
void* ZPX_CALL zpxGetIOBlockByVarNameW(void* subsystem, const ZPX_WCHAR* name,
                                       struct ZPX_BLOCKDESCRIPTION* description);
void* ZPX_CALL zpxGetIOBlockByVarNum(void* subsystem, int32_t number,
                                     struct ZPX_BLOCKDESCRIPTION* description);
int32_t ZPX_CALL zpxGetConnDescription(void* connection, struct ZPX_CONNDESCRIPTION* description);
void* ZPX_CALL zpxGetFirstConn(void* subsystem, int32_t mask,
                               struct ZPX_CONNDESCRIPTION* description);
void* ZPX_CALL zpxGetNextConn(void* connection, int32_t mask,
                              struct ZPX_CONNDESCRIPTION* description);
// A null block is the calling block. The far block the callback stopped at.
void* ZPX_CALL zpxEnumConnectedBlocks(void* block, int32_t flags,
                                      ZPX_ENUMCONNBLOCKSCALLBACK callback, void* data);
void* ZPX_CALL zpxEnumConnectedBlocksByVar(void* block, int32_t varNum, int32_t flags,
                                           ZPX_ENUMCONNBLOCKSCALLBACK callback, void* data);
// The distinct blocks reached upstream (sources) or downstream through
// subsystems, ports and buses, the start block not counted; a negative
// variable number, a null list or a count below 1: every variable.
int32_t ZPX_CALL zpxCountSimpleSourceBlocks(void* block, int32_t varNum);
int32_t ZPX_CALL zpxCountSimpleSourceBlocksN(void* block, const int32_t* varNums, int32_t count);
int32_t ZPX_CALL zpxCountSimpleDestBlocks(void* block, int32_t varNum);
int32_t ZPX_CALL zpxCountSimpleDestBlocksN(void* block, const int32_t* varNums, int32_t count);
// The buses linked with the bus through bus ports (itself when none).
void* ZPX_CALL zpxEnumConnectedBuses(void* bus, int32_t reserved, ZPX_ENUMBUSESCALLBACK callback,
                                     void* data);
// The links of a bus channel; the connection the callback stopped at.
void* ZPX_CALL zpxEnumBusLinks(void* bus, int32_t channel, int32_t flags,
                               ZPX_ENUMBUSLINKSCALLBACK callback, void* data);
// The channel's name (borrowed until the next call), null out of range.
const char* ZPX_CALL zpxBusChannelNameByNumA(void* bus, int32_t channel);
const ZPX_WCHAR* ZPX_CALL zpxBusChannelNameByNumW(void* bus, int32_t channel);

#ifdef __cplusplus
}
#endif

// --- Block timers, calculation control, tool modules, subsystem windows ---

struct ZPX_TIMERDESCRIPTION {
  union { int32_t servSize; uint64_t servSizeSlot; };
  union { uint32_t Delay; uint64_t DelaySlot; };          // the current period (ms)
  union { uint32_t StartTime; uint64_t StartTimeSlot; };  // tick of the last start
  union { int32_t On; uint64_t OnSlot; };
  union { int32_t Mode; uint64_t ModeSlot; };             // action | kind | upper bits
};
ZPX_STATIC_ASSERT(offsetof(struct ZPX_TIMERDESCRIPTION, Mode) == 32, "slot");

// The record every tool-module call receives.
struct ZPX_TOOLMODULEDATA {
  union { void* ModuleData; uint64_t ModuleDataSlot; };  // the module's own
  union { int32_t ZPXMode; uint64_t ZPXModeSlot; };      // 0 edit, 1 calc stopped, 2 running
  union { const char* ServiceNameA; uint64_t ServiceNameASlot; };
  union { const ZPX_WCHAR* ServiceNameW; uint64_t ServiceNameWSlot; };
  union { intptr_t Tag; uint64_t TagSlot; };             // the module's own
  union { const char* DataFileA; uint64_t DataFileASlot; };
  union { const ZPX_WCHAR* DataFileW; uint64_t DataFileWSlot; };
};
ZPX_STATIC_ASSERT(offsetof(struct ZPX_TOOLMODULEDATA, DataFileW) == 48, "slot");
ZPX_STATIC_ASSERT(sizeof(struct ZPX_TOOLMODULEDATA) == 56, "record size");

typedef int32_t(ZPX_CALL* ZPX_TOOLFUNC)(int32_t mode, struct ZPX_TOOLMODULEDATA* data,
                                        void* param);

// Modes 10 and 11.
struct ZPX_TOOLCALLDATA {
  union { const char* StringA; uint64_t StringASlot; };
  union { const ZPX_WCHAR* StringW; uint64_t StringWSlot; };
  union { int32_t Value; uint64_t ValueSlot; };
};

// Mode 12; output arrays and their strings come from zpxAllocate.
struct ZPX_TOOLEXTCALLDATA {
  union { int32_t servSize; uint64_t servSizeSlot; };
  union { int32_t Command; uint64_t CommandSlot; };
  union { int32_t IntParam; uint64_t IntParamSlot; };
  union { int32_t IntValue; uint64_t IntValueSlot; };
  union { int32_t NInStrings; uint64_t NInStringsSlot; };
  union { char** InStringsA; uint64_t InStringsASlot; };
  union { ZPX_WCHAR** InStringsW; uint64_t InStringsWSlot; };
  union { int32_t NOutStrings; uint64_t NOutStringsSlot; };
  union { char** OutStringsA; uint64_t OutStringsASlot; };
  union { ZPX_WCHAR** OutStringsW; uint64_t OutStringsWSlot; };
  union { int32_t Result; uint64_t ResultSlot; };
  union { void* Block; uint64_t BlockSlot; };
};
ZPX_STATIC_ASSERT(offsetof(struct ZPX_TOOLEXTCALLDATA, Result) == 80, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_TOOLEXTCALLDATA, Block) == 88, "slot");
ZPX_STATIC_ASSERT(sizeof(struct ZPX_TOOLEXTCALLDATA) == 96, "record size");

#define ZPX_TOOLM_INIT 0
#define ZPX_TOOLM_CLEANUP 1
#define ZPX_TOOLM_SETUP 2
#define ZPX_TOOLM_EXECUTE 3
#define ZPX_TOOLM_MODECHANGE 4
#define ZPX_TOOLM_TIMER 5

// How a tool module is named (bits 8-9 of the flags).
#define ZPX_TOOL_BYFUNCTION 0x000
#define ZPX_TOOL_BYSERVICENAME 0x100

struct ZPX_EDITORTOOLBARS {
  union { int32_t LayersBar; uint64_t LayersBarSlot; };
  union { int32_t ZoomBar; uint64_t ZoomBarSlot; };
  union { int32_t DisplayBar; uint64_t DisplayBarSlot; };
  union { int32_t PrintBar; uint64_t PrintBarSlot; };
  union { int32_t StatusBar; uint64_t StatusBarSlot; };
};

typedef int32_t(ZPX_CALL* ZPX_SYNCCALLFUNC)(void* data);
typedef void(ZPX_CALL* ZPX_AUXTHREADFUNC)(void* thread, intptr_t userData, int32_t* stop);
typedef void(ZPX_CALL* ZPX_AUXTHREADSYNCFUNC)(void* thread, intptr_t userData,
                                              intptr_t syncData, int32_t* stop);
// ------------------------------------------------------------------------
// Geometry: where blocks and connections stand and in which order they are
// drawn, block comments and setup names, editor window parameters, the
// texts, points and segments of connections, the application's windows and
// the parameters of bus channels.

#ifdef __cplusplus
#define ZPX_SLOT_DEFAULT(value) = value
#else
#define ZPX_SLOT_DEFAULT(value)
#endif

#ifndef ZPX_POINTDESCRIPTION_DEFINED
#define ZPX_POINTDESCRIPTION_DEFINED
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
#endif
ZPX_STATIC_ASSERT(offsetof(struct ZPX_POINTDESCRIPTION, Owner) == 80, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_POINTDESCRIPTION, VarNum) == 120, "slot");
ZPX_STATIC_ASSERT(sizeof(struct ZPX_POINTDESCRIPTION) == 152, "record size");

// Point types as the point records give them: the same codes the
// connection editor's records use.
#define ZPX_POINT_FREE 1
#define ZPX_POINT_BLOCK 2
#define ZPX_POINT_BUS 4
#define ZPX_POINT_BUSPORT 8

#ifndef ZPX_LINEDESCRIPTION_DEFINED
#define ZPX_LINEDESCRIPTION_DEFINED
// One segment (104 bytes; servSize must reach Owner). LineType 1 straight,
// 2 curve with the control offsets dx1 to dy2; x1 to y2 are the absolute
// positions of its end points nPoint1 and nPoint2.
struct ZPX_LINEDESCRIPTION {
  union { int32_t servSize; uint64_t servSizeSlot; };
  union { int32_t LineType; uint64_t LineTypeSlot; };
  union { int32_t nPoint1; uint64_t nPoint1Slot; };
  union { int32_t nPoint2; uint64_t nPoint2Slot; };
  union { int32_t x1; uint64_t x1Slot; };
  union { int32_t y1; uint64_t y1Slot; };
  union { int32_t x2; uint64_t x2Slot; };
  union { int32_t y2; uint64_t y2Slot; };
  union { int32_t dx1; uint64_t dx1Slot; };
  union { int32_t dy1; uint64_t dy1Slot; };
  union { int32_t dx2; uint64_t dx2Slot; };
  union { int32_t dy2; uint64_t dy2Slot; };
  union { void* Owner; uint64_t OwnerSlot; };
};
#endif
ZPX_STATIC_ASSERT(offsetof(struct ZPX_LINEDESCRIPTION, Owner) == 96, "slot");
ZPX_STATIC_ASSERT(sizeof(struct ZPX_LINEDESCRIPTION) == 104, "record size");

#ifndef ZPX_CONNDESCRIPTION_DEFINED
#define ZPX_CONNDESCRIPTION_DEFINED
// A whole connection or bus (184 bytes). ConnType 16 connection, 32 bus;
// TextTranslate is 0 when the text is marked as not to be translated.
struct ZPX_CONNDESCRIPTION {
  union { int32_t servSize; uint64_t servSizeSlot; };
  union { void* Conn; uint64_t ConnSlot; };
  union { int32_t ConnType; uint64_t ConnTypeSlot; };
  union { void* Parent; uint64_t ParentSlot; };
  union { const char* ParentNameA; uint64_t ParentNameASlot; };
  union { const ZPX_WCHAR* ParentNameW; uint64_t ParentNameWSlot; };
  union { int32_t Active; uint64_t ActiveSlot; };
  union { int32_t LayerId; uint64_t LayerIdSlot; };
  union { int32_t NumPoints; uint64_t NumPointsSlot; };
  union { const char* BusNameA; uint64_t BusNameASlot; };
  union { const ZPX_WCHAR* BusNameW; uint64_t BusNameWSlot; };
  union { int32_t NumChannels; uint64_t NumChannelsSlot; };
  union { int32_t NumLines; uint64_t NumLinesSlot; };
  union { uint32_t ExtId; uint64_t ExtIdSlot; };
  union { int32_t Selected; uint64_t SelectedSlot; };
  union { const char* TextA; uint64_t TextASlot; };
  union { const ZPX_WCHAR* TextW; uint64_t TextWSlot; };
  union { int32_t ShowText; uint64_t ShowTextSlot; };
  union { int32_t TextX; uint64_t TextXSlot; };
  union { int32_t TextY; uint64_t TextYSlot; };
  union { int32_t TextAlignment; uint64_t TextAlignmentSlot; };
  union { int32_t TextTranslate; uint64_t TextTranslateSlot; };
  union { uint32_t Flags; uint64_t FlagsSlot; };
};
#endif
ZPX_STATIC_ASSERT(offsetof(struct ZPX_CONNDESCRIPTION, NumLines) == 96, "slot");
ZPX_STATIC_ASSERT(sizeof(struct ZPX_CONNDESCRIPTION) == 184, "record size");

// Where a block or connection stands (56 bytes; servSize must reach
// Height), in window pixels at the chosen zoom. An empty rectangle is
// 0, 0, -1, -1.
struct ZPX_BLOCKDIMENSIONS {
  union { int32_t servSize; uint64_t servSizeSlot; };
  union { int32_t BlockX; uint64_t BlockXSlot; };
  union { int32_t BlockY; uint64_t BlockYSlot; };
  union { int32_t Left; uint64_t LeftSlot; };
  union { int32_t Top; uint64_t TopSlot; };
  union { int32_t Width; uint64_t WidthSlot; };
  union { int32_t Height; uint64_t HeightSlot; };
};
ZPX_STATIC_ASSERT(offsetof(struct ZPX_BLOCKDIMENSIONS, Height) == 48, "slot");
ZPX_STATIC_ASSERT(sizeof(struct ZPX_BLOCKDIMENSIONS) == 56, "record size");
// Flags of zpxGetBlockDimensionsEx: the window's zoom; in calculation mode
// the position moved by the block's variables.
#define ZPX_BDIM_WINDOWZOOM 0x1
#define ZPX_BDIM_DISPLACED 0x2

#ifndef ZPX_EDITORPARAMETERS_DEFINED
#define ZPX_EDITORPARAMETERS_DEFINED
// The editor settings of a subsystem (344 bytes). Groups of fields are
// filled as far as servSize reaches (at least through CurConfig); colours
// are RGB.
struct ZPX_EDITORPARAMETERS {
  union { int32_t servSize; uint64_t servSizeSlot; };
  union { int32_t GridDx; uint64_t GridDxSlot; };
  union { int32_t GridDy; uint64_t GridDySlot; };
  union { int32_t SnapToGrid; uint64_t SnapToGridSlot; };
  union { int32_t DisplayGrid; uint64_t DisplayGridSlot; };
  union { uint32_t GridColor; uint64_t GridColorSlot; };
  union { int32_t Visible; uint64_t VisibleSlot; };
  union { int32_t WinLeft; uint64_t WinLeftSlot; };
  union { int32_t WinTop; uint64_t WinTopSlot; };
  union { int32_t WinWidth; uint64_t WinWidthSlot; };
  union { int32_t WinHeight; uint64_t WinHeightSlot; };
  union { int32_t WorkWidth; uint64_t WorkWidthSlot; };
  union { int32_t WorkHeight; uint64_t WorkHeightSlot; };
  union { int32_t ScrollX; uint64_t ScrollXSlot; };
  union { int32_t ScrollY; uint64_t ScrollYSlot; };
  double Zoom;
  union { uint32_t MainPointColor; uint64_t MainPointColorSlot; };
  union { int32_t ShowBlockNames; uint64_t ShowBlockNamesSlot; };
  union { int32_t ShowVarNames; uint64_t ShowVarNamesSlot; };
  union { int32_t NumLayers; uint64_t NumLayersSlot; };
  union { int32_t CurLayerNum; uint64_t CurLayerNumSlot; };
  union { int32_t CurLayerId; uint64_t CurLayerIdSlot; };
  union { int32_t NumConfigs; uint64_t NumConfigsSlot; };
  union { int32_t CurConfig; uint64_t CurConfigSlot; };
  union { int32_t PrintZoneActive; uint64_t PrintZoneActiveSlot; };
  union { int32_t DisplayPrintZone; uint64_t DisplayPrintZoneSlot; };
  union { int32_t PZLeft; uint64_t PZLeftSlot; };
  union { int32_t PZTop; uint64_t PZTopSlot; };
  union { int32_t PZWidth; uint64_t PZWidthSlot; };
  union { int32_t PZHeight; uint64_t PZHeightSlot; };
  union { int32_t WinMaximized; uint64_t WinMaximizedSlot; };
  union { int32_t WinMinimized; uint64_t WinMinimizedSlot; };
  union { int32_t RefreshDelay; uint64_t RefreshDelaySlot; };
  union { uint32_t BlockNameColor; uint64_t BlockNameColorSlot; };
  union { int32_t BlockNameDistance; uint64_t BlockNameDistanceSlot; };
  union { uint32_t BackgroundColor; uint64_t BackgroundColorSlot; };
  union { int32_t DefBackground; uint64_t DefBackgroundSlot; };
  union { int32_t WindowReactions; uint64_t WindowReactionsSlot; };
  union { int32_t Wallpaper; uint64_t WallpaperSlot; };
  union { int32_t WallpaperTile; uint64_t WallpaperTileSlot; };
  union { int32_t WallpaperWidth; uint64_t WallpaperWidthSlot; };
  union { int32_t WallpaperHeight; uint64_t WallpaperHeightSlot; };
  union { int32_t Dashboard; uint64_t DashboardSlot; };
};
#endif
ZPX_STATIC_ASSERT(offsetof(struct ZPX_EDITORPARAMETERS, Zoom) == 120, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_EDITORPARAMETERS, Dashboard) == 336, "slot");

// The classic font records (60 and 92 bytes): height in pixels (negative:
// character height), weight 400 normal, 700 bold; the face name ends with
// a zero.
struct ZPX_LOGFONTA {
  int32_t lfHeight, lfWidth, lfEscapement, lfOrientation, lfWeight;
  uint8_t lfItalic, lfUnderline, lfStrikeOut, lfCharSet;
  uint8_t lfOutPrecision, lfClipPrecision, lfQuality, lfPitchAndFamily;
  char lfFaceName[32];
};
struct ZPX_LOGFONTW {
  int32_t lfHeight, lfWidth, lfEscapement, lfOrientation, lfWeight;
  uint8_t lfItalic, lfUnderline, lfStrikeOut, lfCharSet;
  uint8_t lfOutPrecision, lfClipPrecision, lfQuality, lfPitchAndFamily;
  ZPX_WCHAR lfFaceName[32];
};
ZPX_STATIC_ASSERT(sizeof(struct ZPX_LOGFONTA) == 60, "record size");
ZPX_STATIC_ASSERT(sizeof(struct ZPX_LOGFONTW) == 92, "record size");

// Modes of the order functions: first; last; just after the other; just
// before the other.
#define ZPX_ORDER_FIRST 0
#define ZPX_ORDER_LAST 1
#define ZPX_ORDER_AFTER 2
#define ZPX_ORDER_BEFORE 3

// Parts of a connection text (0: all): the text, its alignment, showing
// it, its position, its translation mark.
#define ZPX_CONNTEXT_TEXT 0x1
#define ZPX_CONNTEXT_ALIGNMENT 0x2
#define ZPX_CONNTEXT_SHOW 0x4
#define ZPX_CONNTEXT_POSITION 0x8
#define ZPX_CONNTEXT_TRANSLATE 0x10
// Flags of zpxSetPointPosition: a block point's position is its offset
// from the block; redraw the window.
#define ZPX_SPP_RELATIVE 0x1
#define ZPX_SPP_REDRAW 0x2
// --- Scheme global parameters (104 bytes). servSize: the size the caller
// declares (a record too small to reach Exists is neither read nor
// written); Id 0 looks the parameter up by name; Type 'I', 'D', 'A' or 'V';
// Flags bit 0: the text needs translation; Exists 1 when found, changed or
// added. ---
#ifndef ZPX_SGPDATA_DEFINED
#define ZPX_SGPDATA_DEFINED
struct ZPX_SGPDATA {
  union { int32_t servSize; uint64_t servSizeSlot; };
  union { int32_t Id; uint64_t IdSlot; };
  union { const char* NameA; uint64_t NameASlot; };
  union { const ZPX_WCHAR* NameW; uint64_t NameWSlot; };
  union { int32_t Type; uint64_t TypeSlot; };
  double DoubleValue;
  union { int32_t IntValue; uint64_t IntValueSlot; };
  union { const char* StrValueA; uint64_t StrValueASlot; };
  union { const ZPX_WCHAR* StrValueW; uint64_t StrValueWSlot; };
  union { const void* Bytes; uint64_t BytesSlot; };
  union { int32_t BytesCount; uint64_t BytesCountSlot; };
  union { uint32_t Flags; uint64_t FlagsSlot; };
  union { int32_t Exists; uint64_t ExistsSlot; };
};
#endif
ZPX_STATIC_ASSERT(offsetof(struct ZPX_SGPDATA, Type) == 32, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_SGPDATA, Bytes) == 72, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_SGPDATA, Flags) == 88, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_SGPDATA, Exists) == 96, "slot");
ZPX_STATIC_ASSERT(sizeof(struct ZPX_SGPDATA) == 104, "record size");
// ------------------------------------------------------------------------
// Block data and text words, state snapshots, text transformations, the
// block text rectangle, the debug log and block creation, block variables
// and program values, selection copy/delete/paste.

#ifndef ZPX_SERVFONTPARAMS_DEFINED
#define ZPX_SERVFONTPARAMS_DEFINED
// A font for the text words and the text rectangle; refused below 864 bytes.
struct ZPX_SERVFONTPARAMS {
  union { int32_t servSize; uint64_t servSizeSlot; };
  char NameA[256];       // UTF-8, NUL-terminated
  char ReservedA[8];
  ZPX_WCHAR NameW[256];  // UTF-16, NUL-terminated
  ZPX_WCHAR ReservedW[4];
  union { int32_t CharSet; uint64_t CharSetSlot; };
  union { int32_t Height; uint64_t HeightSlot; };  // pixels, positive
  union { int32_t Size; uint64_t SizeSlot; };      // points
  union { int32_t SizePriority; uint64_t SizePrioritySlot; };  // 1: Size holds
  union { uint32_t Color; uint64_t ColorSlot; };
  union { int32_t Bold; uint64_t BoldSlot; };
  union { int32_t Italic; uint64_t ItalicSlot; };
  union { int32_t Underline; uint64_t UnderlineSlot; };
  union { int32_t StrikeOut; uint64_t StrikeOutSlot; };
};
#endif
ZPX_STATIC_ASSERT(offsetof(struct ZPX_SERVFONTPARAMS, NameA) == 8, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_SERVFONTPARAMS, NameW) == 272, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_SERVFONTPARAMS, CharSet) == 792, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_SERVFONTPARAMS, StrikeOut) == 856, "slot");
ZPX_STATIC_ASSERT(sizeof(struct ZPX_SERVFONTPARAMS) == 864, "record size");

#ifndef ZPX_BLOCKTEXTRECTDATA_DEFINED
#define ZPX_BLOCKTEXTRECTDATA_DEFINED
// The text rectangle of a block drawn without a picture. HAlign -1 left,
// 0 centre, 1 right; VAlign -1 top, 0 centre, 1 bottom.
struct ZPX_BLOCKTEXTRECTDATA {
  union { int32_t servSize; uint64_t servSizeSlot; };
  union { int32_t Exists; uint64_t ExistsSlot; };
  union { const char* TextA; uint64_t TextASlot; };
  union { const ZPX_WCHAR* TextW; uint64_t TextWSlot; };
  union { int32_t HAlign; uint64_t HAlignSlot; };
  union { int32_t VAlign; uint64_t VAlignSlot; };
  union { int32_t BorderFlag; uint64_t BorderFlagSlot; };
  union { int32_t BorderWidth; uint64_t BorderWidthSlot; };
  union { int32_t ScaleBorder; uint64_t ScaleBorderSlot; };
  union { uint32_t Border; uint64_t BorderSlot; };
  union { int32_t FillFlag; uint64_t FillFlagSlot; };
  union { uint32_t Fill; uint64_t FillSlot; };
  union { int32_t Translate; uint64_t TranslateSlot; };
};
#endif
ZPX_STATIC_ASSERT(offsetof(struct ZPX_BLOCKTEXTRECTDATA, Fill) == 88, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_BLOCKTEXTRECTDATA, Translate) == 96, "slot");
ZPX_STATIC_ASSERT(sizeof(struct ZPX_BLOCKTEXTRECTDATA) == 104, "record size");

#ifndef ZPX_VARDESCRIPTION_DEFINED
#define ZPX_VARDESCRIPTION_DEFINED
struct ZPX_VARDESCRIPTION {
  union { int32_t servSize; uint64_t servSizeSlot; };
  union { int32_t Type; uint64_t TypeSlot; };    // the type letter
  union { int32_t Flags; uint64_t FlagsSlot; };  // the flags byte
  union { const char* NameA; uint64_t NameASlot; };
  union { const ZPX_WCHAR* NameW; uint64_t NameWSlot; };
  union { const char* StructTypeA; uint64_t StructTypeASlot; };
  union { const ZPX_WCHAR* StructTypeW; uint64_t StructTypeWSlot; };
  union { int32_t StructFields; uint64_t StructFieldsSlot; };
  union { int32_t DataSize; uint64_t DataSizeSlot; };
  union { void* Var; uint64_t VarSlot; };
  union { int32_t Rank; uint64_t RankSlot; };
  union { const char* RemarkA; uint64_t RemarkASlot; };
  union { const ZPX_WCHAR* RemarkW; uint64_t RemarkWSlot; };
};
#endif
ZPX_STATIC_ASSERT(sizeof(struct ZPX_VARDESCRIPTION) == 104, "record size");

// A snapshot filter: non-zero takes the block; *continueFlag = 0 ends the
// walk after it.
typedef int32_t(ZPX_CALL* ZPX_SNAPSHOTFILTER)(void* block, int32_t* continueFlag);

// Value buffers: a marker byte, 85 followed by the type text, 170 without.
#define ZPX_VALUEBUF_WITHTYPE 85
#define ZPX_VALUEBUF_NOTYPE 170
// ---------------------------------------------------------------------------
// Compiler modules: the call modes of a module function, its records and the
// zpxcomp functions modules call back. A module exports one function
//   int32_t F(int32_t mode, ZPX_COMPMODULEDATA* module, void* record);
// every pointer or integer field lies in an 8-byte slot.

#ifndef ZPX_COMPMODES_DEFINED
#define ZPX_COMPMODES_DEFINED
enum {
  ZPX_COMPM_INIT = 0,
  ZPX_COMPM_CLEANUP = 1,
  ZPX_COMPM_MODELINIT = 2,
  ZPX_COMPM_MODELCLEANUP = 3,
  ZPX_COMPM_SETUP = 5,
  ZPX_COMPM_ATTACHBLOCK = 6,
  ZPX_COMPM_DETACHBLOCK = 7,
  ZPX_COMPM_PREPARE = 8,
  ZPX_COMPM_COMPILE = 9,
  ZPX_COMPM_STRUCTCHANGE = 10,
  ZPX_COMPM_OPENEDITOR = 11,
  ZPX_COMPM_CANRENMODEL = 12,
  ZPX_COMPM_MODELRENAMED = 13,
  ZPX_COMPM_GETOPTIONS = 14,
  ZPX_COMPM_EXECFUNCTION = 15,
  ZPX_COMPM_SAVESYSTEM = 16,
  ZPX_COMPM_CANATTACHBLK = 17,
  ZPX_COMPM_SAVEBLOCK = 18,
  ZPX_COMPM_CLOSEALLWIN = 19,
  ZPX_COMPM_MODECHANGE = 20,
  ZPX_COMPM_AFTERSAVESYSTEM = 21,
  ZPX_COMPM_BEGINPASTE = 22,
  ZPX_COMPM_ENDPASTE = 23,
  ZPX_COMPM_AFTERLOADSYSTEM = 24,
  ZPX_COMPM_MODELPOSTINIT = 25,
  ZPX_COMPM_BLOCKDELETED = 26,
  ZPX_COMPM_ISEDITOROPEN = 27,
  ZPX_COMPM_BLOCKFROMFILE = 28,
  ZPX_COMPM_BLOCKLIBRARYOP = 29,
  ZPX_COMPM_SAVETEMPGLOBAL = 30,
  ZPX_COMPM_EXPIMPUIDATA = 31,
  ZPX_COMPM_SETUPISOK = 32,
  ZPX_COMPM_TESTCOMPILE = 33,
};
// Option bits (answer to GETOPTIONS).
#define ZPX_COMPOPT_STRUCTREBIND 0x10
#define ZPX_COMPOPT_BYFORMAT 0x20
#endif

#define ZPX_COMP_PTR(type, name) union { type name; uint64_t name##Slot; }
#define ZPX_COMP_INT(name) union { int32_t name; uint64_t name##Slot; }

struct ZPX_COMPMODULEDATA {
  ZPX_COMP_PTR(struct ZPX_COMPMODULEDATA*, Module);
  ZPX_COMP_PTR(void*, ModuleData);
  ZPX_COMP_PTR(const char*, DllFullPathA);
  ZPX_COMP_PTR(const ZPX_WCHAR*, DllFullPathW);
  ZPX_COMP_PTR(const char*, DllFuncNameA);
  ZPX_COMP_PTR(const ZPX_WCHAR*, DllFuncNameW);
  ZPX_COMP_INT(NModels);
  ZPX_COMP_PTR(const char*, DataFileA);
  ZPX_COMP_PTR(const ZPX_WCHAR*, DataFileW);
  ZPX_COMP_PTR(const char*, ModelFormatA);
  ZPX_COMP_PTR(const ZPX_WCHAR*, ModelFormatW);
};
ZPX_STATIC_ASSERT(offsetof(struct ZPX_COMPMODULEDATA, ModelFormatW) == 80, "slot");
ZPX_STATIC_ASSERT(sizeof(struct ZPX_COMPMODULEDATA) == 88, "record size");

struct ZPX_COMPMODELDATA {
  ZPX_COMP_PTR(void*, Model);
  ZPX_COMP_PTR(const char*, ModelNameA);
  ZPX_COMP_PTR(const ZPX_WCHAR*, ModelNameW);
  ZPX_COMP_PTR(const char*, ModelNameUCA);
  ZPX_COMP_PTR(const ZPX_WCHAR*, ModelNameUCW);
  ZPX_COMP_PTR(void*, ModelData);
  ZPX_COMP_INT(NBlocks);
  ZPX_COMP_PTR(struct ZPX_COMPMODULEDATA*, Module);
  ZPX_COMP_PTR(const char*, CompDllNameA);
  ZPX_COMP_PTR(const ZPX_WCHAR*, CompDllNameW);
  ZPX_COMP_PTR(const char*, CompDllFuncA);
  ZPX_COMP_PTR(const ZPX_WCHAR*, CompDllFuncW);
  ZPX_COMP_INT(Valid);
  ZPX_COMP_PTR(const char*, AltModelNameA);
  ZPX_COMP_PTR(const ZPX_WCHAR*, AltModelNameW);
  uint64_t Tag;
  uint64_t ModelVersion;
  uint64_t ModelVersionDate;
};
ZPX_STATIC_ASSERT(offsetof(struct ZPX_COMPMODELDATA, Valid) == 96, "slot");
ZPX_STATIC_ASSERT(sizeof(struct ZPX_COMPMODELDATA) == 144, "record size");

struct ZPX_COMPCANATTACHBLKDATA {
  ZPX_COMP_PTR(const char*, ModelNameA);
  ZPX_COMP_PTR(const ZPX_WCHAR*, ModelNameW);
  ZPX_COMP_PTR(const char*, ModelNameUCA);
  ZPX_COMP_PTR(const ZPX_WCHAR*, ModelNameUCW);
  ZPX_COMP_PTR(const char*, AltModelNameA);
  ZPX_COMP_PTR(const ZPX_WCHAR*, AltModelNameW);
  ZPX_COMP_PTR(void*, Block);
  ZPX_COMP_INT(AttachReason);
  ZPX_COMP_INT(ChangeModel);
  ZPX_COMP_PTR(const char*, BlockFileA);
  ZPX_COMP_PTR(const ZPX_WCHAR*, BlockFileW);
  ZPX_COMP_INT(LoadSingleBlock);
};
ZPX_STATIC_ASSERT(offsetof(struct ZPX_COMPCANATTACHBLKDATA, LoadSingleBlock) == 88, "slot");

struct ZPX_COMPBLOCKOPDATA {
  ZPX_COMP_PTR(struct ZPX_COMPMODELDATA*, Model);
  ZPX_COMP_PTR(void*, Block);
  ZPX_COMP_INT(AttachReason);
};
ZPX_STATIC_ASSERT(sizeof(struct ZPX_COMPBLOCKOPDATA) == 24, "record size");

struct ZPX_COMPBLOCKDELDATA {
  ZPX_COMP_PTR(struct ZPX_COMPMODELDATA*, Model);
  ZPX_COMP_PTR(void*, Block);
};

struct ZPX_COMPMPOSTINITDATA {
  ZPX_COMP_PTR(struct ZPX_COMPMODELDATA*, Model);
  ZPX_COMP_INT(AttachReason);
  ZPX_COMP_PTR(const char*, BlockFileA);
  ZPX_COMP_PTR(const ZPX_WCHAR*, BlockFileW);
};

struct ZPX_OPENEDITORDATA {
  ZPX_COMP_PTR(struct ZPX_COMPMODELDATA*, Model);
  ZPX_COMP_PTR(void*, Block);
};

struct ZPX_COMPPREPAREDATA {
  ZPX_COMP_PTR(struct ZPX_COMPMODELDATA*, Model);
  ZPX_COMP_INT(Rebuild);
};

struct ZPX_COMPILEDATA {
  ZPX_COMP_PTR(struct ZPX_COMPMODELDATA**, InvalidModels);
  ZPX_COMP_INT(IMCount);
  ZPX_COMP_INT(Rebuild);
};
ZPX_STATIC_ASSERT(offsetof(struct ZPX_COMPILEDATA, Rebuild) == 16, "slot");

struct ZPX_COMPSTRUCTCHGDATA {
  ZPX_COMP_PTR(const char*, OldStructTypeA);
  ZPX_COMP_PTR(const ZPX_WCHAR*, OldStructTypeW);
  ZPX_COMP_PTR(const char*, NewStructTypeA);
  ZPX_COMP_PTR(const ZPX_WCHAR*, NewStructTypeW);
  ZPX_COMP_INT(Renamed);
};

struct ZPX_COMPMODELRENAMEDATA {
  ZPX_COMP_PTR(struct ZPX_COMPMODELDATA*, Model);
  ZPX_COMP_PTR(const char*, OldModelNameA);
  ZPX_COMP_PTR(const ZPX_WCHAR*, OldModelNameW);
  ZPX_COMP_PTR(const char*, NewModelNameA);
  ZPX_COMP_PTR(const ZPX_WCHAR*, NewModelNameW);
  ZPX_COMP_INT(AllowRename);
};
ZPX_STATIC_ASSERT(offsetof(struct ZPX_COMPMODELRENAMEDATA, AllowRename) == 40, "slot");

struct ZPX_COMPEXECFUNCDATA {
  ZPX_COMP_INT(Function);
  ZPX_COMP_PTR(const char*, ModelNameA);
  ZPX_COMP_PTR(const ZPX_WCHAR*, ModelNameW);
  ZPX_COMP_PTR(void*, BlockVars);
  ZPX_COMP_INT(BlockType);
};

struct ZPX_COMPSAVESYSTEMDATA {
  ZPX_COMP_PTR(const char*, FileNameA);
  ZPX_COMP_PTR(const ZPX_WCHAR*, FileNameW);
  ZPX_COMP_PTR(const char*, OldFileNameA);
  ZPX_COMP_PTR(const ZPX_WCHAR*, OldFileNameW);
};

struct ZPX_COMPSAVEBLOCKDATA {
  ZPX_COMP_PTR(struct ZPX_COMPMODELDATA*, Model);
  ZPX_COMP_PTR(void*, Block);
  ZPX_COMP_INT(SaveAction);
  ZPX_COMP_INT(ChangeName);
  ZPX_COMP_PTR(const char*, TargetFileA);
  ZPX_COMP_PTR(const ZPX_WCHAR*, TargetFileW);
  ZPX_COMP_INT(SaveSingleBlock);
};
ZPX_STATIC_ASSERT(offsetof(struct ZPX_COMPSAVEBLOCKDATA, SaveSingleBlock) == 48, "slot");

struct ZPX_COMPBLOCKFROMFILEDATA {
  ZPX_COMP_PTR(void*, Block);
};

struct ZPX_COMPSAVETEMPGLOBALDATA {
  ZPX_COMP_PTR(struct ZPX_COMPMODELDATA*, Model);
  ZPX_COMP_INT(SaveAction);
};

struct ZPX_COMPEXPIMPUIDATA {
  ZPX_COMP_INT(Export);
  ZPX_COMP_PTR(const char*, CategoryA);
  ZPX_COMP_PTR(const ZPX_WCHAR*, CategoryW);
  ZPX_COMP_PTR(const char*, ModificationA);
  ZPX_COMP_PTR(const ZPX_WCHAR*, ModificationW);
  ZPX_COMP_INT(OnlyNew);
  ZPX_COMP_PTR(void*, Storage);
  ZPX_COMP_PTR(const char*, ModuleStringA);
  ZPX_COMP_PTR(const ZPX_WCHAR*, ModuleStringW);
  ZPX_COMP_PTR(const char*, FileA);
  ZPX_COMP_PTR(const ZPX_WCHAR*, FileW);
  ZPX_COMP_INT(Format);
  ZPX_COMP_INT(Result);
};
ZPX_STATIC_ASSERT(offsetof(struct ZPX_COMPEXPIMPUIDATA, Result) == 96, "slot");

struct ZPX_COMPLIBRARYOPDATA {
  ZPX_COMP_INT(servSize);
  ZPX_COMP_INT(Operation);
  ZPX_COMP_PTR(const char*, BlockFilePathA);
  ZPX_COMP_PTR(const ZPX_WCHAR*, BlockFilePathW);
  ZPX_COMP_PTR(const char*, SystemPathA);
  ZPX_COMP_PTR(const ZPX_WCHAR*, SystemPathW);
  ZPX_COMP_PTR(const char*, OldBlockFilePathA);
  ZPX_COMP_PTR(const ZPX_WCHAR*, OldBlockFilePathW);
  ZPX_COMP_INT(Status);
  ZPX_COMP_PTR(const char*, ModelNameA);
  ZPX_COMP_PTR(const ZPX_WCHAR*, ModelNameW);
  ZPX_COMP_PTR(const char*, AltModelNameA);
  ZPX_COMP_PTR(const ZPX_WCHAR*, AltModelNameW);
};
ZPX_STATIC_ASSERT(sizeof(struct ZPX_COMPLIBRARYOPDATA) == 104, "record size");

struct ZPX_COMPTESTCOMPDATA {
  ZPX_COMP_PTR(const char*, ModelFormatA);
  ZPX_COMP_PTR(const ZPX_WCHAR*, ModelFormatW);
  ZPX_COMP_PTR(const char*, ModelNameA);
  ZPX_COMP_PTR(const ZPX_WCHAR*, ModelNameW);
  ZPX_COMP_PTR(const char*, ModelNameUCA);
  ZPX_COMP_PTR(const ZPX_WCHAR*, ModelNameUCW);
  ZPX_COMP_PTR(const char*, AltModelNameA);
  ZPX_COMP_PTR(const ZPX_WCHAR*, AltModelNameW);
};
ZPX_STATIC_ASSERT(sizeof(struct ZPX_COMPTESTCOMPDATA) == 64, "record size");

#undef ZPX_COMP_PTR
#undef ZPX_COMP_INT

typedef int32_t(ZPX_CALL* ZPX_COMPMODULEFUNC)(int32_t mode, struct ZPX_COMPMODULEDATA* module,
                                               void* record);

#ifdef __cplusplus
extern "C" {
#endif

// Timers belong to the calling block.
void* ZPX_CALL zpxSetBlockTimer(void* timer, uint32_t delay, int32_t mode, int32_t on);
int32_t ZPX_CALL zpxGetBlockTimerDescr(void* timer, struct ZPX_TIMERDESCRIPTION* description);
void ZPX_CALL zpxDeleteBlockTimer(void* timer);
void ZPX_CALL zpxStopBlockTimer(void* timer);
int32_t ZPX_CALL zpxRestartBlockTimer(void* timer, uint32_t delay);
int32_t ZPX_CALL zpxCallerThreadType(void);
int32_t ZPX_CALL zpxSystemInEditMode(void);
int32_t ZPX_CALL zpxCalcProcessIsRunning(void);
int32_t ZPX_CALL zpxCalcProcessNeverStarted(void);
void ZPX_CALL zpxStartCalc(void);
void ZPX_CALL zpxStopCalc(void);
void ZPX_CALL zpxResetSystemState(void* block);
int32_t ZPX_CALL zpxDoInitialCalc(void* block, int32_t flags);
void ZPX_CALL zpxActivateOutputConnections(void* block, int32_t onlyIfReady);
void ZPX_CALL zpxExecuteBlockSetup(void* block);
void ZPX_CALL zpxLockBlockData(void);
void ZPX_CALL zpxUnlockBlockData(void);
int32_t ZPX_CALL zpxBlockDataSyncCall(ZPX_SYNCCALLFUNC function, void* data);
void ZPX_CALL zpxDeleteBlock(void* block);
void ZPX_CALL zpxDeleteConnection(void* connection);
void ZPX_CALL zpxSetSystemUpdate(int32_t on);
void ZPX_CALL zpxSetModifiedFlag(int32_t modified);
void ZPX_CALL zpxSetSysModifiedFlag(void* subsystem, int32_t modified);
int32_t ZPX_CALL zpxCanEditSystem(void* subsystem);
int32_t ZPX_CALL zpxSetExclusiveCalc(void* subsystem, int32_t on);
void* ZPX_CALL zpxAuxThreadStart(ZPX_AUXTHREADFUNC run, ZPX_AUXTHREADFUNC end, intptr_t userData);
void ZPX_CALL zpxAuxThreadSync(void* thread, ZPX_AUXTHREADSYNCFUNC callback, intptr_t data);
void ZPX_CALL zpxAuxThreadAskStop(void* thread);

// Tool modules. `name` and `library`: the function and its library, or
// (ZPX_TOOL_BYSERVICENAME) the service name and nothing.
// Answers 1 when a module was named, 0 when not, 2 when queued (off the
// main thread).
int32_t ZPX_CALL zpxExecToolA(int32_t flags, const char* name, const char* library,
                              int32_t value, const char* text);
int32_t ZPX_CALL zpxExecToolW(int32_t flags, const ZPX_WCHAR* name, const ZPX_WCHAR* library,
                              int32_t value, const ZPX_WCHAR* text);
int32_t ZPX_CALL zpxExecToolExtA(int32_t flags, const char* name, const char* library,
                                 struct ZPX_TOOLEXTCALLDATA* record);
int32_t ZPX_CALL zpxExecToolExtW(int32_t flags, const ZPX_WCHAR* name, const ZPX_WCHAR* library,
                                 struct ZPX_TOOLEXTCALLDATA* record);
void ZPX_CALL zpxExecToolDelayedA(int32_t flags, const char* name, const char* library,
                                  const char* text);
void ZPX_CALL zpxExecToolDelayedW(int32_t flags, const ZPX_WCHAR* name, const ZPX_WCHAR* library,
                                  const ZPX_WCHAR* text);
// Frees the output arrays of an extended call and nulls them.
void ZPX_CALL zpxClearExecToolExtResults(struct ZPX_TOOLEXTCALLDATA* record);
// Inside a tool-module call only.
void ZPX_CALL zpxReportToolInfoA(const char* text);
void ZPX_CALL zpxReportToolInfoW(const ZPX_WCHAR* text);
void ZPX_CALL zpxSetToolTimer(uint32_t interval);

// Subsystem windows. A block handle stands for its subsystem where noted.
void ZPX_CALL zpxRefreshBlockWindows(void* block, int32_t nested);
void ZPX_CALL zpxInvalidateSystemWindows(void* subsystem, int32_t nested);
void ZPX_CALL zpxEnableWindowRefresh(void* block, int32_t enable, int32_t reserved);
void ZPX_CALL zpxOpenSystemWindow(void* subsystem);
void ZPX_CALL zpxOpenSystemWindowEx(void* subsystem, int32_t maximized, int32_t left, int32_t top,
                                    int32_t width, int32_t height);
void ZPX_CALL zpxSetSystemWindowBounds(void* subsystem, int32_t maximized, int32_t left,
                                       int32_t top, int32_t width, int32_t height);
void ZPX_CALL zpxCloseSystemWindow(void* subsystem);
int32_t ZPX_CALL zpxCheckSystemWindow(void* subsystem);
void ZPX_CALL zpxSetSystemWindowRect(void* subsystem, int32_t left, int32_t top, int32_t width,
                                     int32_t height, int32_t open);
void ZPX_CALL zpxScrollWindowToBlock(void* block);
void ZPX_CALL zpxScrollWindowToRectEx(void* subsystem, int32_t x, int32_t y, int32_t width,
                                      int32_t height, int32_t flags);
void ZPX_CALL zpxScrollWindowToRect(void* subsystem, int32_t x, int32_t y, int32_t width,
                                    int32_t height, int32_t zoomToFit);
int32_t ZPX_CALL zpxCheckRectVisibility(void* subsystem, int32_t x, int32_t y, int32_t width,
                                        int32_t height);
void ZPX_CALL zpxSetZoomPercent(void* subsystem, int32_t percent, int32_t x, int32_t y);
void ZPX_CALL zpxSetZoomPercentDbl(void* subsystem, double percent, int32_t x, int32_t y);
int32_t ZPX_CALL zpxGetEditorWindowFlags(void* subsystem);
void ZPX_CALL zpxSetEditorWindowFlags(void* subsystem, int32_t values, int32_t mask);
void ZPX_CALL zpxGetEditorToolBars(void* subsystem, struct ZPX_EDITORTOOLBARS* bars);
void ZPX_CALL zpxSetEditorToolBars(void* subsystem, const struct ZPX_EDITORTOOLBARS* bars);
void ZPX_CALL zpxHideAllEditorToolBars(void* subsystem);
int32_t ZPX_CALL zpxGetScreenCoords(void* subsystem, int32_t x, int32_t y, int32_t* screenX,
                                    int32_t* screenY);
void ZPX_CALL zpxSelectBlock(void* block, int32_t select, int32_t redraw);
void ZPX_CALL zpxSelectConn(void* connection, int32_t select, int32_t redraw);
void ZPX_CALL zpxSelectAll(void* subsystem, int32_t select, int32_t redraw);
void ZPX_CALL zpxSetHintTextA(const char* text);
void ZPX_CALL zpxSetHintTextW(const ZPX_WCHAR* text);
void ZPX_CALL zpxSetDebugTextA(const char* text, int32_t replace);
void ZPX_CALL zpxSetDebugTextW(const ZPX_WCHAR* text, int32_t replace);
// Window handles are the program's window objects (opaque; null without a
// main window).
void* ZPX_CALL zpxGetAppWindowHandle(void);
void* ZPX_CALL zpxGetMainWindow(void);
// Every pointer may be null. The flag word: 9 input, 10 output (1 and 2
// for the lower-case forms) plus the bits 4, 0x10, 0x20, 0x40, 0x80; for a
// matrix the depth counts its levels and letter and structure name are
// those of its elements. Texts are borrowed.
int32_t ZPX_CALL zpxGetBusChannelParamsA(void* bus, int32_t channel, const char** name,
                                         char* letter, const char** structName, int32_t* flags,
                                         int32_t* depth, const char** remark);
int32_t ZPX_CALL zpxGetBusChannelParamsW(void* bus, int32_t channel, const ZPX_WCHAR** name,
                                         char* letter, const ZPX_WCHAR** structName,
                                         int32_t* flags, int32_t* depth,
                                         const ZPX_WCHAR** remark);

// The block of the active registered window (a subsystem window: its
// subsystem), null when none is active.
void* ZPX_CALL zpxGetTopWindowBlock(void);
void ZPX_CALL zpxSetBlockCommentA(void* block, const char* text);
void ZPX_CALL zpxSetBlockCommentW(void* block, const ZPX_WCHAR* text);
// A null name drops the block's own setup name; "" keeps the stored name,
// "$" stores an empty one.
void ZPX_CALL zpxSetBlockSetupFuncNameA(void* block, const char* name);
void ZPX_CALL zpxSetBlockSetupFuncNameW(void* block, const ZPX_WCHAR* name);
int32_t ZPX_CALL zpxGetBlockDescription(void* block, struct ZPX_BLOCKDESCRIPTION* description);
int32_t ZPX_CALL zpxGetBlockDimensions(void* block, struct ZPX_BLOCKDIMENSIONS* dimensions,
                                       int32_t windowZoom);
int32_t ZPX_CALL zpxGetBlockDimensionsEx(void* block, struct ZPX_BLOCKDIMENSIONS* dimensions,
                                         int32_t flags);
int32_t ZPX_CALL zpxGetConnDimensions(void* connection, struct ZPX_BLOCKDIMENSIONS* dimensions,
                                      int32_t windowZoom);
void ZPX_CALL zpxMoveBlock(void* block, int32_t x, int32_t y);
// Block order changes run later, on the main thread; connection order
// changes at once. The other element must share the parent.
void ZPX_CALL zpxSetBlockOrder(void* block, int32_t mode, void* other);
void ZPX_CALL zpxSetConnOrder(void* connection, int32_t mode, void* other);
void ZPX_CALL zpxSetBlockRect(void* block, int32_t left, int32_t top, int32_t width,
                              int32_t height);
// 1 also when the record is too short to be filled.
int32_t ZPX_CALL zpxGetEditorParameters(void* subsystem, struct ZPX_EDITORPARAMETERS* parameters);
int32_t ZPX_CALL zpxGetEditorWinAndScroll(void* subsystem, int32_t* left, int32_t* top,
                                          int32_t* width, int32_t* height, int32_t* scrollX,
                                          int32_t* scrollY);
int32_t ZPX_CALL zpxSetEditorWorkspace(void* subsystem, int32_t width, int32_t height);
// Font 0 the block names', 1 the variable names'; the buffer (may be null)
// must hold a whole record.
int32_t ZPX_CALL zpxGetEditorFontA(void* subsystem, int32_t font, struct ZPX_LOGFONTA* buffer,
                                   int32_t size, int32_t* height);
int32_t ZPX_CALL zpxGetEditorFontW(void* subsystem, int32_t font, struct ZPX_LOGFONTW* buffer,
                                   int32_t size, int32_t* height);

// Connection texts: only the parts the mask selects change; a null text
// removes the text (and hides it). The plain forms clear the translation
// mark, the Ex forms set it to `noTranslate`. Nothing is redrawn.
int32_t ZPX_CALL zpxSetConnTextA(void* connection, int32_t parts, const char* text,
                                 int32_t alignment, int32_t show, int32_t x, int32_t y);
int32_t ZPX_CALL zpxSetConnTextW(void* connection, int32_t parts, const ZPX_WCHAR* text,
                                 int32_t alignment, int32_t show, int32_t x, int32_t y);
int32_t ZPX_CALL zpxSetConnTextExA(void* connection, int32_t parts, const char* text,
                                   int32_t alignment, int32_t show, int32_t x, int32_t y,
                                   int32_t noTranslate);
int32_t ZPX_CALL zpxSetConnTextExW(void* connection, int32_t parts, const ZPX_WCHAR* text,
                                   int32_t alignment, int32_t show, int32_t x, int32_t y,
                                   int32_t noTranslate);
// A null record asks only whether the point exists.
int32_t ZPX_CALL zpxGetPointDescription(void* connection, int32_t point,
                                        struct ZPX_POINTDESCRIPTION* description);
int32_t ZPX_CALL zpxSetPointPosition(void* connection, int32_t point, int32_t x, int32_t y,
                                     int32_t flags);
int32_t ZPX_CALL zpxGetLineDescription(void* connection, int32_t line,
                                       struct ZPX_LINEDESCRIPTION* description,
                                       struct ZPX_POINTDESCRIPTION* point1,
                                       struct ZPX_POINTDESCRIPTION* point2);
// The first segment from `firstLine` on that ends at the point, -1 when
// none; call again with the result plus 1 for the next.
int32_t ZPX_CALL zpxFindNextConnectedLine(void* connection, int32_t point, int32_t firstLine,
                                          struct ZPX_LINEDESCRIPTION* description,
                                          int32_t* otherPoint);
// 1 when created or changed (a change is announced in mode 39); 0 for a
// null or short record, an empty name with Id 0 or another kind letter.
int32_t ZPX_CALL zpxSGPSetDataA(struct ZPX_SGPDATA* data);
int32_t ZPX_CALL zpxSGPSetDataW(struct ZPX_SGPDATA* data);
// By Id, or with Id 0 by a name registered before; the record's pointers
// stay valid until the parameter changes.
int32_t ZPX_CALL zpxSGPGetDataA(struct ZPX_SGPDATA* data);
int32_t ZPX_CALL zpxSGPGetDataW(struct ZPX_SGPDATA* data);
int32_t ZPX_CALL zpxSGPDelete(int32_t id);
int32_t ZPX_CALL zpxSGPGetDataByNum(int32_t number, struct ZPX_SGPDATA* data);
// Private data of the calling block while the program saves or loads it.
// Positions of the word readers are byte offsets into the UTF-8 text and
// move past what was read.
int32_t ZPX_CALL zpxWriteBlockData(const void* buffer, int32_t count);
int32_t ZPX_CALL zpxReadBlockData(void* buffer, int32_t count);
void ZPX_CALL zpxBLOBStartWrite(int32_t key1, int32_t key2, int32_t inFile);
int32_t ZPX_CALL zpxBLOBWrite(const void* buffer, int32_t count);
void ZPX_CALL zpxBLOBEndWrite(void);
int32_t ZPX_CALL zpxBLOBStartRead(int32_t key1, int32_t key2);
int32_t ZPX_CALL zpxBLOBRead(void* buffer, int32_t count);
void ZPX_CALL zpxBLOBEndRead(void);
void ZPX_CALL zpxWriteBlockDataTextA(const char* text, int32_t newLine);
void ZPX_CALL zpxWriteBlockDataTextW(const ZPX_WCHAR* text, int32_t newLine);
void ZPX_CALL zpxWriteWordValueTextA(const char* word, int32_t value);
void ZPX_CALL zpxWriteWordValueTextW(const ZPX_WCHAR* word, int32_t value);
void ZPX_CALL zpxWriteWordStringTextA(const char* word, const char* string);
void ZPX_CALL zpxWriteWordStringTextW(const ZPX_WCHAR* word, const ZPX_WCHAR* string);
void ZPX_CALL zpxWriteWordDoubleTextA(const char* word, double value);
void ZPX_CALL zpxWriteWordDoubleTextW(const ZPX_WCHAR* word, double value);
void ZPX_CALL zpxWriteColorTextA(const char* word, uint32_t color, int32_t asRgb);
void ZPX_CALL zpxWriteColorTextW(const ZPX_WCHAR* word, uint32_t color, int32_t asRgb);
void ZPX_CALL zpxWriteLineStyleText(int32_t style, int32_t always);
void ZPX_CALL zpxWriteFontTextA(int32_t mask, const char* name, int32_t size, uint32_t color,
                                int32_t charset, int32_t escapement, int32_t bold,
                                int32_t italic, int32_t underline, int32_t strikeout);
void ZPX_CALL zpxWriteFontTextW(int32_t mask, const ZPX_WCHAR* name, int32_t size,
                                uint32_t color, int32_t charset, int32_t escapement,
                                int32_t bold, int32_t italic, int32_t underline,
                                int32_t strikeout);
void ZPX_CALL zpxWriteHexText(const void* buffer, int32_t count, int32_t lineLength);
char* ZPX_CALL zpxStructToFontTextA(const struct ZPX_SERVFONTPARAMS* font, int32_t* length);
ZPX_WCHAR* ZPX_CALL zpxStructToFontTextW(const struct ZPX_SERVFONTPARAMS* font,
                                         int32_t* length);
const char* ZPX_CALL zpxGetTextWordA(const char* text, int32_t* position, char* kind,
                                     int32_t lowerCase);
const ZPX_WCHAR* ZPX_CALL zpxGetTextWordW(const char* text, int32_t* position, char* kind,
                                          int32_t lowerCase);
char* ZPX_CALL zpxGetTextWordDynA(const char* text, int32_t* position, char* kind,
                                  const char* separators);
ZPX_WCHAR* ZPX_CALL zpxGetTextWordDynW(const char* text, int32_t* position, char* kind,
                                       const char* separators);
int32_t ZPX_CALL zpxReadHexText(const char* text, int32_t* position, void* buffer,
                                int32_t count);
uint32_t ZPX_CALL zpxReadColorText(const char* text, int32_t* position);
int32_t ZPX_CALL zpxReadLineStyleText(const char* text, int32_t* position);
int32_t ZPX_CALL zpxReadFontTextA(const char* text, int32_t* position, char* name,
                                  int32_t nameLength, int32_t* height, uint32_t* color,
                                  int32_t* charset, int32_t* escapement, int32_t* bold,
                                  int32_t* italic, int32_t* underline, int32_t* strikeout);
int32_t ZPX_CALL zpxReadFontTextW(const char* text, int32_t* position, ZPX_WCHAR* name,
                                  int32_t nameLength, int32_t* height, uint32_t* color,
                                  int32_t* charset, int32_t* escapement, int32_t* bold,
                                  int32_t* italic, int32_t* underline, int32_t* strikeout);
int32_t ZPX_CALL zpxFontTextToStruct(const char* text, int32_t* position,
                                     struct ZPX_SERVFONTPARAMS* font);
void ZPX_CALL zpxReportTextLoadErrorA(const char* message);
void ZPX_CALL zpxReportTextLoadErrorW(const ZPX_WCHAR* message);

// State snapshots in numbered slots (restored newest first) and the state
// buffer of one block (freed with zpxFree).
int32_t ZPX_CALL zpxSaveSystemState(void* block, int32_t slot, int32_t nested,
                                    ZPX_SNAPSHOTFILTER filter);
int32_t ZPX_CALL zpxLoadSystemState(int32_t slot, ZPX_SNAPSHOTFILTER filter);
void ZPX_CALL zpxDeleteSystemState(int32_t slot);
void* ZPX_CALL zpxBlockStateToBuffer(void* block, int32_t* size);
int32_t ZPX_CALL zpxBlockStateFromBuffer(void* block, const void* buffer, int32_t size);

// Text conversions by kind number (0 to 19); null and length 0 for an
// empty result or an unknown kind.
char* ZPX_CALL zpxProcessTextA(const char* text, int32_t kind, int32_t* length);
ZPX_WCHAR* ZPX_CALL zpxProcessTextW(const ZPX_WCHAR* text, int32_t kind, int32_t* length);

// The text rectangle of a block (null: the calling block).
int32_t ZPX_CALL zpxGetBlockTextRectParams(void* block, struct ZPX_BLOCKTEXTRECTDATA* data,
                                           struct ZPX_SERVFONTPARAMS* font);
int32_t ZPX_CALL zpxSetBlockTextRectParamsA(void* block, const struct ZPX_BLOCKTEXTRECTDATA* data,
                                            const struct ZPX_SERVFONTPARAMS* font,
                                            int32_t refresh);
int32_t ZPX_CALL zpxSetBlockTextRectParamsW(void* block, const struct ZPX_BLOCKTEXTRECTDATA* data,
                                            const struct ZPX_SERVFONTPARAMS* font,
                                            int32_t refresh);

// Log lines, block descriptions, block files and block creation. Type codes
// of zpxCreateBlock: 1 subsystem, 2 model block, 4 input, 8 output, 64 bus
// port. Options of zpxCreateSystem: 1 layers, 2 editor settings, 4 window
// title and rectangle (taken from `source`, a subsystem).
int32_t ZPX_CALL zpxdebugLogStringA(const char* fileName, const char* text, int32_t newFile);
int32_t ZPX_CALL zpxdebugLogStringW(const ZPX_WCHAR* fileName, const ZPX_WCHAR* text,
                                    int32_t newFile);
void ZPX_CALL zpxdebugBlockInfoA(void* block, const char* fileName, const char* title);
void ZPX_CALL zpxdebugBlockInfoW(void* block, const ZPX_WCHAR* fileName, const ZPX_WCHAR* title);
int32_t ZPX_CALL zpxSaveBlockToFileA(void* block, const char* fileName, int32_t options,
                                     const char* unused);
int32_t ZPX_CALL zpxSaveBlockToFileW(void* block, const ZPX_WCHAR* fileName, int32_t options,
                                     const ZPX_WCHAR* unused);
void* ZPX_CALL zpxCreateBlockA(void* subsystem, int32_t typeCode, const char* name, int32_t x,
                               int32_t y);
void* ZPX_CALL zpxCreateBlockW(void* subsystem, int32_t typeCode, const ZPX_WCHAR* name,
                               int32_t x, int32_t y);
void* ZPX_CALL zpxCreateSystemA(void* subsystem, const char* name, int32_t x, int32_t y,
                                void* source, int32_t options);
void* ZPX_CALL zpxCreateSystemW(void* subsystem, const ZPX_WCHAR* name, int32_t x, int32_t y,
                                void* source, int32_t options);
void* ZPX_CALL zpxCreateBlockFromFileA(const char* fileName, void* subsystem, int32_t x,
                                       int32_t y, struct ZPX_BLOCKDESCRIPTION* description);
void* ZPX_CALL zpxCreateBlockFromFileW(const ZPX_WCHAR* fileName, void* subsystem, int32_t x,
                                       int32_t y, struct ZPX_BLOCKDESCRIPTION* description);
void* ZPX_CALL zpxDuplicateBlock(void* block, void* subsystem, int32_t x, int32_t y,
                                 struct ZPX_BLOCKDESCRIPTION* description);

// The selection of a subsystem. Copy options: 1 snapshots, 2 temporary
// global data, 4 layers, 8 object classes, 16 connection points as they
// are. Paste options: 1 refresh, 2 pass values once, 4 apply snapshots,
// 8 keep layers, 16 the paste flag's value.
int32_t ZPX_CALL zpxCountSelectedObjects(void* subsystem, int32_t* blocks, int32_t* connections);
void* ZPX_CALL zpxCopySelectedToMem(void* subsystem, int32_t* size, int32_t options);
void ZPX_CALL zpxDeleteSelected(void* subsystem, int32_t unused);
int32_t ZPX_CALL zpxPasteFromMem(void* subsystem, const void* buffer, int32_t length,
                                 int32_t options);

// Block variables (index -1: the whole structure; a null block where noted
// is the calling block), structure types and program-wide integers.
void* ZPX_CALL zpxGetBlockVar(void* block, int32_t index, struct ZPX_VARDESCRIPTION* description);
int32_t ZPX_CALL zpxSetBlockVarFlags(void* block, int32_t index, int32_t mask, int32_t flags);
int32_t ZPX_CALL zpxSetBlockVarDefValueStrA(void* block, int32_t index, const char* text);
int32_t ZPX_CALL zpxSetBlockVarDefValueStrW(void* block, int32_t index, const ZPX_WCHAR* text);
int32_t ZPX_CALL zpxSetBlockVarDefValueByCur(void* block, int32_t index);
char* ZPX_CALL zpxGetBlockVarDefValueStrA(void* block, int32_t index, int32_t* length);
ZPX_WCHAR* ZPX_CALL zpxGetBlockVarDefValueStrW(void* block, int32_t index, int32_t* length);
void* ZPX_CALL zpxGetBlockVarBase(void* block, int32_t index, int32_t* size);
int32_t ZPX_CALL zpxGetBlockVarOffset(void* block, int32_t index, int32_t* size);
void* ZPX_CALL zpxBlockVarToMem(void* block, int32_t index, int32_t withType, int32_t* size);
void* ZPX_CALL zpxVarToMem(void* var, void* value, int32_t withType, int32_t* size);
int32_t ZPX_CALL zpxBlockVarFromMem(void* block, int32_t index, const void* buffer,
                                    int32_t length);
int32_t ZPX_CALL zpxVarFromMem(void* var, void* value, const void* buffer, int32_t length);
void ZPX_CALL zpxResetAllBlockSignals(void* block, int32_t index);
// 1 when the value in the buffer (of zpxBlockVarToMem) equals the
// variable's. option1 and option2 are the low and high 32 bits of a double
// tolerance for 'D' and 'F' values (0, 0: exact); other values compare
// their bytes.
int32_t ZPX_CALL zpxBlockVarCompareMem(void* block, int32_t index, const void* buffer,
                                       int32_t length, int32_t option1, int32_t option2);
void* ZPX_CALL zpxFindStructVarA(const char* name, struct ZPX_VARDESCRIPTION* description);
void* ZPX_CALL zpxFindStructVarW(const ZPX_WCHAR* name, struct ZPX_VARDESCRIPTION* description);
int32_t ZPX_CALL zpxGetSystemInt(int32_t kind);
void ZPX_CALL zpxSetSystemInt(int32_t kind, int32_t value);
void* ZPX_CALL zpxGetStructVar(int32_t number, struct ZPX_VARDESCRIPTION* description);
void* ZPX_CALL zpxGetVarField(void* var, int32_t index, struct ZPX_VARDESCRIPTION* description);
int32_t ZPX_CALL zpxVarUsesStructTypeA(void* var, const char* name);
int32_t ZPX_CALL zpxVarUsesStructTypeW(void* var, const ZPX_WCHAR* name);
void* ZPX_CALL zpxFindBlockVarA(void* block, const char* name, int32_t path,
                                struct ZPX_VARDESCRIPTION* description);
void* ZPX_CALL zpxFindBlockVarW(void* block, const ZPX_WCHAR* name, int32_t path,
                                struct ZPX_VARDESCRIPTION* description);
int32_t ZPX_CALL zpxFindBlockVarIndexA(void* block, const char* name,
                                       struct ZPX_VARDESCRIPTION* description, int32_t* offset);
int32_t ZPX_CALL zpxFindBlockVarIndexW(void* block, const ZPX_WCHAR* name,
                                       struct ZPX_VARDESCRIPTION* description, int32_t* offset);

void ZPX_CALL zpxcompSetModelFunctionA(void* model, const char* file, const char* function);
void ZPX_CALL zpxcompSetModelFunctionW(void* model, const ZPX_WCHAR* file,
                                       const ZPX_WCHAR* function);
// Platform 0: the 32-bit slot, 1: the 64-bit slot (the one this build calls).
void ZPX_CALL zpxcompSetModelFunctionExA(void* model, int32_t platform, const char* file,
                                         const char* function);
void ZPX_CALL zpxcompSetModelFunctionExW(void* model, int32_t platform, const ZPX_WCHAR* file,
                                         const ZPX_WCHAR* function);
struct ZPX_COMPMODELDATA* ZPX_CALL zpxcompGetModelData(void* module, int32_t index);
void* ZPX_CALL zpxcompGetModelBlock(void* model, int32_t index,
                                    struct ZPX_BLOCKDESCRIPTION* description);
int32_t ZPX_CALL zpxcompRenameModelA(void* module, const char* oldName, const char* newName,
                                     int32_t force);
int32_t ZPX_CALL zpxcompRenameModelW(void* module, const ZPX_WCHAR* oldName,
                                     const ZPX_WCHAR* newName, int32_t force);
struct ZPX_COMPMODELDATA* ZPX_CALL zpxcompGetModelDataByNameA(void* module, const char* name);
struct ZPX_COMPMODELDATA* ZPX_CALL zpxcompGetModelDataByNameW(void* module,
                                                              const ZPX_WCHAR* name);
int32_t ZPX_CALL zpxcompCompileAll(int32_t rebuild);
int32_t ZPX_CALL zpxcompCompileModel(void* model, int32_t rebuild);
void ZPX_CALL zpxcompReturnModelNameA(const char* name);
void ZPX_CALL zpxcompReturnModelNameW(const ZPX_WCHAR* name);
void ZPX_CALL zpxcompReturnModelNameLabelA(const char* label);
void ZPX_CALL zpxcompReturnModelNameLabelW(const ZPX_WCHAR* label);
void ZPX_CALL zpxcompSetAltModelNameA(void* model, const char* name);
void ZPX_CALL zpxcompSetAltModelNameW(void* model, const ZPX_WCHAR* name);
void ZPX_CALL zpxcompAttachDifferentModelA(const char* name, const char* altName);
void ZPX_CALL zpxcompAttachDifferentModelW(const ZPX_WCHAR* name, const ZPX_WCHAR* altName);
// 0 failure, 1 done, 2 queued.
int32_t ZPX_CALL zpxcompSetBlockModelA(void* block, const char* file, const char* function,
                                       const char* modelName, const char* altName);
int32_t ZPX_CALL zpxcompSetBlockModelW(void* block, const ZPX_WCHAR* file,
                                       const ZPX_WCHAR* function, const ZPX_WCHAR* modelName,
                                       const ZPX_WCHAR* altName);
struct ZPX_COMPMODELDATA* ZPX_CALL zpxcompGetBlockModelData(void* block);
void* ZPX_CALL zpxcompGetModelModuleData(void* pointer);
int32_t ZPX_CALL zpxcompIsEditorOpen(void* model);
// 0 failure, 1 opened, 2 queued.
int32_t ZPX_CALL zpxcompOpenBlockModelEditor(void* block);
int32_t ZPX_CALL zpxcompLibraryOperation(struct ZPX_COMPLIBRARYOPDATA* data);
void ZPX_CALL zpxcompForceModelNextCompile(void* model, int32_t flag);
void ZPX_CALL zpxcompCompileBlockModelDelayed(void* block, int32_t rebuild);
int32_t ZPX_CALL zpxcompLinkAvailableModuleA(const char* format);
int32_t ZPX_CALL zpxcompLinkAvailableModuleW(const ZPX_WCHAR* format);
int32_t ZPX_CALL zpxcompLinkModuleAllowed(void);
// The out texts (each may be null) are freed with zpxFree.
int32_t ZPX_CALL zpxcompTestCompileA(const char* format, const char* modelName,
                                     const char* altName, char** out0, char** out1, char** out2);
int32_t ZPX_CALL zpxcompTestCompileW(const ZPX_WCHAR* format, const ZPX_WCHAR* modelName,
                                     const ZPX_WCHAR* altName, ZPX_WCHAR** out0,
                                     ZPX_WCHAR** out1, ZPX_WCHAR** out2);
void ZPX_CALL zpxcompTestCompReturnStringA(int32_t number, const char* text);
void ZPX_CALL zpxcompTestCompReturnStringW(int32_t number, const ZPX_WCHAR* text);
#ifdef __cplusplus
}
#endif

// ------------------------------------------------------------------------
// Name registries, external ids and connection links of blocks; block and
// connection flags, connection appearance; matrices and run-time values.

// Object type codes (zpxGetBlockType, ZPX_FINDBYEXTIDDATA.Type).
#define ZPX_OBJ_SUBSYSTEM 1
#define ZPX_OBJ_MODEL 2
#define ZPX_OBJ_INPUT 4
#define ZPX_OBJ_OUTPUT 8
#define ZPX_OBJ_CONNECTION 16
#define ZPX_OBJ_BUS 32
#define ZPX_OBJ_BUSPORT 64

// Found, Block and Conn are written when servSize covers Conn, Type when it
// covers Type.
struct ZPX_FINDBYEXTIDDATA {
  union { int32_t servSize; uint64_t servSizeSlot; };
  union { int32_t Found; uint64_t FoundSlot; };
  union { void* Block; uint64_t BlockSlot; };
  union { void* Conn; uint64_t ConnSlot; };
  union { int32_t Type; uint64_t TypeSlot; };
};
ZPX_STATIC_ASSERT(offsetof(struct ZPX_FINDBYEXTIDDATA, Conn) == 24, "slot");
ZPX_STATIC_ASSERT(sizeof(struct ZPX_FINDBYEXTIDDATA) == 40, "record size");

// Block flag bits (zpxGetBlockFlags / zpxSetBlockFlags); HASPICTURE and
// LINKDATA are read only, MOVABLE is stored inverted.
#define ZPX_BF_CYCLE 0x00001
#define ZPX_BF_NAMEHIDDEN 0x00002
#define ZPX_BF_SHOWANCHOR 0x00004
#define ZPX_BF_MODELDRAWS 0x00008
#define ZPX_BF_MOUSE 0x00010
#define ZPX_BF_PASS 0x00020
#define ZPX_BF_SCALABLE 0x00040
#define ZPX_BF_WIDTHFIXED 0x00080
#define ZPX_BF_HEIGHTFIXED 0x00100
#define ZPX_BF_SETUP 0x00200
#define ZPX_BF_DBLCLKSETUP 0x00400
#define ZPX_BF_HINT 0x00800
#define ZPX_BF_KEY 0x01000
#define ZPX_BF_HASPICTURE 0x02000
#define ZPX_BF_LINKDATA 0x04000
#define ZPX_BF_MOVABLE 0x08000
#define ZPX_BF_HIDDENBYMODEL 0x10000
#define ZPX_BF_HIDDEN 0x20000

// Connection flag bits; ENABLED and MOVABLE are stored inverted.
#define ZPX_CF_ENABLED 0x01
#define ZPX_CF_MOVABLE 0x02
#define ZPX_CF_HIDDENINCALC 0x04
#define ZPX_CF_LABELSHOWN 0x08
#define ZPX_CF_HIDDEN 0x10
#define ZPX_CF_ASKAPPEARANCE 0x20

#ifndef ZPX_CONNAPPEARANCE_DEFINED
#define ZPX_CONNAPPEARANCE_DEFINED
// A connection's appearance: colour 0xRRGGBB, line style 0 solid, 1 dash,
// 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 none, 6 inside frame (any other
// value counts as 5); arrow sizes and dot size 0..255.
struct ZPX_CONNAPPEARANCE {
  union { int32_t servSize; uint64_t servSizeSlot; };
  union { uint32_t LineColor; uint64_t LineColorSlot; };
  union { int32_t LineWidth; uint64_t LineWidthSlot; };
  union { int32_t LineStyle; uint64_t LineStyleSlot; };
  union { int32_t ArrowLength; uint64_t ArrowLengthSlot; };
  union { int32_t ArrowWidth; uint64_t ArrowWidthSlot; };
  union { int32_t DotSize; uint64_t DotSizeSlot; };
};
#endif
ZPX_STATIC_ASSERT(sizeof(struct ZPX_CONNAPPEARANCE) == 56, "record size");

// Operations of zpxAltConnAppearanceOp.
#define ZPX_ACA_STORE 0
#define ZPX_ACA_COUNT 1
#define ZPX_ACA_KEEP 2
#define ZPX_ACA_READ 3
#define ZPX_ACA_SELECT 4
#define ZPX_ACA_DELETE 5
#define ZPX_ACA_RESTORE 6
#define ZPX_ACA_MARK 7
#define ZPX_ACA_UNMARK 8
#define ZPX_ACA_READMARK 9
#define ZPX_ACA_CLEAR 10

// zpxPictureObjectDimensions fills ZPX_BLOCKDIMENSIONS (defined with the
// block geometry functions above); the record must hold Height.
// The mouse record of modes 100 to 108 and 200 to 203 (120 bytes): the
// point in the window, the block's origin and rectangle there, the zoom,
// the button and shift state, the block name's number, the event and the
// window's viewport.
#ifndef ZPX_MOUSEDATA_DEFINED
#define ZPX_MOUSEDATA_DEFINED
struct ZPX_MOUSEDATA {
  union { int32_t x; uint64_t xSlot; };
  union { int32_t y; uint64_t ySlot; };
  union { int32_t BlockX; uint64_t BlockXSlot; };
  union { int32_t BlockY; uint64_t BlockYSlot; };
  union { int32_t Left; uint64_t LeftSlot; };
  union { int32_t Top; uint64_t TopSlot; };
  union { int32_t Width; uint64_t WidthSlot; };
  union { int32_t Height; uint64_t HeightSlot; };
  union { int32_t IntZoom; uint64_t IntZoomSlot; };
  union { int32_t Button; uint64_t ButtonSlot; };
  union { int32_t Shift; uint64_t ShiftSlot; };
  union { int32_t BlockName; uint64_t BlockNameSlot; };
  double DoubleZoom;
  union { int32_t MouseEvent; uint64_t MouseEventSlot; };
  union { int32_t Viewport; uint64_t ViewportSlot; };
};
#endif
ZPX_STATIC_ASSERT(offsetof(struct ZPX_MOUSEDATA, DoubleZoom) == 96, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_MOUSEDATA, Viewport) == 112, "slot");
ZPX_STATIC_ASSERT(sizeof(struct ZPX_MOUSEDATA) == 120, "record size");

// A matrix as a model reads it; no servSize.
struct ZPX_ARRAYACCESSDATA {
  union { int32_t Exists; uint64_t ExistsSlot; };
  union { int32_t Rows; uint64_t RowsSlot; };
  union { int32_t Cols; uint64_t ColsSlot; };
  union { int32_t ItemSize; uint64_t ItemSizeSlot; };
  union { void* Data; uint64_t DataSlot; };
};
ZPX_STATIC_ASSERT(sizeof(struct ZPX_ARRAYACCESSDATA) == 40, "record size");

// Flags of zpxVarArrayIndexCheckA/W: a one-index array (the first index is
// the element number), show a message, show no more messages after this
// one, stop the calculation.
#define ZPX_AIC_ARRAY 0x1
#define ZPX_AIC_MESSAGE 0x2
#define ZPX_AIC_ONCE 0x4
#define ZPX_AIC_STOP 0x8

#ifdef __cplusplus
extern "C" {
#endif

// User name sets (ids from 1) and their names (ids from 1); set 0 is the
// common set. 0 for a set id never handed out.
int32_t ZPX_CALL zpxRegisterUserNameSetA(const char* setName);
int32_t ZPX_CALL zpxRegisterUserNameSetW(const ZPX_WCHAR* setName);
int32_t ZPX_CALL zpxRegisterUserNameA(int32_t setId, const char* name);
int32_t ZPX_CALL zpxRegisterUserNameW(int32_t setId, const ZPX_WCHAR* name);
// Borrowed; null for an unknown set or id.
const char* ZPX_CALL zpxGetRegisteredUserNameA(int32_t setId, int32_t id);
const ZPX_WCHAR* ZPX_CALL zpxGetRegisteredUserNameW(int32_t setId, int32_t id);

// The scheme-wide id of the block, else of the connection, given on first
// request (the root's is 0); 0 for a bad handle or when no id is left.
int32_t ZPX_CALL zpxGetExtId(void* block, void* connection);
// Searches the subsystem's tree (null: the root; id 0 finds the root).
int32_t ZPX_CALL zpxBlockOrConnByExtId(void* subsystem, int32_t id,
                                       struct ZPX_FINDBYEXTIDDATA* data);
void ZPX_CALL zpxUpdateExtIdsRange(void);
// The block's links with the next higher connection number after
// `connection` (the lowest without one); the inputs, the outputs or both.
// `description` (may be null) receives the link's point, its Owner the
// connection.
void* ZPX_CALL zpxGetBlockLink(void* block, void* connection, int32_t inputs, int32_t outputs,
                               struct ZPX_POINTDESCRIPTION* description);
// The link at a position of the block's list (the same filter).
void* ZPX_CALL zpxGetBlockConnPoint(void* block, int32_t index, int32_t inputs, int32_t outputs,
                                    struct ZPX_POINTDESCRIPTION* description);
// The next outside link of an input or output port block.
void* ZPX_CALL zpxGetIOBlockLink(void* portBlock, void* connection,
                                 struct ZPX_POINTDESCRIPTION* description);

int32_t ZPX_CALL zpxGetBlockType(void* block);
int32_t ZPX_CALL zpxGetBlockFlags(void* block);
// Changes the writable bits set in `mask`; neither redraws nor marks the
// scheme modified.
void ZPX_CALL zpxSetBlockFlags(void* block, int32_t values, int32_t mask);
int32_t ZPX_CALL zpxGetConnectionFlags(void* connection);
void ZPX_CALL zpxSetConnectionFlags(void* connection, int32_t values, int32_t mask);
// Records must hold DotSize; a smaller one is left alone.
void ZPX_CALL zpxGetConnAppearance(void* connection, struct ZPX_CONNAPPEARANCE* appearance);
void ZPX_CALL zpxSetConnAppearance(void* connection, struct ZPX_CONNAPPEARANCE* appearance);
// 1 when the scheme has the named line style (the record filled), else 0.
int32_t ZPX_CALL zpxGetConnStyleAppearanceA(const char* name,
                                            struct ZPX_CONNAPPEARANCE* appearance);
int32_t ZPX_CALL zpxGetConnStyleAppearanceW(const ZPX_WCHAR* name,
                                            struct ZPX_CONNAPPEARANCE* appearance);
// The alternative appearances (ZPX_ACA_...); a negative index is none.
int32_t ZPX_CALL zpxAltConnAppearanceOp(void* connection, int32_t operation, int32_t index,
                                        struct ZPX_CONNAPPEARANCE* appearance);

// Parts of the calling block's picture: flags of the rectangle, 1 the zoom
// of the block's subsystem (else 1.0), 2 passed to the measuring; a point
// gives the id of the innermost item hit or of its nearest enclosing group
// with an id (0: none).
int32_t ZPX_CALL zpxPictureObjectDimensions(int32_t id, int32_t flags,
                                            struct ZPX_BLOCKDIMENSIONS* dimensions);
int32_t ZPX_CALL zpxGetPictureObjectId(int32_t x, int32_t y, int32_t flag);
int32_t ZPX_CALL zpxGetMouseObjectId(struct ZPX_MOUSEDATA* mouse);

// Matrix handles are the addresses of matrix cells in block data; source
// handles of copy, compare and exchange may also be run-time values.
int32_t ZPX_CALL zpxVarArrayIndexCheckA(void* matrix, int32_t i, int32_t j, int32_t flags,
                                        const char* varName, const char* blockName);
int32_t ZPX_CALL zpxVarArrayIndexCheckW(void* matrix, int32_t i, int32_t j, int32_t flags,
                                        const ZPX_WCHAR* varName, const ZPX_WCHAR* blockName);
void* ZPX_CALL zpxGetVarArrayParams(void* matrix, int32_t* rows, int32_t* cols);
int32_t ZPX_CALL zpxGetVarArrayElementType(void* matrix);
int32_t ZPX_CALL zpxGetVarArrayAccessData(void* matrix, struct ZPX_ARRAYACCESSDATA* data);
void* ZPX_CALL zpxGetVarArrayItemAddr(void* matrix, int32_t index, int32_t check,
                                      int32_t* itemSize);
void* ZPX_CALL zpxGetVarMatrItemAddr(void* matrix, int32_t row, int32_t column, int32_t check,
                                     int32_t* itemSize);
int32_t ZPX_CALL zpxResizeVarArray(void* matrix, int32_t rows, int32_t cols, int32_t keep,
                                   struct ZPX_ARRAYACCESSDATA* data);
// Flags: bit 0 sorts the rows by a column (else the columns by a row),
// bit 1 the opposite order.
void ZPX_CALL zpxSortVarArray(void* matrix, int32_t index, int32_t flags);
int32_t ZPX_CALL zpxCopyVarArray(void* destination, void* source);
int32_t ZPX_CALL zpxCompareVarArray(void* matrix, void* other, double tolerance);
int32_t ZPX_CALL zpxExchangeVarArrays(void* matrix, void* other);
// Operation codes: 0 transpose; 1, 2 insert rows; 3, 4 insert columns;
// 5, 6 delete rows; 7, 8 delete columns; 9, 10 extract; 1000 to 1002 in
// place only.
int32_t ZPX_CALL zpxVarArrayOp(void* destination, void* source, int32_t operation, int32_t a,
                               int32_t b, int32_t c, int32_t d);
// Variable objects as the variable services give them.
int32_t ZPX_CALL zpxCopyVarGeneral(void* var, void* data, void* sourceVar, void* sourceData);
int32_t ZPX_CALL zpxCompareVarGeneral(void* var1, void* data1, void* var2, void* data2,
                                      double tolerance);
int32_t ZPX_CALL zpxCopyRuntimeType(void* destination, void* source);
void ZPX_CALL zpxClearRuntimeType(void* value);
// The value's data; `typeText` (may be null) receives a new text (free with
// zpxFree) or null.
void* ZPX_CALL zpxGetRuntimeTypeDataA(void* value, char** typeText);
void* ZPX_CALL zpxGetRuntimeTypeDataW(void* value, ZPX_WCHAR** typeText);
// A null or empty text clears the value (null result).
void* ZPX_CALL zpxSetRuntimeTypeA(void* value, const char* typeText);
void* ZPX_CALL zpxSetRuntimeTypeW(void* value, const ZPX_WCHAR* typeText);

#ifdef __cplusplus
}
#endif

// --- Layers and layer configurations, menu items and the command line,
// application, registered-window, text and file-name services ---

// Option bits of the menu-item functions.
#define ZPX_MENU_SHORTCUT 0x01        // the item has the shortcut given
#define ZPX_MENU_UNIQUECAPTION 0x02   // refused when a main-menu item has the caption
#define ZPX_MENU_CHECKED 0x04
#define ZPX_MENU_DISABLED 0x08
#define ZPX_MENU_INVISIBLE 0x10
#define ZPX_MENU_SEPARATOR 0x20       // context-menu items
#define ZPX_MENU_SEARCHSHORTCUT 0x40  // takes over the search shortcut (Ctrl+F)
#define ZPX_MENU_SYSTEMMENU 0x80      // placed in the system menu
// Shift word of a shortcut (mouse-button bits are ignored).
#define ZPX_MENUSHIFT_SHIFT 0x08
#define ZPX_MENUSHIFT_ALT 0x10
#define ZPX_MENUSHIFT_CTRL 0x20
// How zpxSetLayerPosition moves a layer.
#define ZPX_LAYERPOS_FRONT 0
#define ZPX_LAYERPOS_BACK 1
#define ZPX_LAYERPOS_BEFORE 2
#define ZPX_LAYERPOS_BEHIND 3

#ifdef __cplusplus
extern "C" {
#endif

// Layers: a negative configuration index names the current configuration
// (not for zpxGetLayerConfigId). Names are borrowed.
const char* ZPX_CALL zpxGetLayerConfigNameA(void* subsystem, int32_t config);
const ZPX_WCHAR* ZPX_CALL zpxGetLayerConfigNameW(void* subsystem, int32_t config);
int32_t ZPX_CALL zpxGetLayerConfigId(void* subsystem, int32_t config);
int32_t ZPX_CALL zpxGetLayerConfigNumById(void* subsystem, int32_t id);
int32_t ZPX_CALL zpxSetCurLayerConfig(void* subsystem, int32_t config);
int32_t ZPX_CALL zpxSetCurLayerConfigByNameA(void* subsystem, const char* name);
int32_t ZPX_CALL zpxSetCurLayerConfigByNameW(void* subsystem, const ZPX_WCHAR* name);
const char* ZPX_CALL zpxGetLayerNameA(void* subsystem, int32_t layer);
const ZPX_WCHAR* ZPX_CALL zpxGetLayerNameW(void* subsystem, int32_t layer);
int32_t ZPX_CALL zpxGetLayerIdA(void* subsystem, const char* name);
int32_t ZPX_CALL zpxGetLayerIdW(void* subsystem, const ZPX_WCHAR* name);
int32_t ZPX_CALL zpxAddLayerA(void* subsystem, const char* name);
int32_t ZPX_CALL zpxAddLayerW(void* subsystem, const ZPX_WCHAR* name);
int32_t ZPX_CALL zpxSetLayerPosition(void* subsystem, int32_t config, int32_t layer, int32_t how,
                                     int32_t otherLayer);
// Each output may be null.
int32_t ZPX_CALL zpxGetLayerParams(void* subsystem, int32_t config, int32_t layer,
                                   int32_t* visible, int32_t* editable, int32_t* current);
int32_t ZPX_CALL zpxSetLayerParams(void* subsystem, int32_t config, int32_t layer,
                                   int32_t visible, int32_t editable, int32_t makeCurrent);
// A negative position gives the configuration's current layer.
int32_t ZPX_CALL zpxGetLayerIdInConfig(void* subsystem, int32_t config, int32_t position);
int32_t ZPX_CALL zpxSetBlockLayer(void* block, int32_t layer);
int32_t ZPX_CALL zpxSetConnLayer(void* connection, int32_t layer);

// Menu items of the calling block (item handles are the registered items);
// a chosen item reaches the model in ZPX_BFM_MENUFUNCTION.
void* ZPX_CALL zpxRegisterMenuItemA(const char* caption, int32_t options, int32_t key,
                                    int32_t shift, int32_t data1, int32_t data2);
void* ZPX_CALL zpxRegisterMenuItemW(const ZPX_WCHAR* caption, int32_t options, int32_t key,
                                    int32_t shift, int32_t data1, int32_t data2);
void* ZPX_CALL zpxRegisterContextMenuItemExA(const char* caption, int32_t options, int32_t data1,
                                             int32_t data2);
void* ZPX_CALL zpxRegisterContextMenuItemExW(const ZPX_WCHAR* caption, int32_t options,
                                             int32_t data1, int32_t data2);
void* ZPX_CALL zpxRegisterContextMenuItemA(const char* caption, int32_t data1, int32_t data2);
void* ZPX_CALL zpxRegisterContextMenuItemW(const ZPX_WCHAR* caption, int32_t data1,
                                           int32_t data2);
// Only while the context menu is being built (ZPX_BFM_CONTEXTPOPUP).
void ZPX_CALL zpxAdditionalContextMenuItemExA(const char* caption, int32_t options, int32_t data1,
                                              int32_t data2);
void ZPX_CALL zpxAdditionalContextMenuItemExW(const ZPX_WCHAR* caption, int32_t options,
                                              int32_t data1, int32_t data2);
void ZPX_CALL zpxAdditionalContextMenuItemA(const char* caption, int32_t enabled, int32_t data1,
                                            int32_t data2);
void ZPX_CALL zpxAdditionalContextMenuItemW(const ZPX_WCHAR* caption, int32_t enabled,
                                            int32_t data1, int32_t data2);
// A null caption keeps the item's caption.
int32_t ZPX_CALL zpxChangeMenuItemA(void* item, const char* caption, int32_t options, int32_t key,
                                    int32_t shift, int32_t data1, int32_t data2);
int32_t ZPX_CALL zpxChangeMenuItemW(void* item, const ZPX_WCHAR* caption, int32_t options,
                                    int32_t key, int32_t shift, int32_t data1, int32_t data2);
void ZPX_CALL zpxEnableMenuItem(void* item, int32_t enabled, int32_t visible);
void ZPX_CALL zpxSetMenuItemOptions(void* item, int32_t options);
// From inside the item's own command the item goes when the command returns.
void ZPX_CALL zpxUnregisterMenuItem(void* item);
// Queues the block's menu command (any thread).
void ZPX_CALL zpxExecMenuItem(void* block, int32_t data1, int32_t data2);
// Function-call items call a registered function of the block serving it;
// their ids count from 1; id 0 names the item being refreshed now.
int32_t ZPX_CALL zpxRegisterFuncCallMenuItemA(const char* caption, int32_t options, int32_t key,
                                              int32_t shift, int32_t function,
                                              int32_t refreshFunction);
int32_t ZPX_CALL zpxRegisterFuncCallMenuItemW(const ZPX_WCHAR* caption, int32_t options,
                                              int32_t key, int32_t shift, int32_t function,
                                              int32_t refreshFunction);
int32_t ZPX_CALL zpxChangeFuncCallMenuItemA(int32_t id, const char* caption, int32_t options,
                                            int32_t key, int32_t shift);
int32_t ZPX_CALL zpxChangeFuncCallMenuItemW(int32_t id, const ZPX_WCHAR* caption, int32_t options,
                                            int32_t key, int32_t shift);
void* ZPX_CALL zpxSetFuncCallMenuItemFlags(int32_t id, int32_t options);
// 1 while other registrations remain, 0 when the item went.
int32_t ZPX_CALL zpxUnregisterFuncCallMenuItem(int32_t id);
// Command-line parameters (borrowed texts); -1 when none matches.
int32_t ZPX_CALL zpxGetCmdParamCount(void);
const char* ZPX_CALL zpxGetCmdParamA(int32_t index, int32_t upper);
const ZPX_WCHAR* ZPX_CALL zpxGetCmdParamW(int32_t index, int32_t upper);
int32_t ZPX_CALL zpxFindCmdParamA(const char* text, int32_t exact);
int32_t ZPX_CALL zpxFindCmdParamW(const ZPX_WCHAR* text, int32_t exact);

// Application and registered windows. On this platform a window handle is
// the window object's address (a QWidget*), a bitmap handle a QImage*, and
// the resource name a path of an image file or a Qt resource (the module
// instance is not used).
int32_t ZPX_CALL zpxApplicationIsActive(void);
void* ZPX_CALL zpxGetAppInstance(void);
int32_t ZPX_CALL zpxRegisterWindowA(void* window, const char* caption, void* bitmap,
                                    void* instance, const char* resource);
int32_t ZPX_CALL zpxRegisterWindowW(void* window, const ZPX_WCHAR* caption, void* bitmap,
                                    void* instance, const ZPX_WCHAR* resource);
void ZPX_CALL zpxUnregisterWindow(void* window);
void ZPX_CALL zpxChangeRegWinTitleA(void* window, const char* caption);
void ZPX_CALL zpxChangeRegWinTitleW(void* window, const ZPX_WCHAR* caption);
void ZPX_CALL zpxRegWinActivateNotify(void* window);
// Texts and file names; results are allocated (zpxFree), lengths in
// characters of the member's encoding. Replacement flags: 1 path macros
// become their folders, 2 letter case is ignored. A negative count runs to
// the first null old text.
char* ZPX_CALL zpxStringReplaceA(const char* text, const char* const* olds,
                                 const char* const* news, int32_t count, int32_t flags);
ZPX_WCHAR* ZPX_CALL zpxStringReplaceW(const ZPX_WCHAR* text, const ZPX_WCHAR* const* olds,
                                      const ZPX_WCHAR* const* news, int32_t count,
                                      int32_t flags);
int32_t ZPX_CALL zpxShiftBakFileChainA(const char* file, int32_t copies,
                                       const char* baseExtension);
int32_t ZPX_CALL zpxShiftBakFileChainW(const ZPX_WCHAR* file, int32_t copies,
                                       const ZPX_WCHAR* baseExtension);
// Kinds: 0 folder with and 1 without a trailing delimiter, 2 extension with
// its dot, 3 name with extension, 4 extension replaced by `second`,
// 5 trailing delimiter added, 6 removed.
char* ZPX_CALL zpxTransformFileNameA(const char* path, int32_t kind, const char* second,
                                     int32_t* length);
ZPX_WCHAR* ZPX_CALL zpxTransformFileNameW(const ZPX_WCHAR* path, int32_t kind,
                                          const ZPX_WCHAR* second, int32_t* length);
char* ZPX_CALL zpxGetFullFilePathA(const char* path, const char* base, int32_t* length);
ZPX_WCHAR* ZPX_CALL zpxGetFullFilePathW(const ZPX_WCHAR* path, const ZPX_WCHAR* base,
                                        int32_t* length);
// An empty base (not null) only puts path macros in.
char* ZPX_CALL zpxGetRelFilePathA(const char* path, const char* base, int32_t* length);
ZPX_WCHAR* ZPX_CALL zpxGetRelFilePathW(const ZPX_WCHAR* path, const ZPX_WCHAR* base,
                                       int32_t* length);
// Flag 1: the path names a file, whose folder is made.
int32_t ZPX_CALL zpxForceDirectoriesA(const char* path, int32_t flags);
int32_t ZPX_CALL zpxForceDirectoriesW(const ZPX_WCHAR* path, int32_t flags);
int32_t ZPX_CALL zpxFileExistsA(const char* path, const char* base, char** fullPath,
                                int32_t* length);
int32_t ZPX_CALL zpxFileExistsW(const ZPX_WCHAR* path, const ZPX_WCHAR* base,
                                ZPX_WCHAR** fullPath, int32_t* length);
// ------------------------------------------------------------------------
// XG drawing on the current canvas, standard dialogs, program folders,
// interface variants and the remote controller.

// A rectangle (right and bottom lie outside) and a point of the XG calls.
struct ZPX_XGRECT {
  int32_t left, top, right, bottom;
};
struct ZPX_XGPOINT {
  int32_t x, y;
};
ZPX_STATIC_ASSERT(sizeof(struct ZPX_XGRECT) == 16, "record size");
ZPX_STATIC_ASSERT(sizeof(struct ZPX_XGPOINT) == 8, "record size");

// Pen parts (0: all): 1 style (0 solid, 1 dash, 2 dot, 3 dash-dot,
// 4 dash-dot-dot, 6 inside frame, others no line), 2 width, 4 colour,
// 8 mix mode (binary raster operation 1 to 16, others copy).
void ZPX_CALL zpxXGSetPenStyle(uint32_t parts, int32_t style, int32_t width, uint32_t color,
                               int32_t mode);
// Brush parts (0: all): 1 style (1 solid, 2 backward diagonal, 3 cross,
// 4 diagonal cross, 5 forward diagonal, 6 horizontal, 7 vertical, others no
// fill), 4 colour (not set when the style part chose no fill).
void ZPX_CALL zpxXGSetBrushStyle(uint32_t parts, int32_t style, uint32_t color);
// Font parts (0: all but 0x20 and 0x4000): 0x4 colour, 0x10 face, 0x20 size
// in points, 0x40 height, 0x80 character set, 0x100 angle in degrees,
// 0x400 bold, 0x800 italic, 0x1000 underline, 0x2000 strikeout,
// 0x4000 angle in tenths of a degree.
void ZPX_CALL zpxXGSetFontA(uint32_t parts, const char* face, int32_t sizeOrHeight,
                            uint32_t color, int32_t charset, int32_t angle, int32_t bold,
                            int32_t italic, int32_t underline, int32_t strikeOut);
void ZPX_CALL zpxXGSetFontW(uint32_t parts, const ZPX_WCHAR* face, int32_t sizeOrHeight,
                            uint32_t color, int32_t charset, int32_t angle, int32_t bold,
                            int32_t italic, int32_t underline, int32_t strikeOut);
void ZPX_CALL zpxXGSetLogFontA(const struct ZPX_LOGFONTA* font, uint32_t color);
void ZPX_CALL zpxXGSetLogFontW(const struct ZPX_LOGFONTW* font, uint32_t color);
// The record's Height is the character height in pixels; a record below
// 864 bytes is ignored.
void ZPX_CALL zpxXGSetFontByParStrA(const struct ZPX_SERVFONTPARAMS* font, double zoom);
void ZPX_CALL zpxXGSetFontByParStrW(const struct ZPX_SERVFONTPARAMS* font, double zoom);
int32_t ZPX_CALL zpxXGFontSizeToHeight(int32_t size);
void ZPX_CALL zpxXGGetTextSizeA(const char* text, int32_t* width, int32_t* height);
void ZPX_CALL zpxXGGetTextSizeW(const ZPX_WCHAR* text, int32_t* width, int32_t* height);
void ZPX_CALL zpxXGRectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
void ZPX_CALL zpxXGFillRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
void ZPX_CALL zpxXGRoundRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t cornerWidth,
                             int32_t cornerHeight);
void ZPX_CALL zpxXGInvertRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
void ZPX_CALL zpxXGEllipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
void ZPX_CALL zpxXGArc(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3,
                       int32_t x4, int32_t y4);
void ZPX_CALL zpxXGPie(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3,
                       int32_t x4, int32_t y4);
void ZPX_CALL zpxXGChord(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3,
                         int32_t x4, int32_t y4);
// 1 drawn; 0 without a canvas, points or with fewer than two points.
int32_t ZPX_CALL zpxXGPolygon(const struct ZPX_XGPOINT* points, int32_t count);
int32_t ZPX_CALL zpxXGPolyline(const struct ZPX_XGPOINT* points, int32_t count);
void ZPX_CALL zpxXGTriangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3,
                            int32_t y3);
void ZPX_CALL zpxXGMoveTo(int32_t x, int32_t y);
void ZPX_CALL zpxXGLineTo(int32_t x, int32_t y);
void ZPX_CALL zpxXGSetPixel(int32_t x, int32_t y);
void ZPX_CALL zpxXGTextOutA(int32_t x, int32_t y, const char* text);
void ZPX_CALL zpxXGTextOutW(int32_t x, int32_t y, const ZPX_WCHAR* text);
void ZPX_CALL zpxXGTextRectA(int32_t x, int32_t y, const char* text,
                             const struct ZPX_XGRECT* rect);
void ZPX_CALL zpxXGTextRectW(int32_t x, int32_t y, const ZPX_WCHAR* text,
                             const struct ZPX_XGRECT* rect);
struct ZPX_XGRECT* ZPX_CALL zpxXGGetVisibleRect(struct ZPX_XGRECT* rect);
// Null removes the clip a model set.
void ZPX_CALL zpxXGSetClipRect(const struct ZPX_XGRECT* rect);
// Icon codes: upper 16 bits the list (0 variable tree, 1 drawing, 2 main,
// 3 disabled, 4 large library, 5 small library), lower 12 bits the image.
void ZPX_CALL zpxXGDrawStdIcon(int32_t x, int32_t y, int32_t code);
// Alignments: negative left or top, 0 centred, positive right or bottom.
void ZPX_CALL zpxXGDrawStdIconOnBlock(void* block, int32_t horizontal, int32_t vertical,
                                      int32_t code, int32_t dx, int32_t dy);
// On this platform `dc` is the program's painter (a QPainter*).
void ZPX_CALL zpxXGDrawStdIconDC(void* dc, int32_t x, int32_t y, int32_t code);
int32_t ZPX_CALL zpxXGGetStdIconSize(int32_t code, int32_t* width, int32_t* height);
void ZPX_CALL zpxXGDrawBlockPicture(int32_t x, int32_t y, double angle, double scale,
                                    double zoom, int32_t variables);
int32_t ZPX_CALL zpxXGCalcBlockPointCoords(int32_t x, int32_t y, int32_t* outX, int32_t* outY);

// The 16 custom colours of the colour dialogs (RGB values).
uint32_t* ZPX_CALL zpxGetCustomColors(void);
// Options: 1 hide the colour choice, 2 show the sample on `background`.
int32_t ZPX_CALL zpxCallFontDialogEx(struct ZPX_SERVFONTPARAMS* font, int32_t options,
                                     uint32_t background);
int32_t ZPX_CALL zpxCallFontDialog(struct ZPX_SERVFONTPARAMS* font);
int32_t ZPX_CALL zpxCallColorDialog(uint32_t* color);
// Options: 1 save dialog, 2 (save) prompt before creating, 4 (save) prompt
// before overwriting, 8 (open) the file must exist, 0x10 full path (else
// shortened with the path macros). Filter: lines of name|mask pairs.
char* ZPX_CALL zpxCallFileDialogA(const char* initialPath, int32_t options, const char* filter,
                                  const char* defaultExt, const char* title);
ZPX_WCHAR* ZPX_CALL zpxCallFileDialogW(const ZPX_WCHAR* initialPath, int32_t options,
                                       const ZPX_WCHAR* filter, const ZPX_WCHAR* defaultExt,
                                       const ZPX_WCHAR* title);
char* ZPX_CALL zpxCallDirDialogA(const char* initialFolder, const char* title, int32_t keepFull);
ZPX_WCHAR* ZPX_CALL zpxCallDirDialogW(const ZPX_WCHAR* initialFolder, const ZPX_WCHAR* title,
                                      int32_t keepFull);

// Kinds 0 to 21 (scheme file, program folders, settings, language); others
// give the empty text. Borrowed.
const char* ZPX_CALL zpxGetSystemPathA(uint32_t kind);
const ZPX_WCHAR* ZPX_CALL zpxGetSystemPathW(uint32_t kind);
// For the type "LANGUAGE" (any case) the current language and its change
// time (a file time, may be null); else the empty text and time 0.
const char* ZPX_CALL zpxGetUICurrentModA(const char* type, uint64_t* changeTime);
const ZPX_WCHAR* ZPX_CALL zpxGetUICurrentModW(const ZPX_WCHAR* type, uint64_t* changeTime);
// The installed variants, one per line (LF); null when none (zpxFree).
char* ZPX_CALL zpxGetUIModsListA(const char* type);
ZPX_WCHAR* ZPX_CALL zpxGetUIModsListW(const ZPX_WCHAR* type);
// 1 when the call was handed to the controlling application.
int32_t ZPX_CALL zpxRemoteControllerCallA(int32_t value, const char* text);
int32_t ZPX_CALL zpxRemoteControllerCallW(int32_t value, const ZPX_WCHAR* text);
void ZPX_CALL zpxRemoteReplyA(const char* text);
void ZPX_CALL zpxRemoteReplyW(const ZPX_WCHAR* text);
int32_t ZPX_CALL zpxHasRemoteController(void);
// Null when there is no controller. Borrowed.
const char* ZPX_CALL zpxGetRemoteControllerNameA(void);
const ZPX_WCHAR* ZPX_CALL zpxGetRemoteControllerNameW(void);
// The empty text for an unknown id. Borrowed.
const char* ZPX_CALL zpxGetRemoteControllerStringA(int32_t id);
const ZPX_WCHAR* ZPX_CALL zpxGetRemoteControllerStringW(int32_t id);

#ifdef __cplusplus
}
#endif

#ifndef ZPX_VALUE_AREA_TYPES_DEFINED
#define ZPX_VALUE_AREA_TYPES_DEFINED
// A block's value area (ZPX_BLOCKDATA.VarTreeData) holds its variables in
// order without padding, and a structure's data holds its fields the same
// way. These are the sizes each variable takes there, by type letter; the
// declarations the variable editors copy for C sources add them up to
// reach a variable.
#define ZPX_VSZ_D 8
#define ZPX_VSZ_F 4
#define ZPX_VSZ_I 4
#define ZPX_VSZ_H 2
#define ZPX_VSZ_C 1
#define ZPX_VSZ_L 1
#define ZPX_VSZ_S 1
#define ZPX_VSZ_A 8       // the text's address
#define ZPX_VSZ_V 16      // data address, then the type variable's address
#define ZPX_VSZ_M 16      // matrix address, then the owner's address
#define ZPX_VSZ_STRUCT 8  // the structure data's address

// The value of an int variable.
typedef int32_t ZPXINT32;

// Without padding a value may lie at any byte, so the declarations reach
// values through these types, which tell the compiler to assume nothing
// about alignment: a plain double* or void** there is undefined behaviour.
#if defined(__GNUC__) || defined(__clang__)
#define ZPX_UNALIGNED __attribute__((aligned(1)))
#else
#define ZPX_UNALIGNED
#endif
typedef double ZPX_VAL_D ZPX_UNALIGNED;
typedef float ZPX_VAL_F ZPX_UNALIGNED;
typedef ZPXINT32 ZPX_VAL_I ZPX_UNALIGNED;
typedef int16_t ZPX_VAL_H ZPX_UNALIGNED;
typedef char* ZPX_VAL_A ZPX_UNALIGNED;     // a string's text
typedef void* ZPX_VAL_PTR ZPX_UNALIGNED;   // the first address of a matrix,
                                           // run-time value or structure slot
#endif
