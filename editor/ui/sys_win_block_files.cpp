// The scheme window's single-block files: saving the first selected block
// to a block or scheme file, and inserting a block read from a file.

#include "editor/scheme_edit_commands.h"
#include "editor/sys_win_shell_host.h"
#include "editor/ui/print_preview_form.h"
#include "editor/ui/sys_win_form.h"
#include "foundation/geometry_helpers.h"
#include "foundation/global_data_directory.h"
#include "scheme/block.h"
#include "scheme_files/scheme_file_writer.h"
#include "scheme/macro_block.h"

namespace {

constexpr int32_t kManualInsertFromFile = 7;

}  // namespace

void TSysWinForm::M_SaveSingleBlockClick() {
  if (!System) return;
  TBlock* block = TSchemeEditCommands(System).SingleBlockToSave();
  if (!block) return;
  const QString name = SysWinShellHost().AskSingleBlockSaveName(block->GetKind() == bkSubsystem);
  if (name.isEmpty()) return;
  // The temporary globals the file carries are those stored for this save.
  GlobalDataDirectory.Clear();
  SaveBlockFile(false, block, name, true, false);
  GlobalDataDirectory.Clear();
  setWindowTitle(TitleWithSchemeFile(System->GetCaption()));
}

void TSysWinForm::M_BlockFromFileClick() { InsertBlockFromFile(DownX, DownY, QString()); }

void TSysWinForm::M_BlockFromFile1Click() {
  if (!System) return;
  const TPoint p = VisibleCentre();
  InsertBlockFromFile(p.x, p.y, QString());
}

TBlock* TSysWinForm::InsertBlockFromFile(int32_t x, int32_t y, const QString& fileName) {
  if (!System) return nullptr;
  const QString name =
      fileName.isEmpty() ? SysWinShellHost().AskBlockOrSchemeOpenName() : fileName;
  if (name.isEmpty()) return nullptr;
  TSchemeEditCommands commands(System);
  TBlock* block = commands.InsertBlockFile(x, y, name);
  if (!block) return nullptr;
  SelectionFrame = commands.SelectionFrame;
  UpdateControls(true);
  block->CallManualInsert(kManualInsertFromFile, true);
  return block;
}

// The window's print button: the print preview of this window's subsystem.
void TSysWinForm::PrintCommand() { ExecutePrintPreview(System); }
