#pragma once
// The queueing chain block: an M/M/m/N system (Poisson arrivals λ, m
// servers of exponential service μ, N waiting places) as a birth-death
// chain of K = m + N + 1 states, state i holding i customers. The block
// builds the chain's intensity matrix, integrates the state probabilities
// over the subsystem's model time "DynTime" and sets its outputs.

#include <cstdint>

#include "num_int_state.h"
#include "service_api/zpx_model_api.h"
#include "str.h"

namespace stovik {

// The block's structure signature and the byte offsets of its variables
// in the packed value area.
extern const char* const kChainSignature;
// Id of "Common.ControlValueChanged"; 0 until registered.
extern int32_t ControlValueChangedFunctionId;
namespace chain_var {
constexpr int32_t Start = 0, Ready = 1, N = 2, M = 6, Lambda = 10, Mu = 18, P = 26, Summary = 42,
                  LambdaEff = 58, L = 66, Reinit = 82, ParamError = 83, FullMatrix = 84,
                  TriMatrix = 100, SetupLink = 116, LastTime = 118, BuiltLambda = 126,
                  BuiltMu = 134, Diagram = 142, UsedStep = 158, Warning = 166,
                  WarningLatched = 167, Speed = 168, Accel = 176, TransientStart = 184,
                  TransientEnd = 192, TransientDuration = 200, TransientEnded = 208,
                  TransientEndReached = 209, LAtEnd = 210, LambdaEffAtEnd = 218, W = 226,
                  WAtEnd = 234, Rebuilt1 = 242, Rebuilt2 = 243, Blocking = 244,
                  BlockingAtEnd = 252, TimeP0Blocking = 260, TimeLambdaEff = 276;
// Indexes of the variables that calls name by number.
constexpr int32_t IndexP = 6, IndexSummary = 7, IndexFullMatrix = 13, IndexTriMatrix = 14,
                  IndexSetupLink = 15, IndexDiagram = 19;
}  // namespace chain_var

// Why the block's parameter error is set, which decides the message a step
// shows and how long the error holds.
enum class TChainFault : uint8_t {
  None,
  // Found when the parameters were read: holds until they are read again.
  Parameters,
  // λ or μ turned invalid while the parameters stood: goes as soon as
  // both are valid again.
  Intensities,
  // The chain's matrices would exceed the variable size limit: the full
  // K × K matrix, or even the K × 3 one. Both hold like Parameters.
  FullMatrixSize,
  StateCountSize,
};

// λ ≥ 0 and μ > 0, both finite.
bool ChainIntensitiesValid(double lambda, double mu);

class TChainMMmN {
 public:
  explicit TChainMMmN(ZPX_BLOCKDATA* block);
  ~TChainMMmN();
  TChainMMmN(const TChainMMmN&) = delete;
  TChainMMmN& operator=(const TChainMMmN&) = delete;

  void UpdateSettingNumbers();
  bool ReadParams();
  void BuildMatrices();
  // False when the parameters are in error (the matrices then stay as
  // they were).
  bool UpdateIntensities(double t);
  void PublishOutputs(double t);
  void Model();
  void StartCalc();
  bool TimeStep();
  void DynVarChange(void* link);
  int32_t FunctionCall(const ZPX_FUNCTIONCALLDATA* call);
  bool Setup();
  void SaveText();
  void LoadText(const char* text);

  void* Area() const { return Block ? Block->VarTreeData : nullptr; }

  ZPX_BLOCKDATA* Block;
  bool MakeFullMatrix = true;
  TStr TailThresholdS;
  TNumIntState Calc;
  bool Busy = false;
  double TailThreshold = 0;
  static constexpr double kDefaultTailThreshold = 1e-9;
  ZPX_DYNVARLINK* TimeLink = nullptr;
  int32_t N = 0, M = 0, K = 0, LastState = 0;
  TChainFault Fault = TChainFault::None;
  bool FaultReported = false;

 private:
  double DynTime() const;
  void* SetupBlock() const;
  void UpdateTailThreshold();
  void SetFault(TChainFault fault);
  void ClearFault();
  // Shows the message of the present fault once.
  void ReportFault();
};

// Mean time in the system by Little's law: L over the admitted arrival
// rate, the huge value when nothing is admitted.
double MeanTimeInSystem(double l, double lambdaEff);

}  // namespace stovik

extern "C" __attribute__((visibility("default"))) int32_t Chain_MMmN(int32_t mode,
                                                                     ZPX_BLOCKDATA* data,
                                                                     void* extra);
