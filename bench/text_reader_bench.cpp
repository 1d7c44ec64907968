// Tokenising speed of the keyword text reader on a generated 50 MB scheme
// text, next to a plain line split of the same bytes in the same run.

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "foundation/local_mem_io.h"
#include "foundation/text_file_stack.h"
#include "foundation/text_keywords.h"

namespace {

// Nested begin/end blocks of a scheme text: names in quotes (some Cyrillic,
// some with escapes, some continued over lines with "+"), positions,
// numbers in several forms, colours and comments, CR LF line ends.
const std::string& SchemeText() {
  // The lambda runs on the first call only, and each benchmark takes the reference before its
  // timed loop, so generating the text is not measured and all of them read the same bytes.
  static const std::string text = [] {
    std::string s;
    // The 2 MiB above the stopping size leave room for the last group of blocks: the size is
    // tested only between groups, so the text ends a little past 50 MiB without a reallocation.
    s.reserve(52u << 20);
    uint32_t seed = 2024;
    auto next = [&seed] {
      // The arithmetic wraps at 32 bits. The low 8 bits are dropped because they repeat soonest in
      // such a generator: the lowest one just alternates, and next() % 4 on the raw value would
      // cycle every four calls.
      seed = seed * 1103515245u + 12345u;
      return seed >> 8;
    };
    int block = 0;
    while (s.size() < (50u << 20)) {
      const int depth = static_cast<int>(next() % 4);
      // With depth 2 this loop writes begin at indents 0, 1 and 2, and the loop after it writes
      // end at 2, 1 and 0, so the blocks nest and each begin gets its end.
      for (int level = 0; level <= depth; ++level) {
        const std::string indent(static_cast<size_t>(level), ' ');
        s += indent + "begin\r\n";
        s += indent + " name \"Блок_" + std::to_string(++block) + " \\\"x\\\"\"\r\n";
        s += indent + " pos " + std::to_string(next() % 2000) + " " + std::to_string(next() % 2000) +
             "\r\n";
        s += indent + " file \"$DLL$\\\\models\\\\Integrator.dll\"\r\n";
        s += indent + " color RGB " + std::to_string(next() % 256) + " 128 " +
             std::to_string(next() % 256) + "\r\n";
        s += indent + " angle gr " + std::to_string(next() % 360) + ".5\r\n";
        s += indent + " ; a comment line\r\n";
        s += indent + " data 1.5e-3 -42 3.14159265358979 0 7 \"str\"\r\n";
        // One value over two lines: the first ends with a quote and a plus, the next starts with a
        // plus and a quote.
        s += indent + " comment \"A long description, with commas and "
                      "длинный русский текст\"+\r\n" +
             indent + "  +\" continued on the next line\"\r\n";
      }
      for (int level = depth; level >= 0; --level)
        s += std::string(static_cast<size_t>(level), ' ') + "end\r\n";
    }
    return s;
  }();
  return text;
}

void BM_PlainLineSplit(benchmark::State& state) {
  const std::string& text = SchemeText();
  for (auto _ : state) {
    size_t lines = 0, bytes = 0;
    std::string line;
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
      // Only the LF is searched for, so the CR stays in the line: "end\r\n" adds 4 to bytes.
      // Without a closing LF the last line would run to end, and p = end + 1 would still stop the
      // loop.
      const char* nl = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
      if (!nl) nl = end;
      line.assign(p, static_cast<size_t>(nl - p));
      bytes += line.size();
      ++lines;
      p = nl + 1;
    }
    benchmark::DoNotOptimize(lines);
    benchmark::DoNotOptimize(bytes);
  }
  // Each pass counts the whole text, line ends included, in all five benchmarks, so their bytes
  // per second compare directly.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(text.size()));
}

// Lines only, each taken as a string: chunked reading, line ends, UTF-8
// check and trimming.
void BM_TextReaderLines(benchmark::State& state) {
  const std::string& text = SchemeText();
  for (auto _ : state) {
    TLocalMemIO io;
    // The cast drops const from text that all the benchmarks share, so nothing may write through
    // io. The size fits int32_t: 50 MiB is 52,428,800 bytes. Being declared before stack, io also
    // outlives it.
    io.Attach(const_cast<char*>(text.data()), static_cast<int32_t>(text.size()));
    TTextFileStack stack;
    stack.OpenStream(&io, QStringLiteral("bench.txt"), false);
    size_t lines = 0, bytes = 0;
    while (stack.NextLine(true)) {
      ++lines;
      bytes += stack.Line().size();
    }
    benchmark::DoNotOptimize(lines);
    benchmark::DoNotOptimize(bytes);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(text.size()));
}

