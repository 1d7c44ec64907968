// A library window's saved state: configuration streams, scheme-text
// lines, the "LibWindow" defaults and a second window like the first.

#include <gtest/gtest.h>

#include <QAction>
#include <QTreeWidget>

#include <memory>

#include "foundation/installed_slot.h"
#include "foundation/local_mem_io.h"
#include "interface_texts/message_boxes.h"
#include "library/lib_window_state.h"
#include "library/library_host.h"
#include "library/ui/lib_form.h"
#include "library_ui_fixture.h"

namespace {

// Tests how a library window's look and folder are saved and brought back: as a byte stream, as a
// key with a line of words, as ini defaults and as a second window. A test puts a window into a
// known state and reads that state back through Load, ApplyConfigText or a new window. The fixture
// first creates the folders Math, Other and Page for GoTo and the keys to find. The two globals
// join the tests to the box presenter, which returns the answer and counts the questions.
int gLibStateAnswer = 7;
int gLibStateQuestions = 0;

int AnswerLibStateBox(const QString&, const QString&, int) {
  ++gLibStateQuestions;
  return gLibStateAnswer;
}

class LibraryWindowState : public LibraryUiFixture {
 protected:
  void SetUp() override {
    LibraryUiFixture::SetUp();
    // The count starts afresh for a test, but the answer keeps its last value, so a test that
    // depends on the answer sets it before asking.
    gLibStateQuestions = 0;
    SetMessageBoxPresenter(&AnswerLibStateBox);
    Lib(QStringLiteral("Math/Sum.blk"));
    Lib(QStringLiteral("Other/x.blk"));
    Panel(QStringLiteral("Page/y.blk"));
  }
  void TearDown() override {
    second.reset();
    form.reset();
    SetMessageBoxPresenter(nullptr);
    LibraryUiFixture::TearDown();
  }
  std::unique_ptr<TLibForm> NewWindow() {
    auto window = std::make_unique<TLibForm>();
    window->show();
    return window;
  }
  QByteArray Stream(const TLibForm& window) {
    TLocalMemIO io;
    io.CreateAdaptive(0, 0, 0);
    EXPECT_TRUE(window.SaveConfigData(&io));
    return QByteArray(io.Buffer(), io.GetPosition());
  }
  // bytes is taken by value, so data() gives Attach writable memory of this call's own, and that
  // memory outlives io.
  bool Load(TLibForm& window, QByteArray bytes) {
    TLocalMemIO io;
    io.Attach(bytes.data(), int32_t(bytes.size()));
    return window.LoadConfigData(&io);
  }
  TLibraryHost host;
  // Members are destroyed in reverse order: the windows first, then this scope, then host, so host
  // outlives whatever was installed to point at it.
  const TInstallScope<TLibraryHost*> hostInstalled{InstallLibraryHost, &host};
  std::unique_ptr<TLibForm> form;
  std::unique_ptr<TLibForm> second;
};

}  // namespace

TEST_F(LibraryWindowState, AConfigurationStreamBringsBackFolderStyleAndTree) {
  form = NewWindow();
  ASSERT_TRUE(form->GoTo(0, QStringLiteral("Math"), false));
  form->SetViewStyle(lvsSmallIcons);
  form->Action("M_Tree")->trigger();
  form->move(40, 50);
  form->resize(700, 450);
  EXPECT_EQ(form->GetConfigKey(), "$LIB$\\Math");
  const QByteArray bytes = Stream(*form);
  second = NewWindow();
  ASSERT_TRUE(Load(*second, bytes));
  EXPECT_EQ(second->RelPath, QStringLiteral("Math"));
  EXPECT_EQ(second->ViewStyle, lvsSmallIcons);
  EXPECT_TRUE(second->TreeView1->isHidden());
  EXPECT_EQ(second->SavedBounds, QRect(40, 50, 700, 450));
  EXPECT_TRUE(second->FirstActivation);
  // A cut stream changes nothing.
  auto third = NewWindow();
  EXPECT_FALSE(Load(*third, bytes.left(bytes.size() - 3)));
  // The stream holds Math and a hidden tree, so a load applied in part would show up in one of
  // these two checks.
  EXPECT_EQ(third->RelPath, QString());
  EXPECT_FALSE(third->TreeView1->isHidden());
}

TEST_F(LibraryWindowState, ThePanelTreesReportViewIsStoredAsTheListAndItsLineHasNoStyle) {
  form = NewWindow();
  ASSERT_TRUE(form->GoTo(1, QStringLiteral("Page"), false));
  ASSERT_TRUE(form->IsReportView());
  const QByteArray bytes = Stream(*form);
  // The style is the four bytes at offset 4 + 4 + 4 + 16 = 28; 03 00 00 00 is 3 in little-endian
  // order, the number the defaults test finds in the ini file for lvsList.
  EXPECT_EQ(bytes.mid(4 + 4 + 4 + 16, 4).toHex(), QByteArray("03000000"));
  form->move(10, 20);
  form->resize(700, 450);
  const std::string line = form->GetConfigExtra();
  EXPECT_EQ(line.find("style"), std::string::npos) << line;
  EXPECT_EQ(line.rfind("pos 10 20 size 700 450 tree ", 0), 0u) << line;
}

