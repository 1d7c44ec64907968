// Every tool bar and tool button of the main window, a scheme window, the run
// bar, the print preview, the structures dialog and a library window shows a picture from the
// icon theme; none is left blank.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <memory>

#include "editor/ui/print_preview_form.h"
#include "editor/ui/scheme_window_hosts.h"
#include "editor/ui/sys_win_form.h"
#include "execution/ui/run_tool_bar_form.h"
#include "foundation/ui/command_icons.h"
#include "foundation/shell_services.h"
#include "library/ui/lib_form.h"
#include "picture_editor/ui/pic_edit.h"
#include "pictures/graph_container.h"
#include "scheme/macro_block.h"
#include "scheme/subsystem_window_hooks.h"
#include "shell/ui/main_form.h"
#include "variables/ui/global_struct_form.h"
#include "tests/common/main_form_peer.h"

namespace {

QString ButtonNameForIconReport(const QToolButton* button) {
  if (!button->objectName().isEmpty()) return button->objectName();
  if (button->defaultAction()) return button->defaultAction()->objectName();
  return button->toolTip();
}

bool CommandIconShowsPicture(const QIcon& icon) { return !icon.isNull() && !icon.pixmap(16, 16).isNull(); }

// The tool buttons of `window` that show no picture: every button of its
// tool bars (`all`: every tool button of the window) but Qt's own overflow
// button. Reports their names; counts the buttons seen.
QStringList ToolButtonsWithoutPicture(QWidget* window, bool all, int* seen) {
  QStringList blank;
  QList<QToolButton*> buttons;
  if (all) {
    buttons = window->findChildren<QToolButton*>();
  } else {
    for (QToolBar* bar : window->findChildren<QToolBar*>())
      buttons += bar->findChildren<QToolButton*>();
  }
  for (QToolButton* button : buttons) {
    // Qt's own: a tool bar's overflow button, a tab bar's scroll buttons.
    if (button->objectName() == QLatin1String("qt_toolbar_ext_button") ||
        qobject_cast<QTabBar*>(button->parentWidget()))
      continue;
    ++*seen;
    // Qt's arrows are pictures too (the block panel's scroll buttons).
    if (button->arrowType() == Qt::NoArrow && !CommandIconShowsPicture(button->icon())) blank << ButtonNameForIconReport(button);
  }
  return blank;
}

TEST(CommandIcons, TheTableNamesThemeIconsThatTheShippedThemeHolds) {
  EXPECT_EQ(CommandIconName(QStringLiteral("B_New")), QStringLiteral("document-new"));
  EXPECT_TRUE(CommandIconName(QStringLiteral("NoSuchCommand")).isEmpty());
  EXPECT_TRUE(CommandIcon(QStringLiteral("NoSuchCommand")).isNull());
  // The theme is installed with the program (adwaita-icon-theme).
  EXPECT_TRUE(CommandIconShowsPicture(CommandIcon(QStringLiteral("B_Save"))))
      << "no icon theme with document-save; theme " << QIcon::themeName().toStdString();
}

TEST(CommandIcons, AButtonThatHasAPictureKeepsIt) {
  QWidget root;
  auto* own = new QToolButton(&root);
  own->setObjectName(QStringLiteral("B_Add"));
  QPixmap red(16, 16);
  red.fill(Qt::red);
  own->setIcon(QIcon(red));
  auto* plain = new QToolButton(&root);
  plain->setObjectName(QStringLiteral("B_Del"));
  ApplyCommandIcons(&root);
  EXPECT_EQ(own->icon().pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::red));
  EXPECT_TRUE(CommandIconShowsPicture(plain->icon()));
}

// How far a colour is from grey: the largest difference of two channels.
int IconColourfulness(const QColor& c) {
  return std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()});
}

// Start and stop read as enabled: drawn in strong colour while enabled (the
// theme's are pale outlines), greyed only in the disabled look.
TEST(CommandIcons, StartAndStopAreColouredWhileEnabledAndGreyWhenDisabled) {
  struct TCase {
    const char* Command;
    bool GreenOverRed;  // start green, stop red
  } cases[] = {{"RunButton", true}, {"TB_StartStop", true}, {"StopButton", false}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Command);
    const QIcon icon = CommandIcon(QString::fromLatin1(c.Command));
    ASSERT_FALSE(icon.isNull());
    for (int size : {16, 24}) {
      const QColor on = icon.pixmap(size, QIcon::Normal).toImage().pixelColor(size / 2, size / 2);
      const QColor off = icon.pixmap(size, QIcon::Disabled).toImage().pixelColor(size / 2, size / 2);
      EXPECT_EQ(on.alpha(), 255) << size;
      EXPECT_GT(IconColourfulness(on), 100) << size;
      EXPECT_EQ(on.green() > on.red(), c.GreenOverRed) << size;
      EXPECT_LT(IconColourfulness(off), 40) << size;
    }
  }
  // The run bar's button carries the drawn picture.
  TRunToolBarForm runBar(nullptr);
  EXPECT_GT(IconColourfulness(runBar.RunButton->icon().pixmap(16).toImage().pixelColor(8, 8)), 100);
}

class CommandIconWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    form_ = std::make_unique<TMainForm>();
    InstallSchemeWindowHosts();
    root_ = new TMacroBlock(nullptr, "root", false);
    root_->AddLayer("Основной", false, 0);
    MainFormState(*form_).SchemeRoot = root_;
    root_->ShowWindow();
    QApplication::processEvents();
  }
  void TearDown() override {
    MainFormState(*form_).SchemeRoot = nullptr;
    delete root_;
    InstallSubsystemWindowHooks(nullptr);
    form_.reset();
  }
  std::unique_ptr<TMainForm> form_;
  TMacroBlock* root_ = nullptr;
};

TEST_F(CommandIconWindows, NoToolButtonIsLeftWithoutAPicture) {
  ASSERT_NE(root_->Window, nullptr);
  TRunToolBarForm runBar(nullptr);
  TPrintPreviewForm preview(nullptr);
  TGlobalStructForm structures(nullptr, true, QString());
  // A library folder missing from the test's settings is told by a box:
  // none may wait for an answer here.
  const uint8_t savedNoBoxes = NoMessageBoxes;
  NoMessageBoxes = 1;
  auto library = std::make_unique<TLibForm>(nullptr);
  NoMessageBoxes = savedNoBoxes;
  TGraphContainer* picture = new TGraphContainer();
  auto editor = std::make_unique<TPicEdit>(nullptr, &picture, 0, "P", picture, nullptr, nullptr);
  struct TWindowCase {
    const char* Name;
    QWidget* Window;
    bool AllButtons;
    int Least;  // buttons the window has at least
  } cases[] = {
      {"main window", form_.get(), false, 12},
      {"scheme window", root_->Window, false, 14},
      {"run bar", &runBar, false, 6},
      {"print preview", &preview, true, 7},
      {"structures dialog", &structures, true, 5},
      {"picture editor", editor.get(), false, 27},
      {"library window", library.get(), false, 15},
  };
  for (const TWindowCase& c : cases) {
    int seen = 0;
    const QStringList blank = ToolButtonsWithoutPicture(c.Window, c.AllButtons, &seen);
    EXPECT_GE(seen, c.Least) << c.Name;
    EXPECT_TRUE(blank.isEmpty()) << c.Name << ": " << blank.join(u',').toStdString();
  }
  editor->done(0);
  editor.reset();
  delete picture;
  library.reset();
}

}  // namespace
