// The setup window of a model opened by the template service function:
// what the user sets in it comes back in the generated model text, which
// read again (as the model file is when the scheme is loaded again) holds
// it; the block's text rectangle is set; hidden windows come back later.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "form_test_support.h"
#include "foundation/utf_codec.h"
#include "generator/model_generator.h"
#include "generator/process_var_and_func.h"
#include "service_table.h"
#include "userfuncs/user_vars_and_funcs.h"
#include "windows/forms/fitting_grid.h"
#include "windows/forms/simple_var_edit_form.h"
#include "windows/forms/text_rect_frame.h"
#include "windows/forms/var_func_setup_form.h"
#include "windows/forms/var_list_frame.h"

using wv3test::FormProgram;
using wv3test::WhenModal;

namespace {

// The same template goes into the generator, the requests and the rereading, because a model text
// is read back together with the template it was made from.
const char kTemplate[] = "code\n$HIDDEN";

// A request record with its input texts (null for a null entry).
class TRequest {
 public:
  // The default size covers the whole record as these tests use it; a smaller one declares a
  // shorter record, whose later fields must then be left alone.
  TRequest(int32_t command, std::vector<const char*> texts, int32_t size = 96) {
    Record.servSize = size;
    Record.Command = command;
    for (const char* text : texts)
      Texts.push_back(text ? std::make_unique<std::u16string>(QString::fromUtf8(text).toStdU16String())
                           : nullptr);
    // Taken only after Texts is filled. Each string lives in its own heap object, so the pointers
    // hold for as long as the request does.
    for (auto& text : Texts) Pointers.push_back(text ? text->data() : nullptr);
    Record.NInStrings = static_cast<int32_t>(Pointers.size());
    Record.InStringsW = Pointers.data();
  }
  ~TRequest() {
    // The answers are allocated by the called side, so each string and then the array go back
    // through the service table. The fixture's host must still be attached at this point, which
    // holds for requests local to a test.
    for (int32_t i = 0; i < Record.NOutStrings; ++i) wv3::Svc.zpxFree(Record.OutStringsA[i]);
    wv3::Svc.zpxFree(Record.OutStringsA);
  }
  // Gives "<null>" both for an index past the answers and for a null entry, so neither can be
  // mistaken for an empty answer.
  std::string Answer(int32_t i) const {
    return i < Record.NOutStrings && Record.OutStringsA[i] ? Record.OutStringsA[i] : "<null>";
  }
  ZPX_TOOLEXTCALLDATA Record{};

 private:
  std::vector<std::unique_ptr<std::u16string>> Texts;
  std::vector<ZPX_WCHAR*> Pointers;
};

// Brackets each test with the module's INIT and CLEANUP calls, with the fakes attached before
// INIT. The address of Owner serves as the handle of the block "/s/owner"; its value is never
// read.
class Wv3SetupWindowRequests : public ::testing::Test {
 protected:
  void SetUp() override {
    wv3test::InstallFormFakes(Host, &Helpers);
    Host.Attach();
    FormProgram().Blocks = {{"/s/owner", &Owner}};
    // The position matters: "FuncIn=1" in a request picks index 1, "Func_in", as the link
    // variable.
    FormProgram().BlockVarNames[&Owner] = {"F", "Func_in"};
    FormProgram().TextRects[&Owner].Data.Fill = 0xFFFFFF;
    ASSERT_EQ(wv3::ProcessVarAndFuncCall(ZPX_TOOLM_INIT, &Module, nullptr), 1);
  }
  void TearDown() override { wv3::ProcessVarAndFuncCall(ZPX_TOOLM_CLEANUP, &Module, nullptr); }
  void Serve(TRequest& request) {
    EXPECT_EQ(wv3::ProcessVarAndFuncCall(12, &Module, &request.Record), 1);
  }
  // The model text of a block with one variable and one function.
  std::string ModelText() {
    wv3::TWv3UserVarsAndFuncs set;
    wv3::TWv3UserVar* a = set.SimpleVars.AddNewVar();
    a->Name = "a";
    a->Value = "1";
    wv3::TWv3UserFunction* f = set.UserFunctions.AddNew();
    f->Title = "Flow";
    f->Body = "return a;";
    set.TemplateText = QString::fromUtf8(kTemplate).split(u'\n');
    QStringList out;
    wv3::TModelGenerator generator(set);
    EXPECT_TRUE(generator.GenerateModelText(&out));
    return UStrToUtf8(out.join(u'\n'));
  }
  wv3test::TFakeHost Host;
  wv3test::TFakeHelperProgram Helpers;
  ZPX_TOOLMODULEDATA Module{};
  int Owner = 0;
};

}  // namespace

