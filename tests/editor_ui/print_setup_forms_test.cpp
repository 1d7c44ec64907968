// The print settings, scheme size and page-count dialogs, driven with real
// mouse and key events: what OK stores into the print layout, what Cancel
// and refused sizes leave alone, and which controls are enabled.

#include "editor/ui/print_setup_forms.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <string>
#include <vector>

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QTemporaryDir>

#include "../editor/editor_test_scheme.h"
#include "foundation/document_opening.h"
#include "foundation/font_options.h"
#include "foundation/help_topics.h"
#include "foundation/program_folders.h"
#include "interface_texts/interface_group_holder.h"
#include "interface_texts/message_boxes.h"
#include "tests/common/fake_document_opener.h"
#include "tests/interface_texts/language_fixture.h"
#include "scheme/print_layout.h"
#include "scheme_files/subsystem_print_layout.h"

namespace {

// Opens the print settings, scheme size and page-count dialogs and checks what they read from and
// write to a subsystem's print layout. A test usually fills the layout first, constructs the
// dialog, which takes its values from there, works the controls with sent events and presses OK or
// Cancel. It then looks at the dialog's result and at the layout. Message box texts go into a list
// shared by the process, which the first fixture clears for each test. The second fixture adds
// language files, fonts and help, and restores the global settings it touches.
std::vector<std::string>& PrintSetupBoxes() {
  static std::vector<std::string> boxes;
  return boxes;
}

// Returns an answer without opening a window, so the refusal of a wrong size does not stop the
// test.
int RecordPrintSetupBox(const QString& text, const QString&, int) {
  PrintSetupBoxes().push_back(text.toStdString());
  return 1;
}

// Sends the events directly to the widget, whether or not its window is active. This does not move
// the keyboard focus as a real click might, so tests that depend on focus set it themselves.
void PrintSetupClick(QWidget* w) {
  const QPoint at = w->rect().center();
  QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w, &release);
}

// A line edit takes the characters from the event's text, while keys such as Up, Home or Delete
// work by their code and need no text.
void PrintSetupKey(QWidget* w, int key, const QString& text = QString()) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(w, &release);
}

// Replaces the text of a line edit by typing.
void PrintSetupType(QLineEdit* edit, const QString& text) {
  edit->selectAll();
  PrintSetupKey(edit, Qt::Key_Delete);
  // The upper-case character doubles as Qt's key code for Latin letters and digits: "p" is sent as
  // key 0x50 with the text "p".
  for (QChar ch : text) PrintSetupKey(edit, ch.toUpper().unicode(), QString(ch));
}

// Supplies a root subsystem with a 1000 by 500 workspace, the 2 to 1 proportion on which the size
// dialog's numbers rest, and a printer set to PDF.
class PrintSetupForms : public ::testing::Test {
 protected:
  void SetUp() override {
    SetMessageBoxPresenter(&RecordPrintSetupBox);
    PrintSetupBoxes().clear();
    root_ = new TMacroBlock(nullptr, "root", false);
    SetEditorTestWorkspace(root_, 1000, 500);
    printer_.setOutputFormat(QPrinter::PdfFormat);
  }
  void TearDown() override {
    delete root_;
    SetMessageBoxPresenter(nullptr);
  }
  // Returns a reference into the subsystem's own layout, so a test can set values before building
  // a dialog and see what OK stored afterwards.
  TPrintLayout& Layout() { return SubsystemPrintLayout(root_); }

  TMacroBlock* root_ = nullptr;
  QPrinter printer_{QPrinter::HighResolution};
};

TEST_F(PrintSetupForms, TitleAlignmentAndBlankTrimmingAreStored) {
  Layout().LabelText = "Plan";
  Layout().LabelAlign = 7;  // top, centred
  TPrintSetupForm form(nullptr, root_, &printer_);
  form.show();
  form.ComboBox2->setFocus();
  // Home picks the first entry of the list and needs the focus set just above.
  PrintSetupKey(form.ComboBox2, Qt::Key_Home);  // "Слева"
  PrintSetupClick(form.CB_PageNum);
  // Blanks are dropped on the outer side only. "  p.  " becomes "p.  " and "  of 9  " becomes "
  // of 9", so the spacing next to the number survives and page 3 reads "p.  3  of 9".
  PrintSetupType(form.Edit6, QStringLiteral("  p.  "));
  PrintSetupType(form.Edit7, QStringLiteral("  of 9  "));
  // The leading digits are taken and the rest is ignored, so this is stored as 3.
  PrintSetupType(form.Edit11, QStringLiteral("3rd"));
  PrintSetupClick(form.Button5);
  EXPECT_EQ(form.result(), 1);
  // The starting 7 is 6 for centred plus 1 for the top. Choosing the left replaces the 6 with 2
  // and keeps the 1, which gives 3.
  EXPECT_EQ(Layout().LabelAlign, 2 | 1);
  EXPECT_TRUE(Layout().Flags & plPageNumber);
  EXPECT_EQ(Layout().PageNumBefore, "p.  ");
  EXPECT_EQ(Layout().PageNumAfter, "  of 9");
  EXPECT_EQ(Layout().FirstPageNum, 3);
  // The print-zone bit survives; the orientation comes from the printer.
  EXPECT_TRUE(Layout().Flags & plUsePrintZone);
  EXPECT_TRUE(Layout().Flags & plPortrait);
}

