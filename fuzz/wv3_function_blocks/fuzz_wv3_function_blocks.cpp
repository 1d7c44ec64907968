// What the Wv3 function blocks read from outside: the network settings in a
// block's saved state, the lines of a parameter that another station of a
// channel sends, a function that arrives over a connection or a channel
// and that an operation block builds its function from, and the state text
// of an operation block. Settings written back read as themselves; a
// built function reads back as a function text.
//
// Input: a mode byte, a flags byte, then the text.

#include <QStringList>
#include <map>
#include <string>

#include "bound_services.h"
#include "foundation/utf_codec.h"
#include "function_blocks/function_op_builder.h"
#include "function_blocks/network_data.h"
#include "fuzz_support.h"
#include "library_state.h"
#include "service_table.h"
#include "text_helpers.h"
#include "userfuncs/user_vars_and_funcs.h"

namespace {

void* ProgramService(const char* name, void*) {
  static const std::map<std::string, void*> services = {
#define FUZZ_WV3_SERVICE(n) {#n, reinterpret_cast<void*>(&::n)},
      WV3_BOUND_SERVICES(FUZZ_WV3_SERVICE)
#undef FUZZ_WV3_SERVICE
  };
  const auto found = services.find(name);
  return found == services.end() ? nullptr : found->second;
}

void FuzzSettings(const std::string& text) {
  wv3::TNetworkData first;
  first.ParseSettings(text);
  const std::string written = first.SettingsText();
  wv3::TNetworkData back;
  back.ParseSettings(written);
  FuzzCheckRewrite(written, back.SettingsText(), "network settings");
}

void FuzzOperation(const std::string& text, uint8_t flags) {
  wv3::TFuncOpArgMaxData data(flags % 3);
  data.InputFunction.Assign(text.c_str());
  data.Operation = data.Kind == wv3::FuncOpKindMax ? (flags >> 2) & 1 : data.Operation;
  // The operation variable: the first variable the text names, or a
  // fixed name.
  wv3::TWv3UserVarsAndFuncs received;
  const QStringList lines = wv3::TextToLines(Utf8ToUStr(text));
  const bool read = received.LoadFromText(&lines, false);
  data.Variable = read && received.SimpleVars.Count() > 0 ? received.SimpleVars.At(0)->Name : "x";
  data.AddIndex = (flags & 8) != 0;
  data.Index = (flags >> 4) & 3;
  data.StartFromInput = (flags & 16) != 0;
  data.StepFromInput = (flags & 32) != 0;
  data.RefineToTolerance = (flags & 64) != 0;
  data.UpperIsArgument = (flags & 128) != 0;
  data.UpperArgument = data.Variable;
  wv3::RebuildFuncOpOutput(data, nullptr);
  wv3::TWv3UserVarsAndFuncs built;
  const QStringList out = wv3::TextToLines(Utf8ToUStr(data.OutputFunction));
  FUZZ_CHECK(built.LoadFromText(&out, false));
  FUZZ_CHECK(built.UserFunctions.Count() > 0);
  wv3::FuncOpHintText(data);
}

void FuzzState(const std::string& text, uint8_t flags) {
  wv3::TFuncOpArgMaxData data(flags % 3);
  if (wv3::LoadFuncOpState(data, text.c_str(), (flags >> 2) & 15))
    wv3::RebuildFuncOpOutput(data, nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSetUp();
  wv3::BindServiceFunctions(&ProgramService, nullptr);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFuzzInput in(data, size);
  const uint8_t mode = in.Byte();
  const uint8_t flags = in.Byte();
  const std::string text = in.Rest();
  switch (mode % 3) {
    case 0: FuzzSettings(text); break;
    case 1: FuzzOperation(text, flags); break;
    default: FuzzState(text, flags); break;
  }
  return 0;
}
