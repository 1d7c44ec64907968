// The service functions a model library calls: handles checked against the
// live blocks, message boxes deferred while the calculation runs, texts from
// the program's allocator, block names and type texts.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QString>

#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "connections/plain_connection.h"
#include "execution/block_call_stack.h"
#include "execution/dll_manager.h"
#include "execution/engine_host.h"
#include "execution/fp_state.h"
#include "foundation/installed_slot.h"
#include "foundation/shell_services.h"
#include "foundation/sync_actions_request.h"
#include "interface_texts/message_boxes.h"
#include "platform/window_messages.h"
#include "scheme/block.h"
#include "scheme/macro_block.h"
#include "service_api/model_message_boxes.h"
#include "service_api/service_handles.h"
#include "service_api/zpx_model_api.h"
#include "tests/common/fake_engine_host.h"
#include "tests/common/fake_main_form_services.h"

namespace {

// Calls the service functions the way a model library does, over a root, a subsystem S and a model
// block B, with fakes in place of the main window and the engine. Message boxes end in a list:
// outside the calculation they reach the recording presenter at once, and during it they travel as
// posted events to a receiver that shows them later. Handles, names, strings and type texts are
// checked through the return values, and returned texts are freed with zpxFree. The last tests
// load a probe library to check binding by name.
struct TServiceBox {
  QString Text;
  QString Caption;
  int Flags;
};
std::vector<TServiceBox> gServiceBoxes;

// Stands in for the real box, so no window opens. The fixed answer 6 lets the tests see whether a
// caller got the presenter's answer or the 2 given while the calculation runs.
int RecordServiceBox(const QString& text, const QString& caption, int flags) {
  gServiceBoxes.push_back({text, caption, flags});
  return 6;  // "Yes"
}

// The main window's receiver of private messages: shows posted boxes.
class TServiceReceiver : public QObject {
 public:
  // Other events go on to QObject. For a posted box the event's parameter carries what
  // RunPostedMessageBox needs to show it, and the count tells the tests how many boxes took this
  // path.
  bool event(QEvent* event) override {
    if (UserMessageNumber(event) != kUserMsgShowModelMessage) return QObject::event(event);
    ++Posted;
    RunPostedMessageBox(static_cast<TUserMessageEvent*>(event)->LParam());
    return true;
  }
  int Posted = 0;
};

class TModelKindBlock : public TBlock {
 public:
  using TBlock::TBlock;
  // A plain TBlock has kind 0 and would not be accepted as a handle, so the tests need a block
  // that reports the model kind.
  int32_t GetKind() const override { return bkModel; }
};

// The fakes are created uninstalled and installed in SetUp, so their time in service is bounded by
// SetUp and TearDown and not by the life of the members.
class ServiceFunctions : public ::testing::Test {
 protected:
  void SetUp() override {
    gServiceBoxes.clear();
    SetMessageBoxPresenter(RecordServiceBox);
    // As the main window has them: the program's title, and the caption
    // that names the open scheme.
    mainForm.Title = QStringLiteral("ZPX");
    mainForm.Caption = QStringLiteral("ZPX - main");
    mainFormServicesInstalled_.emplace(InstallMainFormServices, &mainForm);
    engineHostInstalled_.emplace(InstallEngineHost, &host);
    SetSyncActionsReceiver(&receiver);
    root = new TMacroBlock(nullptr, "", false);
    subsystem = new TMacroBlock(root, "S", false);
    // The full name of this block is :S:B, which the name and message box tests rely on.
    block = new TModelKindBlock(subsystem, "B");
    SetServiceRootSystem(root);
  }
  void TearDown() override {
    // Boxes still posted are delivered while the receiver and the scheme exist.
    QCoreApplication::processEvents();
    // The global root is cleared before the tree is deleted, so no service call can reach a dead
    // root. The fakes are uninstalled after that, in the reverse order of their installation.
    SetServiceRootSystem(nullptr);
    delete root;
    SetSyncActionsReceiver(nullptr);
    engineHostInstalled_.reset();
    mainFormServicesInstalled_.reset();
    SetMessageBoxPresenter(nullptr);
  }
  TFakeMainFormServices mainForm{TFakeMainFormServices::kNotInstalled};
  TFakeEngineHost host{TFakeEngineHost::kNotInstalled};
  TServiceReceiver receiver;
  TMacroBlock* root = nullptr;
  TMacroBlock* subsystem = nullptr;
  TBlock* block = nullptr;
  std::optional<TInstallScope<TMainFormServices*>> mainFormServicesInstalled_;
  std::optional<TInstallScope<TEngineHost*>> engineHostInstalled_;
};

// Takes over the text and frees it with the library's own function after copying. A null shows as
// <null>, which keeps it apart from an empty text in a failed check.
std::string TakeA(char* text) {
  std::string s = text ? text : "<null>";
  zpxFree(text);
  return s;
}

}  // namespace

