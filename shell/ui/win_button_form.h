#pragma once
// TWinButtonForm, the window-button tool bar: a dockable bar with one
// button per registered window of the main window, laid out in rows and
// columns that fill its width. A click on a button activates its window;
// the button's popup menu restores, minimises, maximises, closes or
// centres it.

#include <QDockWidget>

#include <cstdint>
#include <vector>

#include "shell/tool_bar_placement.h"
#include "shell/win_button_layout.h"

class QAbstractButton;
class QAction;
class QButtonGroup;
class QMenu;
class TAppIniFile;
class TMainForm;

class TWinButtonForm : public QDockWidget {
 public:
  explicit TWinButtonForm(TMainForm* mainForm);
  ~TWinButtonForm() override;

  int32_t ButtonWidth = 180;
  int32_t ButtonHeight = kWinButtonHeight;
  int32_t DockedGap = 3, DockedVerticalGap = 5;
  int32_t FloatingGap = 1, FloatingVerticalGap = 1;
  int32_t Rows = 0, Columns = 0;

  QMenu* PopupMenu1 = nullptr;
  QAction* M_Restore = nullptr;
  QAction* M_Minimize = nullptr;
  QAction* M_Maximize = nullptr;
  QAction* M_Close = nullptr;
  QAction* M_DisplayCenter = nullptr;

  // The settings section of the bar's placement.
  static const char* SettingsSection() { return "WindowList"; }
  // Where the bar was left: read from and written to its settings section.
  // The bar's width follows the saved one while it floats.
  TToolBarPlacement Placement;
  void LoadSettings(TAppIniFile& ini);
  void SaveSettings(TAppIniFile& ini) const;
  // Docks or floats the bar where it was saved and shows or hides it.
  void RestorePlacement();

  // A button for registered window `index`.
  void AddButton(int32_t index);
  // Every button again, one per registered window in order.
  void RebuildButtons();
  // The buttons' places, widths and captions after a change of the width,
  // the windows or their titles.
  void Relayout();
  // The bar's client height from the rows of the layout.
  void AdjustLayout();
  // The button of registered window `index`; null when it has none.
  QAbstractButton* Button(int32_t index) const;
  // Marks the button of the current registered window.
  void CheckCurrent();
  // The left top corner that centres a window of `windowSize` (frame
  // included) on the primary screen, never above or left of it.
  static QPoint CenteredOnScreen(const QSize& windowSize);
  // Readies the popup menu for the window of `button`: the items that
  // would change nothing are disabled.
  void PopupMenu1Popup(QAbstractButton* button);

 protected:
  // The buttons follow the width of the bar's client area.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int32_t Gap() const { return isFloating() ? FloatingGap : DockedGap; }
  int32_t VerticalGap() const { return isFloating() ? FloatingVerticalGap : DockedVerticalGap; }
  int32_t ClientWidth() const;
  TWinButtonLayout LayOut() const;
  void PlaceButton(QAbstractButton* button, int32_t index, const TWinButtonLayout& layout);
  QWidget* RegisteredWidget(int32_t index) const;
  void FormClick(QAbstractButton* button);
  void FormEndDock(bool floating);

  TMainForm* mainForm_;
  QWidget* client_;
  QButtonGroup* group_;
  bool settingHeight_ = false;
  int32_t popupIndex_ = -1;
  bool wasFloating_ = false;
  std::vector<QAbstractButton*> buttons_;  // by registered window
};

// Builds the main window's window-button bar (docked at the top, shown and
// hidden with the "Открытые окна" item) and wires the window commands it
// shares with the menu.
void CreateWinButtonForm(TMainForm* mainForm);
