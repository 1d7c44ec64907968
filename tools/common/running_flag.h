#pragma once
// Running flags: a program raises its flag while it runs, so that other
// programs learn it is there (the uninstaller refuses a second copy of
// itself and waits for the main programs of its installation). A flag is a
// one-byte shared block of the user's run-time folder
// (platform/shared_block_file.h) held under a shared lock by every program
// that opened it — the same kind the main program raises, so a tool tests
// the main program's flag by its name. The kernel drops the hold of a
// program that ends in any way; a test never raises the flag.
//
// Flags are per user: a program running as another user (an elevated
// copier runs as root) has flags of its own.

#include <QString>

#include <memory>

class TSharedBlockFile;

enum class TRunningFlagOpen {
  Created,  // nobody held the flag
  Existed,  // another program holds it too
  Failed,   // the flag cannot be used (no run-time folder …)
};

enum class TRunningFlagState { NotHeld, Held, Unknown };

class TRunningFlag {
 public:
  TRunningFlag();
  ~TRunningFlag();
  TRunningFlag(const TRunningFlag&) = delete;
  TRunningFlag& operator=(const TRunningFlag&) = delete;

  // Raises the flag of `name` and holds it until Close (an open flag is
  // closed first). After Existed the flag is held too.
  TRunningFlagOpen Open(const QString& name);
  void Close();
  bool IsOpen() const;

  static TRunningFlagState Test(const QString& name);
  // The answer a caller that must not harm a running program acts on: a
  // test that cannot tell counts as held.
  static bool MayBeHeld(const QString& name) { return Test(name) != TRunningFlagState::NotHeld; }

 private:
  std::unique_ptr<TSharedBlockFile> block_;
};
