#pragma once
// Window configurations: the places of the open windows of models and
// subsystems saved under a name, and applied later by sending each window's
// block its entry and asking every other block to close its windows.

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/dual_string.h"

class TBlock;
class TMacroBlock;

struct TWinConfigEntry {
  int32_t Kind = 0;  // 0 a model's window, 1 a subsystem window, 2 the layer window
  std::string FullName;
  int32_t PrivateId = 0;
  TDualString AdditionalInfo;
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Width = 0;
  int32_t Height = 0;
  uint8_t Maximized = 0;
  uint8_t Visible = 0;  // the window is open
  // A subsystem window's view (kind 1).
  int32_t ScrollX = 0;
  int32_t ScrollY = 0;
  double ZoomPercent = 100.0;
};

struct TWinConfig {
  std::string Name;
  std::vector<TWinConfigEntry> Entries;
};

// The configuration being saved while a model is called to save its
// windows; null otherwise.
TWinConfig* WindowConfigBeingSaved();
// What a model's save-window service adds: an entry of kind 0 with the
// block's full name. False when no configuration is being saved.
bool SaveModelWindowConfig(TBlock* block, int32_t privateId, const TDualString& info,
                           int32_t left, int32_t top, int32_t width, int32_t height,
                           bool maximized, bool visible);
// Saves the windows of the scheme into a new configuration.
void SaveWindowConfig(TMacroBlock* root, TWinConfig& config);
// Sends every entry to its block, then lets every block that got none
// close its windows.
void ApplyWindowConfig(TMacroBlock* root, const TWinConfig& config);

// The connection setup record of the connection popup call running now
// (null otherwise); the service functions read it.
void* CurrentConnSetupRecord();

// The picture of a block hears that its subsystem window closes; the
// picture code installs it.
using TPictureWindowClosingHook = void (*)(TBlock* block);
TPictureWindowClosingHook InstallPictureWindowClosingHook(TPictureWindowClosingHook hook);
TPictureWindowClosingHook PictureWindowClosingHook();  // null when none
