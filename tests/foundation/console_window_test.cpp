/*
 * Checks how a console window is opened, found, titled, shown and closed through a replaceable
 * backend. Open allocates a console, gives it a title made of the process and thread ids, looks
 * for a window with that title, and only then sets the title the caller wants. The fake backend
 * records these calls and can delay or withhold the window. The later tests drive the same steps
 * through numeric service codes and through the functions that work on one console for the whole
 * process.
 */
#include "foundation/console_window.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "platform/show_window_codes.h"

namespace {

// A console whose window appears after a number of looks.
class TFakeConsoleBackend : public TConsoleBackend {
 public:
  int allocations = 0;
  int frees = 0;
  int looksBeforeWindow = 0;  // -1: the window never appears
  int32_t searchMs = 0;
  QString title;
  std::vector<int32_t> shows;
  // Only its address matters: it serves as the window handle.
  int windowToken = 0;

  void AllocateConsole() override {
    ++allocations;
    // Each new console starts its count of looks afresh.
    looks_ = 0;
  }
  void FreeConsole() override { ++frees; }
  void SetConsoleTitle(const QString& t) override { title = t; }
  TConsoleHandle FindWindowByTitle(const QString& t) override {
    // The title has to match as well, so a search under an outdated title finds nothing. With
    // looksBeforeWindow at 3, the first three looks fail and the fourth can succeed.
    if (looksBeforeWindow < 0 || looks_++ < looksBeforeWindow || t != title) return nullptr;
    return &windowToken;
  }
  void ShowConsoleWindow(TConsoleHandle window, int32_t command) override {
    EXPECT_EQ(window, &windowToken);
    shows.push_back(command);
  }
  int32_t WindowSearchMs() const override { return searchMs; }

