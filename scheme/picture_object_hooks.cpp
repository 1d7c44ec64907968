#include "scheme/picture_object_hooks.h"

#include <atomic>

namespace {
std::atomic<TPictureObjectHooks*> InstalledPictureObjectHooks{nullptr};
}  // namespace

TPictureObjectHooks::~TPictureObjectHooks() = default;

void InstallPictureObjectHooks(TPictureObjectHooks* hooks) {
  InstalledPictureObjectHooks.store(hooks);
}

TPictureObjectHooks* PictureObjectHooks() { return InstalledPictureObjectHooks.load(); }
