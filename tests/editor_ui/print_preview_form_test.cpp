// The print preview window, driven with real key and mouse events: which
// subsystem it shows, its zoom box, the print-zone and orientation buttons,
// the page-count dialog, the page images and closing with Escape.

#include "editor/ui/print_preview_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>

#include <string>
#include <vector>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "../editor/editor_test_scheme.h"
#include "foundation/document_opening.h"
#include "foundation/help_topics.h"
#include "foundation/installed_slot.h"
#include "foundation/program_folders.h"
#include "foundation/shell_services.h"
#include "interface_texts/interface_group_holder.h"
#include "editor/ui/print_setup_forms.h"
#include "editor/ui/scheme_window_hosts.h"
#include "interface_texts/message_boxes.h"
#include "interface_texts/ui/modal_dialogs.h"
#include "scheme/print_layout.h"
#include "scheme/subsystem_window_hooks.h"
#include "tests/common/fake_document_opener.h"
#include "tests/common/fake_main_form_services.h"
#include "tests/interface_texts/language_fixture.h"
#include "scheme_files/subsystem_print_layout.h"

namespace {

// Builds a small scheme, opens TPrintPreviewForm on it and checks the form's state after
// synthesized key and mouse events. The fixture creates the tree and the form, and Open passes the
// wanted subsystem before showing the window. Tests then act on the controls and read the form's
// fields, the subsystem's print layout and the printer. Where an action opens a modal dialog, a
// zero-delay timer is queued first to answer it from inside the dialog's loop. Message box texts
// are gathered in one list shared by the whole process, so it is cleared before use. The language
// tests build their own form, after the language is in use.
std::vector<std::string>& PreviewBoxes() {
  static std::vector<std::string> boxes;
  return boxes;
}

// Answers at once with 1 instead of opening a window, so a message box cannot stall a test.
int RecordPreviewBox(const QString& text, const QString&, int) {
  PreviewBoxes().push_back(text.toStdString());
  return 1;
}

// sendEvent delivers straight to the widget and returns after handling, so no event loop is needed
// in between. The text matters for line edits, which insert the event's text and not its key code.
void PreviewKey(QWidget* w, int key, const QString& text = QString()) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(w, &release);
}

// Both events fall on the centre because a button counts a click only when the release is still
// inside it. The release reports no held buttons, as Qt does once the last one is up.
void PreviewClick(QWidget* w) {
  const QPoint at = w->rect().center();
  QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w, &release);
}

// Holds a root subsystem with one child and a preview form that is not yet shown, so a test can
// still set it up before opening.
class PrintPreviewFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The hosts are installed before the ShowWindow calls below, which open the subsystem windows.
    InstallSchemeWindowHosts();
    SetMessageBoxPresenter(&RecordPreviewBox);
    PreviewBoxes().clear();
    root_ = new TMacroBlock(nullptr, "root", false);
    SetEditorTestWorkspace(root_, 1000, 700);
    sub_ = new TMacroBlock(root_, "Sub", false);
    SetEditorTestWorkspace(sub_, 600, 400);
    AddEditorTestBlock(sub_, "A", 200, 150);
    root_->ShowWindow();
    sub_->ShowWindow();
    QApplication::processEvents();
    form_ = new TPrintPreviewForm(nullptr);
    // PDF output makes the tests independent of the printers installed on the machine.
    form_->Printer.setOutputFormat(QPrinter::PdfFormat);
  }
  // The form goes first because it refers to a subsystem of the tree. The hooks and the presenter
  // are process-wide, so they are reset for the tests that follow.
  void TearDown() override {
    delete form_;
    delete root_;
    InstallSubsystemWindowHooks(nullptr);
    SetMessageBoxPresenter(nullptr);
  }
  // AskedSystem has to be set before show, since the form takes the request up while it opens.
  // Processing the events lets the showing and activation finish before the test looks at the
  // form.
  void Open(TMacroBlock* asked) {
    form_->AskedSystem = asked;
    form_->show();
    QApplication::processEvents();
  }
  // The old text is selected and deleted first, so the typed characters replace it, and Return
  // commits the entry.
  void TypeZoom(const QString& text) {
    QLineEdit* edit = form_->CB_Zoom->lineEdit();
    edit->selectAll();
    PreviewKey(edit, Qt::Key_Delete);
    // Qt's key codes for Latin letters equal the upper-case character: "a" is sent as key 0x41
    // with the text "a". Digits are unchanged by toUpper.
    for (QChar ch : text) PreviewKey(edit, ch.toUpper().unicode(), QString(ch));
    PreviewKey(edit, Qt::Key_Return);
  }

  TMacroBlock* root_ = nullptr;
  TMacroBlock* sub_ = nullptr;
  TPrintPreviewForm* form_ = nullptr;
};

