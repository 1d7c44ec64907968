#pragma once
// How a session command names a block: "BlockName" (the full name from
// the root; empty: the root subsystem) or "BlockId" (searched in the
// whole scheme); a command that gives both names the block by id.

#include <QString>

#include <cstdint>
#include <string>

class TBlock;
class TMacroBlock;
class TUTF8MemIniFile;

struct TSessionBlock {
  enum : int32_t { kNone = 0, kByName = 1, kById = 2 };
  int32_t Kind = kNone;
  std::string FullName;
  int32_t Id = 0;

  void Read(const TUTF8MemIniFile& ini, const QString& section, bool convert);
  // The block in the scheme of `root`, or null.
  TBlock* Find(TMacroBlock* root) const;
};
