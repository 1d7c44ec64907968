// The main window's tool bars as dockable bars: their forms, where they are
// kept in the settings, the "Панели" items and the pop-up of the control
// bar, and the arrangement of the control bar.
#include <QAction>
#include <QContextMenuEvent>
#include <QDir>
#include <QEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <utility>

#include "editor/ui/control_bar.h"
#include "execution/ui/run_tool_bar_form.h"
#include "foundation/app_ini_file.h"
#include "foundation/program_folders.h"
#include "shell/ui/main_form.h"
#include "shell/ui/main_form_panels.h"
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

// The main window's run bar is the run tool bar form.
TRunToolBarForm* RunBar(const TMainForm& form) {
  return static_cast<TRunToolBarForm*>(form.RunToolbar);
}

// A mouse release on the control bar ends a bar's move: the bars are put
// in order and the window buttons laid out again.
class TControlBarMouseUp : public QObject {
 public:
  TControlBarMouseUp(TMainForm* form, QObject* parent) : QObject(parent), form_(form) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonRelease) {
      form_->Panels().ArrangeControlBar();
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

// A disabled control takes no part in the mouse: its context-menu request
// goes no further than itself, so the owner's pop-up would not open over a
// greyed button. This filter, on the owner and every control inside it,
// opens the pop-up for such a control as for the owner itself.
class TDisabledControlPopup : public QObject {
 public:
  TDisabledControlPopup(QWidget* owner, std::function<void(const QPoint&)> open)
      : QObject(owner), owner_(owner), open_(std::move(open)) {
    owner->installEventFilter(this);
    for (QWidget* child : owner->findChildren<QWidget*>()) child->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::ChildAdded) {
      QObject* child = static_cast<QChildEvent*>(event)->child();
      if (child->isWidgetType()) {
        child->installEventFilter(this);
        for (QWidget* inner : child->findChildren<QWidget*>()) inner->installEventFilter(this);
      }
    } else if (event->type() == QEvent::ContextMenu && watched != owner_ && watched->isWidgetType() &&
               !static_cast<QWidget*>(watched)->isEnabled()) {
      open_(owner_->mapFromGlobal(static_cast<QContextMenuEvent*>(event)->globalPos()));
      return true;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  QWidget* owner_;
  std::function<void(const QPoint&)> open_;
};

}  // namespace

void TMainFormPanels::AttachPanelPopup(QWidget* owner) {
  const auto open = [this, owner](const QPoint& at) {
    QWidget* over = owner->childAt(at);
    PanelPopupMenuPopup(over ? over : owner);
    form_.PanelPopupMenu->popup(owner->mapToGlobal(at));
  };
  owner->setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(owner, &QWidget::customContextMenuRequested, &form_, open);
  new TDisabledControlPopup(owner, open);
}

void TMainFormPanels::CreateToolBarForms() {
  form_.GeneralToolbarForm = std::make_unique<TGeneralToolbarForm>(&form_, form_.GeneralToolbar);
  form_.RunToolbarForm =
      std::make_unique<TMainToolBarForm>(&form_, form_.RunToolbar, TRunToolBarForm::SettingsKey());
  // The run bar's width follows the general bar's (ArrangeControlBar).
  form_.RunToolbarForm->Placement.FixedWidth = true;
  form_.GeneralToolbarForm->OnClosed = [this] {
    form_.Item("M_GeneralButtons")->setChecked(false);
  };
  // The run bar's own form tells of its closing.
  RunBar(form_)->OnClosed = [this] { form_.Item("M_RunButtons")->setChecked(false); };

  form_.PanelPopupMenu = new QMenu(&form_);
  form_.PanelPopupMenu->setObjectName(QStringLiteral("PanelPopupMenu"));
  for (const TPanelPopupRow& row : kPanelPopupRows) {
    QAction* item = form_.PanelPopupMenu->addAction(QString::fromUtf8(row.Caption));
    item->setObjectName(QString::fromUtf8(row.Name));
    if (row.Twin[0] == '\0') continue;
    QAction* twin = form_.Item(row.Twin);
    item->setCheckable(twin->isCheckable());
    QObject::connect(item, &QAction::triggered, &form_, [twin] { twin->trigger(); });
  }
  auto* configs = new QMenu(QStringLiteral("Конфигурации библиотек блоков"), form_.PanelPopupMenu);
  configs->setObjectName(QStringLiteral("M_BlockPanelConfigs1"));
  form_.PanelPopupMenu->insertMenu(form_.Item("M_BlockPanelBlockHelp"), configs);
  for (const char* name : {"M_EditBlockPanelConfigs1", "M_NoBlockPanelConfigs1"}) {
    QAction* item = configs->addAction(QString::fromUtf8(
        name[2] == 'E' ? "Редактировать..." : "Все блоки"));
    item->setObjectName(QString::fromUtf8(name));
    if (name[2] == 'E') configs->addSeparator();
  }
  form_.Item("M_NoBlockPanelConfigs1")->setData(-1);
  // The choice of configurations the library window's configuration
  // button drops down.
  auto* configChoice = new QMenu(&form_);
  configChoice->setObjectName(QStringLiteral("BlockPanelConfigPopup"));
  configChoice->addAction(QStringLiteral("Редактировать конфигурации..."))
      ->setObjectName(QStringLiteral("M_EditBlockPanelConfigs2"));
  QAction* allBlocks = configChoice->addAction(QStringLiteral("Все блоки"));
  allBlocks->setObjectName(QStringLiteral("M_NoBlockPanelConfigs2"));
  allBlocks->setData(-1);
  QObject::connect(form_.Item("M_BlockPanelBlockHelp"), &QAction::triggered, &form_, [this] {
    if (!form_.PanelPopupBlockHelp.empty()) form_.OpenPanelPopupLink(form_.PanelPopupBlockHelp);
  });
  QObject::connect(form_.Item("M_Example"), &QAction::triggered, &form_, [this] {
    if (!form_.PanelPopupBlockExample.empty())
      form_.OpenPanelPopupLink(form_.PanelPopupBlockExample);
  });

  // The pop-up belongs to the control bar and to every tool bar.
  for (QWidget* owner :
       std::initializer_list<QWidget*>{form_.ControlBar1, form_.GeneralToolbar, form_.RunToolbar})
    AttachPanelPopup(owner);
  form_.ControlBar1->installEventFilter(new TControlBarMouseUp(&form_, form_.ControlBar1));
  QObject::connect(form_.Item("M_GeneralButtons"), &QAction::triggered, &form_,
                   [this] { M_GeneralButtonsClick(); });
  QObject::connect(form_.Item("M_RunButtons"), &QAction::triggered, &form_,
                   [this] { M_RunButtonsClick(); });
  QObject::connect(form_.Item("M_PanelsToDefault"), &QAction::triggered, &form_,
                   [this] { M_PanelsToDefaultClick(); });
}

void TMainFormPanels::FollowMainMenuInPopups() {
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
    QAction* item = form_.Item(name);
    QAction* source = form_.Item(twin);
    if (item && source) item->setText(source->text());
  }
}

