// The block dialogs' appearance through the hosts the program installs:
// the text rectangle made, copied, compared and turned into a picture, the
// subsystem and model block dialogs' text rectangle frame, the subsystem
// dialog's classes page, the previews,
// the model measuring the block after OK, and a model drawing its block's
// picture on its own canvas.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QTemporaryDir>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <QColor>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <memory>
#include <string>
#include <vector>

#include "variables/ui/var_grid_images.h"
#include "execution/model_block.h"
#include "execution/block_var_pages.h"
#include "execution/ui/dll_block_prop_form.h"
#include "interface_texts/ui/layer_choosers.h"
#include "foundation/font_options.h"
#include "foundation/interface_binary_file.h"
#include "foundation/shell_services.h"
#include "interface_texts/general_words.h"
#include "interface_texts/message_boxes.h"
#include "model_api/zpx_call_modes.h"
#include "pictures/block_simple_disp.h"
#include "pictures/graph_box.h"
#include "pictures/graph_container.h"
#include "pictures/graph_text.h"
#include "pictures/simple_disp_builders.h"
#include "pictures/ui/fr_block_simple_disp.h"
#include "scheme/block_look_edit_hooks.h"
#include "scheme/input_block.h"
#include "scheme/macro_block.h"
#include "scheme/ui/input_block_prop_form.h"
#include "scheme/macro_block_prop_host.h"
#include "scheme/object_class_holder.h"
#include "scheme/ui/block_prop_form_hooks.h"
#include "scheme/ui/macro_block_prop_form.h"
#include "scheme_services/ui/class_list_frame.h"
#include "service_api/ui/auto_comp_setup_form.h"
#include "service_api/xg_drawing_hooks.h"
#include "shell/program_options.h"
#include "shell/ui/main_form.h"
#include "shell/ui/program_hosts_ui.h"
#include "tests/scheme/recording_model_gate.h"
#include "variables/builtin_var_kinds.h"
#include "variables/struct_var.h"
#include "variables/var.h"
#include "variables/var_factory.h"

namespace {

struct TLookBoxes {
  std::vector<std::string> Texts;
  int Answer = 6;
};

// The presenter is a plain function pointer and can carry no state, so the record lives in one
// static object that the tests and LookFakeBox share. It outlasts a single test, which is why
// SetUp resets it.
TLookBoxes& LookBoxes() {
  static TLookBoxes boxes;
  return boxes;
}

// Answers at once instead of opening a window, since a modal box would wait for a user who isn't
// there. Only the text is recorded; the other two arguments are ignored.
int LookFakeBox(const QString& text, const QString&, int) {
  LookBoxes().Texts.push_back(text.toStdString());
  return LookBoxes().Answer;
}

std::string TextOf(const TBlockSimpleDispParams* params) {
  return params && params->TextRect.Params() ? params->TextRect.Params()->Text.toStdString()
                                             : std::string("<none>");
}

// The program's hosts as it installs them, message boxes answered.
class BlockDialogLooks : public ::testing::Test {
 protected:
  // The hosts go in before the main form and the blocks are made. The presenter is read and
  // replaced only after that, so TearDown puts back whichever one was in force once the hosts and
  // the form were set up.
  void SetUp() override {
    LookBoxes() = TLookBoxes{};
    InstallProgramHosts();
    form_ = std::make_unique<TMainForm>();
    previous_ = GetMessageBoxPresenter();
    SetMessageBoxPresenter(&LookFakeBox);
    root_ = std::make_unique<TMacroBlock>(nullptr, "root", false);
    // Held as a bare pointer with the root as its parent. The fixture deletes only the root, so a
    // test must neither delete this block nor use it after root_ is reset.
    sub = new TMacroBlock(root_.get(), "Pump", false);
  }
  // The scheme goes while the program's picture library still holds it.
  void TearDown() override {
    root_.reset();
    NoMessageBoxes = savedNoBoxes_;
    UnattendedRun = savedUnattended_;
    SetMessageBoxPresenter(previous_);
    form_.reset();
  }

  TMacroBlock* sub = nullptr;

