/*
 * Runs the form helper through the exported zpxFORM and zpxSetObject/zpxGetObject calls and checks
 * the resulting tabs, inputs and return values. No real window opens: the fixture installs a
 * factory that makes a scripted window, which plays preset modal results, while a test's OnRun
 * callback acts as the model or the user during the run. The window is created out of the test's
 * reach, so its script and counters are static: a test sets them before a show and reads them
 * after it. SetUp resets the script, and TearDown puts the shared globals back and empties the
 * global helper set.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "foundation/batch_run_flag.h"
#include "foundation/form_capture.h"
#include "foundation/shell_services.h"
#include "helper_objects/form_helper.h"
#include "helper_objects/helper_objects_set.h"
#include "scheme/block.h"
#include "scheme/live_blocks.h"
#include "scheme/macro_block.h"
#include "service_api/zpx_model_api.h"

namespace {

// A window that runs no event loop: each run gives the next scripted
// modal result and lets the test act as the model in between.
class TScriptedFormWindow : public TFormWindow {
 public:
  explicit TScriptedFormWindow(TFormHelper& form) : form_(form) {}
  // A tab alone does not count: a form whose tabs are all empty answers false, and the show must
  // then end without RunModal being reached.
  bool HasInputs() const override {
    for (auto& t : form_.Tabs)
      if (!t->Inputs.empty()) return true;
    return false;
  }
  // A result set during OnRun wins over the script. Otherwise the run's number picks the entry:
  // with {fmrReopen, fmrOK} run 1 gives index 0, run 2 gives index 1, and a run 3 would wrap round
  // to index 0. An empty script cancels.
  int32_t RunModal() override {
    ++Runs;
    // Cleared before the callback, so a result left by an earlier run of the same window cannot
    // end this one.
    result_ = fmrNone;
    if (OnRun) OnRun(form_);
    if (result_ != fmrNone) return result_;
    return Results.empty() ? fmrCancel : Results[size_t(Runs - 1) % Results.size()];
  }
  void SetModalResult(int32_t result) override { result_ = result; }
  void NotifyChanged() override { ++Changes; }
  void NotifyHidden() override { ++Hidden; }
  void MarkReopened() override {}
  void UpdateMainButtons() override {}
  void RepaintDrawnInputs() override {}
  void SetTabShown(int32_t, bool) override {}
  void ActivateTabSheet(int32_t) override {}

  // Runs chooses the entry in Results, so a test that shows a form again with a new list sets Runs
  // back to 0 first.
  static inline std::vector<int32_t> Results;
  static inline std::function<void(TFormHelper&)> OnRun;
  static inline int Runs = 0, Changes = 0, Hidden = 0;

 private:
  TFormHelper& form_;
  // fmrNone means that nobody has ended the run from inside.
  int32_t result_ = fmrNone;
};

class FormHelperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TScriptedFormWindow::Results = {fmrOK};
    // Callbacks capture a test's locals by reference, so one left from the previous test would
    // write to variables that no longer exist.
    TScriptedFormWindow::OnRun = nullptr;
    TScriptedFormWindow::Runs = TScriptedFormWindow::Changes = TScriptedFormWindow::Hidden = 0;
    // The check and service functions are dropped here, so the scripted window never calls back
    // into a model; tests use OnRun for that.
    SetFormWindowFactory([](TFormHelper& form, ZPX_FORMCHECKFUNC, ZPX_FORMSERVFUNC) {
      return std::make_unique<TScriptedFormWindow>(form);
    });
  }
  // Runs after a failed assertion too. Without it a BatchRunFlag left true, or a capture mode left
  // set, would change what the next test's show does.
  void TearDown() override {
    SetFormWindowFactory(nullptr);
    FormCaptureMode = fcmShow;
    FormCaptureList = nullptr;
    BatchRunFlag = false;
    HelperObjects().DeleteAll();
  }
  // Gives the object behind an exported handle, for checking fields that the test cannot ask for
  // through the API.
  static TFormHelper* Form(void* handle) { return HelperObjectAs<TFormHelper>(handle, hocForm); }
};

TEST_F(FormHelperTest, AddEditMakesTabZeroAndUpdatesAnExistingInput) {
  void* f = zpxFORMCreateA(1, 0, -1, "D");
  // The form has no tab yet, so tab -1 makes one, and that tab gets Id 0 rather than -1.
  zpxFORMAddEditA(f, -1, 5, ZPX_FORMCTRL_EDIT, "First", 100);
  ASSERT_EQ(Form(f)->Tabs.size(), 1u);
  EXPECT_EQ(Form(f)->Tabs[0]->Id, 0);
  zpxSetObjectStrA(f, 5, 0, "kept");
  // The same id again changes the input in place: type, width and flags are replaced, while the
  // value set through the API survives.
  zpxFORMAddEditA(f, -1, 5, ZPX_FORMCTRL_UPDOWN | ZPX_FORMFLAG_HORZLINE | ZPX_FORMFLAG_DISABLED,
                  nullptr, 60);
  TFormHelperControl* input = Form(f)->FindInput(5);
  ASSERT_EQ(Form(f)->Tabs[0]->Inputs.size(), 1u);
  EXPECT_EQ(input->FieldType, ZPX_FORMCTRL_UPDOWN);
  EXPECT_EQ(input->Width, 60);
  EXPECT_EQ(input->AuxWidth, 60);
  EXPECT_TRUE(input->HorzLine);
  EXPECT_FALSE(input->Enabled);
  EXPECT_EQ(input->Value, "kept");
  EXPECT_EQ(input->Caption, "First");  // a null A caption keeps it
  // The pointer taken above is read again after this call, which works only because an update does
  // not replace the input object.
  zpxFORMAddEditW(f, -1, 5, ZPX_FORMCTRL_EDIT, nullptr, 60);
  EXPECT_EQ(input->Caption, "");  // a null W caption empties it
}

TEST_F(FormHelperTest, FlagWordGivesBoxAndAlignment) {
  // The box flags take effect on an edit but are ignored for a checkbox and a label, and the label
  // drops the radio flag as well. With both alignment flags given, right (1) wins over centre (2).
  struct TCase {
    int32_t Flags;
    bool Box, Radio;
    uint8_t Align;
  } cases[] = {
      {ZPX_FORMCTRL_EDIT | ZPX_FORMFLAG_CTRLBOX, true, false, 0},
      {ZPX_FORMCTRL_EDIT | ZPX_FORMFLAG_CTRLBOX | ZPX_FORMFLAG_CTRLBOXRADIO, true, true, 0},
      {ZPX_FORMCTRL_CHECKBOX | ZPX_FORMFLAG_CTRLBOX, false, false, 0},
      {ZPX_FORMCTRL_LABEL | ZPX_FORMFLAG_CTRLBOX | ZPX_FORMFLAG_CTRLBOXRADIO, false, false, 0},
      {ZPX_FORMCTRL_EDIT | ZPX_FORMFLAG_ALIGNRIGHT, false, false, 1},
      {ZPX_FORMCTRL_EDIT | ZPX_FORMFLAG_ALIGNCENTER, false, false, 2},
      {ZPX_FORMCTRL_EDIT | ZPX_FORMFLAG_ALIGNRIGHT | ZPX_FORMFLAG_ALIGNCENTER, false, false, 1},
  };
  TFormHelper form(true, 0, -1, "");
  for (const TCase& c : cases) {
    // All cases use id 1, so each call updates the input left by the one before and must also
    // clear flags that are no longer given: the third case expects no box right after the second
    // one set both.
    TFormHelperControl* input = form.AddInput(0, 1, 0, c.Flags);
    EXPECT_EQ(input->CtrlBox, c.Box) << c.Flags;
    EXPECT_EQ(input->CtrlBoxRadio, c.Radio) << c.Flags;
    EXPECT_EQ(input->CaptionAlignment, c.Align) << c.Flags;
  }
  // These kinds have starting values of their own: the paint box gets an AuxWidth of 1 despite the
  // width of 50, and the table starts at item index 0.
  EXPECT_EQ(form.AddInput(0, 2, 50, ZPX_FORMCTRL_PAINTBOX)->AuxWidth, 1);
  EXPECT_EQ(form.AddInput(0, 3, 50, ZPX_FORMCTRL_TABLE)->ItemIndex, 0);
}

TEST_F(FormHelperTest, PropertiesByIdFollowTheFieldType) {
  // For a form, the id argument of the generic calls names the input and the index argument names
  // the property.
  void* f = zpxFORMCreateA(1, 0, -1, "");
  zpxFORMAddEditA(f, 0, 1, ZPX_FORMCTRL_COMBOLIST, "", 0);
  // Both CRLF and a bare LF separate items, so this gives the three items a, b and c.
  zpxSetObjectStrA(f, 1, 1, "a\r\nb\nc");
  zpxSetObjectInt(f, 1, 0, 5);  // beyond the items: index kept, value empty
  EXPECT_EQ(zpxGetObjectInt(f, 1, 0), 5);
  EXPECT_STREQ(zpxGetObjectStrA(f, 1, 0), "");
  zpxSetObjectInt(f, 1, 0, 1);
  EXPECT_STREQ(zpxGetObjectStrA(f, 1, 0), "b");
  EXPECT_STREQ(zpxGetObjectStrA(f, 1, 11), "1");
  // Property 30 selects by item text without regard to case: "C" finds "c" at index 2. A text that
  // matches nothing gives index -1 and an empty value.
  zpxSetObjectStrA(f, 1, 30, "C");
  EXPECT_EQ(zpxGetObjectInt(f, 1, 0), 2);
  zpxSetObjectStrA(f, 1, 30, "zz");
  EXPECT_EQ(zpxGetObjectInt(f, 1, 0), -1);
  EXPECT_STREQ(zpxGetObjectStrA(f, 1, 0), "");

  zpxFORMAddEditA(f, 0, 2, ZPX_FORMCTRL_EDIT, "", 0);
  zpxSetObjectStrA(f, 2, 3, "0.1");
  zpxSetObjectStrA(f, 2, 3, "");
  EXPECT_STREQ(zpxGetObjectStrA(f, 2, 3), "0.1");  // an empty text keeps the step
  zpxSetObjectStrA(f, 2, 31, "");
  EXPECT_STREQ(zpxGetObjectStrA(f, 2, 3), "");  // 31 empties it
  // Infinity is stored as the text "?" and that text reads back as infinity, so the round trip
  // keeps it.
  zpxSetObjectDouble(f, 2, 0, std::numeric_limits<double>::infinity());
  EXPECT_STREQ(zpxGetObjectStrA(f, 2, 0), "?");
  EXPECT_TRUE(std::isinf(zpxGetObjectDouble(f, 2, 0)));
  zpxSetObjectDouble(f, 2, 0, -2.75);
  EXPECT_EQ(zpxGetObjectDouble(f, 2, 0), -2.75);
  // The integer form cuts towards zero, so -2.75 gives -2 and not -3.
  EXPECT_EQ(zpxGetObjectInt(f, 2, 0), -2);
  // A zero is written out as "0"; it must not be taken for an absent value and leave the text
  // empty.
  zpxSetObjectInt(f, 2, 2, 0);
  EXPECT_STREQ(zpxGetObjectStrA(f, 2, 2), "0");
  EXPECT_EQ(zpxGetObjectInt(f, 2, 42), ZPX_FORMCTRL_EDIT);

  zpxFORMAddEditA(f, 0, 3, ZPX_FORMCTRL_UPDOWN, "", 0);
  // For this field type the item text holds settings by name: Min arrives in property 4, Max in 5
  // and Increment in 3.
  zpxSetObjectStrA(f, 3, 1, "Min=1\nMax=10\nIncrement=0.5");
  EXPECT_STREQ(zpxGetObjectStrA(f, 3, 4), "1");
  EXPECT_STREQ(zpxGetObjectStrA(f, 3, 5), "10");
  EXPECT_STREQ(zpxGetObjectStrA(f, 3, 3), "0.5");
  EXPECT_EQ(zpxGetObjectDouble(f, 3, 3), 0.5);

  zpxFORMAddEditA(f, 0, 4, ZPX_FORMCTRL_LABEL, "old", 0);
  // A label has no separate value, so setting property 0 replaces its caption.
  zpxSetObjectStrA(f, 4, 0, "new");
  EXPECT_EQ(Form(f)->FindInput(4)->Caption, "new");

  zpxFORMAddEditA(f, 0, 5, ZPX_FORMCTRL_MEMO, "", 0);
  // These switches share one Options word, so writing one of them must leave the bits of the
  // others alone.
  zpxSetObjectInt(f, 5, 8, 1);
  zpxSetObjectInt(f, 5, 9, 1);
  zpxSetObjectInt(f, 5, 37, 1);
  zpxSetObjectInt(f, 5, 10, 0);
  EXPECT_EQ(Form(f)->FindInput(5)->Options, 1 | 4 | 8);
  EXPECT_EQ(zpxGetObjectInt(f, 5, 10), 0);

  zpxFORMAddEditA(f, 0, 6, ZPX_FORMCTRL_HOTKEY, "", 0);
  zpxSetObjectInt(f, 6, 0, 0x70);
  // Writing property 6 must not disturb the 0x70 already held in property 0.
  zpxSetObjectInt(f, 6, 6, 4);
  EXPECT_EQ(zpxGetObjectInt(f, 6, 0), 0x70);
  EXPECT_EQ(zpxGetObjectInt(f, 6, 6), 4);

  // Missing inputs: gets give nothing, sets make a hidden input.
  EXPECT_EQ(zpxGetObjectStrA(f, 77, 0), nullptr);
  EXPECT_EQ(zpxGetObjectInt(f, 77, 0), 0);
  zpxSetObjectStrA(f, 77, 0, "h");
  ASSERT_NE(Form(f)->FindInput(77), nullptr);
  EXPECT_EQ(Form(f)->FindInput(77)->FieldType, ZPX_FORMCTRL_HIDDEN);
}

TEST_F(FormHelperTest, WordsKeepTheirPlaces) {
  void* f = zpxFORMCreateA(1, 0, -1, "");
  zpxFORMAddEditA(f, 0, 1, ZPX_FORMCTRL_VARTYPE, "", 0);
  // Written while the first word is still empty, so the place of the empty word has to be kept or
  // the 7 would be read back as property 0.
  zpxSetObjectInt(f, 1, 34, 7);
  EXPECT_EQ(zpxGetObjectInt(f, 1, 34), 7);
  zpxSetObjectStrA(f, 1, 36, "TPoint");
  zpxSetObjectStrA(f, 1, 0, "D");
  // A first word read as an integer gives its character code, here that of 'D'.
  EXPECT_EQ(zpxGetObjectInt(f, 1, 0), 'D');
  EXPECT_EQ(zpxGetObjectInt(f, 1, 34), 7);
  EXPECT_STREQ(zpxGetObjectStrA(f, 1, 36), "TPoint");
  zpxSetObjectStrA(f, 1, 34, "3;4");
  // The value is one text of four words: property 0 gives "D", 34 gives "3;4" and 36 gives
  // "TPoint". The third word was never set and shows as "0", which keeps "TPoint" in fourth place.
  EXPECT_STREQ(zpxGetObjectStrA(f, 1, 0), "D 3;4 0 TPoint");
}

TEST_F(FormHelperTest, CommandsAndSearchResults) {
  void* f = zpxFORMCreateA(1, 0, -1, "");
  EXPECT_EQ(zpxCommandObjectEx(f, ZPX_FORMCMD_SORTRESULTS, 0, 0), 0);
  EXPECT_EQ(zpxCommandObjectEx(f, ZPX_FORMCMD_CLOSE, 1, 0), 0);  // not open
  zpxFORMMakeSearchA(f, 1, -1, nullptr);
  // The last text is one non-ASCII letter whose first UTF-8 byte is 0xC3. Sorting goes by bytes,
  // so it lands after "b" (0x62), and "a" comes before the longer "ab".
  for (const char* s : {"b", "ab", "a", "\xC3\xA4"}) zpxFORMAddSearchResultA(f, s, s);
  EXPECT_EQ(zpxCommandObject(f, ZPX_FORMCMD_SORTRESULTS), 1);
  std::vector<std::string> shown;
  for (auto& r : *Form(f)->SearchResults) shown.push_back(r->Shown.GetUtf8());
  EXPECT_EQ(shown, (std::vector<std::string>{"a", "ab", "b", "\xC3\xA4"}));

  // The pointers start non-null so that a failed call is seen to clear them.
  const char* a = "x";
  const char* b = "y";
  EXPECT_EQ(zpxFORMGetSearchResultA(f, 0, &a, &b), 0);  // no search shown yet
  EXPECT_EQ(a, nullptr);
  // The scripted window never displays results, so the test sets by hand what a shown search would
  // leave behind.
  Form(f)->ResultsShown = true;
  Form(f)->ChosenResult = 2;
  // Index -1 asks for the chosen result: ChosenResult is 2, which is "b" in the sorted list.
  EXPECT_EQ(zpxFORMGetSearchResultA(f, -1, &a, &b), 1);
  EXPECT_STREQ(a, "b");
  const ZPX_WCHAR* w = nullptr;
  EXPECT_EQ(zpxFORMGetSearchResultW(f, 3, &w, nullptr), 1);
  EXPECT_EQ(std::u16string(w), u"\u00e4");
  EXPECT_EQ(zpxFORMGetSearchResultA(f, 10, &a, &b), 0);
  EXPECT_EQ(b, nullptr);

  zpxFORMAddEditA(f, 3, 1, ZPX_FORMCTRL_EDIT, "", 0);
  // The command takes the tab's id, 3, although the tab stands at index 0 of Tabs.
  EXPECT_EQ(zpxCommandObjectEx(f, ZPX_FORMCMD_HIDETAB, 3, 0), 1);
  EXPECT_FALSE(Form(f)->Tabs[0]->Visible);
  EXPECT_EQ(zpxCommandObject(f, ZPX_FORMCMD_CLEAR), 1);
  EXPECT_TRUE(Form(f)->Tabs.empty());
  EXPECT_EQ(Form(f)->SearchResults, nullptr);
  EXPECT_EQ(zpxCommandObject(f, 99), 0);
}

TEST_F(FormHelperTest, HelpButtonCheckedQuietlyWithFlagFour) {
  void* f = zpxFORMCreateA(1, 0, -1, "");
  // With flag 4 a help file that does not exist leaves the button off. The call with flag 2 below
  // names the same missing file and is accepted unchecked.
  zpxFORMHelpButtonA(f, 4, "/nonexistent/zpx-help.pdf", "t");
  EXPECT_FALSE(Form(f)->HelpButton);
  zpxFORMHelpButtonA(f, 4 | 1, "/nonexistent/zpx-help.ui", "t");
  EXPECT_FALSE(Form(f)->HelpButton);
  zpxFORMHelpButtonA(f, 2, "/nonexistent/zpx-help.pdf", "topic");
  EXPECT_TRUE(Form(f)->HelpButton);
  EXPECT_EQ(Form(f)->HelpFlags, 2);
  zpxFORMHelpButtonA(f, 2, nullptr, nullptr);  // null texts keep the earlier ones
  EXPECT_EQ(Form(f)->HelpFile, "/nonexistent/zpx-help.pdf");
  EXPECT_EQ(Form(f)->HelpTopic, "topic");
}

TEST_F(FormHelperTest, WrongHandlesDoNothing) {
  void* parser = zpxSTRCreateTextReader(0);
  int bogus = 0;
  // Three ways to be wrong: a live object of another kind, the address of something that was never
  // an object, and null.
  for (void* h : {parser, static_cast<void*>(&bogus), static_cast<void*>(nullptr)}) {
    zpxFORMAddEditA(h, 0, 1, 0, "x", 0);
    EXPECT_EQ(zpxFORMShowModalEx(h, nullptr), 0);
    EXPECT_EQ(zpxFORMShowModalServ(h, nullptr), 0);
    const char* s = "x";
    EXPECT_EQ(zpxFORMGetSearchResultA(h, 0, &s, nullptr), 0);
    EXPECT_EQ(s, nullptr);
  }
  EXPECT_EQ(TScriptedFormWindow::Runs, 0);
}

TEST_F(FormHelperTest, OkKeepsValuesOtherEndsRestoreThem) {
  void* f = zpxFORMCreateA(1, 0, -1, "");
  zpxFORMAddEditA(f, 0, 1, ZPX_FORMCTRL_EDIT, "", 0);
  zpxSetObjectStrA(f, 1, 0, "before");
  TScriptedFormWindow::OnRun = [](TFormHelper& form) { form.SetStr(1, 0, "typed"); };
  // Each entry of Results is one run of the window. For {fmrReopen, fmrOK} the first run asks to
  // be reopened, the window is hidden once and run again, and OK then ends the show with 1 and
  // keeps the typed value.
  struct TCase {
    std::vector<int32_t> Results;
    int32_t Expected;
    const char* Value;
  } cases[] = {{{fmrOK}, 1, "typed"}, {{fmrCancel}, 0, "before"}, {{fmrReopen, fmrOK}, 1, "typed"}};
  for (const TCase& c : cases) {
    zpxSetObjectStrA(f, 1, 0, "before");
    TScriptedFormWindow::Results = c.Results;
    // Runs goes back to 0 so that each case reads its list from the start. Changes is left to add
    // up over the cases: three shows give 3, although the reopened one makes four runs in all.
    TScriptedFormWindow::Runs = TScriptedFormWindow::Hidden = 0;
    EXPECT_EQ(zpxFORMShowModalServ(f, nullptr), c.Expected);
    EXPECT_STREQ(zpxGetObjectStrA(f, 1, 0), c.Value);
    EXPECT_EQ(TScriptedFormWindow::Runs, int(c.Results.size()));
    EXPECT_EQ(TScriptedFormWindow::Hidden, int(c.Results.size()) - 1);
  }
  EXPECT_EQ(TScriptedFormWindow::Changes, 3);  // once before each first showing

  // The close command ends the run with its result.
  TScriptedFormWindow::OnRun = [](TFormHelper& form) { form.Command(ZPX_FORMCMD_CLOSE, 0, 0); };
  // The scripted OK would return 1, so the 0 below can only come from the close command issued in
  // the callback.
  TScriptedFormWindow::Results = {fmrOK};
  EXPECT_EQ(zpxFORMShowModalEx(f, nullptr), 0);
}

TEST_F(FormHelperTest, TheShowingBlockAndItsSubsystemsCountTheOpenDialog) {
  TMacroBlock root{nullptr, "root", false};
  auto* block = new TBlock(&root, "b");
  TFormHelper form(true, 0, -1, "");
  form.AddInput(0, 1, 0, ZPX_FORMCTRL_EDIT);
  // The starting values differ from the expected ones, so a callback that never ran fails the
  // checks instead of passing them.
  int32_t blockCount = -1, rootCount = -1;
  TBlock* showing = nullptr;
  uint8_t dialogMark = 0;
  bool deleteRefused = false;
  // The counts are sampled while the dialog is open because they are back at 0 by the time
  // ShowModal returns.
  TScriptedFormWindow::OnRun = [&](TFormHelper& f) {
    blockCount = block->ModalWinCount;
    rootCount = root.ModalWinCount;
    showing = f.ShowingBlock();
    dialogMark = ModalBoxMark;
    // A model deleting its own block from a dialog callback: refused.
    zpxDeleteBlock(block);
    deleteRefused = IsLiveBlock(block);
  };
  EXPECT_TRUE(form.ShowModal(block, nullptr, nullptr));
  EXPECT_EQ(blockCount, 1);
  EXPECT_EQ(rootCount, 1);
  EXPECT_EQ(showing, block);
  EXPECT_EQ(dialogMark, 1);
  EXPECT_TRUE(deleteRefused);
  // Closing must undo everything the opening counted, in the block and in its parent alike.
  EXPECT_EQ(ModalBoxMark, 0);
  EXPECT_EQ(block->ModalWinCount, 0);
  EXPECT_EQ(root.ModalWinCount, 0);
  EXPECT_EQ(form.ShowingBlock(), nullptr);
}

TEST_F(FormHelperTest, NothingShownWithoutTabsInputsOrInABatchRun) {
  void* f = zpxFORMCreateA(1, 0, -1, "");
  EXPECT_EQ(zpxFORMShowModalEx(f, nullptr), 0);  // no tab
  zpxFORMAddTabA(f, 0, "T");
  EXPECT_EQ(zpxFORMShowModalEx(f, nullptr), 0);  // a window without inputs
  EXPECT_EQ(TScriptedFormWindow::Runs, 0);
  zpxFORMAddEditA(f, 0, 1, 0, "", 0);
  // The form now has an input, so the flag is the only thing left that can stop the show; the last
  // call proves it by showing the same form with the flag off.
  BatchRunFlag = true;
  EXPECT_EQ(zpxFORMShowModalEx(f, nullptr), 0);
  BatchRunFlag = false;
  EXPECT_EQ(TScriptedFormWindow::Runs, 0);
  EXPECT_EQ(zpxFORMShowModalEx(f, nullptr), 1);
}

TEST_F(FormHelperTest, DeletingFromInsideTheDialogWaitsUntilItCloses) {
  void* f = zpxFORMCreateA(1, 0, -1, "");
  zpxFORMAddEditA(f, 0, 1, 0, "", 0);
  bool aliveAfterDelete = false;
  TScriptedFormWindow::OnRun = [&](TFormHelper& form) {
    // The form is still running its modal loop here, so the delete may only mark it. The window
    // and the callback go on using the object until the show returns, and the show still reports
    // OK.
    zpxDeleteObject(&form);
    aliveAfterDelete = form.Tabs.size() == 1;  // still usable by the window
    form.SetStr(1, 0, "late");
  };
  EXPECT_EQ(zpxFORMShowModalEx(f, nullptr), 1);
  EXPECT_TRUE(aliveAfterDelete);
  EXPECT_EQ(HelperObjectOfHandle(f), nullptr);
}

TEST_F(FormHelperTest, CaptureModesAreOneShot) {
  void* f = zpxFORMCreateA(1, 0, -1, "Cap");
  zpxFORMAddEditA(f, 0, 1, 0, "A", 0);
  // The list starts with a line of its own, which shows that the description is appended and does
  // not replace what is there.
  std::vector<std::string> lines{"x"};
  FormCaptureMode = fcmWriteDescription;
  FormCaptureList = &lines;
  // Writing the description takes the place of the show: no window runs, the result is 0, and both
  // capture globals are reset by the call itself.
  EXPECT_EQ(zpxFORMShowModalEx(f, nullptr), 0);
  EXPECT_EQ(FormCaptureMode, fcmShow);
  EXPECT_EQ(FormCaptureList, nullptr);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "x");
  EXPECT_EQ(lines[1], "Caption=Cap");
  EXPECT_EQ(TScriptedFormWindow::Runs, 0);
  EXPECT_EQ(zpxFORMShowModalEx(f, nullptr), 1);  // the next one shows
  EXPECT_EQ(TScriptedFormWindow::Runs, 1);

  // After the equals sign come the input id, the property and the text, so this line puts "new"
  // into property 0 of input 1.
  std::vector<std::string> values{"k=1,0,new"};
  FormCaptureMode = fcmReadValues;
  FormCaptureList = &values;
  // Reading values counts as an accepted dialog and returns 1 without a window, so Runs stays at
  // the 1 left by the show above.
  EXPECT_EQ(zpxFORMShowModalEx(f, nullptr), 1);
  EXPECT_STREQ(zpxGetObjectStrA(f, 1, 0), "new");
  EXPECT_EQ(FormCaptureMode, fcmShow);
  EXPECT_EQ(TScriptedFormWindow::Runs, 1);
}

}  // namespace
