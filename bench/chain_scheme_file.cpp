/*
 * Builds a chain of model blocks in memory, saves it as text or binary and hands out the path of
 * the file. Asking for a file first sets up the application and the hosts, then makes the blocks,
 * joins each output to the next block's input, saves, and loads the result once as a check. Paths
 * are remembered by size and form, so a later request costs a lookup. All of it is compiled only
 * with ZPX_CHAIN_MODELS_DIR defined.
 */
#include "chain_scheme_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench_application.h"
#include "connections/conn_end_points.h"
#include "connections/conn_line.h"
#include "connections/plain_connection.h"
#include "execution/dll_manager.h"
#include "execution/model_block.h"
#include "foundation/program_folders.h"
#include "scheme/macro_block.h"
#include "scheme_files/scheme_file_reader.h"
#include "scheme_files/scheme_file_writer.h"
#include "shell/ui/main_form.h"
#include "shell/ui/program_hosts_ui.h"
#include "variables/var.h"
#include "variables/var_factory.h"

#ifdef ZPX_CHAIN_MODELS_DIR

namespace {

constexpr int32_t kChainRow = 100;
constexpr int32_t kChainPitch = 60;

void ChainEnd(TPlainConnection* c, const std::string& block, const char* var, bool input) {
  auto point = std::make_unique<TConnBlockPoint>(0, 0, block, var);
  if (input) point->Flags |= cpfInput;
  c->Points.push_back(std::move(point));
}

std::string ChainBlockName(int32_t i) { return "B" + std::to_string(i); }

// The chain files written by this run, removed when it ends.
struct TChainFiles {
  ~TChainFiles() {
    for (const QString& path : Paths) QFile::remove(path);
  }
  std::vector<QString> Paths;
};

}  // namespace

TVar* ChainBenchDouble(const char* name, uint8_t dir, const char* defaultText) {
  TVar* var = NewVarOfType('D', "", nullptr, false);
  var->Name.SetUtf8(name);
  var->SetDirLetter(dir);
  if (defaultText) var->ParseDefaultText(defaultText);
  return var;
}

void ChainSchemeSetUp() {
  EnsureBenchApplication();
  InstallProgramHosts();
  ProgramFolders.ModelLibraries.SetUnicode(QStringLiteral(ZPX_CHAIN_MODELS_DIR "/"));
}

// Column is the remainder and row the quotient: block 205 is column 5 of row 2, so x = 40 + 5 * 60
// = 340 and y = 40 + 2 * 60 = 160.
int32_t ChainBlockX(int32_t index) { return 40 + (index % kChainRow) * kChainPitch; }
int32_t ChainBlockY(int32_t index) { return 40 + (index / kChainRow) * kChainPitch; }

const QString& ChainSchemeFile(int32_t blocks, bool binary) {
  static std::map<std::pair<int32_t, bool>, QString> made;
  const auto key = std::make_pair(blocks, binary);
  // An empty path from a failed attempt is found here too, so a failure is not tried again in this
  // run. References into a std::map survive later insertions, which keeps the returned one valid.
  auto it = made.find(key);
  if (it != made.end()) return it->second;
  ChainSchemeSetUp();
  // Named after the process: other runs may write their chains meanwhile.
  QString path = QDir::temp().filePath(QStringLiteral("zpx_chain_scheme_%1_%2.%3")
                                           .arg(QCoreApplication::applicationPid())
                                           .arg(blocks)
                                           .arg(binary ? "zpb" : "txt"));
  static TChainFiles written;
  // Noted before the save, as a copy, so a partly written or refused file is still removed after
  // the path is cleared below.
  written.Paths.push_back(path);
  TMacroBlock root(nullptr, "Sys1", false);
  // Building is not measured: without notices it stays linear.
  root.NoticesEnabled = false;
  for (int32_t i = 0; i < blocks; ++i) {
    auto* block = new TDllBlock(&root, ChainBlockName(i));
    block->X = ChainBlockX(i);
    block->Y = ChainBlockY(i);
    block->Model.SetSlotNames(1, "$DLL$\\ChainLink.dll", i == 0 ? "ChainCounter" : "ChainGain");
    // Block 0 is the source and gets no inputs; each later block takes "u" from its neighbour and
    // has "k" at its default of 1.
    if (i > 0) {
      block->AddVar(ChainBenchDouble("u", 'i'));
      block->AddVar(ChainBenchDouble("k", 'i', "1"));
    }
    block->AddVar(ChainBenchDouble("y", 'o'));
  }
  // A chain of 4 blocks gets 3 connections; with one block or none the loop does not run.
  for (int32_t i = 0; i + 1 < blocks; ++i) {
    auto* c = new TPlainConnection(&root);
    ChainEnd(c, ChainBlockName(i), "y", false);
    ChainEnd(c, ChainBlockName(i + 1), "u", true);
    // The segment names its ends by their index in Points, so both ends must be added first: 0 is
    // the output, 1 the input.
    c->AddSegment(std::make_unique<TConnLine>(0, 1), false);
  }
  root.NoticesEnabled = true;
  // Written by the program's own hosts, as the program saves: the main
  // window's workspace goes into the binary form's additional part.
  std::unique_ptr<TMainForm> writer;
  // Made only when no main window exists yet, and kept until the function returns, so it outlives
  // both the save and the check.
  if (binary && !MainForm) writer = std::make_unique<TMainForm>();
  const bool saved = binary ? SaveSchemeBin(&root, nullptr, path, false, false)
                            : SaveSchemeText(true, &root, 0, nullptr, path, nullptr, false, false);
  if (!saved) path.clear();
  // A file that does not read back cleanly would stop the main window's
  // open at its error list: refused here instead.
  if (saved) {
    TFileLoadParameters check;
    check.FileName = path;
    check.ShowMessages = false;
    check.WholeScheme = true;
    std::unique_ptr<TBlock> back(LoadSchemeFile(nullptr, check));
    if (!back || check.Failed || !check.Errors.isEmpty()) {
      fprintf(stderr, "%s does not read back: %s\n", qPrintable(path),
              check.Errors.isEmpty() ? "" : qPrintable(check.Errors.first()));
      path.clear();
    }
  }
  return made.emplace(key, path).first->second;
}

void HoldChainLibrary(bool held) {
  static void* handle = nullptr;
  // Repeating the same request does nothing, so there is at most one hold to release. A null
  // handle does not count as held, and the next request loads again.
  if (held && !handle) {
    handle = LoadModelLibrary(ExpandModelLibraryPath(QStringLiteral("$DLL$\\ChainLink.dll")),
                              nullptr, nullptr);
  } else if (!held && handle) {
    ReleaseModelLibrary(handle);
    handle = nullptr;
  }
}

#endif
