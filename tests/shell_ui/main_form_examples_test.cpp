// The main window's example commands over a small examples folder of two
// topic files: the load command offered only with examples, choosing and
// opening an example (an empty copy then ends), the editing chooser, and
// the related examples that models ask the main window for.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

#include "foundation/document_opening.h"
#include "foundation/program_folders.h"
#include "foundation/shell_services.h"
#include "interface_texts/message_boxes.h"
#include "library/ui/load_example_form.h"
#include "library/ui/see_also_examples_form.h"
#include "service_api/zpx_model_api.h"
#include "shell/program_globals.h"
#include "shell/program_options.h"
#include "shell/ui/main_form.h"
#include "menu_click.h"
#include "tests/common/fake_document_opener.h"
#include "tests/common/main_form_peer.h"

namespace {

// Put in place of the window's TerminateProgram, the function below counts requests to end the
// program, so the test process lives on and can compare the number.
int gExampleTerminations = 0;
void CountExampleTermination() { ++gExampleTerminations; }

// The point is in the widget's own coordinates and the global position is derived from it. With
// `twice` the widget gets press, release, double-click press, release, which is the order Qt
// delivers for a real double click; two plain presses would not count as one.
void ExamplesClick(QWidget* widget, const QPoint& at, bool twice = false) {
  const QPointF p(at);
  for (int i = 0; i < (twice ? 2 : 1); ++i) {
    QMouseEvent press(i == 1 ? QEvent::MouseButtonDblClick : QEvent::MouseButtonPress, p,
                      widget->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    // The left button is named as the cause of the event but no longer as held down, hence
    // NoButton for the state.
    QMouseEvent release(QEvent::MouseButtonRelease, p, widget->mapToGlobal(p), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
  }
}

// The text must match exactly one row. The assertion ends only this helper and the caller carries
// on, so a missing row is reported here although the test body continues.
void ExamplesClickRow(QListWidget* list, const QString& text, bool twice = false) {
  const QList<QListWidgetItem*> items = list->findItems(text, Qt::MatchExactly);
  ASSERT_EQ(items.size(), 1) << text.toStdString();
  // Item rectangles are in the viewport's coordinates, so the click goes to the viewport and not
  // to the list itself.
  ExamplesClick(list->viewport(), list->visualItemRect(items.first()).center(), twice);
}

// While it lives, the first modal dialog of type T is handed to `act`.
template <typename T>
class TWhenExamplesModal {
 public:
  // Has to be created before the call that opens the dialog, since that call returns only when the
  // dialog has closed. The timer looks for the dialog every 10 ms from within the dialog's event
  // loop and ignores modal windows of other types.
  explicit TWhenExamplesModal(std::function<void(T*)> act) : act_(std::move(act)) {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      if (auto* dialog = dynamic_cast<T*>(QApplication::activeModalWidget())) {
        // Stopped before the action runs, because the action may keep the event loop turning and a
        // further tick would hand over the same dialog again.
        timer_.stop();
        Seen = true;
        act_(dialog);
      }
    });
    timer_.start();
  }
  // Tells the test that the dialog really came up. Without it, checks placed inside the action
  // could be skipped unnoticed.
  bool Seen = false;

 private:
  // Declared before the timer and therefore destroyed after it, so no tick can find the action
  // already gone.
  std::function<void(T*)> act_;
  QTimer timer_;
};

// Each test builds its main window after SetUp, so the window finds the temporary examples folder
// already in place. The program-wide values changed here or in the tests are saved first and put
// back in TearDown.
class MainFormExamplesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    savedSamples_ = ProgramFolders.SamplesLanguage;
    savedOptions_ = ProgramOptions;
    // The closing slash is needed because file names are simply appended to this text, as in
    // examples_ + "gain.zpx".
    examples_ = dir_.path() + QStringLiteral("/Samples/");
    ProgramFolders.SamplesLanguage.SetUnicode(examples_);
    QDir().mkpath(examples_ + QStringLiteral("more"));
    gExampleTerminations = 0;
    savedNoBoxes_ = NoMessageBoxes;
    NoMessageBoxes = 1;
  }
  void TearDown() override {
    // Quitting an empty copy marks the program as closing.
    ProgramClosing = false;
    // The opener is a member of the fixture, so its address is withdrawn before the fixture is
    // destroyed.
    InstallDocumentOpener(nullptr);
    NoMessageBoxes = savedNoBoxes_;
    ProgramOptions = savedOptions_;
    ProgramFolders.SamplesLanguage = savedSamples_;
  }
  // Subfolders are not created here: "more/" works because SetUp made it. The file is closed when
  // the function returns, so a window started afterwards reads the complete content.
  void Write(const QString& relative, const QByteArray& bytes) {
    QFile file(examples_ + relative);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  // Gain's related example is written as topic file, bar, example: "more/timers|Clock" leads to
  // Clock in more/timers.ui. Scheme names count from the folder of their topic file, so clock.zpx
  // there means more/clock.zpx.
  void WriteExamples() {
    Write("basic.ui",
          "[Topics]\nGain=gain.zpx\nGain.Title=Gain\nGain.SeeAlso=more/timers|Clock\n");
    Write("more/timers.ui", "[Topics]\nClock=clock.zpx\nClock.Title=Clock\n");
    Write("gain.zpx", "scheme");
    Write("more/clock.zpx", "scheme");
  }
  // The main window installs its own opener: the spy goes in after it.
  void SpyOnOpening() { InstallDocumentOpener(&opener_); }
  // Chooses the example with the title in the chooser and loads it.
  static void LoadFromChooser(TLoadExampleForm* chooser, const QString& title) {
    ExamplesClickRow(chooser->ListBox1, title);
    chooser->B_Load->click();
  }

  QTemporaryDir dir_;
  QString examples_;
  TDualString savedSamples_;
  TProgramOptions savedOptions_ = ProgramOptions;
  uint8_t savedNoBoxes_ = 0;
  TFakeDocumentOpener opener_;
};

