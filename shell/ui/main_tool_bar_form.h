#pragma once
// TMainToolBarForm: a tool bar of the main window that docks into the
// control bar or floats as a small tool window, and keeps where it was left
// in its section of the settings file. Before its placement is restored a
// request to show or hide it only changes the saved visibility, so that
// the options read at start can hide a bar for good. TGeneralToolbarForm
// is the general tool bar (new, load, save, undo, redo, layer editor),
// whose width follows its buttons.

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>

#include "shell/tool_bar_placement.h"

class QToolBar;
class TAppIniFile;
class TMainForm;

class TMainToolBarForm : public QObject {
 public:
  // Joins the main window's list of tool bars with the bar's present
  // place and visibility as its saved ones.
  TMainToolBarForm(TMainForm* mainForm, QToolBar* bar, const QString& section);
  ~TMainToolBarForm() override;

  QToolBar* Bar() const { return bar_; }
  // The section of the settings file that holds the bar's placement.
  QString GetSettingsSection() const { return section_; }
  TToolBarPlacement Placement;
  bool Floating() const { return floating_; }
  // Shown (as asked, whether or not the main window is on the screen).
  bool Shown() const;

  void LoadSettings(TAppIniFile& ini, int32_t defaultLeft, int32_t defaultTop);
  void SaveSettings(TAppIniFile& ini) const;
  // Re-lays out the bar's contents; nothing by default.
  virtual void AdjustLayout() {}
  // Docked at the default place and shown ("В исходное состояние").
  void DockAtDefault();
  // Docked at the saved place, only when saved docked and visible.
  void RestoreDocking();
  void RestorePlacement();
  void SetToolbarVisible(bool visible);

  // The floating bar was closed with its own close button.
  std::function<void()> OnClosed;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void DockAt(int32_t left, int32_t top);
  void FloatAt(int32_t left, int32_t top, int32_t width);
  TMainForm* mainForm_;
  QToolBar* bar_;
  QString section_;
  bool floating_ = false;
};

class TGeneralToolbarForm : public TMainToolBarForm {
 public:
  TGeneralToolbarForm(TMainForm* mainForm, QToolBar* bar);
  // The bar's width, also its least and largest.
  void SetBarWidth(int32_t width);
};
