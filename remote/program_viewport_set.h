#pragma once
// The program's view ports: a list of ports indexed from 0 in which a slot
// may be empty (a new port takes the first empty slot or is appended). The
// scheme tells the set when subsystems and blocks go, when a subsystem is
// redrawn, when a refresh timer fires and when a timer goes away; closing
// the scheme destroys every port.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "remote/view_port.h"
#include "scheme/scheme_object_listeners.h"
#include "scheme/viewport_set.h"

class TProgramViewportSet : public TViewportSet, public TSchemeObjectListener {
 public:
  TProgramViewportSet();
  ~TProgramViewportSet() override;

  int32_t Count() const { return static_cast<int32_t>(ports_.size()); }
  TViewPort* GetPort(int32_t index) const;
  // -1: a new port in the first empty slot (or appended); otherwise the
  // port at the index, made when the slot is empty; null past the end.
  TViewPort* AddPort(int32_t index, int32_t* added = nullptr);
  // Shows the subsystem `name` (empty: the root) of `root` in port `index`
  // (-1: a new one) with `window` (may be null); the port's index, -1 when
  // the name gives no subsystem.
  int32_t SetupPort(int32_t index, std::shared_ptr<TViewportWindowImage> window, TMacroBlock* root,
                    const std::string& name);
  void DeletePort(int32_t index);
  void DeleteAll();
  TViewPort* FindById(int32_t id) const;
  void SetScrollZoom(int32_t index, int32_t scrollX, int32_t scrollY, double zoom);
  void SetPortRect(int32_t index, int32_t left, int32_t top, int32_t width, int32_t height);
  void ScaledSubsystemSize(int32_t index, double zoom, int32_t& width, int32_t& height) const;
  // Zooms so that the whole subsystem fits the port (1.0 when it fits at
  // 1.0) and scrolls to the origin; the values afterwards.
  void FitZoom(int32_t index, double& zoom, int32_t& scrollX, int32_t& scrollY);
  // Flags bit 0: the area is in units, else in port points.
  void ShowArea(int32_t index, int32_t x, int32_t y, int32_t width, int32_t height,
                double maxZoom, int32_t flags);
  void SubsystemDeleted(TMacroBlock* subsystem);
  // Window ports: the port of `timer` (true), or without a timer every
  // window port showing the subsystem, updated.
  bool RefreshPorts(TMacroBlock* subsystem, TCalcTimer* timer);
  void RefreshSubsystemPorts(TMacroBlock* subsystem);
  void RestartTimers(TMacroBlock* subsystem);
  void TimerDeleted(TCalcTimer* timer);
  // The window point of the subsystem's picture point (x, y) while a window
  // port showing it draws.
  bool ScreenPoint(TMacroBlock* subsystem, int32_t x, int32_t y, int32_t& sx, int32_t& sy) const;

  // Told after a window port drew into its window.
  std::function<void(TViewPort&)> Painted;

  // --- The scheme's calls ---
  bool RenderForRecord(TMacroBlock* subsystem, TWinRefreshTimer* record) override;
  void RenderAll(TMacroBlock* subsystem) override;
  void Repaint(TMacroBlock* subsystem) override;
  void DropRecord(TWinRefreshTimer* record) override;
  void BlockChanged(TBlock* block) override;
  void SubsystemDestroying(TMacroBlock* subsystem) override;
  void BlockDestroying(TBlock* block) override;

 private:
  std::vector<std::unique_ptr<TViewPort>> ports_;
};

// The program's one set.
TProgramViewportSet& ProgramViewports();
