#pragma once
// The run tool bar: a small docked tool window with the switch between
// editing and calculation mode and the buttons Start, Step, Stop and Reset.
// The main window creates it, places it under the settings key
// "RunToolBar", gives it the images of its image lists and updates its
// button states together with its own controls.

#include <QWidget>

#include <functional>

class QCloseEvent;
class QToolBar;
class QToolButton;

class TRunToolBarForm : public QWidget {
 public:
  explicit TRunToolBarForm(QWidget* owner);

  QToolBar* ToolBar1;
  QToolButton* EditModeButton;
  QToolButton* CalcModeButton;
  QToolButton* RunButton;
  QToolButton* StepButton;
  QToolButton* StopButton;
  QToolButton* ResetButton;

  void EditModeButtonClick();
  void CalcModeButtonClick();
  void RunButtonClick();
  void StepButtonClick();
  void StopButtonClick();
  void ResetButtonClick();

  // The key of the tool bar's placement in the settings.
  static QString SettingsKey() { return QStringLiteral("RunToolBar"); }
  // The tool bar's width, also its minimum and maximum.
  void SetBarWidth(int width);
  // The mode buttons from the calculation mode.
  void UpdateButtons(bool calcMode);
  // Unchecks the main menu item that shows the bar (the main window's).
  std::function<void()> OnClosed;
  // Image index of a button (the main window's image lists).
  static int ImageIndex(const QToolButton* button);

 protected:
  void closeEvent(QCloseEvent* event) override;
};

// The main window's run tool bar, or null.
extern TRunToolBarForm* RunToolBarForm;
