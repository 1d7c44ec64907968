// Whole scheme files: a chain of model blocks (block i's output feeds block
// i+1's input through one two-ended connection), 1,000 and 10,000 blocks,
// in text and in binary form. Loading is measured next to the plain line
// split of the same text bytes (and, for binary, a copy of the same bytes);
// saving next to fwrite of the same bytes into a file. The counter
// per_block shows whether the work per block stays flat as the scheme
// grows.
#include <benchmark/benchmark.h>

#include <QDir>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "bench_application.h"
#include "connections/conn_end_points.h"
#include "connections/conn_line.h"
#include "connections/plain_connection.h"
#include "foundation/block_creation.h"
#include "foundation/local_mem_io.h"
#include "foundation/text_file_stack.h"
#include "scheme/bitmap_pool.h"
#include "scheme/macro_block.h"
#include "scheme_files/scheme_file_reader.h"
#include "scheme_files/scheme_file_writer.h"
#include "tests/common/test_block_creation.h"
#include "variables/builtin_var_kinds.h"
#include "variables/var.h"
#include "variables/var_factory.h"

namespace {

class TFileBenchModelBlock : public TBlock {
 public:
  TFileBenchModelBlock(TMacroBlock* parent, const std::string& name) : TBlock(parent, name) {}
  int32_t GetKind() const override { return 2; }
};

class TFileBenchCreation : public TLinkingBlockCreation {
 public:
  TBlock* NewBlockOfKind(int32_t kind, const std::string& name, bool loading) override {
    if (kind == bkSubsystem) return new TMacroBlock(nullptr, name, loading);
    return new TFileBenchModelBlock(nullptr, name);
  }
};

TVar* FileBenchVar(const char* name, uint8_t dir) {
  TVar* var = NewVarOfType('D', "", nullptr, false);
  var->Name.SetUtf8(name);
  var->SetDirLetter(dir);
  return var;
}

void FileBenchEnd(TPlainConnection* c, const std::string& block, const char* var, bool input) {
  auto point = std::make_unique<TConnBlockPoint>(0, 0, block, var);
  if (input) point->Flags |= cpfInput;
  c->Points.push_back(std::move(point));
}

// The chain's file bytes, made once per size and form.
struct TFileBenchBytes {
  std::string Text;
  std::string Binary;
};

const TFileBenchBytes& FileBenchBytes(int32_t blocks) {
  static std::map<int32_t, TFileBenchBytes> made;
  auto it = made.find(blocks);
  if (it != made.end()) return it->second;
  EnsureBenchApplication();
  RegisterBuiltInVarKinds();
  static TFileBenchCreation creation;
  InstallBlockCreationServices(&creation);
  InstallConnectionKinds();
  TMacroBlock root(nullptr, "root", false);
  // Building is not measured: without notices it stays linear.
  root.NoticesEnabled = false;
  for (int32_t i = 0; i < blocks; ++i) {
    auto* block = new TFileBenchModelBlock(&root, "B" + std::to_string(i));
    block->X = i * 40;
    block->AddVar(FileBenchVar("y", 'o'));
    block->AddVar(FileBenchVar("u", 'i'));
  }
  for (int32_t i = 0; i + 1 < blocks; ++i) {
    auto* c = new TPlainConnection(&root);
    FileBenchEnd(c, "B" + std::to_string(i), "y", false);
    FileBenchEnd(c, "B" + std::to_string(i + 1), "u", true);
    c->AddSegment(std::make_unique<TConnLine>(0, 1), false);
  }
  TFileBenchBytes bytes;
  TLocalMemIO text;
  text.CreateAdaptive(1 << 20, 0, 0);
  SaveSchemeText(true, &root, 0, nullptr, QString(), &text, false, false);
  bytes.Text.assign(text.Buffer(), size_t(text.GetPosition()));
  TLocalMemIO binary;
  binary.CreateAdaptive(1 << 20, 0, 0);
  WriteSchemeBin(&binary, &root, nullptr, false);
  bytes.Binary.assign(binary.Buffer(), size_t(binary.GetPosition()));
  return made.emplace(blocks, std::move(bytes)).first->second;
}

void SetFileBenchCounters(benchmark::State& state, size_t bytes) {
  state.counters["per_block"] = benchmark::Counter(
      static_cast<double>(state.range(0)),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}

void BM_SchemeFileLoad(benchmark::State& state, bool binary) {
  const TFileBenchBytes& all = FileBenchBytes(int32_t(state.range(0)));
  const std::string& bytes = binary ? all.Binary : all.Text;
  std::string copy = bytes;
  for (auto _ : state) {
    TLocalMemIO in;
    in.Attach(copy.data(), int32_t(copy.size()));
    TFileLoadParameters params;
    params.ShowMessages = false;
    params.WholeScheme = true;
    std::unique_ptr<TBlock> root(LoadSchemeStream(nullptr, &in, params));
    if (!root || params.Failed) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(root.get());
    // Closing the scheme is not part of the load.
    state.PauseTiming();
    root.reset();
    state.ResumeTiming();
  }
  SetFileBenchCounters(state, bytes.size());
}

// The least any text reader does: find every line of the same bytes.
void BM_SchemeFileLineSplit(benchmark::State& state) {
  const std::string& bytes = FileBenchBytes(int32_t(state.range(0))).Text;
  for (auto _ : state) {
    size_t lines = 0;
    const char* p = bytes.data();
    const char* end = p + bytes.size();
    while (p < end) {
      const void* lf = std::memchr(p, '\n', size_t(end - p));
      p = lf ? static_cast<const char*>(lf) + 1 : end;
      ++lines;
    }
    benchmark::DoNotOptimize(lines);
  }
  SetFileBenchCounters(state, bytes.size());
}

// The reader's own share: the same bytes through the scheme text reader,
// every line split into its values (views, nothing converted, no object
// made). Any loader built on this reader costs at least this much.
void BM_SchemeFileTokenise(benchmark::State& state) {
  const std::string& bytes = FileBenchBytes(int32_t(state.range(0))).Text;
  std::string copy = bytes;
  for (auto _ : state) {
    TLocalMemIO in;
    in.Attach(copy.data(), int32_t(copy.size()));
    TTextFileStack stack;
    stack.OpenStream(&in, QStringLiteral("chain.txt"), false);
    size_t values = 0;
    while (stack.NextLine(true)) {
      const char* cursor = nullptr;
      do {
        values += !stack.ReadValueView(cursor).empty();
      } while (*cursor);
    }
    benchmark::DoNotOptimize(values);
  }
  SetFileBenchCounters(state, bytes.size());
}

// The binary counterpart: one copy of the same bytes.
void BM_SchemeFileByteCopy(benchmark::State& state) {
  const std::string& bytes = FileBenchBytes(int32_t(state.range(0))).Binary;
  std::string target(bytes.size(), '\0');
  for (auto _ : state) {
    std::memcpy(target.data(), bytes.data(), bytes.size());
    benchmark::ClobberMemory();
  }
  SetFileBenchCounters(state, bytes.size());
}

QString FileBenchPath() { return QDir::temp().filePath(QStringLiteral("zpx_scheme_file_bench")); }

void BM_SchemeFileSave(benchmark::State& state, bool binary) {
  const TFileBenchBytes& all = FileBenchBytes(int32_t(state.range(0)));
  const std::string& bytes = binary ? all.Binary : all.Text;
  TLocalMemIO in;
  std::string copy = bytes;
  in.Attach(copy.data(), int32_t(copy.size()));
  TFileLoadParameters params;
  params.ShowMessages = false;
  params.WholeScheme = true;
  std::unique_ptr<TBlock> root(LoadSchemeStream(nullptr, &in, params));
  auto* subsystem = static_cast<TMacroBlock*>(root.get());
  const QString path = FileBenchPath();
  for (auto _ : state) {
    const bool ok = binary ? SaveSchemeBin(subsystem, nullptr, path, false, false)
                           : SaveSchemeText(true, subsystem, 0, nullptr, path, nullptr, false,
                                            false);
    if (!ok) state.SkipWithError("save failed");
  }
  QFile::remove(path);
  SetFileBenchCounters(state, bytes.size());
}

// fwrite of the same bytes into a file of the same folder, closed, without
// the replacement's flush to the disk.
void BM_SchemeFileFwrite(benchmark::State& state, bool binary) {
  const TFileBenchBytes& all = FileBenchBytes(int32_t(state.range(0)));
  const std::string& bytes = binary ? all.Binary : all.Text;
  const QByteArray path = QFile::encodeName(FileBenchPath());
  for (auto _ : state) {
    FILE* f = std::fopen(path.constData(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  std::remove(path.constData());
  SetFileBenchCounters(state, bytes.size());
}

BENCHMARK_CAPTURE(BM_SchemeFileLoad, text, false)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SchemeFileLineSplit)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SchemeFileTokenise)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SchemeFileLoad, binary, true)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SchemeFileByteCopy)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SchemeFileSave, text, false)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SchemeFileFwrite, text, false)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SchemeFileSave, binary, true)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SchemeFileFwrite, binary, true)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
