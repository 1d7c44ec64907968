#include "foundation/ui/form_helpers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMargins>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "foundation/comma_text.h"
#include "foundation/help_topics.h"
#include "foundation/key_state.h"
#include "foundation/monitor_placement.h"
#include "foundation/shell_services.h"
#include "foundation/utf_codec.h"
#include "platform/virtual_keys.h"

namespace {

constexpr int32_t kVkF1 = 0x70;
constexpr int32_t kVkLeft = 0x25;
constexpr int32_t kVkUp = 0x26;
constexpr int32_t kVkRight = 0x27;
constexpr int32_t kVkDown = 0x28;
constexpr int32_t kFormMoveStep = 10;
constexpr int32_t kHelpOpenFlags = 2;

int32_t ShiftStateOrNow(int32_t shiftState) {
  return shiftState == kShiftStateNow ? GetShiftButtonState() : shiftState;
}

// The mask of a key event: its modifiers and the mouse buttons held now.
int32_t KeyEventMask(const QKeyEvent* event) {
  return QtStateToMask(event->modifiers(), QGuiApplication::mouseButtons());
}

bool IsPlainHelpKey(int32_t key, int32_t shiftState) {
  return HelpTopicAvailable && key == kVkF1 &&
         (shiftState & (kMaskShift | kMaskAlt | kMaskCtrl)) == 0;
}

}  // namespace

bool FormKeyHelpAndMove(QWidget* form, const char* helpTopic, int32_t key, bool& handled,
                        int32_t shiftState) {
  const int32_t shift = ShiftStateOrNow(shiftState);
  if (IsPlainHelpKey(key, shift)) {
    OpenHelpTopic(HelpTopicFile.GetUnicode(), helpTopic ? helpTopic : "", kHelpOpenFlags);
    handled = true;
    return true;
  }
  return MoveFormByAltArrows(form, shift, key, handled);
}

bool FormKeyHelpButton(QWidget* form, QAbstractButton* helpButton, int32_t key, bool& handled,
                       int32_t shiftState) {
  const int32_t shift = ShiftStateOrNow(shiftState);
  if (IsPlainHelpKey(key, shift)) {
    if (helpButton) helpButton->click();
    handled = true;
    return true;
  }
  return MoveFormByAltArrows(form, shift, key, handled);
}

bool FormKeyHelpButton(QWidget* form, QAbstractButton* helpButton, QKeyEvent* event) {
  bool handled = false;
  const int32_t key = QtKeyToVirtualKey(static_cast<Qt::Key>(event->key()));
  if (key != 0)
    FormKeyHelpButton(form, helpButton && helpButton->isVisibleTo(form) ? helpButton : nullptr, key,
                      handled, KeyEventMask(event));
  if (handled) event->accept();
  return handled;
}

bool MoveFormByAltArrows(QWidget* form, const QKeyEvent* event) {
  bool handled = false;
  MoveFormByAltArrows(form, KeyEventMask(event), QtKeyToVirtualKey(static_cast<Qt::Key>(event->key())), handled);
  return handled;
}

bool KeyPressTakenByShortCut(QKeyEvent* event, const TFormShortCutHandler& shortCut) {
  bool handled = false;
  const int32_t key = QtKeyToVirtualKey(static_cast<Qt::Key>(event->key()));
  if (key != 0) shortCut(key, KeyEventMask(event), handled);
  if (handled) event->accept();
  return handled;
}

bool MoveFormByAltArrows(QWidget* form, int32_t shiftState, int32_t key, bool& handled) {
  if (!form || shiftState != kMaskAlt) return false;
  QPoint delta;
  switch (key) {
    case kVkLeft: delta = QPoint(-kFormMoveStep, 0); break;
    case kVkUp: delta = QPoint(0, -kFormMoveStep); break;
    case kVkRight: delta = QPoint(kFormMoveStep, 0); break;
    case kVkDown: delta = QPoint(0, kFormMoveStep); break;
    default: return false;
  }
  form->move(form->pos() + delta);
  handled = true;
  return true;
}

