#include "execution/data_transfer_run_pass.h"

#include <algorithm>
#include <cstring>

#include "connections/data_transfer.h"
#include "execution/calc_arrays.h"
#include "execution/data_transfer_run.h"
#include "execution/model_block.h"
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
  groups_.clear();
  copies_.clear();
  sizes_.clear();
  flags_.clear();
  arrays_.clear();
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
  if (!flat) {
    arrays_.push_back(&array);
    groups_.push_back(TGroup{ready, -static_cast<int32_t>(arrays_.size()),
                             static_cast<int32_t>(copies_.size()),
                             static_cast<int32_t>(flags_.size())});
    return;
  }
  // Copies of different sizes never share a destination (a straight copy
  // goes only to a variable of the source's own kind), so the 8-byte ones
  // may go first; copies of one size keep their order.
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
  TGroup group{ready, static_cast<int32_t>(copies_.size()), 0, 0};
  addCopies(false);
  const size_t firstFlag = flags_.size();
  auto addFlag = [&](void* address) {
    auto* flag = static_cast<uint8_t*>(address);
    if (!flag) return;
    // Raising a byte twice in one block's transfer is one store too many.
    if (std::find(flags_.begin() + static_cast<std::ptrdiff_t>(firstFlag), flags_.end(), flag) ==
        flags_.end())
      flags_.push_back(flag);
  };
  for (int32_t i = 0; i < n; ++i) {
    TDataTransferBlock& item = array.Item(i);
    if (item.IsEmpty()) continue;
    for (int32_t k = 0, m = item.EntryCount(tsFlag); k < m; ++k) addFlag(item.Entry(tsFlag, k)[0]);
    TBlock* const* receivers = item.Blocks();
    for (int32_t k = 0, m = item.BlockCount(); k < m; ++k)
      if (receivers[k] && receivers[k]->Parent)
        addFlag(reinterpret_cast<uint8_t*>(&receivers[k]->Parent->RefreshMark));
  }
  group.CopyEnd = static_cast<int32_t>(copies_.size());
  group.FlagEnd = static_cast<int32_t>(flags_.size());
  groups_.push_back(group);
  ++flatBlocks_;
}

void TDataTransferPass::Build(const std::vector<TDllBlock*>& models) {
  Clear();
  for (TDllBlock* block : models) {
    if (!block) continue;
    uint8_t* values = block->VarValues();
    if (values) AddArray(block->Transfers, values + 1);
  }
}

bool TDataTransferPass::Stale() const { return generation_ != TransferLayoutGeneration(); }

void TDataTransferPass::Run() const {
  // Local copies of the bases: the stores below could alias the vectors'
  // own members as far as the compiler can tell.
  const TGroup* group = groups_.data();
  const TGroup* const groupEnd = group + groups_.size();
  const TCopy* const copies = copies_.data();
  const int32_t* const sizes = sizes_.data();
  uint8_t* const* const flags = flags_.data();
  TDataTransferArray* const* const arrays = arrays_.data();
  int32_t copy = 0;
  int32_t flag = 0;
  for (; group != groupEnd; ++group) {
    uint8_t* const ready = group->Ready;
    const int32_t wide = group->Wide;
    const int32_t copyEnd = group->CopyEnd;
    const int32_t flagEnd = group->FlagEnd;
    if (*ready != 0) {
      if (wide < 0) {
        RunDataTransferArray(*arrays[-wide - 1]);
      } else {
        for (; copy < wide; ++copy) std::memcpy(copies[copy].To, copies[copy].From, 8);
        for (; copy < copyEnd; ++copy)
          TransferPassCopy(copies[copy].To, copies[copy].From, sizes[copy]);
        for (; flag < flagEnd; ++flag) *flags[flag] = 1;
      }
      *ready = 0;
    }
    copy = copyEnd;
    flag = flagEnd;
  }
}

void RunModelTransferPass(const std::vector<TDllBlock*>& models) {
  static TDataTransferPass pass;
  static const TDllBlock* const* builtFor = nullptr;
  static size_t builtCount = 0;
  if (pass.Stale() || builtFor != models.data() || builtCount != models.size()) {
    pass.Build(models);
    builtFor = models.data();
    builtCount = models.size();
  }
  pass.Run();
}
