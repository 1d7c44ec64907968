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

#ifdef __cplusplus
}
#endif
