// The running-copies protocol between copies in one process: the link
// hands each message straight to the receiving copy, so every answer
// arrives while its sender waits, as between real copies.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "shell/instance_control_copies.h"
#include "foundation/running_copy_names.h"
#include "tests/shell/fake_copy_host.h"

namespace {

// One entry of the message log. A message is logged even when no copy has the window it is sent
// to.
struct TSentMessage {
  uint32_t To, From, Code;
  QByteArray Data;
};

// Every copy of the test: blocks by name and the copies by window.
struct TCopiesWorld {
  struct TBlock {
    // Bytes 4 to 7 hold the master's window, which BlockMaster() reads.
    uint8_t Bytes[8] = {};
    // Counts the open links. At 0 the next OpenBlock() founds the block afresh, although its map
    // entry is still there.
    int Holders = 0;
  };
  std::map<QString, TBlock> Blocks;
  // The pointers are not owned. An entry lasts from OpenBlock() to CloseBlock(), and a test may
  // erase one to play a copy that ended without a word.
  std::map<uint32_t, TInstanceControlCopies*> Receivers;
  std::vector<TSentMessage> Sent;
};

// Sends by plain nested calls: a receiver may send messages of its own before the first Send()
// returns, which is how a master can query its copies while the requester still waits.
class TDirectLink : public TInstanceControlLink {
 public:
  explicit TDirectLink(TCopiesWorld& world, TInstanceControlCopies& copies)
      : world_(world), copies_(copies) {}
  uint8_t* OpenBlock(const QString& name, uint32_t ownWindow, bool* founded,
                     const QByteArray& founderBytes) override {
    TCopiesWorld::TBlock& block = world_.Blocks[name];
    *founded = block.Holders == 0;
    // Only a founder writes the block. A joining copy must find the bytes as they are, since they
    // tell it who the master is.
    if (*founded) {
      std::memset(block.Bytes, 0, 8);
      std::memcpy(block.Bytes, founderBytes.constData(),
                  static_cast<size_t>(std::min<qsizetype>(founderBytes.size(), 8)));
    }
    ++block.Holders;
    name_ = name;
    window_ = ownWindow;
    world_.Receivers[ownWindow] = &copies_;
    // All copies of one name get the same bytes, so a new master written by one is seen by the
    // others. The pointer stays valid when further blocks are added, because a std::map does not
    // move its elements.
    return block.Bytes;
  }
  void CloseBlock() override {
    // The name doubles as the "open" mark. Without this test a second close would lower Holders
    // twice and make a block still in use look free.
    if (name_.isEmpty()) return;
    --world_.Blocks[name_].Holders;
    world_.Receivers.erase(window_);
    name_.clear();
  }
  int32_t Send(uint32_t to, uint32_t from, uint32_t code, const QByteArray& data) override {
    world_.Sent.push_back({to, from, code, data});
    const auto it = world_.Receivers.find(to);
    // A window without a receiver gives 0, the same answer as a refused message.
    return it == world_.Receivers.end() ? 0 : it->second->HandleCopyData(code, data);
  }

