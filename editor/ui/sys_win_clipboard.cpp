// The scheme window's clipboard commands: copy, cut and paste of scheme
// items through the system clipboard, and pasting library blocks.

#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QMimeData>

#include "editor/scheme_edit_commands.h"
#include "editor/ui/sys_win_form.h"
#include "foundation/global_data_directory.h"
#include "foundation/shell_services.h"
#include "foundation/ui/window_activation.h"
#include "interface_texts/message_boxes.h"
#include "scheme_files/clipboard_content.h"
#include "scheme/load_parameters.h"
#include "scheme/macro_block.h"
#include "service_api/compiler_module_steps.h"

namespace {

constexpr int kCantPasteLibrariesFlags = 48;  // OK, exclamation icon
// Load/save context codes models read while a selection is copied.
constexpr int32_t kSelectionCopyContext = 16;
constexpr int32_t kSelectionWriteContext = 6;

const QMimeData* SchemeClipboardData() {
  if (!QGuiApplication::instance()) return nullptr;
  return QGuiApplication::clipboard()->mimeData();
}

// The hourglass while a paste runs.
class TPasteWaitCursor {
 public:
  TPasteWaitCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
  ~TPasteWaitCursor() { QGuiApplication::restoreOverrideCursor(); }
  TPasteWaitCursor(const TPasteWaitCursor&) = delete;
  TPasteWaitCursor& operator=(const TPasteWaitCursor&) = delete;
};

// Switches the caption's saving progress off while it lives.
class TSelectionCopyProgressOff {
 public:
  TSelectionCopyProgressOff() : shown_(MainFormServices()->SetShowProgress(false)) {}
  ~TSelectionCopyProgressOff() { MainFormServices()->SetShowProgress(shown_); }
  TSelectionCopyProgressOff(const TSelectionCopyProgressOff&) = delete;
  TSelectionCopyProgressOff& operator=(const TSelectionCopyProgressOff&) = delete;

 private:
  bool shown_;
};

}  // namespace

bool TSysWinForm::CanPaste() {
  if (!Editable || !SchemeEditHost().EditMode()) return false;
  const QMimeData* data = SchemeClipboardData();
  return data && (data->hasFormat(QString::fromLatin1(kClipboardItemsMime)) ||
                  data->hasFormat(QString::fromLatin1(kClipboardLibBlocksMime)));
}

void TSysWinForm::CopySelectionToClipboard() {
  GlobalDataDirectory.Clear();
  dropTool_.PasteRepeats().Count = 0;
  if (!System) return;
  int32_t blocks = 0, conns = 0, autoComp = 0;
  System->CountSelected(&blocks, &conns, nullptr, nullptr, nullptr, &autoComp);
  if (blocks == 0 && conns == 0) return;
  TLoadContextScope context(kSelectionCopyContext);
  if (autoComp > 0) {
    TLoadContextScope prepare(kSelectionWriteContext);
    PrepareSelectionCopy(System);
  }
  TLoadContextScope write(kSelectionWriteContext);
  // Writing the selection is no save: the caption shows no saving progress.
  const TSelectionCopyProgressOff progressOff;
  if (!::CopySelectionToClipboard(System)) ClipboardErrorMsg();
}

void TSysWinForm::M_Copy1Click() {
  CopySelectionToClipboard();
  SchemeEditHost().NotifyClipboardChanged();
  RestoreOrActivateWindow(this);
}

void TSysWinForm::M_Cut1Click() {
  CopySelectionToClipboard();
  SchemeEditHost().NotifyClipboardChanged();
  DeleteSelection(false);
  RestoreOrActivateWindow(this);
}

void TSysWinForm::M_PasteClick() { PasteAt(DownX, DownY); }

void TSysWinForm::M_Paste1Click() {
  PasteAt(-1, -1);
  RestoreOrActivateWindow(this);
}

void TSysWinForm::PasteAt(int32_t x, int32_t y) {
  if (!System || !CanPaste()) return;
  TSchemeEditCommands commands(System);
  int32_t tx = x, ty = y;
  if (x != -1 || y != -1) {
    const TPoint p = commands.SchemePoint(x, y);
    tx = p.x;
    ty = p.y;
  }
  // A paste in place moves the objects a grid step further for each repeat
  // of the same source (or of this subsystem's own copy).
  const auto place = [&](const std::string& source) {
    dropTool_.PlaceInsertedObjects(tx, ty, source, true);
  };
  const QMimeData* mime = SchemeClipboardData();
  if (!mime) return;
  const QString libMime = QString::fromLatin1(kClipboardLibBlocksMime);
  const QString itemsMime = QString::fromLatin1(kClipboardItemsMime);
  // Library blocks are preferred when both are there.
  if (mime->hasFormat(libMime)) {
    QStringList paths;
    bool wholeLibraries = false;
    const QByteArray data = mime->data(libMime);
    if (!TSchemeEditCommands::LibraryBlocksToInsert(data, &paths, &wholeLibraries)) {
      if (wholeLibraries)
        MessageBoxByKey("CantPasteLibraries",
                        u"В буфере обмена содержатся библиотеки. Их вставка в подсистему "
                        u"невозможна",
                        nullptr, kCantPasteLibrariesFlags);
      else
        ClipboardErrorMsg();
      return;
    }
    {
      TPasteWaitCursor wait;
      // The insertion takes its point in pixels of the workspace.
      const double zoom = System->Zoom > 0.0 ? System->Zoom : 1.0;
      dropTool_.InsertLibraryBlocks(paths, tx < 0 ? tx : int32_t(tx * zoom),
                                    ty < 0 ? ty : int32_t(ty * zoom), false);
      place(std::string());
    }
    SchemeEditHost().SetModified(System, ckObjectsAdded);
    SchemeEditHost().UpdateMainControls();
    UpdateControls(true);
    SchemeEditHost().RefreshLayerWindow();
    GlobalDataDirectory.Clear();
    return;
  }
  if (!mime->hasFormat(itemsMime)) return;
  // A private copy: the clipboard may change while models run.
  const QByteArray data = mime->data(itemsMime);
  bool single = true;
  TPasteOutcome outcome;
  {
    TPasteWaitCursor wait;
    outcome = commands.PasteItems(data, nullptr, &single, place);
  }
  UpdateControls(true);
  if (outcome == TPasteOutcome::Pasted) commands.NotifyPastedBlocks(single);
}