 private:
  TMessageBoxPresenter previous_ = nullptr;
  uint8_t savedNoBoxes_ = 0;
  uint8_t savedUnattended_ = 0;
  std::unique_ptr<TMainForm> form_;
  // Declared after form_, so implicit destruction, which runs in reverse order, also releases the
  // scheme before the form, as TearDown does.
  std::unique_ptr<TMacroBlock> root_;
};

// Goes through the hooks the dialogs use. NewSimpleDisp takes its text from the block's name, so
// sub gives "Pump" in a rectangle of 30 by 30. The hooks return bare pointers that the caller
// owns, hence the unique_ptr around each result.
TEST_F(BlockDialogLooks, TheTextRectangleIsMadeCopiedWithATextAndCompared) {
  TBlockLookEditHooks& look = BlockLookEditHooks();
  std::unique_ptr<TBlockSimpleDispParams> made(look.NewSimpleDisp(sub));
  ASSERT_NE(made, nullptr);
  const TSharedTextRectParams* value = made->TextRect.Params();
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(value->Text.toStdString(), "Pump");
  EXPECT_EQ(made->Width, 30);
  EXPECT_EQ(made->Height, 30);
  EXPECT_EQ(value->Flags, trAlignHCenter | trAlignVCenter);
  EXPECT_EQ(value->LineColor, 0);
  EXPECT_EQ(value->FillColor, 0xFFFFFF);
  EXPECT_EQ(value->Font.Height, -13);
  EXPECT_TRUE(made->Translate);
  EXPECT_EQ(look.SimpleDispText(made.get()), "Pump");

  // Any width other than the default 30 would do: it lets the next checks tell a copy of the base
  // from a rectangle made afresh.
  made->Width = 55;
  std::unique_ptr<TBlockSimpleDispParams> other(look.MakeSimpleDisp(sub, made.get(), "P1\nP2"));
  EXPECT_EQ(TextOf(other.get()), "P1\nP2");
  EXPECT_EQ(other->Width, 55);
  EXPECT_EQ(TextOf(made.get()), "Pump");  // the base keeps its text
  EXPECT_FALSE(look.SameSimpleDisp(made.get(), other.get()));
  // Same text and same width as the base but a different object, so the comparison has to go by
  // contents and not by address. A null on one side counts as different.
  std::unique_ptr<TBlockSimpleDispParams> same(look.MakeSimpleDisp(sub, made.get(), "Pump"));
  EXPECT_TRUE(look.SameSimpleDisp(made.get(), same.get()));
  EXPECT_FALSE(look.SameSimpleDisp(made.get(), nullptr));

  // Changes the object in place and touches the text alone: the width set above is still 55.
  look.SetSimpleDispText(made.get(), "Valve");
  EXPECT_EQ(look.SimpleDispText(made.get()), "Valve");
  EXPECT_EQ(made->Width, 55);
  // With no base the result starts from the defaults, so the width is 30 again and not 55, and the
  // text is the one passed in, not the block's name.
  std::unique_ptr<TBlockSimpleDispParams> fresh(look.MakeSimpleDisp(sub, nullptr, "new"));
  EXPECT_EQ(TextOf(fresh.get()), "new");
  EXPECT_EQ(fresh->Width, 30);
}

TEST_F(BlockDialogLooks, DroppingAPictureForTheTextRectangleIsAskedFirst) {
  for (const int answer : {6, 7}) {
    // Cleared on each pass, because the check below expects exactly one question for each answer.
    LookBoxes() = TLookBoxes{};
    LookBoxes().Answer = answer;
    EXPECT_EQ(BlockLookEditHooks().ConfirmDropPicture(), answer == 6);
    ASSERT_EQ(LookBoxes().Texts.size(), 1u);
    // Only this sentence is looked for, so the message may carry other words around it.
    EXPECT_NE(LookBoxes().Texts[0].find("Задать прямоугольник с текстом?"), std::string::npos);
  }
}

// The return value and the picture pointer answer different questions. Cancel (2) gives 0, no (7)
// gives 1 without a picture, and yes (6) gives 1 with one. A caller that sees 1 must still look at
// the pointer to learn whether a picture was made.
TEST_F(BlockDialogLooks, TheTextRectangleBecomesAPictureOnlyOnYes) {
  std::unique_ptr<TBlockSimpleDispParams> shown(NewSimpleDispWithText("old"));
  struct {
    int answer;
    int32_t result;
    bool made;
  } cases[] = {{2, 0, false}, {7, 1, false}, {6, 1, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    LookBoxes() = TLookBoxes{};
    LookBoxes().Answer = c.answer;
    TGraphContainer* picture = nullptr;
    // The text as the dialog holds it: two lines with a blank one between.
    EXPECT_EQ(BlockLookEditHooks().ConvertSimpleToPicture(shown.get(), "A\n \nB", picture),
              c.result);
    // Comparing the whole list also proves that the question was asked once and that no other box
    // came up.
    EXPECT_EQ(LookBoxes().Texts,
              std::vector<std::string>{"Преобразовать прямоугольник с текстом в картинку?"});
    ASSERT_EQ(picture != nullptr, c.made);
    if (!picture) continue;
    // Ownership is taken before the remaining checks, since a failing ASSERT returns from the test
    // at once and would otherwise leak the container.
    std::unique_ptr<TGraphContainer> owned(picture);
    // Three items: the box, then one text for "A" and one for "B". The middle line holds just a
    // space and gets no item of its own.
    ASSERT_EQ(picture->ItemCount(), 3);
    auto* box = dynamic_cast<TGraphBox*>(picture->First);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Rect.Width, 29);
    auto* first = dynamic_cast<TGraphTxt*>(box->Next);
    // The guard avoids reading Next through a null pointer when the item after the box isn't a
    // text; second is then null too, so the single ASSERT below covers both casts.
    auto* second = first ? dynamic_cast<TGraphTxt*>(first->Next) : nullptr;
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->Text.toStdString(), "A");
    EXPECT_EQ(second->Text.toStdString(), "B");
    // Only the order of the lines is checked, not their distance, which would depend on the font.
    EXPECT_GT(second->Y, first->Y);
  }
  // With a picture already there nothing is asked and nothing replaced.
  LookBoxes() = TLookBoxes{};
  // The test keeps ownership here. The hook receives the pointer by reference and could replace
  // it, so the checks compare the address as well as the result, which is 1 as it is after a "no".
  auto existing = std::make_unique<TGraphContainer>();
  TGraphContainer* picture = existing.get();
  EXPECT_EQ(BlockLookEditHooks().ConvertSimpleToPicture(shown.get(), "A", picture), 1);
  EXPECT_EQ(picture, existing.get());
  EXPECT_TRUE(LookBoxes().Texts.empty());
}

