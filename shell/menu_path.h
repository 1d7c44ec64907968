#pragma once
// Menu paths of run-time menu items (tool modules, help documents): the
// levels are separated by '\', '/' or '|'; the last level is the item.

#include <QString>
#include <QStringList>

// The trimmed, non-empty levels of `path`.
QStringList SplitMenuPath(const QString& path);
