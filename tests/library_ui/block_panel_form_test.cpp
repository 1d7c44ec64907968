// The block panel: pages, buttons, scrolling, page visibility and
// configurations.

#include <gtest/gtest.h>

#include <QLabel>
#include <QTabBar>
#include <QToolButton>

#include <memory>
#include <thread>

#include "library/ui/block_panel_form.h"
#include "library_ui_fixture.h"

namespace {

// Runs the block panel window on a small panel folder that SetUp writes for the test: ten blocks
// on one page, one block on a second page with a display name, and the page order. A test may add
// or replace files and then calls Open, whose width decides how many buttons fit. It works the
// window through clicks, its own methods or the free service calls, and reads the result from the
// form's public widgets and lists. A change queued from another thread shows only after the event
// loop has run.
class BlockPanel : public LibraryUiFixture {
 protected:
  void SetUp() override {
    LibraryUiFixture::SetUp();
    for (int i = 0; i < 10; ++i) Panel(QStringLiteral("Basic/B%1.blk").arg(i));
    Panel(QStringLiteral("Math/Sum.blk"));
    // The display name changes only the tab's caption. The page is still found by its folder name,
    // so Tabs() gives the Russian text where PageFolders gives Math.
    Panel(QStringLiteral("Math/libname.lst"), "Математика\r\n");
    Panel(QStringLiteral("order.lst"), "Basic\r\nMath\r\n");
  }
  void Open(int width) {
    form = std::make_unique<TBlockPanelForm>();
    form->resize(width, TBlockPanelForm::kClientHeight);
    form->show();
    // Delivers the events that the resize and the show left waiting, so that a test sees the
    // finished layout.
    QApplication::processEvents();
  }
  QStringList Tabs() {
    QStringList tabs;
    for (int i = 0; i < form->TabControl1->count(); ++i) tabs.append(form->TabControl1->tabText(i));
    return tabs;
  }
  // The fixture has no TearDown of its own, so the form lives until the fixture object is
  // destroyed, after the base class has cleaned up.
  std::unique_ptr<TBlockPanelForm> form;
};

TEST_F(BlockPanel, AShowingPanelListsItsPagesAndTheFirstPagesButtons) {
  Open(600);
  EXPECT_EQ(Tabs(), (QStringList{"Basic", QStringLiteral("Математика")}));
  EXPECT_EQ(form->PageFolders, (QStringList{"Basic", "Math"}));
  EXPECT_EQ(form->CurrentPageName(), QStringLiteral("Basic"));
  EXPECT_EQ(form->ObjectPaths.size(), 10);
  EXPECT_EQ(form->ObjectPaths.first(), panel_ + QStringLiteral("Basic/B0.blk"));
  EXPECT_TRUE(form->SelectButton->isChecked());
  EXPECT_EQ(BlockPanelForm, form.get());
}

TEST_F(BlockPanel, TheStripScrollsOneButtonAClickAndRealignsWhenEverythingFits) {
  // A strip of 6 buttons (5 + 6 * 29 = 179 pixels).
  Open(6 * 29 + 5 + 70);
  const int strip = form->Panel1->width();
  // All ten buttons take 5 + 10 * 29 = 295 pixels. With a strip at least that wide nothing would
  // scroll and the clicks below would prove nothing.
  ASSERT_LT(strip, 10 * 29 + 5);
  EXPECT_TRUE(form->RightButton->isVisibleTo(form.get()));
  EXPECT_FALSE(form->LeftButton->isVisibleTo(form.get()));
  EXPECT_EQ(form->Buttons[0]->x(), 5);
  LibUiClick(form->RightButton);
  // The strip moves by a whole button: button 1 goes from 5 + 29 = 34 to the margin at 5, and
  // button 0 is hidden.
  EXPECT_EQ(form->Buttons[1]->x(), 5);
  EXPECT_FALSE(form->Buttons[0]->isVisibleTo(form.get()));
  EXPECT_TRUE(form->LeftButton->isVisibleTo(form.get()));
  LibUiClick(form->RightButton);
  EXPECT_EQ(form->Buttons[2]->x(), 5);
  LibUiClick(form->LeftButton);
  LibUiClick(form->LeftButton);
  EXPECT_EQ(form->Buttons[0]->x(), 5);
  EXPECT_FALSE(form->LeftButton->isVisibleTo(form.get()));
  // Scrolled, then widened until all fit: back to the left margin.
  LibUiClick(form->RightButton);
  form->resize(800, TBlockPanelForm::kClientHeight);
  QApplication::processEvents();
  EXPECT_EQ(form->Buttons[0]->x(), 5);
  EXPECT_FALSE(form->RightButton->isVisibleTo(form.get()));
  EXPECT_TRUE(form->Buttons[9]->isVisibleTo(form.get()));
}

TEST_F(BlockPanel, APressedBlockReleasesTheOthersAndTheSelectButton) {
  Open(600);
  LibUiClick(form->Buttons[2]);
  EXPECT_TRUE(form->Buttons[2]->isChecked());
  EXPECT_FALSE(form->SelectButton->isChecked());
  EXPECT_EQ(form->PressedObjectPaths(), QStringList{panel_ + QStringLiteral("Basic/B2.blk")});
  EXPECT_TRUE(form->HasSinglePressedButton());
  LibUiClick(form->Buttons[4]);
  EXPECT_FALSE(form->Buttons[2]->isChecked());
  EXPECT_EQ(form->FirstPressedObjectPath(), panel_ + QStringLiteral("Basic/B4.blk"));
  // A second click on the pressed block releases it, and with no block pressed the select button
  // goes down again.
  LibUiClick(form->Buttons[4]);
  EXPECT_TRUE(form->SelectButton->isChecked());
  EXPECT_TRUE(form->PressedObjectPaths().isEmpty());
  LibUiClick(form->Buttons[1]);
  LibUiClick(form->SelectButton);
  EXPECT_TRUE(form->SelectButton->isChecked());
  EXPECT_FALSE(form->Buttons[1]->isChecked());
}

TEST_F(BlockPanel, ButtonsCarryTheDescriptionAndTheLinksOfTheirObjectOrItsTarget) {
  const QString target = Panel(QStringLiteral("Store/Gain.blk"));
  Panel(QStringLiteral("Store/Gain.txt"), "Gain block\r\n$HELP=gain.ui|Gain\r\n$EXAMPLE=demo.zpx\r\n");
  Panel(QStringLiteral("Store/service.def"));
  // The link file holds the full path of its target, which lies in another folder than the link.
  Panel(QStringLiteral("Links/Alias.pth"), target.toStdString());
  Panel(QStringLiteral("Links/Plain.blk"));
  Panel(QStringLiteral("order.lst"), "Links\r\n");
  Open(600);
  ASSERT_EQ(form->CurrentPageName(), QStringLiteral("Links"));
  // The block stands before the link although Alias sorts before Plain, so the alias is button 1
  // below.
  ASSERT_EQ(form->ObjectPaths, (QStringList{panel_ + QStringLiteral("Links/Plain.blk"),
                                            panel_ + QStringLiteral("Links/Alias.pth")}));
  EXPECT_EQ(form->Buttons[0]->toolTip(), QStringLiteral("Plain"));
  // The link has no text file beside it, so the hint comes from the target's Gain.txt, without its
  // $HELP and $EXAMPLE lines.
  EXPECT_EQ(form->Buttons[1]->toolTip(), QStringLiteral("Gain block"));
  int32_t index = -1;
  QString help, example;
  ASSERT_TRUE(form->FindButtonLinks(form->Buttons[1], &index, &help, &example));
  EXPECT_EQ(index, 1);
  EXPECT_EQ(help, QStringLiteral("gain.ui|Gain"));
  EXPECT_EQ(example, QStringLiteral("demo.zpx"));
  // index and help still hold the answer for button 1 here. A button that belongs to no object
  // must overwrite them with -1 and an empty text.
  EXPECT_FALSE(form->FindButtonLinks(form->SelectButton, &index, &help, &example));
  EXPECT_EQ(index, -1);
  EXPECT_TRUE(help.isEmpty());
}

TEST_F(BlockPanel, HidingTheSelectedPageSelectsTheFirstRemainingAndShowOnlyOfNoPageShowsNothing) {
  Panel(QStringLiteral("Extra/E.blk"));
  Panel(QStringLiteral("order.lst"), "Basic\r\nMath\r\nExtra\r\n");
  Open(600);
  form->SelectPage(QStringLiteral("math"), false);
  EXPECT_EQ(form->CurrentPageName(), QStringLiteral("Math"));
  form->HidePage(QStringLiteral("MATH"));
  EXPECT_EQ(form->PageFolders, (QStringList{"Basic", "Extra"}));
  EXPECT_EQ(form->CurrentPageName(), QStringLiteral("Basic"));
  form->ShowOnlyPage(QStringLiteral("Extra"));
  EXPECT_EQ(form->PageFolders, QStringList{"Extra"});
  form->ShowOnlyPage(QStringLiteral("Nothing"));
  EXPECT_TRUE(form->PageFolders.isEmpty());
  EXPECT_EQ(form->TabControl1->count(), 0);
  EXPECT_TRUE(form->NoLabel->isVisibleTo(form.get()));
  EXPECT_EQ(form->NoLabel->text(), QStringLiteral("(нет)"));
  form->ShowAllPages();
  EXPECT_EQ(form->PageFolders.size(), 3);
}

TEST_F(BlockPanel, ServiceCallsMapTheirModesAndAreQueuedFromOtherThreads) {
  Open(600);
  ShowBlockPanelTab(0, QStringLiteral("Basic"));  // hide
  EXPECT_EQ(form->PageFolders, QStringList{"Math"});
  ShowBlockPanelTab(1, QStringLiteral("basic"));  // show
  EXPECT_EQ(form->PageFolders.size(), 2);
  ShowBlockPanelTab(2, QStringLiteral("Math"));  // show only
  EXPECT_EQ(form->PageFolders, QStringList{"Math"});
  ShowBlockPanelTab(3, QString());  // show all
  EXPECT_EQ(form->PageFolders.size(), 2);
  ShowBlockPanelTab(4, QStringLiteral("Math"));  // select
  EXPECT_EQ(form->CurrentPageName(), QStringLiteral("Math"));
  // Modes outside 0 to 4 are ignored: both pages stay.
  ShowBlockPanelTab(7, QStringLiteral("Math"));
  ShowBlockPanelTab(-1, QStringLiteral("Math"));
  EXPECT_EQ(form->PageFolders.size(), 2);
  // A model's call on the calculation thread waits for the main thread.
  std::thread caller([] { ShowBlockPanelTab(0, QStringLiteral("Math")); });
  // The join returns although this thread runs no events, so the caller was not held up. The page
  // list stays unchanged until processEvents runs the queued call.
  caller.join();
  EXPECT_EQ(form->PageFolders.size(), 2);
  QApplication::processEvents();
  EXPECT_EQ(form->PageFolders, QStringList{"Basic"});
}

TEST_F(BlockPanel, AnUnknownConfigurationFallsBackToTheFirstEvenWhenSwitchedOff) {
  Panel(QStringLiteral("std_a.cfs"), "Name=A\r\nOn=0\r\n");
  Panel(QStringLiteral("std_b.cfs"), "Name=B\r\n");
  // Hides B0 in std_b, which leaves 10 - 1 = 9 buttons under that configuration.
  Panel(QStringLiteral("Basic/B0.cfg"), "std_b=0\r\n");
  ASSERT_TRUE(BlockPanelConfigs().Load(panel_));
  Open(600);
  // Blanks around the name and the case of its letters do not matter.
  form->SetConfiguration(QStringLiteral("  STD_B "), true);
  EXPECT_EQ(form->GetConfiguration(), QStringLiteral("std_b"));
  EXPECT_EQ(form->GetConfigurationName(), QStringLiteral("B"));
  EXPECT_EQ(form->ObjectPaths.size(), 9);
  form->SetConfiguration(QStringLiteral("std_a"), true);  // switched off
  EXPECT_EQ(form->GetConfiguration(), QStringLiteral("std_a"));
  EXPECT_EQ(form->GetConfigurationName(), QString());
  form->SetConfiguration(QStringLiteral("nothing"), true);
  EXPECT_EQ(form->GetConfiguration(), QStringLiteral("std_a"));
  // An empty name means no configuration, so B0 is back and all ten blocks show.
  form->SetConfiguration(QString(), true);
  EXPECT_EQ(form->GetConfiguration(), QString());
  EXPECT_EQ(form->ObjectPaths.size(), 10);
}

}  // namespace
