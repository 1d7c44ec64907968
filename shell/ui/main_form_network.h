#pragma once
// TMainFormNetworkWindow, the network connections window of the main
// window: made once at start with the settings read, it receives the
// network list's notices for the whole run; the settings dialog and the
// window's own buttons reach the program, and closing keeps its placement
// and stops its UDP tab.

class TAppIniFile;
class TMainForm;

class TMainFormNetworkWindow {
 public:
  explicit TMainFormNetworkWindow(TMainForm& form) : form_(form) {}
  TMainFormNetworkWindow(const TMainFormNetworkWindow&) = delete;
  TMainFormNetworkWindow& operator=(const TMainFormNetworkWindow&) = delete;

  // Made at start, shown by its menu item.
  void CreateNetworkWindow();
  void ShowNetworkWindow();
  // After the settings dialog: the sides follow the "Network" settings.
  void ApplyNetworkSettings();
  // At closing: the window's placement into `ini`, and the UDP tab stops.
  void CloseNetworkWindow(TAppIniFile& ini);
  void DestroyNetworkWindow();

 private:
  TMainForm& form_;
};
