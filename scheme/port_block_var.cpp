#include "scheme/port_block_var.h"

#include "foundation/block_names.h"
#include "foundation/dual_string.h"
#include "foundation/string_pairs.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"
#include "variables/struct_var.h"
#include "variables/var.h"

void InstallPortVar(TBlock& block, TVar* var, uint8_t ownLetter, uint8_t mirrorLetter,
                    bool keepMulti, TDualString& portName, std::string& portRem) {
  var->SetFlagByte(2);
  var->SetDirLetter(ownLetter);
  TVar* mirror = var->Clone();
  mirror->SetDirLetter(mirrorLetter);
  const std::string oldPort = portName.GetUtf8();
  portName.SetUtf8(mirror->NameUtf8());
  portRem = mirror->GetRem();
  block.Parent->AddOrReplaceVar(oldPort, mirror, true, keepMulti);

  auto* structure = new TStructVar();
  structure->AppendField(var);
  TStringPairs renames;
  renames.AddRename(oldPort, var->NameUtf8());
  block.SetVarStruct(structure, block.AutoConns, &renames, true);
}

void NameUnnamedPortVar(TBlock& block, TVar& var) {
  if (var.NameUtf8().empty()) var.Name.SetUtf8(block.NameUtf8());
}

void NamePortBlockAfterVar(TBlock& block, TMacroBlock& subsystem, const std::string& varName) {
  // The block itself does not count: a block already named as the rename
  // would name it keeps its name, or each read would number it anew.
  const std::string name = subsystem.MakeUniqueBlockName(SanitizeBlockName(varName, false), &block);
  if (block.NameUtf8() != name) block.SetName(name);
}
