// The library window's commands on single objects and on the shown folder:
// delete, create a folder, copy a block file in, properties, rename in
// place, the order of the panel, visibility in the current panel
// configuration and replacing a block by the clipboard's content.

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QTreeWidget>

#include <memory>

#include "interface_texts/general_words.h"
#include "interface_texts/message_boxes.h"
#include "interface_texts/ui/modal_dialogs.h"
#include "library/block_drag_data.h"
#include "library/block_panel_link.h"
#include "library/library_display_names.h"
#include "library/library_host.h"
#include "library/library_object_operations.h"
#include "library/library_order_lists.h"
#include "library/library_side_files.h"
#include "library/library_text_files.h"
#include "library/list_view_data.h"
#include "library/object_visibility.h"
#include "library/ui/lib_form.h"
#include "library/ui/lib_object_prop_form.h"
#include "platform/ui/native_file_dialog.h"
#include "scheme_files/clipboard_content.h"
#include "scheme_files/scheme_file_writer.h"
#include "scheme/macro_block.h"
#include "service_api/autocomp_block_text.h"
#include "platform/file_system.h"
#include "platform/native_file_names.h"

namespace {

// Carries out the commands on the list's objects and on the shown folder, from the wiring of the
// actions to the change on disk and the refresh after it. A command asks AskUnlock before it
// changes files and then finds its item again by path, because unlocking can replace the rows.
// Afterwards the tree, the other windows and the block panel are brought up to date as far as the
// change concerns them. Renaming in place is split up: M_Rename1Click opens the editor, the
// itemChanged handler passes the text to ListView1Edited, and closeEditor cleans up. Updating
// marks changes made by the program.
class TLibCommandWaitCursor {
 public:
  TLibCommandWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~TLibCommandWaitCursor() { QApplication::restoreOverrideCursor(); }
};

void ShowLibraryFileMessage(int flags, const char* key, const char16_t* text, const char* placeholder,
                            const QString& value) {
  // The placeholder array holds bare pointers, so this string must live until the message box
  // returns. The array is pairs of mark and value, ended by null.
  const std::string utf8 = value.toUtf8().toStdString();
  const char* const placeholders[] = {placeholder, utf8.c_str(), nullptr};
  MessageBoxByKeyFmt(flags, key, text, placeholders);
}

// Two pairs here: %OLD becomes the source and %NAME the target.
void ShowLibraryCopyErrorMessage(const QString& from, const QString& to) {
  const std::string source = from.toUtf8().toStdString();
  const std::string target = to.toUtf8().toStdString();
  const char* const placeholders[] = {"%OLD", source.c_str(), "%NAME", target.c_str(), nullptr};
  MessageBoxByKeyFmt(16, "Library_CopyError", u"Ошибка копирования:\n%OLD в\n%NAME", placeholders);
}

// The shortcuts that act in the edit box while a label is edited.
constexpr const char* kEditShortcutActions[] = {"M_Cut", "M_Copy", "M_Paste", "M_Delete",
                                                "M_Cut1", "M_Copy1", "M_Paste1", "M_Delete1"};

}  // namespace

