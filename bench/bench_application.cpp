#include "bench_application.h"

#include <QByteArray>
#include <QGuiApplication>

void EnsureBenchApplication() {
  static int argc = 1;
  static char name[] = "zpx_bench";
  static char* argv[] = {name, nullptr};
  static QGuiApplication* app =
      QGuiApplication::instance()
          ? nullptr
          : (qputenv("QT_QPA_PLATFORM", "offscreen"), new QGuiApplication(argc, argv));
  (void)app;
}
