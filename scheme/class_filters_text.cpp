// The "classfilters" section of scheme texts: the scheme's class filters,
// their options and the options' conditions.

#include <algorithm>
#include <cstdlib>
#include <string>

#include "foundation/lower_word.h"
#include "foundation/text_file_stack.h"
#include "foundation/text_keywords.h"
#include "foundation/text_line_writers.h"
#include "foundation/text_words.h"
#include "scheme/class_filter_text_errors.h"
#include "scheme/class_filters_list.h"
#include "scheme/scheme_program_services.h"

void ReportBadClassFilterWord(TTextFileStack& reader) {
  const std::string word = FirstWord(reader.Line());
  reader.ErrorF("BadWordInClassFilters", u"Неизвестное слово в описании фильтров классов: \"%NAME\"",
                "%NAME", word.c_str());
}

int32_t ClassFilterNumber(std::string_view text) {
  return static_cast<int32_t>(std::atol(std::string(text).c_str()));
}

namespace {

const char* ClassFilterTypeKeyword(int32_t kind) {
  if (kind == 0) return Kw_and;
  if (kind == 2) return Kw_single;
  return Kw_or;
}

void SortFilterRootsByOrder(TClassFilter& filter) {
  for (TClassFilterOption& option : filter.Options) option.Condition.SortChildrenByOrder();
}

void SortFilterRootsForEvaluation(TClassFilter& filter) {
  for (TClassFilterOption& option : filter.Options) option.Condition.SortChildrenForEvaluation();
}

bool WriteClassFilterText(TBaseIO* stream, TClassFilter& filter, int32_t depth) {
  std::string line = std::string(Kw_filter) + " " + TextKeywordInt(Kw_id, filter.Id);
  if (filter.Hidden) line += std::string(" ") + Kw_hide;
  line += " ";
  line += ClassFilterTypeKeyword(filter.Kind);
  line += " " + TextKeywordInt(Kw_transid, filter.NextOptionId);
  line += " " + TextKeywordString(Kw_name, filter.Name.GetUtf8());
  if (!IOWriteIndentedLine(stream, line, depth)) return false;
  const int32_t block = IndentDeeper(depth);
  const int32_t inner = IndentDeeper(block);
  if (!IOWriteIndentedLine(stream, Kw_begin, block)) return false;
  for (TClassFilterOption& option : filter.Options) {
    const std::string optionLine = std::string(Kw_option) + " " +
                                   TextKeywordInt(Kw_id, option.Id) + " " +
                                   TextKeywordString(Kw_name, option.Name.GetUtf8());
    if (!IOWriteIndentedLine(stream, optionLine, inner) ||
        !option.Condition.WriteText(stream, inner, true))
      return false;
  }
  return IOWriteIndentedLine(stream, Kw_end, block);
}

// The reading of one section: the highest ids met so far.
class TClassFiltersTextReader {
 public:
  explicit TClassFiltersTextReader(TTextFileStack& reader) : reader_(reader) {}

  // False when the text ended outside an option block.
  bool Read(TClassFiltersList& list) {
    while (reader_.NextLine(true)) {
      const char* c = reader_.LineChars();
      const TLowerWord word(reader_.ReadValueView(c));
      if (word == Kw_begin) continue;
      if (word == Kw_end) return true;
      if (word == Kw_transid) {
        list.NextId = ClassFilterNumber(reader_.ReadValueView(c));
      } else if (word == Kw_filter) {
        list.Filters.emplace_back();
        if (ReadFilter(list.Filters.back(), c) == kTextEnded) return true;
      } else {
        ReportBadClassFilterWord(reader_);
        SkipTextBlock(reader_, false);
        return true;
      }
    }
    return false;
  }
  int32_t HighestFilterId = 0;

 private:
  enum TBlockEnd { kBlockDone, kTextEnded };