// Needs the actions and ListView1 to exist already: actions are found by name and used without a
// null check.
void TLibForm::ConnectEditingCommands() {
  // With `this` as context the connections end together with the window.
  auto on = [this](const char* name, auto handler) {
    connect(Action(name), &QAction::triggered, this, handler);
  };
  for (const char* name : {"TB_Cut", "M_Cut", "M_Cut1"}) on(name, [this] { M_CutClick(); });
  for (const char* name : {"TB_Paste", "M_Paste", "M_Paste1"}) on(name, [this] { M_PasteClick(); });
  for (const char* name : {"TB_Delete", "M_Delete", "M_Delete1"}) on(name, [this] { M_DeleteClick(); });
  for (const char* name : {"M_CreateLibrary", "M_CreateLibrary1"}) on(name, [this] { M_CreateLibraryClick(); });
  for (const char* name : {"M_CopyBlock", "M_CopyBlock1"}) on(name, [this] { M_CopyBlockClick(); });
  for (const char* name : {"TB_MoveUp", "M_MoveUp"}) on(name, [this] { M_MoveUpClick(); });
  for (const char* name : {"TB_MoveDown", "M_MoveDown"}) on(name, [this] { M_MoveDownClick(); });
  for (const char* name : {"M_HideInCurrentConfig", "M_HideInCurrentConfig1"})
    on(name, [this] { M_HideInCurrentConfigClick(); });
  for (const char* name : {"M_Replace", "M_Replace1"}) on(name, [this] { M_Replace1Click(); });
  on("M_Rename1", [this] { M_Rename1Click(); });
  on("TB_NewWin", [this] { TB_NewWinClick(); });
  on("M_NewLibWindow", [this] { TB_NewWinClick(); });
  on("M_SaveDefault", [this] { M_SaveDefaultClick(); });
  on("M_ReplaceWithLink", [this] { M_ReplaceWithLinkClick(); });
  on("M_InsertLink", [this] { M_InsertLinkClick(); });
  for (const char* name : {"M_MakeStandard", "M_MakeStandard1"}) on(name, [this] { M_MakeStandard1Click(); });
  // One of the three delete actions gets the key; Qt treats a key shared by several active actions
  // as ambiguous and triggers none of them.
  Action("M_Delete")->setShortcut(QKeySequence::Delete);
  // F2, shown beside "Переименовать" in the context menu, renames the
  // list's current object while the list has the focus.
  Action("M_Rename1")->setShortcut(Qt::Key_F2);
  Action("M_Rename1")->setShortcutContext(Qt::WidgetShortcut);
  // A WidgetShortcut works for the widgets its action was added to, so without this line F2 would
  // not reach the list.
  ListView1->addAction(Action("M_Rename1"));

  // Opened by ListView1DragDrop after a drop with the right button. Moving is the default entry,
  // matching what a drop with the left button does.
  RightDragPopup = new QMenu(this);
  RightDragPopup->setObjectName(QStringLiteral("RightDragPopup"));
  QAction* moveItem = RightDragPopup->addAction(QStringLiteral("Переместить"));
  moveItem->setObjectName(QStringLiteral("M_RightDragMove"));
  RightDragPopup->setDefaultAction(moveItem);
  QAction* copyItem = RightDragPopup->addAction(QStringLiteral("Копировать"));
  copyItem->setObjectName(QStringLiteral("M_RightDragCopy"));
  RightDragPopup->addSeparator();
  QAction* cancelItem = RightDragPopup->addAction(QStringLiteral("Отменить"));
  cancelItem->setObjectName(QStringLiteral("M_RightDragCancel"));
  connect(moveItem, &QAction::triggered, this, [this] { M_RightDragMoveClick(true); });
  connect(copyItem, &QAction::triggered, this, [this] { M_RightDragMoveClick(false); });
  connect(cancelItem, &QAction::triggered, this, [this] { M_RightDragCancelClick(); });

  // A label edited in place: the new text goes to ListView1Edited and the
  // label shows the caption until the rename is done.
  connect(ListView1, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
    // itemChanged comes for every change of a row, icons and flags included. Just an edit in
    // column 0 of the row that M_Rename1Click marked is a rename.
    if (Updating || column != 0 || !item->data(0, Qt::UserRole + 1).toBool()) return;
    const QString text = item->text(0);
    const QString caption = item->data(0, Qt::UserRole + 2).toString();
    // The lines below fire itemChanged again, and Updating stops that recursion. The caption must
    // be back before ListView1Edited runs, which compares the typed text with the label: with
    // "Valve" renamed to "Pump", the label shows "Valve" again and "Pump" is passed on.
    Updating = true;
    item->setData(0, Qt::UserRole + 1, false);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    item->setText(0, caption);
    Updating = false;
    ListView1Edited(item, text);
  });
  // Comes when the editor closes, whether the text was accepted or not. An accepted change has
  // already cleared its mark in itemChanged; after Escape or an unchanged text the mark and the
  // editable flag are still set and are removed here.
  connect(ListView1->itemDelegate(), &QAbstractItemDelegate::closeEditor, this, [this] {
    RestoreShortCuts();
    // The signal brings the editor but not the row, so the marked row is searched for.
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
      QTreeWidgetItem* item = ListView1->topLevelItem(i);
      if (!item->data(0, Qt::UserRole + 1).toBool()) continue;
      const bool saved = Updating;
      Updating = true;
      item->setData(0, Qt::UserRole + 1, false);
      item->setFlags(item->flags() & ~Qt::ItemIsEditable);
      Updating = saved;
    }
  });
  // Leaves a chooser alone that was set before this call.
  if (!ChooseFileToCopy)
    ChooseFileToCopy = [](const QString& start) { return LibraryHost().ChooseSchemeOrBlockFile(start); };
}

