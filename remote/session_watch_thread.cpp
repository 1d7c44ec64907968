#include "remote/session_watch_thread.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QMetaObject>

#include <sys/stat.h>

#include <algorithm>

#include "platform/file_system.h"
#include "platform/native_file_names.h"

// One hand-over of a list to the main thread. The main thread serves it
// unless Stop dropped it first; both run on the main thread, so a dropped
// hand-over is never half served.
struct TSessionWatchThread::THandOver {
  std::mutex Mutex;
  std::condition_variable Done;
  bool Dropped = false;
  bool Finished = false;
};

TSessionWatchThread::TSessionWatchThread(TSettings settings, QObject* context,
                                         std::function<void(const QStringList&)> serve)
    : settings_(std::move(settings)), context_(context), serve_(std::move(serve)) {}

TSessionWatchThread::~TSessionWatchThread() { Stop(); }

bool TSessionWatchThread::Start() {
  if (thread_.joinable()) return true;
  if (!settings_.Results.isEmpty()) MakeFolderPath(settings_.Results);
  // Watched from the moment it appears: a controlling program may wait
  // for the inbox and write a command into it at once.
  if (!watch_.OpenCreating(settings_.Inbox)) return false;
  stop_.store(false);
  alive_ = std::make_shared<std::atomic<bool>>(true);
  running_.store(true);
  thread_ = std::thread([this] { Execute(); });
  return true;
}

void TSessionWatchThread::Stop() {
  if (!thread_.joinable()) return;
  stop_.store(true);
  if (alive_) alive_->store(false);
  std::shared_ptr<THandOver> handOver;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    handOver = current_;
  }
  if (handOver) {
    std::lock_guard<std::mutex> lock(handOver->Mutex);
    handOver->Dropped = true;
  }
  if (handOver) handOver->Done.notify_all();
  watch_.Wake();
  thread_.join();
  watch_.Close();
  running_.store(false);
}

void TSessionWatchThread::Wake() { watch_.Wake(); }

bool TSessionWatchThread::Matches(const QString& name) const {
  const QString prefix = settings_.Id + u'_';
  const QString suffix = u'.' + settings_.CommandExtension;
  return name.size() >= prefix.size() + suffix.size() &&
         name.startsWith(prefix, Qt::CaseInsensitive) && name.endsWith(suffix, Qt::CaseInsensitive);
}

QStringList TSessionWatchThread::ListInbox() {
  // Listed first, the changes taken after: a file created before the
  // listing is then known as being written.
  // Under the names' own bytes: the inbox's folder and a command file's
  // name need not be UTF-8.
  QStringList entries;
  ForEachDirEntry(settings_.Inbox, QStringLiteral("*"), [&](const QString& name, TDirEntryKind kind) {
    if (kind == TDirEntryKind::File || kind == TDirEntryKind::Other) entries.append(name);
  });
  const bool changed = watch_.Drain();
  QStringList names;
  std::lock_guard<std::mutex> lock(listMutex_);
  changedSinceListing_ = changed;
  const bool unsure = watch_.Unsure();
  std::map<QString, std::pair<qint64, qint64>> held;
  for (const QString& name : entries) {
    if (!Matches(name) || watch_.Unfinished(name)) continue;
    if (unsure) {
      struct stat st {};
      if (lstat(NativeFileName(settings_.Inbox + u'/' + name).constData(), &st) != 0) continue;
      const std::pair<qint64, qint64> stamp(
          qint64(st.st_size), qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000);
      const auto before = heldBack_.find(name);
      if (before == heldBack_.end() || before->second != stamp) {
        held[name] = stamp;
        continue;
      }
    }
    names.append(name);
  }
  heldBack_ = std::move(held);
  if (unsure && heldBack_.empty()) watch_.ClearUnsure();
  std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
  });
  return names;
}

bool TSessionWatchThread::HandOver(const QStringList& names) {
  auto handOver = std::make_shared<THandOver>();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    current_ = handOver;
  }
  QObject* context = context_.data();
  const bool posted =
      context && QMetaObject::invokeMethod(
                     context,
                     [this, handOver, names] {
                       {
                         std::lock_guard<std::mutex> lock(handOver->Mutex);
                         if (handOver->Dropped) return;
                       }
                       // Serving may stop the watch (a quit): nothing of
                       // this object is touched after it.
                       auto serve = serve_;
                       serve(names);
                       {
                         std::lock_guard<std::mutex> lock(handOver->Mutex);
                         handOver->Finished = true;
                       }
                       handOver->Done.notify_all();
                     },
                     Qt::QueuedConnection);
  if (posted) {
    std::unique_lock<std::mutex> lock(handOver->Mutex);
    handOver->Done.wait(lock, [&] { return handOver->Finished || stop_.load(); });
    // Not served yet: it never will be, whoever stops the watch.
    if (!handOver->Finished) handOver->Dropped = true;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    current_.reset();
  }
  return posted && !stop_.load();
}

void TSessionWatchThread::Execute() {
  bool lost = false;
  while (!stop_.load()) {
    if (StopPending && StopPending()) {
      // A command waits for the calculation to stop: nothing is listed
      // until the stop clears the flag (and wakes this wait).
      if (watch_.Wait(settings_.ShortWaitMs) == TInboxWatch::TWake::Failed) {
        lost = true;
        break;
      }
      continue;
    }
    const QStringList names = ListInbox();
    if (!names.isEmpty() && !HandOver(names)) break;
    if (stop_.load()) break;
    if (StopPending && StopPending()) continue;
    bool holding, relist;
    {
      std::lock_guard<std::mutex> lock(listMutex_);
      holding = !heldBack_.empty();
      relist = changedSinceListing_;
    }
    // What changed while the inbox was being listed is listed again now:
    // its event is already taken and will not wake the wait.
    if (relist) continue;
    const TInboxWatch::TWake wake = watch_.Wait(holding ? settings_.ShortWaitMs : settings_.RescanMs);
    if (wake == TInboxWatch::TWake::Failed) {
      lost = true;
      break;
    }
  }
  running_.store(false);
  if (lost && !stop_.load() && Ended) {
    auto alive = alive_;
    auto ended = Ended;
    if (QObject* context = context_.data())
      QMetaObject::invokeMethod(
          context, [alive, ended] { if (alive->load()) ended(); }, Qt::QueuedConnection);
  }
}
