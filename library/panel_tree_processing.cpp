// Bulk operations over the panel tree.

#include "library/panel_tree_processing.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "foundation/program_folders.h"
#include "library/block_panel_configs.h"
#include "library/block_panel_link.h"
#include "library/library_host.h"
#include "library/library_order_lists.h"
#include "library/library_side_files.h"
#include "library/library_text_files.h"
#include "library/object_visibility.h"
#include "platform/file_system.h"
#include "platform/native_file_names.h"

namespace {

// The functions below append names directly to a folder, so the folder must already end with a
// slash.
QString PanelTreeFolderWithSlash(const QString& folder) {
  return folder.endsWith(u'/') ? folder : folder + u'/';
}

bool PanelTreeIsServiceFolder(const QString& folder) {
  return !ExistingLibraryPath(folder + QStringLiteral("service.def")).isEmpty();
}

// The name must be longer than the extension, so a file called just ".cfg" does not match ".cfg".
bool PanelTreeHasExtension(const QString& name, const QString& extension) {
  return name.size() > extension.size() && name.endsWith(extension, Qt::CaseInsensitive);
}

// The name before "=" of a list line, trimmed; empty for a line without one.
QString PanelTreeLineName(const QString& line) {
  const qsizetype eq = line.indexOf(u'=');
  return eq < 0 ? QString() : line.left(eq).trimmed();
}

// Works for plain id lines and for "id=value" lines alike, as only the start is looked at: "
// Std_main=0" counts as standard.
bool PanelTreeIsStandardLine(const QString& line) {
  return line.trimmed().left(4).toLower() == QStringLiteral("std_");
}

// The base name of a file (up to its last point), as configuration ids
// are spelled in file names.
QString PanelTreeFileBase(const QString& path) {
  const QString name = QFileInfo(path).fileName();
  const qsizetype dot = name.lastIndexOf(u'.');
  return dot < 0 ? name : name.left(dot);
}

// An order line names a sub-folder or, without its extension, an object. `folder` must end with a
// slash.
bool PanelTreeOrderNameExists(const QString& folder, const QString& name) {
  const QFileInfo asFolder(ExistingLibraryPath(folder + name));
  if (asFolder.exists() && asFolder.isDir()) return true;
  for (const QString& extension :
       {BlockExtensionWithDot(), SchemeExtensionWithDot(), QString::fromUtf16(kSideLink)}) {
    const QFileInfo file(ExistingLibraryPath(folder + name + extension));
    if (file.exists() && file.isFile()) return true;
  }
  return false;
}

void PanelTreeWriteStandardMark(const QString& path) {
  ReplaceWholeFile(path, QByteArray("\xEF\xBB\xBF" "std"));
}

}  // namespace

void TProcessBlockLibraryServ::Run(uint32_t flags, const QStringList* newConfigIds) {
  // The low half of the word is the operation and the tree bits lie above it: 0x10005 runs
  // operation 5 over the panel tree.
  const int32_t operation = int32_t(flags & 0xFFFFu);
  TProcessBlockLibraryServ service(newConfigIds);
  if (flags & kProcessPanelTree) {
    const QString panel = ProgramFolders.BlockPanel.GetUnicode();
    // An empty folder must not get as far as ProcessFolder: with the slash added it would become
    // "/", and the walk would start at the root of the file system.
    if (!panel.isEmpty()) service.ProcessFolder(panel, operation, true, true);
  }
  if (flags & kProcessLibraryTree) {
    const QString library = ProgramFolders.BlockLibrary.GetUnicode();
    if (!library.isEmpty()) service.ProcessFolder(library, operation, true, false);
  }
}

void TProcessBlockLibraryServ::SavePanelAsDefault() {
  for (const uint32_t operation : {5u, 1u, 2u, 3u}) Run(kProcessPanelTree | operation, nullptr);
}

// ConfigIds is filled by ProcessFolder, so operation 0 has to start there. With an empty list
// every id counts as unknown, and ProcessFile would delete its order lists and visibility lines.
bool TProcessBlockLibraryServ::KnownConfigId(const QString& id) const {
  return ConfigIds.contains(FileNameInLowerCase(id.trimmed()));
}

