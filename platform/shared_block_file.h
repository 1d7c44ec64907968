#pragma once
// A small named block of bytes shared by the running programs of one user,
// alive while some program holds it: a file in the user's run-time folder
// (platform/user_runtime_folder.h), mapped by every holder. Each holder
// keeps a shared lock (flock) on the file; a program that opens the name
// while nobody holds it founds the block anew with zero bytes, so a block
// left by a program that was killed never counts as held. The kernel drops
// the locks of a process that ends in any way.

#include <QString>

#include <cstdint>
#include <functional>

class TSharedBlockFile {
 public:
  enum class TOpenResult { Founded, Joined, Failed };

  TSharedBlockFile() = default;
  ~TSharedBlockFile();
  TSharedBlockFile(const TSharedBlockFile&) = delete;
  TSharedBlockFile& operator=(const TSharedBlockFile&) = delete;

  // Opens the block of `name` with a view of `size` bytes (above 0).
  // Founded: nobody held it, its bytes are zero now, and `whenFounded` (if
  // given) has filled the view before any other program could open the
  // block. Joined: other programs hold it (a block smaller than `size`
  // fails). An open block is closed first.
  TOpenResult Open(const QString& name, uint32_t size,
                   const std::function<void(void* view)>& whenFounded = {});
  bool IsOpen() const { return view_ != nullptr; }
  void* View() const { return view_; }
  // Unmaps the view and gives up the hold; a second call does nothing.
  void Close();

  // Whether some program holds the block of `name`. Unknown when the
  // run-time folder or the block's file cannot be used; a probe of a block
  // nobody ever made leaves no file behind.
  enum class TUse { Free, Held, Unknown };
  static TUse Probe(const QString& name);
  // True while some program holds the block of `name` (Unknown counts as
  // not held).
  static bool InUse(const QString& name) { return Probe(name) == TUse::Held; }
  // The file that holds the block of `name` (empty without a run-time folder).
  static QString FilePath(const QString& name);

 private:
  int fd_ = -1;
  void* view_ = nullptr;
  uint32_t size_ = 0;
};
