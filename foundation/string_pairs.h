#pragma once
// An ordered list of (key, value) text pairs: rename maps (old name → new
// name, chains collapsed) and simple substitutions. Texts come and go as
// UTF-8 and are kept as UTF-16; comparisons are exact. Keys need not be
// unique.

#include <QStringList>

#include <cstdint>
#include <string>

class TStringPairs {
 public:
  TStringPairs() = default;

  void Clear();
  // Index of the first equal key / value, -1 when absent.
  int32_t IndexOfKey(const std::string& key) const;
  int32_t IndexOfValue(const std::string& value) const;
  // Replaces `text` by its value when it is a key; otherwise leaves it.
  void ValueOfKey(std::string& text) const;
  // Records the rename old → new: a pair whose value is `oldName` gets the
  // new value (a → b, b → c ends as a → c), otherwise the pair is appended.
  // The index of the pair written; -1 when the names are equal.
  int32_t AddRename(const std::string& oldName, const std::string& newName);
  // The first pair of the key gets the value; a missing key is appended.
  void Set(const std::string& key, const std::string& value);
  // Appends without looking for duplicates.
  void Add(const std::string& key, const std::string& value);

  int32_t Count() const { return int32_t(KeyList.size()); }

  QStringList KeyList;    // in insertion order
  QStringList ValueList;  // entry i belongs to key i
};
