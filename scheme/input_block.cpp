#include "scheme/input_block.h"

#include "foundation/string_pairs.h"
#include "scheme/load_parameters.h"
#include "scheme/macro_block.h"
#include "scheme/port_block_var.h"
#include "variables/array_var.h"
#include "variables/struct_var.h"

TInputBlock::TInputBlock(TMacroBlock* parent, const std::string& name) : TBlock(parent, name) {
  PortName.SetUtf8(std::string());
  PlaceNameLabel();
}

TInputBlock::~TInputBlock() {
  // A subsystem being destroyed keeps its variables as they are.
  if (Parent && !(Parent->Options & boDestroying)) ClearPortVar();
  PortConnList.Clear();
}

TVar* TInputBlock::PortVar() const { return VarStruct ? VarStruct->GetField(0) : nullptr; }

void TInputBlock::SetPortVar(TVar* var) {
  if (!Parent) {
    delete var;
    return;
  }
  if (!var) {
    ClearPortVar();
    return;
  }
  InstallPortVar(*this, var, 'O', 'I', true, PortName, PortRem);
}

void TInputBlock::ClearPortVar() {
  if (!Parent || PortName.IsEmpty()) return;
  const std::string oldPort = PortName.GetUtf8();
  PortName.SetUtf8(std::string());
  Parent->DeleteVar(oldPort);
  DeleteVarStruct(true);
  VarsChanged(nullptr);
}

void TInputBlock::ApplyPortVarIn(TMacroBlock* subsystem, TLoadParameters* params) {
  TMacroBlock* s = subsystem ? subsystem : Parent;
  TVar* port = PortVar();
  if (!s || !port) return;
  TVar* clone = port->Clone();
  NameUnnamedPortVar(*this, *clone);
  const std::string name = clone->Name.GetUtf8();
  TInputBlock* holder = PortBlockOfVar(s, name);
  if (holder && holder != this) {
    const std::string fresh = s->VarStruct ? s->VarStruct->UniqueFieldName(name) : name;
    clone->Name.SetUtf8(fresh);
    NamePortBlockAfterVar(*this, *s, fresh);
    LoadContextRecordRename(params, this, name, fresh);
  }
  SetPortVar(clone);
}

int32_t TInputBlock::FillDescription(ZPX_BLOCKDESCRIPTION* record) {
  const int32_t result = TBlock::FillDescription(record);
  if (result) {
    record->ParentVarA = PortName.Utf8Chars();
    record->ParentVarW = PortName.WideChars();
  }
  return result;
}

bool TInputBlock::LoadBin(TBaseIO* stream, TLoadParameters& params) {
  if (!TBlock::LoadBin(stream, params)) return false;
  ApplyPortVarIn(nullptr, &params);
  return true;
}

void TInputBlock::GetPortVarTypeText(std::string* typeText, std::string* structName) {
  TVar* var = PortVar();
  if (typeText) *typeText = var ? var->TypeText() : std::string();
  if (!structName) return;
  structName->clear();
  while (var && var->TypeLetter() == 'M') var = static_cast<TArrayVar*>(var)->Element;
  if (var && var->TypeLetter() == '{') *structName = var->StructTypeName();
}

TInputBlock* PortBlockOfVar(TMacroBlock* subsystem, const std::string& name) {
  if (!subsystem || name.empty()) return nullptr;
  for (TBlock* b = subsystem->FirstChild; b; b = b->Next) {
    if (b->GetKind() != bkInput) continue;
    auto* input = dynamic_cast<TInputBlock*>(b);
    if (input && input->PortName.EqualsUtf8(name)) return input;
  }
  return nullptr;
}