// ------------------------------------------------------------ handles

TEST_F(ServiceFunctions, HandlesAreCheckedWithoutBeingTouched) {
  // The subsystem kind is a narrower request: S passes it, while B passes just as a block.
  EXPECT_EQ(ServiceBlock(block), block);
  EXPECT_EQ(ServiceBlock(subsystem, TServiceBlockKind::Subsystem), subsystem);
  // A model block is no subsystem.
  EXPECT_EQ(ServiceBlock(block, TServiceBlockKind::Subsystem), nullptr);
  // A plain block of kind 0 counts as no block.
  TBlock plain(nullptr, "P");
  EXPECT_EQ(ServiceBlock(&plain), nullptr);

  // A connection is a live object too, but it is not a block and is refused.
  TPlainConnection connection(nullptr);
  EXPECT_EQ(ServiceBlock(&connection), nullptr);
  // A random pointer: reading it would fault.
  EXPECT_EQ(ServiceBlock(reinterpret_cast<void*>(0x10)), nullptr);
  // A freed block: its address is refused afterwards.
  TBlock* gone = new TModelKindBlock(subsystem, "Gone");
  // After the deletion the address may be compared with the live blocks but not read.
  delete gone;
  EXPECT_EQ(ServiceBlock(gone), nullptr);
  // Starting from 7 shows that the length is set to 0 even when the handle is refused.
  int32_t length = 7;
  EXPECT_EQ(zpxCreateFullBlockNameStringA(gone, &length), nullptr);
  EXPECT_EQ(length, 0);
}

// Pushing the block on the call stack is what a model call does. Before the push and after the pop
// there is no calling block, so null stays null.
TEST_F(ServiceFunctions, NullBlockIsTheCallingBlockOnlyDuringAModelCall) {
  EXPECT_EQ(ServiceBlockOrCaller(nullptr), nullptr);
  TFPState fp;
  BFStack().Push(block, nullptr, fp);
  EXPECT_EQ(ServiceBlockOrCaller(nullptr), block);
  BFStack().Pop(fp);
  EXPECT_EQ(ServiceBlockOrCaller(nullptr), nullptr);
}

// ------------------------------------------------------------ message boxes

TEST_F(ServiceFunctions, BoxesShowAtOnceOutsideTheCalculation) {
  // The engine is not running, so the answer 6 comes straight from the presenter.
  EXPECT_EQ(zpxMessageBoxA("текст", "Заголовок", MB_YESNO), 6);
  EXPECT_EQ(zpxMessageBoxW(nullptr, nullptr, MB_OK), 6);
  ASSERT_EQ(gServiceBoxes.size(), 2u);
  EXPECT_EQ(gServiceBoxes[0].Text, QStringLiteral("текст"));
  EXPECT_EQ(gServiceBoxes[0].Caption, QStringLiteral("Заголовок"));
  EXPECT_EQ(gServiceBoxes[0].Flags, MB_YESNO);
  // A null text is empty, a null caption the main window's title.
  EXPECT_EQ(gServiceBoxes[1].Text, QString());
  EXPECT_EQ(gServiceBoxes[1].Caption, QStringLiteral("ZPX - main"));
}