// In the root folder the entries are the panel's pages, so the pages are reloaded, in the given
// order if there is one. Deeper down it is enough to refresh the page of this folder, if it is the
// current one.
void TLibForm::TellBlockPanel(const QStringList* order) {
  TBlockPanelLink* panel = BlockPanelLink();
  if (!panel) return;
  if (RelPath.isEmpty()) {
    panel->ReloadPages(order);
  } else {
    panel->RefreshIfCurrentPage(RelPath);
  }
}

void TLibForm::DeselectAll() {
  // Clearing the selection sends signals; Updating marks them as the program's. The old value is
  // restored, since callers may already hold it.
  const bool saved = Updating;
  Updating = true;
  ListView1->clearSelection();
  Updating = saved;
}

// True means that the row is gone and `item` is dangling. The files go first, so a failed deletion
// keeps its row. A row without data has nothing on disk and is just removed.
bool TLibForm::DeleteItem(QTreeWidgetItem* item, bool* wasFolder) {
  if (wasFolder) *wasFolder = false;
  const TListViewData* data = ItemData(item);
  if (!data) {
    delete item;
    return true;
  }
  // Read before the deletion, as the data may not outlive the row; it is set even when the
  // deletion then fails.
  if (wasFolder) *wasFolder = data->IsFolder;
  if (!DeleteLibraryObject(*data)) return false;
  delete item;
  return true;
}

void TLibForm::M_DeleteClick() {
  if (!AskUnlock()) return;
  // Taken after AskUnlock, so that the pointers belong to the rows as they are now.
  const QList<QTreeWidgetItem*> selected = SelectedItems();
  if (selected.isEmpty()) return;
  int answer;
  if (selected.size() == 1) {
    answer = [&] {
      const std::string name = FolderNameOfNodeText(selected.first()->text(0)).toUtf8().toStdString();
      const char* const placeholders[] = {"%s", name.c_str(), nullptr};
      return MessageBoxByKeyFmt(4 | 32, "Library_DeleteSingleAsk", u"Удалить из библиотеки \"%s\"?",
                                placeholders);
    }();
  } else {
    const std::string count = std::to_string(selected.size());
    const char* const placeholders[] = {"%d", count.c_str(), nullptr};
    answer = MessageBoxByKeyFmt(4 | 32, "Library_DeleteMultiAsk",
                                u"Удалить из библиотеки выделенные объекты (%d)?", placeholders);
  }
  // Any answer but 6 leaves the objects alone.
  if (answer != 6) return;
  bool failed = false, anyFolder = false;
  const bool saved = Updating;
  Updating = true;
  // A failure doesn't stop the loop: the other objects are still deleted, and one message follows
  // when the windows are up to date.
  for (QTreeWidgetItem* item : selected) {
    bool wasFolder = false;
    if (!DeleteItem(item, &wasFolder)) failed = true;
    anyFolder = anyFolder || wasFolder;
  }
  Updating = saved;
  if (anyFolder) RebuildTree(false, false);
  if (TLibFormsList* shared = LibFormsList()) shared->RefreshOthers(this);
  TellBlockPanel(nullptr);
  UpdateControls();
  UpdateStatusBar();
  if (failed)
    MessageBoxByKey("Library_ObjDelError", u"Один или несколько объектов не могут быть удалены из библиотеки",
                    nullptr, 16);
}

