// Bus port blocks made from the scheme window's menus, and buses started
// from a subsystem block (at one of its bus ports or a new one) or from a
// bus port block. The drawing that follows the start is the connection
// drawing's.

#include <QAction>
#include <QMenu>

#include "connections/line_geometry.h"
#include "editor/conn_end_menu.h"
#include "editor/scheme_edit_commands.h"
#include "editor/ui/sys_win_form.h"
#include "editor/ui/sys_win_input.h"
#include "foundation/geometry_helpers.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"
#include "variables/var.h"

void TSysWinForm::M_CreateBusPortClick() {
  if (!System) return;
  const TPoint p = TSchemeEditCommands(System).ProposedPortPoint(bkBusPort);
  CreateBlockAt(p.x, p.y, bkBusPort);
}

void TSysWinForm::M_NewBusPortClick() { CreateBlockAt(DownX, DownY, bkBusPort); }

bool TSysWinForm::PrepareBusStart(int32_t kind) {
  if (!System || !HitBlock || HitBlock->GetKind() != kind) return false;
  const TPoint at = TSchemeEditCommands(System).SchemePoint(DownX, DownY);
  TargetX = at.x;
  TargetY = at.y;
  if (!ConnEndState) ConnEndState = std::make_unique<TConnDescription>();
  ConnEndState->HasSource = 0;
  ConnEndState->HasDestination = 0;
  delete ConnEndState->Var;
  ConnEndState->Var = nullptr;
  TargetBlock = HitBlock;
  TargetBus = nullptr;
  return true;
}

void TSysWinForm::M_StartBusMenuClick() {
  if (!StartBusMenu) return;
  StartBusMenu->clear();
  if (!PrepareBusStart(bkSubsystem)) return;
  std::vector<std::string> ports;
  for (TBlock* b = static_cast<TMacroBlock*>(HitBlock)->FirstChild; b; b = b->Next)
    if (b->GetKind() == bkBusPort) ports.push_back(b->NameUtf8());
  for (const TConnEndMenuEntry& entry : BusPortMenuEntries(ports, true)) {
    if (entry.Separator) {
      StartBusMenu->addSeparator();
      continue;
    }
    QAction* item = StartBusMenu->addAction(entry.Caption);
    item->setData(entry.Tag);
    const int32_t tag = entry.Tag;
    const QString caption = entry.Caption;
    connect(item, &QAction::triggered, this, [this, tag, caption] { M_PortTemplateClick(tag, caption); });
  }
}

void TSysWinForm::M_PortTemplateClick(int32_t tag, const QString& caption) {
  if (!System || tag == -1 || caption.isEmpty()) return;
  // 3: a new bus port is made in the subsystem when the bus goes on; 5: an
  // existing bus port block.
  StartBusAtTarget(caption.toStdString(), tag);
}

void TSysWinForm::M_StartBusImmediateClick() {
  if (!PrepareBusStart(bkBusPort)) return;
  // A bus port block is itself the port: no name, value 5.
  StartBusAtTarget(std::string(), 5);
}

void TSysWinForm::StartBusAtTarget(const std::string& name, int32_t value) {
  if (!System || !TargetBlock) return;
  const TERect frame = TargetBlock->GetDrawRect(0, 0, 1.0, false, true, true);
  TPoint start = NearestPointOnRectBorder(TPoint{TargetX, TargetY}, frame);
  if ((System->EditorFlags & efSnap) && System->GridX > 0 && System->GridY > 0) {
    start.x = RoundToMultiple(start.x, System->GridX);
    start.y = RoundToMultiple(start.y, System->GridY);
  }
  DragStartX = start.x;
  DragStartY = start.y;
  StartVarName = name;
  StartKind = 2;
  StartVarValue = value;
  HitBlock = TargetBlock;
  HitConnection = nullptr;
  HitOnName = false;
  SetMouseMode(kSysWinModeRubberLine, true);
}
