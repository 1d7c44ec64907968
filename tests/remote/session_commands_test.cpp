// Session commands against a fake main window and models whose behaviour
// each test sets: loading, block information and variables, calls, modes
// and the mouse commands on view ports.

#include <gtest/gtest.h>

#include <QFile>

#include "../execution/engine_test_support.h"
#include "foundation/utf8_ini_file.h"
#include "foundation/form_capture.h"
#include "model_api/zpx_block_records.h"
#include "model_api/zpx_call_modes.h"
#include "model_api/zpx_event_records.h"
#include "remote/session_block.h"
#include "service_api/remote_controller.h"
#include "session_fixture.h"
#include "variables/struct_var.h"

namespace {

constexpr int32_t kCleanupMode = 1;

class SessionCommandFiles : public SessionFixture {
 protected:
  void SetUp() override {
    SessionFixture::SetUp();
    scope_ = std::make_unique<TEngineTestScope>();
    scope_->Host.InCalcMode = true;
    block_ = new TBlock(root_.get(), "B");
    block_->X = 10;
    block_->Y = 20;
    block_->ModelFlags = bmDraw | bmMouse;
    block_->BlockData.Width = 40;
    block_->BlockData.Height = 30;
    AttachTestModel(*block_);
  }
  void TearDown() override {
    TestModelBehaviour() = nullptr;
    scope_.reset();
    SessionFixture::TearDown();
  }
  // Runs one command file and gives its result lines.
  QStringList Run(const QByteArray& text) {
    const QString name = QStringLiteral("Job_%1.cmd").arg(++number_);
    Command(name, text);
    Process({name});
    return ResultLines(Path(QStringLiteral("Job_%1.res").arg(number_)));
  }

