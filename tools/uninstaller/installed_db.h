#pragma once
// The installed-files database: for every file that installed packages put
// on disk, the packages that need it, in two folder trees (root 0 the
// installation folder, root 1 the data folder). Kept in
// "Install/files.dat"; patch databases ("*.patchfiles") have the same form.
//
// File form (little-endian, items of TGeneralRead):
//   version 0 (plain value), package count P (checked), P identifiers
//   (strings), root count R (checked, written as 2, at most 2), R nodes.
//   A node: kind flag (non-zero: folder); name (string, not for roots);
//   a folder: child count (checked) and the children, depth first; a file:
//   reference count N (checked) and N plain package indices.
//
// Names are stored upper-cased and compared exactly. The root names are the
// real folders (in their real case, without a trailing '/'); they are set by
// the user of the database, never stored, and survive Clear. Every path
// built from the stored names is resolved against the disk ignoring case
// before a file is touched; a name that matches two entries differing only
// in case is reported and left alone.
//
// The file is outside input: the tree depth is bounded, every count is
// checked against the bytes left; names that are not plain single names
// (or hold a broken surrogate, which would not write back as read),
// two children of one name, one package identifier twice and package
// indices outside the list fail the load.

#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

#include "tools/uninstaller/int_array.h"

namespace uninstaller {

class TGeneralRead;
class TGeneralWrite;
class TCopierFileOps;
class TLogger;
class TInstalledDB;
class TInstalledFolderView;
class TPathElements;
class TUninstallScope;
class TUpdatePackagePlatformData;
struct TInstalledDBAutoFiles;

// Deeper trees than this are refused when read.
inline constexpr int32_t kMaxInstalledTreeDepth = 256;

// What a deletion walk shares across the tree.
struct TDeletionWalk {
  TCopierFileOps* Copier = nullptr;
  bool UseCopier = false;
  const QStringList* KeepList = nullptr;
  TLogger* Log = nullptr;
  int32_t* Counter = nullptr;
  bool* Kept = nullptr;
  // Counts the files deleted, or left to the copier for after the end.
  int32_t* Deleted = nullptr;
  // Root 0 only: companions "NAME.BAK" of deleted files are deleted too.
  bool DeleteBackups = false;
  // Where files may go; a file outside it, or reached through a link, is
  // kept and logged by name. Null: anywhere.
  const TUninstallScope* Scope = nullptr;
};

class TInstalledDirOrFile {
 public:
  TInstalledDirOrFile(bool isFolder, const QString& name, TInstalledDirOrFile* parent);
  virtual ~TInstalledDirOrFile();
  TInstalledDirOrFile(const TInstalledDirOrFile&) = delete;
  TInstalledDirOrFile& operator=(const TInstalledDirOrFile&) = delete;

  virtual void DeleteChild(int32_t index);
  // Children and references go; the name stays.
  virtual void Clear();

  TInstalledDirOrFile* FindChild(const QString& name, int32_t* index = nullptr) const;
  // The child of that name, made (upper-cased) when missing; none when the
  // name is taken by the other kind.
  TInstalledDirOrFile* FindOrAddChild(const QString& name, bool isFolder, bool* created = nullptr);
  bool AddPackageRef(int32_t index);
  // True when the file referenced the package (folders: any file below).
  bool RemovePackageRef(int32_t index);
  void ClearRefs();
  int32_t CountUnreferencedFiles() const;
  // `folder` is the real folder holding this node (with its trailing '/'),
  // `view` what the walk knows of it, `shown` its display form. A root
  // walks its own folder and takes an empty view.
  bool DeleteUnreferencedFiles(TInstalledFolderView& view, const QString& folder, const QString& shown,
                               TDeletionWalk& walk);
  void PruneEmpty();
  // Marks the unreferenced files below as not deleted (they stay listed);
  // their number.
  int32_t KeepUnreferencedFiles();
  static bool MergeFrom(TInstalledDirOrFile* target, TInstalledDB* targetDb,
                        const TInstalledDirOrFile* source, const TInstalledDB* sourceDb);
  // `folder` is the real folder of this node with a trailing '/'.
  bool ScanFolder(int32_t package, int32_t depth, const QString& folder,
                  const TPathElements& pattern, TLogger* log);
  bool ReadNode(TGeneralRead& reader, int32_t depth, int32_t packageCount);
  bool WriteNode(TGeneralWrite& writer) const;

