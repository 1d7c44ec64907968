// Small commands and hooks of the scheme window: showing and hiding its
// tool bars, the mode switch of the context menu and the window's reaction
// to a mode switch, its refresh timer and the refresh it runs, the opening
// of the Edit menu, the bus start of the Edit menu, and the double click on
// the status bar.

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QStatusBar>

#include "editor/scheme_picture.h"
#include "editor/scheme_window_host.h"
#include "editor/sys_win_shell_host.h"
#include "editor/sys_win_texts.h"
#include "editor/ui/control_bar.h"
#include "editor/ui/sys_win_form.h"
#include "editor/ui/sys_win_input.h"
#include "execution/calc_timers.h"
#include "execution/engine_host.h"
#include "foundation/debug_log.h"
#include "foundation/flag_words.h"
#include "foundation/ui/custom_cursors.h"
#include "interface_texts/message_boxes.h"
#include "interface_texts/ui/bitmap_save_dialog.h"
#include "scheme/block.h"
#include "scheme/connection.h"
#include "scheme/macro_block.h"

namespace {

// The five tool-bar panels of the window.
constexpr uint32_t kAllPanelFlags = efPrintBar | efZoomBar | efLayerBar | efDisplayBar | efCalcBar;

// The refresh timer: restarted after firing (2), dispatched as a window
// refresh (48).
constexpr int32_t kRefreshTimerOptions = int32_t(ctaRestart) | int32_t(ctkRefresh);

// Debug-log lines of the refreshes are written above this level.
constexpr int32_t kRefreshLogLevel = 10;

void LogTimerRefresh(const QString& name, const char* what) {
  if (LogLevel.load() > kRefreshLogLevel)
    DebugLogWriteStr(QStringLiteral("Timer refresh %1%2").arg(name, QLatin1String(what)), true);
}

// Double clicks on the window's frame reach it through this filter: on the
// status bar, and on the tool-bar area.
class TSysWinFrameEvents : public QObject {
 public:
  explicit TSysWinFrameEvents(TSysWinForm* form) : QObject(form), form_(form) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::MouseButtonDblClick) return false;
    if (watched == form_->Widgets().StatusBar1) {
      form_->StatusBar1DblClick();
    } else {
      form_->ControlBar1DblClick();
    }
    return true;
  }

 private:
  TSysWinForm* form_;
};

}  // namespace

