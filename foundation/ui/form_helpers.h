#pragma once
// Small pieces of behaviour that the program's dialogs and tool windows
// share, called from their key, mouse and show handlers: F1 opens the
// window's help topic, Alt with an arrow key moves the window by 10 pixels,
// the focus leaves the help button once help was opened, a check list is
// stored as one text, a click on an item's text toggles its check mark, and
// a window that appears stays inside the work area of its monitor.
// Keys are the original virtual-key codes (F1 0x70, arrows 0x25 to 0x28);
// shift states are the key-and-button mask. Main thread only.

#include <Qt>

#include <cstdint>
#include <functional>
#include <string>

class QKeyEvent;

class QAbstractButton;
class QListWidget;
class QObject;
class QWidget;

// Reads the shift state now (GetShiftButtonState).
constexpr int32_t kShiftStateNow = -1;

// F1 without Shift, Alt and Ctrl, while help is available, opens the
// form's topic; otherwise Alt+arrow moves the form. True (and `handled`
// set) when the key was taken.
bool FormKeyHelpAndMove(QWidget* form, const char* helpTopic, int32_t key, bool& handled,
                        int32_t shiftState = kShiftStateNow);
// The same, but F1 clicks the form's help button.
bool FormKeyHelpButton(QWidget* form, QAbstractButton* helpButton, int32_t key, bool& handled,
                       int32_t shiftState = kShiftStateNow);
// FormKeyHelpButton for a key event the form received (a hidden help button
// is not clicked); true, and the event accepted, when the key was taken. The
// shift mask of a key event holds the mouse buttons held at the key.
bool FormKeyHelpButton(QWidget* form, QAbstractButton* helpButton, QKeyEvent* event);
// With exactly Alt held (no other key, no mouse button), the arrow keys move
// the form 10 pixels their way.
bool MoveFormByAltArrows(QWidget* form, int32_t shiftState, int32_t key, bool& handled);
// The same for a key event the form received: true when it moved the form.
bool MoveFormByAltArrows(QWidget* form, const QKeyEvent* event);

// A form's shortcut handler: (virtual-key code, shift mask, handled).
using TFormShortCutHandler = std::function<void(int32_t, int32_t, bool&)>;
// Hands a key press to the form's shortcut handler; true (and the event
// accepted) when the handler took it, so the caller passes it on otherwise.
bool KeyPressTakenByShortCut(QKeyEvent* event, const TFormShortCutHandler& shortCut);

// The form's shortcut handler sees every key going down in the form before
// the control that has the focus (whichever it is, also one made later) and
// before a menu shortcut: a key it handles goes no further, any other key
// goes on as it would. The shift mask holds the mouse buttons held at the
// key. The handler stays with the form until the form is destroyed.
void HandleShortCutsBeforeControls(QWidget* form, TFormShortCutHandler shortCut);
// Alt with an arrow key moves the form whichever of its controls has the
// focus (HandleShortCutsBeforeControls with MoveFormByAltArrows).
void MoveFormByAltArrowsFromAnyControl(QWidget* form);

// Gives the control the focus when it can take it.
void TrySetFocus(QWidget* control);
// Calls `onExit` each time the focus leaves `control` for another control
// of its window (Tab, Shift+Tab, a click, a shortcut, a control that hands
// the focus on to an editor of its own), whether or not its text changed;
// not when the window itself loses the activation (a box shown over it) or
// a pop-up opens.
void CallWhenLeft(QWidget* control, std::function<void()> onExit);
// After help was opened from `control`: when the control cannot hold the
// focus (no widget, or one that never takes it) or holds it now, the focus
// goes to `button`.
void FocusButtonFallback(QObject* control, QWidget* button);

// A check list is a QListWidget of checkable items. The texts of the
// checked items in list order, as comma text or as lines ended by CR LF.
std::string CheckListToText(QListWidget* list, bool comma);
// Clears every check mark, then checks the first item (letter case ignored)
// of each entry of the text; entries without an item are ignored.
void TextToCheckList(QListWidget* list, const std::string& text, bool comma);
// A mouse-down handler's arguments (point in the list's viewport): a left
// click on an item's text, right of its check box (x at least the item's
// height + 3), toggles its check mark; true when toggled.
bool ToggleCheckListItemAt(QObject* sender, Qt::MouseButton button, int32_t shiftState, int32_t x,
                           int32_t y);

// A window about to appear (already placed where it would show): when its
// frame is larger than the work area of the screen it appears on, it is
// made no larger than that area; then PlaceRectOnScreen moves the frame
// into the work area of the monitor that holds the frame's centre (or
// centres it on the screen when no monitor does). Before the window's own
// frame is known (it was never mapped), its owner's frame, or that of
// another window of the program, is taken for it.
void PlaceWindowOnScreen(QWidget* window);
// The window a dialog stands over: its parent's window, else the active
// window, else the main window ("MainForm"); only one that is shown and not
// minimised, and never the dialog itself. Null when there is none.
QWidget* DialogOwner(QWidget* dialog);
// The program's main window (the top-level window "MainForm"), shown or
// not; null before it is made.
QWidget* ProgramMainForm();
// A dialog about to appear, the first time: unless it took a place of its
// own before (it was moved), it is centred over its owner (DialogOwner),
// frames included, or on the screen when it has none or was asked to
// stand there (CentreOnScreenWhenShown); then PlaceWindowOnScreen. Shown
// again, it keeps the place it last had.
void PlaceDialogOnScreen(QWidget* dialog);
// PlaceDialogOnScreen at every show of the window (and of a dialog shown
// again); the window keeps the hook until it is destroyed.
void PlaceOnScreenWhenShown(QWidget* window);
// The dialog is centred on the screen (of its owner) rather than over its
// owner when it is first shown.
void CentreOnScreenWhenShown(QWidget* dialog);
