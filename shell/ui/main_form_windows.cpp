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

#include <algorithm>
#include <vector>

#include "scheme/macro_block.h"
#include "service_api/reg_win_list.h"
#include "shell/program_options.h"
#include "shell/ui/main_form.h"
#include "shell/ui/win_button_form.h"

bool TMainForm::RegisterWindow(TMacroBlock* subsystem, uintptr_t handle, TRegWindowForm* form,
                               const std::string& caption, int32_t iconKind) {
  TWinRegEntry entry;
  entry.Caption = caption;
  entry.Subsystem = subsystem;
  entry.Handle = handle;
  entry.IconKind = iconKind;
  entry.Form = form;
  return RegisterWindowEntry(entry);
}

bool TMainForm::RegisterWindowEntry(const TWinRegEntry& entry) {
  // A refused entry returns before a menu item is made, so windowItems_ stays parallel to Windows:
  // the same index means the same window in both.
  if (!Windows.Register(entry)) return false;
  QMenu* menu = Menu("M_Windows1");
  auto* item = new QAction(QString::fromStdString(entry.Caption), this);
  // The tag is the new entry's position, taken from the count after registering: with two windows
  // already listed, the third gets tag 2.
  item->setData(Windows.Count() - 1);
  // Tags change whenever the list is renumbered, but the handle does not, so RegWindowsReordered
  // can find each entry's item by it.
  item->setProperty("regHandle", QVariant::fromValue<qulonglong>(entry.Handle));
  // The tag is read at click time, not captured, so an item renumbered since it was made still
  // opens its own window.
  connect(item, &QAction::triggered, this, [this, item] { M_Template1Click(item->data().toInt()); });
  // F12 goes to the window of the root subsystem only.
  if (entry.WindowKind() == 1 && entry.Subsystem && entry.Subsystem == SchemeRoot)
    item->setShortcut(QKeySequence(Qt::Key_F12));
  menu->addAction(item);
  windowItems_.push_back(item);
  Item("M_WinDivider")->setVisible(true);
  if (WinButtonForm) WinButtonForm->AddButton(Windows.Count() - 1);
  UpdateControls();
  BreakWindowsMenu();
  return true;
}

void TMainForm::SyncModelWindows() {
  // Entries of model windows that are gone leave; new ones join at the end.
  const std::vector<TWinRegInfo>& listed = RegWinList().Entries();
  auto isListed = [&listed](uintptr_t handle) {
    for (const TWinRegInfo& info : listed)
      if (reinterpret_cast<uintptr_t>(info.Handle) == handle) return true;
    return false;
  };
  // Runs from the end because UnregisterWindow takes entry i out and shifts the later ones down;
  // the positions still to be visited keep their meaning.
  for (int32_t i = Windows.Count() - 1; i >= 0; --i)
    if (Windows.At(i).FromModels && !isListed(Windows.At(i).Handle))
      UnregisterWindow(Windows.At(i).Handle);
  for (const TWinRegInfo& info : listed) {
    if (!info.Handle) continue;
    const uintptr_t handle = reinterpret_cast<uintptr_t>(info.Handle);
    const std::string caption = info.Caption.toStdString();
    // A window that is already registered only takes the new caption. Its FromModels flag is left
    // as it was, so one registered in another way is not dropped by the loop above when the models
    // stop listing it.
    if (Windows.Find(handle) >= 0) {
      SetRegWinCaption(handle, caption);
      continue;
    }
    TWinRegEntry entry;
    entry.Caption = caption;
    entry.Handle = handle;
    entry.FromModels = true;
    RegisterWindowEntry(entry);
  }
}

void TMainForm::RegWindowsReordered() {
  Windows.ApplyRecords();
  // The menu items follow the entries' new order.
  std::vector<QAction*> items;
  for (const TWinRegEntry& entry : Windows.Entries())
    for (QAction* item : windowItems_)
      if (item->property("regHandle").toULongLong() == entry.Handle) {
        items.push_back(item);
        break;
      }
  // The new order is taken over only when every item was matched; a shorter list would lose items
  // that the menu still shows.
  if (items.size() == windowItems_.size()) {
    QMenu* menu = Menu("M_Windows1");
    // Taking an item out and adding it again puts it at the end of the menu, so after the loop the
    // window items stand last, in the entries' order.
    for (QAction* item : items) {
      menu->removeAction(item);
      menu->addAction(item);
    }
    windowItems_ = items;
  }
  RenumberRegWindowItems();
  if (WinButtonForm) WinButtonForm->RebuildButtons();
}

