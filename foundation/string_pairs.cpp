/*
 * Keeps two parallel lists in step and walks them linearly, converting each UTF-8 argument to
 * UTF-16 before comparing. New pairs go in through Add, which appends to both lists so that equal
 * indexes stay paired.
 */
#include "foundation/string_pairs.h"

#include "foundation/utf_codec.h"

void TStringPairs::Clear() {
  KeyList.clear();
  ValueList.clear();
}

int32_t TStringPairs::IndexOfKey(const std::string& key) const {
  return int32_t(KeyList.indexOf(Utf8ToUStr(key)));
}

int32_t TStringPairs::IndexOfValue(const std::string& value) const {
  return int32_t(ValueList.indexOf(Utf8ToUStr(value)));
}

void TStringPairs::ValueOfKey(std::string& text) const {
  const int32_t i = IndexOfKey(text);
  // Both lists are public, so the index is checked against ValueList too before it is read.
  if (i >= 0 && i < ValueList.size()) text = UStrToUtf8(ValueList.at(i));
}

int32_t TStringPairs::AddRename(const std::string& oldName, const std::string& newName) {
  if (oldName == newName) return -1;
  // Only the first pair holding this value is rewritten; later pairs with the same value keep it.
  const int32_t i = IndexOfValue(oldName);
  if (i >= 0) {
    ValueList[i] = Utf8ToUStr(newName);
    return i;
  }
  Add(oldName, newName);
  return Count() - 1;
}

void TStringPairs::Set(const std::string& key, const std::string& value) {
  const int32_t i = IndexOfKey(key);
  if (i >= 0 && i < ValueList.size()) {
    ValueList[i] = Utf8ToUStr(value);
    return;
  }
  Add(key, value);
}

void TStringPairs::Add(const std::string& key, const std::string& value) {
  KeyList.append(Utf8ToUStr(key));
  ValueList.append(Utf8ToUStr(value));
}
