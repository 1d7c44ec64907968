#pragma once
// TClassFiltersList: the scheme's class filters in order. A filter has a
// name, an id, a kind (0 "and", 1 "or", 2 "single"), a hidden mark and its
// options, each with a name, an id, a mark that offers it and a condition
// over an object's classes. Copies of the whole list are kept by the undo
// steps of class and filter edits. Its text form is the scheme's
// "classfilters" section.

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/dual_string.h"
#include "scheme/class_filter_operation.h"

class TBaseIO;
class TTextFileStack;

struct TClassFilterOption {
  TDualString Name;
  int32_t Id = 0;
  bool Offered = true;
  TClassFilterOperation Condition;
};

struct TClassFilter {
  TDualString Name;
  int32_t Id = 0;
  int32_t Kind = 0;
  bool Hidden = false;
  // The highest option id handed out in this filter.
  int32_t NextOptionId = 0;
  std::vector<TClassFilterOption> Options;

  TClassFilterOption* FindOption(int32_t id);
  // As the list's MoveFilter and DeleteFilter, for the options.
  void MoveOption(int32_t from, int32_t to);
  void DeleteOption(int32_t index);
  // A name no option of the filter has (UniqueClassFilterName).
  std::string UniqueOptionName(const std::string& name) const;
  // The direct children of every option's root condition take their
  // positions as their order.
  void RenumberOrder();
};

class TClassFiltersList {
 public:
  std::vector<TClassFilter> Filters;
  int32_t NextId = 0;

  int32_t Count() const { return static_cast<int32_t>(Filters.size()); }
  // Frees every filter; the next id becomes 0.
  void Clear();
  // Copies of the source's filters and its next id.
  void Assign(const TClassFiltersList& source);
  TClassFilter* FindById(int32_t id);
  // Appends a filter with the defaults and gives it.
  TClassFilter* AddFilter();
  // Nothing for from out of range or a negative to; a to at or past the
  // end is the last place; otherwise the filter moves to `to`.
  void MoveFilter(int32_t from, int32_t to);
  // Nothing for an index out of range.
  void DeleteFilter(int32_t index);
  // A name no filter of the list has (UniqueClassFilterName).
  std::string UniqueFilterName(const std::string& name) const;
  // Filters and then their options still without an id get the next free
  // one.
  void AssignIds();
  // Whether a subsystem window has anything to offer: a filter that is not
  // hidden and has options.
  bool Shown() const;

  // The "classfilters" section at `depth` (negative: no indentation),
  // followed by an empty line; nothing for an empty list. False when a
  // write failed.
  bool WriteText(TBaseIO* stream, int32_t depth);
  // (scheme_files/class_filters_form.h reads it.)
};

// The requested name when no existing name equals it; otherwise its stem
// (the name without its final digits) with the smallest number from 1 on
// that no existing name of that stem carries.
std::string UniqueClassFilterName(const std::vector<std::string>& existing,
                                  const std::string& requested);

// The key a filter's name (option id 0) or one of its options' names is
// kept under: the upper-case hexadecimal text of the two int32 values,
// filter id first, each in little-endian byte order.
std::string ClassFilterNameKey(int32_t filterId, int32_t optionId);

// The class filters of the open scheme.
TClassFiltersList& SchemeClassFilters();
