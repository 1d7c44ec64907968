#include "helper_objects/simple_parser_helper.h"

#include <cmath>
#include <utility>
#include <vector>

#include "foundation/number_texts.h"
#include "foundation/text_words.h"
#include "foundation/utf_codec.h"

TSimpleParserHelperWords::~TSimpleParserHelperWords() { Clear(); }

int32_t TSimpleParserHelperWords::AddWithId(const char* keyword, int32_t id) {
  bool added = false;
  const int32_t index = Add(keyword, &added);
  auto* record = static_cast<int32_t*>(ItemRecord(index));
  if (added) *record = id;
  return *record;
}

bool TSimpleParserHelperWords::IdOf(const char* word, int32_t& id) const {
  const int32_t index = Find(word ? word : "");
  if (index < 0) return false;
  id = *static_cast<const int32_t*>(ItemRecord(index));
  return true;
}

void TSimpleParserHelperWords::SetCaseInsensitive(bool caseInsensitive) {
  if (CaseInsensitive == caseInsensitive) return;
  std::vector<std::pair<std::string, int32_t>> entries;
  entries.reserve(size_t(Count));
  for (int32_t i = 0; i < Count; ++i)
    entries.emplace_back(KeyAt(i), *static_cast<const int32_t*>(ItemRecord(i)));
  Clear();
  CaseInsensitive = caseInsensitive;
  for (const auto& entry : entries) AddWithId(entry.first.c_str(), entry.second);
}

TSimpleParserHelper::TSimpleParserHelper(bool caseInsensitive) {
  words_.CaseInsensitive = caseInsensitive;
}

TSimpleParserHelper::~TSimpleParserHelper() = default;

void TSimpleParserHelper::SetText(const char* text) {
  position_ = text;
  CurrentWord.SetUtf8(std::string());
  CurrentKind = 0;
}

void TSimpleParserHelper::ReadWord() {
  if (!position_) return;
  CurrentKind = ReadTextWord(position_, &position_, false, CurrentWord);
}

int32_t TSimpleParserHelper::KeywordId(const char* word) const {
  int32_t id = NotKeywordId;
  return words_.IdOf(word, id) ? id : NotKeywordId;
}

int32_t TSimpleParserHelper::GetWord(const char** word, const char** rest, bool lookUp,
                                     char* kind) {
  ReadWord();
  if (word) *word = CurrentWord.Utf8Chars();
  if (rest) *rest = position_ ? position_ : "";
  if (kind) *kind = CurrentKind;
  if (CurrentKind == 0) return EndOfTextId;
  if (CurrentKind == '\n') return EndOfLineId;
  return lookUp ? KeywordId(CurrentWord.Utf8Chars()) : NotKeywordId;
}

int32_t TSimpleParserHelper::GetWordW(const char16_t** word, const char16_t** rest, bool lookUp,
                                      char16_t* kind) {
  const char* restUtf8 = nullptr;
  char kindByte = 0;
  const int32_t id = GetWord(nullptr, &restUtf8, lookUp, &kindByte);
  if (word) *word = CurrentWord.WideChars();
  if (rest) {
    const QString wide = Utf8BufToUnicode(restUtf8);
    restWide_.assign(UStrChars(wide), size_t(wide.size()));
    *rest = restWide_.c_str();
  }
  if (kind) *kind = char16_t(int16_t(static_cast<signed char>(kindByte)));
  return id;
}

int32_t TSimpleParserHelper::AddKeyword(const char* word, int32_t id) {
  if (!word || !*word) return -1;
  return words_.AddWithId(word, id);
}

bool TSimpleParserHelper::AddKeywords(const char* const* words, int32_t count, int32_t firstId) {
  if (!words) return false;
  bool allOwn = true;
  for (int32_t i = 0; count < 0 || i < count; ++i) {
    if (!words[i]) break;
    const int32_t meant = firstId + i;
    if (AddKeyword(words[i], meant) != meant) allOwn = false;
  }
  return allOwn;
}

bool TSimpleParserHelper::AddKeywordsW(const char16_t* const* words, int32_t count,
                                       int32_t firstId) {
  if (!words) return false;
  bool allOwn = true;
  for (int32_t i = 0; count < 0 || i < count; ++i) {
    if (!words[i]) break;
    const int32_t meant = firstId + i;
    if (AddKeyword(WStrToUtf8(words[i]).c_str(), meant) != meant) allOwn = false;
  }
  return allOwn;
}

bool TSimpleParserHelper::NextValueWord(bool stopAtLineEnd) {
  for (;;) {
    if (!position_) return false;
    ReadWord();
    if (CurrentKind == 0) return false;
    if (CurrentKind != '\n') return true;
    if (stopAtLineEnd) return false;
  }
}

int32_t TSimpleParserHelper::GetInt(int32_t id, int32_t index) {
  switch (id) {
    case 0: return CaseInsensitive() ? 1 : 0;
    case 1: return NotKeywordId;
    case 2: return EndOfLineId;
    case 3: return EndOfTextId;
    case 7: return NextValueWord(index == 0) ? TextToSigned(CurrentWord.Utf8Chars()) : 0;
    default: return 0;
  }
}

void TSimpleParserHelper::SetInt(int32_t id, int32_t, int32_t value) {
  switch (id) {
    case 0: words_.SetCaseInsensitive(value != 0); break;
    case 1: NotKeywordId = value; break;
    case 2: EndOfLineId = value; break;
    case 3: EndOfTextId = value; break;
    default: break;
  }
}

const char* TSimpleParserHelper::GetStr(int32_t id, int32_t) {
  switch (id) {
    case 5: return CurrentWord.Utf8Chars();
    case 6: return position_ ? position_ : "";
    default: return nullptr;
  }
}

void TSimpleParserHelper::SetStr(int32_t id, int32_t, const char* text) {
  if (id != 4) return;
  ownText_.clear();
  SetText(text);
}

void TSimpleParserHelper::SetStrW(int32_t id, int32_t, const char16_t* text) {
  if (id != 4) return;
  ownText_ = WStrToUtf8(text);
  SetText(ownText_.c_str());
}

double TSimpleParserHelper::GetDouble(int32_t id, int32_t index) {
  if (id != 8) return 0.0;
  if (!NextValueWord(index == 0)) return 0.0;
  const char* word = CurrentWord.Utf8Chars();
  if (word && word[0] == '?') return HUGE_VAL;
  return TextToDouble(word);
}
