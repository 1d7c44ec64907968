#include "shell/windowless_scheme_file.h"

#include "connections/line_styles.h"
#include "foundation/local_mem_io.h"
#include "scheme/macro_block.h"
#include "scheme_files/scheme_file_reader.h"
#include "scheme_files/scheme_file_writer.h"
#include "shell/program_entry.h"
#include "shell/program_settings.h"
#include "variables/struct_holder.h"

void PrepareWindowlessSchemeLoad(TFileLoadParameters& params, const QString& file) {
  params.FileName = file;
  params.ShowMessages = false;
  params.WholeScheme = true;
  // Checked as the main window checks a scheme it loads.
  params.UniqueNames = ProgramSettings.CheckAfterLoad;
  params.Structs = &SchemeStructTypes;
  params.LineStyles = &SchemeLineStyles();
}

bool SaveWindowlessSchemeText(TMacroBlock* root, const QString& file, std::string* reason) {
  // The structure types the variables use are written with them.
  TStructHolder types;
  root->CollectStructs(&types);
  // Written whole first, so that a refused file says why.
  TLocalMemIO text;
  text.CreateAdaptive(1 << 16, 0, 0);
  return SaveSchemeText(true, root, ProgramVersionNumber(), &types, file, &text, true, false,
                        &SchemeLineStyles()) &&
         ReplaceFileWith(file, text.Buffer(), text.GetPosition(), reason);
}
