#pragma once
// TGraphSetupWin ("Настройка параметров"): the picture editor's view
// settings: grid, axes, centre marks, work area size and background, and
// the number of undo levels. It edits a TPicEditSetup in place on OK only;
// the editor keeps the values and saves them with its settings.

#include "pictures/ui/picture_dialog.h"

#include <cstdint>
#include <functional>

class QCheckBox;
class QColorDialog;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class TGraphContainer;

// The editor's values the dialog edits (defaults as a new editor has them).
struct TPicEditSetup {
  int32_t GridDx = 10;
  int32_t GridDy = 10;
  uint32_t GridColor = 0xFF0000;
  bool ShowGrid = false;
  bool SnapToGrid = false;
  uint32_t AxesColor = 0xFF0000;
  bool ShowAxes = true;
  uint32_t CenterColor = 0xFF0000;
  bool ShowCenters = true;
  uint32_t BackgroundColor = 0xFF000005;  // the system window colour
  int32_t AreaWidth = 1600;
  int32_t AreaHeight = 1600;
};

class TGraphSetupWin : public TPictureDialog {
 public:
  // `picture` is measured by "Авто"; `undoCapacity` is the undo buffer's
  // capacity, and `setUndoCapacity` is called on OK only when the user
  // changed it (which empties the undo history).
  TGraphSetupWin(QWidget* owner, TPicEditSetup& editor, TGraphContainer* picture,
                 int32_t undoCapacity, std::function<void(int32_t)> setUndoCapacity);

  QTabWidget* PageControl1;
  QWidget* Tab_Workspace;
  QWidget* Tab_Undo;
  QLineEdit* Edit1;
  QSpinBox* UpDown1;
  QLineEdit* Edit2;
  QSpinBox* UpDown2;
  QPushButton* BitBtn1;  // grid colour
  QCheckBox* CB_ShowGrid;
  QCheckBox* CB_SnapToGrid;
  QPushButton* BitBtn3;  // axes colour
  QCheckBox* CB_ShowAxes;
  QPushButton* BitBtn4;  // centre colour
  QCheckBox* CB_ShowCenters;
  QLineEdit* Edit3;
  QLineEdit* Edit4;
  QPushButton* B_WorkspaceAuto;
  QPushButton* BitBtn2;  // background colour
  QLabel* L_pixels;
  QLabel* Label3;
  QLabel* Label9;
  QLabel* Label12;
  QLineEdit* Edit5;
  QSpinBox* UpDown3;
  QLabel* L_UndoLevels;
  QColorDialog* ColorDialog1;

  uint32_t GridColorSel;
  uint32_t CenterColorSel;
  uint32_t BackColorSel;
  uint32_t AxesColorSel;

  void Edit1Exit();
  void Edit2Exit();
  void Edit3Exit();
  void Edit4Exit();
  void Button2Click() override;
  void BitBtn1Click();
  void BitBtn2Click();
  void BitBtn3Click();
  void BitBtn4Click();
  void B_WorkspaceAutoClick();

 private:
  TPicEditSetup& editor_;
  TGraphContainer* picture_;
  int32_t undoCapacity_;
  std::function<void(int32_t)> setUndoCapacity_;
};

// What the picture editor's "Настройки" command calls: runs the dialog
// modally; true on OK (then `setup` holds the new values).
bool ShowPicEditSetupDialog(QWidget* owner, TPicEditSetup& setup, TGraphContainer* picture,
                            int32_t undoCapacity,
                            const std::function<void(int32_t)>& setUndoCapacity);
