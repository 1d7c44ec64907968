// Help keys, moving windows with Alt and the arrows, a form's shortcut keys
// before its controls, focus after help, check lists, and where dialogs
// appear.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdlib>
#include <functional>
#include <vector>

#include "foundation/document_opening.h"
#include "foundation/help_topics.h"
#include "foundation/installed_slot.h"
#include "foundation/key_state.h"
#include "foundation/program_folders.h"
#include "foundation/shell_services.h"
#include "foundation/ui/form_helpers.h"
#include "tests/common/fake_document_opener.h"

namespace {

class FormHelpers : public ::testing::Test {
 protected:
  // HelpTopicAvailable is a global that decides whether F1 is taken, so a test that sets it must
  // not pass it on to the next.
  void TearDown() override { HelpTopicAvailable = 0; }
};

TEST_F(FormHelpers, KeysForHelpAndMoving) {
  // These are Windows virtual key codes, not Qt::Key values; the helpers under test take keys in
  // this form.
  constexpr int32_t F1 = 0x70, Left = 0x25, Up = 0x26, Right = 0x27, Down = 0x28;
  // One row per key press: whether help is available, the key with its modifier mask, and the
  // expected result. Note the difference in how a held mouse button counts: F1 ignores it, while
  // Alt with an arrow is refused. Ctrl in the mask refuses both.
  struct Case {
    const char* name;
    bool help;
    int32_t key;
    int32_t shift;
    bool handled;
    int clicks;
    int dx, dy;
  } cases[] = {
      {"F1", true, F1, 0, true, 1, 0, 0},
      {"F1 with a mouse button", true, F1, kMaskLeftButton, true, 1, 0, 0},
      {"F1 with Ctrl", true, F1, kMaskCtrl, false, 0, 0, 0},
      {"F1 with Shift", true, F1, kMaskShift, false, 0, 0, 0},
      {"F1 without help", false, F1, 0, false, 0, 0, 0},
      {"Alt+F1 without help", false, F1, kMaskAlt, false, 0, 0, 0},
      {"Alt+Left", false, Left, kMaskAlt, true, 0, -10, 0},
      {"Alt+Up", true, Up, kMaskAlt, true, 0, 0, -10},
      {"Alt+Right", false, Right, kMaskAlt, true, 0, 10, 0},
      {"Alt+Down", false, Down, kMaskAlt, true, 0, 0, 10},
      {"Alt+Left, button held", false, Left, kMaskAlt | kMaskLeftButton, false, 0, 0, 0},
      {"Ctrl+Alt+Left", false, Left, kMaskAlt | kMaskCtrl, false, 0, 0, 0},
      {"Left", false, Left, 0, false, 0, 0, 0},
      {"Alt+A", false, 'A', kMaskAlt, false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    QWidget form;
    form.move(100, 200);
    QPushButton help(&form);
    int clicks = 0;
    QObject::connect(&help, &QPushButton::clicked, [&] { ++clicks; });
    HelpTopicAvailable = c.help ? 1 : 0;
    const QPoint before = form.pos();
    bool handled = false;
    // The return value and the `handled` reference must agree, so both are compared with the same
    // expectation.
    EXPECT_EQ(FormKeyHelpButton(&form, &help, c.key, handled, c.shift), c.handled) << c.name;
    EXPECT_EQ(handled, c.handled) << c.name;
    EXPECT_EQ(clicks, c.clicks) << c.name;
    // Measured as a difference from the starting position: Alt+Left gives (-10, 0), and a key that
    // is not taken must give (0, 0).
    EXPECT_EQ(form.pos() - before, QPoint(c.dx, c.dy)) << c.name;
  }
}

// Takes every key press it is given, as the cell editors of a grid take the
// arrow keys.
class TKeyEater : public QObject {
 public:
  int Eaten = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    // QTest::keyClick with a modifier also presses the modifier key itself. Counting those would
    // make Ctrl+U look like an eaten key even when the U never arrived.
    if (key != Qt::Key_Control && key != Qt::Key_Alt && key != Qt::Key_Shift) ++Eaten;
    // Returning true ends the event here, so the watched control does not see the key.
    return true;
  }
};

// A form whose shortcut handler takes Ctrl+U; the keys it is shown are kept.
struct TShortCutForm {
  // Declared first because Box and Edit are created as its children. They are deleted along with
  // it, so the raw pointers below own nothing.
  QWidget Form;
  QCheckBox* Box = new QCheckBox(QStringLiteral("box"), &Form);
  QLineEdit* Edit = new QLineEdit(&Form);
  std::vector<std::pair<int32_t, int32_t>> Seen;  // (key, mask)
  TShortCutForm() {
    auto* layout = new QVBoxLayout(&Form);
    layout->addWidget(Box);
    layout->addWidget(Edit);
    // The handler captures `this`, so the struct has to stay where it was built for as long as the
    // form can receive keys.
    HandleShortCutsBeforeControls(&Form, [this](int32_t key, int32_t shift, bool& handled) {
      // The modifier keys themselves (Shift, Ctrl, Alt) go down first.
      if (key < 0x10 || key > 0x12) Seen.emplace_back(key, shift);
      if (key == 'U' && shift == kMaskCtrl) handled = true;
    });
    Form.show();
    Form.activateWindow();
    // The focus works only in an active window, so key tests wait for it. EXPECT is used because a
    // constructor cannot contain ASSERT, which returns from the function.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&Form));
  }
};

TEST_F(FormHelpers, ShortCutsComeBeforeTheFocusedControl) {
  TShortCutForm f;
  // Destroyed before the form it watches; Qt then drops it from the control's filter list by
  // itself.
  TKeyEater eater;
  // Qt runs the filter installed last on an object first, so this one would beat any filter set on
  // the edit earlier. The shortcut handler can only win by acting before the edit's own filters.
  f.Edit->installEventFilter(&eater);
  // A key the handler takes never reaches the control, whatever the control
  // does with keys; one it leaves goes on to the control, and the handler
  // sees each key once though it travels up through the form.
  QTest::keyClick(f.Edit, Qt::Key_U, Qt::ControlModifier);
  EXPECT_EQ(eater.Eaten, 0);
  QTest::keyClick(f.Edit, Qt::Key_Left, Qt::AltModifier);
  EXPECT_EQ(eater.Eaten, 1);
  const std::vector<std::pair<int32_t, int32_t>> want = {{'U', kMaskCtrl}, {0x25, kMaskAlt}};
  EXPECT_EQ(f.Seen, want);
  // A check box moves the focus on with an arrow key of its own.
  f.Box->setFocus();
  // Emptied so that the comparison below covers the next key alone.
  f.Seen.clear();
  QTest::keyClick(f.Box, Qt::Key_Left, Qt::AltModifier);
  EXPECT_EQ(f.Seen, (std::vector<std::pair<int32_t, int32_t>>{{0x25, kMaskAlt}}));
  // A control made after the handler came is covered as well.
  auto* later = new QLineEdit(&f.Form);
  TKeyEater laterEater;
  later->installEventFilter(&laterEater);
  f.Seen.clear();
  QTest::keyClick(later, Qt::Key_U, Qt::ControlModifier);
  EXPECT_EQ(laterEater.Eaten, 0);
  EXPECT_EQ(f.Seen.size(), 1u);
}

TEST_F(FormHelpers, ShortCutsComeBeforeTheFormsMenuShortcuts) {
  TShortCutForm f;
  int taken = 0, left = 0;
  auto* takenAction = new QAction(&f.Form);
  takenAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_U));
  QObject::connect(takenAction, &QAction::triggered, [&] { ++taken; });
  auto* leftAction = new QAction(&f.Form);
  leftAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_J));
  QObject::connect(leftAction, &QAction::triggered, [&] { ++left; });
  f.Form.addAction(takenAction);
  f.Form.addAction(leftAction);
  f.Edit->setFocus();
  // Qt announces a key with a ShortcutOverride event, then tries the actions' shortcuts, and
  // delivers a key press only if none matched. The handler has to take Ctrl+U at the announcement
  // to keep the action from firing, while Ctrl+J, which it leaves, triggers its action once.
  QTest::keyClick(f.Edit, Qt::Key_U, Qt::ControlModifier);
  QTest::keyClick(f.Edit, Qt::Key_J, Qt::ControlModifier);
  EXPECT_EQ(taken, 0);
  EXPECT_EQ(left, 1);
  // Each seen once: the announcement and the press count as one key.
  EXPECT_EQ(f.Seen, (std::vector<std::pair<int32_t, int32_t>>{{'U', kMaskCtrl}, {'J', kMaskCtrl}}));
}

