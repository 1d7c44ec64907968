// The commands of a controlling program as the program reads them: a code,
// an LParam and whatever the argument stream holds (counts, texts, numbers,
// cut anywhere). Every read must fail cleanly on a cut or forged stream,
// allocate no more than the bytes that came, and each value written to the
// reply stream must be complete.
//
// Input: repeated {code selector byte, LParam (4 bytes)}, then the rest is
// the argument stream the commands share in turn.

#include <cstring>
#include <functional>
#include <memory>

#include "fuzz_support.h"
#include "remote/remote_block.h"
#include "remote/remote_command_host.h"
#include "remote/remote_commands.h"
#include "remote/remote_link.h"
#include "remote/remote_stream.h"
#include "scheme/macro_block.h"

namespace {

// Commands that read arguments or write replies. Commands that touch the
// user's files by a name from the stream (the debug log's file, saving a
// scheme to a file) keep out: the host below has no scheme, and the debug
// log commands are not offered.
constexpr int32_t kFuzzRemoteCodes[] = {10, 16, 17, 19, 24, 26, 29, 39, 57, 58, 59, 64,
                                        65, 66, 72, 73, 78, 79, 80, 81, 82, 83, 12, 99};

class TFuzzRemoteHost : public TRemoteCommandHost {
 public:
  int32_t LinkErrors = 0;
  void ShowBadCommand(int32_t) override {}
  void ReportLinkError() override { ++LinkErrors; }
  TMacroBlock* Root() override { return nullptr; }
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
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSetUp();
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
  uint8_t block[kRemoteBlockSize] = {};
  SetRemoteBlockWord(block, kRemoteControllerWindowSlot, 1);
  TMemoryRemoteStream arguments(input.Rest());
  TMemoryRemoteStream replies;
  TMemoryRemoteStream events;
  const size_t before = FuzzHeapInUse();
  TRemoteLink link;
  link.Attach(block, &arguments, &replies, &events, [](int32_t, int32_t) { return true; });
  TFuzzRemoteHost host;
  TRemoteCommands remote(link, host);
  remote.TempFolder = FuzzScratchFolder() + QStringLiteral("no-such-folder");
  for (uint8_t i = 0; i < count; ++i) {
    const size_t left = arguments.Remaining();
    const int32_t errors = host.LinkErrors;
    remote.Execute(commands[i].Code, commands[i].LParam);
    // A command never takes more than the stream held, and a failure is
    // reported once at most.
    FUZZ_CHECK(arguments.Remaining() <= left);
    FUZZ_CHECK(host.LinkErrors - errors <= 1);
  }
  // What a reader kept is bounded by the input, not by counts it read.
  const size_t after = FuzzHeapInUse();
  FUZZ_CHECK(after <= before || after - before < size * 4 + (1u << 20));
  return 0;
}
