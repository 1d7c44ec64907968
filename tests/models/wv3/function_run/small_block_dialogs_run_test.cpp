// The setup dialogs of the small blocks through the program's own dialog
// object: what is entered reaches the block's settings and its saved text
// when confirmed, and nothing changes when cancelled. The dialog's window
// is a scripted one that enters values the way the window's controls do.

#include <functional>

#include "helper_objects/form_helper.h"
#include "helper_objects/form_window_link.h"
#include "helper_objects/helper_objects_set.h"
#include "execution/sync_actions.h"
#include "function_run_support.h"

namespace {

using namespace wv3test;

// Enters the values of a run, then ends it with the given result.
class TEnteringFormWindow : public TFormWindow {
 public:
  explicit TEnteringFormWindow(TFormHelper& form) : form_(form) {}
  // Answers from the form itself instead of a fixed value: one input on one tab is enough, and a
  // form whose tabs are all empty gives false.
  bool HasInputs() const override {
    for (auto& t : form_.Tabs)
      if (!t->Inputs.empty()) return true;
    return false;
  }
  // There is no event loop: the values are entered and the result is returned within the same
  // call, so Enter and Result must be set before the dialog is opened. An empty Enter is skipped
  // and the dialog just ends with Result.
  int32_t RunModal() override {
    ++Runs;
    if (Enter) Enter(form_);
    return Result;
  }
  // Dropped on purpose of the script: RunModal returns Result whatever the form asks for here.
  void SetModalResult(int32_t) override {}
  void NotifyChanged() override {}
  void NotifyHidden() override {}
  void MarkReopened() override {}
  void UpdateMainButtons() override {}
  void RepaintDrawnInputs() override {}
  void SetTabShown(int32_t, bool) override {}
  void ActivateTabSheet(int32_t) override {}

  // Static because the factory makes the window during the setup call, so a test never holds the
  // object. The values outlive each window: SetUp zeroes Runs, TearDown empties Enter, and each
  // test sets Result before it opens a dialog.
  static inline std::function<void(TFormHelper&)> Enter;
  static inline int32_t Result = fmrOK;
  static inline int Runs = 0;

