/*
 * Holds the installed hooks in one file-local slot, through which callers reach picture items
 * without knowing the picture library's item classes.
 */
#include "scheme/picture_object_hooks.h"

#include "foundation/installed_slot.h"

namespace {
TInstalledSlot<TPictureObjectHooks*> InstalledPictureObjectHooks;
}  // namespace

TPictureObjectHooks::~TPictureObjectHooks() = default;

TPictureObjectHooks* InstallPictureObjectHooks(TPictureObjectHooks* hooks) {
  return InstalledPictureObjectHooks.Install(hooks);
}

TPictureObjectHooks* PictureObjectHooks() { return InstalledPictureObjectHooks.Current(); }
