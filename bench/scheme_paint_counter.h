#pragma once
// Counts the finished paints of scheme windows' drawing areas, for the
// benchmarks that time an action until the window shows its result.

#include <QApplication>
#include <QEvent>
#include <QObject>

class TSchemePaintCounter : public QObject {
 public:
  TSchemePaintCounter() { qApp->installEventFilter(this); }
  ~TSchemePaintCounter() override { qApp->removeEventFilter(this); }

  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::Paint && object->objectName() == QLatin1String("PaintBox1"))
      ++Paints;
    return false;
  }

  // Lets the event loop run until a scheme window painted (at most 100
  // turns; the turn that delivered the paint returns once it is done).
  bool WaitForPaint() {
    for (int turns = 0; turns < 100 && Paints == 0; ++turns) QApplication::processEvents();
    return Paints > 0;
  }

  int Paints = 0;
};
