// The scheme window's menus, tool buttons, layer and configuration boxes
// and status line, and the one routine that keeps them in step with the
// program mode, the options, the view flags and the selection.

#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QShortcut>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include <cmath>
#include <iterator>
#include <utility>

#include "connections/conn_user_text.h"
#include "connections/plain_connection.h"
#include "editor/print_state_watch.h"
#include "editor/print_zone_editing.h"
#include "editor/scheme_popup_plan.h"
#include "editor/scheme_window_host.h"
#include "editor/selection_status.h"
#include "editor/sys_win_texts.h"
#include "editor/setup_menu_item.h"
#include "editor/ui/control_bar.h"
#include "editor/ui/sys_win_form.h"
#include "editor/ui/sys_win_input.h"
#include "editor/window_zoom.h"
#include "execution/engine_host.h"
#include "foundation/flag_words.h"
#include "scheme/block.h"
#include "scheme/connection.h"
#include "scheme/layer_config.h"
#include "scheme/macro_block.h"
#include "scheme/workspace_zoom.h"

namespace {


// The new action belongs to the menu, which deletes it. The object name is taken as Latin-1, so it
// must stay plain ASCII, while the caption may hold any text. A checkable item flips its own mark
// on a click; UpdateControls later sets the mark again from the real flag.
QAction* AddSysWinMenuItem(QMenu* menu, const char* name, const QString& caption,
                           bool checkable = false) {
  QAction* item = menu->addAction(caption);
  item->setObjectName(QString::fromLatin1(name));
  item->setCheckable(checkable);
  return item;
}

// Visibility and enabling are set together because the two differ: a read-only window hides
// editing items, while an editable one with nothing selected shows them greyed.
void ShowSysWinItem(QAction* item, bool visible, bool enabled) {
  item->setVisible(visible);
  item->setEnabled(enabled);
}

// Zoom factors the main-menu zoom items are checked at; the items of 15 %
// and below are never checked.
constexpr double kCheckedZoomFactors[] = {10.0, 5.0, 2.0, 1.5, 1.0, 0.75, 0.5, 0.25};
// The items enabled only when their percent fits, with dangerous scales
// prevented (1000, 500, 200, 150 %).
constexpr size_t kGuardedZoomItems = 4;

}  // namespace

