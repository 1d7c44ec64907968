#pragma once
// The standard dialogs models ask for, for the tests: each is counted and
// what it was asked with kept; with `confirm` it answers the chosen font,
// colour or path, else it is cancelled. Installed for the fake's life unless
// made kNotInstalled (for a fixture that installs it for part of its life
// itself).

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>

#include "foundation/installed_slot.h"
#include "foundation/shell_services.h"
#include "service_api/std_dialog_requests.h"

class TFakeStdDialogs : public TStdDialogHooks {
 public:
  enum TInstalling { kInstalled, kNotInstalled };
  explicit TFakeStdDialogs(TInstalling installing = kInstalled) {
    if (installing == kInstalled) installed_.emplace(InstallStdDialogHooks, this);
  }
  bool RunFontDialog(TFontDialogRequest& font) override {
    ++shown;
    seenFont = font;
    if (!confirm) return false;
    font.Face = face;
    font.Height = -20;
    font.Size = 15;
    font.Bold = true;
    return true;
  }
  bool RunColorDialog(uint32_t& color, QStringList& customColors) override {
    ++shown;
    seenColor = color;
    seenCustom = customColors;
    modalMarkDuring = ModalBoxMark;
    if (duringColor) duringColor();
    if (!confirm) return false;
    color = chosenColor;
    customColors[1] = QStringLiteral("ColorB=123456");
    return true;
  }
  QString RunFileDialog(const TFileDialogRequest& request) override {
    ++shown;
    seenFile = request;
    return confirm ? chosenPath : QString();
  }
  QString RunDirDialog(const QString& folder, const QString& title) override {
    ++shown;
    seenFolder = folder;
    return confirm ? chosenPath : QString();
  }

  bool confirm = true;
  int shown = 0;
  std::function<void()> duringColor;
  QString face = QStringLiteral("Liberation Serif");
  uint32_t chosenColor = 0x00FF00;
  QString chosenPath;
  TFontDialogRequest seenFont;
  uint32_t seenColor = 0;
  QStringList seenCustom;
  uint8_t modalMarkDuring = 0;
  TFileDialogRequest seenFile;
  QString seenFolder;

 private:
  std::optional<TInstallScope<TStdDialogHooks*>> installed_;
};