// The PDF output without a printer is named as the print preview names it.
TEST_F(PrintSetupForms, ThePdfOutputIsNamedPdf) {
  // Sets the condition for the check: the label can fall back to "PDF" only when the printer has
  // no name.
  ASSERT_TRUE(printer_.printerName().isEmpty());
  TPrintSetupForm form(nullptr, root_, &printer_);
  EXPECT_EQ(form.Label1->text(), QStringLiteral("PDF"));
}

TEST_F(PrintSetupForms, OverlapLinesOffStoreNoStyleWidthOrColour) {
  // A visible line with a style, width and colour, so that the zeros found after OK cannot be
  // values that were there from the start.
  Layout().LineStyle = 1;
  Layout().LineWidth = 3;
  Layout().LineColor = 0x0000FF;
  {
    TPrintSetupForm form(nullptr, root_, &printer_);
    form.show();
    EXPECT_TRUE(form.CB_CutLines->isChecked());
    EXPECT_EQ(form.ComboBox5->currentIndex(), 1);
    EXPECT_EQ(form.Edit10->text(), QStringLiteral("3"));
    // The thickness is captioned in millimetres as the dialog's other sizes.
    EXPECT_EQ(form.Label_LineUnit->text(), QStringLiteral("мм"));
    // Unticking disables the width box, and OK then stores "no line" in place of the values the
    // dialog still held.
    PrintSetupClick(form.CB_CutLines);
    EXPECT_FALSE(form.Edit10->isEnabled());
    PrintSetupClick(form.Button5);
  }
  EXPECT_EQ(Layout().LineStyle, kPrintNoLine);
  EXPECT_EQ(Layout().LineWidth, 0.0);
  EXPECT_EQ(Layout().LineColor, 0u);
  // A second dialog reads the stored values back. The old style and width were not kept, so
  // ticking the box again starts from the first style and width 0.
  TPrintSetupForm again(nullptr, root_, &printer_);
  again.show();
  EXPECT_FALSE(again.CB_CutLines->isChecked());
  PrintSetupClick(again.CB_CutLines);
  EXPECT_TRUE(again.ComboBox5->isEnabled());
  EXPECT_EQ(again.ComboBox5->currentIndex(), 0);  // solid
  EXPECT_EQ(again.Edit10->text(), QStringLiteral("0"));
}

TEST_F(PrintSetupForms, TheCombineBoxIsEnabledOnlyForTextsOnOneSideButAlwaysStored) {
  // The combine flag is set beforehand, to show that it is kept even while its box cannot be used.
  Layout().Flags = plPageNumber | plCombineBands;
  Layout().PageNumAlign = 7;
  Layout().LabelAlign = 7;
  TPrintSetupForm form(nullptr, root_, &printer_);
  form.show();
  EXPECT_FALSE(form.CB_CombinePageNumAndTitle->isEnabled());  // no title
  // The title and the page number are both at the top (7 and 7), so the box becomes usable as soon
  // as there is a title to combine.
  PrintSetupType(form.Edit5, QStringLiteral("Plan"));
  EXPECT_TRUE(form.CB_CombinePageNumAndTitle->isEnabled());
  form.ComboBox1->setFocus();
  PrintSetupKey(form.ComboBox1, Qt::Key_End);  // title at the bottom
  // The title is now at the bottom and the number still at the top, so there is no common band and
  // the box is disabled again.
  EXPECT_FALSE(form.CB_CombinePageNumAndTitle->isEnabled());
  PrintSetupClick(form.Button5);
  // The box is disabled at this point, yet its tick is still written.
  EXPECT_TRUE(Layout().Flags & plCombineBands);
  EXPECT_EQ(Layout().LabelText, "Plan");
  // 7 without the top bit: the title stays centred and only its side changes.
  EXPECT_EQ(Layout().LabelAlign, 6);  // bottom, centred
}