// Creates a sub-folder under the first free name made from "Library1", then lists and selects it.
void TLibForm::M_CreateLibraryClick() {
  QString name = MakeUniqueName(QStringLiteral("Library1"));
  if (!AskUnlock()) return;
  QString path = GetFolderPath() + u'/' + name;
  // The name was free in the list but is taken on disk, for example by a folder hidden while
  // changes were locked. The lists are refreshed, this one included, and a second name is made
  // from the fuller list; if that is taken too, nothing is created.
  if (PathLeadsToEntry(path)) {
    if (TLibFormsList* shared = LibFormsList()) shared->RefreshOthers(nullptr);
    name = MakeUniqueName(name);
    path = GetFolderPath() + u'/' + name;
    if (PathLeadsToEntry(path)) return;
  }
  // mkdir creates just the last level, so it also fails when the shown folder itself has gone.
  if (!IsInsideLibraryFolders(path) || !QDir().mkdir(path)) {
    ShowLibraryFileMessage(16, "CantCreateDir", u"Невозможно создать папку\n\"%s\"", "%s", path);
    return;
  }
  DeselectAll();
  const bool saved = Updating;
  // Selecting and sorting the new row must not look like the user's doing; the flag is back before
  // the tree and the other windows are refreshed.
  Updating = true;
  QTreeWidgetItem* item = AddItem(true, path, true, RootIndex == 1);
  SortList();
  if (item) {
    item->setSelected(true);
    ListView1->scrollToItem(item);
  }
  Updating = saved;
  {
    TLibCommandWaitCursor wait;
    RebuildTree(false, false);
    if (TLibFormsList* shared = LibFormsList()) shared->RefreshOthers(this);
    show();
    ListView1->setFocus();
    if (TBlockPanelLink* panel = BlockPanelLink()) panel->ReloadPages(nullptr);
  }
  UpdateControls();
}

// The chosen file goes through CopyOrMoveObjects as a list of one, so a clash of names is handled
// as in a paste, with the short choice of answers.
void TLibForm::M_CopyBlockClick() {
  if (!AskUnlock()) return;
  const QString file = ChooseFileToCopy ? ChooseFileToCopy(LibraryHost().CurrentSchemeFile()) : QString();
  // An empty name means that the dialog was cancelled, and no message follows.
  if (file.isEmpty()) return;
  if (!IsRegularFilePath(file)) {
    ShowLibraryFileMessage(16, "FileNotFound", u"Файл \"%s\" не существует", "%s", file);
    return;
  }
  CopyOrMoveObjects(QStringList{file}, false);
  ListView1->setFocus();
  if (TBlockPanelLink* panel = BlockPanelLink()) panel->RefreshIfCurrentPage(RelPath);
  UpdateControls();
}

// Works on exactly one selected entry. The dialog reports through newPath, changed and
// displayNameChanged, and the list, the panel and the tree are then updated from these.
void TLibForm::M_PropertiesClick() {
  const QList<QTreeWidgetItem*> selected = SelectedItems();
  if (selected.size() != 1 || !ItemData(selected.first())) return;
  const QString path = ItemPath(selected.first());
  if (!AskUnlock()) return;
  // The first of two lookups by path: unlocking may have replaced the rows, and so may anything
  // that happens while the dialog is open.
  QTreeWidgetItem* item = FindItemByPath(path);
  if (!item) return;
  const bool panelPage = RootIndex == 1 && RelPath.isEmpty();
  QString newPath = path;
  bool changed = false, displayNameChanged = false;
  int result;
  {
    // The form keeps pointers to the local variables, so it is created and destroyed in this inner
    // block while they still exist.
    auto form = std::make_unique<TLibObjectPropForm>(this, path, &newPath, &changed, RootIndex != 1, panelPage,
                                                     &displayNameChanged);
    result = PropertiesRunner ? PropertiesRunner(form.get()) : ShowModalForm(form.get());
  }
  if (result != 1) return;
  // Searched under the old path even after a rename, since the row still carries it until
  // UpdateItem below.
  item = FindItemByPath(path);
  if (!item) return;
  const bool isFolder = ItemData(item)->IsFolder;
  // Compares with case, so "pump.blk" renamed to "Pump.blk" counts as a new path.
  const bool pathChanged = newPath != path;
  if (panelPage) {
    if (TBlockPanelLink* panel = BlockPanelLink()) {
      // Changed content needs the pages loaded anew; a new name alone just renames the page. When
      // just the display name changed, both file names passed to RenamePage are the same.
      if (changed) {
        panel->ReloadPages(nullptr);
      } else if (pathChanged || displayNameChanged) {
        panel->RenamePage(QFileInfo(path).fileName(), QFileInfo(newPath).fileName());
      }
    }
  }
  UpdateItem(item, newPath, panelPage, changed);
  // The order list stores names read from the labels, so it must be written after UpdateItem. The
  // panel is told separately here, hence false.
  SaveOrder(false);
  if (pathChanged || displayNameChanged || (changed && isFolder)) RebuildTree(false, false);
  UpdateControls();
  UpdateStatusBar();
  if (RootIndex == 1 && !RelPath.isEmpty())
    if (TBlockPanelLink* panel = BlockPanelLink()) panel->RefreshIfCurrentPage(RelPath);
}

