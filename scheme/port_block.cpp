/*
 * Keeps a port block's variable and its mirror in the parent in step. SetPortVar installs or drops
 * the pair, and ApplyPortVarIn passes a clone of the present variable through it, for instance
 * after loading. The virtual methods supply what differs between the port kinds.
 */
#include "scheme/port_block.h"

#include "scheme/load_parameters.h"
#include "scheme/macro_block.h"
#include "scheme/port_block_var.h"
#include "variables/array_var.h"
#include "variables/struct_var.h"

TPortBlock::TPortBlock(TMacroBlock* parent, const std::string& name) : TBlock(parent, name) {
  PortName.SetUtf8(std::string());
  PlaceNameLabel();
}

TVar* TPortBlock::PortVar() const { return VarStruct ? VarStruct->GetField(0) : nullptr; }

void TPortBlock::SetPortVar(TVar* var) {
  if (!Parent) {
    delete var;
    return;
  }
  if (!var) {
    DropPortVar();
    return;
  }
  InstallPortVar(*this, var, OwnDirLetter(), MirrorDirLetter(), KeepsMirrorMulti(), PortName,
                 PortRem);
  MirrorInstalled();
}

void TPortBlock::DropPortVar() {
  if (!Parent || PortName.IsEmpty()) return;
  const std::string oldPort = PortName.GetUtf8();
  PortName.SetUtf8(std::string());
  // Whatever is bound to the mirror has to let go before DeleteVar removes it; the name was copied
  // above because DeleteVar still needs it.
  MirrorDropped();
  Parent->DeleteVar(oldPort);
  DeleteVarStruct(true);
  VarsChanged(nullptr);
}

void TPortBlock::ApplyPortVarIn(TMacroBlock* subsystem, TLoadParameters* params) {
  TMacroBlock* s = subsystem ? subsystem : Parent;
  TVar* port = PortVar();
  if (!s || !port) return;
  // SetPortVar takes ownership, and the present variable still belongs to VarStruct, so a clone is
  // handed over.
  TVar* clone = port->Clone();
  NameUnnamedPortVar(*this, *clone);
  const std::string wanted = clone->NameUtf8();
  TBlock* holder = PortHolderIn(*s, wanted);
  // Finding this block itself as the holder is no clash, so applying the port again keeps its
  // name.
  if (holder && holder != this) {
    const std::string fresh = s->UniquePortVarName(wanted);
    clone->Name.SetUtf8(fresh);
    NamePortBlockAfterVar(*this, *s, fresh);
    LoadContextRecordRename(params, this, wanted, fresh);
  }
  SetPortVar(clone);
}

int32_t TPortBlock::FillDescription(ZPX_BLOCKDESCRIPTION* record) {
  const int32_t result = TBlock::FillDescription(record);
  if (result) {
    record->ParentVarA = PortName.Utf8Chars();
    record->ParentVarW = PortName.WideChars();
  }
  return result;
}

void TPortBlock::GetPortVarTypeText(std::string* typeText, std::string* structName) {
  TVar* var = PortVar();
  if (typeText) *typeText = var ? var->TypeText() : std::string();
  if (!structName) return;
  structName->clear();
  while (var && var->TypeLetter() == 'M') var = static_cast<TArrayVar*>(var)->Element;
  if (var && var->TypeLetter() == '{') *structName = var->StructTypeName();
}
