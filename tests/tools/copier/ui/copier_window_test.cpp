// The copier's window offscreen (closing it ends the main loop), where the
// status of a run with "show" goes (the window, else standard error), where
// its start-up messages go (the information box, else standard error), and
// which display servers count as there: only those whose socket answers.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QHostAddress>
#include <QLabel>
#include <QLocalServer>
#include <QMessageBox>
#include <QPushButton>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTimer>

#include <vector>

#include <cstdio>
#include <unistd.h>

#include "platform/display_server.h"
#include "tools/common/named_block.h"
#include "tools/copier/copier_program.h"
#include "tools/copier/copier_run.h"
#include "tools/copier/ui/copier_window.h"

namespace copier {
namespace {

// What a run writes to standard error while `act` runs.
template <class F>
QByteArray StandardErrorOf(F act) {
  QTemporaryFile capture;
  EXPECT_TRUE(capture.open());
  std::fflush(stderr);
  const int saved = ::dup(STDERR_FILENO);
  ::dup2(capture.handle(), STDERR_FILENO);
  act();
  std::fflush(stderr);
  ::dup2(saved, STDERR_FILENO);
  ::close(saved);
  capture.seek(0);
  return capture.readAll();
}

TCopierRun ShownRun() {
  TCopierRun run;
  run.Build = TCopierBuild::Elevated;
  run.Show = true;
  run.StartupText = QStringLiteral("Self delete\n/opt/zpx/ZpxCopy\nMemory: m [4096]\n");
  run.StatusText = QStringLiteral("Program started...");
  return run;
}

TEST(CopierWindow, ShowsTheStartupAndStatusTextsMinimisedUntilClosed) {
  TCopierWindow window;
  TCopierRun run = ShownRun();
  run.View = &window;
  const QByteArray written = StandardErrorOf([&] { run.ShowStatus(); });
  // (Qt's platform may say things there; the status is not among them.)
  EXPECT_FALSE(written.contains("Program started")) << written.constData();
  EXPECT_TRUE(window.isVisible());
  EXPECT_TRUE(window.isMinimized());
  EXPECT_TRUE(window.testAttribute(Qt::WA_ShowWithoutActivating));
  EXPECT_EQ(window.windowTitle(), QStringLiteral("ZPXElevatedFileCopier_32"));
  EXPECT_EQ(window.Text->text(),
            QStringLiteral("Self delete\n/opt/zpx/ZpxCopy\nMemory: m [4096]\nProgram started..."));
  EXPECT_TRUE(window.Text->wordWrap());
  run.StatusText += QStringLiteral("\nCopied");
  run.ShowStatus();
  EXPECT_TRUE(window.Text->text().endsWith(QStringLiteral("started...\nCopied")));
  EXPECT_TRUE(run.HandleWindowMessages());

  // The user closes it: the main loop is told, and it does not come back.
  window.close();
  EXPECT_FALSE(run.HandleWindowMessages());
  run.ShowStatus();
  EXPECT_FALSE(window.isVisible());
}

TEST(CopierWindow, WithoutAWindowTheStatusGoesToStandardErrorAndWithoutShowNowhere) {
  TCopierRun run = ShownRun();
  run.Build = TCopierBuild::Normal;
  EXPECT_EQ(StandardErrorOf([&] { run.ShowStatus(); }),
            QByteArray("ZPXNormalFileCopier_32: Self delete\n/opt/zpx/ZpxCopy\nMemory: m [4096]\n"
                       "Program started...\n"));
  EXPECT_TRUE(run.HandleWindowMessages());
  TCopierWindow window;
  run.View = &window;
  run.Show = false;
  EXPECT_FALSE(StandardErrorOf([&] { run.ShowStatus(); }).contains("Program started"));
  EXPECT_FALSE(window.isVisible());
}

TEST(CopierWindow, TheProgramsFactoryMakesTheWindowUnderAnApplicationWithWidgets) {
  // The tests run under a QApplication, as the program does once a display
  // answered.
  int argc = 1;
  char name[] = "copier";
  char* argv[] = {name, nullptr};
  std::unique_ptr<TCopierStatusView> view = CopierWindowFactory(argc, argv)();
  ASSERT_NE(view, nullptr);
  EXPECT_NE(dynamic_cast<TCopierWindow*>(view.get()), nullptr);
}

// What a window of the run was shown, and after how many rounds of the
// main loop its user closes it.
struct TWindowRecord {
  QStringList Texts;
  int Rounds = 0;
  int ClosedAfter = 3;
};

class TClosingWindow : public TCopierStatusView {
 public:
  explicit TClosingWindow(TWindowRecord& record) : record_(record) {}
  void ShowText(const QString&, const QString& text) override { record_.Texts << text; }
  bool HandleMessages() override { return ++record_.Rounds < record_.ClosedAfter; }

