/*
 * Drives a console through TConsoleWindow and its Qt backend and checks that bytes written to the
 * process's stdout and stderr, by the process or by a child, show up in the form's text. In window
 * mode, opening the console redirects both descriptors and closing it puts them back; in terminal
 * mode there is no form and stdout stays as it was. Text reaches the form through the main
 * thread's event loop, so the tests pump events while they wait. The last test goes through the
 * process-wide functions instead, including a call made from a worker thread.
 */
#include "foundation/ui/console_form.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "platform/process_launch.h"
#include "platform/show_window_codes.h"

namespace {

// Identity of what a descriptor points at.
std::pair<dev_t, ino_t> FdTarget(int fd) {
  struct stat st {};
  ::fstat(fd, &st);
  // Device and inode together identify the open file, so a redirection shows up even though the
  // descriptor number stays the same.
  return {st.st_dev, st.st_ino};
}

// Writes straight to the descriptor, past stdio's buffer. A write may accept only part of the
// text, so the loop carries on from `done`; an error or a zero result ends it with the rest
// unsent.
void WriteConsoleFd(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n <= 0) return;
    done += size_t(n);
  }
}

// While the console is open, whatever the test framework prints goes into
// the console too; a failing test shows it afterwards.
class ConsoleFormTest : public ::testing::Test {
 protected:
  // Declared before `console`, which holds its address: members are destroyed in reverse order, so
  // the backend outlives the console.
  TConsoleFormBackend backend{TConsoleMode::Window};
  TConsoleWindow console{&backend};

