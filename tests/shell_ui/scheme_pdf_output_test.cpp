// Printing without a printer: the print command prints to Qt's PDF output,
// named after the scheme file, and the printed page, rendered back with
// pdftoppm, shows the block names at the size they have next to the blocks
// on screen.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <vector>

#include "../editor/editor_test_scheme.h"
#include "editor/ui/print_preview_form.h"
#include "editor/ui/scheme_window_hosts.h"
#include "editor/ui/sys_win_form.h"
#include "foundation/shell_services.h"
#include "foundation/ui/printer_query.h"
#include "foundation/ui/program_printer.h"
#include "scheme/macro_block.h"
#include "scheme/subsystem_window_hooks.h"
#include "shell/ui/main_form.h"

namespace {

// Accepts the next print dialog once it is shown.
class TPdfPrintDialogAccept {
 public:
  // The object is made before the click that opens the dialog, so it looks for it every 10 ms
  // instead of once; a single early look could find nothing and leave the dialog waiting for ever.
  TPdfPrintDialogAccept() {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      // Stopped before the dialog is accepted, so that a nested event loop during printing cannot
      // run the handler a second time.
      timer_.stop();
      Shown = true;
      auto* box = dialog->findChild<QDialogButtonBox*>();
      if (QPushButton* ok = box ? box->button(QDialogButtonBox::Ok) : nullptr) {
        ok->click();
      } else {
        // Without a button box or an OK button, Return is sent to the dialog, which QDialog turns
        // into a click on its default button.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(dialog, &press);
      }
    });
    timer_.start();
  }
  bool Shown = false;

 private:
  // Destroyed with this object, which also ends the connection, so the handler never runs with a
  // dangling this.
  QTimer timer_;
};

// Runs of rows holding dark pixels, top to bottom: [first, last] each.
std::vector<std::pair<int, int>> PdfDarkRowRuns(const QImage& image) {
  std::vector<std::pair<int, int>> runs;
  const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
  int start = -1;
  // Goes one row past the image; that extra row counts as light and closes a run touching the
  // bottom edge. With 5 rows and rows 3 and 4 dark, the run [3, 4] is added at y = 5.
  for (int y = 0; y <= gray.height(); ++y) {
    bool dark = false;
    if (y < gray.height()) {
      const uchar* line = gray.constScanLine(y);
      // Gray values of 200 and above count as background, so faint smoothing at the edges does not
      // join or widen runs. The scan of a row stops at its first dark pixel.
      for (int x = 0; x < gray.width() && !dark; ++x) dark = line[x] < 200;
    }
    if (dark && start < 0) start = y;
    if (!dark && start >= 0) {
      runs.emplace_back(start, y - 1);
      start = -1;
    }
  }
  return runs;
}

// Height of the name under the block divided by the block's height: the
// tallest run is the block, the next run below it the name.
double PdfNameToBlockHeight(const QImage& image) {
  const auto runs = PdfDarkRowRuns(image);
  // The size of the list means that no block was found. A run of one row has a difference of 0 and
  // is never taken, and of equally tall runs the upper one stays.
  size_t block = runs.size();
  int tallest = 0;
  for (size_t i = 0; i < runs.size(); ++i)
    if (runs[i].second - runs[i].first > tallest) {
      tallest = runs[i].second - runs[i].first;
      block = i;
    }
  // Zero stands for no block or nothing below it; the first test also covers an empty list.
  if (block + 1 >= runs.size() || tallest <= 0) return 0.0;
  // Both heights count their end rows: a block in rows 60 to 99 and a name in rows 104 to 113 give
  // 10 / 40 = 0.25. Being a ratio, it can be compared between images of different resolution.
  return double(runs[block + 1].second - runs[block + 1].first + 1) / (tallest + 1);
}

