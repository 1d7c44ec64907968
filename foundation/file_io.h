#pragma once
// File streams. TFileIO buffers its reads and writes itself, so that writers
// may call Write for every small field; the inline value readers and writers
// reach its buffer without a call through the stream's window (base_io.h).
// A file opened to be created is written beside its final name and put in
// place when the stream closes, so a failed save never leaves a truncated
// file; if any write failed, the old file stays. A link at the name is
// followed only when it is this user's (or the administrator's); another
// user's link is replaced, never written through (platform/save_temp_file.h,
// which also removes what a killed save left).

#include <QString>

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/base_io.h"
#include "platform/save_temp_file.h"

class TFileIO : public TBaseIO {
 public:
  // Open modes (the system uses these three).
  static constexpr uint32_t ModeCreate = 0xFF00;  // create or overwrite
  static constexpr uint32_t ModeRead = 0;         // an existing file, reading
  static constexpr uint32_t ModeWrite = 1;        // an existing file, writing in place
  static constexpr uint32_t ModeReadWrite = 2;

  TFileIO();
  TFileIO(const QString& name, uint32_t mode, bool progress = false);
  ~TFileIO() override;

  bool Write(const void* buffer, int32_t count) override;
  // With progress on, every read updates the caption ("Загрузка: N%" in steps
  // of 5 %) and, when active, the controlling program's progress.
  bool Read(void* buffer, int32_t count) override;
  int32_t GetPosition() override;
  int32_t GetSize() override;
  void Seek(int32_t position) override;
  // Writes what is buffered and closes; a created file takes its final name
  // here unless a write failed.
  void Close() override;
  // Close that tells the outcome: true when every write reached the file and
  // a created file took its final name. Writes are buffered, so a save must
  // end with Commit to learn whether it succeeded.
  bool Commit();
  int32_t ReadPartial(void* buffer, int32_t count) override;
  QString GetFileName() override { return name_; }

  // Closes any open file, then opens `name`. A failure leaves the stream
  // closed (GetSize 0, Read and Write false) and raises nothing.
  bool Open(const QString& name, uint32_t mode, bool progress = false);
  bool IsOpen() const { return fd_ >= 0; }
  // Writes the buffered bytes; false when a write failed (now or before).
  bool Flush();

 private:
  enum class BufferUse : uint8_t { None, Reading, Writing };

  // The window on the buffer: folded into the state below at the start of
  // every call, opened again from it at the end.
  void CloseWindow();
  void OpenWindow();
  struct TWindowGuard;

  int64_t ReadAt(char* dest, int64_t count);
  int32_t ReadBytes(void* buffer, int32_t count);
  void DropBuffer();
  void ShowProgress();
  // Where reads may go through the window without moving the progress on.
  int64_t QuietReadEnd() const;

  int fd_ = -1;
  uint8_t callDepth_ = 0;  // calls of the stream under way (see TWindowGuard)
  QString name_;
  uint8_t progress_ = 0;
  int32_t lastStep_ = 0;
  int32_t fileSize_ = 0;  // taken at open, for progress

  std::unique_ptr<char[]> buffer_;
  BufferUse use_ = BufferUse::None;
  int64_t bufferStart_ = 0;  // file offset of buffer_[0]
  int32_t bufferLength_ = 0;  // bytes read into or waiting in the buffer
  int64_t position_ = 0;
  int64_t size_ = 0;  // taken at open, then grown by writes and reads
  bool writeFailed_ = false;
  bool writable_ = false;  // opened for writing (create, write or read-write)
  // For a created file: the new file beside its target, renamed over it
  // on Close.
  std::unique_ptr<TSaveTempFile> save_;
};

// Read-only input from a file descriptor or pipe (not owned). GetPosition is
// the total of bytes read; GetSize is -1 (unknown).
class THandleInput : public TBaseIO {
 public:
  explicit THandleInput(int handle) : handle_(handle) {}

  bool Write(const void* buffer, int32_t count) override { return false; }
  // Reads until `count` bytes came, the input ended or failed.
  bool Read(void* buffer, int32_t count) override;
  int32_t GetPosition() override { return total_; }
  int32_t GetSize() override { return -1; }
  void Seek(int32_t position) override {}
  void Close() override {}
  // One system read: the bytes it gave.
  int32_t ReadPartial(void* buffer, int32_t count) override;

  int Handle() const { return handle_; }

 private:
  int handle_;
  int32_t total_ = 0;
};

// Reads and discards `count` bytes in reads of at most 1024 bytes; false as
// soon as a read gives nothing. Skipped bytes are not added to the total.
bool SkipHandleInput(THandleInput* input, int32_t count);
