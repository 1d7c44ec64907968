#pragma once
// The layer window ("Редактор слоев"): a tool window that shows the layers,
// the layer configurations and the per-configuration class visibility of
// the subsystem whose scheme window is active, and edits them through
// TLayerWindowCommands. The main window makes one, shows it with its menu
// command and calls RefreshForActiveWindow whenever the active window, its
// layers, its configurations or the classes change.

#include <QPixmap>
#include <QRect>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "scheme_services/layer_window_commands.h"

class QCheckBox;
class TAppIniFile;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTableWidget;
class TMacroBlock;

struct TLayerFormWindow {
  int32_t Key = 0;  // never 0 for a window
  QString Caption;
  TMacroBlock* Subsystem = nullptr;
  // The window's bitmap in the window list; null: the program's default.
  QPixmap Bitmap;
};

// Where the layer window stands when it is shown: the settings' section
// "LayerManager" (read, never written by the window), then the window's
// bounds each time it closes.
struct TLayerFormPlacement {
  int32_t Left = 0, Top = 110, Width = 270, Height = 390;
  QRect Rect() const { return QRect(Left, Top, Width, Height); }
  // Keys "Left" (default the screen width less 270), "Top" (110), "Width"
  // (270) and "Height" (390).
  static TLayerFormPlacement Read(TAppIniFile& ini, int32_t screenWidth);
};

// What the layer window needs of the main window.
class TLayerFormHost {
 public:
  virtual ~TLayerFormHost();
  // The registered scheme windows in registration order.
  virtual std::vector<TLayerFormWindow> SchemeWindows() = 0;
  // The subsystem of the scheme window with the key (as SchemeWindows
  // gives it), looked up again; null when the window has gone.
  virtual TMacroBlock* SchemeWindowSubsystem(int32_t key);
  // The key of the active registered window when it is a scheme window,
  // else 0.
  virtual int32_t ActiveSchemeWindow() = 0;
  // Brings the window to the front (restoring it when hidden) and makes it
  // the active one.
  virtual void ActivateSchemeWindow(int32_t key) = 0;
  // The scheme window of the subsystem shows a change of its layer data;
  // it drops its selection when asked.
  virtual void SchemeWindowChanged(TMacroBlock* subsystem, bool dropSelection) = 0;
  // The main window's class editor command.
  virtual void EditClasses() = 0;
};

class TLayerForm : public QWidget {
 public:
  TLayerForm(QWidget* owner, TLayerFormHost& host);

  // Follows the active scheme window; nothing while hidden.
  void RefreshForActiveWindow();
  // The subsystem shown, looked up again through the host; null when its
  // window has gone.
  TMacroBlock* ShownSubsystem() const;
  TLayerRows SelectedLayerRows() const;
  void SelectLayerRows(const TLayerRows& rows);
  // The help topic F1 opens: that of the classes tab while it is active.
  const char* HelpTopic() const;

  // The position and size the next show applies (PlaceOnShow); the
  // saved window configurations of the main window set them too.
  void SetStoredPlacement(const TLayerFormPlacement& placement);
  const TLayerFormPlacement& StoredPlacement() const { return stored_; }
  bool PlaceOnShow = true;

  QComboBox* CB_OpenSysWindowsList;
  QTabWidget* PageControl1;
  QWidget* ConfigSheet;
  QWidget* LayerSheet;
  QWidget* ClassSheet;
  QListWidget* ListBox1;
  QPushButton* Btn_ConfigUp;
  QPushButton* Btn_ConfigDown;
  QPushButton* Btn_ConfigName;
  QPushButton* Btn_ConfigAdd;
  QPushButton* Btn_ConfigDelete;
  QComboBox* CB_ConfigList;
  QTableWidget* DrawGrid1;
  QPushButton* Btn_LayerUp;
  QPushButton* Btn_LayerDown;
  QPushButton* Btn_LayerName;
  QPushButton* Btn_LayerAdd;
  QPushButton* Btn_LayerMerge;
  QPushButton* Btn_LayerDelete;
  QCheckBox* CB_SaveState;
  QComboBox* ComboBox3;
  QTableWidget* DrawGrid2;
  QPushButton* Btn_ClassShowAll;
  QPushButton* Btn_ClassShowNone;
  QPushButton* Btn_ClassesEdit;
  QCheckBox* CheckBox2;
  QLineEdit* HiddenEdit;

  int32_t WindowKey = 0;
  bool Editable = true;
  // The cell of the layer grid under the mouse (grid rows and columns,
  // row 0 the header); -1 when none.
  int32_t HoverCol = -1;
  int32_t HoverRow = -1;
  // Opens a help topic; tests replace it.
  std::function<void(const std::string& topic)> OpenTopic;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  enum TEditedKind { ekNothing = 0, ekLayer = 1, ekConfig = 2 };

  TLayerWindowCommands Commands() const { return TLayerWindowCommands(ShownSubsystem()); }
  void FillWindowList();
  void ShowSubsystem(TMacroBlock* sub);
  void ShowConfig();
  void ClearView();
  void FillLayerGrid();
  void FillClassGrid();
  void ApplyClassesTabRule();
  void UpdateButtons();
  // The shown subsystem's window follows a change and the view is shown
  // again.
  void Changed(bool dropSelection);
  void SelectConfig(int32_t index);
  void RememberStateClick(bool checked);
  void LayerCellPressed(int32_t tableRow, int32_t column);
  void ClassCellPressed(int32_t tableRow, int32_t column);
  void MoveSelectedLayers(int32_t targetRow);
  void MoveConfig(int32_t to);
  void StartLayerRename();
  void StartConfigRename();
  void EndInPlaceEdit(bool apply);
  void WindowListChosen(int32_t index);
  void UpdateCurrentMarks();
  void UpdateHeaderImages();
  // Mouse input of the layer grid and the configuration list: hover, and
  // the drags that move layers and configurations.
  bool LayerGridMouse(QEvent* event);
  bool ConfigListMouse(QEvent* event);
  // The grid row (1-based data row; the last one below the rows) a drop at
  // the point lands on; -1 when it is none.
  int32_t LayerDropRow(const QPoint& at) const;
  void SetHover(int32_t column, int32_t row);

  TLayerFormHost& host_;
  TLayerFormPlacement stored_;
  // A drag started by a press of the left button (0 none, 1 pressed,
  // 2 dragging) and the point it started at.
  int32_t layerDrag_ = 0;
  int32_t configDrag_ = 0;
  QPoint dragStart_;
  bool updating_ = true;
  TEditedKind edited_ = ekNothing;
  int32_t editedLayerId_ = 0;
  int32_t editedItem_ = 0;
};