// The dialog works on a rectangle of its own, and the block's SimpleDisp stays null until Button2,
// the OK button, is clicked. The name, text, width and height then reach the block together.
TEST_F(BlockDialogLooks, TheSubsystemDialogEditsItsTextRectangleInItsFrameAndAppliesItOnOk) {
  TMacroBlockPropForm dialog(nullptr, false, nullptr, true, sub);
  // The form holds the frame through a more general pointer. The cast gives null, and the test
  // stops, if the hosts have put in some other frame or none.
  auto* frame = dynamic_cast<TFr_BlockSimpleDisp*>(dialog.Fr_BlockSimpleDisp1);
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->GetText(), "Pump");  // a new one shows the name
  // click() emits clicked() as a user's press would; setChecked() would not, and a handler tied to
  // that signal would be passed over.
  dialog.SimpleDispRadioButton->click();
  EXPECT_TRUE(LookBoxes().Texts.empty());  // no picture to lose
  // The dialog is never shown here, so isVisible() would be false for every control in it.
  // isHidden() tells only whether the group itself has been hidden, which is what the radio button
  // governs.
  EXPECT_FALSE(dialog.GroupBox_SimpleDisp->isHidden());

  // The text follows the name while it shows it.
  dialog.Edit1->setText(QStringLiteral("Valve"));
  // QLineEdit::setText() emits textChanged() but not textEdited(), so the signal that marks a
  // user's typing is emitted by hand.
  Q_EMIT dialog.Edit1->textEdited(dialog.Edit1->text());
  EXPECT_EQ(frame->GetText(), "Valve");

  frame->Edit1->setText(QStringLiteral("60"));
  frame->Edit2->setText(QStringLiteral("24"));
  // Runs whatever the edits have queued, so the check that the block is still untouched isn't
  // passed merely because the work was waiting.
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(sub->SimpleDisp, nullptr);  // nothing before OK
  dialog.Button2->click();
  EXPECT_EQ(dialog.result(), 1);
  ASSERT_NE(sub->SimpleDisp, nullptr);
  // The block must hold another object than the dialog does, because the dialog is destroyed at
  // the end of this test while the block lives on.
  EXPECT_NE(sub->SimpleDisp, dialog.Props.TextRectCopy());
  EXPECT_EQ(TextOf(sub->SimpleDisp), "Valve");
  EXPECT_EQ(sub->SimpleDisp->Width, 60);
  EXPECT_EQ(sub->SimpleDisp->Height, 24);
  EXPECT_EQ(sub->NameUtf8(), "Valve");
}

// The subsystem dialog's variable grid titles its start column with the
// picture of several lines meeting at one input.
TEST_F(BlockDialogLooks, TheSubsystemDialogsStartColumnHasItsTitlePicture) {
  TMacroBlockPropForm dialog(nullptr, false, nullptr, true, sub);
  QTableWidgetItem* title = dialog.DrawGrid1->horizontalHeaderItem(4);
  ASSERT_NE(title, nullptr);
  // QPixmap has no comparison of its own, so both sides are turned into images and compared by
  // their pixels.
  EXPECT_EQ(title->icon().pixmap(16, 16).toImage(),
            VarGridImage(TVarGridImage::MultiHeader).toImage());
}

// The connections page's tree marks a variable of the subsystem as present
// with the shared list's first mark.
TEST_F(BlockDialogLooks, TheSubsystemDialogsConnectionTreeShowsItsMarks) {
  // Comes before NewVarOfType, which is asked for a built-in kind by its letter.
  RegisterBuiltInVarKinds();
  TVar* var = NewVarOfType('D', "", nullptr, false);
  var->Name.SetUtf8("a");
  var->SetDirLetter('I');
  // Added before the dialog is built, because the tree is read straight after construction with
  // nothing to refresh it.
  sub->VarStruct->AppendField(var);
  TMacroBlockPropForm dialog(nullptr, false, nullptr, true, sub);
  ASSERT_GE(dialog.TreeView1->topLevelItemCount(), 1);
  const QIcon mark = dialog.TreeView1->topLevelItem(0)->icon(0);
  // Checked first because two null images compare equal, and the picture comparison below would
  // then prove nothing.
  ASSERT_FALSE(mark.isNull());
  EXPECT_EQ(mark.pixmap(16, 16).toImage(), VarTreeImage(0).toImage());
}

