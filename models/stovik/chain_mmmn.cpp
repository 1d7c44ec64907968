/*
 * Drives a birth-death queue block whose inputs, matrices, probabilities and results all live in
 * one packed value area. Host calls enter through Chain_MMmN and are dispatched by mode to a
 * TChainMMmN object kept in the block's BlockData. While Reinit is set, Model reads the parameters
 * and publishes the starting state; the first TimeStep takes the request up, clears it and
 * integrates, and later steps rebuild the matrices when λ or μ has changed. ReadParams has to run
 * first, because it sets K, by which the arrays are sized and checked. Fault and the ParamError
 * flag together decide whether a step may run.
 */
#include "model_call_guard.h"
#include "chain_mmmn.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "ini_text_holder.h"
#include "matrix_size_limit.h"
#include "service_table.h"
#include "tri_diag_matrix.h"
#include "value_area.h"
#include "var_tables.h"

namespace stovik {

// The VARCHECK call compares the host's variable list with this text, and the chain_var offsets
// address the same layout. A change to one has to be matched in the other, or values are read from
// the wrong bytes.
const char* const kChainSignature = "{SSIIDDMDMDDDDLLMDMDHDDDMDDLLDDDDDLSDDDDLLDDMDMD";

int32_t ControlValueChangedFunctionId = 0;

namespace {

using namespace chain_var;

// Servers busy in state i.
double ChainBusyServers(int32_t i, int32_t m) { return static_cast<double>(std::min(i, m)); }

// HugeDouble is a marker for "no value" here, so it is compared exactly and not as a range.
bool ChainIsHuge(double value) { return value == HugeDouble; }

// Writes `values` into a matrix variable resized to rows × cols; a
// variable that cannot be resized is skipped.
void ChainSetMatrix(void* area, int32_t offset, int32_t rows, int32_t cols,
                    const double* values) {
  bool failed = false;
  double* data = VarArrayResizeData(AreaAt(area, offset), rows, cols, &failed);
  if (!data || failed) return;
  std::memcpy(data, values, sizeof(double) * static_cast<size_t>(rows * cols));
}

void ChainSetupDialogService(void* form, ZPX_FORMSERVFUNCDATA* data) {
  if (data && data->Event == 0) TNumIntState::EnableNumIntSetupControls(form);
}

const char* const kChainInvalidParamsText = "Недопустимые входные параметры в блоке M/M/m/N";

std::string ChainFullMatrixTooLargeText(int32_t k) {
  char text[512];
  std::snprintf(text, sizeof text,
                "Выходная матрица коэффициентов блока M/M/m/N (%d × %d) превышает допустимый "
                "размер переменной (%d МБ). Отключите формирование выходной матрицы "
                "коэффициентов в настройках блока или уменьшите N или m.",
                k, k, kVariableValueLimitMiB);
  return text;
}

std::string ChainStateCountTooLargeText() {
  char text[512];
  std::snprintf(text, sizeof text,
                "Число состояний блока M/M/m/N слишком велико: его матрицы превышают "
                "допустимый размер переменной (%d МБ). Уменьшите N или m.",
                kVariableValueLimitMiB);
  return text;
}

}  // namespace

// The finite test also turns away NaN. λ = 0 is accepted and gives a chain that only empties,
// while μ = 0 is refused.
bool ChainIntensitiesValid(double lambda, double mu) {
  return std::isfinite(lambda) && std::isfinite(mu) && lambda >= 0 && mu > 0;
}

// The negated comparison catches NaN as well as zero and negative rates, so the division never
// sees them. With l = 1.5 and lambdaEff = 3 the result is 0.5.
double MeanTimeInSystem(double l, double lambdaEff) {
  if (ChainIsHuge(lambdaEff) || !(lambdaEff >= 1e-300)) return HugeDouble;
  return l / lambdaEff;
}

// The function id is shared by all chain blocks and registered by the first one made. The
// threshold text is set in the initialiser list because UpdateTailThreshold parses it in the body.
TChainMMmN::TChainMMmN(ZPX_BLOCKDATA* block) : Block(block), TailThresholdS(StrNew("1e-9")) {
  if (ControlValueChangedFunctionId == 0)
    ControlValueChangedFunctionId = Svc.zpxRegisterFunctionA("Common.ControlValueChanged");
  UpdateTailThreshold();
  TimeLink = reinterpret_cast<ZPX_DYNVARLINK*>(Svc.zpxSubscribeToDynamicVarA(1, "DynTime", "D", 1));
}

TChainMMmN::~TChainMMmN() {
  if (TimeLink) Svc.zpxUnsubscribeFromDynamicVar(TimeLink);
  Calc.Destroy();
}

// Gives HugeDouble when the time variable is not linked or has no data yet; callers test for that
// value before using the time. The bytes are copied because the source is an untyped buffer.
double TChainMMmN::DynTime() const {
  if (!TimeLink || !TimeLink->Data) return HugeDouble;
  double t;
  std::memcpy(&t, TimeLink->Data, sizeof t);
  return t;
}

void* TChainMMmN::SetupBlock() const {
  return Svc.zpxFindDataSourceBlock(Block->Block, IndexSetupLink, nullptr);
}

// Parses the textual settings into the numbers used in calculation. It has to follow every change
// of those texts, which is why loading, the setup window and applied records all end with it.
void TChainMMmN::UpdateSettingNumbers() {
  Calc.UpdateNumbers();
  UpdateTailThreshold();
}

// A threshold written "nan" is the default one, as a threshold never set:
// the diagram's cut compares every probability with it.
void TChainMMmN::UpdateTailThreshold() {
  TailThreshold = 0;
  Svc.zpxAtoDA(TailThresholdS.Text(), &TailThreshold);
  if (std::isnan(TailThreshold)) TailThreshold = kDefaultTailThreshold;
}

void TChainMMmN::SetFault(TChainFault fault) {
  // A fault that holds replaces one that would go by itself.
  if (Fault == TChainFault::None || Fault == TChainFault::Intensities) {
    // A different fault is due its own message, while the same fault set again keeps its reported
    // state. If Parameters already holds, a later Intensities changes neither the fault nor the
    // message, but ParamError is still raised below.
    if (Fault != fault) FaultReported = false;
    Fault = fault;
  }
  AreaSetFlag(Area(), ParamError, true);
}

void TChainMMmN::ClearFault() {
  Fault = TChainFault::None;
  FaultReported = false;
  AreaSetFlag(Area(), ParamError, false);
}

void TChainMMmN::ReportFault() {
  if (FaultReported || Fault == TChainFault::None) return;
  FaultReported = true;
  std::string text = kChainInvalidParamsText;
  if (Fault == TChainFault::FullMatrixSize) text = ChainFullMatrixTooLargeText(K);
  if (Fault == TChainFault::StateCountSize) text = ChainStateCountTooLargeText();
  Svc.zpxMessageBoxA(text.c_str(), nullptr, 48);
}

// Without a pending Reinit nothing is read and the answer is just whether ParamError is clear.
// With one, the old fault is dropped, sizes are taken anew, the probabilities return to the empty
// system and the matrices are rebuilt. Reinit itself is left set; TimeStep clears it.
bool TChainMMmN::ReadParams() {
  void* area = Area();
  if (!AreaFlag(area, Reinit)) return !AreaFlag(area, ParamError);
  // The same fault found again is not told again.
  const TChainFault before = Fault;
  const bool reported = FaultReported;
  ClearFault();
  const int32_t n = AreaGet<int32_t>(area, chain_var::N);
  const int32_t m = AreaGet<int32_t>(area, chain_var::M);
  // The sum is formed in 64 bits so that large inputs cannot wrap before the size test: n = m =
  // 2000000000 gives 4000000001, beyond the 32-bit range.
  const int64_t states = int64_t{n} + m + 1;
  if (m <= 0 || n <= 0 ||
      !ChainIntensitiesValid(AreaGet<double>(area, Lambda), AreaGet<double>(area, Mu))) {
    SetFault(TChainFault::Parameters);
  } else if (!DoubleMatrixFits(states, 3)) {
    // Not even the tri-diagonal matrix fits: nothing of the chain is made.
    SetFault(TChainFault::StateCountSize);
  }
  if (Fault != TChainFault::None) {
    // With K = 0 the resize below asks for an empty P, and PublishOutputs and TimeStep stop at
    // their own checks. BuildMatrices will then try to set Parameters because K < 2, but SetFault
    // keeps the more precise fault found here.
    N = M = K = LastState = 0;
  } else {
    N = n;
    M = m;
    LastState = N + M;
    K = N + M + 1;
  }
  UpdateSettingNumbers();
  bool failed = false;
  double* p = VarArrayResizeData(AreaAt(area, P), 1, K, &failed);
  if (failed) {
    SetFault(TChainFault::Parameters);
  } else if (p && K > 0) {
    // The system starts empty.
    p[0] = 1;
    std::fill(p + 1, p + K, 0.0);
  }
  // The marks of the last build are voided, so a refused build cannot leave the old intensities
  // looking current to UpdateIntensities.
  AreaSet<double>(area, BuiltLambda, HugeDouble);
  AreaSet<double>(area, BuiltMu, HugeDouble);
  BuildMatrices();
  // ClearFault above also dropped the reported mark. It is put back when the same fault returns,
  // so repeated reads do not repeat the message.
  if (Fault != TChainFault::None && Fault == before) FaultReported = reported;
  return !AreaFlag(area, ParamError);
}

// Row i holds the coefficients of the rate of change of p[i]: λ from state i - 1, the outflow on
// the diagonal, and the service rate of state i + 1. With m = 2, λ = 3 and μ = 2, row 1 is 3, -5,
// 4. Each column sums to zero (column 1 is 2 - 5 + 3), which keeps the total probability constant.
void TChainMMmN::BuildMatrices() {
  void* area = Area();
  const double lambda = AreaGet<double>(area, Lambda);
  const double mu = AreaGet<double>(area, Mu);
  // No matrix is built of invalid intensities: the last valid one stays.
  if (!ChainIntensitiesValid(lambda, mu)) {
    SetFault(TChainFault::Intensities);
    return;
  }
  // Valid intensities lift only the fault they caused; a parameter or size fault stays until
  // ReadParams clears it.
  if (Fault == TChainFault::Intensities) ClearFault();
  AreaSet<double>(area, BuiltLambda, lambda);
  AreaSet<double>(area, BuiltMu, mu);
  AreaSetFlag(area, Rebuilt1, true);
  AreaSetFlag(area, Rebuilt2, true);
  bool failed = false;
  // An oversized full matrix is emptied and faulted, yet the code goes on to build the
  // three-column matrix, which has its own smaller size.
  if (MakeFullMatrix && !DoubleMatrixFits(K, K)) {
    SetFault(TChainFault::FullMatrixSize);
    VarArrayResizeData(AreaAt(area, FullMatrix), 0, 0, &failed);
  } else if (MakeFullMatrix) {
    double* full = VarArrayResizeData(AreaAt(area, FullMatrix), K, K, &failed);
    if (failed) {
      SetFault(TChainFault::Parameters);
    } else if (full) {
      for (int32_t i = 0; i < K; ++i) {
        double* row = full + static_cast<size_t>(i) * static_cast<size_t>(K);
        for (int32_t j = 0; j < K; ++j) {
          double value = 0;
          if (j == i) {
            // The last state has no λ in its outflow, since an arrival that finds the system full
            // is turned away.
            value = -ChainBusyServers(i, M) * mu - (i < LastState ? lambda : 0);
          } else if (j == i - 1) {
            value = lambda;
          } else if (j == i + 1) {
            value = ChainBusyServers(i + 1, M) * mu;
          }
          row[j] = value;
        }
      }
    }
  } else {
    VarArrayResizeData(AreaAt(area, FullMatrix), 0, 0, &failed);
  }
  // The flag may still be set from the full matrix, and that failure must not be taken for one of
  // this resize.
  failed = false;
  double* rows = VarArrayResizeData(AreaAt(area, TriMatrix), K, 3, &failed);
  if (failed || !rows || K < 2) {
    SetFault(TChainFault::Parameters);
    return;
  }
  // Each row stores the cell left of the diagonal, the diagonal and the cell right of it, at 3i,
  // 3i + 1 and 3i + 2. State 0 has no left neighbour, hence the zero, and one customer keeps one
  // server busy, so the right cell is plain μ.
  rows[0] = 0;
  rows[1] = -lambda;
  rows[2] = mu;
  for (int32_t i = 1; i < LastState; ++i) {
    rows[3 * i] = lambda;
    rows[3 * i + 1] = -ChainBusyServers(i, M) * mu - lambda;
    rows[3 * i + 2] = ChainBusyServers(i + 1, M) * mu;
  }
  rows[3 * LastState] = lambda;
  rows[3 * LastState + 1] = -ChainBusyServers(LastState, M) * mu;
}

bool TChainMMmN::UpdateIntensities(double t) {
  void* area = Area();
  // An Intensities fault is let through because BuildMatrices is what can clear it; other faults
  // need the parameters read again.
  if (AreaFlag(area, ParamError) && Fault != TChainFault::Intensities) return false;
  // The values are compared exactly, so the smallest change rebuilds. Fault must be None too: if λ
  // turned invalid and then returned to the value last built, the comparison alone would match and
  // the fault would never be lifted.
  if (Fault == TChainFault::None &&
      AreaGet<double>(area, BuiltLambda) == AreaGet<double>(area, Lambda) &&
      AreaGet<double>(area, BuiltMu) == AreaGet<double>(area, Mu)) {
    AreaSetFlag(area, Rebuilt1, false);
    AreaSetFlag(area, Rebuilt2, false);
    return true;
  }
  BuildMatrices();
  if (Fault != TChainFault::None) return false;
  // Model passes HugeDouble because it has no step time, and the transient marks are then left as
  // they are.
  if (Calc.CalcTransient && !ChainIsHuge(t)) {
    // The detection starts again from the moment of the change.
    Calc.TransientStart = t;
    Calc.TransientEnd = HugeDouble;
  }
  return true;
}

void TChainMMmN::PublishOutputs(double t) {
  void* area = Area();
  int32_t count = 0;
  const double* p = VarArrayData(AreaAt(area, P), &count);
  // The stored vector must have exactly K entries. This also ends the call when a parameter fault
  // has set K to 0.
  if (!p || count != K || K < 1) return;
  // Poisson arrivals see the chain's own state probabilities, so the probability of the full state
  // is the share of arrivals lost.
  const double q = p[K - 1];
  AreaSet<double>(area, Blocking, q);
  // Trailing probabilities at or below the threshold leave the diagram,
  // which keeps at least p0 and p1.
  int32_t k = K - 1;
  // Only the tail is cut; a small value with a larger one after it stays. For p = 0.9, 0.1, 1e-10,
  // 1e-12 and a threshold of 1e-9, k falls from 3 to 1 and two values are shown. A NaN compares
  // false and ends the cut.
  if (k > 1) {
    while (k > 1 && std::islessequal(p[k], TailThreshold)) --k;
  }
  ChainSetMatrix(area, Diagram, 1, k + 1, p);
  long double sum = 0;
  for (int32_t i = 1; i < K; ++i) sum += static_cast<long double>(i) * p[i];
  const double l = static_cast<double>(sum);
  const double lambda = AreaGet<double>(area, Lambda);
  AreaSet<double>(area, chain_var::L, l);
  // With λ = 4 and q = 0.25, three customers per unit of time are admitted; at l = 1.5 the mean
  // time in the system is 0.5.
  const double lambdaEff = (1 - q) * lambda;
  AreaSet<double>(area, LambdaEff, lambdaEff);
  // Little's law over the customers the system admits: arrivals that find
  // it full are lost, so the rate that fills it is λeff, not λ.
  const double w = ChainIsHuge(lambda) ? HugeDouble : MeanTimeInSystem(l, lambdaEff);
  AreaSet<double>(area, W, w);
  const double summary[6] = {t, p[0], q, l, lambdaEff, w};
  ChainSetMatrix(area, Summary, 1, 6, summary);
  // Takes the first three entries of summary, namely t, p[0] and q, so the order of that array
  // matters here as well.
  ChainSetMatrix(area, TimeP0Blocking, 1, 3, summary);
  const double timeLambdaEff[2] = {t, lambdaEff};
  ChainSetMatrix(area, TimeLambdaEff, 1, 2, timeLambdaEff);
  AreaSet<double>(area, UsedStep, Calc.UsedStep);
  if (Calc.CalcTransient) {
    AreaSet<double>(area, Speed, Calc.Speed);
    AreaSet<double>(area, Accel, Calc.Accel);
    AreaSet<double>(area, TransientStart, Calc.TransientStart);
    AreaSet<double>(area, TransientEnd, Calc.TransientEnd);
    if (!ChainIsHuge(Calc.TransientEnd)) {
      AreaSet<double>(area, TransientDuration, Calc.TransientEnd - Calc.TransientStart);
      // The signal marks the one step at which the end is first found.
      AreaSetFlag(area, TransientEndReached, !AreaFlag(area, TransientEnded));
      // The values at the end are stored once, when TransientEnded is still false. The flag is
      // raised after this test and after the signal above, since both read its old state.
      if (!AreaFlag(area, TransientEnded)) {
        AreaSet<double>(area, LAtEnd, l);
        AreaSet<double>(area, LambdaEffAtEnd, lambdaEff);
        AreaSet<double>(area, WAtEnd, w);
        AreaSet<double>(area, BlockingAtEnd, q);
      }
      AreaSetFlag(area, TransientEnded, true);
      // Leaves before the two resets at the bottom, which are for a transient that has not ended
      // or is not calculated.
      return;
    }
    AreaSet<double>(area, TransientDuration, HugeDouble);
  } else {
    for (int32_t offset : {Speed, Accel, TransientStart, TransientEnd, TransientDuration})
      AreaSet<double>(area, offset, HugeDouble);
  }
  AreaSetFlag(area, TransientEnded, false);
  AreaSetFlag(area, TransientEndReached, false);
}

// Runs only while Reinit is set and does not clear it, so until a step takes the request up every
// model call starts again from the empty system.
void TChainMMmN::Model() {
  void* area = Area();
  if (!AreaFlag(area, Reinit)) return;
  if (!ReadParams()) return;
  bool failed = false;
  double* p = VarArrayResizeData(AreaAt(area, P), 1, K, &failed);
  UpdateSettingNumbers();
  Calc.Prepare(K, p);
  // ReadParams has just built the matrices from these same values, so normally this finds no
  // change and lowers the two Rebuilt flags.
  UpdateIntensities(HugeDouble);
  PublishOutputs(0);
  AreaSetFlag(area, Ready, true);
}

// Settings from a linked setup block replace the block's own before the integrator is ensured. The
// record carries its size in, and is used only if the call answers non-zero and the size is still
// at least the full one.
void TChainMMmN::StartCalc() {
  if (void* setup = SetupBlock()) {
    TNumIntSetupRecord record;
    std::memset(&record, 0, sizeof record);
    record.Size = static_cast<int32_t>(sizeof record);
    if (Svc.zpxCallBlockFunction(setup, GetNumIntSetupFunctionId, &record) != 0 &&
        record.Size >= static_cast<int32_t>(sizeof record)) {
      Calc.ApplySetupRecord(&record);
      UpdateSettingNumbers();
    }
  }
  Calc.EnsureIntegrator();
}

// Advances the probabilities from LastTime to the present model time. A false result makes
// DynVarChange stop the calculation; a repeated notification for the same time counts as success
// and changes nothing.
bool TChainMMmN::TimeStep() {
  void* area = Area();
  if (!TimeLink || !TimeLink->Data) return false;
  if (AreaFlag(area, ParamError) && Fault != TChainFault::Intensities) {
    // A fault found outside a step (a model call, the setup window) is
    // told at the first step it stops.
    ReportFault();
    return false;
  }
  Calc.EnsureIntegrator();
  const double t = DynTime();
  const double t0 = AreaGet<double>(area, LastTime);
  if (t == t0) return true;
  // Time that runs backwards cannot be integrated and fails the step before LastTime is touched.
  if (t - t0 < 1e-300) return false;
  AreaSet<double>(area, LastTime, t);
  if (AreaFlag(area, Reinit)) {
    // The step takes the re-initialisation up: the parameters are read
    // while it is still asked for, then it is cleared.
    const bool valid = ReadParams();
    AreaSetFlag(area, Reinit, false);
    if (!valid) {
      ReportFault();
      return false;
    }
    bool failed = false;
    double* p = VarArrayResizeData(AreaAt(area, P), 1, K, &failed);
    UpdateSettingNumbers();
    Calc.Prepare(K, p);
    BuildMatrices();
  } else if (!UpdateIntensities(t)) {
    // The probabilities stay at the last good time: once the intensities
    // are valid again the next step integrates from there.
    AreaSet<double>(area, LastTime, t0);
    ReportFault();
    return false;
  }
  int32_t count = 0, rows = 0, cols = 0;
  double* p = VarArrayData(AreaAt(area, P), &count);
  const double* tri = VarArrayDims(AreaAt(area, TriMatrix), &rows, &cols);
  // The integrator gets raw pointers together with K, so the shapes are checked against K first; a
  // mismatch would mean reading outside the arrays.
  if (!p || count != K || !tri || rows != K || cols != 3) return false;
  // The integration uses the three-column matrix alone; this check concerns the full matrix as an
  // output, which must match the chain when it is asked for.
  if (MakeFullMatrix) {
    VarArrayDims(AreaAt(area, FullMatrix), &rows, &cols);
    if (rows != K || cols != K) return false;
  }
  bool warning = false;
  const double* result = Calc.Advance(t0, t, p, TZPXTriDiagSquareMatrix(K, tri), &warning);
  if (!result) {
    Svc.zpxStopCalc();
    Svc.zpxMessageBoxA("Внутренняя ошибка Calc.TimeStep", nullptr, 48);
    return false;
  }
  // Warning tells of this step alone, while WarningLatched keeps the fact after later steps
  // succeed.
  AreaSetFlag(area, Warning, warning);
  if (warning) AreaSetFlag(area, WarningLatched, true);
  // The result is owned by Calc and is copied back into P, the starting point of the next step.
  // memmove also allows for the two overlapping.
  std::memmove(p, result, sizeof(double) * static_cast<size_t>(K));
  PublishOutputs(t);
  AreaSetFlag(area, Ready, true);
  return true;
}

void TChainMMmN::DynVarChange(void* link) {
  if (link && link == TimeLink && Svc.zpxCalcProcessIsRunning() && !TimeStep()) Svc.zpxStopCalc();
}

int32_t TChainMMmN::FunctionCall(const ZPX_FUNCTIONCALLDATA* call) {
  if (!call) return 0;
  // An id is 0 until registered, so the second test keeps a call with function 0 from matching it.
  if (call->Function == ControlValueChangedFunctionId && ControlValueChangedFunctionId != 0) {
    // The connected blocks notified below may call back into this one; Busy ends such a loop at
    // once.
    if (Busy) return 0;
    if (AreaFlag(Area(), Reinit)) {
      ReadParams();
    } else {
      const double t = DynTime();
      // With no model time known, 0 is passed and not HugeDouble, so a change of intensities does
      // restart the transient detection, from time zero.
      UpdateIntensities(ChainIsHuge(t) ? 0 : t);
    }
    // Outside a running calculation no time step will pass the change on, so the outputs are
    // activated and the connected blocks told from here.
    if (!Svc.zpxCalcProcessIsRunning()) {
      Busy = true;
      AreaSetFlag(Area(), Ready, true);
      Svc.zpxActivateOutputConnections(nullptr, 1);
      for (int32_t variable : {IndexP, IndexSummary, IndexFullMatrix, IndexTriMatrix, IndexDiagram})
        Svc.zpxCallConnectedBlocksFunction(Block->Block, variable, 4, ControlValueChangedFunctionId,
                                           nullptr);
      Busy = false;
    }
    return 0;
  }
  if (call->Function == ApplyNumIntSetupFunctionId && ApplyNumIntSetupFunctionId != 0) {
    int32_t size = 0;
    if (call->Data) std::memcpy(&size, call->Data, sizeof size);
    // The record begins with its size as a 32-bit integer. A shorter record is not applied, though
    // the call still answers 1.
    if (call->Data && size > 167) Calc.ApplySetupRecord(call->Data);
    UpdateSettingNumbers();
    return 1;
  }
  return 0;
}

// Shows the settings window and takes the values over if it is confirmed. When an external setup
// block is linked, the integration controls are replaced by a note, so they are not read back
// either. The form is deleted on each path, including when an exception passes through.
bool TChainMMmN::Setup() {
  void* setup = SetupBlock();
  void* form = Svc.zpxFORMCreateA(1, -1, -1, "Цепочка СМО M/M/m/N");
  if (!form) return false;
  bool confirmed = false;
  try {
    int32_t tab = 1;
    Svc.zpxFORMAddTabA(form, tab, "Общие");
    Svc.zpxFORMAddEditA(form, tab, 1, 3, "Формировать выходную матрицу коэффициентов", 0);
    Svc.zpxSetObjectInt(form, 1, 0, MakeFullMatrix ? 1 : 0);
    Svc.zpxFORMAddEditA(form, tab, 2, setup ? 0x100 : 0,
                        "Отсечение \"хвостов\" распределения вероятностей на диаграмме:", 80);
    Svc.zpxSetObjectStrA(form, 2, 0, TailThresholdS.Text());
    if (setup) {
      Svc.zpxFORMAddEditA(form, tab, 200, 0x1004, "Настройки расчета определяются внешним блоком",
                          0);
    } else {
      Calc.AddNumIntSetupControls(form, &tab, false, "Интегрирование", "Переходный процесс");
    }
    confirmed = Svc.zpxFORMShowModalServ(form, ChainSetupDialogService) != 0;
    if (confirmed) {
      MakeFullMatrix = Svc.zpxGetObjectInt(form, 1, 0) != 0;
      TailThresholdS.Adopt(StrNew(Svc.zpxGetObjectStrA(form, 2, 0)));
      // Makes a changed full-matrix choice take effect at once: the matrix is filled at K × K or
      // emptied.
      BuildMatrices();
      if (!setup) Calc.ReadNumIntSetupControls(form);
      UpdateSettingNumbers();
    }
  } catch (...) {
    Svc.zpxDeleteObject(form);
    throw;
  }
  Svc.zpxDeleteObject(form);
  return confirmed;
}

void TChainMMmN::SaveText() {
  TIniTextHolder holder;
  if (!holder) return;
  Svc.zpxSetObjectStrA(holder.Get(), 5, 0, "Main");
  Svc.zpxINIWriteIntA(holder.Get(), "MakeAMatr", MakeFullMatrix ? 1 : 0);
  // Without a setup block the integration settings go to "Main_Calc".
  if (!SetupBlock()) Calc.WriteSettings(holder.Get(), "Main");
  holder.Commit();
}

void TChainMMmN::LoadText(const char* text) {
  if (TIniTextHolder holder(text); holder) {
    // The present value serves as the default, so a text without this key leaves the choice
    // unchanged.
    if (Svc.zpxINIOpenSectionA(holder.Get(), "Main"))
      MakeFullMatrix = Svc.zpxINIReadIntA(holder.Get(), "MakeAMatr", MakeFullMatrix ? 1 : 0) != 0;
    Calc.ReadSettings(holder.Get(), "Main");
  }
  // Runs even when the text could not be opened, so the numbers match whatever setting texts are
  // in force.
  UpdateSettingNumbers();
}

}  // namespace stovik