 private:
  TCopiesWorld& world_;
  TInstanceControlCopies& copies_;
  QString name_;
  uint32_t window_ = 0;
};

struct TTestCopy {
  // The link keeps a reference to the control, so the control is declared before it and outlives
  // it. Enabled has to be set before Start(), which otherwise joins nothing.
  TTestCopy(TCopiesWorld& world, const QString& exe) : link(world, copies) {
    copies.SetLink(&link);
    copies.SetHost(&host);
    copies.ExecutablePath = exe;
    copies.Enabled = true;
  }
  TInstanceControlCopies copies;
  TDirectLink link;
  TFakeCopyHost host;
};

const QString kExe = QStringLiteral("/opt/zpx/bin/zpxdemo");

class InstanceControlCopiesTest : public ::testing::Test {
 protected:
  // Creates and starts a copy at once, so the order of calls decides the roles: the first on a
  // path becomes master, later ones register with it. The returned reference survives further
  // calls, because the vector holds pointers and the copies themselves do not move.
  TTestCopy& Copy(uint32_t window, const QString& exe = kExe) {
    copies_.push_back(std::make_unique<TTestCopy>(world_, exe));
    copies_.back()->copies.Start(window);
    return *copies_.back();
  }
  uint32_t BlockMaster(const QString& exe = kExe) {
    uint32_t value = 0;
    // Looking up a name that has no block adds a zeroed one, so the answer is then 0.
    std::memcpy(&value, world_.Blocks[InstanceControlBlockName(exe)].Bytes + 4, 4);
    return value;
  }
  // Declared before the copies and therefore destroyed after them, since their links refer to it.
  TCopiesWorld world_;
  std::vector<std::unique_ptr<TTestCopy>> copies_;
};

// Packs the words in the machine's own byte order, as message payloads carry them. The explicit
// length keeps zero bytes.
QByteArray Words(std::initializer_list<uint32_t> words) {
  QByteArray out;
  for (uint32_t w : words) out.append(reinterpret_cast<const char*>(&w), 4);
  return out;
}

}  // namespace

