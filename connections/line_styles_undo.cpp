#include "connections/line_styles_undo.h"

namespace {

TLineStylesUndoSource* gLineStylesUndoSource = nullptr;

}  // namespace

TLineStylesUndoSource::~TLineStylesUndoSource() = default;
void InstallLineStylesUndoSource(TLineStylesUndoSource* source) { gLineStylesUndoSource = source; }
TLineStylesUndoSource* LineStylesUndoSource() { return gLineStylesUndoSource; }

std::unique_ptr<TConnEditUndo> BeginLineStylesUndo(TLineStyleHolder& styles) {
  if (!ConnEditUndoHistory() || !gLineStylesUndoSource) return nullptr;
  return gLineStylesUndoSource->BeginLineStylesEdit(styles);
}