  TBlockEnd ReadFilter(TClassFilter& filter, const char* c) {
    // The first word read once: a value joined onto the next line moves the
    // reading there, so the words go on from where it ended.
    TLowerWord word(reader_.ReadValueView(c));
    if (word.empty()) return kBlockDone;
    for (;; word.Assign(reader_.ReadValueView(c))) {
      if (word.empty()) break;
      if (word == Kw_id) {
        filter.Id = ClassFilterNumber(reader_.ReadValueView(c));
        HighestFilterId = std::max(HighestFilterId, filter.Id);
      } else if (word == Kw_name) {
        filter.Name.SetUtf8(UnescapeTextValue(std::string(reader_.ReadValueView(c))));
      } else if (word == Kw_transid) {
        filter.NextOptionId = ClassFilterNumber(reader_.ReadValueView(c));
      } else if (word == Kw_and) {
        filter.Kind = 0;
      } else if (word == Kw_or) {
        filter.Kind = 1;
      } else if (word == Kw_single) {
        filter.Kind = 2;
      } else if (word == Kw_hide) {
        filter.Hidden = true;
      } else {
        break;
      }
    }
    int32_t highestOption = 0;
    const TBlockEnd end = ReadOptions(filter, highestOption);
    for (TClassFilterOption& option : filter.Options) option.Condition.NumberChildren();
    filter.NextOptionId = std::max(filter.NextOptionId, highestOption);
    return end;
  }

  TBlockEnd ReadOptions(TClassFilter& filter, int32_t& highestOption) {
    while (reader_.NextLine(true)) {
      const char* c = reader_.LineChars();
      const TLowerWord word(reader_.ReadValueView(c));
      if (word == Kw_begin) continue;
      if (word == Kw_end) return kBlockDone;
      if (word != Kw_option) {
        ReportBadClassFilterWord(reader_);
        SkipTextBlock(reader_, false);
        return kBlockDone;
      }
      filter.Options.emplace_back();
      TClassFilterOption& option = filter.Options.back();
      // Read once, as a filter's first word.
      TLowerWord w(reader_.ReadValueView(c));
      if (w.empty()) continue;
      for (;; w.Assign(reader_.ReadValueView(c))) {
        if (w.empty()) break;
        if (w == Kw_id) {
          option.Id = ClassFilterNumber(reader_.ReadValueView(c));
          highestOption = std::max(highestOption, option.Id);
        } else if (w == Kw_name) {
          option.Name.SetUtf8(UnescapeTextValue(std::string(reader_.ReadValueView(c))));
        } else {
          break;
        }
      }
      if (!reader_.NextLine(true)) return kTextEnded;
      const char* lc = reader_.LineChars();
      if (TLowerWord(reader_.ReadValueView(lc)) == Kw_end) return kBlockDone;
      if (!option.Condition.ReadText(reader_)) return kBlockDone;
    }
    return kTextEnded;
  }

  TTextFileStack& reader_;
};

}  // namespace

void TClassFiltersList::AssignIds() {
  for (TClassFilter& filter : Filters)
    if (filter.Id == 0) filter.Id = ++NextId;
  for (TClassFilter& filter : Filters)
    for (TClassFilterOption& option : filter.Options)
      if (option.Id == 0) option.Id = ++filter.NextOptionId;
}

bool TClassFiltersList::Shown() const {
  return std::any_of(Filters.begin(), Filters.end(), [](const TClassFilter& filter) {
    return !filter.Hidden && !filter.Options.empty();
  });
}

bool TClassFiltersList::WriteText(TBaseIO* stream, int32_t depth) {
  if (!SchemeProgramServices().ClassFiltersOn() || Filters.empty()) return true;
  const int32_t block = IndentDeeper(depth);
  const int32_t inner = IndentDeeper(block);
  bool ok = IOWriteIndentedLine(stream, Kw_classfilters, depth) &&
            IOWriteIndentedLine(stream, Kw_begin, block);
  if (ok && NextId != 0) ok = IOWriteIndentedLine(stream, TextKeywordInt(Kw_transid, NextId), inner);
  // Written in the user's order, evaluated with the cheap tests first.
  for (TClassFilter& filter : Filters) {
    if (!ok) break;
    SortFilterRootsByOrder(filter);
    ok = WriteClassFilterText(stream, filter, inner);
    SortFilterRootsForEvaluation(filter);
  }
  return ok && IOWriteIndentedLine(stream, Kw_end, block) && IOWriteIndentedLine(stream, "", 0);
}

bool TClassFiltersList::ReadText(TTextFileStack& reader) {
  Clear();
  TClassFiltersTextReader sectionReader(reader);
  const bool ended = sectionReader.Read(*this);
  // A section cut short (inside a condition or between filters) keeps what
  // was read: it gets its ids and evaluation order all the same, so that no
  // filter or option is left without an id or with one given twice.
  NextId = std::max(NextId, sectionReader.HighestFilterId);
  AssignIds();
  for (TClassFilter& filter : Filters) SortFilterRootsForEvaluation(filter);
  return ended;
}
