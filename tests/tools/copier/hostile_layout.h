#pragma once
// An installation laid out for the copier's tests against another user:
// a temporary root that everybody may enter, folders given to the other
// user, links the other user made, and a process of the other user that
// swaps a folder for a link to a decoy again and again.
//
// As root the other user is a second uid (its links are owned by it, its
// swapper runs under it); otherwise the links are this user's own, which
// the copier follows no more than another user's (only the
// administrator's links are followed).

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <grp.h>
#include <sched.h>
#include <signal.h>
#include <stdio.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <new>
#include <chrono>
#include <thread>

inline constexpr uid_t kOtherUid = 65534;

inline bool RunningAsRoot() { return ::geteuid() == 0; }

class THostileLayout {
 public:
  THostileLayout() { ::chmod(dir_.path().toLocal8Bit().constData(), 0755); }
  QString Path(const QString& relative) const { return dir_.path() + u'/' + relative; }
  QByteArray Native(const QString& relative) const { return Path(relative).toLocal8Bit(); }

  void MakeFolder(const QString& relative) const { ASSERT_TRUE(QDir().mkpath(Path(relative))); }
  // The folder (made when missing) belongs to the other user.
  void GiveToOther(const QString& relative) const {
    MakeFolder(relative);
    if (RunningAsRoot()) {
      ASSERT_EQ(::chown(Native(relative).constData(), kOtherUid, kOtherUid), 0);
    }
  }
  // A link the other user made at `relative`, leading to `target`.
  void MakeOthersLink(const QString& target, const QString& relative) const {
    ASSERT_EQ(::symlink(target.toLocal8Bit().constData(), Native(relative).constData()), 0);
    if (RunningAsRoot()) {
      ASSERT_EQ(::lchown(Native(relative).constData(), kOtherUid, kOtherUid), 0);
    }
  }

 private:
  QTemporaryDir dir_;
};

// Turns this process (a child) into the other user.
inline bool BecomeOtherUser() {
  if (!RunningAsRoot()) return true;
  return ::setgroups(0, nullptr) == 0 && ::setgid(kOtherUid) == 0 && ::setuid(kOtherUid) == 0;
}

// A child process of the other user that, until stopped, renames the
// folder `folder` aside, puts a link to `decoy` in its place, then puts the
// folder back: at most `maxSwaps` times and for at most `seconds`. After
// Stop the folder is where it was.
class TFolderSwapper {
 public:
  TFolderSwapper(const QString& folder, const QString& decoy, int maxSwaps, int seconds)
      : folder_(folder.toLocal8Bit()), aside_((folder + QStringLiteral(".away")).toLocal8Bit()),
        decoy_(decoy.toLocal8Bit()) {
    void* shared = ::mmap(nullptr, sizeof(TShared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED) return;
    shared_ = new (shared) TShared;
    pid_ = ::fork();
    if (pid_ != 0) return;
    // The child: system calls only.
    if (!BecomeOtherUser()) ::_exit(2);
    timespec start {}, now {};
    ::clock_gettime(CLOCK_MONOTONIC, &start);
    for (int i = 0; i < maxSwaps && !shared_->Stop.load(); ++i) {
      if (::rename(folder_.constData(), aside_.constData()) != 0) ::_exit(3);
      const bool linked = ::symlink(decoy_.constData(), folder_.constData()) == 0;
      shared_->Swaps.fetch_add(1);
      sched_yield();
      if (linked) ::unlink(folder_.constData());
      if (::rename(aside_.constData(), folder_.constData()) != 0) ::_exit(4);
      sched_yield();
      ::clock_gettime(CLOCK_MONOTONIC, &now);
      if (now.tv_sec - start.tv_sec >= seconds) break;
    }
    ::_exit(0);
  }
  ~TFolderSwapper() {
    Stop();
    if (shared_) ::munmap(shared_, sizeof(TShared));
  }

  bool Started() const { return pid_ > 0; }
  // Waits (at most a minute) for the first swap; false when none came.
  bool WaitFirstSwap() {
    const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (shared_ && pid_ > 0 && shared_->Swaps.load() == 0) {
      if (std::chrono::steady_clock::now() > end) return false;
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        exited_ = true;
        exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 100;
        return false;
      }
      std::this_thread::yield();
    }
    return shared_ && shared_->Swaps.load() > 0;
  }
  // Stops the child and gives its exit code (0: every swap was undone).
  int Stop() {
    if (pid_ <= 0 || exited_) return exitCode_;
    shared_->Stop.store(true);
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    exited_ = true;
    exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 100;
    return exitCode_;
  }
  int Swaps() const { return shared_ ? shared_->Swaps.load() : 0; }

 private:
  struct TShared {
    std::atomic<bool> Stop{false};
    std::atomic<int> Swaps{0};
  };
  QByteArray folder_, aside_, decoy_;
  TShared* shared_ = nullptr;
  pid_t pid_ = -1;
  bool exited_ = false;
  int exitCode_ = -1;
};
