// The block library in the main window: the block panel docked as a tool
// bar with its configuration, the library windows opened from the menus,
// registered as windows of kind 2, and their two menus standing in the
// menu bar while one of them is active.
#include <QLayout>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScrollBar>
#include <QToolBar>

#include <algorithm>

#include "editor/ui/control_bar.h"
#include "editor/ui/sys_win_form.h"
#include "foundation/app_ini_file.h"
#include "foundation/message_services.h"
#include "foundation/program_folders.h"
#include "foundation/ui/owned_windows.h"
#include "foundation/ui/screen_placement.h"
#include "library/block_panel_configs.h"
#include "library/lib_forms_list.h"
#include "library/ui/block_panel_form.h"
#include "library/ui/lib_form.h"
#include "scheme/macro_block.h"
#include "shell/program_globals.h"
#include "shell/ui/main_form.h"
#include "shell/ui/main_form_library_windows.h"
#include "shell/ui/main_tool_bar_form.h"

namespace {

constexpr int32_t kBlockPanelDefaultLeft = 209;
constexpr int32_t kBlockPanelDefaultTop = 2;
const char* const kBlockPanelSection = "BlockPanel";

// A library window narrower than this is no use beside the blocks.
constexpr int kLibWindowNarrowest = 320;
// The gap a library window keeps from the blocks it stands beside.
constexpr int kLibWindowBlockGap = 10;

// Where the blocks of the scheme's top window show on the screen (the part
// of them in sight), or an empty rectangle when the window is not shown.
// A scheme without blocks yet gets them where its window shows its work
// area: that whole part is kept for them.
QRect SchemeBlocksOnScreen(TMacroBlock* root) {
  TSysWinForm* window = root ? root->Window : nullptr;
  if (!window || !window->isVisible() || !window->Widgets().PaintBox1 ||
      !window->Widgets().ScrollBox1)
    return QRect();
  const TERect objects = root->AllObjectsRect();
  if (objects.IsEmpty()) {
    const QWidget* view = window->Widgets().ScrollBox1->viewport();
    return view ? QRect(view->mapToGlobal(QPoint(0, 0)), view->size()) : QRect();
  }
  const double zoom = root->Zoom > 0 ? root->Zoom : 1.0;
  const QPoint scrolled(window->Widgets().ScrollBox1->horizontalScrollBar()->value(),
                        window->Widgets().ScrollBox1->verticalScrollBar()->value());
  const QRect inScheme(QPoint(int(objects.Left * zoom), int(objects.Top * zoom)) - scrolled,
                       QSize(int(objects.Width * zoom) + 1, int(objects.Height * zoom) + 1));
  const QRect shown = inScheme.intersected(window->Widgets().PaintBox1->rect());
  if (shown.isEmpty()) return QRect();
  return QRect(window->Widgets().PaintBox1->mapToGlobal(shown.topLeft()), shown.size());
}

// A library window's place that covers none of `blocks`: right of them,
// narrowed to the room there when it must be; else at the area's right
// edge, where a scheme drawn from its top-left corner has the fewest.
QRect PlaceClearOfBlocks(const QRect& client, const QMargins& frame, const QRect& blocks,
                         const QRect& area) {
  if (blocks.isEmpty() || !client.marginsAdded(frame).intersects(blocks)) return client;
  QRect placed = client;
  const int left = blocks.right() + 1 + kLibWindowBlockGap + frame.left();
  const int room = area.right() - frame.right() - left + 1;
  if (room >= std::min(client.width(), kLibWindowNarrowest)) {
    placed.moveLeft(left);
    placed.setWidth(std::min(client.width(), room));
    return placed;
  }
  placed.moveRight(area.right() - frame.right());
  return placed;
}

// The block panel's bar: its client height stays that of the panel.
class TBlockPanelBarForm : public TMainToolBarForm {
 public:
  TBlockPanelBarForm(TMainForm* mainForm, QToolBar* bar, TBlockPanelForm* panel)
      : TMainToolBarForm(mainForm, bar, QString::fromLatin1(kBlockPanelSection)), panel_(panel) {}
  void AdjustLayout() override {
    if (!panel_) return;
    panel_->setFixedHeight(TBlockPanelForm::kClientHeight);
    panel_->LayoutButtons();
    panel_->UpdateScrollArrows();
  }

