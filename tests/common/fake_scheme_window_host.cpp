/*
 * Counts window registrations and logs icon requests, keeping only the latest caption.
 */
#include "tests/common/fake_scheme_window_host.h"

TFakeSchemeWindowHost::TFakeSchemeWindowHost(TInstalling installing) {
  if (installing == kInstalled) installed_.emplace(InstallSchemeWindowHost, this);
}

void TFakeSchemeWindowHost::RegisterSubWindow(TSysWinForm*, TMacroBlock*,
                                              const std::string& caption) {
  ++Registered;
  LastCaption = caption;
}

QImage TFakeSchemeWindowHost::LargeLibraryIcon(int32_t index) {
  IconsAsked.push_back(index);
  // Without the hook the caller gets a null QImage, though the index has been logged.
  return LibraryIcon ? LibraryIcon(index) : QImage();
}
