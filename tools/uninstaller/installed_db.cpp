#include "tools/uninstaller/installed_db.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <unordered_set>

#include "platform/file_system.h"
#include "platform/native_file_names.h"
#include "tools/common/path_case.h"
#include "tools/common/tool_files.h"
#include "tools/uninstaller/copier_file_ops.h"
#include "tools/uninstaller/file_helpers.h"
#include "tools/uninstaller/file_read.h"
#include "tools/uninstaller/general_read.h"
#include "tools/uninstaller/general_texts.h"
#include "tools/uninstaller/general_write.h"
#include "tools/uninstaller/installed_auto_files.h"
#include "tools/uninstaller/installed_file_texts.h"
#include "tools/uninstaller/logger.h"
#include "tools/uninstaller/path_elements.h"
#include "tools/uninstaller/text_helpers.h"
#include "tools/uninstaller/uninstall_scope.h"
#include "tools/uninstaller/update_package.h"

namespace uninstaller {

namespace {

// A node takes at least its kind, an empty name and a count.
constexpr uint64_t kMinNodeBytes = 1 + 8 + 8;
constexpr uint64_t kMinIdentifierBytes = 8;

// Folders with more children than this are looked up through an index.
constexpr size_t kIndexedChildren = 16;

// A stored name must be one plain name: anything that could lead a path
// built from it out of its folder is refused.
bool IsPlainName(const QString& name) {
  if (name.isEmpty() || name == u"." || name == u".." || !name.isValidUtf16()) return false;
  for (const QChar c : name)
    if (c == u'/' || c == u'\\' || c.unicode() == 0) return false;
  return true;
}

QString BackupNameOf(const QString& name) { return ChangeFileExt(name, QStringLiteral(".BAK")); }

}  // namespace

TInstalledDirOrFile::TInstalledDirOrFile(bool isFolder, const QString& name,
                                         TInstalledDirOrFile* parent)
    : isFolder_(isFolder), name_(name), parent_(parent) {}

TInstalledDirOrFile::~TInstalledDirOrFile() = default;

void TInstalledDirOrFile::DeleteChild(int32_t index) {
  if (index < 0 || index >= ChildCount()) return;
  childIndex_.reset();
  children_.erase(children_.begin() + index);
  if (children_.empty()) std::vector<std::unique_ptr<TInstalledDirOrFile>>().swap(children_);
}

void TInstalledDirOrFile::Clear() {
  childIndex_.reset();
  children_.clear();
  references_.reset();
  deletionFailed_ = false;
}

TInstalledDirOrFile* TInstalledDirOrFile::FindChild(const QString& name, int32_t* index) const {
  if (children_.size() > kIndexedChildren) {
    if (!childIndex_) {
      childIndex_ = std::make_unique<QHash<QString, int32_t>>();
      childIndex_->reserve(static_cast<qsizetype>(children_.size()));
      for (size_t i = 0; i < children_.size(); ++i)
        childIndex_->insert(children_[i]->name_, static_cast<int32_t>(i));
    }
    const auto it = childIndex_->constFind(name);
    if (index) *index = it == childIndex_->cend() ? -1 : *it;
    return it == childIndex_->cend() ? nullptr : children_[static_cast<size_t>(*it)].get();
  }
  for (size_t i = 0; i < children_.size(); ++i) {
    if (children_[i]->name_ == name) {
      if (index) *index = static_cast<int32_t>(i);
      return children_[i].get();
    }
  }
  if (index) *index = -1;
  return nullptr;
}

TInstalledDirOrFile* TInstalledDirOrFile::FindOrAddChild(const QString& name, bool isFolder,
                                                         bool* created) {
  if (created) *created = false;
  if (TInstalledDirOrFile* child = FindChild(name)) return child->isFolder_ == isFolder ? child : nullptr;
  children_.push_back(std::make_unique<TInstalledDirOrFile>(isFolder, FileNameInUpperCase(name), this));
  if (childIndex_) childIndex_->insert(children_.back()->name_, ChildCount() - 1);
  if (created) *created = true;
  return children_.back().get();
}

bool TInstalledDirOrFile::AddPackageRef(int32_t index) {
  if (references_ && references_->IndexOf(index) >= 0) return false;
  if (!references_) references_ = std::make_unique<TIntArray>(10);
  references_->Add(index);
  return true;
}

bool TInstalledDirOrFile::RemovePackageRef(int32_t index) {
  if (isFolder_) {
    bool found = false;
    for (auto& child : children_) found = child->RemovePackageRef(index) || found;
    return found;
  }
  if (!references_) return false;
  const int32_t at = references_->IndexOf(index);
  if (at < 0) return false;
  references_->Delete(at);
  if (references_->Count == 0) references_.reset();
  return true;
}

void TInstalledDirOrFile::ClearRefs() {
  references_.reset();
  for (auto& child : children_) child->ClearRefs();
}

int32_t TInstalledDirOrFile::CountUnreferencedFiles() const {
  if (!isFolder_) return ReferenceCount() == 0 ? 1 : 0;
  int32_t count = 0;
  for (const auto& child : children_) count += child->CountUnreferencedFiles();
  return count;
}

bool TInstalledDirOrFile::DeleteOneFile(const QString& file, TDeletionWalk& walk) {
  if (walk.Copier && walk.UseCopier) return walk.Copier->DeleteFile(file, false, true);
  return DeleteFileOnly(file);
}

// What the deletion walk knows of one folder: its entries on disk, listed
// once and looked up ignoring case (a listing per file would make a folder
// of many files cost the square of their number), and which backup names
// its files claim.
class TInstalledFolderView {
 public:
  // The folder's entries; a folder that cannot be listed has none.
  void List(const QString& folder) {
    match_ = TPathCaseMatch::Exact;
    ForEachDirEntry(folder, QStringLiteral("*"), [&](const QString& name, TDirEntryKind) {
      TEntry& entry = entries_[name.toCaseFolded()];
      // The spelled name is kept; a second spelling makes the name ambiguous.
      if (entry.Count++ == 0) entry.Name = name;
    });
  }
  // A folder that is missing or cannot be told apart from another one:
  // every name in it is too.
  void SetUnreachable(TPathCaseMatch match) { match_ = match; }
  // Exact or Resolved with the name as it lies on disk, Missing, or
  // Ambiguous for two entries that differ only in letter case.
  TPathCaseMatch Find(const QString& name, QString* real) const {
    if (match_ != TPathCaseMatch::Exact) return match_;
    const auto it = entries_.constFind(name.toCaseFolded());
    if (it == entries_.cend() || it->Count == 0) return TPathCaseMatch::Missing;
    if (it->Count > 1) return TPathCaseMatch::Ambiguous;
    *real = it->Name;
    return it->Name == name ? TPathCaseMatch::Exact : TPathCaseMatch::Resolved;
  }
  // A deleted entry is gone for the rest of the walk.
  void Forget(const QString& name) {
    const auto it = entries_.find(name.toCaseFolded());
    if (it != entries_.end() && it->Count == 1) entries_.erase(it);
  }

