#pragma once
// The table file library: a signature, the items one after the other (each
// a section written by one of the editor's objects), then a directory of the
// items, newest first, ended by a byte other than 1 and followed by the
// directory's file position (two u32 words, high first) in the last 8 bytes.
//
// A library being written goes to a temporary file in the target's folder
// (platform/save_temp_file.h: a save removes what killed saves of the same
// target left there); Commit renames it over the target only when every
// byte was written, so a failed save leaves the previous file as it was.

#include <QString>

#include <cstdint>
#include <vector>

#include "platform/save_temp_file.h"
#include "tools/lexigrid/two_dwords_size.h"

namespace lexigrid {

struct TFileLibraryItem {
  uint32_t Key = 0;
  TwoDwordsSize Offset;
  TwoDwordsSize Size;
};

class TFileLibrary {
 public:
  TFileLibrary() = default;
  ~TFileLibrary();
  TFileLibrary(const TFileLibrary&) = delete;
  TFileLibrary& operator=(const TFileLibrary&) = delete;

  bool Writing = false;
  // The item list; its head (the newest item) is the last element.
  std::vector<TFileLibraryItem> Items;
  int Handle = -1;

  // Starts a new library file and writes the signature (nothing for an
  // empty one).
  bool Create(const QString& fileName, const char* signature);
  // Opens an existing library, checks its signature and reads its
  // directory.
  bool Open(const QString& fileName, const char* signature);
  // Closes the file; a library being written and not committed is
  // dropped, the target left as it was.
  void Close();
  void FreeItems() { Items.clear(); }

  bool BeginItem(uint32_t key);
  bool EndItem();
  // Writes the directory and puts the file in place; the file is closed in
  // every case.
  bool Commit();

  const TFileLibraryItem* FindItem(uint32_t key) const;
  // FindItem, and the file position moved to the item's start; `missing`
  // tells an absent item from a failed move.
  const TFileLibraryItem* SeekItem(uint32_t key, bool* missing);

  bool Tell(TwoDwordsSize* position) const;
  bool Seek(TwoDwordsSize position);
  bool WriteBytes(const void* data, int32_t n);
  bool ReadBytes(void* buffer, int32_t n);

 private:
  bool ReadDirectory();

  QString target_;
  TSaveTempFile temp_;
};

}  // namespace lexigrid
