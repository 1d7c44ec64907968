#pragma once
// The DovIra search across calculation cycles: a sweep of the parameters'
// grid, one point per evaluation by the scheme; in a deep search the local
// maxima of the grid, their refinement by a shrinking pattern of trial
// points, and the recalculation of the tables at the refined arguments; a
// last pass at the best point; the results on the block's outputs.
//
// Every step is called once per cycle and returns after it sent a point
// (Ready, Go, ParamReady) or asked to be called again (_Start).

#include <cstdint>
#include <vector>

#include "dovira/dovira_candidate.h"
#include "dovira/dovira_host.h"
#include "dovira/dovira_parameter.h"
#include "dovira/dovira_ports.h"
#include "dovira/dovira_settings.h"

namespace wv3 {

class TDovIraSearch {
 public:
  TDovIraSearch(const TDovIraSettings& settings, TDovIraPorts& ports, TDovIraHost& host,
                double missing);

  // Starts a search over `params`; false when it did not start (an error
  // result or a fatal problem, both already reported).
  bool Start(const TDovIraDataParameters& params);
  // One step of the present stage; false for a stage this search has no
  // step for.
  bool Step();
  // Frees grids, tables, candidates and results.
  void Reset();
  void ClearOutputs();
  void SetStageIdle() { Stage = 0; }

  int32_t Stage = 0, SubStage = 0;
  bool CritWaiting = false;
  bool SurfaceConnected = false;
  int32_t SchemeBlockCount = 10;
  double BestValue;
  uint32_t StartTick = 0;
  // Counters of the progress output.
  double SweepDone = 0, SweepTotal = 1, RefineDone = 0, RefineTotal = 1, RecalcDone = 0,
         RecalcTotal = 1;
  const TDovIraDataParameters& WorkParams() const { return Work_; }
  const TDovIraList& FoundMaxima() const { return Found_; }
  const TDovIraList& Candidates() const { return Candidates_; }
  // Evaluations asked of the scheme since the start (trial and grid points).
  int64_t Evaluations = 0;

  void UpdateProgress();

 private:
  // A criterion of no value or not a number counts as none.
  bool Valid(double v) const { return v != Missing_ && v == v; }
  int32_t N() const { return Work_.Count(); }
  void OutOfMemory(int32_t code);
  // Stops the calculation and the search; the message is shown under
  // its translation key when one is given.
  void InternalError(const char* text, const char* key = nullptr);
  void FailNoParams();
  bool WaitCriterion();
  bool TakeValue(double v);
  void UpdateBest(bool fromTrials, double v);
  // Cells of the output tables a start sizes for the present parameters.
  int64_t OutputCells() const;
  void SendGridPoint();
  bool SendP(bool fromTrials);
  bool NextPoint(bool send);
  bool NextChunk();
  bool NextFullGridPoint();
  int64_t CellOfCurrent() const;
  void SweepPoint();
  void FindLocalMaxima();
  void EnterRefinement();
  void RefineStep();
  bool EndOfRound();
  bool StartTrial();
  void StoreResult(std::unique_ptr<TDovIraCandidate> c);
  void PrepareRecalc();
  void RecalcStep();
  void SortTables();
  void EnterLastPass();
  void LastPassStep();
  bool WriteMaxFromResults();
  void Finish();
  void Leave();
  void PrepareSurface();
  bool SurfaceSendDue(bool valid);

  const TDovIraSettings& S_;
  TDovIraPorts& O_;
  TDovIraHost& Host_;
  double Missing_;
  TDovIraDataParameters Work_;
  bool Deep_ = false;
  int32_t ArgCount_ = 0, Arg1_ = -1, Arg2_ = -1;
  std::vector<double> ValueTable_;
  TDovIraList Candidates_, Found_;
  bool TrialPending_ = false, RecalcFirst_ = false, RecalcTrialPending_ = false;
  int32_t CritWait_ = 0;
  double CritLast_ = 0;
  bool SurfaceOn_ = false, SurfaceFilled_ = false, SurfacePrepared_ = false;
  uint32_t SurfaceSentTick_ = 0, SurfaceInterval_ = 0;
  bool RecalcOn_ = false;
};

}  // namespace wv3
