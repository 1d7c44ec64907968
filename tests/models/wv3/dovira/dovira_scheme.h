#pragma once
// A scheme around a DovIra search, for tests and benchmarks: every cycle
// the search takes a step; a point it sends is evaluated by the criterion
// function and answered on Crit with a CritReady pulse in the next cycle.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "dovira/dovira_search.h"

namespace wv3test {

constexpr double kMissing = -1.5e308;

class TRecordingDovIraHost : public wv3::TDovIraHost {
 public:
  void StopCalc() override { ++Stops; }
  void ShowError(const char* text) override { Messages.push_back(text); }
  void ShowKeyedError(const char* key, const char*) override { Messages.push_back(key); }
  int32_t CountSchemeBlocks() override { return Blocks; }
  // Tick, moved on by TickStep at each reading.
  uint32_t TickMs() override { return Tick += TickStep; }
  int Stops = 0;
  std::vector<std::string> Messages;
  int32_t Blocks = 7;
  uint32_t Tick = 0;
  uint32_t TickStep = 0;
};

using TCriterion = std::function<double(const std::vector<double>&)>;

struct TDovIraScheme {
  wv3::TDovIraSettings Settings;
  wv3::TDovIraPorts Ports;
  TRecordingDovIraHost Host;
  wv3::TDovIraSearch Search{Settings, Ports, Host, kMissing};
  TCriterion Criterion;
  int64_t Cycles = 0;
  std::vector<std::vector<double>> Sent;  // points evaluated, in order

  TDovIraScheme() { Settings.CritReadyCycles = 0; }

  // Answers a sent point (one cycle later, as a scheme does).
  void Answer() {
    if (!(Ports.Go && Ports.ParamReady)) return;
    std::vector<double> p(Ports.P.Cells);
    Sent.push_back(p);
    Ports.Crit = Criterion(p);
    Ports.CritReady = true;
    Ports.Go = Ports.ParamReady = false;
  }
  // Starts over `params` and runs until the search is idle again (or the
  // cycle limit); true when it ended.
  bool Run(const wv3::TDovIraDataParameters& params, int64_t limit = 5000000) {
    if (!Search.Start(params)) return Search.Stage == 0;
    Ports.Ready = Ports.Go = Ports.ParamReady = true;
    Answer();
    while (Search.Stage != 0 && Cycles < limit) {
      ++Cycles;
      Ports.Ready = false;
      Search.Step();
      Answer();
    }
    return Search.Stage == 0;
  }
};

}  // namespace wv3test