TEST_F(ServiceFunctions, BoxesDuringTheCalculationAnswerTwoAndShowLaterWithOkOnly) {
  host.Running = true;
  // The answer 2 comes back at once, before anybody has seen the box, so a library must not take
  // it for the user's choice.
  EXPECT_EQ(zpxMessageBoxW(u"вопрос", nullptr, MB_YESNO | MB_ICONQUESTION), 2);
  EXPECT_EQ(zpxMessageBoxA("a", "c", MB_YESNOCANCEL), 2);
  zpxInfoMessageA("long", nullptr);
  // Nothing is shown until the event loop runs; the calls above have just posted their boxes.
  EXPECT_TRUE(gServiceBoxes.empty());
  QCoreApplication::processEvents();
  EXPECT_EQ(receiver.Posted, 3);
  ASSERT_EQ(gServiceBoxes.size(), 3u);
  // A long text has no default caption.
  EXPECT_EQ(gServiceBoxes[2].Text, QStringLiteral("long"));
  EXPECT_EQ(gServiceBoxes[2].Caption, QString());
  EXPECT_EQ(gServiceBoxes[0].Text, QStringLiteral("вопрос"));
  EXPECT_EQ(gServiceBoxes[0].Caption, QStringLiteral("ZPX - main"));
  EXPECT_EQ(gServiceBoxes[0].Flags, MB_ICONQUESTION);  // button bits dropped: OK only
  EXPECT_EQ(gServiceBoxes[1].Caption, QStringLiteral("c"));
  EXPECT_EQ(gServiceBoxes[1].Flags, MB_OK);
}

// Without a receiver there is nowhere to post the box. The caller still gets 2, and nothing
// appears later.
TEST_F(ServiceFunctions, BoxDuringTheCalculationWithoutAMainWindowIsDropped) {
  host.Running = true;
  SetSyncActionsReceiver(nullptr);
  EXPECT_EQ(zpxMessageBoxA("x", nullptr, 0), 2);
  QCoreApplication::processEvents();
  EXPECT_TRUE(gServiceBoxes.empty());
}

TEST_F(ServiceFunctions, BlockBoxNamesTheBlock) {
  TFPState fp;
  struct TCase {
    void* handle;
    bool inModelCall;
    const char* text;
    const char16_t* shown;
  } cases[] = {
      {nullptr, true, "x", u"Блок: :S:B\nx"},      // null block: the calling block
      {block, false, nullptr, u"Блок: :S:B"},      // null text: the name line alone
      {nullptr, false, "x", u"x"},                 // no calling block: plain box
      {reinterpret_cast<void*>(0x20), false, "y", u"y"},  // no live block: plain box
  };
  // The block is pushed just for the case that needs a calling block, and popped before the
  // checks, so a failed assertion does not leave it on the stack.
  for (const TCase& c : cases) {
    gServiceBoxes.clear();
    if (c.inModelCall) BFStack().Push(block, nullptr, fp);
    EXPECT_EQ(zpxBlockMessageBoxA(c.handle, c.text, "cap", MB_OK), 6);
    if (c.inModelCall) BFStack().Pop(fp);
    ASSERT_EQ(gServiceBoxes.size(), 1u);
    // The name line comes first, then the text after a line break. With a null text there is no
    // break, and without a live block there is no name line.
    EXPECT_EQ(gServiceBoxes[0].Text, QString::fromUtf16(c.shown));
    EXPECT_EQ(gServiceBoxes[0].Caption, QStringLiteral("cap"));
  }
  // The wide member composes the same text.
  gServiceBoxes.clear();
  EXPECT_EQ(zpxBlockMessageBoxW(block, u"ш", nullptr, MB_OK), 6);
  ASSERT_EQ(gServiceBoxes.size(), 1u);
  EXPECT_EQ(gServiceBoxes[0].Text, QStringLiteral("Блок: :S:B\nш"));
}