TEST_F(PrintSetupForms, CancelStoresNothing) {
  Layout().LeftMargin = 7;
  TPrintSetupForm form(nullptr, root_, &printer_);
  form.show();
  EXPECT_EQ(form.UpDown1->value(), 7);
  form.UpDown1->setFocus();
  // The change to 8 is made in the dialog alone; the layout has to stay at 7 after Cancel.
  PrintSetupKey(form.UpDown1, Qt::Key_Up);
  EXPECT_EQ(form.UpDown1->value(), 8);
  PrintSetupClick(form.Button6);
  // Cancel ends a dialog with 2 and OK with 1, while 0 means it has not been closed yet.
  EXPECT_EQ(form.result(), 2);
  EXPECT_EQ(Layout().LeftMargin, 7);
}

TEST_F(PrintSetupForms, TheSchemeSizeKeepsProportionsAndRefusesEmptySizes) {
  // The size passed in is shown but locked, because the layout holds no fixed scale yet and the
  // dialog starts centred on the page.
  TSchPrintSetupForm form(nullptr, 5, 6, 150, 75, root_);
  form.show();
  EXPECT_TRUE(form.RB_CenterOnPage->isChecked());
  EXPECT_EQ(form.Edit3->text(), QStringLiteral("150"));
  EXPECT_FALSE(form.Edit3->isEnabled());
  PrintSetupClick(form.RB_Custom);
  EXPECT_TRUE(form.Edit3->isEnabled());
  PrintSetupType(form.Edit3, QStringLiteral("200"));
  // The height follows the workspace proportion: 200 * 500 / 1000 = 100.
  EXPECT_EQ(form.Edit4->text(), QStringLiteral("100"));
  // The boxes are linked both ways, so a zero height makes the width zero too, and OK then has to
  // refuse the size.
  PrintSetupType(form.Edit4, QStringLiteral("0"));
  EXPECT_EQ(form.Edit3->text(), QStringLiteral("0"));
  PrintSetupClick(form.Button5);
  ASSERT_EQ(PrintSetupBoxes().size(), 1u);
  EXPECT_EQ(PrintSetupBoxes()[0], "Неверно задан один из размеров");
  // The refused OK leaves the layout as it was: the scale keeps its -1.
  EXPECT_EQ(Layout().Scale, -1.0);
  EXPECT_EQ(form.result(), 0);  // still open
  // The proportion has to survive the pair of zeros, from which it could not be worked out again,
  // or OK would be refused a second time.
  PrintSetupType(form.Edit3, QStringLiteral("200"));
  PrintSetupType(form.Edit1, QStringLiteral("12"));
  PrintSetupClick(form.Button5);
  EXPECT_EQ(form.result(), 1);
  // The scale is the workspace size divided by the printed size: 1000 / 200 = 5.
  EXPECT_DOUBLE_EQ(Layout().Scale, 5.0);
  EXPECT_EQ(Layout().PosX, 12.0);
  // A fixed scale shows its own size: 1000 / 5 by 500 / 5.
  TSchPrintSetupForm shown(nullptr, 0, 0, 1, 1, root_);
  // The 1 by 1 size passed to the constructor is not used once the layout has a fixed scale.
  EXPECT_TRUE(shown.RB_Custom->isChecked());
  EXPECT_EQ(shown.Edit3->text(), QStringLiteral("200"));
  EXPECT_EQ(shown.Edit4->text(), QStringLiteral("100"));
}

TEST_F(PrintSetupForms, ThePageCountDialogShowsTheChosenDirection) {
  TPrintPagesSetForm form(nullptr);
  form.show();
  // Passes 3 pages across, 2 down and the vertical direction, so the box shows 2.
  form.SetValues(3, 2, false);
  EXPECT_TRUE(form.RB_Vertical->isChecked());
  EXPECT_EQ(form.Count(), 2);
  // Switching the direction keeps the number in the box. It is still 2, and one step up gives 3;
  // had the switch loaded the 3, the result would be 4.
  PrintSetupClick(form.RB_Horizontal);
  form.UpDown1->setFocus();
  PrintSetupKey(form.UpDown1, Qt::Key_Up);
  PrintSetupClick(form.Button5);
  EXPECT_EQ(form.result(), 1);
  EXPECT_TRUE(form.Across());
  EXPECT_EQ(form.Count(), 3);
}