TEST_F(LibraryWindowState, ALineAppliesAllOfItsWordsOrNone) {
  form = NewWindow();
  ASSERT_TRUE(form->ApplyConfigText(QStringLiteral("$LIB$\\Math"), "pos 15 25 size 720 410 tree 120 on style 1"));
  EXPECT_EQ(form->RelPath, QStringLiteral("Math"));
  EXPECT_EQ(form->ViewStyle, lvsSmallIcons);
  EXPECT_EQ(form->SavedBounds, QRect(15, 25, 720, 410));
  // No style: the style stays.
  ASSERT_TRUE(form->ApplyConfigText(QStringLiteral("$LIB$\\Other"), "size 730 420"));
  EXPECT_EQ(form->RelPath, QStringLiteral("Other"));
  EXPECT_EQ(form->ViewStyle, lvsSmallIcons);
  // A word where a number belongs: nothing of the line, not the folder either.
  EXPECT_FALSE(form->ApplyConfigText(QStringLiteral("$LIB$\\Math"), "pos 1 2 size big 5 tree 10 off"));
  EXPECT_EQ(form->RelPath, QStringLiteral("Other"));
  EXPECT_EQ(form->SavedBounds, QRect(15, 25, 730, 420));
  // "tree 10 off" stands after the bad word and is not reached; a tree word before the failure
  // would have hidden the tree.
  EXPECT_FALSE(form->TreeView1->isHidden());
  // A key that would leave the library shows its root.
  ASSERT_TRUE(form->ApplyConfigText(QStringLiteral("$LIB$\\..\\..\\etc"), ""));
  EXPECT_EQ(form->RootIndex, 0);
  EXPECT_EQ(form->RelPath, QString());
  // lib_ ends with a separator and the folder path does not, hence chopped(1).
  EXPECT_EQ(form->GetFolderPath(), lib_.chopped(1));
}

TEST_F(LibraryWindowState, TheTreeAndTheStyleOfALineTakeEffectAsTheyAreRead) {
  form = NewWindow();
  ASSERT_TRUE(form->ApplyConfigText(QStringLiteral("$LIB$\\Math"), "pos 15 25 size 720 410 tree 120 on style 0"));
  ASSERT_FALSE(form->TreeView1->isHidden());
  ASSERT_EQ(form->ViewStyle, lvsLargeIcons);
  // The line fails at its last number: the tree and the style read before
  // it have changed the window, its bounds and folder have not.
  EXPECT_FALSE(form->ApplyConfigText(QStringLiteral("$LIB$\\Other"), "tree 150 off style 1 pos 7 x"));
  EXPECT_TRUE(form->TreeView1->isHidden());
  EXPECT_EQ(form->ViewStyle, lvsSmallIcons);
  EXPECT_EQ(form->SavedBounds, QRect(15, 25, 720, 410));
  // Shown again by a later line, whatever comes after it.
  EXPECT_FALSE(form->ApplyConfigText(QStringLiteral("$LIB$\\Math"), "tree 150 on size 1 y"));
  EXPECT_FALSE(form->TreeView1->isHidden());
}

TEST_F(LibraryWindowState, DefaultsAreSavedOnlyOnYesAndGiveNewWindowsTheirLook) {
  const QString ini = settings_ + QStringLiteral("Zpx.ini");
  form = NewWindow();
  form->SetViewStyle(lvsList);
  form->resize(755, 433);
  // Answer 7 must leave the ini file without the section, yet the question count of 1 shows that
  // the box was asked.
  gLibStateAnswer = 7;
  form->M_SaveDefaultClick();
  EXPECT_EQ(gLibStateQuestions, 1);
  EXPECT_FALSE(QString::fromStdString(Text(ini)).contains(QStringLiteral("[LibWindow]")));
  gLibStateAnswer = 6;
  form->M_SaveDefaultClick();
  const QString written = QString::fromStdString(Text(ini));
  EXPECT_TRUE(written.contains(QStringLiteral("[LibWindow]")));
  EXPECT_TRUE(written.contains(QStringLiteral("ViewStyle=3")));
  EXPECT_TRUE(written.contains(QStringLiteral("Width=755")));
  // The defaults are read by a window made after the save: style 3 comes back as lvsList and the
  // width as 755.
  second = NewWindow();
  EXPECT_EQ(second->ViewStyle, lvsList);
  EXPECT_EQ(second->width(), 755);
}

// The main window owns its library windows: a new one made from one of
// them is a window of its own beside it, not a child inside the owner.
TEST_F(LibraryWindowState, ANewWindowOfAnOwnedWindowIsAWindowOfItsOwn) {
  QWidget owner;
  auto* first = new TLibForm(&owner);
  first->setWindowFlag(Qt::Window, true);
  first->show();
  // made is declared after owner and so is destroyed before it, which takes it out of owner's
  // children; owner then deletes first.
  std::unique_ptr<TLibForm> made(first->TB_NewWinClick());
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->isWindow());
  EXPECT_EQ(made->parentWidget(), &owner);
}

TEST_F(LibraryWindowState, ANewWindowShowsTheSameFolderAndKeepsTheListStyleOfTheFirst) {
  form = NewWindow();
  // The style is set before entering the panel, where the report view covers it; the last check
  // goes back to the library to see that the new window kept it.
  form->SetViewStyle(lvsSmallIcons);
  ASSERT_TRUE(form->GoTo(1, QStringLiteral("Page"), false));
  form->Action("M_Tree")->trigger();
  TLibForm* window = form->TB_NewWinClick();
  ASSERT_NE(window, nullptr);
  second.reset(window);
  EXPECT_EQ(window->RootIndex, 1);
  EXPECT_EQ(window->RelPath, QStringLiteral("Page"));
  EXPECT_TRUE(window->IsReportView());
  EXPECT_TRUE(window->TreeView1->isHidden());
  EXPECT_EQ(window->size(), form->size());
  ASSERT_TRUE(window->GoTo(0, QString(), false));
  EXPECT_EQ(window->ViewStyle, lvsSmallIcons);
}