namespace {

// Hands the keys going down anywhere in the form to its shortcut handler
// first. It watches the whole application, so that a control's own event
// filter or key handler, a menu shortcut and controls made later all come
// after it. A key is announced (shortcut override) before it is pressed, and
// both travel from the focused control up to the form: the handler sees the
// first of them at its first stop in the form, once; a press announced and
// taken goes no further either.
class TFormShortCutFilter : public QObject {
 public:
  TFormShortCutFilter(QWidget* form, TFormShortCutHandler shortCut)
      : QObject(form), form_(form), shortCut_(std::move(shortCut)) {
    qApp->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if ((type != QEvent::ShortcutOverride && type != QEvent::KeyPress) || !watched->isWidgetType())
      return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (widget->window() != form_) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // The same event on its way up from the control the handler saw it at.
    if (last_ && last_->SameEvent(*key) && last_->Receiver &&
        widget == last_->Receiver->parentWidget()) {
      last_->Receiver = widget;
      return false;
    }
    last_ = TSeen{key, type, key->key(), key->modifiers(), key->timestamp(), widget};
    if (type == QEvent::KeyPress && announced_ && announced_->Matches(*key)) {
      const bool taken = announced_->Taken;
      announced_.reset();
      if (taken) key->accept();
      return taken;
    }
    announced_.reset();
    bool handled = false;
    const int32_t code = QtKeyToVirtualKey(static_cast<Qt::Key>(key->key()),
                                           key->modifiers().testFlag(Qt::KeypadModifier));
    if (code != 0)
      shortCut_(code, QtStateToMask(key->modifiers(), QGuiApplication::mouseButtons()), handled);
    if (type == QEvent::ShortcutOverride)
      announced_ = TAnnounced{key->key(), key->modifiers(), key->timestamp(), handled};
    if (handled) key->accept();
    return handled;
  }

 private:
  // A key announced to the handler; its press follows with the same key,
  // modifiers and time.
  struct TAnnounced {
    int Key;
    Qt::KeyboardModifiers Modifiers;
    quint64 Time;
    bool Taken;
    bool Matches(const QKeyEvent& press) const {
      return press.key() == Key && press.modifiers() == Modifiers && press.timestamp() == Time;
    }
  };

  // The key event the handler saw last, and where it is now.
  struct TSeen {
    const QKeyEvent* Event;
    QEvent::Type Type;
    int Key;
    Qt::KeyboardModifiers Modifiers;
    quint64 Time;
    QPointer<QWidget> Receiver;
    bool SameEvent(const QKeyEvent& event) const {
      return &event == Event && event.type() == Type && event.key() == Key &&
             event.modifiers() == Modifiers && event.timestamp() == Time;
    }
  };

  QWidget* form_;
  TFormShortCutHandler shortCut_;
  std::optional<TSeen> last_;
  std::optional<TAnnounced> announced_;
};

}  // namespace

void HandleShortCutsBeforeControls(QWidget* form, TFormShortCutHandler shortCut) {
  if (!form || !shortCut || !qApp) return;
  new TFormShortCutFilter(form, std::move(shortCut));
}

void MoveFormByAltArrowsFromAnyControl(QWidget* form) {
  HandleShortCutsBeforeControls(form, [form](int32_t key, int32_t shift, bool& handled) {
    MoveFormByAltArrows(form, shift, key, handled);
  });
}

namespace {

class TLeaveWatcher : public QObject {
 public:
  TLeaveWatcher(QWidget* control, std::function<void()> onExit)
      : QObject(control), onExit_(std::move(onExit)) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::FocusOut) {
      // The focus has gone on to the control that takes it by the time the
      // control left hears of it: a leaving is a move to another control
      // of the same window, by a key, a click or a control handing the
      // focus on; not the window losing the activation or a pop-up.
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      auto* control = static_cast<QWidget*>(watched);
      const QWidget* next = QApplication::focusWidget();
      if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && next &&
          next != control && next->window() == control->window())
        onExit_();
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> onExit_;
};

}  // namespace

void CallWhenLeft(QWidget* control, std::function<void()> onExit) {
  if (!control) return;
  control->installEventFilter(new TLeaveWatcher(control, std::move(onExit)));
}

void TrySetFocus(QWidget* control) {
  if (control && control->isVisible() && control->isEnabled() &&
      control->focusPolicy() != Qt::NoFocus)
    control->setFocus(Qt::OtherFocusReason);
}

void FocusButtonFallback(QObject* control, QWidget* button) {
  auto* widget = qobject_cast<QWidget*>(control);
  if (!widget || widget->focusPolicy() == Qt::NoFocus || widget->hasFocus()) TrySetFocus(button);
}

std::string CheckListToText(QListWidget* list, bool comma) {
  std::vector<std::string> checked;
  if (list) {
    for (int i = 0; i < list->count(); ++i) {
      const QListWidgetItem* item = list->item(i);
      if (item->checkState() == Qt::Checked) checked.push_back(UStrToUtf8(item->text()));
    }
  }
  return comma ? StringsToCommaText(checked) : StringsToLineText(checked);
}

