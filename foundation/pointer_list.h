#pragma once
// TVList: the growable array of untyped pointers under most of the program's
// lists. The list never owns what its entries point to; null entries occupy
// an index until Pack or TrimNulls removes them.

#include <cstdint>

class TVList {
 public:
  using CompareFn = int32_t (*)(void* candidate, void* best);

  TVList() = default;
  virtual ~TVList();
  TVList(const TVList&) = delete;
  TVList& operator=(const TVList&) = delete;

  void Clear();
  void SetCapacity(int32_t n);
  void EnsureCapacity(int32_t n);
  void SetCountNull(int32_t n);
  int32_t IndexOf(const void* p) const;
  int32_t Add(void* p, bool onlyIfAbsent = false, bool* added = nullptr);
  int32_t AddNotNull(void* p, bool onlyIfAbsent = false, bool* added = nullptr);
  int32_t AddToFreeSlot(void* p, bool onlyIfAbsent = false);
  void SetItem(int32_t index, void* p);
  void* GetItem(int32_t index) const;
  bool ClearPointer(const void* p);
  void Delete(int32_t index);
  void Pack();
  void TrimNulls(bool freeIfEmpty);
  void Sort(CompareFn compare, bool ascending);
  void Reverse();
  void Move(int32_t from, int32_t to);

  void** Items = nullptr;
  int32_t Count = 0;
  int32_t Capacity = 0;
  int32_t GrowthMin = 10;
  int32_t GrowthMax = 500;

 private:
  void Grow();
};
