#include "scheme/load_parameters.h"

namespace {
int32_t gSchemeLoadContext = lcNone;
}  // namespace

void LoadContextRecordRename(TLoadParameters* params, TBlock* block, const std::string& oldName,
                             const std::string& newName) {
  if (params == nullptr || params->Renames == nullptr) return;
  params->Renames->insert(params->Renames->begin(), TLoadRename{block, oldName, newName});
}

int32_t GetLoadContext() { return gSchemeLoadContext; }
void SetLoadContext(int32_t context) { gSchemeLoadContext = context; }
