// The notices to the guide program over its local socket.

#include "shell/guide_window_notice.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QTemporaryDir>

#include <cstdlib>
#include <cstring>

namespace {

// Plays the guide's end of the socket. XDG_RUNTIME_DIR points to a temporary folder during each
// test, so the socket path falls there and a real guide is not reached.
class GuideNoticeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    const char* old = std::getenv("XDG_RUNTIME_DIR");
    hadRuntime_ = old != nullptr;
    if (old) savedRuntime_ = old;
    setenv("XDG_RUNTIME_DIR", dir_.path().toLocal8Bit().constData(), 1);
  }
  void TearDown() override {
    if (listener_ >= 0) ::close(listener_);
    // An unset variable and an empty one are different states, so the flag decides between
    // restoring and removing.
    if (hadRuntime_)
      setenv("XDG_RUNTIME_DIR", savedRuntime_.c_str(), 1);
    else
      unsetenv("XDG_RUNTIME_DIR");
  }
  void Listen(uint32_t guideWindow) {
    listener_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(listener_, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = GuideWindowSocketPath(guideWindow).toLocal8Bit();
    std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
    ASSERT_EQ(::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener_, 4), 0);
  }
  QByteArray Receive() {
    const int connection = ::accept(listener_, nullptr, nullptr);
    if (connection < 0) return QByteArray("<none>");
    char buffer[16];
    // The buffer is larger than the 8-byte record, so with MSG_WAITALL the read ends when the
    // sender closes; extra bytes would show up in the comparison.
    const ssize_t n = ::recv(connection, buffer, sizeof buffer, MSG_WAITALL);
    ::close(connection);
    return QByteArray(buffer, n > 0 ? static_cast<int>(n) : 0);
  }

  QTemporaryDir dir_;
  bool hadRuntime_ = false;
  std::string savedRuntime_;
  int listener_ = -1;
};

TEST_F(GuideNoticeTest, EachNoticeIsOneRecordOnTheGuidesSocket) {
  EXPECT_EQ(GuideWindowSocketPath(0x00000B0A), dir_.path() + QStringLiteral("/ZpxGuide-00000B0A"));
  Listen(0x00000B0A);
  // Sending before accepting works in one thread because the listen backlog holds the connection
  // and its data.
  EXPECT_TRUE(SendGuideWindowNotice(0x00000B0A, 0));
  // The explicit length is needed because the record contains zero bytes, where a C string would
  // end.
  EXPECT_EQ(Receive(), QByteArray("\0\0\0\0\0\0\0\0", 8));
  EXPECT_TRUE(SendGuideWindowNotice(0x00000B0A, 1));
  EXPECT_EQ(Receive(), QByteArray("\1\0\0\0\0\0\0\0", 8));
}

TEST_F(GuideNoticeTest, NoGuideListeningIsNoError) {
  EXPECT_FALSE(SendGuideWindowNotice(0x1234, 0));
}

}  // namespace
