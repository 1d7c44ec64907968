#pragma once
// The reader of the text forms of scheme and block files: the top-level
// sections behind the signature, each handed to its owner's reader. The
// reader owns the state of its load and gives it down through the load's
// parameters: the line styles the connections name (the caller's, or the
// file's own when the caller keeps none), the structure types of a caller
// that keeps none, and the shared pictures section while it is read.

#include <cstdint>

#include "connections/line_styles.h"
#include "variables/struct_holder.h"

class TBaseIO;
class TBlock;
class TMacroBlock;
class TTextFileStack;
struct TFileLoadParameters;

class TSchemeTextReader {
 public:
  explicit TSchemeTextReader(TFileLoadParameters& params);
  ~TSchemeTextReader();
  TSchemeTextReader(const TSchemeTextReader&) = delete;
  TSchemeTextReader& operator=(const TSchemeTextReader&) = delete;

  // A scheme's sections into `root` (it exists), read from `stream`, else
  // from `data`; `ansi`: 8-bit text. True when no load error was recorded.
  bool ReadScheme(bool ansi, TBaseIO* stream, TMacroBlock* root, char* data = nullptr,
                  int32_t length = 0);
  // A block file's sections: the block its last block section made under
  // `parent`, or null.
  TBlock* ReadBlock(bool ansi, TMacroBlock* parent, TBaseIO* stream);

 private:
  bool ReadSchemeSections(TTextFileStack& reader, TMacroBlock* root);
  bool ReadStyles(TTextFileStack& reader);
  TStructHolder& Types();

  TFileLoadParameters& params_;
  const TLineStyleHolder* stylesBefore_;
  // The types of a caller that keeps none: a further "types" section adds
  // to the first (the variables read in between already use its types).
  TStructHolder scratchTypes_;
  // The styles of a caller that keeps none, which the file's connections
  // still name.
  TLineStyleHolder scratchStyles_;
  // The pictures section (the picture library's table) while the load runs.
  void* pictures_ = nullptr;
};