 private:
  int looks_ = 0;
};

// Uses the ids of the calling thread, so it matches only a console opened on that same thread.
QString PatternTitle() { return ConsoleTitlePattern(uint32_t(getpid()), uint32_t(gettid())); }

TEST(ConsoleWindow, TitlePattern) {
  EXPECT_EQ(ConsoleTitlePattern(4242, 17), QStringLiteral("ZPX_CONSOLE (4242,17)"));
}

TEST(ConsoleWindow, OpenFindsTheWindowByThePatternThenTakesTheTitle) {
  TFakeConsoleBackend backend;
  TConsoleWindow console(&backend);
  const QString mine = QStringLiteral("Модель: вывод");
  console.Open(SW_HIDE, false, &mine);
  EXPECT_TRUE(console.IsOpen());
  EXPECT_EQ(console.Window(), &backend.windowToken);
  EXPECT_EQ(backend.shows, std::vector<int32_t>{SW_HIDE});
  EXPECT_EQ(console.Title(), mine);
  // The fake keeps just the last title it was given. Since the window was found under the pattern,
  // the caller's title must have been set after the search.
  EXPECT_EQ(backend.title, mine);
  // The window now carries the given title, and Find looks for that one.
  EXPECT_EQ(console.Find(), &backend.windowToken);
}

TEST(ConsoleWindow, NormalShowIsNotAppliedAndNoTitleKeepsThePattern) {
  TFakeConsoleBackend backend;
  TConsoleWindow console(&backend);
  // SW_SHOWNORMAL leads to no show call at all, unlike SW_HIDE in the test above.
  console.Open(SW_SHOWNORMAL, false, nullptr);
  EXPECT_TRUE(backend.shows.empty());
  EXPECT_EQ(console.Title(), PatternTitle());
}

TEST(ConsoleWindow, OnlyWhenNotOpenKeepsTheFirstConsole) {
  TFakeConsoleBackend backend;
  TConsoleWindow console(&backend);
  const QString first = QStringLiteral("first"), second = QStringLiteral("second");
  console.Open(SW_SHOWNORMAL, true, &first);
  // With true as the second argument and a console already open, the whole call is skipped:
  // neither the title nor the show command is applied.
  console.Open(SW_HIDE, true, &second);
  EXPECT_EQ(backend.allocations, 1);
  EXPECT_EQ(console.Title(), first);
  EXPECT_TRUE(backend.shows.empty());
  // Without the limit the console is opened anew, title and window afresh.
  console.Open(SW_HIDE, false, &second);
  EXPECT_EQ(backend.allocations, 2);
  EXPECT_EQ(console.Title(), second);
  EXPECT_EQ(backend.shows, std::vector<int32_t>{SW_HIDE});
}

TEST(ConsoleWindow, WindowThatAppearsLateIsWaitedForWithinTheLimit) {
  TFakeConsoleBackend backend;
  backend.looksBeforeWindow = 3;
  // An upper limit for the search; the window is there at the fourth look.
  backend.searchMs = 2000;
  TConsoleWindow console(&backend);
  console.Open(SW_HIDE, false, nullptr);
  EXPECT_EQ(console.Window(), &backend.windowToken);
  EXPECT_EQ(backend.shows, std::vector<int32_t>{SW_HIDE});
}

TEST(ConsoleWindow, WindowNotFoundInTimeStaysNull) {
  TFakeConsoleBackend backend;
  backend.looksBeforeWindow = -1;
  // Kept short, because a window that never appears uses up the whole limit.
  backend.searchMs = 20;
  TConsoleWindow console(&backend);
  const QString mine = QStringLiteral("mine");
  console.Open(SW_HIDE, false, &mine);
  EXPECT_TRUE(console.IsOpen());
  EXPECT_EQ(console.Window(), nullptr);
  EXPECT_TRUE(backend.shows.empty());  // the console stays as it is shown
  EXPECT_EQ(console.Title(), mine);   // the title is set all the same
}

TEST(ConsoleWindow, Close) {
  TFakeConsoleBackend backend;
  TConsoleWindow console(&backend);
  // The argument limits Close to a console that this object has opened; with false the backend is
  // called in any case.
  console.Close(true);  // nothing open: nothing freed
  EXPECT_EQ(backend.frees, 0);
  console.Close(false);  // frees a console this object did not open
  EXPECT_EQ(backend.frees, 1);
  console.Open(SW_SHOWNORMAL, true, nullptr);
  console.Close(true);
  EXPECT_EQ(backend.frees, 2);
  EXPECT_FALSE(console.IsOpen());
  EXPECT_EQ(console.Window(), nullptr);
  EXPECT_EQ(console.Find(), nullptr);
}

// Code 0 opens the console unless it is open, 1 closes it, 2 applies a show command and 3 sets the
// title. Each call answers the window as it is afterwards, so closing gives null.
TEST(ConsoleWindow, ServiceCodesAnswerTheWindow) {
  TFakeConsoleBackend backend;
  TConsoleWindow console(&backend);
  const QString renamed = QStringLiteral("renamed");
  // Before anything is open, 2 and 3 do nothing.
  EXPECT_EQ(console.ServiceOp(2, SW_HIDE, nullptr), nullptr);
  EXPECT_EQ(console.ServiceOp(3, 0, &renamed), nullptr);
  EXPECT_TRUE(backend.shows.empty());

  const QString title = QStringLiteral("model console");
  EXPECT_EQ(console.ServiceOp(0, SW_SHOWNORMAL, &title), &backend.windowToken);
  EXPECT_EQ(console.ServiceOp(0, SW_HIDE, nullptr), &backend.windowToken);  // once only
  EXPECT_EQ(backend.allocations, 1);
  EXPECT_EQ(console.Title(), title);
  EXPECT_EQ(console.ServiceOp(2, SW_SHOWMINIMIZED, nullptr), &backend.windowToken);
  // The single entry also shows that the SW_HIDE of the second open was not applied.
  EXPECT_EQ(backend.shows, std::vector<int32_t>{SW_SHOWMINIMIZED});
  EXPECT_EQ(console.ServiceOp(3, 0, &renamed), &backend.windowToken);
  EXPECT_EQ(backend.title, renamed);
  // A null title is passed on as an empty one.
  EXPECT_EQ(console.ServiceOp(3, 0, nullptr), &backend.windowToken);
  EXPECT_EQ(backend.title, QString());
  // An unknown code just answers the current window.
  EXPECT_EQ(console.ServiceOp(77, 0, nullptr), &backend.windowToken);
  EXPECT_EQ(console.ServiceOp(1, 0, nullptr), nullptr);
  EXPECT_EQ(backend.frees, 1);
  EXPECT_EQ(console.ServiceOp(1, 0, nullptr), nullptr);  // only when open
  EXPECT_EQ(backend.frees, 1);
}

TEST(ConsoleWindow, ProcessConsoleWithoutBackendIsTheTerminal) {
  // The backend belongs to the whole process, so it is set here explicitly and does not depend on
  // the tests run before.
  InstallConsoleBackend(nullptr);
  EXPECT_EQ(ConsoleWindowOp(0, SW_HIDE, nullptr), nullptr);
  EXPECT_EQ(ConsoleTitle(), PatternTitle());
  const std::string text = "title";
  EXPECT_EQ(ConsoleWindowOpUtf8(3, 0, text.c_str()), nullptr);  // no window: no title change
  EXPECT_EQ(FindConsoleWindow(), nullptr);
  // Closes the process console, which code 0 opened even without a window, so that the next test
  // can open its own.
  CloseConsoleWindow(true);
}

TEST(ConsoleWindow, ProcessConsoleUsesTheInstalledBackend) {
  TFakeConsoleBackend backend;
  InstallConsoleBackend(&backend);
  const char* utf8 = "Консоль";
  EXPECT_EQ(ConsoleWindowOpUtf8(0, SW_HIDE, utf8), &backend.windowToken);
  EXPECT_EQ(ConsoleTitle(), QStringLiteral("Консоль"));
  EXPECT_EQ(FindConsoleWindow(), &backend.windowToken);
  // The console is already open, so the count of allocations stays at 1.
  OpenConsoleWindow(SW_SHOWNORMAL, true, nullptr);
  EXPECT_EQ(backend.allocations, 1);
  CloseConsoleWindow(true);
  EXPECT_EQ(backend.frees, 1);
  EXPECT_EQ(FindConsoleWindow(), nullptr);
  // The fake is a local object; the process must let go of its address before the test returns.
  InstallConsoleBackend(nullptr);
}

}  // namespace
