#pragma once
// Integration of the state values p over model time, dp/dt = A·p: fixed or
// adaptive steps with a validity test, normalisation to a fixed sum, the
// detection of the end of the transient, and the twenty user settings with
// their saved keys, dialog controls and the record that carries them
// between blocks.

#include <cstdint>
#include <memory>

#include "num_integrators.h"
#include "ring_buffer.h"
#include "service_api/zpx_model_api.h"
#include "str.h"

namespace stovik {

// The settings as one block sends them to another (168 bytes; the texts
// belong to the sender and are valid during the call only).
struct TNumIntSetupRecord {
  ZPX_SLOT_I32(Size);
  ZPX_SLOT_I32(NumIntMethod);
  ZPX_SLOT_I32(AdaptiveStep);
  ZPX_SLOT_PTR(const char*, MaxTimeStepValueS);
  ZPX_SLOT_PTR(const char*, MinTimeStepValueS);
  ZPX_SLOT_PTR(const char*, MaxAbsEpsilonS);
  ZPX_SLOT_PTR(const char*, MinAbsEpsilonS);
  ZPX_SLOT_PTR(const char*, MaxRelEpsilonS);
  ZPX_SLOT_PTR(const char*, MinRelEpsilonS);
  ZPX_SLOT_PTR(const char*, NormalSumS);
  ZPX_SLOT_I32(Normalize);
  ZPX_SLOT_I32(StartNormCheck);
  ZPX_SLOT_I32(CalcTransient);
  ZPX_SLOT_PTR(const char*, StableSpeedThreshS);
  ZPX_SLOT_PTR(const char*, StableAccelThreshS);
  ZPX_SLOT_PTR(const char*, StableSpeedTimeS);
  ZPX_SLOT_I32(UseStablePercent);
  ZPX_SLOT_PTR(const char*, StablePercentS);
  ZPX_SLOT_I32(StablePercentBase);
  ZPX_SLOT_I32(UseStableAbs);
  ZPX_SLOT_PTR(const char*, StableAbsS);
};

// Ids of the registered functions that carry the settings record.
extern int32_t ApplyNumIntSetupFunctionId;
extern int32_t GetNumIntSetupFunctionId;

// Steps one interval may take at most: a step so small against the
// interval that this is exceeded fails the interval instead of running on
// without end.
constexpr double kMaxStepsPerInterval = 1e6;

class TNumIntState {
 public:
  enum class TFixedResult { Ok, Invalid, TooManySteps };

  TNumIntState();
  ~TNumIntState() { Destroy(); }
  TNumIntState(const TNumIntState&) = delete;
  TNumIntState& operator=(const TNumIntState&) = delete;

  void UpdateNumbers();
  TGeneralNumInt* EnsureIntegrator();
  void Prepare(int32_t n, const double* initial);
  double* Advance(double t0, double t1, const double* source, const TGeneralSquareMatrix& a,
                  bool* failed);
  void Destroy();

  // Settings in a block's saved text: section `prefix` + "_Calc".
  void SaveText(const char* prefix);
  void LoadText(const char* text, const char* prefix);
  // The same keys in an ini holder the caller owns; ReadSettings is false
  // (nothing read) when the holder has no such section.
  void WriteSettings(void* holder, const char* prefix) const;
  bool ReadSettings(void* holder, const char* prefix);
  int32_t SendApply(const ZPX_BLOCKDATA* block, int32_t variableIndex);
  void FillSetupRecord(TNumIntSetupRecord& record) const;
  // Takes the settings of a received record; false (nothing taken) for a
  // record shorter than its full size.
  bool ApplySetupRecord(const void* record);
  void AddNumIntSetupControls(void* form, int32_t* tab, bool withStartCheck,
                              const char* firstTabCaption, const char* secondTabCaption);
  void ReadNumIntSetupControls(void* form);
  static void EnableNumIntSetupControls(void* form);

  bool StepIsInvalid(const double* fresh, const double* old) const;
  TFixedResult IntegrateFixed(double length, double h, TGeneralDoubleVector& destination,
                              const TGeneralSquareMatrix& a, const TGeneralDoubleVector& source,
                              bool check);
  // The result vector, or null; `failed` as Advance reports it.
  double* IntegrateAdaptive(double length, const TGeneralDoubleVector& source,
                            const TGeneralSquareMatrix& a, bool* failed);

  std::unique_ptr<TGeneralNumInt> Integrator;
  int32_t StateCount = 0;
  TDoubleArray W0, W1, W2, W3, W4, P, D0, D1;
  int32_t DerivIndex = 0;
  double MaxStep = 0, MinStep = 0, MaxAbsEps = 0, MinAbsEps = 0, MaxRelEps = 0, MinRelEps = 0,
         NormalSum = 0, SpeedThresh = 0, AccelThresh = 0, CalmTime = 0;
  double PercentFraction = 0;
  double AbsTube = 0;
  double CalmStart = 0, TransientStart = 0, TransientEnd = 0;
  double Step = 0, UsedStep = 0, ErrorRate = 0, Speed = 0, Accel = 0;
  TRingBuffersArray RingBuffers;

  int32_t NumIntMethod = 0;
  bool AdaptiveStep = true;
  TStr MaxTimeStepValueS, MinTimeStepValueS, MaxAbsEpsilonS, MinAbsEpsilonS, MaxRelEpsilonS,
      MinRelEpsilonS, NormalSumS;
  bool Normalize = true, StartNormCheck = true, CalcTransient = true;
  TStr StableSpeedThreshS, StableAccelThreshS, StableSpeedTimeS;
  bool UseStablePercent = true;
  TStr StablePercentS;
  int32_t StablePercentBase = 1;
  bool UseStableAbs = true;
  TStr StableAbsS;
  bool StartChanged = false, EndChanged1 = false, EndChanged2 = false;

 private:
  void ResetRunFields();
};

}  // namespace stovik
