// The text-rectangle frame and the block chooser: what the controls make of
// a block's rectangle and what reaches the block.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include "form_test_support.h"
#include "library_state.h"
#include "ui/block_modal.h"
#include "ui/color_button.h"
#include "userfuncs/user_vars_and_funcs.h"
#include "windows/forms/select_block_form.h"
#include "windows/forms/text_rect_frame.h"
#include "windows/text_rect_text.h"

using wv3test::FormProgram;

namespace {

// Gives the tests one block whose rectangle is already filled in. The fake program looks
// rectangles up by the block's pointer, so the address of BlockData is all the identity a block
// needs.
class Wv3TextRectFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    wv3test::InstallFormFakes(Host, &Helpers);
    Host.Attach();
    wv3test::TFakeTextRect& rect = FormProgram().TextRects[Block];
    rect.Data.FillFlag = 1;
    rect.Data.Fill = 0x00FF00;
    rect.Data.BorderFlag = 1;
    rect.Data.Border = 0x0000FF;
    rect.Data.BorderWidth = 3;
    // The alignment combos show the value plus one, so -1 here is index 0 and the 1 below is index
    // 2.
    rect.Data.HAlign = -1;
    rect.Data.VAlign = 1;
    // The frame has no control for this or for Translate. Both are set so that a save which
    // rebuilt the record from the controls alone would be noticed.
    rect.Data.ScaleBorder = 1;
    rect.Data.Translate = 1;
    rect.Font.Height = 15;
    rect.Font.Bold = 1;
    const char16_t name[] = u"Arial";
    // std::end of the array lies behind its closing zero, so the terminator is copied with the
    // five letters.
    std::copy(std::begin(name), std::end(name), rect.Font.NameW);
  }
  wv3test::TFakeHost Host;
  wv3test::TFakeHelperProgram Helpers;
  int BlockData = 0;
  void* Block = &BlockData;
};

}  // namespace

// Modes 1 and 2 put the titles before or after the fixed text, 4 and 5 do the same with the
// program text, and 0 and 3 give the fixed text alone. The saved form trims the parts and drops
// blank ones; the updated form keeps their spaces and leaves out only empty parts. Fixed "  " with
// titles " T " in mode 1 is saved as "T" but updated to " T \n  ".
TEST(Wv3TextRectText, SavedAndUpdatedTextsJoinByMode) {
  struct TCase {
    int Mode;
    const char *Fixed, *Titles, *Programs, *Saved, *Updated;
  };
  const TCase cases[] = {
      {1, "F", " T ", "P", "T\nF", " T \nF"},
      {2, "F", "T", "P", "F\nT", "F\nT"},
      {1, "  ", " T ", "P", "T", " T \n  "},
      {1, "F", "", "P", "F", "F"},
      {4, "F", "T", "P  ", "P\nF", "P  \nF"},
      {5, "", "T", "P ", "P", "P "},
      {5, "F", "T", "", "F", "F"},
      {3, "F", "T", "P", "F", "F"},
      {0, "F", "T", "P", "F", "F"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Mode);
    EXPECT_EQ(wv3::ComposeSavedTextRectText(c.Mode, c.Fixed, c.Titles, c.Programs), c.Saved);
    EXPECT_EQ(wv3::ComposeUpdatedTextRectText(c.Mode, c.Fixed, c.Titles, c.Programs), c.Updated);
  }
}

// Items 0 to 3 of the combo are modes 1, 2, 4 and 5, so mode 5 selects index 3. Mode 3 has no
// item, as it is the rectangle with nothing added.
TEST_F(Wv3TextRectFrame, LoadingShowsTheBlocksRectangleAndTheMode) {
  wv3::TTextRectFrame frame(nullptr);
  frame.LoadFromBlock(Block, 5, "line1\nline2");
  EXPECT_TRUE(frame.RB_AppearanceRect->isChecked());
  EXPECT_TRUE(frame.CB_AddToText->isChecked());
  EXPECT_EQ(frame.CB_AddToTextItems->currentIndex(), 3);
  EXPECT_EQ(frame.Memo1->toPlainText(), QStringLiteral("line1\nline2"));
  EXPECT_TRUE(frame.CB_Fill->isChecked());
  EXPECT_EQ(wv3::ButtonColor(frame.BitBtn3), 0x00FF00u);
  EXPECT_EQ(wv3::ButtonColor(frame.BitBtn1), 0x0000FFu);
  EXPECT_EQ(frame.Edit1->value(), 3);
  EXPECT_EQ(frame.CB_HorzAlign->currentIndex(), 0);
  EXPECT_EQ(frame.CB_VertAlign->currentIndex(), 2);
  EXPECT_EQ(frame.FontDialog1.family(), QStringLiteral("Arial"));
  EXPECT_TRUE(frame.FontDialog1.bold());

  // 7 would ask for index 8, and the combo has to end on 1. The width of -4 below has to come out
  // as 1.
  FormProgram().TextRects[Block].Data.HAlign = 7;  // refused selections fall back to the centre
  FormProgram().TextRects[Block].Data.BorderWidth = -4;
  // The frame is loaded a second time on purpose: mode 0 has to undo what mode 5 switched on
  // before.
  frame.LoadFromBlock(Block, 0, "");
  EXPECT_TRUE(frame.RB_AppearanceGeneral->isChecked());
  EXPECT_EQ(frame.CB_HorzAlign->currentIndex(), 1);
  EXPECT_EQ(frame.Edit1->value(), 1);
  EXPECT_FALSE(frame.Memo1->isEnabled());
}

