#pragma once
// What the tests of the copier writer and the copier interface share: a
// temporary folder tree, the real copier programs, and the end of every
// copier a test started (killed, so that no copier outlives its test).

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/types.h>

#include <vector>

#include "copier/copier_test_files.h"
#include "platform/process_watch.h"
#include "tools/uninstaller/shared_mem_writer.h"

namespace uninstaller {

inline QByteArray Pattern(int size, char seed) {
  QByteArray bytes(size, '\0');
  for (int i = 0; i < size; ++i) bytes[i] = static_cast<char>(seed + i % 29);
  return bytes;
}

class CopierSession : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
  void TearDown() override {
    for (int64_t pid : pids_) ::kill(static_cast<pid_t>(pid), SIGKILL);
  }

  QString Path(const QString& relative) const { return dir_.path() + u'/' + relative; }

  // A writer on the real copiers, copying them into the test's own folder.
  void SetUpWriter(TSharedMemWriter& writer) {
    writer.NormalCopierPath = QStringLiteral(ZPX_TEST_COPIER);
    writer.ElevatedCopierPath = QStringLiteral(ZPX_TEST_ELEVATED_COPIER);
    writer.TempFolder = Path(QStringLiteral("copies/"));
    QDir().mkpath(writer.TempFolder);
    // A private folder: the only kind a copy is made in.
    QFile::setPermissions(writer.TempFolder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                 QFileDevice::ExeOwner);
  }
  // Remembers the copier the writer serves now, to end it with the test.
  void Track(const TSharedMemWriter& writer) {
    if (writer.CopierPid() > 0) pids_.push_back(writer.CopierPid());
  }
  void Track(int64_t pid) { pids_.push_back(pid); }

  QTemporaryDir dir_;
  std::vector<int64_t> pids_;
};

// Kills a process and waits until it has ended.
inline void KillAndWait(int64_t pid) {
  TProcessWatch watch;
  if (!watch.Watch(pid)) return;
  ::kill(static_cast<pid_t>(pid), SIGKILL);
  while (!watch.Ended()) {
    struct timespec pause = {0, 1000000};
    nanosleep(&pause, nullptr);
  }
}

}  // namespace uninstaller
