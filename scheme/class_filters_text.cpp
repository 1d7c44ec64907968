// The "classfilters" section of scheme texts written: the scheme's class
// filters, their options and the options' conditions.

#include <algorithm>
#include <string>

#include "foundation/lower_word.h"
#include "foundation/text_keywords.h"
#include "foundation/text_line_writers.h"
#include "foundation/text_words.h"
#include "scheme/class_filters_list.h"
#include "scheme/scheme_program_services.h"

namespace {

// Kind 1 and any value other than 0 and 2 are written as "or".
const char* ClassFilterTypeKeyword(int32_t kind) {
  if (kind == 0) return Kw_and;
  if (kind == 2) return Kw_single;
  return Kw_or;
}

// Sorts just the direct children of each root, the nodes for which Order is kept; deeper children
// stay as they are.
void SortFilterRootsByOrder(TClassFilter& filter) {
  for (TClassFilterOption& option : filter.Options) option.Condition.SortChildrenByOrder();
}

void SortFilterRootsForEvaluation(TClassFilter& filter) {
  for (TClassFilterOption& option : filter.Options) option.Condition.SortChildrenForEvaluation();
}

// The caller must put the conditions in the user's order first, since children are printed as they
// stand in the vector.
bool WriteClassFilterText(TBaseIO* stream, TClassFilter& filter, int32_t depth) {
  std::string line = std::string(Kw_filter) + " " + TextKeywordInt(Kw_id, filter.Id);
  if (filter.Hidden) line += std::string(" ") + Kw_hide;
  line += " ";
  line += ClassFilterTypeKeyword(filter.Kind);
  // The id counter is saved too, because the highest id handed out may belong to an option that
  // has since been deleted.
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

}  // namespace

// The counter is raised before use, so ids start at 1 and 0 stays free to mean none. With NextId
// 4, filters with ids 3, 0, 0 become 3, 5, 6. The counters must not be below ids already in use.
void TClassFiltersList::AssignIds() {
  for (TClassFilter& filter : Filters)
    if (filter.Id == 0) filter.Id = ++NextId;
  // Each filter counts its own options, so an option id is unique only together with its filter's
  // id.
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
  // Nothing to write counts as success, so callers need not test for it.
  if (!SchemeProgramServices().ClassFiltersOn() || Filters.empty()) return true;
  const int32_t block = IndentDeeper(depth);
  const int32_t inner = IndentDeeper(block);
  bool ok = IOWriteIndentedLine(stream, Kw_classfilters, depth) &&
            IOWriteIndentedLine(stream, Kw_begin, block);
  if (ok && NextId != 0) ok = IOWriteIndentedLine(stream, TextKeywordInt(Kw_transid, NextId), inner);
  // Written in the user's order, evaluated with the cheap tests first.
  for (TClassFilter& filter : Filters) {
    // Stops before the next filter is sorted, so filters not reached keep their order.
    if (!ok) break;
    SortFilterRootsByOrder(filter);
    ok = WriteClassFilterText(stream, filter, inner);
    // Runs even when the write above failed, so no filter is left in the user's order after a
    // failed save.
    SortFilterRootsForEvaluation(filter);
  }
  return ok && IOWriteIndentedLine(stream, Kw_end, block) && IOWriteIndentedLine(stream, "", 0);
}