void TextToCheckList(QListWidget* list, const std::string& text, bool comma) {
  if (!list) return;
  for (int i = 0; i < list->count(); ++i) list->item(i)->setCheckState(Qt::Unchecked);
  const std::vector<std::string> entries =
      comma ? CommaTextToStrings(text) : LineTextToStrings(text);
  for (const std::string& entry : entries) {
    const QString name = Utf8ToUStr(entry);
    for (int i = 0; i < list->count(); ++i) {
      if (list->item(i)->text().compare(name, Qt::CaseInsensitive) == 0) {
        list->item(i)->setCheckState(Qt::Checked);
        break;
      }
    }
  }
}

bool ToggleCheckListItemAt(QObject* sender, Qt::MouseButton button, int32_t shiftState, int32_t x,
                           int32_t y) {
  (void)shiftState;
  auto* list = qobject_cast<QListWidget*>(sender);
  if (button != Qt::LeftButton || !list) return false;
  QListWidgetItem* item = list->itemAt(QPoint(x, y));
  if (!item) return false;
  // Left of this the click hits the check box, which the list toggles itself.
  if (x < list->visualItemRect(item).height() + 3) return false;
  item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
  return true;
}

namespace {

// The frame the window manager has put around the window, as the window
// system tells it now. A widget's own frame (frameGeometry) is the one known
// at its last move or resize: a window placed before it was mapped, and
// framed by the manager where it stood, keeps showing no frame (or a wrong
// one) until it moves again.
QMargins GeometryFrameMargins(const QWidget* window) {
  if (const QWindow* handle = window->windowHandle()) return handle->frameMargins();
  const QRect frame = window->frameGeometry(), client = window->geometry();
  return QMargins(client.left() - frame.left(), client.top() - frame.top(),
                  frame.right() - client.right(), frame.bottom() - client.bottom());
}

// The window's frame around its client area. Before a window is first
// mapped its frame is not known yet: the frame of its owner, or of another
// window of the program on the screen, stands in for it.
QMargins FrameMargins(QWidget* window) {
  const QMargins own = GeometryFrameMargins(window);
  if (!own.isNull()) return own;
  // A window already on the screen without a frame has none.
  if (window->windowHandle() && window->windowHandle()->isExposed()) return own;
  std::vector<QWidget*> others;
  if (QWidget* owner = window->parentWidget()) others.push_back(owner->window());
  if (QWidget* active = QApplication::activeWindow()) others.push_back(active);
  for (QWidget* top : QApplication::topLevelWidgets()) others.push_back(top);
  for (QWidget* other : others) {
    if (other == window || !other->isVisible()) continue;
    const QMargins margins = GeometryFrameMargins(other);
    if (!margins.isNull()) return margins;
  }
  return own;
}

}  // namespace

void PlaceWindowOnScreen(QWidget* window) {
  if (!window) return;
  const QMargins border = FrameMargins(window);
  const QRect frame = window->geometry().marginsAdded(border);
  QScreen* screen = window->screen();
  if (QScreen* at = QGuiApplication::screenAt(frame.center())) screen = at;
  if (screen) {
    // The frame (title bar and borders) stays inside the area too.
    const QRect area = screen->availableGeometry();
    const int maxWidth = std::max(1, area.width() - border.left() - border.right());
    const int maxHeight = std::max(1, area.height() - border.top() - border.bottom());
    if (window->width() > maxWidth || window->height() > maxHeight) {
      const QSize least = window->minimumSize();
      window->setMinimumSize(std::min(least.width(), maxWidth), std::min(least.height(), maxHeight));
      window->resize(std::min(window->width(), maxWidth), std::min(window->height(), maxHeight));
    }
  }
  const QRect placed = window->geometry().marginsAdded(border);
  int32_t left = placed.left(), top = placed.top();
  PlaceRectOnScreen(left, top, placed.width(), placed.height(), placed.center().x(),
                    placed.center().y());
  if (left == placed.left() && top == placed.top()) return;
  // The client area goes inside the frame's new place (a move would place
  // the frame by the widget's own idea of it, which may be out of date).
  const QPoint client(left + border.left(), top + border.top());
  window->setGeometry(QRect(client, window->size()));
}

