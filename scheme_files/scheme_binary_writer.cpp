#include "scheme_files/scheme_binary_writer.h"

#include "connections/line_styles.h"
#include "foundation/base_io.h"
#include "foundation/binary_values.h"
#include "foundation/global_data_directory.h"
#include "scheme/block.h"
#include "scheme/global_scheme_params.h"
#include "scheme/macro_block.h"
#include "scheme_files/additional_section.h"
#include "scheme_files/block_binary.h"
#include "scheme_files/scheme_class_tail.h"
#include "scheme_files/scheme_file_parts.h"
#include "scheme_files/workspace_state.h"
#include "variables/struct_holder.h"

TSchemeBinaryWriter::TSchemeBinaryWriter(TBaseIO* out) : out_(out) {}

bool TSchemeBinaryWriter::WriteScheme(TMacroBlock& root, TStructHolder* types, bool additional,
                                      const TLineStyleHolder& styles) {
  TBaseIO* out = out_;
  TStructHolder noTypes;
  bool ok = out->Write("EXPSYSBN2", 9) && IOWriteInt(out, 1) && SaveBinBody(root, out, 0) &&
            (types ? types : &noTypes)->SaveBin(out) && IOWriteBool(out, additional);
  if (ok && additional) {
    ok = styles.SaveBin(out);
    TWorkspaceHost* host = WorkspaceHost();
    // Without a main window the tail is empty: the layer window hidden and
    // no registered windows.
    if (ok) ok = host ? SaveAdditionalBin(*host, out)
                      : IOWriteBool(out, false) && IOWriteInt(out, 0) && IOWriteInt(out, 0) &&
                            IOWriteInt(out, 0) && IOWriteInt(out, 0) && IOWriteInt(out, 0);
  }
  // The records models left for the save travel with the file.
  ok = ok && GlobalDataDirectory.Save(out) && SchemeFileParts().SaveSchemeGlobalsBin(out);
  if (!ok || !SchemeClassTailNeeded(&root)) return ok;
  // The class tail follows the scheme global parameters, which are then
  // written even when there are none, so that a reader finds it.
  if (SchemeGlobalParams().Count() == 0 && !TGlobalSchemeParamsHolder().SaveBin(out)) return false;
  return SaveSchemeClassTail(out, &root);
}

bool TSchemeBinaryWriter::WriteBlock(TBlock& block) {
  TStructHolder used;
  block.CollectStructs(&used);
  return out_->Write("EXPBLKBN2", 9) && IOWriteInt(out_, 1) && IOWriteInt(out_, block.GetKind()) &&
         SaveBinBody(block, out_, 0) && used.SaveBin(out_);
}
