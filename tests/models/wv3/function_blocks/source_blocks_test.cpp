// The function source blocks' network side and the parameters-output
// block against a fake program: the settings text, what comes over the
// channel while the calculation runs, a parameter image of the wrong size,
// and the copy of parameters into outputs.

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "fake_host.h"
#include "function_blocks/func_params_out_data.h"
#include "function_blocks/input_func_data.h"
#include "function_blocks/network_data.h"
#include "function_blocks/source_windows.h"
#include "text_helpers.h"
#include "userfuncs/user_vars_and_funcs.h"
#include "helpers/helper_fakes.h"

namespace wv3 {
// Drives a function source block by sending mode messages to SourceModel and checks what the block
// asks of a fake program. The fixture publishes its TSourceFakes through gFakes; the installed
// host functions take their answers from it and record calls in it, and the tests compare those
// records afterwards. A block's object lives in bd.BlockData from the INIT message to the CLEANUP
// message, so each test that starts a block also ends it. Settings text, the function dialog's
// text and StoreParameter are tested by direct calls, without the model.
int32_t SourceModel(bool logical, bool network, int32_t mode, ZPX_BLOCKDATA* bd, void* modeData);
}

namespace {

using namespace wv3;
using namespace wv3test;

struct TSourceFakes {
  bool EditMode = true;
  bool Running = false;
  std::vector<int32_t> Commands;
  // Block variable index to address and byte size. The addresses point at locals of the running
  // test, so a test can change a variable later without registering it again.
  std::map<int32_t, std::pair<char*, int32_t>> Vars;
  // Size reported for a variable's memory image. A received buffer of 4 bytes is refused against
  // it, one of 8 is taken.
  int32_t VarImageSize = 8;
  int VarFromMemCalls = 0;
  struct TBroadcast {
    int32_t Connection, Flags, Kind;
    std::string Text;
  };
  std::vector<TBroadcast> Broadcasts;
};
// The host functions are plain function pointers with no context argument, so they reach the
// fixture's state here. It is null outside SetUp to TearDown, and they do not check for that.
TSourceFakes* gFakes = nullptr;

int32_t FakeInEditMode() { return gFakes->EditMode ? 1 : 0; }
int32_t FakeRunning() { return gFakes->Running ? 1 : 0; }
void FakeExecuteCommand(int32_t code, int32_t, const char*, const char*) {
  gFakes->Commands.push_back(code);
}
// An index that the test did not put into Vars answers null with size 0.
void* FakeVarBase(void*, int32_t index, int32_t* size) {
  auto found = gFakes->Vars.find(index);
  if (size) *size = found == gFakes->Vars.end() ? 0 : found->second.second;
  return found == gFakes->Vars.end() ? nullptr : found->second.first;
}
// Every name but "k" shares id 12, so a test that wants a name to miss must list only id 11 in its
// Transfer.
int32_t FakeRegisterNameW(int32_t, const ZPX_WCHAR* name) {
  return Utf8Of(name) == "k" ? 11 : 12;
}
// The bytes stay uninitialised, so no test may rely on an image's content. Each image raises
// LiveAllocations, which lets a test see after CLEANUP whether all were released.
void* FakeVarToMem(void*, int32_t, int32_t, int32_t* size) {
  if (size) *size = gFakes->VarImageSize;
  ++TFakeHost::Current()->LiveAllocations;
  return std::malloc(static_cast<size_t>(gFakes->VarImageSize));
}
// Copies nothing: the call count is the only sign that an image was accepted.
int32_t FakeVarFromMem(void*, int32_t, const void*, int32_t) {
  ++gFakes->VarFromMemCalls;
  return 1;
}
// Id 12 has no name on this side, although FakeRegisterNameW hands it out.
const char* FakeRegisteredName(int32_t, int32_t id) { return id == 11 ? "k" : nullptr; }
int32_t FakeBroadcast(int32_t connection, int32_t flags, int32_t kind, const char* text,
                      const void*, int32_t) {
  // The text is copied, as the caller's pointer need not outlive the call; null is recorded as an
  // empty string.
  gFakes->Broadcasts.push_back({connection, flags, kind, text ? text : ""});
  return 1;
}

class SourceBlocks : public ::testing::Test {
 protected:
  void SetUp() override {
    // Set before the host is attached, so that a fake called from then on finds its state.
    gFakes = &Fakes;
    InstallHelperFakes(Host, &Program);
    Host.Install("zpxSystemInEditMode", &FakeInEditMode);
    Host.Install("zpxCalcProcessIsRunning", &FakeRunning);
    Host.Install("zpxExecuteCommandA", &FakeExecuteCommand);
    Host.Install("zpxGetBlockVarBase", &FakeVarBase);
    Host.Install("zpxRegisterUserNameW", &FakeRegisterNameW);
    Host.Install("zpxBlockVarToMem", &FakeVarToMem);
    Host.Install("zpxBlockVarFromMem", &FakeVarFromMem);
    Host.Install("zpxNetBroadcastDataA", &FakeBroadcast);
    Host.Install("zpxGetRegisteredUserNameA", &FakeRegisteredName);
    Host.Attach();
  }
  void TearDown() override { gFakes = nullptr; }