// Every line split into its values (words, and quoted strings joined over
// continuation lines), as a format reader sees them before conversion.
void BM_TextReaderTokenise(benchmark::State& state) {
  const std::string& text = SchemeText();
  for (auto _ : state) {
    TLocalMemIO io;
    io.Attach(const_cast<char*>(text.data()), static_cast<int32_t>(text.size()));
    TTextFileStack stack;
    stack.OpenStream(&io, QStringLiteral("bench.txt"), false);
    size_t values = 0, bytes = 0;
    std::string value;
    while (stack.NextLine(true)) {
      const char* cursor = nullptr;
      // The test comes after the read because cursor starts null and is set by the first
      // ReadValue; testing *cursor first would dereference null. A line such as "pos 12 34" gives
      // three values and 7 bytes.
      do {
        stack.ReadValue(cursor, value);
        bytes += value.size();
        ++values;
      } while (*cursor);
    }
    benchmark::DoNotOptimize(values);
    benchmark::DoNotOptimize(bytes);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(text.size()));
}

// The same through ReadValueView: values of one piece are not copied.
void BM_TextReaderTokeniseViews(benchmark::State& state) {
  const std::string& text = SchemeText();
  for (auto _ : state) {
    TLocalMemIO io;
    io.Attach(const_cast<char*>(text.data()), static_cast<int32_t>(text.size()));
    TTextFileStack stack;
    stack.OpenStream(&io, QStringLiteral("bench.txt"), false);
    size_t values = 0, bytes = 0;
    while (stack.NextLine(true)) {
      const char* cursor = nullptr;
      do {
        // The size is taken at once, so nothing here depends on the view staying valid after the
        // next read.
        bytes += stack.ReadValueView(cursor).size();
        ++values;
      } while (*cursor);
    }
    benchmark::DoNotOptimize(values);
    benchmark::DoNotOptimize(bytes);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(text.size()));
}

// As a format reader goes: keywords matched, numbers and colours converted.
void BM_TextReaderTypedValues(benchmark::State& state) {
  const std::string& text = SchemeText();
  for (auto _ : state) {
    TLocalMemIO io;
    io.Attach(const_cast<char*>(text.data()), static_cast<int32_t>(text.size()));
    TTextFileStack stack;
    stack.OpenStream(&io, QStringLiteral("bench.txt"), false);
    size_t words = 0, numbers = 0;
    double sum = 0;
    while (stack.NextLine(true)) {
      const char* line = stack.LineChars();
      int32_t skip = 0;
      // Lines with nothing to convert leave early, before any cursor is set up.
      if (MatchTextKeyword(line, Kw_begin, &skip) || MatchTextKeyword(line, Kw_end, &skip)) {
        ++words;
        continue;
      }
      const char* cursor = nullptr;
      stack.SkipWord(cursor);  // the keyword
      // Keywords are matched against line, the start of the line, so moving cursor past the first
      // word does not affect these tests.
      if (MatchTextKeyword(line, Kw_color)) {
        uint32_t color = 0;
        numbers += stack.ReadColor(cursor, &color);
        continue;
      }
      if (MatchTextKeyword(line, Kw_angle) || MatchTextKeyword(line, Kw_data) ||
          MatchTextKeyword(line, Kw_pos)) {
        while (*cursor) {
          double d = 0;
          // A value that does not convert, like the quoted one ending the data line, counts as a
          // word. The loop ends only if a failed read moves cursor on as well.
          if (stack.ReadDouble(cursor, &d, true)) {
            sum += d;
            ++numbers;
          } else {
            ++words;
          }
        }
        continue;
      }
      // SkipWord has already set cursor, so a plain while works here, and a line holding only its
      // keyword adds nothing.
      while (*cursor) {
        words += !stack.ReadValue(cursor).empty();
      }
    }
    benchmark::DoNotOptimize(words);
    benchmark::DoNotOptimize(numbers);
    // Using sum keeps the compiler from dropping the converted numbers as unused.
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(text.size()));
}

}  // namespace

BENCHMARK(BM_PlainLineSplit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextReaderLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextReaderTokenise)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextReaderTokeniseViews)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextReaderTypedValues)->Unit(benchmark::kMillisecond);
