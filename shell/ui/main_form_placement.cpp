// The main window's place on the screen: the one it had when the program
// last ended, given before the window is first shown, fitted on the screen
// once the window manager has framed it, and kept in the settings file
// whichever way the program ends.
#include <QRect>
#include <QStyle>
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
// How long the start waits for the window system to show the window; how
// often it then looks for a frame or a place a window manager gives later,
// for how many looks in a row the windows must have kept their places for
// the watch to end, and the most looks it takes (a loaded machine may frame
// the windows late).
constexpr int kFramingWaitMs = 3000;
constexpr int kFrameWatchStepMs = 100;
constexpr int kFrameWatchSteadySteps = 20;
constexpr int kFrameWatchMostSteps = 600;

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
    // Nothing stored yet: the screen's top-left corner, below where a
    // window manager puts the title bar (the frame is not known before the
    // window is first shown; once it is, the window is fitted again).
    const int32_t titleBar = style()->pixelMetric(QStyle::PM_TitleBarHeight);
    saved = QRect(area.topLeft() + QPoint(0, titleBar), QSize(kFirstStartWidth, kFirstStartHeight));
  }
  setGeometry(FitWindowInArea(saved, WindowFrameMargins(this), area, minimumSize()));
}

namespace {

// A framed scheme window whose frame lies wholly on its screen's available
// area and clear of the main window's. A window manager that frames a
// window at the place asked for its client (its frame's corner there)
// pushes it down and right by the frame: such a window is placed again.
bool SchemeWindowOnFreeArea(const TSysWinForm* scheme, const QWidget* mainWindow) {
  if (!scheme->isVisible() || !WindowFramed(scheme) || scheme->isMaximized() ||
      scheme->isMinimized())
    return true;
  const QRect framed = WindowFrameRect(scheme);
  const QRect area = AvailableScreenArea(scheme->geometry());
  return (area.isEmpty() || area.contains(framed)) &&
         !framed.intersects(WindowFrameRect(mainWindow));
}

}  // namespace

void TMainForm::FitOnScreen() {
  if (!isVisible() || isMaximized() || isMinimized()) return;
  WaitUntilShownOnScreen(this, kFramingWaitMs);
  PlaceWindowOnScreen(this, geometry());
  // A window manager may frame the window, or place it, a moment later: the
  // window is fitted again whenever it lies off the screen, and the scheme's
  // window placed beside it anew when it moved or got its frame, until both
  // have kept their places, framed and on the screen, for a while. Without
  // a window manager that comes soon.
  auto* watch = new QTimer(this);
  watch->setInterval(kFrameWatchStepMs);
  connect(watch, &QTimer::timeout, this,
          [this, watch, steps = 0, steady = 0, framedBefore = WindowFramed(this),
           last = QString()]() mutable {
            const bool framed = WindowFramed(this);
            TSysWinForm* scheme = SchemeRoot ? SchemeRoot->Window : nullptr;
            if (framed && !isMaximized() && !isMinimized()) {
              const QRect before = geometry();
              PlaceWindowOnScreen(this, before);
              if (scheme && (geometry() != before || !framedBefore || !SchemeWindowOnFreeArea(scheme, this)))
                scheme->RestorePlacement();
            }
            framedBefore = framed;
            // The places seen at this look: the watch ends once they stay.
            QString now = QStringLiteral("%1 %2").arg(int(framed)).arg(
                QString::number(quintptr(scheme)));
            for (const QWidget* window : {static_cast<const QWidget*>(this),
                                          static_cast<const QWidget*>(scheme)}) {
              if (!window) continue;
              const QRect r = WindowFrameRect(window);
              now += QStringLiteral(" %1,%2,%3,%4,%5")
                         .arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())
                         .arg(int(window->isVisible()));
            }
            const bool settled = !scheme || !scheme->isVisible() || SchemeWindowOnFreeArea(scheme, this);
            steady = now == last && settled ? steady + 1 : 0;
            last = now;
            if (steady >= kFrameWatchSteadySteps || ++steps >= kFrameWatchMostSteps)
              watch->deleteLater();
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
  panels_.SaveToolBarSettings(ini);
}

void TMainForm::WriteSettingsAtEnd() {
  if (HandedToMasterCopy || settingsWrittenAtEnd_) return;
  settingsWrittenAtEnd_ = true;
  TAppIniFile ini;
  ini.Open(true);
  StorePlacement(ini);
  ProgramSettings.LastPath = scheme_->Document.LastDialogFolder;
  networkWindow_.CloseNetworkWindow(ini);
  WriteClosingSettings(ini, ProgramSettings);
  ini.Close(!StartParameters.SavePanel);
}
