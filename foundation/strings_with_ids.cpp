/*
 * Keeps a list of owned items, each found by id, object or text through a linear search, and saves
 * or loads their ids and texts. The setters reuse a matching item and otherwise append one through
 * NewItem. The second half records where an object stands in lists it does not own: ReleaseAll
 * nulls those entries, while ForgetList and Clear drop only the records. ForgetList has to be
 * called before a recorded list is destroyed, or a later ReleaseAll would use a dangling pointer.
 */
#include "foundation/strings_with_ids.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "foundation/binary_values.h"

TStringsWithIds::~TStringsWithIds() { Clear(); }

void TStringsWithIds::Clear() {
  // The base list holds plain pointers, so the items are deleted before their entries are dropped.
  for (int32_t i = 0; i < Count; ++i) delete Item(i);
  TVList::Clear();
}

TStringIdData* TStringsWithIds::NewItem() {
  auto* item = new (std::nothrow) TStringIdData;
  if (item == nullptr) return nullptr;
  try {
    // The item belongs to nobody until Add succeeds, so it is deleted here when the list cannot
    // grow.
    Add(item);
  } catch (const std::bad_alloc&) {
    delete item;
    return nullptr;
  }
  return item;
}

// Items bound to an object carry Id -1, so a search for -1 finds the first of those.
int32_t TStringsWithIds::IndexOfId(int32_t id) const {
  for (int32_t i = 0; i < Count; ++i)
    if (Item(i) != nullptr && Item(i)->Id == id) return i;
  return -1;
}

// A miss hands -1 on to GetItem, so this depends on a null answer for an index out of range.
TStringIdData* TStringsWithIds::ItemById(int32_t id) const { return Item(IndexOfId(id)); }

std::string TStringsWithIds::TextById(int32_t id) const {
  TStringIdData* item = ItemById(id);
  return item != nullptr ? item->Text.GetUtf8() : std::string();
}

// Items addressed by id have a null Object, so a search for null finds the first of those.
int32_t TStringsWithIds::IndexOfObject(const void* object) const {
  for (int32_t i = 0; i < Count; ++i)
    if (Item(i) != nullptr && Item(i)->Object == object) return i;
  return -1;
}

std::string TStringsWithIds::TextByObject(const void* object) const {
  TStringIdData* item = Item(IndexOfObject(object));
  return item != nullptr ? item->Text.GetUtf8() : std::string();
}

int32_t TStringsWithIds::IndexOfText(const char* text, TStringIdData** item) const {
  if (item != nullptr) *item = nullptr;
  if (text == nullptr) return -1;
  for (int32_t i = 0; i < Count; ++i) {
    TStringIdData* candidate = Item(i);
    if (candidate != nullptr && std::strcmp(candidate->Text.Utf8Chars(), text) == 0) {
      if (item != nullptr) *item = candidate;
      return i;
    }
  }
  return -1;
}

void TStringsWithIds::SetTextById(int32_t id, const std::string& text) {
  TStringIdData* item = ItemById(id);
  if (item == nullptr) item = NewItem();
  if (item == nullptr) return;
  item->Id = id;
  // Setting a text by id unbinds the item from its object, so an item is addressed in one way at a
  // time.
  item->Object = nullptr;
  item->Text.SetUtf8(text);
}

void TStringsWithIds::SetTextByIdChars(int32_t id, const char* text) {
  SetTextById(id, text != nullptr ? std::string(text) : std::string());
}

void TStringsWithIds::SetTextByObject(void* object, const std::string& text) {
  TStringIdData* item = Item(IndexOfObject(object));
  if (item == nullptr) item = NewItem();
  if (item == nullptr) return;
  item->Id = -1;
  item->Object = object;
  item->Text.SetUtf8(text);
}

bool TStringsWithIds::Save(TBaseIO* io) const {
  // Null entries count too, which is why the loop below must write something for each of them.
  if (!IOWriteInt(io, Count)) return false;
  for (int32_t i = 0; i < Count; ++i) {
    TStringIdData* item = Item(i);
    if (item == nullptr) {
      // Never stored: a null entry is written as an empty item.
      if (!IOWriteInt(io, -1) || !IOWriteEmptyString(io)) return false;
      continue;
    }
    if (!IOWriteInt(io, item->Id) || !IOWriteDualString(io, item->Text)) return false;
  }
  return true;
}

bool TStringsWithIds::Load(TBaseIO* io) {
  Clear();
  int32_t n;
  if (!IOReadInt(io, n)) return false;
  // A negative count is read as an empty list, not as a failure.
  if (n <= -1) return true;
  // Every item takes at least 8 bytes: reserve no more than the stream can
  // hold, so a forged count cannot claim memory for items that never come.
  const int64_t left = IOBytesLeft(io);
  // With 80 bytes left, at most 10 items fit, so a count of 1000000 reserves 11 entries. When the
  // size left is unknown (negative), the reservation stops at 1025 and the list grows as items
  // arrive.
  const int64_t plausible = left >= 0 ? left / 8 : 1024;
  SetCapacity(int32_t(std::min<int64_t>(int64_t(n) + 1, plausible + 1)));
  for (int32_t i = 0; i < n; ++i) {
    TStringIdData* item = NewItem();
    if (item == nullptr) return false;
    if (!IOReadInt(io, item->Id) || !IOReadDualString(io, item->Text)) return false;
  }
  return true;
}

void TStoredListPositionItem::Release() {
  if (List != nullptr && Index != -1) {
    if (Object != nullptr) {
      int32_t at = Index;
      if (List->GetItem(at) != Object) at = List->IndexOf(Object);
      // The entry is nulled, not removed, so that indexes other places hold for the same list stay
      // right.
      if (at >= 0) List->SetItem(at, nullptr);
    }
  }
  // With the place forgotten, a second Release does nothing.
  List = nullptr;
  Index = -1;
}

TStoredListPosition::~TStoredListPosition() { Clear(); }

void TStoredListPosition::Add(TVList* list, int32_t index, void* object) {
  auto* place = new TStoredListPositionItem;
  place->List = list;
  place->Index = index;
  place->Object = object != nullptr ? object : (list != nullptr ? list->GetItem(index) : nullptr);
  try {
    // The place has no owner until it is in the list; on failure it is freed and the exception
    // goes on to the caller.
    Places.Add(place);
  } catch (...) {
    delete place;
    throw;
  }
}

void TStoredListPosition::ReleaseAll() {
  for (int32_t i = 0; i < Places.Count; ++i) {
    if (TStoredListPositionItem* place = Place(i)) {
      place->Release();
      delete place;
    }
  }
  Places.Clear();
}

void TStoredListPosition::ForgetList(const TVList* list) {
  for (int32_t i = 0; i < Places.Count; ++i) {
    TStoredListPositionItem* place = Place(i);
    if (place != nullptr && place->List == list) {
      delete place;
      // Nulling keeps Places the same length during the walk; it is also why ReleaseAll checks
      // each place for null.
      Places.SetItem(i, nullptr);
    }
  }
}

void TStoredListPosition::Clear() {
  for (int32_t i = 0; i < Places.Count; ++i) delete Place(i);
  Places.Clear();
}