  TSourceFakes Fakes;
  TFakeHost Host;
  TFakeHelperProgram Program;
};

TEST_F(SourceBlocks, NetworkSettingsTextOfAServerAndOfAClient) {
  TNetworkData net;
  net.Server = true;
  net.Host = "ignored.example";
  net.Port = -1;
  net.Channel = "Pump";
  // A server writes no Host line, even though Host is filled.
  EXPECT_EQ(net.SettingsText(),
            "Server=1\r\nPort=-1\r\nChannel=Pump\r\nDelay=-1\r\nUDP=0\r\nNameConst=0\r\n");
  net.Server = false;
  net.Host = "127.0.0.1";
  net.Udp = true;
  net.Channel.clear();  // an empty value is not written
  EXPECT_EQ(net.SettingsText(),
            "Server=0\r\nHost=127.0.0.1\r\nPort=-1\r\nDelay=-1\r\nUDP=1\r\nNameConst=0\r\n");
  // UDP adds 8 to the flags: 9 here, 1 for the object below that has it off.
  EXPECT_EQ(net.SendFlags(), 9);

  TNetworkData read;
  // The keys come in another order than SettingsText writes them, so they must be found by name.
  read.ParseSettings("NameConst=1\r\nChannel=F\r\nHost=h\r\nPort=2030\r\n");
  EXPECT_FALSE(read.Server);
  EXPECT_EQ(read.Host, "h");
  EXPECT_EQ(read.Port, 2030);
  EXPECT_EQ(read.Channel, "F");
  // A fresh object writes Delay=-1, so 0 shows that parsing replaces the field even when its key
  // is absent.
  EXPECT_EQ(read.Delay, 0);  // missing: the empty text
  EXPECT_TRUE(read.NameConstants);
  EXPECT_EQ(read.SendFlags(), 1);
  EXPECT_EQ(NetworkChannelOf("F"), "Wv3.VT.F");
}

// Bytes that are not UTF-8 before a line break: the value still ends at
// the break, the next key still reads, and what is written reads as itself.
TEST_F(SourceBlocks, NetworkSettingsWithInvalidBytesEndTheirValueAtTheLineBreak) {
  struct TCase {
    const char* Name;
    std::string Text;
    const char* Key;  // the key whose value carries the bad bytes
    int32_t Port;
  };
  // The cases differ in the line end after the bad bytes. In the first, a line without "=" that
  // ends in a lone CR also stands before Port.
  const TCase cases[] = {
      {"host, CR LF", "Host=r\xC3\x97\xF2\xF5\xAF\x90\x8D\x84\xFF\xFF\xFF\r\n/\xFFv2\rPort=7\r\n",
       "Host", 7},
      {"host, lone CR", "Host=a\xED\xA0\x80\rPort=8", "Host", 8},
      {"channel, LF", "Channel=c\xF4\x90\x80\x80\nPort=9\n", "Channel", 9},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TNetworkData first;
    first.ParseSettings(c.Text);
    const std::string& value = std::string(c.Key) == "Host" ? first.Host : first.Channel;
    EXPECT_EQ(value.find_first_of("\r\n"), std::string::npos);
    EXPECT_EQ(first.Port, c.Port);
    const std::string written = first.SettingsText();
    TNetworkData back;
    back.ParseSettings(written);
    // Compares the written texts, not the first input: the bad bytes may change on the first
    // reading, but what was written once must then stay the same.
    EXPECT_EQ(back.SettingsText(), written);
  }
}

TEST_F(SourceBlocks, SendingGoesToTheConnectionOnly) {
  TNetworkData net;
  net.Send(kNetFunctionText, "F", nullptr, 0);
  // Connection still has its initial value here, so the text goes nowhere.
  EXPECT_TRUE(Fakes.Broadcasts.empty());
  net.Connection = 4;
  net.Udp = true;
  net.Send(kNetFunctionText, "F", nullptr, 0);
  ASSERT_EQ(Fakes.Broadcasts.size(), 1u);
  EXPECT_EQ(Fakes.Broadcasts[0].Connection, 4);
  EXPECT_EQ(Fakes.Broadcasts[0].Flags, 9);
  EXPECT_EQ(Fakes.Broadcasts[0].Kind, 0);
  net.Connection = -1;
}

TEST_F(SourceBlocks, AFunctionReceivedWhileRunningStopsRestartsAndIsPassedOnInEditMode) {
  char enabled = 1;
  // Variable 6 is the enabling input, read as one byte.
  Fakes.Vars[6] = {&enabled, 1};
  ZPX_BLOCKDATA bd{};
  SourceModel(false, true, ZPX_BFM_INIT, &bd, nullptr);
  auto* data = static_cast<TInputFuncData*>(bd.BlockData);
  // Switched only after INIT, so the block starts in edit mode and the function arrives during a
  // calculation.
  Fakes.EditMode = false;
  Fakes.Running = true;
  ZPX_NETRECEIVEDDATA received{};
  received.Id = 0;
  received.StrA = "F\nT1\nX\n|return 1.0;\n}";
  SourceModel(false, true, ZPX_BFM_NETDATARECEIVED, &bd, &received);
  EXPECT_EQ(data->FunctionText(), "F\nT1\nX\n|return 1.0;\n}");
  EXPECT_TRUE(data->ChangedWhileRunning);
  // Compares the whole list, so an extra command or another order fails too.
  EXPECT_EQ(Fakes.Commands, (std::vector<int32_t>{5, 6, 0}));
  // The text is stored but held back; ChangedWhileRunning carries the pending pass to the EDITMODE
  // message.
  EXPECT_TRUE(data->LastPassedText.empty());

  // The switch to edit mode passes it on.
  Fakes.EditMode = true;
  SourceModel(false, true, ZPX_BFM_EDITMODE, &bd, nullptr);
  EXPECT_FALSE(data->ChangedWhileRunning);
  EXPECT_EQ(data->LastPassedText, data->FunctionText());

  // The same function again while running: passed on at once, no commands.
  Fakes.EditMode = false;
  // The fake only appends, so the earlier three commands must go before the check for none.
  Fakes.Commands.clear();
  SourceModel(false, true, ZPX_BFM_NETDATARECEIVED, &bd, &received);
  EXPECT_TRUE(Fakes.Commands.empty());
  EXPECT_FALSE(data->ChangedWhileRunning);

  // Not enabled: nothing is taken.
  enabled = 0;
  received.StrA = "F\nT2\nX\n|return 2.0;\n}";
  // The text differs from the stored one, so only the cleared enabling byte can keep it out.
  SourceModel(false, true, ZPX_BFM_NETDATARECEIVED, &bd, &received);
  EXPECT_EQ(data->FunctionText(), "F\nT1\nX\n|return 1.0;\n}");
  SourceModel(false, true, ZPX_BFM_CLEANUP, &bd, nullptr);
}

TEST_F(SourceBlocks, AParameterImageOfAnotherSizeFromTheChannelIsRefused) {
  char enabled = 1;
  Fakes.Vars[6] = {&enabled, 1};
  char area[32] = {};
  ZPX_BLOCKDATA bd{};
  bd.VarTreeData = area;
  SourceModel(false, true, ZPX_BFM_INIT, &bd, nullptr);
  auto* data = static_cast<TInputFuncData*>(bd.BlockData);
  // Id 11 is "k" and 0 its sub-key, matching the two lines of the message below. The last two
  // numbers are offsets into area: the changed flag at 8, the value at 10.
  data->Transfer.AddItem(11, 0, false, 9, 8, 10);
  const double value = 2.5;
  ZPX_NETRECEIVEDDATA received{};
  received.Id = 1;
  received.StrW = u"k\r\n0\r\n";
  received.Buffer = &value;
  received.BufferSize = 4;  // the variable's image has 8 bytes
  SourceModel(false, true, ZPX_BFM_NETDATARECEIVED, &bd, &received);
  EXPECT_EQ(Fakes.VarFromMemCalls, 0);
  received.BufferSize = 8;
  SourceModel(false, true, ZPX_BFM_NETDATARECEIVED, &bd, &received);
  EXPECT_EQ(Fakes.VarFromMemCalls, 1);
  // One line only, or another name: nothing.
  received.StrW = u"k";
  SourceModel(false, true, ZPX_BFM_NETDATARECEIVED, &bd, &received);
  received.StrW = u"m\r\n0\r\n";
  SourceModel(false, true, ZPX_BFM_NETDATARECEIVED, &bd, &received);
  // The count is still 1 from the accepted image, so this covers both messages above.
  EXPECT_EQ(Fakes.VarFromMemCalls, 1);
  SourceModel(false, true, ZPX_BFM_CLEANUP, &bd, nullptr);
  EXPECT_EQ(Host.LiveAllocations, 0);
}

TEST_F(SourceBlocks, AChangedParameterGoesOverTheChannelByNameAndSubKey) {
  char area[32] = {};
  ZPX_BLOCKDATA bd{};
  bd.VarTreeData = area;
  SourceModel(false, true, ZPX_BFM_INIT, &bd, nullptr);
  auto* data = static_cast<TInputFuncData*>(bd.BlockData);
  data->Network->Connection = 2;
  data->Network->Udp = true;
  data->Transfer.AddItem(11, 3, false, 9, 0, 8);  // k_max: sub-key 3
  data->Transfer.AddItem(12, 0, false, 10, 1, 16);  // a name without registration
  // Both items are connected, changed and hold the same value, which leaves the missing name as
  // the reason why only one is sent.
  data->Transfer.Items[0].Connected = data->Transfer.Items[1].Connected = true;
  const double value = 4.0;
  // memcpy, because a char array need not be aligned for a double.
  std::memcpy(area + 8, &value, 8);
  std::memcpy(area + 16, &value, 8);
  area[0] = area[1] = 1;
  SourceModel(false, true, ZPX_BFM_MODEL, &bd, nullptr);
  ASSERT_EQ(Fakes.Broadcasts.size(), 1u);
  EXPECT_EQ(Fakes.Broadcasts[0].Kind, 1);
  EXPECT_EQ(Fakes.Broadcasts[0].Flags, 9);
  EXPECT_EQ(Fakes.Broadcasts[0].Text, "k\r\n3\r\n");
  // Unchanged in the next step: nothing more.
  area[0] = 1;
  // The flag is raised again but the value is still 4.0, so the flag alone does not cause a
  // broadcast.
  SourceModel(false, true, ZPX_BFM_MODEL, &bd, nullptr);
  EXPECT_EQ(Fakes.Broadcasts.size(), 1u);
  // The number was set by hand and no connection was opened under it, so it is taken back before
  // CLEANUP.
  data->Network->Connection = -1;
  SourceModel(false, true, ZPX_BFM_CLEANUP, &bd, nullptr);
  EXPECT_EQ(Host.LiveAllocations, 0);
}

TEST_F(SourceBlocks, TheFunctionDialogWritesAFunctionTextOfItsFields) {
  bool valid = false;
  const std::string text = FunctionTextOf("Sum", "a, b", "return a+b;", &valid);
  ASSERT_TRUE(valid);
  TWv3UserVarsAndFuncs set;
  ASSERT_TRUE(ParseFunctionText(text, set));
  EXPECT_EQ(set.VarNamesText(0), "a, b");
  EXPECT_EQ(set.FunctionTitle(0), "Sum");
  // "return a+b;" has 11 characters; the cut leaves out whatever line end follows the body.
  EXPECT_EQ(NormalizeLineBreaks(set.FunctionBody(0)).substr(0, 11), "return a+b;");
  // A name the rules refuse, or one given twice: nothing, and the reason.
  EXPECT_TRUE(FunctionTextOf("Sum", "1x", "return 0;", &valid).empty());
  EXPECT_FALSE(valid);
  // Exactly one box also proves that the valid call before showed none.
  EXPECT_EQ(Host.Boxes.size(), 1u);
  FunctionTextOf("Sum", "a a", "return 0;", &valid);
  EXPECT_FALSE(valid);
}

TEST_F(SourceBlocks, ParametersOutputCopiesOnlyChangedValuesAndThenSignalsReady) {
  char area[32] = {};
  double output = 1.0;
  char ready = 0;
  Fakes.Vars[1] = {&ready, 1};
  Fakes.Vars[6] = {reinterpret_cast<char*>(&output), 8};
  TFuncParamsOutData data;
  data.Transfer.AddItem(7, 0, false, 6, 5, 8);
  double value = 1.0;
  Wv3_AcceptParameterData record{};
  record.Size = sizeof record;
  record.NameId = 7;
  record.SubKey = 0;
  record.Value = &value;
  record.Kind = kParamDouble;
  // The value equals output, 1.0, while the area still holds zeros: the comparison is with the
  // output variable, not with the area's copy.
  EXPECT_EQ(StoreParameter(nullptr, area, data, &record), 0);
  EXPECT_EQ(ready, 0);
  EXPECT_EQ(area[5], 0);

  value = 2.0;
  // 2.0 against 1.0 is a change: the output takes it, the flag at offset 5 is set and ready goes
  // up.
  EXPECT_EQ(StoreParameter(nullptr, area, data, &record), 1);
  EXPECT_EQ(output, 2.0);
  EXPECT_EQ(area[5], 1);
  EXPECT_EQ(ready, 1);

  // Another sub-key, or a record too short for its kind: nothing.
  ready = 0;
  // 3.0 differs from the output's 2.0, so either call below would copy it if the record were
  // accepted.
  value = 3.0;
  record.SubKey = 2;
  EXPECT_EQ(StoreParameter(nullptr, area, data, &record), 0);
  // Back to the matching sub-key, so that only the size can cause the next refusal.
  record.SubKey = 0;
  record.Size = 32;
  EXPECT_EQ(StoreParameter(nullptr, area, data, &record), 0);
  EXPECT_EQ(output, 2.0);
  EXPECT_EQ(ready, 0);
}

}  // namespace
