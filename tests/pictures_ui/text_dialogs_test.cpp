// The text and text block dialogs, driven with real mouse and key events.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QColor>
#include <QImage>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>

#include "../pictures/picture_form_support.h"
#include "foundation/installed_slot.h"
#include "pictures/graph_text.h"
#include "pictures/graph_text_block.h"
#include "pictures/ui/graph_txt_blk_prop_form.h"
#include "pictures/ui/picture_form_hooks.h"
#include "pictures/ui/text_properties.h"
#include "item_dialog_driving.h"

namespace {

// Building the item with the picture as its argument is what puts it there: the round trip below
// finds it in the picture's text with no further call. It starts without a connection, and tests
// that need one call EnsureConnection.
TGraphTxt* AddText(TGraphContainer& picture) {
  auto* text = new TGraphTxt(&picture);
  text->Text = QStringLiteral("abc");
  text->X = 3;
  text->Y = 4;
  return text;
}

TEST(TextPropertiesTest, OpensWithTheConnectionAndStoresTheAlignment) {
  TGraphContainer picture;
  TGraphTxt* text = AddText(picture);
  // The connection is filled before the dialog is built, because the checks right after DialogOpen
  // expect its values in the controls already.
  text->EnsureConnection();
  text->Connection->Var.Name = "v";
  text->Connection->Align = 1;  // right
  text->Connection->Decimals = 2;
  text->Connection->RefWidth = 33;
  TTextProperties dialog(nullptr, nullptr, text);
  DialogOpen(&dialog);
  // The dialog opens on the appearance page even when the text has a connection.
  EXPECT_EQ(dialog.PageControl1->currentWidget(), dialog.Tab_Appearance);
  EXPECT_EQ(dialog.CB_Alignment->currentText(), QStringLiteral("Вправо"));
  EXPECT_EQ(dialog.Edit5->text(), QStringLiteral("2"));
  EXPECT_TRUE(dialog.L_Decimals->isEnabled());
  // The controls below stand on the links page and are driven by real events, so that page is
  // brought to the front first.
  dialog.PageControl1->setCurrentWidget(dialog.Tab_Links);
  // The list's order is not that of the stored codes: entry 1 is stored as Align 2, and entry 2 as
  // Align 1, as the round-trip test shows.
  DialogChoose(dialog.CB_Alignment, 1);  // "По центру"
  DialogType(dialog.ComboBox2, QStringLiteral(" v "));
  DialogPush(dialog.Button2);
  ASSERT_NE(text->Connection, nullptr);
  EXPECT_EQ(text->Connection->Align, 2);
  EXPECT_EQ(text->Connection->Var.Name, " v ");  // kept as typed
  // Nothing in the dialog touched RefWidth, so the 33 shows that OK keeps the rest of an existing
  // connection.
  EXPECT_EQ(text->Connection->RefWidth, 33);
}

// Two rules about blank input: an empty text blocks OK until something is typed, and a blank
// variable name is accepted but removes the connection.
TEST(TextPropertiesTest, EmptyTextDisablesOkAndClearedNameDropsTheValue) {
  TGraphContainer picture;
  TGraphTxt* text = AddText(picture);
  text->EnsureConnection();
  text->Connection->Var.Name = "v";
  TTextProperties dialog(nullptr, nullptr, text);
  DialogOpen(&dialog);
  DialogType(dialog.Edit1, QString());
  EXPECT_FALSE(dialog.Button2->isEnabled());
  DialogType(dialog.Edit1, QStringLiteral("Скорость"));
  EXPECT_TRUE(dialog.Button2->isEnabled());
  dialog.PageControl1->setCurrentWidget(dialog.Tab_Links);
  // Blanks alone count as no name, although " v " in the test above keeps its blanks. The controls
  // for decimals go grey at once, and the connection itself is gone after OK.
  DialogType(dialog.ComboBox2, QStringLiteral("  "));
  EXPECT_FALSE(dialog.L_Decimals->isEnabled());
  EXPECT_FALSE(dialog.UpDown2->isEnabled());
  DialogPush(dialog.Button2);
  EXPECT_EQ(text->Connection, nullptr);
  EXPECT_EQ(text->Text, QStringLiteral("Скорость"));
}

// Starts from a text without a connection, so the one checked at the end comes from the name typed
// here.
TEST(TextPropertiesTest, ValuesReachTheItemAndRoundTripThroughText) {
  TGraphContainer picture;
  TGraphTxt* text = AddText(picture);
  TTextProperties dialog(nullptr, nullptr, text);
  DialogOpen(&dialog);
  // The fraction after the comma is cut off, not rounded: -12,9 becomes -12 and not -13, and the
  // field itself shows the corrected number.
  DialogEnter(dialog.Edit2, QStringLiteral("-12,9"));
  EXPECT_EQ(dialog.Edit2->text(), QStringLiteral("-12"));
  DialogType(dialog.Edit3, QStringLiteral("7"));
  DialogType(dialog.Edit1, QStringLiteral("Давление"));
  DialogClick(dialog.CB_TextNeedsTranslation);
  DialogType(dialog.FontGroup->ComboBox1, QStringLiteral("Arial"));
  // A size of 0 is raised to 1, the smallest the field takes here. The 21 typed next is stored as
  // Height -21, since the sign is turned on the way to the font.
  DialogEnter(dialog.FontGroup->Edit4, QStringLiteral("0"));
  EXPECT_EQ(dialog.FontGroup->Edit4->text(), QStringLiteral("1"));
  DialogType(dialog.FontGroup->Edit4, QStringLiteral("21"));
  DialogClick(dialog.FontGroup->CB_Bold);
  DialogClick(dialog.FontGroup->CB_StrikeOut);
  dialog.FontGroup->Font.Color = 0xFF;  // as the colour dialog leaves it
  dialog.PageControl1->setCurrentWidget(dialog.Tab_Links);
  DialogType(dialog.E_MouseConst, QStringLiteral("6"));
  DialogType(dialog.ComboBox2, QStringLiteral("p"));
  // The name has to be typed before this, as a blank one disables the counter. Two presses take it
  // from 0 to the 2 decimals expected below.
  DialogKey(dialog.UpDown2, Qt::Key_Up);
  DialogKey(dialog.UpDown2, Qt::Key_Up);
  DialogChoose(dialog.CB_Alignment, 2);
  DialogPush(dialog.Button2);

  EXPECT_EQ(text->X, -12);
  EXPECT_EQ(text->Y, 7);
  EXPECT_EQ(text->Text, QStringLiteral("Давление"));
  // One click gives false, so the box was ticked when the dialog opened.
  EXPECT_FALSE(text->Translate);
  EXPECT_EQ(text->Font.Name, QStringLiteral("Arial"));
  EXPECT_EQ(text->Font.Height, -21);
  // Bold gives bit 1 and strikeout bit 8, so the style is 9.
  EXPECT_EQ(text->Font.Style, 1 | 8);
  EXPECT_EQ(text->Font.Color, 0xFFu);
  EXPECT_EQ(text->ObjectId, 6u);
  ASSERT_NE(text->Connection, nullptr);
  EXPECT_EQ(text->Connection->Decimals, 2);
  EXPECT_EQ(text->Connection->Align, 1);

  // Writes the picture as text and reads it into a second, empty one, so a value lost on the way
  // shows as a difference between the items. The asserts come first because First is followed
  // afterwards.
  TGraphContainer back;
  TTextFileStack reader;
  ASSERT_TRUE(ReadPictureText(PictureTextOf(picture), back, reader));
  ASSERT_NE(back.First, nullptr);
  EXPECT_TRUE(back.First->SameAs(text)) << PictureTextOf(picture);
}

// The block's text closes its line with a carriage return and line feed; the memo shows it as
// "one", without that ending.
TGraphTextBlock* AddBlock(TGraphContainer& picture) {
  auto* block = new TGraphTextBlock(&picture);
  block->Rect = TERect(0, 0, 80, 40);
  block->Text = QStringLiteral("one\r\n");
  return block;
}

// The alignment menu and its images are the installed ones.
int32_t gTextBlockMenuAnswer = -1;
// The hooks below capture nothing, so they talk to the test through these variables: the answer
// goes in, the owner and the position come out.
QWidget* gTextBlockMenuOwner = nullptr;
QPoint gTextBlockMenuAt;

// The dialog works with a tag where the block stores a code: 0x33 opens as tag 8, and tag 4 is
// stored as 0x22.
TEST(TextBlockPropTest, AlignmentOpensAsItsTagAndMenuEntryStoresIt) {
  TPictureFormHooks hooks;
  hooks.PopupAlignMenu = [](QWidget* owner, QPoint at) {
    gTextBlockMenuOwner = owner;
    gTextBlockMenuAt = at;
    return gTextBlockMenuAnswer;
  };
  // The code is painted into the image's red part, so a pixel read back from the button tells
  // which code was asked for: 8 gives 160, 4 gives 80.
  hooks.AlignImage = [](int32_t code) {
    QImage image(QSize(12, 12), QImage::Format_RGB32);
    image.fill(QColor(code * 20, 0, 0));
    return image;
  };
  // The hooks are installed before the dialog is built, as its button must show their image as
  // soon as it opens.
  const TInstallScope pictureFormHooksInstalled(InstallPictureFormHooks, hooks);
  TGraphContainer picture;
  TGraphTextBlock* block = AddBlock(picture);
  block->Align = 0x33;
  TGraphTxtBlkPropForm dialog(nullptr, nullptr, block);
  DialogOpen(&dialog);
  EXPECT_EQ(dialog.AlignTag(), 8);
  EXPECT_EQ(dialog.SB_Align->toolTip(), QStringLiteral("Положение текста: справа снизу"));
  EXPECT_EQ(dialog.SB_Align->icon().pixmap(12, 12).toImage().pixelColor(5, 5), QColor(160, 0, 0));

  gTextBlockMenuAnswer = -1;  // closed without a choice
  DialogPush(dialog.SB_Align);
  EXPECT_EQ(gTextBlockMenuOwner, &dialog);
  // The menu is placed at the button's lower left corner, in screen coordinates.
  EXPECT_EQ(gTextBlockMenuAt, dialog.SB_Align->mapToGlobal(QPoint(0, dialog.SB_Align->height())));
  EXPECT_EQ(dialog.AlignTag(), 8);

  gTextBlockMenuAnswer = 4;  // "В центре"
  DialogPush(dialog.SB_Align);
  EXPECT_EQ(dialog.AlignTag(), 4);
  EXPECT_EQ(dialog.SB_Align->toolTip(), QStringLiteral("Положение текста: по центру посередине"));
  EXPECT_EQ(dialog.SB_Align->icon().pixmap(12, 12).toImage().pixelColor(5, 5), QColor(80, 0, 0));
  DialogPush(dialog.Button2);
  EXPECT_EQ(block->Align, 0x22);
}

TEST(TextBlockPropTest, ValuesReachTheBlockAndRoundTripThroughText) {
  TGraphContainer picture;
  TGraphTextBlock* block = AddBlock(picture);
  TGraphTxtBlkPropForm dialog(nullptr, nullptr, block);
  DialogOpen(&dialog);
  EXPECT_EQ(dialog.Memo1->toPlainText(), QStringLiteral("one"));
  dialog.Memo1->setFocus();
  // With everything selected, the first letter replaces "one" instead of being added to it.
  dialog.Memo1->selectAll();
  for (const QString& key : {QStringLiteral("a")}) DialogKey(dialog.Memo1, Qt::Key_A, Qt::NoModifier, key);
  DialogKey(dialog.Memo1, Qt::Key_Return);
  DialogKey(dialog.Memo1, Qt::Key_B, Qt::NoModifier, QStringLiteral("b"));
  DialogType(dialog.Edit2, QStringLiteral("5"));
  DialogType(dialog.Edit1, QStringLiteral("120x"));  // taken as typed: no number
  DialogType(dialog.Edit5, QStringLiteral("60"));
  dialog.PageControl1->setCurrentWidget(dialog.Tab_Links);
  DialogType(dialog.ComboBox2, QStringLiteral(" level "));
  DialogType(dialog.E_MouseConst, QStringLiteral("4"));
  DialogPush(dialog.Button2);

  // Each line is stored with its own ending, the last one too, though no Return was pressed after
  // "b".
  EXPECT_EQ(block->Text, QStringLiteral("a\r\nb\r\n"));
  EXPECT_EQ(block->Rect.Left, 5);
  // "120x" gives 0: neither its leading 120 nor the earlier width of 80 is kept.
  EXPECT_EQ(block->Rect.Width, 0);
  EXPECT_EQ(block->Rect.Height, 60);
  EXPECT_EQ(block->Var.Name, "level");  // trimmed here
  EXPECT_EQ(block->ObjectId, 4u);

  // Replaces the 0 left by the bad number, so the round trip runs on a block that has a width.
  block->Rect.Width = 120;
  TGraphContainer back;
  TTextFileStack reader;
  ASSERT_TRUE(ReadPictureText(PictureTextOf(picture), back, reader));
  ASSERT_NE(back.First, nullptr);
  EXPECT_TRUE(back.First->SameAs(block)) << PictureTextOf(picture);
}

}  // namespace