 private:
  TWindowRecord& record_;
};

TEST(CopierWindow, ClosingTheWindowEndsTheCopiersMainLoop) {
  // A block with no writer process: only a stop or the window ends the run.
  TNamedSharedBlock block;
  const QString name = QStringLiteral("zpx_copier_window_test_%1").arg(::getpid());
  ASSERT_EQ(block.Create(name, 4096), TNamedBlockStatus::Ok);
  TWindowRecord record;
  int made = 0;
  const int result = CopierMain({QStringLiteral("mem"), name, QStringLiteral("size"), QStringLiteral("4096"),
                                 QStringLiteral("show")},
                                TCopierBuild::Normal, [&]() -> std::unique_ptr<TCopierStatusView> {
                                  ++made;
                                  return std::make_unique<TClosingWindow>(record);
                                });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(made, 1);
  EXPECT_EQ(record.Rounds, 3);
  ASSERT_FALSE(record.Texts.isEmpty());
  EXPECT_TRUE(record.Texts.front().contains(QStringLiteral("\nMemory: ") + name + QStringLiteral(" [4096]\n")));
  EXPECT_TRUE(record.Texts.front().endsWith(QStringLiteral("Program started...")));
}

// The information boxes of a run: each reaches the box the program
// installed, with the build's caption; a box that declines leaves the text
// on standard error.
TEST(CopierMessages, TheStartUpMessagesReachTheBoxWithTheBuildsCaption) {
  struct TShown {
    QString Caption, Text;
  };
  std::vector<TShown> shown;
  bool accept = true;
  SetCopierMessagePresenter([&](const QString& caption, const QString& text) {
    shown.push_back({caption, text});
    return accept;
  });
  const QString missing = QStringLiteral("zpx_copier_no_such_block_%1").arg(::getpid());
  struct Case {
    const char* What;
    QStringList Arguments;
    TCopierBuild Build;
    QString Caption, TextStart;
    int ExitCode;
  };
  const Case cases[] = {
      {"no options", {}, TCopierBuild::Normal, QStringLiteral("ZpxCpyNE"),
       QStringLiteral("This service program runs automatically during the update process\n"
                      "Эта программа запускается автоматически при обновлении ZPX"),
       0},
      {"a block too small", {QStringLiteral("mem"), QStringLiteral("x"), QStringLiteral("size"), QStringLiteral("59")},
       TCopierBuild::Elevated, QStringLiteral("ZpxCopy"),
       QStringLiteral("No shared memory or memory size is too small\n"
                      "Нет разделяемой памяти или у разделяемой памяти слишком маленький объем"),
       kCopierNoBlockExitCode},
      {"no block name", {QStringLiteral("size"), QStringLiteral("4096")}, TCopierBuild::Normal,
       QStringLiteral("ZpxCpyNE"), QStringLiteral("No shared memory or memory size is too small\n"),
       kCopierNoBlockExitCode},
      {"a block nobody made", {QStringLiteral("mem"), missing, QStringLiteral("size"), QStringLiteral("4096")},
       TCopierBuild::Normal, QStringLiteral("ZpxCpyNE"),
       QStringLiteral("Error opening shared memory\nОшибка открытия разделяемой памяти\n") + missing +
           u'\n',
       kCopierNoBlockExitCode},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    shown.clear();
    const QByteArray written = StandardErrorOf([&] { EXPECT_EQ(CopierMain(c.Arguments, c.Build), c.ExitCode); });
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Caption, c.Caption);
    EXPECT_TRUE(shown[0].Text.startsWith(c.TextStart)) << shown[0].Text.toStdString();
    EXPECT_FALSE(written.contains(c.TextStart.left(20).toUtf8())) << written.constData();
  }
  // The opening error names what went wrong after the block's name.
  shown.clear();
  CopierMain({QStringLiteral("mem"), missing, QStringLiteral("size"), QStringLiteral("4096")}, TCopierBuild::Normal);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_GT(shown[0].Text.size(), shown[0].Text.indexOf(missing + u'\n') + missing.size() + 1);

