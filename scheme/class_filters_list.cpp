#include "scheme/class_filters_list.h"

TClassFilterOption* TClassFilter::FindOption(int32_t id) {
  for (TClassFilterOption& option : Options)
    if (option.Id == id) return &option;
  return nullptr;
}

void TClassFiltersList::Clear() {
  Filters.clear();
  NextId = 0;
}

void TClassFiltersList::Assign(const TClassFiltersList& source) {
  if (&source == this) return;
  Filters = source.Filters;
  NextId = source.NextId;
}

TClassFilter* TClassFiltersList::FindById(int32_t id) {
  for (TClassFilter& filter : Filters)
    if (filter.Id == id) return &filter;
  return nullptr;
}

std::string ClassFilterNameKey(int32_t filterId, int32_t optionId) {
  static const char kHexDigits[] = "0123456789ABCDEF";
  std::string key;
  key.reserve(16);
  for (int32_t value : {filterId, optionId}) {
    const auto bits = static_cast<uint32_t>(value);
    for (int byte = 0; byte < 4; ++byte) {
      const uint32_t b = (bits >> (8 * byte)) & 0xFFu;
      key += kHexDigits[b >> 4];
      key += kHexDigits[b & 0xFu];
    }
  }
  return key;
}

TClassFiltersList& SchemeClassFilters() {
  static TClassFiltersList filters;
  return filters;
}
