#include "execution/data_transfer_run_pass.h"

#include <algorithm>
#include <cstring>

#include "connections/data_transfer.h"
#include "execution/calc_arrays.h"
#include "execution/data_transfer_run.h"
#include "execution/model_block.h"
#include "execution/model_pass.h"
#include "scheme/macro_block.h"
#include "scheme/scheme_object_listeners.h"

static_assert(sizeof(bool) == 1, "refresh marks are raised as single bytes");

namespace {

// Value areas that the compiled items point into move when a block's
// variable layout changes and vanish with the block: every flat list is
// stale then, and the items themselves are compiled again before the next
// transfer (the calculation arrays are rebuilt).
class TTransferLayoutWatch : public TSchemeObjectListener {
 public:
  TTransferLayoutWatch() {
    // Constructed first, so the arrays outlive this listener at exit.
    CalcArrays();
    AddSchemeObjectListener(this);
  }
  ~TTransferLayoutWatch() override { RemoveSchemeObjectListener(this); }
  TTransferLayoutWatch(const TTransferLayoutWatch&) = delete;
  TTransferLayoutWatch& operator=(const TTransferLayoutWatch&) = delete;

  void BlockDestroying(TBlock*) override { Moved(); }
  void SubsystemDestroying(TMacroBlock*) override { Moved(); }
  void BlockVarLayoutChanging(TBlock*) override { Moved(); }

 private:
  static void Moved() {
    InvalidateTransferLayouts();
    CalcArrays().MarkForRebuild();
  }
};

TTransferLayoutWatch gTransferLayoutWatch;

// A store of a size other than 8 bytes.
inline void TransferPassCopy(void* to, const void* from, int32_t size) {
  switch (size) {
    case 4: std::memcpy(to, from, 4); return;
    case 2: std::memcpy(to, from, 2); return;
    case 1: std::memcpy(to, from, 1); return;
    default: std::memcpy(to, from, static_cast<size_t>(size)); return;
  }
}

}  // namespace

void TDataTransferPass::Clear() {
  steps_.clear();
  generals_.clear();
  copies_.clear();
  sizes_.clear();
  flags_.clear();
  flatBlocks_ = 0;
  generation_ = TransferLayoutGeneration();
}

void TDataTransferPass::AddArray(TDataTransferArray& array, uint8_t* ready) {
  const int32_t n = array.Count();
  if (!ready || n == 0) return;
  bool flat = true;
  for (int32_t i = 0; i < n && flat; ++i) {
    const TDataTransferBlock& item = array.Item(i);
    flat = item.IsEmpty() || TransferItemIsPlain(item);
  }
  TGeneral general{flat ? nullptr : &array, static_cast<int32_t>(copies_.size()), 0, 0,
                   static_cast<int32_t>(flags_.size()), 0};
  if (flat) {
    // Copies of different sizes never share a destination (a straight
    // copy goes only to a variable of the source's own kind), so the 8-byte
    // ones may go first; copies of one size keep their order.
    auto addCopies = [&](bool wide) {
      for (int32_t i = 0; i < n; ++i) {
        TDataTransferBlock& item = array.Item(i);
        if (item.IsEmpty() || (item.Source.PlainSize == 8) != wide) continue;
        for (int32_t k = 0, m = item.EntryCount(tsDirect); k < m; ++k) {
          if (void* to = item.Entry(tsDirect, k)[0]) {
            copies_.push_back(TCopy{item.Source.SourceAddress, to});
            sizes_.push_back(item.Source.PlainSize);
          }
        }
      }
    };
    addCopies(true);
    general.Wide = static_cast<int32_t>(copies_.size());
    addCopies(false);
    auto addFlag = [&](void* address) {
      auto* flag = static_cast<uint8_t*>(address);
      if (!flag) return;
      // Raising a byte twice in one block's transfer is one store too many.
      if (std::find(flags_.begin() + general.FlagBegin, flags_.end(), flag) == flags_.end())
        flags_.push_back(flag);
    };
    for (int32_t i = 0; i < n; ++i) {
      TDataTransferBlock& item = array.Item(i);
      if (item.IsEmpty()) continue;
      for (int32_t k = 0, m = item.EntryCount(tsFlag); k < m; ++k)
        addFlag(item.Entry(tsFlag, k)[0]);
      TBlock* const* receivers = item.Blocks();
      for (int32_t k = 0, m = item.BlockCount(); k < m; ++k)
        if (receivers[k] && receivers[k]->Parent)
          addFlag(reinterpret_cast<uint8_t*>(&receivers[k]->Parent->RefreshMark));
    }
    ++flatBlocks_;
  }
  general.CopyEnd = static_cast<int32_t>(copies_.size());
  general.FlagEnd = static_cast<int32_t>(flags_.size());

  TStep step{ready, nullptr, nullptr, {&sink_, &sink_}, -1};
  const int32_t flagCount = general.FlagEnd - general.FlagBegin;
  if (flat && general.CopyEnd - general.CopyBegin == 1 && general.Wide == general.CopyEnd &&
      flagCount <= 2) {
    // The common block: its record says it all.
    step.From = copies_.back().From;
    step.To = copies_.back().To;
    for (int32_t i = 0; i < flagCount; ++i) step.Flags[i] = flags_[general.FlagBegin + i];
    copies_.pop_back();
    sizes_.pop_back();
    flags_.resize(general.FlagBegin);
  } else {
    step.General = static_cast<int64_t>(generals_.size());
    generals_.push_back(general);
  }
  steps_.push_back(step);
}

