// The registered windows as the main window shows them: one "Windows" menu
// item per window (its tag is the window's position), the current window
// and the menu's column breaks.
#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include "scheme/macro_block.h"
#include "shell/program_options.h"
#include "shell/ui/main_form.h"

bool TMainForm::RegisterWindow(TMacroBlock* subsystem, uintptr_t handle, TRegWindowForm* form,
                               const std::string& caption, int32_t iconKind) {
  TWinRegInfo info;
  info.Caption = caption;
  info.Subsystem = subsystem;
  info.Handle = handle;
  info.IconKind = iconKind;
  info.Form = form;
  if (!Windows.Register(info)) return false;
  QMenu* menu = Menu("M_Windows1");
  auto* item = new QAction(QString::fromStdString(caption), this);
  const int32_t index = Windows.Count() - 1;
  item->setData(index);
  connect(item, &QAction::triggered, this, [this, item] { M_Template1Click(item->data().toInt()); });
  if (info.WindowKind() == 1 && subsystem && SchemeRoot && subsystem == SchemeRoot)
    item->setShortcut(QKeySequence(Qt::Key_F12));
  menu->addAction(item);
  windowItems_.push_back(item);
  Item("M_WinDivider")->setVisible(true);
  UpdateControls();
  BreakWindowsMenu();
  return true;
}

void TMainForm::UnregisterWindow(uintptr_t handle) {
  const int32_t index = Windows.Unregister(handle);
  if (index < 0) return;
  delete windowItems_[index];
  windowItems_.erase(windowItems_.begin() + index);
  if (Windows.Count() == 0) {
    Item("M_WinDivider")->setVisible(false);
    if (SchemeRoot && ProgramOptions.CloseWithLastWindow) HadRegisteredWindow = true;
  }
  RenumberRegWindowItems();
  UpdateControls();
  BreakWindowsMenu();
}

void TMainForm::RenumberRegWindowItems() {
  for (size_t i = 0; i < windowItems_.size(); ++i) windowItems_[i]->setData(int(i));
}

void TMainForm::RegWinActivated(uintptr_t handle) { Windows.Activated(handle); }

void TMainForm::SetRegWinCaption(uintptr_t handle, const std::string& caption) {
  const int32_t index = Windows.Find(handle);
  if (index < 0) return;
  Windows.At(index).Caption = caption;
  windowItems_[index]->setText(QString::fromStdString(caption));
}

QAction* TMainForm::RegWindowItem(int32_t index) const {
  if (index < 0 || size_t(index) >= windowItems_.size()) return nullptr;
  return windowItems_[index];
}

void TMainForm::ActivateRegWindow(int32_t index) {
  if (index < 0 || index >= Windows.Count()) return;
  auto* widget = reinterpret_cast<QWidget*>(Windows.At(index).Handle);
  if (widget && widget->isWidgetType()) {
    if (widget->isMinimized() || widget->isHidden()) widget->showNormal();
    widget->raise();
    widget->activateWindow();
  }
  Windows.Activated(Windows.At(index).Handle);
}

void TMainForm::M_Template1Click(int32_t tag) { ActivateRegWindow(tag); }

void TMainForm::M_NextWindowClick() { ActivateRegWindow(Windows.NextWindowIndex()); }

void TMainForm::InvalidateRegWindows() {
  for (const TWinRegInfo& entry : Windows.Entries())
    if (auto* widget = reinterpret_cast<QWidget*>(entry.Handle)) widget->update();
}

void TMainForm::BreakWindowsMenu() {
  QMenu* menu = Menu("M_Windows1");
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!menu || !screen) return;
  const int32_t itemHeight = menu->style()->pixelMetric(QStyle::PM_SmallIconSize) + 8;
  const std::vector<int32_t> breaks =
      WindowsMenuBreaks(static_cast<int32_t>(menu->actions().size()), itemHeight,
                        screen->availableGeometry().height());
  // Qt lays out columns of a long menu by itself; the breaks are kept on
  // the items for the window-button bar and tests.
  const QList<QAction*> actions = menu->actions();
  for (int32_t i = 0; i < actions.size(); ++i)
    actions[i]->setProperty("columnBreak",
                            std::find(breaks.begin(), breaks.end(), i) != breaks.end());
}
