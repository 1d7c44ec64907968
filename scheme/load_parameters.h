#pragma once
// The options of one load of blocks and subsystems (scheme and block files,
// undo records, pastes, transfer records) and the program-wide code of the
// load or save in progress. Readers of outside input take the options by
// reference and may change them for the time they read children.

#include <cstdint>
#include <string>
#include <vector>

#include "scheme/binary_read_failure.h"

class TBitmapIdSets;
class TBlock;
class TConnectionFactory;
class TLineStyleHolder;
class TStructHolder;
class TObjectClassLookup;

// Codes of the load or save in progress.
enum : int32_t {
  lcNone = 0,
  lcSchemeFile = 1,
  lcContent = 3,
  lcWritingChildren = 4,
  lcClipboardPaste = 5,
  lcUndoRedo = 9,
  lcTransferRecord = 14,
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
  // Binary form: the block read into a subsystem takes a name free there
  // (its children keep theirs).
  bool MakeNameUnique = false;
  // Text form: child names are made unique in their subsystem (a text may
  // be edited by hand and name two children alike).
  bool UniqueNames = true;
  // A name changed to make it unique is reported as a load error.
  bool ReportRenames = false;
  // How a clashing name is made unique (TMacroBlock::ResolveNameClash):
  // false: replaced by "_dup" and DupCounter, which then grows; true: its
  // stem takes the lowest free number.
  bool NumberedNames = false;
  // Ids and translation ids are kept as stored (else fresh ones are given),
  // and class filter entries are kept.
  bool KeepIds = false;
  // A connection keeps the layer id it was stored with, even one the
  // subsystem lacks: the caller maps it (a paste, through the layer table
  // of the clipboard, as it does for the blocks).
  bool StoredLayerIds = false;
  // Subsystem windows that were open when written are opened again.
  bool OpenWindows = false;
  // Links are compiled after the load.
  bool CompileLinks = false;
  // Switched off while the content of a subsystem is read.
  bool TopLevel = true;
  // The next "_dup" number of a clashing name; the subsystem reader resets
  // it to -1 (not determined yet) before it reads children.
  int32_t DupCounter = -1;
  // When set, renames made while reading are recorded here.
  std::vector<TLoadRename>* Renames = nullptr;
  TStructHolder* Structs = nullptr;
  TObjectClassLookup* Classes = nullptr;
  std::string BaseFolder;
  // The pictures section of the file (the picture library's table), or null.
  void* Pictures = nullptr;
  // The line styles the connections' style references name: those of the
  // file being read (its "styles" section), or null (no style is found).
  // Set by the file's reader for the time of its load.
  const TLineStyleHolder* ConnectionStyles = nullptr;
  // Makes the connections a binary body holds; null: the installed factory.
  // A file's reader gives its own, the connection library's kinds.
  TConnectionFactory* Connections = nullptr;
  // The save ids of the "bitmaps" sections and the binary records of
  // shared pictures of the files being read (scheme/bitmap_pool.h); null
  // outside a file's load (undo images, pastes): the pool's own ids. Set
  // by the file's reader for the time of its load.
  TBitmapIdSets* BitmapIds = nullptr;
  // Set by a reader that refused subsystems nested too deep.
  bool NestingRefused = false;
  // Set by the binary readers of the block tree where they stopped.
  TBinaryReadFailure FailedRecord;
};

// Records a rename when the parameters collect them (null does nothing).
void LoadContextRecordRename(TLoadParameters* params, TBlock* block, const std::string& oldName,
                             const std::string& newName);

// The code of the load or save in progress (lcNone when none); kept by the
// model-call gate when one is installed, so models can ask for it.
int32_t CurrentLoadContext();
void SetCurrentLoadContext(int32_t context);

// Sets the code for its lifetime and restores the previous one.
class TLoadContextScope {
 public:
  explicit TLoadContextScope(int32_t context) : saved_(CurrentLoadContext()) {
    SetCurrentLoadContext(context);
  }
  ~TLoadContextScope() { SetCurrentLoadContext(saved_); }
  TLoadContextScope(const TLoadContextScope&) = delete;
  TLoadContextScope& operator=(const TLoadContextScope&) = delete;

 private:
  int32_t saved_;
};
