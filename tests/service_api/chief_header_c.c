/* The public header compiled as C, alone: its records keep their layout. */
#include "service_api/zpx_model_api.h"

#include <string.h>

_Static_assert(sizeof(struct ZPX_BLOCKDATA) == 88, "block data record");
_Static_assert(sizeof(struct ZPX_BLOCKDESCRIPTION) == 208, "block description record");
_Static_assert(sizeof(struct ZPX_POINTDESCRIPTION) == 152, "point record");
_Static_assert(offsetof(struct ZPX_POINTDESCRIPTION, NameDY) == 144, "point record");
_Static_assert(sizeof(struct ZPX_LINEDESCRIPTION) == 104, "line record");
_Static_assert(sizeof(struct ZPX_CONNDESCRIPTION) == 184, "connection record");
_Static_assert(sizeof(struct ZPX_BLOCKDIMENSIONS) == 56, "dimensions record");
_Static_assert(sizeof(struct ZPX_EDITORPARAMETERS) == 344, "editor parameters record");

/* A library reads the fields of a point record it was handed. */
int32_t ZpxCPointOffsetOfVarNum(void) {
  struct ZPX_POINTDESCRIPTION record;
  record.servSize = (int32_t)sizeof record;
  return (int32_t)((char*)&record.VarNum - (char*)&record);
}

/* The C view of the records, for the C++ test to compare with. */
size_t ZpxCBlockDataSize(void) { return sizeof(struct ZPX_BLOCKDATA); }
size_t ZpxCExceptionTagOffset(void) { return offsetof(struct ZPX_BLOCKDATA, ExceptionTag); }
int32_t ZpxCServiceVersion(void) { return zpxServiceVersion(); }

_Static_assert(sizeof(struct ZPX_MOUSEDATA) == 120, "mouse record");
_Static_assert(offsetof(struct ZPX_MOUSEDATA, DoubleZoom) == 96, "mouse record");
_Static_assert(offsetof(struct ZPX_MOUSEDATA, Viewport) == 112, "mouse record");
_Static_assert(sizeof(struct ZPX_SGPDATA) == 104, "global parameter record");
_Static_assert(offsetof(struct ZPX_SGPDATA, Exists) == 96, "global parameter record");

/* The C view of the mouse record's fields. */
size_t ZpxCMouseButtonOffset(void) { return offsetof(struct ZPX_MOUSEDATA, Button); }
size_t ZpxCMouseViewportOffset(void) { return offsetof(struct ZPX_MOUSEDATA, Viewport); }
size_t ZpxCGlobalParamFlagsOffset(void) { return offsetof(struct ZPX_SGPDATA, Flags); }