void TMainFormPanels::LoadToolBarSettings(TAppIniFile& ini) {
  QAction* blockPanel = form_.Item("M_BlockPanel");
  blockPanel->setEnabled(PanelFolderExists());
  form_.Item("M_LibWindow")->setEnabled(blockPanel->isEnabled() || LibraryFolderExists());
  form_.GeneralToolbarForm->LoadSettings(ini, 11, 2);
  form_.RunToolbarForm->LoadSettings(ini, 11, 33);
  UpdatePanelChecks();
}

void TMainFormPanels::UpdatePanelChecks() {
  form_.Item("M_GeneralButtons")->setChecked(form_.GeneralToolbarForm->Shown());
  form_.Item("M_RunButtons")->setChecked(form_.RunToolbarForm->Shown());
  if (form_.BlockPanelToolbarForm)
    form_.Item("M_BlockPanel")->setChecked(form_.BlockPanelToolbarForm->Shown());
}

void TMainFormPanels::ArrangeToolBars() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const int32_t screenWidth = screen ? screen->geometry().width() : 0;
  std::stable_sort(form_.ToolBars.begin(), form_.ToolBars.end(),
                   [screenWidth](const TMainToolBarForm* a, const TMainToolBarForm* b) {
                     return a->Placement.ArrangeOrderKey(screenWidth) <
                            b->Placement.ArrangeOrderKey(screenWidth);
                   });
  const std::vector<TMainToolBarForm*> order(form_.ToolBars);
  for (TMainToolBarForm* bar : order) bar->RestorePlacement();
  EqualizeToolBarWidths();
  // Docked again in the same order, now at their final widths.
  for (TMainToolBarForm* bar : order) bar->RestoreDocking();
  UpdatePanelChecks();
  ArrangeControlBar();
}

