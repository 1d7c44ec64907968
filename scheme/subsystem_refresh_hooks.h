#pragma once
// What a subsystem's window refresh needs of its editor window, which
// belongs to a higher layer; the editor installs the hooks. Without them a
// subsystem has no window to refresh.

#include <QString>

class TSysWinForm;
class TWinRefreshTimer;

class TSubsystemRefreshHooks {
 public:
  virtual ~TSubsystemRefreshHooks();
  virtual bool IsMinimized(TSysWinForm* window) = 0;
  // Draws the window through the models now.
  virtual void Redraw(TSysWinForm* window) = 0;
  // Marks the window for drawing later.
  virtual void Invalidate(TSysWinForm* window) = 0;
  // The next drawing of the window redraws everything.
  virtual void MarkFullRedraw(TSysWinForm* window) = 0;
  // Brings the window's controls up to date (edit mode).
  virtual void UpdateControls(TSysWinForm* window) = 0;
  // The refresh record the window itself runs, or null.
  virtual TWinRefreshTimer* OwnRefreshRecord(TSysWinForm* window) = 0;
  virtual void SetCaption(TSysWinForm* window, const QString& caption) = 0;
  // The option that shows refresh times in window captions.
  virtual bool ShowRefreshTimes() = 0;
};

TSubsystemRefreshHooks* InstallSubsystemRefreshHooks(TSubsystemRefreshHooks* hooks);
TSubsystemRefreshHooks* SubsystemRefreshHooks();

// The moving average of a window's refresh time after one more refresh of
// `elapsed` ms: the elapsed time itself while the average is negative (no
// measurement yet), else (average * 99 + elapsed) * 0.01.
double NextRefreshAverage(double average, double elapsed);
