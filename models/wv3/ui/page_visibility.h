#pragma once
// Showing and hiding a page of a window's page control.

class QTabWidget;

namespace wv3 {

// Shows or hides the page at `index` (nothing for an index out of range). A
// hidden page is disabled as well: the page control's Ctrl+Tab and
// Ctrl+Shift+Tab skip only disabled pages, and would otherwise bring up a
// page whose tab is not there.
void SetPageShown(QTabWidget* pages, int index, bool shown);

}  // namespace wv3