  QString Shown() {
    return backend.Form() ? backend.Form()->ConsoleText->toPlainText() : QString();
  }
  // Lets the event loop run until the window shows `text` (at most 5 s).
  bool WaitForText(const QString& text) {
    QElapsedTimer timer;
    timer.start();
    // A text starting with U+0001 marks a wait that is not expected to succeed, which is cut to
    // 200 ms instead of 5 s.
    while (timer.elapsed() < (text.startsWith(QChar(1)) ? 200 : 5000)) {
      QCoreApplication::processEvents();
      if (Shown().contains(text)) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
  }
  void TearDown() override {
    // Output still buffered in stdio has to leave while stdout is redirected, or it would miss the
    // console text collected below.
    std::fflush(stdout);
    WaitForText(QStringLiteral("\x01never"));  // runs the event loop a while
    const QString seen = Shown();
    // The text was copied first because closing destroys the form and Shown() would then be empty.
    // The report below goes out after closing, so it lands on the restored stderr.
    console.Close(true);
    if (HasFailure()) std::fprintf(stderr, "console held:\n%s\n", seen.toUtf8().constData());
  }
};

TEST_F(ConsoleFormTest, OutputOfTheProgramAndItsChildrenReachesTheWindow) {
  // Taken before Open, so that the end of the test can prove both descriptors point at their old
  // targets again.
  const auto outBefore = FdTarget(STDOUT_FILENO), errBefore = FdTarget(STDERR_FILENO);
  const QString title = QStringLiteral("Модель");
  console.Open(SW_HIDE, true, &title);
  ASSERT_NE(backend.Form(), nullptr);
  EXPECT_EQ(console.Window(), static_cast<TConsoleHandle>(backend.Form()));
  EXPECT_FALSE(backend.Form()->isVisible());
  EXPECT_EQ(backend.Form()->windowTitle(), title);

  std::printf("from printf\n");
  WriteConsoleFd(STDERR_FILENO, "from stderr, кириллица\r\n");
  EXPECT_TRUE(WaitForText(QStringLiteral("from printf")));  // the window flushes stdio
  EXPECT_TRUE(WaitForText(QStringLiteral("from stderr, кириллица\n")));
  // The carriage return of the "\r\n" sent above is dropped; the line feed alone ends the line.
  EXPECT_FALSE(Shown().contains(QLatin1Char('\r')));

  int error = 0;
  // Started after Open, so the child inherits the redirected descriptors; its two echoes test
  // stdout and stderr separately.
  TProcessHandle* child =
      SpawnProcess({QStringLiteral("/bin/sh"), QStringLiteral("-c"),
                    QStringLiteral("echo child says hello; echo child error >&2")},
                   QString(), &error);
  ASSERT_NE(child, nullptr) << error;
  EXPECT_EQ(WaitForProcess(child, 10000), TProcessWait::Ended);
  CloseProcessHandle(child);
  EXPECT_TRUE(WaitForText(QStringLiteral("child says hello")));
  EXPECT_TRUE(WaitForText(QStringLiteral("child error")));

  console.Close(true);
  EXPECT_EQ(backend.Form(), nullptr);
  EXPECT_EQ(FdTarget(STDOUT_FILENO), outBefore);
  EXPECT_EQ(FdTarget(STDERR_FILENO), errBefore);
}

TEST_F(ConsoleFormTest, CharactersSplitBetweenWritesStayWhole) {
  console.Open(SW_HIDE, true, nullptr);
  // 0xD0 0x96 is the UTF-8 form of Ж. The pumping between the two writes, about 40 ms, gives the
  // window time to read the first byte alone, so it has to hold that byte until the second comes.
  WriteConsoleFd(STDOUT_FILENO, "<\xD0");
  for (int i = 0; i < 20; ++i) {
    QCoreApplication::processEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  WriteConsoleFd(STDOUT_FILENO, "\x96>");
  EXPECT_TRUE(WaitForText(QStringLiteral("<Ж>")));
  EXPECT_FALSE(Shown().contains(QLatin1Char('_')));
}

TEST_F(ConsoleFormTest, WritersNeverWaitForTheWindow) {
  console.Open(SW_HIDE, true, nullptr);
  // Far more than a pipe holds, written while the event loop is not running.
  std::string line(1023, 'x');
  line += '\n';
  std::atomic<bool> done{false};
  std::thread writer([&] {
    // 4096 lines of 1024 bytes make 4 MiB.
    for (int i = 0; i < 4096; ++i) WriteConsoleFd(STDOUT_FILENO, line);
    WriteConsoleFd(STDOUT_FILENO, "last line\n");
    done = true;
  });
  const auto start = std::chrono::steady_clock::now();
  // This loop only sleeps and processes no events, so the writer has to finish without any help
  // from the main thread.
  while (!done && std::chrono::steady_clock::now() - start < std::chrono::seconds(20))
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_TRUE(done.load());
  writer.join();
  EXPECT_TRUE(WaitForText(QStringLiteral("last line")));
  // The window keeps a bounded tail.
  EXPECT_LE(backend.Form()->ConsoleText->document()->blockCount(), 10000);
}

TEST_F(ConsoleFormTest, ShowCommandsAndTheCloseBox) {
  // In these calls operation 0 opens the console and returns its window, 2 applies a show command
  // to it and 3 sets the title from the string.
  const TConsoleHandle window = console.ServiceOp(0, SW_SHOWNORMAL, nullptr);
  TConsoleForm* form = backend.Form();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(window, static_cast<TConsoleHandle>(form));
  EXPECT_TRUE(form->isVisible());
  // Opened without a title, the form gets the default one, built from the process and thread ids.
  EXPECT_EQ(form->windowTitle(), ConsoleTitlePattern(uint32_t(getpid()), uint32_t(gettid())));
  console.ServiceOp(2, SW_HIDE, nullptr);
  EXPECT_FALSE(form->isVisible());
  console.ServiceOp(2, SW_SHOWMINIMIZED, nullptr);
  EXPECT_TRUE(form->isMinimized());
  console.ServiceOp(2, SW_RESTORE, nullptr);
  EXPECT_FALSE(form->isMinimized());
  EXPECT_TRUE(form->isVisible());
  const QString renamed = QStringLiteral("renamed");
  console.ServiceOp(3, 0, &renamed);
  EXPECT_EQ(form->windowTitle(), renamed);
  // The close box only hides: the console and its output stay.
  form->close();
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(backend.Form(), form);
  EXPECT_EQ(console.Find(), static_cast<TConsoleHandle>(form));
}

TEST(ConsoleFormTerminal, TheTerminalHasNoWindowAndKeepsTheOutput) {
  const auto outBefore = FdTarget(STDOUT_FILENO);
  TConsoleFormBackend backend(TConsoleMode::Terminal);
  TConsoleWindow console(&backend);
  // A null handle is the normal answer in terminal mode, so IsOpen() and not the handle tells
  // whether the console is open.
  EXPECT_EQ(console.ServiceOp(0, SW_HIDE, nullptr), nullptr);
  EXPECT_TRUE(console.IsOpen());
  EXPECT_EQ(backend.Form(), nullptr);
  EXPECT_EQ(FdTarget(STDOUT_FILENO), outBefore);
  console.Close(true);
  EXPECT_FALSE(console.IsOpen());
}

TEST(ConsoleFormTerminal, InstalledAsTheProgramsConsole) {
  InstallConsoleFormBackend(TConsoleMode::Window);
  const TConsoleHandle window = ConsoleWindowOp(0, SW_HIDE, nullptr);
  EXPECT_NE(window, nullptr);
  EXPECT_EQ(FindConsoleWindow(), window);
  CloseConsoleWindow(true);
  EXPECT_EQ(FindConsoleWindow(), nullptr);

  // Asked for on another thread (a model on a calculation thread): carried
  // out on the main thread, and the caller gets that answer once the main
  // thread has come to it.
  std::atomic<TConsoleHandle> fromWorker{reinterpret_cast<TConsoleHandle>(1)};
  std::atomic<bool> answered{false};
  std::thread worker([&] {
    fromWorker = ConsoleWindowOp(0, SW_HIDE, nullptr);
    answered = true;
  });
  QElapsedTimer timer;
  timer.start();
  // Events must be processed here because the worker's call is carried out on this thread; a bare
  // join would leave each thread waiting for the other.
  while (!answered && timer.elapsed() < 4000) {
    QCoreApplication::processEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  worker.join();
  const TConsoleHandle opened = FindConsoleWindow();
  ASSERT_NE(opened, nullptr);
  // `fromWorker` started as 1, which is neither null nor a window, so equality shows that the
  // worker received the real answer.
  EXPECT_EQ(fromWorker.load(), opened);
  // Qt widgets have to live on the application's main thread, whichever thread asked for the
  // console.
  EXPECT_EQ(static_cast<QObject*>(static_cast<QWidget*>(opened))->thread(),
            QCoreApplication::instance()->thread());
  CloseConsoleWindow(true);
  InstallConsoleBackend(nullptr);
}

}  // namespace
