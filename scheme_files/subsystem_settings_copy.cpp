/*
 * Copies editor settings between subsystems, passing the layers through a memory stream in their
 * binary form.
 */
#include "scheme_files/subsystem_settings_copy.h"

#include "foundation/local_mem_io.h"
#include "scheme/macro_block.h"
#include "scheme_files/subsystem_binary_reader.h"
#include "scheme_files/subsystem_binary_writer.h"
#include "scheme_files/subsystem_layers_form.h"

void CopyEditorSettings(TMacroBlock& target, TMacroBlock* from, bool withLayers) {
  if (!from || from == &target) return;
  target.CopyEditorSettingsWithoutLayers(from);
  if (!withLayers) return;
  TLocalMemIO stream;
  stream.CreateAdaptive(1024, 0, 0);
  // A failed save leaves the target's layers untouched.
  if (!SaveLayersBin(*from, &stream)) return;
  // Back to the start, where the record begins.
  stream.Seek(0);
  LoadLayersBin(target, &stream);
}
