/*
 * Gathers the prefixed names of a block's real dynamic variables: the container taken from the
 * block is walked in order, and an element's name is appended once its signature, type and filter
 * checks pass. The caller's list is only added to, so earlier entries stay.
 */
#include "shell/dyn_var_name_listing.h"

#include <QString>

#include "scheme/block.h"
#include "scheme/dyn_vars.h"

TDVRealContainer* TDynVarNameListing::RealContainerOf(TBlock* block) {
  return block ? block->DynVarsReal : nullptr;
}

bool DynVarTypeMatches(const std::string& type, const std::string& pattern) {
  // Iterative wildcard match: the last star may absorb more characters.
  size_t t = 0, p = 0, star = std::string::npos, resume = 0;
  while (t < type.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == type[t])) {
      ++t;
      ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = t;
    } else if (star != std::string::npos) {
      // Backtracking: the last star takes one more character and matching resumes just after it.
      // For type "abcbd" and pattern "a*bd", "b" first matches at 1, "c" fails against "d", and
      // the retries reach the "b" at 3.
      p = star + 1;
      t = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

void TDynVarNameListing::ListReal(TDVRealContainer* container, QStringList& strings,
                                  const std::string& filter, bool option10, bool,
                                  const std::string& prefix) {
  if (!container) return;
  for (TDVElement* element : container->Elements) {
    if (!element || element->Signature() != 0x1234) continue;
    const std::string& type = element->TypeUtf8();
    if (!type.empty() && type[0] == '$') continue;
    if (!filter.empty()) {
      if (option10 ? type != filter : !DynVarTypeMatches(type, filter)) continue;
    }
    strings.append(QString::fromStdString(prefix + element->NameUtf8()));
  }
}