// Builds every item once and ties it to its handler; captions and states set here are only
// starting values that UpdateControls replaces. It must run before the first UpdateControls, which
// uses the items and the status label without null checks, and must not run twice, or items and
// connections would double.
void TSysWinForm::CreateMenus() {
  QMenu* edit = M_EditSubMenu;
  // Wires an item to a member function held by value, so the connection outlives this method.
  // Callers assign the item to its member inside the argument, so the pointer is stored before the
  // connection is made. Only a wait that would return to idle is cut short; another ReturnMode is
  // left as it is.
  auto command = [this](QAction* item, void (TSysWinForm::*slot)()) {
    connect(item, &QAction::triggered, this, [this, slot] {
      // A window a command opened leaves the scheme waiting for a mouse
      // event over it; a menu command given meanwhile (from the menu bar or
      // by its key) is past that wait, or commands that want the idle mode
      // would refuse it until the mouse crossed the scheme.
      if (MouseMode == kSysWinModeTransient && ReturnMode == kSysWinModeIdle)
        SetMouseMode(kSysWinModeIdle, true);
      (this->*slot)();
    });
  };
  command(M_Cut1 = AddSysWinMenuItem(edit, "M_Cut1", QStringLiteral("&Вырезать")),
          &TSysWinForm::M_Cut1Click);
  command(M_Copy1 = AddSysWinMenuItem(edit, "M_Copy1", QStringLiteral("&Копировать")),
          &TSysWinForm::M_Copy1Click);
  command(M_Paste1 = AddSysWinMenuItem(edit, "M_Paste1", QStringLiteral("Вст&авить")),
          &TSysWinForm::M_Paste1Click);
  command(M_Del = AddSysWinMenuItem(edit, "M_Del", QStringLiteral("У&далить")),
          &TSysWinForm::M_DelClick);
  edit->addSeparator();
  command(M_SelectAll1 = AddSysWinMenuItem(edit, "M_SelectAll1", QStringLiteral("В&ыделить все")),
          &TSysWinForm::M_SelectAll1Click);
  command(M_DeselectAll1 =
              AddSysWinMenuItem(edit, "M_DeselectAll1", QStringLiteral("Снять выделение")),
          &TSysWinForm::M_DeselectAll1Click);
  // Selecting by criteria (the selection-criteria dialog).
  command(AddSysWinMenuItem(edit, "M_SelectCrit", QStringLiteral("Выделить...")),
          &TSysWinForm::M_SelectCritClick);
  edit->addSeparator();
  M_Create = edit->addMenu(QStringLiteral("Создать"));
  M_Create->setObjectName(QStringLiteral("M_Create"));
  // The bus items stand in "Создать" beside the block items it gets later.
  M_StartBus1 = AddSysWinMenuItem(M_Create, "M_StartBus1", QStringLiteral("Начать шину..."));
  connect(M_StartBus1, &QAction::triggered, this, [this] { connDrawTool_.M_StartBus1Click(); });
  command(M_CreateBusPort =
              AddSysWinMenuItem(M_Create, "M_CreateBusPort", QStringLiteral("Ввод шины")),
          &TSysWinForm::M_CreateBusPortClick);
  M_Layer2 = edit->addMenu(QStringLiteral("Слой"));
  M_Layer2->setObjectName(QStringLiteral("M_Layer2"));
  // Its layers follow a hidden first item each time it opens.
  M_Layer2->addAction(QString())->setVisible(false);
  command(M_BringToFront =
              AddSysWinMenuItem(edit, "M_BringToFront", QStringLiteral("На передний план")),
          &TSysWinForm::M_BringToFrontClick);
  command(M_SendToBack = AddSysWinMenuItem(edit, "M_SendToBack", QStringLiteral("На задний план")),
          &TSysWinForm::M_SendToBackClick);
  M_Group = AddSysWinMenuItem(edit, "M_Group", QStringLiteral("Сгруппировать"));
  // The group commands stay out of the menu, but Ctrl+G groups: the key is
  // the window's own, since a hidden item takes no key.
  auto* groupKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_G), this);
  // With the window context the key works wherever the focus stands inside this window, and not
  // while another window is active.
  groupKey->setContext(Qt::WindowShortcut);
  connect(groupKey, &QShortcut::activated, this, [this] {
    // The key is not tied to a menu item that could be disabled, so the handler checks Editable
    // itself, as the last UpdateControls left it.
    if (Editable) M_GroupClick();
  });
  M_Ungroup = AddSysWinMenuItem(edit, "M_Ungroup", QStringLiteral("Разгруппировать"));
  M_UngroupAll = AddSysWinMenuItem(edit, "M_UngroupAll", QStringLiteral("Разгруппировать все"));
  command(M_Mirror = AddSysWinMenuItem(edit, "M_Mirror", QStringLiteral("Отразить объекты...")),
          &TSysWinForm::M_MirrorClick);
  command(M_Align = AddSysWinMenuItem(edit, "M_Align", QStringLiteral("Выровнять блоки...")),
          &TSysWinForm::M_AlignClick);
  command(M_ExchangeBlocks = AddSysWinMenuItem(edit, "M_ExchangeBlocks",
                                                QStringLiteral("Поменять блоки местами")),
          &TSysWinForm::M_ExchangeBlocksClick);
  edit->addSeparator();
  // The caption is provisional: SetConnSwitchItem rewrites it from the numbers of selected
  // connections that are on and off.
  command(M_DisableConn1 = AddSysWinMenuItem(edit, "M_DisableConn1",
                                             SysWinText(TSysWinText::kOneConnOff)),
          &TSysWinForm::M_DisableConn1Click);
  // UpdateConnTextItem changes this caption for a bus and sets the mark from the connection's own
  // cfLabelShown flag.
  command(M_ConnTextShow1 = AddSysWinMenuItem(edit, "M_ConnTextShow1",
                                              SysWinText(TSysWinText::kConnTextShow), true),
          &TSysWinForm::M_ConnTextShowClick);
  command(M_OpenSubsystem1 =
              AddSysWinMenuItem(edit, "M_OpenSubsystem1", QStringLiteral("Открыть подсистему")),
          &TSysWinForm::OpenSubsystemCommand);
  command(M_DllSetup = AddSysWinMenuItem(edit, "M_DllSetup", QStringLiteral("Настройка...")),
          &TSysWinForm::DllSetupCommand);
  command(M_ModelEditor =
              AddSysWinMenuItem(edit, "M_ModelEditor", QStringLiteral("Редактор модели...")),
          &TSysWinForm::ModelEditorCommand);
  command(M_SaveSingleBlock = AddSysWinMenuItem(edit, "M_SaveSingleBlock",
                                                SysWinText(TSysWinText::kSaveBlock)),
          &TSysWinForm::M_SaveSingleBlockClick);
  command(M_GroupSet =
              AddSysWinMenuItem(edit, "M_GroupSet", QStringLiteral("Групповая установка...")),
          &TSysWinForm::M_GroupSetClick);
  command(M_Properties1 = AddSysWinMenuItem(edit, "M_Properties1",
                                            SysWinText(TSysWinText::kProperties)),
          &TSysWinForm::M_PropertiesClick);
  edit->addSeparator();
  command(M_EditorProperties1 = AddSysWinMenuItem(edit, "M_EditorProperties1",
                                                  QStringLiteral("Параметры подсистемы...")),
          &TSysWinForm::M_EditorPropertiesClick);
  M_EditingDisabled1 = AddSysWinMenuItem(edit, "M_EditingDisabled1",
                                         QStringLiteral("Редактирование запрещено"));
  // This item is a notice, not a command: it has no handler and stays disabled, and UpdateControls
  // only shows or hides it.
  M_EditingDisabled1->setEnabled(false);

  QMenu* sys = M_SysSubMenu;
  command(M_ShowParentSystem = AddSysWinMenuItem(sys, "M_ShowParentSystem",
                                                 QStringLiteral("Показать родительскую подсистему")),
          &TSysWinForm::M_ShowParentSystemClick);
  M_Zoom2 = sys->addMenu(QStringLiteral("Масштаб"));
  M_Zoom2->setObjectName(QStringLiteral("M_Zoom2"));
  // The names run parallel to kZoomListPercents and share its index with M_ZoomItems; the first
  // eight also match kCheckedZoomFactors. A change of order or length in one table has to be made
  // in all of them.
  static const char* const kZoomItemNames[] = {"M_Zoom1000", "M_Zoom500", "M_Zoom200",
                                               "M_Zoom150",  "M_Zoom100", "M_Zoom75",
                                               "M_Zoom50",   "M_Zoom25",  "N152",
                                               "N102",       "N52",       "N210",
                                               "N13"};
  // The loop is bounded by the percent table, so that table must not grow past the thirteen names
  // and the thirteen slots of M_ZoomItems.
  for (size_t i = 0; i < kZoomListPercents.size(); ++i) {
    const int32_t percent = kZoomListPercents[i];
    QAction* item = AddSysWinMenuItem(M_Zoom2, kZoomItemNames[i],
                                      QString::number(percent) + u'%', true);
    item->setData(percent);
    // The percent is captured by value, so each item keeps its own number after the loop has moved
    // on.
    connect(item, &QAction::triggered, this,
            [this, percent] { SetZoomInt(percent, -1, -1, true, false); });
    M_ZoomItems[i] = item;
  }
  // Index 4 is the 100 % item: the list starts 1000, 500, 200, 150, 100. Inserting a larger scale
  // before it would move the key to another item.
  M_ZoomItems[4]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Home));
  M_Zoom2->addSeparator();
  M_ZoomAll = AddSysWinMenuItem(M_Zoom2, "M_ZoomAll", QStringLiteral("Все объекты"));
  connect(M_ZoomAll, &QAction::triggered, this, [this] { zoomTool_.M_ZoomAllClick(); });
  M_ZoomSelected = AddSysWinMenuItem(M_Zoom2, "M_ZoomSelected", QStringLiteral("Выделенные"));
  connect(M_ZoomSelected, &QAction::triggered, this, [this] { M_ZoomSelectedClick(); });
  M_Scroll = AddSysWinMenuItem(sys, "M_Scroll", QStringLiteral("Прокрутка"), true);
  connect(M_Scroll, &QAction::triggered, this, [this] { ScrollToolButtonClick(); });
  M_ScrollBars2 =
      AddSysWinMenuItem(sys, "M_ScrollBars2", QStringLiteral("Полосы прокрутки"), true);
  connect(M_ScrollBars2, &QAction::triggered, this, [this] { M_ScrollBars2Click(); });
  sys->addSeparator();
  // Unlike command, this leaves the mouse mode alone before calling the slot; the handlers given
  // to it flip view flags and do not depend on the idle mode.
  auto toggle = [this](QAction* item, void (TSysWinForm::*slot)()) {
    connect(item, &QAction::triggered, this, [this, slot] { (this->*slot)(); });
  };
  toggle(M_BlockNames2 =
             AddSysWinMenuItem(sys, "M_BlockNames2", QStringLiteral("Имена блоков"), true),
         &TSysWinForm::M_BlockNames1Click);
  toggle(M_VarNames2 =
             AddSysWinMenuItem(sys, "M_VarNames2", QStringLiteral("Имена &переменных"), true),
         &TSysWinForm::M_VarNames1Click);
  toggle(M_Grid2 = AddSysWinMenuItem(sys, "M_Grid2", QStringLiteral("Сетка"), true),
         &TSysWinForm::M_Grid2Click);
  toggle(M_SnapGrid2 =
             AddSysWinMenuItem(sys, "M_SnapGrid2", QStringLiteral("Привязка к сетке"), true),
         &TSysWinForm::M_SnapGrid1Click);
  toggle(M_HiddenObjects = AddSysWinMenuItem(sys, "M_HiddenObjects",
                                             QStringLiteral("Скрытые объекты"), true),
         &TSysWinForm::M_HiddenObjectsClick);
  sys->addSeparator();
  toggle(M_WinStatusBar2 =
             AddSysWinMenuItem(sys, "M_WinStatusBar2", QStringLiteral("Строка состояния"), true),
         &TSysWinForm::M_WinStatusBar1Click);
  // Each row holds the address of a member, so that the loop below can fill it, with its object
  // name and its flag in EditorFlags. Rows match kPanelCaptions by position, so a new panel needs
  // its caption at the same index.
  const std::pair<QAction**, std::pair<const char*, uint32_t>> panels[] = {
      {&M_CalcPanel, {"M_CalcPanel", efCalcBar}},
      {&M_PrintPanel, {"M_PrintPanel", efPrintBar}},
      {&M_LayersPanel, {"M_LayersPanel", efLayerBar}},
      {&M_ZoomPanel, {"M_ZoomPanel", efZoomBar}},
      {&M_DisplayPanel, {"M_DisplayPanel", efDisplayBar}},
      {&M_FilterPanel, {"M_FilterPanel", efFilterPanel}},
  };
  // The five tool-bar panels gather in the "Панели" submenu (with "Показать
  // все", "Убрать все" and "В исходное положение" added when the commands
  // are linked); the class-filter panel stays in the window menu.
  static const char* const kPanelCaptions[] = {"Расчет", "Печать",   "Слои",
                                               "Масштаб", "Элементы", "Фильтры по классам"};
  M_Panels = sys->addMenu(QStringLiteral("Панели"));
  // The object name differs from the member's name, so a search by name has to use M_SysPanels.
  M_Panels->setObjectName(QStringLiteral("M_SysPanels"));
  for (size_t i = 0; i < std::size(panels); ++i) {
    // The flag decides both the menu the item goes to and the handler it gets: efFilterPanel takes
    // the window menu and its own click method, the other five take the submenu and
    // TogglePanelFlag.
    const uint32_t flag = panels[i].second.second;
    *panels[i].first = AddSysWinMenuItem(flag == efFilterPanel ? sys : M_Panels,
                                         panels[i].second.first,
                                         QString::fromUtf8(kPanelCaptions[i]), true);
    if (flag == efFilterPanel) {
      // Shown only where class filters are permitted, with its splitter.
      connect(*panels[i].first, &QAction::triggered, this, [this] { M_FilterPanel1Click(); });
      continue;
    }
    // The flag is copied into the lambda because the panels table is local and gone by the time
    // the item is clicked.
    connect(*panels[i].first, &QAction::triggered, this, [this, flag] { TogglePanelFlag(flag); });
  }
  sys->addSeparator();
  command(M_SetPrintZone =
              AddSysWinMenuItem(sys, "M_SetPrintZone", QStringLiteral("Задать зону печати")),
          &TSysWinForm::SetPrintZoneCommand);
  command(M_ClearPrintZone = AddSysWinMenuItem(sys, "M_ClearPrintZone",
                                               QStringLiteral("Отключить зону печати")),
          &TSysWinForm::M_ClearPrintZoneClick);
  toggle(M_ShowPrintZone = AddSysWinMenuItem(sys, "M_ShowPrintZone",
                                             QStringLiteral("Показывать зону печати"), true),
         &TSysWinForm::M_ShowPrintZoneClick);
  // The scheme as a picture file (PNG or BMP); PDF goes through printing.
  sys->addSeparator();
  // No member keeps this action, so UpdateControls never changes it: it stays visible and enabled
  // in every mode.
  QAction* saveAsPicture =
      AddSysWinMenuItem(sys, "M_SaveAsBmp", QStringLiteral("Сохранить картинку..."));
  saveAsPicture->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
  connect(saveAsPicture, &QAction::triggered, this, [this] { M_SaveAsBmpClick(); });

  // The tool buttons.
  connect(TB_MainWindow, &QToolButton::clicked, this, [this] { ControlBar1DblClick(); });
  connect(TB_Edit, &QToolButton::clicked, this, [this] { TB_EditClick(); });
  connect(TB_Calc, &QToolButton::clicked, this, [this] { TB_CalcClick(); });
  connect(TB_StartStop, &QToolButton::clicked, this, [this] { TB_StartStopClick(); });
  connect(TB_Reset, &QToolButton::clicked, this, [this] { M_ResetClick(); });
  connect(PrintToolButton, &QToolButton::clicked, this, [this] { PrintCommand(); });
  connect(ZoneToolButton, &QToolButton::clicked, this, [this] { SetPrintZoneCommand(); });
  CreatePrintZoneMenu();
  connect(TB_Zoom, &QToolButton::clicked, this, [this] { zoomTool_.ToolButton6aClick(); });
  connect(ScrollToolButton, &QToolButton::clicked, this, [this] { ScrollToolButtonClick(); });
  // Buttons and menu items for the same setting share one handler. Neither sets the other; both
  // get their mark from the flag when UpdateControls runs.
  connect(TB_BlockNames, &QToolButton::clicked, this, [this] { M_BlockNames1Click(); });
  connect(TB_VarNames, &QToolButton::clicked, this, [this] { M_VarNames1Click(); });
  connect(TB_ShowGrid, &QToolButton::clicked, this, [this] { M_Grid2Click(); });
  connect(TB_SnapToGrid, &QToolButton::clicked, this, [this] { M_SnapGrid1Click(); });
  // The activated signal comes only from a choice by the user, not from clear, addItem or
  // setCurrentIndex. FillLayerBoxes can therefore refill both boxes without calling these
  // handlers, which would otherwise lead back into UpdateControls.
  connect(CB_Config, &QComboBox::activated, this, [this](int index) { CB_ConfigChange(index); });
  connect(CB_Layer, &QComboBox::activated, this, [this](int index) { CB_LayerChange(index); });

  StatusLabel = new QLabel(StatusBar1);
  StatusLabel->setObjectName(QStringLiteral("StatusText"));
  // A long line is cut at the window's edge (its tool tip shows it whole);
  // it never makes the window wider.
  StatusLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  StatusLabel->setMinimumWidth(1);
  StatusBar1->addWidget(StatusLabel, 1);
}

