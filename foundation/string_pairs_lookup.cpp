/*
 * Hashes the position of each distinct key once, then reads values through the reference to the
 * pair list. That list must therefore outlive the lookup.
 */
#include "foundation/string_pairs_lookup.h"

#include "foundation/utf_codec.h"

TStringPairsLookup::TStringPairsLookup(const TStringPairs& pairs) : pairs_(pairs) {
  first_.reserve(pairs.KeyList.size());
  // Later duplicates are skipped, because insert would overwrite the first index.
  for (qsizetype i = 0; i < pairs.KeyList.size(); ++i)
    if (!first_.contains(pairs.KeyList.at(i))) first_.insert(pairs.KeyList.at(i), i);
}

void TStringPairsLookup::ValueOfKey(std::string& text) const {
  if (first_.isEmpty()) return;
  const auto found = first_.constFind(Utf8ToUStr(text));
  if (found == first_.constEnd()) return;
  if (*found < pairs_.ValueList.size()) text = UStrToUtf8(pairs_.ValueList.at(*found));
}
