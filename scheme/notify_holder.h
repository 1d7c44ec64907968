#pragma once
// TNotifyHolder: the auto-connection descriptions of a block. Each element
// names two variables of the block: the variable a connection attaches to
// and its control variable, which the connection's block point ties to it
// automatically. Texts are UTF-8.

#include <cstdint>
#include <string>
#include <vector>

class TBaseIO;
class TBlock;
class TTextFileStack;

struct TNotifyElement {
  std::string Var;
  std::string Ctrl;
};

class TNotifyHolder {
 public:
  int32_t Count() const { return static_cast<int32_t>(elements_.size()); }
  const TNotifyElement& At(int32_t index) const { return elements_[static_cast<size_t>(index)]; }
  void Add(const std::string& var, const std::string& ctrl);
  void AddElement(const std::string& var, const std::string& ctrl) { Add(var, ctrl); }
  void Clear() { elements_.clear(); }
  // Out of range does nothing.
  void Delete(int32_t index);
  // Two empty texts out of range.
  TNotifyElement GetElement(int32_t index) const;
  const TNotifyElement* Item(int32_t index) const;
  bool Contains(const std::string& var, const std::string& ctrl) const;
  void Assign(const TNotifyHolder& other) { elements_ = other.elements_; }
  // A new holder with a copy of every pair, in order.
  TNotifyHolder* Copy() const;
  // The same pairs in the same order.
  bool Equals(const TNotifyHolder& other) const;
  // Every pair of `other` is here (true for a null other).
  bool ContainsAll(const TNotifyHolder* other) const;

  // The control variable for a variable path: the path's top-level name
  // (up to the first '.', '[' or '(') is looked up; empty / null when none.
  std::string ControlForVar(const std::string& path) const;
  const char* FindControlChars(const std::string& path) const;

  // "auto", "begin", one "var … ctrl …" line per element, "end" (at levels
  // L, L+1, L+2, L+1). False when a line could not be written.
  bool SaveText(TBaseIO* stream, int32_t level);
  // (scheme_files/auto_connections_form.h reads both forms.)
  bool SaveBin(TBaseIO* stream) const;

 private:
  const TNotifyElement* ElementForPath(const std::string& path) const;

  std::vector<TNotifyElement> elements_;
};

// Whether two blocks' descriptions agree: `a` contains all of `b`; a null
// `a` agrees with a null or empty `b`.
bool SameAutoConnections(const TNotifyHolder* a, const TNotifyHolder* b);
