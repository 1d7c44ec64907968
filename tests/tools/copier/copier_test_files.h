#pragma once
// Small file helpers of the copier tests.

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>
#include <signal.h>

#include <cerrno>
#include <cstdint>
#include <fstream>

inline void WriteTestFile(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).path());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// The file's bytes, or "<missing>".
inline QByteArray ReadTestFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// A process id that names no process now, high up where new processes
// come last; 0 when none is free.
inline int64_t IdOfNoProcess() {
  std::ifstream limit("/proc/sys/kernel/pid_max");
  int64_t pid = 32768;
  limit >> pid;
  for (--pid; pid > 1; --pid)
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) return pid;
  return 0;
}