  // Names of the folder's file nodes, and the backup names of those still
  // referenced: a backup either set holds belongs to another node.
  QSet<QString> FileNames;
  QSet<QString> ClaimedBackups;

 private:
  struct TEntry {
    QString Name;
    int32_t Count = 0;
  };
  QHash<QString, TEntry> entries_;
  TPathCaseMatch match_ = TPathCaseMatch::Missing;
};

bool TInstalledDirOrFile::DeleteUnreferencedFiles(TInstalledFolderView& view, const QString& folder,
                                                  const QString& shown, TDeletionWalk& walk) {
  if (isFolder_) {
    QString real;
    QString folderShown = shown;
    TInstalledFolderView own;
    if (isRoot_) {
      // The root is the real folder, set by the database's user.
      real = name_;
      own.List(real + u'/');
    } else {
      QString name;
      const TPathCaseMatch match = view.Find(name_, &name);
      const bool found = match == TPathCaseMatch::Exact || match == TPathCaseMatch::Resolved;
      real = folder + (found ? name : name_);
      folderShown += (found ? name : name_) + u'/';
      if (found)
        own.List(real + u'/');
      else
        own.SetUnreachable(match);
    }
    for (const auto& child : children_) {
      if (child->isFolder_) continue;
      own.FileNames.insert(child->name_);
      if (child->ReferenceCount() > 0) own.ClaimedBackups.insert(BackupNameOf(child->name_));
    }
    bool ok = true;
    for (auto& child : children_)
      ok = child->DeleteUnreferencedFiles(own, real + u'/', folderShown, walk) && ok;
    return ok;
  }
  if (ReferenceCount() > 0) return true;

  const QString file = folder + name_;
  QString name;
  const TPathCaseMatch match = view.Find(name_, &name);
  const bool exists = match == TPathCaseMatch::Exact || match == TPathCaseMatch::Resolved;
  const bool ambiguous = match == TPathCaseMatch::Ambiguous;
  const QString real = exists ? folder + name : file;
  if (exists && walk.Scope && !walk.Scope->AllowsInstalledPath(real)) {
    // Behind a link the file is not the installation's: it stays, named.
    if (walk.Log) {
      walk.Log->AddLine(u'!', GeneralTexts.Log_KeptBehindLink, 0);
      walk.Log->AddText(real, 2);
      if (walk.Counter) walk.Log->SetStepPosition(++*walk.Counter, 0.0);
    }
    deletionFailed_ = true;
    return false;
  }
  if (walk.Log) {
    if (exists || ambiguous) walk.Log->AddText(shown + (exists ? name : name_), 2);
    if (walk.Counter) walk.Log->SetStepPosition(++*walk.Counter, 0.0);
    if (walk.Log->IsCancelled()) return false;
  }
  if (ambiguous) {
    // Two files that the names in the database cannot tell apart: neither
    // is guessed at.
    if (walk.Log) walk.Log->AddLine(u'!', AmbiguousFileText(shown + name_), 0);
    deletionFailed_ = true;
    return false;
  }
  bool result = true;
  if (exists) {
    if (walk.KeepList && (IndexOfTextIgnoreCase(walk.KeepList, file) >= 0 ||
                          walk.KeepList->contains(real))) {
      if (walk.Kept) *walk.Kept = true;
      if (walk.Copier) {
        walk.Copier->DeleteFile(real, true, walk.UseCopier);
        if (walk.Deleted) ++*walk.Deleted;
      }
      return true;
    }
    result = DeleteOneFile(real, walk);
    if (!result) {
      deletionFailed_ = true;
      return false;
    }
    if (walk.Deleted) ++*walk.Deleted;
    view.Forget(name_);
  }
  // The companion backup: only in the installation folder, and only when no
  // other file of the database claims it (a backup the database lists
  // itself is its own node's business).
  const QString backupName = BackupNameOf(name_);
  if (!walk.DeleteBackups || backupName == name_ || view.FileNames.contains(backupName) ||
      view.ClaimedBackups.contains(backupName))
    return result;
  QString backup;
  const TPathCaseMatch backupMatch = view.Find(backupName, &backup);
  if (backupMatch == TPathCaseMatch::Ambiguous) {
    if (walk.Log) walk.Log->AddLine(u'!', AmbiguousFileText(shown + backupName), 0);
    return result;
  }
  if ((backupMatch == TPathCaseMatch::Exact || backupMatch == TPathCaseMatch::Resolved) &&
      (!walk.Scope || walk.Scope->AllowsInstalledPath(folder + backup))) {
    result = DeleteOneFile(folder + backup, walk);
    if (result) view.Forget(backupName);
  }
  return result;
}

int32_t TInstalledDirOrFile::KeepUnreferencedFiles() {
  if (!isFolder_) {
    if (ReferenceCount() > 0) return 0;
    deletionFailed_ = true;
    return 1;
  }
  int32_t count = 0;
  for (auto& child : children_) count += child->KeepUnreferencedFiles();
  return count;
}

void TInstalledDirOrFile::PruneEmpty() {
  // One pass that keeps the survivors in order: removing children one by
  // one would move the rest of a big folder for each of them.
  for (auto& child : children_)
    if (child->isFolder_) child->PruneEmpty();
  childIndex_.reset();
  std::erase_if(children_, [](const std::unique_ptr<TInstalledDirOrFile>& child) {
    return child->isFolder_ ? child->ChildCount() == 0
                            : child->ReferenceCount() == 0 && !child->deletionFailed_;
  });
  if (children_.empty()) std::vector<std::unique_ptr<TInstalledDirOrFile>>().swap(children_);
}

bool TInstalledDirOrFile::MergeFrom(TInstalledDirOrFile* target, TInstalledDB* targetDb,
                                    const TInstalledDirOrFile* source,
                                    const TInstalledDB* sourceDb) {
  if (!target || !targetDb || !source || !sourceDb || !target->isFolder_ || !source->isFolder_)
    return false;
  bool added = false;
  for (const auto& q : source->children_) {
    TInstalledDirOrFile* r = target->FindOrAddChild(q->name_, q->isFolder_);
    if (!r) continue;
    if (!q->isFolder_) {
      for (int32_t i = 0; i < q->ReferenceCount(); ++i) {
        const QString name = sourceDb->PackageName((*q->references_)[i]);
        if (name.isEmpty()) continue;
        if (r->AddPackageRef(targetDb->FindOrAddPackage(name))) added = true;
      }
    } else if (MergeFrom(r, targetDb, q.get(), sourceDb)) {
      added = true;
    }
  }
  return added;
}

bool TInstalledDirOrFile::ScanFolder(int32_t package, int32_t depth, const QString& folder,
                                     const TPathElements& pattern, TLogger* log) {
  if (depth > kMaxInstalledTreeDepth) return true;
  bool stopped = false;
  // Every name is matched ignoring case, also a mask without wildcards.
  const QString fileMask = pattern.FileMask(depth);
  if (!fileMask.isEmpty()) {
    ForEachDirEntry(folder, QStringLiteral("*"), [&](const QString& name, TDirEntryKind kind) {
      if (stopped || kind == TDirEntryKind::Folder || kind == TDirEntryKind::LinkToFolder) return;
      if (!MatchSearchWildcard(fileMask, name)) return;
      if (TInstalledDirOrFile* child = FindOrAddChild(FileNameInUpperCase(name), false))
        child->AddPackageRef(package);
      if (log && log->IsCancelled()) stopped = true;
    });
  }
  const QString folderMask = stopped ? QString() : pattern.FolderMask(depth);
  if (!folderMask.isEmpty()) {
    QStringList folders;
    ForEachDirEntry(folder, QStringLiteral("*"), [&](const QString& name, TDirEntryKind kind) {
      // A link to a folder is never followed.
      if (kind == TDirEntryKind::Folder && MatchSearchWildcard(folderMask, name)) folders.append(name);
    });
    for (const QString& name : folders) {
      TInstalledDirOrFile* child = FindOrAddChild(FileNameInUpperCase(name), true);
      if (child && !child->ScanFolder(package, depth + 1, folder + name + u'/', pattern, log))
        stopped = true;
      if (!stopped && log && log->IsCancelled()) stopped = true;
      if (stopped) break;
    }
  }
  return !stopped;
}

bool TInstalledDirOrFile::ReadNode(TGeneralRead& reader, int32_t depth, int32_t packageCount) {
  Clear();
  bool folder = false;
  if (!reader.ReadBool(folder)) return false;
  if (isRoot_ && !folder) return false;
  if (!folder) {
    isFolder_ = false;
    uint32_t count = 0;
    if (!reader.ReadString(name_) || !IsPlainName(name_) || !reader.ReadCheckedU32(count))
      return false;
    if (count == 0) return true;
    if (count > 0x3FFFFFFFu || !reader.CanHold(static_cast<uint64_t>(count) * 4)) return false;
    references_ = std::make_unique<TIntArray>(10);
    references_->SetCount(static_cast<int32_t>(count), 0, false);
    if (!reader.ReadAll(references_->Items, count * 4)) return false;
    // Every index must name a package of the list; each counts once.
    std::unordered_set<int32_t> seen;
    int32_t kept = 0;
    int32_t* data = references_->Items;
    for (uint32_t i = 0; i < count; ++i) {
      if (data[i] < 0 || data[i] >= packageCount) return false;
      if (seen.insert(data[i]).second) data[kept++] = data[i];
    }
    if (kept != static_cast<int32_t>(count)) references_->SetCount(kept, 0, false);
    return true;
  }
  isFolder_ = true;
  if (!isRoot_ && (!reader.ReadString(name_) || !IsPlainName(name_))) return false;
  uint32_t count = 0;
  if (!reader.ReadCheckedU32(count)) return false;
  if (count == 0) return true;
  if (depth >= kMaxInstalledTreeDepth) return false;
  if (!reader.CanHold(static_cast<uint64_t>(count) * kMinNodeBytes)) return false;
  // Two children of one name would be one node to every lookup: refused.
  QSet<QString> names;
  for (uint32_t i = 0; i < count; ++i) {
    children_.push_back(std::make_unique<TInstalledDirOrFile>(false, QString(), this));
    if (!children_.back()->ReadNode(reader, depth + 1, packageCount)) return false;
    if (names.contains(children_.back()->name_)) return false;
    names.insert(children_.back()->name_);
  }
  return true;
}

bool TInstalledDirOrFile::WriteNode(TGeneralWrite& writer) const {
  if (isFolder_) {
    if (!writer.WriteBool(true)) return false;
    if (!isRoot_ && !writer.WriteString(name_)) return false;
    if (!writer.WriteCheckedU32(static_cast<uint32_t>(children_.size()))) return false;
    for (const auto& child : children_)
      if (!child->WriteNode(writer)) return false;
    return true;
  }
  const uint32_t count = static_cast<uint32_t>(ReferenceCount());
  if (!writer.WriteBool(false) || !writer.WriteString(name_) || !writer.WriteCheckedU32(count))
    return false;
  return count == 0 || writer.Write(references_->Items, count * 4);
}

TInstalledRootDir::TInstalledRootDir(int32_t index)
    : TInstalledDirOrFile(true, QString(), nullptr), rootIndex_(index) {
  isRoot_ = true;
}

TInstalledDB::TInstalledDB() = default;
TInstalledDB::~TInstalledDB() { Clear(); }

void TInstalledDB::Clear() {
  root0_.Clear();
  root1_.Clear();
  packages_.clear();
}

void TInstalledDB::SetRootFolder(int32_t index, const QString& folder) {
  QString name = folder;
  while (name.size() > 1 && name.endsWith(u'/')) name.chop(1);
  Root(index).SetName(name);
}

bool TInstalledDB::Load(const QString& fileName) {
  if (!EntryExists(fileName)) {
    Clear();
    return true;
  }
  TFileRead file;
  if (!file.Open(fileName)) return false;
  return ReadFrom(file);
}

bool TInstalledDB::ReadFrom(TGeneralRead& reader) {
  Clear();
  uint32_t version = 0;
  if (!reader.ReadU32(version) || version != 0) return false;
  uint32_t packages = 0;
  if (!reader.ReadCheckedU32(packages)) return false;
  if (!reader.CanHold(static_cast<uint64_t>(packages) * kMinIdentifierBytes)) return false;
  // One identifier twice would split its package's references between two
  // indices, and removing the package would keep half of its files.
  QSet<QString> identifiers;
  for (uint32_t i = 0; i < packages; ++i) {
    packages_.append(QString());
    if (!reader.ReadString(packages_.last())) return false;
    if (!packages_.last().isValidUtf16() || identifiers.contains(packages_.last())) return false;
    identifiers.insert(packages_.last());
  }
  uint32_t roots = 0;
  if (!reader.ReadCheckedU32(roots) || roots > 2) return false;
  for (uint32_t i = 0; i < roots; ++i)
    if (!Root(static_cast<int32_t>(i)).ReadNode(reader, 0, PackageCount())) return false;
  return true;
}

bool TInstalledDB::WriteTo(TGeneralWrite& writer) const {
  if (!writer.WriteU32(0) || !writer.WriteCheckedU32(static_cast<uint32_t>(packages_.size())))
    return false;
  for (const QString& identifier : packages_)
    if (!writer.WriteString(identifier)) return false;
  return writer.WriteCheckedU32(2) && root0_.WriteNode(writer) && root1_.WriteNode(writer);
}

bool TInstalledDB::Save(const QString& fileName, TCopierFileOps* copier, bool useCopier) const {
  const auto write = [this](TGeneralWrite& writer) { return WriteTo(writer); };
  if (copier && useCopier) return WriteThroughCopier(*copier, fileName, write);
  return WriteLocalFile(fileName, write);
}

int32_t TInstalledDB::FindOrAddPackage(const QString& identifier) {
  const qsizetype index = packages_.indexOf(identifier);
  if (index >= 0) return static_cast<int32_t>(index);
  packages_.append(identifier);
  return PackageCount() - 1;
}

int32_t TInstalledDB::FindOrAddPackage(const TUpdatePackagePlatformData& entry) {
  return FindOrAddPackage(PackageIdentifier(&entry));
}

QString TInstalledDB::PackageName(int32_t index) const {
  return index >= 0 && index < PackageCount() ? packages_[index] : QString();
}

bool TInstalledDB::MergeFrom(const TInstalledDB& source) {
  const bool first = TInstalledDirOrFile::MergeFrom(&root0_, this, &source.root0_, &source);
  const bool second = TInstalledDirOrFile::MergeFrom(&root1_, this, &source.root1_, &source);
  return first || second;
}

bool TInstalledDB::RegisterAutoFiles(int32_t package,
                                     const std::vector<TInstalledDBAutoFiles>& entries,
                                     TLogger* log) {
  for (const TInstalledDBAutoFiles& entry : entries) {
    if (entry.Root != 0 && entry.Root != 1) continue;
    TPathElements pattern;
    if (!pattern.Split(entry.Pattern, entry.Recursive, TPathElements::RelativeOnly)) continue;
    TInstalledRootDir& root = Root(entry.Root);
    if (root.Name().isEmpty()) continue;
    root.ScanFolder(package, 0, root.Name() + u'/', pattern, log);
    if (log && log->IsCancelled()) return false;
  }
  return true;
}

bool TInstalledDB::RemovePackageRefs(int32_t package) {
  const bool first = root0_.RemovePackageRef(package);
  const bool second = root1_.RemovePackageRef(package);
  return first || second;
}

void TInstalledDB::ClearAllRefs() {
  root0_.ClearRefs();
  root1_.ClearRefs();
}

int32_t TInstalledDB::CountUnreferencedFiles() const {
  return root0_.CountUnreferencedFiles() + root1_.CountUnreferencedFiles();
}

bool TInstalledDB::DeleteUnreferencedFiles(TCopierFileOps* copier, bool useCopier,
                                           const QStringList* keep, TLogger* log,
                                           int32_t* counter, bool* kept,
                                           const TUninstallScope* scope) {
  bool ok = true;
  deletedFiles_ = 0;
  for (int32_t i = 0; i < 2; ++i) {
    TInstalledRootDir& root = Root(i);
    if (root.Name().isEmpty()) {
      // Without its folder a root's files cannot be found: they stay, and
      // stay listed.
      if (root.KeepUnreferencedFiles() > 0) ok = false;
      continue;
    }
    TDeletionWalk walk;
    walk.Copier = copier;
    walk.UseCopier = useCopier;
    walk.KeepList = keep;
    walk.Log = log;
    walk.Counter = counter;
    walk.Kept = kept;
    walk.Deleted = &deletedFiles_;
    walk.DeleteBackups = i == 0;
    walk.Scope = scope;
    TInstalledFolderView none;
    if (!root.DeleteUnreferencedFiles(none, QString(), InstalledRootSymbol(i) + u'/', walk)) ok = false;
  }
  return ok;
}

void TInstalledDB::PruneEmpty() {
  root0_.PruneEmpty();
  root1_.PruneEmpty();
}

}  // namespace uninstaller