TEST_F(Wv3SetupWindowRequests, WhatIsSetInTheWindowReachesTheModelAndTheBlockAndSurvivesReading) {
  const std::string model = ModelText();
  // The texts are copied into the request, in the order template, model, two empty entries, block
  // settings and the block's own text.
  TRequest request(0, {kTemplate, model.c_str(), "", "", "Block=/s/owner\nFuncIn=1", "note"});
  request.Record.IntParam = 1;
  request.Record.IntValue = 3;
  // Armed before Serve, which returns only after the window has closed.
  WhenModal<wv3::TVarFuncSetupForm>([](wv3::TVarFuncSetupForm* form) {
    EXPECT_EQ(form->BlockName, "/s/owner");
    EXPECT_EQ(form->LinkVarName, "Func_in");
    EXPECT_EQ(form->PageControl1->currentWidget(), form->FuncTabSheet);
    EXPECT_EQ(form->Memo1->toPlainText(), QStringLiteral("return a;"));
    form->Memo1->setFocus();
    // Typing goes in at the cursor, so it is moved to the end to turn "return a;" into "return
    // a;+b".
    form->Memo1->moveCursor(QTextCursor::End);
    QTest::keyClicks(form->Memo1, QStringLiteral("+b"));
    form->Edit1->selectAll();
    QTest::keyClicks(form->Edit1, QStringLiteral("Rate"));
    // A variable added on the variables tab through its dialog.
    form->PageControl1->setCurrentWidget(form->VarTabSheet);
    // The setup window is itself modal at this moment, but the cast to TSimpleVarEditForm fails
    // for it, so the timer keeps waiting until the variable dialog opens.
    WhenModal<wv3::TSimpleVarEditForm>([](wv3::TSimpleVarEditForm* dialog) {
      QTest::keyClicks(dialog->Edit1, QStringLiteral("b"));
      dialog->Edit2->setText(QStringLiteral("2.5"));
      wv3test::Click(dialog->Button1);
    });
    wv3test::Click(form->SimpleVarListFrame->AddButton);
    // The appearance: the titles before the own text, framed.
    form->PageControl1->setCurrentWidget(form->TextRectTabSheet);
    wv3::TTextRectFrame* frame = form->TextRectFrame1;
    EXPECT_TRUE(frame->RB_AppearanceRect->isChecked());
    wv3test::Click(frame->CB_AddToText);
    frame->CB_AddToTextItems->setCurrentIndex(0);
    wv3test::Click(frame->CB_Frame);
    wv3test::Click(form->Button1);
  });
  Serve(request);
  ASSERT_EQ(request.Record.Result, 1);
  ASSERT_EQ(request.Record.NOutStrings, 8);
  // The body comes back with CRLF after its line, including the last one, although the editor
  // holds no line break.
  EXPECT_EQ(request.Answer(1), "return a;+b\r\n");
  EXPECT_EQ(request.Answer(2), "a, b");
  EXPECT_EQ(request.Answer(4), "Rate");
  EXPECT_EQ(request.Answer(6), "1");
  EXPECT_EQ(request.Answer(7), "note");
  const wv3test::TFakeTextRect& rect = FormProgram().TextRects[&Owner];
  // Item 0 puts the title "Rate" on a line before the block's own text "note".
  EXPECT_EQ(rect.Text, "Rate\nnote");
  EXPECT_EQ(rect.Data.BorderFlag, 1);

  // The generated model text, read again, holds every value.
  const std::string saved = request.Answer(0);
  ASSERT_NE(saved, "<null>");
  wv3::TWv3UserVarsAndFuncs reread;
  ASSERT_TRUE(reread.LoadFromFiles(false, QString::fromStdString(saved),
                                   QString::fromUtf8(kTemplate), nullptr));
  ASSERT_EQ(reread.SimpleVars.Count(), 2);
  EXPECT_EQ(reread.SimpleVars.At(1)->Name, "b");
  EXPECT_EQ(reread.SimpleVars.At(1)->Value, "2.5");
  EXPECT_EQ(reread.FunctionTitle(0), "Rate");
  EXPECT_EQ(reread.FunctionBody(0), "return a;+b\r\n");
  // Command 1 reads the saved model without a window; nothing is armed here to close one.
  TRequest again(1, {kTemplate, saved.c_str()});
  Serve(again);
  EXPECT_EQ(again.Answer(0), "return a;+b\r\n");
  EXPECT_EQ(again.Answer(3), "Rate");
}

