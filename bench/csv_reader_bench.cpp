// Reading speed of the comma-separated text reader on a generated 20 MB
// interface description, next to a minimal quoted-cell split of the same
// bytes into the same std::string cells in the same run.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "foundation/transl_text_reader.h"

namespace {

// Built on the first call and shared by both benchmarks, so they read the same bytes and the timed
// loops do not pay for building it.
const std::string& DescriptionCsv() {
  static const std::string text = [] {
    std::string s;
    s.reserve(21u << 20);
    s += "\"ZPXINTERFACEDESCRIPTION\",\"CODING\\АБВГД\\TYPE\\Language\\MOD\\English\"\r\n";
    // The size is tested before a row is added, so the text ends slightly past 20 MB; the reserve
    // of 21 MB leaves room for that.
    for (int i = 0; s.size() < (20u << 20); ++i) {
      s += "\"TMainForm.Button" + std::to_string(i) + ".Caption\",\"Кнопка номер " + std::to_string(i) +
           " with \"\"quotes\"\", commas, and a longer text\"\r\n";
      // A line break inside quotes belongs to the cell, so splitting at line ends alone would
      // count too many rows.
      if (i % 10 == 0) s += "\"Messages.Key" + std::to_string(i) + ".Text\",\"Две\r\nстроки\"\r\n";
    }
    return s;
  }();
  return text;
}

void BM_CsvMinimalSplit(benchmark::State& state) {
  const std::string& text = DescriptionCsv();
  for (auto _ : state) {
    size_t rows = 0, cells = 0;
    std::vector<std::string> row;
    std::string cell;
    size_t i = 0;
    const size_t n = text.size();
    while (i < n) {
      while (i < n && (text[i] == '\r' || text[i] == '\n')) ++i;
      // Line ends after the last row lead here and do not count as an empty row.
      if (i >= n) break;
      row.clear();
      for (;;) {
        cell.clear();
        // After a comma that ends the text, i equals n; the string yields a null character there,
        // and an empty last cell is added.
        if (text[i] == '"') {
          ++i;
          // Copies up to the next quote, then looks one character on: for "a""b" it takes a, sees
          // a doubled quote and adds one, takes b, and stops at the single quote, giving a"b.
          for (;;) {
            const size_t q = text.find('"', i);
            // A quote that is never closed takes the rest of the text as its cell.
            if (q == std::string::npos) {
              cell.append(text, i, n - i);
              i = n;
              break;
            }
            cell.append(text, i, q - i);
            i = q + 1;
            if (i < n && text[i] == '"') {
              cell += '"';
              ++i;
            } else {
              break;
            }
          }
        }
        while (i < n && text[i] != ',' && text[i] != '\r' && text[i] != '\n') cell += text[i++];
        row.push_back(cell);
        if (i < n && text[i] == ',') {
          ++i;
          continue;
        }
        break;
      }
      ++rows;
      cells += row.size();
    }
    benchmark::DoNotOptimize(rows);
    benchmark::DoNotOptimize(cells);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_CsvMinimalSplit)->Unit(benchmark::kMillisecond);

void BM_CsvTranslTextReader(benchmark::State& state) {
  const std::string& text = DescriptionCsv();
  for (auto _ : state) {
    // Made anew for each pass, since reading the rows uses the reader up.
    TTranslTextReader reader;
    reader.TextsAreUtf8 = true;
    reader.OpenReadBytes(text.data(), text.size(), 65536);
    size_t rows = 0, cells = 0;
    while (reader.ReadRow()) {
      ++rows;
      cells += static_cast<size_t>(reader.Row.Count());
    }
    benchmark::DoNotOptimize(rows);
    benchmark::DoNotOptimize(cells);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_CsvTranslTextReader)->Unit(benchmark::kMillisecond);

}  // namespace
