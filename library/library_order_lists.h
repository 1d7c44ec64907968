#pragma once
// Order lists of library folders: one object base name a line. Under a
// panel configuration the folder's "<id>.oru" (the user's), "<id>.ord" (the
// default) and "order.def" are tried in this order; without one "order.lst"
// and "order.def". The user's list of a folder is "order.lst" or
// "<id>.oru".

#include <QString>
#include <QStringList>

// Reads the first existing candidate for the current configuration into
// `list` (cleared first); false when none exists.
bool ReadOrderList(const QString& folder, QStringList* list);
// The same for configuration `id` (empty: none).
bool ReadOrderListFor(const QString& folder, const QString& id, QStringList* list);
// The path of the user's order list of the folder under `id`.
QString UserOrderListPath(const QString& folder, const QString& id);
