/*
 * Checks the layout of the frame's edit and button, then clicks the button with mouse events and
 * looks at which folder was asked to open. A fake opener is installed for the run and records the
 * requests. The shown path is resolved against ProgramFolderPath, a global that the test replaces
 * and puts back.
 */
#include "interface_texts/ui/display_folder_frame.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QApplication>
#include <QMouseEvent>
#include <QToolButton>

#include "foundation/document_opening.h"
#include "foundation/installed_slot.h"
#include "foundation/shell_services.h"
#include "tests/common/fake_document_opener.h"

namespace {

// A real left click at `at` of the widget.
void ClickFolderFrameAt(QWidget* widget, const QPoint& at) {
  const QPointF p(at);
  QMouseEvent press(QEvent::MouseButtonPress, p, widget->mapToGlobal(p), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &press);
  // On release the left button is no longer among the held buttons, as in the events of a real
  // click.
  QMouseEvent release(QEvent::MouseButtonRelease, p, widget->mapToGlobal(p), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &release);
}

TEST(DisplayFolderFrame, TheButtonSitsAtTheRightEdgeAndTheEditEndsBeforeIt) {
  TDisplayFolderFrame frame;
  frame.resize(300, 24);
  frame.show();
  // The button keeps 24 of the 300 pixels, so it starts at 300 - 24 = 276.
  EXPECT_EQ(frame.B_ShowFolder->x(), 276);
  EXPECT_EQ(frame.B_ShowFolder->width(), 24);
  EXPECT_EQ(frame.Edit1->width(), 274);
  EXPECT_TRUE(frame.Edit1->isReadOnly());
  EXPECT_EQ(frame.B_ShowFolder->toolTip(), QStringLiteral("Открыть папку"));
}

TEST(DisplayFolderFrame, TheButtonOpensTheFolderExpandedAgainstTheProgramFolder) {
  const QString savedProgram = ProgramFolderPath.GetUnicode();
  ProgramFolderPath.SetUnicode(QStringLiteral("/opt/zpx/"));
  TFakeDocumentOpener spy;
  const TInstallScope documentOpenerInstalled(InstallDocumentOpener, &spy);
  TDisplayFolderFrame frame;
  frame.resize(200, 24);
  frame.show();
  // Backslashes become slashes, $ZPX$ and relative names land under the program folder, and an
  // absolute path stays as it is.
  const struct {
    const char* shown;
    const char* opened;
  } cases[] = {
      {"$ZPX$\\Doc\\", "/opt/zpx/Doc/"},
      {"Samples\\Mine", "/opt/zpx/Samples/Mine"},
      {"Temp", "/opt/zpx/Temp"},
      {"/srv/data/", "/srv/data/"},
  };
  for (const auto& c : cases) {
    frame.SetFolder(QString::fromUtf8(c.shown));
    ClickFolderFrameAt(frame.B_ShowFolder, frame.B_ShowFolder->rect().center());
    ASSERT_FALSE(spy.Explored.isEmpty()) << c.shown;
    EXPECT_EQ(spy.Explored.takeLast(), QString::fromUtf8(c.opened)) << c.shown;
  }
  InstallDocumentOpener(nullptr);
  ProgramFolderPath.SetUnicode(savedProgram);
}

}  // namespace