// Opens the label editor on the current item; the new name arrives later, in the itemChanged
// handler set up by ConnectEditingCommands.
void TLibForm::M_Rename1Click() {
  QTreeWidgetItem* item = ListView1->currentItem();
  if (!item || !ListView1->isEnabled()) return;
  ListView1->setFocus();
  if (!ListView1Editing(item)) return;
  // Read again, because ListView1Editing may have unlocked the library and made a newly found row
  // the current one.
  item = ListView1->currentItem();
  if (!item) return;
  // Setting these values fires itemChanged. Without Updating the handler would take the mark
  // itself for a finished edit and remove it before the editor opens.
  const bool saved = Updating;
  Updating = true;
  item->setData(0, Qt::UserRole + 1, true);
  item->setData(0, Qt::UserRole + 2, item->text(0));
  item->setFlags(item->flags() | Qt::ItemIsEditable);
  Updating = saved;
  // Otherwise Delete or the clipboard keys would act on the library object instead of the text
  // being typed. The keys are kept in a property of each action until RestoreShortCuts.
  for (const char* name : kEditShortcutActions) {
    QAction* action = Action(name);
    action->setProperty("zpxKeptShortcut", QVariant::fromValue(action->shortcut()));
    action->setShortcut(QKeySequence());
  }
  // Comes last, when the row is editable and the shortcuts are out of the way.
  ListView1->editItem(item, 0);
}

// Without a kept shortcut the action's key stays as it is, so a call with no rename before it
// changes nothing. Setting an invalid QVariant removes the property, so the next rename starts
// afresh.
void TLibForm::RestoreShortCuts() {
  for (const char* name : kEditShortcutActions) {
    QAction* action = Action(name);
    const QVariant kept = action->property("zpxKeptShortcut");
    if (kept.isValid()) action->setShortcut(kept.value<QKeySequence>());
    action->setProperty("zpxKeptShortcut", QVariant());
  }
}

// True when the label may be edited in place; the item to edit is then the list's current one.
// Standard objects are refused before the question about the lock, and tested again on the row
// found after it.
bool TLibForm::ListView1Editing(QTreeWidgetItem* item) {
  const TListViewData* data = ItemData(item);
  if (!data || data->Standard) return false;
  const QString path = data->FullPath;
  if (!AskUnlock()) return false;
  item = FindItemByPath(path);
  data = ItemData(item);
  if (!data || data->Standard) return false;
  // The label shows more than the object's name, such as a display name, so its text can't serve
  // as the file name. The properties dialog takes over; it needs a single selected entry, hence
  // the new selection, and false stops the editing in place.
  if (item->text(0) != FolderNameOfNodeText(item->text(0))) {
    DeselectAll();
    item->setSelected(true);
    ListView1->setCurrentItem(item);
    M_PropertiesClick();
    return false;
  }
  ListView1->setCurrentItem(item);
  return true;
}

