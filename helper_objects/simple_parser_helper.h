#pragma once
// TSimpleParserHelper: the text parser a model library reads a text with,
// word by word as the program reads its own keyword formats, recognising
// the keywords it registered with numeric ids.

#include <cstdint>
#include <string>

#include "foundation/dual_string.h"
#include "foundation/string_table.h"
#include "helper_objects/helper_object.h"

// The keywords: owned keys with a 4-byte id each; ASCII letters compare
// without case when the parser asks so.
class TSimpleParserHelperWords : public TStringTable {
 public:
  TSimpleParserHelperWords() { OwnsKeys = true; }
  ~TSimpleParserHelperWords() override;
  int32_t ItemDataSize() const override { return int32_t(sizeof(int32_t)); }

  // Adds an absent keyword with `id`; gives the id the keyword now has.
  int32_t AddWithId(const char* keyword, int32_t id);
  // The keyword's id, or false when absent.
  bool IdOf(const char* word, int32_t& id) const;
  // Sorts the table again under a new case rule; of keywords that become
  // equal the first in the old order keeps its place and id.
  void SetCaseInsensitive(bool caseInsensitive);
};

class TSimpleParserHelper : public THelperObject {
 public:
  explicit TSimpleParserHelper(bool caseInsensitive);
  ~TSimpleParserHelper() override;

  // Reads `text` in place (the caller keeps it alive); null: no text.
  void SetText(const char* text);
  // The next word, when a text is set.
  void ReadWord();
  int32_t KeywordId(const char* word) const;
  // Reads a word: its id (keyword id with `lookUp`, else not-a-keyword; the
  // end-of-line and end-of-text ids for those words). `word` points into
  // the parser until the next read, `rest` into the text at the new
  // position; either may be null.
  int32_t GetWord(const char** word, const char** rest, bool lookUp, char* kind);
  // The same in UTF-16: the rest is a copy kept until the next read; the
  // kind is the byte sign-extended.
  int32_t GetWordW(const char16_t** word, const char16_t** rest, bool lookUp, char16_t* kind);
  // Adds the keywords (up to a null entry, or `count` of them when count
  // >= 0) with ids firstId, firstId + 1, ...; true when each has its own.
  bool AddKeywords(const char* const* words, int32_t count, int32_t firstId);
  bool AddKeywordsW(const char16_t* const* words, int32_t count, int32_t firstId);
  // Adds one keyword; -1 for a null or empty one.
  int32_t AddKeyword(const char* word, int32_t id);

  int32_t TypeCode() const override { return hocTextParser; }
  int32_t GetInt(int32_t id, int32_t index) override;
  void SetInt(int32_t id, int32_t index, int32_t value) override;
  const char* GetStr(int32_t id, int32_t index) override;
  void SetStr(int32_t id, int32_t index, const char* text) override;
  void SetStrW(int32_t id, int32_t index, const char16_t* text) override;
  double GetDouble(int32_t id, int32_t index) override;

  bool CaseInsensitive() const { return words_.CaseInsensitive; }
  int32_t NotKeywordId = -1;
  int32_t EndOfTextId = -3;
  int32_t EndOfLineId = -2;
  TDualString CurrentWord;
  char CurrentKind = 0;

 private:
  // The next word that is neither a line end (unless `stopAtLineEnd`) nor
  // the end; false at the end or at a line end that stops the search.
  bool NextValueWord(bool stopAtLineEnd);

  TSimpleParserHelperWords words_;
  const char* position_ = nullptr;
  std::string ownText_;
  std::u16string restWide_;
};
