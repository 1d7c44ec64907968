/*
 * Turns the stored name of a picture property into a live source of values for one block. Bind
 * drops the previous reference, then either links a plain name directly through VarLink or places
 * a subscription in the block's request list. The reading methods try VarLink first and the
 * subscription second. Either source can be absent, so a read falls back to zero or empty text.
 */
#include "pictures/graph_connector.h"

#include <cstring>

#include "foundation/binary_values.h"
#include "scheme/block.h"
#include "scheme/dyn_vars.h"
#include "scheme/macro_block.h"
#include "variables/var.h"

namespace {

// A name shorter than the prefix simply compares unequal, so no length check is needed.
bool ConnectorNameStartsWith(const std::string& name, const char* prefix) {
  return name.compare(0, std::strlen(prefix), prefix) == 0;
}

TBlock* ConnectorRootBlock(TBlock* block) {
  TBlock* root = block;
  while (root->Parent) root = root->Parent;
  return root;
}

}  // namespace

TGraphConnector::~TGraphConnector() { Unbind(); }

TGraphConnector& TGraphConnector::operator=(const TGraphConnector& other) {
  if (this != &other) {
    // The old reference belongs to the old name, so it goes before the name changes;
    // self-assignment keeps its binding.
    Bind(nullptr);
    Name = other.Name;
  }
  return *this;
}

void TGraphConnector::Bind(TBlock* block) {
  Unbind();
  VarLink.Reset();
  if (block && !Name.empty()) {
    if (Name[0] == '$') {
      // "$PARENT.speed" asks for "speed" starting at the parent. Without a dot no request is made
      // and the connector stays unbound.
      const size_t dot = Name.find('.');
      if (dot != std::string::npos) {
        const std::string variable = Name.substr(dot + 1);
        TBlock* start = ConnectorRootBlock(block);
        bool searchUp = false;
        if (ConnectorNameStartsWith(Name, "$DYN")) {
          start = block;
        } else if (ConnectorNameStartsWith(Name, "$PARENT")) {
          // A block without a parent starts the lookup at itself.
          start = block->Parent ? block->Parent : block;
        } else if (ConnectorNameStartsWith(Name, "$SEARCH")) {
          start = block->Parent ? block->Parent : block;
          searchUp = true;
        }
        DynRequest = block->DynRequests()->AddRequest(variable, std::string(), start, searchUp);
      }
    } else {
      block->BindVarConnector(Name, VarLink);
    }
  }
  // A subscription that still waits for its variable already counts as bound, although it reads 0
  // until then.
  Bound = VarLink.Target != nullptr || DynRequest != nullptr;
}

void TGraphConnector::Unbind() {
  // The subscription goes with the block that holds it: a connector that
  // outlived that block only forgets the pointer, never reads or releases
  // through it.
  if (DynRequest) {
    if (IsLiveDynVarRequest(DynRequest) && DynRequest->Container)
      static_cast<TDVRequestContainer*>(DynRequest->Container)->ReleaseRequest(DynRequest);
    DynRequest = nullptr;
  }
  Bound = VarLink.Target != nullptr;
}

TVar* TGraphConnector::DynamicVariable(void** cell) const {
  if (!DynRequest || !IsLiveDynVarRequest(DynRequest)) return nullptr;
  // The link shows the variable's first field and its value, as models see
  // them; both are null while the subscription waits.
  const ZPX_DYNVARLINK& link = DynRequest->Link;
  if (!link.Var || !link.Data || !IsDynVarObject(link.UID)) return nullptr;
  *cell = link.Data;
  return static_cast<TVar*>(link.Var);
}

int32_t TGraphConnector::ReadInt(TBlock* block) {
  // A direct link is read through the block, so a null block gives 0; a subscription does not use
  // the argument.
  if (VarLink.Target) return block ? block->ConnectorValueAsInt(VarLink) : 0;
  void* cell = nullptr;
  if (TVar* var = DynamicVariable(&cell)) return var->ValueAsInt(cell);
  return 0;
}

double TGraphConnector::ReadDouble(TBlock* block) {
  if (VarLink.Target) return block ? block->ConnectorValueAsDouble(VarLink) : 0.0;
  void* cell = nullptr;
  if (TVar* var = DynamicVariable(&cell)) return var->ValueAsDouble(cell);
  return 0.0;
}

uint32_t TGraphConnector::ReadUnsigned(TBlock* block) {
  // Negative integers wrap: −1 becomes 4294967295.
  return static_cast<uint32_t>(ReadInt(block));
}

char TGraphConnector::TypeLetter() {
  if (VarLink.Target) return VarLink.Target->TypeLetter();
  void* cell = nullptr;
  if (TVar* var = DynamicVariable(&cell)) return var->TypeLetter();
  return 0;
}

std::string TGraphConnector::ValueText(TBlock* block, int32_t precision) {
  if (VarLink.Target) return block ? block->GetVarValueText(VarLink, precision) : std::string();
  void* cell = nullptr;
  if (TVar* var = DynamicVariable(&cell)) return var->FormatValuePrec(cell, precision);
  return std::string();
}

bool TGraphConnector::SaveName(TBaseIO* stream) const { return IOWriteUtf8(stream, Name); }

bool TGraphConnector::LoadName(TBaseIO* stream) {
  // Unbinding comes first because the reference belongs to the name about to be overwritten.
  Bind(nullptr);
  return IOReadUtf8(stream, Name);
}
