// The scheme window's messages, keys and hints: the private messages block
// panels post, activation and minimising, the keys that reach the form
// before its focused control (keys for the models in the calculation mode,
// help, and the window's own menu while the main window is hidden), hints
// over blocks and connections, the registry of menu entries the connection
// menus make, the packing of the tool bars and a few small commands.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>

#include <algorithm>

#include "connections/conn_hint_info.h"
#include "connections/plain_connection.h"
#include "editor/print_zone_editing.h"
#include "editor/scheme_window_host.h"
#include "editor/sys_win_shell_host.h"
#include "editor/sys_win_texts.h"
#include "editor/undo_store_host.h"
#include "editor/ui/control_bar.h"
#include "editor/ui/sys_win_form.h"
#include "editor/ui/sys_win_input.h"
#include "execution/block_mode_calls.h"
#include "execution/engine_host.h"
#include "foundation/key_state.h"
#include "foundation/ui/menu_shortcuts.h"
#include "foundation/ui/window_activation.h"
#include "model_api/zpx_call_modes.h"
#include "model_api/zpx_event_records.h"
#include "platform/virtual_keys.h"
#include "platform/window_messages.h"
#include "scheme/block.h"
#include "scheme/connection.h"
#include "scheme/macro_block.h"
#include "scheme/scheme_lock_hook.h"

namespace {

// Scheme lock sites of the key and hint calls to models.
constexpr int32_t kSiteKeyDownBlocks = 18;
constexpr int32_t kSiteKeyDownSystem = 19;
constexpr int32_t kSiteKeyUpBlocks = 20;
constexpr int32_t kSiteKeyUpSystem = 21;
constexpr int32_t kSiteHint = 79;

// The tool bars' packing leaves this much of the panel's width free.
constexpr int32_t kPackSlack = 5;

ZPX_KEYDATA SysWinKeyData(int32_t virtualKey, bool autoRepeat, int32_t count, int32_t shift,
                          int32_t keyEvent) {
  ZPX_KEYDATA data{};
  data.KeyCode = virtualKey;
  data.Repeat = autoRepeat ? 1 : 0;
  data.RepeatCount = count & 0xFFFF;
  data.Shift = shift;
  data.KeyEvent = keyEvent;
  data.Handled = 0;
  data.Viewport = -1;
  return data;
}

// Offers the key to the blocks that react to the keyboard, in child order,
// until one takes it; then, when none did and the subsystem asks for keys,
// to the subsystem's own model.
bool OfferKeyToModels(TMacroBlock* system, ZPX_KEYDATA& data, int32_t blockMode,
                      int32_t systemMode, int32_t blockSite, int32_t systemSite) {
  {
    TSchemeLockWhileRunning lock(blockSite);
    for (TBlock* child = system->FirstChild; child; child = child->Next)
      if ((child->ModelFlags & bmKey) && BlockCallModelMode(child, blockMode, data)) return true;
  }
  if (!(system->EditorFlags & efModelKeys)) return false;
  TSchemeLockWhileRunning lock(systemSite);
  return BlockCallModelMode(system, systemMode, data);
}

int32_t SysWinVirtualKey(const QKeyEvent* event) {
  return QtKeyToVirtualKey(static_cast<Qt::Key>(event->key()),
                           (event->modifiers() & Qt::KeypadModifier) != 0);
}

// Keys, hints and the closing requests of block panels reach the window
// through this filter on its scroll box and drawing surface.
class TSysWinMessageEvents : public QObject {
 public:
  explicit TSysWinMessageEvents(TSysWinForm* form) : QObject(form), form_(form) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::KeyPress: {
        // Keys the drawing surface leaves go on to the scroll box: they are
        // looked at there once. Keys that a control of the tool bars (or no
        // control) left reach the window itself: the window's and the main
        // menu's keys work whatever has the focus, a text box keeping the
        // keys it edits with.
        QWidget* focus = QApplication::focusWidget();
        const bool onScheme = focus && (focus == form_->Widgets().ScrollBox1 ||
                                        form_->Widgets().ScrollBox1->isAncestorOf(focus));
        const bool looked =
            watched == form_->Widgets().ScrollBox1 || (watched == form_ && !onScheme);
        if (looked && form_->FormShortCut(static_cast<QKeyEvent*>(event))) {
          event->accept();
          return true;
        }
        return false;
      }
      case QEvent::ToolTip:
        if (watched == form_->Widgets().PaintBox1) {
          ShowHint(static_cast<QHelpEvent*>(event));
          return true;
        }
        return false;
      default:
        return false;
    }
  }

 private:
  void ShowHint(QHelpEvent* event) {
    QString text;
    bool found = false;
    QRect cursorRect;
    form_->GetHintAt(text, found, cursorRect, event->pos());
    if (found && !text.isEmpty()) {
      QToolTip::showText(event->globalPos(), text, form_->Widgets().PaintBox1, cursorRect);
    } else {
      QToolTip::hideText();
    }
  }

  TSysWinForm* form_;
};

}  // namespace

