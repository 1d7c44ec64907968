// Writes a text scheme in the binary form, for the program tests of what
// the program does with a scheme it read in that form (it saves a scheme in
// the form it was read in, and makes no binary scheme of its own). The
// blocks' compiler modules are bound as the program binds them, so that the
// binary scheme names them too.
//
//   zpx_binary_scheme_writer TEXT_SCHEME BINARY_SCHEME
// Exit code 0 when the binary scheme was written.

#include <QGuiApplication>

#include <cstdio>
#include <memory>

#include "scheme/block.h"
#include "scheme/load_parameters.h"
#include "scheme/macro_block.h"
#include "scheme_files/scheme_file_reader.h"
#include "scheme_files/scheme_file_writer.h"
#include "service_api/auto_comp_holder.h"
#include "shell/program_hosts.h"
#include "variables/struct_holder.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: zpx_binary_scheme_writer TEXT_SCHEME BINARY_SCHEME\n");
    return 2;
  }
  // The blocks' names are measured in the interface's fonts: no screen.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  // The kinds of blocks, variables and connections and the model side of
  // blocks are the program's.
  InstallProgramLogicHosts();
  InstallAutoCompModelHooks(true);
  TFileLoadParameters params;
  params.FileName = QString::fromLocal8Bit(argv[1]);
  params.ShowMessages = false;
  params.WholeScheme = true;
  std::unique_ptr<TBlock> loaded(LoadSchemeFile(nullptr, params));
  if (!loaded || loaded->GetKind() != bkSubsystem || !params.Errors.isEmpty()) {
    std::fprintf(stderr, "the scheme %s could not be read\n", argv[1]);
    for (const QString& error : params.Errors)
      std::fprintf(stderr, "  %s\n", error.toUtf8().constData());
    return 1;
  }
  auto* root = static_cast<TMacroBlock*>(loaded.get());
  TStructHolder types;
  root->CollectStructs(&types);
  const bool written = SaveSchemeBin(root, &types, QString::fromLocal8Bit(argv[2]), true, false);
  loaded.reset();
  AutoCompHolder().FreeAllModules();
  return written ? 0 : 1;
}
