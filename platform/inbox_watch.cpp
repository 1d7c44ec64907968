/*
 * Follows one folder through an inotify descriptor and uses an eventfd to end a wait from another
 * thread. Open sets up both, Wait polls them, and ReadEvents turns the queued events into the set
 * of unfinished names and the unsure and gone flags; Drain takes the same path without waiting.
 * The mutex guards all of this state, but Wait polls without holding it, so that Wake and the
 * queries are not held up meanwhile.
 */
#include "platform/inbox_watch.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/file_system.h"
#include "platform/native_file_names.h"

namespace {

// IN_ONLYDIR is no event: it makes adding the watch fail when the path is not a folder.
constexpr uint32_t kInboxWatchMask = IN_CREATE | IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_TO |
                                     IN_MOVED_FROM | IN_DELETE | IN_ATTRIB | IN_DELETE_SELF |
                                     IN_MOVE_SELF | IN_ONLYDIR;

}  // namespace

TInboxWatch::TInboxWatch() = default;

TInboxWatch::~TInboxWatch() { Close(); }

bool TInboxWatch::Open(const QString& folder) {
  Close();
  const int notify = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (notify < 0) return false;
  const QByteArray path = NativeFileName(folder);
  if (path.isEmpty() || ::inotify_add_watch(notify, path.constData(), kInboxWatchMask) < 0) {
    ::close(notify);
    return false;
  }
  const int wake = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  if (wake < 0) {
    ::close(notify);
    return false;
  }
  // The members are set only after every step that can fail, so a failed Open leaves the watch
  // closed with both descriptors at -1.
  std::lock_guard<std::mutex> lock(mutex_);
  notify_ = notify;
  wake_ = wake;
  unfinished_.clear();
  unsure_ = false;
  gone_ = false;
  ownMoves_ = 0;
  return true;
}

bool TInboxWatch::OpenCreating(const QString& folder) {
  if (folder.isEmpty()) return false;
  if (IsFolderPath(folder)) return Open(folder);
  // Looked at under the name's own bytes, which need not be UTF-8.
  const QString whole = AbsolutePathOf(folder);
  const QString parent = AbsoluteFolderOf(whole);
  const QString name = whole.mid(whole.lastIndexOf(u'/') + 1);
  if (!MakeFolderPath(parent)) return false;
  // A fresh name of its own, made with the mode any folder of the user
  // gets.
  QByteArray passing;
  // Only a name that is already taken leads to another try; any other mkdir error ends the attempt
  // at once.
  for (int attempt = 0;; ++attempt) {
    if (attempt == 100) return false;
    passing = NativeFileName(parent + QStringLiteral("/.") + name + u'.' +
                             QString::number(QRandomGenerator::system()->generate64(), 36));
    if (::mkdir(passing.constData(), 0777) == 0) break;
    if (errno != EEXIST) return false;
  }
  const QByteArray target = NativeFileName(folder);
  if (Open(FileNameFromNative(passing))) {
    {
      // Set after Open, which resets the count to 0, and before the move, whose IN_MOVE_SELF would
      // otherwise be taken for the loss of the folder.
      std::lock_guard<std::mutex> lock(mutex_);
      ownMoves_ = 1;
    }
    // Never over an existing entry: a folder made meanwhile by someone
    // else is watched as it is.
    int moved = ::renameat2(AT_FDCWD, passing.constData(), AT_FDCWD, target.constData(),
                            RENAME_NOREPLACE);
    // A file system without the flag: a plain move still never replaces a
    // folder that holds anything.
    if (moved != 0 && errno == EINVAL) moved = ::rename(passing.constData(), target.constData());
    if (moved == 0) return true;
    Close();
  }
  ::rmdir(passing.constData());
  // The move fails when the folder has appeared in the meantime; that folder is then watched in
  // place. If there is still none, the result is false.
  return IsFolderPath(folder) && Open(folder);
}

void TInboxWatch::Close() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (notify_ >= 0) ::close(notify_);
  if (wake_ >= 0) ::close(wake_);
  notify_ = wake_ = -1;
}