// Reads the current state afresh and writes it to every control, so a caller changes the state
// first and then calls this. Besides the controls it settles Editable and can clear SelResizable.
// The full argument adds only the redraw at the end. Without a System, or while the main window
// closes, nothing is touched.
void TSysWinForm::UpdateControls(bool full) {
  TSchemeWindowHost& host = SchemeWindowHost();
  if (!System || host.MainWindowClosing()) return;
  const bool calcMode = EngineHost()->CalcMode();
  const bool running = EngineHost()->CalcIsRunning();
  const bool enableEdit = host.EnableEdit();
  const bool enableCalc = host.EnableCalc();
  const bool layerEdit = host.EnableLayerEdit();
  // Starts at 1 because CanEdit, which fills it, is skipped when editing is disabled for the
  // program; the tests below check enableEdit as well, so the starting value shows nothing by
  // itself.
  int32_t parentsAllow = 1;
  // Everything below, FillLayerBoxes and UpdateStatusBar included, relies on this value, so it has
  // to be settled first.
  Editable = enableEdit && System->CanEdit(&parentsAllow);
  const uint32_t flags = System->EditorFlags;

  M_ShowParentSystem->setVisible(System->Parent != nullptr);
  const bool busVisible = !host.DisableBusCreation() && Editable;
  M_StartBus1->setVisible(busVisible);
  M_CreateBusPort->setVisible(busVisible);
  // This depends on parentsAllow and not on Editable, so the parameters can still be opened for a
  // subsystem that is itself locked, as long as CanEdit reports that its parents allow it.
  M_EditorProperties1->setVisible(enableEdit && parentsAllow != 0);
  // QAction::isVisible returns the value set on the line above, not whether the menu is open. The
  // notice thus appears exactly when editing is enabled but the parameters item is hidden, and the
  // order of the two lines matters.
  M_EditingDisabled1->setVisible(enableEdit && !M_EditorProperties1->isVisible());
  // The flag is only ever cleared here; a negative frame size counts as no frame to resize.
  if (SelectionFrame.Width < 0 || SelectionFrame.Height < 0 || !Editable) SelResizable = false;

  int32_t blocks = 0, conns = 0, buses = 0, on = 0, off = 0;
  System->CountSelected(&blocks, &conns, &buses, &on, &off);
  const bool anySelected = blocks + conns >= 1;
  // This is null when only connections are selected, so each later use first checks oneBlock or
  // the pointer itself.
  TBlock* block = anySelected ? System->NextSelectedBlock(nullptr) : nullptr;

  FillLayerBoxes();

  LayoutToolBars(false, false);
  TB_BlockNames->setChecked(flags & efBlockNames);
  TB_VarNames->setChecked(flags & efVarNames);
  TB_ShowGrid->setChecked(flags & efGrid);
  // In a read-only window the button is shown unchecked even if the efSnap flag is set; the flag
  // itself keeps its value for when editing is possible again.
  TB_SnapToGrid->setChecked(Editable && (flags & efSnap));
  TB_SnapToGrid->setEnabled(Editable);
  TB_Zoom->setChecked(MouseMode == kSysWinModeZoom);
  const bool scrollMode = MouseMode == kSysWinModeScroll || MouseMode == kSysWinModeScrollDrag;
  ScrollToolButton->setChecked(scrollMode);
  // With dangerous scales prevented, the limit is the subsystem's own largest percent, compared
  // with the whole part of the percent shown. If the limit were 200, a shown 199.6 gives 199 and
  // leaves zooming on, while 200 turns it off. Text that gives no finite number also turns it off.
  // Otherwise the limit is the factor 10.0, that is 1000 %.
  const bool prevent = host.PreventDangerousScales();
  if (prevent) {
    const double shown = ZoomTextPercent(CB_Zoom->currentText());
    TB_Zoom->setEnabled(std::isfinite(shown) && std::trunc(shown) < MaxZoomPercent(*System));
  } else {
    TB_Zoom->setEnabled(System->Zoom < 10.0);
  }
  // Hidden scroll bars cannot tell whether there is anything to scroll, so NoScrollBars alone is
  // enough to allow the scroll mode.
  const bool scrollable = View().LargeZoom || View().NoScrollBars ||
                          ScrollBox1->horizontalScrollBar()->isVisible() ||
                          ScrollBox1->verticalScrollBar()->isVisible();
  ScrollToolButton->setEnabled(scrollable);
  M_SnapGrid2->setVisible(Editable);

  TB_Calc->setChecked(calcMode && enableCalc);
  TB_Edit->setChecked(!calcMode && enableEdit);
  // The button offers to stop only when a calculation runs in calculation mode; in every other
  // case it shows the start text.
  const bool stopShown = calcMode && running;
  TB_StartStop->setText(stopShown ? host.StopButtonHint() : host.StartButtonHint());
  TB_StartStop->setToolTip(TB_StartStop->text());
  TB_Reset->setEnabled(!running && host.ResetAllowed());
  UpdateRunButtons();
  // An empty reason means the command is available. A reason replaces the button's tip, so the
  // user can read why it is grey.
  const QString layerEditorMissing = host.CommandUnavailableReason("TB_LayerEditor");
  TB_LayerEditor->setEnabled(enableEdit && layerEdit && layerEditorMissing.isEmpty());
  if (!layerEditorMissing.isEmpty()) {
    TB_LayerEditor->setToolTip(layerEditorMissing);
    TB_LayerEditor->setStatusTip(layerEditorMissing);
  }

  // The marks are set from the flags and not from the last click. setChecked does not emit
  // triggered, so these lines do not call the toggle handlers again.
  M_BlockNames2->setChecked(flags & efBlockNames);
  M_VarNames2->setChecked(flags & efVarNames);
  M_Grid2->setChecked(flags & efGrid);
  M_SnapGrid2->setChecked(flags & efSnap);
  M_WinStatusBar2->setChecked(flags & efStatusBar);
  M_PrintPanel->setChecked(flags & efPrintBar);
  M_LayersPanel->setChecked(flags & efLayerBar);
  M_ZoomPanel->setChecked(flags & efZoomBar);
  M_DisplayPanel->setChecked(flags & efDisplayBar);
  M_CalcPanel->setChecked(flags & efCalcBar);
  M_FilterPanel->setChecked(flags & efFilterPanel);
  // This visibility also serves as the permission test further down: while the item is hidden, the
  // efFilterPanel flag no longer opens or closes the frame.
  M_FilterPanel->setVisible(host.AllowClasses() && host.AllowClassFilters() &&
                            host.ClassFiltersDefined());

  M_Layer2->menuAction()->setVisible(Editable && layerEdit);
  // Moving objects to a layer needs something selected and at least two layers to choose between.
  M_Layer2->menuAction()->setEnabled(anySelected && System->LayerCount() >= 2);
  ShowSysWinItem(M_SelectAll1, true, System->FirstChild || System->FirstConn);
  ShowSysWinItem(M_DeselectAll1, true, anySelected);
  M_Group->setVisible(false);
  M_Ungroup->setVisible(false);
  M_UngroupAll->setVisible(false);
  // These five change or describe selected objects, so they vanish in a read-only window and turn
  // grey with nothing selected. Copying, set after them, changes nothing in the scheme and needs
  // only a selection.
  for (QAction* item : {M_Cut1, M_BringToFront, M_SendToBack, M_Del, M_Properties1})
    ShowSysWinItem(item, Editable, Editable && anySelected);
  M_Copy1->setEnabled(anySelected);
  M_Paste1->setVisible(Editable);
  M_ZoomSelected->setVisible(anySelected);
  M_Create->menuAction()->setVisible(Editable);
  ShowSysWinItem(M_Mirror, Editable, Editable && (System->FirstChild || System->FirstConn));
  // Aligning takes at least two blocks; selected connections do not count, so one block with three
  // connections leaves the item grey.
  ShowSysWinItem(M_Align, Editable, Editable && blocks >= 2);

  // A negative width or height stands for no print zone; a size of zero still counts as a zone
  // that can be cleared.
  M_ClearPrintZone->setEnabled(SubsystemPrintZoneRect(System).Width >= 0 &&
                               SubsystemPrintZoneRect(System).Height >= 0);
  M_ShowPrintZone->setChecked(flags & efShowPrintZone);
  M_Scroll->setEnabled(scrollable);
  M_Scroll->setChecked(scrollMode);
  M_ScrollBars2->setChecked(!View().NoScrollBars);
  M_HiddenObjects->setChecked(flags & efShowHiddenObjects);

  // Exactly one block and no connection. The tests below can use block without a null check once
  // this holds.
  const bool oneBlock = blocks == 1 && conns == 0;
  M_SaveSingleBlock->setText(SysWinText(oneBlock && block->GetKind() == bkSubsystem
                                            ? TSysWinText::kSaveSystem
                                            : TSysWinText::kSaveBlock));
  M_SaveSingleBlock->setEnabled(oneBlock);
  M_GroupSet->setVisible(Editable && blocks + conns == 1);
  // The caption changes at two objects of either kind: one block with one connection already gives
  // the group caption.
  M_Properties1->setText(SysWinText(blocks + conns >= 2 ? TSysWinText::kGroupProperties
                                                        : TSysWinText::kProperties));
  // The visibility of M_SysSubMenu is only read here. The edit menu follows it and is hidden in
  // calculation mode as well.
  const bool editMenus = !calcMode && M_SysSubMenu->menuAction()->isVisible();
  M_EditSubMenu->menuAction()->setVisible(editMenus);
  M_EditSubMenu->setEnabled(editMenus);
  M_SysSubMenu->setEnabled(M_SysSubMenu->menuAction()->isVisible());
  if (oneBlock) {
    const bool subsystem = block->GetKind() == bkSubsystem;
    ShowSysWinItem(M_OpenSubsystem1, subsystem, subsystem);
  } else {
    ShowSysWinItem(M_OpenSubsystem1, false, false);
  }
  // The model's own setup of the one selected block or connection.
  {
    // A connection is looked up only outside calculation mode and only when it is the whole
    // selection, so it is never passed along with a block.
    TConnection* oneConn =
        !calcMode && blocks == 0 && conns == 1 ? System->NextSelectedConn(nullptr) : nullptr;
    const TSetupMenuItemState setup = SetupMenuItemState(oneBlock ? block : nullptr, oneConn,
                                                         oneBlock ? block : nullptr, Editable, false);
    M_DllSetup->setVisible(setup.Visible);
    M_DllSetup->setText(setup.Caption);
  }
  // The item needs a block, so when it is visible block is not null. That is why the module check
  // below tests the visibility before it passes block on.
  M_ModelEditor->setVisible(Editable && block && block->UsesAutoCompModel() &&
                            host.ModelEditorAllowed());
  // Shown without its compiler module, it says why it cannot be used.
  const bool editorLoaded = !M_ModelEditor->isVisible() || ModelEditorModuleLoaded(block);
  M_ModelEditor->setEnabled(editorLoaded);
  M_ModelEditor->setToolTip(editorLoaded ? QString() : ModelEditorUnavailableHint());
  // Any selection other than a single connection passes null, which hides the item.
  UpdateConnTextItem(blocks == 0 && conns == 1 ? System->NextSelectedConn(nullptr) : nullptr);
  SetConnSwitchItem(M_DisableConn1, on, off);
  // Swapping is defined for a pair, so exactly two blocks and no connection must be selected.
  M_ExchangeBlocks->setVisible(Editable && conns == 0 && blocks == 2);

  SetZoomItemStates(M_ZoomItems);
  // Printing and setting the print zone are held back while a calculation runs; the button and the
  // menu item for the zone must agree.
  PrintToolButton->setEnabled(!running);
  M_SetPrintZone->setEnabled(!running);
  ZoneToolButton->setEnabled(!running);

  // The flag belongs to the subsystem and NoScrollBars to the view, so they can differ, for
  // instance after the flag was changed elsewhere. The bars are touched only on a difference. Both
  // sides must be true or false here, hence the comparison with zero.
  if (((flags & efNoScroll) != 0) != View().NoScrollBars)
    SetScrollBarsVisible((flags & efNoScroll) == 0);
  // isVisibleTo tells whether the frame would show with the form, so a form that is itself hidden
  // does not make the frame look closed. If the frame already matches the flag, or the item is not
  // available, the branch below just refills a frame that is open.
  if (M_FilterPanel->isEnabled() && M_FilterPanel->isVisible() &&
      FilterPanel->isVisibleTo(this) != ((flags & efFilterPanel) != 0)) {
    filterPanel_.ShowFilterPanel((flags & efFilterPanel) != 0);
  } else if (FilterPanel->isVisibleTo(this)) {
    // The scheme's filters or the subsystem's states may have changed.
    filterPanel_.FillClassFilterFrame();
  }
  UpdateStatusBar();
  // The controls are in step by now, so the redraw is requested last. Callers pass false when only
  // the controls changed, as after a new current layer.
  if (full) {
    InvalidatePicture();
    OutlineOff = true;
  }
}

