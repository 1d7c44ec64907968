// Stages 2 and 3 of the DovIra search: the refinement of the grid's local
// maxima by a pattern of trial points around each, the merging of the
// refined maxima, and the recalculation of the tables at the arguments the
// refined maxima add to the grid.

#include <algorithm>
#include <cmath>
#include <new>

#include "dovira/dovira_search.h"

namespace wv3 {

namespace {

// Whether halving no longer changes any step (every one is 0, infinite or
// not a number): from then on every round sends the same points again.
bool PatternFrozen(const TDovIraCandidate& c) {
  for (double s : c.Steps)
    if (!std::isnan(s) && s * 0.5 != s) return false;
  return true;
}

}  // namespace

void TDovIraSearch::RefineStep() {
  bool firstPass = true;
  for (;;) {
    if (TrialPending_) {
      double v = Missing_;
      if (firstPass) {
        if (!WaitCriterion()) return;
        v = O_.Crit;
      }
      TDovIraCandidate* c = Candidates_.Head();
      if (!c) {
        InternalError("DovIra internal error - local max not ready");
        return;
      }
      if (Valid(v)) {
        UpdateBest(true, v);
        if (!Valid(c->Value) || v > c->Value) {
          c->Value = v;
          for (int32_t i = 0; i < N(); ++i) c->BestValues[i] = Work_[i].Trial;
          c->Flat = false;
        } else if (std::fabs(v - c->Value) > 1e-38) {
          c->Flat = false;
        }
      } else if (firstPass) {
        c->Flat = false;
      }
      firstPass = false;
      if (!Work_.AdvanceOffsets()) {
        if (StartTrial()) return;
        if (Stage != 2) return;
        continue;
      }
    }
    if (!EndOfRound()) return;
    TDovIraCandidate* head = Candidates_.Head();
    if (!head) {
      TrialPending_ = false;
      RefineDone = RefineTotal;
      PrepareRecalc();
      return;
    }
    // A new round around the best point so far, at half the steps.
    head->PrevValue = head->Value;
    head->Rounds += 1;
    head->Flat = true;
    head->Centre = head->BestValues;
    for (double& s : head->Steps) s *= 0.5;
    if (S_.Prec_Size == 0) Work_.ResetOffsets(-2, 2);
    else Work_.ResetOffsets(-1, 1);
    TrialPending_ = true;
    firstPass = false;
    if (StartTrial()) return;
    if (Stage != 2) return;
  }
}

// The end-of-round tests of the head candidate; false after a fatal
// problem.
bool TDovIraSearch::EndOfRound() {
  TDovIraCandidate* c = Candidates_.Head();
  if (!c) return true;
  const bool drop = S_.NoPlateau && c->Flat && c->Rounds == 1;
  if (Valid(c->Value)) {
    if (c->Value == c->PrevValue) c->QuietRounds += 1;
    else if (Valid(c->PrevValue))
      c->QuietRounds = std::fabs(c->Value - c->PrevValue) >= S_.Df ? 0 : c->QuietRounds + 1;
  }
  bool stepsReached = true;
  for (int32_t i = 0; i < N(); ++i)
    if (c->Steps[i] > Work_[i].endtstep) stepsReached = false;
  const bool quiet = c->QuietRounds >= S_.CyclesInDf;
  bool finished = (!S_.EndStepsOn || stepsReached) && (!S_.DfOn || quiet);
  // Once the steps no longer shrink, the rounds repeat the same points: end
  // steps not reached by then never are, and a criterion that stays unquiet
  // for CyclesInDf such rounds changes by itself and never settles. The
  // candidate is then taken as it stands, and the search ends incomplete.
  if (!drop && !finished && c->Rounds > 0 && PatternFrozen(*c)) {
    c->FrozenRounds += 1;
    if ((S_.EndStepsOn && !stepsReached) || c->FrozenRounds >= S_.CyclesInDf) {
      finished = true;
      c->Unsettled = true;
    }
  }
  if (drop) {
    Candidates_.Pop();
  } else if (finished) {
    StoreResult(Candidates_.Pop());
  } else {
    return true;
  }
  RefineDone += 1;
  O_.Debug = Candidates_.Count() + Found_.Count();
  return true;
}

// Sends the present pattern combination, or passes it over (then false,
// with no value to take).
bool TDovIraSearch::StartTrial() {
  TDovIraCandidate* c = Candidates_.Head();
  if (!c) return false;
  bool onPrevious = true;
  bool outside = false;
  for (int32_t i = 0; i < N(); ++i) {
    const TDovIraDataParameter& p = Work_[i];
    if (p.Offset == 1 || p.Offset == -1) onPrevious = false;
    // Only offsets that land on the grid around the point where the
    // maximum was found.
    const int64_t index = static_cast<int64_t>(c->Indices[i]) + p.Offset;
    if (index < 0 || index > p.ValueCount - 1) outside = true;
  }
  if (onPrevious || outside) {
    O_.Crit = Missing_;
    return false;
  }
  for (int32_t i = 0; i < N(); ++i) {
    TDovIraDataParameter& p = Work_[i];
    p.Trial = p.Offset * c->Steps[i] + c->Centre[i];
  }
  if (!SendP(true)) return false;
  O_.Go = O_.Ready = O_.ParamReady = true;
  return true;
}

void TDovIraSearch::StoreResult(std::unique_ptr<TDovIraCandidate> c) {
  const int32_t n = N();
  for (int32_t k = 0; k < Found_.Count(); ++k) {
    TDovIraCandidate& r = Found_[k];
    bool same = true;
    for (int32_t i = 0; i < n; ++i)
      if (std::fabs(c->BestValues[i] - r.BestValues[i]) > Work_[i].endtstep) same = false;
    if (same) {
      if (c->Value > r.Value || !Valid(r.Value)) {
        r.Indices = c->Indices;
        r.Centre = c->Centre;
        r.BestValues = c->BestValues;
        r.Steps = c->Steps;
        r.Value = c->Value;
        r.QuietRounds = c->QuietRounds;
        r.PrevValue = c->PrevValue;
        r.Unsettled = c->Unsettled;
      }
      return;
    }
    if (std::fabs(c->Value - r.Value) <= S_.EqualMaxDelta) continue;
    if (c->Value > r.Value) {
      Found_.Clear();
      Found_.Push(std::move(c));
    }
    return;
  }
  Found_.Push(std::move(c));
}

void TDovIraSearch::PrepareRecalc() {
  RefineDone = RefineTotal;
  Stage = 3;
  SubStage = 0;
  O_.Stage = 3;
  O_.SubStage = 0;
  O_.Go = O_.ParamReady = false;
  RecalcFirst_ = RecalcTrialPending_ = true;
  O_.Start_ = O_.Ready = true;
  const int32_t n = N();
  if (!RecalcOn_) {
    SubStage = 1;
    return;
  }
  for (int32_t i = 0; i < n; ++i) Work_[i].FirstNew = Work_[i].ValueCount;
  bool added = false;
  for (int32_t arg : {Arg1_, Arg2_}) {
    if (arg < 0) continue;
    TDovIraDataParameter& p = Work_[arg];
    p.ExtraValues.clear();
    if (p.ValueCount < 2) continue;
    const double d = 0.95 * p.endtstep;
    for (int32_t k = 0; k < Found_.Count(); ++k) {
      const double x = Found_[k].BestValues[arg];
      if (!(x > p.Values.front() && x < p.Values[p.ValueCount - 1])) continue;
      // The grid values around x (the grid is ascending).
      const auto it = std::upper_bound(p.Values.begin(), p.Values.end(), x);
      const double above = *it, below = *(it - 1);
      if (std::fabs(x - below) <= d || std::fabs(above - x) <= d) continue;
      bool near = false;
      for (double e : p.ExtraValues)
        if (std::fabs(e - x) <= d) near = true;
      if (!near) p.ExtraValues.push_back(x);
    }
    if (!p.ExtraValues.empty()) {
      try {
        p.FirstNew = p.ValueCount;
        p.Values.insert(p.Values.end(), p.ExtraValues.begin(), p.ExtraValues.end());
        p.ValueCount = static_cast<int32_t>(p.Values.size());
      } catch (const std::bad_alloc&) {
        OutOfMemory(8);
        return;
      }
      added = true;
    }
  }
  if (!added) {
    SubStage = 1;
    return;
  }
  try {
    auto grow1d = [&](TDovIraMatrix& m, int32_t arg) {
      if (!S_.Func1d || arg < 0 || m.Cols != n + 1) return;
      const TDovIraDataParameter& a = Work_[arg];
      const int32_t old = m.Rows;
      m.Grow(a.ValueCount, n + 1, Missing_);
      for (int32_t r = old; r < a.ValueCount; ++r) m.At(r, arg) = a.Values[r];
    };
    grow1d(O_.Arg1Max, Arg1_);
    grow1d(O_.Arg2Max, Arg2_);
    if (S_.Func2d && ArgCount_ == 2 && static_cast<int32_t>(O_.ArgArg.size()) == n + 1) {
      const TDovIraDataParameter& a1 = Work_[Arg1_];
      const TDovIraDataParameter& a2 = Work_[Arg2_];
      for (int32_t j = 0; j <= n; ++j) {
        TDovIraMatrix& t = O_.ArgArg[j];
        if (j == Arg1_ || j == Arg2_ || t.Rows == 0) continue;
        // Added cells, in old rows too, hold no value until one is taken.
        t.Grow(a1.ValueCount + 1, a2.ValueCount + 1, Missing_);
        for (int32_t c = 0; c < a2.ValueCount; ++c) t.At(0, c + 1) = a2.Values[c];
        for (int32_t r = 0; r < a1.ValueCount; ++r) t.At(r + 1, 0) = a1.Values[r];
      }
      O_.ArgArgChanged = true;
    }
  } catch (const std::bad_alloc&) {
    OutOfMemory(9);
    return;
  }
  RecalcDone = 0;
  RecalcTotal = 1;
  for (int32_t i = 0; i < n; ++i) RecalcTotal *= Work_[i].ValueCount;
}

void TDovIraSearch::RecalcStep() {
  if (SubStage == 1) {
    if (S_.LastPassWithOpt) EnterLastPass();
    else Finish();
    return;
  }
  const int32_t n = N();
  bool firstPass = true;
  for (int32_t pass = 0; pass < 1000; ++pass) {
    if (!RecalcFirst_ && RecalcTrialPending_) {
      if (firstPass) {
        if (!WaitCriterion()) return;
        if (!TakeValue(O_.Crit)) return;
      }
    }
    firstPass = false;
    if (RecalcFirst_) {
      for (int32_t i = 0; i < n; ++i) Work_[i].GridIndex = 0;
      if (!SendP(false)) return;
      --Evaluations;
    } else if (!NextFullGridPoint()) {
      if (Stage != 3) return;
      SortTables();
      if (S_.LastPassWithOpt) EnterLastPass();
      else Finish();
      return;
    } else {
      --Evaluations;
    }
    RecalcFirst_ = false;
    RecalcDone += 1;
    bool fresh = false;
    for (int32_t i = 0; i < n; ++i)
      if (Work_[i].GridIndex >= Work_[i].FirstNew) fresh = true;
    if (fresh) {
      ++Evaluations;
      O_.Ready = O_.Go = O_.ParamReady = true;
      RecalcTrialPending_ = true;
      return;
    }
    O_.Crit = Missing_;
    RecalcTrialPending_ = false;
    O_.Go = O_.ParamReady = false;
  }
  O_.Ready = O_.Start_ = true;
  RecalcTrialPending_ = false;
}

namespace {

// Selection sort of the rows (or columns) from `first` on by the key column
// (row) `key`; nothing when a key is missing or the keys are in order.
void SortLines(TDovIraMatrix& m, bool rows, int32_t first, int32_t key, double missing) {
  const int32_t lines = rows ? m.Rows : m.Cols, width = rows ? m.Cols : m.Rows;
  auto at = [&](int32_t line, int32_t k) -> double& {
    return rows ? m.At(line, k) : m.At(k, line);
  };
  for (int32_t l = first; l < lines; ++l)
    if (at(l, key) == missing) return;
  bool ordered = true;
  for (int32_t l = first + 1; l < lines; ++l)
    if (at(l, key) < at(l - 1, key)) ordered = false;
  if (ordered) return;
  for (int32_t l = first; l < lines; ++l) {
    int32_t low = l;
    for (int32_t o = l + 1; o < lines; ++o)
      if (at(o, key) < at(low, key)) low = o;
    if (low != l)
      for (int32_t k = 0; k < width; ++k) std::swap(at(l, k), at(low, k));
  }
  m.Changed = true;
}

}  // namespace

void TDovIraSearch::SortTables() {
  const int32_t n = N();
  if (S_.Func1d && Arg1_ >= 0 && O_.Arg1Max.Cols == n + 1)
    SortLines(O_.Arg1Max, true, 0, Arg1_, Missing_);
  if (S_.Func1d && Arg2_ >= 0 && O_.Arg2Max.Cols == n + 1)
    SortLines(O_.Arg2Max, true, 0, Arg2_, Missing_);
  if (S_.Func2d && ArgCount_ == 2) {
    for (TDovIraMatrix& t : O_.ArgArg) {
      if (t.Rows == 0 || t.Cols == 0) continue;
      SortLines(t, false, 1, 0, Missing_);
      SortLines(t, true, 1, 0, Missing_);
    }
    O_.ArgArgChanged = true;
  }
}

}  // namespace wv3
