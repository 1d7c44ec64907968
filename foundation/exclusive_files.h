#pragma once
// The register of files that model libraries declare as belonging to the
// current scheme file. A model marks a file as needed (operation 1), not
// needed (2) or forgets it (3); each save of the scheme takes the marks over
// as the saved state. When the scheme is saved under a new name, the files
// of the old register that were not marked at its last save are deleted,
// except those that the models registered again for the new scheme.

#include <QString>

class TExclusiveFileName {
 public:
  bool Marked = false;       // set by operation 1, cleared by operation 2
  bool SavedMark = false;    // Marked at the last save
  QString Path;              // the path as passed, macros expanded
  QString Key;               // the lookup key: the expanded path as spelled
  TExclusiveFileName* Next = nullptr;
};

class TExclusiveFilesSave;

class TExclusiveFiles {
 public:
  TExclusiveFiles() = default;
  ~TExclusiveFiles();  // Clear
  TExclusiveFiles(const TExclusiveFiles&) = delete;
  TExclusiveFiles& operator=(const TExclusiveFiles&) = delete;

  // The entry with exactly that key (null for an empty key); `predecessor`
  // (may be null) receives the entry before it.
  TExclusiveFileName* Find(const QString& key, TExclusiveFileName** predecessor = nullptr) const;
  // The entry of the expanded path, added at the head (both marks clear) when
  // there is none. An empty path always adds an entry that names no file.
  TExclusiveFileName* Add(const QString& path);
  void Mark(const QString& path);
  void Unmark(const QString& path);
  // Forgets the path's entry; the file stays.
  void Remove(const QString& path);
  // Saved mark := marked, for every entry.
  void TakeSavedMarks();
  // Clears `other` and hands every entry over to it (nothing without one).
  void MoveTo(TExclusiveFiles* other);
  // Deletes the file of every entry whose saved mark is clear (read-only or
  // not), unless `keep` (may be null) holds an entry of the same file, then
  // removes all entries.
  void DeleteUnsaved(const TExclusiveFiles* keep = nullptr);
  // Removes all entries; no file is touched.
  void Clear();
  // Applies a model's operation code: 1 Mark, 2 Unmark, 3 Remove; others
  // do nothing.
  void ApplyOperation(const QString& path, int operation);

  TExclusiveFileName* First() const { return first_; }
  bool IsEmpty() const { return first_ == nullptr; }

 private:
  friend class TExclusiveFilesSave;
  TExclusiveFileName* first_ = nullptr;
};

// The program-wide register behind zpxExclusiveFileOpA/W.
extern TExclusiveFiles ExclusiveFiles;

// The steps of saving the scheme, for the shell:
//   TExclusiveFilesSave save(ExclusiveFiles, savedUnderNewName);
//   ... the models save and register their files again ...
//   save.Finish();    // or save.Abandon() when nothing was saved
// A save under a new name sets the register aside first, so that the models
// register afresh for the new file.
class TExclusiveFilesSave {
 public:
  TExclusiveFilesSave(TExclusiveFiles& files, bool newName);
  ~TExclusiveFilesSave();  // Abandon, unless finished
  TExclusiveFilesSave(const TExclusiveFilesSave&) = delete;
  TExclusiveFilesSave& operator=(const TExclusiveFilesSave&) = delete;

  // After the save: the marks of the register become its saved marks; of the
  // set-aside entries, the files not saved and not registered again are
  // deleted.
  void Finish();
  // No save happened: the set-aside entries go back into the register,
  // without deleting anything.
  void Abandon();

 private:
  TExclusiveFiles& files_;
  TExclusiveFiles aside_;
  bool done_ = false;
};
