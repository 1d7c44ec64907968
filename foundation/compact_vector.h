#pragma once
// TCompactVector: a vector of plain values in one pointer. Its size and room
// live in front of the values in the same heap block, so that an empty one
// (most lists of most objects) takes 8 bytes and no heap block, not the 24
// of a std::vector. For lists that many objects hold one of: a block's
// connection list, the object class lists. Small blocks come from the
// small-object pool (no heap header, no rounding to 16 bytes).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <new>
#include <type_traits>

#include "foundation/small_object_pool.h"

template <class T>
class TCompactVector {
  static_assert(std::is_trivially_copyable_v<T>, "values are moved as bytes");
  static_assert(alignof(T) <= 8, "values follow an 8-byte header");

 public:
  using value_type = T;
  using iterator = T*;
  using const_iterator = const T*;
  using reverse_iterator = std::reverse_iterator<T*>;
  using const_reverse_iterator = std::reverse_iterator<const T*>;

  TCompactVector() = default;
  TCompactVector(const TCompactVector& other) { assign(other.begin(), other.end()); }
  TCompactVector(const T* first, const T* last) { assign(first, last); }
  TCompactVector(TCompactVector&& other) noexcept : block_(other.block_) { other.block_ = nullptr; }
  TCompactVector& operator=(const TCompactVector& other) {
    if (this != &other) assign(other.begin(), other.end());
    return *this;
  }
  TCompactVector& operator=(TCompactVector&& other) noexcept {
    if (this != &other) {
      Release(block_);
      block_ = other.block_;
      other.block_ = nullptr;
    }
    return *this;
  }
  ~TCompactVector() { Release(block_); }

  size_t size() const { return block_ ? block_->Size : 0; }
  size_t capacity() const { return block_ ? block_->Capacity : 0; }
  bool empty() const { return size() == 0; }

  T* data() { return block_ ? block_->Items() : nullptr; }
  const T* data() const { return block_ ? block_->Items() : nullptr; }
  T& operator[](size_t i) { return data()[i]; }
  const T& operator[](size_t i) const { return data()[i]; }
  T& front() { return data()[0]; }
  const T& front() const { return data()[0]; }
  T& back() { return data()[size() - 1]; }
  const T& back() const { return data()[size() - 1]; }

  iterator begin() { return data(); }
  iterator end() { return data() + size(); }
  const_iterator begin() const { return data(); }
  const_iterator end() const { return data() + size(); }
  reverse_iterator rbegin() { return reverse_iterator(end()); }
  reverse_iterator rend() { return reverse_iterator(begin()); }
  const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
  const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }

  // Keeps the room.
  void clear() {
    if (block_) block_->Size = 0;
  }
  // Room for exactly the values held; none (no heap block) when empty.
  void shrink_to_fit() {
    if (size() == capacity()) return;
    Resize(size());
  }
  void reserve(size_t n) {
    if (n > capacity()) Resize(n);
  }
  void push_back(const T& value) {
    const size_t n = size();
    if (n == capacity()) {
      const T copy = value;  // `value` may lie in the block that moves
      Resize(n < 2 ? 2 : n * 2);
      block_->Items()[n] = copy;
    } else {
      block_->Items()[n] = value;
    }
    ++block_->Size;
  }
  iterator erase(iterator first, iterator last) {
    if (first == last) return first;
    const size_t tail = static_cast<size_t>(end() - last);
    std::memmove(static_cast<void*>(first), static_cast<const void*>(last), tail * sizeof(T));
    block_->Size -= static_cast<uint32_t>(last - first);
    return first;
  }
  // `n` copies of `value`.
  void assign(size_t n, const T& value) {
    const T copy = value;  // `value` may lie in the block that goes
    if (n > capacity()) {
      TCompactVector fresh;
      fresh.Resize(n);
      *this = static_cast<TCompactVector&&>(fresh);
    }
    if (n == 0) return clear();
    T* items = block_->Items();
    for (size_t i = 0; i < n; ++i) items[i] = copy;
    block_->Size = static_cast<uint32_t>(n);
  }
  // The values [first, last) inserted before `pos`; the range may lie in
  // this vector.
  iterator insert(const_iterator pos, const T* first, const T* last) {
    const size_t at = static_cast<size_t>(pos - data());
    const size_t count = static_cast<size_t>(last - first);
    if (count == 0) return data() + at;
    if (first >= data() && first < data() + size()) {
      const TCompactVector copy(first, last);
      return insert(pos, copy.begin(), copy.end());
    }
    const size_t n = size();
    if (n + count > capacity()) Resize(n + count > 2 * n ? n + count : 2 * n);
    T* items = block_->Items();
    std::memmove(static_cast<void*>(items + at + count), static_cast<const void*>(items + at),
                 (n - at) * sizeof(T));
    std::memcpy(static_cast<void*>(items + at), static_cast<const void*>(first), count * sizeof(T));
    block_->Size = static_cast<uint32_t>(n + count);
    return items + at;
  }
  template <class TIterator>
    requires(!std::is_integral_v<TIterator>)
  void assign(TIterator first, TIterator last) {
    const auto n = static_cast<size_t>(std::distance(first, last));
    if (n == 0) {
      clear();
      return;
    }
    TCompactVector fresh;
    fresh.Resize(n);
    T* out = fresh.block_->Items();
    for (; first != last; ++first) *out++ = *first;
    fresh.block_->Size = static_cast<uint32_t>(n);
    *this = static_cast<TCompactVector&&>(fresh);
  }

 private:
  struct TBlockHead {
    uint32_t Size;
    uint32_t Capacity;
    T* Items() { return reinterpret_cast<T*>(this + 1); }
    const T* Items() const { return reinterpret_cast<const T*>(this + 1); }
  };
  static_assert(sizeof(TBlockHead) == 8);

  static size_t BlockBytes(size_t capacity) { return sizeof(TBlockHead) + capacity * sizeof(T); }
  static void Release(TBlockHead* block) {
    if (block) GiveSmallObject(block, BlockBytes(block->Capacity));
  }

  // Room for `n` values (n >= size()); n == 0 frees the block.
  void Resize(size_t n) {
    if (n == 0) {
      Release(block_);
      block_ = nullptr;
      return;
    }
    const size_t held = size();
    auto* grown = static_cast<TBlockHead*>(TakeSmallObject(BlockBytes(n)));
    if (held) std::memcpy(static_cast<void*>(grown->Items()), block_->Items(), held * sizeof(T));
    Release(block_);
    block_ = grown;
    block_->Size = static_cast<uint32_t>(held);
    block_->Capacity = static_cast<uint32_t>(n);
  }

  TBlockHead* block_ = nullptr;
};
