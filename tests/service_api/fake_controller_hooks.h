#pragma once
// A controlling application, for the tests: whether one is attached and its
// name are fields, and every block call, event posted and session event
// recorded is kept (each posted event also as "code:value text" in Events,
// the text after the frame's four bytes). Installed for the fake's life
// unless made kNotInstalled (for a fixture that installs it for part of its
// life itself).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/installed_slot.h"
#include "service_api/remote_controller.h"

struct TFakeControllerEvent {
  int32_t Code;
  int32_t Value;
  std::string Data;
  bool operator==(const TFakeControllerEvent&) const = default;
};

class TFakeControllerHooks : public TRemoteControllerHooks {
 public:
  enum TInstalling { kInstalled, kNotInstalled };
  explicit TFakeControllerHooks(TInstalling installing = kInstalled) {
    if (installing == kInstalled) installed_.emplace(InstallRemoteControllerHooks, this);
  }

  bool HasController() override { return attached; }
  std::string ControllerName() override { return controllerName; }
  bool NotifyControllerCall(const std::string& blockName, uint32_t blockId, int32_t value,
                            const std::string& text) override {
    ++calls;
    name = blockName;
    id = blockId;
    lastValue = value;
    lastText = text;
    return accept;
  }
  bool PostControllerEvent(int32_t code, int32_t value, const std::string& data) override {
    Posted.push_back({code, value, data});
    Events.push_back(std::to_string(code) + ":" + std::to_string(value) +
                     (data.size() > 4 ? " " + data.substr(4) : std::string()));
    return true;
  }
  void RecordSessionEvent(int32_t code, int32_t value, const std::string& text) override {
    Recorded.push_back({code, value, text});
  }

  bool attached = false;
  std::string controllerName;
  bool accept = true;
  int calls = 0;
  std::string name;
  uint32_t id = 99;
  int32_t lastValue = 0;
  std::string lastText;
  std::vector<TFakeControllerEvent> Posted, Recorded;
  std::vector<std::string> Events;

 private:
  std::optional<TInstallScope<TRemoteControllerHooks*>> installed_;
};
