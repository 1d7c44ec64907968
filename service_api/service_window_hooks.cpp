#include "service_api/service_window_hooks.h"

namespace {

TServiceWindowHooks gDefaultServiceWindowHooks;
TServiceWindowHooks* gServiceWindowHooks = nullptr;

}  // namespace

TServiceWindowHooks::~TServiceWindowHooks() = default;

TServiceWindowHooks* ServiceWindowHooks() {
  return gServiceWindowHooks ? gServiceWindowHooks : &gDefaultServiceWindowHooks;
}

void InstallServiceWindowHooks(TServiceWindowHooks* hooks) { gServiceWindowHooks = hooks; }
