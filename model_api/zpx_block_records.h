#pragma once
// The records of one block that its model reads: the block data record
// every model call receives, the model function's type, the block
// description filled on request and the record of the exception mode.

#include "model_api/zpx_api_base.h"

// What every model call receives. BlockData and Tag belong to the model and
// keep their values between calls; ExceptionTag is 0 after every call.
struct ZPX_BLOCKDATA {
  ZPX_SLOT_PTR(void*, VarTreeData);  // the block's value area
  ZPX_SLOT_PTR(void*, BlockData);    // the model's own pointer
  ZPX_SLOT_PTR(void*, Block);        // the block (its handle)
  ZPX_SLOT_TEXT(BlockName);
  ZPX_SLOT_PTR(void*, Parent);       // the parent subsystem or null
  ZPX_SLOT_U32(Flags);               // shared by block and model
  ZPX_SLOT_I32(Width);
  ZPX_SLOT_I32(Height);
  ZPX_SLOT_PTR(void*, Tag);          // free for the model
  ZPX_SLOT_I32(ExceptionTag);
};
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

// Flags bit a model leaves set after a call when the block's look changed
// and it is to be drawn again.
#define ZPX_BLOCKFLAG_REDRAW 0x1u
// Flags bit set by the program while the block refused the model's check.
#define ZPX_BLOCKFLAG_REFUSED 0x2u
// Flags bits a model sets to have the context menu offer its own help
// (the HELP call) and its example scheme (the SHOWEXAMPLE call).
#define ZPX_BLOCKFLAG_HASHELP 0x800u
#define ZPX_BLOCKFLAG_HASEXAMPLE 0x100000u
// Flags bit a model sets (in its initialisation, as a rule) to have its
// setup offered and run also where the scheme may not be edited.
#define ZPX_BLOCKFLAG_SETUPWITHOUTEDIT 0x2000000u

// The record of a model's call in the initial-calculation wave: nonzero
// FirstInChain for the first pass's calls of a chain.
struct ZPX_INITIALCALCDATA {
  union { int32_t FirstInChain ZPX_SLOT_DEFAULT(0); uint64_t FirstInChainSlot; };
};
ZPX_STATIC_ASSERT(offsetof(struct ZPX_INITIALCALCDATA, FirstInChain) == 0, "slot");
ZPX_STATIC_ASSERT(sizeof(struct ZPX_INITIALCALCDATA) == 8, "record size");

// A model function: the call mode, the block's data record and the mode's
// own record (or null).
typedef int32_t(ZPX_CALL* ZPX_MODELFUNC)(int32_t mode, struct ZPX_BLOCKDATA* data,
                                         void* modeData);

// Filled by the program for zpxGetBlockDescription and the navigation
// functions. The caller sets servSize to the size of the record it
// declared; a shorter record receives only the fields it holds, and one
// that ends before NumberOfVars nothing at all.
struct ZPX_BLOCKDESCRIPTION {
  ZPX_SLOT_I32(servSize);
  ZPX_SLOT_PTR(void*, Block);
  ZPX_SLOT_I32(BlockType);  // 1, 2, 4, 8, 64 or 0
  ZPX_SLOT_TEXT(BlockName);
  ZPX_SLOT_PTR(void*, Parent);
  ZPX_SLOT_TEXT(ParentName);
  ZPX_SLOT_TEXT(BlockComment);
  ZPX_SLOT_I32(LayerId);
  ZPX_SLOT_TEXT(DllFile);
  ZPX_SLOT_TEXT(DllFunc);
  ZPX_SLOT_PTR(void*, Module);
  ZPX_SLOT_TEXT(ParentVar);
  ZPX_SLOT_I32(Selected);
  ZPX_SLOT_I32(NumberOfVars);
  ZPX_SLOT_U32(Flags);
  ZPX_SLOT_U32(ExtId);
  ZPX_SLOT_I32(NamePos);  // 2 stored offset, 1 above, 0 below
  ZPX_SLOT_I32(NameDx);
  ZPX_SLOT_I32(NameDy);
  ZPX_SLOT_I32(AltNameAlignment);
};
ZPX_STATIC_ASSERT(offsetof(struct ZPX_BLOCKDESCRIPTION, servSize) == 0, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_BLOCKDESCRIPTION, Block) == 8, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_BLOCKDESCRIPTION, BlockType) == 16, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_BLOCKDESCRIPTION, BlockNameA) == 24, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_BLOCKDESCRIPTION, BlockNameW) == 32, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_BLOCKDESCRIPTION, Parent) == 40, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_BLOCKDESCRIPTION, ParentNameA) == 48, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_BLOCKDESCRIPTION, ParentNameW) == 56, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_BLOCKDESCRIPTION, BlockCommentA) == 64, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_BLOCKDESCRIPTION, BlockCommentW) == 72, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_BLOCKDESCRIPTION, LayerId) == 80, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_BLOCKDESCRIPTION, DllFileA) == 88, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_BLOCKDESCRIPTION, DllFileW) == 96, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_BLOCKDESCRIPTION, DllFuncA) == 104, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_BLOCKDESCRIPTION, DllFuncW) == 112, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_BLOCKDESCRIPTION, Module) == 120, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_BLOCKDESCRIPTION, ParentVarA) == 128, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_BLOCKDESCRIPTION, ParentVarW) == 136, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_BLOCKDESCRIPTION, Selected) == 144, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_BLOCKDESCRIPTION, NumberOfVars) == 152, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_BLOCKDESCRIPTION, Flags) == 160, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_BLOCKDESCRIPTION, ExtId) == 168, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_BLOCKDESCRIPTION, NamePos) == 176, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_BLOCKDESCRIPTION, NameDx) == 184, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_BLOCKDESCRIPTION, NameDy) == 192, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_BLOCKDESCRIPTION, AltNameAlignment) == 200, "slot");
ZPX_STATIC_ASSERT(sizeof(struct ZPX_BLOCKDESCRIPTION) == 208, "record size");

// The record of the exception mode: a model that asked for it hears of its
// own failure before any report.
struct ZPX_EXCEPTIONDATA {
  ZPX_SLOT_I32(servSize);
  ZPX_SLOT_I32(CallMode);
  ZPX_SLOT_I32(ExceptionTag);
};
ZPX_STATIC_ASSERT(offsetof(struct ZPX_EXCEPTIONDATA, CallMode) == 8, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_EXCEPTIONDATA, ExceptionTag) == 16, "slot");
ZPX_STATIC_ASSERT(sizeof(struct ZPX_EXCEPTIONDATA) == 24, "record size");
