/*
 * Resolves a name part by part, asking the subsystem found so far for the next one.
 */
#include "remote/remote_block_names.h"

#include "scheme/block.h"
#include "scheme/macro_block.h"

TBlock* RemoteBlockByFullName(TMacroBlock* root, const std::string& name) {
  if (!root) return nullptr;
  size_t at = !name.empty() && name[0] == ':' ? 1 : 0;
  TBlock* found = root;
  while (at < name.size()) {
    auto* subsystem = found->GetKind() == bkSubsystem ? static_cast<TMacroBlock*>(found) : nullptr;
    if (!subsystem) return nullptr;
    size_t end = name.find(':', at);
    if (end == std::string::npos) end = name.size();
    found = subsystem->FindBlockByName(name.substr(at, end - at));
    if (!found) return nullptr;
    // For "A:B" this gives 2, then 4, past the end; a trailing ':' also just ends the loop.
    at = end + 1;
  }
  return found;
}
