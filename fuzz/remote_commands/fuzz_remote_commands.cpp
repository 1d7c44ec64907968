// The commands of a controlling program as the program reads them: a code,
// an LParam and whatever the argument stream holds (counts, texts, numbers,
// cut anywhere). Every read must fail cleanly on a cut or forged stream,
// allocate no more than the bytes that came, and each value written to the
// reply stream must be complete.
//
// Input: repeated {code selector byte, LParam (4 bytes)}, then a flag byte
// and, with the flag, the window image a controller lends with command 40
// (its 16-byte header and a 4-byte size of the shared object); the rest is
// the argument stream the commands share in turn. The view-port commands
// see a small scheme of their own; the block and variable commands a scheme
// loaded from the text below (blocks with variables of several types, a
// subsystem with a block and a port block inside), whose names and ids the
// seed inputs use. A command may change the values of its variables and
// give its blocks ids, never its structure: after every input the scheme
// still holds the same blocks and variables under the same names, and what
// it writes reads back to the same text. A scheme the commands saw is loaded
// afresh for the next input.

#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "fuzz_scheme_text.h"
#include "fuzz_support.h"
#include "remote/program_viewport_set.h"
#include "remote/remote_block.h"
#include "remote/remote_block_names.h"
#include "remote/remote_command_host.h"
#include "remote/remote_commands.h"
#include "remote/remote_link.h"
#include "remote/remote_stream.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"

namespace {

// Commands that read arguments or write replies. Commands that touch the
// user's files by a name from the stream (the debug log's file, saving a
// scheme to a file) keep out: the host below saves and loads nothing, and
// the debug log commands are not offered. Nor is the model menu function
// (52), which leaves its call queued for the engine.
constexpr int32_t kFuzzRemoteCodes[] = {10, 16, 17, 19, 24, 26, 29, 39, 57, 58, 59, 64,
                                        65, 66, 72, 73, 78, 79, 80, 81, 82, 83, 12, 99,
                                        40, 41, 42, 43, 44, 45, 48, 49, 51, 53, 54, 56,
                                        67, 68, 88, 40, 40, 43, 50, 60, 61, 76, 85, 37,
                                        65, 66, 66, 80, 81, 61};

// The scheme the block and variable commands see.
constexpr char kFuzzRemoteScheme[] = R"( system name "Plant"
 begin
  content
   begin
    dllblock name "Pump" id 3
     begin
      pos 10 20
      vars
       begin
        double name "flow" in default "1.5"
        int name "count" default "7"
        logical name "on" default "1"
        string name "label" default "first"
        matrix double name "table" default "[2,2] 1 2 3 4"
       end
     end
    system name "Tank" id 4
     begin
      content
       begin
        dllblock name "Valve" id 5
         begin
          pos 40 50
          vars
           begin
            double name "open" default "0.25"
            short name "mode" out default "2"
           end
         end
        input name "Level" id 6
         begin
         end
       end
     end
    dllblock name "Meter" id 7
     begin
      pos 70 20
     end
   end
 end
)";

// The names the scheme must keep answering to, with a variable of each.
constexpr const char* kFuzzRemoteNames[][2] = {
    {"Pump", "flow"}, {":Tank", nullptr}, {"Tank:Valve", "open"}, {":Tank:Level", nullptr}, {"Meter", nullptr}};

// Destroyed by an exit handler registered once it is loaded: after the
// program's own objects, which a subsystem tells of its end, are gone it
// could not be.
TMacroBlock* g_scheme = nullptr;
std::string g_schemeText;  // what it wrote when it was loaded
int32_t g_schemeBlocks = 0;

void LoadFuzzScheme() {
  FuzzInstallSchemeServices();
  std::string text = kFuzzRemoteScheme;
  TLoadParameters params;
  params.KeepIds = true;
  delete g_scheme;
  g_scheme = FuzzReadSchemeText(text, false, params).release();
  g_schemeText = FuzzWriteSchemeText(*g_scheme);
  g_schemeBlocks = g_scheme->TreeBlockCount();
}

// The scheme after an input: the same blocks and variables under the same
// names, and a text that reads back to itself. A scheme the commands saw is
// loaded afresh, so that every input meets the same scheme.
void CheckFuzzScheme(bool seen) {
  FUZZ_CHECK(g_scheme->TreeBlockCount() == g_schemeBlocks);
  for (const auto& [name, var] : kFuzzRemoteNames) {
    TBlock* block = RemoteBlockByFullName(g_scheme, name);
    FUZZ_CHECK(block != nullptr);
    if (var) FUZZ_CHECK(block->FindVarByName(var) != nullptr);
  }
  std::string now = FuzzWriteSchemeText(*g_scheme);
  if (now != g_schemeText) {
    std::string again = now;
    TLoadParameters keep;
    keep.KeepIds = true;
    auto reread = FuzzReadSchemeText(again, false, keep);
    FuzzCheckRewrite(now, FuzzWriteSchemeText(*reread), "the scheme after the commands");
  }
  if (seen) LoadFuzzScheme();
}

// The commands that find blocks and variables by name or id see the loaded
// scheme; no other does (those that save or send a scheme would write it to
// a file or a shared area the stream names).
bool FuzzSchemeCode(int32_t code) {
  switch (code) {
    case 16: case 17: case 37: case 50: case 60: case 61: case 65: case 66: case 76: case 80: case 81:
    case 85:
      return true;
    default:
      return false;
  }
}

bool FuzzViewportCode(int32_t code) {
  switch (code) {
    case 40: case 41: case 42: case 43: case 44: case 45: case 48: case 49: case 51: case 53:
    case 54: case 56: case 67: case 68: case 88:
      return true;
    default:
      return false;
  }
}

