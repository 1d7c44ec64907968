#pragma once
// The records of block timers, tool modules (their call modes and the
// records of their calls) and a subsystem editor's toolbars.

#include "model_api/zpx_api_base.h"

struct ZPX_TIMERDESCRIPTION {
  ZPX_SLOT_I32(servSize);
  ZPX_SLOT_U32(Delay);  // the current period (ms)
  ZPX_SLOT_U32(StartTime);  // tick of the last start
  ZPX_SLOT_I32(On);
  ZPX_SLOT_I32(Mode);  // action | kind | upper bits
};
ZPX_STATIC_ASSERT(offsetof(struct ZPX_TIMERDESCRIPTION, Mode) == 32, "slot");
ZPX_STATIC_ASSERT(sizeof(struct ZPX_TIMERDESCRIPTION) == 40, "record size");

// The record every tool-module call receives.
struct ZPX_TOOLMODULEDATA {
  ZPX_SLOT_PTR(void*, ModuleData);  // the module's own
  ZPX_SLOT_I32(ZPXMode);  // 0 edit, 1 calc stopped, 2 running
  ZPX_SLOT_TEXT(ServiceName);
  union { intptr_t Tag; uint64_t TagSlot; };             // the module's own
  ZPX_SLOT_TEXT(DataFile);
};
ZPX_STATIC_ASSERT(offsetof(struct ZPX_TOOLMODULEDATA, DataFileW) == 48, "slot");
ZPX_STATIC_ASSERT(sizeof(struct ZPX_TOOLMODULEDATA) == 56, "record size");

typedef int32_t(ZPX_CALL* ZPX_TOOLFUNC)(int32_t mode, struct ZPX_TOOLMODULEDATA* data,
                                        void* param);

// Modes 10 and 11.
struct ZPX_TOOLCALLDATA {
  ZPX_SLOT_TEXT(String);
  ZPX_SLOT_I32(Value);
};
ZPX_STATIC_ASSERT(sizeof(struct ZPX_TOOLCALLDATA) == 24, "record size");

// Mode 12; output arrays and their strings come from zpxAllocate.
struct ZPX_TOOLEXTCALLDATA {
  ZPX_SLOT_I32(servSize);
  ZPX_SLOT_I32(Command);
  ZPX_SLOT_I32(IntParam);
  ZPX_SLOT_I32(IntValue);
  ZPX_SLOT_I32(NInStrings);
  union { char** InStringsA; uint64_t InStringsASlot; };
  union { ZPX_WCHAR** InStringsW; uint64_t InStringsWSlot; };
  ZPX_SLOT_I32(NOutStrings);
  union { char** OutStringsA; uint64_t OutStringsASlot; };
  union { ZPX_WCHAR** OutStringsW; uint64_t OutStringsWSlot; };
  ZPX_SLOT_I32(Result);
  ZPX_SLOT_PTR(void*, Block);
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

// The tool-module modes the interface leaves unnamed and gives by number,
// under the program's names: before and after the scheme is saved, while it
// is unloaded and after one was loaded (every loaded module, no record); a
// string call from a model and from a controlling program
// (ZPX_TOOLCALLDATA), the extended call (ZPX_TOOLEXTCALLDATA) and the
// delayed call (its UTF-8 text).
ZPX_MODE_ENUM {
  kToolModeBeforeSave = 6,
  kToolModeAfterSave = 7,
  kToolModeUnload = 8,
  kToolModeAfterLoad = 9,
  kToolModeStringCall = 10,
  kToolModeControllerCall = 11,
  kToolModeExtCall = 12,
  kToolModeDelayedCall = 13,
};

// How a tool module is named (bits 8-9 of the flags).
#define ZPX_TOOL_BYFUNCTION 0x000
#define ZPX_TOOL_BYSERVICENAME 0x100

struct ZPX_EDITORTOOLBARS {
  ZPX_SLOT_I32(LayersBar);
  ZPX_SLOT_I32(ZoomBar);
  ZPX_SLOT_I32(DisplayBar);
  ZPX_SLOT_I32(PrintBar);
  ZPX_SLOT_I32(StatusBar);
};
ZPX_STATIC_ASSERT(sizeof(struct ZPX_EDITORTOOLBARS) == 40, "record size");

// zpxSaveSystemBitmapA/W: the picture of a subsystem into one or more
// picture files (tiles). The file name may hold the tile placeholders
// "$NX$", "$NY$", "$NN$" and their four-digit forms "$4NX$", "$4NY$",
// "$4NN$"; a "png" extension writes PNG, any other BMP.
struct ZPX_SAVESYSBMPDATA {
  ZPX_SLOT_I32(servSize);  // at least 96
  ZPX_SLOT_PTR(void*, Block);  // the subsystem
  ZPX_SLOT_U32(Flags);  // 1: the area is in zoomed pixels; 2: make the folder
  ZPX_SLOT_I32(Left);
  ZPX_SLOT_I32(Top);
  ZPX_SLOT_I32(Width);   // below 1: the whole workspace
  ZPX_SLOT_I32(Height);
  ZPX_SLOT_I32(PicWidth);   // largest tile; below 1: the whole area
  ZPX_SLOT_I32(PicHeight);
  ZPX_SLOT_TEXT(FileName);
  double Zoom;  // 1: the workspace's own size
};
ZPX_STATIC_ASSERT(offsetof(struct ZPX_SAVESYSBMPDATA, FileNameA) == 72, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_SAVESYSBMPDATA, Zoom) == 88, "slot");
ZPX_STATIC_ASSERT(sizeof(struct ZPX_SAVESYSBMPDATA) == 96, "record size");

#define ZPX_SAVESYSBMP_PIXELS 1
#define ZPX_SAVESYSBMP_MAKEFOLDER 2
