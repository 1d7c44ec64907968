// Selection criteria files: any bytes load without harm, and the criteria a
// load leaves save to a file that loads back whole and saves again to the
// same bytes.

#include <string>

#include "fuzz_support.h"
#include "scheme_services/selection_criteria.h"
#include "scheme_services/selection_criteria_text.h"

namespace {

// Lists as a subsystem fills them, so that positions and names have items
// to select.
void FillFuzzCriteriaLists(TSelectionCriteria& c) {
  const QStringList structs{QStringLiteral("Point"), QStringLiteral("Pair"), QStringLiteral("Vec")};
  const QStringList styles{QStringLiteral("Thin"), QStringLiteral("Bold")};
  c.SetListItems("CmBBlockStruct", structs);
  c.SetListItems("CmBBusStruct", structs);
  c.SetListItems("CmBConnStyle", styles);
  c.SetListItems("CmBBusStyle", styles);
  c.LayerItems = {QStringLiteral("Основной"), QStringLiteral("L2")};
  c.LayerChecks.assign(2, false);
  c.ClassItems = {QStringLiteral("Насосы"), QStringLiteral("Valves"), QStringLiteral("Meters")};
  c.ClassChecks.assign(3, false);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSetUp();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFuzzInput in(data, size);
  TSelectionCriteria first;
  FillFuzzCriteriaLists(first);
  LoadCriteriaBytes(in.Rest(), first, QStringLiteral("fuzz.sel"));
  const std::string saved = CriteriaFileBytes(first);
  TSelectionCriteria second;
  FillFuzzCriteriaLists(second);
  FUZZ_CHECK(LoadCriteriaBytes(saved, second, QStringLiteral("fuzz.sel")) == TCriteriaFileResult::Ok);
  const std::string again = CriteriaFileBytes(second);
  TSelectionCriteria third;
  FillFuzzCriteriaLists(third);
  FUZZ_CHECK(LoadCriteriaBytes(again, third, QStringLiteral("fuzz.sel")) == TCriteriaFileResult::Ok);
  FuzzCheckRewrite(again, CriteriaFileBytes(third), "a criteria file");
  return 0;
}
