#pragma once
// Dialogs that a model describes and the program builds: the field types of
// an input, the commands of a dialog description, the events its service
// callback receives and the record that carries them.

#include "model_api/zpx_api_base.h"

// An input's flag word: the field type in the low byte, the flags above
// it (one enumeration, so that a type and flags combine without casts).
ZPX_MODE_ENUM {
  ZPX_FORMCTRL_EDIT = 0,
  ZPX_FORMCTRL_COMBOEDIT = 1,
  ZPX_FORMCTRL_COMBOLIST = 2,
  ZPX_FORMCTRL_CHECKBOX = 3,
  ZPX_FORMCTRL_LABEL = 4,
  ZPX_FORMCTRL_COLOR = 5,
  ZPX_FORMCTRL_OPENFILE = 6,
  ZPX_FORMCTRL_SAVEFILE = 7,
  ZPX_FORMCTRL_UPDOWN = 8,
  ZPX_FORMCTRL_DISPLAY = 9,
  ZPX_FORMCTRL_MEMO = 10,
  ZPX_FORMCTRL_EDITLIST = 11,
  ZPX_FORMCTRL_RANGE = 12,
  ZPX_FORMCTRL_HIDDEN = 13,
  ZPX_FORMCTRL_PAINTBOX = 14,
  ZPX_FORMCTRL_RADIO = 15,
  ZPX_FORMCTRL_BUTTON = 16,
  ZPX_FORMCTRL_FONT = 17,
  ZPX_FORMCTRL_HOTKEY = 18,
  ZPX_FORMCTRL_FOLDER = 19,
  ZPX_FORMCTRL_TEXT = 20,
  ZPX_FORMCTRL_TABLE = 21,
  ZPX_FORMCTRL_VARTYPE = 22,
  ZPX_FORMCTRL_BUTTONS = 23,
  ZPX_FORMCTRL_EDITBUTTON = 24,
  ZPX_FORMCTRL_LISTBOX = 25,
  ZPX_FORMCTRL_EDITCOLOR = 26,
  ZPX_FORMFLAG_HORZLINE = 0x100,
  ZPX_FORMFLAG_CTRLBOX = 0x200,
  ZPX_FORMFLAG_DISABLED = 0x400,
  ZPX_FORMFLAG_ALIGNRIGHT = 0x800,
  ZPX_FORMFLAG_ALIGNCENTER = 0x1000,
  ZPX_FORMFLAG_CTRLBOXRADIO = 0x2000
};

// Commands of a dialog description (zpxCommandObject / zpxCommandObjectEx).
ZPX_MODE_ENUM {
  ZPX_FORMCMD_CLEAR = 0,
  ZPX_FORMCMD_SHOWMODAL = 1,
  ZPX_FORMCMD_REPAINT = 2,
  ZPX_FORMCMD_CLOSE = 3,
  ZPX_FORMCMD_HIDEANDREOPEN = 4,
  ZPX_FORMCMD_SORTRESULTS = 5,
  ZPX_FORMCMD_SINGLEBUTTON = 6,
  ZPX_FORMCMD_SHOWTAB = 7,
  ZPX_FORMCMD_HIDETAB = 8,
  ZPX_FORMCMD_ACTIVATETAB = 9
};

// Events of the service callback (ZPX_FORMSERVFUNCDATA.Event).
ZPX_MODE_ENUM {
  ZPX_FORMSERV_CHANGED = 0,
  ZPX_FORMSERV_DRAW = 1,
  ZPX_FORMSERV_BUTTON = 2,
  ZPX_FORMSERV_HELP = 3,
  ZPX_FORMSERV_HIDDEN = 4,
  ZPX_FORMSERV_SHOWNAGAIN = 5,
  ZPX_FORMSERV_TABLEBUTTON = 6,
  ZPX_FORMSERV_TABLEBUTTONENABLED = 7,
  ZPX_FORMSERV_TABLECHANGED = 8,
  ZPX_FORMSERV_SEARCH = 9,
  ZPX_FORMSERV_CTRLBOX = 10,
  ZPX_FORMSERV_OK = 11,
  ZPX_FORMSERV_CANCEL = 12,
  ZPX_FORMSERV_CLOSEQUERY = 13
};

// What the dialog tells the model's service callback; it does not begin
// with its size. The window presets every field before each event: ids,
// table cells, buttons and IndexAfterButton -1, colours white on black,
// the cell texts empty (never null), ButtonResult 1 where the event asks a
// question and -1 otherwise. `dc` is the painter of a draw event.
struct ZPX_FORMSERVFUNCDATA {
  ZPX_SLOT_I32(Event);
  ZPX_SLOT_I32(CtrlId);
  ZPX_SLOT_PTR(void*, dc);
  ZPX_SLOT_I32(Left);
  ZPX_SLOT_I32(Top);
  ZPX_SLOT_I32(Width);
  ZPX_SLOT_I32(Height);
  ZPX_SLOT_I32(TableRow);
  ZPX_SLOT_I32(TableCol);
  ZPX_SLOT_I32(ColId);
  ZPX_SLOT_TEXT(CellValue);
  ZPX_SLOT_U32(BGColor);
  ZPX_SLOT_U32(FGColor);
  ZPX_SLOT_I32(CellAlignment);
  ZPX_SLOT_I32(DefaultTableDraw);
  ZPX_SLOT_I32(Button);
  ZPX_SLOT_I32(ButtonResult);
  ZPX_SLOT_I32(IndexAfterButton);
};
ZPX_STATIC_ASSERT(offsetof(struct ZPX_FORMSERVFUNCDATA, Event) == 0, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_FORMSERVFUNCDATA, CtrlId) == 8, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_FORMSERVFUNCDATA, dc) == 16, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_FORMSERVFUNCDATA, Left) == 24, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_FORMSERVFUNCDATA, Top) == 32, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_FORMSERVFUNCDATA, Width) == 40, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_FORMSERVFUNCDATA, Height) == 48, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_FORMSERVFUNCDATA, TableRow) == 56, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_FORMSERVFUNCDATA, TableCol) == 64, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_FORMSERVFUNCDATA, ColId) == 72, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_FORMSERVFUNCDATA, CellValueA) == 80, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_FORMSERVFUNCDATA, CellValueW) == 88, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_FORMSERVFUNCDATA, BGColor) == 96, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_FORMSERVFUNCDATA, FGColor) == 104, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_FORMSERVFUNCDATA, CellAlignment) == 112, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_FORMSERVFUNCDATA, DefaultTableDraw) == 120, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_FORMSERVFUNCDATA, Button) == 128, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_FORMSERVFUNCDATA, ButtonResult) == 136, "slot");
ZPX_STATIC_ASSERT(offsetof(struct ZPX_FORMSERVFUNCDATA, IndexAfterButton) == 144, "slot");
ZPX_STATIC_ASSERT(sizeof(struct ZPX_FORMSERVFUNCDATA) == 152, "record size");

// The model's callbacks: the check function hears of every change first,
// the service function gets every event.
typedef void(ZPX_CALL* ZPX_FORMCHECKFUNC)(void* form);
typedef void(ZPX_CALL* ZPX_FORMSERVFUNC)(void* form, struct ZPX_FORMSERVFUNCDATA* data);
