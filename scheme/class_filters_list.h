#pragma once
// TClassFiltersList: the scheme's class filters in order. A filter has a
// name, an id, a kind, a hidden mark and its conditions (options), each
// with a name, an id and a mark that offers it. Copies of the whole list
// are kept by the undo steps of class and filter edits.

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/dual_string.h"

struct TClassFilterOption {
  TDualString Name;
  int32_t Id = 0;
  bool Offered = true;
};

struct TClassFilter {
  TDualString Name;
  int32_t Id = 0;
  int32_t Kind = 0;
  bool Hidden = false;
  std::vector<TClassFilterOption> Options;

  TClassFilterOption* FindOption(int32_t id);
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
};

// The key a filter's name (option id 0) or one of its options' names is
// kept under: the upper-case hexadecimal text of the two int32 values,
// filter id first, each in little-endian byte order.
std::string ClassFilterNameKey(int32_t filterId, int32_t optionId);

// The class filters of the open scheme.
TClassFiltersList& SchemeClassFilters();