TEST_F(MainFormExamplesTest, TheLoadCommandIsOfferedOnlyWithExamples) {
  {
    // The entry names a scheme but has no Title line, so a topic file alone is not enough for the
    // command to appear.
    Write("empty.ui", "[Topics]\nNoTitle=x.zpx\n");
    TMainForm form;
    EXPECT_FALSE(form.Item("M_LoadExample")->isVisible());
  }
  WriteExamples();
  TMainForm form;
  EXPECT_TRUE(form.Item("M_LoadExample")->isVisible());
}

// The two passes differ only in whether the window holds a scheme. Each must start one program
// with the chosen file; the window without a scheme then asks to end once, the other not at all.
TEST_F(MainFormExamplesTest, ALoadedExampleRunsInANewCopyAndAnEmptyCopyEnds) {
  WriteExamples();
  for (const bool withScheme : {false, true}) {
    opener_.Started.clear();
    gExampleTerminations = 0;
    TMainForm form;
    MainFormState(form).TerminateProgram = &CountExampleTermination;
    SpyOnOpening();
    if (withScheme) form.FileCommands().NewScheme(false, 0);
    // In place before the menu click, because the click returns only after the chooser has closed.
    TWhenExamplesModal<TLoadExampleForm> whenChooser(
        [](TLoadExampleForm* chooser) { LoadFromChooser(chooser, QStringLiteral("Clock")); });
    ClickMenuItem(form.Menu("M_HelpSubMenu"), form.Item("M_LoadExample"));
    ASSERT_TRUE(whenChooser.Seen) << withScheme;
    // Fatal on purpose: the lines below read element 0.
    ASSERT_EQ(opener_.Started.size(), 1) << withScheme;
    EXPECT_TRUE(opener_.Started[0].contains(examples_ + "more/clock.zpx"))
        << opener_.Started[0].toStdString();
    // The spaces on both sides show that the flag stands as an argument of its own and is not part
    // of a path.
    EXPECT_TRUE(opener_.Started[0].contains(QStringLiteral(" /run ")));
    EXPECT_EQ(gExampleTerminations, withScheme ? 0 : 1);
  }

  // Cancelling opens nothing and ends nothing.
  opener_.Started.clear();
  gExampleTerminations = 0;
  // This window has no scheme, the case in which loading would have ended the copy, so a count of
  // 0 really comes from cancelling.
  TMainForm form;
  MainFormState(form).TerminateProgram = &CountExampleTermination;
  SpyOnOpening();
  TWhenExamplesModal<TLoadExampleForm> whenChooser(
      [](TLoadExampleForm* chooser) { chooser->Button2->click(); });
  ClickMenuItem(form.Menu("M_HelpSubMenu"), form.Item("M_LoadExample"));
  EXPECT_TRUE(whenChooser.Seen);
  EXPECT_TRUE(opener_.Started.isEmpty());
  EXPECT_EQ(gExampleTerminations, 0);
}

TEST_F(MainFormExamplesTest, TheEditingCommandShowsTheChooserInEditMode) {
  WriteExamples();
  ProgramOptions.ExamplesListEdit = true;
  TMainForm form;
  form.UpdateControls();
  ASSERT_TRUE(form.Item("M_ExamplesListEdit")->isVisible());
  QString title;
  bool editButtons = false;
  // Title and button state are copied while the dialog is open and compared after it has closed.
  TWhenExamplesModal<TLoadExampleForm> whenChooser([&](TLoadExampleForm* chooser) {
    title = chooser->windowTitle();
    editButtons = chooser->B_AddExample->isVisible();
    chooser->Button2->click();
  });
  ClickMenuItem(form.Menu("M_Service"), form.Item("M_ExamplesListEdit"));
  EXPECT_EQ(title, QStringLiteral("Редактирование списка примеров"));
  EXPECT_TRUE(editButtons);
}

TEST_F(MainFormExamplesTest, ModelsOpenRelatedExamplesThroughTheMainWindow) {
  WriteExamples();
  TMainForm form;
  SpyOnOpening();
  QStringList offered;
  TWhenExamplesModal<TSeeAlsoExamplesForm> whenRelated([&offered](TSeeAlsoExamplesForm* dialog) {
    for (int i = 0; i < dialog->ListBox1->count(); ++i) offered << dialog->ListBox1->item(i)->text();
    // No button is pressed afterwards: the double click alone has to choose the example and close
    // the dialog, or the call below would not return.
    ExamplesClickRow(dialog->ListBox1, QStringLiteral("Clock"), true);
  });
  // The topic file is named without its extension and relative to the examples folder. The result
  // is 1 when related examples were shown and 0 when there are none, as the last check has it.
  EXPECT_EQ(zpxShowSeeAlsoExamplesA("basic", "Gain", 0), 1);
  EXPECT_EQ(offered, QStringList{"Clock"});
  ASSERT_EQ(opener_.Started.size(), 1);
  // Without the run flag the example only opens.
  EXPECT_FALSE(opener_.Started[0].split(u' ').contains(QStringLiteral("/run"))) << opener_.Started[0].toStdString();
  // An example without related ones shows nothing.
  EXPECT_EQ(zpxShowSeeAlsoExamplesA("more/timers", "Clock", 1), 0);
}

}  // namespace