TEST(RunningCopyNamesTest, NamesFollowTheExecutablePath) {
  struct Case {
    const char* path;
    const char* block;
    const char* flag;
    const char* serviceClass;
  };
  // Separators become "$" and the drive's colon "_". The block name keeps the case and includes
  // the program's name, so each program has its own block. The other two are upper-cased and start
  // from the folder: the flag adds the given program name, the class name adds none.
  const Case cases[] = {
      {"C:\\Tools\\Model\\Bin\\Prog.exe",
       "C_$Tools$Model$Bin$Prog.exe$ZpxSharedMemoryInstanceControl",
       "C_$TOOLS$MODEL$BIN$ZPX.EXE$ZpxRunningFlag", "ZPXSERV$C_$TOOLS$MODEL$BIN$"},
      {"/opt/Zpx/bin/zpxdemo", "$opt$Zpx$bin$zpxdemo$ZpxSharedMemoryInstanceControl",
       "$OPT$ZPX$BIN$ZPX.EXE$ZpxRunningFlag", "ZPXSERV$$OPT$ZPX$BIN$"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const QString path = QString::fromUtf8(c.path);
    EXPECT_EQ(InstanceControlBlockName(path), QString::fromUtf8(c.block));
    EXPECT_EQ(RunningFlagName(path, QStringLiteral("Zpx.exe")), QString::fromUtf8(c.flag));
    EXPECT_EQ(ServiceWindowClassName(path), QString::fromUtf8(c.serviceClass));
  }
  // The installation's main program names the flag, whatever runs.
  EXPECT_EQ(RunningFlagName(QStringLiteral("/opt/zpx/other")),
            QStringLiteral("$OPT$ZPX$ZPXDEMO$ZpxRunningFlag"));
}

TEST(RunningCopyNamesTest, ServiceClassNameIsNormalisedAndCutTo256) {
  EXPECT_EQ(ServiceWindowClassName(QStringLiteral("C:/Tools/Model/Bin/Prog.exe")),
            QStringLiteral("ZPXSERV$C_$TOOLS$MODEL$BIN$"));
  EXPECT_EQ(ServiceWindowClassName(QStringLiteral("C:\\Tools\\X\\..\\Model\\.\\Bin\\Prog.exe")),
            QStringLiteral("ZPXSERV$C_$TOOLS$MODEL$BIN$"));
  // Uncut, the name would have 8 + 1 + 300 + 1 = 310 characters. The cut takes the end, so the
  // prefix that marks the class remains.
  const QString longFolder = QStringLiteral("/") + QString(300, u'a') + QStringLiteral("/p");
  const QString name = ServiceWindowClassName(longFolder);
  EXPECT_EQ(name.size(), 256);
  EXPECT_TRUE(name.startsWith(QStringLiteral("ZPXSERV$$AAAA")));
}

TEST_F(InstanceControlCopiesTest, FirstCopyFoundsSecondRegistersOtherInstallationFoundsItsOwn) {
  TTestCopy& first = Copy(101);
  EXPECT_TRUE(first.copies.Master);
  EXPECT_EQ(BlockMaster(), 101u);
  TTestCopy& second = Copy(102);
  EXPECT_FALSE(second.copies.Master);
  ASSERT_EQ(first.copies.Copies.size(), 1u);
  EXPECT_EQ(first.copies.Copies[0].Window, 102u);
  // Registering tells the master only the window; a state is not known until the copy answers a
  // query.
  EXPECT_EQ(first.copies.Copies[0].State, kIcStateUnknown);
  // Registering twice lists the copy once.
  EXPECT_EQ(first.copies.HandleCopyData(kIcRegister, Words({102})), 1);
  EXPECT_EQ(first.copies.Copies.size(), 1u);

  const QString otherExe = QStringLiteral("/home/u/zpx2/zpxdemo");
  TTestCopy& other = Copy(201, otherExe);
  EXPECT_TRUE(other.copies.Master);
  EXPECT_EQ(BlockMaster(otherExe), 201u);
  // The other path gives another block name, so that copy never learned of window 101 and did not
  // register there.
  EXPECT_EQ(first.copies.Copies.size(), 1u);
}

TEST_F(InstanceControlCopiesTest, OpenRequestTextNamesTheRequesterInMemoryOrder) {
  Copy(7);
  // On a little-endian machine this window lies in memory as 78 56 34 12, and the text writes the
  // bytes in that order, not as the number reads.
  TTestCopy& requester = Copy(0x12345678);
  // Drops the registration that Start() sent, so that entry 0 is the open request.
  world_.Sent.clear();
  requester.copies.OpenInMaster(QStringLiteral("/data/a.zpx"), kIcOpenAndRun);
  ASSERT_FALSE(world_.Sent.empty());
  EXPECT_EQ(world_.Sent[0].Code, kIcOpenRequest);
  EXPECT_EQ(world_.Sent[0].To, 7u);
  EXPECT_EQ(world_.Sent[0].Data, QByteArray("78563412\n/data/a.zpx\n82"));
}

// Who opens the requested file, by the states the master and its listed
// copies report. -1: the master; -2: nobody (no acknowledgement).
TEST_F(InstanceControlCopiesTest, TheBestFreeCopyOpensTheFile) {
  struct Case {
    const char* name;
    int32_t masterState;
    std::vector<int32_t> copyStates;
    int opener;
  };
  // States are 0 free, 1 idle with a scheme, 2 busy. The lowest state wins, the master comes first
  // among equals and then the earlier copy, and a busy one is never chosen. With master 2 and
  // copies {2, 1} the second copy opens the file, index 1.
  const Case cases[] = {
      {"master without a scheme", 0, {}, -1},
      {"master idle, a free copy", 1, {0}, 0},
      {"two free copies: the earlier", 1, {0, 0}, 0},
      {"master and copy idle: the master", 1, {1}, -1},
      {"idle copy after a busy one", 2, {2, 1}, 1},
      {"everybody busy", 2, {2, 2}, -2},
  };
  // Translates a state into what the host reports: no scheme is 0, a loaded one 1, a loaded and
  // modified one 2.
  auto setState = [](TFakeCopyHost& host, int32_t state) {
    host.Loaded = state != 0;
    host.Modified = state == 2;
  };
  uint32_t window = 1000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The world is emptied before the copies go, so no receiver entry points to a destroyed copy.
    // It is assigned in place, and the fixture's next copy founds a new block and is master again.
    world_ = TCopiesWorld();
    copies_.clear();
    TTestCopy& master = Copy(++window);
    setState(master.host, c.masterState);
    std::vector<TTestCopy*> listed;
    for (int32_t state : c.copyStates) {
      listed.push_back(&Copy(++window));
      setState(listed.back()->host, state);
    }
    TTestCopy& requester = Copy(++window);
    const bool acknowledged = requester.copies.OpenInMaster(QStringLiteral("/s/a.zpx"), 32);
    // Loading is deferred until the message has been answered, so nothing is loaded before this.
    // Every host is run, so that a file opened by the wrong copy would show too.
    for (auto& copy : copies_) copy->host.RunDeferred();
    EXPECT_EQ(acknowledged, c.opener != -2);
    EXPECT_EQ(master.host.LoadedFiles.size(), c.opener == -1 ? 1u : 0u);
    for (size_t i = 0; i < listed.size(); ++i)
      EXPECT_EQ(listed[i]->host.LoadedFiles.size(), c.opener == int(i) ? 1u : 0u) << i;
    EXPECT_TRUE(requester.host.LoadedFiles.empty());
    // The requester answered the master's query as busy.
    const int32_t at = master.copies.FindCopy(requester.copies.OwnWindow);
    ASSERT_GE(at, 0);
    EXPECT_EQ(master.copies.Copies[at].State, kIcStateBusy);
  }
}