 private:
  // Borrowed from the factory's caller; the form has to outlive its window.
  TFormHelper& form_;
};

class Wv3SmallBlockDialogsRun : public FunctionRunTest {
 protected:
  void SetUp() override {
    FunctionRunTest::SetUp();
    TEnteringFormWindow::Runs = 0;
    // Installed after the base SetUp and taken out again in TearDown, so that later tests do not
    // get the scripted window. The check and service functions are left unused.
    SetFormWindowFactory([](TFormHelper& form, ZPX_FORMCHECKFUNC, ZPX_FORMSERVFUNC) {
      return std::make_unique<TEnteringFormWindow>(form);
    });
  }
  void TearDown() override {
    SetFormWindowFactory(nullptr);
    TEnteringFormWindow::Enter = nullptr;
    SyncActions().Clear();
    HelperObjects().DeleteAll();
    FunctionRunTest::TearDown();
  }
  // The block's setup as the program asks for it: the model's answer.
  int32_t Setup(const char* name, const char* model) {
    // RTLD_NOLOAD finds the library only if the process has already loaded it, so the call reaches
    // that same copy and never brings in a second one. A successful dlopen still adds a reference,
    // which dlclose gives back.
    void* library = dlopen(kWv3Library.c_str(), RTLD_NOW | RTLD_NOLOAD);
    EXPECT_NE(library, nullptr);
    // -1 differs from both answers the tests expect, 0 for cancelled and 1 for confirmed, so a
    // missing library or model cannot pass for either.
    if (!library) return -1;
    auto fn = reinterpret_cast<int32_t (*)(int32_t, ZPX_BLOCKDATA*, void*)>(dlsym(library, model));
    const int32_t answer = fn ? fn(ZPX_BFM_SETUP, &Block(name)->BlockData, nullptr) : -1;
    dlclose(library);
    return answer;
  }
};

TEST_F(Wv3SmallBlockDialogsRun, EnteredSettingsReachTheSavedTextOnlyWhenConfirmed) {
  const std::vector<TRunVar> ryg = {{"S", "Start", 'i'}, {"S", "Ready", 'o'},
                                    {"D", "value", 'i'}, {"D", "low", 'i'},
                                    {"D", "high", 'i'},  {"I", "color", 'o'},
                                    {"L", "is_high", 'o'}, {"L", "is_medium", 'o'},
                                    {"L", "is_low", 'o'}};
  const std::vector<TRunVar> color = {{"S", "Start", 'i'}, {"S", "Ready", 'o'},
                                      {"L", "on", 'i'}, {"L", "applied", 'o'}};
  struct Case {
    const char* Model;
    std::vector<TRunVar> Vars;
    std::function<void(TFormHelper&)> Enter;
    std::vector<std::string> Saved;  // parts of the saved text once confirmed
  } const cases[] = {
      {"RYG", ryg,
       [](TFormHelper& f) {
         f.SetStr(3, 0, "42.5");  // the upper bound, fixed
         // Same first number as the bound above but another second one: this input is the bound's
         // flag, expected as lev2_flag 1.
         f.SetInt(3, 2, 1);
         f.SetInt(2, 0, 123);  // the colour of the high level
         f.SetStr(9, 0, "Уровень бака");
         f.SetInt(16, 0, 3);  // decimals of the value
       },
       {"lev2_set \"42.5\"", "lev2_flag 1", "high_color 123", "Уровень бака", "value_dec 3"}},
      {"ColorConn", color,
       [](TFormHelper& f) {
         f.SetInt(1, 0, 4660);
         f.SetStr(2, 0, "line");
         f.SetStr(3, 0, "7");
       },
       {"Color=4660", "ParamName=line", "ParamVal=7"}},
      {"HorzStripe", {},
       [](TFormHelper& f) {
         // The input counts from one less than the saved text: 1 entered here is expected as
         // Type=2.
         f.SetInt(6, 0, 1);  // left vertical
         f.SetInt(9, 0, 5);
         f.SetInt(10, 0, 0);
       },
       {"Type=2", "Order=5", "AutoMove=0"}},
  };
  // A new scheme for each case lets every model use the block name B again.
  for (const Case& c : cases) {
    NewScheme();
    LibraryBlock(Root(), "B", kWv3Library, c.Model, c.Vars);
    Attach(1);
    const std::string before = SaveState("B");
    TEnteringFormWindow::Enter = c.Enter;

    // Cancelling comes first, while the block still has its initial settings. Enter has run by
    // then, so an equal saved text shows that the entered values were discarded. After a confirmed
    // run the same values would already be stored and a leak would not show.
    TEnteringFormWindow::Result = fmrCancel;
    EXPECT_EQ(Setup("B", c.Model), 0) << c.Model;
    EXPECT_EQ(SaveState("B"), before) << c.Model;

    TEnteringFormWindow::Result = fmrOK;
    EXPECT_EQ(Setup("B", c.Model), 1) << c.Model;
    const std::string after = SaveState("B");
    for (const std::string& part : c.Saved)
      EXPECT_NE(after.find(part), std::string::npos) << c.Model << ": " << part << "\n" << after;
    // One window for the cancelled run and one for the confirmed run; a setup that answered 0
    // without opening its dialog would be caught here.
    EXPECT_EQ(TEnteringFormWindow::Runs, 2) << c.Model;
    TEnteringFormWindow::Runs = 0;
  }
}

TEST_F(Wv3SmallBlockDialogsRun, StepRemovalSettingsBecomeTheDefaultsOfItsInputs) {
  const std::vector<TRunVar> vars = {{"S", "Start", 'i'}, {"S", "Ready", 'o'}, {"MD", "in", 'i'},
                                     {"MD", "out", 'o'},  {"I", "arg", 'i'},   {"I", "val", 'i'},
                                     {"D", "tol", 'i'},   {"L", "pass", 'i'}};
  LibraryBlock(Root(), "D", kWv3Library, "DeStair", vars);
  Attach(1);
  TBlock* block = Block("D");
  // Each starting value differs from the one entered below (0 to 2, 1 to 4, 0.5 to 0.25), so each
  // change can be seen. The two tolerances are exact in binary, which makes the plain comparison
  // of doubles valid.
  SetDefault(block, "arg", 0);
  SetDefault(block, "val", 1);
  SetDefault(block, "tol", 0.5);
  TEnteringFormWindow::Enter = [](TFormHelper& f) {
    f.SetInt(1, 0, 2);
    f.SetInt(2, 0, 4);
    f.SetStr(3, 0, "0.25");
  };
  TEnteringFormWindow::Result = fmrCancel;
  EXPECT_EQ(Setup("D", "DeStair"), 0);
  EXPECT_EQ(VarValue<int32_t>(block, "arg"), 0);
  EXPECT_EQ(VarValue<int32_t>(block, "val"), 1);
  EXPECT_EQ(VarValue<double>(block, "tol"), 0.5);

  TEnteringFormWindow::Result = fmrOK;
  EXPECT_EQ(Setup("D", "DeStair"), 1);
  EXPECT_EQ(VarValue<int32_t>(block, "arg"), 2);
  EXPECT_EQ(VarValue<int32_t>(block, "val"), 4);
  EXPECT_EQ(VarValue<double>(block, "tol"), 0.25);
  EXPECT_EQ(VarValue<uint8_t>(block, "Start"), 1);
}

}  // namespace