// Mode 4 belongs to a program item, so loading it without program text leaves the box checked
// while its item is gone. ProgramItemsPresent stays false afterwards, and setting AllowProgramText
// again does not bring the items back.
TEST_F(Wv3TextRectFrame, WithoutProgramTextTheProgramItemsGoForGood) {
  wv3::TTextRectFrame frame(nullptr);
  frame.AllowProgramText = false;
  frame.LoadFromBlock(Block, 4, "x");
  EXPECT_EQ(frame.CB_AddToTextItems->count(), 2);
  EXPECT_TRUE(frame.CB_AddToText->isChecked());
  frame.AllowProgramText = true;
  frame.LoadFromBlock(Block, 1, "x");
  EXPECT_EQ(frame.CB_AddToTextItems->count(), 2);
  EXPECT_FALSE(frame.ProgramItemsPresent);
}

// The controls form a chain: the rectangle button frees the add box, and the add box frees the
// list of what to add. CB_Frame does the same for the border's colour and width.
TEST_F(Wv3TextRectFrame, ClicksEnableTheControlsTheyGovern) {
  wv3::TTextRectFrame frame(nullptr);
  ASSERT_TRUE(wv3test::ShowExposed(&frame));
  frame.LoadFromBlock(Block, 0, "");
  EXPECT_FALSE(frame.CB_AddToText->isEnabled());
  wv3test::Click(frame.RB_AppearanceRect);
  EXPECT_TRUE(frame.CB_AddToText->isEnabled());
  EXPECT_FALSE(frame.CB_AddToTextItems->isEnabled());
  wv3test::Click(frame.CB_AddToText);
  EXPECT_TRUE(frame.CB_AddToTextItems->isEnabled());
  EXPECT_TRUE(frame.BitBtn1->isEnabled());
  // The border flag was loaded as 1, so this click switches the frame off.
  wv3test::Click(frame.CB_Frame);
  EXPECT_FALSE(frame.BitBtn1->isEnabled());
  EXPECT_FALSE(frame.Edit1->isEnabled());
  // Fill was loaded switched on. Two clicks take it off and on again, so the colour button is
  // pressed with fill on.
  wv3test::Click(frame.CB_Fill);
  wv3test::Click(frame.CB_Fill);
  wv3test::Click(frame.BitBtn3);
  EXPECT_EQ(FormProgram().ColorDialogs, 1);
  EXPECT_EQ(wv3::ButtonColor(frame.BitBtn3), 0x00336699u);
}

