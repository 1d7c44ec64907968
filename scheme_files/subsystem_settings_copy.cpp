#include "scheme_files/subsystem_settings_copy.h"

#include "foundation/local_mem_io.h"
#include "scheme/macro_block.h"

void CopyEditorSettings(TMacroBlock& target, TMacroBlock* from, bool withLayers) {
  if (!from || from == &target) return;
  target.CopyEditorSettingsWithoutLayers(from);
  if (!withLayers) return;
  TLocalMemIO stream;
  stream.CreateAdaptive(1024, 0, 0);
  if (!from->SaveLayersBin(&stream)) return;
  stream.Seek(0);
  target.LoadLayersBin(&stream);
}
