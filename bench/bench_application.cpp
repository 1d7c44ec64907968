#include "bench_application.h"

#include <QByteArray>
#include <QApplication>

#include "platform/process_heap.h"

void EnsureBenchApplication() {
  // As the program does at start: a load after a teardown reuses the heap.
  static const bool heapKept = KeepFreedHeapForReuse();
  (void)heapKept;
  static int argc = 1;
  static char name[] = "zpx_bench";
  static char* argv[] = {name, nullptr};
  static QGuiApplication* app =
      QGuiApplication::instance()
          ? nullptr
          : (qputenv("QT_QPA_PLATFORM", "offscreen"), new QApplication(argc, argv));
  (void)app;
}
