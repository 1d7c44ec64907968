// The scheme's class filters read: the "classfilters" section of scheme
// texts, its filters, their options and the options' conditions.

#include "scheme_files/class_filters_form.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "foundation/lower_word.h"
#include "foundation/text_file_stack.h"
#include "foundation/text_keywords.h"
#include "foundation/text_words.h"
#include "scheme/class_filter_operation.h"
#include "scheme/class_filters_list.h"

namespace {

// "BadWordInClassFilters" with the first word of the reader's line.
void ReportBadClassFilterWord(TTextFileStack& reader) {
  const std::string word = FirstWord(reader.Line());
  reader.ErrorF("BadWordInClassFilters", u"Неизвестное слово в описании фильтров классов: \"%NAME\"",
                "%NAME", word.c_str());
}

// Leading blanks and a sign, then decimal digits; no digits give 0.
int32_t ClassFilterNumber(std::string_view text) {
  return static_cast<int32_t>(std::atol(std::string(text).c_str()));
}

// Groups nest at most this deep; a user builds a few levels.
constexpr int32_t kMaxClassFilterNesting = 64;

// One node of an option's condition from the reader's current line (and,
// for a group, the lines of its block). False when the line holds nothing
// after its first word or the text ends inside a group. A group nested too
// deep is dropped with its block.
bool ReadConditionText(TClassFilterOperation& node, TTextFileStack& reader, int32_t depth) {
  node.Reset(true);
  const char* c = reader.LineChars();
  const TLowerWord first(reader.ReadValueView(c));
  const bool isOp = first == Kw_op;
  // The second word read once: a value joined onto the next line moves the
  // reading there, so the words go on from where it ended.
  TLowerWord word(reader.ReadValueView(c));
  if (word.empty()) return false;
  if (!isOp) {
    ReportBadClassFilterWord(reader);
    return true;
  }
  for (;; word.Assign(reader.ReadValueView(c))) {
    if (word.empty()) break;
    if (word == Kw_not) {
      node.Negate = 1;
    } else if (word == Kw_class) {
      node.Kind = TClassFilterOperation::okClass;
    } else if (word == Kw_classonly) {
      node.Kind = TClassFilterOperation::okClassOnly;
    } else if (word == Kw_and) {
      node.Kind = TClassFilterOperation::okAnd;
    } else if (word == Kw_or) {
      node.Kind = TClassFilterOperation::okOr;
    } else if (word == Kw_empty) {
      node.Kind = TClassFilterOperation::okEmpty;
    } else if (word == Kw_all) {
      node.Kind = TClassFilterOperation::okAll;
    } else if (word == Kw_off) {
      node.Kind = TClassFilterOperation::okOff;
    } else if (word == Kw_id) {
      const int32_t value = ClassFilterNumber(reader.ReadValueView(c));
      if (node.Kind == TClassFilterOperation::okClass || node.Kind == TClassFilterOperation::okClassOnly) node.Class = value;
    } else if (word == Kw_seq) {
      reader.ReadValueView(c);
    } else {
      break;
    }
  }
  if (node.Kind == TClassFilterOperation::okClassOnly) node.Negate = 0;
  if (!node.IsGroup()) return true;
  if (depth >= kMaxClassFilterNesting) {
    // A damaged or hostile file cannot nest without end: a group this deep
    // is dropped with its block.
    node.Reset(true);
    SkipTextBlock(reader, true);
    return true;
  }
  while (reader.NextLine(true)) {
    const char* lc = reader.LineChars();
    const TLowerWord word(reader.ReadValueView(lc));
    if (word == Kw_begin) continue;
    if (word == Kw_end) return true;
    node.Children.emplace_back();
    if (!ReadConditionText(node.Children.back(), reader, depth + 1)) {
      SkipTextBlock(reader, false);
      return true;
    }
  }
  return false;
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
      if (!ReadConditionText(option.Condition, reader_, 0)) return kBlockDone;
    }
    return kTextEnded;
  }

  TTextFileStack& reader_;
};

}  // namespace

bool ReadClassFiltersText(TClassFiltersList& list, TTextFileStack& reader) {
  list.Clear();
  TClassFiltersTextReader sectionReader(reader);
  const bool ended = sectionReader.Read(list);
  // A section cut short (inside a condition or between filters) keeps what
  // was read: it gets its ids and evaluation order all the same, so that no
  // filter or option is left without an id or with one given twice.
  list.NextId = std::max(list.NextId, sectionReader.HighestFilterId);
  list.AssignIds();
  for (TClassFilter& filter : list.Filters)
    for (TClassFilterOption& option : filter.Options) option.Condition.SortChildrenForEvaluation();
  return ended;
}