// The label still shows the old name here and changes in UpdateItem, after the files were renamed.
// A refused or failed rename therefore leaves the row as it was.
void TLibForm::ListView1Edited(QTreeWidgetItem* item, const QString& text) {
  if (!item || text == item->text(0)) return;
  const QString path = ItemPath(item);
  if (!AskUnlock()) return;
  item = FindItemByPath(path);
  const TListViewData* data = ItemData(item);
  if (!data) return;
  const bool isFolder = data->IsFolder;
  const QString name = SanitizeLibraryName(text);
  const QFileInfo info(path);
  // The user types the name without extension: "Pump" typed for "Valve.blk" gives "Pump.blk". For
  // a folder the typed text is the whole name.
  const QString extension = isFolder || info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
  const QString newPath = GetFolderPath() + u'/' + name + extension;
  // Nothing on disk is touched until the name has passed this test.
  if (name.isEmpty() || !CheckLibraryNameFree(isFolder, newPath, true)) return;
  if (!RenameLibraryObject(path, name)) {
    ShowLibraryFileMessage(48, "Library_RenameError", u"Невозможно переименовать один из файлов объекта:\n%s",
                           "%s", path);
    return;
  }
  const bool panelRoot = RootIndex == 1 && RelPath.isEmpty();
  if (panelRoot)
    if (TBlockPanelLink* panel = BlockPanelLink()) panel->RenamePage(info.fileName(), QFileInfo(newPath).fileName());
  UpdateItem(item, newPath, panelRoot, false);
  // After UpdateItem, as the order list is built from the labels and would otherwise store the old
  // name.
  SaveOrder(false);
  RebuildTree(false, false);
  UpdateControls();
  UpdateStatusBar();
  if (RootIndex == 1 && !RelPath.isEmpty())
    if (TBlockPanelLink* panel = BlockPanelLink()) panel->RefreshIfCurrentPage(RelPath);
}

// Numbers the rows in their new order, then sorts. The selection is gathered into one block: in A
// B C D E with B and D selected and E as target, the passes give A 0, C 1, then B 2, D 3, then E
// 4, so A C B D E. A null target means the end of the list.
void TLibForm::MoveSelectionBefore(QTreeWidgetItem* target) {
  // The selection can't be put before one of its own rows.
  if (target && target->isSelected()) return;
  const int count = ListView1->topLevelItemCount();
  const int targetIndex = target ? ListView1->indexOfTopLevelItem(target) : count;
  int32_t next = 0;
  auto number = [&](int from, int to, bool selected) {
    for (int i = from; i < to; ++i) {
      QTreeWidgetItem* item = ListView1->topLevelItem(i);
      if (item->isSelected() != selected) continue;
      if (TListViewData* data = ItemData(item)) data->OrderIndex = next;
      ++next;
    }
  };
  // Unselected rows above the target, then the whole selection, then the unselected rows from the
  // target on; `next` runs through the three passes, so no number comes twice.
  number(0, targetIndex, false);
  number(0, count, true);
  number(targetIndex, count, false);
  const bool saved = Updating;
  Updating = true;
  SortList();
  Updating = saved;
}

// Puts the selection before the row above its first one. In A B C D with B and D selected the
// target is A, and the result is B D A C: scattered rows move together.
void TLibForm::M_MoveUpClick() {
  const QList<QTreeWidgetItem*> selected = SelectedItems();
  if (selected.isEmpty()) return;
  const int first = ListView1->indexOfTopLevelItem(selected.first());
  // Already at the top, so the lock isn't asked about for nothing.
  if (first <= 0) return;
  const QString targetPath = ItemPath(ListView1->topLevelItem(first - 1));
  if (!AskUnlock()) return;
  QTreeWidgetItem* target = FindItemByPath(targetPath);
  if (!target) return;
  MoveSelectionBefore(target);
  ListView1->scrollToItem(target);
  {
    TLibCommandWaitCursor wait;
    SaveOrder(true);
    // In the root folder the moved rows are nodes of the tree as well, which must show the new
    // order.
    if (RelPath.isEmpty()) RebuildTree(false, false);
  }
  UpdateControls();
}

