#pragma once
// TGraphConnector: one binding of a picture property to a block variable. The
// name is stored with the picture; binding resolves it for a block into a
// live reference, read each time the picture is drawn.
// - A plain name is a variable path of the block (name, fields, indices).
// - A name beginning with "$" names a dynamic variable after its first dot:
//   "$DYN…" one of the block itself, "$PARENT…" one of its parent subsystem,
//   "$SEARCH…" one searched upward from the parent, any other word one of the
//   root subsystem. The connector holds a subscription in the block's own
//   list and releases it when unbound or destroyed.
// An unbound connector reads 0, has no type letter and an empty value text.

#include <cstdint>
#include <string>

#include "variables/var_connector.h"

class TBaseIO;
class TBlock;
class TDVRequest;
class TVar;

class TGraphConnector {
 public:
  TGraphConnector() = default;
  ~TGraphConnector();
  // Copies carry the name only; the copy is unbound.
  TGraphConnector(const TGraphConnector& other) : Name(other.Name) {}
  TGraphConnector& operator=(const TGraphConnector& other);
  // Equal names, byte for byte.
  bool SameAs(const TGraphConnector& other) const { return Name == other.Name; }

  std::string Name;
  TVarConnector VarLink;            // plain names
  TDVRequest* DynRequest = nullptr; // "$" names
  bool Bound = false;

  // Resolves the name for the block; null unbinds.
  void Bind(TBlock* block);
  // Releases the subscription (when it still lives) and the link.
  void Unbind();

  int32_t ReadInt(TBlock* block);
  double ReadDouble(TBlock* block);
  uint32_t ReadUnsigned(TBlock* block);
  // The linked variable's type letter, or 0.
  char TypeLetter();
  // The value formatted with the precision (−1: full), or empty.
  std::string ValueText(TBlock* block, int32_t precision);

  // The name as a UTF-8 string (int32 length and bytes).
  bool SaveName(TBaseIO* stream) const;
  // Unbinds, then reads the name.
  bool LoadName(TBaseIO* stream);

 private:
  // The subscription's current variable and its value cell; null while the
  // subscription shows none or is gone.
  TVar* DynamicVariable(void** cell) const;
};
