#pragma once
// TConnPointList: a connection's points, most of them two, kept in place.
// It reads like a constant array of owning pointers (the points themselves
// stay writable); only its changers below add, replace or remove points,
// and each hands its points their list's owner and tells the owner that the
// block names at its ends may have changed. A list without an owner (a
// scratch list) tells nobody.

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "connections/conn_point.h"
#include "foundation/inline_vector.h"

class TConnection;

class TConnPointList {
 public:
  using TItem = std::unique_ptr<TConnPoint>;
  using value_type = TItem;
  using const_iterator = const TItem*;
  using iterator = const TItem*;

  TConnPointList() = default;
  explicit TConnPointList(TConnection* owner) : owner_(owner) {}
  TConnPointList(const TConnPointList&) = delete;
  TConnPointList& operator=(const TConnPointList&) = delete;
  // Takes the points; the new list has no owner.
  TConnPointList(TConnPointList&& other) noexcept : items_(std::move(other.items_)) {
    other.items_.clear();
    AdoptAll();
    other.Changed();
  }
  // Takes the points, keeping its own owner.
  TConnPointList& operator=(TConnPointList&& other) noexcept {
    if (this == &other) return *this;
    items_ = std::move(other.items_);
    other.items_.clear();
    AdoptAll();
    other.Changed();
    Changed();
    return *this;
  }
  TConnPointList& operator=(std::vector<TItem>&& points) {
    items_ = std::move(points);
    AdoptAll();
    Changed();
    return *this;
  }
  // The points go with the owner: nobody is told.
  ~TConnPointList() = default;

  size_t size() const noexcept { return items_.size(); }
  bool empty() const noexcept { return items_.empty(); }
  const TItem& operator[](size_t i) const noexcept { return items_[i]; }
  const TItem& front() const noexcept { return items_.front(); }
  const TItem& back() const noexcept { return items_.back(); }
  const_iterator begin() const noexcept { return items_.begin(); }
  const_iterator end() const noexcept { return items_.end(); }

  void reserve(size_t n) { items_.reserve(n); }
  void shrink_to_fit() { items_.shrink_to_fit(); }

  void push_back(TItem point) {
    Adopt(point.get());
    items_.push_back(std::move(point));
    Changed();
  }
  // Takes ownership of a point made with new.
  void emplace_back(TConnPoint* point) { push_back(TItem(point)); }
  void insert(const_iterator at, TItem point) {
    Adopt(point.get());
    items_.insert(items_.begin() + (at - begin()), std::move(point));
    Changed();
  }
  // Puts `point` at `i`; the point that stood there is given back.
  TItem Set(size_t i, TItem point) {
    Adopt(point.get());
    TItem old = std::exchange(items_[i], std::move(point));
    Orphan(old.get());
    Changed();
    return old;
  }
  void erase(const_iterator first, const_iterator last) {
    items_.erase(items_.begin() + (first - begin()), items_.begin() + (last - begin()));
    Changed();
  }
  void erase(const_iterator at) { erase(at, at + 1); }
  // Drops the empty places.
  void EraseEmpty() {
    size_t kept = 0;
    for (size_t i = 0; i < items_.size(); ++i)
      if (items_[i]) items_[kept++] = std::move(items_[i]);
    items_.resize(kept);
    Changed();
  }
  void clear() {
    items_.clear();
    Changed();
  }
  void swap(TConnPointList& other) noexcept {
    std::swap(items_, other.items_);
    AdoptAll();
    other.AdoptAll();
    Changed();
    other.Changed();
  }

 private:
  void Adopt(TConnPoint* point) {
    if (point) point->SetListOwner(owner_);
  }
  static void Orphan(TConnPoint* point) {
    if (point) point->SetListOwner(nullptr);
  }
  void AdoptAll() {
    for (const TItem& point : items_) Adopt(point.get());
  }
  void Changed();

  TInlineVector<TItem, 2> items_;
  TConnection* owner_ = nullptr;
};
