#pragma once
// TInlineVector: a vector that keeps its first N elements inside the object
// and moves them to one heap block only when it grows past N. The heap
// pointer and the inline room share their bytes (the capacity tells which
// one is in use), so the object is the room, or the pointer when that is
// larger, plus a 32-bit size and a 32-bit capacity: with N = 2 owning
// pointers as large as a std::vector, with N = 1 smaller than one. For the
// short lists that very many objects own (a connection's points, segments
// and input ends), which then need no heap block at all.
//
// Elements must move without throwing (they are moved when the list grows,
// shrinks back into place or is itself moved). Moving an inline list moves
// its elements one by one: references and iterators into the source do not
// carry over, but what owning elements point to stays where it is.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <memory>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

template <class T, size_t N>
class TInlineVector {
  static_assert(N >= 1, "at least one element lives in place");
  static_assert(std::is_nothrow_move_constructible_v<T>, "elements are moved while growing");

 public:
  using value_type = T;
  using size_type = size_t;
  using difference_type = std::ptrdiff_t;
  using reference = T&;
  using const_reference = const T&;
  using pointer = T*;
  using const_pointer = const T*;
  using iterator = T*;
  using const_iterator = const T*;
  using reverse_iterator = std::reverse_iterator<T*>;
  using const_reverse_iterator = std::reverse_iterator<const T*>;

  TInlineVector() noexcept {}
  TInlineVector(std::initializer_list<T> values)
    requires std::is_copy_constructible_v<T>
  {
    Append(values.begin(), values.end());
  }
  TInlineVector(const TInlineVector& other)
    requires std::is_copy_constructible_v<T>
  {
    Append(other.begin(), other.end());
  }
  TInlineVector(TInlineVector&& other) noexcept { TakeFrom(other); }
  // The elements are moved out; `values` is left empty.
  TInlineVector(std::vector<T>&& values) { TakeFrom(values); }
  ~TInlineVector() { Release(); }

  TInlineVector& operator=(const TInlineVector& other)
    requires std::is_copy_constructible_v<T>
  {
    if (this != &other) {
      clear();
      Append(other.begin(), other.end());
    }
    return *this;
  }
  TInlineVector& operator=(TInlineVector&& other) noexcept {
    if (this != &other) {
      Release();
      TakeFrom(other);
    }
    return *this;
  }
  TInlineVector& operator=(std::vector<T>&& values) {
    Release();
    TakeFrom(values);
    return *this;
  }

  size_t size() const noexcept { return size_; }
  size_t capacity() const noexcept { return capacity_; }
  bool empty() const noexcept { return size_ == 0; }
  // The elements live in the object, not in a heap block.
  bool is_inline() const noexcept { return capacity_ == N; }

  T* data() noexcept { return is_inline() ? Room() : heap_; }
  const T* data() const noexcept { return is_inline() ? Room() : heap_; }
  T& operator[](size_t i) noexcept { return data()[i]; }
  const T& operator[](size_t i) const noexcept { return data()[i]; }
  T& front() noexcept { return data()[0]; }
  const T& front() const noexcept { return data()[0]; }
  T& back() noexcept { return data()[size_ - 1]; }
  const T& back() const noexcept { return data()[size_ - 1]; }

  iterator begin() noexcept { return data(); }
  iterator end() noexcept { return data() + size_; }
  const_iterator begin() const noexcept { return data(); }
  const_iterator end() const noexcept { return data() + size_; }
  reverse_iterator rbegin() noexcept { return reverse_iterator(end()); }
  reverse_iterator rend() noexcept { return reverse_iterator(begin()); }
  const_reverse_iterator rbegin() const noexcept { return const_reverse_iterator(end()); }
  const_reverse_iterator rend() const noexcept { return const_reverse_iterator(begin()); }

  template <class... TArgs>
  T& emplace_back(TArgs&&... args) {
    if (size_ < capacity_) {
      T* at = std::construct_at(data() + size_, std::forward<TArgs>(args)...);
      ++size_;
      return *at;
    }
    // The new element is made before the old ones move: `args` may refer
    // to one of them.
    const size_t n = size_;
    const size_t room = GrownCapacity(n + 1);
    T* grown = Allocate(room);
    T* at;
    try {
      at = std::construct_at(grown + n, std::forward<TArgs>(args)...);
    } catch (...) {
      std::allocator<T>().deallocate(grown, room);
      throw;
    }
    MoveInto(grown, room);
    ++size_;
    return *at;
  }
  void push_back(const T& value) { emplace_back(value); }
  void push_back(T&& value) { emplace_back(std::move(value)); }
  void pop_back() noexcept {
    --size_;
    std::destroy_at(data() + size_);
  }

  // One value before `pos`; the value may be an element of this list.
  template <class... TArgs>
  iterator emplace(const_iterator pos, TArgs&&... args) {
    const size_t at = static_cast<size_t>(pos - begin());
    if (at == size_) {
      emplace_back(std::forward<TArgs>(args)...);
      return begin() + at;
    }
    T value(std::forward<TArgs>(args)...);
    emplace_back(std::move(back()));
    T* items = data();
    std::move_backward(items + at, items + size_ - 2, items + size_ - 1);
    items[at] = std::move(value);
    return items + at;
  }
  iterator insert(const_iterator pos, const T& value) { return emplace(pos, value); }
  iterator insert(const_iterator pos, T&& value) { return emplace(pos, std::move(value)); }