// The target is two rows below the last selected one, because the selection goes before it. In A B
// C D, B has index 1, so the target is D at 3 and the result is A C B D.
void TLibForm::M_MoveDownClick() {
  const QList<QTreeWidgetItem*> selected = SelectedItems();
  if (selected.isEmpty()) return;
  const int count = ListView1->topLevelItemCount();
  const int last = ListView1->indexOfTopLevelItem(selected.last());
  if (last >= count - 1) return;
  QTreeWidgetItem* target = nullptr;
  if (last + 2 < count) {
    const QString targetPath = ItemPath(ListView1->topLevelItem(last + 2));
    if (!AskUnlock()) return;
    target = FindItemByPath(targetPath);
    // The row is no longer listed after unlocking. Going on with null would send the selection to
    // the end, so the move is dropped.
    if (!target) return;
  } else if (!AskUnlock()) {
    return;
  }
  // The target is still null when just one row lies below the selection: in A B C D, C goes to the
  // end, giving A B D C.
  MoveSelectionBefore(target);
  if (target) ListView1->scrollToItem(target);
  {
    TLibCommandWaitCursor wait;
    SaveOrder(true);
    if (RelPath.isEmpty()) RebuildTree(false, false);
  }
  UpdateControls();
}

// Takes the order from the rows as they stand, so sorting and renaming must be finished before.
// The list is stored per panel configuration.
void TLibForm::SaveOrder(bool notify) {
  const QString folder = GetFolderPath();
  // When the shown folder no longer exists, PanelOrder keeps its last content and no file is
  // written; a requested notice still goes out.
  if (IsFolderPath(folder)) {
    PanelOrder.clear();
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i)
      PanelOrder.append(FolderNameOfNodeText(ListView1->topLevelItem(i)->text(0)));
    const QString file = UserOrderListPath(folder, CurrentPanelConfiguration());
    // The order file is written just when its path lies within the library folders.
    if (IsInsideLibraryFolders(file)) WriteLibraryLines(file, PanelOrder);
  }
  if (notify) TellBlockPanel(&PanelOrder);
}

// The command works both ways: the number kept in the action's data is negative for hiding,
// otherwise it shows the objects. It is read once, so the whole selection gets the same state.
void TLibForm::M_HideInCurrentConfigClick() {
  const bool show = Action("M_HideInCurrentConfig")->data().toInt() >= 0;
  const QString id = CurrentPanelConfiguration();
  // The question about the lock comes last, when there is something selected and a configuration
  // to change.
  if (SelectedItems().isEmpty() || id.isEmpty() || !AskUnlock()) return;
  bool anyFolder = false;
  // The selection is fetched anew, as unlocking may have replaced the rows tested above.
  for (QTreeWidgetItem* item : SelectedItems()) {
    TListViewData* data = ItemData(item);
    if (!data) continue;
    SetObjectVisibleInConfig(data->FullPath, id, show);
    // Set before the icon is refreshed, so that the row's data already holds the new state.
    data->Visible = show;
    RefreshItemIcon(item);
    anyFolder = anyFolder || data->IsFolder;
  }
  if (anyFolder) RebuildTree(false, false);
  if (TLibFormsList* shared = LibFormsList()) shared->RefreshOthers(this);
  TellBlockPanel(nullptr);
  UpdateControls();
  UpdateStatusBar();
}