void TProcessBlockLibraryServ::ProcessFolder(const QString& folder, int32_t operation, bool topLevel,
                                             bool active) {
  if (!active || operation < 0 || operation > 5) return;
  const QString f = PanelTreeFolderWithSlash(folder);
  if (!QFileInfo(f).isDir()) return;
  const bool service = PanelTreeIsServiceFolder(f);
  // Returning here leaves out the service folder together with everything below it. Operations 1
  // and 2 still go into such folders.
  if (service && operation != 1 && operation != 2) return;

  QStringList items;
  QStringList masks;  // extensions with their point
  bool folderItems = false;
  bool descends = true;
  switch (operation) {
    case 0:
      // The ids are read once, at the first folder of the walk. The separate flag keeps an empty
      // list of ids from being read again in each folder.
      if (!configIdsFilled_) {
        configIdsFilled_ = true;
        ListPanelConfigIds(ProgramFolders.BlockPanel.GetUnicode(), &ConfigIds);
      }
      masks = {QStringLiteral(".cfg"), QStringLiteral(".oru")};
      break;
    case 1: {
      // Configuration files are handled in the root folder alone, so this operation neither
      // descends nor runs for a nested folder. The ".cfn" names are collected into `items` before
      // ProcessFile starts renaming them.
      descends = false;
      if (!topLevel) return;
      const QString list = ExistingLibraryPath(f + QStringLiteral("ordercfg.lst"));
      if (!list.isEmpty()) {
        QStringList standard;
        for (const QString& line : ReadLibraryLines(list))
          if (PanelTreeIsStandardLine(line)) standard.append(line);
        WriteLibraryLines(f + QStringLiteral("ordercfg.def"), standard);
      }
      for (const QString& name : LibraryFolderEntries(f, false))
        if (name.startsWith(QStringLiteral("std_"), Qt::CaseInsensitive) &&
            PanelTreeHasExtension(name, QStringLiteral(".cfn")))
          items.append(f + name);
      break;
    }
    case 2:
      masks = {QString::fromUtf16(kSideConfigUser)};
      break;
    case 3: {
      // Without a panel link the id stays empty, and UserOrderListPath is asked for the path that
      // goes with no configuration.
      const QString id = BlockPanelLink() ? CurrentPanelConfiguration() : QString();
      items.append(UserOrderListPath(f, id));
      break;
    }
    case 4: {
      const QString id = BlockPanelLink() ? CurrentPanelConfiguration() : QString();
      // This return comes before the descent, so with no new ids or no current configuration the
      // whole walk ends at its first folder.
      if (!NewConfigIds || NewConfigIds->isEmpty() || id.isEmpty()) return;
      QStringList order;
      // Each new configuration starts with the order the current one has in this folder. An ".oru"
      // that already exists is kept as it is.
      if (ReadOrderListFor(f, id, &order)) {
        for (const QString& newId : *NewConfigIds) {
          const QString target = f + FileNameInLowerCase(newId.trimmed()) + QStringLiteral(".oru");
          if (ExistingLibraryPath(target).isEmpty()) WriteLibraryLines(target, order);
        }
      }
      masks = {SchemeExtensionWithDot(), BlockExtensionWithDot(), QString::fromUtf16(kSideLink)};
      // Folders take part as objects only directly below the root, where they are the panel's
      // pages. Deeper down just the files are handled, though the walk still goes into those
      // folders.
      folderItems = topLevel;
      break;
    }
    case 5:
      folderItems = true;
      break;
  }

  // `items` is complete before the first file is processed, so files that ProcessFile creates or
  // renames are not picked up in the same folder.
  if (folderItems)
    for (const QString& name : LibraryFolderEntries(f, true)) items.append(f + name);
  const QStringList files = masks.isEmpty() ? QStringList() : LibraryFolderEntries(f, false);
  for (const QString& mask : masks)
    for (const QString& name : files)
      if (PanelTreeHasExtension(name, mask)) items.append(f + name);
  for (const QString& item : items) ProcessFile(item, operation, topLevel, active);

  if (!descends) return;
  for (const QString& name : LibraryFolderEntries(f, true))
    ProcessFolder(f + name, operation, false, active);
}

