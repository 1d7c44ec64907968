#pragma once
// TSysWinWidgets, the controls of a scheme window: its bars, boxes, menus
// and menu items. The window makes them and owns them (as Qt children);
// other code reads them through TSysWinForm::Widgets().

#include <array>

class QAction;
class QComboBox;
class QLabel;
class QListWidget;
class QMenu;
class QScrollBar;
class QStatusBar;
class QToolBar;
class QToolButton;
class QWidget;
class TControlBar;
class TSchemePaintBox;
class TSchemeScrollBox;

struct TSysWinWidgets {
  // --- Bars, the work area and its scroll bars ---
  QWidget* Panel1 = nullptr;
  TControlBar* ControlBar1 = nullptr;
  QToolBar* ToolBar1 = nullptr;
  QToolBar* ToolBar2 = nullptr;
  QToolBar* ToolBar3 = nullptr;
  QToolBar* ToolBar4 = nullptr;
  QToolBar* ToolBar5 = nullptr;
  QComboBox* CB_Zoom = nullptr;
  QToolButton* TB_LayerEditor = nullptr;
  QStatusBar* StatusBar1 = nullptr;
  TSchemeScrollBox* ScrollBox1 = nullptr;
  TSchemePaintBox* PaintBox1 = nullptr;
  QWidget* FilterPanel = nullptr;
  QScrollBar* LZ_HorzScrollBar = nullptr;
  QScrollBar* LZ_VertScrollBar = nullptr;
  QLabel* LZ_CornerPanel = nullptr;
  QComboBox* CB_Config = nullptr;
  QComboBox* CB_Layer = nullptr;
  QToolButton *TB_MainWindow = nullptr, *TB_Edit = nullptr, *TB_Calc = nullptr,
              *TB_StartStop = nullptr, *TB_Reset = nullptr, *PrintToolButton = nullptr,
              *ZoneToolButton = nullptr, *TB_Zoom = nullptr, *ScrollToolButton = nullptr,
              *TB_BlockNames = nullptr, *TB_VarNames = nullptr, *TB_ShowGrid = nullptr,
              *TB_SnapToGrid = nullptr;
  // The block panels' and the class filter's places.
  QWidget* Panel2 = nullptr;
  QWidget* Splitter1 = nullptr;
  QListWidget* ClassFilterFrame = nullptr;

  // --- Menus ---
  QMenu* M_EditSubMenu = nullptr;
  QMenu* M_SysSubMenu = nullptr;
  // The print-zone menu (the zone button's drop-down).
  QMenu* PZonePopupMenu = nullptr;
  QMenu *M_Zoom2 = nullptr, *M_Panels = nullptr, *M_Create = nullptr;
  // The context menu.
  QMenu* PopupMenu1 = nullptr;
  // The variable menu and the submenu of "Начать связь" (their items are
  // made at every filling).
  QMenu* VarPopupMenu = nullptr;
  QMenu* StartConnMenu = nullptr;
  QMenu* StartBusMenu = nullptr;

  // --- Menu items ---
  QAction* M_Del = nullptr;
  // Main-menu zoom items, in the zoom list's order (tags 1000 ... 1).
  std::array<QAction*, 13> M_ZoomItems{};
  QAction *M_ZoomSelected = nullptr, *M_ShowParentSystem = nullptr, *M_Cut1 = nullptr,
          *M_Copy1 = nullptr, *M_Paste1 = nullptr, *M_SelectAll1 = nullptr,
          *M_DeselectAll1 = nullptr, *M_BringToFront = nullptr, *M_SendToBack = nullptr,
          *M_Group = nullptr, *M_Ungroup = nullptr, *M_UngroupAll = nullptr, *M_Mirror = nullptr,
          *M_Align = nullptr, *M_ExchangeBlocks = nullptr, *M_Properties1 = nullptr,
          *M_GroupSet = nullptr, *M_DisableConn1 = nullptr, *M_ConnTextShow1 = nullptr,
          *M_SaveSingleBlock = nullptr, *M_OpenSubsystem1 = nullptr, *M_DllSetup = nullptr,
          *M_StartBus1 = nullptr, *M_CreateBusPort = nullptr, *M_EditorProperties1 = nullptr,
          *M_EditingDisabled1 = nullptr, *M_BlockNames2 = nullptr, *M_VarNames2 = nullptr,
          *M_Grid2 = nullptr, *M_SnapGrid2 = nullptr, *M_WinStatusBar2 = nullptr,
          *M_PrintPanel = nullptr, *M_LayersPanel = nullptr, *M_ZoomPanel = nullptr,
          *M_DisplayPanel = nullptr, *M_CalcPanel = nullptr, *M_FilterPanel = nullptr,
          *M_HiddenObjects = nullptr, *M_ScrollBars2 = nullptr, *M_SetPrintZone = nullptr,
          *M_ClearPrintZone = nullptr;
  QAction *M_ShowAllPanels = nullptr, *M_HideAllPanels = nullptr, *M_StartStop = nullptr,
          *M_Reset = nullptr;
  QAction* M_PanelsToDefault = nullptr;
  QAction* M_CalcPanel1 = nullptr;
  // The item models' menu items are made after.
  QAction* BlockPopupMenuTemplate = nullptr;
};
