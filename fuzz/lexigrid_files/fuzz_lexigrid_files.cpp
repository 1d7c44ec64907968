// The table editor's documents: table file libraries (".mit") and the
// sections inside them, the record source and the interpolation table, as
// well as the length-prefixed texts of its binary readers. Whatever loads
// holds together (every record has its cells, a table's values match its
// axes) and writes back to bytes that read back the same.
//
// The CSV record files it imports and the interface translation files it
// reads are outside input as well.
//
// Input: a mode byte (0: a whole library file, 1: a record source section,
// 2: a table section, 3: sized texts, 4: a CSV file, 5: a translation
// file), then the bytes.

#include <string>

#include "fuzz_support.h"
#include "tests/tools/lexigrid/fake_csv_host.h"
#include "tools/lexigrid/csv_records.h"
#include "tools/lexigrid/file_read.h"
#include "tools/lexigrid/interface_translation.h"
#include "tools/lexigrid/multi_table.h"
#include "tools/lexigrid/multi_table_saver_memory.h"
#include "tools/lexigrid/multi_table_source.h"
#include "tools/lexigrid/table_library.h"

using namespace lexigrid;

namespace {

void CheckSource(const TMultiTableSource& source) {
  for (int32_t r = 0; r < source.RecordCount(); ++r) {
    const TMultiTableRecord& record = *source.Records.Item(r);
    FUZZ_CHECK(static_cast<int32_t>(record.Args.size()) >= source.ArgumentCount());
    FUZZ_CHECK(static_cast<int32_t>(record.Values.size()) >= source.ValueCount());
  }
}

void CheckTable(const TMultiTable& table) {
  FUZZ_CHECK(static_cast<int32_t>(table.Axes.size()) == table.DimCount);
  if (!table.Values) return;
  int64_t total = table.ValueCount;
  for (const TMultiTableIndex& axis : table.Axes) {
    FUZZ_CHECK(static_cast<int32_t>(axis.Points.size()) == axis.Count);
    total *= axis.Count;
  }
  FUZZ_CHECK(total == table.ValueTotal && total <= kMaxTableValues);
}

template <typename T>
std::string Written(const T& object) {
  TMultiTableSaverMemory saver;
  FUZZ_CHECK(object.Save(saver));
  return saver.Bytes;
}

template <typename T>
void CheckRewrite(const T& loaded, const char* what) {
  const std::string first = Written(loaded);
  TMultiTableSaverMemory again(first);
  T back;
  FUZZ_CHECK(back.Load(again));
  FuzzCheckRewrite(first, Written(back), what);
}

void CheckCsv(const std::string& bytes) {
  const QStringList lines = DecodeCsvLines(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
  FUZZ_CHECK(static_cast<size_t>(lines.size()) <= bytes.size() + 1);
  for (const QString& line : lines) FUZZ_CHECK(SplitCsvFields(line).size() <= line.size() + 1);
  const uint8_t choice = bytes.empty() ? 0 : static_cast<uint8_t>(bytes.back());
  for (QChar separator : {QChar(u'.'), QChar(u',')}) {
    TMultiTableSource source;
    // The column question answered with a split taken from the input.
    TFakeCsvHost answers;
    answers.accept = choice != 0xFF;
    answers.ArgsFor = [choice](int32_t n) { return 1 + choice % (n - 1); };
    answers.flipHeader = (choice & 0x80) != 0;
    if (!ReadCsvRecords(lines, source, answers, separator)) {
      FUZZ_CHECK(source.ArgumentCount() == 0 && source.ValueCount() == 0 && source.RecordCount() == 0);
      continue;
    }
    CheckSource(source);
    FUZZ_CHECK(source.RecordCount() <= lines.size());
    if (source.RecordCount() > 0) FUZZ_CHECK(source.ArgumentCount() >= 1 && source.ValueCount() >= 1);
    CheckRewrite(source, "imported source");
  }
}

void CheckTranslation(const std::string& bytes) {
  TranslationFilePath = FuzzWriteFile("lexigrid.bin", bytes);
  InterfaceLanguage = QStringLiteral("Fuzz");
  for (const char* group : {"General", "TMainForm", "Messages"}) {
    TInterfaceGroupHolder holder;
    if (!holder.ReadGroup(group)) {
      FUZZ_CHECK(!holder.Group);
      continue;
    }
    for (int32_t i = 0; i < holder.Group->Count; ++i) {
      (void)InterfaceText(holder, holder.Group->KeyAt(i), 1, QStringLiteral("default"));
      for (const auto& param : holder.Group->ObjectAt(i)->Params) (void)holder.ParamText(*param);
    }
  }
  TranslationFilePath.clear();
  InterfaceLanguage.clear();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSetUp();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFuzzInput in(data, size);
  const uint8_t mode = in.Byte() % 6;
  const std::string bytes = in.Rest();
  switch (mode) {
    case 0: {
      const QString path = FuzzWriteFile("document.mit", bytes);
      TMultiTableSource source;
      TMultiTable table, map;
      std::string remark;
      if (!LoadTableLibrary(path, &source, &table, &map, &remark)) break;
      CheckSource(source);
      CheckTable(table);
      CheckTable(map);
      CheckRewrite(source, "source of a library");
      CheckRewrite(table, "table of a library");
      // Saved and loaded again, the document is the same.
      const QString copy = FuzzScratchFolder() + "copy.mit";
      FUZZ_CHECK(SaveTableLibrary(copy, &source, &table, &map, &remark));
      TMultiTableSource source2;
      TMultiTable table2, map2;
      std::string remark2;
      FUZZ_CHECK(LoadTableLibrary(copy, &source2, &table2, &map2, &remark2));
      FuzzCheckRewrite(Written(source), Written(source2), "source saved again");
      FuzzCheckRewrite(Written(map), Written(map2), "map saved again");
      FUZZ_CHECK(remark == remark2);
      break;
    }
    case 1: {
      TMultiTableSaverMemory saver(bytes);
      TMultiTableSource source;
      if (!source.Load(saver)) {
        FUZZ_CHECK(source.ArgumentCount() == 0 && source.ValueCount() == 0 && source.RecordCount() == 0);
        break;
      }
      CheckSource(source);
      CheckRewrite(source, "source section");
      break;
    }
    case 2: {
      TMultiTableSaverMemory saver(bytes);
      TMultiTable table;
      if (!table.Load(saver)) {
        FUZZ_CHECK(table.DimCount == 0 && !table.Values && table.LastError == mteLoadFailed);
        break;
      }
      CheckTable(table);
      CheckRewrite(table, "table section");
      break;
    }
    case 4:
      CheckCsv(bytes);
      break;
    case 5:
      CheckTranslation(bytes);
      break;
    default: {
      const QString path = FuzzWriteFile("texts.bin", bytes);
      TFileRead reader;
      FUZZ_CHECK(reader.Open(path));
      for (int i = 0; i < 64; ++i) {
        std::string text;
        std::unique_ptr<char[]> buffer;
        int32_t length = 0;
        if (i & 1 ? !ReadSizedBuffer(reader, &buffer, &length) : !ReadSizedString(reader, &text)) break;
        FUZZ_CHECK(text.size() <= bytes.size() && static_cast<size_t>(length) <= bytes.size());
      }
      break;
    }
  }
  return 0;
}
