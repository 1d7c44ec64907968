/*
 * Keeps keys, lazily made UTF-16 copies and records in three parallel arrays that share one index
 * and one capacity. Add asks Find for the position, has InsertAt open a slot there and then stores
 * the key; WideKey fills its own slot later. Binary search relies on the order Compare gives, so
 * CaseInsensitive must be settled before the first key is added, and so must OwnsKeys, which
 * decides whether Clear frees the keys.
 */
#include "foundation/string_table.h"

#include <cstring>
#include <memory>

#include "foundation/ascii_case.h"
#include "foundation/utf_codec.h"

namespace {

char* CopyKey(const char* key) {
  const size_t n = std::strlen(key) + 1;
  char* copy = new char[n];
  std::memcpy(copy, key, n);
  return copy;
}

}  // namespace

// Virtual dispatch no longer reaches a derived class here, so a derived table must release what
// its records refer to in its own destructor.
TStringTable::~TStringTable() { TStringTable::Clear(); }

int32_t TStringTable::ItemDataSize() const { return 0; }

void TStringTable::Clear() {
  delete[] ItemData;
  ItemData = nullptr;
  // Borrowed keys belong to the caller and are left alone. Count bounds both loops, so it is reset
  // only after them.
  if (Keys && OwnsKeys)
    for (int32_t i = 0; i < Count; ++i) delete[] Keys[i];
  delete[] Keys;
  Keys = nullptr;
  if (WideKeys)
    for (int32_t i = 0; i < Count; ++i) FreeCodecBuffer(WideKeys[i]);
  delete[] WideKeys;
  WideKeys = nullptr;
  Count = 0;
  Capacity = 0;
}

int TStringTable::Compare(const char* searched, const char* stored) const {
  // Bytes are compared unsigned, which puts UTF-8 bytes from 0x80 up after ASCII whether or not
  // char is signed.
  const auto* s = reinterpret_cast<const unsigned char*>(searched);
  const auto* k = reinterpret_cast<const unsigned char*>(stored);
  if (CaseInsensitive) {
    for (;; ++s, ++k) {
      const unsigned char a = AsciiUpper(*s), b = AsciiUpper(*k);
      if (a != b) return a < b ? -1 : 1;
      if (!a) return 0;
    }
  }
  for (;; ++s, ++k) {
    if (*s != *k) return *s < *k ? -1 : 1;
    if (!*s) return 0;
  }
}

// The first and last keys are tested before the binary search, so keys that arrive already sorted
// cost two comparisons each.
int32_t TStringTable::Find(const char* key, int32_t* insertAt) const {
  if (!key) key = "";
  int32_t at = 0;
  int32_t result = -1;
  if (Count > 0) {
    int r = Compare(key, Keys[0]);
    if (r == 0) {
      result = 0;
    } else if (r < 0) {
      at = 0;
    } else if (Count == 1) {
      at = 1;
    } else {
      r = Compare(key, Keys[Count - 1]);
      if (r == 0) {
        result = Count - 1;
      } else if (r > 0) {
        at = Count;
      } else {
        // The searched key lies strictly between Keys[low] and Keys[high] throughout. With keys a,
        // c, e, g and a search for d, the pair (low, high) goes from (0, 3) to (1, 3) to (1, 2),
        // and d belongs at high, 2.
        int32_t low = 0, high = Count - 1;
        while (high - low > 1) {
          const int32_t mid = (low + high) / 2;
          r = Compare(key, Keys[mid]);
          if (r == 0) {
            result = mid;
            break;
          }
          if (r < 0)
            high = mid;
          else
            low = mid;
        }
        at = high;
      }
    }
  }
  // On a hit *insertAt keeps whatever the caller had in it.
  if (result < 0 && insertAt) *insertAt = at;
  return result;
}