// ------------------------------------------------------------ messages

void TSysWinForm::InstallMessageHandling() {
  auto* events = new TSysWinMessageEvents(this);
  installEventFilter(events);
  ScrollBox1->installEventFilter(events);
  PaintBox1->installEventFilter(events);
}

bool TSysWinForm::DispatchWindowMessage(QEvent* event) {
  switch (UserMessageNumber(event)) {
    case kSysWinMsgFreeHiddenFrames:
      helperFrames_.FreeHiddenPanelFramesOnRequest();
      return true;
    case kSysWinMsgPopupMenu:
      if (PopupMenu1) {
        PopupMenu1Popup();
        PopupMenu1->popup(QCursor::pos());
      }
      return true;
    default:
      break;
  }
  if (event->type() == QEvent::WindowActivate) SysWinShellHost().SubWindowActivated(this);
  if (event->type() == QEvent::WindowStateChange && isMinimized() && System && !System->Parent &&
      SchemeWindowHost().MainWindowHidden())
    SysWinShellHost().MinimizeApplicationFromRoot();
  return false;
}

// ------------------------------------------------------------ keys

bool TSysWinForm::FormShortCut(QKeyEvent* event) {
  if (FilterPanel && FilterPanel->isVisible()) {
    if (FilterPanel->isAncestorOf(QApplication::focusWidget())) return false;
  }
  const int32_t shift = QtStateToMask(event->modifiers(), QApplication::mouseButtons());
  bool handled = false;
  if (EngineHost()->CalcMode() && System) {
    ZPX_KEYDATA data =
        SysWinKeyData(SysWinVirtualKey(event), event->isAutoRepeat(), event->count(), shift,
                      ZPX_BFM_KEYDOWN);
    handled = OfferKeyToModels(System, data, ZPX_BFM_KEYDOWN, ZPX_BFM_WINDOWKEYDOWN,
                               kSiteKeyDownBlocks, kSiteKeyDownSystem);
  }
  const Qt::KeyboardModifiers held =
      event->modifiers() & (Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier);
  if (!handled && event->key() == Qt::Key_F1 && held == Qt::NoModifier) {
    std::string topic = "m_SysWinForm";
    if (System) {
      int32_t blocks = 0, conns = 0, buses = 0;
      System->CountSelected(&blocks, &conns, &buses, nullptr, nullptr);
      if (blocks == 0 && conns > 0 && buses == conns) topic = "m_BusGeneral";
      if (blocks == 0 && conns > 0 && buses == 0) topic = "m_ConnGeneral";
      if (blocks == 1 && conns == 0 && BlockCallHelp(System->NextSelectedBlock(nullptr)))
        return true;
    }
    if (SysWinShellHost().HelpFileExists()) {
      SysWinShellHost().OpenHelpTopic(topic);
      handled = true;
    }
  }
  if (handled) return true;
  const Qt::Key key = static_cast<Qt::Key>(event->key());
  const TShortCut shortCut = KeyCombinationToShortCut(QKeyCombination(held, key));
  // A key of the numeric keypad is its own key first (Ctrl with the
  // keypad's multiply switches connections), then the one of the main
  // keyboard it shares a code with.
  const TShortCut keypadShortCut =
      (event->modifiers() & Qt::KeypadModifier)
          ? KeyCombinationToShortCut(QKeyCombination(held | Qt::KeypadModifier, key))
          : 0;
  // The window's own menu first (delete, cut, copy, paste: paste follows
  // the clipboard as when the menu opens), then the main window's, whose
  // keys work wherever the user works. With the main window hidden its
  // keys were offered before any window saw them.
  if (M_Paste1 && !M_Paste1->shortcut().isEmpty() &&
      KeyCombinationToShortCut(M_Paste1->shortcut()[0]) == shortCut)
    M_Paste1->setEnabled(CanPaste());
  if (keypadShortCut != shortCut && ClickMenuShortCut(menuBar(), keypadShortCut)) return true;
  if (ClickMenuShortCut(menuBar(), shortCut)) return true;
  return !SchemeWindowHost().MainWindowHidden() && SysWinShellHost().ClickMainMenuShortCut(shortCut);
}