  // No box to be had: the text goes to standard error.
  accept = false;
  const QByteArray written = StandardErrorOf([&] { CopierMain({}, TCopierBuild::Normal); });
  EXPECT_TRUE(written.contains("ZpxCpyNE: This service program runs automatically")) << written.constData();
  SetCopierMessagePresenter({});
}

TEST(CopierMessages, TheProgramsBoxIsAnInformationBoxWithOk) {
  QString title, text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  int buttons = 0;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    title = box->windowTitle();
    text = box->text();
    icon = box->icon();
    buttons = static_cast<int>(box->buttons().size());
    box->button(QMessageBox::Ok)->click();
  });
  ShowCopierInformationBox(QStringLiteral("ZpxCopy"), QStringLiteral("No shared memory"));
  EXPECT_EQ(title, QStringLiteral("ZpxCopy"));
  EXPECT_EQ(text, QStringLiteral("No shared memory"));
  EXPECT_EQ(icon, QMessageBox::Information);
  EXPECT_EQ(buttons, 1);
}

TEST(CopierMessages, NoBoxIsShownWhereNoUserCouldAnswerIt) {
  // The tests run offscreen: a box there would keep the copier waiting.
  ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("offscreen"));
  EXPECT_FALSE(ShowsWindowsToAUser());
  int argc = 1;
  char name[] = "copier";
  char* argv[] = {name, nullptr};
  EXPECT_FALSE(CopierMessageBoxPresenter(argc, argv)(QStringLiteral("ZpxCpyNE"), QStringLiteral("text")));
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(DisplayServer, OnlyADisplayWhoseSocketAnswersCounts) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // An X server's socket in its folder, a compositor's in the run-time
  // folder, and one named by its path.
  ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("x11"))));
  QLocalServer x11;
  x11.setSocketOptions(QLocalServer::UserAccessOption);
  ASSERT_TRUE(x11.listen(dir.filePath(QStringLiteral("x11/X7"))));
  // A local display numbered beyond what a TCP port could carry.
  QLocalServer x11High;
  ASSERT_TRUE(x11High.listen(dir.filePath(QStringLiteral("x11/X62410"))));
  QLocalServer wayland;
  ASSERT_TRUE(wayland.listen(dir.filePath(QStringLiteral("wayland-3"))));
  QTcpServer tcp;
  ASSERT_TRUE(tcp.listen(QHostAddress::LocalHost, 0));
  ASSERT_GE(tcp.serverPort(), 6000);
  const QString tcpDisplay = QStringLiteral("127.0.0.1:%1.0").arg(tcp.serverPort() - 6000);

  struct Case {
    const char* What;
    QString X11, Wayland;
    TDisplayServer Expected;
  };
  const Case cases[] = {
      {"nothing named", QString(), QString(), TDisplayServer::None},
      {"a local X display", QStringLiteral(":7"), QString(), TDisplayServer::X11},
      {"with a screen number", QStringLiteral(":7.1"), QString(), TDisplayServer::X11},
      {"as unix:", QStringLiteral("unix:7"), QString(), TDisplayServer::X11},
      {"an X display over TCP", tcpDisplay, QString(), TDisplayServer::X11},
      {"a stale X display", QStringLiteral(":8"), QString(), TDisplayServer::None},
      {"a local X display above the TCP ports", QStringLiteral(":62410"), QString(), TDisplayServer::X11},
      {"the same over TCP", QStringLiteral("127.0.0.1:62410"), QString(), TDisplayServer::None},
      {"a display name that is none", QStringLiteral("nonsense"), QString(), TDisplayServer::None},
      {"X first", QStringLiteral(":7"), QStringLiteral("wayland-3"), TDisplayServer::X11},
      {"a stale X display, a live compositor", QStringLiteral(":8"), QStringLiteral("wayland-3"),
       TDisplayServer::Wayland},
      {"a compositor by its path", QString(), dir.filePath(QStringLiteral("wayland-3")),
       TDisplayServer::Wayland},
      {"a stale compositor", QString(), QStringLiteral("wayland-9"), TDisplayServer::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    TDisplayEnvironment environment;
    environment.X11Display = c.X11;
    environment.WaylandDisplay = c.Wayland;
    environment.RuntimeFolder = dir.path();
    environment.X11SocketFolder = dir.filePath(QStringLiteral("x11"));
    EXPECT_EQ(ReachableDisplayServer(environment), c.Expected);
  }
}

}  // namespace
}  // namespace copier