// The dialogs as the program builds them: translated, with the stored form
// fonts, Help only while the program has help, F1 and Alt+arrow keys.
class PrintSetupDialogLooks : public TLanguageFixture {
 protected:
  // The base fixture is set up first. The help and font settings are global, so their values are
  // noted before a test changes them.
  void SetUp() override {
    TLanguageFixture::SetUp();
    root_ = new TMacroBlock(nullptr, "root", false);
    SetEditorTestWorkspace(root_, 1000, 500);
    printer_.setOutputFormat(QPrinter::PdfFormat);
    savedHelp_ = HelpTopicAvailable;
    savedTopics_ = HelpTopicFile;
    savedDocs_ = ProgramFolders.DocLanguage;
    savedQualityOn_ = GlobalFontQualityOn;
    savedQuality_ = GlobalFontQuality;
  }
  // The opener is a local of the test body, so the pointer to it is withdrawn here. The base
  // fixture is torn down last, in reverse of SetUp.
  void TearDown() override {
    InstallDocumentOpener(nullptr);
    HelpTopicAvailable = savedHelp_;
    HelpTopicFile = savedTopics_;
    ProgramFolders.DocLanguage = savedDocs_;
    GlobalFontQualityOn = savedQualityOn_;
    GlobalFontQuality = savedQuality_;
    delete root_;
    TLanguageFixture::TearDown();
  }

  TMacroBlock* root_ = nullptr;
  QPrinter printer_{QPrinter::HighResolution};
  uint8_t savedHelp_ = 0;
  TDualString savedTopics_;
  TDualString savedDocs_;
  bool savedQualityOn_ = false;
  uint8_t savedQuality_ = 0;
};

TEST_F(PrintSetupDialogLooks, TheDialogsAreTranslatedAndTakeTheStoredFonts) {
  // The language has to be written and chosen before the dialogs are constructed, since their
  // captions are checked without showing them.
  WriteLanguageFile(ProgramFolder(), "English",
                    {{"TPrintSetupForm", "TPrintSetupForm", kTextCaption, "Print settings"},
                     {"TPrintSetupForm", "GB_Margins", kTextCaption, "Margins (mm)"},
                     {"TPrintSetupForm", "Label2", kTextCaption, "Left"},
                     {"TPrintSetupForm", "B_Font", kTextCaption, "Font..."},
                     {"TPrintSetupForm", "CB_PageNum", kTextCaption, "Page number"},
                     {"TSchPrintSetupForm", "L_mm", kTextCaption, "mm"},
                     {"TSchPrintSetupForm", "Label5", kTextCaption, "Width:"},
                     {"TPrintPagesSetForm", "Label1", kTextCaption, "Pages:"},
                     {"TPrintPagesSetForm", "RB_Vertical", kTextCaption, "Down"}});
  UseLanguage("English");
  // The Cancel caption is one of the general words and has no row in the dialog's own group above.
  SetGeneralWord(gwCancelButton, QStringLiteral("Cancel"));
  GlobalFontQualityOn = true;
  // This quality is expected to reach the controls as Qt's NoAntialias style flag, which is
  // checked on a line edit and a spin box below.
  GlobalFontQuality = fqNonAntialiased;
  HelpTopicAvailable = 0;
  {
    TPrintSetupForm form(nullptr, root_, &printer_);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Print settings"));
    // The title is trimmed because blanks around it are of no interest here, only the translated
    // words.
    EXPECT_EQ(form.findChild<QGroupBox*>(QStringLiteral("GB_Margins"))->title().trimmed(),
              QStringLiteral("Margins (mm)"));
    EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("Label2"))->text(), QStringLiteral("Left"));
    EXPECT_EQ(form.CB_PageNum->text(), QStringLiteral("Page number"));
    // The title's and the references' font buttons take the page number's caption.
    EXPECT_EQ(form.Button2->text(), QStringLiteral("Font..."));
    EXPECT_EQ(form.Button4->text(), QStringLiteral("Font..."));
    EXPECT_EQ(form.Button6->text(), QStringLiteral("Cancel"));
    EXPECT_TRUE(form.Edit5->font().styleStrategy() & QFont::NoAntialias);
    EXPECT_TRUE(form.Button7->isHidden());
  }
  {
    TSchPrintSetupForm form(nullptr, 0, 0, 100, 50, root_);
    EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("Label5"))->text(), QStringLiteral("Width:"));
    // The language file has a single row for L_mm, and its text has to appear on the four unit
    // labels alike.
    for (QLabel* unit : {form.L_mm, form.Label4, form.Label6, form.Label8})
      EXPECT_EQ(unit->text(), QStringLiteral("mm"));
    // Centred on the page: the boxes, their captions and units are off.
    EXPECT_FALSE(form.findChild<QLabel*>(QStringLiteral("Label5"))->isEnabled());
    EXPECT_FALSE(form.Label6->isEnabled());
    EXPECT_TRUE(form.Button1->isHidden());
  }
  {
    TPrintPagesSetForm form(nullptr);
    EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("Label1"))->text(), QStringLiteral("Pages:"));
    EXPECT_EQ(form.RB_Vertical->text(), QStringLiteral("Down"));
    EXPECT_TRUE(form.UpDown1->font().styleStrategy() & QFont::NoAntialias);
  }
}

