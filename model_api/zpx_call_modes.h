#pragma once
// The call modes: the first argument of every model call. A model answers
// a mode it does not know with 0. C11 and C++ alike.

#include "model_api/zpx_api_base.h"

// The first call modes. VARCHECK receives the type text (UTF-8) of the
// block's variables and answers 0 to accept them, 1 to refuse the block
// silently, 2 to refuse it and have the user told.
ZPX_MODE_ENUM {
  ZPX_BFM_INIT = 0,
  ZPX_BFM_CLEANUP = 1,
  ZPX_BFM_MODEL = 2,
  ZPX_BFM_VARCHECK = 4,
};

// The other call modes, by the records they come with (zpx_event_records.h,
// zpx_program_call_records.h).
//
// Block events: rename (UTF-8 old name), setup, remote message
// (ZPX_REMOTEMSGDATA), timer (the timer), start and stop of a run
// (ZPX_STARTSTOPDATA), reset, edit and calculation mode, pop-up hint
// (ZPX_POPUPHINTDATA), block panel (ZPX_PANOPERATION), leaving edit mode,
// help, example, global parameter change, resized (no record), a queued
// command (ZPX_BLOCKDELAYEDCALLDATA) and keys (ZPX_KEYDATA).
ZPX_MODE_ENUM {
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
  ZPX_BFM_MENUOPENING = 43,  // the System menu opens (items with ZPX_MENU_OPENNOTICE)
  ZPX_BFM_KEYDOWN = 120,
  ZPX_BFM_KEYUP = 121,
  ZPX_BFM_WINDOWKEYDOWN = 220,
  ZPX_BFM_WINDOWKEYUP = 221,
};

// Resizing (ZPX_RESIZEDATA) and the mouse on the block (ZPX_MOUSEDATA).
ZPX_MODE_ENUM {
  ZPX_BFM_RESIZE = 7,
  ZPX_BFM_RESIZING = 8,
  ZPX_BFM_MOUSEDOWN = 100,
  ZPX_BFM_MOUSEUP = 101,
  ZPX_BFM_MOUSEMOVE = 102,
  ZPX_BFM_MOUSEDBLCLICK = 103,
  ZPX_BFM_MOUSESELECT = 104,
};

// Window refresh, menu function, unloading, move, manual delete and insert;
// the block's private data: binary (52) and text (53) saves, whose data go
// to the save stream and the text collector, and the state snapshot (60
// load, 61 save; no record); drawing (ZPX_DRAWDATA); the network; the
// drawing of a connection's error and additions; connection watchers.
ZPX_MODE_ENUM {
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

// Notices of a subsystem to its model and children: workspace size and
// layer configuration; the mouse in the subsystem's window (ZPX_MOUSEDATA).
ZPX_MODE_ENUM {
  ZPX_BFM_SYSWORKSIZECHANGE = 34,
  ZPX_BFM_LAYERCONFIGCHANGE = 35,
  ZPX_BFM_WINDOWMOUSEDOWN = 200,
  ZPX_BFM_WINDOWMOUSEUP = 201,
  ZPX_BFM_WINDOWMOUSEMOVE = 202,
  ZPX_BFM_WINDOWMOUSEDBLCLICK = 203,
};

// Context menu, content change, shared memory change, new connection and
// its geometry, window operation, a connection's menu, menu item, error
// check and alternative appearance.
ZPX_MODE_ENUM {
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

// Whether the model sets a connection up, the setup, the connection's hint.
ZPX_MODE_ENUM {
  ZPX_BFM_SUPPORTSCONNSETUP = 400,
  ZPX_BFM_CONNSETUP = 401,
  ZPX_BFM_CONNHINT = 402,
};

// A translation pass over the scheme's texts.
ZPX_MODE_ENUM { ZPX_BFM_TRANSLATE = 37 };

// Before and after a save, before the model step, after loading, the
// failure of the model's own call (ZPX_EXCEPTIONDATA), the private data
// loads (50 binary from the load stream, 51 the UTF-8 text), the mouse
// outside the block, and the start, end and progress of a connection
// watch.
ZPX_MODE_ENUM {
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

// Calls between blocks: the support question (the mode data points to the
// function id; non-zero: supported), the call itself (ZPX_FUNCTIONCALLDATA)
// and a change of a subscribed dynamic variable (ZPX_DYNVARLINK).
ZPX_MODE_ENUM {
  ZPX_BFM_CHECKFUNCSUPPORT = 14,
  ZPX_BFM_FUNCTIONCALL = 15,
  ZPX_BFM_DYNVARCHANGE = 27,
};

// The modes the model interface leaves unnamed and gives by number, under
// the program's names: the model of a block just pasted (no record), and the
// window configurations: close your windows, save them into the
// configuration being saved, place one window from an entry
// (ZPX_BFM_WINCONFIGDATA).
ZPX_MODE_ENUM {
  kModePasted = 42,
  kModeCloseWindows = 600,
  kModeSaveWindowConfig = 601,
  kModeApplyWindowConfig = 602,
};
