#pragma once
// The writer of the binary forms of scheme and block files ("EXPSYSBN2",
// "EXPBLKBN2"): the block tree's body and the records behind it. The
// writer owns the state of its save: the stream and the shared bitmaps
// numbered for it.

#include <cstdint>

class TBaseIO;
class TBlock;
class TLineStyleHolder;
class TMacroBlock;
class TStructHolder;

class TSchemeBinaryWriter {
 public:
  explicit TSchemeBinaryWriter(TBaseIO* out);
  TSchemeBinaryWriter(const TSchemeBinaryWriter&) = delete;
  TSchemeBinaryWriter& operator=(const TSchemeBinaryWriter&) = delete;

  // A scheme: `types` (may be null) and, with `additional`, the line styles
  // and the additional part, then the global data, the scheme global
  // parameters and the class tail. False when a write failed.
  bool WriteScheme(TMacroBlock& root, TStructHolder* types, bool additional,
                   const TLineStyleHolder& styles);
  // A block file: the block's kind and body with the structure types it
  // uses.
  bool WriteBlock(TBlock& block);

 private:
  TBaseIO* out_;
};
