#pragma once
// TMainFormLibraryWindows, the block library in the main window: the block
// panel docked as a tool bar with its configuration, the library windows
// opened from the menus, registered as windows of kind 2, and their two
// menus standing in the menu bar while one of them is active. The window's
// handlers of the library items forward here.

#include <QString>

#include <cstdint>

class QWidget;
class TLibForm;
class TMainForm;

class TMainFormLibraryWindows {
 public:
  explicit TMainFormLibraryWindows(TMainForm& form) : form_(form) {}
  TMainFormLibraryWindows(const TMainFormLibraryWindows&) = delete;
  TMainFormLibraryWindows& operator=(const TMainFormLibraryWindows&) = delete;

  // At start: the panel, its configuration list and its saved choice and
  // placement (the section "BlockPanel").
  void CreateBlockPanel();
  // The block panel's bar is stretched over the control bar's width.
  void StretchBlockPanelBar();
  void ShowBlockPanel(bool show);
  // A new library window showing folder `relativePath` of root `rootIndex`
  // (0 libraries, 1 panel); null when it could not be made.
  TLibForm* OpenLibraryWindow(int32_t rootIndex, const QString& relativePath);
  // The library windows still open when the main window goes (they are
  // windows of their own, not its children).
  void DeleteLibraryWindows();
  void RegisterLibraryWindow(QWidget* window, const QString& caption);
  void UnregisterLibraryWindow(QWidget* window);
  void SetLibraryWindowCaption(QWidget* window, const QString& caption);
  // The "Редактирование" and "Библиотека" menus of a library window stand
  // in the menu bar while it is the active window, and only then.
  void MergeLibraryWindowMenus(TLibForm* window, bool active);
  // The popup's items that belong to the block panel, for the control `over`.
  void BlockPanelPopupItems(QWidget* over);

  // The block panel's item and the library windows' items.
  void M_BlockPanel1Click();
  void M_LibWindowClick();
  void M_BlockPanelLibraryClick();

 private:
  TMainForm& form_;
};