namespace {

const char* const kCentreOnScreen = "zpxCentreOnScreen";
const char* const kPlacedOnce = "zpxPlacedOnce";

bool UsableOwner(const QWidget* owner, const QWidget* dialog) {
  return owner && owner != dialog && owner->isVisible() && !owner->isMinimized();
}

// The frame of a shown window: its own, else the one FrameMargins gives.
QRect OwnerFrame(QWidget* owner) {
  return owner->geometry().marginsAdded(FrameMargins(owner));
}

// Where a dialog shown for the first time belongs: centred over its owner
// (or on the screen), frames included. Null when there is nothing to centre on.
std::optional<QRect> CentredPlace(QWidget* dialog) {
  QWidget* owner = DialogOwner(dialog);
  const QRect ownerFrame = owner ? OwnerFrame(owner) : QRect();
  QRect target = ownerFrame;
  if (!owner || dialog->property(kCentreOnScreen).toBool()) {
    QScreen* screen = owner ? QGuiApplication::screenAt(ownerFrame.center()) : nullptr;
    if (!screen) screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    target = screen ? screen->availableGeometry() : QRect();
  }
  if (target.isEmpty()) return std::nullopt;
  const QMargins border = FrameMargins(dialog);
  const QSize frame = dialog->size().grownBy(border);
  const QPoint corner(target.left() + (target.width() - frame.width()) / 2,
                      target.top() + (target.height() - frame.height()) / 2);
  return QRect(corner + QPoint(border.left(), border.top()), dialog->size());
}

// How often, and how many times, a dialog centred at its show looks again
// whether the window manager's frames (its own and its owner's) have come
// and moved its place.
constexpr int kSettleInterval = 50;
constexpr int kSettleLooks = 100;
// Looks left once the frame is known: the owner's may come a little later.
constexpr int kFramedLooks = 20;

class TPlaceOnScreenFilter : public QObject {
 public:
  explicit TPlaceOnScreenFilter(QWidget* parent) : QObject(parent) {
    settle_.setInterval(kSettleInterval);
    connect(&settle_, &QTimer::timeout, this, &TPlaceOnScreenFilter::Settle);
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && watched == parent()) {
      auto* dialog = static_cast<QWidget*>(watched);
      const bool first = !dialog->property(kPlacedOnce).toBool() &&
                         !dialog->testAttribute(Qt::WA_Moved);
      PlaceDialogOnScreen(dialog);
      // Before the dialog is mapped its frame, and at times its owner's, is
      // only guessed; the place is mended once the frames are known.
      if (first) {
        placed_ = dialog->geometry();
        framed_ = false;
        looks_ = kSettleLooks;
        settle_.start();
      }
    } else if (event->type() == QEvent::Hide && watched == parent()) {
      settle_.stop();
    }
    return false;
  }

 private:
  void Settle() {
    auto* dialog = static_cast<QWidget*>(parent());
    // Moved or resized since it was framed (by the user or the program):
    // that is its place now.
    if (--looks_ < 0 || !dialog->isVisible() || (framed_ && dialog->geometry() != placed_)) {
      settle_.stop();
      return;
    }
    // Until the window manager has framed it, a move is the manager's.
    framed_ = !GeometryFrameMargins(dialog).isNull();
    if (framed_) {
      looks_ = std::min(looks_, kFramedLooks);
      if (const std::optional<QRect> place = CentredPlace(dialog);
          place && *place != dialog->geometry()) {
        dialog->setGeometry(*place);
        PlaceWindowOnScreen(dialog);
      }
    }
    placed_ = dialog->geometry();
  }

  QTimer settle_;
  QRect placed_;
  bool framed_ = false;
  int looks_ = 0;
};

}  // namespace

QWidget* ProgramMainForm() {
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->objectName() == QLatin1String("MainForm")) return top;
  return nullptr;
}

QWidget* DialogOwner(QWidget* dialog) {
  if (!dialog) return nullptr;
  if (QWidget* parent = dialog->parentWidget()) {
    QWidget* owner = parent->window();
    if (UsableOwner(owner, dialog)) return owner;
  }
  QWidget* active = QApplication::activeWindow();
  if (UsableOwner(active, dialog)) return active;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->objectName() == QLatin1String("MainForm") && UsableOwner(top, dialog)) return top;
  return nullptr;
}

void PlaceDialogOnScreen(QWidget* dialog) {
  if (!dialog) return;
  // A dialog that chose its place (moved before it is first shown), or one
  // shown again, stays where it is; only kept on the screen.
  const bool own = dialog->testAttribute(Qt::WA_Moved) || dialog->property(kPlacedOnce).toBool();
  dialog->setProperty(kPlacedOnce, true);
  if (!own)
    if (const std::optional<QRect> place = CentredPlace(dialog)) dialog->move(place->topLeft());
  PlaceWindowOnScreen(dialog);
}

void CentreOnScreenWhenShown(QWidget* dialog) {
  if (dialog) dialog->setProperty(kCentreOnScreen, true);
}

void PlaceOnScreenWhenShown(QWidget* window) {
  static const char* const kHooked = "zpxPlacedOnScreen";
  if (!window || window->property(kHooked).toBool()) return;
  window->setProperty(kHooked, true);
  window->installEventFilter(new TPlaceOnScreenFilter(window));
}
