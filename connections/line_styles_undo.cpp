/*
 * Holds the one installed source of line-style edit records and starts a record through it when an
 * undo history is present too.
 */
#include "connections/line_styles_undo.h"

#include "foundation/installed_slot.h"

namespace {

TInstalledSlot<TLineStylesUndoSource*> gLineStylesUndoSource;

}  // namespace

TLineStylesUndoSource::~TLineStylesUndoSource() = default;
TLineStylesUndoSource* InstallLineStylesUndoSource(TLineStylesUndoSource* source) {
  return gLineStylesUndoSource.Install(source);
}
TLineStylesUndoSource* LineStylesUndoSource() { return gLineStylesUndoSource; }

std::unique_ptr<TConnEditUndo> BeginLineStylesUndo(TLineStyleHolder& styles) {
  // The source may itself return null, so callers must accept null even when both are installed.
  if (!ConnEditUndoHistory() || !gLineStylesUndoSource) return nullptr;
  return gLineStylesUndoSource->BeginLineStylesEdit(styles);
}
