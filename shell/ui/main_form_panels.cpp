// The main window's tool bars as dockable bars: their forms, where they are
// kept in the settings, the "Панели" items and the pop-up of the control
// bar, and the arrangement of the control bar.
#include <QAction>
#include <QDir>
#include <QEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <utility>

#include "editor/ui/control_bar.h"
#include "execution/ui/run_tool_bar_form.h"
#include "foundation/app_ini_file.h"
#include "foundation/program_folders.h"
#include "shell/ui/main_form.h"
#include "shell/ui/main_tool_bar_form.h"
#include "shell/ui/win_button_form.h"

namespace {

struct TPanelPopupRow {
  const char* Name;
  const char* Caption;
  const char* Twin;  // the main-menu item it stands for; empty: its own
};

constexpr TPanelPopupRow kPanelPopupRows[] = {
    {"M_GeneralButtons1", "Общие", "M_GeneralButtons"},
    {"M_RunButtons1", "Расчет", "M_RunButtons"},
    {"M_WinButtons1", "Открытые окна", "M_WinButtons"},
    {"M_BlockPanel1", "Панель блоков", "M_BlockPanel"},
    {"M_PanelsToDefault1", "В исходное состояние", "M_PanelsToDefault"},
    {"M_BlockPanelBlockHelp", "Справка", ""},
    {"M_Example", "Пример схемы", ""},
    {"M_BlockPanelLibrary", "Открыть окно библиотеки", ""},
};

bool PanelFolderExists() {
  const QString panel = ProgramFolders.BlockPanel.GetUnicode();
  return !panel.isEmpty() && QDir(panel).exists();
}

bool LibraryFolderExists() {
  const QString library = ProgramFolders.BlockLibrary.GetUnicode();
  return !library.isEmpty() && QDir(library).exists();
}

// The width a tool bar's button row needs to show all its buttons.
int32_t ButtonRowWidth(const QToolBar* bar) { return bar->sizeHint().width(); }

// The run bar keeps the width it is given (it follows the general bar).
void SetFixedBarWidth(QToolBar* bar, int32_t width) {
  bar->setMinimumWidth(width);
  bar->setMaximumWidth(width);
  bar->resize(width, bar->height());
}

// A mouse release on the control bar ends a bar's move: the bars are put
// in order and the window buttons laid out again.
class TControlBarMouseUp : public QObject {
 public:
  TControlBarMouseUp(TMainForm* form, QObject* parent) : QObject(parent), form_(form) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonRelease) {
      form_->ArrangeControlBar();
      if (form_->State().WinButtonForm && !form_->State().WinButtonForm->isFloating()) {
        form_->State().WinButtonForm->Relayout();
        form_->State().WinButtonForm->AdjustLayout();
      }
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  TMainForm* form_;
};

}  // namespace

