// The block search over a scheme of 10,000 model blocks (the size of the
// largest example chain, every third block of the class "Pumps"), next to
// a plain walk over the blocks' names in the same run:
// - BM_BlockNamesPlainWalk: every block's name taken and upper-cased, the
//   least any name search does;
// - BM_BlockSearchWildcard: the search window's name search with a
//   wildcard mask ("B*7");
// - BM_BlockSearchCriteria: the search by criteria with a block-name mask
//   and a class criterion (any of "Pumps").
// The search runs on the main thread; its time per search tells whether the
// window stays responsive while it searches.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench_application.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"
#include "scheme/object_class_holder.h"
#include "scheme/scheme_program_services.h"
#include "scheme_services/block_search.h"
#include "scheme_services/selection_criteria.h"
#include "tests/common/fake_scheme_program_services.h"

namespace {

constexpr int32_t kSearchBenchBlocks = 10000;

class TSearchBenchKindBlock : public TBlock {
 public:
  TSearchBenchKindBlock(TMacroBlock* parent, const std::string& name) : TBlock(parent, name) {}
  int32_t GetKind() const override { return bkModel; }
};

struct TSearchBenchScheme {
  TSearchBenchScheme() {
    EnsureBenchApplication();
    SchemeClasses().Clear();
    SchemeClasses().AddClass(nullptr, true)->Name.SetUtf8("Pumps");
    root = std::make_unique<TMacroBlock>(nullptr, std::string(), false);
    for (int32_t i = 0; i < kSearchBenchBlocks; ++i) {
      auto* block = new TSearchBenchKindBlock(root.get(), "B" + std::to_string(i));
      if (i % 3 == 0) block->Classes.Add(0);
    }
  }
  ~TSearchBenchScheme() {
    root.reset();
    SchemeClasses().Clear();
  }
  TFakeSchemeProgramServices services{{.ClassesOn = true}};
  std::unique_ptr<TMacroBlock> root;
};

void BM_BlockNamesPlainWalk(benchmark::State& state) {
  TSearchBenchScheme scheme;
  for (auto _ : state) {
    int64_t length = 0;
    for (TBlock* block = scheme.root->FirstChild; block; block = block->Next)
      length += block->NameUnicode().toUpper().size();
    benchmark::DoNotOptimize(length);
  }
  state.counters["blocks"] = kSearchBenchBlocks;
}
BENCHMARK(BM_BlockNamesPlainWalk)->Unit(benchmark::kMillisecond);

void BM_BlockSearchWildcard(benchmark::State& state) {
  TSearchBenchScheme scheme;
  TBlockSearchOptions options;
  options.Pattern = QStringLiteral("B*7");
  options.Wildcards = true;
  int64_t found = 0;
  for (auto _ : state) found = SearchBlocksByText(scheme.root.get(), options).size();
  state.counters["found"] = static_cast<double>(found);
}
BENCHMARK(BM_BlockSearchWildcard)->Unit(benchmark::kMillisecond);

void BM_BlockSearchCriteria(benchmark::State& state) {
  TSearchBenchScheme scheme;
  TSelectionCriteria criteria;
  criteria.SetChecked("CBBlocks", true);
  criteria.SetChecked("CBBlockMask", true);
  criteria.SetText("EBlockMask", QStringLiteral("B*7"));
  criteria.SetChecked("CB_Classes", true);
  criteria.SetPos("CmBClassMode", cmAnyClass);
  criteria.PrepareLists(nullptr);
  criteria.ClassChecks.assign(1, true);
  int64_t found = 0;
  for (auto _ : state) found = SearchBlocksByCriteria(scheme.root.get(), criteria).size();
  state.counters["found"] = static_cast<double>(found);
}
BENCHMARK(BM_BlockSearchCriteria)->Unit(benchmark::kMillisecond);

}  // namespace
