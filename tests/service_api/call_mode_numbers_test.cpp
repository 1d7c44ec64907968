// The call mode numbers and the mouse record of the public header agree
// with the program's own copies, and the header names every mode the
// engine sends. The program's headers come first here: the public header's
// copies are then skipped by their guards, and the values are compared
// with the header compiled as C on its own.
#include "connections/block_conn_calls.h"
#include "execution/call_mode_names.h"
#include "scheme/translation_table.h"
#include "service_api/zpx_model_api.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

extern "C" int32_t ZpxCModeNumber(const char* name);
extern "C" int32_t ZpxCModeAt(size_t i, const char** name);
extern "C" size_t ZpxCMouseButtonOffset(void);
extern "C" size_t ZpxCMouseViewportOffset(void);
extern "C" size_t ZpxCGlobalParamFlagsOffset(void);

namespace {

struct TProgramMode {
  const char* Name;
  int32_t Mode;
};

#define ZPX_PROGRAM_MODE(name) TProgramMode{#name, name}

// Every mode constant the program defines for itself.
constexpr TProgramMode kProgramModes[] = {
    ZPX_PROGRAM_MODE(ZPX_BFM_RENAME), ZPX_PROGRAM_MODE(ZPX_BFM_SETUP),
    ZPX_PROGRAM_MODE(ZPX_BFM_REMOTEMSG), ZPX_PROGRAM_MODE(ZPX_BFM_TIMER),
    ZPX_PROGRAM_MODE(ZPX_BFM_STARTCALC), ZPX_PROGRAM_MODE(ZPX_BFM_STOPCALC),
    ZPX_PROGRAM_MODE(ZPX_BFM_RESETCALC), ZPX_PROGRAM_MODE(ZPX_BFM_EDITMODE),
    ZPX_PROGRAM_MODE(ZPX_BFM_CALCMODE), ZPX_PROGRAM_MODE(ZPX_BFM_POPUPHINT),
    ZPX_PROGRAM_MODE(ZPX_BFM_BLOCKPANEL), ZPX_PROGRAM_MODE(ZPX_BFM_LEAVINGEDITMODE),
    ZPX_PROGRAM_MODE(ZPX_BFM_HELP), ZPX_PROGRAM_MODE(ZPX_BFM_SHOWEXAMPLE),
    ZPX_PROGRAM_MODE(ZPX_BFM_GLOBALPARAMCHANGE), ZPX_PROGRAM_MODE(ZPX_BFM_RESIZED),
    ZPX_PROGRAM_MODE(ZPX_BFM_DELAYEDCALLCOMMAND), ZPX_PROGRAM_MODE(ZPX_BFM_MENUOPENING),
    ZPX_PROGRAM_MODE(ZPX_BFM_KEYDOWN),
    ZPX_PROGRAM_MODE(ZPX_BFM_KEYUP), ZPX_PROGRAM_MODE(ZPX_BFM_WINDOWKEYDOWN),
    ZPX_PROGRAM_MODE(ZPX_BFM_WINDOWKEYUP), ZPX_PROGRAM_MODE(ZPX_BFM_RESIZE),
    ZPX_PROGRAM_MODE(ZPX_BFM_RESIZING), ZPX_PROGRAM_MODE(ZPX_BFM_MOUSEDOWN),
    ZPX_PROGRAM_MODE(ZPX_BFM_MOUSEUP), ZPX_PROGRAM_MODE(ZPX_BFM_MOUSEMOVE),
    ZPX_PROGRAM_MODE(ZPX_BFM_MOUSEDBLCLICK), ZPX_PROGRAM_MODE(ZPX_BFM_MOUSESELECT),
    ZPX_PROGRAM_MODE(ZPX_BFM_WINREFRESH), ZPX_PROGRAM_MODE(ZPX_BFM_MENUFUNCTION),
    ZPX_PROGRAM_MODE(ZPX_BFM_UNLOADSYSTEM), ZPX_PROGRAM_MODE(ZPX_BFM_MOVED),
    ZPX_PROGRAM_MODE(ZPX_BFM_MANUALDELETE), ZPX_PROGRAM_MODE(ZPX_BFM_MANUALINSERT),
    ZPX_PROGRAM_MODE(ZPX_BFM_SAVEBIN), ZPX_PROGRAM_MODE(ZPX_BFM_SAVETXT),
    ZPX_PROGRAM_MODE(ZPX_BFM_LOADSTATE), ZPX_PROGRAM_MODE(ZPX_BFM_SAVESTATE),
    ZPX_PROGRAM_MODE(ZPX_BFM_DRAW), ZPX_PROGRAM_MODE(ZPX_BFM_DRAWADDITIONAL),
    ZPX_PROGRAM_MODE(ZPX_BFM_DRAWOVER), ZPX_PROGRAM_MODE(ZPX_BFM_NETCONNECT),
    ZPX_PROGRAM_MODE(ZPX_BFM_NETDISCONNECT), ZPX_PROGRAM_MODE(ZPX_BFM_NETDATARECEIVED),
    ZPX_PROGRAM_MODE(ZPX_BFM_NETERROR), ZPX_PROGRAM_MODE(ZPX_BFM_NETACCEPT),
    ZPX_PROGRAM_MODE(ZPX_BFM_CONNERRORDRAW), ZPX_PROGRAM_MODE(ZPX_BFM_CONNADDITIONALDRAW),
    ZPX_PROGRAM_MODE(ZPX_BFM_CONNCHANGEON), ZPX_PROGRAM_MODE(ZPX_BFM_CONNCHANGEERROR),
    ZPX_PROGRAM_MODE(ZPX_BFM_CONNCHGCTRLASK), ZPX_PROGRAM_MODE(ZPX_BFM_CONNCHANGEON2),
    ZPX_PROGRAM_MODE(ZPX_BFM_SYSWORKSIZECHANGE), ZPX_PROGRAM_MODE(ZPX_BFM_LAYERCONFIGCHANGE),
    ZPX_PROGRAM_MODE(ZPX_BFM_WINDOWMOUSEDOWN), ZPX_PROGRAM_MODE(ZPX_BFM_WINDOWMOUSEUP),
    ZPX_PROGRAM_MODE(ZPX_BFM_WINDOWMOUSEMOVE), ZPX_PROGRAM_MODE(ZPX_BFM_WINDOWMOUSEDBLCLICK),
    ZPX_PROGRAM_MODE(ZPX_BFM_CHECKFUNCSUPPORT), ZPX_PROGRAM_MODE(ZPX_BFM_FUNCTIONCALL),
    ZPX_PROGRAM_MODE(ZPX_BFM_DYNVARCHANGE), ZPX_PROGRAM_MODE(ZPX_BFM_CONTEXTPOPUP),
    ZPX_PROGRAM_MODE(ZPX_BFM_CONTENTCHANGE), ZPX_PROGRAM_MODE(ZPX_BFM_SHAREDMEMCHANGE),
    ZPX_PROGRAM_MODE(ZPX_BFM_NEWCONNECTION), ZPX_PROGRAM_MODE(ZPX_BFM_CONNGEOMETRY),
    ZPX_PROGRAM_MODE(ZPX_BFM_WINDOWOPERATION), ZPX_PROGRAM_MODE(ZPX_BFM_CONNPOPUP),
    ZPX_PROGRAM_MODE(ZPX_BFM_CONNPOPUPITEM), ZPX_PROGRAM_MODE(ZPX_BFM_CONNCHECKERROR),
    ZPX_PROGRAM_MODE(ZPX_BFM_ASKALTCONNAPPEARANCE), ZPX_PROGRAM_MODE(ZPX_BFM_SUPPORTSCONNSETUP),
    ZPX_PROGRAM_MODE(ZPX_BFM_CONNSETUP), ZPX_PROGRAM_MODE(ZPX_BFM_CONNHINT),
    ZPX_PROGRAM_MODE(ZPX_BFM_TRANSLATE),
};

#undef ZPX_PROGRAM_MODE

// The name the failure report gives a mode of the header: 506 is reported
// as 500, 304 has no name.
const char* ExpectedReportName(const char* headerName, int32_t mode) {
  if (mode == 506) return "ZPX_BFM_CONNCHANGEON";
  if (mode == 304) return nullptr;
  return headerName;
}

}  // namespace