void TDataTransferPass::Build(const std::vector<TDllBlock*>& models) {
  Clear();
  steps_.reserve(models.size());
  for (TDllBlock* block : models) {
    if (!block) continue;
    uint8_t* values = block->VarValues();
    if (values) AddArray(block->Transfers, values + 1);
  }
  // Built once per layout: the lists keep no room beyond what they hold.
  steps_.shrink_to_fit();
  generals_.shrink_to_fit();
  copies_.shrink_to_fit();
  sizes_.shrink_to_fit();
  flags_.shrink_to_fit();
}


void TDataTransferPass::RunGeneral(const TGeneral& general) const {
  if (general.Array) {
    RunDataTransferArray(*general.Array);
    return;
  }
  const TCopy* const copies = copies_.data();
  for (int32_t i = general.CopyBegin; i < general.Wide; ++i)
    std::memcpy(copies[i].To, copies[i].From, 8);
  for (int32_t i = general.Wide; i < general.CopyEnd; ++i)
    TransferPassCopy(copies[i].To, copies[i].From, sizes_[static_cast<size_t>(i)]);
  uint8_t* const* const flags = flags_.data();
  for (int32_t i = general.FlagBegin; i < general.FlagEnd; ++i) *flags[i] = 1;
}

void TDataTransferPass::Run() const {
  // Local bounds: the stores below could alias the vectors' own members as
  // far as the compiler can tell.
  const TStep* step = steps_.data();
  const TStep* const end = step + steps_.size();
  const TGeneral* const generals = generals_.data();
  for (; step != end; ++step) {
    uint8_t* const ready = step->Ready;
    if (*ready == 0) continue;
    // The common block runs straight through; the others branch off.
    if (const void* from = step->From) [[likely]] {
      std::memcpy(step->To, from, 8);
      // A flag that holds 1 already (a refresh mark above all, the same
      // byte for every block of a subsystem) is not stored again.
      uint8_t* const first = step->Flags[0];
      uint8_t* const second = step->Flags[1];
      if (*first != 1) [[unlikely]] *first = 1;
      if (*second != 1) [[unlikely]] *second = 1;
    } else {
      // Conversions compute: in the engine's floating-point words.
      LeaveModelWords();
      RunGeneral(generals[step->General]);
    }
    *ready = 0;
  }
}

namespace {

// The calculation's list, with the block list it was built for: constant-
// initialized, so no cycle tests a guard first.
struct TModelTransferList {
  TDataTransferPass Pass;
  const TDllBlock* const* BuiltFor = nullptr;
  size_t BuiltCount = 0;
};
constinit TModelTransferList gModelTransferList;

__attribute__((noinline, cold)) void BuildModelTransferList(
    const std::vector<TDllBlock*>& models) {
  LeaveModelWords();
  gModelTransferList.Pass.Build(models);
  gModelTransferList.BuiltFor = models.data();
  gModelTransferList.BuiltCount = models.size();
}

}  // namespace

void RunModelTransferPass(const std::vector<TDllBlock*>& models) {
  TModelTransferList& list = gModelTransferList;
  if (list.Pass.Stale() || list.BuiltFor != models.data() || list.BuiltCount != models.size())
      [[unlikely]]
    BuildModelTransferList(models);
  list.Pass.Run();
}
