#pragma once
// Scratch files that must not outlive their use: remembered, optionally in
// numbered sets, and deleted when their set is deleted, when the scheme is
// unloaded (Purge) or when the program ends (Clear). Paths may begin with a
// path macro such as "$TEMP$\"; entries keep the expanded native path and
// are looked up by it exactly.

#include <QString>

#include <cstdint>

#include "foundation/dual_string.h"

class TTempFileName {
 public:
  TTempFileName(const QString& path, int32_t setNumber);
  // Deletes the file first (EraseFile) unless the path is empty.
  ~TTempFileName();
  TTempFileName(const TTempFileName&) = delete;
  TTempFileName& operator=(const TTempFileName&) = delete;

  // True when there is nothing to delete (empty path, no file) or the file
  // was deleted (its read-only bit cleared first); the path is then emptied.
  // False when an existing file cannot be deleted; the path stays.
  bool EraseFile();

  TDualString Path;       // expanded full path; empty for a set marker
  QString Key;            // the lookup key: the expanded path as spelled
  int32_t SetNumber = -1;  // -1: outside any set
  TTempFileName* Next = nullptr;
};

class TTempFileNameSet {
 public:
  TTempFileNameSet() = default;
  ~TTempFileNameSet();  // Clear
  TTempFileNameSet(const TTempFileNameSet&) = delete;
  TTempFileNameSet& operator=(const TTempFileNameSet&) = delete;

  // A new set number (the largest in use, at least -1, plus 1), kept taken by
  // a marker entry.
  int32_t CreateSet();
  // Removes the entries of `setNumber` whose file is gone or could be
  // deleted; nothing for -1.
  void DeleteSet(int32_t setNumber);
  // Remembers the expanded path at the head of the list; the file is not
  // touched.
  TTempFileName* RememberFileName(const QString& path, int32_t setNumber);
  // Creates a new empty file at a free name derived from the path and
  // remembers it; null when no name is free or creation fails.
  TTempFileName* CreateEmptyFile(const QString& path, int32_t setNumber);
  // As CreateEmptyFile, but a name is taken while any file with its folder
  // and base name exists under any extension.
  TTempFileName* CreateEmptyFileAnyExt(const QString& path, int32_t setNumber);
  // Removes the set's entries of the path without deleting the file; true
  // when one was found.
  bool ForgetFileName(const QString& path, int32_t setNumber);
  // Removes every entry of the path, whatever its set, deleting the file.
  void EraseFile(const QString& path);
  // The first entry of the (expanded) path; null for an empty path.
  // `predecessor` and `key` (both may be null) receive the entry before it
  // and the key looked for.
  TTempFileName* FindFile(const QString& path, TTempFileName** predecessor = nullptr,
                          QString* key = nullptr);
  TTempFileName* FindFileInSet(const QString& path, int32_t setNumber,
                               TTempFileName** predecessor = nullptr, QString* key = nullptr);
  // Deletes the files and removes the entries whose file is gone; entries
  // whose file cannot be deleted stay for a later try.
  void Purge();
  // Deletes the files (as far as possible) and removes every entry.
  void Clear();

  TTempFileName* First() const { return first_; }

 private:
  TTempFileName* CreateFile(const QString& path, int32_t setNumber, bool anyExtension);
  TTempFileName* AddEntry(const QString& expandedPath, int32_t setNumber);
  // Unlinks `entry` (after `predecessor`) and returns the entry after it.
  TTempFileName* Unlink(TTempFileName* predecessor, TTempFileName* entry);

  TTempFileName* first_ = nullptr;
};

// The program-wide set behind the zpxTMP… service functions and file BLOBs.
extern TTempFileNameSet TempFileNames;
