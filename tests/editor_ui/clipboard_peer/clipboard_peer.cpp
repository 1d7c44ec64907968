// One side of a copy and paste between two running programs through the
// system clipboard.
//
//   zpx_clipboard_peer copy  TEXT DONE   copies a subsystem block from a
//       scheme window, writes the block's text form to TEXT and keeps the
//       clipboard until the file DONE exists (at most a minute);
//   zpx_clipboard_peer paste TEXT DONE   waits for the clipboard's scheme
//       items, pastes them in place into an empty scheme window, writes the
//       pasted block's text form to TEXT and creates DONE.
// Exit code 0 on success.

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <cstdio>
#include <string>

#include "editor/scheme_edit_commands.h"
#include "editor/ui/scheme_window_hosts.h"
#include "editor/ui/sys_win_form.h"
#include "foundation/local_mem_io.h"
#include "scheme/macro_block.h"
#include "scheme_files/block_text.h"
#include "tests/editor/scheme_edit_test_support.h"

namespace {

constexpr qint64 kPeerWaitMs = 60000;

std::string PeerBlockText(TBlock* block) {
  TLocalMemIO io;
  io.CreateAdaptive(1024, 0, 0);
  WriteBlockText(*block, &io, 0, 0, true, true, std::string(), false);
  return std::string(io.Buffer() ? io.Buffer() : "", size_t(io.GetPosition()));
}

bool WritePeerFile(const char* path, const std::string& text) {
  QFile file(QString::fromLocal8Bit(path));
  if (!file.open(QIODevice::WriteOnly)) return false;
  return file.write(text.data(), qint64(text.size())) == qint64(text.size());
}

// Runs the event loop until `done` holds or the wait is over.
template <class F>
bool WaitForPeer(F done) {
  QElapsedTimer timer;
  timer.start();
  while (!done()) {
    if (timer.elapsed() > kPeerWaitMs) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 50);
    QThread::msleep(20);
  }
  return true;
}

int CopySide(TMacroBlock& root, const char* textPath, const char* donePath) {
  TSchemeEditCommands rootCommands(&root);
  TBlock* pump = rootCommands.CreateBlockAt(120, 80, bkSubsystem);
  if (!pump) return 10;
  pump->SetName("Pump");
  auto* inside = static_cast<TMacroBlock*>(pump);
  AddEditTestBlock(inside, "Valve", 100, 40);
  AddEditTestBlock(inside, "Motor", 200, 40);
  TSchemeEditCommands(inside).CreatePortBlockAt(15, 15, true);
  TSchemeEditCommands(inside).CreatePortBlockAt(300, 15, false);
  root.DeselectAll();
  pump->SetSelected(1);
  TSysWinForm* window = root.Window;
  window->CopySelectionToClipboard();
  if (!WritePeerFile(textPath, PeerBlockText(pump))) return 11;
  return WaitForPeer([&] { return QFile::exists(QString::fromLocal8Bit(donePath)); }) ? 0 : 12;
}

int PasteSide(TMacroBlock& root, const char* textPath, const char* donePath) {
  TSysWinForm* window = root.Window;
  if (!WaitForPeer([&] { return window->CanPaste(); })) return 20;
  window->PasteAt(-1, -1);
  TBlock* pasted = nullptr;
  for (TBlock* b = root.FirstChild; b; b = b->Next)
    if (b->Selected == 1) pasted = b;
  const bool ok = pasted && root.BlockCount() == 1 && pasted->GetKind() == bkSubsystem &&
                  WritePeerFile(textPath, PeerBlockText(pasted));
  WritePeerFile(donePath, "done");
  return ok ? 0 : 21;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: zpx_clipboard_peer copy|paste TEXT DONE\n");
    return 2;
  }
  QApplication app(argc, argv);
  TEditTestCreation creation;
  InstallSchemeWindowHosts();
  int rc = 2;
  {
    TMacroBlock root(nullptr, "", false);
    root.FieldWidth = 800;
    root.FieldHeight = 600;
    root.ShowWindow();
    if (!root.Window) return 3;
    const std::string mode = argv[1];
    if (mode == "copy")
      rc = CopySide(root, argv[2], argv[3]);
    else if (mode == "paste")
      rc = PasteSide(root, argv[2], argv[3]);
  }
  return rc;
}