// A row without Text is one where the block must not be written at all. The mode and the fixed
// text are handed back even then, because the caller keeps them apart from the block.
TEST_F(Wv3TextRectFrame, SavingMapsTheControlsToTheModeAndTheBlock) {
  struct TCase {
    bool Rect, Add;
    int Item, Mode;
    const char* Text;
  };
  // Item counts only while Add is set: the second row has item 2 and still gives mode 3. The
  // titles " T1\nT2 " lose their outer spaces but keep the inner line break.
  const TCase cases[] = {
      {false, true, 0, 0, nullptr}, {true, false, 2, 3, "own"}, {true, true, 0, 1, "T1\nT2\nown"},
      {true, true, 1, 2, "own\nT1\nT2"}, {true, true, 2, 4, "body\nown"},
      {true, true, 3, 5, "own\nbody"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Mode);
    // The block's record outlives each row, so the count and the text are reset before the next
    // save.
    FormProgram().TextRects[Block].Sets = 0;
    FormProgram().TextRects[Block].Text = "before";
    wv3::TTextRectFrame frame(nullptr);
    // Loading fills the controls, so it has to come before the row's own choices or it would
    // overwrite them.
    frame.LoadFromBlock(Block, 0, "");
    (c.Rect ? frame.RB_AppearanceRect : frame.RB_AppearanceGeneral)->setChecked(true);
    frame.CB_AddToText->setChecked(c.Add);
    frame.CB_AddToTextItems->setCurrentIndex(c.Item);
    frame.Memo1->setPlainText(QStringLiteral("own"));
    // No row expects -1, so a mode that was not written shows up as a failure.
    int32_t mode = -1;
    std::string fixed;
    frame.SaveToBlock(Block, &mode, &fixed, " T1\nT2 ", "body  ");
    EXPECT_EQ(mode, c.Mode);
    EXPECT_EQ(fixed, "own");
    const wv3test::TFakeTextRect& rect = FormProgram().TextRects[Block];
    if (!c.Text) {
      EXPECT_EQ(rect.Sets, 0);
      EXPECT_EQ(rect.Text, "before");
      continue;
    }
    EXPECT_EQ(rect.Sets, 1);
    EXPECT_EQ(rect.Text, c.Text);
    EXPECT_EQ(rect.Data.Exists, 1);
    // What the frame does not show stays as the block had it.
    EXPECT_EQ(rect.Data.ScaleBorder, 1);
    EXPECT_EQ(rect.Data.Translate, 1);
    EXPECT_EQ(rect.Data.HAlign, -1);
    EXPECT_EQ(rect.Data.BorderWidth, 3);
    EXPECT_EQ(rect.Font.Bold, 1);
    // The name was loaded from the wide field and is checked in the narrow one, which the save has
    // to fill.
    EXPECT_EQ(std::string(rect.Font.NameA), "Arial");
  }
}

// 200 letters of two bytes make 400 bytes, of which 255 may reach the block with the terminator
// behind them.
TEST_F(Wv3TextRectFrame, AFontNameIsCutTo255Bytes) {
  wv3::TTextRectFrame frame(nullptr);
  frame.LoadFromBlock(Block, 3, "x");
  frame.FontDialog1.setFamily(QString(200, QChar(0x0416)));  // two bytes each
  int32_t mode = 0;
  std::string fixed;
  frame.SaveToBlock(Block, &mode, &fixed, "", "");
  EXPECT_EQ(std::strlen(FormProgram().TextRects[Block].Font.NameA), 255u);
}

// This path writes to the block without a frame. The blank fixed text "  " survives behind the
// titles because an update does not trim.
TEST_F(Wv3TextRectFrame, AnUpdateAfterChangedFunctionsKeepsTheRestAndObeysTheSetting) {
  wv3::TWv3UserVarsAndFuncs set;
  set.UserFunctions.AddNew()->Title = "Flow";
  set.UserFunctions.At(0)->Body = "return 1;";
  wv3::ApplyFunctionTextsToTextRect(set, Block, 1, "  ");
  // Being a reference, this also shows what the second update does to the record.
  const wv3test::TFakeTextRect& rect = FormProgram().TextRects[Block];
  EXPECT_EQ(rect.Text, set.FunctionTitlesText() + "\n  ");
  EXPECT_EQ(rect.Data.Exists, 1);
  EXPECT_EQ(rect.Data.ScaleBorder, 1);
  wv3::Library.TextRectEnabled = false;
  wv3::UpdateBlockTextRect(Block, 3, "other", "", "");
  // The count is still the one from the first update, so the disabled setting stopped the second
  // before it wrote.
  EXPECT_EQ(rect.Sets, 1);
}

TEST_F(Wv3TextRectFrame, TheBlockChooserTakesTheSelectedLineOnly) {
  {
    const QStringList names = {QStringLiteral("/a"), QStringLiteral("/b/c")};
    wv3::TSelectBlockForm form(nullptr, &names);
    EXPECT_TRUE(form.Button1->isEnabled());
    // The action is registered first because ShowBlockModal does not return until the form is
    // closed.
    wv3test::WhenModal<wv3::TSelectBlockForm>([](wv3::TSelectBlockForm* f) {
      QListWidget* list = f->ListBox1;
      wv3test::DoubleClickRow(list, 1);
    });
    EXPECT_EQ(wv3::ShowBlockModal(&form, nullptr), 1);
    EXPECT_EQ(form.ChosenName, "/b/c");
  }
  wv3::TSelectBlockForm empty(nullptr, nullptr);
  EXPECT_FALSE(empty.Button1->isEnabled());
  // The handler is called directly because a disabled button takes no click. Without a selection
  // it must neither close the form nor set a name.
  empty.Button1Click();
  EXPECT_EQ(empty.result(), 0);
  EXPECT_TRUE(empty.ChosenName.empty());
}
