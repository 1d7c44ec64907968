/*
 * Records a load's renames by inserting each at the front, so a reader meets the newest first.
 */
#include "scheme/load_parameters.h"

void LoadContextRecordRename(TLoadParameters* params, TBlock* block, const std::string& oldName,
                             const std::string& newName) {
  if (params == nullptr || params->Renames == nullptr) return;
  params->Renames->insert(params->Renames->begin(), TLoadRename{block, oldName, newName});
}

