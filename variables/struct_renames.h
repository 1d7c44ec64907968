#pragma once
// The structure type renames of one operation that brings foreign structure
// types into the scheme (a paste, an inserted block file, a model installing
// a type): a clash is decided once per operation, and the user can be shown
// which types got new names. Main thread only.

#include <cstdint>
#include <string>

#include "foundation/string_pairs.h"

class TGlobalStructRenames {
 public:
  TGlobalStructRenames() = default;
  TGlobalStructRenames(const TGlobalStructRenames&) = delete;
  TGlobalStructRenames& operator=(const TGlobalStructRenames&) = delete;

  // Renames are recorded only while this is set.
  uint8_t Active = 0;
  // Keys: the type names as they came in; values: the names used in the scheme.
  TStringPairs Pairs;

  bool IsActive() const { return Active != 0; }
  // Start of an operation: no renames yet, recording on.
  void Begin();
  // End of an operation (also a failed one), and closing or replacing the
  // scheme: recording off, renames forgotten.
  void End();
  // Records that the incoming type `oldName` is called `newName` in the
  // scheme; ignored while inactive. The decision taken earlier in the same
  // operation is found with Pairs.IndexOfKey.
  void Record(const std::string& oldName, const std::string& newName);
};

// The program's one instance: inactive and empty between operations.
extern TGlobalStructRenames SchemeStructRenames;

// Brackets one operation: Begin on construction, End when it goes out of
// scope, so that every exit path (a return, a failure, an exception) ends it.
class TStructRenamesScope {
 public:
  explicit TStructRenamesScope(TGlobalStructRenames& renames = SchemeStructRenames)
      : renames_(renames) {
    renames_.Begin();
  }
  ~TStructRenamesScope() { renames_.End(); }
  TStructRenamesScope(const TStructRenamesScope&) = delete;
  TStructRenamesScope& operator=(const TStructRenamesScope&) = delete;

 private:
  TGlobalStructRenames& renames_;
};
