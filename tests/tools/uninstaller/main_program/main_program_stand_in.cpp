// A main program as the uninstaller meets it: it raises the running flag
// and listens on its service socket with the main program's own code, as if
// it were the executable given. With "close" it answers a close request by
// releasing its flag and ending; with "ignore" it stays (a program with
// unsaved work). It prints "ready" once both are in place.
//
// Usage: main_program_stand_in <executable path> close|ignore

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>

#include "shell/instance_control_running_flag.h"
#include "shell/service_command_window.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc < 3) return 2;
  const QString executable = QString::fromLocal8Bit(argv[1]);
  const bool closes = QByteArray(argv[2]) == "close";
  TInstanceControlRunningFlag flag;
  flag.Create(executable);
  TServiceCommandWindow window(executable, [&] {
    if (!closes) return;
    QTimer::singleShot(0, &app, [&] {
      flag.Close();
      app.quit();
    });
  });
  window.Create();
  if (!flag.Held() || !window.Registered) return 1;
  std::printf("ready\n");
  std::fflush(stdout);
  return app.exec();
}