TEST(CallModeNumbers, ProgramCopiesAgreeWithThePublicHeader) {
  for (const TProgramMode& m : kProgramModes)
    EXPECT_EQ(ZpxCModeNumber(m.Name), m.Mode) << m.Name;
}

TEST(CallModeNumbers, HeaderNamesMatchTheFailureReport) {
  const char* name = nullptr;
  size_t count = 0;
  for (int32_t mode; (mode = ZpxCModeAt(count, &name)) >= 0; ++count) {
    const char* reported = CallModeName(mode);
    const char* expected = ExpectedReportName(name, mode);
    EXPECT_EQ(std::string(reported ? reported : "(none)"),
              std::string(expected ? expected : "(none)"))
        << name << " = " << mode;
  }
  EXPECT_GT(count, 90u);
}

TEST(CallModeNumbers, EveryReportedModeIsInThePublicHeader) {
  for (int32_t mode = 0; mode < 1000; ++mode) {
    const char* reported = CallModeName(mode);
    if (reported == nullptr || mode == 506) continue;
    EXPECT_EQ(ZpxCModeNumber(reported), mode) << reported;
  }
}

TEST(CallModeNumbers, MouseAndGlobalParameterRecordsAreOneLayout) {
  // The program's copies (included first) against the header seen from C.
  EXPECT_EQ(ZpxCMouseButtonOffset(), offsetof(ZPX_MOUSEDATA, Button));
  EXPECT_EQ(ZpxCMouseViewportOffset(), offsetof(ZPX_MOUSEDATA, Viewport));
  EXPECT_EQ(ZpxCGlobalParamFlagsOffset(), offsetof(ZPX_SGPDATA, Flags));
}