TInboxWatch::TWake TInboxWatch::Wait(int32_t timeoutMs) {
  // The descriptors stay open while a Wait runs: only Open and Close,
  // which the waiting thread's owner calls when no Wait runs, change them.
  int notify, wake;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    notify = notify_;
    wake = wake_;
  }
  if (notify < 0 || wake < 0) return TWake::Failed;
  pollfd fds[2] = {{notify, POLLIN, 0}, {wake, POLLIN, 0}};
  int ready;
  do {
    ready = ::poll(fds, 2, timeoutMs < 0 ? -1 : timeoutMs);
  } while (ready < 0 && errno == EINTR);
  if (ready < 0) return TWake::Failed;
  if (ready == 0) return TWake::TimedOut;
  if (fds[0].revents & (POLLERR | POLLNVAL)) return TWake::Failed;
  // Events are taken in before the wake is looked at, so that a Wait answering Woken has also
  // brought the unfinished names up to date.
  if (fds[0].revents & POLLIN) ReadEvents();
  if (fds[1].revents & POLLIN) {
    // Reading an eventfd sets its counter back to 0, so several Wakes before this point end in a
    // single Woken.
    uint64_t count = 0;
    [[maybe_unused]] const ssize_t got = ::read(wake, &count, sizeof count);
    return TWake::Woken;
  }
  std::lock_guard<std::mutex> lock(mutex_);
  return gone_ ? TWake::Failed : TWake::Changed;
}

void TInboxWatch::Wake() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (wake_ < 0) return;
  const uint64_t one = 1;
  [[maybe_unused]] const ssize_t put = ::write(wake_, &one, sizeof one);
}

bool TInboxWatch::Drain() { return ReadEvents(); }

bool TInboxWatch::Unfinished(const QString& name) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return unfinished_.count(name) != 0;
}

bool TInboxWatch::Unsure() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return unsure_;
}

void TInboxWatch::ClearUnsure() {
  std::lock_guard<std::mutex> lock(mutex_);
  unsure_ = false;
}

bool TInboxWatch::ReadEvents() {
  // The events are read in place through a cast pointer, hence the alignment.
  alignas(inotify_event) char buffer[16384];
  std::lock_guard<std::mutex> lock(mutex_);
  if (notify_ < 0) return false;
  bool any = false;
  for (;;) {
    const ssize_t got = ::read(notify_, buffer, sizeof buffer);
    // The descriptor does not block: an empty queue gives -1 here, which is how the loop normally
    // ends.
    if (got <= 0) return any;
    any = true;
    for (ssize_t at = 0; at + ssize_t(sizeof(inotify_event)) <= got;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      // Moved on before the branches below, since each of them may continue. The length counts the
      // name's padding too, so the next event starts right here.
      at += ssize_t(sizeof(inotify_event)) + event->len;
      if (event->mask & IN_Q_OVERFLOW) {
        // What was written meanwhile is unknown.
        unfinished_.clear();
        unsure_ = true;
        continue;
      }
      if ((event->mask & IN_MOVE_SELF) && ownMoves_ > 0) {
        --ownMoves_;
        continue;
      }
      if (event->mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED)) {
        // The folder itself went: nothing more will be reported.
        gone_ = true;
        continue;
      }
      // Without a name the event concerns the watched folder itself; subfolders are not tracked as
      // files being written.
      if (event->len == 0 || (event->mask & IN_ISDIR)) continue;
      const QString name =
          FileNameFromNative(QByteArray(event->name, qsizetype(::strnlen(event->name, event->len))));
      // Creating a.txt inserts it, each write inserts it again without effect, and closing it
      // after writing erases it. A file moved in whole is never inserted. IN_ATTRIB leaves the set
      // alone, yet still counts as a change.
      if (event->mask & (IN_CLOSE_WRITE | IN_MOVED_TO | IN_MOVED_FROM | IN_DELETE))
        unfinished_.erase(name);
      else if (event->mask & (IN_CREATE | IN_MODIFY))
        unfinished_.insert(name);
    }
  }
}