// The same path as in the subsystem dialog, with one more rule: the text follows the name only
// while the two agree. "Valve" and "Gate" are carried over to the frame, but once the user writes
// "Sluice" the later name "Door" leaves it alone, and OK stores "Door" as the name beside "Sluice"
// as the text.
TEST_F(BlockDialogLooks, TheModelBlockDialogEditsItsTextRectangleInItsFrameAndAppliesItOnOk) {
  auto* block = new TDllBlock(sub, "Valve");
  TDllBlockPropForm dialog(nullptr, nullptr, block);
  auto* frame = dynamic_cast<TFr_BlockSimpleDisp*>(dialog.Fr_BlockSimpleDisp1);
  ASSERT_NE(frame, nullptr);
  // With the program's frame in place this field stays null, so code that reads it has to allow
  // for that.
  EXPECT_EQ(dialog.SimpleTextEdit, nullptr);
  EXPECT_EQ(frame->GetText(), "Valve");  // a new one shows the name
  dialog.SimpleDispRadioButton->click();
  EXPECT_FALSE(dialog.GroupBox_SimpleDisp->isHidden());
  EXPECT_FALSE(dialog.PaintBox3->pixmap().isNull());  // the rectangle's preview

  // The text follows the name while it shows it, and no longer once the
  // user wrote another.
  dialog.Edit1->setText(QStringLiteral("Gate"));
  Q_EMIT dialog.Edit1->textEdited(dialog.Edit1->text());
  EXPECT_EQ(frame->GetText(), "Gate");
  frame->Memo1->setPlainText(QStringLiteral("Sluice"));
  frame->Edit1->setText(QStringLiteral("60"));
  frame->Edit2->setText(QStringLiteral("24"));
  // Lets work queued by the three edits run before the name changes again, so that the dialog has
  // taken in "Sluice" when "Door" arrives.
  QCoreApplication::sendPostedEvents();
  dialog.Edit1->setText(QStringLiteral("Door"));
  Q_EMIT dialog.Edit1->textEdited(dialog.Edit1->text());
  EXPECT_EQ(frame->GetText(), "Sluice");

  EXPECT_EQ(block->SimpleDisp, nullptr);  // nothing before OK
  dialog.Button2->click();
  EXPECT_EQ(dialog.result(), 1);
  ASSERT_NE(block->SimpleDisp, nullptr);
  // Again a separate object, since the block outlives the dialog's copy.
  EXPECT_NE(block->SimpleDisp, dialog.Props().SimpleDispInFrame());
  EXPECT_EQ(TextOf(block->SimpleDisp), "Sluice");
  EXPECT_EQ(block->SimpleDisp->Width, 60);
  EXPECT_EQ(block->SimpleDisp->Height, 24);
  EXPECT_EQ(block->NameUtf8(), "Door");
}

// Flag 0x4000 has to be set before the dialog opens. Without a click on the warning button, a
// width typed into the frame is dropped on OK; after the click it is stored. OK closes the dialog
// with result 1 either way, so the result doesn't show which happened.
TEST_F(BlockDialogLooks, TheModelBlockDialogKeepsTheRectangleItsModelManagesUnlessTheUserTakesIt) {
  for (const bool takeOver : {false, true}) {
    SCOPED_TRACE(takeOver);
    auto* block = new TDllBlock(sub, "Meter");
    block->SetSimpleDispParams(BlockLookEditHooks().NewSimpleDisp(block));
    block->BlockData.Flags |= 0x4000;  // the model sets the rectangle itself
    // Kept to compare addresses: when the model manages the rectangle, OK must leave this very
    // object in the block, not swap it for an equal copy.
    TBlockSimpleDispParams* before = block->SimpleDisp;
    TDllBlockPropForm dialog(nullptr, nullptr, block);
    auto* frame = dynamic_cast<TFr_BlockSimpleDisp*>(dialog.Fr_BlockSimpleDisp1);
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(frame->WarningButton->isHidden());
    // Clicked before the width is typed, so the edit is made when the rectangle already belongs to
    // the user.
    if (takeOver) frame->WarningButton->click();
    frame->Edit1->setText(QStringLiteral("70"));
    QCoreApplication::sendPostedEvents();
    dialog.Button2->click();
    ASSERT_EQ(dialog.result(), 1);
    ASSERT_NE(block->SimpleDisp, nullptr);
    if (takeOver) {
      EXPECT_EQ(block->SimpleDisp->Width, 70);
    } else {
      EXPECT_EQ(block->SimpleDisp, before);
      EXPECT_NE(block->SimpleDisp->Width, 70);
    }
  }
}

