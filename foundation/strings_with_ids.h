#pragma once
// Texts tagged with an integer identifier or bound to an object: the layer
// names that travel with copied fragments (by layer id), texts bound to tree
// nodes or blocks, numbered texts set by service calls and session files.
// The list owns its items.
//
// Binary form: int32 count, then per item int32 Id and the text as a string
// (int32 byte count, UTF-8 bytes). Object and Tag are not stored.

#include <cstdint>
#include <string>

#include "foundation/dual_string.h"
#include "foundation/pointer_list.h"

class TBaseIO;

struct TStringIdData {
  int32_t Id = -1;           // -1 when bound to an object
  void* Object = nullptr;    // null when addressed by id
  TDualString Text;
  int32_t Tag = 0;           // for the owner's use
};

class TStringsWithIds : public TVList {
 public:
  TStringsWithIds() = default;
  ~TStringsWithIds() override;

  // Frees every item and the storage.
  void Clear();
  // A new item (Id -1, no object, empty text, Tag 0), appended; null when it
  // cannot be made.
  TStringIdData* NewItem();
  TStringIdData* Item(int32_t index) const { return static_cast<TStringIdData*>(GetItem(index)); }

  int32_t IndexOfId(int32_t id) const;
  TStringIdData* ItemById(int32_t id) const;
  std::string TextById(int32_t id) const;  // empty when none
  int32_t IndexOfObject(const void* object) const;
  std::string TextByObject(const void* object) const;
  // The first item whose UTF-8 text equals `text` byte for byte; -1 (and a
  // null item) when none or when `text` is null.
  int32_t IndexOfText(const char* text, TStringIdData** item = nullptr) const;

  // The item of the id (or a new one) gets that id, no object and the text.
  void SetTextById(int32_t id, const std::string& text);
  void SetTextByIdChars(int32_t id, const char* text);  // null: empty
  // The item of the object (or a new one) gets Id -1, the object and the text.
  void SetTextByObject(void* object, const std::string& text);

  // False at the first failed write / read. Load replaces the list; a failed
  // read keeps the items read so far (the one being read included).
  bool Save(TBaseIO* io) const;
  bool Load(TBaseIO* io);
};

// Where an object has put itself into other lists, so that it can take
// itself out of all of them when it goes away. The other lists belong to
// others and are never freed here.
struct TStoredListPositionItem {
  // Takes the object out of the list: nulls its entry, at the stored index
  // or, when the list has moved it, wherever it now stands; an entry that
  // holds another object is never touched. Then forgets the place.
  void Release();

  TVList* List = nullptr;
  int32_t Index = -1;
  void* Object = nullptr;  // what the list held at the index when recorded
};

class TStoredListPosition {
 public:
  TStoredListPosition() = default;
  ~TStoredListPosition();  // Clear
  TStoredListPosition(const TStoredListPosition&) = delete;
  TStoredListPosition& operator=(const TStoredListPosition&) = delete;

  // Records the place; the object is the list's entry at `index` unless
  // given.
  void Add(TVList* list, int32_t index, void* object = nullptr);
  // Releases every place, then forgets them all.
  void ReleaseAll();
  // Forgets the places in `list` without touching it (it goes away first);
  // their entries in Places become null.
  void ForgetList(const TVList* list);
  // Forgets every place without touching the other lists.
  void Clear();

  TStoredListPositionItem* Place(int32_t index) const {
    return static_cast<TStoredListPositionItem*>(Places.GetItem(index));
  }

  TVList Places;  // owned TStoredListPositionItem entries (null after ForgetList)
};