TEST_F(Wv3SetupWindowRequests, CancelAnswersNothingAndAShownBlockKeepsTheWindowForLater) {
  const std::string model = ModelText();
  {
    TRequest request(0, {kTemplate, model.c_str(), nullptr, nullptr, "Block=/s/owner"});
    WhenModal<wv3::TVarFuncSetupForm>([](wv3::TVarFuncSetupForm* form) { wv3test::Click(form->Button2); });
    Serve(request);
    // Cancel is told apart by result 0 and no answers at all, not by answers equal to the input.
    EXPECT_EQ(request.Record.Result, 0);
    EXPECT_EQ(request.Record.NOutStrings, 0);
  }
  {
    // The size 91 ends the record before its Block field, which therefore has to stay null
    // although a block is to be shown.
    TRequest request(0, {kTemplate, model.c_str(), nullptr, nullptr, "Block=/s/owner"}, 91);
    WhenModal<wv3::TVarFuncSetupForm>([](wv3::TVarFuncSetupForm* form) {
      form->Memo1->setPlainText(QStringLiteral("return 7;"));
      form->BlockToShow = form->TextRectBlock;
      // Closing with 6 while BlockToShow is set keeps the window with its edits instead of
      // finishing it, and the request reports -1.
      form->done(6);
    });
    Serve(request);
    EXPECT_EQ(request.Record.Result, -1);
    EXPECT_EQ(request.Record.Block, nullptr);  // the record does not reach it
  }
  // Command 7 brings back a kept window by its block name; another block's name finds none and
  // answers 0.
  TRequest missing(7, {"Block=/s/other", ""});
  Serve(missing);
  EXPECT_EQ(missing.Record.Result, 0);
  TRequest back(7, {"Block=/s/owner", ""});
  WhenModal<wv3::TVarFuncSetupForm>([](wv3::TVarFuncSetupForm* form) {
    EXPECT_EQ(form->Memo1->toPlainText(), QStringLiteral("return 7;"));  // as it was left
    wv3test::Click(form->Button1);
  });
  Serve(back);
  EXPECT_EQ(back.Record.Result, 1);
  EXPECT_EQ(back.Answer(1), "return 7;\r\n");
  TRequest gone(7, {"Block=/s/owner", ""});
  Serve(gone);
  EXPECT_EQ(gone.Record.Result, 0);  // closed with OK: nothing kept
}

TEST_F(Wv3SetupWindowRequests, AKeptWindowOfADeletedBlockNeverTouchesIt) {
  const std::string model = ModelText();
  // Here the default size reaches the Block field, so the block to show is handed back in the
  // record.
  TRequest request(0, {kTemplate, model.c_str(), "", "", "Block=/s/owner", "note"});
  request.Record.IntValue = 3;
  WhenModal<wv3::TVarFuncSetupForm>([](wv3::TVarFuncSetupForm* form) {
    form->BlockToShow = form->TextRectBlock;
    form->done(6);
  });
  Serve(request);
  ASSERT_EQ(request.Record.Result, -1);
  EXPECT_EQ(request.Record.Block, &Owner);
  FormProgram().Blocks.clear();  // the block is deleted meanwhile
  // Counts from zero again, so that only writes made after the block's deletion would show up.
  FormProgram().TextRects[&Owner].Sets = 0;
  TRequest back(7, {"Block=/s/owner", ""});
  WhenModal<wv3::TVarFuncSetupForm>([](wv3::TVarFuncSetupForm* form) {
    // The name no longer resolves to a block, so the window that comes back must have dropped the
    // old handle instead of using it.
    EXPECT_EQ(form->TextRectBlock, nullptr);
    wv3test::Click(form->Button1);
  });
  Serve(back);
  EXPECT_EQ(back.Record.Result, 1);
  // OK still succeeds and returns the model, but with no block left there is no answer for its
  // text rectangle.
  EXPECT_EQ(back.Answer(6), "<null>");
  EXPECT_EQ(FormProgram().TextRects[&Owner].Sets, 0);
}