 private:
  QPointer<TBlockPanelForm> panel_;
};

// A library window as an entry of the main window's registered windows:
// kind 2, and the window tells the main window when it becomes active.
class TLibWindowEntry : public QObject, public TRegWindowForm {
 public:
  explicit TLibWindowEntry(TLibForm* window) : QObject(window), window_(window) {
    window->installEventFilter(this);
  }
  int32_t WindowKind() const override { return kRegWindowLibrary; }
  std::string GetConfigKey() const override {
    return window_ ? window_->GetConfigKey() : std::string();
  }
  // The window's view (folder, style, sizes) goes with the window
  // configurations.
  bool SaveConfigData(TBaseIO* stream) override {
    return window_ ? window_->SaveConfigData(stream) : true;
  }
  bool LoadConfigData(TBaseIO* stream) override {
    return window_ ? window_->LoadConfigData(stream) : true;
  }
  // Its place, size, tree and view style go into the scheme text's line.
  std::string GetConfigSettings() const override {
    return window_ ? window_->GetConfigExtra() : std::string();
  }
  void ActiveWindowChanged(uintptr_t handle) override {
    if (!window_ || !MainForm) return;
    const bool active = handle == reinterpret_cast<uintptr_t>(static_cast<QWidget*>(window_.data()));
    MainForm->LibraryWindows().MergeLibraryWindowMenus(window_, active);
    if (QAction* del = window_->Action("M_Delete"))
      del->setShortcut(active ? QKeySequence(Qt::Key_Delete) : QKeySequence());
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The type first: while the window is being destroyed it is no longer a
    // library window, and only activations need the comparison.
    if (event->type() == QEvent::WindowActivate && watched == window_ && MainForm)
      MainForm->WindowCommands().RegWinActivated(
          reinterpret_cast<uintptr_t>(static_cast<QWidget*>(window_.data())));
    return QObject::eventFilter(watched, event);
  }

 private:
  QPointer<TLibForm> window_;
};

// Follows the control bar's width with the block panel's bar.
class TControlBarWidthFollower : public QObject {
 public:
  TControlBarWidthFollower(TMainForm* form, QObject* parent) : QObject(parent), form_(form) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Resize) form_->LibraryWindows().StretchBlockPanelBar();
    return QObject::eventFilter(watched, event);
  }

 private:
  TMainForm* form_;
};

bool BlockPanelRootExists() {
  const QString panel = ProgramFolders.BlockPanel.GetUnicode();
  return !panel.isEmpty() && QDir(panel).exists();
}

// The block panel form the control belongs to, if any.
TBlockPanelForm* BlockPanelOfControl(QWidget* control) {
  for (QWidget* w = control; w; w = w->parentWidget())
    if (auto* panel = dynamic_cast<TBlockPanelForm*>(w)) return panel;
  return nullptr;
}

}  // namespace

void TMainFormLibraryWindows::CreateBlockPanel() {
  form_.BlockPanelToolbar = new QToolBar(form_.ControlBar1);
  form_.BlockPanelToolbar->setObjectName(QStringLiteral("BlockPanelToolbar"));
  form_.BlockPanelToolbar->setWindowTitle(QStringLiteral("Панель блоков"));
  form_.BlockPanelToolbar->setMovable(false);
  form_.BlockPanel = new TBlockPanelForm(form_.BlockPanelToolbar);
  form_.BlockPanel->setFixedHeight(TBlockPanelForm::kClientHeight);
  // The panel takes the width its bar gets: more buttons in sight.
  form_.BlockPanel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  form_.BlockPanelToolbar->addWidget(form_.BlockPanel);
  form_.BlockPanelToolbar->hide();
  // The panel's buttons take more than one row of the control bar: as few
  // as hold them, the bar's frame kept thin.
  form_.BlockPanelToolbar->setContentsMargins(0, 0, 0, 0);
  if (form_.BlockPanelToolbar->layout())
    form_.BlockPanelToolbar->layout()->setContentsMargins(0, 0, 0, 0);
  const int32_t rows =
      (form_.BlockPanelToolbar->sizeHint().height() + form_.ControlBar1->RowSize() - 1) /
      form_.ControlBar1->RowSize();
  TControlBar::SetBarRows(form_.BlockPanelToolbar, rows);
  form_.ControlBar1->PlaceBar(form_.BlockPanelToolbar, kBlockPanelDefaultLeft,
                              kBlockPanelDefaultTop);
  form_.BlockPanelToolbarForm =
      std::make_unique<TBlockPanelBarForm>(&form_, form_.BlockPanelToolbar, form_.BlockPanel);
  form_.BlockPanelToolbarForm->OnClosed = [this] { ShowBlockPanel(false); };

  // The configurations first: the saved choice is checked against them.
  BlockPanelConfigs().Load(ProgramFolders.BlockPanel.GetUnicode());
  TAppIniFile ini;
  const bool opened = ini.Open(false);
  const QString section = QString::fromLatin1(kBlockPanelSection);
  if (opened && ini.ReadBool(section, QStringLiteral("AllBlocks"), false))
    form_.BlockPanel->SetConfiguration(QString(), false);
  else
    form_.BlockPanel->SetConfiguration(
        opened ? ini.ReadString(section, QStringLiteral("Config"), QStringLiteral("?"))
               : QStringLiteral("?"),
        false);
  // The menus that choose a configuration offer the ones just read.
  for (QMenu* menu : form_.serviceCommands_.PanelConfigMenus())
    form_.serviceCommands_.FillPanelConfigMenu(menu, true);
  if (opened) {
    form_.BlockPanelToolbarForm->LoadSettings(ini, kBlockPanelDefaultLeft, kBlockPanelDefaultTop);
    ini.Close(false);
  } else {
    form_.BlockPanelToolbarForm->Placement.DefaultLeft = kBlockPanelDefaultLeft;
    form_.BlockPanelToolbarForm->Placement.DefaultTop = kBlockPanelDefaultTop;
    form_.BlockPanelToolbarForm->Placement.SavedVisible = true;
  }
  // Without a panel folder there is nothing to show.
  if (!BlockPanelRootExists()) form_.BlockPanelToolbarForm->Placement.SavedVisible = false;
  form_.Item("M_BlockPanel")->setCheckable(true);
  form_.Item("M_BlockPanel")->setChecked(form_.BlockPanelToolbarForm->Shown());

  QObject::connect(form_.Item("M_BlockPanel"), &QAction::triggered, &form_,
                   [this] { M_BlockPanel1Click(); });
  QObject::connect(form_.Item("M_LibWindow"), &QAction::triggered, &form_,
                   [this] { M_LibWindowClick(); });
  QObject::connect(form_.Item("M_BlockPanelLibrary"), &QAction::triggered, &form_,
                   [this] { M_BlockPanelLibraryClick(); });

  // The panel, its strip and its buttons share the pop-up of the tool bars.
  for (QWidget* owner :
       std::initializer_list<QWidget*>{form_.BlockPanelToolbar, form_.BlockPanel})
    form_.panels_.AttachPanelPopup(owner);
  form_.ControlBar1->installEventFilter(new TControlBarWidthFollower(&form_, form_.ControlBar1));
}

