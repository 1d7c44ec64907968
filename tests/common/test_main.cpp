// GoogleTest entry point for every test executable: runs headless and gives
// the tests the Qt application object that fonts, images and widgets need.
#include <gtest/gtest.h>

#include <QtGlobal>

#include "platform/number_locale.h"

// Each test executable's own start-up (a small generated source): the
// executables that link the interface texts install them there, as the
// program does at start-up.
void ZpxTestSetUp();

#if defined(ZPX_TEST_WIDGETS)
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  TestApplication app(argc, argv);
  // As every program of the system does.
  KeepCNumberLocale();
  ZpxTestSetUp();
  return RUN_ALL_TESTS();
}
