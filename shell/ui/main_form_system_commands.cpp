// The small commands of the System and Windows menus that open scheme-wide
// editors or undo steps: structure types, line styles, undo and redo, the
// root subsystem's window and the layer editor.
#include <QAction>
#include <QApplication>
#include <QCursor>

#include "connections/line_styles.h"
#include "connections/ui/line_styles_form.h"
#include "editor/sys_undo_holder.h"
#include "editor/ui/sys_win_form.h"
#include "foundation/program_folders.h"
#include "interface_texts/ui/modal_dialogs.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"
#include "shell/program_options.h"
#include "shell/ui/main_form.h"
#include "shell/ui/main_form_system_commands.h"
#include "variables/ui/global_struct_form.h"

namespace {

// The structure-types window asks for the editor of its current row by
// closing with this result.
constexpr int kGlobalStructEditRow = 6;

bool SubsystemTreeInMouseOperation(TMacroBlock* subsystem) {
  if (!subsystem) return false;
  if (subsystem->Window && subsystem->Window->IsMouseOperationActive()) return true;
  // Only subsystems have windows: a subsystem without any among its
  // children is not walked (an undo must not cost a pass over the scheme).
  if (!subsystem->HasSubsystemChildren()) return false;
  for (TBlock* child = subsystem->FirstChild; child; child = child->Next)
    if (child->GetKind() == bkSubsystem &&
        SubsystemTreeInMouseOperation(static_cast<TMacroBlock*>(child)))
      return true;
  return false;
}

// The hourglass while an undo step runs.
class TUndoStepCursor {
 public:
  TUndoStepCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~TUndoStepCursor() { QApplication::restoreOverrideCursor(); }
  TUndoStepCursor(const TUndoStepCursor&) = delete;
  TUndoStepCursor& operator=(const TUndoStepCursor&) = delete;
};

}  // namespace

void TMainFormSystemCommands::ConnectSystemCommands() {
  auto on = [this](const char* name, void (TMainForm::*handler)()) {
    QObject::connect(form_.Item(name), &QAction::triggered, &form_,
                     [this, handler] { (form_.*handler)(); });
  };
  on("M_Undo1", &TMainForm::M_Undo1Click);
  on("M_Redo1", &TMainForm::M_Redo1Click);
  on("B_Undo", &TMainForm::B_UndoClick);
  on("B_Redo", &TMainForm::B_RedoClick);
  on("M_GlobalStruct", &TMainForm::M_GlobalStructClick);
  on("M_ConnectionStyles", &TMainForm::M_ConnectionStylesClick);
  on("M_MainSystemWin", &TMainForm::M_MainSystemWinClick);
  on("M_LayerEditor", &TMainForm::M_LayerEditorClick);
  on("B_LayerEditor", &TMainForm::ShowLayerEditor);
}

bool TMainFormSystemCommands::SchemeWindowInMouseOperation() const {
  return SubsystemTreeInMouseOperation(form_.SchemeRoot);
}

void TMainFormSystemCommands::M_Undo1Click() {
  if (SchemeWindowInMouseOperation()) return;
  B_UndoClick();
}

void TMainFormSystemCommands::M_Redo1Click() {
  if (SchemeWindowInMouseOperation()) return;
  B_RedoClick();
}

void TMainFormSystemCommands::B_UndoClick() {
  // The tool button, like the menu item, waits for a mouse gesture that
  // holds objects the step could destroy.
  if (SchemeWindowInMouseOperation()) return;
  if (!SysUndoHolder().CanUndo()) return;
  TUndoStepCursor cursor;
  SysUndoHolder().Undo();
}

void TMainFormSystemCommands::B_RedoClick() {
  // The tool button, like the menu item, waits for a mouse gesture that
  // holds objects the step could destroy.
  if (SchemeWindowInMouseOperation()) return;
  if (!SysUndoHolder().CanRedo()) return;
  TUndoStepCursor cursor;
  SysUndoHolder().Redo();
}

void TMainFormSystemCommands::M_GlobalStructClick() {
  TGlobalStructForm form(&form_, ProgramOptions.ServiceMenuVisible,
                         CurrentLanguageFilePath(QStringLiteral("Types.dat")));
  // Each "edit" answer opens the type editor on the current row, then the
  // window again.
  while (ShowModalForm(&form) == kGlobalStructEditRow) form.EditSelected();
  form_.UpdateControls();
}

void TMainFormSystemCommands::M_ConnectionStylesClick() {
  TLineStylesForm form(&form_, form_.SchemeRoot, DefaultLineStylesFile());
  ShowModalForm(&form);
  form_.UpdateControls();
}

void TMainFormSystemCommands::M_MainSystemWinClick() {
  if (form_.SchemeRoot) form_.SchemeRoot->ShowWindow();
}
