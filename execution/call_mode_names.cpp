// Names of the model call modes, as the fatal-error report shows them.

#include "execution/call_mode_names.h"

#include <algorithm>
#include <iterator>

namespace {

// One row of the lookup table. CallModeName searches the rows by binary search, so a new row must
// go in at its place by number; a row out of order could make itself or its neighbours impossible
// to find.
struct TCallModeName {
  int32_t Mode;
  // Points to a string literal, so the pointer CallModeName hands out stays valid for the whole
  // program and must not be freed.
  const char* Name;
};

// Sorted by mode. 506 is reported under the name of 500; 304 and 600 to
// 602 have no name.
constexpr TCallModeName kCallModeNames[] = {
    {0, "ZPX_BFM_INIT"},
    {1, "ZPX_BFM_CLEANUP"},
    {2, "ZPX_BFM_MODEL"},
    {3, "ZPX_BFM_RENAME"},
    {4, "ZPX_BFM_VARCHECK"},
    {5, "ZPX_BFM_SETUP"},
    {6, "ZPX_BFM_REMOTEMSG"},
    {7, "ZPX_BFM_RESIZE"},
    {8, "ZPX_BFM_RESIZING"},
    {9, "ZPX_BFM_TIMER"},
    {10, "ZPX_BFM_STARTCALC"},
    {11, "ZPX_BFM_STOPCALC"},
    {12, "ZPX_BFM_RESETCALC"},
    {13, "ZPX_BFM_WINREFRESH"},
    {14, "ZPX_BFM_CHECKFUNCSUPPORT"},
    {15, "ZPX_BFM_FUNCTIONCALL"},
    {16, "ZPX_BFM_EDITMODE"},
    {17, "ZPX_BFM_CALCMODE"},
    {18, "ZPX_BFM_POPUPHINT"},
    {19, "ZPX_BFM_MENUFUNCTION"},
    {20, "ZPX_BFM_UNLOADSYSTEM"},
    {21, "ZPX_BFM_MOVED"},
    {22, "ZPX_BFM_MANUALDELETE"},
    {23, "ZPX_BFM_BEFORESAVE"},
    {24, "ZPX_BFM_AFTERSAVE"},
    {25, "ZPX_BFM_CONTEXTPOPUP"},
    {26, "ZPX_BFM_MANUALINSERT"},
    {27, "ZPX_BFM_DYNVARCHANGE"},
    {28, "ZPX_BFM_PREMODEL"},
    {29, "ZPX_BFM_BLOCKPANEL"},
    {30, "ZPX_BFM_AFTERLOAD"},
    {31, "ZPX_BFM_CONTENTCHANGE"},
    {32, "ZPX_BFM_LEAVINGEDITMODE"},
    {33, "ZPX_BFM_HELP"},
    {34, "ZPX_BFM_SYSWORKSIZECHANGE"},
    {35, "ZPX_BFM_LAYERCONFIGCHANGE"},
    {36, "ZPX_BFM_SHAREDMEMCHANGE"},
    {37, "ZPX_BFM_TRANSLATE"},
    {38, "ZPX_BFM_SHOWEXAMPLE"},
    {39, "ZPX_BFM_GLOBALPARAMCHANGE"},
    {40, "ZPX_BFM_RESIZED"},
    {41, "ZPX_BFM_DELAYEDCALLCOMMAND"},
    {43, "ZPX_BFM_MENUOPENING"},
    {44, "ZPX_BFM_NEWCONNECTION"},
    {45, "ZPX_BFM_CONNGEOMETRY"},
    {46, "ZPX_BFM_EXCEPTION"},
    {50, "ZPX_BFM_LOADBIN"},
    {51, "ZPX_BFM_LOADTXT"},
    {52, "ZPX_BFM_SAVEBIN"},
    {53, "ZPX_BFM_SAVETXT"},
    {60, "ZPX_BFM_LOADSTATE"},
    {61, "ZPX_BFM_SAVESTATE"},
    {100, "ZPX_BFM_MOUSEDOWN"},
    {101, "ZPX_BFM_MOUSEUP"},
    {102, "ZPX_BFM_MOUSEMOVE"},
    {103, "ZPX_BFM_MOUSEDBLCLICK"},
    {104, "ZPX_BFM_MOUSESELECT"},
    {105, "ZPX_BFM_EXTMOUSEDOWN"},
    {106, "ZPX_BFM_EXTMOUSEUP"},
    {107, "ZPX_BFM_EXTMOUSEMOVE"},
    {108, "ZPX_BFM_EXTMOUSEDBLCLICK"},
    {120, "ZPX_BFM_KEYDOWN"},
    {121, "ZPX_BFM_KEYUP"},
    {150, "ZPX_BFM_DRAW"},
    {151, "ZPX_BFM_DRAWADDITIONAL"},
    {152, "ZPX_BFM_DRAWOVER"},
    {200, "ZPX_BFM_WINDOWMOUSEDOWN"},
    {201, "ZPX_BFM_WINDOWMOUSEUP"},
    {202, "ZPX_BFM_WINDOWMOUSEMOVE"},
    {203, "ZPX_BFM_WINDOWMOUSEDBLCLICK"},
    {220, "ZPX_BFM_WINDOWKEYDOWN"},
    {221, "ZPX_BFM_WINDOWKEYUP"},
    {230, "ZPX_BFM_WINDOWOPERATION"},
    {300, "ZPX_BFM_NETCONNECT"},
    {301, "ZPX_BFM_NETDISCONNECT"},
    {302, "ZPX_BFM_NETDATARECEIVED"},
    {303, "ZPX_BFM_NETERROR"},
    {400, "ZPX_BFM_SUPPORTSCONNSETUP"},
    {401, "ZPX_BFM_CONNSETUP"},
    {402, "ZPX_BFM_CONNHINT"},
    {403, "ZPX_BFM_CONNPOPUP"},
    {404, "ZPX_BFM_CONNPOPUPITEM"},
    {405, "ZPX_BFM_CONNCHECKERROR"},
    {406, "ZPX_BFM_CONNERRORDRAW"},
    {407, "ZPX_BFM_ASKALTCONNAPPEARANCE"},
    {408, "ZPX_BFM_CONNADDITIONALDRAW"},
    {500, "ZPX_BFM_CONNCHANGEON"},
    {501, "ZPX_BFM_CONNCHANGEERROR"},
    {502, "ZPX_BFM_CONNCHGCTRLSTART"},
    {503, "ZPX_BFM_CONNCHGCTRLASK"},
    {504, "ZPX_BFM_CONNCHGCTRLEND"},
    {505, "ZPX_BFM_CONNCHGCTRLPROCESS"},
    {506, "ZPX_BFM_CONNCHANGEON"},
};

}  // namespace

// Finds the first row whose mode is not below the one asked for, then checks that it is an exact
// match. Mode 9 lands on its own row and gives ZPX_BFM_TIMER.
const char* CallModeName(int32_t mode) {
  const auto* end = std::end(kCallModeNames);
  const auto* it = std::lower_bound(std::begin(kCallModeNames), end, mode,
                                    [](const TCallModeName& e, int32_t m) { return e.Mode < m; });
  // The end test must come first, because a mode above the last row, such as 600, leaves no row to
  // read. A gap lands on the next higher row: 42 finds 43, differs and gives null. A negative mode
  // finds row 0 and gives null in the same way.
  return it != end && it->Mode == mode ? it->Name : nullptr;
}

// The number is part of the text in both cases, so modes that share a name can still be told
// apart: 500 and 506 differ only in the brackets.
std::string CallModeText(int32_t mode) {
  const std::string number = std::to_string(mode);
  const char* name = CallModeName(mode);
  // The null test keeps std::string from being built from a null pointer. Mode 2 gives
  // "ZPX_BFM_MODEL (2)", mode 304 just "304".
  return name ? std::string(name) + " (" + number + ")" : number;
}
