// Visibility of library objects in panel configurations.

#include "library/object_visibility.h"

#include "library/block_panel_link.h"
#include "library/library_side_files.h"
#include "library/library_text_files.h"

namespace {

// Text that is not a whole number, or one too large for 64 bits, counts as hidden. So " 2 " and
// "-1" show, while "0" and "yes" do not.
bool VisibilityValueShows(const QString& value) {
  bool ok = false;
  const qlonglong number = value.trimmed().toLongLong(&ok);
  return ok && number != 0;
}

// The first existing file wins even when it is empty; lists are not merged.
bool LoadFirstVisibilityList(const QStringList& candidates, QStringList* list) {
  for (const QString& candidate : candidates) {
    const QString existing = ExistingLibraryPath(candidate);
    if (existing.isEmpty()) continue;
    *list = ReadLibraryLines(existing);
    return true;
  }
  return false;
}

// The stored visibility under `id` of a loaded list.
bool VisibilityInList(const QStringList& list, const QString& id) {
  // Looks in the order own value, "*", visible. An empty own value falls through, so "A=" with
  // "*=0" is hidden; a value that is present but not a number does not fall through and hides the
  // object.
  bool found = false;
  const QString value = LibraryListValue(list, id, &found);
  if (found && !value.trimmed().isEmpty()) return VisibilityValueShows(value);
  const QString fallback = LibraryListValue(list, QStringLiteral("*"), &found);
  return !found || fallback.trimmed().isEmpty() || VisibilityValueShows(fallback);
}

}  // namespace

TObjectConfig LoadObjectConfig(const QString& mainPath, const QString& linkTarget,
                               QStringList* list) {
  TObjectConfig result;
  QStringList local;
  // Lets the caller's list, when given, receive the lines directly; it is cleared first and stays
  // empty if no file exists.
  QStringList& lines = list ? *list : local;
  lines.clear();
  const TObjectConfigFiles own = ObjectConfigFileNames(mainPath);
  result.IsFolder = own.IsFolder;
  // The order is the precedence: the user's file before the default one, and the object's own
  // files before those of the link target.
  QStringList candidates{own.CfgPath, own.CfdPath};
  if (!linkTarget.isEmpty()) {
    candidates.append(ReplaceLibraryExtension(linkTarget, QString::fromUtf16(kSideConfigUser)));
    candidates.append(ReplaceLibraryExtension(linkTarget, QString::fromUtf16(kSideConfigDefault)));
  }
  result.Loaded = LoadFirstVisibilityList(candidates, &lines);
  if (result.Loaded) {
    bool found = false;
    const QString value = LibraryListValue(lines, QStringLiteral("*"), &found);
    result.DefaultVisible = !found || value.trimmed().isEmpty() || VisibilityValueShows(value);
  }
  return result;
}

// Without a configuration, or without a visibility list, an object counts as visible.
bool IsObjectVisibleInConfig(const QString& mainPath, const QString& linkTarget, const QString& id) {
  if (id.isEmpty()) return true;
  QStringList list;
  if (!LoadObjectConfig(mainPath, linkTarget, &list).Loaded) return true;
  return VisibilityInList(list, id);
}

bool IsObjectVisibleInCurrentConfig(const QString& mainPath, const QString& linkTarget) {
  return IsObjectVisibleInConfig(mainPath, linkTarget, CurrentPanelConfiguration());
}

void SetObjectVisibleInConfig(const QString& mainPath, const QString& id, bool visible) {
  if (id.isEmpty()) return;
  QStringList list;
  // Starts from the lines in effect: if there is just a ".cfd", they are carried with the change
  // into the ".cfg", which then takes precedence. The ".cfd" itself is not written.
  const TObjectConfig loaded = LoadObjectConfig(mainPath, QString(), &list);
  const bool stored = loaded.Loaded ? VisibilityInList(list, id) : true;
  // Nothing is written when the state already matches, so showing an object without a list creates
  // no file.
  if (stored == visible) return;
  // Other entries are kept: with "*=0" alone, showing "A" adds "A=1" and leaves the rest hidden.
  SetLibraryListValue(list, id, visible ? QStringLiteral("1") : QStringLiteral("0"));
  WriteLibraryLines(ObjectConfigFileNames(mainPath).CfgPath, list);
}

bool IsVisibilityValueShown(const QString& value) { return VisibilityValueShows(value); }
