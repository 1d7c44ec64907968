#pragma once
// The state graph of one subsystem, shared by its position, data reader
// and leader blocks: its settings, its leader, its positions and arcs as
// the last graph build found them, and the steps of its calculation.
// Every subsystem's graph lives in one library-wide array.

#include <cstdint>
#include <vector>

#include "chain_settings.h"
#include "object_array.h"
#include "str.h"

namespace stovik {

class TLeaderDynVars;
class TGlobalDataArray;

struct TNodesArrayItem : TObjectArrayItem {
  void* Block = nullptr;
  bool Automatic = true;
  int32_t Number = -1;
  bool Changed = false;
  double Value = 0;
};

struct TConnectionsArrayItem : TObjectArrayItem {
  int32_t From = -1, To = -1;
  void* Connection = nullptr;
  double Intensity = 0;
};

class TNodesArray : public TObjectArray {
 public:
  TObjectArrayItem* CreateItem() override { return new TNodesArrayItem(); }
  TNodesArrayItem* Node(int32_t i) const { return static_cast<TNodesArrayItem*>(Items[i]); }
};

class TConnectionsArray : public TObjectArray {
 public:
  TObjectArrayItem* CreateItem() override { return new TConnectionsArrayItem(); }
  TConnectionsArrayItem* Arc(int32_t i) const {
    return static_cast<TConnectionsArrayItem*>(Items[i]);
  }
};

// Change flags of the results, as in a TCalcDataRecord.
constexpr int32_t kAllCalcData = -1;

class TSubSystemGlobalData : public TObjectArrayItem, public TGlobalData {
 public:
  TSubSystemGlobalData() = default;
  // Gives the program's block lists back (not while the library unloads:
  // the program then takes them with the scheme).
  void ReleaseLists();

  void SetLeader(void* block, TLeaderDynVars* vars);
  void ElectLeader();
  void* FindFixedPosition(int32_t number);
  void BuildGraph();
  void PublishResults();
  // Fills a TCalcDataRecord (refused below its full size).
  void FillCalcData(void* record, int32_t flags) const;
  void BroadcastCalcData(int32_t flags);
  bool FillCalcArray(bool reset);
  bool UpdateCalcArray(bool reset);
  void ResetCalc();
  void SetCurrentValue(int32_t number, double value);
  // True when the sum differs from NormalSum and it was reported.
  bool CheckSum(const double* values, int32_t count, const char* message, bool reset);
  bool TimeStep();
  void ApplyEditedSettings(bool withFlag);
  // The blocks of one of the program's block lists, without the removed.
  static std::vector<void*> ListedBlocks(void* list);

  TGlobalDataArray* Owner = nullptr;
  void* Subsystem = nullptr;
  int32_t Index = -1;
  void* Leader = nullptr;
  TLeaderDynVars* LeaderVars = nullptr;
  TStr LeaderName;
  void* LinkedBlocks = nullptr;
  void* DataReaders = nullptr;
  // Linked blocks of the subsystem alive now: the data goes with the last.
  int32_t LinkedCount = 0;
  int32_t StateCount = -1;
  bool NeedsInitialisation = true;
  double LastTime = 0;
  bool NumbersValid = true;
  std::vector<void*> Positions;  // block by state number
  bool Saving = false;
  TGlobalData Edited;
  bool EditedFlag = false;
  TNodesArray Nodes;
  int32_t MaxNumber = -1;
  bool GraphBuilt = false;
  TConnectionsArray Arcs;
  // A step of this calculation already missed its accuracy (reported once).
  bool StepFailureReported = false;
};

class TGlobalDataArray : public TObjectArray {
 public:
  TObjectArrayItem* CreateItem() override { return new TSubSystemGlobalData(); }
  TSubSystemGlobalData* Data(int32_t i) const {
    return static_cast<TSubSystemGlobalData*>(Items[i]);
  }

  TSubSystemGlobalData* FindOrCreate(void* subsystem);
  // The graph of the block's subsystem with the block entered in it; none
  // for a block without a parent.
  TSubSystemGlobalData* ForBlock(void* block);
  // The block leaves its graph; the graph goes when its last block left.
  void RemoveBlock(void* block, TSubSystemGlobalData* data);
  // The listing of every graph ("" when there is none).
  TStr DebugText() const;

  // Set while the program unloads a scheme: blocks then leave without
  // elections or refreshes.
  bool Unloading = false;
};

TGlobalDataArray& GlobalDataArray();

// The program's service version, taken when the first graph was made.
extern int32_t ChainServiceVersion;

}  // namespace stovik