/* Every call mode the header names, as a C library sees it. */
#define ZPX_C_MODE(name) {#name, name}
static const struct {
  const char* Name;
  int32_t Mode;
} zpxCModes[] = {
    ZPX_C_MODE(ZPX_BFM_INIT), ZPX_C_MODE(ZPX_BFM_CLEANUP), ZPX_C_MODE(ZPX_BFM_MODEL),
    ZPX_C_MODE(ZPX_BFM_RENAME), ZPX_C_MODE(ZPX_BFM_VARCHECK), ZPX_C_MODE(ZPX_BFM_SETUP),
    ZPX_C_MODE(ZPX_BFM_REMOTEMSG), ZPX_C_MODE(ZPX_BFM_RESIZE), ZPX_C_MODE(ZPX_BFM_RESIZING),
    ZPX_C_MODE(ZPX_BFM_TIMER), ZPX_C_MODE(ZPX_BFM_STARTCALC), ZPX_C_MODE(ZPX_BFM_STOPCALC),
    ZPX_C_MODE(ZPX_BFM_RESETCALC), ZPX_C_MODE(ZPX_BFM_WINREFRESH),
    ZPX_C_MODE(ZPX_BFM_CHECKFUNCSUPPORT), ZPX_C_MODE(ZPX_BFM_FUNCTIONCALL),
    ZPX_C_MODE(ZPX_BFM_EDITMODE), ZPX_C_MODE(ZPX_BFM_CALCMODE), ZPX_C_MODE(ZPX_BFM_POPUPHINT),
    ZPX_C_MODE(ZPX_BFM_MENUFUNCTION), ZPX_C_MODE(ZPX_BFM_UNLOADSYSTEM), ZPX_C_MODE(ZPX_BFM_MOVED),
    ZPX_C_MODE(ZPX_BFM_MANUALDELETE), ZPX_C_MODE(ZPX_BFM_BEFORESAVE),
    ZPX_C_MODE(ZPX_BFM_AFTERSAVE), ZPX_C_MODE(ZPX_BFM_CONTEXTPOPUP),
    ZPX_C_MODE(ZPX_BFM_MANUALINSERT), ZPX_C_MODE(ZPX_BFM_DYNVARCHANGE),
    ZPX_C_MODE(ZPX_BFM_PREMODEL), ZPX_C_MODE(ZPX_BFM_BLOCKPANEL), ZPX_C_MODE(ZPX_BFM_AFTERLOAD),
    ZPX_C_MODE(ZPX_BFM_CONTENTCHANGE), ZPX_C_MODE(ZPX_BFM_LEAVINGEDITMODE),
    ZPX_C_MODE(ZPX_BFM_HELP), ZPX_C_MODE(ZPX_BFM_SYSWORKSIZECHANGE),
    ZPX_C_MODE(ZPX_BFM_LAYERCONFIGCHANGE), ZPX_C_MODE(ZPX_BFM_SHAREDMEMCHANGE),
    ZPX_C_MODE(ZPX_BFM_TRANSLATE), ZPX_C_MODE(ZPX_BFM_SHOWEXAMPLE),
    ZPX_C_MODE(ZPX_BFM_GLOBALPARAMCHANGE), ZPX_C_MODE(ZPX_BFM_RESIZED),
    ZPX_C_MODE(ZPX_BFM_DELAYEDCALLCOMMAND), ZPX_C_MODE(ZPX_BFM_MENUOPENING),
    ZPX_C_MODE(ZPX_BFM_NEWCONNECTION),
    ZPX_C_MODE(ZPX_BFM_CONNGEOMETRY), ZPX_C_MODE(ZPX_BFM_EXCEPTION), ZPX_C_MODE(ZPX_BFM_LOADBIN),
    ZPX_C_MODE(ZPX_BFM_LOADTXT), ZPX_C_MODE(ZPX_BFM_SAVEBIN), ZPX_C_MODE(ZPX_BFM_SAVETXT),
    ZPX_C_MODE(ZPX_BFM_LOADSTATE), ZPX_C_MODE(ZPX_BFM_SAVESTATE), ZPX_C_MODE(ZPX_BFM_MOUSEDOWN),
    ZPX_C_MODE(ZPX_BFM_MOUSEUP), ZPX_C_MODE(ZPX_BFM_MOUSEMOVE), ZPX_C_MODE(ZPX_BFM_MOUSEDBLCLICK),
    ZPX_C_MODE(ZPX_BFM_MOUSESELECT), ZPX_C_MODE(ZPX_BFM_EXTMOUSEDOWN),
    ZPX_C_MODE(ZPX_BFM_EXTMOUSEUP), ZPX_C_MODE(ZPX_BFM_EXTMOUSEMOVE),
    ZPX_C_MODE(ZPX_BFM_EXTMOUSEDBLCLICK), ZPX_C_MODE(ZPX_BFM_KEYDOWN), ZPX_C_MODE(ZPX_BFM_KEYUP),
    ZPX_C_MODE(ZPX_BFM_DRAW), ZPX_C_MODE(ZPX_BFM_DRAWADDITIONAL), ZPX_C_MODE(ZPX_BFM_DRAWOVER),
    ZPX_C_MODE(ZPX_BFM_WINDOWMOUSEDOWN), ZPX_C_MODE(ZPX_BFM_WINDOWMOUSEUP),
    ZPX_C_MODE(ZPX_BFM_WINDOWMOUSEMOVE), ZPX_C_MODE(ZPX_BFM_WINDOWMOUSEDBLCLICK),
    ZPX_C_MODE(ZPX_BFM_WINDOWKEYDOWN), ZPX_C_MODE(ZPX_BFM_WINDOWKEYUP),
    ZPX_C_MODE(ZPX_BFM_WINDOWOPERATION), ZPX_C_MODE(ZPX_BFM_NETCONNECT),
    ZPX_C_MODE(ZPX_BFM_NETDISCONNECT), ZPX_C_MODE(ZPX_BFM_NETDATARECEIVED),
    ZPX_C_MODE(ZPX_BFM_NETERROR), ZPX_C_MODE(ZPX_BFM_NETACCEPT),
    ZPX_C_MODE(ZPX_BFM_SUPPORTSCONNSETUP), ZPX_C_MODE(ZPX_BFM_CONNSETUP),
    ZPX_C_MODE(ZPX_BFM_CONNHINT), ZPX_C_MODE(ZPX_BFM_CONNPOPUP), ZPX_C_MODE(ZPX_BFM_CONNPOPUPITEM),
    ZPX_C_MODE(ZPX_BFM_CONNCHECKERROR), ZPX_C_MODE(ZPX_BFM_CONNERRORDRAW),
    ZPX_C_MODE(ZPX_BFM_ASKALTCONNAPPEARANCE), ZPX_C_MODE(ZPX_BFM_CONNADDITIONALDRAW),
    ZPX_C_MODE(ZPX_BFM_CONNCHANGEON), ZPX_C_MODE(ZPX_BFM_CONNCHANGEERROR),
    ZPX_C_MODE(ZPX_BFM_CONNCHGCTRLSTART), ZPX_C_MODE(ZPX_BFM_CONNCHGCTRLASK),
    ZPX_C_MODE(ZPX_BFM_CONNCHGCTRLEND), ZPX_C_MODE(ZPX_BFM_CONNCHGCTRLPROCESS),
    ZPX_C_MODE(ZPX_BFM_CONNCHANGEON2),
};

/* The mode the header gives `name`, or -1 when it names no such mode. */
int32_t ZpxCModeNumber(const char* name) {
  size_t i;
  for (i = 0; i < sizeof zpxCModes / sizeof zpxCModes[0]; ++i)
    if (strcmp(zpxCModes[i].Name, name) == 0) return zpxCModes[i].Mode;
  return -1;
}

/* The i-th named mode (its name through `name`), or -1 past the end. */
int32_t ZpxCModeAt(size_t i, const char** name) {
  if (i >= sizeof zpxCModes / sizeof zpxCModes[0]) return -1;
  *name = zpxCModes[i].Name;
  return zpxCModes[i].Mode;
}
