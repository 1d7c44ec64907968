// The program services' text height: kept per font, and right again as soon
// as a font asked with before is changed.

#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>

#include "scheme/scheme_program_services.h"

namespace {

void EnsureTextHeightGuiApp() {
  if (QGuiApplication::instance()) return;
  static int argc = 1;
  static char name[] = "scheme_tests";
  static char* argv[] = {name, nullptr};
  new QGuiApplication(argc, argv);
}

TEST(TextHeightCache, HeightsFollowTheFontsAskedWith) {
  EnsureTextHeightGuiApp();
  TSchemeProgramServices services;
  QFont small(QStringLiteral("DejaVu Sans"));
  small.setPixelSize(10);
  QFont large = small;  // shares the description until it is changed
  large.setPixelSize(40);
  QFont third = small;
  third.setPixelSize(24);
  const int smallHeight = QFontMetrics(small).height();
  const int largeHeight = QFontMetrics(large).height();
  ASSERT_LT(smallHeight, largeHeight);
  // Asked in turns, also through copies and equal but separate fonts.
  const QFont smallCopy = small;
  QFont smallAgain(QStringLiteral("DejaVu Sans"));
  smallAgain.setPixelSize(10);
  struct Step {
    const QFont* Font;
    int Height;
  };
  const Step steps[] = {{&small, smallHeight},     {&large, largeHeight},
                        {&smallCopy, smallHeight}, {&large, largeHeight},
                        {&smallAgain, smallHeight}, {&third, QFontMetrics(third).height()},
                        {&small, smallHeight},     {&large, largeHeight}};
  for (const Step& s : steps) EXPECT_EQ(services.TextHeight(*s.Font, "x"), s.Height);
  // A font changed in place after it was asked with is measured anew.
  small.setPixelSize(40);
  EXPECT_EQ(services.TextHeight(small, "x"), largeHeight);
  large.setPixelSize(10);
  EXPECT_EQ(services.TextHeight(large, "x"), smallHeight);
}

}  // namespace
