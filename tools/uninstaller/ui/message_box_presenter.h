#pragma once
// The uninstaller's message boxes on screen: the foundation's message
// services shown as flag-word message boxes owned by the active window, on
// the main thread. A box asked for on another thread answers Cancel (2)
// without being shown (the worker asks its questions through the window).
// The buttons speak the interface language (the general texts "_OKButton",
// "_CancelButton", "_YesButton", "_NoButton"; Russian by default).

#include "foundation/message_services.h"

class TFlagMessageBox;

namespace uninstaller {

// Names the box's OK, Cancel, Yes and No buttons with the general texts.
void SetButtonTexts(TFlagMessageBox& box);

class TUninstallerMessageServices : public TMessageServices {
 public:
  int ShowText(const QString& text, const char16_t* caption, int flags) override;
};

// Installs one program-wide instance.
void InstallUninstallerMessageBoxes();

}  // namespace uninstaller
