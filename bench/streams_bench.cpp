// Writing and reading back 10 million mixed values (ints, doubles, short
// strings) through the memory and file streams, next to plain memcpy and
// fwrite/fread of the same bytes.
#include <benchmark/benchmark.h>

#include <QDir>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/binary_values.h"
#include "foundation/file_io.h"
#include "foundation/local_mem_io.h"

namespace {

// Counts values, not passes: the loops step by 3 and handle three values a pass, so i runs 0, 3, …
// 9999999, which makes 3333334 passes and 10000002 values.
constexpr int kValues = 10000000;
const std::string kShort = "Block_12";

bool WriteValues(TBaseIO* io) {
  // A failed write clears ok for good, but the loop still runs to its end; the caller sees one
  // result for the whole run.
  bool ok = true;
  for (int i = 0; i < kValues; i += 3) {
    ok &= IOWriteInt(io, i);
    ok &= IOWriteDouble(io, i * 0.5);
    ok &= IOWriteUtf8(io, kShort);
  }
  return ok;
}

bool ReadValues(TBaseIO* io, int64_t& sum) {
  int32_t v;
  double d;
  std::string s;
  for (int i = 0; i < kValues; i += 3) {
    // The types must be read in the order WriteValues wrote them; the first failed read ends the
    // run.
    if (!IOReadInt(io, v) || !IOReadDouble(io, d) || !IOReadUtf8(io, s)) return false;
    // Folding every value into the sum keeps the reads in use. The pass with i = 3 adds 3 + 1 (1.5
    // truncated) + 8 characters = 12.
    sum += v + int64_t(d) + int64_t(s.size());
  }
  return true;
}

// Runs the full encoding into a sink and takes the end position, so the byte count follows the
// encoding; callers do this before their timed loop.
int64_t EncodedSize() {
  TEmptyIO sink;
  WriteValues(&sink);
  return sink.GetPosition();
}

std::string TempFile(const char* name) {
  return (QDir::tempPath() + "/zpx-bench-" + name).toStdString();
}

void BM_StreamLocalMemWriteRead(benchmark::State& state) {
  const int64_t bytes = EncodedSize();
  for (auto _ : state) {
    // A new stream each round, so its setup and any growth are timed too.
    TLocalMemIO io;
    io.SetGrowthLimits(1024, 20000000);
    io.CreateAdaptive(1024, 0, 0);
    // SkipWithError marks the run as failed but does not leave the body: the seek and the read
    // still follow.
    if (!WriteValues(&io)) state.SkipWithError("write failed");
    // Reading continues from the current position, which is the end of the data after writing.
    io.Seek(0);
    int64_t sum = 0;
    if (!ReadValues(&io, sum)) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(sum);
  }
  // Times two because each round moves every byte once in and once out.
  state.SetBytesProcessed(state.iterations() * bytes * 2);
}
BENCHMARK(BM_StreamLocalMemWriteRead)->Unit(benchmark::kMillisecond);

void BM_MemcpySameBytes(benchmark::State& state) {
  const int64_t bytes = EncodedSize();
  std::vector<char> source(static_cast<size_t>(bytes), 'x');
  for (auto _ : state) {
    // The vector zero-fills itself before the copy, so allocation and clearing count in this
    // baseline.
    std::vector<char> target(static_cast<size_t>(bytes));
    std::memcpy(target.data(), source.data(), size_t(bytes));
    std::vector<char> back(static_cast<size_t>(bytes));
    std::memcpy(back.data(), target.data(), size_t(bytes));
    benchmark::DoNotOptimize(back.data());
  }
  state.SetBytesProcessed(state.iterations() * bytes * 2);
}
BENCHMARK(BM_MemcpySameBytes)->Unit(benchmark::kMillisecond);

void BM_StreamFileWriteRead(benchmark::State& state) {
  const int64_t bytes = EncodedSize();
  const std::string path = TempFile("stream.bin");
  const QString name = QString::fromStdString(path);
  for (auto _ : state) {
    {
      // The inner scope destroys the writer before the same path is opened for reading.
      TFileIO io(name, TFileIO::ModeCreate);
      if (!WriteValues(&io)) state.SkipWithError("write failed");
    }
    TFileIO io(name, TFileIO::ModeRead);
    int64_t sum = 0;
    if (!ReadValues(&io, sum)) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(sum);
  }
  std::remove(path.c_str());
  state.SetBytesProcessed(state.iterations() * bytes * 2);
}
BENCHMARK(BM_StreamFileWriteRead)->Unit(benchmark::kMillisecond);

void BM_FwriteFreadSameBytes(benchmark::State& state) {
  const int64_t bytes = EncodedSize();
  std::vector<char> source(static_cast<size_t>(bytes), 'x');
  // Allocated once outside the loop, unlike the buffers of the memcpy baseline.
  std::vector<char> back(static_cast<size_t>(bytes));
  const std::string path = TempFile("fwrite.bin");
  for (auto _ : state) {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    std::fwrite(source.data(), 1, size_t(bytes), out);
    std::fclose(out);
    std::FILE* in = std::fopen(path.c_str(), "rb");
    // Opening with "wb" empties the file each round, so a short write also shows up here as too
    // few bytes.
    if (std::fread(back.data(), 1, size_t(bytes), in) != size_t(bytes)) state.SkipWithError("short");
    std::fclose(in);
    benchmark::DoNotOptimize(back.data());
  }
  std::remove(path.c_str());
  state.SetBytesProcessed(state.iterations() * bytes * 2);
}
BENCHMARK(BM_FwriteFreadSameBytes)->Unit(benchmark::kMillisecond);

}  // namespace
