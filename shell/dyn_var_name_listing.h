#pragma once
// The names of the dynamic variables a block created, for the variable
// choosers: prefix + name of every real variable whose type text does not
// begin with "$" (function providers and other reserved kinds). No filter
// lists them all; the first switch asks for the type to equal the filter,
// otherwise the type matches it as a pattern ("*" any run, "?" one
// character). The second switch is accepted and changes nothing.

#include "scheme/dyn_var_listing.h"

class TDynVarNameListing : public TDynVarListing {
 public:
  TDVRealContainer* RealContainerOf(TBlock* block) override;
  void ListReal(TDVRealContainer* container, QStringList& strings, const std::string& filter,
                bool option10, bool option20, const std::string& prefix) override;
};

// Whether `type` matches `pattern` ("*" any run of characters, "?" one).
bool DynVarTypeMatches(const std::string& type, const std::string& pattern);
