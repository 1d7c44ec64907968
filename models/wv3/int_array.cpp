#include "int_array.h"

#include <algorithm>

namespace wv3 {

void TIntArray::Clear() {
  delete[] Items;
  Items = nullptr;
  Count = Capacity = 0;
}

bool TIntArray::AddUnique(int32_t value) {
  if (IndexOf(value) >= 0) return false;
  Add(value);
  return true;
}

void TIntArray::SetAt(int32_t index, int32_t value) {
  if (index < 0) return;
  if (index >= Capacity) {
    const int32_t cap = index + (GrowthStep > 0 ? GrowthStep : 0) + 1;
    int32_t* items = new int32_t[static_cast<size_t>(cap)];
    if (Count > 0) std::copy(Items, Items + Count, items);
    delete[] Items;
    Items = items;
    Capacity = cap;
  }
  if (index >= Count) {
    std::fill(Items + Count, Items + index, -1);
    Count = index + 1;
  }
  Items[index] = value;
}

void TIntArray::ParseList(const QString& text) {
  Count = 0;
  qsizetype i = 0;
  const qsizetype n = text.size();
  for (;;) {
    while (i < n && (text[i] == u' ' || text[i] == u'\t')) ++i;
    if (i >= n) return;
    const qsizetype start = i;
    if (text[i] == u'-' || text[i] == u'+') ++i;
    const qsizetype digits = i;
    while (i < n && text[i] >= u'0' && text[i] <= u'9') ++i;
    if (i == digits) return;  // not a number: the list ends here
    bool ok = false;
    const int32_t value = text.mid(start, i - start).toInt(&ok);
    if (!ok) return;  // out of range
    Add(value);
    // Numbers stand apart by commas and blanks in any mix: "10 ,20" and
    // "10 , 20" hold two numbers as "10, 20" does.
    while (i < n && (text[i] == u',' || text[i] == u' ' || text[i] == u'\t')) ++i;
  }
}

QString TIntArray::ToText() const {
  QString text;
  for (int32_t i = 0; i < Count; ++i) {
    if (i) text += u',';
    text += QString::number(Items[i]);
  }
  return text;
}

}  // namespace wv3
