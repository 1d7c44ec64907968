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
#include "shell/ui/main_form_window_commands.h"
#include "shell/ui/win_button_form.h"

bool TMainFormWindowCommands::RegisterWindow(TMacroBlock* subsystem, uintptr_t handle,
                                             TRegWindowForm* form, const std::string& caption,
                                             int32_t iconKind) {
  TWinRegEntry entry;
  entry.Caption = caption;
  entry.Subsystem = subsystem;
  entry.Handle = handle;
  entry.IconKind = iconKind;
  entry.Form = form;
  return RegisterWindowEntry(entry);
}

bool TMainFormWindowCommands::RegisterWindowEntry(const TWinRegEntry& entry) {
  if (!form_.Windows.Register(entry)) return false;
  QMenu* menu = form_.Menu("M_Windows1");
  auto* item = new QAction(QString::fromStdString(entry.Caption), &form_);
  item->setData(form_.Windows.Count() - 1);
  item->setProperty("regHandle", QVariant::fromValue<qulonglong>(entry.Handle));
  QObject::connect(item, &QAction::triggered, &form_,
                   [this, item] { M_Template1Click(item->data().toInt()); });
  // F12 goes to the window of the root subsystem only.
  if (entry.WindowKind() == 1 && entry.Subsystem && entry.Subsystem == form_.SchemeRoot)
    item->setShortcut(QKeySequence(Qt::Key_F12));
  menu->addAction(item);
  form_.windowItems_.push_back(item);
  form_.Item("M_WinDivider")->setVisible(true);
  if (form_.WinButtonForm) form_.WinButtonForm->AddButton(form_.Windows.Count() - 1);
  form_.UpdateControls();
  BreakWindowsMenu();
  return true;
}

void TMainFormWindowCommands::SyncModelWindows() {
  // Entries of model windows that are gone leave; new ones join at the end.
  const std::vector<TWinRegInfo>& listed = RegWinList().Entries();
  auto isListed = [&listed](uintptr_t handle) {
    for (const TWinRegInfo& info : listed)
      if (reinterpret_cast<uintptr_t>(info.Handle) == handle) return true;
    return false;
  };
  for (int32_t i = form_.Windows.Count() - 1; i >= 0; --i)
    if (form_.Windows.At(i).FromModels && !isListed(form_.Windows.At(i).Handle))
      UnregisterWindow(form_.Windows.At(i).Handle);
  for (const TWinRegInfo& info : listed) {
    if (!info.Handle) continue;
    const uintptr_t handle = reinterpret_cast<uintptr_t>(info.Handle);
    const std::string caption = info.Caption.toStdString();
    if (form_.Windows.Find(handle) >= 0) {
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

void TMainFormWindowCommands::RegWindowsReordered() {
  form_.Windows.ApplyRecords();
  // The menu items follow the entries' new order.
  std::vector<QAction*> items;
  for (const TWinRegEntry& entry : form_.Windows.Entries())
    for (QAction* item : form_.windowItems_)
      if (item->property("regHandle").toULongLong() == entry.Handle) {
        items.push_back(item);
        break;
      }
  if (items.size() == form_.windowItems_.size()) {
    QMenu* menu = form_.Menu("M_Windows1");
    for (QAction* item : items) {
      menu->removeAction(item);
      menu->addAction(item);
    }
    form_.windowItems_ = items;
  }
  RenumberRegWindowItems();
  if (form_.WinButtonForm) form_.WinButtonForm->RebuildButtons();
}

void TMainFormWindowCommands::UnregisterWindow(uintptr_t handle) {
  // Windows a controlling program's command closes, at once or when they are
  // destroyed after it, do not end the program as the last one.
  const bool byController =
      form_.ControllerClosedWindows.erase(handle) > 0 || form_.ControllerCommandDepth > 0;
  const int32_t index = form_.Windows.Unregister(handle);
  if (index < 0) return;
  delete form_.windowItems_[index];
  form_.windowItems_.erase(form_.windowItems_.begin() + index);
  if (form_.Windows.Count() == 0) {
    form_.ControllerClosedWindows.clear();
    form_.Item("M_WinDivider")->setVisible(false);
    if (form_.SchemeRoot && ProgramOptions.CloseWithLastWindow && !byController)
      form_.HadRegisteredWindow = true;
  }
  RenumberRegWindowItems();
  if (form_.WinButtonForm) form_.WinButtonForm->RebuildButtons();
  form_.UpdateControls();
  BreakWindowsMenu();
}

void TMainFormWindowCommands::RenumberRegWindowItems() {
  for (size_t i = 0; i < form_.windowItems_.size(); ++i) form_.windowItems_[i]->setData(int(i));
}

void TMainFormWindowCommands::RegWinActivated(uintptr_t handle) {
  form_.Windows.Activated(handle);
  if (form_.WinButtonForm) form_.WinButtonForm->CheckCurrent();
}

void TMainFormWindowCommands::SetRegWinCaption(uintptr_t handle, const std::string& caption) {
  const int32_t index = form_.Windows.Find(handle);
  if (index < 0) return;
  form_.Windows.At(index).Caption = caption;
  form_.windowItems_[index]->setText(QString::fromStdString(caption));
  if (form_.WinButtonForm) form_.WinButtonForm->Relayout();
}

QAction* TMainFormWindowCommands::RegWindowItem(int32_t index) const {
  if (index < 0 || size_t(index) >= form_.windowItems_.size()) return nullptr;
  return form_.windowItems_[index];
}

void TMainFormWindowCommands::ActivateRegWindow(int32_t index) {
  if (index < 0 || index >= form_.Windows.Count()) return;
  auto* widget = reinterpret_cast<QWidget*>(form_.Windows.At(index).Handle);
  if (widget && widget->isWidgetType()) {
    if (widget->isMinimized() || widget->isHidden()) widget->showNormal();
    widget->raise();
    widget->activateWindow();
  }
  RegWinActivated(form_.Windows.At(index).Handle);
}

void TMainFormWindowCommands::M_Template1Click(int32_t tag) { ActivateRegWindow(tag); }

void TMainFormWindowCommands::M_NextWindowClick() {
  ActivateRegWindow(form_.Windows.NextWindowIndex());
}

void TMainFormWindowCommands::InvalidateRegWindows() {
  if (form_.OffMainThread()) {
    QMetaObject::invokeMethod(
        &form_, [this] { InvalidateRegWindows(); }, Qt::QueuedConnection);
    return;
  }
  for (const TWinRegEntry& entry : form_.Windows.Entries())
    if (auto* widget = reinterpret_cast<QWidget*>(entry.Handle)) widget->update();
}

void TMainFormWindowCommands::BreakWindowsMenu() {
  QMenu* menu = form_.Menu("M_Windows1");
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