TEST_F(BlockDialogLooks, TheModelBlockDialogAsksOnceBeforeItsTextRectangleReplacesThePicture) {
  auto* block = new TDllBlock(sub, "Tank");
  auto* picture = new TGraphContainer;
  (new TGraphBox(picture))->Rect = TERect{0, 0, 10, 10};
  // The picture is handed to the block; the test doesn't delete it.
  block->SetPicture(picture);
  TDllBlockPropForm dialog(nullptr, nullptr, block);
  ASSERT_TRUE(dialog.PicRadioButton->isChecked());
  // Refused: the picture stays chosen.
  LookBoxes().Answer = 7;
  // The click has already moved the choice when the question comes, so on "no" the dialog must set
  // the picture button back and keep the rectangle's group hidden.
  dialog.SimpleDispRadioButton->click();
  EXPECT_EQ(LookBoxes().Texts.size(), 1u);
  EXPECT_TRUE(dialog.PicRadioButton->isChecked());
  EXPECT_TRUE(dialog.GroupBox_SimpleDisp->isHidden());
  // Agreed: the text rectangle is chosen, and the frame asks no more.
  LookBoxes().Answer = 6;
  dialog.SimpleDispRadioButton->click();
  // Two in all: the refused question and the agreed one. A refusal isn't remembered, so the second
  // click asks again.
  EXPECT_EQ(LookBoxes().Texts.size(), 2u);
  EXPECT_TRUE(dialog.SimpleDispRadioButton->isChecked());
  // Going back to the picture and over to the rectangle once more leaves the count at 2: an
  // agreement holds for as long as the dialog is open.
  dialog.PicRadioButton->click();
  dialog.SimpleDispRadioButton->click();
  EXPECT_EQ(LookBoxes().Texts.size(), 2u);
  EXPECT_TRUE(dialog.SimpleDispRadioButton->isChecked());
  dialog.Button2->click();
  ASSERT_EQ(dialog.result(), 1);
  // After OK the block has one look only: the picture is gone and the rectangle has taken its
  // place.
  EXPECT_EQ(block->Picture, nullptr);
  EXPECT_NE(block->SimpleDisp, nullptr);
}

// A block keeps its classes as indexes into the shared SchemeClasses list, here 0 for "Pumps" and
// 1 for "Valves". The dialog ticks the indexes it finds on opening and writes the ticks back on
// OK.
TEST_F(BlockDialogLooks, TheSubsystemDialogStoresTheClassesTicked) {
  const bool allowed = ProgramOptions.AllowClasses;
  ProgramOptions.AllowClasses = true;
  SchemeClasses().Clear();
  int32_t index = 0;
  SchemeClasses().AddClass(&index, false)->Name.SetUtf8("Pumps");
  SchemeClasses().AddClass(&index, false)->Name.SetUtf8("Valves");
  // Gives the dialog one class to show as ticked, so the test covers both reading the block and
  // writing to it.
  sub->Classes.Add(0);
  {
    // The inner scope destroys the dialog before the shared class list is cleared below.
    TMacroBlockPropForm dialog(nullptr, false, nullptr, true, sub);
    auto* frame = dynamic_cast<TFr_ClassListEdit*>(dialog.Fr_ClassListEdit1);
    ASSERT_NE(frame, nullptr);
    QListWidget* list = frame->CheckListBox1;
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("Pumps"));
    EXPECT_EQ(list->item(0)->checkState(), Qt::Checked);
    // One tick is removed and one added, so a dialog that only adds classes, or only removes them,
    // would fail.
    list->item(0)->setCheckState(Qt::Unchecked);
    list->item(1)->setCheckState(Qt::Checked);
    dialog.Button2->click();
  }
  EXPECT_FALSE(sub->Classes.Contains(0));
  EXPECT_TRUE(sub->Classes.Contains(1));
  SchemeClasses().Clear();
  ProgramOptions.AllowClasses = allowed;
}

// A rectangle of 40 by 20 centred in 100 by 100 starts at x = (100 - 40) / 2 = 30 and y = (100 -
// 20) / 2 = 40, the corner tested below. The text is empty so that no letter covers the middle
// pixel.
TEST_F(BlockDialogLooks, ThePreviewDrawsTheTextRectangleCentredInItsBox) {
  std::unique_ptr<TBlockSimpleDispParams> params(NewSimpleDispWithText(""));
  params->Width = 40;
  params->Height = 20;
  QImage image(100, 100, QImage::Format_RGB32);
  // Green is neither the line's black nor the fill's white, so a pixel that was left alone can be
  // told from a drawn one.
  image.fill(QColor(0, 255, 0));
  {
    // The painter has its own scope so that painting has ended before the pixels are read.
    QPainter painter(&image);
    BlockPropFormHooks().PaintSimpleDispPreview(painter, QRect(0, 0, 100, 100), params.get());
  }
  EXPECT_EQ(image.pixelColor(30, 40), QColor(0, 0, 0));  // the frame's corner
  EXPECT_EQ(image.pixelColor(50, 50), QColor(255, 255, 255));  // the fill
  EXPECT_EQ(image.pixelColor(10, 10), QColor(0, 255, 0));  // outside it
}

