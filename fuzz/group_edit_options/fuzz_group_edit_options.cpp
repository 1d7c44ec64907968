// Option files of the group edit dialog: any bytes load without harm, and
// what a load leaves in the dialog saves to a file that loads back whole
// and saves again to the same bytes.

#include <string>

#include "editor/group_edit_options.h"
#include "editor/group_edit_state.h"
#include "fuzz_support.h"
#include "pictures/picture_library_hooks.h"

namespace {

// Every kind of object counted, so that every set box can stay checked.
void PrepareFuzzGroupEditState(TGroupEditState& state) {
  state.Counts.Simple = state.Counts.Subsystems = state.Counts.Inputs = 1;
  state.Counts.Outputs = state.Counts.BusPorts = 1;
  state.Counts.Blocks = 5;
  state.Counts.Connections = state.Counts.Buses = 1;
  state.LineStyleCount = 1;
  state.UpdateControls();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSetUp();
  InstallPictureLibraryHooks();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFuzzInput in(data, size);
  TGroupEditState first;
  PrepareFuzzGroupEditState(first);
  LoadGroupEditOptionsText(in.Rest(), first, QStringLiteral("fuzz.egs"));
  const std::string saved = GroupEditOptionsText(first);
  TGroupEditState second;
  PrepareFuzzGroupEditState(second);
  FUZZ_CHECK(LoadGroupEditOptionsText(saved, second, QStringLiteral("fuzz.egs")) ==
             TGroupEditLoadResult::Ok);
  const std::string again = GroupEditOptionsText(second);
  TGroupEditState third;
  PrepareFuzzGroupEditState(third);
  FUZZ_CHECK(LoadGroupEditOptionsText(again, third, QStringLiteral("fuzz.egs")) ==
             TGroupEditLoadResult::Ok);
  FuzzCheckRewrite(again, GroupEditOptionsText(third), "a group edit options file");
  return 0;
}