using stovik::TChainMMmN;

namespace {

int32_t Chain_MMmNCall(int32_t mode, ZPX_BLOCKDATA* data, void* extra) {
  if (!stovik::ModelCallsAllowed() || !data) return 0;
  auto* chain = static_cast<TChainMMmN*>(data->BlockData);
  // A repeated INIT keeps the existing object and its state.
  if (mode == ZPX_BFM_INIT) {
    if (!chain) data->BlockData = new TChainMMmN(data);
    return 0;
  }
  // Answered before the object test below because it needs no object: 0 accepts the variable list,
  // 2 refuses it. Only the length of the block's own signature is compared, so extra variables
  // after it are accepted.
  if (mode == ZPX_BFM_VARCHECK) {
    const char* own = stovik::kChainSignature;
    return stovik::StrStartsWith(static_cast<const char*>(extra), own,
                                 static_cast<int>(std::strlen(own)))
               ? 0
               : 2;
  }
  if (!chain) return 0;
  switch (mode) {
    case ZPX_BFM_CLEANUP:
      delete chain;
      // With the pointer cleared, later calls fall out at the null test and a new INIT can create
      // a fresh object.
      data->BlockData = nullptr;
      return 0;
    case ZPX_BFM_MODEL: chain->Model(); return 0;
    case ZPX_BFM_SETUP: return chain->Setup() ? 1 : 0;
    case ZPX_BFM_STARTCALC: chain->StartCalc(); return 0;
    case ZPX_BFM_FUNCTIONCALL:
      return chain->FunctionCall(static_cast<const ZPX_FUNCTIONCALLDATA*>(extra));
    case ZPX_BFM_DYNVARCHANGE: chain->DynVarChange(extra); return 0;
    case ZPX_BFM_LOADTXT: chain->LoadText(static_cast<const char*>(extra)); return 0;
    case ZPX_BFM_SAVETXT: chain->SaveText(); return 0;
    default: return 0;
  }
}

}  // namespace

int32_t Chain_MMmN(int32_t mode, ZPX_BLOCKDATA* data, void* extra) {
  return stovik::GuardedModelCall<Chain_MMmNCall>(mode, data, extra);
}