TEST_F(PrintPreviewFormTest, OpensOnTheSubsystemAskedFor) {
  Open(sub_);
  // One entry for the root and one for its child.
  ASSERT_EQ(form_->CB_System->count(), 2);
  EXPECT_EQ(form_->System(), sub_);
  EXPECT_EQ(form_->CB_System->currentIndex(), form_->SystemItemIndex(sub_));
  EXPECT_GE(form_->SystemItemIndex(root_), 0);
  // The request is used up on opening, which is why the activation below has nothing to apply
  // again.
  EXPECT_EQ(form_->AskedSystem, nullptr);
  EXPECT_TRUE(form_->Ready);
  EXPECT_TRUE(form_->windowTitle().startsWith(QStringLiteral("Печать - ")));
  // A later activation keeps the subsystem shown.
  form_->FormActivate();
  EXPECT_EQ(form_->System(), sub_);
}

TEST_F(PrintPreviewFormTest, TheZoomBoxTakesANumberAndRestoresOtherTexts) {
  Open(sub_);
  EXPECT_EQ(form_->CB_Zoom->currentText(), QStringLiteral("50%"));
  const int widthAtHalf = form_->PaintBox1->width();
  TypeZoom(QStringLiteral("120"));
  EXPECT_DOUBLE_EQ(form_->Zoom, 1.2);
  EXPECT_EQ(form_->CB_Zoom->currentText(), QStringLiteral("120%"));
  // Going from 50% to 120% enlarges the pages 2.4 times. Asking for more than twice the old width
  // leaves room for rounding.
  EXPECT_GT(form_->PaintBox1->width(), 2 * widthAtHalf);
  // Text that is not a number leaves the zoom alone, and the box is rewritten with the value still
  // in force.
  TypeZoom(QStringLiteral("abc"));
  EXPECT_DOUBLE_EQ(form_->Zoom, 1.2);
  EXPECT_EQ(form_->CB_Zoom->currentText(), QStringLiteral("120%"));
}

TEST_F(PrintPreviewFormTest, ThePrintZoneButtonFollowsTheZone) {
  struct TCase {
    TMacroBlock::TPrintZone Zone;
    bool Enabled, Down;
  };
  // The first zone holds a -1, so the button is disabled and up although the zone's leading flag
  // is true. The other two differ only in that flag: both enable the button, and the flag decides
  // whether it is down.
  const TCase cases[] = {
      {{true, 10, 10, -1, 50}, false, false},
      {{false, 10, 10, 100, 50}, true, false},
      {{true, 10, 10, 100, 50}, true, true},
  };
  Open(sub_);
  for (const TCase& c : cases) {
    sub_->PrintZone = c.Zone;
    // The zone was written straight into the subsystem, so the form has to be told to bring the
    // button up to date.
    form_->UpdatePreview();
    EXPECT_EQ(form_->TB_UsePrintZone->isEnabled(), c.Enabled);
    EXPECT_EQ(form_->TB_UsePrintZone->isChecked(), c.Down);
  }
  // The last case left the zone active and the button down, so this click switches it off and must
  // reach the subsystem's own zone.
  PreviewClick(form_->TB_UsePrintZone);
  EXPECT_FALSE(sub_->PrintZone.Active);
  EXPECT_FALSE(form_->TB_UsePrintZone->isChecked());
}

