// The main window's place on the screen: the one it had when the program
// last ended, given before the window is first shown, fitted on the screen
// once the window manager has framed it, and kept in the settings file
// whichever way the program ends.
#include <QRect>
#include <QTimer>

#include "editor/ui/sys_win_form.h"
#include "foundation/app_ini_file.h"
#include "foundation/ui/screen_placement.h"
#include "scheme/macro_block.h"
#include "shell/program_settings.h"
#include "shell/start_parameters.h"
#include "shell/ui/main_form.h"
#include "shell/ui/main_form_scheme.h"
#include "shell/ui/win_button_form.h"

namespace {

// The window's size at the first start: wide enough for the menu bar and
// the tool bars in two rows.
constexpr int32_t kFirstStartWidth = 800;
constexpr int32_t kFirstStartHeight = 120;
// How long the start waits for the window system to show the window, and
// how long (in steps) it watches for a frame a window manager adds later.
constexpr int kFramingWaitMs = 3000;
constexpr int kFrameWatchStepMs = 100;
constexpr int kFrameWatchSteps = 50;

}  // namespace

void TMainForm::TakeSavedPlacement() {
  SavedLeft = ProgramSettings.Left;
  SavedTop = ProgramSettings.Top;
  SavedWidth = ProgramSettings.Width;
  SavedHeight = ProgramSettings.Height;
  SavedMaximized = ProgramSettings.Maximized;
  QRect saved(SavedLeft, SavedTop, SavedWidth, SavedHeight);
  const QRect area = AvailableScreenArea(saved);
  if (SavedWidth <= 0 || SavedHeight <= 0) {
    // Nothing stored yet: the screen's top-left corner.
    saved = QRect(area.topLeft(), QSize(kFirstStartWidth, kFirstStartHeight));
  }
  setGeometry(FitWindowInArea(saved, WindowFrameMargins(this), area, minimumSize()));
}

void TMainForm::FitOnScreen() {
  if (!isVisible() || isMaximized() || isMinimized()) return;
  WaitUntilShownOnScreen(this, kFramingWaitMs);
  PlaceWindowOnScreen(this, geometry());
  if (WindowFramed(this)) return;
  // A window manager may frame the window a moment later: once the frame is
  // there the window is fitted again, and the scheme's window placed beside
  // it anew. Without a window manager the watch just ends.
  auto* watch = new QTimer(this);
  watch->setInterval(kFrameWatchStepMs);
  connect(watch, &QTimer::timeout, this, [this, watch, steps = 0]() mutable {
    const bool framed = WindowFramed(this);
    if (framed && !isMaximized() && !isMinimized()) {
      PlaceWindowOnScreen(this, geometry());
      if (SchemeRoot && SchemeRoot->Window) SchemeRoot->Window->RestorePlacement();
    }
    if (framed || ++steps >= kFrameWatchSteps) watch->deleteLater();
  });
  watch->start();
}

void TMainForm::StorePlacement(TAppIniFile& ini) {
  if (!isVisible()) return;
  // A maximised window keeps the place it had before.
  if (!isMaximized() && !isMinimized()) {
    const QRect frame = geometry();
    ProgramSettings.Left = frame.left();
    ProgramSettings.Top = frame.top();
    ProgramSettings.Width = frame.width();
    ProgramSettings.Height = frame.height();
  }
  ProgramSettings.Maximized = isMaximized();
  if (WinButtonForm) WinButtonForm->SaveSettings(ini);
  SaveToolBarSettings(ini);
}

void TMainForm::WriteSettingsAtEnd() {
  if (HandedToMasterCopy || settingsWrittenAtEnd_) return;
  settingsWrittenAtEnd_ = true;
  TAppIniFile ini;
  ini.Open(true);
  StorePlacement(ini);
  ProgramSettings.LastPath = scheme_->Document.LastDialogFolder;
  CloseNetworkWindow(ini);
  WriteClosingSettings(ini, ProgramSettings);
  ini.Close(!StartParameters.SavePanel);
}