TEST_F(FormHelpers, AMouseButtonHeldAtTheKeyIsInTheMask) {
  QWidget form;
  form.resize(200, 100);
  form.move(300, 300);
  // Called before the edit exists, so it must also cover controls added to the form later.
  MoveFormByAltArrowsFromAnyControl(&form);
  auto* edit = new QLineEdit(&form);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  const QPoint before = form.pos();
  // Sent to the native window rather than the widget, so that the press goes through Qt's input
  // handling and shows in QGuiApplication::mouseButtons(). The next line makes sure it did, since
  // otherwise the test would prove nothing about the mask.
  QTest::mousePress(form.windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(150, 80));
  ASSERT_EQ(QGuiApplication::mouseButtons(), Qt::LeftButton);
  QTest::keyClick(edit, Qt::Key_Left, Qt::AltModifier);
  EXPECT_EQ(form.pos(), before);
  QTest::mouseRelease(form.windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(150, 80));
  // The same key with the button released moves the form, which shows that the held button was the
  // reason it stayed put.
  QTest::keyClick(edit, Qt::Key_Left, Qt::AltModifier);
  EXPECT_EQ(form.pos(), before - QPoint(10, 0));
}

TEST_F(FormHelpers, HelpKeyOfATopicIsTakenWhileHelpIsAvailable) {
  QWidget form;
  // No such file exists. The key is still taken once help is available, so the availability flag
  // decides and not whether the topic can be opened.
  HelpTopicFile.SetUnicode(QStringLiteral("/nonexistent/help.topics"));
  bool handled = false;
  EXPECT_FALSE(FormKeyHelpAndMove(&form, "m_Test", 0x70, handled, 0));
  EXPECT_FALSE(handled);
  HelpTopicAvailable = 1;
  EXPECT_TRUE(FormKeyHelpAndMove(&form, "m_Test", 0x70, handled, 0));
  EXPECT_TRUE(handled);
  // TearDown resets only HelpTopicAvailable, so the topic file name is cleared here.
  HelpTopicFile.SetUnicode(QString());
}

