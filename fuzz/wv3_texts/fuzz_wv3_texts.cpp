// The texts the Wv3 model library reads from saved block texts and from
// its translation: blank-separated words with quotes, comma pairs, names
// with trailing numbers and the numbered item lists of combo boxes. A word
// or pair written back in quotes must read as itself.
//
// Input: an options byte (which reader), the text.

#include <QStringList>

#include <string>

#include "fuzz_support.h"
// The library is built apart from the program; the build compiles its
// units into this target.
#include "models/wv3/combo_items_text.h"
#include "models/wv3/library_files.h"
#include "models/wv3/text_helpers.h"

namespace {

std::string QuoteWv3Word(const std::string& word) {
  std::string quoted = "\"";
  for (char c : word) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

QString QuoteWv3CommaItem(const QString& item) {
  QString quoted = QStringLiteral("\"");
  for (QChar c : item) {
    if (c == u'"') quoted += u'"';
    quoted += c;
  }
  return quoted + u'"';
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSetUp();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFuzzInput in(data, size);
  const uint8_t options = in.Byte();
  const std::string text = in.Rest();
  const char* begin = text.c_str();
  const char* end = begin + std::strlen(begin);

  // Words to the end of the text: the cursor only moves forward, within it.
  const char* cursor = begin;
  for (int n = 0; n < 1000; ++n) {
    const char* before = cursor;
    const std::string word = wv3::ReadBlankSeparatedWord(&cursor);
    FUZZ_CHECK(cursor >= before && cursor <= end);
    if (word.empty() && cursor == end) break;
    if (word.find('\0') == std::string::npos) {
      const std::string quoted = QuoteWv3Word(word) + " rest";
      const char* again = quoted.c_str();
      FUZZ_CHECK(wv3::ReadBlankSeparatedWord(&again) == word);
      FUZZ_CHECK(std::string(again) == " rest");
    }
  }

  const QString wide = QString::fromUtf8(begin);
  QString first, second;
  wv3::SplitCommaPair(wide, &first, &second);
  QString first2, second2;
  wv3::SplitCommaPair(QuoteWv3CommaItem(first) + u',' + QuoteWv3CommaItem(second), &first2,
                      &second2);
  FUZZ_CHECK(first2 == first && second2 == second);

  std::string name;
  int32_t number = 0;
  wv3::SplitTrailingNumber(text, &name, &number);
  FUZZ_CHECK(text.compare(0, name.size(), name) == 0);
  FUZZ_CHECK(number >= -1);

  QStringList items;
  for (int i = 0; i < (options & 7); ++i) items.append(QStringLiteral("item"));
  const qsizetype before = items.size();
  wv3::ApplyComboItemsText(text, &items);
  FUZZ_CHECK(items.size() >= before && items.size() <= std::max<qsizetype>(before, wv3::kMaxComboItems));

  int index = -2;
  QString line;
  const QStringList lines = wide.split(u'\n');
  while (wv3::NextNonEmptyLine(lines, &index, &line)) FUZZ_CHECK(!line.isEmpty());
  return 0;
}
