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

void TSysWinForm::M_StartBusMenuClick() {
  if (!StartBusMenu) return;
  ClearMenuButTemplate(StartBusMenu);
  if (!connDrawTool_.PrepareBusStart(bkSubsystem)) return;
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
    connect(item, &QAction::triggered, this, [this, tag, caption] { connDrawTool_.M_PortTemplateClick(tag, caption); });
  }
}

void TSysWinForm::M_StartBusImmediateClick() {
  if (!connDrawTool_.PrepareBusStart(bkBusPort)) return;
  // A bus port block is itself the port: no name, value 5.
  connDrawTool_.StartBusAtTarget(std::string(), 5);
}