// Creates the folder part of the path, up to the last slash, before writing. A failed ASSERT
// leaves only this helper; the calling test goes on.
void WriteHelpFile(const QString& path, const QByteArray& text) {
  QDir().mkpath(path.left(path.lastIndexOf(QLatin1Char('/'))));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(text);
}

TEST_F(FormHelpers, HelpOpensTheTopicInTheLanguageFolders) {
  QTemporaryDir dir;
  const QString doc = dir.path() + QStringLiteral("/Doc/English/");
  const QString samples = dir.path() + QStringLiteral("/Samples/English/");
  // A topic file maps topic names to pages under [Topics]. Both folders get a file of the same
  // name with different topics, so the page that opens shows which folder was searched.
  WriteHelpFile(doc + QStringLiteral("topics.ui"), "[Topics]\r\nm_Test=test.html\r\n");
  WriteHelpFile(doc + QStringLiteral("test.html"), "<p>");
  WriteHelpFile(samples + QStringLiteral("topics.ui"), "[Topics]\r\nm_Example=ex.html\r\n");
  WriteHelpFile(samples + QStringLiteral("ex.html"), "<p>");
  // The program folders are globals; their values are kept to be put back at the end.
  const QString savedDoc = ProgramFolders.DocLanguage.GetUnicode();
  const QString savedSamples = ProgramFolders.SamplesLanguage.GetUnicode();
  ProgramFolders.DocLanguage.SetUnicode(doc);
  ProgramFolders.SamplesLanguage.SetUnicode(samples);
  TFakeDocumentOpener opener;
  // The fake records what it is asked to open, so the test can inspect the requests.
  const TInstallScope documentOpenerInstalled(InstallDocumentOpener, &opener);
  // A bare file name, looked up in the documentation folder for the form's key and in the samples
  // folder for the example topic.
  HelpTopicFile.SetUnicode(QStringLiteral("topics.ui"));
  HelpTopicAvailable = 1;

  QWidget form;
  bool handled = false;
  EXPECT_TRUE(FormKeyHelpAndMove(&form, "m_Test", 0x70, handled, 0));
  EXPECT_EQ(OpenExampleHelpTopic(QStringLiteral("topics.ui"), "m_Example", 0), 0);
  // Fatal on purpose: the lines below index both entries, in the order of the two calls above.
  ASSERT_EQ(opener.Opened.size(), 2);
  EXPECT_TRUE(opener.Opened[0].contains(doc + QStringLiteral("test.html")))
      << opener.Opened[0].toStdString();
  EXPECT_TRUE(opener.Opened[1].contains(samples + QStringLiteral("ex.html")));

  InstallDocumentOpener(nullptr);
  HelpTopicFile.SetUnicode(QString());
  ProgramFolders.DocLanguage.SetUnicode(savedDoc);
  ProgramFolders.SamplesLanguage.SetUnicode(savedSamples);
}