TEST_F(InstanceControlCopiesTest, TheModeDecidesWhatFollowsTheLoad) {
  struct Case {
    int32_t mode;
    std::vector<std::string> actions;
  };
  const Case cases[] = {
      {kIcOpenAndRun, {"load", "start", "front"}},
      {kIcOpenCalcMode, {"load", "calcmode", "front"}},
      {kIcOpenOnly, {"load", "front"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    world_ = TCopiesWorld();
    copies_.clear();
    TTestCopy& master = Copy(1);
    // Makes the master idle. Without a scheme it would be free too, win the tie and load the file
    // itself.
    master.host.Loaded = true;
    TTestCopy& free = Copy(2);
    TTestCopy& requester = Copy(3);
    // The acknowledgement is already there although the load has not run: it confirms that a copy
    // took the file, not that the file was opened.
    ASSERT_TRUE(requester.copies.OpenInMaster(QStringLiteral("/s/b.zpx"), c.mode));
    free.host.RunDeferred();
    EXPECT_EQ(free.host.Actions, c.actions);
    ASSERT_EQ(free.host.LoadedFiles.size(), 1u);
    EXPECT_EQ(free.host.LoadedFiles[0], QStringLiteral("/s/b.zpx"));
  }
}

TEST_F(InstanceControlCopiesTest, OwnStateIsTestedInItsOrder) {
  struct Case {
    bool sending, reuse, loaded, modified, running;
    int32_t state;
  };
  // Sending, or reuse switched off, gives busy before anything else is looked at. Then a copy
  // without a scheme is free, even if modified and running are set, as in the third case. Only
  // with a scheme loaded do those two make it busy; otherwise it is idle.
  const Case cases[] = {
      {true, true, false, false, false, 2},  {false, false, false, false, false, 2},
      {false, true, false, true, true, 0},   {false, true, true, true, false, 2},
      {false, true, true, false, true, 2},   {false, true, true, false, false, 1},
  };
  // This copy is never started, as the state depends only on the control's flags and its host, not
  // on a block.
  TCopiesWorld world;
  TTestCopy copy(world, kExe);
  for (const Case& c : cases) {
    copy.copies.Sending = c.sending;
    copy.host.Reuse = c.reuse;
    copy.host.Loaded = c.loaded;
    copy.host.Modified = c.modified;
    copy.host.Running = c.running;
    EXPECT_EQ(copy.copies.OwnState(), c.state)
        << c.sending << c.reuse << c.loaded << c.modified << c.running;
  }
}

TEST_F(InstanceControlCopiesTest, ALeavingMasterHandsItsListToTheFirstCopy) {
  TTestCopy& master = Copy(1);
  TTestCopy& second = Copy(2);
  TTestCopy& third = Copy(3);
  master.copies.Leave();
  EXPECT_FALSE(master.copies.Master);
  EXPECT_EQ(master.copies.Block, nullptr);
  EXPECT_TRUE(second.copies.Master);
  // The master held 2 and 3. The successor gets the list without itself, so only 3 remains.
  ASSERT_EQ(second.copies.Copies.size(), 1u);
  EXPECT_EQ(second.copies.Copies[0].Window, 3u);
  EXPECT_EQ(BlockMaster(), 2u);
  // The others address the new master through the block.
  third.copies.Leave();
  EXPECT_TRUE(second.copies.Copies.empty());
  // A second Leave does nothing.
  world_.Sent.clear();
  third.copies.Leave();
  EXPECT_TRUE(world_.Sent.empty());
  // The last copy leaves nothing behind: the next one founds a new block.
  second.copies.Leave();
  // With the last holder gone the count is 0, so this copy founds the block instead of joining one
  // that names an ended master.
  TTestCopy& next = Copy(4);
  EXPECT_TRUE(next.copies.Master);
}

TEST_F(InstanceControlCopiesTest, AHandOverToACopyThatHasEndedGoesToTheNext) {
  TTestCopy& master = Copy(1);
  Copy(2);
  TTestCopy& third = Copy(3);
  // A send to window 2 now gives 0, which the leaving master takes as a refusal and goes on to
  // copy 3.
  world_.Receivers.erase(2);  // copy 2 ended without unregistering
  master.copies.Leave();
  EXPECT_TRUE(third.copies.Master);
  EXPECT_EQ(BlockMaster(), 3u);
}

TEST_F(InstanceControlCopiesTest, TakeOverPayloadMustMatchItsCount) {
  struct Case {
    QByteArray payload;
    int32_t result;
  };
  // The first word is the count and one window follows for each, so the size must be exactly 4 + 4
  // * count bytes: count 1 needs 8, and 12 is refused. The last payload is too short even for the
  // count.
  const Case cases[] = {
      {Words({1, 5, 6}), 0},   // 12 bytes, count 1
      {Words({1, 5}), 1},      // 8 bytes, count 1
      {Words({0}), 1},         // an empty list
      {Words({0xFFFFFFFF}), 0},  // negative count
      {QByteArray("\1\0", 2), 0},
  };
  for (const Case& c : cases) {
    // An accepted list changes the master in the block, so each case needs a world of its own.
    world_ = TCopiesWorld();
    copies_.clear();
    Copy(1);
    // The receiver has to be the second copy, since a master refuses any list.
    TTestCopy& copy = Copy(2);
    EXPECT_EQ(copy.copies.HandleCopyData(kIcTakeOver, c.payload), c.result) << c.payload.toHex().constData();
    EXPECT_EQ(copy.copies.Master, c.result == 1);
    // A refused list must leave the block alone, or the others would address a copy that did not
    // take over.
    EXPECT_EQ(BlockMaster(), c.result == 1 ? 2u : 1u);
    if (c.result == 1 && c.payload.size() == 8) {
      ASSERT_EQ(copy.copies.Copies.size(), 1u);
      EXPECT_EQ(copy.copies.Copies[0].Window, 5u);
    }
  }
}

TEST_F(InstanceControlCopiesTest, MalformedOrMisdirectedMessagesAreAnsweredZero) {
  TTestCopy& master = Copy(1);
  TTestCopy& copy = Copy(2);
  struct Case {
    TTestCopy* to;
    uint32_t code;
    QByteArray data;
  };
  // The cases are of three kinds: a payload that is too short or lacks its mode line, a message
  // sent to the wrong role (registrations and state replies are for the master, lists and files to
  // open for the others), and an unknown code.
  const Case cases[] = {
      {&master, kIcRegister, QByteArray("\1\2\3", 3)},
      {&copy, kIcRegister, Words({9})},
      {&master, kIcUnregister, QByteArray()},
      {&master, kIcTakeOver, Words({0})},  // a master takes no list
      {&master, kIcOpenRequest, QByteArray("0A000000\n/x.zpx")},
      {&master, kIcStateReply, Words({0})},
      {&copy, kIcStateReply, Words({0, 2})},
      {&copy, kIcOpenHere, QByteArray("/x.zpx")},
      {&master, kIcOpenHere, QByteArray("/x.zpx\n32")},
      {&master, 9, QByteArray()},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.to->copies.HandleCopyData(c.code, c.data), 0) << c.code;
  // Still only copy 2: the registration of window 9 went to a copy that is not master and was
  // passed on to nobody.
  EXPECT_EQ(master.copies.Copies.size(), 1u);
  EXPECT_TRUE(master.host.LoadedFiles.empty());
  EXPECT_TRUE(copy.host.Deferred.empty());
  // An open request with a bad first line does nothing, acknowledges nobody.
  world_.Sent.clear();
  // The window must be given in eight hex digits; four are not completed to a smaller number.
  master.copies.HandleCopyData(kIcOpenRequest, QByteArray("0A00\n/x.zpx\n32"));
  EXPECT_TRUE(world_.Sent.empty());
  // A state reply from an unknown copy is ignored.
  EXPECT_EQ(master.copies.HandleCopyData(kIcStateReply, Words({0, 77})), 1);
  EXPECT_EQ(master.copies.Copies[0].State, kIcStateUnknown);
}

TEST_F(InstanceControlCopiesTest, WithoutTheOptionACopyStaysOutsideAndIgnoresMessages) {
  TCopiesWorld& world = world_;
  // Built by hand, since Copy() would start it with the option on.
  TTestCopy copy(world, kExe);
  copy.copies.Enabled = false;
  copy.copies.Start(5);
  EXPECT_EQ(copy.copies.Block, nullptr);
  // The block is not even opened, so a copy without the option cannot become a founder that others
  // would register with.
  EXPECT_TRUE(world.Blocks.empty());
  EXPECT_FALSE(copy.copies.OpenInMaster(QStringLiteral("/x.zpx"), 32));
  for (uint32_t code = 0; code <= 8; ++code)
    EXPECT_EQ(copy.copies.HandleCopyData(code, Words({1, 2})), 0) << code;
  EXPECT_FALSE(copy.copies.Acknowledged);
}

TEST_F(InstanceControlCopiesTest, ABlockOfAnotherSizeIsNotJoined) {
  TTestCopy& first = Copy(1);
  // Both copies share these bytes, so the second finds the changed value when it joins. It then
  // stays outside: no block, no master role and no one to send a file to.
  first.copies.Block[0] = 9;  // not the block this program writes
  TTestCopy& second = Copy(2);
  EXPECT_EQ(second.copies.Block, nullptr);
  EXPECT_FALSE(second.copies.Master);
  EXPECT_FALSE(second.copies.OpenInMaster(QStringLiteral("/x.zpx"), 32));
}

TEST_F(InstanceControlCopiesTest, StopAllLeavesWithoutHandingOver) {
  TTestCopy& master = Copy(1);
  TTestCopy& second = Copy(2);
  master.copies.Enabled = false;  // the settings switched the option off
  master.copies.StopAll();
  EXPECT_EQ(master.copies.Block, nullptr);
  EXPECT_FALSE(second.copies.Master);
  // Nobody was given the list, so the block still names the copy that left. Leave() would have
  // made copy 2 the master here.
  EXPECT_EQ(BlockMaster(), 1u);
}

TEST_F(InstanceControlCopiesTest, MasterLeavesOnRequest) {
  TTestCopy& master = Copy(1);
  TTestCopy& second = Copy(2);
  // The message has the effect of Leave(): the list is handed over and the block closed while the
  // message is still being handled, and the sender gets 1.
  EXPECT_EQ(master.copies.HandleCopyData(kIcMasterLeaves, QByteArray()), 1);
  EXPECT_TRUE(second.copies.Master);
  EXPECT_EQ(master.copies.Block, nullptr);
}

TEST(InstanceControlLinesTest, LinesSplitAtEveryBreakAndNumbersReadTheirDigits) {
  // A carriage return with a line feed is one break, and either alone is one too. Two line feeds
  // in a row enclose an empty line, which is kept: a, б, c, an empty one, d.
  const std::vector<QByteArray> lines = InstanceControlLines(QByteArray("a\r\nб\rc\n\nd"));
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[1], QByteArray("б"));
  EXPECT_EQ(lines[3], QByteArray());
  // Reading stops at the first character that is not a digit; without a leading digit the number
  // is 0.
  EXPECT_EQ(LeadingDecimalNumber("82x"), 82);
  EXPECT_EQ(LeadingDecimalNumber("x82"), 0);
}
