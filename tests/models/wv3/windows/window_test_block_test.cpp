// The test block WindowTest: its setup hands the texts of "template.mdl"
// and "model.mdl" to the template service's window through the program and
// writes what the window generated to "out.mdl" and "model.mdl".

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fake_host.h"
#include "foundation/utf_codec.h"

extern "C" int32_t WindowTest(int32_t mode, ZPX_BLOCKDATA* data, void* extra);

namespace {

struct TServiceCall {
  std::string Name, Library;
  int32_t Command = -1;
  std::vector<std::string> Texts;
};
TServiceCall gCall;
// What the window answers: null for no answer (Cancel).
const char16_t* gAnswer = nullptr;
ZPX_WCHAR* gAnswerArray[1];

int32_t FakeExecToolExtW(int32_t, const ZPX_WCHAR* name, const ZPX_WCHAR* library,
                         ZPX_TOOLEXTCALLDATA* record) {
  gCall.Name = wv3test::Utf8Of(name);
  gCall.Library = wv3test::Utf8Of(library);
  gCall.Command = record->Command;
  for (int32_t i = 0; i < record->NInStrings; ++i)
    gCall.Texts.push_back(wv3test::Utf8Of(record->InStringsW[i]));
  if (gAnswer) {
    gAnswerArray[0] = const_cast<ZPX_WCHAR*>(gAnswer);
    record->OutStringsW = gAnswerArray;
    record->NOutStrings = 1;
    record->Result = 1;
  }
  return 1;
}

class WindowTestBlock : public ::testing::Test {
 protected:
  void SetUp() override {
    gCall = TServiceCall();
    gAnswer = nullptr;
    Host.Install("zpxExecToolExtW", &FakeExecToolExtW);
    Host.Attach();
    ASSERT_TRUE(Folder.isValid());
    Previous = QDir::currentPath();
    QDir::setCurrent(Folder.path());
  }
  void TearDown() override { QDir::setCurrent(Previous); }
  static QByteArray Read(const char* name) {
    QFile file(QString::fromUtf8(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
  }
  static void Write(const char* name, const QByteArray& text) {
    QFile file(QString::fromUtf8(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
  }
  wv3test::TFakeHost Host;
  QTemporaryDir Folder;
  QString Previous;
};

TEST_F(WindowTestBlock, TheSetupSendsBothTextsAndWritesTheGeneratedModelBack) {
  Write("template.mdl", "\xEF\xBB\xBFtemplate line 1\r\nline 2\r\n");
  Write("model.mdl", "old model\r\n");
  gAnswer = u"generated 1\r\ngenerated 2";
  EXPECT_EQ(WindowTest(ZPX_BFM_SETUP, nullptr, nullptr), 0);
  EXPECT_EQ(gCall.Name, "ProcessVarAndFunc");
  EXPECT_EQ(gCall.Library, "$DLL$\\Wv3.dll");
  EXPECT_EQ(gCall.Command, 0);
  EXPECT_EQ(gCall.Texts, (std::vector<std::string>{"template line 1\r\nline 2", "old model",
                                                   "EndStep=1"}));
  EXPECT_EQ(Host.ToolResultsCleared, 1);
  for (const char* name : {"out.mdl", "model.mdl"}) {
    const QByteArray text = Read(name);
    EXPECT_TRUE(text.contains("generated 1")) << name << ": " << text.constData();
    EXPECT_TRUE(text.contains("generated 2")) << name;
    EXPECT_FALSE(text.contains("old model")) << name;
  }
}

TEST_F(WindowTestBlock, WithoutFilesTheWindowGetsEmptyTextsAndCancelWritesNothing) {
  EXPECT_EQ(WindowTest(ZPX_BFM_SETUP, nullptr, nullptr), 0);
  EXPECT_EQ(gCall.Texts, (std::vector<std::string>{"", "", "EndStep=1"}));
  EXPECT_EQ(Read("out.mdl"), QByteArray("<none>"));
  EXPECT_EQ(Read("model.mdl"), QByteArray("<none>"));
  // Another mode does nothing at all.
  gCall = TServiceCall();
  EXPECT_EQ(WindowTest(ZPX_BFM_INIT, nullptr, nullptr), 0);
  EXPECT_EQ(gCall.Command, -1);
}

}  // namespace
