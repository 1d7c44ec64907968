/*
 * Handles F1 and Alt with an arrow key for one window through an event filter on the whole
 * application. The filter narrows the events to key presses inside its window, translates the Qt
 * key to a virtual-key code and offers it first to the Help button, then to the window move. Both
 * handlers set the key to 0 when they use it, and the filter then swallows the event.
 */
#include "window_keys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

#include "service_table.h"

namespace wv3 {

namespace {
constexpr int32_t kVkF1 = 112, kVkLeft = 37, kVkUp = 38, kVkRight = 39, kVkDown = 40;

// 0 stands for a key that is of no interest here, which the filter passes on.
int32_t VirtualKeyOfQtKey(int key) {
  switch (key) {
    case Qt::Key_F1: return kVkF1;
    case Qt::Key_Left: return kVkLeft;
    case Qt::Key_Up: return kVkUp;
    case Qt::Key_Right: return kVkRight;
    case Qt::Key_Down: return kVkDown;
    default: return 0;
  }
}

class TWindowKeysFilter : public QObject {
 public:
  TWindowKeysFilter(QWidget* form, QAbstractButton* help) : QObject(form), Form(form), Help(help) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    auto* target = qobject_cast<QWidget*>(watched);
    // An application filter also sees events of other windows and of objects that are not widgets;
    // Form turns null once the window is destroyed.
    if (!target || !Form || target->window() != Form) return false;
    auto* keyEvent = static_cast<QKeyEvent*>(event);
    int32_t key = VirtualKeyOfQtKey(keyEvent->key());
    if (!key) return false;
    const uint16_t modifiers = ModifierState();
    if (!HelpKeyClicksButton(&key, modifiers, Help) && !MoveFormByArrowKeys(Form, &key, modifiers))
      return false;
    event->accept();
    return true;
  }

 private:
  QPointer<QWidget> Form;
  QPointer<QAbstractButton> Help;
};
}  // namespace

uint16_t ModifierState() {
  // Asks for the keys held at this moment, not those recorded in the event.
  const Qt::KeyboardModifiers keys = QGuiApplication::queryKeyboardModifiers();
  const Qt::MouseButtons buttons = QGuiApplication::mouseButtons();
  uint16_t state = 0;
  if (keys & Qt::ShiftModifier) state |= ModShift;
  if (keys & Qt::AltModifier) state |= ModAlt;
  if (keys & Qt::ControlModifier) state |= ModCtrl;
  if (buttons & Qt::LeftButton) state |= ModLeftButton;
  if (buttons & Qt::RightButton) state |= ModRightButton;
  if (buttons & Qt::MiddleButton) state |= ModMiddleButton;
  return state;
}

// The mask keeps the six defined bits: Alt alone is 2 and passes, Alt with Shift is 3 and fails.
bool AltOnlyHeld(uint16_t modifiers) { return (modifiers & 0x3F) == ModAlt; }

bool HelpKeyClicksButton(int32_t* key, uint16_t modifiers, QAbstractButton* help) {
  if (!key || *key != kVkF1 || (modifiers & (ModShift | ModAlt | ModCtrl)) || !help) return false;
  // The service is asked only for a button that is not hidden within its window.
  if (!help->isVisibleTo(help->window()) || !Svc.zpxGetSystemInt(12)) return false;
  help->click();
  *key = 0;
  return true;
}

bool MoveFormByArrowKeys(QWidget* form, int32_t* key, uint16_t modifiers) {
  if (!key || !form || !AltOnlyHeld(modifiers)) return false;
  int dx = 0, dy = 0;
  switch (*key) {
    case kVkLeft: dx = -10; break;
    case kVkUp: dy = -10; break;
    case kVkRight: dx = 10; break;
    case kVkDown: dy = 10; break;
    default: return false;
  }
  form->move(form->pos() + QPoint(dx, dy));
  *key = 0;
  return true;
}

// The filter is a child of the form, so it is deleted with it and the application stops calling
// it.
void InstallWindowKeys(QWidget* form, QAbstractButton* help) {
  // The window sees a key before the control that has the focus.
  if (form && qApp) qApp->installEventFilter(new TWindowKeysFilter(form, help));
}

}  // namespace wv3