TEST_F(PrintPreviewFormTest, OrientationButtonsSetTheLayoutAndThePrinter) {
  Open(sub_);
  EXPECT_TRUE(form_->TB_Portrait->isChecked());
  // Kept to show that the page gets lower in landscape and returns to exactly this height in
  // portrait.
  const int portraitHeight = form_->PageHeight;
  PreviewClick(form_->TB_Landscape);
  // The stored layout and the printer hold the orientation separately, and the button has to
  // change both.
  EXPECT_FALSE(SubsystemPrintLayout(sub_).Flags & plPortrait);
  EXPECT_EQ(form_->Printer.pageLayout().orientation(), QPageLayout::Landscape);
  EXPECT_LT(form_->PageHeight, portraitHeight);
  EXPECT_TRUE(form_->TB_Landscape->isChecked());
  PreviewClick(form_->TB_Portrait);
  EXPECT_TRUE(SubsystemPrintLayout(sub_).Flags & plPortrait);
  EXPECT_EQ(form_->PageHeight, portraitHeight);
}

TEST_F(PrintPreviewFormTest, ThePageCountDialogSetsTheScale) {
  Open(sub_);
  EXPECT_EQ(form_->Drawing.Plan.PageCols, 1);
  // Queued before the click on TB_Pages, which does not return until the page-count dialog is
  // closed.
  QTimer::singleShot(0, form_, [] {
    auto* dialog = dynamic_cast<TPrintPagesSetForm*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->RB_Horizontal->isChecked());
    dialog->UpDown1->setFocus();
    // The count starts at one column, so two steps up give 3.
    PreviewKey(dialog->UpDown1, Qt::Key_Up);
    PreviewKey(dialog->UpDown1, Qt::Key_Up);
    PreviewClick(dialog->Button5);
  });
  PreviewClick(form_->TB_Pages);
  EXPECT_EQ(form_->Drawing.Plan.PageCols, 3);
  EXPECT_GT(SubsystemPrintLayout(sub_).Scale, 0);
  // There is a gap before the first page and one after each page. With a gap of 10 and pages 200
  // wide, three columns take 10 + 210 * 3 = 640.
  EXPECT_EQ(form_->PaintBox1->width(), form_->Gap + (form_->Gap + form_->PageWidth) * 3);
}

TEST_F(PrintPreviewFormTest, ThePageImagesShowTheScheme) {
  Open(sub_);
  // grab renders the widget into an image whatever covers it on screen. Pixels are counted by
  // exact colour, so blended shades fall into neither count.
  const QImage pages = form_->PaintBox1->grab().toImage();
  int grey = 0, white = 0;
  for (int y = 0; y < pages.height(); ++y)
    for (int x = 0; x < pages.width(); ++x) {
      const QRgb p = pages.pixel(x, y);
      grey += p == qRgb(192, 192, 192);
      white += p == qRgb(255, 255, 255);
    }
  EXPECT_GT(grey, 0);
  EXPECT_GT(white, grey);
}

