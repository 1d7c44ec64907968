// The picture frame of the library object dialog: the file types its load
// button offers, in the interface language.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>

#include "library/ui/icon_select_frame.h"
#include "tests/interface_texts/language_fixture.h"

namespace {

class IconSelectFrameTest : public TLanguageFixture {
 protected:
  // The file types offered by a click on the frame's load button.
  static QString OfferedTypes(TIconSelectFrame& frame) {
    QString offered;
    frame.ChooseFile = [&offered](const QString&, const QString& filter) {
      offered = filter;
      return QString();
    };
    frame.show();
    const QPointF at = frame.B_Load->rect().center();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      QMouseEvent event(type, at, frame.B_Load->mapToGlobal(at), Qt::LeftButton,
                        type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                        Qt::NoModifier);
      QApplication::sendEvent(frame.B_Load, &event);
    }
    return offered;
  }
};

TEST_F(IconSelectFrameTest, TheIconFileTypesAreNamedByTheFramesTexts) {
  const struct {
    const char* Language;
    const char* All;
    const char* Windows;
  } cases[] = {{nullptr, "Все типы значков", "Иконки"}, {"XX", "All icon kinds", "Windows icons"}};
  WriteLanguageFile(SettingsFolder(), "XX",
                    {{"TIconSelectFrame", "Filter_AllIcons", 6, "All icon kinds"},
                     {"TIconSelectFrame", "Filter_WinIcons", 6, "Windows icons"}});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Language ? c.Language : "built in");
    if (c.Language) UseLanguage(c.Language);
    TIconSelectFrame frame;
    frame.IconSize = 16;
    const QStringList types = OfferedTypes(frame).split(QStringLiteral(";;"));
    ASSERT_GE(types.size(), 4);
    EXPECT_EQ(types[0], QString::fromUtf8(c.All) + QStringLiteral(" (*.bmp *.ico *.i16 *.b16)"));
    EXPECT_EQ(types[2], QString::fromUtf8(c.Windows) + QStringLiteral(" (*.ico)"));
  }
}

}  // namespace
