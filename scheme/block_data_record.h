#pragma once
// The records of one block that model libraries read: the block data record
// every model call receives, and the block description filled on request.
// Libraries are built apart from the program and read the fields at fixed
// byte offsets: every field sits in an 8-byte slot, a pointer fills its slot,
// a 32-bit value sits in the low four bytes (little-endian) and the program
// never touches the other four. This header includes only standard headers:
// it is part of what model sources include.

#include <cstddef>
#include <cstdint>

#ifndef ZPX_BLOCKDATA_DEFINED
#define ZPX_BLOCKDATA_DEFINED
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

static_assert(offsetof(ZPX_BLOCKDATA, VarTreeData) == 0);
static_assert(offsetof(ZPX_BLOCKDATA, BlockData) == 8);
static_assert(offsetof(ZPX_BLOCKDATA, Block) == 16);
static_assert(offsetof(ZPX_BLOCKDATA, BlockNameA) == 24);
static_assert(offsetof(ZPX_BLOCKDATA, BlockNameW) == 32);
static_assert(offsetof(ZPX_BLOCKDATA, Parent) == 40);
static_assert(offsetof(ZPX_BLOCKDATA, Flags) == 48);
static_assert(offsetof(ZPX_BLOCKDATA, Width) == 56);
static_assert(offsetof(ZPX_BLOCKDATA, Height) == 64);
static_assert(offsetof(ZPX_BLOCKDATA, Tag) == 72);
static_assert(offsetof(ZPX_BLOCKDATA, ExceptionTag) == 80);
static_assert(sizeof(ZPX_BLOCKDATA) == 88);

// Filled by the program for zpxGetBlockDescription. The caller sets servSize
// to the size of the record it declared; a shorter record receives only the
// fields it holds, and one that ends before NumberOfVars nothing at all.
#ifndef ZPX_BLOCKDESCRIPTION_DEFINED
#define ZPX_BLOCKDESCRIPTION_DEFINED
struct ZPX_BLOCKDESCRIPTION {
  union { int32_t servSize; uint64_t servSizeSlot; };
  union { void* Block; uint64_t BlockSlot; };
  union { int32_t BlockType; uint64_t BlockTypeSlot; };  // 1, 2, 4, 8, 64 or 0
  union { const char* BlockNameA; uint64_t BlockNameASlot; };
  union { const char16_t* BlockNameW; uint64_t BlockNameWSlot; };
  union { void* Parent; uint64_t ParentSlot; };
  union { const char* ParentNameA; uint64_t ParentNameASlot; };
  union { const char16_t* ParentNameW; uint64_t ParentNameWSlot; };
  union { const char* BlockCommentA; uint64_t BlockCommentASlot; };
  union { const char16_t* BlockCommentW; uint64_t BlockCommentWSlot; };
  union { int32_t LayerId; uint64_t LayerIdSlot; };
  union { const char* DllFileA; uint64_t DllFileASlot; };
  union { const char16_t* DllFileW; uint64_t DllFileWSlot; };
  union { const char* DllFuncA; uint64_t DllFuncASlot; };
  union { const char16_t* DllFuncW; uint64_t DllFuncWSlot; };
  union { void* Module; uint64_t ModuleSlot; };
  union { const char* ParentVarA; uint64_t ParentVarASlot; };
  union { const char16_t* ParentVarW; uint64_t ParentVarWSlot; };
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

static_assert(offsetof(ZPX_BLOCKDESCRIPTION, servSize) == 0);
static_assert(offsetof(ZPX_BLOCKDESCRIPTION, Block) == 8);
static_assert(offsetof(ZPX_BLOCKDESCRIPTION, BlockType) == 16);
static_assert(offsetof(ZPX_BLOCKDESCRIPTION, BlockNameA) == 24);
static_assert(offsetof(ZPX_BLOCKDESCRIPTION, BlockNameW) == 32);
static_assert(offsetof(ZPX_BLOCKDESCRIPTION, Parent) == 40);
static_assert(offsetof(ZPX_BLOCKDESCRIPTION, ParentNameA) == 48);
static_assert(offsetof(ZPX_BLOCKDESCRIPTION, ParentNameW) == 56);
static_assert(offsetof(ZPX_BLOCKDESCRIPTION, BlockCommentA) == 64);
static_assert(offsetof(ZPX_BLOCKDESCRIPTION, BlockCommentW) == 72);
static_assert(offsetof(ZPX_BLOCKDESCRIPTION, LayerId) == 80);
static_assert(offsetof(ZPX_BLOCKDESCRIPTION, DllFileA) == 88);
static_assert(offsetof(ZPX_BLOCKDESCRIPTION, DllFileW) == 96);
static_assert(offsetof(ZPX_BLOCKDESCRIPTION, DllFuncA) == 104);
static_assert(offsetof(ZPX_BLOCKDESCRIPTION, DllFuncW) == 112);
static_assert(offsetof(ZPX_BLOCKDESCRIPTION, Module) == 120);
static_assert(offsetof(ZPX_BLOCKDESCRIPTION, ParentVarA) == 128);
static_assert(offsetof(ZPX_BLOCKDESCRIPTION, ParentVarW) == 136);
static_assert(offsetof(ZPX_BLOCKDESCRIPTION, Selected) == 144);
static_assert(offsetof(ZPX_BLOCKDESCRIPTION, NumberOfVars) == 152);
static_assert(offsetof(ZPX_BLOCKDESCRIPTION, Flags) == 160);
static_assert(offsetof(ZPX_BLOCKDESCRIPTION, ExtId) == 168);
static_assert(offsetof(ZPX_BLOCKDESCRIPTION, NamePos) == 176);
static_assert(offsetof(ZPX_BLOCKDESCRIPTION, NameDx) == 184);
static_assert(offsetof(ZPX_BLOCKDESCRIPTION, NameDy) == 192);
static_assert(offsetof(ZPX_BLOCKDESCRIPTION, AltNameAlignment) == 200);
static_assert(sizeof(ZPX_BLOCKDESCRIPTION) == 208);
