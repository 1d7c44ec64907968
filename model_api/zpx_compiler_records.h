/*
 * Fixes the binary layout through which the program and compiler modules exchange data. A
 * ZPX_COMPMODULEFUNC gets a mode, the module's ZPX_COMPMODULEDATA and an untyped record that has
 * to be read according to the mode. Records about a known model point to its ZPX_COMPMODELDATA,
 * which in turn points to its module; others name the model by text. Field order and slot widths
 * are the contract, and the layout asserts stop the build when a checked offset or size shifts.
 */
#pragma once
// Compiler modules: the call modes of a module function and its records. A
// module exports one function
//   int32_t F(int32_t mode, ZPX_COMPMODULEDATA* module, void* record);
// every pointer or integer field lies in an 8-byte slot.

#include "model_api/zpx_api_base.h"

// The values are passed as plain integers, so renumbering breaks modules already built. They are
// separate from the block modes: 8 is ZPX_COMPM_PREPARE here but ZPX_BFM_RESIZING for a block's
// model.
ZPX_MODE_ENUM {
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
// The two options are separate bits, so an answer of 0x30 carries both.
#define ZPX_COMPOPT_BYFORMAT 0x20

// Each text takes two slots: two pointers and two texts fill 48 bytes, so NModels lies at 48,
// DataFile at 56 and 64, and ModelFormat at 72 and 80.
struct ZPX_COMPMODULEDATA {
  ZPX_SLOT_PTR(struct ZPX_COMPMODULEDATA*, Module);
  ZPX_SLOT_PTR(void*, ModuleData);
  ZPX_SLOT_TEXT(DllFullPath);
  ZPX_SLOT_TEXT(DllFuncName);
  ZPX_SLOT_I32(NModels);
  ZPX_SLOT_TEXT(DataFile);
  ZPX_SLOT_TEXT(ModelFormat);
};
// A slot added or removed earlier in the record moves this offset and fails the build. Two fields
// of equal width that swap places do not, so their order has to be kept by hand.
ZPX_STATIC_ASSERT(offsetof(struct ZPX_COMPMODULEDATA, ModelFormatW) == 80, "slot");
ZPX_STATIC_ASSERT(sizeof(struct ZPX_COMPMODULEDATA) == 88, "record size");

struct ZPX_COMPMODELDATA {
  ZPX_SLOT_PTR(void*, Model);
  ZPX_SLOT_TEXT(ModelName);
  ZPX_SLOT_TEXT(ModelNameUC);
  ZPX_SLOT_PTR(void*, ModelData);
  ZPX_SLOT_I32(NBlocks);
  ZPX_SLOT_PTR(struct ZPX_COMPMODULEDATA*, Module);
  ZPX_SLOT_TEXT(CompDllName);
  ZPX_SLOT_TEXT(CompDllFunc);
  ZPX_SLOT_I32(Valid);
  ZPX_SLOT_TEXT(AltModelName);
  // These three fill their eight bytes themselves and need no slot union; they lie at 120, 128 and
  // 136.
  uint64_t Tag;
  uint64_t ModelVersion;
  uint64_t ModelVersionDate;
};
ZPX_STATIC_ASSERT(offsetof(struct ZPX_COMPMODELDATA, Valid) == 96, "slot");
ZPX_STATIC_ASSERT(sizeof(struct ZPX_COMPMODELDATA) == 144, "record size");

// Gives the model by its names, with no pointer to a ZPX_COMPMODELDATA.
struct ZPX_COMPCANATTACHBLKDATA {
  ZPX_SLOT_TEXT(ModelName);
  ZPX_SLOT_TEXT(ModelNameUC);
  ZPX_SLOT_TEXT(AltModelName);
  ZPX_SLOT_PTR(void*, Block);
  ZPX_SLOT_I32(AttachReason);
  ZPX_SLOT_I32(ChangeModel);
  ZPX_SLOT_TEXT(BlockFile);
  ZPX_SLOT_I32(LoadSingleBlock);
};
ZPX_STATIC_ASSERT(offsetof(struct ZPX_COMPCANATTACHBLKDATA, LoadSingleBlock) == 88, "slot");

struct ZPX_COMPBLOCKOPDATA {
  ZPX_SLOT_PTR(struct ZPX_COMPMODELDATA*, Model);
  ZPX_SLOT_PTR(void*, Block);
  ZPX_SLOT_I32(AttachReason);
};
ZPX_STATIC_ASSERT(sizeof(struct ZPX_COMPBLOCKOPDATA) == 24, "record size");

// Matches the first two slots of ZPX_COMPBLOCKOPDATA but ends at 16 bytes, so AttachReason must
// not be read from it.
struct ZPX_COMPBLOCKDELDATA {
  ZPX_SLOT_PTR(struct ZPX_COMPMODELDATA*, Model);
  ZPX_SLOT_PTR(void*, Block);
};

// AttachReason lies at 8 here, but at 16 in ZPX_COMPBLOCKOPDATA, so the two records cannot stand
// in for each other.
struct ZPX_COMPMPOSTINITDATA {
  ZPX_SLOT_PTR(struct ZPX_COMPMODELDATA*, Model);
  ZPX_SLOT_I32(AttachReason);
  ZPX_SLOT_TEXT(BlockFile);
};

struct ZPX_OPENEDITORDATA {
  ZPX_SLOT_PTR(struct ZPX_COMPMODELDATA*, Model);
  ZPX_SLOT_PTR(void*, Block);
};

struct ZPX_COMPPREPAREDATA {
  ZPX_SLOT_PTR(struct ZPX_COMPMODELDATA*, Model);
  ZPX_SLOT_I32(Rebuild);
};

struct ZPX_COMPILEDATA {
  // Points to model pointers, not to the records themselves, so reaching a model's field takes two
  // steps.
  ZPX_SLOT_PTR(struct ZPX_COMPMODELDATA**, InvalidModels);
  ZPX_SLOT_I32(IMCount);
  ZPX_SLOT_I32(Rebuild);
};
ZPX_STATIC_ASSERT(offsetof(struct ZPX_COMPILEDATA, Rebuild) == 16, "slot");

struct ZPX_COMPSTRUCTCHGDATA {
  ZPX_SLOT_TEXT(OldStructType);
  ZPX_SLOT_TEXT(NewStructType);
  ZPX_SLOT_I32(Renamed);
};

struct ZPX_COMPMODELRENAMEDATA {
  ZPX_SLOT_PTR(struct ZPX_COMPMODELDATA*, Model);
  ZPX_SLOT_TEXT(OldModelName);
  ZPX_SLOT_TEXT(NewModelName);
  ZPX_SLOT_I32(AllowRename);
};
ZPX_STATIC_ASSERT(offsetof(struct ZPX_COMPMODELRENAMEDATA, AllowRename) == 40, "slot");

struct ZPX_COMPEXECFUNCDATA {
  ZPX_SLOT_I32(Function);
  ZPX_SLOT_TEXT(ModelName);
  ZPX_SLOT_PTR(void*, BlockVars);
  ZPX_SLOT_I32(BlockType);
};

struct ZPX_COMPSAVESYSTEMDATA {
  ZPX_SLOT_TEXT(FileName);
  ZPX_SLOT_TEXT(OldFileName);
};

struct ZPX_COMPSAVEBLOCKDATA {
  ZPX_SLOT_PTR(struct ZPX_COMPMODELDATA*, Model);
  ZPX_SLOT_PTR(void*, Block);
  ZPX_SLOT_I32(SaveAction);
  ZPX_SLOT_I32(ChangeName);
  ZPX_SLOT_TEXT(TargetFile);
  ZPX_SLOT_I32(SaveSingleBlock);
};
ZPX_STATIC_ASSERT(offsetof(struct ZPX_COMPSAVEBLOCKDATA, SaveSingleBlock) == 48, "slot");

struct ZPX_COMPBLOCKFROMFILEDATA {
  ZPX_SLOT_PTR(void*, Block);
};

// SaveAction follows the model directly at 8; in ZPX_COMPSAVEBLOCKDATA the block comes between and
// it lies at 16.
struct ZPX_COMPSAVETEMPGLOBALDATA {
  ZPX_SLOT_PTR(struct ZPX_COMPMODELDATA*, Model);
  ZPX_SLOT_I32(SaveAction);
};

struct ZPX_COMPEXPIMPUIDATA {
  ZPX_SLOT_I32(Export);
  ZPX_SLOT_TEXT(Category);
  ZPX_SLOT_TEXT(Modification);
  ZPX_SLOT_I32(OnlyNew);
  ZPX_SLOT_PTR(void*, Storage);
  ZPX_SLOT_TEXT(ModuleString);
  ZPX_SLOT_TEXT(File);
  ZPX_SLOT_I32(Format);
  ZPX_SLOT_I32(Result);
};
ZPX_STATIC_ASSERT(offsetof(struct ZPX_COMPEXPIMPUIDATA, Result) == 96, "slot");

// The one record here that begins with its own size. By the rule of ServStructHasField, Status at
// offset 64 is held from a servSize of 68 on.
struct ZPX_COMPLIBRARYOPDATA {
  ZPX_SLOT_I32(servSize);
  ZPX_SLOT_I32(Operation);
  ZPX_SLOT_TEXT(BlockFilePath);
  ZPX_SLOT_TEXT(SystemPath);
  ZPX_SLOT_TEXT(OldBlockFilePath);
  ZPX_SLOT_I32(Status);
  ZPX_SLOT_TEXT(ModelName);
  ZPX_SLOT_TEXT(AltModelName);
};
ZPX_STATIC_ASSERT(sizeof(struct ZPX_COMPLIBRARYOPDATA) == 104, "record size");

// Four text pairs of 16 bytes each make the 64 bytes; there is neither a model pointer nor a
// block.
struct ZPX_COMPTESTCOMPDATA {
  ZPX_SLOT_TEXT(ModelFormat);
  ZPX_SLOT_TEXT(ModelName);
  ZPX_SLOT_TEXT(ModelNameUC);
  ZPX_SLOT_TEXT(AltModelName);
};
ZPX_STATIC_ASSERT(sizeof(struct ZPX_COMPTESTCOMPDATA) == 64, "record size");

// The records have no typedefs, so C needs the `struct` keyword here and in modules.
typedef int32_t(ZPX_CALL* ZPX_COMPMODULEFUNC)(int32_t mode, struct ZPX_COMPMODULEDATA* module,
                                               void* record);