void TMainFormPanels::EqualizeToolBarWidths() {
  if (!form_.GeneralToolbarForm || !form_.RunToolbarForm) return;
  // The general and the run bar are equally wide: the run bar's own width,
  // unless one of them needs more to show all its buttons.
  QToolBar* runRow = RunBar(form_)->ToolBar1;
  const int32_t width = std::max({ButtonRowWidth(form_.GeneralToolbar), ButtonRowWidth(runRow),
                                  int32_t(TRunToolBarForm::kDefaultBarWidth)});
  if (form_.GeneralToolbar->width() == width && runRow->width() == width) return;
  form_.GeneralToolbarForm->SetBarWidth(width);
  RunBar(form_)->SetBarWidth(width);
}

void TMainFormPanels::SaveToolBarSettings(TAppIniFile& ini) {
  for (TMainToolBarForm* bar : form_.ToolBars) bar->SaveSettings(ini);
}

void TMainFormPanels::M_GeneralButtonsClick() {
  form_.GeneralToolbarForm->SetToolbarVisible(!form_.GeneralToolbarForm->Shown());
  form_.Item("M_GeneralButtons")->setChecked(form_.GeneralToolbarForm->Shown());
  ArrangeControlBar();
}

void TMainFormPanels::M_RunButtonsClick() {
  form_.RunToolbarForm->SetToolbarVisible(!form_.RunToolbarForm->Shown());
  form_.Item("M_RunButtons")->setChecked(form_.RunToolbarForm->Shown());
  ArrangeControlBar();
}

void TMainFormPanels::M_PanelsToDefaultClick() {
  for (TMainToolBarForm* bar : form_.ToolBars) bar->DockAtDefault();
  UpdatePanelChecks();
  ArrangeControlBar();
}

void TMainFormPanels::ArrangeControlBar() {
  if (form_.ArrangingPanels) return;
  form_.ArrangingPanels = true;
  // The general bar grows to show its last button; the run bar takes the
  // same width.
  if (form_.GeneralToolbarForm) {
    QWidget* last = form_.GeneralToolbar->widgetForAction(form_.Item("B_LayerEditor"));
    const int32_t right = last ? last->geometry().right() + 1 : 0;
    if (right > form_.GeneralToolbar->width()) {
      form_.GeneralToolbarForm->SetBarWidth(right);
      RunBar(form_)->SetBarWidth(form_.GeneralToolbar->width());
    }
  }
  // A bar the general bar grew over moves beside it; a bar left beyond the
  // right end starts a new row.
  form_.ControlBar1->MoveOverlappingBars();
  const int32_t row = form_.ControlBar1->RowSize();
  for (QToolBar* bar :
       form_.ControlBar1->findChildren<QToolBar*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (bar->isWindow() || bar->isHidden()) continue;
    if (bar->x() > form_.ControlBar1->width() - row) {
      form_.ControlBar1->FitHeight();
      form_.ControlBar1->PlaceBar(bar, 0, form_.ControlBar1->height());
    }
  }
  form_.ControlBar1->FitHeight();
  // The docked block panel reaches to the bar's right end from where it
  // now stands.
  form_.LibraryWindows().StretchBlockPanelBar();
  form_.ArrangingPanels = false;
}

void TMainFormPanels::PanelPopupMenuPopup(QWidget* over) {
  form_.Item("M_GeneralButtons1")->setChecked(form_.GeneralToolbarForm->Shown());
  form_.Item("M_RunButtons1")->setChecked(form_.RunToolbarForm->Shown());
  form_.Item("M_WinButtons1")->setCheckable(true);
  form_.Item("M_WinButtons1")->setChecked(form_.WinButtonForm && !form_.WinButtonForm->isHidden());
  form_.Item("M_BlockPanel1")->setCheckable(true);
  form_.Item("M_BlockPanel1")->setEnabled(PanelFolderExists());
  // Only the block panel offers its library, its configurations and a
  // block's help and example.
  form_.LibraryWindows().BlockPanelPopupItems(over);
}
