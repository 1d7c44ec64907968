#pragma once
// TVarConnector: a resolved reference to one value inside a block's variable
// tree (a whole variable, a structure field, a matrix element, or any
// nesting of these). Connection points, bus channels, picture bindings and
// dialogs resolve it from a path text once (TStructVar::ResolvePath) and
// then reach the target variable and its value address quickly.
//
// The path holds one int per structure level (the field index) and two per
// matrix level (row and column). Mode 1: the path passes structure fields
// only, so the value lies at a fixed place and its address is cached for the
// root cell it was computed with; mode 2: the path passes a matrix element,
// so the address is computed every time.

#include <cstdint>
#include <string>

class TVar;
class TStructVar;

class TVarConnector {
 public:
  TVarConnector() = default;
  ~TVarConnector();
  TVarConnector(const TVarConnector&) = delete;
  TVarConnector& operator=(const TVarConnector&) = delete;

  // The path, PathLength ints; null when none was made (or no memory was
  // left for it).
  int32_t* Path() {
    return place_ == kOnHeap ? heapPath_ : place_ == kInPlace ? inlinePath_ : nullptr;
  }
  const int32_t* Path() const {
    return place_ == kOnHeap ? heapPath_ : place_ == kInPlace ? inlinePath_ : nullptr;
  }
  // Pointers first, then the small fields beside the path: no padding
  // between them (every connection end holds one or two).
  TVar* Target = nullptr;  // not owned; null when unresolved
  void* CachedRootCell = nullptr;
  void* CachedAddress = nullptr;
  int32_t PathLength = 0;
  uint8_t Mode = 2;

  // Frees the path; target and mode stay.
  void FreePath();
  // FreePath and no target.
  void Reset();
  // A new path of `n` ints (none for n <= 0); forgets the cached address.
  void SetPathLength(int32_t n);
  void ClearCache() {
    CachedRootCell = nullptr;
    CachedAddress = nullptr;
  }

 private:
  // Short paths (a variable, a field of it) are kept in place rather than
  // on the heap: every connection end holds one.
  static constexpr int32_t kInlinePath = 2;
  enum : uint8_t { kNoPath, kInPlace, kOnHeap };
  uint8_t place_ = kNoPath;
  union {
    int32_t inlinePath_[kInlinePath] = {};
    int32_t* heapPath_;  // owned
  };
};

// The display text of the connector's path below `root` (remarks in place
// of names where they are shown, indices in brackets), without a leading
// '.' when `noDot`; empty without root or connector.
std::string VarConnectorText(TStructVar* root, const TVarConnector* connector, bool noDot);