  bool IsRoot() const { return isRoot_; }
  bool IsFolder() const { return isFolder_; }
  const QString& Name() const { return name_; }
  void SetName(const QString& name) { name_ = name; }
  TInstalledDirOrFile* Parent() const { return parent_; }
  int32_t ChildCount() const { return static_cast<int32_t>(children_.size()); }
  TInstalledDirOrFile* Child(int32_t index) const { return children_[index].get(); }
  // Null while the node has no references.
  const TIntArray* References() const { return references_.get(); }
  int32_t ReferenceCount() const { return references_ ? references_->Count : 0; }

 protected:
  bool isRoot_ = false;

 private:
  bool DeleteOneFile(const QString& file, TDeletionWalk& walk);

  std::vector<std::unique_ptr<TInstalledDirOrFile>> children_;
  // The children by name, made on the first lookup in a folder of many
  // (a scan or a merge looks up every name it meets); kept while children
  // are added, dropped when one goes.
  mutable std::unique_ptr<QHash<QString, int32_t>> childIndex_;
  std::unique_ptr<TIntArray> references_;
  bool isFolder_;
  QString name_;
  TInstalledDirOrFile* parent_;
  // A file that could not be deleted stays in the tree (unreferenced) so a
  // later run finds it again.
  bool deletionFailed_ = false;
};

class TInstalledRootDir : public TInstalledDirOrFile {
 public:
  explicit TInstalledRootDir(int32_t index);
  int32_t RootIndex() const { return rootIndex_; }

 private:
  int32_t rootIndex_;
};

class TInstalledDB {
 public:
  TInstalledDB();
  ~TInstalledDB();
  TInstalledDB(const TInstalledDB&) = delete;
  TInstalledDB& operator=(const TInstalledDB&) = delete;

  // Every node and package goes; the root names stay.
  void Clear();
  // A missing file is an empty database; a file that cannot be opened
  // leaves the database as it was.
  bool Load(const QString& fileName);
  bool ReadFrom(TGeneralRead& reader);
  bool Save(const QString& fileName, TCopierFileOps* copier, bool useCopier) const;
  bool WriteTo(TGeneralWrite& writer) const;

  int32_t FindOrAddPackage(const QString& identifier);
  int32_t FindOrAddPackage(const TUpdatePackagePlatformData& entry);
  QString PackageName(int32_t index) const;
  int32_t PackageCount() const { return static_cast<int32_t>(packages_.size()); }
  // True when any package reference was added.
  bool MergeFrom(const TInstalledDB& source);
  // False only when the log reported a cancellation.
  bool RegisterAutoFiles(int32_t package, const std::vector<TInstalledDBAutoFiles>& entries,
                         TLogger* log);
  bool RemovePackageRefs(int32_t package);
  void ClearAllRefs();
  int32_t CountUnreferencedFiles() const;
  // True when every deletion succeeded. Files in `keep` (full paths, letter
  // case ignored) are left and, with a copier, deleted after the
  // uninstaller has ended.
  bool DeleteUnreferencedFiles(TCopierFileOps* copier, bool useCopier, const QStringList* keep,
                               TLogger* log, int32_t* counter, bool* kept,
                               const TUninstallScope* scope = nullptr);
  // The files the last DeleteUnreferencedFiles deleted or left to the
  // copier for after the uninstaller's end (companion backups not counted).
  int32_t DeletedFiles() const { return deletedFiles_; }
  // Removes unreferenced file nodes (except those whose deletion failed)
  // and the folders that are then empty.
  void PruneEmpty();

  TInstalledRootDir& Root(int32_t index) { return index == 0 ? root0_ : root1_; }
  const TInstalledRootDir& Root(int32_t index) const { return index == 0 ? root0_ : root1_; }
  // The real folder of a root, without a trailing '/'.
  void SetRootFolder(int32_t index, const QString& folder);

 private:
  TInstalledRootDir root0_{0};
  TInstalledRootDir root1_{1};
  QStringList packages_;
  int32_t deletedFiles_ = 0;
};

}  // namespace uninstaller
