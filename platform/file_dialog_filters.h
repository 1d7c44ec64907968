#pragma once
// File-dialog filters are stored and translated in the Windows form,
// "Description|*.a;*.b|Other|*.c": pairs of a description and a
// ";"-separated pattern list joined by "|". Qt's dialogs want one entry per
// pair, "Description (*.a *.b)".

#include <QString>
#include <QStringList>

// Qt name filters of a stored filter; an unpaired trailing description and
// pairs without patterns are left out. A description that already names
// its patterns in parentheses ("Files (*.a)") shows them once, as the pair
// gives them.
QStringList StoredFilterToNameFilters(const QString& filter);
