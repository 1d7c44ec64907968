#pragma once
// TMainFormPanels, the main window's tool bars as dockable bars: their
// forms, where they are kept in the settings, the "Панели" items and the
// pop-up of the control bar, and the arrangement of the control bar. The
// window's handlers of the "Панели" items forward here.

class QWidget;
class TAppIniFile;
class TMainForm;

class TMainFormPanels {
 public:
  explicit TMainFormPanels(TMainForm& form) : form_(form) {}
  TMainFormPanels(const TMainFormPanels&) = delete;
  TMainFormPanels& operator=(const TMainFormPanels&) = delete;

  // The forms of the general and the run bar (at construction).
  void CreateToolBarForms();
  // The pop-up items that stand for main-menu items take those items'
  // captions (once the main menu is translated).
  void FollowMainMenuInPopups();
  // The "Панели" items' states and each bar's saved place (at start).
  void LoadToolBarSettings(TAppIniFile& ini);
  void UpdatePanelChecks();
  // At the end of start-up: the bars in the order of their saved places
  // (by rows, then from the left), each back at its place, the general and
  // the run bar equally wide, then the docked ones docked again.
  void ArrangeToolBars();
  // The general and the run bar both as wide as the wider of their button
  // rows needs.
  void EqualizeToolBarWidths();
  void SaveToolBarSettings(TAppIniFile& ini);
  void ArrangeControlBar();
  // Readies the pop-up opened over `over` (the control bar or a tool bar).
  void PanelPopupMenuPopup(QWidget* over);
  // A right click on `owner` or on any control in it, enabled or not,
  // opens the pop-up there.
  void AttachPanelPopup(QWidget* owner);

  // The "Панели" items.
  void M_GeneralButtonsClick();
  void M_RunButtonsClick();
  void M_PanelsToDefaultClick();

 private:
  TMainForm& form_;
};