// The position in the array decides the percent, so callers must fill it in the order of
// kZoomListPercents. Null entries are skipped, which lets a menu leave out some of the items.
void TSysWinForm::SetZoomItemStates(const std::array<QAction*, 13>& items) {
  if (!System) return;
  const bool prevent = SchemeWindowHost().PreventDangerousScales();
  for (size_t i = 0; i < items.size(); ++i) {
    QAction* item = items[i];
    if (!item) continue;
    // An exact match is wanted, and all eight factors have exact binary values. A zoom of 0.75
    // checks index 5, while 0.6 checks nothing. The bound keeps indexes 8 to 12 from reading past
    // the factor table.
    item->setChecked(i < std::size(kCheckedZoomFactors) &&
                     System->Zoom == kCheckedZoomFactors[i]);
    // With prevention on, index 2 (200 %) is disabled if it is too large for this subsystem, while
    // index 4 (100 %) and smaller scales stay enabled whatever the size.
    item->setEnabled(!prevent || i >= kGuardedZoomItems ||
                     !ZoomPercentTooLarge(*System, kZoomListPercents[i]));
  }
}

// Null means that there is no single selected connection, and the item is then hidden.
void TSysWinForm::UpdateConnTextItem(TConnection* single) {
  // Offered for the one selected connection whose end models set it up,
  // when it has a text to show.
  TPlainConnection* plain = nullptr;
  if (single && (single->GetKind() == cnkPlain || single->GetKind() == cnkBus)) {
    int32_t changed = 0;
    // The cast relies on the kind test above, which lets through only plain connections and buses.
    // When ModelSetup declines, the pointer is cleared, so the connection counts as unsuitable
    // from there on.
    plain = static_cast<TPlainConnection*>(single);
    if (!plain->ModelSetup(false, changed)) plain = nullptr;
  }
  const bool hasText = plain && plain->Label && !plain->Label->Text.IsEmpty();
  M_ConnTextShow1->setVisible(Editable && hasText);
  // Leaves once the item is hidden, since the mark and caption below are read from the connection.
  if (!plain) return;
  M_ConnTextShow1->setChecked((plain->Flags & cfLabelShown) != 0);
  M_ConnTextShow1->setText(SysWinText(plain->GetKind() == cnkBus ? TSysWinText::kBusTextShow
                                                            : TSysWinText::kConnTextShow));
}

