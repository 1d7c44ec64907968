#pragma once
// A model call gate without a model behind it: every call is written down
// and answered by Answer (0 without one), or, with RunsModels, by the
// block's model function itself. The calculation's state is what the test
// sets. Installed for the gate's life unless made kNotInstalled (for a
// fixture that installs it for part of its life itself).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/installed_slot.h"
#include "scheme/model_call_gate.h"

class TFakeModelCallGate : public TModelCallGate {
 public:
  enum TInstalling { kInstalled, kNotInstalled };
  explicit TFakeModelCallGate(TInstalling installing = kInstalled);

  struct TCall {
    TBlock* Block = nullptr;
    std::string BlockName;  // empty without a block
    int32_t Mode = 0;
    // Calls in two schemes are alike when they reach blocks of the same
    // name in the same mode.
    friend bool operator==(const TCall& a, const TCall& b) {
      return a.BlockName == b.BlockName && a.Mode == b.Mode;
    }
  };

  // Gives back Succeeds (with RunsModels: false when the block has no
  // model function or the model threw).
  bool Call(const TModelCall& call, int32_t& answer) override;
  bool CalcIsRunning() override { return Running; }
  bool CalcMode() override { return InCalcMode; }
  void SetLoadContext(int32_t context) override;
  int32_t LoadContext() override { return Context; }
  // Written down in Loaded: "text …" or "bytes <size> …".
  void LoadModelData(TBlock* block, const std::string* text, const uint8_t* bytes,
                     size_t size) override;

  // How many calls had `mode`, and the names of their blocks in turn.
  int32_t Count(int32_t mode) const;
  std::vector<std::string> BlocksCalled(int32_t mode) const;

  std::vector<TCall> Calls;
  std::vector<int32_t> Modes;  // the modes of the calls in turn
  std::function<int32_t(const TModelCall&)> Answer;
  bool Succeeds = true;
  bool RunsModels = false;
  int32_t Failures = 0;  // models that threw (RunsModels)
  bool Running = false;
  bool InCalcMode = false;
  int32_t Context = 0;
  std::vector<int32_t> Contexts;  // every load context set
  std::vector<std::string> Loaded;

 private:
  std::optional<TInstallScope<TModelCallGate*>> installed_;
};