void TSysWinForm::CalcKeyUp(int key, Qt::KeyboardModifiers modifiers) {
  if (!System) return;
  for (QWidget* box : {static_cast<QWidget*>(CB_Zoom), static_cast<QWidget*>(CB_Layer),
                       static_cast<QWidget*>(CB_Config)})
    if (box && box->hasFocus()) return;
  if (FilterPanel && FilterPanel->isAncestorOf(QApplication::focusWidget())) return;
  const int32_t virtualKey = QtKeyToVirtualKey(static_cast<Qt::Key>(key),
                                               (modifiers & Qt::KeypadModifier) != 0);
  ZPX_KEYDATA data = SysWinKeyData(virtualKey, false, 0,
                                   QtStateToMask(modifiers, QApplication::mouseButtons()),
                                   ZPX_BFM_KEYUP);
  OfferKeyToModels(System, data, ZPX_BFM_KEYUP, ZPX_BFM_WINDOWKEYUP, kSiteKeyUpBlocks,
                   kSiteKeyUpSystem);
}

// ------------------------------------------------------------ hints

void TSysWinForm::GetHintAt(QString& text, bool& found, QRect& cursorRect, const QPoint& at) {
  found = false;
  if (!System) return;
  // A 1 by 1 rectangle: any move of the mouse asks again.
  cursorRect = QRect(at, QSize(1, 1));
  const int32_t x = at.x() + view_.ScrollX, y = at.y() + view_.ScrollY;
  const bool calcMode = EngineHost()->CalcMode();
  if (!calcMode && !SysWinShellHost().BlockModelHintsInEditMode()) return;
  if ((System->EditorFlags & efShowPrintZone) && PrintZoneHandleAt(System, x, y) != pzhNone) {
    text = SysWinText(TSysWinText::kHintPrintZone);
    found = true;
    return;
  }
  auto askBlock = [&](TBlock* block, const TBlockCallGeometry& geometry) {
    THintRequest request;
    request.Geometry = &geometry;
    request.X = x;
    request.Y = y;
    if (!BlockCallPopupHint(block, request)) return false;
    text = QString::fromUtf8(request.Text.c_str());
    found = true;
    return true;
  };
  auto askConnection = [&](TConnection* connection) {
    auto* plain = dynamic_cast<TPlainConnection*>(connection);
    if (!plain) return;
    std::string hint;
    int32_t shown = 0;
    TConnHintInfo info;
    info.CursorX = x;
    info.CursorY = y;
    plain->GetHint(hint, shown, info);
    if (shown) {
      text = QString::fromUtf8(hint.c_str());
      found = true;
    }
  };
  if (calcMode) {
    TSchemeLockWhileRunning lock(kSiteHint);
    const TBlockRectCache& cache = view_.RectCache;
    for (int32_t i = cache.Count() - 1; i >= 0; --i) {
      const TBlockRectItem& item = cache.Item(i);
      if (!item.Block || !item.Rect.ContainsXY(x, y)) continue;
      TBlockCallGeometry geometry;
      geometry.BlockX = item.PosX;
      geometry.BlockY = item.PosY;
      geometry.Rect = item.Rect;
      if (askBlock(item.Block, geometry)) return;
    }
    askConnection(System->HitTestConnections(x, y, true).Connection);
    return;
  }
  const TSchemeHit hit = System->HitTest(x, y, 0, 0, false, false);
  if (hit.Block) {
    TBlockCallGeometry geometry;
    geometry.Rect = hit.Block->GetDrawRect(0, 0, System->Zoom, false, false, false);
    geometry.BlockX = int32_t(hit.Block->X * System->Zoom);
    geometry.BlockY = int32_t(hit.Block->Y * System->Zoom);
    askBlock(hit.Block, geometry);
  } else if (hit.Connection) {
    askConnection(hit.Connection);
  }
}

