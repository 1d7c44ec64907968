// The library window's link and standard-mark commands.

#include <QDir>
#include <QFileInfo>
#include <QTreeWidget>

#include "foundation/message_services.h"
#include "foundation/path_macros.h"
#include "interface_texts/message_boxes.h"
#include "library/lib_forms_list.h"
#include "library/library_link_commands.h"
#include "library/library_side_files.h"
#include "library/list_view_data.h"
#include "library/ui/lib_form.h"
#include "platform/message_box_flags.h"
#include "platform/native_file_names.h"

namespace {

// Done and Nothing both count as success here, so the callers below show the write error for the
// other results alone.
bool LinkCommandFailed(TLinkCommandResult result) {
  return result != TLinkCommandResult::Done && result != TLinkCommandResult::Nothing;
}

// The result is UTF-8 because the message placeholders are passed as plain char pointers.
std::string CollapsedLinkPathUtf8(const QString& path) {
  return CollapsePathMacros(path, false, QString(), false).toUtf8().toStdString();
}

}  // namespace

// Works on exactly one selected object and ignores folders. The checks run from cheap to costly:
// selection, unlocking, choice of target, confirmation, and only then the replacement on disk.
// Leaving at an earlier step changes no file.
void TLibForm::M_ReplaceWithLinkClick() {
  const TListViewData* data = SoleSelectedData();
  if (!data || data->IsFolder) return;
  // The path is copied out before the dialogs open, and the row is later found again by it, so
  // nothing after this line depends on the list's data pointer.
  const QString path = data->FullPath;
  if (!AskUnlock()) return;
  const QString chosen = ChooseLinkTarget(path, false);
  if (chosen.isEmpty() || chosen.compare(path, Qt::CaseInsensitive) == 0) return;
  const QString target = LinkChoiceTarget(chosen);
  // The self-link test is repeated because LinkChoiceTarget can return a path other than the
  // chosen one, and that path too must not be the object being replaced.
  if (target.isEmpty() || target.compare(path, Qt::CaseInsensitive) == 0) return;
  {
    const std::string name = CollapsedLinkPathUtf8(path);
    const std::string to = CollapsedLinkPathUtf8(target);
    // The array holds bare pointers into name and to, so both strings must live until the message
    // box returns. The null entry ends the list.
    const char* const placeholders[] = {"%NAME", name.c_str(), "%s", to.c_str(), nullptr};
    // 4 | 32 asks for Yes and No buttons with a question icon.
    if (MessageBoxByGroupKeyFmt(4 | 32, "TLibForm", "Msg_ReplaceWithLink",
                                u"Заменить объект \"%NAME\"\nна ссылку \"%s\"?", nullptr,
                                placeholders) != kIdYes)
      return;
  }
  const TLinkCommandResult result = ReplaceLibraryObjectWithLink(path, target);
  const QString linkFile = ReplaceLibraryExtension(path, QString::fromUtf16(kSideLink));
  // The row is switched to the link when the link file is there, whatever result says, so the list
  // follows the disk.
  if (QTreeWidgetItem* item = FindItemByPath(path); item && PathLeadsToEntry(linkFile))
    UpdateItem(item, linkFile, false, true);
  if (TLibFormsList* shared = LibFormsList()) shared->RefreshOthers(this);
  TellBlockPanel(nullptr);
  UpdateControls();
  UpdateStatusBar();
  if (LinkCommandFailed(result)) FileWriteErrorMsg(target);
}

void TLibForm::M_InsertLinkClick() {
  if (!AskUnlock()) return;
  const QString folder = GetFolderPath();
  const QString target = LinkChoiceTarget(ChooseLinkTarget(folder, false));
  if (target.isEmpty()) return;
  const QString extension = QString::fromUtf16(kSideLink);
  // The list supplies a free name, and the check below then tests that name against the disk.
  QString linkFile = QDir(folder).filePath(MakeUniqueName(QStringLiteral("Block1")) + extension);
  if (PathLeadsToEntry(linkFile)) {
    // The list missed a file another window made: read it anew.
    if (TLibFormsList* shared = LibFormsList()) shared->RefreshOthers(this);
    FillList(true);
    linkFile = QDir(folder).filePath(MakeUniqueName(QStringLiteral("Block1")) + extension);
    // If the name is still taken after the list was refilled, the command stops without writing,
    // so an existing entry is not overwritten.
    if (PathLeadsToEntry(linkFile)) return;
  }
  const TLinkCommandResult result = WriteLibraryLink(linkFile, target);
  // The new row is added and selected only after a real write. Nothing leaves the list as it was
  // and shows no error.
  if (result == TLinkCommandResult::Done) {
    if (QTreeWidgetItem* item = AddItem(false, linkFile, true, false)) {
      ListView1->clearSelection();
      ListView1->setCurrentItem(item);
      item->setSelected(true);
      ListView1->scrollToItem(item);
    }
    if (TLibFormsList* shared = LibFormsList()) shared->RefreshOthers(this);
  }
  ListView1->setFocus();
  TellBlockPanel(nullptr);
  UpdateControls();
  UpdateStatusBar();
  if (LinkCommandFailed(result)) FileWriteErrorMsg(target);
}

void TLibForm::M_MakeStandard1Click() {
  const QList<QTreeWidgetItem*> selected = SelectedItems();
  if (selected.size() != 1) return;
  const QString path = ItemPath(selected.first());
  if (path.isEmpty() || !AskUnlock()) return;
  // The path, not the row pointer, is carried across AskUnlock, and the row is looked up in the
  // list as it stands afterwards.
  QTreeWidgetItem* item = FindItemByPath(path);
  TListViewData* data = ItemData(item);
  if (!data) return;
  // Starts from the row's present mark and is passed by address, so the row keeps its mark if the
  // command does not change the value.
  bool standard = data->Standard;
  const TLinkCommandResult result = ToggleLibraryStandardMark(path, data->IsFolder, &standard);
  data->Standard = standard;
  // The third argument is true only for a folder listed directly under root 1, where RelPath is
  // empty.
  UpdateItem(item, path, data->IsFolder && RootIndex == 1 && RelPath.isEmpty(), true);
  if (TLibFormsList* shared = LibFormsList()) shared->RefreshOthers(this);
  UpdateControls();
  UpdateStatusBar();
  if (LinkCommandFailed(result))
    FileWriteErrorMsg(ObjectSideFileName(path, data->IsFolder, QString::fromUtf16(kSideStandard)));
}