// Rebuilds both boxes from the scheme on each refresh, so renamed, added or removed layers and
// configurations appear. It uses Editable, which UpdateControls must have settled before.
void TSysWinForm::FillLayerBoxes() {
  if (!System) return;
  CB_Config->clear();
  // Every configuration is added in order, so a position in the box is also its index in
  // LayerConfigs; CB_ConfigChange passes it on unchanged.
  for (TConfig* config : System->LayerConfigs)
    CB_Config->addItem(QString::fromUtf8(config->Name.Utf8Chars()));
  if (System->CurrentConfig >= 0 && System->CurrentConfig < CB_Config->count())
    CB_Config->setCurrentIndex(System->CurrentConfig);
  TConfig* config = System->CurrentLayerConfig();
  if (config) {
    CB_Layer->clear();
    int32_t current = -1;
    // Order and Marks are parallel lists, read only as far as the shorter one. Only editable
    // layers enter the box, so box positions differ from positions in Order: with the second of
    // three layers not editable, box index 1 is Order[2]. CB_LayerChange must apply the same two
    // filters to find the layer again.
    for (size_t i = 0; i < config->Order.size() && i < config->Marks.size(); ++i) {
      if (config->Marks[i] != lmEditable) continue;
      TLayer* layer = System->FindLayerById(config->Order[i]);
      if (!layer) continue;
      // The count before the layer is added is the index it will get. If the current layer is not
      // editable, current stays -1 and the box shows no choice.
      if (layer->Id == config->CurrentLayer) current = CB_Layer->count();
      CB_Layer->addItem(QString::fromUtf8(layer->Name.Utf8Chars()));
    }
    const bool layerBox = CB_Layer->count() > 0 && Editable;
    CB_Layer->setCurrentIndex(layerBox ? current : -1);
  }
  const bool layerEdit = SchemeWindowHost().EnableLayerEdit();
  CB_Config->setEnabled(layerEdit);
  CB_Layer->setEnabled(layerEdit && Editable && CB_Layer->count() > 0);
  // The bar was placed with the boxes' width before their names came: it
  // grows to show them whole, and a bar it now reaches moves on.
  if (ToolBar3->sizeHint().width() > ToolBar3->width()) {
    ToolBar3->adjustSize();
    ControlBar1->MoveOverlappingBars();
  }
}

