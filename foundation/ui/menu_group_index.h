#pragma once
// The group index of a menu's top-level item: when a window's menu is merged
// into another (the main menu's pop-up copy), an item replaces the one of
// its own group and goes after those of lower groups.

class QAction;

void SetMenuGroupIndex(QAction* item, int group);
// 0 for an item never given one.
int MenuGroupIndex(const QAction* item);
