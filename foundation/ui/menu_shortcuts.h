#pragma once
// Routing a shortcut key to a menu item: the main window and the subsystem
// windows hand keys that no control took to their menus. Main thread only.

#include "platform/virtual_keys.h"

class QWidget;

// Walks the actions of `menu` (a QMenu or a QMenuBar) in order, and the
// actions of their sub-menus depth first, and triggers the first one that
// has `shortCut` among its shortcuts (the one the menu shows or another);
// true when one was triggered. A hidden or disabled
// action is passed over together with everything below it. The shortcut 0
// (no key) matches nothing.
bool ClickMenuShortCut(QWidget* menu, TShortCut shortCut);
