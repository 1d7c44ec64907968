// GoogleTest entry point for every test executable: runs headless and gives
// the tests the Qt application object that fonts, images and widgets need.
#include <gtest/gtest.h>

#include <QtGlobal>

#if defined(ZPX_HAS_INTERFACE_TEXTS)
#include "interface_texts/interface_text_services.h"
#endif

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
#if defined(ZPX_HAS_INTERFACE_TEXTS)
  // As the program does at start-up: the foundation's messages and
  // translated texts go through the interface texts.
  InstallInterfaceTextServices();
#endif
  return RUN_ALL_TESTS();
}
