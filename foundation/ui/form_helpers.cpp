#include "foundation/ui/form_helpers.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QListWidget>
#include <QWidget>

#include <vector>

#include "foundation/comma_text.h"
#include "foundation/help_topics.h"
#include "foundation/key_state.h"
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
                      handled, QtStateToMask(event->modifiers(), Qt::NoButton));
  if (handled) event->accept();
  return handled;
}

bool MoveFormByAltArrows(QWidget* form, const QKeyEvent* event) {
  bool handled = false;
  MoveFormByAltArrows(form, QtStateToMask(event->modifiers(), Qt::NoButton),
                      QtKeyToVirtualKey(static_cast<Qt::Key>(event->key())), handled);
  return handled;
}

bool KeyPressTakenByShortCut(QKeyEvent* event, const TFormShortCutHandler& shortCut) {
  bool handled = false;
  const int32_t key = QtKeyToVirtualKey(static_cast<Qt::Key>(event->key()));
  if (key != 0) shortCut(key, QtStateToMask(event->modifiers(), Qt::NoButton), handled);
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

// Takes Alt+arrow key presses of the form's controls for the form.
class TAltArrowMoveFilter : public QObject {
 public:
  TAltArrowMoveFilter(QWidget* form) : QObject(form), form_(form) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      bool handled = false;
      if (key->modifiers() == Qt::AltModifier &&
          (key->key() == Qt::Key_Left || key->key() == Qt::Key_Right || key->key() == Qt::Key_Up ||
           key->key() == Qt::Key_Down)) {
        // The override only claims the key; the press moves the form.
        if (event->type() == QEvent::ShortcutOverride) {
          event->accept();
          return true;
        }
        handled = MoveFormByAltArrows(form_, key);
      }
      if (handled) return true;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  QWidget* form_;
};

}  // namespace

void MoveFormByAltArrowsFromAnyControl(QWidget* form) {
  if (!form) return;
  auto* filter = new TAltArrowMoveFilter(form);
  form->installEventFilter(filter);
  for (QWidget* control : form->findChildren<QWidget*>()) control->installEventFilter(filter);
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
