#pragma once
// What the fuzz targets share: an input read as a few option bytes in front
// of the payload, one-time set-up of the program state the readers rely on,
// a private scratch folder for readers that take file names, and a check
// that turns a broken promise of a reader into a crash the fuzzer reports.
//
// Every target defines the two libFuzzer entry points. The plain build
// renames them per target and links every target into one replay program
// (fuzz_replay_main.cpp) that runs the saved inputs as a test.

#include <QString>

#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/local_mem_io.h"

// The bytes of one input, consumed from the front. Reads past the end give
// zeros and empty texts, so a target never has to test the length itself.
class TFuzzInput {
 public:
  TFuzzInput(const uint8_t* data, size_t size) : p_(data), end_(data + size) {}
  uint8_t Byte() { return p_ < end_ ? *p_++ : 0; }
  bool Flag() { return (Byte() & 1) != 0; }
  // Four bytes, little-endian.
  uint32_t Word();
  // Up to `count` bytes.
  std::string Bytes(size_t count);
  // The bytes up to the next 0 byte (which is skipped) or the end.
  std::string Text();
  // Everything that is left.
  std::string Rest() { return Bytes(Left()); }
  size_t Left() const { return static_cast<size_t>(end_ - p_); }

 private:
  const uint8_t* p_;
  const uint8_t* end_;
};

// The memory stream a target's writers write into. Its buffer grows
// geometrically: one grown to exactly each write would be copied whole on
// every write (under the address sanitizer every realloc copies), so a large
// output written in small pieces would cost the square of its length. The
// size is the buffer's capacity: the written bytes end at the position.
class TFuzzOutput : public TLocalMemIO {
 public:
  TFuzzOutput() { CreateAdaptive(0, 0, 0); }
  // What was written, up to the position.
  std::string Bytes() {
    return std::string(Buffer() ? Buffer() : "", static_cast<size_t>(GetPosition()));
  }
};

// Prints `what` and aborts.
[[noreturn]] void FuzzFail(const char* what);
#define ZPX_FUZZ_STR2(x) #x
#define ZPX_FUZZ_STR(x) ZPX_FUZZ_STR2(x)
#define FUZZ_CHECK(condition)                                                     \
  do {                                                                            \
    if (!(condition)) FuzzFail(__FILE__ ":" ZPX_FUZZ_STR(__LINE__) ": " #condition); \
  } while (0)

// Read -> write -> read: `first` is what the object read from the input
// wrote, `again` what the object read back from `first` wrote. A mismatch
// prints `what`, the offset of the first difference and the bytes around it
// in both, and aborts.
void FuzzCheckRewrite(const std::string& first, const std::string& again, const char* what);

// Bytes of heap memory in use now: the C library's own count, or under
// AddressSanitizer its allocator's (the C library's stays empty there).
// Targets compare two readings to prove a reader's memory stays
// proportional to its input.
size_t FuzzHeapInUse();

// Once per process: a Qt GUI application on the offscreen platform (readers
// measure texts with fonts), message boxes off, the variable
// kinds registered, and the program and settings folders inside the scratch
// folder (so that path macros and settings never reach the user's files).
void FuzzSetUp();

// A private folder made for this process (native, with a trailing "/"),
// removed when the process ends normally.
const QString& FuzzScratchFolder();
// A fresh folder for one input inside the scratch folder (mkdtemp, mode
// 0700), named `<prefix>XXXXXX`; its path without a trailing "/".
std::string FuzzMakeInputFolder(const char* prefix);
// Removes the folder and everything in it, never following a link.
void FuzzRemoveFolder(const std::string& folder);
// Writes the bytes to `name` inside the scratch folder; gives the path.
QString FuzzWriteFile(const QString& name, const std::string& bytes);
// The bytes of a file a writer made (a target's own output: failing to read
// it fails the check).
std::string FuzzReadFile(const QString& path);
