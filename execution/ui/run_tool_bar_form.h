#pragma once
// The run tool bar: a small dockable tool bar with the switch between
// editing and calculation mode and the buttons Start, Step, Stop and Reset.
// The main window creates it, docks it into its control bar, places it
// under the settings key "RunToolBar", gives it its own run operations and
// updates its button states together with its own controls (the buttons'
// actions carry the buttons' names, so that the main window's state rules
// reach them by name).

#include <QToolBar>

#include <functional>

class QCloseEvent;
class QToolButton;

// What the buttons give; empty ones give the calculation's own run
// commands.
struct TRunToolBarCommands {
  std::function<void()> EditMode;
  std::function<void()> CalcMode;
  std::function<void()> Start;
  std::function<void()> Step;
  std::function<void()> Stop;
  std::function<void()> Reset;
};

class TRunToolBarForm : public QToolBar {
 public:
  explicit TRunToolBarForm(QWidget* owner);

  QToolBar* ToolBar1;
  QToolButton* EditModeButton;
  QToolButton* CalcModeButton;
  QToolButton* RunButton;
  QToolButton* StepButton;
  QToolButton* StopButton;
  QToolButton* ResetButton;
  TRunToolBarCommands Commands;

  void EditModeButtonClick();
  void CalcModeButtonClick();
  void RunButtonClick();
  void StepButtonClick();
  void StopButtonClick();
  void ResetButtonClick();

  // The key of the tool bar's placement in the settings.
  static QString SettingsKey() { return QStringLiteral("RunToolBar"); }
  // The button row's width, also its minimum and maximum.
  void SetBarWidth(int width);
  // The button row's width as the bar is made.
  static constexpr int kDefaultBarWidth = 185;
  // The mode buttons from the calculation mode.
  void UpdateButtons(bool calcMode);
  // Unchecks the main menu item that shows the bar (the main window's).
  std::function<void()> OnClosed;
  // Image index of a button (the main window's image lists).
  static int ImageIndex(const QToolButton* button);

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;

 private:
  // The form is as wide and high as its button row.
  void FitToButtonRow();
};

// The main window's run tool bar, or null.
extern TRunToolBarForm* RunToolBarForm;