void TMainFormLibraryWindows::StretchBlockPanelBar() {
  if (!form_.BlockPanelToolbar || !form_.BlockPanelToolbarForm ||
      form_.BlockPanelToolbarForm->Floating())
    return;
  const int32_t width = form_.ControlBar1->width() - form_.BlockPanelToolbar->x();
  if (width > form_.BlockPanel->minimumWidth())
    form_.BlockPanelToolbar->resize(width, form_.BlockPanelToolbar->height());
}

void TMainFormLibraryWindows::ShowBlockPanel(bool show) {
  if (!form_.BlockPanelToolbarForm) return;
  form_.BlockPanelToolbarForm->SetToolbarVisible(show);
  if (show) {
    StretchBlockPanelBar();
    form_.BlockPanelToolbarForm->AdjustLayout();
  }
  form_.Item("M_BlockPanel")->setChecked(form_.BlockPanelToolbarForm->Shown());
}

void TMainFormLibraryWindows::M_BlockPanel1Click() {
  if (!form_.BlockPanelToolbarForm) return;
  ShowBlockPanel(!form_.BlockPanelToolbarForm->Shown());
  form_.panels_.ArrangeControlBar();
}

TLibForm* TMainFormLibraryWindows::OpenLibraryWindow(int32_t rootIndex,
                                                     const QString& relativePath) {
  TLibForm* window = nullptr;
  try {
    // Not the main window's child: that one is disabled while it is hidden
    // (/hide, a controlling program), and its child windows with it. The
    // main window deletes the library windows left when it goes.
    window = new TLibForm(nullptr);
  } catch (const std::bad_alloc&) {
    OutOfMemoryMsg(false);
    return nullptr;
  }
  // Still the main window's own: kept above it, without a task-bar entry.
  KeepOverOwner(window, &form_);
  window->setAttribute(Qt::WA_DeleteOnClose, true);
  // As when it was the main window's: an open library window alone does
  // not keep the program running.
  window->setAttribute(Qt::WA_QuitOnClose, false);
  if (rootIndex != window->RootIndex || !relativePath.isEmpty())
    window->GoTo(rootIndex, relativePath, false);
  // At the screen's top-left corner, then below the main window (or above
  // it), clear of its menu and bars, and beside the blocks of the scheme's
  // window, not over them; on the screen either way.
  const QMargins frame = WindowFrameMargins(window);
  const QRect area = AvailableScreenArea(WindowFrameRect(&form_));
  QRect place(area.topLeft() + QPoint(frame.left(), frame.top()), window->size());
  place = PlaceClearOf(place, frame, form_.isVisible() ? WindowFrameRect(&form_) : QRect(), area,
                       window->minimumHeight());
  place = PlaceClearOfBlocks(place, frame, SchemeBlocksOnScreen(form_.SchemeRoot), area);
  window->setGeometry(FitWindowInArea(place, frame, area, window->minimumSize()));
  window->show();
  if (!window->isVisible()) {
    window->close();
    return nullptr;
  }
  window->raise();
  window->activateWindow();
  return window;
}