// The active window gets the full refresh of its controls. Any other is restored if minimised and
// brought to the front, and its picture is redrawn only when full is set; its controls are not
// updated by this call.
void TSysWinForm::UpdateOrInvalidate(bool full) {
  if (SchemeWindowHost().IsActiveForm(this)) {
    UpdateControls(full);
    return;
  }
  if (isMinimized()) showNormal();
  raise();
  if (full) InvalidatePicture();
}

// The counts come from CountSelected. A sum of zero means that no connection in the selection can
// be switched, so the item is hidden; with two on and one off it is shown, and ConnSwitchCaption
// picks the wording from both numbers.
void TSysWinForm::SetConnSwitchItem(QAction* item, int32_t on, int32_t off) {
  if (on + off != 0 && Editable) {
    item->setVisible(true);
    item->setText(ConnSwitchCaption(on, off));
  } else {
    item->setVisible(false);
  }
}

// The drawing hint takes precedence over the selection text, and the hint for starting a
// connection is used only when the selection text is empty, the window is editable and the program
// is not in calculation mode.
void TSysWinForm::UpdateStatusBar() {
  if (!System) return;
  // While a connection is drawn the line says how to go on; with nothing
  // selected in an editable window, how to start one.
  QString text;
  if (MouseMode == kSysWinModeRubberLine || MouseMode == kSysWinModeConnDraw) {
    text = SysWinText(TSysWinText::kHintConnDrawing);
  } else {
    text = SelectionStatusText(*System);
    if (text.isEmpty() && Editable && !EngineHost()->CalcMode())
      text = SysWinText(TSysWinText::kHintConnStart);
  }
  StatusLabel->setText(text);
  StatusLabel->setToolTip(text);
}