TEST_F(PrintPreviewFormTest, DraggingTheRightEndOfTheBandWidensTheScheme) {
  Open(sub_);
  form_->resize(900, 700);
  QApplication::processEvents();
  (void)form_->PaintBox2->grab();  // paints the rulers, which places the bands
  // The band has a position only after the rulers have been painted; the hit tests and the drag
  // below start from it.
  ASSERT_GE(form_->BandRight, 0);
  ASSERT_EQ(form_->Drawing.Plan.PageCols, 1);
  const QPoint from(form_->BandRight, 12);
  // The hit test gives 3 at the band's right end and 2 between the ends. The same code later
  // appears as RulerMode during the drag.
  EXPECT_EQ(form_->RulerHitTest(from), 3);
  EXPECT_EQ(form_->RulerHitTest(QPoint((form_->BandLeft + form_->BandRight) / 2, 12)), 2);
  // The drag is as long as the drawn content is wide. A band of 300 pixels would be pulled 300
  // further, to about 600, which makes the one-column plan need a second column.
  const int shift = int(form_->Ratio * form_->Zoom * form_->Drawing.Plan.ContentWidth);
  QWidget* strip = form_->PaintBox2;
  QMouseEvent press(QEvent::MouseButtonPress, from, strip->mapToGlobal(from), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(strip, &press);
  const QPoint to = from + QPoint(shift, 0);
  // A move changes no button, hence NoButton first, but the left one is still held, which is what
  // makes it a drag.
  QMouseEvent move(QEvent::MouseMove, to, strip->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QApplication::sendEvent(strip, &move);
  EXPECT_EQ(form_->RulerMode, 3);
  QMouseEvent release(QEvent::MouseButtonRelease, to, strip->mapToGlobal(to), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(strip, &release);
  // The release ends the drag, and the new scale and page plan are checked after it.
  EXPECT_EQ(form_->RulerMode, 0);
  EXPECT_GT(SubsystemPrintLayout(sub_).Scale, 0);
  EXPECT_EQ(form_->Drawing.Plan.PageCols, 2);
}

TEST_F(PrintPreviewFormTest, ThePrintedDocumentIsNamedAfterTheMainWindowsCaption) {
  TFakeMainFormServices mainWindow;
  // Title and Caption differ on purpose, so the check on the document name shows which of them was
  // used.
  mainWindow.Title = QStringLiteral("Program");
  mainWindow.Caption = QStringLiteral("Program - pump.zpx");
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString file = dir.filePath(QStringLiteral("out.pdf"));
  Open(sub_);
  // The print goes to a file in the temporary folder, which is deleted together with dir.
  form_->Printer.setOutputFileName(file);
  // Stays false if no dialog came up, so the test stops on that cause before looking at the
  // document name and the file.
  bool accepted = false;
  QTimer::singleShot(0, form_, [&] {
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      accepted = true;
      dialog->accept();
    }
  });
  PreviewClick(form_->TB_Print);
  ASSERT_TRUE(accepted);
  EXPECT_EQ(form_->Printer.docName(), QStringLiteral("Program - pump.zpx"));
  EXPECT_TRUE(QFile::exists(file));
}

TEST_F(PrintPreviewFormTest, EscapeClosesWithCancel) {
  // The subsystem is set by hand because Open would show the window non-modally, while
  // ShowModalForm has to show it itself and return its result.
  form_->AskedSystem = sub_;
  QTimer::singleShot(0, form_, [this] { PreviewKey(form_, Qt::Key_Escape); });
  EXPECT_EQ(ShowModalForm(form_), 2);
}

TEST(PrintPreviewPrinters, WithoutAPrinterThePreviewOpensOnPdfOutput) {
  // The PDF fallback can be seen only on a machine without printers, so elsewhere the test is
  // skipped.
  if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "a printer is installed";
  SetMessageBoxPresenter(&RecordPreviewBox);
  PreviewBoxes().clear();
  // Starts with another format than the expected one, so the test fails if the callback never
  // found the preview.
  QPrinter::OutputFormat format = QPrinter::NativeFormat;
  QString file;
  QTimer::singleShot(0, [&] {
    if (auto* preview = dynamic_cast<TPrintPreviewForm*>(QApplication::activeModalWidget())) {
      format = preview->Printer.outputFormat();
      file = preview->Printer.outputFileName();
      // Ends the modal preview so that ExecutePrintPreview returns. The format and file name are
      // copied out before that.
      preview->reject();
    }
  });
  ExecutePrintPreview(nullptr);
  EXPECT_TRUE(PreviewBoxes().empty());
  EXPECT_EQ(format, QPrinter::PdfFormat);
  EXPECT_TRUE(file.endsWith(QStringLiteral(".pdf"))) << file.toStdString();
  SetMessageBoxPresenter(nullptr);
}

class PrintPreviewLanguageTest : public TLanguageFixture {};

TEST_F(PrintPreviewLanguageTest, TheGlueLabelsComeFromThePreviewsInterfaceGroup) {
  InstallSchemeWindowHosts();
  // The labels are checked without showing the form, so they must be filled in during
  // construction, after the language is chosen. The Label_GlueHorz row carries kind 1 where the
  // two accepted rows carry 2, so it must be ignored.
  WriteLanguageFile(ProgramFolder(), "Test",
                    {{"TPrintPreviewForm", "Label_CropHorz", 2, "cut (H%d)"},
                     {"TPrintPreviewForm", "Label_GlueVert", 2, "glue (V%d)"},
                     {"TPrintPreviewForm", "Label_GlueHorz", 1, "not a label kind"}});
  UseLanguage("Test");
  TPrintPreviewForm form(nullptr);
  EXPECT_EQ(form.Drawing.Labels.CropHorz, QStringLiteral("cut (H%d)"));
  EXPECT_EQ(form.Drawing.Labels.GlueVert, QStringLiteral("glue (V%d)"));
  // Texts the language does not give keep their defaults.
  EXPECT_EQ(form.Drawing.Labels.GlueHorz, QStringLiteral("приклеить (Г%d)"));
  // CropVert has no row at all, unlike GlueHorz, whose row is of another kind; both end with the
  // default.
  EXPECT_EQ(form.Drawing.Labels.CropVert, QStringLiteral("отрезать (В%d)"));
}

// The window is translated (its caption too, which the printer's name then
// follows), F1 opens its topic and Alt with an arrow moves it from any control.
TEST_F(PrintPreviewLanguageTest, TheWindowIsTranslatedAndTakesItsKeys) {
  InstallSchemeWindowHosts();
  WriteLanguageFile(ProgramFolder(), "Test",
                    {{"TPrintPreviewForm", "TPrintPreviewForm", kTextCaption, "Print"},
                     {"TPrintPreviewForm", "TB_Pages", kTextCaption, "Pages"},
                     {"TPrintPreviewForm", "TB_Pages", kTextHint, "Number of pages"}});
  UseLanguage("Test");
  QTemporaryDir docs;
  ASSERT_TRUE(docs.isValid());
  // QFile does not create folders, so the one for the index file has to exist before the loop
  // writes it.
  QDir().mkpath(docs.filePath(QStringLiteral("ZpxHelp")));
  // The topic's path is relative to the index file's folder, so "../preview.pdf" leads from
  // ZpxHelp back to the file beside it.
  for (const auto& [file, text] :
       {std::pair{QStringLiteral("ZpxHelp/ZpxHelp.ui"),
                  QByteArray("[Topics]\r\nm_PrintPreview=../preview.pdf\r\n")},
        std::pair{QStringLiteral("preview.pdf"), QByteArray("%PDF")}}) {
    QFile out(docs.filePath(file));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(text);
  }
  // These settings belong to the whole process. They are saved here and put back at the end, so
  // later tests find them unchanged.
  const TDualString savedDocs = ProgramFolders.DocLanguage;
  const TDualString savedTopics = HelpTopicFile;
  const uint8_t savedAvailable = HelpTopicAvailable;
  ProgramFolders.DocLanguage.SetUnicode(docs.path() + u'/');
  HelpTopicFile.SetUtf8(kMainHelpTopicFile);
  HelpTopicAvailable = 1;
  TFakeDocumentOpener opener;
  // Declared after opener and therefore destroyed before it, so the installation ends while the
  // object still exists.
  const TInstallScope<TDocumentOpener*> installedDocumentOpener(InstallDocumentOpener, &opener);
  {
    // The inner block destroys the form and then the root before the help settings are restored.
    TMacroBlock root(nullptr, "root", false);
    SetEditorTestWorkspace(&root, 600, 400);
    root.ShowWindow();
    TPrintPreviewForm form(nullptr);
    form.Printer.setOutputFormat(QPrinter::PdfFormat);
    EXPECT_EQ(form.TB_Pages->text(), QStringLiteral("Pages"));
    EXPECT_EQ(form.TB_Pages->toolTip(), QStringLiteral("Number of pages"));
    form.AskedSystem = &root;
    form.show();
    QApplication::processEvents();
    EXPECT_TRUE(form.windowTitle().startsWith(QStringLiteral("Print - "))) << form.windowTitle().toStdString();

    PreviewKey(&form, Qt::Key_F1);
    ASSERT_EQ(opener.Opened.size(), 1);
    EXPECT_TRUE(opener.Opened[0].contains(QStringLiteral("preview.pdf")));
    EXPECT_FALSE(form.isHidden());
    form.resize(400, 300);
    const QPoint before = form.pos();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Left, Qt::AltModifier);
    // The key goes to the zoom box's line edit and not to the window, to show that the move works
    // while a child control receives the keys.
    QApplication::sendEvent(form.CB_Zoom->lineEdit(), &press);
    EXPECT_EQ(form.pos(), before - QPoint(10, 0));
    form.hide();
  }
  HelpTopicAvailable = savedAvailable;
  HelpTopicFile = savedTopics;
  ProgramFolders.DocLanguage = savedDocs;
}

}  // namespace
