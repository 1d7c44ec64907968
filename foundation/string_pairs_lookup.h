#pragma once
// A lookup by key over a finished list of text pairs, for the passes that
// look up many keys in a long list: each key costs a hash probe, not a walk
// of the list. It answers as the list's own lookup does (the first equal
// key, compared as UTF-16). The list must stay unchanged while it is used.

#include <QHash>
#include <QString>

#include <string>

#include "foundation/string_pairs.h"

class TStringPairsLookup {
 public:
  explicit TStringPairsLookup(const TStringPairs& pairs);

  // Replaces `text` by its value when it is a key; otherwise leaves it.
  void ValueOfKey(std::string& text) const;
  const TStringPairs& Pairs() const { return pairs_; }

 private:
  const TStringPairs& pairs_;
  QHash<QString, qsizetype> first_;  // key -> index of its first pair
};
