// Model descriptions of the Wv3 model library as blocks, scheme files and
// other running copies hand them over: a model template (.mdl) and a model
// text, each with its hidden part, and option lines. The two texts are read
// into a block's set and the template is expanded into model source, with
// item loops and generated classes that write the block's own lines (a user
// function's body may hold command lines). Expansion must end: within its
// bounds it succeeds, past them it fails and leaves the output untouched.
// What is generated reads back as the block's model text with the same
// content.
//
// Input: a flags byte, the template, a 0 byte, the model text, a 0 byte,
// the option lines.

#include <QStringList>
#include <map>
#include <string>

#include "bound_services.h"
#include "foundation/utf_codec.h"
#include "fuzz_support.h"
#include "generator/generated_code_names.h"
#include "generator/model_generator.h"
#include "service_table.h"
#include "userfuncs/user_vars_and_funcs.h"

namespace {

// The program's own service functions, as the library binds them when
// the program loads it.
void* ProgramService(const char* name, void*) {
  static const std::map<std::string, void*> services = {
#define FUZZ_WV3_SERVICE(n) {#n, reinterpret_cast<void*>(&::n)},
      WV3_BOUND_SERVICES(FUZZ_WV3_SERVICE)
#undef FUZZ_WV3_SERVICE
  };
  const auto found = services.find(name);
  return found == services.end() ? nullptr : found->second;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSetUp();
  wv3::BindServiceFunctions(&ProgramService, nullptr);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFuzzInput in(data, size);
  const uint8_t flags = in.Byte();
  const std::string templ = in.Text();
  const std::string model = in.Text();
  const std::string options = in.Rest();

  wv3::TWv3UserVarsAndFuncs set;
  const QString templText = Utf8ToUStr(templ);
  if (!set.LoadFromFiles(false, Utf8ToUStr(model), templText, (flags & 1) ? options.c_str() : nullptr))
    return 0;

  wv3::TModelGenerator expander(set);
  expander.Limits.MaxBytes = int64_t{1} << 20;
  expander.Limits.MaxPasses = 8 + (flags >> 4);
  expander.Limits.MaxDepth = 8 + (flags >> 4);
  QStringList generated{QStringLiteral("before")};
  if (!expander.GenerateModelText(&generated)) {
    FUZZ_CHECK(expander.LimitReached() || !wv3::NamesFitGeneratedCode(set));
    FUZZ_CHECK(generated.size() == 1);
    FUZZ_CHECK(set.Markers.isEmpty());
    return 0;
  }
  FUZZ_CHECK(generated.first() == QStringLiteral("before"));
  generated.removeFirst();
  FUZZ_CHECK(generated.contains(QStringLiteral("$HIDDEN")));

  // The generated text is the next model text: read with the same template
  // it gives the same content, unless an earlier line also reads "$HIDDEN".
  if (generated.count(QStringLiteral("$HIDDEN")) != 1) return 0;
  wv3::TWv3UserVarsAndFuncs back;
  FUZZ_CHECK(back.LoadFromFiles(false, generated.join(u'\n'), templText, nullptr));
  FUZZ_CHECK(back.NumVars.Count() == set.NumVars.Count());
  FUZZ_CHECK(back.SimpleVars.Count() == set.SimpleVars.Count());
  FUZZ_CHECK(back.ServVars.Count() == set.ServVars.Count());
  FUZZ_CHECK(back.UserFunctions.Count() == set.UserFunctions.Count());
  // Options are written only for what is set, and end steps only with list N.
  if (set.LogicalValues) FUZZ_CHECK(back.LogicalValues);
  if (set.UseNumVars && set.NumVars.Count() > 0)
    FUZZ_CHECK((back.NumVars.Flags & 1) == (set.NumVars.Flags & 1));
  return 0;
}
