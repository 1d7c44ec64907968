// The program's printer: the main window's printer setup dialog works on
// it, the print settings dialog's printer button runs that dialog, and the
// scheme editor's preview plans for it and prints on it (a PDF printer
// here, so no printer need be installed).

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include "../editor/editor_test_scheme.h"
#include "editor/ui/print_preview_form.h"
#include "editor/ui/print_setup_forms.h"
#include "editor/ui/scheme_window_hosts.h"
#include "editor/ui/sys_win_form.h"
#include "foundation/ui/program_printer.h"
#include "scheme/macro_block.h"
#include "scheme/subsystem_window_hooks.h"
#include "shell/ui/main_form.h"

namespace {

// Both events go through sendEvent, so the widget's handlers have run by the time this returns. If
// the click opens a modal dialog, the call comes back after that dialog has ended, and a test can
// check the result on its next line.
void PrinterTestClick(QWidget* w) {
  const QPointF at = QRectF(w->rect()).center();
  QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
  // A release names the left button as the one that changed and lists no button as still held,
  // which is how Qt describes letting go. A Qt button emits its click on this event, not on the
  // press.
  QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w, &release);
}

void PrinterTestKey(QWidget* w, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
  QApplication::sendEvent(w, &release);
}

// Answers the next print dialog once it is shown: its OK (print) button
// or Escape. Keeps the printer it worked on.
class TPrintDialogAnswer {
 public:
  // The answer must be constructed before the action that opens the dialog. A modal dialog blocks
  // the test in its own event loop, and this timer fires inside that loop, looking every 10 ms
  // until the active modal widget is a print dialog.
  explicit TPrintDialogAnswer(bool accept) {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this, accept] {
      auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      // The timer stops before the dialog is answered, so one object answers one dialog even if
      // the answer makes more events run.
      timer_.stop();
      // The printer and the name are noted while the dialog still exists, since the answer below
      // closes it. If no dialog ever came, Shown stays null and a comparison with the program's
      // printer fails.
      Shown = dialog->printer();
      Name = dialog->objectName();
      auto* box = dialog->findChild<QDialogButtonBox*>();
      QPushButton* ok = box ? box->button(QDialogButtonBox::Ok) : nullptr;
      if (!accept)
        PrinterTestKey(dialog, Qt::Key_Escape);
      else if (ok)
        PrinterTestClick(ok);
      else
        PrinterTestKey(dialog, Qt::Key_Return);
    });
    timer_.start();
  }
  QPrinter* Shown = nullptr;
  QString Name;

 private:
  // Destroying the answer destroys the timer and with it the connection, so the lambda's captured
  // this is not used after the object has gone.
  QTimer timer_;
};

// The window is a member, so it is built before SetUp asks for the program's printer. The printer
// is borrowed, and the tests must not delete it.
class MainFormPrinter : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    printer_ = ProgramPrinter();
    // A fatal failure here keeps the test body from running, so the tests may use printer_ without
    // checking it for null.
    ASSERT_NE(printer_, nullptr);
    // A PDF file as the printer (the output file selects the PDF format).
    printer_->setOutputFileName(dir_.filePath(QStringLiteral("scheme.pdf")));
  }

  TMainForm form_;
  QTemporaryDir dir_;
  QPrinter* printer_ = nullptr;
};

TEST_F(MainFormPrinter, OneProgramPrinterLivesWithTheMainWindow) {
  EXPECT_EQ(printer_, form_.SchemePrinter());
  EXPECT_EQ(ProgramPrinter(), printer_);
  // A preview plans for that printer, so a choice made there holds.
  printer_->setPageOrientation(QPageLayout::Landscape);
  // The orientation is set before the preview is made and is read back through the preview's own
  // Printer, which shows that both names lead to one object with one page layout.
  TPrintPreviewForm preview(nullptr);
  EXPECT_EQ(&preview.Printer, printer_);
  EXPECT_EQ(preview.OwnPrinter, nullptr);
  EXPECT_EQ(preview.Printer.pageLayout().orientation(), QPageLayout::Landscape);
}

// This is a plain test because the fixture would keep a main window alive. The form is made and
// destroyed first, so the null printer below also shows that the window took its printer along
// when it went.
TEST(MainFormPrinterGone, WithoutAMainWindowEachPreviewHasItsOwnPrinter) {
  { TMainForm form; }
  EXPECT_EQ(ProgramPrinter(), nullptr);
  TPrintPreviewForm preview(nullptr);
  ASSERT_NE(preview.OwnPrinter, nullptr);
  EXPECT_EQ(&preview.Printer, preview.OwnPrinter.get());
}

TEST_F(MainFormPrinter, TheSetupDialogWorksOnTheProgramPrinterAndAnswersOkOrCancel) {
  {
    // The refused round has a scope of its own, so its timer has gone before the accepted round
    // makes another answer.
    TPrintDialogAnswer answer(false);
    EXPECT_FALSE(form_.RunPrinterSetupDialog());
    EXPECT_EQ(answer.Shown, printer_);
    EXPECT_EQ(answer.Name, QStringLiteral("PrinterSetupDialog1"));
  }
  TPrintDialogAnswer answer(true);
  EXPECT_TRUE(form_.RunPrinterSetupDialog());
  EXPECT_EQ(answer.Shown, printer_);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(MainFormPrinter, ThePrintSettingsPrinterButtonRunsTheSetupAndShowsThePrinterAfterOk) {
  TPrintSetupForm settings(nullptr, nullptr, printer_);
  settings.show();
  QApplication::processEvents();
  for (const bool accept : {false, true}) {
    // The label gets a marker text in each round. Escape must leave "stale" standing, while OK
    // must replace it.
    settings.Label1->setText(QStringLiteral("stale"));
    TPrintDialogAnswer answer(accept);
    PrinterTestClick(settings.B_PrinterSetup);
    EXPECT_EQ(answer.Shown, printer_) << accept;
    // The printer shown is read again only after OK.
    EXPECT_EQ(settings.Label1->text() == QStringLiteral("stale"), !accept);
  }
}

TEST_F(MainFormPrinter, TheSchemePrintoutGoesToTheProgramPrinter) {
  InstallSchemeWindowHosts();
  auto* root = new TMacroBlock(nullptr, "", false);
  SetEditorTestWorkspace(root, 600, 400);
  AddEditorTestBlock(root, "A", 200, 150);
  root->ShowWindow();
  ASSERT_NE(root->Window, nullptr);
  const QString pdf = dir_.filePath(QStringLiteral("scheme.pdf"));
  {
    TPrintPreviewForm preview(nullptr);
    // The system to print is named before the preview is shown, and once the events have run the
    // preview must have taken it over as System().
    preview.AskedSystem = root;
    preview.show();
    QApplication::processEvents();
    ASSERT_EQ(preview.System(), root);
    // The PDF must not exist yet, as the file read at the end has to come from this click.
    ASSERT_FALSE(QFile::exists(pdf));
    TPrintDialogAnswer answer(true);
    PrinterTestClick(preview.TB_Print);
    EXPECT_EQ(answer.Shown, printer_);
  }
  // The window is deleted before the block it shows, and the window hooks are taken out after
  // both, so they are still in place while the scheme is torn down.
  delete root->Window;
  delete root;
  InstallSubsystemWindowHooks(nullptr);
  QFile file(pdf);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  EXPECT_TRUE(bytes.startsWith("%PDF"));
  EXPECT_TRUE(bytes.contains("/Type /Page"));
}

}  // namespace
