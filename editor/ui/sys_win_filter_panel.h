#pragma once
// The class-filter panel on the right of the scheme window: shown by the
// subsystem's window flag, sized with its splitter, and a two-level check
// list of the scheme's filters whose checks switch the subsystem's filters
// and choose their options.

#include <cstdint>

class QKeyEvent;
class TSysWinForm;

class TSysWinFilterPanel {
 public:
  explicit TSysWinFilterPanel(TSysWinForm& form) : form_(form) {}
  TSysWinFilterPanel(const TSysWinFilterPanel&) = delete;
  TSysWinFilterPanel& operator=(const TSysWinFilterPanel&) = delete;

  void BuildFilterPanel();
  void ShowFilterPanel(bool show);
  void FitFilterPanelWidth();
  // The widest the panel may be without widening the window.
  int32_t RoomForFilterPanel() const;
  int32_t FilterPanelWidth() const;
  void SetFilterPanelWidth(int32_t width);
  void Splitter1Moved();
  void SpeedButton14Click();
  void FillClassFilterFrame();
  void ShowFilterRows();
  void OnFilterCheckChanged(bool changed, int32_t row);
  // The width fitted again after the tool bars were packed.
  void FitFilterPanelAfterPacking();

 private:
  TSysWinForm& form_;
};
