// The group drawing parameter dialog and the editor's default parameters.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

#include "foundation/installed_slot.h"
#include "pictures/graph_box.h"
#include "pictures/graph_container.h"
#include "pictures/graph_line.h"
#include "pictures/graph_text.h"
#include "pictures/ui/def_draw_param.h"
#include "pictures/ui/group_draw_par.h"
#include "pictures/ui/picture_form_hooks.h"
#include "tests/pictures_ui/picture_dialog_events.h"

namespace {

// Drives the group drawing dialog and the editor defaults dialog with clicks and keys, then checks
// the picture items or the defaults they write to. The group dialog starts from the defaults and
// applies ticked parameters to the selected items when Button2 is pressed, so each test builds its
// picture before it opens the form. The defaults dialog works on the TPicEditDrawDefaults passed
// to it, and a second dialog on the same object therefore starts from what the first one left. The
// small helpers create items inside a container, and the tests do not delete these items
// themselves.
TGraphLine* ArrowLine(TGraphContainer* owner, bool selected) {
  auto* line = new TGraphLine(owner);
  line->Points = {TPoint{0, 0}, TPoint{3, 3}, TPoint{6, 6}, TPoint{9, 9}};
  line->StartArrow = line->EndArrow = true;
  line->Selected = selected;
  return line;
}

// NoFill has the opposite sense to the parameter: filled = true stores 0, filled = false stores 1.
TGraphBox* Box(TGraphContainer* owner, bool filled, bool selected) {
  auto* box = new TGraphBox(owner);
  box->Rect = TERect(0, 0, 10, 10);
  box->Fill.NoFill = filled ? 0 : 1;
  box->Selected = selected;
  return box;
}

TEST(GroupDrawParTest, OkWaitsForABoxAndRemovesArrowsOfSelectedLinesOnly) {
  TPicEditDrawDefaults defaults;
  TGraphContainer picture;
  TGraphLine* selected = ArrowLine(&picture, true);
  TGraphLine* other = ArrowLine(&picture, false);
  auto* nested = new TGraphContainer(&picture);
  nested->Selected = true;
  // This line is itself unselected; it is reached because the container around it is selected.
  TGraphLine* inner = ArrowLine(nested, false);  // inside a selected picture
  // A width of 4 would show it if OK also wrote parameters whose boxes were left unticked.
  selected->Pen.Width = 4;

  TGroupDrawPar form(nullptr, defaults, &picture);
  form.show();
  EXPECT_FALSE(form.Button2->isEnabled());
  // The arrow box is on this page, so the page is brought forward before the click.
  form.PageControl1->setCurrentWidget(form.Tab_Special);
  PicDlgClick(form.CB_RemoveArrows);
  EXPECT_TRUE(form.Button2->isEnabled());
  PicDlgClick(form.Button2);
  EXPECT_EQ(form.result(), 1);
  EXPECT_FALSE(selected->StartArrow || selected->EndArrow);
  EXPECT_FALSE(inner->StartArrow || inner->EndArrow);
  EXPECT_TRUE(other->StartArrow && other->EndArrow);
  EXPECT_EQ(selected->Pen.Width, 4);  // nothing else asked for
}

TEST(GroupDrawParTest, FillColourBringsASolidFill) {
  TPicEditDrawDefaults defaults;
  TGraphContainer picture;
  TGraphBox* box = Box(&picture, false, true);
  box->Fill.Color = 0xFFFFFF;
  TGroupDrawPar form(nullptr, defaults, &picture);
  form.show();
  // Index 1 means "no fill". Starting from it proves that ticking the colour box moves the combo
  // back to 0 by itself.
  form.CB_FillOnOff->setCurrentIndex(1);
  PicDlgClick(form.CB_FillColor);
  EXPECT_TRUE(form.CB_FillType->isChecked());
  EXPECT_EQ(form.CB_FillOnOff->currentIndex(), 0);
  EXPECT_TRUE(form.BitBtn2->isEnabled());
  {
    // Colours hold blue in the high byte and red in the low one, so 0xFF0000 is blue. The answer
    // is in force for this block, which encloses the one click that asks for a colour.
    TPicDlgColorAnswer blue(0xFF0000);
    PicDlgClick(form.BitBtn2);
  }
  PicDlgClick(form.Button2);
  // The box started with NoFill = 1. Writing the colour alone would leave it unfilled and the new
  // colour unseen.
  EXPECT_EQ(box->Fill.NoFill, 0);
  EXPECT_EQ(box->Fill.Color, 0xFF0000u);
}

TEST(GroupDrawParTest, ThicknessAndStyleFollowEachOther) {
  TPicEditDrawDefaults defaults;
  TGraphContainer picture;
  TGroupDrawPar form(nullptr, defaults, &picture);
  form.show();
  PicDlgClick(form.CB_Thickness);
  form.ComboBox1->setCurrentIndex(2);
  // A line wider than 1 has to be solid. Typing 3 moves the style from 2 to 0 and also ticks
  // CB_LineStyle, so that the forced style is applied together with the width.
  PicDlgType(form.Edit1, "3");
  EXPECT_EQ(form.ComboBox1->currentIndex(), 0);
  EXPECT_TRUE(form.CB_LineStyle->isChecked());
  EXPECT_TRUE(form.ComboBox1->isEnabled());
  // Choosing the dash style sets the thickness back to 1.
  form.ComboBox1->setFocus();
  // A key press is needed here: QComboBox emits activated for a user's choice but not for
  // setCurrentIndex.
  PicDlgKey(form.ComboBox1, Qt::Key_Down);
  EXPECT_EQ(form.ComboBox1->currentIndex(), 1);
  EXPECT_EQ(form.Edit1->text(), "1");
  // Choice() reads the controls while the form is still open, so the result can be checked without
  // pressing OK.
  const TGroupDrawChoice choice = form.Choice();
  EXPECT_EQ(choice.LineStyle, uint8_t{1});
  EXPECT_EQ(choice.LineWidth, 1);
  // The field drops the minus sign, so a negative thickness can't be typed.
  PicDlgType(form.Edit1, "-5");
  EXPECT_EQ(form.Edit1->text(), "5");
}

// A wide default line is shown as it is; the rule that makes a wide line
// solid waits for the user's own step of the thickness.
TEST(GroupDrawParTest, AWideDefaultLineChecksNothingUntilTheThicknessIsStepped) {
  TPicEditDrawDefaults defaults;
  defaults.DefaultPen.Width = 3;
  defaults.DefaultPen.Style = 1;
  TGraphContainer picture;
  TGraphBox* dashed = Box(&picture, true, true);
  dashed->Pen.Style = 1;
  TGroupDrawPar form(nullptr, defaults, &picture);
  form.show();
  EXPECT_FALSE(form.CB_LineStyle->isChecked());
  EXPECT_FALSE(form.Button2->isEnabled());
  EXPECT_EQ(form.ComboBox1->currentIndex(), 1);
  EXPECT_EQ(form.Edit1->text(), "3");
  // With no box ticked OK is disabled, and Return must not apply the shown defaults behind its
  // back.
  PicDlgKey(&form, Qt::Key_Return);
  EXPECT_EQ(dashed->Pen.Style, 1);
  PicDlgClick(form.CB_Thickness);
  // The Up key is the user's own step from 3 to 4. Now the rule runs: the style goes from 1 to 0
  // and its box gets ticked.
  PicDlgKey(form.Edit1, Qt::Key_Up);
  EXPECT_EQ(form.Edit1->text(), "4");
  EXPECT_TRUE(form.CB_LineStyle->isChecked());
  EXPECT_EQ(form.ComboBox1->currentIndex(), 0);
}

// A rectangle with neither fill nor line would draw nothing. After style 5 is applied, the
// unfilled box comes out with style 0, while the filled one keeps 5.
TEST(GroupDrawParTest, NoLineIsUndoneOnAnUnfilledRectangle) {
  TPicEditDrawDefaults defaults;
  TGraphContainer picture;
  TGraphBox* filled = Box(&picture, true, true);
  TGraphBox* empty = Box(&picture, false, true);
  TGroupDrawPar form(nullptr, defaults, &picture);
  form.show();
  PicDlgClick(form.CB_LineStyle);
  form.ComboBox1->setCurrentIndex(5);  // "no line"
  PicDlgClick(form.Button2);
  EXPECT_EQ(filled->Pen.Style, 5);
  EXPECT_EQ(empty->Pen.Style, 0);
}

TEST(GroupDrawParTest, FontStylesAreSwitchedOnAndOff) {
  TPicEditDrawDefaults defaults;
  defaults.DefaultFont.Style = fsBold;
  TGraphContainer picture;
  auto* text = new TGraphTxt(&picture);
  text->Text = QStringLiteral("a");
  text->Font.Style = fsBold | fsItalic;
  text->Selected = true;
  auto* untouched = new TGraphTxt(&picture);
  untouched->Text = QStringLiteral("b");
  untouched->Font.Style = fsBold;
  TGroupDrawPar form(nullptr, defaults, &picture);
  form.show();
  EXPECT_EQ(form.CB_OnOff->currentIndex(), 0);  // the default font is bold
  EXPECT_EQ(form.ComboBox5->currentIndex(), 1);
  // The combo shows the default's state but stays disabled until its box is ticked, so showing a
  // value is not yet a request to apply it.
  EXPECT_FALSE(form.CB_OnOff->isEnabled());
  PicDlgClick(form.CB_Bold);
  EXPECT_TRUE(form.CB_OnOff->isEnabled());
  form.CB_OnOff->setCurrentIndex(1);  // "Выкл."
  PicDlgClick(form.CB_Underline);
  // Index 0 switches a style on and index 1 switches it off, the same way round in each of these
  // combos.
  form.ComboBox6->setCurrentIndex(0);
  PicDlgClick(form.CB_Height);
  PicDlgType(form.Edit2, "20");
  PicDlgClick(form.Button2);
  // Bold and italic, less bold, plus underline, gives italic and underline. Italic survives
  // because its own box was not ticked.
  EXPECT_EQ(text->Font.Style, fsItalic | fsUnderline);
  // The user types a positive height and the font stores it negated: 20 becomes -20.
  EXPECT_EQ(text->Font.Height, -20);
  EXPECT_EQ(untouched->Font.Style, fsBold);
}

TEST(GroupDrawParTest, FontDialogFillsTheFontControls) {
  TPictureFormHooks hooks;
  // The hook takes the place of the font dialog. It receives the font already filled from the
  // form's controls, so the default height of -17 arrives here.
  hooks.ExecuteFontDialog = [](QWidget*, TFontParams& font) {
    EXPECT_EQ(font.Height, -17);
    font.Name = QStringLiteral("Courier");
    font.Height = -25;
    font.Style = fsStrikeOut;
    font.Color = 0x0000FF;
    return false;  // the controls are filled back whatever the answer
  };
  const TInstallScope pictureFormHooksInstalled(InstallPictureFormHooks, hooks);
  TPicEditDrawDefaults defaults;
  defaults.DefaultFont.Height = -17;
  TGraphContainer picture;
  TGroupDrawPar form(nullptr, defaults, &picture);
  PicDlgClick(form.B_SelectFont);
  InstallPictureFormHooks(TPictureFormHooks{});
  EXPECT_EQ(form.ComboBox3->currentText(), "Courier");
  EXPECT_EQ(form.Edit2->text(), "25");
  // Strikeout is the one style the hook set, so its combo shows 0 (on) while the bold combo shows
  // 1 (off).
  EXPECT_EQ(form.ComboBox7->currentIndex(), 0);
  EXPECT_EQ(form.CB_OnOff->currentIndex(), 1);
  EXPECT_EQ(form.FontColor, 0x0000FFu);
  // Filling the controls ticks no font box, so the user still decides whether the font is applied.
  EXPECT_FALSE(form.CB_Font->isChecked());
}

TEST(GroupDrawParTest, ScalingSwitchesExcludeEachOther) {
  TPicEditDrawDefaults defaults;
  TGraphContainer picture;
  TGraphLine* line = ArrowLine(&picture, true);
  line->Pen.ScaleWidth = false;
  TGroupDrawPar form(nullptr, defaults, &picture);
  form.show();
  form.PageControl1->setCurrentWidget(form.Tab_Special);
  PicDlgClick(form.CB_DisableLineScaling);
  // The two boxes ask for opposite things, so ticking one has to untick the other before OK reads
  // them.
  PicDlgClick(form.CB_EnableLineScaling);
  EXPECT_FALSE(form.CB_DisableLineScaling->isChecked());
  PicDlgClick(form.Button2);
  EXPECT_TRUE(line->Pen.ScaleWidth);
  // The arrow box on the same page was left alone, so the arrows must stay.
  EXPECT_TRUE(line->StartArrow);
}

TEST(DefDrawParamTest, ShowsAndWritesTheEditorDefaults) {
  TPicEditDrawDefaults defaults;
  // Style 5 means "no line". The dialog shows it as an unticked CB_Line, with the style combo
  // resting on index 0.
  defaults.DefaultPen.Style = 5;
  defaults.DefaultPen.Width = 0;
  TDefDrawParam form(nullptr, defaults);
  form.show();
  EXPECT_FALSE(form.CB_Line->isChecked());
  EXPECT_EQ(form.ComboBox1->currentIndex(), 0);
  EXPECT_FALSE(form.ComboBox1->isEnabled());
  EXPECT_FALSE(form.CB_LineScale->isEnabled());
  EXPECT_FALSE(form.CB_Fill->isChecked());
  EXPECT_FALSE(form.BitBtn2->isEnabled());
  EXPECT_EQ(form.Label3->text(), "Tahoma");
  PicDlgClick(form.Button2);
  // An untouched dialog has to write 5 back. Taking the style from the combo alone would turn it
  // into 0, a solid line.
  EXPECT_EQ(defaults.DefaultPen.Style, 5);

  TDefDrawParam second(nullptr, defaults);
  second.show();
  PicDlgClick(second.CB_Line);
  EXPECT_TRUE(second.ComboBox1->isEnabled());
  EXPECT_FALSE(second.CB_LineScale->isEnabled());  // thickness 0
  second.ComboBox1->setCurrentIndex(3);
  // Width 2 has two effects: the style falls from 3 to 0, and the scaling box, disabled at
  // thickness 0, becomes available.
  PicDlgType(second.Edit5, "2");
  EXPECT_EQ(second.ComboBox1->currentIndex(), 0);
  EXPECT_TRUE(second.CB_LineScale->isEnabled());
  PicDlgClick(second.CB_LineScale);
  PicDlgClick(second.CB_Fill);
  {
    // One answer serves both colour buttons: BitBtn2 sets the fill colour and BitBtn3 the font
    // colour.
    TPicDlgColorAnswer green(0x00FF00);
    PicDlgClick(second.BitBtn2);
    PicDlgClick(second.BitBtn3);
  }
  PicDlgClick(second.Button2);
  EXPECT_EQ(defaults.DefaultPen.Style, 0);
  EXPECT_EQ(defaults.DefaultPen.Width, 2);
  // One click inverts the box, so the result is compared with the opposite of a fresh default and
  // the test does not depend on which value that is.
  EXPECT_EQ(defaults.DefaultPen.ScaleWidth, !TPicEditDrawDefaults().DefaultPen.ScaleWidth);
  EXPECT_EQ(defaults.DefaultBrush.NoFill, 0);
  EXPECT_EQ(defaults.DefaultBrush.Color, 0x00FF00u);
  EXPECT_EQ(defaults.DefaultFont.Color, 0x00FF00u);
}

TEST(DefDrawParamTest, AWideDefaultLineKeepsItsStyleUntilTheWidthIsStepped) {
  TPicEditDrawDefaults defaults;
  defaults.DefaultPen.Width = 3;
  defaults.DefaultPen.Style = 2;
  TDefDrawParam form(nullptr, defaults);
  form.show();
  EXPECT_EQ(form.ComboBox1->currentIndex(), 2);
  EXPECT_EQ(form.Edit5->text(), "3");
  // Opening the form keeps the pair of width 3 and style 2. The step to 4 is what makes the line
  // solid.
  PicDlgKey(form.Edit5, Qt::Key_Up);
  EXPECT_EQ(form.Edit5->text(), "4");
  EXPECT_EQ(form.ComboBox1->currentIndex(), 0);
}

TEST(DefDrawParamTest, CancelKeepsTheDefaultsAndADashedStyleThinsTheLine) {
  TPicEditDrawDefaults defaults;
  defaults.DefaultPen.Width = 4;
  TDefDrawParam form(nullptr, defaults);
  form.show();
  form.ComboBox1->setFocus();
  // Choosing a style other than solid works the other way round: it brings the width down from 4
  // to 1.
  PicDlgKey(form.ComboBox1, Qt::Key_Down);
  EXPECT_EQ(form.Edit5->text(), "1");
  PicDlgClick(form.Button1);
  // Button1 closes with 2. QDialog::Rejected is 0, so code that checks for a cancel must not
  // compare with that.
  EXPECT_EQ(form.result(), 2);
  // The form already showed width 1 and a dashed style, but neither reaches the defaults without
  // Button2.
  EXPECT_EQ(defaults.DefaultPen.Width, 4);
  EXPECT_EQ(defaults.DefaultPen.Style, 0);
}

}  // namespace