void TSysWinForm::LinkRunAndPanelCommands() {
  InstallMessageHandling();
  auto* frameEvents = new TSysWinFrameEvents(this);
  for (QWidget* part : {static_cast<QWidget*>(StatusBar1), static_cast<QWidget*>(ControlBar1), Panel1})
    part->installEventFilter(frameEvents);
  QMenu* sys = M_Panels ? M_Panels : M_SysSubMenu;
  sys->addSeparator();
  M_ShowAllPanels = sys->addAction(QStringLiteral("Показать все"));
  M_ShowAllPanels->setObjectName(QStringLiteral("M_ShowAllPanels"));
  connect(M_ShowAllPanels, &QAction::triggered, this, [this] { M_ShowAllPanelsClick(); });
  M_HideAllPanels = sys->addAction(QStringLiteral("Убрать все"));
  M_HideAllPanels->setObjectName(QStringLiteral("M_HideAllPanels"));
  connect(M_HideAllPanels, &QAction::triggered, this, [this] { M_HideAllPanelsClick(); });
  if (QAction* item = PopupItem("M_ModeChange"))
    connect(item, &QAction::triggered, this, [this] { M_ModeChangeClick(); });
  // The run items follow the mode item.
  QAction* modeItem = PopupItem("M_ModeChange");
  const QList<QAction*> items = PopupMenu1->actions();
  const qsizetype modeAt = items.indexOf(modeItem);
  QAction* before = modeAt >= 0 && modeAt + 1 < items.size() ? items[modeAt + 1] : nullptr;
  M_StartStop = new QAction(SysWinText(TSysWinText::kStartCalc), PopupMenu1);
  M_StartStop->setObjectName(QStringLiteral("M_StartStop"));
  connect(M_StartStop, &QAction::triggered, this, [this] { M_StartStopClick(); });
  M_Reset = new QAction(QStringLiteral("Сброс расчета"), PopupMenu1);
  M_Reset->setObjectName(QStringLiteral("M_Reset"));
  connect(M_Reset, &QAction::triggered, this, [this] { M_ResetClick(); });
  PopupMenu1->insertActions(before, {M_StartStop, M_Reset});
  connect(PopupMenu1, &QMenu::aboutToShow, this, [this] {
    TSchemeWindowHost& host = SchemeWindowHost();
    const bool running = EngineHost()->CalcIsRunning();
    M_StartStop->setText(SysWinText(running ? TSysWinText::kStopCalc : TSysWinText::kStartCalc));
    M_StartStop->setVisible(host.RunInterfaceShown() && host.EnableStart());
    M_Reset->setVisible(host.EnableStart() && !running);
  });
  // The Edit menu's model items follow a template of their own.
  modelItems_.AddModelItemsTemplate(M_EditSubMenu, "BlockPopupMenuTemplate1");
  connect(M_EditSubMenu, &QMenu::aboutToShow, this, [this] { M_EditSubMenuClick(); });
  // The window's keys reach its menu through FormShortCut, which brings
  // the paste item up to date first.
  // The context menu's twins show the same keys.
  const QKeySequence frontKey(Qt::CTRL | Qt::Key_PageUp), backKey(Qt::CTRL | Qt::Key_PageDown),
      switchKey(QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Asterisk)), alignKey(Qt::CTRL | Qt::Key_A);
  const std::pair<QAction*, QKeySequence> keys[] = {
      {M_Cut1, QKeySequence(Qt::CTRL | Qt::Key_X)},
      {M_Copy1, QKeySequence(Qt::CTRL | Qt::Key_C)},
      {M_Paste1, QKeySequence(Qt::CTRL | Qt::Key_V)},
      {M_BringToFront, frontKey},
      {PopupItem("M_BringToFront1"), frontKey},
      {M_SendToBack, backKey},
      {PopupItem("M_SendToBack1"), backKey},
      {M_DisableConn1, switchKey},
      {PopupItem("M_DisableConn"), switchKey},
      {M_Align, alignKey},
      {PopupItem("M_Align1"), alignKey},
  };
  for (const auto& [item, key] : keys) {
    if (!item) continue;
    item->setShortcut(key);
    item->setShortcutContext(Qt::WidgetShortcut);
  }
}

// ------------------------------------------------------------ panels

void TSysWinForm::TogglePanelFlag(uint32_t flag) {
  if (!System) return;
  ToggleFlagBits(System->EditorFlags, flag);
  LayoutToolBars(false, true);
  UpdateOrInvalidate(true);
  PackToolBars();
}

void TSysWinForm::M_ShowAllPanelsClick() {
  if (!System) return;
  System->EditorFlags |= kAllPanelFlags;
  LayoutToolBars(false, true);
  UpdateOrInvalidate(true);
  PackToolBars();
}

void TSysWinForm::M_HideAllPanelsClick() {
  if (!System) return;
  System->EditorFlags &= ~kAllPanelFlags;
  LayoutToolBars(false, true);
  UpdateOrInvalidate(true);
}

// ------------------------------------------------------------ modes

void TSysWinForm::M_ModeChangeClick() {
  SysWinShellHost().ClickMainMenuItem(EngineHost()->CalcMode() ? "M_EditMode" : "M_CalcMode");
}

