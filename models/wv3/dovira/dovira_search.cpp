/*
 * Runs the search as a state machine: Start checks the parameters, sizes the tables and sends the
 * first point, and each Step then does one piece of work for the present Stage. Points go out in
 * O_.P and the criterion comes back in O_.Crit, used once WaitCriterion finds it settled. The
 * current point is the set of GridIndex values in Work_, so a value must be recorded before
 * NextPoint moves them. A deep search alternates SubStage 10 (fill ValueTable_) and 20 (scan it
 * for maxima) per chunk. OutOfMemory and InternalError empty Work_ and set Stage to 0, so callers
 * must return at once.
 */
#include "dovira/dovira_search.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <string>

namespace wv3 {

// The settings, ports and host are held by reference and must outlive the search. BestValue is set
// from the argument, not from Missing_, because it is declared earlier and so is initialised
// before Missing_ has a value.
TDovIraSearch::TDovIraSearch(const TDovIraSettings& settings, TDovIraPorts& ports,
                             TDovIraHost& host, double missing)
    : BestValue(missing), S_(settings), O_(ports), Host_(host), Missing_(missing) {
  SurfaceSentTick_ = host.TickMs();
}

// Empties Work_, so N() is 0 afterwards: anything still needed from the parameters or Found_ has
// to be copied out first. Outputs and Stage are left as they are.
void TDovIraSearch::Reset() {
  for (int32_t i = 0; i < Work_.Count(); ++i) {
    TDovIraDataParameter& p = Work_[i];
    p.Values.clear();
    p.ChunkFirst.clear();
    p.ChunkLast.clear();
    p.ExtraValues.clear();
  }
  Work_.Clear();
  ValueTable_.clear();
  // clear() alone keeps the capacity, and this table can take up the whole chunk memory allowance.
  ValueTable_.shrink_to_fit();
  Candidates_.Clear();
  Found_.Clear();
  TrialPending_ = false;
}

// Leaves MaxSoFar and Surface alone; Start sizes those two itself.
void TDovIraSearch::ClearOutputs() {
  O_.P.Assign(0, 0, 0);
  O_.Max.Assign(0, 0, 0);
  O_.Arg1Max.Assign(0, 0, 0);
  O_.Arg2Max.Assign(0, 0, 0);
  O_.ArgArg.clear();
  O_.ArgArgChanged = true;
  O_.Arg1Index = O_.Arg2Index = -1;
  O_.Progress = 0;
}

// Frees the grids and tables before building the message, since the string needs memory too. The
// code only goes into the text, to tell apart the places that ran out.
void TDovIraSearch::OutOfMemory(int32_t code) {
  Host_.StopCalc();
  Reset();
  ClearOutputs();
  Stage = 0;
  const std::string text = "Out of memory in DovIra model (" + std::to_string(code) + ")";
  Host_.ShowError(text.c_str());
}

void TDovIraSearch::InternalError(const char* text, const char* key) {
  Host_.StopCalc();
  Reset();
  ClearOutputs();
  Stage = 0;
  if (key) Host_.ShowKeyedError(key, text);
  else Host_.ShowError(text);
}

// Ends with an error result instead of a fatal message: the calculation goes on and the scheme
// sees a finished search with one row of missing values. The count is read before Reset, which
// would make it 0. With no parameters at all the result is a 1 by 1 table.
void TDovIraSearch::FailNoParams() {
  const int32_t n = Work_.Count();
  Reset();
  try {
    O_.Max.Assign(1, n + 1, Missing_);
  } catch (const std::bad_alloc&) {
    OutOfMemory(10);
    return;
  }
  O_.Finished = O_.Ready = O_.MaxReady = O_.Error = true;
  Stage = 0;
}

bool TDovIraSearch::Start(const TDovIraDataParameters& params) {
  Stage = 1;
  SubStage = 10;
  O_.Stage = 1;
  O_.SubStage = 10;
  SchemeBlockCount = Host_.CountSchemeBlocks();
  CritWaiting = false;
  BestValue = Missing_;
  O_.Error = O_.Complete = O_.Go = O_.Finished = O_.MaxReady = O_.SurfaceReady = false;
  ArgCount_ = 0;
  Arg1_ = Arg2_ = -1;
  SweepDone = RefineDone = RecalcDone = 0;
  SweepTotal = RefineTotal = RecalcTotal = 1;
  Evaluations = 0;
  O_.Progress = 0;
  Reset();
  ClearOutputs();
  Deep_ = S_.DeepSearch;
  // The recalculation improves the 1D and 2D tables, so it is switched off when neither is wanted;
  // UpdateProgress then weighs two parts instead of three.
  RecalcOn_ = S_.RecalcFunc && (S_.Func1d || S_.Func2d);

  // The working parameters.
  bool error = params.Count() == 0;
  for (int32_t i = 0; i < params.Count(); ++i) {
    TDovIraDataParameter& p = Work_.Add();
    p.min = params[i].min;
    p.max = params[i].max;
    // A missing first step becomes 1, and a missing last step becomes the first step.
    p.startstep = Valid(params[i].startstep) ? params[i].startstep : 1;
    p.endtstep = Valid(params[i].endtstep) ? params[i].endtstep : p.startstep;
    p.arg = params[i].arg;
    // A missing minimum is an error, while a missing maximum is accepted; the order of the two is
    // tested only when both can be compared.
    if (!Valid(p.min) || (Valid(p.max) && p.max < p.min)) error = true;
  }
  if (error) {
    FailNoParams();
    return false;
  }
  const int32_t n = N();
  // Grids and table arguments. `cells` counts what the search holds, so that
  // grids and tables each within the limit cannot add up beyond it.
  int64_t cells = 0;
  try {
    for (int32_t i = 0; i < n; ++i) {
      const TDovIraDataParameter& p = Work_[i];
      cells += std::max<int64_t>(DovIraGridPointCount(p.min, p.max, p.startstep, Missing_), 1);
    }
    // Tested on the predicted counts, before a grid is built, so a tiny step cannot start a huge
    // allocation. Throwing bad_alloc leads to the same message as an allocation that really fails.
    if (cells > static_cast<int64_t>(kMaxDovIraCells)) throw std::bad_alloc();
    for (int32_t i = 0; i < n; ++i) {
      TDovIraDataParameter& p = Work_[i];
      p.Values = DovIraBuildGrid(p.min, p.max, p.startstep, Missing_);
      p.ValueCount = static_cast<int32_t>(p.Values.size());
      p.ChunkLen = p.ValueCount;
      p.GridIndex = p.Chunk = 0;
      p.BestArg = Missing_;
      p.FirstNew = p.ValueCount;
      // The first two parameters marked as arguments become Arg1_ and Arg2_, in list order;
      // further marks have no effect.
      if (p.arg && ArgCount_ < 2) {
        (ArgCount_ == 0 ? Arg1_ : Arg2_) = i;
        ++ArgCount_;
      }
    }
  } catch (const std::bad_alloc&) {
    Host_.StopCalc();
    Reset();
    Stage = 0;
    Host_.ShowKeyedError("SemiAutoStepsTooSmallForMemory",
                         "Выбраны слишком маленькие шаги по одной или нескольким переменным, не "
                         "хватает памяти для размещения данных");
    return false;
  }
  // The value table within the memory allowed.
  const double chunkMb = S_.ChunkMb < 1 ? 1 : S_.ChunkMb;
  // Halves the longest chunk, rounding up, until a table of 8-byte values fits. With 1 MB and two
  // grids of 1000 points, 8,000,000 bytes are too many; the lengths go 500 by 1000, 500 by 500,
  // then 250 by 500, which takes 1,000,000 bytes and fits. Ties go to the lower index. Once the
  // longest chunk is down to 2 points the search gives up.
  if (Deep_) {
    const double limit = chunkMb * 1024 * 1024;
    for (;;) {
      double bytes = 8;
      for (int32_t i = 0; i < n; ++i) bytes *= Work_[i].ChunkLen;
      if (bytes <= limit) break;
      int32_t widest = 0;
      for (int32_t i = 1; i < n; ++i)
        if (Work_[i].ChunkLen > Work_[widest].ChunkLen) widest = i;
      if (Work_[widest].ChunkLen <= 2) {
        OutOfMemory(2);
        return false;
      }
      Work_[widest].ChunkLen = (Work_[widest].ChunkLen + 1) / 2;
    }
  }
  double total = 1;
  for (int32_t i = 0; i < n; ++i) {
    TDovIraDataParameter& p = Work_[i];
    if (!DovIraSplitChunks(p.ValueCount, p.ChunkLen, &p.ChunkFirst, &p.ChunkLast)) {
      OutOfMemory(3);
      return false;
    }
    p.ChunkCount = static_cast<int32_t>(p.ChunkFirst.size());
    double points = 0;
    // Summed over the chunks because the sweep walks each chunk in full, so a point held by two
    // chunks is evaluated and counted twice.
    for (int32_t k = 0; k < p.ChunkCount; ++k) points += p.ChunkLast[k] - p.ChunkFirst[k] + 1;
    total *= points;
  }
  // In a deep search each point counts once when its value arrives and once when FindLocalMaxima
  // looks at it.
  SweepTotal = Deep_ ? 2 * total : total;
  {
    // Row-major strides, the last parameter having stride 1. Chunk lengths 4, 5 and 3 give strides
    // 15, 3 and 1 and a table of 60 cells. Without a deep search there is no value table, so an
    // oversized product just restarts at 1 and cannot overflow.
    int64_t stride = 1;
    for (int32_t i = n - 1; i >= 0; --i) {
      Work_[i].Stride = static_cast<int32_t>(stride);
      stride *= Work_[i].ChunkLen;
      if (stride > static_cast<int64_t>(kMaxDovIraCells)) {
        if (Deep_) {
          OutOfMemory(4);
          return false;
        }
        stride = 1;
      }
    }
    if (Deep_) {
      cells += stride;
      try {
        ValueTable_.assign(static_cast<size_t>(stride), Missing_);
      } catch (const std::bad_alloc&) {
        OutOfMemory(4);
        return false;
      }
    }
  }
  // Outputs.
  try {
    // Grids, value table and outputs are weighed together before the outputs are allocated, so
    // OutputCells must agree with what is sized below.
    if (cells + OutputCells() > static_cast<int64_t>(kMaxDovIraCells)) throw std::bad_alloc();
    O_.P.Assign(1, n, Missing_);
    O_.MaxSoFar.Assign(1, n + 1, Missing_);
    O_.Arg1Index = Arg1_;
    O_.Arg2Index = Arg2_;
    auto fill1d = [&](TDovIraMatrix& m, int32_t arg) {
      const TDovIraDataParameter& a = Work_[arg];
      m.Assign(a.ValueCount, n + 1, Missing_);
      for (int32_t r = 0; r < a.ValueCount; ++r) m.At(r, arg) = a.Values[r];
    };
    if (S_.Func1d && Arg1_ >= 0) fill1d(O_.Arg1Max, Arg1_);
    if (S_.Func1d && Arg2_ >= 0) fill1d(O_.Arg2Max, Arg2_);
    if (S_.Func2d && ArgCount_ == 2) {
      const TDovIraDataParameter& a1 = Work_[Arg1_];
      const TDovIraDataParameter& a2 = Work_[Arg2_];
      // One table per parameter plus the criterion at index n. The entries of the two arguments
      // stay empty, as their values are the axes: row 0 holds those of Arg2_ and column 0 those of
      // Arg1_, which is why data cells are shifted by one.
      O_.ArgArg.assign(static_cast<size_t>(n + 1), TDovIraMatrix());
      for (int32_t j = 0; j <= n; ++j) {
        if (j == Arg1_ || j == Arg2_) continue;
        TDovIraMatrix& t = O_.ArgArg[j];
        t.Assign(a1.ValueCount + 1, a2.ValueCount + 1, Missing_);
        for (int32_t c = 0; c < a2.ValueCount; ++c) t.At(0, c + 1) = a2.Values[c];
        for (int32_t r = 0; r < a1.ValueCount; ++r) t.At(r + 1, 0) = a1.Values[r];
      }
      O_.ArgArgChanged = true;
    }
    SurfaceOn_ = SurfaceConnected && ArgCount_ == 2;
    O_.Surface.Assign(0, 0, 0);
    SurfacePrepared_ = SurfaceFilled_ = false;
  } catch (const std::bad_alloc&) {
    Reset();
    ClearOutputs();
    OutOfMemory(1);
    return false;
  }
  SendGridPoint();
  O_.SurfaceReady = true;
  SurfaceSentTick_ = Host_.TickMs();
  // Seconds to milliseconds, a negative setting counting as 0: 0.5 becomes 500.
  SurfaceInterval_ = static_cast<uint32_t>(std::max(0.0, S_.SurfaceSendTime) * 1000);
  return true;
}

// Must follow the allocations in Start and PrepareSurface. With three parameters, arguments of 10
// and 20 values and every output on: 7 for P and MaxSoFar, 40 and 80 for the 1D tables, a plane of
// 11 * 21 = 231 taken twice for the 2D tables and once for the surface, 820 in all.
int64_t TDovIraSearch::OutputCells() const {
  const int64_t n = N();
  int64_t cells = n + (n + 1);  // P and MaxSoFar
  if (S_.Func1d && Arg1_ >= 0) cells += Work_[Arg1_].ValueCount * (n + 1);
  if (S_.Func1d && Arg2_ >= 0) cells += Work_[Arg2_].ValueCount * (n + 1);
  if (ArgCount_ == 2) {
    const int64_t plane =
        (static_cast<int64_t>(Work_[Arg1_].ValueCount) + 1) * (Work_[Arg2_].ValueCount + 1);
    if (S_.Func2d) cells += (n - 1) * plane;  // every parameter but the two arguments, and Crit
    if (SurfaceConnected) cells += plane;     // sized at the first point
  }
  return cells;
}

void TDovIraSearch::SendGridPoint() {
  for (int32_t i = 0; i < N(); ++i) {
    const TDovIraDataParameter& p = Work_[i];
    if (i < O_.P.Cols) O_.P.Cells[i] = p.Values[p.GridIndex];
  }
  O_.P.Changed = true;
  // Drops a ready mark left from the previous point, so that WaitCriterion waits for one that
  // belongs to this point.
  O_.CritReady = false;
  ++Evaluations;
}

// Sends either the trial coordinates, which need not lie on the grid, or the current grid point.
// On false the search has already been stopped and Work_ is empty.
bool TDovIraSearch::SendP(bool fromTrials) {
  if (O_.P.Rows * O_.P.Cols != N()) {
    InternalError("DovIra internal error - bad params array");
    return false;
  }
  for (int32_t i = 0; i < N(); ++i) {
    const TDovIraDataParameter& p = Work_[i];
    O_.P.Cells[i] = fromTrials ? p.Trial : p.Values[p.GridIndex];
  }
  O_.P.Changed = true;
  ++Evaluations;
  return true;
}

// Returns true once per point, when the criterion has kept its value for `count` calls after being
// reported ready. Until then it returns false, and the caller must leave the current point
// unmoved. The automatic count grows with the number of blocks in the scheme.
bool TDovIraSearch::WaitCriterion() {
  const int32_t count = S_.CritReadyAuto ? SchemeBlockCount + 5 : S_.CritReadyCycles;
  if (!CritWaiting) {
    if (!O_.CritReady) return false;
    O_.CritReady = false;
    CritWait_ = count;
    CritWaiting = true;
    CritLast_ = O_.Crit;
    O_.CritChg = false;
    O_.Start_ = true;
    return false;
  }
  // A change restarts the count. NaN differs from itself, so without the second test a criterion
  // that stays NaN would restart it forever.
  if (O_.Crit != CritLast_ && !(std::isnan(O_.Crit) && std::isnan(CritLast_))) {
    CritWait_ = count;
    CritLast_ = O_.Crit;
    O_.CritChg = false;
    O_.Start_ = true;
    return false;
  }
  // With a count of 3 the calls after the ready one bring it to 2, 1 and 0, and the third accepts
  // the value. A count of 0 or 1 accepts on the first unchanged call.
  if (--CritWait_ < 1) {
    CritWaiting = false;
    return true;
  }
  O_.Start_ = true;
  return false;
}

void TDovIraSearch::UpdateBest(bool fromTrials, double v) {
  // Only a strictly greater value replaces the best, so among equal values the first found stays.
  if (Valid(BestValue) && !(BestValue < v)) return;
  const int32_t n = N();
  for (int32_t i = 0; i < n; ++i) {
    TDovIraDataParameter& p = Work_[i];
    p.BestArg = fromTrials ? p.Trial : p.Values[p.GridIndex];
  }
  BestValue = v;
  if (O_.MaxSoFar.Cols != n + 1 || O_.MaxSoFar.Rows != 1) O_.MaxSoFar.Assign(1, n + 1, Missing_);
  for (int32_t i = 0; i < n; ++i) O_.MaxSoFar.Cells[i] = Work_[i].BestArg;
  O_.MaxSoFar.Cells[n] = v;
  O_.MaxSoFar.Changed = true;
}

// Records the value in the tables at the current grid point. A missing value is no failure and
// returns true; false means the search was stopped and the caller must not go on.
bool TDovIraSearch::TakeValue(double v) {
  if (!Valid(v)) return true;
  UpdateBest(false, v);
  const int32_t n = N();
  if (S_.Func2d && ArgCount_ == 2 && static_cast<int32_t>(O_.ArgArg.size()) == n + 1) {
    const TDovIraDataParameter& a1 = Work_[Arg1_];
    const TDovIraDataParameter& a2 = Work_[Arg2_];
    TDovIraMatrix& crit = O_.ArgArg[n];
    const int32_t r = a1.GridIndex + 1, c = a2.GridIndex + 1;
    if (!crit.Has(r, c)) {
      InternalError("Ошибка индексирования двумерных таблиц", "DovIraBad2DTablesIndex");
      return false;
    }
    // Each cell keeps the best criterion over all the other parameters, and the tables of those
    // parameters take the values that gave it. They are written together, so a cell at the same
    // row and column describes one point in every table.
    if (!Valid(crit.At(r, c)) || crit.At(r, c) < v) {
      crit.At(r, c) = v;
      for (int32_t j = 0; j < n; ++j) {
        if (j == Arg1_ || j == Arg2_) continue;
        TDovIraMatrix& t = O_.ArgArg[j];
        if (t.Has(r, c)) t.At(r, c) = Work_[j].Values[Work_[j].GridIndex];
      }
      O_.ArgArgChanged = true;
    }
  }
  if (S_.Func1d) {
    auto update = [&](TDovIraMatrix& m, int32_t arg) {
      if (arg < 0 || m.Cols != n + 1) return;
      // The row is the argument's grid index. It keeps the best criterion found at that argument
      // value, with the other parameters' values that gave it.
      const int32_t row = Work_[arg].GridIndex;
      if (row >= m.Rows) return;
      if (Valid(m.At(row, n)) && !(m.At(row, n) < v)) return;
      m.At(row, n) = v;
      for (int32_t j = 0; j < n; ++j)
        if (j != arg) m.At(row, j) = Work_[j].Values[Work_[j].GridIndex];
      m.Changed = true;
    };
    update(O_.Arg1Max, Arg1_);
    update(O_.Arg2Max, Arg2_);
  }
  return true;
}

bool TDovIraSearch::NextPoint(bool send) {
  for (int32_t i = 0; i < N(); ++i) {
    TDovIraDataParameter& p = Work_[i];
    if (++p.GridIndex <= p.ChunkLast[p.Chunk]) {
      if (send) SendGridPoint();
      return true;
    }
    p.GridIndex = p.ChunkFirst[p.Chunk];
  }
  return false;
}

// The same odometer over chunks. Grid indices are moved to the new chunk before its first point is
// sent; after the last chunk everything is back at the first one and nothing is sent.
bool TDovIraSearch::NextChunk() {
  bool more = false;
  for (int32_t i = 0; i < N(); ++i) {
    TDovIraDataParameter& p = Work_[i];
    if (++p.Chunk < p.ChunkCount) {
      more = true;
      break;
    }
    p.Chunk = 0;
  }
  for (int32_t i = 0; i < N(); ++i) Work_[i].GridIndex = Work_[i].ChunkFirst[Work_[i].Chunk];
  if (more) SendGridPoint();
  return more;
}

// Walks whole grids regardless of chunks. False means the last point was passed or the send
// failed.
bool TDovIraSearch::NextFullGridPoint() {
  for (int32_t i = 0; i < N(); ++i) {
    TDovIraDataParameter& p = Work_[i];
    if (++p.GridIndex < p.ValueCount) return SendP(false);
    p.GridIndex = 0;
  }
  return false;
}

// Maps the current point, shifted by the neighbour offsets, to a cell of ValueTable_. Indices are
// taken relative to the chunk: index 103 with offset -1 in a chunk starting at 100 is local index
// 2. Returns -1 outside the chunk.
int64_t TDovIraSearch::CellOfCurrent() const {
  int64_t cell = 0;
  for (int32_t i = 0; i < N(); ++i) {
    const TDovIraDataParameter& p = Work_[i];
    const int32_t local = p.GridIndex + p.Offset - p.ChunkFirst[p.Chunk];
    if (local < 0 || local >= p.ChunkLen) return -1;
    cell += static_cast<int64_t>(local) * p.Stride;
  }
  return cell < static_cast<int64_t>(ValueTable_.size()) ? cell : -1;
}

void TDovIraSearch::PrepareSurface() {
  SurfacePrepared_ = true;
  const TDovIraDataParameter& a1 = Work_[Arg1_];
  const TDovIraDataParameter& a2 = Work_[Arg2_];
  try {
    // Arg2_ runs down the rows and Arg1_ across the columns, the reverse of the ArgArg tables.
    O_.Surface.Assign(a2.ValueCount + 1, a1.ValueCount + 1, Missing_);
  } catch (const std::bad_alloc&) {
    Host_.StopCalc();
    Reset();
    ClearOutputs();
    Stage = 0;
    Host_.ShowKeyedError("DovIraSurfaceMatrMemoryError",
                         "Ошибка отведения матрицы для трехмерного графика");
    return;
  }
  for (int32_t c = 0; c < a1.ValueCount; ++c) O_.Surface.At(0, c + 1) = a1.Values[c];
  for (int32_t r = 0; r < a2.ValueCount; ++r) O_.Surface.At(r + 1, 0) = a2.Values[r];
}

bool TDovIraSearch::SurfaceSendDue(bool valid) {
  bool othersAtZero = true;
  for (int32_t i = 0; i < N(); ++i)
    if (i != Arg1_ && i != Arg2_ && Work_[i].GridIndex != 0) othersAtZero = false;
  // A point without a value may end a row wherever the other parameters stand.
  if (!valid) othersAtZero = true;
  const uint32_t now = Host_.TickMs();
  if (S_.SurfaceSendEveryRow && othersAtZero && Arg1_ >= 0 &&
      Work_[Arg1_].GridIndex == Work_[Arg1_].ValueCount - 1)
    return true;
  // The unsigned difference stays right when the tick counter wraps past its 32-bit limit.
  return S_.SurfaceSendDelay && now - SurfaceSentTick_ > SurfaceInterval_;
}

void TDovIraSearch::SweepPoint() {
  if (!WaitCriterion()) return;
  SweepDone += 1;
  if (SurfaceOn_ && !SurfacePrepared_) {
    PrepareSurface();
    // A failed PrepareSurface has emptied Work_, so the indices used below no longer exist.
    if (Stage == 0) return;
  }
  const double v = O_.Crit;
  const int32_t n = N();
  if (Valid(v)) {
    UpdateBest(false, v);
    if (SurfaceOn_ && O_.Surface.Rows > 0) {
      bool othersAtZero = true;
      for (int32_t i = 0; i < n; ++i)
        if (i != Arg1_ && i != Arg2_ && Work_[i].GridIndex != 0) othersAtZero = false;
      // The surface shows one slice, with every other parameter at its first grid value.
      // SurfaceFilled_ makes Finish keep the table.
      if (othersAtZero) {
        SurfaceFilled_ = true;
        const int32_t r = Work_[Arg2_].GridIndex + 1, c = Work_[Arg1_].GridIndex + 1;
        if (O_.Surface.Has(r, c)) {
          O_.Surface.At(r, c) = v;
          O_.Surface.Changed = true;
        }
      }
      if (SurfaceSendDue(true)) {
        O_.SurfaceReady = true;
        SurfaceSentTick_ = Host_.TickMs();
      }
    }
    if (!TakeValue(v)) return;
  } else if (SurfaceOn_ && Arg1_ >= 0 && SurfaceSendDue(false)) {
    O_.SurfaceReady = true;
    SurfaceSentTick_ = Host_.TickMs();
  }
  if (!Deep_ && Valid(v)) {
    std::vector<double> row(static_cast<size_t>(n + 1));
    for (int32_t i = 0; i < n; ++i) row[i] = Work_[i].Values[Work_[i].GridIndex];
    row[n] = v;
    TDovIraMatrix& m = O_.Max;
    if (m.Cols == n + 1 && m.Rows >= 1) {
      const double w = m.At(m.Rows - 1, n);
      // Compares with the last row. With a tolerance of 0.1 and a last row of 5.0, a value of 5.05
      // is added as another maximum, 5.2 replaces all rows, and 4.8 changes nothing.
      if (std::fabs(w - v) <= S_.EqualMaxDelta) {
        try {
          m.Grow(m.Rows + 1, n + 1, Missing_);
        } catch (const std::bad_alloc&) {
          OutOfMemory(14);
          return;
        }
        for (int32_t j = 0; j <= n; ++j) m.At(m.Rows - 1, j) = row[j];
      } else if (w < v) {
        m.Assign(1, n + 1, 0);
        m.Cells = row;
      }
    } else {
      try {
        m.Assign(1, n + 1, 0);
      } catch (const std::bad_alloc&) {
        OutOfMemory(15);
        return;
      }
      m.Cells = row;
    }
    m.Changed = true;
  }
  if (Deep_) {
    const int64_t cell = CellOfCurrent();
    if (cell >= 0) {
      // Missing values are stored as well; the scan for maxima skips them.
      ValueTable_[static_cast<size_t>(cell)] = v;
      O_.Debug = static_cast<double>(cell);
    } else {
      O_.Debug = Missing_;
    }
  }
  if (NextPoint(true)) {
    O_.Ready = O_.Go = O_.ParamReady = true;
    return;
  }
  if (S_.SurfaceSendEveryRow || S_.SurfaceSendDelay) O_.SurfaceReady = true;
  if (!Deep_) {
    if (S_.LastPassWithOpt) EnterLastPass();
    else Finish();
    return;
  }
  // The chunk is full, so the next calls scan it. The point is sent again at the chunk's start
  // without Go, hence the evaluation is taken back from the count.
  SubStage = 20;
  O_.SubStage = 20;
  for (int32_t i = 0; i < n; ++i) Work_[i].GridIndex = Work_[i].ChunkFirst[Work_[i].Chunk];
  SendP(false);
  --Evaluations;  // sent, not asked
  O_.Go = O_.ParamReady = false;
  O_.Start_ = O_.Ready = true;
}

void TDovIraSearch::FindLocalMaxima() {
  const int32_t n = N();
  // At most 1000 points per call, to keep a cycle short. The position is kept in the grid indices,
  // so the next call carries on from there.
  for (int32_t pass = 0; pass < 1000; ++pass) {
    SweepDone += 1;
    Work_.ResetOffsets(0, 0);
    const int64_t cell = CellOfCurrent();
    if (cell < 0) {
      InternalError("DovIra internal error - bad array cell (1)");
      return;
    }
    const double value = ValueTable_[static_cast<size_t>(cell)];
    if (Valid(value)) {
      bool isMax = true;
      Work_.ResetOffsets(-1, 1);
      do {
        bool allZero = false;
        // In a do-while loop `continue` still runs the condition, so the offsets advance.
        // Neighbours beyond the chunk and the point itself are skipped.
        if (!Work_.OffsetsInsideChunk(&allZero) || allZero) continue;
        const int64_t other = CellOfCurrent();
        if (other < 0) {
          Work_.ResetOffsets(0, 0);
          InternalError("DovIra internal error - bad array cell (2)");
          return;
        }
        const double w = ValueTable_[static_cast<size_t>(other)];
        // Only a strictly higher neighbour rules a point out, diagonal ones included. In 1, 3, 3,
        // 2 both threes become candidates, and missing neighbours do not count.
        if (Valid(w) && w > value) {
          isMax = false;
          break;
        }
      } while (!Work_.AdvanceOffsets());
      Work_.ResetOffsets(0, 0);
      if (isMax) {
        try {
          auto c = std::make_unique<TDovIraCandidate>();
          c->Value = value;
          c->PrevValue = Missing_;
          for (int32_t i = 0; i < n; ++i) {
            const TDovIraDataParameter& p = Work_[i];
            c->Indices.push_back(p.GridIndex);
            c->Centre.push_back(p.Values[p.GridIndex]);
            c->BestValues.push_back(p.Values[p.GridIndex]);
            c->Steps.push_back(p.startstep);
          }
          Candidates_.Push(std::move(c));
        } catch (const std::bad_alloc&) {
          OutOfMemory(6);
          return;
        }
      }
    }
    if (NextPoint(false)) continue;
    // The chunk is done.
    if (!NextChunk()) {
      EnterRefinement();
      return;
    }
    SubStage = 10;
    O_.SubStage = 10;
    // NextChunk has already sent the first point of the new chunk; values of the old one must be
    // gone before new ones are stored.
    std::fill(ValueTable_.begin(), ValueTable_.end(), Missing_);
    O_.Ready = O_.Go = O_.ParamReady = true;
    return;
  }
  O_.Go = O_.ParamReady = false;
  O_.Ready = O_.Start_ = true;
}

void TDovIraSearch::EnterRefinement() {
  RefineDone = 0;
  RefineTotal = Candidates_.Count() > 0 ? Candidates_.Count() : 1;
  O_.Go = O_.ParamReady = false;
  O_.Start_ = O_.Ready = true;
  Stage = 2;
  SubStage = 0;
  O_.Stage = 2;
  O_.SubStage = 0;
  TrialPending_ = false;
}

// Deep stages share the range equally. Three parts of 0.33333 stop just short of 1, which Finish
// sets.
void TDovIraSearch::UpdateProgress() {
  auto part = [](double done, double total) { return total > 0 ? done / total : 0.0; };
  if (!Deep_) O_.Progress = part(SweepDone, SweepTotal);
  else if (RecalcOn_)
    O_.Progress = 0.33333 * (part(SweepDone, SweepTotal) + part(RefineDone, RefineTotal) +
                             part(RecalcDone, RecalcTotal));
  else O_.Progress = 0.5 * (part(SweepDone, SweepTotal) + part(RefineDone, RefineTotal));
}

bool TDovIraSearch::Step() {
  switch (Stage) {
    case 1:
      if (SubStage == 20) FindLocalMaxima();
      else SweepPoint();
      return true;
    case 2:
      RefineStep();
      return true;
    case 3:
      RecalcStep();
      return true;
    case 4:
      LastPassStep();
      return true;
    default:
      return false;
  }
}

// Sends the best point once more so that the scheme ends up calculated there. A plain sweep has
// filled O_.Max already; a deep search writes it from Found_ first.
void TDovIraSearch::EnterLastPass() {
  Stage = 4;
  SubStage = 0;
  O_.Stage = 4;
  O_.SubStage = 0;
  if (Deep_ && !WriteMaxFromResults()) return;
  const int32_t n = N();
  // A sweep that never had a value leaves no row to pass through.
  if (O_.Max.Rows < 1) {
    Finish();
    return;
  }
  // The first row goes out as it stands: with no maximum found, its
  // missing values tell the scheme so.
  if (O_.P.Rows * O_.P.Cols != n || O_.Max.Cols != n + 1) {
    Host_.StopCalc();
    Host_.ShowError("DovIra internal error - bad params array (last loop)");
    return;
  }
  for (int32_t i = 0; i < n; ++i) O_.P.Cells[i] = O_.Max.At(0, i);
  O_.P.Changed = true;
  ++Evaluations;
  O_.CritReady = false;
  O_.Ready = O_.Go = O_.ParamReady = true;
}

void TDovIraSearch::LastPassStep() {
  if (!WaitCriterion()) return;
  Finish();
}

// Finish calls this again after a last pass, which gives the same table because the lower maxima
// are already gone from Found_.
bool TDovIraSearch::WriteMaxFromResults() {
  const int32_t n = N();
  // Only maxima as good as the best within the tolerance are maxima of the
  // criterion; a merge may have left a lower one behind.
  double best = Missing_;
  for (int32_t k = 0; k < Found_.Count(); ++k)
    if (Valid(Found_[k].Value) && (!Valid(best) || Found_[k].Value > best)) best = Found_[k].Value;
  // Runs backwards so that a removal does not disturb the indices still to be visited. With a
  // tolerance of 0.01, maxima of 7.0, 6.995 and 6.5 leave the first two.
  for (int32_t k = Found_.Count() - 1; k >= 0; --k)
    if (!Valid(Found_[k].Value) || best - Found_[k].Value > S_.EqualMaxDelta) Found_.RemoveAt(k);
  try {
    // No maximum found (every candidate a plateau): one row of missing
    // values.
    O_.Max.Assign(std::max<int32_t>(Found_.Count(), 1), n + 1, Missing_);
  } catch (const std::bad_alloc&) {
    OutOfMemory(7);
    return false;
  }
  for (int32_t k = 0; k < Found_.Count(); ++k) {
    for (int32_t i = 0; i < n; ++i) O_.Max.At(k, i) = Found_[k].BestValues[i];
    O_.Max.At(k, n) = Found_[k].Value;
  }
  return true;
}

// Copies the results to the outputs before Reset, which frees Found_ and the BestArg values they
// come from. The count is read first for the same reason.
void TDovIraSearch::Finish() {
  const int32_t n = N();
  bool settled = true;
  if (Deep_) {
    if (!WriteMaxFromResults()) return;
    for (int32_t k = 0; k < Found_.Count(); ++k)
      if (Found_[k].Unsettled) settled = false;
  }
  // The first row of O_.Max is taken as the final best point; the running best serves only when
  // there is no such row.
  if (O_.Max.Cols >= n + 1 && O_.Max.Rows >= 1) {
    O_.MaxSoFar.Assign(1, n + 1, Missing_);
    for (int32_t j = 0; j <= n; ++j) O_.MaxSoFar.Cells[j] = O_.Max.At(0, j);
  } else if (Valid(BestValue)) {
    O_.MaxSoFar.Assign(1, n + 1, Missing_);
    for (int32_t i = 0; i < n; ++i) O_.MaxSoFar.Cells[i] = Work_[i].BestArg;
    O_.MaxSoFar.Cells[n] = BestValue;
  }
  const bool keepSurface = SurfaceOn_ && SurfaceFilled_;
  Reset();
  O_.SurfaceReady = O_.Finished = O_.Ready = O_.MaxReady = true;
  // A maximum whose refinement did not settle is not a normal end.
  O_.Complete = settled;
  if (!keepSurface) O_.Surface.Assign(0, 0, 0);
  Stage = 0;
  O_.Error = O_.Go = O_.ParamReady = false;
  O_.Progress = 1;
}

}  // namespace wv3