TEST_F(FormHelpers, FocusLeavesTheHelpButton) {
  QWidget form;
  QPushButton help(&form), cancel(&form);
  form.show();
  QApplication::setActiveWindow(&form);
  help.setFocus();
  // The focus moves on only because the first button holds it; the next block shows the opposite
  // case.
  FocusButtonFallback(&help, &cancel);
  EXPECT_TRUE(cancel.hasFocus());

  // A control that does not hold the focus leaves it where it is.
  QPushButton other(&form);
  // A child added to a form that is already visible stays hidden until shown, and a hidden control
  // cannot hold the focus.
  other.show();
  other.setFocus();
  FocusButtonFallback(&help, &cancel);
  EXPECT_TRUE(other.hasFocus());

  // An object that is no widget always passes it on.
  QObject plain;
  FocusButtonFallback(&plain, &cancel);
  EXPECT_TRUE(cancel.hasFocus());

  cancel.setEnabled(false);
  other.setFocus();
  // A disabled control cannot take the focus, so the attempt leaves it with the control that has
  // it.
  TrySetFocus(&cancel);
  EXPECT_TRUE(other.hasFocus());
}

// Builds a list with every item unchecked. The items belong to the list and the list to `parent`,
// so the caller deletes nothing.
QListWidget* MakeCheckList(QWidget* parent, std::initializer_list<const char*> names) {
  auto* list = new QListWidget(parent);
  for (const char* name : names) {
    auto* item = new QListWidgetItem(QString::fromUtf8(name), list);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // Needed besides the flag: Qt draws a check box only for an item that has a check state.
    item->setCheckState(Qt::Unchecked);
  }
  return list;
}