// Gives the whole line, even where the window shows it cut.
QString TSysWinForm::StatusText() const { return StatusLabel->text(); }

// Flips the flag in the subsystem itself and lets the refresh carry it to buttons and menus.
// dropBackBitmap marks the view's back bitmap as no longer valid, needed when the flag changes
// what is drawn; full asks for a redraw.
void TSysWinForm::ToggleViewFlag(uint32_t flag, bool dropBackBitmap, bool full) {
  if (!System) return;
  ToggleFlagBits(System->EditorFlags, flag);
  if (dropBackBitmap) View().BackBitmapValid = false;
  UpdateOrInvalidate(full);
}

void TSysWinForm::M_BlockNames1Click() { ToggleViewFlag(efBlockNames, true, true); }
void TSysWinForm::M_VarNames1Click() { ToggleViewFlag(efVarNames, true, true); }
void TSysWinForm::M_Grid2Click() { ToggleViewFlag(efGrid, true, true); }
// Snapping changes nothing that is drawn, so the back bitmap is kept and only the controls are
// refreshed.
void TSysWinForm::M_SnapGrid1Click() { ToggleViewFlag(efSnap, false, false); }
void TSysWinForm::M_HiddenObjectsClick() {
  ObjectsChanged();
  ToggleViewFlag(efShowHiddenObjects, true, true);
}
void TSysWinForm::M_ShowPrintZoneClick() {
  if (!System) return;
  // The watch is built before the toggle and lives until the method ends, so its lifetime spans
  // both the change and the refresh. Moving it below the toggle would start it on the changed
  // state.
  TPrintStateWatch watch(System);
  ToggleShowPrintZone(System);
  View().BackBitmapValid = false;
  UpdateOrInvalidate(true);
}