TEST_F(PrintSetupDialogLooks, HelpOpensEachTopicByButtonAndF1AndAltArrowsMoveTheDialog) {
  QTemporaryDir docs;
  ASSERT_TRUE(docs.isValid());
  QDir().mkpath(docs.filePath(QStringLiteral("ZpxHelp")));
  // The index gets one line per topic, such as "m_PrintSetup=../m_PrintSetup.pdf", leading from
  // the ZpxHelp folder back to the page files.
  QByteArray topics("[Topics]\r\n");
  for (const char* topic : {"m_PrintSetup", "m_SchPrintSetup", "m_PrintPagesSet"}) {
    topics += QByteArray(topic) + "=../" + topic + ".pdf\r\n";
    QFile page(docs.filePath(QString::fromLatin1(topic) + QStringLiteral(".pdf")));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("%PDF");
  }
  QFile index(docs.filePath(QStringLiteral("ZpxHelp/ZpxHelp.ui")));
  ASSERT_TRUE(index.open(QIODevice::WriteOnly));
  index.write(topics);
  // Closing writes the buffered text out, so the index is complete on disk before a dialog looks
  // up a topic. The page files are closed as they go out of scope in the loop.
  index.close();
  ProgramFolders.DocLanguage.SetUnicode(docs.path() + u'/');
  HelpTopicFile.SetUtf8(kMainHelpTopicFile);
  HelpTopicAvailable = 1;
  TFakeDocumentOpener opener;
  InstallDocumentOpener(&opener);

  // The dialogs are built after help is made available, because the Help buttons are expected to
  // be visible.
  TPrintSetupForm settings(nullptr, root_, &printer_);
  TSchPrintSetupForm size(nullptr, 0, 0, 100, 50, root_);
  TPrintPagesSetForm pages(nullptr);
  struct TCase {
    QDialog* Dialog;
    QPushButton* Help;
    QPushButton* Cancel;
    QWidget* Control;  // a control with the focus for the Alt+arrow keys
    const char* Topic;
  } cases[] = {
      {&settings, settings.Button7, settings.Button6, settings.UpDown1, "m_PrintSetup"},
      {&size, size.Button1, size.Button6, size.RB_CenterOnPage, "m_SchPrintSetup"},
      {&pages, pages.Button1, pages.Button6, pages.UpDown1, "m_PrintPagesSet"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Topic);
    c.Dialog->show();
    c.Dialog->activateWindow();
    QApplication::processEvents();
    ASSERT_TRUE(c.Help->isVisible());
    // The list starts empty for each dialog, so the button must bring it to 1 entry and F1 to 2.
    opener.Opened.clear();
    // The focus is put on Help first, so finding it on Cancel afterwards proves that the dialog
    // moved it.
    c.Help->setFocus();
    PrintSetupClick(c.Help);
    ASSERT_EQ(opener.Opened.size(), 1);
    EXPECT_TRUE(opener.Opened[0].contains(QLatin1String(c.Topic) + QStringLiteral(".pdf")));
    EXPECT_EQ(c.Dialog->focusWidget(), c.Cancel);
    PrintSetupKey(c.Dialog, Qt::Key_F1);
    EXPECT_EQ(opener.Opened.size(), 2);
    EXPECT_FALSE(c.Dialog->isHidden());

    c.Control->setFocus();
    const QPoint before = c.Dialog->pos();
    for (int key : {Qt::Key_Right, Qt::Key_Down}) {
      QKeyEvent press(QEvent::KeyPress, key, Qt::AltModifier);
      // The keys go to the focused control and not to the dialog, to show that Alt with an arrow
      // is caught before the control uses it. Right and Down move the window 10 pixels each, hence
      // the offset of 10 by 10.
      QApplication::sendEvent(c.Control, &press);
    }
    EXPECT_EQ(c.Dialog->pos(), before + QPoint(10, 10));
    c.Dialog->hide();
  }
  EXPECT_EQ(pages.UpDown1->value(), 1);  // the arrows never reached the box
}

}  // namespace