void TStringTable::InsertAt(int32_t index) {
  const size_t size = static_cast<size_t>(ItemDataSize());
  if (index < 0) index = 0;
  if (index > Count) index = Count;
  if (!Keys) {
    const int32_t cap = GrowthStep > 0 ? GrowthStep : 1;
    // The new arrays stay in local owners until all the allocations have succeeded; only then are
    // the members changed, so an exception leaves the table intact.
    std::unique_ptr<const char*[]> keys(new const char*[static_cast<size_t>(cap)]());
    std::unique_ptr<char16_t*[]> wide(new char16_t*[static_cast<size_t>(cap)]());
    std::unique_ptr<unsigned char[]> data(size ? new unsigned char[size * static_cast<size_t>(cap)]()
                                               : nullptr);
    Keys = keys.release();
    WideKeys = wide.release();
    ItemData = data.release();
    Capacity = cap;
    Count = 1;
    return;
  }
  // Entries from index on move up by one: with Count 5 and index 2, the tail is 3 entries.
  const size_t tail = static_cast<size_t>(Count - index);
  if (Count < Capacity) {
    // Source and destination overlap, hence memmove; the growing branch copies into fresh arrays
    // and can use memcpy.
    std::memmove(Keys + index + 1, Keys + index, tail * sizeof(*Keys));
    std::memmove(WideKeys + index + 1, WideKeys + index, tail * sizeof(*WideKeys));
    if (ItemData)
      std::memmove(ItemData + (index + 1) * size, ItemData + index * size, tail * size);
  } else {
    const int32_t cap = Capacity + (GrowthStep > 0 ? GrowthStep : 1);
    const size_t n = static_cast<size_t>(cap);
    std::unique_ptr<const char*[]> keys(new const char*[n]());
    std::unique_ptr<char16_t*[]> wide(new char16_t*[n]());
    std::unique_ptr<unsigned char[]> data(size ? new unsigned char[size * n]() : nullptr);
    std::memcpy(keys.get(), Keys, static_cast<size_t>(index) * sizeof(*Keys));
    std::memcpy(keys.get() + index + 1, Keys + index, tail * sizeof(*Keys));
    std::memcpy(wide.get(), WideKeys, static_cast<size_t>(index) * sizeof(*WideKeys));
    std::memcpy(wide.get() + index + 1, WideKeys + index, tail * sizeof(*WideKeys));
    if (data && ItemData) {
      std::memcpy(data.get(), ItemData, static_cast<size_t>(index) * size);
      std::memcpy(data.get() + (index + 1) * size, ItemData + index * size, tail * size);
    }
    delete[] Keys;
    delete[] WideKeys;
    delete[] ItemData;
    Keys = keys.release();
    WideKeys = wide.release();
    ItemData = data.release();
    Capacity = cap;
  }
  // After a shift the slot still holds the pointers of the entry that moved up. Left in place,
  // they would be freed twice by Clear.
  Keys[index] = nullptr;
  WideKeys[index] = nullptr;
  ++Count;
}

int32_t TStringTable::Add(const char* key, bool* added) {
  if (!key) key = "";
  int32_t at = 0;
  const int32_t found = Find(key, &at);
  if (found >= 0) {
    if (added) *added = false;
    return found;
  }
  // The copy is made before the slot is opened, so a failed allocation
  // leaves the table as it was.
  std::unique_ptr<char[]> copy(OwnsKeys ? CopyKey(key) : nullptr);
  InsertAt(at);
  // Without OwnsKeys the caller's pointer itself is stored, so that text must stay valid and
  // unchanged as long as the table uses it.
  Keys[at] = OwnsKeys ? copy.release() : key;
  WideKeys[at] = nullptr;
  if (added) *added = true;
  return at;
}

const char16_t* TStringTable::WideKey(int32_t index) {
  if (!Keys || index < 0 || index >= Count) return nullptr;
  if (!WideKeys[index]) WideKeys[index] = Utf8ToWideAlloc(Keys[index] ? Keys[index] : "");
  return WideKeys[index];
}

const char* TStringTable::KeyAt(int32_t index) const {
  if (!Keys || index < 0 || index >= Count) return nullptr;
  return Keys[index];
}

void* TStringTable::ItemRecord(int32_t index) const {
  if (!ItemData || index < 0 || index >= Count) return nullptr;
  return ItemData + static_cast<size_t>(index) * static_cast<size_t>(ItemDataSize());
}
