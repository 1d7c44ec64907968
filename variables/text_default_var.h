#pragma once
// The kinds whose default is a free text kept as it is given ('A' strings,
// 'V' run-time values) and whose cell has no inner paths: the default-text
// members, the binary record's tail and the comparison by default live here
// once.

#include <cstdint>
#include <string>

#include "variables/var.h"

class TTextDefaultVar : public TVar {
 public:
  TTextDefaultVar() = default;
  explicit TTextDefaultVar(const std::string& name) : TVar(name) {}

  std::string DefText;

  std::string TypeText() const override { return std::string(1, TypeLetter()); }
  bool IsPlain() const override { return false; }
  // Only the empty rest finds the variable itself.
  TVar* FindByPath(const char* rest, int32_t* indices, uint8_t& mode, int32_t count) override;
  // The cell itself; nothing past it.
  void* CellAddress(const int32_t* indices, bool grow, void* cell, int32_t remaining) override;
  void ParseDefaultText(const std::string& text) override { DefText = text; }
  std::string DefaultText() override { return DefText; }
  int32_t StructDepth() const override { return 0; }
  int32_t Depth() const override { return 0; }
  // The attributes, then (by VarSameDefault or mask 0) the same kind and
  // default text.
  bool SameAs(TVar* other, uint32_t mask) override;
  // The common part, then the default text.
  bool SaveBin(TBaseIO* stream) override;

 protected:
  // `clone` (a new, empty variable of this kind) with this variable's name,
  // default text and attributes; out of memory is fatal.
  TVar* CloneInto(TTextDefaultVar* (*make)());
};
