// What the DovIra maximiser takes from outside: the parameter list (from
// its setup text or its array and matrix inputs, any doubles at all), its
// settings and the criterion values the scheme answers with. The search
// must neither crash nor ask for a point outside the parameters' ranges
// (beyond the reach of the refinement's pattern), and a search it finishes
// leaves it idle.
//
// Input: a settings byte, a parameter count byte, per parameter four
// doubles and a flag byte, then criterion values (doubles, reused in turn).

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "dovira/dovira_search.h"
#include "fuzz_support.h"
#include "tests/models/wv3/dovira/dovira_scheme.h"

namespace {

constexpr double kMissing = -1.5e308;

double ReadDouble(TFuzzInput& in) {
  const uint64_t bits = static_cast<uint64_t>(in.Word()) | static_cast<uint64_t>(in.Word()) << 32;
  double v;
  std::memcpy(&v, &bits, 8);
  // A byte pattern picks the special values more often than chance would.
  switch (bits & 0xF) {
    case 0: return kMissing;
    case 1: return static_cast<double>(static_cast<int32_t>(bits >> 40) % 64);
    case 2: return static_cast<double>(static_cast<int32_t>(bits >> 40) % 8) * 0.25;
    default: return v;
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFuzzInput in(data, size);
  const uint8_t options = in.Byte();
  wv3::TDovIraSettings settings;
  settings.DeepSearch = options & 1;
  settings.EndStepsOn = options & 2;
  settings.DfOn = options & 4;
  settings.Prec_Size = (options >> 3) & 1;
  settings.NoPlateau = options & 16;
  settings.LastPassWithOpt = options & 32;
  settings.RecalcFunc = options & 64;
  settings.Func2d = options & 128;
  settings.CritReadyCycles = 0;
  settings.CyclesInDf = 2;
  settings.ChunkMb = 1;
  wv3::TDovIraDataParameters params;
  const int count = in.Byte() % 4;
  for (int i = 0; i < count; ++i) {
    const double min = ReadDouble(in), max = ReadDouble(in), step = ReadDouble(in),
                 end = ReadDouble(in);
    params.Add(min, max, step, end, in.Flag());
  }
  std::vector<double> answers;
  while (in.Left() >= 8 && answers.size() < 64) answers.push_back(ReadDouble(in));
  if (answers.empty()) answers.push_back(1);

  wv3::TDovIraPorts ports;
  // A scheme of three blocks whose clock moves a millisecond at each
  // reading.
  wv3test::TRecordingDovIraHost host;
  host.Blocks = 3;
  host.TickStep = 1;
  wv3::TDovIraSearch search(settings, ports, host, kMissing);
  if (!search.Start(params)) return 0;
  size_t next = 0;
  for (int cycle = 0; cycle < 20000 && search.Stage != 0; ++cycle) {
    if (ports.Go && ports.ParamReady) {
      // Every point asked for lies inside its parameter's grid range; in a
      // deep search, whose refined maxima are trials of a pattern that moves
      // by less than twice the start step from a grid point, within that.
      const auto& work = search.WorkParams();
      FUZZ_CHECK(ports.P.Cells.size() == static_cast<size_t>(work.Count()));
      for (int32_t i = 0; i < work.Count(); ++i) {
        const auto range = std::minmax_element(work[i].Values.begin(), work[i].Values.end());
        const double low = *range.first, high = *range.second;
        const double reach = settings.DeepSearch ? 2 * std::fabs(work[i].startstep) : 0;
        const double p = ports.P.Cells[i];
        if (std::isfinite(low) && std::isfinite(high) && std::isfinite(p) && std::isfinite(reach))
          FUZZ_CHECK(p >= low - reach - 1e-9 * (std::fabs(low) + reach) - 1e-300 &&
                     p <= high + reach + 1e-9 * (std::fabs(high) + reach) + 1e-300);
      }
      ports.Crit = answers[next++ % answers.size()];
      ports.CritReady = true;
      ports.Go = ports.ParamReady = false;
    }
    search.Step();
  }
  return 0;
}