  iterator erase(const_iterator pos) { return erase(pos, pos + 1); }
  iterator erase(const_iterator first, const_iterator last) {
    T* items = data();
    T* from = items + (first - items);
    T* to = items + (last - items);
    if (from == to) return from;
    T* kept = std::move(to, items + size_, from);
    std::destroy(kept, items + size_);
    size_ = static_cast<uint32_t>(kept - items);
    return from;
  }
  // Keeps the room.
  void clear() noexcept {
    std::destroy(begin(), end());
    size_ = 0;
  }
  void reserve(size_t n) {
    if (n > capacity_) Reallocate(n);
  }
  void resize(size_t n) { ResizeWith(n); }
  void resize(size_t n, const T& value) { ResizeWith(n, value); }
  // Room for exactly the elements held; back into place when they fit.
  void shrink_to_fit() {
    if (is_inline() || size_ == capacity_) return;
    if (size_ <= N) {
      T* old = heap_;
      const size_t oldCapacity = capacity_;
      std::uninitialized_move(old, old + size_, Room());
      std::destroy(old, old + size_);
      std::allocator<T>().deallocate(old, oldCapacity);
      capacity_ = static_cast<uint32_t>(N);
    } else {
      Reallocate(size_);
    }
  }

  // `n` copies of `value`.
  void assign(size_t n, const T& value)
    requires std::is_copy_constructible_v<T>
  {
    const T copy = value;  // `value` may be one of the elements that go
    clear();
    reserve(n);
    for (size_t i = 0; i < n; ++i) emplace_back(copy);
  }

  friend bool operator==(const TInlineVector& a, const TInlineVector& b)
    requires requires(const T& x) { x == x; }
  {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }

 private:
  T* Room() noexcept { return std::launder(reinterpret_cast<T*>(room_)); }
  const T* Room() const noexcept { return std::launder(reinterpret_cast<const T*>(room_)); }

  static T* Allocate(size_t n) {
    if (n > std::numeric_limits<uint32_t>::max()) throw std::length_error("TInlineVector");
    return std::allocator<T>().allocate(n);
  }
  size_t GrownCapacity(size_t needed) const {
    const size_t doubled = 2 * static_cast<size_t>(capacity_);
    return needed > doubled ? needed : doubled;
  }
  // The elements move to `fresh` (room for `n`), which becomes the room.
  void MoveInto(T* fresh, size_t n) noexcept {
    T* old = data();
    std::uninitialized_move(old, old + size_, fresh);
    std::destroy(old, old + size_);
    if (!is_inline()) std::allocator<T>().deallocate(heap_, capacity_);
    heap_ = fresh;
    capacity_ = static_cast<uint32_t>(n);
  }
  // Room for `n` > N elements, n >= size().
  void Reallocate(size_t n) { MoveInto(Allocate(n), n); }

  template <class... TValue>
  void ResizeWith(size_t n, const TValue&... value) {
    if (n <= size_) {
      erase(begin() + n, end());
      return;
    }
    if constexpr (sizeof...(TValue) > 0) {
      const T copy(value...);  // `value` may be an element that moves
      reserve(n);
      while (size_ < n) emplace_back(copy);
    } else {
      reserve(n);
      while (size_ < n) emplace_back();
    }
  }

  template <class TIterator>
  void Append(TIterator first, TIterator last) {
    reserve(static_cast<size_t>(std::distance(first, last)));
    for (; first != last; ++first) emplace_back(*first);
  }

  // Takes the elements of an empty-roomed list: the heap block as it is,
  // elements in place one by one; `other` ends empty and inline.
  void TakeFrom(TInlineVector& other) noexcept {
    if (other.is_inline()) {
      std::uninitialized_move(other.begin(), other.end(), Room());
      size_ = other.size_;
      other.clear();
    } else {
      heap_ = other.heap_;
      size_ = other.size_;
      capacity_ = other.capacity_;
      other.size_ = 0;
      other.capacity_ = static_cast<uint32_t>(N);
    }
  }
  void TakeFrom(std::vector<T>& values) {
    if (values.size() > N) Reallocate(values.size());
    std::uninitialized_move(values.begin(), values.end(), data());
    size_ = static_cast<uint32_t>(values.size());
    values.clear();
  }
  // Drops the elements and the heap block; the room is back in place.
  void Release() noexcept {
    clear();
    if (!is_inline()) {
      std::allocator<T>().deallocate(heap_, capacity_);
      capacity_ = static_cast<uint32_t>(N);
    }
  }

  union {
    T* heap_;
    alignas(T) std::byte room_[N * sizeof(T)];
  };
  uint32_t size_ = 0;
  uint32_t capacity_ = static_cast<uint32_t>(N);
};
