#pragma once
// The options of one load of blocks and subsystems (scheme and block files,
// undo records, pastes) and the program-wide code of the load or save in
// progress. Readers of outside input take the options by reference and may
// change them for the time they read children.

#include <cstdint>
#include <string>
#include <vector>

class TBlock;

// Codes of the load or save in progress.
enum : int32_t {
  lcNone = 0,
  lcSchemeFile = 1,
  lcContent = 3,
  lcWritingChildren = 4,
  lcClipboardPaste = 5,
  lcUndoRedo = 9,
};

// A block that took another name while it was read (two port blocks
// claimed one name): old -> new, newest first.
struct TLoadRename {
  TBlock* Block = nullptr;
  std::string OldName;
  std::string NewName;
};

struct TLoadParameters {
  // The block read first takes GivenName instead of its stored name; the
  // request is consumed by that block.
  bool UseGivenName = false;
  std::string GivenName;
  // A block read into a subsystem takes a name free there.
  bool MakeNameUnique = false;
  // Ids (and class filters) are kept as stored; otherwise blocks get fresh
  // scheme-wide ids.
  bool KeepIds = false;
  // Subsystem windows that were open when written are opened again.
  bool OpenWindows = false;
  // The integer the subsystem reader resets before it reads children.
  int32_t ChildCounter = -1;
  // When set, renames made while reading are recorded here.
  std::vector<TLoadRename>* Renames = nullptr;
};

// Records a rename when the parameters collect them (null does nothing).
void LoadContextRecordRename(TLoadParameters* params, TBlock* block, const std::string& oldName,
                             const std::string& newName);

int32_t GetLoadContext();
void SetLoadContext(int32_t context);

// Sets the code for its lifetime and restores the previous one.
class TLoadContextScope {
 public:
  explicit TLoadContextScope(int32_t context) : saved_(GetLoadContext()) { SetLoadContext(context); }
  ~TLoadContextScope() { SetLoadContext(saved_); }
  TLoadContextScope(const TLoadContextScope&) = delete;
  TLoadContextScope& operator=(const TLoadContextScope&) = delete;

 private:
  int32_t saved_;
};
