// Order lists of library folders.

#include "library/library_order_lists.h"

#include <QDir>

#include "library/block_panel_link.h"
#include "library/library_text_files.h"

namespace {

QString OrderListInFolder(const QString& folder, const QString& name) {
  return QDir(folder).filePath(name);
}

}  // namespace

// Under a non-empty id "order.lst" is not a candidate, so a folder holding nothing else gives
// false and an empty list.
bool ReadOrderListFor(const QString& folder, const QString& id, QStringList* list) {
  if (list) list->clear();
  QStringList candidates;
  if (!id.isEmpty()) {
    candidates = {id + QStringLiteral(".oru"), id + QStringLiteral(".ord"),
                  QStringLiteral("order.def")};
  } else {
    candidates = {QStringLiteral("order.lst"), QStringLiteral("order.def")};
  }
  for (const QString& name : candidates) {
    // Each candidate is also found when its letter case differs on disk.
    const QString existing = ExistingLibraryPath(OrderListInFolder(folder, name));
    if (existing.isEmpty()) continue;
    // The first file that exists ends the search even if it has no lines or cannot be read; the
    // result is then true with an empty list, and later candidates are not consulted.
    if (list) *list = ReadLibraryLines(existing);
    return true;
  }
  return false;
}

bool ReadOrderList(const QString& folder, QStringList* list) {
  return ReadOrderListFor(folder, CurrentPanelConfiguration(), list);
}

// Builds the path without looking at the disk, so the file need not exist.
QString UserOrderListPath(const QString& folder, const QString& id) {
  return OrderListInFolder(folder, id.isEmpty() ? QStringLiteral("order.lst") : id + QStringLiteral(".oru"));
}