void TSysWinForm::OnModeChanged() {
  CalcMouseState.ClearCapture();
  // In the calculation mode the context menu is the models' (it opens only
  // through the calculation-mode mouse).
  if (EngineHost()->CalcMode()) ResetSelectionState();
  bool dynamic = false;
  if (System)
    for (TBlock* b = System->FirstChild; b && !dynamic; b = b->Next) dynamic = b->HasDynamicLook();
  view_.HasDynamicLook = dynamic;
  UpdateControls(false);
}

// ------------------------------------------------------------ refresh timer

void TSysWinForm::StartRefreshTimer() {
  if (!System) return;
  if (System->RefreshDelay == 0) {
    StopRefreshTimer();
    return;
  }
  TCalcTimerSet& timers = CalcTimers();
  TCalcTimer* existing = timers.Contains(RefreshTimer) ? RefreshTimer : nullptr;
  RefreshTimer = timers.SetTimer(existing, System, uint32_t(System->RefreshDelay),
                                 kRefreshTimerOptions, true, true);
}

void TSysWinForm::StopRefreshTimer() {
  if (!RefreshTimer) return;
  TCalcTimerSet& timers = CalcTimers();
  // The subsystem's own end may have taken its timers already.
  if (timers.Contains(RefreshTimer)) timers.DeleteTimer(RefreshTimer, RefreshTimer->Owner);
  RefreshTimer = nullptr;
}

void TSysWinForm::TimerRefresh() {
  const QString name = System ? QString::fromStdString(System->GetFullName()) : QString();
  LogTimerRefresh(name, "...");
  if (isMinimized()) {
    LogTimerRefresh(name, " CANCELLED");
    return;
  }
  if (CanRefreshNow()) Refresh(true);
  LogTimerRefresh(name, " complete");
}

void TSysWinForm::CommandRefresh() {
  if (isMinimized() || !CanRefreshNow()) return;
  Repaint(TPaintBuffer(), true, nullptr);
}

// ------------------------------------------------------------ Edit menu, bus start, status bar

void TSysWinForm::M_EditSubMenuClick() {
  M_Paste1->setEnabled(CanPaste());
  int32_t blocks = 0, conns = 0;
  if (System) System->CountSelected(&blocks, &conns, nullptr, nullptr, nullptr);
  TConnection* connection = System && blocks == 0 && conns == 1 ? System->NextSelectedConn(nullptr)
                                                                 : nullptr;
  if (System && blocks == 1 && conns == 0) {
    modelItems_.BuildBlockMenuItems(M_EditSubMenu, System->NextSelectedBlock(nullptr));
  } else if (connection && connection->GetKind() != cnkBus) {
    modelItems_.BuildConnMenuItems(M_EditSubMenu, connection);
  } else {
    modelItems_.RemoveModelMenuItems(M_EditSubMenu);
  }
  SchemeWindowHost().ResetMessageBoxNesting();
}

void TSysWinForm::StatusBar1DblClick() {
  if (!System) return;
  int32_t blocks = 0, conns = 0;
  System->CountSelected(&blocks, &conns, nullptr, nullptr, nullptr);
  if (blocks + conns == 0) return;
  ScrollToRect(SelectionFrame, false, false);
}

// ------------------------------------------------------------ parts other windows build

void TSysWinForm::SaveSchemePictureOfWindow(bool offerPrintZone) {
  if (!System) return;
  bool useZone = false;
  if (offerPrintZone && SchemePictureOffersZone(System))
    useZone = MessageBoxByKey("UsePrintZoneForBMP",
                              u"В подсистеме задана зона печати. Ограничить сохраняемое "
                              u"изображение ее размерами?",
                              nullptr, 36) == 6;
  QImage picture;
  if (!MakeSchemePicture(System, SchemePictureArea(System, useZone), picture)) return;
  SaveBitmapThroughDialog(this, picture, SysWinText(TSysWinText::kSaveBmpDialog));
}
bool TSysWinForm::RunSelectionCriteriaDialog() {
  return SysWinShellHost().RunSelectionCriteriaDialog(System);
}
