/*
 * Integrates a state vector over one model interval at a time and decides when its transient has
 * ended. Settings are kept as texts, and UpdateNumbers turns them into the numbers the calculation
 * uses. Before Advance can work, EnsureIntegrator must have made the integrator and Prepare must
 * have sized the work arrays. Advance then goes through IntegrateFixed, directly or by way of
 * IntegrateAdaptive, scales the result, and feeds derivatives and ring buffers into the transient
 * test. Step and the transient times carry over between intervals until Prepare resets them.
 */
#include "num_int_state.h"

#include <algorithm>
#include <cmath>

#include "number_utils.h"
#include "service_table.h"

namespace stovik {

int32_t ApplyNumIntSetupFunctionId = 0;
int32_t GetNumIntSetupFunctionId = 0;

namespace {

bool NumIntFunctionsRegistered = false;

void RegisterNumIntFunctionsOnce() {
  // While the service has no registration function the flag stays false, so the next state
  // constructed tries again.
  if (NumIntFunctionsRegistered || !Svc.zpxRegisterFunctionA) return;
  NumIntFunctionsRegistered = true;
  ApplyNumIntSetupFunctionId = Svc.zpxRegisterFunctionA("QEL.Vekta.Stovik.ApplyNumIntSetup");
  GetNumIntSetupFunctionId = Svc.zpxRegisterFunctionA("QEL.Vekta.Stovik.GetNumIntSetup");
}

// A setting that reads as no number at all ("nan") counts as 0, as other
// texts that are no number do: every step and bound is compared with these
// values, and a NaN there raises the invalid-operation exception, a fault in
// a model's call.
double NumberOfSettingText(const TStr& text) {
  double value = 0;
  if (Svc.zpxAtoDA) Svc.zpxAtoDA(text.Text(), &value);
  return std::isnan(value) ? 0 : value;
}

double LargestAbs(const double* values, int32_t n) {
  double largest = 0;
  for (int32_t i = 0; i < n; ++i) largest = std::max(largest, std::fabs(values[i]));
  return largest;
}

}  // namespace

TNumIntState::TNumIntState()
    : MaxTimeStepValueS(StrNew("0.1")),
      MinTimeStepValueS(StrNew("1e-12")),
      MaxAbsEpsilonS(StrNew("1e-4")),
      MinAbsEpsilonS(StrNew("1e-9")),
      MaxRelEpsilonS(StrNew("1e-4")),
      MinRelEpsilonS(StrNew("1e-9")),
      NormalSumS(StrNew("1.0")),
      StableSpeedThreshS(StrNew("1e-4")),
      StableAccelThreshS(StrNew("1e-4")),
      StableSpeedTimeS(StrNew("0")),
      StablePercentS(StrNew("10")),
      StableAbsS(StrNew("1e-6")) {
  RegisterNumIntFunctionsOnce();
  // The order matters: ResetRunFields takes the first step from MaxStep, which UpdateNumbers has
  // just derived from the texts.
  UpdateNumbers();
  ResetRunFields();
}

void TNumIntState::UpdateNumbers() {
  MaxStep = NumberOfSettingText(MaxTimeStepValueS);
  MinStep = NumberOfSettingText(MinTimeStepValueS);
  MaxAbsEps = NumberOfSettingText(MaxAbsEpsilonS);
  MinAbsEps = NumberOfSettingText(MinAbsEpsilonS);
  MaxRelEps = NumberOfSettingText(MaxRelEpsilonS);
  MinRelEps = NumberOfSettingText(MinRelEpsilonS);
  NormalSum = NumberOfSettingText(NormalSumS);
  SpeedThresh = NumberOfSettingText(StableSpeedThreshS);
  AccelThresh = NumberOfSettingText(StableAccelThreshS);
  CalmTime = NumberOfSettingText(StableSpeedTimeS);
  // The text is in percent: "10" becomes the fraction 0.1.
  PercentFraction = NumberOfSettingText(StablePercentS) / 100;
  AbsTube = NumberOfSettingText(StableAbsS);
}

// Keeps the integrator while its method matches the setting and replaces it otherwise; any method
// but 1 gives Euler. The state owns the returned object, so the pointer is dead once a changed
// method has been taken up here.
TGeneralNumInt* TNumIntState::EnsureIntegrator() {
  if (!Integrator || Integrator->Method != NumIntMethod) {
    Integrator.reset();
    if (NumIntMethod == 1) {
      Integrator = std::make_unique<TNumInt_RungeKutta4>(NumIntMethod);
    } else {
      Integrator = std::make_unique<TNumInt_Euler>(NumIntMethod);
    }
  }
  return Integrator.get();
}

void TNumIntState::ResetRunFields() {
  DerivIndex = 0;
  // IntegrateFixed refuses a step that is not above 0, so a MaxStep of 0 or less is raised to
  // 1e-300.
  Step = UsedStep = MaxStep < 1e-300 ? 1e-300 : MaxStep;
  D0.FillValue = D1.FillValue = 0;
  ErrorRate = Speed = Accel = HugeDouble;
  TransientStart = 0;
  // HugeDouble stands for "not found yet": the transient is still running and no calm interval has
  // been seen.
  TransientEnd = HugeDouble;
  CalmStart = HugeDouble;
}

// With n of 0 or less the arrays and ring buffers stay as they are and only the run fields start
// afresh.
void TNumIntState::Prepare(int32_t n, const double* initial) {
  if (n > 0) {
    StateCount = n;
    for (TDoubleArray* w : {&W0, &W1, &W2, &W3, &W4, &P}) w->Resize(n, false);
    D0.FillValue = D1.FillValue = 0;
    D0.ResizeFill(n);
    D1.ResizeFill(n);
    const bool trackTubes = CalcTransient && (UseStablePercent || UseStableAbs);
    if (trackTubes) {
      RingBuffers.DeleteFrom(n);
      if (RingBuffers.Capacity < n) RingBuffers.SetCapacity(n);
      for (int32_t i = 0; i < n; ++i) {
        auto* ring = static_cast<TRingBuffer*>(RingBuffers.ItemAt(i));
        ring->Empty();
        if (initial) ring->Add(0, initial[i], HugeDouble);
      }
    } else {
      RingBuffers.Clear();
    }
  }
  ResetRunFields();
}

// The destructor runs this too, so it can run twice on one object and each release has to leave
// its member empty.
void TNumIntState::Destroy() {
  Integrator.reset();
  for (TStr* text : {&MaxTimeStepValueS, &MinTimeStepValueS, &MaxAbsEpsilonS, &MinAbsEpsilonS,
                     &MaxRelEpsilonS, &MinRelEpsilonS, &NormalSumS, &StableSpeedThreshS,
                     &StableAccelThreshS, &StableSpeedTimeS, &StablePercentS, &StableAbsS}) {
    text->Adopt(nullptr);
  }
  RingBuffers.Clear();
  for (TDoubleArray* w : {&W0, &W1, &W2, &W3, &W4, &P, &D0, &D1}) w->Clear();
}

bool TNumIntState::StepIsInvalid(const double* fresh, const double* old) const {
  const double s = NormalSum;
  for (int32_t i = 0; i < StateCount; ++i) {
    const double v = fresh[i];
    // A value that is no longer finite makes the step invalid as well:
    // it would otherwise run through every later interval unnoticed.
    if (!std::isfinite(v)) return true;
    // With NormalSum 1, a value going from 0.2 to 0.75 stays in range but moves by 0.55, more than
    // half the sum, and so is rejected.
    if (v < 0 || v > s || std::fabs(v - old[i]) > s * 0.5) return true;
  }
  return false;
}

// Covers the length in steps of h, the last one cut to what remains: length 1 with h 0.3 takes
// three steps of 0.3 and one of 0.1. Intermediate values alternate between W0 and W1, so the
// destination must be neither of them.
TNumIntState::TFixedResult TNumIntState::IntegrateFixed(double length, double h,
                                                        TGeneralDoubleVector& destination,
                                                        const TGeneralSquareMatrix& a,
                                                        const TGeneralDoubleVector& source,
                                                        bool check) {
  double remaining = length;
  if (remaining <= 0) return TFixedResult::Ok;
  // Written as !(h > 0) so that a NaN step is refused too. The step count is judged before any
  // work: length 1 with h 1e-7 would need 1e7 steps and is turned away.
  if (!std::isfinite(remaining) || !(h > 0) || remaining / h > kMaxStepsPerInterval) {
    return TFixedResult::TooManySteps;
  }
  const bool testSteps = check && Normalize;
  const TGeneralDoubleVector* current = &source;
  TDoubleArray* scratch = &W0;
  for (;;) {
    if (h >= remaining) {
      Integrator->Step(remaining, destination, a, *current);
      if (testSteps && StepIsInvalid(destination.Items, current->Items)) {
        return TFixedResult::Invalid;
      }
      return TFixedResult::Ok;
    }
    Integrator->Step(h, *scratch, a, *current);
    if (testSteps && StepIsInvalid(scratch->Items, current->Items)) {
      // The rejected step is the interval's result, whichever step it was.
      std::copy(scratch->Items, scratch->Items + StateCount, destination.Items);
      return TFixedResult::Invalid;
    }
    // The array just written becomes the input and the other one the output, so no step reads and
    // writes the same array.
    current = scratch;
    scratch = scratch == &W0 ? &W1 : &W0;
    remaining -= h;
  }
}

double* TNumIntState::IntegrateAdaptive(double length, const TGeneralDoubleVector& source,
                                        const TGeneralSquareMatrix& a, bool* failed) {
  *failed = false;
  const int32_t n = StateCount;
  // Tolerances are per unit of model time: MaxAbsEps 1e-4 over an interval of 0.5 allows 5e-5.
  const double tolA = MaxAbsEps * length, tolR = MaxRelEps * length;
  double difference = HugeDouble;
  bool growable = true;
  double h = Step;
  // Validity: halve until the interval integrates validly.
  while (IntegrateFixed(length, h, W2, a, source, true) != TFixedResult::Ok) {
    // With MinStep 0 the first test never holds for a positive step; the second ends the loop once
    // halving has run down to 0.
    if (h < MinStep || !(h > 0)) {
      *failed = true;
      ErrorRate = HugeDouble;
      return nullptr;
    }
    h *= 0.5;
    Step = h;
    growable = false;
  }
  // Accuracy: compare h with h/2 until they agree.
  TDoubleArray* x = &W2;
  TDoubleArray* y = &W3;
  for (;;) {
    const double h2 = h * 0.5;
    if (IntegrateFixed(length, h2, *y, a, source, false) == TFixedResult::TooManySteps) {
      *failed = true;
      ErrorRate = HugeDouble;
      return nullptr;
    }
    const bool agree = VectorsNearlyEqual(n, x->Items, y->Items, tolA, tolR, &difference);
    // Running into MinStep without agreement still yields the finer result, but marked as failed.
    // Step keeps h for the next interval, while UsedStep reports the h/2 behind the returned
    // values.
    if (agree || h2 < MinStep || !(h2 > 0)) {
      UsedStep = h2;
      if (!agree) *failed = true;
      break;
    }
    Step = h = h2;
    growable = false;
    // The h/2 result becomes the coarse one of the next round, which saves integrating it again:
    // after 0.1 against 0.05 comes 0.05 against 0.025.
    std::swap(x, y);
  }
  ErrorRate = difference != HugeDouble ? difference / length : HugeDouble;
  // The step doubles for the next interval only if it was not halved in this one, both results
  // agree within the tighter Min tolerances, and a trial at 2h is valid and close to x. With
  // MaxStep 0.1, h 0.05 may grow since 0.1001 > 0.1, but h 0.1 may not. The trial goes to W4,
  // leaving the result in y untouched.
  if (growable && 1.001 * MaxStep > 2 * h &&
      VectorsNearlyEqual(n, x->Items, y->Items, MinAbsEps * length, MinRelEps * length, nullptr) &&
      IntegrateFixed(length, 2 * h, W4, a, source, true) == TFixedResult::Ok &&
      VectorsNearlyEqual(n, W4.Items, x->Items, tolA, tolR, nullptr)) {
    Step = 2 * h;
  }
  return y->Items;
}

// Null with `failed` false means there was nothing to integrate; a vector with `failed` true holds
// values that did not pass. The result lies in P, W2 or W3 and lasts until the next call. A caller
// going on from it must pass a copy as source, since the adaptive path overwrites W2 and then
// reads source again.
double* TNumIntState::Advance(double t0, double t1, const double* source,
                              const TGeneralSquareMatrix& a, bool* failed) {
  const bool noTube = !UseStablePercent && !UseStableAbs;
  const bool trackTubes = CalcTransient && (UseStablePercent || UseStableAbs);
  double sumBase = NormalSum;
  StartChanged = EndChanged1 = EndChanged2 = false;
  Speed = Accel = HugeDouble;
  *failed = false;
  if (!Integrator || t0 == t1 || StateCount != a.Dimension()) return nullptr;
  const double length = t1 - t0;
  const int32_t n = StateCount;
  Integrator->SetSize(n);
  ErrorRate = Speed = Accel = HugeDouble;
  TGeneralDoubleVector from(const_cast<double*>(source), n);
  double* result;
  if (!AdaptiveStep) {
    UsedStep = Step;
    const TFixedResult fixed = IntegrateFixed(length, Step, P, a, from, true);
    if (fixed == TFixedResult::TooManySteps) {
      *failed = true;
      return nullptr;
    }
    *failed = fixed != TFixedResult::Ok;
    result = P.Items;
  } else {
    result = IntegrateAdaptive(length, from, a, failed);
    if (!result) return nullptr;
  }
  if (Normalize) {
    double sum = 0;
    for (int32_t i = 0; i < n; ++i) sum += result[i];
    if (std::fabs(sum - NormalSum) > 1e-300) {
      if (sum == 0 || !std::isfinite(sum)) {
        // No factor brings such values to the sum: report the interval
        // as failed instead of filling every state with inf or NaN.
        *failed = true;
      } else {
        // States 0.49 and 0.49 sum to 0.98; with NormalSum 1 both are scaled to 0.5.
        const double factor = NormalSum / sum;
        for (int32_t i = 0; i < n; ++i) result[i] *= factor;
      }
    }
  } else if (CalcTransient) {
    sumBase = 0;
    for (int32_t i = 0; i < n; ++i) sumBase += result[i];
  }
  if (CalcTransient) {
    // D0 and D1 take turns: DerivIndex names the one holding the previous interval's derivative,
    // and the other is overwritten. A largest change of 0.02 over a length of 0.1 gives Accel 0.2.
    TDoubleArray& fresh = DerivIndex == 0 ? D1 : D0;
    const TDoubleArray& old = DerivIndex == 0 ? D0 : D1;
    a.Multiply(fresh.Items, result);
    Speed = LargestAbs(fresh.Items, n);
    double change = 0;
    for (int32_t i = 0; i < n; ++i) change = std::max(change, std::fabs(fresh.Items[i] - old.Items[i]));
    Accel = change / length;
    DerivIndex ^= 1;
  }
  if (trackTubes && TransientEnd == HugeDouble) {
    const int32_t rings = std::min(RingBuffers.Count, n);
    for (int32_t i = 0; i < rings; ++i) {
      const double v = result[i];
      double relative = 0;
      if (UseStablePercent) {
        relative = std::fabs(PercentFraction * (StablePercentBase == 0 ? v : sumBase));
      }
      // The wider tube wins: 10 percent of a sum of 1 gives 0.1, which outweighs an AbsTube of
      // 1e-6.
      const double tolerance = UseStableAbs ? std::max(relative, AbsTube) : std::max(relative, 0.0);
      RingBuffers.Buffer(i)->Add(t1, v, tolerance);
    }
  }
  if (!CalcTransient) return result;
  const bool calm = Speed < SpeedThresh && Accel < AccelThresh;
  if (!calm) {
    // Movement after a found end opens a new transient from t0, and the ring buffers restart with
    // this interval's values.
    if (TransientEnd != HugeDouble) {
      TransientStart = t0;
      StartChanged = EndChanged1 = EndChanged2 = true;
      const int32_t rings = std::min(RingBuffers.Count, n);
      for (int32_t i = 0; i < rings; ++i) {
        TRingBuffer* ring = RingBuffers.Buffer(i);
        ring->Empty();
        ring->Add(t1, result[i], HugeDouble);
      }
    }
    TransientEnd = HugeDouble;
    // Calm has to be unbroken, so one restless interval starts the wait again.
    CalmStart = HugeDouble;
    return result;
  }
  if (TransientEnd != HugeDouble) return result;
  auto startIfUnset = [this] {
    if (TransientStart == HugeDouble) {
      TransientStart = 0;
      StartChanged = true;
    }
  };
  if (CalmStart == HugeDouble) {
    CalmStart = t1;
    if (noTube) {
      TransientEnd = t1;
      startIfUnset();
      EndChanged1 = EndChanged2 = true;
    }
    return result;
  }
  // If the first calm interval ended at 2.0 and CalmTime is 0.5, the end is settled by the first
  // calm interval ending at 2.5 or later.
  if (t1 - CalmStart < CalmTime) return result;
  startIfUnset();
  double end = TransientStart;
  for (int32_t i = 0; i < RingBuffers.Count; ++i) {
    const TRingBuffer* ring = RingBuffers.Buffer(i);
    // The slowest state decides: ring times 1.2 and 1.7 give 1.7, and the end never falls before
    // TransientStart.
    end = std::max(end, ring && ring->Count > 0 ? ring->TimeAt(0) : 0.0);
  }
  TransientEnd = end;
  EndChanged1 = EndChanged2 = true;
  return result;
}

}  // namespace stovik
