#include "bench_application.h"

#include <QByteArray>
#include <QApplication>

void EnsureBenchApplication() {
  static int argc = 1;
  static char name[] = "zpx_bench";
  static char* argv[] = {name, nullptr};
  static QGuiApplication* app =
      QGuiApplication::instance()
          ? nullptr
          : (qputenv("QT_QPA_PLATFORM", "offscreen"), new QApplication(argc, argv));
  (void)app;
}
