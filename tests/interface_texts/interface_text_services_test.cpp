// The interface texts installed into the foundation (the test main installs
// them as the program does at start-up): the foundation's messages are
// translated and shown as boxes, and its modal waits hold the main window.
#include "interface_texts/interface_text_services.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/installed_slot.h"
#include "foundation/message_services.h"
#include "foundation/shell_services.h"
#include "interface_texts/message_boxes.h"
#include "interface_texts/modal_windows.h"
#include "language_fixture.h"
#include "tests/common/fake_main_form_services.h"

namespace {

std::vector<QString> gShown;

// The answer 7 differs from the usual 1, so a test can see that the value really came from the
// box.
int RecordBox(const QString& text, const QString&, int) {
  gShown.push_back(text);
  return 7;
}

class InterfaceTextServices : public TLanguageFixture {
 protected:
  void SetUp() override {
    TLanguageFixture::SetUp();
    // Services first, then the recording presenter, so the messages sent by a test end up in
    // gShown.
    InstallInterfaceTextServices();
    gShown.clear();
    SetMessageBoxPresenter(RecordBox);
  }
  void TearDown() override {
    SetMessageBoxPresenter(nullptr);
    TLanguageFixture::TearDown();
  }
};

TEST_F(InterfaceTextServices, FoundationMessagesAreTranslatedAndShown) {
  UseLanguage("English");
  WriteLanguageFile(ProgramFolder(), "English",
                    {{"Messages", "IniFileMsg", 2, "Settings file error"},
                     {"Messages", "DirCopyError", 2, "Cannot copy %OLD to %NAME"},
                     {"LoadErrors", "SyntaxError", 2, "Syntax: %TEXT"}});
  EXPECT_EQ(IniFileErrorMsg(), 7);  // the box's answer reaches the caller
  // Names and replacements alternate, and nullptr ends the list; without it the reader would run
  // past the array. Here "%OLD" becomes "a" and "%NAME" becomes "b".
  const char* list[] = {"%OLD", "a", "%NAME", "b", nullptr};
  MessageByKey(16, "DirCopyError", u"Ошибка копирования папки:\n%OLD в\n%NAME", list);
  // The key has no translation, so the text passed in the call is shown as it is.
  MessageByKey(16, "Untranslated", u"Текст");
  ASSERT_EQ(gShown.size(), 3u);
  EXPECT_EQ(gShown[0], QStringLiteral("Settings file error"));
  EXPECT_EQ(gShown[1], QStringLiteral("Cannot copy a to b"));
  EXPECT_EQ(gShown[2], QStringLiteral("Текст"));
  // Text() only looks the text up: "%TEXT" stays in place for the caller to fill. An unknown key
  // gives back the supplied text, here in UTF-8.
  EXPECT_EQ(MessageServices()->Text("LoadErrors", "SyntaxError", 2, u"Ошибка"), "Syntax: %TEXT");
  EXPECT_EQ(MessageServices()->Text("LoadErrors", "Other", 2, u"Ошибка"), "Ошибка");
}

TEST_F(InterfaceTextServices, ModalWaitsHoldTheMainWindow) {
  // Declared outside the block so that it outlives the wait, whose end has to release the hold on
  // this same object.
  TFakeMainFormServices mainForm;
  {
    // The count and the hold last exactly as long as this object. Leaving the block gives both
    // back, with no call needed.
    TModalWait wait;
    EXPECT_EQ(ModalWindowCount, 1);
    EXPECT_EQ(mainForm.QueueHolds(), 1);
  }
  EXPECT_EQ(ModalWindowCount, 0);
  EXPECT_EQ(mainForm.QueueHolds(), 0);
}

}  // namespace