// ------------------------------------------------------------ memory and strings

TEST_F(ServiceFunctions, DynamicStrings) {
  // The last argument decides what an empty result becomes: 1 gives null, 0 gives an allocated
  // empty text that still has to be freed.
  EXPECT_EQ(zpxDynStrCatA(nullptr, nullptr, 1), nullptr);
  char* empty = zpxDynStrCatA(nullptr, nullptr, 0);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty[0], '\0');
  zpxFree(empty);
  EXPECT_EQ(TakeA(zpxDynStrCatA("ab", nullptr, 1)), "ab");
  EXPECT_EQ(TakeA(zpxDynStrCatA(nullptr, "cd", 1)), "cd");
  EXPECT_EQ(TakeA(zpxDynStrCatA("ab", "cd", 1)), "abcd");

  char* text = nullptr;
  // Adding replaces the caller's pointer with the joined text, starting from null here. The caller
  // frees the last pointer and none of the earlier ones.
  zpxAddToDynStrA(&text, "abc", 1);
  zpxAddToDynStrA(&text, "де", 1);
  EXPECT_EQ(TakeA(text), "abcде");
  char* none = nullptr;
  zpxAddToDynStrA(&none, "", 1);
  // Adding an empty text to nothing leaves null when the last argument is 1.
  EXPECT_EQ(none, nullptr);
  zpxAddToDynStrA(nullptr, "x", 1);  // does nothing

  EXPECT_EQ(zpxDynStrCopyA(""), nullptr);
  EXPECT_EQ(zpxDynStrCopyA(nullptr), nullptr);
  EXPECT_EQ(TakeA(zpxDynStrCopyA("q")), "q");

  char16_t* wide = zpxDynStrCatW(u"ab", u"шю", 1);
  ASSERT_NE(wide, nullptr);
  // The wide length counts UTF-16 units, so two Latin and two Cyrillic letters give 4.
  EXPECT_EQ(zpxStrLenW(wide), 4);
  zpxAddToDynStrW(&wide, u"!", 0);
  EXPECT_EQ(std::u16string(wide), u"abшю!");
  zpxFree(wide);
  // Each of these Cyrillic letters takes two bytes in UTF-8, so two letters give 4.
  EXPECT_EQ(zpxStrLenA("шю"), 4);  // bytes
  EXPECT_EQ(zpxStrLenA(nullptr), 0);
  EXPECT_EQ(zpxStrLenW(nullptr), 0);

  zpxFree(nullptr);
  // A negative size is refused, while size 0 gives a real pointer that must be freed. Null
  // therefore means failure and not an empty block.
  EXPECT_EQ(zpxAllocate(-1), nullptr);
  void* buffer = zpxAllocate(0);
  EXPECT_NE(buffer, nullptr);
  zpxFree(buffer);
}

