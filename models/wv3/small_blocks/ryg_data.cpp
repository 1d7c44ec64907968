/*
 * Converts indicator settings to and from a run of block-text words, and picks the level of a
 * value. One field table drives both directions: saving walks it in order, loading looks each key
 * up in it, so a row added there is both written and read. Reading pulls one word at a time
 * through a shared position, so the order of the calls is the grammar.
 */
#include "small_blocks/ryg_data.h"

#include <cstdlib>
#include <set>

#include "number_texts.h"
#include "service_table.h"

namespace wv3 {

namespace {
const char kSignature[] = "zpxcppsetupparameters";

enum TFieldKind { fkDouble, fkBool, fkInt, fkText };
// Number and flag rows set exactly one of the two member pointers, and Kind tells which may be
// followed. The text row sets neither: saving and loading go straight to header_text, so a second
// text field needs more than a new row.
struct TRygField {
  const char* Key;
  TFieldKind Kind;
  double TRYGData::*Double;
  int32_t TRYGData::*Int;
};

#define WV3_RYG_D(f) {#f, fkDouble, &TRYGData::f, nullptr}
#define WV3_RYG_B(f) {#f, fkBool, nullptr, &TRYGData::f}
#define WV3_RYG_I(f) {#f, fkInt, nullptr, &TRYGData::f}
// The fields in their saved order.
const TRygField kFields[] = {
    WV3_RYG_D(lev1_set),      WV3_RYG_D(lev2_set),       WV3_RYG_B(lev1_flag),
    WV3_RYG_B(lev2_flag),     WV3_RYG_I(low_color),      WV3_RYG_I(med_color),
    WV3_RYG_I(high_color),    WV3_RYG_I(border_color),   WV3_RYG_B(border_flag),
    {"header_text", fkText, nullptr, nullptr},           WV3_RYG_B(header_flag),
    WV3_RYG_I(header_height), WV3_RYG_I(header_color),   WV3_RYG_B(header_bold),
    WV3_RYG_B(header_italic), WV3_RYG_B(value_flag),     WV3_RYG_I(value_height),
    WV3_RYG_I(value_color),   WV3_RYG_B(value_bold),     WV3_RYG_B(value_italic),
    WV3_RYG_I(value_dec)};
#undef WV3_RYG_D
#undef WV3_RYG_B
#undef WV3_RYG_I

// Line breaks are passed over, so callers see one stream of words. The loop relies on the service
// moving `position` forward.
const char* NextWord(const char* text, int32_t* position, bool lowerCase) {
  for (;;) {
    char kind = 0;
    const char* word = Svc.zpxGetTextWordA(text, position, &kind, lowerCase ? 1 : 0);
    if (!word || kind == 0) return nullptr;
    if (kind == '\n') continue;
    return word;
  }
}
}  // namespace

// The high bound is tested first and both bounds belong to the level above them. With 0 and 100, a
// value of 100 is high, 0 is medium and -1 is low.
TRYGLevel RygLevel(const TRYGData& data, double value, double low, double high) {
  if (value >= high) return {data.high_color, true, false, false};
  if (value >= low) return {data.med_color, false, true, false};
  return {data.low_color, false, false, true};
}

void SaveRygText(const TRYGData& data) {
  Svc.zpxWriteBlockDataTextA(kSignature, 0);
  Svc.zpxWriteBlockDataTextA("begin", 1);
  for (const TRygField& f : kFields) {
    Svc.zpxWriteBlockDataTextA("var", 1);
    switch (f.Kind) {
      case fkDouble: Svc.zpxWriteWordDoubleTextA(f.Key, data.*f.Double); break;
      case fkText: Svc.zpxWriteWordStringTextA(f.Key, data.header_text.c_str()); break;
      case fkBool: Svc.zpxWriteWordValueTextA(f.Key, data.*f.Int ? 1 : 0); break;
      case fkInt: Svc.zpxWriteWordValueTextA(f.Key, data.*f.Int); break;
    }
  }
  Svc.zpxWriteBlockDataTextA("end", 1);
}

void LoadRygText(TRYGData& data, const char* text) {
  if (!text) return;
  int32_t position = 0;
  const char* first = NextWord(text, &position, false);
  if (!first || std::string(first) != kSignature) return;
  std::set<std::string> seen;
  for (;;) {
    const char* word = NextWord(text, &position, false);
    if (!word || !*word || std::string(word) == "end") return;
    // Also steps over "begin", which is not checked for.
    if (std::string(word) != "var") continue;
    const char* keyWord = NextWord(text, &position, false);
    if (!keyWord || !*keyWord) return;
    // Copied before the next word is fetched, so the key does not depend on the earlier pointer.
    const std::string key = keyWord;
    const char* valueWord = NextWord(text, &position, false);
    const std::string value = valueWord ? valueWord : "";
    for (const TRygField& f : kFields) {
      if (key != f.Key) continue;
      // The first occurrence of a key wins; the value of a repeat has been read already and is
      // dropped.
      if (!seen.insert(key).second) break;
      switch (f.Kind) {
        case fkDouble: data.*f.Double = ParseDoubleUtf8(value); break;
        case fkText: data.header_text = value; break;
        case fkBool: data.*f.Int = std::strtol(value.c_str(), nullptr, 10) != 0 ? 1 : 0; break;
        case fkInt: data.*f.Int = static_cast<int32_t>(std::strtol(value.c_str(), nullptr, 10)); break;
      }
      break;
    }
    // A key at the very end of the text has stored the empty value by now, which makes an integer
    // field 0.
    if (!valueWord) return;
  }
}

}  // namespace wv3