// Replaces one block in place, keeping its path and name; folders are refused. Of several blocks
// or objects on the clipboard the first is taken, except for items with AutoComp models, which go
// to the host.
void TLibForm::M_Replace1Click() {
  const TListViewData* data = SoleSelectedData();
  if (!data || data->IsFolder) return;
  // A copy, since `data` may not survive AskUnlock.
  const QString path = data->FullPath;
  if (!AskUnlock()) return;
  QTreeWidgetItem* item = FindItemByPath(path);
  TListViewData* found = ItemData(item);
  if (!found || found->IsFolder) return;
  {
    const std::string name = FolderNameOfNodeText(item->text(0)).toUtf8().toStdString();
    const char* const placeholders[] = {"%NAME", name.c_str(), nullptr};
    if (MessageBoxByKeyFmt(4 | 32, "Library_ReplaceBlockAsk",
                           u"Заменить блок \"%NAME\" на содержимое буфера обмена?", placeholders) != 6)
      return;
  }
  TLibCommandWaitCursor wait;
  const QMimeData* mime = QGuiApplication::clipboard() ? QGuiApplication::clipboard()->mimeData() : nullptr;
  if (mime && mime->hasFormat(QString::fromLatin1(kClipboardItemsMime))) {
    if (ClipboardItemsHaveAutoCompModels()) {
      // The name without extension tells the host which object the paste is meant for.
      PasteThroughTempScheme(LibraryBaseName(path));
    } else {
      const std::unique_ptr<TMacroBlock> temporary = PasteItemsIntoTemporarySubsystem();
      if (temporary && !temporary->FirstChild) {
        MessageBoxByKey("Library_NoBlocksForPaste", u"В буфере обмена нет ни одного блока", nullptr, 48);
      } else if (temporary) {
        // The new content is written beside the old file first, so a
        // failed write leaves the old one.
        const QString fresh = path + QStringLiteral(".new");
        // "Valve.blk" is first written as "Valve.blk.new" in the same folder. It counts as written
        // when saving succeeded and the file can be found.
        bool ok = IsInsideLibraryFolders(fresh) && SaveBlockFile(false, temporary->FirstChild, fresh, false, false) &&
                  PathLeadsToEntry(fresh);
        // From here on: if the old file can't be deleted, it stays and the new one is removed
        // below. If it is deleted but neither rename nor copy works, the path is empty and the
        // ".new" file is kept as the sole copy of the content. After a successful copy the ".new"
        // file is removed.
        if (ok) ok = DeleteAutocompBlockFile(path);
        if (ok) ok = QFile::rename(fresh, path) || QFile::copy(fresh, path);
        // The new content stays under its own name when it could not take
        // the old one's place.
        if (PathLeadsToEntry(path)) RemoveFileEntry(fresh);
        if (ok) {
          found->FullPath = path;
          found->FileName = QFileInfo(path).fileName();
          // The names haven't changed; the call is needed for its notice to the block panel.
          SaveOrder(true);
        } else {
          ShowLibraryCopyErrorMessage(fresh, path);
        }
      }
    }
  } else if (mime && mime->hasFormat(QString::fromLatin1(kClipboardLibBlocksMime))) {
    QStringList paths;
    // The null arguments are results not needed here, the cut mark among them, so the source
    // object isn't removed by this command.
    if (!GetClipboardObjectInfo(&paths, nullptr, nullptr, nullptr)) {
      ClipboardErrorMsg();
    } else if (paths.isEmpty()) {
      MessageBoxByKey("Library_NoBlocksForPaste", u"В буфере обмена нет ни одного блока", nullptr, 48);
    } else if (!ReplaceLibraryMainFile(paths.first(), path)) {
      ShowLibraryCopyErrorMessage(paths.first(), path);
    }
  }
  ListView1->setFocus();
  UpdateControls();
  UpdateStatusBar();
}

// Picks the start folder and the proposed name. For "Lib/Valve.blk" these are "Lib" and
// "Valve.blk"; with a remembered folder and useLastFolder just the name comes from startPath; a
// startPath that is a folder proposes no name.
QString TLibForm::ChooseLinkTarget(const QString& startPath, bool useLastFolder) {
  QString folder, name;
  if (useLastFolder && !LastLinkFolder.isEmpty()) {
    folder = LastLinkFolder;
    name = QFileInfo(startPath).fileName();
  } else if (IsFolderPath(startPath)) {
    folder = startPath;
  } else {
    folder = QFileInfo(startPath).path();
    name = QFileInfo(startPath).fileName();
  }
  // Qt separates the filters by ";;", and the first is the one preselected.
  const QString filter = GeneralWord(gwBlkAndSysFiles) + QStringLiteral(" (*.blk *.zpx *.pth);;") +
                         GeneralWord(gwAllFiles) + QStringLiteral(" (*)");
  QString chosen;
  if (LinkFileChooser) {
    chosen = LinkFileChooser(folder, name, filter);
  } else {
    TFileDialog dialog(this, QString(), folder, filter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // A name typed without extension gets "blk".
    dialog.setDefaultSuffix(QStringLiteral("blk"));
    if (!name.isEmpty()) dialog.selectFile(name);
    if (ShowModalForm(&dialog) == 1 && !ChosenFileNames(dialog).isEmpty()) chosen = ChosenFileName(dialog);
  }
  if (chosen.isEmpty()) return QString();
  // Remembered after every successful choice, even when the caller didn't ask to start there;
  // cancelling keeps the earlier folder.
  LastLinkFolder = QFileInfo(chosen).absolutePath();
  return chosen;
}