void TMainForm::UnregisterWindow(uintptr_t handle) {
  // The index is the entry's position before removal, which is also its item's position in
  // windowItems_. Deleting the QAction takes it out of the menu as well.
  const int32_t index = Windows.Unregister(handle);
  if (index < 0) return;
  delete windowItems_[index];
  windowItems_.erase(windowItems_.begin() + index);
  if (Windows.Count() == 0) {
    Item("M_WinDivider")->setVisible(false);
    if (SchemeRoot && ProgramOptions.CloseWithLastWindow) HadRegisteredWindow = true;
  }
  RenumberRegWindowItems();
  if (WinButtonForm) WinButtonForm->RebuildButtons();
  UpdateControls();
  BreakWindowsMenu();
}

void TMainForm::RenumberRegWindowItems() {
  // Closes the gaps left by a removal: when item 1 of 0, 1, 2 goes, the item tagged 2 becomes 1.
  for (size_t i = 0; i < windowItems_.size(); ++i) windowItems_[i]->setData(int(i));
}

void TMainForm::RegWinActivated(uintptr_t handle) {
  Windows.Activated(handle);
  if (WinButtonForm) WinButtonForm->CheckCurrent();
}

void TMainForm::SetRegWinCaption(uintptr_t handle, const std::string& caption) {
  const int32_t index = Windows.Find(handle);
  if (index < 0) return;
  Windows.At(index).Caption = caption;
  windowItems_[index]->setText(QString::fromStdString(caption));
  if (WinButtonForm) WinButtonForm->Relayout();
}

QAction* TMainForm::RegWindowItem(int32_t index) const {
  if (index < 0 || size_t(index) >= windowItems_.size()) return nullptr;
  return windowItems_[index];
}

void TMainForm::ActivateRegWindow(int32_t index) {
  if (index < 0 || index >= Windows.Count()) return;
  // The handle is used as the widget's address, so a window has to be unregistered before its
  // widget is destroyed.
  auto* widget = reinterpret_cast<QWidget*>(Windows.At(index).Handle);
  if (widget && widget->isWidgetType()) {
    // Raising and activating do not bring back a minimized or hidden window, so it is shown first.
    if (widget->isMinimized() || widget->isHidden()) widget->showNormal();
    widget->raise();
    widget->activateWindow();
  }
  RegWinActivated(Windows.At(index).Handle);
}

void TMainForm::M_Template1Click(int32_t tag) { ActivateRegWindow(tag); }

// With no windows registered, the range check in ActivateRegWindow rejects whatever index comes
// back.
void TMainForm::M_NextWindowClick() { ActivateRegWindow(Windows.NextWindowIndex()); }

void TMainForm::InvalidateRegWindows() {
  // Widgets may be touched only on the main thread. The queued call walks the list when it runs
  // there, so it sees the windows registered at that moment.
  if (OffMainThread()) {
    QMetaObject::invokeMethod(this, [this] { InvalidateRegWindows(); }, Qt::QueuedConnection);
    return;
  }
  for (const TWinRegEntry& entry : Windows.Entries())
    if (auto* widget = reinterpret_cast<QWidget*>(entry.Handle)) widget->update();
}

void TMainForm::BreakWindowsMenu() {
  QMenu* menu = Menu("M_Windows1");
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!menu || !screen) return;
  // A row's height is estimated as the small icon plus 8 pixels: a 16-pixel icon gives 24.
  const int32_t itemHeight = menu->style()->pixelMetric(QStyle::PM_SmallIconSize) + 8;
  // Counts all the menu's actions, not just the windows, so the breaks are menu positions and
  // differ from the window tags when other items come first.
  const std::vector<int32_t> breaks =
      WindowsMenuBreaks(static_cast<int32_t>(menu->actions().size()), itemHeight,
                        screen->availableGeometry().height());
  // Qt lays out columns of a long menu by itself; the breaks are kept on
  // the items for the window-button bar and tests.
  const QList<QAction*> actions = menu->actions();
  // Each action is written, with false as well as true, so a break from an earlier layout does not
  // linger.
  for (int32_t i = 0; i < actions.size(); ++i)
    actions[i]->setProperty("columnBreak",
                            std::find(breaks.begin(), breaks.end(), i) != breaks.end());
}