TEST_F(ServiceFunctions, FullNamesAndLookUp) {
  int32_t length = -1;
  EXPECT_EQ(TakeA(zpxCreateFullBlockNameStringA(block, &length)), ":S:B");
  // The length leaves out the closing zero: :S:B has 4 characters.
  EXPECT_EQ(length, 4);
  char* rootName = zpxCreateFullBlockNameStringA(root, &length);
  ASSERT_NE(rootName, nullptr);  // the root's empty name is still allocated
  EXPECT_EQ(rootName[0], '\0');
  EXPECT_EQ(length, 0);
  zpxFree(rootName);
  EXPECT_EQ(zpxCreateFullBlockNameStringA(nullptr, &length), nullptr);

  block->SetName("Блок");
  char16_t* wide = zpxCreateFullBlockNameStringW(block, &length);
  ASSERT_NE(wide, nullptr);
  EXPECT_EQ(std::u16string(wide), u":S:Блок");
  // The new name makes the text :S:Блок, which is 3 units for the subsystem part and its
  // separators plus 4 letters.
  EXPECT_EQ(length, 7);  // code units
  zpxFree(wide);

  ZPX_BLOCKDESCRIPTION description;
  // Fills the structure with a pattern, so its size field holds no real size. The call must then
  // leave the whole structure as it was, and the byte comparison shows it.
  std::memset(&description, 0xAB, sizeof description);
  const ZPX_BLOCKDESCRIPTION untouched = description;
  // A null name means the root itself.
  EXPECT_EQ(zpxBlockByFullNameA(nullptr, &description), root);
  EXPECT_EQ(std::memcmp(&description, &untouched, sizeof description), 0);

  // The leading colon is optional: both spellings start at the root and lead to the same block.
  EXPECT_EQ(zpxBlockByFullNameA(":S:Блок", nullptr), block);
  EXPECT_EQ(zpxBlockByFullNameA("S:Блок", nullptr), block);
  EXPECT_EQ(zpxBlockByFullNameW(u":S", nullptr), subsystem);
  EXPECT_EQ(zpxBlockByFullNameA(":S:none", nullptr), nullptr);
  EXPECT_EQ(zpxBlockByFullNameA(":S:Блок:deeper", nullptr), nullptr);  // B is no subsystem

  // The caller states the size of the structure first; with the right size the description is
  // filled in.
  description.servSize = sizeof description;
  EXPECT_EQ(zpxBlockByFullNameA(":S:Блок", &description), block);
  EXPECT_EQ(description.Block, block);
  // The type is 2 for this model block.
  EXPECT_EQ(description.BlockType, 2);

  // Without a root even the null name finds nothing.
  SetServiceRootSystem(nullptr);  // no scheme
  EXPECT_EQ(zpxBlockByFullNameA(nullptr, nullptr), nullptr);
}

// ------------------------------------------------------------ type texts

TEST_F(ServiceFunctions, TypeTextsFromParametersAndBack) {
  // Each level adds a line above the base type. With depth 2 and the array flag the first line is
  // the array and the second the matrix; without the flag each level is a matrix.
  struct TCase {
    int32_t letter;
    const char* structName;
    int32_t flags;
    int32_t depth;
    const char* text;  // null: no text
  } cases[] = {
      {'D', nullptr, 0x20, 2, "Массив\nМатрица\ndouble"},
      {'D', nullptr, 0, 1, "Матрица\ndouble"},
      {'A', nullptr, 0x20, 0, "Строка"},  // the array flag needs a level
      {'I', nullptr, 0, -3, "int"},       // negative depth counts as 0
      {'{', "Point", 0, 1, "Матрица\nPoint"},
      {'{', nullptr, 0, 1, nullptr},      // a structure without a name
  };
  // Each case goes both ways: the parameters make a text, and the text is parsed back into
  // parameters. A case without a text ends after the first half.
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.letter);
    char* text = zpxVarTypeTextByParamsA(c.letter, c.structName, c.flags, c.depth);
    if (!c.text) {
      EXPECT_EQ(text, nullptr);
      continue;
    }
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::string(text), c.text);

    char letter = 0;
    // The outputs start with values the parser would not return, so the checks below prove that
    // each one was written. The pointer in particular has to be reset to null for types without a
    // structure.
    char* structName = reinterpret_cast<char*>(1);
    int32_t flags = -1, depth = -1;
    EXPECT_EQ(zpxVarParamsByTypeTextA(text, &letter, &structName, &flags, &depth), 1);
    EXPECT_EQ(letter, char(c.letter));
    // The flag has no trace in the text without a level, so it comes back as 0: the string case
    // goes in with 0x20 and depth 0 and returns flags 0.
    EXPECT_EQ(flags, c.depth >= 1 ? (c.flags & 0x20) : 0);
    // A negative depth was written as no levels at all, so -3 comes back as 0.
    EXPECT_EQ(depth, c.depth < 0 ? 0 : c.depth);
    if (c.letter == '{') {
      // The structure's name is an allocated text of its own, which TakeA frees; the type text is
      // freed separately below.
      EXPECT_EQ(TakeA(structName), c.structName);
    } else {
      EXPECT_EQ(structName, nullptr);
    }
    zpxFree(text);
  }
}