// ------------------------------------------------------------ menu-entry registry

void TSysWinForm::AddVarMenuItem(QAction* item, const std::string& text, int32_t value) {
  if (!VarMenuItems) VarMenuItems = std::make_unique<std::vector<TVarPopupExtItem>>();
  VarMenuItems->push_back({item, text, value});
}

int32_t TSysWinForm::FindVarMenuItem(QAction* item, std::string* text) const {
  if (text) text->clear();
  if (!VarMenuItems) return -1;
  for (const TVarPopupExtItem& entry : *VarMenuItems)
    if (entry.Item == item) {
      if (text) *text = entry.Text;
      return entry.Value;
    }
  return -1;
}

void TSysWinForm::ClearVarMenuItems() { VarMenuItems.reset(); }

// ------------------------------------------------------------ tool bars

void TSysWinForm::PackToolBars() {
  const QList<QToolBar*> bars =
      ControlBar1->findChildren<QToolBar*>(QString(), Qt::FindDirectChildrenOnly);
  for (QToolBar* bar : bars) {
    if (!bar->isVisibleTo(ControlBar1) || bar->x() <= Panel1->width() - kPackSlack) continue;
    int32_t right = 0;
    for (QToolBar* other : bars)
      if (other != bar && other->isVisibleTo(ControlBar1) && other->y() == bar->y())
        right = std::max(right, other->x() + other->width());
    if (right < bar->x()) bar->move(right, bar->y());
  }
  filterPanel_.FitFilterPanelAfterPacking();
}

// ------------------------------------------------------------ small commands

void TSysWinForm::ControlBar1DblClick() {
  if (!SchemeWindowHost().MainWindowHidden()) {
    SysWinShellHost().BringMainWindowToFront();
    return;
  }
  const QPoint at = TB_MainWindow->mapToGlobal(QPoint(0, TB_MainWindow->height()));
  SysWinShellHost().PopupMainMenuCopy(at, menuBar()->actions());
}

void TSysWinForm::M_SaveAsBmpClick() { SaveSchemePictureOfWindow(true); }

void TSysWinForm::M_GroupSetClick() {
  if (RunGroupEditDialog()) {
    SetSchemeModified(8);
    UndoStoreHost().UpdateControls();
  }
  ReturnMode = kSysWinModeIdle;
  SetMouseMode(kSysWinModeTransient, true);
  UpdateControls(true);
  RestoreOrActivateWindow(this);
}

void TSysWinForm::M_SelectCritClick() {
  if (!System) return;
  if (RunSelectionCriteriaDialog()) {
    UpdateControls(true);
    RestoreOrActivateWindow(this);
  }
}
