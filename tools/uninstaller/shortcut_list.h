#pragma once
// The shortcuts the outside updater made for installed modules, as recorded
// in "Install/shortcuts.dat" (and, in the same form, inside every package
// record): which modules own each shortcut and where its link file lies.
// The uninstaller never makes shortcuts: it takes removed modules out of
// the owner lists, deletes the link files nobody owns any more and writes
// the shortened list back.
//
// Stored form: version 0 (plain value), entry count (checked), per entry
// Kind (plain value), Name, SecondText (strings), Caption (multi-language
// text), the extra-part flag and, when it is set, StateFlag, LinkFile and
// the owner count (checked) with the owners (strings). Only entries of a
// Kind other than 0 whose Name begins with "$" are written.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

#include "tools/uninstaller/multi_lang_string.h"

namespace uninstaller {

class TGeneralRead;
class TGeneralWrite;
class TCopierFileOps;
class TUninstallScope;

class TFileShortcutDescr {
 public:
  // A menu shortcut: its folder is removed after its link file when empty.
  static constexpr int32_t kMenuShortcut = 2;

  // Empty names are ignored; names are unique ignoring letter case.
  void AddOwner(const QString& name);
  void RemoveOwner(const QString& name);
  bool HasOwners() const { return Owners != nullptr; }

  std::unique_ptr<QStringList> Owners;  // null: no owner
  int32_t Kind = 0;
  QString Name;
  QString SecondText;
  TMultiLangString Caption;
  bool StateFlag = false;
  QString LinkFile;
};

using TFileShortcutDescrsList = std::vector<std::unique_ptr<TFileShortcutDescr>>;

// The owner at the index; empty without owners or out of range.
QString OwnerAt(const TFileShortcutDescr& entry, int32_t index);

// Replaces the entries; after a failure the entries read so far stay.
bool ReadShortcutList(TFileShortcutDescrsList& list, TGeneralRead& reader);
bool WriteShortcutList(const TFileShortcutDescrsList& list, TGeneralWrite& writer);
// A missing file gives an empty list; a file that cannot be opened leaves
// the list as it was.
bool LoadShortcutFile(TFileShortcutDescrsList& list, const QString& path);
// An empty list deletes the file. With a copier and `throughCopier` every
// step goes through the copier program.
bool SaveShortcutFile(const TFileShortcutDescrsList& list, const QString& path,
                      TCopierFileOps* copier, bool throughCopier);
void ClearShortcutList(TFileShortcutDescrsList& list);
// Full uninstall: no module stays.
void DropAllOwners(TFileShortcutDescrsList& list);
void RemoveOwnerFromAll(TFileShortcutDescrsList& list, const QString& module);
// Whether a shortcut the module owns has a link file on disk.
bool HasLiveShortcutOf(const TFileShortcutDescrsList& list, const QString& module);
// Whether deleting a link file the module owns needs other rights than
// this user's: its folder is one the user may not change (a system menu).
// A link among the user's own menus and desktop needs none.
bool ShortcutOfNeedsRights(const TFileShortcutDescrsList& list, const QString& module);
// Deletes (through the copier) the link files of the entries without
// owners and drops those entries; the folders of dropped menu shortcuts go
// to `folders` once each (letter case ignored). Without a copier nothing
// happens. False when a link file could not be deleted; its entry then
// stays in the list, without owners, for a later run.
// With a scope, a link file it does not allow (not a shortcut of this
// installation in a shortcut folder) is kept and named in `refused`, its
// entry dropped; a menu folder it does not allow is not listed.
// A link file that could not be deleted is named in `undeleted`.
bool RemoveOrphanShortcuts(TFileShortcutDescrsList& list, TCopierFileOps* copier,
                           QStringList* folders, bool* changed,
                           const TUninstallScope* scope = nullptr, QStringList* refused = nullptr,
                           QStringList* undeleted = nullptr);

}  // namespace uninstaller
