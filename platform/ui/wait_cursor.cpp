/*
 * Pushes and pops Qt's override cursor stack, so guards may nest.
 */
#include "platform/ui/wait_cursor.h"

#include <QApplication>
#include <QCursor>

TWaitCursor::TWaitCursor() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }

TWaitCursor::~TWaitCursor() { QApplication::restoreOverrideCursor(); }
