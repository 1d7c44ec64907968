#pragma once
// TConnDescription: the state of a connection's ends as GetEndState gives
// it, and TBlockVarRenames: one block's variable renames for
// ApplyVarRenames.

#include <cstdint>

#include "foundation/string_pairs.h"

class TBlock;
class TVar;

class TConnDescription {
 public:
  TConnDescription() = default;
  ~TConnDescription();
  TConnDescription(const TConnDescription&) = delete;
  TConnDescription& operator=(const TConnDescription&) = delete;

  uint8_t Kind = 0;            // cnkPlain a connection, cnkBus a bus
  uint8_t HasSource = 0;       // an output end besides the excluded one
  uint8_t HasDestination = 0;  // an input end besides the excluded one
  TVar* Var = nullptr;         // owned: a copy of the variable that types the link
};

struct TBlockVarRenames {
  TBlock* Block = nullptr;
  TStringPairs Renames;  // old variable name -> new
};
