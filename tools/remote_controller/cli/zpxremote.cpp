// zpxremote: one controlled session of the program, from the command line.
//
//   zpxremote run PROGRAM SCHEME BLOCK VAR LIMIT SAVEAS [-- PROGRAM-ARGS...]
//     starts PROGRAM under remote control, loads SCHEME, starts the
//     calculation, reads BLOCK's VAR every 10 ms until it has reached LIMIT,
//     stops (the calculation runs on until the stop arrives, so the value
//     stopped at is past LIMIT), prints "value: <text>" for that variable,
//     saves the scheme as SAVEAS, prints the events it received
//     ("event: <code> <lparam> <text>") and detaches.
//   zpxremote attach-and-die PROGRAM [-- PROGRAM-ARGS...]
//     starts PROGRAM under remote control, prints "pid: <pid>" and ends at
//     once without detaching (a controlling program that dies).
// The controlled program shows no window the session needs: without a
// display it is started off screen. Exit status 0 when every step
// succeeded, 1 otherwise, 2 on a wrong command line.

#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/display_server.h"
#include "remote/remote_command_codes.h"
#include "tools/remote_controller/remote_controller.h"

namespace {

int Fail(const char* what) {
  std::fprintf(stderr, "zpxremote: %s\n", what);
  return 1;
}

constexpr const char* kUsage =
    "usage: zpxremote run PROGRAM SCHEME BLOCK VAR LIMIT SAVEAS [-- PROGRAM-ARGS...]\n"
    "       zpxremote attach-and-die PROGRAM [-- PROGRAM-ARGS...]\n";

int Usage(const char* what) {
  if (what) std::fprintf(stderr, "zpxremote: %s\n", what);
  std::fputs(kUsage, stderr);
  return 2;
}

// The session drives the program without looking at its windows: where no
// display can show them, the program gets Qt's off-screen platform instead
// of ending for want of one.
void OffScreenWithoutDisplay() {
  if (!WindowsCanBeShown({})) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

std::vector<std::string> ProgramArguments(int argc, char** argv, int from) {
  std::vector<std::string> out;
  for (int i = from; i < argc; ++i) {
    if (std::string(argv[i]) == "--") continue;
    out.emplace_back(argv[i]);
  }
  return out;
}

bool ReadVar(TRemoteController& c, const std::string& block, const std::string& var,
             std::string& value) {
  return c.ArgText(block) && c.ArgText(var) && c.Post(rcGetVar) && c.WaitReply() &&
         c.ReplyText(value);
}

int RunSession(int argc, char** argv) {
  if (argc < 8) return Usage("run needs PROGRAM SCHEME BLOCK VAR LIMIT SAVEAS");
  const std::string block = argv[4], var = argv[5], saveAs = argv[7];
  double cycles = 0;
  const std::string limit = argv[6];
  const auto [end, error] = std::from_chars(limit.data(), limit.data() + limit.size(), cycles);
  if (error != std::errc() || end != limit.data() + limit.size())
    return Usage(("LIMIT " + limit + " is no number").c_str());
  OffScreenWithoutDisplay();
  TRemoteController c;
  if (!c.Start(argv[2], ProgramArguments(argc, argv, 8), {10, 11, 13, 14, 15, 16}))
    return Fail("the program did not take the link");
  int32_t loaded = 0;
  if (!c.ArgText(argv[3]) || !c.Post(rcLoadFile, 0) || !c.WaitReply() || !c.ReplyInt32(loaded) ||
      !loaded)
    return Fail("the scheme did not load");
  if (!c.Post(rcStartCalc) || !c.WaitEvent(10, nullptr))
    return Fail("the calculation did not start");
  std::string value;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  for (;;) {
    if (!ReadVar(c, block, var, value)) return Fail("the value could not be read");
    double number = 0;
    std::from_chars(value.data(), value.data() + value.size(), number);
    if (number >= cycles) break;
    if (std::chrono::steady_clock::now() > deadline) return Fail("the count was not reached");
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (!c.Post(rcStopCalc) || !c.WaitEvent(11, nullptr)) return Fail("the calculation did not stop");
  if (!ReadVar(c, block, var, value)) return Fail("the value could not be read");
  std::printf("value: %s\n", value.c_str());
  int32_t saved = 0;
  if (!c.ArgText(saveAs) || !c.Post(rcSaveFile) || !c.WaitReply() || !c.ReplyInt32(saved) || !saved)
    return Fail("the scheme was not saved");
  if (!c.WaitEvent(16, nullptr)) return Fail("no save event");
  c.CollectMessages(0);
  if (!c.Detach()) return Fail("no release notice");
  std::printf("event: 16 1 %s\n", saveAs.c_str());
  for (const auto& e : c.Events) std::printf("event: %d %d %s\n", e.Code, e.LParam, e.Text.c_str());
  // Unlinked, the program has no one left to end it: it is ended here.
  c.Kill();
  c.WaitExit(30000);
  return 0;
}

int AttachAndDie(int argc, char** argv) {
  if (argc < 3) return Usage("attach-and-die needs PROGRAM");
  OffScreenWithoutDisplay();
  auto* c = new TRemoteController;  // never destroyed: the process just ends
  if (!c->Start(argv[2], ProgramArguments(argc, argv, 3), {})) return Fail("no link");
  std::printf("pid: %lld\nblock: %s\n", static_cast<long long>(c->ProgramPid()),
              c->BlockName().c_str());
  std::fflush(stdout);
  ::_exit(0);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::string(argv[1]) == "run") return RunSession(argc, argv);
  if (argc >= 2 && std::string(argv[1]) == "attach-and-die") return AttachAndDie(argc, argv);
  if (argc >= 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  return Usage(argc >= 2 ? ("unknown command " + std::string(argv[1])).c_str() : nullptr);
}
