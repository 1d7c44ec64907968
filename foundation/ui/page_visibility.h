#pragma once
// Showing and hiding a page of a dialog's page control.
//
// A page control brings up its next enabled page on Ctrl+Tab and
// Ctrl+Shift+Tab (and on the arrow keys and the wheel over its tabs) whether
// or not that page's tab is shown. A page hidden here is therefore disabled
// as well, and can be reached neither by those keys nor by a click.

class QTabWidget;
class QWidget;

// Shows or hides the page at `index`; nothing for an index out of range.
void SetPageShown(QTabWidget* pages, int index, bool shown);
// The same for the page widget `page` (nothing when it is not one of them).
void SetPageShown(QTabWidget* pages, QWidget* page, bool shown);

// Whether `control` is enabled, a hidden page it stands on counted as
// enabled: what a dialog reads back from the controls of a hidden page is
// what they would give on a shown one.
bool EnabledOnItsPage(const QWidget* control);
