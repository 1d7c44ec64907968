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

#include "../editor/editor_test_scheme.h"
#include "interface_texts/message_boxes.h"
#include "scheme/print_layout.h"
#include "scheme/subsystem_print_layout.h"

namespace {

std::vector<std::string>& PrintSetupBoxes() {
  static std::vector<std::string> boxes;
  return boxes;
}

int RecordPrintSetupBox(const QString& text, const QString&, int) {
  PrintSetupBoxes().push_back(text.toStdString());
  return 1;
}

void PrintSetupClick(QWidget* w) {
  const QPoint at = w->rect().center();
  QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w, &release);
}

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
  for (QChar ch : text) PrintSetupKey(edit, ch.toUpper().unicode(), QString(ch));
}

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
  PrintSetupKey(form.ComboBox2, Qt::Key_Home);  // "Слева"
  PrintSetupClick(form.CB_PageNum);
  PrintSetupType(form.Edit6, QStringLiteral("  p.  "));
  PrintSetupType(form.Edit7, QStringLiteral("  of 9  "));
  PrintSetupType(form.Edit11, QStringLiteral("3rd"));
  PrintSetupClick(form.Button5);
  EXPECT_EQ(form.result(), 1);
  EXPECT_EQ(Layout().LabelAlign, 2 | 1);
  EXPECT_TRUE(Layout().Flags & plPageNumber);
  EXPECT_EQ(Layout().PageNumBefore, "p.  ");
  EXPECT_EQ(Layout().PageNumAfter, "  of 9");
  EXPECT_EQ(Layout().FirstPageNum, 3);
  // The print-zone bit survives; the orientation comes from the printer.
  EXPECT_TRUE(Layout().Flags & plUsePrintZone);
  EXPECT_TRUE(Layout().Flags & plPortrait);
}

TEST_F(PrintSetupForms, OverlapLinesOffStoreNoStyleWidthOrColour) {
  Layout().LineStyle = 1;
  Layout().LineWidth = 3;
  Layout().LineColor = 0x0000FF;
  {
    TPrintSetupForm form(nullptr, root_, &printer_);
    form.show();
    EXPECT_TRUE(form.CB_CutLines->isChecked());
    EXPECT_EQ(form.ComboBox5->currentIndex(), 1);
    EXPECT_EQ(form.Edit10->text(), QStringLiteral("3"));
    PrintSetupClick(form.CB_CutLines);
    EXPECT_FALSE(form.Edit10->isEnabled());
    PrintSetupClick(form.Button5);
  }
  EXPECT_EQ(Layout().LineStyle, kPrintNoLine);
  EXPECT_EQ(Layout().LineWidth, 0.0);
  EXPECT_EQ(Layout().LineColor, 0u);
  TPrintSetupForm again(nullptr, root_, &printer_);
  again.show();
  EXPECT_FALSE(again.CB_CutLines->isChecked());
  PrintSetupClick(again.CB_CutLines);
  EXPECT_TRUE(again.ComboBox5->isEnabled());
  EXPECT_EQ(again.ComboBox5->currentIndex(), 0);  // solid
  EXPECT_EQ(again.Edit10->text(), QStringLiteral("0"));
}

TEST_F(PrintSetupForms, TheCombineBoxIsEnabledOnlyForTextsOnOneSideButAlwaysStored) {
  Layout().Flags = plPageNumber | plCombineBands;
  Layout().PageNumAlign = 7;
  Layout().LabelAlign = 7;
  TPrintSetupForm form(nullptr, root_, &printer_);
  form.show();
  EXPECT_FALSE(form.CB_CombinePageNumAndTitle->isEnabled());  // no title
  PrintSetupType(form.Edit5, QStringLiteral("Plan"));
  EXPECT_TRUE(form.CB_CombinePageNumAndTitle->isEnabled());
  form.ComboBox1->setFocus();
  PrintSetupKey(form.ComboBox1, Qt::Key_End);  // title at the bottom
  EXPECT_FALSE(form.CB_CombinePageNumAndTitle->isEnabled());
  PrintSetupClick(form.Button5);
  EXPECT_TRUE(Layout().Flags & plCombineBands);
  EXPECT_EQ(Layout().LabelText, "Plan");
  EXPECT_EQ(Layout().LabelAlign, 6);  // bottom, centred
}

TEST_F(PrintSetupForms, CancelStoresNothing) {
  Layout().LeftMargin = 7;
  TPrintSetupForm form(nullptr, root_, &printer_);
  form.show();
  EXPECT_EQ(form.UpDown1->value(), 7);
  form.UpDown1->setFocus();
  PrintSetupKey(form.UpDown1, Qt::Key_Up);
  EXPECT_EQ(form.UpDown1->value(), 8);
  PrintSetupClick(form.Button6);
  EXPECT_EQ(form.result(), 2);
  EXPECT_EQ(Layout().LeftMargin, 7);
}

TEST_F(PrintSetupForms, TheSchemeSizeKeepsProportionsAndRefusesEmptySizes) {
  TSchPrintSetupForm form(nullptr, 5, 6, 150, 75, root_);
  form.show();
  EXPECT_TRUE(form.RB_CenterOnPage->isChecked());
  EXPECT_EQ(form.Edit3->text(), QStringLiteral("150"));
  EXPECT_FALSE(form.Edit3->isEnabled());
  PrintSetupClick(form.RB_Custom);
  EXPECT_TRUE(form.Edit3->isEnabled());
  PrintSetupType(form.Edit3, QStringLiteral("200"));
  EXPECT_EQ(form.Edit4->text(), QStringLiteral("100"));
  PrintSetupType(form.Edit4, QStringLiteral("0"));
  EXPECT_EQ(form.Edit3->text(), QStringLiteral("0"));
  PrintSetupClick(form.Button5);
  ASSERT_EQ(PrintSetupBoxes().size(), 1u);
  EXPECT_EQ(PrintSetupBoxes()[0], "Неверно задан один из размеров");
  EXPECT_EQ(Layout().Scale, -1.0);
  EXPECT_EQ(form.result(), 0);  // still open
  PrintSetupType(form.Edit3, QStringLiteral("200"));
  PrintSetupType(form.Edit1, QStringLiteral("12"));
  PrintSetupClick(form.Button5);
  EXPECT_EQ(form.result(), 1);
  EXPECT_DOUBLE_EQ(Layout().Scale, 5.0);
  EXPECT_EQ(Layout().PosX, 12.0);
  // A fixed scale shows its own size: 1000 / 5 by 500 / 5.
  TSchPrintSetupForm shown(nullptr, 0, 0, 1, 1, root_);
  EXPECT_TRUE(shown.RB_Custom->isChecked());
  EXPECT_EQ(shown.Edit3->text(), QStringLiteral("200"));
  EXPECT_EQ(shown.Edit4->text(), QStringLiteral("100"));
}

TEST_F(PrintSetupForms, ThePageCountDialogShowsTheChosenDirection) {
  TPrintPagesSetForm form(nullptr);
  form.show();
  form.SetValues(3, 2, false);
  EXPECT_TRUE(form.RB_Vertical->isChecked());
  EXPECT_EQ(form.Count(), 2);
  PrintSetupClick(form.RB_Horizontal);
  form.UpDown1->setFocus();
  PrintSetupKey(form.UpDown1, Qt::Key_Up);
  PrintSetupClick(form.Button5);
  EXPECT_EQ(form.result(), 1);
  EXPECT_TRUE(form.Across());
  EXPECT_EQ(form.Count(), 3);
}

}  // namespace
