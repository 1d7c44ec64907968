#include "scheme/output_block.h"

#include "foundation/string_pairs.h"
#include "scheme/load_parameters.h"
#include "scheme/macro_block.h"
#include "scheme/port_block_var.h"
#include "variables/array_var.h"
#include "variables/struct_var.h"

TOutputBlock::TOutputBlock(TMacroBlock* parent, const std::string& name) : TBlock(parent, name) {
  PortName.SetUtf8(std::string());
  PlaceNameLabel();
}

TOutputBlock::~TOutputBlock() {
  // A subsystem being destroyed keeps its variables as they are.
  if (Parent && !(Parent->Options & boDestroying)) ReleasePortVar();
  PortTransfers.reset();
  ParentConnector.Reset();
  PortLinks.Clear();
}

TVar* TOutputBlock::PortVar() const { return VarStruct ? VarStruct->GetField(0) : nullptr; }

void TOutputBlock::SetPortVar(TVar* var) {
  if (!Parent) {
    delete var;
    return;
  }
  if (!var) {
    ReleasePortVar();
    return;
  }
  // Unlike the input block, the replaced field's multiple-link mark is
  // not carried over: an output takes any number of links.
  InstallPortVar(*this, var, 'I', 'O', false, PortName, PortRem);
  BindParentConnector();
}

void TOutputBlock::ReleasePortVar() {
  if (!Parent || PortName.IsEmpty()) return;
  const std::string oldPort = PortName.GetUtf8();
  PortName.SetUtf8(std::string());
  ParentConnector.Reset();
  Parent->DeleteVar(oldPort);
  DeleteVarStruct(true);
  VarsChanged(nullptr);
}

void TOutputBlock::BindParentConnector() {
  ParentConnector.Reset();
  ParentConnector.Mode = 1;
  if (Parent) Parent->BindVarConnector(PortName.GetUtf8(), ParentConnector);
}

void TOutputBlock::ApplyPortVarIn(TMacroBlock* subsystem, TLoadParameters* params) {
  TMacroBlock* s = subsystem ? subsystem : Parent;
  TVar* port = PortVar();
  if (!s || !port) return;
  TVar* clone = port->Clone();
  NameUnnamedPortVar(*this, *clone);
  const std::string wanted = clone->NameUtf8();
  TBlock* holder = s->GetPortBlockByVarName(wanted);
  if (holder && holder != this) {
    const std::string fresh = s->UniquePortVarName(wanted);
    clone->Name.SetUtf8(fresh);
    NamePortBlockAfterVar(*this, *s, fresh);
    LoadContextRecordRename(params, this, wanted, fresh);
  }
  SetPortVar(clone);
}

int32_t TOutputBlock::FillDescription(ZPX_BLOCKDESCRIPTION* record) {
  const int32_t result = TBlock::FillDescription(record);
  if (result) {
    record->ParentVarA = PortName.Utf8Chars();
    record->ParentVarW = PortName.WideChars();
  }
  return result;
}

bool TOutputBlock::LoadBin(TBaseIO* stream, TLoadParameters& params) {
  if (!TBlock::LoadBin(stream, params)) return false;
  ApplyPortVarIn(nullptr, &params);
  ClearTransfers();
  return true;
}

void TOutputBlock::GetPortVarTypeText(std::string* typeText, std::string* structName) {
  TVar* var = PortVar();
  if (typeText) *typeText = var ? var->TypeText() : std::string();
  if (!structName) return;
  structName->clear();
  while (var && var->TypeLetter() == 'M') var = static_cast<TArrayVar*>(var)->Element;
  if (var && var->TypeLetter() == '{') *structName = var->StructTypeName();
}