void TSysWinForm::SetPrintZoneCommand() {
  // This only puts the window into the waiting mode; no zone is set by the command itself.
  if (System) SetMouseMode(kSysWinModePrintZoneWait, true);
}

void TSysWinForm::M_WinStatusBar1Click() { ToggleViewFlag(efStatusBar, false, true); }

// The switch comes first, because UpdateControls refills the layer box from the configuration that
// is then current. The selection is reset and the back bitmap dropped before that refresh, and the
// layer window and other listeners are told after it.
void TSysWinForm::CB_ConfigChange(int32_t index) {
  if (System && index >= 0 && index < int32_t(System->LayerConfigs.size())) {
    System->SwitchLayerConfig(index);
    ResetSelectionState();
    View().BackBitmapValid = false;
    ObjectsChanged();
    UpdateControls(true);
    SchemeWindowHost().RefreshLayerWindow();
    System->NotifyLayerConfigChange(true);
    System->PropagateLayerConfig(false, nullptr, nullptr);
  }
  // Takes the keyboard focus from the box back to the form, even when the index was out of range
  // and nothing changed.
  setFocus();
}

void TSysWinForm::CB_LayerChange(int32_t index) {
  TConfig* config = System ? System->CurrentLayerConfig() : nullptr;
  if (config) {
    TLayer* found = nullptr;
    int32_t count = 0;
    // Counts through the layers that FillLayerBoxes put in the box until the count meets the
    // index. With index 1 and the second layer not editable, the third layer is found.
    for (size_t i = 0; i < config->Order.size() && i < config->Marks.size(); ++i) {
      if (config->Marks[i] != lmEditable) continue;
      TLayer* layer = System->FindLayerById(config->Order[i]);
      if (!layer) continue;
      if (count++ == index) found = layer;
    }
    // If the list no longer has a layer at that position, the name shown in the box is tried
    // instead. If that fails too, the current layer stays as it was.
    if (!found) found = System->FindLayerByName(CB_Layer->currentText().toStdString());
    if (found) config->CurrentLayer = found->Id;
    // A new current layer does not change the picture, so only the controls are refreshed.
    UpdateControls(false);
    SchemeWindowHost().RefreshLayerWindow();
  }
  setFocus();
}

// Puts the layer box back on the configuration's current layer, but only while nothing is
// selected; with any block or connection selected the box is left alone.
void TSysWinForm::SelectCurrentLayer() {
  TConfig* config = System ? System->CurrentLayerConfig() : nullptr;
  if (!config) return;
  int32_t blocks = 0, conns = 0;
  System->CountSelected(&blocks, &conns, nullptr, nullptr, nullptr);
  if (blocks + conns != 0) return;
  TLayer* layer = System->FindLayerById(config->CurrentLayer);
  if (!layer) return;
  // The search goes by name, so with two layers of the same name the first in the box is shown. A
  // layer that is not editable is not in the box, and the choice then stays unchanged. Setting the
  // index does not emit activated, so CB_LayerChange does not run.
  const int32_t index = CB_Layer->findText(QString::fromUtf8(layer->Name.Utf8Chars()));
  if (index >= 0) CB_Layer->setCurrentIndex(index);
}
