#pragma once
// The reader of the binary forms of scheme and block files ("EXPSYSBN2",
// "EXPBLKBN2"): the body of the block tree and the records behind it. The
// reader owns the state of its load and gives it down through the load's
// parameters: the factory that makes the connections of stored kinds (the
// connection library's), and the types and line styles of a caller that
// keeps none.

#include "connections/line_styles.h"
#include "variables/struct_holder.h"

class TBaseIO;
class TBlock;
class TConnectionFactory;
class TMacroBlock;
struct TFileLoadParameters;

class TSchemeBinaryReader {
 public:
  explicit TSchemeBinaryReader(TFileLoadParameters& params);
  ~TSchemeBinaryReader();
  TSchemeBinaryReader(const TSchemeBinaryReader&) = delete;
  TSchemeBinaryReader& operator=(const TSchemeBinaryReader&) = delete;

  // A scheme behind the signature into `root` (it exists); false where a
  // record could not be read (the parameters name it).
  bool ReadScheme(TBaseIO* stream, TMacroBlock* root);
  // A block file's block under `parent`, or null.
  TBlock* ReadBlock(TMacroBlock* parent, TBaseIO* stream);

 private:
  TStructHolder& Types();
  void NoteFailure(const std::string& record);

  TFileLoadParameters& params_;
  TConnectionFactory* connectionsBefore_;
  TStructHolder scratchTypes_;
  TLineStyleHolder scratchStyles_;
};