  std::unique_ptr<TEngineTestScope> scope_;
  TBlock* block_ = nullptr;
  int number_ = 0;
};

TEST_F(SessionCommandFiles, LoadTakesTheSchemesFolderAndKnowsTheOpenScheme) {
  Begin("[Session]\r\nSchemesDir=schemes\r\n");
  Write(Path("schemes/a.zpx"), "x");
  EXPECT_TRUE(Run("[Command]\r\nCmd=load\r\nFile=a%2Ezpx\r\n").contains(QStringLiteral("Ok=1")));
  ASSERT_EQ(host_.Loaded.size(), 1u);
  EXPECT_EQ(host_.Loaded.back(), Path("schemes/a.zpx"));
  // The open scheme is not loaded again, yet the session file keeps it.
  QFile::remove(Path("Job_a.ini"));
  const int32_t calcModes = host_.CalcModeEntered;
  EXPECT_TRUE(Run("[Command]\r\nCmd=load\r\nFile=%24SCHEMES%24%2Fa.zpx\r\n").contains(QStringLiteral("Ok=1")));
  EXPECT_EQ(host_.Loaded.size(), 1u);
  EXPECT_EQ(host_.CalcModeEntered, calcModes + 1);
  TUTF8MemIniFile ini;
  ASSERT_TRUE(ini.LoadFromFile(Path("Job_a.ini")));
  EXPECT_EQ(ini.ReadString(QStringLiteral("Scheme"), QStringLiteral("File"), {}), Path("schemes/a.zpx"));
  EXPECT_EQ(ini.ReadString(QStringLiteral("Scheme"), QStringLiteral("RelFile"), {}),
            QStringLiteral("%24SCHEMES%24%2Fa.zpx"));
  // A missing file fails, and calculation mode is entered all the same.
  const QStringList missing = Run("[Command]\r\nCmd=load\r\nFile=none.zpx\r\n");
  EXPECT_TRUE(missing.contains(QStringLiteral("Ok=0")));
  EXPECT_EQ(host_.CalcModeEntered, calcModes + 2);
}

TEST_F(SessionCommandFiles, BlocksAreNamedByFullNameOrByIdWhichWins) {
  Begin("[Session]\r\n");
  auto* sub = new TMacroBlock(root_.get(), "S", false);
  TBlock* inner = new TBlock(sub, "C");
  inner->EnsureId();
  struct Case {
    QByteArray Keys;
    TBlock* Expected;
  };
  const Case cases[] = {
      {"BlockName=S%3AC\r\n", inner},
      {"BlockName=%3AS%3AC\r\n", inner},
      {"BlockName=\r\n", root_.get()},
      {"BlockName=S%3AX\r\n", nullptr},
      {"BlockName=B\r\nBlockId=" + QByteArray::number(inner->Id) + "\r\n", inner},
      {"BlockId=99999\r\n", nullptr},
      {"", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Keys.constData());
    TUTF8MemIniFile ini;
    Write(Path("named.ini"), "[Command]\r\n" + c.Keys);
    ASSERT_TRUE(ini.LoadFromFile(Path("named.ini")));
    TSessionBlock named;
    named.Read(ini, QStringLiteral("Command"), false);
    EXPECT_EQ(named.Find(root_.get()), c.Expected);
  }
}

TEST_F(SessionCommandFiles, BlkInfoOfTheRootAndOfABlockWithRemarkAndVariables) {
  Begin("[Session]\r\n");
  QStringList lines = Run("[Command]\r\nCmd=blkinfo\r\nBlockName=\r\n");
  for (const char* want : {"Ok=1", "FullName=", "Type=1", "Remark="})
    EXPECT_TRUE(lines.contains(QString::fromLatin1(want))) << want;

  block_->Remark.SetUtf8("first line\r\nsecond");
  block_->CreateDefaultVars();
  lines = Run("[Command]\r\nCmd=blkinfo\r\nBlockName=B\r\n");
  block_->EnsureId();
  for (const QString& want : {QStringLiteral("Ok=1"), QStringLiteral("FullName=%3AB"),
                              QStringLiteral("ExtId=%1").arg(block_->Id), QStringLiteral("Remark=first%20line,second"),
                              QStringLiteral("[Remark]"), QStringLiteral("Line0=first%20line"),
                              QStringLiteral("Line1=second"), QStringLiteral("[Vars]")})
    EXPECT_TRUE(lines.contains(want)) << want.toStdString();
  ASSERT_GT(block_->VarStruct->FieldCount(), 0);
  const std::string first = block_->VarStruct->GetField(0)->NameUtf8();
  EXPECT_TRUE(lines.filter(QStringLiteral("Var0=") + QString::fromStdString(first) + u',').size() == 1);

  EXPECT_EQ(Run("[Command]\r\nCmd=blkinfo\r\nBlockName=Nobody\r\n").filter(QStringLiteral("Ok=")),
            QStringList{QStringLiteral("Ok=0")});
}

TEST_F(SessionCommandFiles, VarAssignSetsNamedVariablesAndSkipsUnknownOnes) {
  Begin("[Session]\r\n");
  block_->CreateDefaultVars();
  const std::string name = block_->VarStruct->GetField(0)->NameUtf8();
  const std::string before = block_->GetVarValueTextByPath(name);
  const std::string wanted = before == "1" ? "0" : "1";
  const QByteArray text = "[Command]\r\nCmd=varassign\r\nBlockName=B\r\n[VarValues]\r\nx=" +
                          QByteArray::fromStdString(name) + "," + QByteArray::fromStdString(wanted) +
                          "\r\ny=NoSuchVar,5\r\n";
  EXPECT_TRUE(Run(text).contains(QStringLiteral("Ok=1")));
  EXPECT_EQ(block_->GetVarValueTextByPath(name), wanted);
}

TEST_F(SessionCommandFiles, CallHandsTheTextAndNumberToTheModelAndReturnsItsReply) {
  Begin("[Session]\r\n");
  std::string seen;
  TestModelBehaviour() = [&](int32_t mode, ZPX_BLOCKDATA*, void* record) -> int32_t {
    if (mode != ZPX_BFM_REMOTEMSG) return 0;
    const char* text = static_cast<ZPX_REMOTEMSGDATA*>(record)->StringA;
    seen = text ? text : "";
    SetRemoteReplyText("r1\nr 2");
    return 42;
  };
  const QStringList lines =
      Run("[Command]\r\nCmd=call\r\nBlockName=B\r\nFunc=3\r\nText=a,b\r\n[Text]\r\nk=c%20d\r\n");
  EXPECT_EQ(seen, "a\nb\nc d");
  for (const char* want : {"Ok=1", "Return=42", "ReturnTxt=r1,r%202", "[Text]", "Line0=r1", "Line1=r%202"})
    EXPECT_TRUE(lines.contains(QString::fromLatin1(want))) << want;
  EXPECT_EQ(host_.PopupClosers, 1);
  const QStringList missing = Run("[Command]\r\nCmd=call\r\nBlockName=None\r\n");
  EXPECT_TRUE(missing.contains(QStringLiteral("Ok=0")));
  EXPECT_TRUE(missing.contains(QStringLiteral("Return=-1")));
}

TEST_F(SessionCommandFiles, SetModeAndResetAnswerAtOnceOrAfterTheStop) {
  Begin("[Session]\r\n");
  struct Case {
    int32_t State;
    const char* Text;
    const char* Ok;
    int32_t StateAfter;
  };
  const Case cases[] = {
      {1, "Cmd=setmode\r\nMode=1\r\n", "Ok=1", 1},
      {1, "Cmd=setmode\r\nMode=0\r\n", "Ok=1", 0},
      {0, "Cmd=setmode\r\nMode=1\r\n", "Ok=1", 1},
      {1, "Cmd=setmode\r\nMode=2\r\n", "Ok=1", 2},
      {1, "Cmd=setmode\r\nMode=7\r\n", "Ok=0", 1},
      {1, "Cmd=reset\r\n", "Ok=1", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    host_.State = c.State;
    const QStringList lines = Run(QByteArray("[Command]\r\n") + c.Text);
    EXPECT_TRUE(lines.contains(QString::fromLatin1(c.Ok)));
    EXPECT_EQ(host_.State, c.StateAfter);
    // The result tells the mode after the command.
    EXPECT_TRUE(lines.contains(QStringLiteral("Mode=%1").arg(c.StateAfter)));
  }
  EXPECT_EQ(host_.Resets, 1);

  // While running: the run is stopped and the command waits for it.
  host_.State = 2;
  Command(QStringLiteral("Job_r.cmd"), "[Command]\r\nCmd=reset\r\n");
  Process({QStringLiteral("Job_r.cmd")});
  EXPECT_EQ(host_.Stops, 1);
  EXPECT_EQ(host_.ResetsAfterStop, 1);
  EXPECT_TRUE(session_->IsSessionStopPending());
  EXPECT_FALSE(QFile::exists(Path("Job_r.res")));
  EXPECT_TRUE(QFile::exists(Path("Job_r.cmd")));
  host_.State = 1;
  session_->SetStopPending(false);
  Process({QStringLiteral("Job_r.cmd")});
  EXPECT_TRUE(ResultLines(Path("Job_r.res")).contains(QStringLiteral("Ok=1")));
}

TEST_F(SessionCommandFiles, PropertiesAreRefusedWhileRunningAndTheRequestIsClearedAfterTheSetup) {
  Begin("[Session]\r\n");
  host_.State = 2;
  QStringList lines = Run("[Command]\r\nCmd=getprop\r\nBlockName=B\r\n");
  EXPECT_TRUE(lines.contains(QStringLiteral("Ok=0")));
  EXPECT_FALSE(lines.contains(QStringLiteral("FullName=%3AB")));

  host_.State = 1;
  block_->ModelFlags |= bmSetup;
  int32_t modeSeen = -1;
  TestModelBehaviour() = [&](int32_t mode, ZPX_BLOCKDATA*, void*) -> int32_t {
    if (mode == ZPX_BFM_SETUP) {
      modeSeen = FormCaptureMode;
      if (FormCaptureList) FormCaptureList->push_back("K=v");
    }
    return 0;
  };
  lines = Run("[Command]\r\nCmd=getprop\r\nBlockName=B\r\n");
  EXPECT_EQ(modeSeen, int32_t(fcmWriteDescription));
  EXPECT_EQ(FormCaptureMode, int32_t(fcmShow));
  EXPECT_EQ(FormCaptureList, nullptr);
  for (const char* want : {"Ok=1", "FullName=%3AB", "Type=0", "K=v"})
    EXPECT_TRUE(lines.contains(QString::fromLatin1(want))) << want;
  // Editing mode for the setup, calculation mode again afterwards.
  EXPECT_EQ(host_.EditModeEntered, 1);
  EXPECT_EQ(host_.State, 1);

  // setprop hands the [PropValues] lines to the dialog as they stand.
  std::vector<std::string> given;
  TestModelBehaviour() = [&](int32_t mode, ZPX_BLOCKDATA*, void*) -> int32_t {
    if (mode == ZPX_BFM_SETUP && FormCaptureMode == fcmReadValues && FormCaptureList) given = *FormCaptureList;
    return 0;
  };
  lines = Run("[Command]\r\nCmd=setprop\r\nBlockName=B\r\n[PropValues]\r\nk=1,0,new%20text\r\n");
  EXPECT_EQ(given, std::vector<std::string>{"k=1,0,new%20text"});
  EXPECT_TRUE(lines.contains(QStringLiteral("Ok=1")));
  EXPECT_EQ(FormCaptureMode, int32_t(fcmShow));
}

// --- Mouse ---

struct TSeenMouse {
  int32_t Mode;
  int32_t Button;
  int32_t Shift;
  int32_t X;
  int32_t Y;
};

class SessionMouse : public SessionCommandFiles {
 protected:
  void SetUp() override {
    SessionCommandFiles::SetUp();
    TestModelBehaviour() = [this](int32_t mode, ZPX_BLOCKDATA*, void* record) -> int32_t {
      if (mode < 100 || mode > 103) return 0;
      const auto* data = static_cast<ZPX_MOUSEDATA*>(record);
      seen_.push_back({mode, data->Button, data->Shift, data->x, data->y});
      return answer_;
    };
  }
  std::vector<TSeenMouse> seen_;
  int32_t answer_ = 0;
};

TEST_F(SessionMouse, AClickIsADownThenAnUpAndLeavesNoCapture) {
  Begin("[Session]\r\n[DefPort]\r\nWidth=200\r\nHeight=100\r\n");
  const QStringList lines = Run("[Command]\r\nCmd=click\r\nBlockName=B\r\n");
  ASSERT_EQ(seen_.size(), 2u);
  EXPECT_EQ(seen_[0].Mode, 100);
  EXPECT_EQ(seen_[1].Mode, 101);
  // Without a position: the centre of the block's rectangle.
  EXPECT_EQ(seen_[0].X, 30);
  EXPECT_EQ(seen_[0].Y, 35);
  for (const char* want : {"Ok=1", "ContextPopup=0", "Captured=0"})
    EXPECT_TRUE(lines.contains(QString::fromLatin1(want))) << want;
}

TEST_F(SessionMouse, TheMaskTakesKeysAndButtonsAndABareMoveDragsTheLeftButton) {
  Begin("[Session]\r\n");
  struct Case {
    const char* Keys;
    int32_t Mode;
    int32_t Shift;
  };
  const Case cases[] = {
      {"Cmd=mousedown\r\nCtrl=1\r\n", 100, 32},
      {"Cmd=mousedown\r\nAlt=1\r\nShift=1\r\n", 100, 16 | 8},
      {"Cmd=mouseup\r\nMLeft=1\r\nMRight=1\r\nMMiddle=1\r\n", 101, 1 | 2 | 4},
      {"Cmd=mousemove\r\n", 102, 1},
      {"Cmd=mousemove\r\nButton=1\r\n", 102, 2},
      {"Cmd=mousemove\r\nMMiddle=1\r\n", 102, 4},
      {"Cmd=mousedblclick\r\nButton=1\r\n", 103, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Keys);
    seen_.clear();
    Run(QByteArray("[Command]\r\nBlockName=B\r\n") + c.Keys + "[Port]\r\nPortId=1\r\nWidth=200\r\nHeight=100\r\n");
    ASSERT_EQ(seen_.size(), 1u);
    EXPECT_EQ(seen_[0].Mode, c.Mode);
    EXPECT_EQ(seen_[0].Shift, c.Shift);
  }
  // A double click always uses the left button.
  EXPECT_EQ(seen_[0].Button, 1);
}

TEST_F(SessionMouse, ACapturedBlockTakesTheNextEventsWithoutBlockKeys) {
  Begin("[Session]\r\n");
  answer_ = 0;
  TestModelBehaviour() = [this](int32_t mode, ZPX_BLOCKDATA* block, void* record) -> int32_t {
    if (mode < 100 || mode > 103) return 0;
    const auto* data = static_cast<ZPX_MOUSEDATA*>(record);
    seen_.push_back({mode, data->Button, data->Shift, data->x, data->y});
    // The model keeps the mouse on a press.
    if (mode == 100) block->Flags |= 0x4;
    return 0;
  };
  const QByteArray port = "[Port]\r\nPortId=4\r\nWidth=200\r\nHeight=100\r\n";
  QStringList lines = Run("[Command]\r\nCmd=mousedown\r\nBlockName=B\r\n" + port);
  EXPECT_TRUE(lines.contains(QStringLiteral("Captured=1")));
  lines = Run("[Command]\r\nCmd=mousemove\r\nX=150\r\nY=90\r\n[Port]\r\nPortId=4\r\n");
  ASSERT_EQ(seen_.size(), 2u);
  EXPECT_EQ(seen_[1].Mode, 102);
  EXPECT_EQ(seen_[1].X, 150);
  EXPECT_TRUE(lines.contains(QStringLiteral("Ok=1")));
}

TEST_F(SessionMouse, ARightPressWhoseModelAsksForItsMenuListsTheMenu) {
  Begin("[Session]\r\n");
  answer_ = 2;  // show the context menu
  const QStringList lines =
      Run("[Command]\r\nCmd=mousedown\r\nBlockName=B\r\nButton=1\r\nMRight=1\r\n"
          "[Port]\r\nPortId=2\r\nWidth=200\r\nHeight=100\r\n");
  for (const char* want : {"Ok=1", "ContextPopup=1", "[Menu]"})
    EXPECT_TRUE(lines.contains(QString::fromLatin1(want))) << want;
}

TEST_F(SessionMouse, AMouseCommandWithoutTargetFails) {
  Begin("[Session]\r\n");
  for (const QByteArray& text : {QByteArray("[Command]\r\nCmd=click\r\n"),
                                 QByteArray("[Command]\r\nCmd=click\r\nBlockName=Nobody\r\n")}) {
    const QStringList lines = Run(text);
    for (const char* want : {"Ok=0", "ContextPopup=0", "Captured=0"})
      EXPECT_TRUE(lines.contains(QString::fromLatin1(want))) << want;
  }
  EXPECT_TRUE(seen_.empty());
  // The temporary port of a command without [Port] is gone afterwards.
  EXPECT_EQ(ports_.Count(), 0);
}

}  // namespace
