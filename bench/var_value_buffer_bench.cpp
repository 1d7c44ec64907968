// Copying variable values through the value-buffer path that the service
// interface uses (value -> buffer -> value), next to a memcpy of the same
// number of bytes.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "variables/array_var.h"
#include "variables/builtin_var_kinds.h"
#include "variables/var.h"
#include "variables/var_factory.h"
#include "variables/var_service_view.h"

namespace {

// A value cell of one variable, initialised and released with it.
struct TCell {
  // `var` is borrowed, not owned, and must outlive the cell because the destructor hands the bytes
  // back to it. The benchmarks declare the variable before its cells, so the cells are destroyed
  // first.
  explicit TCell(TVar* v) : var(v), bytes(static_cast<size_t>(v->ValueSize())) {
    var->InitValue(bytes.data());
  }
  ~TCell() { var->ReleaseValue(bytes.data()); }
  void* cell() { return bytes.data(); }
  TVar* var;
  std::vector<unsigned char> bytes;
};

// Registers the built-in kinds on each call, before parsing, so a benchmark does not depend on
// another one having run first. The raw pointer from the parser goes straight into the unique_ptr,
// which makes the caller its owner.
std::unique_ptr<TVar> FromTypeString(const std::string& text) {
  RegisterBuiltInVarKinds();
  size_t position = 0;
  return std::unique_ptr<TVar>(VarFromTypeString(text, position));
}

// 1,000 fields: doubles, ints and 2 x 2 double matrices in turn.
std::unique_ptr<TVar> MixedStruct(std::string& valueText) {
  // Type and value text grow in step and must keep the same field order. The first three fields
  // give "{DIMD" and "{1.5, 7, {{1, 2}, {3, 4}}": types follow each other without a separator,
  // values need ", ". Over 1000 fields that is 334 doubles, 333 ints and 333 matrices.
  std::string type = "{";
  valueText.assign(1, '{');
  for (int i = 0; i < 1000; ++i) {
    static const char* kTypes[] = {"D", "I", "MD"};
    static const char* kValues[] = {"1.5", "7", "{{1, 2}, {3, 4}}"};
    type += kTypes[i % 3];
    if (i) valueText += ", ";
    valueText += kValues[i % 3];
  }
  type += "}";
  valueText += "}";
  return FromTypeString(type);
}

void CopyThroughBuffer(benchmark::State& state, TVar* var, void* from, void* to) {
  int32_t size = 0;
  for (auto _ : state) {
    // A new buffer comes back on each pass and is released with free, so the measured time
    // includes its allocation. `size` is set by reference and still holds the last payload size
    // for the counters after the loop.
    void* buffer = VarValueToBuffer(var, from, false, size);
    if (!buffer || !VarValueFromBuffer(var, to, buffer, size)) state.SkipWithError("copy failed");
    std::free(buffer);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * size);
  state.counters["payload_bytes"] = size;
}

void MemcpyOfSize(benchmark::State& state, int32_t size) {
  std::vector<char> a(static_cast<size_t>(size), 1), b(static_cast<size_t>(size));
  for (auto _ : state) {
    std::memcpy(b.data(), a.data(), a.size());
    // These two calls keep the optimiser from dropping a copy whose result nobody reads.
    benchmark::DoNotOptimize(b.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * size);
}

// Converts the value once outside the timed loop just to learn its payload size, so the memcpy
// benchmark moves as many bytes as the buffer path.
int32_t BufferSize(TVar* var, void* cell) {
  int32_t size = 0;
  std::free(VarValueToBuffer(var, cell, false, size));
  return size;
}

void BM_StructThroughValueBuffer(benchmark::State& state) {
  std::string text;
  auto var = MixedStruct(text);
  TCell from(var.get()), to(var.get());
  var->ParseValueFull(from.cell(), text, true);
  CopyThroughBuffer(state, var.get(), from.cell(), to.cell());
}
BENCHMARK(BM_StructThroughValueBuffer);

void BM_StructPayloadMemcpy(benchmark::State& state) {
  std::string text;
  auto var = MixedStruct(text);
  TCell from(var.get());
  var->ParseValueFull(from.cell(), text, true);
  MemcpyOfSize(state, BufferSize(var.get(), from.cell()));
}
BENCHMARK(BM_StructPayloadMemcpy);

void BM_MatrixThroughValueBuffer(benchmark::State& state) {
  auto var = FromTypeString("MD");
  auto* matrix = static_cast<TArrayVar*>(var.get());
  TCell from(var.get()), to(var.get());
  // One million doubles, so 8,000,000 bytes of elements. `to` is not resized here and keeps its
  // initial value until the first pass copies into it.
  matrix->ResizeValue(from.cell(), 1000, 1000);
  CopyThroughBuffer(state, var.get(), from.cell(), to.cell());
}
BENCHMARK(BM_MatrixThroughValueBuffer)->Unit(benchmark::kMillisecond);

void BM_MatrixPayloadMemcpy(benchmark::State& state) {
  auto var = FromTypeString("MD");
  auto* matrix = static_cast<TArrayVar*>(var.get());
  TCell from(var.get());
  matrix->ResizeValue(from.cell(), 1000, 1000);
  MemcpyOfSize(state, BufferSize(var.get(), from.cell()));
}
BENCHMARK(BM_MatrixPayloadMemcpy)->Unit(benchmark::kMillisecond);

}  // namespace
