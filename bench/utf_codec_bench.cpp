// Whole-text conversion speed of the program's codec next to Qt's own
// UTF-8 conversion, on the same text in the same run.

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QString>

#include <string>

#include "foundation/utf_codec.h"

namespace {

// About 1 MB of mixed Cyrillic and ASCII text: block names, labels and
// sentences as schemes and messages hold them.
const std::string& MixedText() {
  static const std::string text = [] {
    static const char* const kWords[] = {
        "Блок", "Block", "интегратор", "x1", "=", "0.5;", "Усилитель", "gain", "Сумматор",
        "Выход_", "output", "(t)", "параметры:", "Ki", "Kp", "\r\n", "Подсистема", "Sys12",
        "значение", "value", "ёлка", "ЩУКА", "time", "шаг", "step", "1e-3,", "{a,b}",
    };
    // Taken from the table itself, so words can be added or removed without touching the loop
    // below.
    constexpr size_t kCount = sizeof(kWords) / sizeof(kWords[0]);
    std::string s;
    s.reserve(1 << 20);
    uint32_t seed = 12345;
    // Stopping 32 bytes short keeps the text within the reserved 1 MiB: the longest words take 20
    // bytes in UTF-8, 21 with the space.
    while (s.size() < (1u << 20) - 32) {
      seed = seed * 1103515245u + 12345u;
      // The upper 16 bits choose the word, as the low bits of this generator repeat much sooner.
      s += kWords[(seed >> 16) % kCount];
      s += ' ';
    }
    return s;
  }();
  return text;
}

const QString& MixedTextUtf16() {
  // Converted once by the program's codec; both to-UTF-8 benchmarks then read this same string, so
  // they differ only in the converter.
  static const QString text = Utf8StrToUnicode(MixedText());
  return text;
}

void SetBytes(benchmark::State& state, size_t bytes) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
}

void BM_Codec_Utf8ToUtf16(benchmark::State& state) {
  const std::string& text = MixedText();
  // The result is a temporary destroyed in each pass, so its allocation and release are part of
  // the time.
  for (auto _ : state) benchmark::DoNotOptimize(Utf8StrToUnicode(text));
  SetBytes(state, text.size());
}
BENCHMARK(BM_Codec_Utf8ToUtf16);

void BM_Qt_FromUtf8(benchmark::State& state) {
  const std::string& text = MixedText();
  for (auto _ : state)
    benchmark::DoNotOptimize(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  SetBytes(state, text.size());
}
BENCHMARK(BM_Qt_FromUtf8);

void BM_Codec_Utf16ToUtf8(benchmark::State& state) {
  const QString& text = MixedTextUtf16();
  for (auto _ : state) benchmark::DoNotOptimize(UnicodeStrToUtf8(text));
  // The UTF-8 size is used in this direction too, so both directions share one measure. Counting
  // UTF-16 bytes would double the ASCII part: "gain" is 4 bytes in UTF-8 and 8 in UTF-16.
  SetBytes(state, MixedText().size());
}
BENCHMARK(BM_Codec_Utf16ToUtf8);

void BM_Qt_ToUtf8(benchmark::State& state) {
  const QString& text = MixedTextUtf16();
  for (auto _ : state) benchmark::DoNotOptimize(text.toUtf8());
  SetBytes(state, MixedText().size());
}
BENCHMARK(BM_Qt_ToUtf8);

// The buffer-returning forms that the service functions hand to models.
void BM_Codec_Utf8ToWideAlloc(benchmark::State& state) {
  const std::string& text = MixedText();
  for (auto _ : state) {
    // No length is passed, so the text must hold no zero byte before its end; the word table has
    // none. Each buffer has to go back through FreeCodecBuffer, or every pass would leak one.
    char16_t* buf = Utf8ToWideAlloc(text.c_str());
    benchmark::DoNotOptimize(buf);
    FreeCodecBuffer(buf);
  }
  SetBytes(state, text.size());
}
BENCHMARK(BM_Codec_Utf8ToWideAlloc);

void BM_Codec_WideToUtf8Alloc(benchmark::State& state) {
  const QString& text = MixedTextUtf16();
  for (auto _ : state) {
    char* buf = WideToUtf8Alloc(UStrChars(text));
    benchmark::DoNotOptimize(buf);
    FreeCodecBuffer(buf);
  }
  SetBytes(state, MixedText().size());
}
BENCHMARK(BM_Codec_WideToUtf8Alloc);

// Short names, the common case at the interface boundary.
void BM_Codec_ShortName(benchmark::State& state) {
  const std::string name = "Интегратор_12";
  // One pass is a round trip of 23 UTF-8 bytes (ten Cyrillic letters of 2 bytes and three ASCII
  // characters), so the time covers two conversions. No byte rate is set.
  for (auto _ : state) benchmark::DoNotOptimize(UnicodeStrToUtf8(Utf8StrToUnicode(name)));
}
BENCHMARK(BM_Codec_ShortName);

void BM_Qt_ShortName(benchmark::State& state) {
  const std::string name = "Интегратор_12";
  for (auto _ : state)
    benchmark::DoNotOptimize(QString::fromUtf8(name.data(), qsizetype(name.size())).toUtf8());
}
BENCHMARK(BM_Qt_ShortName);

}  // namespace
