#pragma once
// TPictureList: the pictures of a text scheme that its blocks share. While
// a scheme is written, equal pictures of many blocks become one entry (the
// blocks keep their pictures; the entries only point to them), the list is
// written once as the "pictures" section and each block writes
// "picture id N end" with its entry's index. While a scheme is read, the
// section is read into owned pictures keyed by the ids they carry, and each
// such line copies its entry into the block's own picture.

#include <cstdint>
#include <string>
#include <vector>

class TBaseIO;
class TGraphContainer;
class TTextFileStack;

class TPictureList {
 public:
  struct TEntry {
    TGraphContainer* Picture = nullptr;
    bool Owned = false;
    int32_t Key = -1;  // the id it was read with; -1 when added without one
  };

  TPictureList() = default;
  ~TPictureList();  // Clear
  TPictureList(const TPictureList&) = delete;
  TPictureList& operator=(const TPictureList&) = delete;

  // Deletes the owned pictures and forgets every entry.
  void Clear();
  int32_t Count() const { return int32_t(entries_.size()); }
  const TEntry& Entry(int32_t index) const { return entries_[size_t(index)]; }
  // The index of the picture: an equal entry's unless sharing is refused
  // (an owned `picture` is deleted then), else a new entry's.
  int32_t Add(TGraphContainer* picture, bool callerKeeps, bool refuseSharing, int32_t key);
  // The first entry with the key, or null.
  TGraphContainer* FindByKey(int32_t key) const;
  TGraphContainer* Find(int32_t key) const { return FindByKey(key); }

 private:
  std::vector<TEntry> entries_;
};