TEST_F(ServiceFunctions, TypeTextParsingRefusals) {
  char letter = 'x';
  int32_t depth = 9;
  // Outputs that are not wanted may be null.
  EXPECT_EQ(zpxVarParamsByTypeTextA("", &letter, nullptr, nullptr, &depth), 0);
  EXPECT_EQ(zpxVarParamsByTypeTextA(nullptr, &letter, nullptr, nullptr, &depth), 0);
  // The text has two levels but no base type after them, so it is refused as a whole.
  EXPECT_EQ(zpxVarParamsByTypeTextA("Матрица\nМатрица", &letter, nullptr, nullptr, &depth), 0);
  EXPECT_EQ(letter, 'x');  // nothing stored
  EXPECT_EQ(depth, 9);

  // The wide pair makes the same round trip. The letter is a plain char in both variants, and the
  // name stays null because a double has no structure.
  char16_t* wide = zpxVarTypeTextByParamsW('D', nullptr, 0x20, 1);
  ASSERT_NE(wide, nullptr);
  char16_t* name = nullptr;
  int32_t flags = 0;
  EXPECT_EQ(zpxVarParamsByTypeTextW(wide, &letter, &name, &flags, &depth), 1);
  EXPECT_EQ(letter, 'D');
  EXPECT_EQ(flags, 0x20);
  EXPECT_EQ(depth, 1);
  EXPECT_EQ(name, nullptr);
  zpxFree(wide);
}

// ------------------------------------------------------------ binding

