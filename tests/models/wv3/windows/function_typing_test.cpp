// Simulated typing: the tool arms and disarms the mode through the
// program's dialog, only an editable body field starts the typing, and
// each step types one whole character or one pair of line breaks.

#include "windows/function_typing.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "fake_host.h"

namespace {

// The program's dialog: what the tool put into it and what the user
// answers.
struct TFakeForm {
  bool Create = true;
  int32_t Answer = 1;
  std::map<std::pair<int32_t, int32_t>, int32_t> Ints;
  std::map<int32_t, std::string> Texts;
  std::vector<std::pair<int32_t, int32_t>> Fields;  // (id, type)
  int32_t TypedDelay = 0;
  std::string TypedText;
  int Shown = 0, Deleted = 0;
};
TFakeForm* gForm = nullptr;
char gFormObject;

void* FormCreateW(int32_t, int32_t width, int32_t height, const ZPX_WCHAR* caption) {
  EXPECT_EQ(width, 600);
  EXPECT_EQ(height, -1);
  EXPECT_EQ(wv3test::Utf8Of(caption), "Симуляция нажатий");
  return gForm->Create ? &gFormObject : nullptr;
}
void FormAddEditW(void*, int32_t, int32_t id, int32_t type, const ZPX_WCHAR*, int32_t) {
  gForm->Fields.emplace_back(id, type);
}
void SetObjectInt(void*, int32_t id, int32_t property, int32_t value) {
  gForm->Ints[{id, property}] = value;
}
void SetObjectStrA(void*, int32_t id, int32_t, const char* text) { gForm->Texts[id] = text; }
int32_t ShowModalEx(void*, ZPX_FORMCHECKFUNC) {
  ++gForm->Shown;
  return gForm->Answer;
}
int32_t GetObjectInt(void*, int32_t id, int32_t) { return id == 3 ? gForm->TypedDelay : 0; }
const char* GetObjectStrA(void*, int32_t id, int32_t) {
  return id == 4 ? gForm->TypedText.c_str() : nullptr;
}
void DeleteObject(void* object) {
  if (object == &gFormObject) {
    ++gForm->Deleted;
    return;
  }
  wv3test::TFakeHost::DeleteObject(object);
}

class FunctionTyping : public ::testing::Test {
 protected:
  void SetUp() override {
    gForm = &Form;
    Host.Install("zpxFORMCreateW", &FormCreateW);
    Host.Install("zpxFORMAddEditW", &FormAddEditW);
    Host.Install("zpxSetObjectInt", &SetObjectInt);
    Host.Install("zpxSetObjectStrA", &SetObjectStrA);
    Host.Install("zpxFORMShowModalEx", &ShowModalEx);
    Host.Install("zpxGetObjectInt", &GetObjectInt);
    Host.Install("zpxGetObjectStrA", &GetObjectStrA);
    Host.Install("zpxDeleteObject", &DeleteObject);
    Host.Attach();
    wv3::FunctionTyping() = wv3::TFunctionTypingState();
    Host.Boxes.clear();
  }
  void TearDown() override { gForm = nullptr; }
  wv3test::TFakeHost Host;
  TFakeForm Form;
};

TEST_F(FunctionTyping, TheToolArmsWithTheDialogAndASecondRunSwitchesOff) {
  wv3::FunctionTyping().TypingText = "left over";
  Form.TypedDelay = 50;
  Form.TypedText = "ab";
  EXPECT_EQ(wv3::SimulateFunctionTypingCall(ZPX_TOOLM_EXECUTE), 1);
  // The dialog offered the present delay and text.
  EXPECT_EQ((Form.Fields), (std::vector<std::pair<int32_t, int32_t>>{{3, 0}, {4, 10}}));
  EXPECT_EQ((Form.Ints[{3, 0}]), 300);
  EXPECT_EQ(Form.Texts[4], "left over");
  EXPECT_EQ((Form.Ints[{4, 6}]), 144);
  EXPECT_EQ((Form.Ints[{4, 8}]), 1);
  EXPECT_TRUE(wv3::FunctionTyping().TypingArmed);
  EXPECT_EQ(wv3::FunctionTyping().TypingDelay, 50);
  EXPECT_EQ(wv3::FunctionTyping().TypingText, "ab");
  ASSERT_EQ(Host.Boxes.size(), 1u);
  EXPECT_EQ(Host.Boxes[0].Text, "Включено");
  EXPECT_EQ(Form.Deleted, 1);

  EXPECT_EQ(wv3::SimulateFunctionTypingCall(ZPX_TOOLM_EXECUTE), 1);
  EXPECT_FALSE(wv3::FunctionTyping().TypingArmed);
  EXPECT_EQ(Form.Shown, 1);  // no dialog
  ASSERT_EQ(Host.Boxes.size(), 2u);
  EXPECT_EQ(Host.Boxes[1].Text, "Off");
  EXPECT_EQ(Host.Boxes[1].Flags, 64);

  // Cancel leaves everything; other modes do nothing.
  Form.Answer = 2;
  Form.TypedText = "new";
  EXPECT_EQ(wv3::SimulateFunctionTypingCall(ZPX_TOOLM_EXECUTE), 1);
  EXPECT_EQ(wv3::SimulateFunctionTypingCall(ZPX_TOOLM_INIT), 1);
  EXPECT_FALSE(wv3::FunctionTyping().TypingArmed);
  EXPECT_EQ(wv3::FunctionTyping().TypingText, "ab");
  Form.Create = false;
  EXPECT_EQ(wv3::SimulateFunctionTypingCall(ZPX_TOOLM_EXECUTE), 1);
  EXPECT_EQ(Form.Shown, 2);
}

TEST_F(FunctionTyping, OnlyAnEditableFieldStartsTheTyping) {
  EXPECT_EQ(wv3::StartFunctionTyping(true, false), -1);  // not armed
  wv3::FunctionTyping().TypingArmed = true;
  wv3::FunctionTyping().TypingDelay = 20;
  EXPECT_EQ(wv3::StartFunctionTyping(false, false), -1);
  EXPECT_EQ(wv3::StartFunctionTyping(true, true), -1);
  EXPECT_TRUE(wv3::FunctionTyping().TypingArmed);
  EXPECT_EQ(wv3::StartFunctionTyping(true, false), 20);
  EXPECT_FALSE(wv3::FunctionTyping().TypingArmed);
}

TEST_F(FunctionTyping, StepsTypeWholeCharactersAndLineBreakPairs) {
  wv3::FunctionTyping().TypingText = "ab\r\ncdж\n\n\n\r";
  std::vector<std::string> steps;
  for (std::string step = wv3::TakeTypingStep(); !step.empty(); step = wv3::TakeTypingStep())
    steps.push_back(step);
  EXPECT_EQ(steps, (std::vector<std::string>{"a", "b", "\r\n", "c", "d", "ж", "\n\n", "\n\r"}));
  EXPECT_TRUE(wv3::FunctionTyping().TypingText.empty());
}

}  // namespace
