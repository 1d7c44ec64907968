#pragma once
// The real program started by the reference controlling program: its
// run-time files and settings in a folder of the test, and a copy of the
// example counter scheme to load.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/remote_controller/remote_controller.h"

#if defined(ZPX_DEMO_EXE) && defined(ZPX_EXAMPLES_DIR)

inline double NumberOf(const std::string& text) {
  double value = -1;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

class RemoteControlProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    // The program's run-time files go to a folder of this test.
    runtime_ = dir_.filePath(QStringLiteral("run"));
    ASSERT_TRUE(QDir().mkpath(runtime_));
    ::chmod(runtime_.toLocal8Bit().constData(), 0700);
    oldRuntime_ = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", runtime_.toLocal8Bit());
    settings_ = dir_.filePath(QStringLiteral("cfg"));
    ASSERT_TRUE(QDir().mkpath(settings_));
    QFile language(settings_ + QStringLiteral("/Language.ini"));
    ASSERT_TRUE(language.open(QIODevice::WriteOnly));
    language.write("[Language]\nSelected=1\n");
    language.close();
    scheme_ = dir_.filePath(QStringLiteral("counter_gains.txt"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZPX_EXAMPLES_DIR "/counter_gains.txt"), scheme_));
  }
  void TearDown() override { qputenv("XDG_RUNTIME_DIR", oldRuntime_); }

  std::vector<std::string> Arguments() const { return {"/ini", settings_.toStdString()}; }

  std::string ReadVar(TRemoteController& c, const std::string& block, const std::string& var) {
    std::string value = "?";
    EXPECT_TRUE(c.ArgText(block) && c.ArgText(var) && c.Post(66) && c.WaitReply() &&
                c.ReplyText(value));
    return value;
  }
  int32_t AskInt32(TRemoteController& c, int32_t code, int32_t lParam = 0) {
    int32_t value = -99;
    EXPECT_TRUE(c.Post(code, lParam) && c.WaitReply() && c.ReplyInt32(value)) << code;
    return value;
  }

  QTemporaryDir dir_;
  QString runtime_, settings_, scheme_;
  QByteArray oldRuntime_;
};

#endif