void TMainForm::CreateToolBarForms() {
  GeneralToolbarForm = std::make_unique<TGeneralToolbarForm>(this, GeneralToolbar);
  RunToolbarForm =
      std::make_unique<TMainToolBarForm>(this, RunToolbar, TRunToolBarForm::SettingsKey());
  // The run bar's width follows the general bar's (ArrangeControlBar).
  RunToolbarForm->Placement.FixedWidth = true;
  GeneralToolbarForm->OnClosed = [this] { Item("M_GeneralButtons")->setChecked(false); };
  RunToolbarForm->OnClosed = [this] { Item("M_RunButtons")->setChecked(false); };

  PanelPopupMenu = new QMenu(this);
  PanelPopupMenu->setObjectName(QStringLiteral("PanelPopupMenu"));
  for (const TPanelPopupRow& row : kPanelPopupRows) {
    QAction* item = PanelPopupMenu->addAction(QString::fromUtf8(row.Caption));
    item->setObjectName(QString::fromUtf8(row.Name));
    if (row.Twin[0] == '\0') continue;
    QAction* twin = Item(row.Twin);
    item->setCheckable(twin->isCheckable());
    connect(item, &QAction::triggered, this, [twin] { twin->trigger(); });
  }
  auto* configs = new QMenu(QStringLiteral("Конфигурации библиотек блоков"), PanelPopupMenu);
  configs->setObjectName(QStringLiteral("M_BlockPanelConfigs1"));
  PanelPopupMenu->insertMenu(Item("M_BlockPanelBlockHelp"), configs);
  for (const char* name : {"M_EditBlockPanelConfigs1", "M_NoBlockPanelConfigs1"}) {
    QAction* item = configs->addAction(QString::fromUtf8(
        name[2] == 'E' ? "Редактировать..." : "Все блоки"));
    item->setObjectName(QString::fromUtf8(name));
  }
  Item("M_NoBlockPanelConfigs1")->setData(-1);
  // The choice of configurations the library window's configuration
  // button drops down.
  auto* configChoice = new QMenu(this);
  configChoice->setObjectName(QStringLiteral("BlockPanelConfigPopup"));
  configChoice->addAction(QStringLiteral("Редактировать конфигурации..."))
      ->setObjectName(QStringLiteral("M_EditBlockPanelConfigs2"));
  QAction* allBlocks = configChoice->addAction(QStringLiteral("Все блоки"));
  allBlocks->setObjectName(QStringLiteral("M_NoBlockPanelConfigs2"));
  allBlocks->setData(-1);
  connect(Item("M_BlockPanelBlockHelp"), &QAction::triggered, this, [this] {
    if (!PanelPopupBlockHelp.empty()) OpenPanelPopupLink(PanelPopupBlockHelp);
  });
  connect(Item("M_Example"), &QAction::triggered, this, [this] {
    if (!PanelPopupBlockExample.empty()) OpenPanelPopupLink(PanelPopupBlockExample);
  });

  // The pop-up belongs to the control bar and to every tool bar.
  for (QWidget* owner : std::initializer_list<QWidget*>{ControlBar1, GeneralToolbar, RunToolbar}) {
    owner->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(owner, &QWidget::customContextMenuRequested, this, [this, owner](const QPoint& at) {
      QWidget* over = owner->childAt(at);
      PanelPopupMenuPopup(over ? over : owner);
      PanelPopupMenu->popup(owner->mapToGlobal(at));
    });
  }
  ControlBar1->installEventFilter(new TControlBarMouseUp(this, ControlBar1));
  connect(Item("M_GeneralButtons"), &QAction::triggered, this, [this] { M_GeneralButtonsClick(); });
  connect(Item("M_RunButtons"), &QAction::triggered, this, [this] { M_RunButtonsClick(); });
  connect(Item("M_PanelsToDefault"), &QAction::triggered, this,
          [this] { M_PanelsToDefaultClick(); });
}

void TMainForm::FollowMainMenuInPopups() {
  static const std::pair<const char*, const char*> twins[] = {
      {"M_GeneralButtons1", "M_GeneralButtons"},
      {"M_BlockPanel1", "M_BlockPanel"},
      {"M_PanelsToDefault1", "M_PanelsToDefault"},
      {"M_RunButtons1", "M_RunButtons"},
      {"M_WinButtons1", "M_WinButtons"},
      {"M_BlockPanelConfigs1", "M_BlockPanelConfigs"},
      {"M_EditBlockPanelConfigs1", "M_EditBlockPanelConfigs"},
      {"M_NoBlockPanelConfigs1", "M_NoBlockPanelConfigs"},
      {"M_NoBlockPanelConfigs2", "M_NoBlockPanelConfigs"},
  };
  for (const auto& [name, twin] : twins) {
    QAction* item = Item(name);
    QAction* source = Item(twin);
    if (item && source) item->setText(source->text());
  }
}

void TMainForm::LoadToolBarSettings(TAppIniFile& ini) {
  QAction* blockPanel = Item("M_BlockPanel");
  blockPanel->setEnabled(PanelFolderExists());
  Item("M_LibWindow")->setEnabled(blockPanel->isEnabled() || LibraryFolderExists());
  GeneralToolbarForm->LoadSettings(ini, 11, 2);
  RunToolbarForm->LoadSettings(ini, 11, 33);
  UpdatePanelChecks();
}

void TMainForm::UpdatePanelChecks() {
  Item("M_GeneralButtons")->setChecked(GeneralToolbarForm->Shown());
  Item("M_RunButtons")->setChecked(RunToolbarForm->Shown());
  if (BlockPanelToolbarForm) Item("M_BlockPanel")->setChecked(BlockPanelToolbarForm->Shown());
}