// Both ways of resizing have to keep the same order towards the model, whether or not it draws the
// block: ZPX_BFM_RESIZE comes first and ZPX_BFM_RESIZED last. Calls in between are left open.
TEST_F(BlockDialogLooks, AfterOkTheModelMeasuresTheBlockAndHearsOfTheResize) {
  struct {
    const char* dialog;
    // The lambdas below capture nothing, so they convert to this plain function pointer.
    void (*resize)(TBlock*, bool modelDrawn);
  } cases[] = {
      {"subsystem dialog",
       [](TBlock* block, bool drawn) {
         MacroBlockPropHost().CheckResize(block, drawn, 50, 40, TERect(0, 0, 20, 20));
       }},
      {"port block dialog",
       [](TBlock* block, bool drawn) {
         BlockPropFormHooks().ResizeBlock(block, drawn, 50, 40, TERect(0, 0, 20, 20));
       }},
  };
  for (const auto& c : cases) {
    for (const bool drawn : {false, true}) {
      SCOPED_TRACE(std::string(c.dialog) + (drawn ? " drawn by the model" : ""));
      // A new gate on each pass, so the list of modes holds the calls of that pass alone.
      TRecordingModelGate gate;
      AttachFakeModel(*sub);
      c.resize(sub, drawn);
      const std::vector<int32_t> modes = gate.Modes();
      // front() and back() on an empty vector are undefined, so the test stops here if the model
      // was never called.
      ASSERT_FALSE(modes.empty());
      EXPECT_EQ(modes.front(), ZPX_BFM_RESIZE);
      EXPECT_EQ(modes.back(), ZPX_BFM_RESIZED);
      // Detached at the end of each pass, so that the block no longer has a model function once
      // the gate is gone.
      sub->ModelFunc = nullptr;
    }
  }
  InstallProgramHosts();
}

TEST_F(BlockDialogLooks, AModelDrawsItsBlocksPictureTurnedAndScaledOnItsCanvas) {
  auto* picture = new TGraphContainer;
  auto* box = new TGraphBox(picture);
  box->Rect = TERect{0, 0, 10, 10};
  box->Pen.Color = 0;
  box->Fill.NoFill = 0;
  // The red part sits in the lowest byte, the reverse of QRgb, so 0x0000FF is drawn as QColor(255,
  // 0, 0).
  box->Fill.Color = 0x0000FF;  // red
  sub->SetPicture(picture);
  // How many pixels of the row the box covers, drawn at (20, 20).
  auto drawnWidth = [&](double angle, double scale) {
    QImage image(80, 80, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
      QPainter painter(&image);
      XGDrawingHooks()->DrawBlockPicture(sub, &painter, 20, 20, angle, scale, 1.0, false);
    }
    EXPECT_EQ(image.pixelColor(24, 24), QColor(255, 0, 0));
    int covered = 0;
    for (int x = 0; x < image.width(); ++x)
      if (image.pixelColor(x, 24) != QColor(255, 255, 255)) ++covered;
    return covered;
  };
  const int plain = drawnWidth(0.0, 1.0);
  // The box runs from 0 to 10, which covers 10 or 11 pixels depending on whether the outline at
  // the far edge takes one more.
  EXPECT_GE(plain, 10);
  EXPECT_LE(plain, 11);
  const int doubled = drawnWidth(0.0, 2.0);
  // The outline need not grow with the box, so exact doubling isn't asked for: a plain width of 11
  // allows 20 to 23, and one of 10 allows 18 to 21.
  EXPECT_GE(doubled, 2 * plain - 2);
  EXPECT_LE(doubled, 2 * plain + 1);
  // Without a canvas or a picture nothing happens.
  XGDrawingHooks()->DrawBlockPicture(sub, nullptr, 0, 0, 0.0, 1.0, 1.0, false);
  sub->SetPicture(nullptr);
  QImage untouched(10, 10, QImage::Format_RGB32);
  untouched.fill(Qt::white);
  {
    QPainter painter(&untouched);
    XGDrawingHooks()->DrawBlockPicture(sub, &painter, 0, 0, 0.0, 1.0, 1.0, false);
  }
  // This pixel lies within the 10 by 10 area the picture would have covered, so it would show the
  // red fill had anything been drawn.
  EXPECT_EQ(untouched.pixelColor(5, 5), QColor(255, 255, 255));
}

}  // namespace

