#pragma once
// Saving a subsystem's picture as a set of picture files for
// zpxSaveSystemBitmapA/W: a temporary file port shows the subsystem at the
// record's zoom and draws the record's area tile by tile, each tile named
// from the template with its column, row and number. The files stay when
// every tile was written; a failure deletes what the port wrote.

#include <QString>

struct ZPX_SAVESYSBMPDATA;
class TMacroBlock;

// `fileName` is the record's name in either encoding (path macros not yet
// expanded). True when every tile was written.
bool SaveSubsystemBitmap(TMacroBlock* subsystem, const ZPX_SAVESYSBMPDATA& record,
                         const QString& fileName);

// Makes the services use SaveSubsystemBitmap (false: no saver). Gives back
// whether they used it, so a scope (TInstallScope) can put that back.
bool InstallSubsystemBitmapSaver(bool install = true);
