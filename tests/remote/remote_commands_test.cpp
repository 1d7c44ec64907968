/*
 * Drives the remote commands byte for byte: a code, an LParam and an argument stream go in, and
 * the reply bytes, the posted messages and the effects on a fake host are compared. Run joins the
 * parts: it fills the streams, attaches the link to the block and executes one command on a new
 * TRemoteCommands. The block, the link and the host belong to the fixture, so whatever a command
 * leaves there meets the next one of the same test. The window port test has a runner of its own,
 * because its commands also share a set of viewports.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "../execution/engine_test_support.h"
#include "fake_remote_host.h"
#include "foundation/installed_slot.h"
#include "viewport_test_support.h"
#include "model_api/zpx_call_modes.h"
#include "model_api/zpx_event_records.h"
#include "remote/program_viewport_set.h"
#include "remote/remote_block.h"
#include "remote/remote_commands.h"
#include "remote/remote_link.h"
#include "remote/remote_values.h"
#include "remote/viewport_window_image.h"
#include "scheme/block_mouse_hook.h"
#include "scheme/input_block.h"
#include "scheme/macro_block.h"
#include "scheme/model_menu_items.h"
#include "scheme/sys_menu_block_item.h"

namespace {

std::string Int32Bytes(int32_t v) { return RemoteInt32Bytes(v); }

class RemoteCommands : public ::testing::Test {
 protected:
  // block_ has no initialiser, so it is cleared before the two slots are filled. The event
  // switches and the program's window slot therefore start at 0, and tests that need them set them
  // by hand.
  void SetUp() override {
    std::memset(block_, 0, sizeof block_);
    SetRemoteBlockWord(block_, kRemoteSizeSlot, kRemoteBlockSize);
    SetRemoteBlockWord(block_, kRemoteControllerWindowSlot, 1);
    ASSERT_TRUE(temp_.isValid());
  }
  // Runs `code` with the argument bytes `args`; the reply bytes come back.
  std::string Run(int32_t code, int32_t lParam, const std::string& args = std::string()) {
    // The streams are replaced by assignment, so their addresses stay the same and the link's
    // pointers remain good. Output and posted_ then hold what this one command produced.
    arguments_ = TMemoryRemoteStream(args);
    replies_ = TMemoryRemoteStream();
    posted_.clear();
    link_.Attach(block_, &arguments_, &replies_, &events_,
                 [this](int32_t w, int32_t l) {
                   // Returning true reports the message as delivered; it is recorded here and goes
                   // to no window.
                   posted_.emplace_back(w, l);
                   return true;
                 });
    TRemoteCommands commands(link_, host_);
    // A fixed clock makes the names of temporary files predictable: the 4242 reappears in
    // zpxtmp4242_0.zpx.
    commands.Ticks = [] { return 4242u; };
    commands.TempFolder = temp_.path();
    commands.Execute(code, lParam);
    return replies_.Output;
  }
  // Exactly one message with both words 0 announces a reply. A second post, or any other message
  // beside it, makes this false.
  bool ReplyReadyPosted() const {
    return posted_.size() == 1 && posted_[0] == std::make_pair(0, 0);
  }

  uint8_t block_[kRemoteBlockSize];
  TMemoryRemoteStream arguments_, replies_, events_;
  std::vector<std::pair<int32_t, int32_t>> posted_;
  // Declared after the block and the streams it is attached to, so it is destroyed before them.
  TRemoteLink link_;
  TFakeRemoteHost host_;
  QTemporaryDir temp_;
};

}  // namespace

TEST_F(RemoteCommands, CodesWithoutACommandShowTheMessageAndWriteNothing) {
  for (int32_t code : {9, 84, 86, 87, 90, -1}) {
    // The host lives through the whole loop; without this the second code would be compared with a
    // list of two.
    host_.BadCodes.clear();
    EXPECT_EQ(Run(code, 0), "") << code;
    EXPECT_EQ(host_.BadCodes, std::vector<int32_t>{code}) << code;
    EXPECT_TRUE(posted_.empty()) << code;
  }
}

TEST_F(RemoteCommands, SettingsTravelAsAnInt32AndNineBoolsInTheirOrder) {
  host_.State.CloseProtection = 2;
  host_.State.MainWindowShown = false;
  host_.State.SaveWithoutQuestion = true;
  host_.State.EnableEdit = true;
  host_.State.EnableCalc = false;
  host_.State.EnableStart = true;
  host_.State.AllowAdvancedEdit = false;
  host_.State.ServiceMenuVisible = true;
  host_.State.InterfaceHidden = true;   // travels as "interface shown" 0
  host_.State.WindowsLocked = false;    // travels as "windows allowed" 1
  // The length 9 is needed because the literal starts with a zero byte and would otherwise make an
  // empty string. With the int32 in front the reply is 13 bytes. The last two bools are turned
  // round: hidden true travels as 0, locked false as 1.
  const std::string expected = Int32Bytes(2) + std::string("\0\1\1\0\1\0\1\0\1", 9);
  EXPECT_EQ(Run(59, 0), expected);
  EXPECT_TRUE(ReplyReadyPosted());

  // Command 58 reads the same bytes back into the state.
  const TRemoteSettings sent = host_.State;
  // Back to the defaults, so that the equality below can come only from the bytes read.
  host_.State = TRemoteSettings();
  EXPECT_EQ(Run(58, 0, expected), "");
  EXPECT_TRUE(posted_.empty());
  EXPECT_EQ(host_.State, sent);
  EXPECT_EQ(host_.LinkErrors, 0);
}

TEST_F(RemoteCommands, ACutArgumentStreamIsALinkErrorAndTheCommandGoesNoFurther) {
  struct Case {
    int32_t code;
    std::string args;
    // Applies to the rows that give no reason of their own. Only the negative length is refused
    // for its value and not for missing bytes.
    const char* reason = "the argument stream ended";
  };
  // A text travels as an int32 length and then its bytes. The row for 10 announces 20 bytes and
  // brings 5, the one for 50 announces 3 and brings 2.
  const Case cases[] = {
      {58, Int32Bytes(1) + "\1\1"},              // settings cut after two bools
      {10, Int32Bytes(20) + "short"},            // a text cut short
      {66, RemoteTextBytes("Block")},            // the variable's name missing
      {24, Int32Bytes(-1), "an argument of the command is out of bounds"},  // a negative count
      {40, Int32Bytes(0) + RemoteTextBytes("")}, // the last int32 of a new port missing
      {48, Int32Bytes(5) + Int32Bytes(5)},       // a click without its flags
      {67, Int32Bytes(0) + Int32Bytes(0) + Int32Bytes(1) + Int32Bytes(1) + "\0\0\0"},
      {88, Int32Bytes(0)},                       // a key without its code
      {50, Int32Bytes(3) + "ab"},                // a block name cut short
  };
  for (const Case& c : cases) {
    host_.LinkErrors = 0;
    host_.LinkErrorReason.clear();
    host_.Calls.clear();
    host_.State = TRemoteSettings();
    EXPECT_EQ(Run(c.code, 0, c.args), "") << c.code;
    EXPECT_EQ(host_.LinkErrors, 1) << c.code;
    EXPECT_EQ(host_.LinkErrorReason, c.reason) << c.code;
    // Command 58 had already read an int32 and two bools when its stream ended. None of them may
    // reach the host: settings are applied whole or not at all.
    EXPECT_EQ(host_.State, TRemoteSettings()) << c.code;
    // Other calls are tolerated, as a command may have done something before it found the cut.
    // What must not happen is a load or a save under a half-read name.
    for (const std::string& call : host_.Calls)
      EXPECT_TRUE(call.rfind("LoadFile", 0) != 0 && call.rfind("SaveAs", 0) != 0) << call;
  }
}

TEST_F(RemoteCommands, AFailedReplyWriteIsReportedOnceAndLaterWritesAreSkipped) {
  replies_.FailWritesAfter = 0;
  arguments_ = TMemoryRemoteStream();
  TMemoryRemoteStream failing;
  failing.FailWritesAfter = 4;  // the int32 goes, the bools do not
  // Attached by hand, because Run would put a new reply stream without a write limit in place of
  // this one.
  link_.Attach(block_, &arguments_, &failing, &events_, [](int32_t, int32_t) { return true; });
  TRemoteCommands commands(link_, host_);
  commands.Execute(59, 0);
  // The first of the nine bools fails. If the other eight were still tried and reported, the count
  // would be 9.
  EXPECT_EQ(host_.LinkErrors, 1);
  EXPECT_EQ(host_.LinkErrorReason, "the controlling program closed its stream");
  EXPECT_EQ(failing.Output.size(), 4u);
}

TEST_F(RemoteCommands, LoadingAFileDropsOrKeepsTheQuestionByLParam) {
  host_.Scheme = std::make_unique<TMacroBlock>(nullptr, "Sys1", false);
  host_.IsModified = true;
  EXPECT_EQ(Run(10, 1, RemoteTextBytes("/s/a.good")), Int32Bytes(1));
  EXPECT_TRUE(host_.IsModified);  // LParam 1: the load path asks
  EXPECT_EQ(host_.Calls, (std::vector<std::string>{"SaveIfSilent", "LoadFile /s/a.good"}));
  // The mark is still set from the run before. This load fails and replies 0, yet the mark is gone
  // afterwards, so with LParam 0 it is dropped whatever the load returns.
  EXPECT_EQ(Run(10, 0, RemoteTextBytes("/s/b.bad")), Int32Bytes(0));
  EXPECT_FALSE(host_.IsModified);  // LParam 0: dropped without a question
  EXPECT_TRUE(ReplyReadyPosted());
}

TEST_F(RemoteCommands, SavingUnderAnEmptyNameTakesTheSchemesOwnFile) {
  host_.Scheme = std::make_unique<TMacroBlock>(nullptr, "Sys1", false);
  host_.SchemeFile = QStringLiteral("/s/own.zpx");
  // The reply is 1 because the fake accepts any name that is not empty, which the scheme's own
  // name put in place of the empty one is.
  EXPECT_EQ(Run(24, 0, RemoteTextBytes("")), Int32Bytes(1));
  EXPECT_EQ(host_.Calls.back(), "SaveAs /s/own.zpx");
  // A scheme from memory has no name: the save-as dialog asks.
  host_.FromMemory = true;
  // SchemeFile still holds /s/own.zpx here. The empty name must be passed on all the same, so the
  // memory flag outweighs a file name that is present.
  Run(24, 0, RemoteTextBytes(""));
  EXPECT_EQ(host_.Calls.back(), "SaveAs ");
  host_.Scheme.reset();
  EXPECT_EQ(Run(24, 0, RemoteTextBytes("/s/x.zpx")), Int32Bytes(0));
}

TEST_F(RemoteCommands, SchemeTextInMemoryIsTrueAndTheBufferWithItsLength) {
  host_.Scheme = std::make_unique<TMacroBlock>(nullptr, "Sys1", false);
  host_.Text = QByteArray("EXPSYSUT8\r\nline\r\n");
  // A bool byte comes first and the text follows only when it is 1. The two failures below are
  // that single zero byte, with no empty text behind it.
  EXPECT_EQ(Run(64, 1), std::string("\1") + RemoteTextBytes("EXPSYSUT8\r\nline\r\n"));
  EXPECT_EQ(Run(64, 3), std::string("\0", 1));
  host_.Scheme.reset();
  // The fake would still hand out its text, so the refusal comes from the missing root and not
  // from SchemeText.
  EXPECT_EQ(Run(64, 1), std::string("\0", 1));
}

TEST_F(RemoteCommands, TemporarySchemeFilesOfOneMillisecondGetTheNextAttempt) {
  host_.Scheme = std::make_unique<TMacroBlock>(nullptr, "Sys1", false);
  std::vector<std::string> names;
  // The clock stands at 4242 for both runs and the first file is still there, so the second run
  // has to pass over _0 and take _1.
  for (int i = 0; i < 2; ++i) {
    // The reply bytes become the input of a new stream and are read in the order they were
    // written: the bool, then the name.
    TMemoryRemoteStream reply(Run(64, 2));
    bool ok = false;
    std::string name;
    ASSERT_TRUE(ReadHandleBool(reply, ok));
    ASSERT_TRUE(ok);
    ASSERT_TRUE(ReadHandleText(reply, name));
    names.push_back(name);
  }
  const std::string folder = temp_.path().toStdString();
  EXPECT_EQ(names[0], folder + "/zpxtmp4242_0.zpx");
  EXPECT_EQ(names[1], folder + "/zpxtmp4242_1.zpx");
  QFile file(QString::fromStdString(names[1]));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), host_.Text);
  // Neither the group nor others may read the file; the mask leaves the owner's own permissions
  // out of the comparison.
  EXPECT_EQ(file.permissions() & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
}

TEST_F(RemoteCommands, ASectionHandedWithCommand57IsLoadedFromMemory) {
  const QByteArray text = "EXPSYSUT8 handed";
  const int section = ::memfd_create("scheme", MFD_CLOEXEC);
  ASSERT_GE(section, 0);
  // The write leaves the file position at the end, 16 bytes in. Loading has to take the section
  // from its start, whatever the position of the descriptor.
  ASSERT_EQ(::write(section, text.constData(), text.size()), text.size());
  // Command 57 takes its section from the link, so it must be queued before the command runs.
  link_.AddHandedSection(section);
  host_.Scheme = std::make_unique<TMacroBlock>(nullptr, "Sys1", false);
  host_.IsModified = true;
  EXPECT_EQ(Run(57, 0, RemoteInt32Bytes(7) + RemoteInt32Bytes(static_cast<int32_t>(text.size()))),
            Int32Bytes(1));
  EXPECT_EQ(host_.LastMemoryLoad, text);
  EXPECT_TRUE(host_.FromMemory);
  // LoadFromMemory of the fake does not touch the mark, so it was the command that cleared it.
  EXPECT_FALSE(host_.IsModified);
  // -1 means that the queue is empty: the command took the section out, and a later 57 cannot load
  // it a second time.
  EXPECT_EQ(link_.TakeHandedSection(), -1);
}

TEST_F(RemoteCommands, Command57RefusesBadFlagsAndMissingSections) {
  // LParam bits 1-2 set: a broken link, nothing loaded.
  EXPECT_EQ(Run(57, 2, RemoteInt32Bytes(7) + RemoteInt32Bytes(10)), "");
  // Bad flags break the link and get no reply, whereas a missing or short section is an ordinary
  // failure with reply 0 and no link error.
  EXPECT_EQ(host_.LinkErrors, 1);
  // No section came with the message, or a size larger than the section.
  host_.LinkErrors = 0;
  EXPECT_EQ(Run(57, 0, RemoteInt32Bytes(7) + RemoteInt32Bytes(10)), Int32Bytes(0));
  const int section = ::memfd_create("scheme", MFD_CLOEXEC);
  ASSERT_EQ(::write(section, "abc", 3), 3);
  link_.AddHandedSection(section);
  // The section holds 3 bytes and 4 are announced. Accepting the size would mean reading past its
  // end.
  EXPECT_EQ(Run(57, 0, RemoteInt32Bytes(7) + RemoteInt32Bytes(4)), Int32Bytes(0));
  EXPECT_EQ(host_.LinkErrors, 0);
  EXPECT_TRUE(host_.LastMemoryLoad.isEmpty());
}

TEST_F(RemoteCommands, ASchemeSavedToANewAreaLoadsBackByTheRepliedNameAndSize) {
  host_.Scheme = std::make_unique<TMacroBlock>(nullptr, "Sys1", false);
  new TMacroBlock(host_.Scheme.get(), "Inner", false);
  // The reply is the saved mark, the size and the name of the area. With a last argument of 0 the
  // name sent along is not used, and the program's own choice comes back.
  TMemoryRemoteStream reply(Run(83, 0, RemoteTextBytes("ignored") + RemoteInt32Bytes(0)));
  int32_t saved = 0;
  uint32_t size = 0;
  std::string name;
  ASSERT_TRUE(ReadHandleInt32(reply, saved));
  ASSERT_TRUE(ReadHandleUInt32(reply, size));
  ASSERT_TRUE(ReadHandleText(reply, name));
  ASSERT_EQ(saved, 1);
  ASSERT_GT(size, 0u);
  ASSERT_FALSE(name.empty());
  EXPECT_NE(name, "ignored");

  // With the scheme gone, the block found below can come only from the area. The area itself
  // outlives the command object that made it.
  host_.Scheme.reset();
  EXPECT_EQ(Run(79, 0, RemoteTextBytes(name) + RemoteInt32Bytes(1) +
                           RemoteInt32Bytes(static_cast<int32_t>(size))),
            Int32Bytes(1));
  ASSERT_NE(host_.Scheme, nullptr);
  EXPECT_NE(host_.Scheme->FindBlockByName("Inner"), nullptr);

  // After command 77 the area's name is gone.
  Run(77, 0);
  // The same arguments loaded the scheme a moment ago, so the 0 is due to the area having been
  // released.
  EXPECT_EQ(Run(79, 0, RemoteTextBytes(name) + RemoteInt32Bytes(1) +
                           RemoteInt32Bytes(static_cast<int32_t>(size))),
            Int32Bytes(0));
}

TEST_F(RemoteCommands, AFailedSpecialLoadKeepsTheSchemeAndItsModifiedMark) {
  host_.Scheme = std::make_unique<TMacroBlock>(nullptr, "Sys1", false);
  // The constructor hangs the block into the parent it is given, so the pointer need not be kept;
  // FindBlockByName reaches it later.
  new TMacroBlock(host_.Scheme.get(), "Kept", false);
  host_.IsModified = true;
  struct Case {
    int32_t code;
    std::string args;
  };
  const Case cases[] = {
      // 73 with the area flag has no size to give.
      {73, RemoteTextBytes("some-area") + RemoteInt32Bytes(1)},
      {79, RemoteTextBytes("no-such-area-here") + RemoteInt32Bytes(1) + RemoteInt32Bytes(64)},
      {73, RemoteTextBytes((temp_.path() + QStringLiteral("/missing.bin")).toStdString()) +
               RemoteInt32Bytes(0)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.code, 0, c.args), Int32Bytes(0)) << c.code;
    // LoadWith of the fake replaces the scheme and clears the mark before it reads. Both survive
    // here only if the command finds the source unusable before it calls LoadWith.
    EXPECT_TRUE(host_.IsModified) << c.code;
    ASSERT_NE(host_.Scheme, nullptr);
    EXPECT_NE(host_.Scheme->FindBlockByName("Kept"), nullptr) << c.code;
  }
}

TEST_F(RemoteCommands, ASchemeSavedToAFileLoadsBackFromIt) {
  host_.Scheme = std::make_unique<TMacroBlock>(nullptr, "Sys1", false);
  new TMacroBlock(host_.Scheme.get(), "A", false);
  const std::string file = (temp_.path() + QStringLiteral("/s.bin")).toStdString();
  TMemoryRemoteStream reply(Run(78, 0, RemoteTextBytes(file) + RemoteInt32Bytes(0)));
  int32_t saved = 0;
  uint32_t size = 0;
  ASSERT_TRUE(ReadHandleInt32(reply, saved));
  ASSERT_TRUE(ReadHandleUInt32(reply, size));
  EXPECT_EQ(saved, 1);
  // The replied size is that of the file on disk, as 83 replies the size of its area.
  EXPECT_EQ(size, static_cast<uint32_t>(QFile(QString::fromStdString(file)).size()));
  host_.Scheme.reset();
  EXPECT_EQ(Run(73, 0, RemoteTextBytes(file) + RemoteInt32Bytes(0)), Int32Bytes(1));
  ASSERT_NE(host_.Scheme, nullptr);
  EXPECT_NE(host_.Scheme->FindBlockByName("A"), nullptr);
}

TEST_F(RemoteCommands, SwitchesTakeLParamAndTheInterfaceAndWindowsOnesAreInverted) {
  struct Case {
    int32_t code;
    int32_t lParam;
    std::string call;
  };
  // Codes 46 and 55 are the inverted ones: LParam 0 switches on, 1 switches off. For the others
  // any value but 0 means on, as the 5 of code 27 shows. The number in the call is the value of
  // the TRemoteSwitch enumerator.
  const Case cases[] = {
      {15, 0, "Switch 0 off"}, {27, 5, "Switch 1 on"},  {31, 0, "Switch 2 off"},
      {32, 1, "Switch 3 on"},  {33, 1, "Switch 4 on"},  {34, 0, "Switch 5 off"},
      {35, 1, "Switch 6 on"},  {46, 0, "Switch 7 on"},  {55, 1, "Switch 8 off"},
      {63, 1, "Switch 9 on"},  {74, 0, "Switch 10 off"},
  };
  for (const Case& c : cases) {
    host_.Calls.clear();
    EXPECT_EQ(Run(c.code, c.lParam), "") << c.code;
    EXPECT_EQ(host_.Calls, std::vector<std::string>{c.call}) << c.code;
    EXPECT_TRUE(posted_.empty()) << c.code;
  }
}

TEST_F(RemoteCommands, AVariableIsReadAndWrittenByBlockAndName) {
  // Unknown blocks and variables read as the empty text.
  host_.Scheme = std::make_unique<TMacroBlock>(nullptr, "Sys1", false);
  // A missing block is no link error: the command still writes a reply, with an empty text as the
  // value, and announces it.
  EXPECT_EQ(Run(66, 0, RemoteTextBytes("Nope") + RemoteTextBytes("y")), RemoteTextBytes(""));
  EXPECT_TRUE(ReplyReadyPosted());
  EXPECT_EQ(Run(80, 0, RemoteTextBytes("Nope")), Int32Bytes(0));
  EXPECT_EQ(Run(81, 12345), RemoteTextBytes(""));
  // Command 17 on an unknown block: -1 and an empty text.
  EXPECT_EQ(Run(17, 3, RemoteTextBytes("Nope") + RemoteTextBytes("hi")),
            Int32Bytes(-1) + RemoteTextBytes(""));
}

TEST_F(RemoteCommands, ReleaseEmptiesTheProgramsWindowSlotAndTellsTheController) {
  // SetUp leaves this slot at 0; it needs another value first, or the check after the command
  // would hold even if nothing had been emptied.
  SetRemoteBlockWord(block_, kRemoteMainWindowSlot, 77);
  Run(23, 0);
  EXPECT_EQ(RemoteBlockWord(block_, kRemoteMainWindowSlot), 0u);
  EXPECT_TRUE(ReplyReadyPosted());
  EXPECT_EQ(host_.Calls.back(), "LinkReleased");
  EXPECT_FALSE(link_.Linked());
  // No event reaches the controller afterwards.
  block_[kRemoteEventEnabledSlot + 10] = 1;
  // The reply-ready message of the release is still in the list.
  posted_.clear();
  EXPECT_FALSE(link_.PostEvent(10, 0, std::string()));
  EXPECT_TRUE(posted_.empty());
}

namespace {

// Reports the model kind without a model attached, which is enough for the listing and for the
// search of operation sets.
class TListedModelBlock : public TBlock {
 public:
  TListedModelBlock(TMacroBlock* parent, const std::string& name) : TBlock(parent, name) {}
  int32_t GetKind() const override { return bkModel; }
};

}  // namespace

TEST_F(RemoteCommands, BlockListingTakesKindsByMaskAndNestsWithPaths) {
  host_.Scheme = std::make_unique<TMacroBlock>(nullptr, "Sys1", false);
  // Top holds b1, in, b2 and S, in this order, and b3 lies inside S. The replies below list them
  // in the order of creation.
  auto* top = new TMacroBlock(host_.Scheme.get(), "Top", false);
  new TListedModelBlock(top, "b1");
  new TInputBlock(top, "in");
  new TListedModelBlock(top, "b2");
  auto* nested = new TMacroBlock(top, "S", false);
  new TListedModelBlock(nested, "b3");
  struct Case {
    int32_t mask;
    bool nested, prefixes;
    int32_t count;
    std::string text;
  };
  // In the mask 1 stands for inputs, 2 for models and 4 for subsystems, and 0 lets every kind
  // through. Row one descends into S and names b3 by its path below Top, S:b3. Row three does not
  // descend, so it counts the four direct children, S among them, and leaves b3 out.
  const Case cases[] = {
      {2, true, true, 3, "B:b1\r\nB:b2\r\nB:S:b3\r\n"},
      {2, false, false, 2, "b1\r\nb2\r\n"},
      {0, false, true, 4, "B:b1\r\nI:in\r\nB:b2\r\nS:S\r\n"},
      {1 | 4, true, true, 2, "I:in\r\nS:S\r\n"},
  };
  for (const Case& c : cases) {
    // The counted constructor keeps a zero byte in the string, so a false flag is really sent.
    const std::string args = RemoteTextBytes(":Top") + std::string(1, c.nested ? 1 : 0) +
                             std::string(1, c.prefixes ? 1 : 0);
    EXPECT_EQ(Run(61, c.mask, args), Int32Bytes(c.count) + RemoteTextBytes(c.text)) << c.mask;
  }
  // A plain block or an unknown name lists nothing.
  EXPECT_EQ(Run(61, 0, RemoteTextBytes("Top:b1") + std::string("\1\1", 2)),
            Int32Bytes(0) + RemoteTextBytes(""));
}

TEST_F(RemoteCommands, BlockQueriesAnswerTheirMissingBlockForm) {
  host_.Scheme = std::make_unique<TMacroBlock>(nullptr, "Sys1", false);
  auto* a = new TMacroBlock(host_.Scheme.get(), "A", false);
  auto* b = new TListedModelBlock(a, "B");
  // B alone declares the set. C is a block of the same kind without it, so a search by kind would
  // give a different answer.
  b->AddRemoteOpSet("ops");
  new TListedModelBlock(a, "C");
  struct Case {
    int32_t code;
    int32_t lParam;
    std::string args;
    std::string reply;
  };
  // In the rows for 76, LParam 2 and 3 miss, while 0 and 1 find B. The search with LParam 1 starts
  // at the root and reaches B two levels down. The names in the replies carry a leading colon that
  // the arguments do without.
  const Case cases[] = {
      // The operation set: a block that did not declare it, an unknown name,
      // then the subsystem searched.
      {76, 2, RemoteTextBytes("A:C") + RemoteTextBytes("ops"), Int32Bytes(0) + RemoteTextBytes("")},
      {76, 3, RemoteTextBytes("X") + RemoteTextBytes("ops"), Int32Bytes(0) + RemoteTextBytes("")},
      {76, 0, RemoteTextBytes("A") + RemoteTextBytes("ops"),
       Int32Bytes(1) + RemoteTextBytes(":A:B")},
      {76, 1, RemoteTextBytes("") + RemoteTextBytes("ops"),
       Int32Bytes(1) + RemoteTextBytes(":A:B")},
      // The place of an unknown block, or of the root (no parent): false.
      {60, 0, RemoteTextBytes("A:Z"), std::string("\0", 1)},
      {60, 0, RemoteTextBytes(""), std::string("\0", 1)},
      // Closing the window of a plain block closes nothing.
      {85, 0, RemoteTextBytes("A:B"), Int32Bytes(0)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.code, c.lParam, c.args), c.reply) << c.code << " " << c.lParam;
    // An answer of nothing found is announced like any other, so the controller is not left
    // waiting.
    EXPECT_TRUE(ReplyReadyPosted()) << c.code;
  }
  // A found block: its parent's name and its rectangle.
  TMemoryRemoteStream reply(Run(60, 0, RemoteTextBytes("A:B")));
  bool found = false;
  std::string parent;
  ASSERT_TRUE(ReadHandleBool(reply, found));
  ASSERT_TRUE(found);
  ASSERT_TRUE(ReadHandleText(reply, parent));
  EXPECT_EQ(parent, ":A");
  // What is left is the rectangle: 16 bytes, the size of four int32 values.
  EXPECT_EQ(reply.Remaining(), 16u);
}

TEST_F(RemoteCommands, ThePopupCloserRepliesOneWhenItHasFinished) {
  // 38 with no rounds and no modal window: the reply at once.
  EXPECT_EQ(Run(38, 0), Int32Bytes(1));
  EXPECT_TRUE(ReplyReadyPosted());
  // 62 closes the windows and replies a round later.
  EXPECT_EQ(Run(62, 0), "");
  EXPECT_TRUE(posted_.empty());
  // Calls was not cleared in between: the first entry is from command 38, the other two are from
  // 62.
  EXPECT_EQ(host_.Calls, (std::vector<std::string>{"ClosePopups 0", "CloseSchemeWindows",
                                                   "ClosePopups 1"}));
  ASSERT_TRUE(host_.PendingCloser);
  // The TRemoteCommands of that Run is destroyed by now. The callback may rely on the link and the
  // host, which the fixture keeps, but not on the command object.
  host_.PendingCloser();
  EXPECT_EQ(replies_.Output, Int32Bytes(1));
  EXPECT_TRUE(ReplyReadyPosted());
}

TEST_F(RemoteCommands, TheMainMenuItemsOfModelsAreListedWithTheirShortcutsAndAnEndMark) {
  host_.Scheme = std::make_unique<TMacroBlock>(nullptr, "Sys1", false);
  auto* owner = new TMacroBlock(host_.Scheme.get(), "Pump", false);
  TSysMenuBlockItem withKey, plain;
  withKey.Caption = "Старт";
  withKey.OwnerBlock = owner;
  withKey.Value1 = 3;
  withKey.Value2 = -4;
  withKey.HasShortcut = 1;
  withKey.ShortcutKey = 0x46;
  withKey.ShortcutModifiers = 0x20;
  plain.Caption = "-";
  plain.OwnerBlock = owner;
  plain.Separator = 1;
  plain.Enabled = 0;
  ASSERT_TRUE(ModelMenuItems().Add(&withKey));
  ASSERT_TRUE(ModelMenuItems().Add(&plain));
  // A record is the index, the owner, the caption, the two values and a flags word; key and
  // modifiers follow only for the item with a shortcut. The first record thus has eight fields and
  // the second six, and a reader must tell them apart before it reads on. The closing -1 stands
  // where the next index would be.
  const std::string expected =
      Int32Bytes(0) + RemoteTextBytes(":Pump") + RemoteTextBytes("Старт") + Int32Bytes(3) +
      Int32Bytes(-4) + Int32Bytes(0x13) + Int32Bytes(0x46) + Int32Bytes(0x20) +  //
      Int32Bytes(1) + RemoteTextBytes(":Pump") + RemoteTextBytes("-") + Int32Bytes(0) +
      Int32Bytes(0) + Int32Bytes(0x0A) +  //
      Int32Bytes(-1);
  EXPECT_EQ(Run(50, 2, RemoteTextBytes("")), expected);
  EXPECT_TRUE(ReplyReadyPosted());
  // The list was given the addresses of two locals and is not part of the fixture, so both are
  // taken out before they go out of scope.
  ModelMenuItems().Remove(&withKey);
  ModelMenuItems().Remove(&plain);
  // A block's context menu needs the window it would open in: none here.
  EXPECT_EQ(Run(50, 0, RemoteTextBytes("Pump")), Int32Bytes(-1));
  // No items is still a full reply, the end mark alone.
  EXPECT_EQ(Run(50, 1, RemoteTextBytes("Nope")), Int32Bytes(-1));
  EXPECT_EQ(host_.LinkErrors, 0);
}

namespace {

// Copies the eight bytes as they lie in memory. The length must be given, because 1.0 contains
// zero bytes.
std::string DoubleBytes(double v) { return std::string(reinterpret_cast<const char*>(&v), sizeof v); }

}  // namespace

TEST_F(RemoteCommands, AWindowPortTakesTheControllersMouseAndKeysInItsArgumentOrder) {
  TEngineTestScope engine;
  engine.Host.InCalcMode = true;
  TRecordingMouse mouse;
  // Declared after mouse, so the hook is taken down before the object it points to is destroyed.
  const TInstallScope blockMouseHookInstalled(InstallBlockMouseHook, &mouse);
  TProgramViewportSet ports;
  host_.Scheme = std::make_unique<TMacroBlock>(nullptr, "Sys1", false);
  // The field is larger than the 250 by 150 area set below, which leaves room to scroll by 90 and
  // 40.
  host_.Scheme->FieldWidth = 400;
  host_.Scheme->FieldHeight = 300;
  TBlock* block = new TDrawnBlock(host_.Scheme.get(), "Valve", 100, 50, 40, 20);
  block->ModelFlags |= bmKey;
  AttachTestModel(*block);
  std::vector<int32_t> keys;
  TestModelBehaviour() = [&](int32_t mode, ZPX_BLOCKDATA*, void* record) -> int32_t {
    if (mode != ZPX_BFM_KEYDOWN && mode != ZPX_BFM_KEYUP) return 0;
    const auto* key = static_cast<const ZPX_KEYDATA*>(record);
    // One handled key adds four numbers, so the size of keys tells how many calls reached the
    // model.
    keys.insert(keys.end(), {mode, key->KeyCode, key->RepeatCount, key->Shift});
    return 1;
  };
  // Each command runs on its own commands object, as the program's do.
  auto run = [&](int32_t code, int32_t lParam, const std::string& args) {
    arguments_ = TMemoryRemoteStream(args);
    replies_ = TMemoryRemoteStream();
    link_.Attach(block_, &arguments_, &replies_, &events_, [](int32_t, int32_t) { return true; });
    TRemoteCommands commands(link_, host_);
    commands.Viewports = &ports;
    commands.Execute(code, lParam);
    return replies_.Output;
  };

  // Handed over first, because command 40 makes its port from the window waiting in the link.
  link_.AddHandedWindow(MakeWindowImage(300, 200));
  // The reply 0 is the number of the new port, and the later commands name it in their LParam.
  EXPECT_EQ(run(40, -1, Int32Bytes(1) + RemoteTextBytes("") + Int32Bytes(0)), Int32Bytes(0));
  run(45, 0, Int32Bytes(20) + Int32Bytes(10) + Int32Bytes(250) + Int32Bytes(150));  // area
  // The area starts at window point (20, 10) and shows the field from (90, 40) at scale 1. The
  // block's corner (100, 50) therefore lies at 20 + 100 - 90 = 30 and 10 + 50 - 40 = 20.
  run(42, 0, DoubleBytes(1.0) + Int32Bytes(90) + Int32Bytes(40) + Int32Bytes(0));   // scroll
  // The block's corner (100, 50) lies at window point (30, 20).
  EXPECT_EQ(run(51, 0, Int32Bytes(30) + Int32Bytes(20)), RemoteTextBytes(":Valve"));
  // One pixel further left is field x 99, just outside the block.
  EXPECT_EQ(run(51, 0, Int32Bytes(29) + Int32Bytes(20)), RemoteTextBytes(""));
  // Window point (35, 25) is 15 to the right of and 15 below the area's corner, which gives field
  // point (105, 55).
  EXPECT_EQ(run(48, 0, Int32Bytes(35) + Int32Bytes(25) + Int32Bytes(0x08)), Int32Bytes(1));
  ASSERT_EQ(mouse.Blocks, std::vector<TBlock*>{block});
  EXPECT_EQ(mouse.Last.X, 105);
  EXPECT_EQ(mouse.Last.Y, 55);
  EXPECT_EQ(mouse.Last.Event, 100);
  EXPECT_EQ(mouse.Last.Button, 1);
  // This point lies before the area's corner at (20, 10), so no block is under it.
  EXPECT_EQ(run(48, 0, Int32Bytes(5) + Int32Bytes(5) + Int32Bytes(0x08)), Int32Bytes(0));
  // Keys: action, key, count, flags; an action other than down or up is
  // not handled; a port that is not there handles nothing.
  EXPECT_EQ(run(88, 0, Int32Bytes(1) + Int32Bytes(0x41) + Int32Bytes(2) + Int32Bytes(0x04)),
            Int32Bytes(1));
  // Action 1 arrives as a key up with its count unchanged, while flag 0x04 of the command is
  // translated to 0x01 in the model's own Shift field.
  EXPECT_EQ(keys, (std::vector<int32_t>{ZPX_BFM_KEYUP, 0x41, 2, 0x01}));
  EXPECT_EQ(run(88, 0, Int32Bytes(2) + Int32Bytes(0x41) + Int32Bytes(0) + Int32Bytes(0)),
            Int32Bytes(0));
  EXPECT_EQ(run(88, 5, Int32Bytes(0) + Int32Bytes(0x41) + Int32Bytes(0) + Int32Bytes(0)),
            Int32Bytes(0));
  // Still the four numbers of the one handled key: neither refused command reached the model.
  EXPECT_EQ(keys.size(), 4u);
  // The ports go while the scheme they show, the mouse hook and the engine still exist.
  ports.DeleteAll();
}
