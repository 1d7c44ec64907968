// The rectangle dialog and the behaviour every item dialog shares, driven
// offscreen with real mouse and key events.

#include <gtest/gtest.h>

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include "../pictures/picture_form_support.h"
#include "foundation/shell_services.h"
#include "interface_texts/message_boxes.h"
#include "scheme/block.h"
#include "variables/builtin_var_kinds.h"
#include "variables/struct_var.h"
#include "variables/var_factory.h"
#include "pictures/graph_box.h"
#include "pictures/graph_item_dialogs.h"
#include "pictures/ui/basic_item_dialogs.h"
#include "pictures/ui/box_properties.h"
#include "item_dialog_driving.h"

namespace {

// Adds a plain or a rounded rectangle to the picture. The rounded one comes back as a base
// pointer, so a test that needs the corner sizes casts it down, which is valid only after passing
// true.
TGraphBox* AddBox(TGraphContainer& picture, bool rounded) {
  TGraphBox* box = rounded ? new TGraphRoundRect(&picture) : new TGraphBox(&picture);
  box->Rect = TERect(5, 6, 40, 30);
  return box;
}

TEST(BoxPropertiesTest, RoundedRectangleHasTheCornerPage) {
  TGraphContainer picture;
  TBoxProperties plain(nullptr, nullptr, AddBox(picture, false));
  // The page object still exists for a plain rectangle but is taken out of the tab control, so the
  // test looks for its index and not for a null pointer.
  EXPECT_EQ(plain.PageControl1->indexOf(plain.Tab_Corners), -1);
  EXPECT_EQ(plain.windowTitle(), QStringLiteral("Прямоугольник"));
  EXPECT_EQ(plain.PageControl1->currentWidget(), plain.Tab_Position);

  auto* rounded = static_cast<TGraphRoundRect*>(AddBox(picture, true));
  // Set before the dialog is built, because the fields are read from the item at construction. The
  // two values differ so that swapped fields would be noticed.
  rounded->CornerWidth = 7;
  rounded->CornerHeight = 9;
  TBoxProperties dialog(nullptr, nullptr, rounded);
  EXPECT_NE(dialog.PageControl1->indexOf(dialog.Tab_Corners), -1);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Скругленный прямоугольник"));
  EXPECT_EQ(dialog.Edit6->text(), QStringLiteral("7"));
  EXPECT_EQ(dialog.Edit7->text(), QStringLiteral("9"));
}

// Fills all three pages with both clean and untidy input, presses OK, and checks first the item's
// fields and then its text form.
TEST(BoxPropertiesTest, ValuesReachTheItemAndRoundTripThroughText) {
  TGraphContainer picture;
  auto* box = static_cast<TGraphRoundRect*>(AddBox(picture, true));
  TBoxProperties dialog(nullptr, nullptr, box);
  DialogOpen(&dialog);
  // DialogEnter also leaves the field, which makes the dialog tidy the text at once. DialogType
  // just types, so its text is tidied when focus moves on or OK is pressed.
  DialogEnter(dialog.Coords->Edit1, QStringLiteral("-3"));
  DialogEnter(dialog.Coords->Edit2, QStringLiteral("12,7"));
  EXPECT_EQ(dialog.Coords->Edit2->text(), QStringLiteral("12"));
  // The same text that is valid for the left edge loses its sign here, as a width cannot be
  // negative: "-3" becomes "3".
  DialogEnter(dialog.Coords->Edit3, QStringLiteral("-3"));
  EXPECT_EQ(dialog.Coords->Edit3->text(), QStringLiteral("3"));
  DialogType(dialog.Coords->Edit4, QStringLiteral("25x"));  // never left
  DialogType(dialog.LineFill->Thickness, QStringLiteral("3"));
  DialogChoose(dialog.LineFill->LineStyle, 1);  // dash
  DialogClick(dialog.LineFill->CB_Scaled);
  DialogClick(dialog.LineFill->CB_Fill);
  // Set after the fill is switched on, and straight into the field, so that no colour dialog has
  // to be driven.
  dialog.LineFill->FillColor = 0x00FF00;  // as the colour dialog leaves it
  dialog.PageControl1->setCurrentWidget(dialog.Tab_Corners);
  DialogType(dialog.Edit6, QStringLiteral("11"));
  DialogType(dialog.Edit7, QStringLiteral("abc"));
  dialog.PageControl1->setCurrentWidget(dialog.Tab_Links);  // leaves Edit7: "1"
  DialogType(dialog.E_MouseConst, QStringLiteral("42"));
  // The blanks around the name are trimmed: the binding ends up with "kx".
  DialogType(dialog.Scale->XCombo, QStringLiteral(" kx "));
  DialogType(dialog.Scale->YCombo, QStringLiteral("ky"));
  DialogChoose(dialog.Scale->CB_HorzScaleBase, 2);
  DialogChoose(dialog.Scale->CB_VertScaleBase, 2);
  DialogType(dialog.FillLink->MainCombo, QStringLiteral("col"));
  DialogType(dialog.FillLink->ConditionCombo, QStringLiteral("on"));
  DialogChoose(dialog.FillLink->CB_AltColorCondition, 4);  // "больше"
  DialogType(dialog.FillLink->Edit8, QStringLiteral("2.5"));
  DialogPush(dialog.Button2);
  EXPECT_EQ(dialog.result(), 1);

  EXPECT_EQ(box->Rect.Left, -3);
  EXPECT_EQ(box->Rect.Top, 12);
  EXPECT_EQ(box->Rect.Width, 3);
  // "25x" was never tidied by leaving the field, so OK itself has to cut it to 25.
  EXPECT_EQ(box->Rect.Height, 25);  // cleaned on OK
  EXPECT_EQ(box->Pen.Width, 3);
  EXPECT_EQ(box->Pen.Style, 1);
  EXPECT_TRUE(box->Pen.ScaleWidth);
  // The flag is inverted: 0 means that the rectangle is filled.
  EXPECT_EQ(box->Fill.NoFill, 0);
  EXPECT_EQ(box->Fill.Color, 0x00FF00u);
  EXPECT_EQ(box->CornerWidth, 11);
  // Text that is no number falls back to 1, the value the field took when its page was left.
  EXPECT_EQ(box->CornerHeight, 1);
  EXPECT_EQ(box->ObjectId, 42u);
  // The bindings are optional objects that exist when a variable is named, so the pointer is
  // checked fatally before it is followed.
  ASSERT_NE(box->SizeBinding, nullptr);
  EXPECT_EQ(box->SizeBinding->XVar.Name, "kx");
  EXPECT_EQ(box->SizeBinding->XAnchor, 2);
  // Both lists were set to index 2, but the vertical anchor is stored as 5, three above its index,
  // while the horizontal one is stored as 2.
  EXPECT_EQ(box->SizeBinding->YAnchor, 5);
  ASSERT_NE(box->ColorBinding, nullptr);
  EXPECT_EQ(box->ColorBinding->AltCondition.Relation, 4);
  EXPECT_DOUBLE_EQ(box->ColorBinding->AltCondition.Constant, 2.5);

  TGraphContainer back;
  TTextFileStack reader;
  ASSERT_TRUE(ReadPictureText(PictureTextOf(picture), back, reader));
  // The reader's error count is checked as well as its result, so a line that was reported but
  // passed over would still fail the test.
  EXPECT_EQ(ErrorCount(reader), 0);
  ASSERT_NE(back.First, nullptr);
  EXPECT_TRUE(back.First->SameAs(box)) << PictureTextOf(picture);
}

// The bindings go in two ways: the size binding because both its names are blank, the colour
// binding because the fill is switched off while its name is still there.
TEST(BoxPropertiesTest, ClearedNamesAndFillDropTheBindings) {
  TGraphContainer picture;
  TGraphBox* box = AddBox(picture, false);
  // The fill starts on because the colour link's fields are usable only with a fill.
  box->Fill.NoFill = 0;
  // A new rectangle need not have a binding object, so it is created before its names are set.
  box->EnsureSizeBinding();
  box->SizeBinding->XVar.Name = "kx";
  box->SizeBinding->YVar.Name = "ky";
  box->EnsureColorBinding();
  box->ColorBinding->ColorVar.Name = "col";
  TBoxProperties dialog(nullptr, nullptr, box);
  DialogOpen(&dialog);
  dialog.PageControl1->setCurrentWidget(dialog.Tab_Links);
  EXPECT_EQ(dialog.Scale->XCombo->currentText(), QStringLiteral("kx"));
  EXPECT_EQ(dialog.FillLink->MainCombo->currentText(), QStringLiteral("col"));
  DialogType(dialog.Scale->XCombo, QString());
  // Blanks alone count as no name, just like the empty text in the other list.
  DialogType(dialog.Scale->YCombo, QStringLiteral("  "));
  dialog.PageControl1->setCurrentWidget(dialog.Tab_Position);
  DialogClick(dialog.LineFill->CB_Fill);  // the frame is on, so the fill may go
  EXPECT_FALSE(dialog.LineFill->CB_Fill->isChecked());
  // The link's field is disabled but keeps "col"; OK must go by the fill and not by the text.
  EXPECT_FALSE(dialog.FillLink->MainCombo->isEnabled());
  DialogPush(dialog.Button2);
  EXPECT_EQ(box->SizeBinding, nullptr);
  EXPECT_EQ(box->ColorBinding, nullptr);
  EXPECT_EQ(box->Fill.NoFill, 1);
}

// The edits go to the dialog's own controls and fields, so cancelling has nothing to undo in the
// item. Comparing the whole text form also catches a change in a field the test does not name.
TEST(BoxPropertiesTest, CancelWritesNothing) {
  TGraphContainer picture;
  TGraphBox* box = AddBox(picture, false);
  const std::string before = PictureTextOf(picture);
  TBoxProperties dialog(nullptr, nullptr, box);
  DialogOpen(&dialog);
  DialogEnter(dialog.Coords->Edit1, QStringLiteral("99"));
  dialog.LineFill->PenColor = 0xFF;
  DialogClick(dialog.LineFill->CB_Fill);
  DialogPush(dialog.Button1);
  // Cancel closes with 2 where OK closes with 1.
  EXPECT_EQ(dialog.result(), 2);
  EXPECT_EQ(PictureTextOf(picture), before);
}

TEST(BoxPropertiesTest, LineAndFillNeverBothOff) {
  TGraphContainer picture;
  TGraphBox* box = AddBox(picture, false);  // a frame, no fill
  TBoxProperties dialog(nullptr, nullptr, box);
  DialogOpen(&dialog);
  EXPECT_FALSE(dialog.LineFill->BitBtn2->isEnabled());
  // The frame is the only thing drawn, so switching it off turns the fill on in its place.
  DialogClick(dialog.LineFill->CB_Frame);
  EXPECT_FALSE(dialog.LineFill->CB_Frame->isChecked());
  EXPECT_TRUE(dialog.LineFill->CB_Fill->isChecked());
  // Without a frame the line style has no use and is disabled, but the scaling box stays
  // available.
  EXPECT_FALSE(dialog.LineFill->LineStyle->isEnabled());
  EXPECT_TRUE(dialog.LineFill->CB_Scaled->isEnabled());
  EXPECT_TRUE(dialog.LineFill->BitBtn2->isEnabled());
  // The same rule the other way round: with the fill gone, the frame comes back.
  DialogClick(dialog.LineFill->CB_Fill);
  EXPECT_TRUE(dialog.LineFill->CB_Frame->isChecked());
  DialogPush(dialog.Button2);
  EXPECT_EQ(box->Pen.Style, 0);
  EXPECT_FALSE(box->Pen.ScaleWidth);
}

// The longest run of dark pixels along the middle row of a widget's face.
int LongestDarkRunAcross(QWidget* widget) {
  // Grabs the widget as painted and scans its middle row, where the sample line is expected. A
  // light pixel ends the run: dark, dark, light, dark counts 1, 2, 0, 1 and gives 2.
  const QImage face = widget->grab().toImage();
  const int y = face.height() / 2;
  int best = 0;
  int run = 0;
  for (int x = 0; x < face.width(); ++x) {
    // Brightness runs from 0 to 255, so a limit of 100 accepts dark edge pixels that smoothing has
    // made less than black.
    run = qGray(face.pixel(x, y)) < 100 ? run + 1 : 0;
    best = std::max(best, run);
  }
  return best;
}

// The closed line-style list shows the chosen style's line, not its number.
TEST(BoxPropertiesTest, TheLineStyleListShowsTheChosenLine) {
  TGraphContainer picture;
  TGraphBox* box = AddBox(picture, false);
  TBoxProperties dialog(nullptr, nullptr, box);
  DialogOpen(&dialog);
  QComboBox* style = dialog.LineFill->LineStyle;
  ASSERT_EQ(style->currentIndex(), 0);
  const int solid = LongestDarkRunAcross(style);
  // A third of the width leaves room for the list's arrow and margins, yet is far longer than any
  // stroke of a digit would be.
  EXPECT_GE(solid, style->width() / 3);
  style->setCurrentIndex(2);  // dotted
  const int dotted = LongestDarkRunAcross(style);
  // At least one dark pixel proves that something is drawn; fewer than six in a row proves that
  // the line is broken up.
  EXPECT_GE(dotted, 1);
  EXPECT_LT(dotted, 6);
}

TEST(BoxPropertiesTest, CompareValueShowsOnlyForRelationsWithAnOperand) {
  TGraphContainer picture;
  TGraphBox* box = AddBox(picture, false);
  // Without a fill the colour link is disabled, and the relation list could not be reached.
  box->Fill.NoFill = 0;
  TBoxProperties dialog(nullptr, nullptr, box);
  DialogOpen(&dialog);
  dialog.PageControl1->setCurrentWidget(dialog.Tab_Links);
  TFillColorLinkGroup& link = *dialog.FillLink;
  EXPECT_EQ(link.Edit8->currentText(), QStringLiteral("0"));
  EXPECT_FALSE(link.CB_AltColorCondition->isEnabled());
  // Naming the condition variable is what enables the relation list.
  DialogType(link.ConditionCombo, QStringLiteral("on"));
  EXPECT_TRUE(link.CB_AltColorCondition->isEnabled());
  const struct {
    int index;
    // Index 1 comes up twice, the second time after two relations that show the value, so the
    // field must also hide again and not just start hidden.
    bool shown;
  } cases[] = {{0, false}, {1, false}, {2, true}, {7, true}, {1, false}};
  for (const auto& c : cases) {
    DialogChoose(link.CB_AltColorCondition, c.index);
    EXPECT_EQ(link.Edit8->isVisible(), c.shown) << c.index;
    EXPECT_EQ(link.SpeedButton5->isVisible(), c.shown) << c.index;
  }
}

TEST(BoxPropertiesTest, HelpKeyAndAltArrows) {
  // The flag is global, so its value is put back at the end. The checks in between are all
  // non-fatal, which means that a failure does not skip the restore.
  const uint8_t helpBefore = HelpTopicAvailable;
  TGraphContainer picture;
  HelpTopicAvailable = 0;
  {
    TBoxProperties dialog(nullptr, nullptr, AddBox(picture, false));
    DialogOpen(&dialog);
    EXPECT_FALSE(dialog.Button5->isVisible());
    bool handled = false;
    dialog.FormShortCut(0x70, 0, handled);
    EXPECT_FALSE(handled);
    // The positions are relative to where the window opened, and the moves add up: Left gives
    // (-10, 0), then Down gives (-10, 10).
    const QPoint at = dialog.pos();
    DialogKey(&dialog, Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(dialog.pos(), at - QPoint(10, 0));
    DialogKey(&dialog, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(dialog.pos(), at + QPoint(-10, 10));
    // With Ctrl held as well, the arrow must leave the window where it is.
    DialogKey(&dialog, Qt::Key_Down, Qt::AltModifier | Qt::ControlModifier);
    EXPECT_EQ(dialog.pos(), at + QPoint(-10, 10));
  }
  // Changed before the second dialog is built, as the button's state is checked right after
  // construction.
  HelpTopicAvailable = 1;
  {
    TBoxProperties dialog(nullptr, nullptr, AddBox(picture, false));
    // This dialog is never shown, so isVisible() would be false whatever the setting; isHidden()
    // tells whether the button itself was hidden.
    EXPECT_FALSE(dialog.Button5->isHidden());
    int clicks = 0;
    QObject::connect(dialog.Button5, &QPushButton::clicked, [&] { ++clicks; });
    // Removes just the connections whose receiver is the dialog, so its own help action does not
    // run. The counting lambda was connected without a receiver object and stays.
    QObject::disconnect(dialog.Button5, &QPushButton::clicked, &dialog, nullptr);
    bool handled = false;
    dialog.FormShortCut(0x70, 32, handled);  // Ctrl+F1
    EXPECT_FALSE(handled);
    dialog.FormShortCut(0x70, 0, handled);
    EXPECT_TRUE(handled);
    // Of the two key presses, plain F1 alone reaches the button.
    EXPECT_EQ(clicks, 1);
  }
  HelpTopicAvailable = helpBefore;
}

QStringList ComboEntries(QComboBox* combo) {
  QStringList entries;
  for (int i = 0; i < combo->count(); ++i) entries.append(combo->itemText(i));
  return entries;
}

TEST(BoxPropertiesTest, VariableListsComeFromTheBlockByType) {
  RegisterBuiltInVarKinds();
  auto* vars = new TStructVar();
  size_t position = 0;
  const std::string letters = "DLIA";
  // The loop has no step for position: VarFromTypeString moves it past the letters it has read,
  // and the loop ends when they are used up. The counter i just names the variables wa, wb, wc and
  // wd.
  for (int i = 0; position < letters.size(); ++i) {
    TVar* var = VarFromTypeString(letters, position);
    var->Name.SetUtf8(std::string("w") + char('a' + i));
    vars->AppendField(var);
  }
  TBlock block(nullptr, "b");
  block.SetVarStruct(vars, nullptr, nullptr, true);
  TGraphContainer picture;
  TBoxProperties dialog(nullptr, &block, AddBox(picture, false));
  // wa double, wb logical, wc integer, wd string.
  EXPECT_EQ(ComboEntries(dialog.Scale->XCombo),
            (QStringList{QString(), QStringLiteral("wa"), QStringLiteral("wc"), QStringLiteral("wd")}));
  // A scale factor can come from any of these variables but the logical wb, and both axes offer
  // the same list.
  EXPECT_EQ(ComboEntries(dialog.Scale->YCombo), ComboEntries(dialog.Scale->XCombo));
  EXPECT_EQ(ComboEntries(dialog.FillLink->ConditionCombo),
            (QStringList{QString(), QStringLiteral("wa"), QStringLiteral("wb"), QStringLiteral("wc"),
                         QStringLiteral("wd")}));
  // A comparison value may be a constant, so -1, 0 and 1 are offered ahead of the variables, and
  // here the logical one is included.
  EXPECT_EQ(ComboEntries(dialog.FillLink->Edit8),
            (QStringList{QString(), QStringLiteral("-1"), QStringLiteral("0"), QStringLiteral("1"),
                         QStringLiteral("wa"), QStringLiteral("wb"), QStringLiteral("wc"),
                         QStringLiteral("wd")}));
  // The leading empty entry is the one selected, so filling the list does not bind a variable by
  // itself.
  EXPECT_TRUE(dialog.Scale->XCombo->currentText().isEmpty());
}

QStringList gShownHelpTexts;
// Stands in for the message box: keeps the flags and text as one string, such as "64:" and the
// text, and answers 1 at once. The record is global because a plain function cannot capture the
// test's variables.
int RecordHelpText(const QString& text, const QString&, int flags) {
  gShownHelpTexts.append(QString::number(flags) + QStringLiteral(":") + text);
  return 1;
}

TEST(BoxPropertiesTest, QuestionButtonsExplainTheirFields) {
  TGraphContainer picture;
  TBoxProperties dialog(nullptr, nullptr, AddBox(picture, false));
  DialogOpen(&dialog);
  dialog.PageControl1->setCurrentWidget(dialog.Tab_Links);
  const TMessageBoxPresenter before = GetMessageBoxPresenter();
  const uint8_t noBoxes = NoMessageBoxes;
  // Boxes must not be suppressed here, or the recorder would have nothing to keep.
  NoMessageBoxes = 0;
  SetMessageBoxPresenter(RecordHelpText);
  gShownHelpTexts.clear();
  DialogPush(dialog.Scale->SpeedButton1);
  DialogPush(dialog.FillLink->SpeedButton4);
  // The presenter and the flag are restored before the fatal check below, which on failure leaves
  // the test and would otherwise leave the recorder in place for later tests.
  SetMessageBoxPresenter(before);
  NoMessageBoxes = noBoxes;
  ASSERT_EQ(gShownHelpTexts.size(), 2);
  EXPECT_TRUE(gShownHelpTexts[0].startsWith(QStringLiteral("64:В это поле может вводиться имя переменной блока или")))
      << gShownHelpTexts[0].toStdString();
  // The two buttons belong to different groups but explain the same kind of field, so they share
  // one text.
  EXPECT_EQ(gShownHelpTexts[1], gShownHelpTexts[0]);
}

TEST(BoxPropertiesTest, TheRegisteredOpenerReportsOk) {
  // Connects the dialogs to the items, so that the item's own methods open TBoxProperties.
  RegisterBasicItemDialogs();
  TGraphContainer picture;
  TGraphBox* box = AddBox(picture, false);
  // Queues the answer before the dialog opens, because the opening call does not return until the
  // dialog closes. The zero timer fires inside the dialog's own event loop. The inner lambda
  // copies ok, as answer() has returned by then.
  const auto answer = [](bool ok) {
    QTimer::singleShot(0, [ok] {
      auto* dialog = dynamic_cast<TBoxProperties*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      if (ok) DialogEnter(dialog->Coords->Edit1, QStringLiteral("77"));
      DialogPush(ok ? dialog->Button2 : dialog->Button1);
    });
  };
  answer(false);
  // Cancel is reported as false and the left edge stays at the 5 that AddBox gave it.
  EXPECT_FALSE(box->ShowPropertiesDialog(nullptr));
  EXPECT_EQ(box->Rect.Left, 5);
  answer(true);
  // Edit must lead to the same dialog as ShowPropertiesDialog: the queued answer looks for a
  // TBoxProperties.
  EXPECT_TRUE(box->Edit(nullptr));
  EXPECT_EQ(box->Rect.Left, 77);
}

}  // namespace
