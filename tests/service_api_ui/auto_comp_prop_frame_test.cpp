// The auto-compilation page driven through its controls, against the test
// compiler module.

#include "service_api/ui/auto_comp_prop_frame.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <optional>

#include "../service_api/comp_module_test_support.h"
#include "foundation/installed_slot.h"

namespace {

// The tests share process-wide state: the call log, the module script and the description holder.
// SetUp therefore leaves one description, "Тест", in the holder and no script, and the block
// starts with no module bound.
class AutoCompPropFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CompCalls().clear();
    CompScript() = nullptr;
    modelHooksInstalled_.emplace(InstallAutoCompModelHooks, true);
    AutoCompHolder().Clear();
    QFile out(descriptions_.path() + "/a.acm");
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(QStringLiteral("autocomp\nfile64 \"%1\"\nfunc64 CompModule\ntitle default Тест\n")
                  .arg(TestCompLibrary())
                  .toUtf8());
    // Closing flushes the buffered text to disk, so LoadFolder reads the whole description.
    out.close();
    ASSERT_TRUE(AutoCompHolder().LoadFolder(true, descriptions_.path(), false, "*.acm",
                                            "autocomp", false));
  }
  void TearDown() override {
    // The block lets go of its module before the holder frees them all. The block is a member and
    // outlives TearDown, so without this its destructor would run with the modules already gone.
    block.ReleaseAutoCompModule();
    AutoCompHolder().FreeAllModules();
    AutoCompHolder().Clear();
    modelHooksInstalled_.reset();
    CompScript() = nullptr;
    CompCalls().clear();
  }
  void Options(int32_t options) {
    // Option queries get the given bits and function calls get 1; other modes are marked as not
    // handled. The options are captured by value because the script runs after this method has
    // returned.
    CompScript() = [options](const TCompCall& call, ZPX_COMPMODULEDATA*, void*, bool& handled) {
      handled = call.Mode == ZPX_COMPM_GETOPTIONS || call.Mode == ZPX_COMPM_EXECFUNCTION;
      return call.Mode == ZPX_COMPM_GETOPTIONS ? options : 1;
    };
  }
  bool Bind(const char* function, const std::string& model) {
    bool changed = false;
    return block.AttachAutoCompModel(false, TestCompFunction(function), model, "", changed, 0,
                                     nullptr);
  }

  TCompModelBlock block{nullptr, "A"};

 private:
  QTemporaryDir descriptions_;
  // Optional, so that the hooks go in during SetUp and come out at a chosen point of TearDown,
  // after the holder is cleared, instead of at member destruction.
  std::optional<TInstallScope<bool>> modelHooksInstalled_;
};

TEST_F(AutoCompPropFrameTest, ABlockModuleWithoutDescriptionIsShownAndKept) {
  // The description names CompModule, so CompModuleB matches no line, although it lives in the
  // same library. The page adds it as "function@library" at index 1, after "Тест" at 0.
  ASSERT_TRUE(Bind("CompModuleB", "model1"));
  QDialog host;
  TAutoCompPropFrame frame(&host);
  frame.LoadFromBlock(&block, &host);
  ASSERT_EQ(frame.ComboBox8->count(), 2);
  EXPECT_EQ(frame.ComboBox8->itemText(0), "Тест");
  EXPECT_EQ(frame.ComboBox8->itemText(1), "CompModuleB@" + TestCompLibrary());
  EXPECT_EQ(frame.ComboBox8->currentIndex(), 1);
  EXPECT_TRUE(frame.CB_AutocompOn->isChecked());
  EXPECT_EQ(frame.Edit1->text(), "model1");
  // The module's default options offer nothing: the name is read-only and
  // only the setup and editor buttons work.
  EXPECT_TRUE(frame.Edit1->isReadOnly());
  EXPECT_FALSE(frame.BrowseButton->isEnabled());
  EXPECT_FALSE(frame.CreateButton->isEnabled());
  EXPECT_TRUE(frame.SetupButton->isEnabled());
  // The host is never shown, so isVisible would be false for every control; isHidden tells only
  // whether a control was hidden explicitly.
  EXPECT_FALSE(frame.EditorButton->isHidden());
  EXPECT_TRUE(frame.EditorButton->isEnabled());
  EXPECT_TRUE(frame.Validate());
  // The editor button closes the host for the editor ("retry").
  frame.EditorButton->click();
  // 4 differs from QDialog's Rejected (0) and Accepted (1), so the caller can tell this exit from
  // both.
  EXPECT_EQ(host.result(), 4);
}

TEST_F(AutoCompPropFrameTest, TypedNamesDisableTheEditorAndAreChecked) {
  Options(acoTypedName | acoCreate);
  ASSERT_TRUE(Bind("CompModule", "m"));
  TAutoCompPropFrame frame(nullptr);
  frame.LoadFromBlock(&block, nullptr);
  EXPECT_TRUE(frame.EditorButton->isHidden());  // no host to close
  EXPECT_FALSE(frame.Edit1->isReadOnly());
  EXPECT_TRUE(frame.CreateButton->isEnabled());
  EXPECT_FALSE(frame.SaveAsButton->isEnabled());
  frame.Edit1->setText("other");
  // setText does not emit textEdited, so the test calls the handler itself.
  frame.Edit1Change();
  EXPECT_FALSE(frame.EditorButton->isEnabled());
  EXPECT_TRUE(frame.CompileNeeded());
  // The module answers 1: the name is refused and the host stays open.
  EXPECT_FALSE(frame.Validate());
  // The log was cleared in SetUp, so 1 also shows that loading and typing ran no module function
  // before Validate.
  EXPECT_EQ(CountCompMode(ZPX_COMPM_EXECFUNCTION), 1);
}

TEST_F(AutoCompPropFrameTest, SwitchingOnChoosesTheFirstModuleAndOffReleasesOnApply) {
  Options(acoBrowse);
  TAutoCompPropFrame frame(nullptr);
  frame.LoadFromBlock(&block, nullptr);
  EXPECT_FALSE(frame.CB_AutocompOn->isChecked());
  EXPECT_FALSE(frame.ComboBox8->isEnabled());
  EXPECT_EQ(frame.ComboBox8->currentIndex(), -1);
  // click() emits clicked as a user's press does, whereas setChecked would only emit toggled.
  frame.CB_AutocompOn->click();
  EXPECT_EQ(frame.ComboBox8->currentIndex(), 0);
  EXPECT_TRUE(frame.ComboBox8->isEnabled());
  EXPECT_TRUE(frame.BrowseButton->isEnabled());
  frame.Edit1->setText("src");
  frame.Edit1Change();
  frame.ApplyToBlock(&block);
  ASSERT_TRUE(block.UsesAutoCompModel());
  frame.CB_AutocompOn->click();
  // Unticking alone is not what the test checks: the block's module is expected to be gone once
  // the page is applied.
  frame.ApplyToBlock(&block);
  EXPECT_EQ(block.AutoComp, nullptr);
}

TEST_F(AutoCompPropFrameTest, SetupOfAModuleThatCannotLoadShowsItsError) {
  TCompRecordingBoxes boxes;
  TAutoCompPropFrame frame(nullptr);
  frame.LoadFromBlock(&block, nullptr);
  // Writes to the page's own edit state, so the block stays without a module and the failure comes
  // from the setup button.
  frame.Edit().ModuleRef = TestCompFunction("Missing");
  frame.SetupButtonClick();
  ASSERT_EQ(boxes.Texts.size(), 1u);
  EXPECT_NE(boxes.Texts[0].find("Missing"), std::string::npos) << boxes.Texts[0];
}

}  // namespace