TEST_F(FormHelpers, CheckListAsText) {
  QWidget form;
  QListWidget* list = MakeCheckList(&form, {"Alpha", "Beta gamma", "Дельта", "Eps"});
  list->item(0)->setCheckState(Qt::Checked);
  list->item(1)->setCheckState(Qt::Checked);
  list->item(2)->setCheckState(Qt::Checked);
  // With true the checked names form one comma-separated line in which a name containing a space
  // is quoted. With false each name stands on its own line, ended by "\r\n", the last one
  // included. Eps is unchecked and appears in neither.
  EXPECT_EQ(CheckListToText(list, true), "Alpha,\"Beta gamma\",Дельта");
  EXPECT_EQ(CheckListToText(list, false), "Alpha\r\nBeta gamma\r\nДельта\r\n");

  // Named twice: checked once; not named: unchecked; unknown: ignored.
  TextToCheckList(list, "eps,\"beta gamma\",Eps,Nothing", true);
  // "eps" matched Eps, so case does not count. The output follows the order of the list, not that
  // of the text, and Alpha lost its earlier check.
  EXPECT_EQ(CheckListToText(list, true), "\"Beta gamma\",Eps");
  TextToCheckList(list, "Дельта\r\nAlpha\r\n", false);
  EXPECT_EQ(CheckListToText(list, false), "Alpha\r\nДельта\r\n");
}

TEST_F(FormHelpers, ClickRightOfTheCheckBoxToggles) {
  QWidget form;
  QListWidget* list = MakeCheckList(&form, {"Alpha", "Beta"});
  list->resize(300, 200);
  form.show();
  const QRect rect = list->visualItemRect(list->item(1));
  // The x positions below are derived from the row height, which must be real for them to mean
  // anything.
  ASSERT_GT(rect.height(), 0);
  const int y = rect.center().y(), h = rect.height();

  // The limit depends on the row height: a click counts only from h + 3 on. With a row 20 pixels
  // high, x = 22 changes nothing and x = 23 toggles. Anything further left is reported as not
  // handled.
  EXPECT_FALSE(ToggleCheckListItemAt(list, Qt::LeftButton, 0, h + 2, y));
  EXPECT_EQ(list->item(1)->checkState(), Qt::Unchecked);
  EXPECT_TRUE(ToggleCheckListItemAt(list, Qt::LeftButton, 0, h + 3, y));
  EXPECT_EQ(list->item(1)->checkState(), Qt::Checked);
  EXPECT_TRUE(ToggleCheckListItemAt(list, Qt::LeftButton, 0, h + 3, y));
  EXPECT_EQ(list->item(1)->checkState(), Qt::Unchecked);

  // Three refusals at an x that would otherwise toggle: another mouse button, a widget that is no
  // list, and a y with no item under it.
  EXPECT_FALSE(ToggleCheckListItemAt(list, Qt::RightButton, 0, h + 3, y));
  EXPECT_FALSE(ToggleCheckListItemAt(&form, Qt::LeftButton, 0, h + 3, y));
  EXPECT_FALSE(ToggleCheckListItemAt(list, Qt::LeftButton, 0, h + 3, 190));  // below the items
  EXPECT_EQ(list->item(0)->checkState(), Qt::Unchecked);
}

}  // namespace

namespace {

// The frame of a dialog of 300 x 200 shown with the placing hook, its owner
// shown at `owner` (or none); `prepare` runs on it before it is shown.
// (Positions are the frames' as the window system gives them.)
QRect PlacedDialog(const QRect& owner, const std::function<void(QDialog&)>& prepare) {
  // Must be declared before the dialog, which may be its child: the dialog is then destroyed first
  // and detaches itself, where the reverse order would have the owner delete an object on the
  // stack.
  QWidget ownerWindow;
  if (!owner.isEmpty()) {
    ownerWindow.setGeometry(owner);
    ownerWindow.show();
  }
  QDialog dialog(owner.isEmpty() ? nullptr : &ownerWindow);
  dialog.resize(300, 200);
  // Runs before the placing hook is installed, so a move or a centring request made here is
  // already in effect when the dialog is first shown.
  if (prepare) prepare(dialog);
  PlaceOnScreenWhenShown(&dialog);
  dialog.show();
  // Read while the dialog is still visible, since its frame is what the cases compare.
  const QRect placed = dialog.frameGeometry();
  dialog.hide();
  return placed;
}

}  // namespace