// A window image with the header and object size the input gives.
int FuzzWindowImage(const std::string& header, uint32_t size) {
  const int fd = ::memfd_create("fuzz-window", MFD_CLOEXEC);
  if (fd < 0) return -1;
  if (::ftruncate(fd, off_t(size % (1u << 20))) != 0 ||
      ::pwrite(fd, header.data(), std::min<size_t>(header.size(), size % (1u << 20)), 0) < 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// Not the shared fake: the target's host loads nothing, keeps no scheme of
// its own and finishes every popup closer at once, so that an input leaves
// no scheme and no pending work behind for the next one.
class TFuzzRemoteHost : public TRemoteCommandHost {
 public:
  int32_t LinkErrors = 0;
  void ShowBadCommand(int32_t) override {}
  void ReportLinkError(const std::string&) override { ++LinkErrors; }
  TMacroBlock* Root() override { return PortRoot; }
  bool Modified() override { return false; }
  void SetModified(bool) override {}
  void SaveIfSilent() override {}
  bool LoadFile(const QString&) override { return false; }
  bool LoadFromMemory(const QByteArray&) override { return false; }
  bool LoadWith(const std::function<bool(TMacroBlock*)>&) override { return false; }
  bool SaveAs(const QString&) override { return false; }
  QString FileName() override { return QString(); }
  bool LoadedFromMemory() override { return false; }
  bool SchemeText(QByteArray& out) override {
    out = "EXPSYSUT8";
    return true;
  }
  void StartCalc() override {}
  void StopCalc() override {}
  void EnterEditMode() override {}
  void EnterCalcMode() override {}
  void ResetCalc() override {}
  int32_t CalcState() override { return 0; }
  void Quit() override {}
  void CloseScheme() override {}
  TRemoteSettings Settings() override { return State; }
  void ApplySettings(const TRemoteSettings& s) override { State = s; }
  void SetSwitch(TRemoteSwitch, bool) override {}
  void SetCloseProtection(int32_t) override {}
  void SetControllerName(const std::string&) override {}
  void LinkReleased() override {}
  void SetMainWindowVisible(bool) override {}
  void MinimizeApplication() override {}
  void RestoreApplication() override {}
  void BringToFront() override {}
  bool ModalWindowOpen() override { return false; }
  void ShowBlock(const std::string&) override {}
  void ClosePopups(int32_t, std::function<void()> done) override { done(); }
  void CloseSchemeWindows() override {}
  TRemoteSettings State;
  TMacroBlock* PortRoot = nullptr;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSetUp();
  LoadFuzzScheme();
  std::atexit([] {
    delete g_scheme;
    g_scheme = nullptr;
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFuzzInput input(data, size);
  const uint8_t count = static_cast<uint8_t>(input.Byte() % 8 + 1);
  struct TFuzzCommand {
    int32_t Code;
    int32_t LParam;
  };
  TFuzzCommand commands[8];
  for (uint8_t i = 0; i < count; ++i) {
    const uint8_t pick = input.Byte();
    commands[i].Code = kFuzzRemoteCodes[pick % (sizeof kFuzzRemoteCodes / sizeof(int32_t))];
    commands[i].LParam = static_cast<int32_t>(input.Word());
  }
  const bool lendsWindow = input.Flag();
  std::string windowHeader;
  uint32_t windowSize = 0;
  if (lendsWindow) {
    windowHeader = input.Bytes(16);
    windowSize = input.Word();
  }
  uint8_t block[kRemoteBlockSize] = {};
  SetRemoteBlockWord(block, kRemoteControllerWindowSlot, 1);
  TMemoryRemoteStream arguments(input.Rest());
  TMemoryRemoteStream replies;
  TMemoryRemoteStream events;
  const size_t before = FuzzHeapInUse();
  TRemoteLink link;
  link.Attach(block, &arguments, &replies, &events, [](int32_t, int32_t) { return true; });
  TFuzzRemoteHost host;
  // The scheme of the view ports: a root of 300 x 200 with a subsystem and
  // a block; the ports go before it.
  TMacroBlock root(nullptr, "Root", false);
  root.FieldWidth = 300;
  root.FieldHeight = 200;
  auto* inner = new TMacroBlock(&root, "Inner", false);
  inner->SetPos(20, 30);
  TProgramViewportSet ports;
  TRemoteCommands remote(link, host);
  remote.Viewports = &ports;
  remote.TempFolder = FuzzScratchFolder() + QStringLiteral("no-such-folder");
  bool schemeSeen = false;
  for (uint8_t i = 0; i < count; ++i) {
    const size_t left = arguments.Remaining();
    const int32_t errors = host.LinkErrors;
    schemeSeen = schemeSeen || FuzzSchemeCode(commands[i].Code);
    host.PortRoot = FuzzViewportCode(commands[i].Code) ? &root
                    : FuzzSchemeCode(commands[i].Code) ? g_scheme
                                                        : nullptr;
    if (commands[i].Code == 40 && lendsWindow) {
      const int fd = FuzzWindowImage(windowHeader, windowSize);
      if (fd >= 0) link.AddHandedWindow(fd);
    }
    remote.Execute(commands[i].Code, commands[i].LParam);
    // A command never takes more than the stream held, and a failure is
    // reported once at most.
    FUZZ_CHECK(arguments.Remaining() <= left);
    FUZZ_CHECK(host.LinkErrors - errors <= 1);
  }
  // What a reader kept is bounded by the input, not by counts it read.
  const size_t after = FuzzHeapInUse();
  FUZZ_CHECK(after <= before || after - before < size * 4 + (1u << 20));
  CheckFuzzScheme(schemeSeen);
  return 0;
}
