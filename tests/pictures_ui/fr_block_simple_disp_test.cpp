// The frame that edits a block's simple appearance inside block dialogs.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

#include <memory>

#include "foundation/installed_slot.h"
#include "foundation/local_mem_io.h"
#include "foundation/text_file_stack.h"
#include "pictures/block_simple_disp.h"
#include "pictures/graph_box.h"
#include "pictures/graph_container.h"
#include "pictures/graph_text.h"
#include "pictures/ui/fr_block_simple_disp.h"
#include "pictures/ui/picture_form_hooks.h"
#include "scheme/block.h"
#include "tests/pictures_ui/picture_dialog_events.h"
#include "scheme_files/picture_text_reader.h"
#include "scheme_files/picture_text_writer.h"

namespace {

// Counts the frame-change messages that reach the host form.
class TSimpleDispHost : public QWidget {
 public:
  // Public, so that a test can set it back to 0 once the messages caused by loading and showing
  // the frame have arrived.
  int Changes = 0;
  bool event(QEvent* e) override {
    // The number has to match the message the frame sends to its host. The event is counted here
    // and still handed to QWidget.
    if (e->type() == QEvent::User + 6) ++Changes;
    return QWidget::event(e);
  }
};

// The reference points into the appearance held by params, so it must not be used after that
// object is gone.
const TSharedTextRectParams& ValueOf(const std::unique_ptr<TBlockSimpleDispParams>& params) {
  return *params->TextRect.Params();
}

TEST(SimpleDispFrameTest, ABlockWithoutAppearanceGetsTheDefaults) {
  TBlock block(nullptr, "Gain");
  TFr_BlockSimpleDisp frame(nullptr);
  // Without an appearance the frame takes its presets, and the text comes from the block's name.
  frame.LoadParams(nullptr, &block);
  EXPECT_EQ(frame.Memo1->toPlainText(), "Gain");
  EXPECT_EQ(frame.Edit1->text(), "30");
  EXPECT_EQ(frame.Edit2->text(), "30");
  // The buttons keep their value in the "Tag" property: a colour for the BitBtn ones, an alignment
  // code from 0 to 8 for SpeedButton1.
  EXPECT_EQ(frame.BitBtn5->property("Tag").toUInt(), 0u);
  EXPECT_EQ(frame.BitBtn1->property("Tag").toUInt(), 0xFFFFFFu);
  EXPECT_EQ(frame.SpeedButton1->property("Tag").toInt(), 4);
  EXPECT_TRUE(frame.CB_Frame->isChecked());
  EXPECT_TRUE(frame.CB_Fill->isChecked());
  EXPECT_TRUE(frame.CB_Translate->isChecked());
  EXPECT_EQ(frame.UpDown1->value(), 0);
  // At thickness 0 there is no width to scale, so both scaling buttons are off.
  EXPECT_FALSE(frame.SB_LineScale->isEnabled());
  EXPECT_FALSE(frame.SB_NoLineScale->isEnabled());
  EXPECT_EQ(frame.SpeedButton1->toolTip(), "Положение текста: по центру посередине");

  // CreateParams hands over a new object on each call, and the caller has to delete it.
  std::unique_ptr<TBlockSimpleDispParams> params(frame.CreateParams());
  EXPECT_EQ(params->Width, 30);
  EXPECT_EQ(params->Height, 30);
  EXPECT_EQ(ValueOf(params).Text, "Gain");
  // 0x22 is the centred alignment of code 4. No higher bits are set, although frame and fill are
  // on, so those bits mark departures from the presets.
  EXPECT_EQ(ValueOf(params).Flags, 0x22);
  EXPECT_EQ(ValueOf(params).Font.Height, -13);
  EXPECT_EQ(ValueOf(params).FillColor, 0xFFFFFF);

  TFr_BlockSimpleDisp empty(nullptr);
  // With no block either there is no name to take, and the text is empty.
  empty.LoadParams(nullptr, nullptr);
  EXPECT_EQ(empty.Memo1->toPlainText(), "");
}

TEST(SimpleDispFrameTest, SizesAreCorrectedWhenRead) {
  const struct {
    const char* text;
    int32_t size;
  } cases[] = {{"abc", 10}, {"0", 10}, {"-4", 10}, {"70000", 65535}, {"45", 45}, {"", 10}};
  TFr_BlockSimpleDisp frame(nullptr);
  frame.LoadParams(nullptr, nullptr);
  for (const auto& c : cases) {
    // One field is typed into and the other set from code, so the correction is shown not to
    // depend on key events.
    PicDlgType(frame.Edit1, QString::fromUtf8(c.text));
    frame.Edit2->setText(QString::fromUtf8(c.text));
    std::unique_ptr<TBlockSimpleDispParams> params(frame.CreateParams());
    // Text that is no number, empty text and values below the range all give 10, and 70000 is cut
    // to 65535. The correction happens while the parameters are read out, not in the field.
    EXPECT_EQ(params->Width, c.size) << c.text;
    EXPECT_EQ(params->Height, c.size) << c.text;
    EXPECT_EQ(frame.Edit1->text(), QString::fromUtf8(c.text));  // the field keeps its text
  }
}

TEST(SimpleDispFrameTest, TextLosesTrailingBlanksAndEmptyLines) {
  TFr_BlockSimpleDisp frame(nullptr);
  frame.LoadParams(nullptr, nullptr);
  frame.SetText("first\r\n second  \r\n\r\n  ");
  // The editor keeps all four lines as given; trimming is left to GetText.
  EXPECT_EQ(frame.Memo1->blockCount(), 4);
  // Line ends become a single \n, blanks at the end of a line and empty lines at the end of the
  // text go, but the blank before "second" stays.
  EXPECT_EQ(frame.GetText(), "first\n second");
  std::unique_ptr<TBlockSimpleDispParams> params(frame.CreateParams());
  EXPECT_EQ(ValueOf(params).Text, "first\n second");
}

TEST(SimpleDispFrameTest, FrameAndThicknessEnableTheirControls) {
  TFr_BlockSimpleDisp frame(nullptr);
  frame.LoadParams(nullptr, nullptr);
  frame.show();
  // A thickness above 0 is what makes the two scaling buttons available, so this must come before
  // the click on one of them.
  PicDlgType(frame.Edit3, "2");
  EXPECT_EQ(frame.UpDown1->value(), 2);
  EXPECT_TRUE(frame.SB_LineScale->isEnabled());
  EXPECT_TRUE(frame.SB_NoLineScale->isEnabled());
  PicDlgClick(frame.SB_LineScale);
  // Everything that describes the frame line goes off with it: colour, thickness, its label and
  // both scaling buttons.
  PicDlgClick(frame.CB_Frame);
  EXPECT_FALSE(frame.CB_Frame->isChecked());
  for (QWidget* w : {static_cast<QWidget*>(frame.BitBtn5), static_cast<QWidget*>(frame.Edit3),
                     static_cast<QWidget*>(frame.UpDown1),
                     static_cast<QWidget*>(frame.L_LineWidth),
                     static_cast<QWidget*>(frame.SB_LineScale),
                     static_cast<QWidget*>(frame.SB_NoLineScale)})
    EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
  PicDlgClick(frame.CB_Fill);
  EXPECT_FALSE(frame.BitBtn1->isEnabled());
  std::unique_ptr<TBlockSimpleDispParams> params(frame.CreateParams());
  // Line scaling, no frame and no fill add three bits to the alignment 0x22, 0x722 in all.
  EXPECT_EQ(ValueOf(params).Flags, 0x22 | 0x100 | 0x200 | 0x400);
  // The thickness is still stored with the frame off, so ticking the frame again later does not
  // lose it.
  EXPECT_EQ(ValueOf(params).LineWidth, 2);

  // Switching all controls on does not look at CB_Frame: the scaling button comes on although the
  // frame was unticked above.
  frame.SetControlsEnabled(true);
  EXPECT_TRUE(frame.SB_LineScale->isEnabled());
  frame.SetControlsEnabled(false);
  EXPECT_FALSE(frame.Memo1->isEnabled());
  EXPECT_FALSE(frame.SB_LineScale->isEnabled());
}

TEST(SimpleDispFrameTest, AlignmentColoursAndFontComeBackInTheAppearance) {
  TPictureFormHooks hooks;
  // The hook answers in place of the popup menu with the code of the chosen entry; 8 is the last
  // of the nine positions.
  hooks.PopupAlignMenu = [](QWidget*, QPoint) { return int32_t{8}; };  // "Справа снизу"
  hooks.ExecuteFontDialog = [](QWidget*, TFontParams& font) {
    font.Name = QStringLiteral("Arial");
    font.Style = fsBold;
    return true;
  };
  const TInstallScope pictureFormHooksInstalled(InstallPictureFormHooks, hooks);
  TSimpleDispHost host;
  // The host is the parent: it receives the frame's messages and, as a Qt parent, deletes the
  // frame.
  auto* frame = new TFr_BlockSimpleDisp(&host);
  frame->LoadParams(nullptr, nullptr);
  host.show();
  // Change messages are posted, not sent at once. Those from loading and showing are delivered
  // first and then dropped from the count.
  QCoreApplication::sendPostedEvents();
  host.Changes = 0;
  PicDlgClick(frame->SpeedButton1);
  EXPECT_EQ(frame->SpeedButton1->property("Tag").toInt(), 8);
  EXPECT_EQ(frame->SpeedButton1->toolTip(), "Положение текста: справа снизу");
  {
    TPicDlgColorAnswer red(0x0000FF);
    PicDlgClick(frame->BitBtn5);
  }
  PicDlgClick(frame->B_Font);
  QCoreApplication::sendPostedEvents();
  // The alignment, the colour and the font each report a change. More messages than that are
  // allowed, fewer are not.
  EXPECT_GE(host.Changes, 3);
  InstallPictureFormHooks(TPictureFormHooks{});

  std::unique_ptr<TBlockSimpleDispParams> params(frame->CreateParams());
  EXPECT_EQ(ValueOf(params).Flags, 0x33);
  EXPECT_EQ(ValueOf(params).LineColor, 0x0000FF);
  EXPECT_EQ(ValueOf(params).Font.Name, "Arial");
  EXPECT_EQ(ValueOf(params).Font.Style, fsBold);

  // Filling another frame from the appearance shows the same values.
  TFr_BlockSimpleDisp copy(nullptr);
  copy.LoadParams(params.get(), nullptr);
  EXPECT_EQ(copy.SpeedButton1->property("Tag").toInt(), 8);
  EXPECT_EQ(copy.BitBtn5->property("Tag").toUInt(), 0x0000FFu);
  std::unique_ptr<TBlockSimpleDispParams> again(copy.CreateParams());
  // SameAs compares the whole appearance, so a value that the frame fails to load or to give back
  // shows up here even without a check of its own.
  EXPECT_TRUE(again->SameAs(params.get()));

  // The appearance survives the block's "layout" line.
  TLocalMemIO out;
  out.Create(0, 0);
  ASSERT_TRUE(TPictureTextWriter(&out).WriteSimpleDisp(*params, 0, "B"));
  // The length is taken from the stream's position, so the buffer needs no terminating zero.
  std::string text(out.Buffer(), static_cast<size_t>(out.GetPosition()));
  TTextFileStack reader;
  reader.OpenBuffer(text.data(), static_cast<int32_t>(text.size()), QStringLiteral("t"), false);
  // The reader must stand on the written line before ReadSimpleDisp can take it apart.
  ASSERT_TRUE(reader.NextLine(true));
  TBlockSimpleDispParams read;
  TPictureTextReader(reader).ReadSimpleDisp(read, "B");
  EXPECT_TRUE(read.SameAs(params.get())) << text;
}

TEST(SimpleDispFrameTest, AlignmentCodesMapToFlags) {
  // The high digit is code % 3 + 1 and the low digit code / 3 + 1. Code 5 gives 2 + 1 = 3 and 1 +
  // 1 = 2, that is 0x32.
  const int32_t flags[9] = {0x11, 0x21, 0x31, 0x12, 0x22, 0x32, 0x13, 0x23, 0x33};
  TFr_BlockSimpleDisp frame(nullptr);
  frame.LoadParams(nullptr, nullptr);
  for (int32_t code = 0; code < 9; ++code) {
    frame.AlignmentChosen(code);
    std::unique_ptr<TBlockSimpleDispParams> params(frame.CreateParams());
    EXPECT_EQ(ValueOf(params).Flags, flags[code]) << code;
    TFr_BlockSimpleDisp loaded(nullptr);
    // Loading has to be the exact inverse of the mapping, or a saved alignment would change each
    // time the dialog is opened.
    loaded.LoadParams(params.get(), nullptr);
    EXPECT_EQ(loaded.SpeedButton1->property("Tag").toInt(), code);
  }
}

TEST(SimpleDispFrameTest, PreviewFitsLargeAppearancesIntoTheBox) {
  // The picture may take 95 percent of the box and the tighter side decides: 0.95 * 100 / 200 =
  // 0.475.
  EXPECT_DOUBLE_EQ(TFr_BlockSimpleDisp::PreviewZoom(200, 50, QSize(100, 100)), 0.475);
  EXPECT_DOUBLE_EQ(TFr_BlockSimpleDisp::PreviewZoom(50, 200, QSize(100, 100)), 0.475);
  // An appearance that fits is shown at its own size and not enlarged.
  EXPECT_DOUBLE_EQ(TFr_BlockSimpleDisp::PreviewZoom(40, 60, QSize(100, 100)), 1.0);
  // 100 pixels would just fit the box but not its 95 percent, so this one is reduced too.
  EXPECT_DOUBLE_EQ(TFr_BlockSimpleDisp::PreviewZoom(100, 60, QSize(100, 100)), 0.95);

  TFr_BlockSimpleDisp frame(nullptr);
  frame.LoadParams(nullptr, nullptr);
  // Without text no letter can cover the pixels that are read below.
  frame.SetText("");
  frame.Edit1->setText("200");
  frame.Edit2->setText("50");
  frame.BitBtn5->setProperty("Tag", 0x0000FF);  // red frame
  frame.BitBtn1->setProperty("Tag", 0x00FF00);  // green fill
  QImage box(100, 100, QImage::Format_RGB32);
  box.fill(Qt::white);
  {
    // The painter lives in its own block so that painting has ended before the image is read.
    QPainter painter(&box);
    frame.PaintPreview(painter, box.size());
  }
  // 95 x 23.75 pixels, centred: left 2, top 38.
  EXPECT_EQ(box.pixel(2, 50), qRgb(255, 0, 0));
  // The neighbour outside the edge must still be white: (100 - 95) / 2 = 2.5 is cut to 2, and (100
  // - 23.75) / 2 = 38.125 to 38.
  EXPECT_EQ(box.pixel(1, 50), qRgb(255, 255, 255));
  EXPECT_EQ(box.pixel(50, 38), qRgb(255, 0, 0));
  EXPECT_EQ(box.pixel(50, 37), qRgb(255, 255, 255));
  EXPECT_EQ(box.pixel(50, 50), qRgb(0, 255, 0));
}

TEST(SimpleDispFrameTest, ConvertingToAPictureAsksAndBuildsBoxAndTexts) {
  TFr_BlockSimpleDisp frame(nullptr);
  frame.LoadParams(nullptr, nullptr);
  frame.SetText("One\n\nTwo");
  frame.Edit1->setText("80");
  frame.Edit2->setText("40");
  frame.CB_Frame->setChecked(false);  // not carried over: the box has a frame
  frame.BitBtn1->setProperty("Tag", 0x123456);
  {
    // The numbers are the Windows answers: 6 is Yes, 7 is No and 2 is Cancel.
    TPicDlgMessageBoxes boxes(6);
    TGraphContainer* picture = nullptr;
    EXPECT_EQ(frame.ConvertToPicture(picture), 1);
    ASSERT_NE(picture, nullptr);
    // The new picture belongs to the caller. It is taken over at once, so that a failing ASSERT
    // below does not leak it.
    std::unique_ptr<TGraphContainer> owned(picture);
    ASSERT_EQ(TPicDlgMessageBoxes::Shown().size(), 1u);
    // 0x23 is the Windows pair of Yes/No/Cancel buttons (3) and the question icon (0x20).
    EXPECT_EQ(TPicDlgMessageBoxes::Shown()[0].Flags, 0x23);
    // One box and two texts: the empty middle line makes no item.
    EXPECT_EQ(picture->ItemCount(), 3);
    auto* box = dynamic_cast<TGraphBox*>(picture->First);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Rect.Left, 0);
    // A block 80 wide gets a box with Width 79, and likewise a height of 40 becomes 39.
    EXPECT_EQ(box->Rect.Width, 79);
    EXPECT_EQ(box->Rect.Height, 39);
    EXPECT_EQ(box->Pen.Style, 0);
    EXPECT_EQ(box->Fill.NoFill, 0);
    EXPECT_EQ(box->Fill.Color, 0x123456u);
    auto* one = dynamic_cast<TGraphTxt*>(box->Next);
    ASSERT_NE(one, nullptr);
    auto* two = dynamic_cast<TGraphTxt*>(one->Next);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(one->Text, "One");
    EXPECT_EQ(two->Text, "Two");
    EXPECT_LT(one->Y, two->Y);
  }
  {
    // No means going on without a picture: the result is still 1, but the pointer stays null.
    // Callers have to check both.
    TPicDlgMessageBoxes boxes(7);
    TGraphContainer* picture = nullptr;
    EXPECT_EQ(frame.ConvertToPicture(picture), 1);
    EXPECT_EQ(picture, nullptr);
  }
  {
    TPicDlgMessageBoxes boxes(2);
    TGraphContainer* picture = nullptr;
    // Cancel is the one answer that returns 0, which tells the caller to stop.
    EXPECT_EQ(frame.ConvertToPicture(picture), 0);
    EXPECT_EQ(picture, nullptr);
  }
  {
    TPicDlgMessageBoxes boxes(6);
    TGraphContainer existing;
    // A picture that already exists is kept and no question is asked, whatever the prepared
    // answer.
    TGraphContainer* picture = &existing;
    EXPECT_EQ(frame.ConvertToPicture(picture), 1);
    EXPECT_EQ(picture, &existing);
    EXPECT_TRUE(TPicDlgMessageBoxes::Shown().empty());
  }
}