TEST_F(FormHelpers, ADialogStandsCentredOverTheWindowItComesFrom) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  ASSERT_NE(screen, nullptr);
  const QRect area = screen->availableGeometry();
  // The largest owner reaches 100 + 500 = 600 across and 80 + 400 = 480 down, so a screen of this
  // size holds it with room to spare.
  ASSERT_GE(area.width(), 700);
  ASSERT_GE(area.height(), 500);
  struct Case {
    const char* name;
    QRect owner;
    std::function<void(QDialog&)> prepare;
    QPoint centre;  // of the dialog placed; a null point: see `corner`
    QPoint corner;
  };
  // With the available area at (0, 0), the first owner's centre is (350, 280). The second owner is
  // smaller than the dialog: centring would put the corner at (-50, -50), so the dialog is pushed
  // back to (0, 0). In the last case an area of 1000 x 800 gives a corner of (350, 300) and a
  // centre of (500, 400), whatever the owner's position.
  const Case cases[] = {
      {"over its owner", QRect(area.left() + 100, area.top() + 80, 500, 400), nullptr,
       QPoint(area.left() + 100 + 250, area.top() + 80 + 200), QPoint()},
      {"an owner at the screen's corner: as near as the screen lets it",
       QRect(area.left(), area.top(), 200, 100), nullptr, QPoint(),
       QPoint(area.left(), area.top())},
      {"placed by itself before it was shown: kept",
       QRect(area.left() + 100, area.top() + 80, 500, 400),
       [&area](QDialog& d) { d.move(area.left() + 30, area.top() + 40); }, QPoint(),
       QPoint(area.left() + 30, area.top() + 40)},
      {"asked to stand in the screen's middle",
       QRect(area.left(), area.top(), 200, 100), [](QDialog& d) { CentreOnScreenWhenShown(&d); },
       QPoint(area.left() + (area.width() - 300) / 2 + 150,
              area.top() + (area.height() - 200) / 2 + 100),
       QPoint()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QRect placed = PlacedDialog(c.owner, c.prepare);
    if (!c.centre.isNull()) {
      // One pixel of tolerance, because QRect::center() rounds: a rectangle 300 wide starting at
      // 200 ends at 499 and reports 349, not 350.
      EXPECT_LE(std::abs(placed.center().x() - c.centre.x()), 1) << placed.x();
      EXPECT_LE(std::abs(placed.center().y() - c.centre.y()), 1) << placed.y();
    } else {
      EXPECT_EQ(placed.topLeft(), c.corner);
    }
    // Holds for each case: the whole frame lies within the available area, not just its corner.
    EXPECT_TRUE(area.contains(placed));
  }
}

TEST_F(FormHelpers, ADialogShownAgainStaysWhereItWas) {
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  QWidget owner;
  owner.setGeometry(area.left() + 100, area.top() + 80, 500, 400);
  owner.show();
  QDialog dialog(&owner);
  dialog.resize(300, 200);
  // Installed once, yet it sees both shows. Only the first may place the dialog, centred over the
  // owner; the second must respect the position set in between.
  PlaceOnScreenWhenShown(&dialog);
  dialog.show();
  dialog.hide();
  // Moved (as the user drags it), then shown again.
  dialog.move(area.left() + 20, area.top() + 10);
  dialog.show();
  // Centring again would have put the corner near (200, 180) from the area's origin, far enough
  // from (20, 10) to be noticed.
  EXPECT_EQ(dialog.frameGeometry().topLeft(), QPoint(area.left() + 20, area.top() + 10));
  dialog.hide();
}
