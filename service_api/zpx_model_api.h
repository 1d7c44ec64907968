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

#include <stddef.h>
#include <stdint.h>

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
  union { const char16_t* BlockNameW; uint64_t BlockNameWSlot; };
  union { void* Parent; uint64_t ParentSlot; };            // the parent subsystem or null
  union { uint32_t Flags; uint64_t FlagsSlot; };           // shared by block and model
  union { int32_t Width; uint64_t WidthSlot; };
  union { int32_t Height; uint64_t HeightSlot; };
  union { void* Tag; uint64_t TagSlot; };                  // free for the model
  union { int32_t ExceptionTag; uint64_t ExceptionTagSlot; };
};
#endif

// Flags bit set by the program while the block refused the model's check.
#define ZPX_BLOCKFLAG_REFUSED 0x2u

#ifndef ZPX_BFM_BASE_MODES_DEFINED
#define ZPX_BFM_BASE_MODES_DEFINED
// The first call modes. VARCHECK receives the type text (UTF-8) of the
// block's variables and answers 0 to accept them, 1 to refuse the block
// silently, 2 to refuse it and have the user told.
enum : int32_t {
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
#ifdef __cplusplus
}
#endif
