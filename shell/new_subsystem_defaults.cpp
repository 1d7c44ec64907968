#include "shell/new_subsystem_defaults.h"

#include "foundation/font_params.h"
#include "scheme/macro_block.h"

namespace {

constexpr uint32_t kNewSubsystemBlue = 0xFF0000;         // COLORREF of pure blue
constexpr uint32_t kNewSubsystemWindowColor = 0xFF000005;  // the system window colour

}  // namespace

TEditorDefaults NewSubsystemDefaults() {
  TEditorDefaults d;
  d.FieldWidth = 2000;
  d.FieldHeight = 2000;
  d.EditorFlags = efBlockNames | efSnap | efNamesZoom | efVarNames;
  d.GridX = 5;
  d.GridY = 5;
  d.GridColor = kNewSubsystemBlue;
  d.CrossColor = kNewSubsystemBlue;
  // The default font record's face at 7 and 6 points.
  const QString face = TFontParams().Name;
  d.BlockNameFont = QFont(face);
  d.BlockNameFont.setPointSize(7);
  d.BlockNameSpacing = 7;
  d.VarNameFont = QFont(face);
  d.VarNameFont.setPointSize(6);
  d.FieldColor = kNewSubsystemWindowColor;
  return d;
}
