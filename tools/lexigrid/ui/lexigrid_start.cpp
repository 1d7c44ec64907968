#include "tools/lexigrid/ui/lexigrid_start.h"

#include <QApplication>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <exception>
#include <sys/socket.h>
#include <unistd.h>

#include "tools/lexigrid/ui/main_form.h"
#include "tools/lexigrid/ui/message_box_presenter.h"

namespace lexigrid {

namespace {

int signalPipe[2] = {-1, -1};

void OnTerminate(int) {
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
}

}  // namespace

int RunLexigrid(QApplication& application) {
  InstallMessageBoxPresenter();
  try {
    TMainForm form(QApplication::arguments());
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) == 0) {
      auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &form);
      QObject::connect(notifier, &QSocketNotifier::activated, &form, [&form] {
        char byte = 0;
        [[maybe_unused]] const ssize_t got = ::read(signalPipe[0], &byte, 1);
        form.close();
      });
      struct sigaction action = {};
      action.sa_handler = OnTerminate;
      sigemptyset(&action.sa_mask);
      action.sa_flags = SA_RESTART;
      sigaction(SIGTERM, &action, nullptr);
    }
    form.show();
    application.exec();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "Lexigrid: %s\n", error.what());
  }
  return 0;
}

}  // namespace lexigrid
