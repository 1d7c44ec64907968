#pragma once
// The window-configuration call modes, which the model interface leaves
// unnamed: close your windows, save them into the configuration being
// saved, place one window from an entry (ZPX_BFM_WINCONFIGDATA).

#include <cstdint>

enum : int32_t {
  kModeCloseWindows = 600,
  kModeSaveWindowConfig = 601,
  kModeApplyWindowConfig = 602,
};