void TMainFormLibraryWindows::M_LibWindowClick() {
  if (TLibFormsList* open = LibFormsList()) {
    for (TLibraryWindowLink* link : open->Windows) {
      auto* window = dynamic_cast<TLibForm*>(link);
      if (!window) continue;
      if (window->isMinimized() || window->isHidden()) window->showNormal();
      window->raise();
      window->activateWindow();
      return;
    }
  }
  OpenLibraryWindow(0, QString());
}

void TMainFormLibraryWindows::M_BlockPanelLibraryClick() {
  // Opened from the pop-up over the panel: its page is the folder shown.
  if (!form_.BlockPanel || !form_.Item("M_BlockPanelLibrary")->isVisible()) return;
  OpenLibraryWindow(1, form_.BlockPanel->CurrentPageName());
}

void TMainFormLibraryWindows::DeleteLibraryWindows() {
  // Collected first: a window deleted takes its menus (top-level widgets
  // too) with it.
  QList<QPointer<TLibForm>> windows;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* window = dynamic_cast<TLibForm*>(top)) windows.append(window);
  for (const QPointer<TLibForm>& window : windows) delete window.data();
}

void TMainFormLibraryWindows::RegisterLibraryWindow(QWidget* window, const QString& caption) {
  auto* libWindow = dynamic_cast<TLibForm*>(window);
  if (!libWindow) return;
  auto* entry = new TLibWindowEntry(libWindow);
  form_.windowCommands_.RegisterWindow(nullptr, reinterpret_cast<uintptr_t>(window), entry,
                                       caption.toStdString(), 0);
}

void TMainFormLibraryWindows::UnregisterLibraryWindow(QWidget* window) {
  if (auto* libWindow = dynamic_cast<TLibForm*>(window)) MergeLibraryWindowMenus(libWindow, false);
  form_.windowCommands_.UnregisterWindow(reinterpret_cast<uintptr_t>(window));
}

void TMainFormLibraryWindows::SetLibraryWindowCaption(QWidget* window, const QString& caption) {
  form_.windowCommands_.SetRegWinCaption(reinterpret_cast<uintptr_t>(window),
                                         caption.toStdString());
}

void TMainFormLibraryWindows::MergeLibraryWindowMenus(TLibForm* window, bool active) {
  // The window's menus (group indexes 1 and 2) stand after the main menus
  // of group 0 ("Файл", "Система", "Расчет"), before "Сервис".
  QMenuBar* bar = form_.MainMenu1;
  if (!bar || !window) return;
  QAction* before = nullptr;
  if (QMenu* service = form_.Menu("M_Service")) before = service->menuAction();
  for (QMenu* menu : {window->M_Edit, window->M_Library}) {
    if (!menu) continue;
    QAction* action = menu->menuAction();
    action->setVisible(active);
    action->setEnabled(active);
    if (!active) {
      bar->removeAction(action);
      continue;
    }
    // Another window's menus of the same group give way.
    for (QAction* other : bar->actions())
      if (other != action && other->property("libWindowGroup") == QVariant(menu == window->M_Edit ? 1 : 2))
        bar->removeAction(other);
    action->setProperty("libWindowGroup", menu == window->M_Edit ? 1 : 2);
    if (bar->actions().contains(action)) bar->removeAction(action);
    if (before && bar->actions().contains(before))
      bar->insertAction(before, action);
    else
      bar->addAction(action);
  }
}

void TMainFormLibraryWindows::BlockPanelPopupItems(QWidget* over) {
  TBlockPanelForm* panel = BlockPanelOfControl(over);
  form_.Item("M_BlockPanel1")
      ->setChecked(form_.BlockPanelToolbarForm && form_.BlockPanelToolbarForm->Shown());
  form_.Item("M_BlockPanelLibrary")->setVisible(panel != nullptr);
  form_.Item("M_BlockPanelConfigs1")->setVisible(panel != nullptr);
  form_.PanelPopupBlockHelp.clear();
  form_.PanelPopupBlockExample.clear();
  int32_t index = -1;
  QString help, example;
  if (panel && panel->FindButtonLinks(over, &index, &help, &example)) {
    form_.PanelPopupBlockHelp = help.toStdString();
    form_.PanelPopupBlockExample = example.toStdString();
  }
  form_.Item("M_BlockPanelBlockHelp")->setVisible(!form_.PanelPopupBlockHelp.empty());
  form_.Item("M_Example")->setVisible(!form_.PanelPopupBlockExample.empty());
}