// The subsystem, model block and module-list dialogs take the interface
// language's texts and the stored font settings when they open.
TEST_F(BlockDialogLooks, TheBlockAndModuleDialogsAreTranslatedAndTakeTheStoredFonts) {
  auto* block = new TDllBlock(sub, "M");
  const QString savedLanguage = CurrentInterfaceLanguage.GetUnicode();
  CurrentInterfaceLanguage.SetUtf8("EN");
  // An unusual wording, so the caption can only match if the dialog took it from the general
  // words. This and the font settings are in place before any dialog is built, because they are
  // applied on opening.
  SetGeneralWord(gwOKButton, QStringLiteral("Okay"));
  GlobalFontQualityOn = true;
  GlobalFontQuality = fqNonAntialiased;
  const auto looked = [](const QPushButton* ok) {
    EXPECT_EQ(ok->text(), QStringLiteral("Okay"));
    // The style strategy is a set of flags, so the one bit is tested and others may be set beside
    // it.
    EXPECT_TRUE(ok->font().styleStrategy() & QFont::NoAntialias);
  };
  {
    SCOPED_TRACE("subsystem");
    TMacroBlockPropForm dialog(nullptr, false, nullptr, true, sub);
    looked(dialog.Button2);
    EXPECT_TRUE(dialog.windowTitle().contains(QStringLiteral("Pump")))
        << dialog.windowTitle().toStdString();
    // Alt with an arrow key moves it, whichever control has the key.
    const QPoint before = dialog.pos();
    QKeyEvent move(QEvent::KeyPress, Qt::Key_Right, Qt::AltModifier);
    QApplication::sendEvent(dialog.Button2, &move);
    EXPECT_EQ(dialog.pos() - before, QPoint(10, 0));
  }
  {
    SCOPED_TRACE("model block");
    TDllBlockPropForm dialog(nullptr, nullptr, block);
    looked(dialog.Button2);
    const QPoint before = dialog.pos();
    QKeyEvent move(QEvent::KeyPress, Qt::Key_Up, Qt::AltModifier);
    // Sent to a line edit, which has uses of its own for keys; the dialog must act on the key even
    // so. Screen y grows downwards, so Up gives -10.
    QApplication::sendEvent(dialog.Edit1, &move);
    EXPECT_EQ(dialog.pos() - before, QPoint(0, -10));
  }
  {
    SCOPED_TRACE("module list");
    // Declared before the dialog, so it is destroyed after it. An empty list is enough, since only
    // the button, the font and the moving are checked.
    std::vector<TModuleSetupEntry> modules;
    TAutoCompSetupForm dialog(nullptr, mskToolModules, nullptr, modules);
    looked(dialog.Button2);
    const QPoint before = dialog.pos();
    QKeyEvent move(QEvent::KeyPress, Qt::Key_Left, Qt::AltModifier);
    QApplication::sendEvent(dialog.CheckListBox1, &move);
    EXPECT_EQ(dialog.pos() - before, QPoint(-10, 0));
  }
  // These settings are global to the program, so they are put back for the tests that follow.
  GlobalFontQualityOn = false;
  GlobalFontQuality = fqDefault;
  ResetGeneralWords();
  CurrentInterfaceLanguage.SetUnicode(savedLanguage);
}

// The subsystem dialog takes its texts from the interface language's file:
// its controls' captions and the caption of the model page's settings
// group.
TEST_F(BlockDialogLooks, TheSubsystemDialogTakesItsTextsFromTheLanguageFile) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString settings = dir.path() + QStringLiteral("/settings/");
  TInterfaceGroups groups;
  // Texts are filed under the form's class name and then the control's name. Both lookups create
  // what is missing, so the second call adds to the group the first one made.
  const auto add = [&groups](const char* object, const char* text) {
    TInterfaceObjectParam* p =
        groups.FindOrAddGroup("TMacroBlockPropForm")->FindOrAddObject(object)->AddParam();
    p->Kind = 1;
    p->SetText(text);
  };
  add("CB_NameTranslate", "Translate the name");
  // Filed under this name but shown on another control: the dialog passes it on to the GB_Settings
  // group inside the model page's frame, where it is looked up below.
  add("GB_BlockDllSettings", "Subsystem model settings");
  const QString folder = settings + QStringLiteral("Interface/Language/EN");
  QDir().mkpath(folder);
  // Both ASSERTs on the temporary files stand before the global paths are changed, so a failure
  // here leaves the settings folder and the language as they were.
  ASSERT_TRUE(WriteInterfaceBinaryFile(groups, folder + QStringLiteral("/zpx.bin")));
  const QString savedSettings = SettingsFolderPath.GetUnicode();
  const QString savedLanguage = CurrentInterfaceLanguage.GetUnicode();
  SettingsFolderPath.SetUnicode(settings);
  CurrentInterfaceLanguage.SetUtf8("EN");
  {
    TMacroBlockPropForm dialog(nullptr, false, nullptr, true, sub);
    EXPECT_EQ(dialog.CB_NameTranslate->text(), QStringLiteral("Translate the name"));
    ASSERT_NE(dialog.ModelPages, nullptr);
    auto* group =
        dialog.ModelPages->ModelFrame()->findChild<QGroupBox*>(QStringLiteral("GB_Settings"));
    ASSERT_NE(group, nullptr);
    // The title has a space added at each end; the text in the file has none.
    EXPECT_EQ(group->title(), QStringLiteral(" Subsystem model settings "));
  }
  CurrentInterfaceLanguage.SetUnicode(savedLanguage);
  SettingsFolderPath.SetUnicode(savedSettings);
}