class SchemePdfOutput : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    savedPath_ = SchemeFilePath;
    // The expected PDF takes its folder and base name from this path: plant.zpx gives plant.pdf
    // beside it.
    SchemeFilePath.FileName.SetUnicode(dir_.filePath(QStringLiteral("plant.zpx")));
    SchemeFilePath.Folder.SetUnicode(dir_.path() + u'/');
    InstallSchemeWindowHosts();
    root_ = new TMacroBlock(nullptr, "", false);
    SetEditorTestWorkspace(root_, 300, 200);
    // The measurement needs the names drawn; without a run below the block the ratio would be 0.
    root_->EditorFlags |= efBlockNames;
    AddEditorTestBlock(root_, "Gain", 120, 60);
    root_->ShowWindow();
  }
  void TearDown() override {
    // The window is reached through the root, so it is deleted first. The root may still be null
    // here, because TearDown also runs when SetUp stops at its first check.
    if (root_) delete root_->Window;
    delete root_;
    InstallSubsystemWindowHooks(nullptr);
    SchemeFilePath = savedPath_;
  }

  TMainForm form_;
  QTemporaryDir dir_;
  TSchemeFilePath savedPath_;
  TMacroBlock* root_ = nullptr;
};

TEST_F(SchemePdfOutput, WithoutAPrinterThePrintoutIsAPdfNamedAfterTheSchemeWithNamesInProportion) {
  // With a printer present the preview need not choose PDF output, so there would be no file to
  // measure.
  if (AnyPrinterInstalled()) GTEST_SKIP() << "a printer is installed";
  const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
  ASSERT_FALSE(pdftoppm.isEmpty()) << "pdftoppm (poppler-utils) is needed";
  const QString pdf = dir_.filePath(QStringLiteral("plant.pdf"));
  {
    TPrintPreviewForm preview(nullptr);
    // Set before the preview is shown, so that it opens on this scheme.
    preview.AskedSystem = root_;
    preview.show();
    QApplication::processEvents();
    ASSERT_EQ(preview.System(), root_);
    EXPECT_EQ(preview.Printer.outputFormat(), QPrinter::PdfFormat);
    EXPECT_EQ(preview.Printer.outputFileName(), pdf);
    TPdfPrintDialogAccept answer;
    preview.TB_Print->click();
    EXPECT_TRUE(answer.Shown);
  }
  ASSERT_TRUE(QFile::exists(pdf));
  QProcess render;
  // With -singlefile pdftoppm writes just one page and adds no page number, which makes the result
  // exactly page.png.
  render.start(pdftoppm, {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-png"),
                          QStringLiteral("-singlefile"), pdf, dir_.filePath(QStringLiteral("page"))});
  ASSERT_TRUE(render.waitForFinished(60000));
  ASSERT_EQ(render.exitCode(), 0) << render.readAllStandardError().toStdString();
  const QImage page(dir_.filePath(QStringLiteral("page.png")));
  ASSERT_FALSE(page.isNull());

  // The same scheme on screen at zoom 1.
  QImage screen(300, 200, QImage::Format_RGB32);
  // A new QImage has undefined pixels, and leftover dark ones would be counted as rows of the
  // drawing.
  screen.fill(Qt::white);
  {
    // The painter's scope ends before the image is measured, so the drawing is finished by then.
    QPainter painter(&screen);
    root_->DrawObjects(&painter, 0, 0, 1.0, false, nullptr);
  }
  const double onScreen = PdfNameToBlockHeight(screen);
  const double printed = PdfNameToBlockHeight(page);
  // Also guards the division below, since the helper returns 0 when it finds no name.
  ASSERT_GT(onScreen, 0.05) << "no name under the block on screen";
  // The tolerance is relative: with 0.25 on screen, printed ratios from 0.175 to 0.325 pass, which
  // leaves room for rounding to whole rows.
  EXPECT_NEAR(printed / onScreen, 1.0, 0.3)
      << "name/block height printed " << printed << ", on screen " << onScreen;
}

}  // namespace