TEST(ServiceBinding, AModelLibraryFindsEveryServiceFunctionByName) {
  const std::string path = std::string(ZPX_TEST_MODELS_DIR) + "/ServiceProbe.so";
  // RTLD_NOW resolves the library's undefined functions while loading, so a service function it
  // links to directly but cannot find fails here, with the reason from dlerror.
  void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << dlerror();
  // dlsym returns an untyped pointer, so these types must match the functions in the probe
  // library; the compiler cannot check them.
  auto missing = reinterpret_cast<int32_t (*)(const char* const*, char*)>(
      dlsym(library, "ServiceProbeMissing"));
  auto use = reinterpret_cast<int32_t (*)(char*)>(dlsym(library, "ServiceProbeUse"));
  ASSERT_TRUE(missing && use);
  // The list must end with a null pointer, because no count is passed along.
  const char* const names[] = {
      "zpxServiceVersion", "zpxServiceVersionDate", "zpxReportVersion", "zpxThisIsDebugVersion",
      "zpxIncompatibleDll", "zpxMessageBoxA", "zpxMessageBoxW", "zpxInfoMessageA",
      "zpxInfoMessageW", "zpxBlockMessageBoxA", "zpxBlockMessageBoxW", "zpxAllocate", "zpxFree",
      "zpxStrLenA", "zpxStrLenW", "zpxDynStrCatA", "zpxDynStrCatW", "zpxAddToDynStrA",
      "zpxAddToDynStrW", "zpxDynStrCopyA", "zpxDynStrCopyW", "zpxCreateFullBlockNameStringA",
      "zpxCreateFullBlockNameStringW", "zpxBlockByFullNameA", "zpxBlockByFullNameW",
      "zpxVarTypeTextByParamsA", "zpxVarTypeTextByParamsW", "zpxVarParamsByTypeTextA",
      "zpxVarParamsByTypeTextW", "zpxGetBlockVarTypeStringA", "zpxGetBlockVarTypeStringW",
      "zpxCreateVarTypeStringA", "zpxCreateVarTypeStringW", "zpxCreateVarTypeTextA",
      "zpxCreateVarTypeTextW", "zpxCreateVarDescriptionStringA", "zpxCreateVarDescriptionStringW",
      "zpxGetVarParamsA", "zpxGetVarParamsW", "zpxRegisterFunctionA", "zpxRegisterFunctionW",
      "zpxRegisterConnExtParamNameA", "zpxRegisterConnExtParamNameW", "zpxSGPRegisterNameA",
      "zpxSGPRegisterNameW", "zpxRegisterGlobalIntVarA", "zpxRegisterGlobalIntVarW",
      "zpxCreateSharedMemPlainA", "zpxCreateSharedMemPlainW", "zpxCreateSharedMemVarA", "zpxCreateSharedMemVarW",
      "zpxDeleteSharedMem", "zpxNotifySharedMemUsers", "zpxEnumSharedMemUsers", "zpxExecutesRemoteOpsSetA", "zpxExecutesRemoteOpsSetW",
      "zpxCreateDynamicVarA", "zpxCreateDynamicVarW", "zpxDeleteDynamicVarA", "zpxDeleteDynamicVarW",
      "zpxSubscribeToDynamicVarA", "zpxSubscribeToDynamicVarW", "zpxUnsubscribeFromDynamicVar", "zpxNotifyDynVarSubscribers",
      "zpxCreateAndSubscribeDVA", "zpxCreateAndSubscribeDVW", "zpxDeleteDVByLink", "zpxEnumDynVarSubscribers",
      "zpxEnumDynVarsA", "zpxEnumDynVarsW", "zpxEnumDynVarsExA", "zpxEnumDynVarsExW",
      "zpxEnumExternalDynVarsA", "zpxEnumExternalDynVarsW", "zpxEnumExternalDynVarsExA",
      "zpxEnumExternalDynVarsExW", "zpxCheckBlockFunctionSupport", "zpxCallBlockFunction",
      "zpxCallConnectedBlocksFunction", "zpxFindDataSourceBlock", "zpxCallBlockFunctionDelayed",
      "zpxQueueCallBlockFunction", "zpxBroadcastFunctionCalls", "zpxBroadcastFunctionCallsEx",
      "zpxBroadcastFuncCallsDelayed", "zpxRegisterFuncProvider", "zpxUnregisterFuncProvider",
      "zpxSubscribeToFuncProvider", "zpxSubscribeToFuncProviderSameSystem",
      "zpxUnsubscribeFromFuncProvider", nullptr};
  // Receives the first name that was not found, so a failed check says which one it is.
  char first[64] = {};
  EXPECT_EQ(missing(names, first), 0) << first;
  const char* const absent[] = {"zpxNoSuchFunction", nullptr};
  // A name that does not exist must be reported; without this the zero above could come from a
  // probe that finds everything.
  EXPECT_EQ(missing(absent, first), 1);
  char joined[16] = {};
  // The probe calls service functions from inside the library: it returns the service version and
  // leaves a joined text in the buffer. This shows that the names found can also be called.
  EXPECT_EQ(use(joined), 0x02000014);
  EXPECT_STREQ(joined, "abcd");
  dlclose(library);
}

TEST(ServiceBinding, VersionReportReachesTheManager) {
  EXPECT_EQ(zpxServiceVersion(), 0x02000014);
  EXPECT_EQ(zpxServiceVersionDate(), 0x066C2000);
  // The result packs the two arguments: the date goes into the upper 32 bits and the version into
  // the lower ones, so 4 and 0x066C2000 give 0x066C200000000004.
  EXPECT_EQ(zpxReportVersion(4, 0x066C2000), 0x066C200000000004ull);
  // The report also leaves both numbers in the program's manager, where they stay after the call.
  EXPECT_EQ(DLLManager().ReportedVersion, 4);
  EXPECT_EQ(DLLManager().ReportedVersionDate, 0x066C2000);
}