// The variable pages draw their marks from the main window's variable-tree
// images that the program draws, and the value column fills the grid as the
// dialog is shown and resized.
TEST_F(BlockDialogLooks, TheVariablePagesShowTheProgramsMarksAndAWideValueColumn) {
  RegisterBuiltInVarKinds();
  auto* block = new TDllBlock(sub, "Valve");
  auto* vars = new TStructVar();
  // One variable for each case of the mark columns. The 'I' row gets the input mark and the menu
  // mark, the 'o' row the output mark and no menu mark, and the row with 0 has no direction mark.
  const std::pair<const char*, uint8_t> fields[] = {{"in", 'I'}, {"out", 'o'}, {"state", 0}};
  for (const auto& [name, dir] : fields) {
    TVar* var = NewVarOfType('D', "", nullptr, false);
    var->Name.SetUtf8(name);
    var->DirLetter = dir;
    vars->AppendField(var);
  }
  block->SetVarStruct(vars, nullptr, nullptr, true);
  TDllBlockPropForm dialog(nullptr, nullptr, block);

  // value<QPixmap>() yields a null pixmap when the cell has no decoration, and that is what the
  // isNull() checks below rely on.
  const auto decoration = [&](int row, int col) {
    return dialog.DrawGrid1->item(row, col)->data(Qt::DecorationRole).value<QPixmap>().toImage();
  };
  // Stops the test before item() is dereferenced for a row that doesn't exist.
  ASSERT_EQ(dialog.DrawGrid1->rowCount(), 3);
  EXPECT_EQ(decoration(0, vcIcon), VarTreeImage(20).toImage());   // input
  EXPECT_EQ(decoration(1, vcIcon), VarTreeImage(21).toImage());   // output
  EXPECT_TRUE(decoration(2, vcIcon).isNull());                    // internal
  EXPECT_EQ(decoration(0, vcMenu), VarTreeImage(17).toImage());   // shown in the menu
  EXPECT_TRUE(decoration(1, vcMenu).isNull());
  EXPECT_TRUE(dialog.DrawGrid1->item(0, vcIcon)->text().isEmpty());

  // Without at least one item the loop below would pass without checking anything.
  ASSERT_GT(dialog.TreeView1->topLevelItemCount(), 0);
  for (int i = 0; i < dialog.TreeView1->topLevelItemCount(); ++i) {
    const QIcon icon = dialog.TreeView1->topLevelItem(i)->icon(0);
    ASSERT_FALSE(icon.isNull()) << i;
    EXPECT_EQ(icon.pixmap(16, 16).toImage(), VarTreeImage(0).toImage()) << i;  // present
  }

  // The grid's page is brought to the front first, since the widths are measured on the laid-out
  // grid.
  dialog.PageControl1->setCurrentWidget(dialog.Tab_Vars);
  dialog.resize(900, 500);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  // Works out the right edge of the value column in viewport coordinates. It is a lambda because
  // the edge has to be measured again after the resize.
  const auto rightEdge = [&] {
    return dialog.DrawGrid1->columnViewportPosition(vcValue) +
           dialog.DrawGrid1->columnWidth(vcValue);
  };
  EXPECT_GE(rightEdge(), dialog.DrawGrid1->viewport()->width() - vcCount);
  dialog.resize(1100, 500);
  QCoreApplication::processEvents();
  // The dialog has grown by 200, so a column that kept its old width would fall far short of this
  // limit, which leaves only vcCount pixels of slack.
  EXPECT_GE(rightEdge(), dialog.DrawGrid1->viewport()->width() - vcCount);
  // The column mustn't run past the viewport either, or the grid would have to scroll sideways.
  EXPECT_LE(rightEdge(), dialog.DrawGrid1->viewport()->width());
}

// The port block dialog stands in the screen's middle at its own client
// size with the program's frames in its pages: no page asks for more room.
TEST_F(BlockDialogLooks, ThePortBlockDialogOpensAtItsOwnSize) {
  auto* port = new TInputBlock(sub, "In");
  TInputBlockPropForm dialog(nullptr, false, nullptr, port);
  dialog.show();
  // Lets the layout settle before any size is read.
  QApplication::processEvents();
  EXPECT_NEAR(dialog.width(), 528, 3);
  EXPECT_NEAR(dialog.height(), 456, 3);
  // The pages of a tab widget share one area, so the current page's size is the room each of them
  // has.
  const QSize room = dialog.PageControl1->currentWidget()->size();
  for (int i = 0; i < dialog.PageControl1->count(); ++i) {
    QWidget* page = dialog.PageControl1->widget(i);
    // A page whose smallest size exceeds that room would push the dialog beyond its own size, so
    // each page is checked and named in the failure message, not only the one in front.
    const QSize need = page->minimumSizeHint();
    EXPECT_LE(need.width(), room.width()) << page->objectName().toStdString();
    EXPECT_LE(need.height(), room.height()) << page->objectName().toStdString();
  }
}
