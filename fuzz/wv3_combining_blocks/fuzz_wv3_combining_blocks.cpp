// What the Wv3 blocks that combine or rename functions read from outside:
// the functions that arrive on the inputs of the two-function and the
// several-function blocks (over connections, from scheme files or another
// station of a channel), the operation of a several-function block, the
// function an indexer renames, and the state texts of the three blocks.
// A composed result reads back as a function text.
//
// Input: a mode byte, a flags byte, then texts separated by the byte 0x01.

#include <QStringList>
#include <map>
#include <string>
#include <vector>

#include "bound_services.h"
#include "foundation/utf_codec.h"
#include "function_blocks/func_var_indexer_data.h"
#include "function_blocks/function_op_data.h"
#include "function_blocks/multi_func_op_data.h"
#include "function_blocks/two_func_op_data.h"
#include "fuzz_support.h"
#include "service_table.h"
#include "text_helpers.h"
#include "userfuncs/user_vars_and_funcs.h"

namespace {

// Resolves a service by its exact name. The macro turns each entry of WV3_BOUND_SERVICES into a
// pair of the name as a string and the address of the global function; the leading :: keeps a
// namesake inside wv3 from being taken. The table is built on the first call and then reused. A
// name not in the list gives null.
void* ProgramService(const char* name, void*) {
  static const std::map<std::string, void*> services = {
#define FUZZ_WV3_SERVICE(n) {#n, reinterpret_cast<void*>(&::n)},
      WV3_BOUND_SERVICES(FUZZ_WV3_SERVICE)
#undef FUZZ_WV3_SERVICE
  };
  const auto found = services.find(name);
  return found == services.end() ? nullptr : found->second;
}

// The list starts with one empty part, so the result is never empty and callers may read parts[0]
// unchecked. Empty parts are kept, which holds later parts at their positions: "a", 0x01, 0x01,
// "b" gives "a", "" and "b".
std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> parts(1);
  for (char c : text) {
    if (c == '\x01') parts.emplace_back();
    else parts.back() += c;
  }
  return parts;
}

// Only the success of the load is checked, not that the text would be written the same again.
void CheckReadsBack(const std::string& text) {
  wv3::TWv3UserVarsAndFuncs back;
  const QStringList lines = wv3::TextToLines(Utf8ToUStr(text));
  FUZZ_CHECK(back.LoadFromText(&lines, false));
}

void FuzzTwoFunctions(const std::vector<std::string>& parts, uint8_t flags) {
  wv3::TTwoFuncOpData data;
  // The fields share bits of one byte, so they are not independent: flags 42 gives Op 0, Join 2
  // (42 >> 3 is 5) and F1Zero set.
  data.Op = flags % 7;
  data.Join = (flags >> 3) % 3;
  data.F1Text = parts[0];
  data.F2Text = parts.size() > 1 ? parts[1] : std::string();
  data.F1Zero = (flags & 0x20) != 0;
  data.F2Zero = (flags & 0x40) != 0;
  data.F1ZeroText = data.F1Zero ? "0.0" : "";
  data.F2ZeroText = data.F2Zero ? "0.0" : "";
  data.Subst = parts.size() > 2 ? parts[2] : "x";
  if (parts.size() > 3) data.R1 = std::make_unique<QStringList>(wv3::TextToLines(Utf8ToUStr(parts[3])));
  if (parts.size() > 4) data.R2 = std::make_unique<QStringList>(wv3::TextToLines(Utf8ToUStr(parts[4])));
  std::string result;
  wv3::ComposeTwoFunctions(data, &result);
  // A result equal to an input may be that input handed through. Inputs are arbitrary bytes that
  // need not parse, so only other non-empty results must read back.
  const bool passedOn = result == data.F1Text || result == data.F2Text;
  if (!result.empty() && !passedOn) CheckReadsBack(result);
  wv3::TwoFuncOpHintText(data);
}

void FuzzSeveralFunctions(const std::vector<std::string>& parts, uint8_t flags) {
  wv3::TMultiFuncOpData data;
  data.Description = parts[0];
  data.IndexOp = flags % 3;
  // Ranges from -1 to 6, so a negative index is tried too.
  data.Index = ((flags >> 2) & 7) - 1;
  data.IndexConn = (flags & 0x20) != 0;
  data.IndexTitle = data.IndexTitleRepl = (flags & 0x40) != 0;
  data.ConnVarSet = (flags & 0x80) != 0;
  data.ConnVarName = "c";
  data.IndexVars = {QStringLiteral("x"), QStringLiteral("t")};
  wv3::TWv3UserVarsAndFuncs object;
  // The description is parsed here separately to get the variable names for SyncInputs. A failed
  // load is not a stop: the names come from whatever the object then holds.
  const QStringList lines = wv3::TextToLines(Utf8ToUStr(parts[0]));
  object.LoadFromText(&lines, false);
  object.MoveParamsToNumVars();
  QStringList names;
  for (int32_t i = 0; i < object.NumVars.Count(); ++i) names << Utf8ToUStr(object.NumVars.At(i)->Name);
  // Must come before the loop, which fills the inputs as they stand after this call. Part 0 is the
  // description, so input k takes part k + 1; with three parts and three inputs, the last gets the
  // zero function.
  data.SyncInputs(&names);
  for (size_t k = 0; k < data.Inputs.size(); ++k)
    data.Inputs[k]->Text = k + 1 < parts.size() ? parts[k + 1] : wv3::kZeroFunctionText;
  std::string result, operation, title;
  data.ComposeResult(nullptr, &result, &operation, &title, false, true);
  if (!data.ComposeErrors) CheckReadsBack(result);
  data.HintText();
}

void FuzzIndexer(const std::vector<std::string>& parts, uint8_t flags) {
  wv3::TFuncVarIndexerData data;
  data.Operation = flags % 3;
  // The upper six bits, so 0 to 63, which can lie far beyond the variables of the function.
  data.Index = flags >> 2;
  data.SelectedNames = {QStringLiteral("x"), QStringLiteral("a")};
  data.InputFunction.Assign(parts[0].c_str());
  wv3::IndexFunctionVars(data, nullptr);
}

void FuzzStates(const std::string& text, uint8_t flags) {
  // The low four bits give the context and the high four pick the block: flags 0x25 loads an
  // indexer state with context 5. The two-function loader takes no context.
  const int32_t context = flags & 15;
  switch ((flags >> 4) % 3) {
    case 0: {
      wv3::TTwoFuncOpData data;
      wv3::LoadTwoFuncOpState(data, text.c_str());
      break;
    }
    case 1: {
      wv3::TMultiFuncOpData data;
      data.LoadText(nullptr, text.c_str(), context);
      break;
    }
    default: {
      wv3::TFuncVarIndexerData data;
      // Renaming runs only on a state that loaded.
      if (wv3::LoadFuncVarIndexerState(data, text.c_str(), context))
        wv3::IndexFunctionVars(data, nullptr);
      break;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSetUp();
  // The fuzzer calls this once before the first input, so the binding holds for every run.
  wv3::BindServiceFunctions(&ProgramService, nullptr);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFuzzInput in(data, size);
  const uint8_t mode = in.Byte();
  const uint8_t flags = in.Byte();
  const std::string text = in.Rest();
  const std::vector<std::string> parts = Split(text);
  switch (mode % 4) {
    case 0: FuzzTwoFunctions(parts, flags); break;
    case 1: FuzzSeveralFunctions(parts, flags); break;
    case 2: FuzzIndexer(parts, flags); break;
    // States get the unsplit text, so a 0x01 byte reaches the loaders as data.
    default: FuzzStates(text, flags); break;
  }
  return 0;
}
