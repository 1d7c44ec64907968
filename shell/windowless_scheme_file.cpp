#include "shell/windowless_scheme_file.h"

#include "connections/line_styles.h"
#include "execution/calc_loop.h"
#include "foundation/exclusive_files.h"
#include "foundation/global_data_directory.h"
#include "model_api/zpx_call_modes.h"
#include "model_api/zpx_tool_records.h"
#include "platform/native_file_names.h"
#include "scheme/load_parameters.h"
#include "foundation/local_mem_io.h"
#include "scheme/macro_block.h"
#include "scheme_files/scheme_file_reader.h"
#include "scheme_files/scheme_file_writer.h"
#include "service_api/compiler_module_steps.h"
#include "service_api/tool_modules.h"
#include "shell/program_entry.h"
#include "shell/program_service_window_hooks.h"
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

bool SaveWindowlessSchemeText(TMacroBlock* root, const QString& file, std::string* reason,
                              const QString& readFrom) {
  // What models queued for the main thread (a change of the drawing order)
  // is in the scheme before it is written.
  RunQueuedServiceCommands();
  // As the windowed save: the models, the tool modules and the compiler
  // modules hear of the save before and after it, and a save under a new
  // name sets the register of the models' own files aside, so that the
  // models register afresh for the new file.
  const bool newName = !readFrom.isEmpty() && FileNameInUpperCase(AbsolutePathOf(readFrom)) !=
                                                  FileNameInUpperCase(AbsolutePathOf(file));
  TExclusiveFilesSave exclusive(ExclusiveFiles, newName);
  // The temporary globals the file carries are those stored for this save.
  GlobalDataDirectory.Clear();
  CallModeOnTree(root, ZPX_BFM_BEFORESAVE, nullptr);
  ServiceExtensions().NotifyAll(kToolModeBeforeSave, nullptr);
  const std::string target = file.toStdString();
  const std::string source = readFrom.isEmpty() ? target : readFrom.toStdString();
  CompilerModulesSaveNotice(true, target, source);
  // The structure types the variables use are written with them.
  TStructHolder types;
  root->CollectStructs(&types);
  // Written whole first, so that a refused file says why.
  TLocalMemIO text;
  text.CreateAdaptive(1 << 16, 0, 0);
  bool ok = false;
  {
    TLoadContextScope context(kLoadContextSchemeSave);
    ok = SaveSchemeText(true, root, ProgramVersionNumber(), &types, file, &text, true, false,
                        &SchemeLineStyles());
  }
  ok = ok && ReplaceFileWith(file, text.Buffer(), text.GetPosition(), reason);
  CallModeOnTree(root, ZPX_BFM_AFTERSAVE, nullptr);
  ServiceExtensions().NotifyAll(kToolModeAfterSave, nullptr);
  CompilerModulesSaveNotice(false, target, source);
  GlobalDataDirectory.Clear();
  // The files of the former name go only when the new file was written.
  if (ok)
    exclusive.Finish();
  else
    exclusive.Abandon();
  return ok;
}
