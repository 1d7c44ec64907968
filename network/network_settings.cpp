/*
 * Holds one mutex-guarded copy of the settings, which callers read and replace as a whole.
 */
#include "network/network_settings.h"

#include <mutex>

namespace {

struct TNetworkSettingsHolder {
  std::mutex Lock;
  TNetworkSettings Values;
};

TNetworkSettingsHolder& NetworkSettingsHolder() {
  static auto* holder = new TNetworkSettingsHolder;
  return *holder;
}

}  // namespace

TNetworkSettings CurrentNetworkSettings() {
  TNetworkSettingsHolder& h = NetworkSettingsHolder();
  std::lock_guard<std::mutex> hold(h.Lock);
  // The returned copy is made before the lock is released, so no reader sees half-changed
  // settings.
  return h.Values;
}

void SetNetworkSettings(const TNetworkSettings& settings) {
  TNetworkSettingsHolder& h = NetworkSettingsHolder();
  std::lock_guard<std::mutex> hold(h.Lock);
  h.Values = settings;
}
