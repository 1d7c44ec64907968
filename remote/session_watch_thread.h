#pragma once
// The thread that watches a session's inbox. It lists the waiting command
// files (those named Id + "_" + anything + "." + the command extension,
// letter case ignored, regular files only), hands each non-empty list to
// the main thread and waits until the main thread has served it, then
// sleeps until the folder changes, it is woken, or the rescan time has
// passed (the listing is repeated then even without a change). A file is
// listed only once its writer has closed it or it was moved in whole.
//
// While the session's stop-pending flag is set the inbox is neither listed
// nor handed over; the thread waits for a wake meanwhile (with a short
// time-out), so it does not spin.
//
// Stop (main thread) ends the thread promptly: it wakes the wait, drops a
// hand-over that the main thread has not started, and joins.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/inbox_watch.h"

class TSessionWatchThread {
 public:
  struct TSettings {
    QString Inbox;    // no trailing delimiter
    QString Results;  // created with the inbox
    QString Id;
    QString CommandExtension = QStringLiteral("cmd");
    int32_t RescanMs = 60000;
    // The wait while the stop-pending flag is set, or while files are held
    // back after the system lost track of changes.
    int32_t ShortWaitMs = 200;
  };

  // `context` lives on the main thread: the hand-overs run there.
  // `serve` gets the names (no folder) of the waiting files.
  TSessionWatchThread(TSettings settings, QObject* context,
                      std::function<void(const QStringList& names)> serve);
  ~TSessionWatchThread();
  TSessionWatchThread(const TSessionWatchThread&) = delete;
  TSessionWatchThread& operator=(const TSessionWatchThread&) = delete;

  // Creates the folders, opens the watch and starts the thread; false when
  // the inbox cannot be watched (no thread then).
  bool Start();
  // Asks the thread to end, wakes it and waits for it. Main thread.
  void Stop();
  // Wakes the wait (the stop-pending flag was cleared, say). Any thread.
  void Wake();
  // The thread is inside its loop.
  bool Running() const { return running_.load(); }

  // Polled by the thread: while true nothing is listed or handed over.
  std::function<bool()> StopPending;
  // Runs on the main thread when the loop ended by itself (the watch was
  // lost), not after Stop.
  std::function<void()> Ended;

  // The waiting command files now, as the thread would list them, sorted
  // without regard to case. Any thread.
  QStringList ListInbox();
  bool Matches(const QString& name) const;

 private:
  struct THandOver;
  void Execute();
  bool HandOver(const QStringList& names);

  TSettings settings_;
  QPointer<QObject> context_;
  std::function<void(const QStringList&)> serve_;
  TInboxWatch watch_;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> running_{false};
  std::mutex mutex_;
  std::condition_variable served_cv_;
  std::shared_ptr<THandOver> current_;
  // Files held back while the system has lost track of changes: their size
  // and last-write time at the listing before.
  std::map<QString, std::pair<qint64, qint64>> heldBack_;
  // Changes arrived between the last listing and its drain: a file moved
  // in or closed then is not in that listing, and its event is taken.
  bool changedSinceListing_ = false;
  std::mutex listMutex_;
  std::shared_ptr<std::atomic<bool>> alive_;
};