void TProcessBlockLibraryServ::ProcessFile(const QString& path, int32_t operation, bool topLevel,
                                           bool active) {
  if (!active) return;
  const QFileInfo info(path);
  switch (operation) {
    case 0: {
      if (!info.isFile()) return;
      // An ".oru" belongs to one configuration, named by its base name, so the whole file goes:
      // "abc.oru" is deleted once abc is no known id. A ".cfg" is shared by several configurations
      // and loses single lines instead.
      if (PanelTreeHasExtension(info.fileName().trimmed(), QStringLiteral(".oru"))) {
        if (!KnownConfigId(PanelTreeFileBase(path))) QFile::remove(path);
        return;
      }
      ResetWorkList();
      WorkList = ReadLibraryLines(path);
      bool removed = false;
      // Going backwards keeps the indexes of the lines still to be checked valid after removeAt.
      for (qsizetype i = WorkList.size() - 1; i >= 0; --i) {
        const QString name = PanelTreeLineName(WorkList[i]);
        // "*" is every object's default for configurations without a line
        // of their own, and must outlive any deleted configuration.
        if (name.isEmpty() || name == QStringLiteral("*") || KnownConfigId(name)) continue;
        WorkList.removeAt(i);
        removed = true;
      }
      if (removed) WriteLibraryLines(path, WorkList);
      return;
    }
    case 1: {
      if (!info.isFile()) return;
      // For example "std_a.cfn" becomes "std_a.cfs". QFile::rename does not overwrite an existing
      // file, so an earlier target has to be removed first.
      const QString target = ReplaceLibraryExtension(path, QStringLiteral(".cfs"));
      const QString existing = ExistingLibraryPath(target);
      if (!existing.isEmpty()) QFile::remove(existing);
      QFile::rename(path, target);
      return;
    }
    case 2: {
      if (!info.isFile()) return;
      // The user's ".cfg" stays; the default list gets just the standard lines. From "std_a=0",
      // "mine=0" and "*=1" only "std_a=0" is written, and with no standard line the default list
      // is written empty.
      QStringList standard;
      for (const QString& line : ReadLibraryLines(path))
        if (PanelTreeIsStandardLine(line)) standard.append(line);
      WriteLibraryLines(ReplaceLibraryExtension(path, QString::fromUtf16(kSideConfigDefault)),
                        standard);
      return;
    }
    case 3: {
      const QString list = ExistingLibraryPath(path);
      if (list.isEmpty() || !QFileInfo(list).isFile()) return;
      const QString folder = PanelTreeFolderWithSlash(QFileInfo(list).path());
      const QStringList lines = ReadLibraryLines(list);
      // Lines whose object or folder is gone from this folder are dropped, as are blank ones. The
      // list itself is rewritten only when something was dropped, while the default list is
      // written in either case: ".ord" with the same base name for an ".oru", otherwise
      // "order.def" beside it.
      QStringList kept;
      for (const QString& line : lines) {
        const QString name = line.trimmed();
        if (!name.isEmpty() && PanelTreeOrderNameExists(folder, name)) kept.append(line);
      }
      if (kept.size() != lines.size()) WriteLibraryLines(list, kept);
      const bool userList = PanelTreeHasExtension(QFileInfo(list).fileName(), QStringLiteral(".oru"));
      WriteLibraryLines(userList ? ReplaceLibraryExtension(list, QStringLiteral(".ord"))
                                 : folder + QStringLiteral("order.def"),
                        kept);
      return;
    }
    case 4: {
      const bool isFolder = info.isDir();
      if (!(info.isFile() || (topLevel && isFolder))) return;
      const QString id = BlockPanelLink() ? CurrentPanelConfiguration() : QString();
      if (id.isEmpty() || !NewConfigIds) return;
      QStringList list;
      // The link target is left empty on purpose of the call: only the object's own lists are
      // loaded, as the result is written to its own ".cfg".
      const TObjectConfig config = LoadObjectConfig(path, QString(), &list);
      // When the object is shown both in the current configuration and by default, there is no
      // hiding to pass on.
      if (IsObjectVisibleInConfig(path, QString(), id) && config.DefaultVisible) return;
      bool added = false;
      // With "a=0" for the current configuration a and no line for the new id b, b would be shown
      // by default, so "b=0" is added. With "*=0" b is hidden already and gets no line.
      for (const QString& raw : *NewConfigIds) {
        const QString newId = FileNameInLowerCase(raw.trimmed());
        if (newId.isEmpty()) continue;
        bool found = false;
        const QString value = LibraryListValue(list, newId, &found);
        // A line with a blank value counts like no line at all, and the default decides.
        const bool shown = (found && !value.trimmed().isEmpty())
                               ? IsVisibilityValueShown(value)
                               : config.DefaultVisible;
        if (!shown) continue;
        SetLibraryListValue(list, newId, QStringLiteral("0"));
        added = true;
      }
      // The whole loaded list is written, not just the new lines: it may come from the ".cfd",
      // which is no longer read once a ".cfg" exists.
      if (added)
        WriteLibraryLines(ObjectSideFileName(path, isFolder, QString::fromUtf16(kSideConfigUser)), list);
      return;
    }
    case 5: {
      if (!info.exists()) return;
      const QString mark = ObjectSideFileName(path, info.isDir(), QString::fromUtf16(kSideStandard));
      // A mark that already exists is left untouched, so the operation can be repeated.
      if (ExistingLibraryPath(mark).isEmpty()) PanelTreeWriteStandardMark(mark);
      return;
    }
    default:
      return;
  }
}
