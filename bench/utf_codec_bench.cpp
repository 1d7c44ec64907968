#include <benchmark/benchmark.h>

#include "foundation/utf_codec.h"

static void BM_Utf8ToUnicode(benchmark::State& state) {
  std::string text;
  for (int i = 0; i < 64; ++i) text += "Блок_Block_";
  for (auto _ : state) benchmark::DoNotOptimize(Utf8StrToUnicode(text));
}
BENCHMARK(BM_Utf8ToUnicode);

static void BM_UnicodeToUtf8(benchmark::State& state) {
  QString text;
  for (int i = 0; i < 64; ++i) text += QStringLiteral("Блок_Block_");
  for (auto _ : state) benchmark::DoNotOptimize(UnicodeStrToUtf8(text));
}
BENCHMARK(BM_UnicodeToUtf8);