void TMainForm::ArrangeToolBars() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const int32_t screenWidth = screen ? screen->geometry().width() : 0;
  std::stable_sort(ToolBars.begin(), ToolBars.end(),
                   [screenWidth](const TMainToolBarForm* a, const TMainToolBarForm* b) {
                     return a->Placement.ArrangeOrderKey(screenWidth) <
                            b->Placement.ArrangeOrderKey(screenWidth);
                   });
  const std::vector<TMainToolBarForm*> order(ToolBars);
  for (TMainToolBarForm* bar : order) bar->RestorePlacement();
  EqualizeToolBarWidths();
  // Docked again in the same order, now at their final widths.
  for (TMainToolBarForm* bar : order) bar->RestoreDocking();
  UpdatePanelChecks();
  ArrangeControlBar();
}

void TMainForm::EqualizeToolBarWidths() {
  if (!GeneralToolbarForm || !RunToolbarForm) return;
  const int32_t width = std::max(ButtonRowWidth(GeneralToolbar), ButtonRowWidth(RunToolbar));
  if (GeneralToolbar->width() >= width && RunToolbar->width() >= width) return;
  GeneralToolbarForm->SetBarWidth(width);
  SetFixedBarWidth(RunToolbar, width);
}

void TMainForm::SaveToolBarSettings(TAppIniFile& ini) {
  for (TMainToolBarForm* bar : ToolBars) bar->SaveSettings(ini);
}

void TMainForm::M_GeneralButtonsClick() {
  GeneralToolbarForm->SetToolbarVisible(!GeneralToolbarForm->Shown());
  Item("M_GeneralButtons")->setChecked(GeneralToolbarForm->Shown());
  ArrangeControlBar();
}

void TMainForm::M_RunButtonsClick() {
  RunToolbarForm->SetToolbarVisible(!RunToolbarForm->Shown());
  Item("M_RunButtons")->setChecked(RunToolbarForm->Shown());
  ArrangeControlBar();
}

void TMainForm::M_PanelsToDefaultClick() {
  for (TMainToolBarForm* bar : ToolBars) bar->DockAtDefault();
  UpdatePanelChecks();
  ArrangeControlBar();
}

void TMainForm::ArrangeControlBar() {
  if (ArrangingPanels) return;
  ArrangingPanels = true;
  // The general bar grows to show its last button; the run bar takes the
  // same width.
  if (GeneralToolbarForm) {
    QWidget* last = GeneralToolbar->widgetForAction(Item("B_LayerEditor"));
    const int32_t right = last ? last->geometry().right() + 1 : 0;
    if (right > GeneralToolbar->width()) {
      GeneralToolbarForm->SetBarWidth(right);
      SetFixedBarWidth(RunToolbar, right);
    }
  }
  // A bar the general bar grew over moves beside it; a bar left beyond the
  // right end starts a new row.
  ControlBar1->MoveOverlappingBars();
  const int32_t row = ControlBar1->RowSize();
  for (QToolBar* bar : ControlBar1->findChildren<QToolBar*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (bar->isWindow() || bar->isHidden()) continue;
    if (bar->x() > ControlBar1->width() - row) {
      ControlBar1->FitHeight();
      ControlBar1->PlaceBar(bar, 0, ControlBar1->height());
    }
  }
  ControlBar1->FitHeight();
  // The docked block panel reaches to the bar's right end from where it
  // now stands.
  StretchBlockPanelBar();
  ArrangingPanels = false;
}

void TMainForm::PanelPopupMenuPopup(QWidget* over) {
  Item("M_GeneralButtons1")->setChecked(GeneralToolbarForm->Shown());
  Item("M_RunButtons1")->setChecked(RunToolbarForm->Shown());
  Item("M_WinButtons1")->setCheckable(true);
  Item("M_WinButtons1")->setChecked(WinButtonForm && !WinButtonForm->isHidden());
  Item("M_BlockPanel1")->setCheckable(true);
  Item("M_BlockPanel1")->setEnabled(PanelFolderExists());
  // Only the block panel offers its library, its configurations and a
  // block's help and example.
  BlockPanelPopupItems(over);
}
