#pragma once
// Connection watchers: a model learns through one when the values arriving
// at variables of its block through connections start to change
// (ZPX_BFM_CONNCHANGEON), settle again (mode 501) or keep changing without
// settling (mode 506). All watchers live in one list, which the
// calculation drives: it attaches every watcher when the calculation
// arrays are built, opens every cycle (nothing changed yet) and closes it
// (reports when a watcher started or stopped seeing changes). Between the
// two the transfer offers the old and new values of watched links.
//
// The list installs itself into the calculation cycle while it holds
// watchers and drops out with the last one.

#include <cstdint>
#include <vector>

#include "connections/conn_watcher_walk.h"
#include "execution/calc_loop.h"
#include "model_api/zpx_conn_records.h"
#include "scheme/scheme_object_listeners.h"

class TMacroBlock;

class TConnWatcherHelper : public TConnWatcher {
 public:
  // `name` null or empty: the variable is `varIndex`; `params` may be null
  // (defaults), a record too short for a group keeps that group's defaults.
  // The watcher joins the list.
  TConnWatcherHelper(TBlock* block, const char* name, int32_t varIndex, int32_t id,
                     uint32_t flags, const ZPX_CWCREATEDATA* params);
  // Leaves the list; while attached, every attachment of the scheme is
  // dropped and the calculation arrays are rebuilt before the next cycle.
  ~TConnWatcherHelper() override;

  // The transfer's offer: a difference beyond the tolerance marks the
  // watcher changed; whether it is changed now.
  bool CompareValues(double oldValue, double newValue) override;
  void MarkChanged(double difference) override;
  void Reset();
  // The end-of-cycle check: start and stop detection and the bad-process
  // test; clears `mayIdle` while a report is pending.
  void CheckTicks(bool& mayIdle);
  // Tells the block that changes started (`on`) or stopped, alternating.
  void Report(bool on);

  // Property access for models (the index of the generic accessors is not
  // needed): 0 the changed flag (setting it marks a change of that size),
  // 1 RelDelta, 2 AbsDelta, 3 Ticks, 4 MinDeltaRel, 5 appends a further
  // variable number, 6 (text only) a further variable name. Tolerances read
  // as integers give -1 when off; "?" as text switches a tolerance off
  // (for 0: a change of the huge value). Bodies in conn_watcher_properties.cpp.
  int32_t GetInt(int32_t id) const;
  double GetDouble(int32_t id) const;
  void SetInt(int32_t id, int32_t value);
  void SetDouble(int32_t id, double value);
  void SetStr(int32_t id, const char* text);
  // The tolerances and timing into a model's record: false when the record
  // is too short for the tolerances or the watcher has no block; the
  // bad-process group only when the record reaches it.
  bool GetParameters(ZPX_CWCREATEDATA* record) const;

  int32_t Id = 0;
  ZPX_CWCREATEDATA Params{};
  int32_t Changed = 0;
  int32_t PreviousChanged = 0;
  double LargestDifference = 0;
  double PreviousLargest = 0;
  bool PreviousValid = false;
  bool BadCheckActive = false;
  int32_t BadTicks = 0;
  int32_t BadTickLimit = 5;
  int32_t QuietTicks = 0;
  bool QuietReported = false;
  bool QuietPending = false;
  bool Off = true;
  // The key of the watcher whose question was being asked when this one
  // was made during a build (0: none). Watchers made that way are attached
  // within the same build, on that watcher's behalf.
  int32_t OriginKey = 0;
  // The place of the watcher's block among the list's controllers (-1:
  // not one); a change marks it so the controller is asked again.
  int32_t ControllerSlot = -1;
};

class TConnWatcherHelperList : public TCalcCycleWatchers, public TSchemeObjectListener {
 public:
  // Drops every attachment of the scheme and attaches every watcher anew;
  // blocks that control connection changes are asked about the variables
  // through which watched values reach them (modes 502 to 504).
  void Build(TMacroBlock* root);
  void BeforeCycle() override;
  void AfterCycle(bool& mayWait) override;
  void ArraysBuilt(TMacroBlock* root) override { Build(root); }
  // Every watcher back to its state before the first cycle.
  void ResetAll();
  void BlockDestroying(TBlock* block) override;
  void SubsystemDestroying(TMacroBlock* subsystem) override;

  void Add(TConnWatcherHelper* watcher);
  void Remove(TConnWatcherHelper* watcher);
  int32_t Count() const { return static_cast<int32_t>(Watchers.size()); }

  // A watcher's block changed; its controller mark is set (if it is one).
  void MarkController(int32_t slot);
  int32_t ControllerSlotOf(const TBlock* block) const;

  std::vector<TConnWatcherHelper*> Watchers;  // not owned, in creation order
  // Blocks that control connection changes, from the last build; a block
  // that goes away leaves a null so the slots stay put.
  std::vector<TBlock*> Controllers;
  // Per controller: a watcher of its block changed since it was last asked.
  std::vector<uint8_t> ControllerMarks;
  TMacroBlock* AttachedRoot = nullptr;  // of the last build, while it lives
  bool Busy = false;
  bool ChangedInPass = false;
  int32_t NextKey = 1;
};

// The one list of the program.
TConnWatcherHelperList& ConnWatcherHelpers();
