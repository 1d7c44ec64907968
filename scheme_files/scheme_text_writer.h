#pragma once
// The writer of the text forms of scheme and block files ("EXPSYSUT8",
// "EXPBLKUT8", behind a byte-order mark): the head, the top-level sections
// by their owners' writers and the block tree. The writer owns the state of
// its save: the stream, the file's name the blocks' texts name, the level
// of the top-level lines and the shared pictures numbered for the save.

#include <QString>

#include <cstdint>

class TBaseIO;
class TBlock;
class TLineStyleHolder;
class TMacroBlock;
class TStructHolder;

class TSchemeTextWriter {
 public:
  TSchemeTextWriter(TBaseIO* out, const QString& fileName);
  TSchemeTextWriter(const TSchemeTextWriter&) = delete;
  TSchemeTextWriter& operator=(const TSchemeTextWriter&) = delete;

  // A scheme: `types` (may be null) and, with `additional`, the line styles
  // and the additional part; a whole scheme adds its translation ids,
  // languages, class filters and scheme global parameters. False when a
  // write failed.
  bool WriteScheme(bool wholeScheme, TMacroBlock& root, uint32_t programVersion,
                   TStructHolder* types, bool additional, const TLineStyleHolder& styles);
  // A block file: the block with the structure types it uses.
  bool WriteBlock(TBlock& block, uint32_t programVersion);

 private:
  bool WriteHead(const char* signature, uint32_t version);

  TBaseIO* out_;
  QString fileName_;
  // The level of the top-level lines: -1 when lines are not indented.
  int32_t level_;
};