TEST(SimpleDispFrameTest, ReplacingAPictureIsConfirmedOnce) {
  TFr_BlockSimpleDisp frame(nullptr);
  TGraphContainer picture;
  {
    TPicDlgMessageBoxes boxes(7);
    // With no picture there is nothing to lose, so the answer is yes without a message.
    EXPECT_TRUE(frame.ConfirmPictureReplace(nullptr));
    EXPECT_TRUE(TPicDlgMessageBoxes::Shown().empty());
    // A refusal is not remembered: the same frame asks again below.
    EXPECT_FALSE(frame.ConfirmPictureReplace(&picture));
    ASSERT_EQ(TPicDlgMessageBoxes::Shown().size(), 1u);
    // 0x34 is Yes/No (4) with the warning icon (0x30).
    EXPECT_EQ(TPicDlgMessageBoxes::Shown()[0].Flags, 0x34);
  }
  TPicDlgMessageBoxes boxes(6);
  EXPECT_TRUE(frame.ConfirmPictureReplace(&picture));
  // The first Yes is remembered by the frame, so the second call returns true and the count of
  // messages stays at 1.
  EXPECT_TRUE(frame.ConfirmPictureReplace(&picture));
  EXPECT_EQ(TPicDlgMessageBoxes::Shown().size(), 1u);
}

TEST(SimpleDispFrameTest, EditLockHidesTheControlsUntilUnlocked) {
  TFr_BlockSimpleDisp frame(nullptr);
  // The warning is laid out from the frame's own size, so a size is set before it is shown.
  frame.resize(300, 200);
  frame.LoadParams(nullptr, nullptr);
  frame.show();
  frame.ShowEditLockedWarning();
  EXPECT_TRUE(frame.Memo1->isHidden());
  EXPECT_TRUE(frame.CB_Translate->isHidden());
  EXPECT_FALSE(frame.WarningButton->isHidden());
  EXPECT_FALSE(frame.WarningLabel->isHidden());
  // The button ends 2 pixels before the right edge of the contents, while the label takes their
  // full width.
  EXPECT_EQ(frame.WarningButton->geometry().right(), frame.contentsRect().right() - 2);
  EXPECT_EQ(frame.WarningLabel->width(), frame.contentsRect().width());
  // The click on the warning button is the unlocking itself: the warning goes and the hidden
  // controls return.
  PicDlgClick(frame.WarningButton);
  EXPECT_TRUE(frame.WarningButton->isHidden());
  EXPECT_FALSE(frame.Memo1->isHidden());
}

}  // namespace
