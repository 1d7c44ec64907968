/*
 * Records each model call before answering it, so a call that fails or throws is still found by
 * Count and BlocksCalled. With RunsModels the block's own function answers, and Answer and
 * Succeeds are ignored; otherwise those two decide the result.
 */
#include "tests/common/fake_model_call_gate.h"

#include <algorithm>

#include "model_api/record_reach.h"
#include "scheme/block.h"

TFakeModelCallGate::TFakeModelCallGate(TInstalling installing) {
  if (installing == kInstalled) installed_.emplace(InstallModelCallGate, this);
}

bool TFakeModelCallGate::Call(const TModelCall& call, int32_t& answer) {
  Calls.push_back({call.Block, call.Block ? call.Block->NameUtf8() : std::string(), call.Mode});
  Modes.push_back(call.Mode);
  answer = 0;
  if (RunsModels) {
    auto model = call.Block ? reinterpret_cast<ZpxModelFn>(call.Block->ModelFunc.Get()) : nullptr;
    if (!model) return false;
    try {
      answer = model(call.Mode, &call.Block->BlockData, call.Record);
    } catch (...) {
      // The exception ends here and becomes a false result. A block without a model function also
      // gives false, but does not add to Failures.
      ++Failures;
      answer = 0;
      return false;
    }
    return true;
  }
  if (Answer) answer = Answer(call);
  return Succeeds;
}

void TFakeModelCallGate::SetLoadContext(int32_t context) {
  Context = context;
  Contexts.push_back(context);
}

void TFakeModelCallGate::LoadModelData(TBlock*, const std::string* text, const uint8_t* bytes,
                                       size_t size) {
  // Text wins when both forms are given. Three bytes "abc" are logged as "bytes 3 abc"; with null
  // bytes the size is still written, followed by nothing.
  Loaded.push_back(text ? "text " + *text
                        : "bytes " + std::to_string(size) + " " +
                              (bytes ? std::string(bytes, bytes + size) : std::string()));
}

int32_t TFakeModelCallGate::Count(int32_t mode) const {
  return static_cast<int32_t>(std::count(Modes.begin(), Modes.end(), mode));
}

std::vector<std::string> TFakeModelCallGate::BlocksCalled(int32_t mode) const {
  std::vector<std::string> names;
  for (const TCall& call : Calls)
    if (call.Mode == mode) names.push_back(call.BlockName);
  return names;
}
