#pragma once
// The private record of a DovIra block: its connection-switch watchers,
// its settings, the search and the block variables as the search sees them.

#include <cstdint>
#include <memory>
#include <vector>

#include "dovira/dovira_host.h"
#include "dovira/dovira_parameter.h"
#include "dovira/dovira_ports.h"
#include "dovira/dovira_search.h"
#include "dovira/dovira_settings.h"
#include "service_api/zpx_model_api.h"

namespace wv3 {

// The numbers of the block's variables.
enum TDovIraVar : int32_t {
  dvStart_ = 0, dvReady, dvParamReady, dvP, dvDiapArrayChg, dvPmin, dvPmax, dvPstep, dvPendstep,
  dvCritReady, dvCrit, dvCritChg, dvRestart_, dvStage, dvSubstage, dvDebug, dvGo, dvMax,
  dvMaxReady, dvArg1Max, dvArg1Index, dvArg2Max, dvArg2Index, dvArgArg, dvProgress, dvFlagArg,
  dvPMatr, dvPMatrChg, dvComplete, dvError, dvFinished, dvEnabled, dvEnabled_chg, dvA, dvA_chg,
  dvF, dvF_chg, dvFS, dvA_old, dvStartCmd, dvMaxSoFar, dvSurface, dvSurfaceReady, dvStarted,
  dvTime, dvRestart, dvAuxIn, dvAuxOut, dvCount
};

// The variables' declarations, one a line, and which flag governs which
// variable's transfer.
extern const char kDovIraDeclaration[];
extern const char kDovIraControlPairs[];
extern const char kDovIraSignature[];

// A host connection watcher the block was asked about, and the copies
// made of it for the block's variables.
struct TConnSwitcherOutWatcher {
  void* Watcher = nullptr;
  std::vector<void*> Others;  // kept empty
  std::vector<void*> Copies;
  std::vector<void*> Spare;   // kept empty
};

// The program's services for the search of one block.
class TDovIraBlockHost : public TDovIraHost {
 public:
  explicit TDovIraBlockHost(ZPX_BLOCKDATA* bd) : Bd(bd) {}
  void StopCalc() override;
  void ShowError(const char* text) override;
  void ShowKeyedError(const char* key, const char* text) override;
  int32_t CountSchemeBlocks() override;
  uint32_t TickMs() override;
  ZPX_BLOCKDATA* Bd;
};

struct TDovIraData {
  explicit TDovIraData(ZPX_BLOCKDATA* bd);

  std::vector<TConnSwitcherOutWatcher> Watchers;
  bool WatchersBusy = false;
  TDovIraSettings Settings;
  TDovIraDataParameters InputParams;
  TDovIraPorts Ports;
  TDovIraBlockHost Host;
  TDovIraSearch Search;
  int32_t StartDelay = 0;
  bool Starting = false;
  bool ChangingVars = false;
  bool PMatrConnected = false, ArraysConnected = false, SurfaceConnected = false;
};

// The model of the block (the library's export calls it).
int32_t DovIraModel(int32_t mode, ZPX_BLOCKDATA* bd, void* modeData);

// The setup window, installed by the library's windows; 1 after OK.
using TDovIraWindowFn = int32_t (*)(ZPX_BLOCKDATA* bd, TDovIraData& data);
extern TDovIraWindowFn DovIraWindowHook;

// Which parameter inputs are connected (as the block notes on entering
// the calculation).
void NoteDovIraConnections(void* block, TDovIraData& data);
// The parameter list from the connected inputs, else the setup list.
TDovIraDataParameters BuildDovIraParams(void* block, const TDovIraData& data);
// Checks a parameter list for the user; false with a problem (told by a
// message box, with the calculation stopped first when asked).
bool DovIraCheckParams(const TDovIraDataParameters& params, bool stopCalc);

}  // namespace wv3
