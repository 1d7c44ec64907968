// Tool modules loaded from a real library: loading on first use, unloading
// by answers (also from inside an outer call), broadcasts, identification,
// extended calls with both encodings, the info text, the module timer and
// the report of a module that throws.

#include "service_api/tool_modules.h"

#include <gtest/gtest.h>

#include <cstring>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "../execution/engine_test_support.h"
#include "execution/block_call_stack.h"
#include "execution/dll_manager.h"
#include "execution/scheme_lock.h"
#include "foundation/shell_services.h"
#include "service_api/available_methods.h"
#include "service_api/tool_module_descriptions.h"
#include "scheme/macro_block.h"
#include "service_api/zpx_model_api.h"

namespace {

// One call that reached the library, noted in the order of arrival.
struct TToolEvent {
  int32_t Module;  // 0 ToolA, 1 ToolB
  int32_t Mode;
  int32_t Loads;  // INIT calls the library counted since it was loaded
};

using TToolHandler =
    std::function<int32_t(int32_t module, int32_t mode, ZPX_TOOLMODULEDATA*, void* param)>;

// The library reports through a plain C function that has no access to a test's objects, so the
// records live in statics. They outlast a test, which is why TToolScope clears them.
std::vector<TToolEvent>& ToolEvents() {
  static std::vector<TToolEvent> events;
  return events;
}
// An empty handler means that each call is answered 1.
TToolHandler& ToolHandler() {
  static TToolHandler handler;
  return handler;
}

std::vector<std::pair<std::string, std::string>>& InfoWindows() {
  static std::vector<std::pair<std::string, std::string>> shown;
  return shown;
}
void RecordInfoWindow(const std::string& caption, const std::string& text) {
  InfoWindows().emplace_back(caption, text);
}
std::vector<std::string>& FailureBoxes() {
  static std::vector<std::string> shown;
  return shown;
}
// The button the failure box pretends was pressed: 2 is Cancel and lets the program go on, 1 is OK
// and ends it.
int& FailureBoxAnswer() {
  static int answer = 2;
  return answer;
}
int RecordFailureBox(const std::string& text) {
  FailureBoxes().push_back(text);
  return FailureBoxAnswer();
}

const std::string kToolLibrary = std::string(ZPX_TEST_MODELS_DIR) + "/ToolModule.so";

// Picks out the calls of one module and keeps their order, so a test can compare the whole life of
// a module from INIT to CLEANUP.
std::vector<int32_t> ModesOf(int32_t module) {
  std::vector<int32_t> modes;
  for (const TToolEvent& e : ToolEvents())
    if (e.Module == module) modes.push_back(e.Mode);
  return modes;
}

// Gives each test a clean set of records, recording windows instead of real ones, and a
// description list that holds ToolB only. ToolA has no description and is reached by library and
// function.
struct TToolScope {
  TEngineTestScope Engine;
  TToolScope() {
    ToolEvents().clear();
    ToolHandler() = nullptr;
    InfoWindows().clear();
    FailureBoxes().clear();
    FailureBoxAnswer() = 2;
    // The first and third windows share one recorder, so both end up in InfoWindows; the failure
    // box has its own and gives back an answer.
    InstallToolModuleWindows({&RecordInfoWindow, &RecordFailureBox, &RecordInfoWindow});
    ToolModuleDescriptions().clear();
    TToolModuleDescription b;
    b.Function.Pair64.File.SetUtf8(kToolLibrary);
    b.Function.Pair64.Func.SetUtf8("ToolB");
    // The spaces around the title are deliberate: the failure report must show it trimmed, as
    // "Tool B".
    b.Title = "  Tool B  ";
    b.ServiceName = "tool.b";
    b.DataFile = "/data/b.txt";
    ToolModuleDescriptions().push_back(b);
  }
  ~TToolScope() {
    // The modules go first, while the handler is still set, because unloading can call it with
    // CLEANUP. By then the locals a test declared after its scope are gone, so a handler that
    // captures them by reference must not touch them in that mode.
    ServiceExtensions().FreeAll();
    ToolModuleDescriptions().clear();
    InstallToolModuleWindows({});
    ToolHandler() = nullptr;
  }
  // A call of ToolA by library and function.
  static int32_t CallA(int32_t kind, const char* text = "", int32_t value = 0) {
    // Kind 0 reaches the module as EXECUTE, kind 1 as SETUP and kind 2 as mode 10, which carries
    // the text and the value.
    return zpxExecToolA(kind, "ToolA", kToolLibrary.c_str(), value, text);
  }
};

}  // namespace

// C linkage and default visibility keep the name unmangled and exported, so that a library loaded
// at run time can find it in the test program. Renaming it or changing the parameters must be
// matched in the library.
extern "C" __attribute__((visibility("default"))) int32_t ToolModuleTestEvent(
    int32_t module, int32_t mode, ZPX_TOOLMODULEDATA* data, void* param, int32_t loads) {
  // Noted before the handler runs, so a call that throws, crashes or calls another module is still
  // in the list, and a handler that looks at the list finds its own call there.
  ToolEvents().push_back({module, mode, loads});
  if (ToolHandler()) return ToolHandler()(module, mode, data, param);
  return 1;
}

TEST(ToolModules, AnswerZeroToExecuteUnloadsAndTheNextCallLoadsAgain) {
  TToolScope s;
  ToolHandler() = [](int32_t, int32_t mode, ZPX_TOOLMODULEDATA*, void*) {
    return mode == ZPX_TOOLM_EXECUTE ? 0 : 1;
  };
  // The 1 says that the module was found and called; it is not the module's own answer, which is 0
  // here.
  EXPECT_EQ(TToolScope::CallA(0), 1);
  EXPECT_EQ(ServiceExtensions().LoadedCount(), 0);
  EXPECT_EQ(TToolScope::CallA(0), 1);
  EXPECT_EQ(ModesOf(0),
            (std::vector<int32_t>{ZPX_TOOLM_INIT, ZPX_TOOLM_EXECUTE, ZPX_TOOLM_CLEANUP,
                                  ZPX_TOOLM_INIT, ZPX_TOOLM_EXECUTE, ZPX_TOOLM_CLEANUP}));
  // The library itself was released and loaded afresh.
  EXPECT_EQ(ToolEvents()[3].Loads, 1);
  // With its last module gone the library is no longer known to the manager. That is also why the
  // second INIT above counts from 1 again instead of 2.
  EXPECT_EQ(DLLManager().FindByFileName(QString::fromStdString(kToolLibrary)), nullptr);
}

// The meaning of an answer depends on the call. After an execute or string call 0 unloads the
// module and 2 keeps it; after a broadcast 1 keeps it, while 0 and 2 unload it.
TEST(ToolModules, AnswersDecideWhetherTheModuleStays) {
  struct {
    const char* what;
    int32_t answer;
    std::function<void()> call;
    bool stays;
  } const cases[] = {
      {"execute answered 2", 2, [] { TToolScope::CallA(0); }, true},
      {"string call answered 2", 2, [] { TToolScope::CallA(2, "t", 5); }, true},
      {"string call answered 0", 0, [] { TToolScope::CallA(2, "t", 5); }, false},
      {"broadcast answered 1", 1,
       [] { ServiceExtensions().NotifyAll(ZPX_TOOLM_MODECHANGE, nullptr); }, true},
      {"broadcast answered 2", 2,
       [] { ServiceExtensions().NotifyAll(ZPX_TOOLM_MODECHANGE, nullptr); }, false},
      {"scheme saved answered 0", 0, [] { ServiceExtensions().NotifyAll(7, nullptr); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new scope for each row, so the module is loaded anew and the events start empty.
    TToolScope s;
    int32_t answer = 1;
    ToolHandler() = [&](int32_t, int32_t mode, ZPX_TOOLMODULEDATA*, void*) {
      // INIT and CLEANUP are answered 1 in every row, so the answer under test affects only the
      // call under test.
      return mode == ZPX_TOOLM_INIT || mode == ZPX_TOOLM_CLEANUP ? 1 : answer;
    };
    TToolScope::CallA(2, "load");  // loaded and kept
    ASSERT_EQ(ServiceExtensions().LoadedCount(), 1);
    // Changed only now: the loading call above needed the answer 1 to leave the module in place.
    answer = c.answer;
    c.call();
    EXPECT_EQ(ServiceExtensions().LoadedCount(), c.stays ? 1 : 0);
    // The last event is CLEANUP exactly when the module was to be unloaded, so a module dropped
    // without its CLEANUP call fails here too.
    EXPECT_EQ(ModesOf(0).back() == ZPX_TOOLM_CLEANUP, !c.stays);
  }
}

TEST(ToolModules, StringCallCarriesTheTextInBothEncodingsAndTheProgramState) {
  TToolScope s;
  s.Engine.Host.InCalcMode = true;
  std::string a, w, service, dataFile;
  int32_t value = 0, state = -1;
  ToolHandler() = [&](int32_t, int32_t mode, ZPX_TOOLMODULEDATA* d, void* param) {
    if (mode == 10) {
      auto* r = static_cast<ZPX_TOOLCALLDATA*>(param);
      // The texts are copied during the call, so the checks below do not rely on the record after
      // the call has returned.
      a = r->StringA;
      w = QString::fromUtf16(r->StringW).toStdString();
      value = r->Value;
      state = d->ZPXMode;
    }
    if (mode == ZPX_TOOLM_EXECUTE) {
      service = d->ServiceNameA;
      dataFile = QString::fromUtf16(d->DataFileW).toStdString();
    }
    return 1;
  };
  EXPECT_EQ(TToolScope::CallA(2, "привет", 42), 1);
  EXPECT_EQ(a, "привет");
  EXPECT_EQ(w, "привет");
  EXPECT_EQ(value, 42);
  EXPECT_EQ(state, 1);  // calculation mode, not running

  // The library argument is null, because the service name alone leads to the description of
  // ToolB. The service name and the data file the module sees come from there.
  EXPECT_EQ(zpxExecToolA(ZPX_TOOL_BYSERVICENAME, "tool.b", nullptr, 0, nullptr), 1);
  EXPECT_EQ(service, "tool.b");
  EXPECT_EQ(dataFile, "/data/b.txt");
}

TEST(ToolModules, IdentificationFailuresCallNothing) {
  struct {
    const char* what;
    // The low bits choose the kind of call and the bits from 0x100 up the way the module is named.
    // The first two rows have an unknown way of naming, the last an unknown kind.
    int32_t flags;
    const char* name;
  } const cases[] = {
      {"identification 2", 0x200, "ToolA"},
      {"identification 3", 0x300, "ToolA"},
      {"unknown service name", ZPX_TOOL_BYSERVICENAME, "no.such"},
      {"unknown kind", 3, "ToolA"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TToolScope s;
    EXPECT_EQ(zpxExecToolA(c.flags, c.name, kToolLibrary.c_str(), 0, "x"), 0);
    // Not even INIT may arrive: the request is refused before the module is loaded.
    EXPECT_TRUE(ToolEvents().empty());
  }
}

TEST(ToolModules, AnInnerZeroAnswerUnloadsOnlyAfterTheOuterCall) {
  TToolScope s;
  bool loadedAfterInner = false;
  std::vector<int32_t> modesInside;
  ToolHandler() = [&](int32_t, int32_t mode, ZPX_TOOLMODULEDATA*, void*) -> int32_t {
    if (mode == ZPX_TOOLM_EXECUTE) {
      // The module is called again while its own EXECUTE is still running. The inner answer of 0
      // asks for the unloading, but the library's code is still on the stack and must stay in
      // memory until the outer call returns.
      TToolScope::CallA(2, "inner");
      loadedAfterInner = ServiceExtensions().Modules().size() == 1 &&
                         ServiceExtensions().Modules()[0] &&
                         ServiceExtensions().Modules()[0]->Loaded();
      modesInside = ModesOf(0);
      // An EXECUTE answered 1 keeps the module, so the CLEANUP seen at the end comes from the
      // remembered inner 0.
      return 1;
    }
    return mode == 10 ? 0 : 1;
  };
  EXPECT_EQ(TToolScope::CallA(0), 1);
  EXPECT_TRUE(loadedAfterInner);
  // The list is taken right after the inner call and ends with mode 10, so no CLEANUP came in
  // between.
  EXPECT_EQ(modesInside, (std::vector<int32_t>{ZPX_TOOLM_INIT, ZPX_TOOLM_EXECUTE, 10}));
  EXPECT_EQ(ModesOf(0).back(), ZPX_TOOLM_CLEANUP);
  EXPECT_EQ(ServiceExtensions().LoadedCount(), 0);
}

TEST(ToolModules, ExtendedCallCompletesBothEncodings) {
  TToolScope s;
  std::vector<std::string> inW;
  int32_t command = 0;
  ToolHandler() = [&](int32_t, int32_t mode, ZPX_TOOLMODULEDATA*, void* param) {
    // Mode 12 is the extended call; INIT and CLEANUP also pass through this handler and carry no
    // such record.
    if (mode != 12) return 1;
    auto* r = static_cast<ZPX_TOOLEXTCALLDATA*>(param);
    command = r->Command;
    for (int32_t i = 0; i < r->NInStrings; ++i)
      inW.push_back(r->InStringsW[i] ? QString::fromUtf16(r->InStringsW[i]).toStdString()
                                     : std::string("<null>"));
    r->NOutStrings = 2;
    // The outputs are allocated with zpxAllocate because they pass to the caller, who releases
    // arrays and strings together with zpxClearExecToolExtResults.
    r->OutStringsW = static_cast<ZPX_WCHAR**>(zpxAllocate(2 * sizeof(ZPX_WCHAR*)));
    r->OutStringsW[0] = static_cast<ZPX_WCHAR*>(zpxAllocate(3 * sizeof(ZPX_WCHAR)));
    r->OutStringsW[0][0] = u'ж';
    r->OutStringsW[0][1] = u'x';
    r->OutStringsW[0][2] = 0;
    // A null entry among the outputs is allowed and must stay null in the other encoding as well,
    // like the null input above.
    r->OutStringsW[1] = nullptr;
    r->Result = 7;
    return 1;
  };
  char in0[] = "один";
  // The second input is null on purpose: it must reach the module as null in UTF-16 too, not as an
  // empty text.
  char* inputs[] = {in0, nullptr};
  ZPX_TOOLEXTCALLDATA record{};
  record.servSize = sizeof record;
  record.Command = 3;
  record.NInStrings = 2;
  record.InStringsA = inputs;
  ASSERT_EQ(zpxExecToolExtA(0, "ToolA", kToolLibrary.c_str(), &record), 1);
  EXPECT_EQ(command, 3);
  EXPECT_EQ(inW, (std::vector<std::string>{"один", "<null>"}));
  // The caller's own array is left in place; only the UTF-16 copy made for the call is taken away
  // again.
  EXPECT_EQ(record.InStringsA, inputs);
  EXPECT_EQ(record.InStringsW, nullptr);  // the temporary array is gone
  EXPECT_EQ(record.Result, 7);
  ASSERT_EQ(record.NOutStrings, 2);
  ASSERT_NE(record.OutStringsA, nullptr);
  // The module filled only the UTF-16 outputs, so this text was added by the program after the
  // call.
  EXPECT_STREQ(record.OutStringsA[0], "жx");
  EXPECT_EQ(record.OutStringsA[1], nullptr);
  EXPECT_EQ(record.OutStringsW[1], nullptr);
  // Releases both sets of outputs, the module's and the added one, and sets the pointers and the
  // count back, so the record can be used for another call.
  zpxClearExecToolExtResults(&record);
  EXPECT_EQ(record.OutStringsA, nullptr);
  EXPECT_EQ(record.OutStringsW, nullptr);
  EXPECT_EQ(record.NOutStrings, 0);
}

TEST(ToolModules, ExtendedCallFromUtf16CompletesTheOtherDirection) {
  TToolScope s;
  std::vector<std::string> inA;
  bool sawBoth = false;
  ToolHandler() = [&](int32_t, int32_t mode, ZPX_TOOLMODULEDATA*, void* param) {
    if (mode != 12) return 1;
    auto* r = static_cast<ZPX_TOOLEXTCALLDATA*>(param);
    // The caller gave UTF-16 only, yet during the call the module finds both arrays filled and may
    // read either.
    sawBoth = r->InStringsA != nullptr && r->InStringsW != nullptr;
    for (int32_t i = 0; i < r->NInStrings; ++i) inA.push_back(r->InStringsA[i]);
    // Only the UTF-8 outputs: the program adds the UTF-16 ones.
    r->NOutStrings = 1;
    r->OutStringsA = static_cast<char**>(zpxAllocate(sizeof(char*)));
    // Four bytes: three characters and the terminator.
    r->OutStringsA[0] = static_cast<char*>(zpxAllocate(4));
    std::memcpy(r->OutStringsA[0], "ok!", 4);
    return 1;
  };
  char16_t in0[] = u"два", in1[] = u"три";
  char16_t* inputs[] = {in0, in1};
  ZPX_TOOLEXTCALLDATA record{};
  record.servSize = sizeof record;
  record.NInStrings = 2;
  record.InStringsW = inputs;
  // The library path is a temporary whose buffer lives until the end of this full expression, that
  // is, for the whole call.
  ASSERT_EQ(zpxExecToolExtW(0, u"ToolA", reinterpret_cast<const char16_t*>(
                                            QString::fromStdString(kToolLibrary).utf16()),
                            &record),
            1);
  EXPECT_TRUE(sawBoth);
  EXPECT_EQ(inA, (std::vector<std::string>{"два", "три"}));
  EXPECT_EQ(record.InStringsA, nullptr);  // the caller's own again
  EXPECT_EQ(record.InStringsW, inputs);
  ASSERT_EQ(record.NOutStrings, 1);
  ASSERT_NE(record.OutStringsW, nullptr);
  EXPECT_EQ(std::u16string(record.OutStringsW[0]), u"ok!");
  zpxClearExecToolExtResults(&record);
  EXPECT_EQ(record.OutStringsA, nullptr);
  EXPECT_EQ(record.OutStringsW, nullptr);
  EXPECT_EQ(record.NOutStrings, 0);
}

TEST(ToolModules, ExtendedCallWithAShortRecordCallsNothing) {
  TToolScope s;
  ZPX_TOOLEXTCALLDATA record{};
  // The size ends just before Result, so the record has no room for the module's answer and the
  // call is refused, as it is for a null record.
  record.servSize = offsetof(ZPX_TOOLEXTCALLDATA, Result);
  EXPECT_EQ(zpxExecToolExtA(0, "ToolA", kToolLibrary.c_str(), &record), 0);
  EXPECT_EQ(zpxExecToolExtA(0, "ToolA", kToolLibrary.c_str(), nullptr), 0);
  EXPECT_TRUE(ToolEvents().empty());
}

// Calls the completing function directly, without a module, with each mix of given and missing
// arrays.
TEST(ToolModules, OutStringsAreCompletedOnlyWhenOneEncodingIsMissing) {
  // These texts are local arrays and must not be passed to zpxFree. Only the arrays the function
  // adds are released below.
  char text[] = "ok";
  char* utf8[] = {text};
  ZPX_WCHAR wide[] = {u'w', 0};
  ZPX_WCHAR* utf16[] = {wide};
  struct TCase {
    const char* what;
    int32_t size;
    int32_t count;
    // Which arrays the record holds before the call; the next two fields say which the function
    // must add.
    bool hasA, hasW;
    bool addsA, addsW;
  };
  const int32_t full = static_cast<int32_t>(sizeof(ZPX_TOOLEXTCALLDATA));
  // Cuts the record off before Result; such a record is left alone even though its outputs could
  // be completed.
  const int32_t shortSize = static_cast<int32_t>(offsetof(ZPX_TOOLEXTCALLDATA, Result));
  const TCase cases[] = {
      {"UTF-8 only", full, 1, true, false, false, true},
      {"UTF-16 only", full, 1, false, true, true, false},
      {"both", full, 1, true, true, false, false},
      {"no count", full, 0, true, false, false, false},
      {"short record", shortSize, 1, true, false, false, false},
  };
  for (const TCase& c : cases) {
    ZPX_TOOLEXTCALLDATA record{};
    record.servSize = c.size;
    record.NOutStrings = c.count;
    record.OutStringsA = c.hasA ? utf8 : nullptr;
    record.OutStringsW = c.hasW ? utf16 : nullptr;
    CompleteToolExtOutStrings(&record);
    EXPECT_EQ(record.OutStringsA != nullptr, c.hasA || c.addsA) << c.what;
    EXPECT_EQ(record.OutStringsW != nullptr, c.hasW || c.addsW) << c.what;
    if (c.addsA) {
      EXPECT_STREQ(record.OutStringsA[0], "w");
      // The string goes before the array that holds the pointer to it.
      zpxFree(record.OutStringsA[0]);
      zpxFree(record.OutStringsA);
    }
    if (c.addsW) {
      EXPECT_EQ(record.OutStringsW[0][0], u'o');
      // "ok" takes units 0 and 1, so unit 2 is the terminator.
      EXPECT_EQ(record.OutStringsW[0][2], 0);
      zpxFree(record.OutStringsW[0]);
      zpxFree(record.OutStringsW);
    }
  }
  // A null record is accepted and does nothing.
  CompleteToolExtOutStrings(nullptr);
}

TEST(ToolModules, TimersOfTwoModulesAreNumberedOneAndTwo) {
  TToolScope s;
  ToolHandler() = [](int32_t, int32_t mode, ZPX_TOOLMODULEDATA*, void*) {
    // The timer goes to the module whose call is running, so each module has to set its own from
    // inside EXECUTE.
    if (mode == ZPX_TOOLM_EXECUTE) zpxSetToolTimer(100);
    return 1;
  };
  EXPECT_EQ(TToolScope::CallA(0), 1);
  EXPECT_EQ(zpxExecToolA(0, "ToolB", kToolLibrary.c_str(), 0, ""), 1);
  QStringList names;
  QList<int> tags;
  for (TServiceExtension* module : ServiceExtensions().Modules()) {
    // Both modules answered 1 and are still loaded. The assertion stops the test before a missing
    // timer is used.
    ASSERT_NE(module->Timer, nullptr);
    names << module->Timer->objectName();
    tags << module->Timer->property("tag").toInt();
  }
  EXPECT_EQ(names, (QStringList{"ExtensionTimer1", "ExtensionTimer2"}));
  // The tag repeats the number at the end of the timer's name.
  EXPECT_EQ(tags, (QList<int>{1, 2}));
}

TEST(ToolModules, InfoTextAndTimerBelongToTheModuleBeingCalled) {
  TToolScope s;
  // No module is being called, so the text is dropped; the single window counted further down is
  // the one from SETUP.
  zpxReportToolInfoA("outside");
  zpxSetToolTimer(100);  // no module is being called: nothing happens
  ToolHandler() = [](int32_t, int32_t mode, ZPX_TOOLMODULEDATA*, void*) {
    if (mode == ZPX_TOOLM_SETUP) zpxReportToolInfoA("Модуль A");
    if (mode == ZPX_TOOLM_EXECUTE) zpxSetToolTimer(250);
    return 1;
  };
  EXPECT_EQ(TToolScope::CallA(1), 1);
  ASSERT_EQ(InfoWindows().size(), 1u);
  EXPECT_EQ(InfoWindows()[0].first, "О модуле");
  EXPECT_EQ(InfoWindows()[0].second, "Модуль A");

  TToolScope::CallA(0);
  // The pointer stays good through the next CallA because EXECUTE is answered 1 both times. It
  // must not be used after the unloading at the end of the test.
  TServiceExtension* module = ServiceExtensions().Modules().at(0);
  ASSERT_NE(module->Timer, nullptr);
  EXPECT_EQ(module->Timer->objectName(), "ExtensionTimer1");
  EXPECT_EQ(module->Timer->interval(), 250);
  EXPECT_TRUE(module->Timer->isActive());

  ToolHandler() = [](int32_t, int32_t mode, ZPX_TOOLMODULEDATA*, void*) {
    if (mode == ZPX_TOOLM_EXECUTE) zpxSetToolTimer(0);
    // Only the timer call is answered 2, so the EXECUTE that stops the timer still keeps the
    // module.
    return mode == ZPX_TOOLM_TIMER ? 2 : 1;
  };
  TToolScope::CallA(0);
  // An interval of 0 stops the timer but does not delete it, so the object can still be handed to
  // OnTimer below, without waiting for the event loop.
  ASSERT_NE(module->Timer, nullptr);  // disabled, kept
  EXPECT_FALSE(module->Timer->isActive());

  // A timer call answered with anything but 1 unloads the module.
  ServiceExtensions().OnTimer(module->Timer);
  EXPECT_EQ(ModesOf(0).back(), ZPX_TOOLM_CLEANUP);
  EXPECT_EQ(ServiceExtensions().LoadedCount(), 0);
}

TEST(ToolModules, AModuleThatThrowsIsReportedAndUnloadedAfterCancel) {
  TToolScope s;
  s.Engine.Host.InCalcMode = true;
  // The last debug text goes into the report, where it helps to find the place of the failure.
  SetModelDebugText("step 4", false);
  ToolHandler() = [](int32_t, int32_t mode, ZPX_TOOLMODULEDATA*, void*) -> int32_t {
    if (mode == ZPX_TOOLM_EXECUTE) throw std::runtime_error("broken");
    return 1;
  };
  // Still 1, since the module was found and called; the exception does not reach the caller.
  EXPECT_EQ(zpxExecToolA(ZPX_TOOL_BYSERVICENAME, "tool.b", nullptr, 0, nullptr), 1);
  ASSERT_EQ(FailureBoxes().size(), 1u);
  const std::string& text = FailureBoxes()[0];
  // The report gives the trimmed title from the description and the mode as its name with the
  // number in brackets.
  EXPECT_NE(text.find("\"Tool B\" в режиме ZPX_TOOLM_EXECUTE (3)"), std::string::npos) << text;
  EXPECT_NE(text.find("Функция: ToolB"), std::string::npos);
  EXPECT_NE(text.find("Отладочный текст: step 4"), std::string::npos);
  EXPECT_EQ(s.Engine.Host.Stops, 1);
  EXPECT_EQ(ModesOf(1).back(), ZPX_TOOLM_CLEANUP);  // the answer counted as 0
  // The failed call must not leave the scheme lock held.
  EXPECT_EQ(SB_LockCount(), 0);
  EXPECT_TRUE(s.Engine.Host.ExitCodes.empty());

  FailureBoxAnswer() = 1;  // OK ends the program
  // The failure above unloaded the module, so this call loads it again before it throws a second
  // time.
  zpxExecToolA(ZPX_TOOL_BYSERVICENAME, "tool.b", nullptr, 0, nullptr);
  EXPECT_EQ(s.Engine.Host.ExitCodes, std::vector<int32_t>{1});
}

TEST(ToolModules, UnattendedFailuresAreStillLoggedStoppedAndNoticed) {
  TToolScope s;
  s.Engine.Host.InCalcMode = true;
  UnattendedRun = 1;
  ToolHandler() = [](int32_t, int32_t mode, ZPX_TOOLMODULEDATA*, void*) -> int32_t {
    // An int, not a std::exception: the report must work for a thrown value that carries no
    // message.
    if (mode == ZPX_TOOLM_EXECUTE) throw 5;
    return 1;
  };
  TToolScope::CallA(0);
  // Nobody is there to answer a box, so the failure goes to the host as a notice, while the
  // calculation is stopped and the module unloaded as usual.
  EXPECT_TRUE(FailureBoxes().empty());
  EXPECT_EQ(s.Engine.Host.Stops, 1);
  ASSERT_EQ(s.Engine.Host.Notices.size(), 1u);
  // ToolA has no description and so no title; the report names it by its function, followed by the
  // @ sign.
  EXPECT_NE(s.Engine.Host.Notices[0].find("НЕУСТРАНИМАЯ ОШИБКА в модуле расширения ToolA@"),
            std::string::npos);
  EXPECT_EQ(ServiceExtensions().LoadedCount(), 0);
}

TEST(ToolModules, ModeNamesAndTheLogEntry) {
  EXPECT_EQ(ToolModuleModeName(0), "ZPX_TOOLM_INIT (0)");
  EXPECT_EQ(ToolModuleModeName(5), "ZPX_TOOLM_TIMER (5)");
  // A mode without a known name is shown as the bare number.
  EXPECT_EQ(ToolModuleModeName(6), "6");
  const std::string stars(50, '*');
  EXPECT_EQ(ToolModuleLogEntry("T", "6", "l.so", "f", ""),
            stars +
                "\r\nНЕУСТРАНИМАЯ ОШИБКА в модуле расширения T\r\n  Режим вызова: 6\r\n"
                "  Библиотека: l.so\r\n  Функция: f\r\n" +
                stars);
}

TEST(ToolModules, OffTheMainThreadAStringCallIsQueued) {
  TToolScope s;
  int32_t answer = -1;
  std::thread other([&] { answer = TToolScope::CallA(2, "later", 1); });
  other.join();
  // The answer 2 means queued. The module has not even been loaded at this point; both happen when
  // the main thread runs the queue.
  EXPECT_EQ(answer, 2);
  EXPECT_TRUE(ToolEvents().empty());
  SyncActions().Run();
  EXPECT_EQ(ModesOf(0), (std::vector<int32_t>{ZPX_TOOLM_INIT, 10}));

  // Delayed calls always wait for the queue and arrive as mode 13.
  std::string delayedText;
  // In mode 13 the parameter is the text itself, not a ZPX_TOOLCALLDATA record as in mode 10.
  ToolHandler() = [&](int32_t, int32_t mode, ZPX_TOOLMODULEDATA*, void* param) {
    if (mode == 13) delayedText = static_cast<const char*>(param);
    return 1;
  };
  zpxExecToolDelayedA(0, "ToolA", kToolLibrary.c_str(), "queued");
  // This call comes from the main thread, which would run a string call at once, and still it
  // waits for the queue.
  EXPECT_TRUE(delayedText.empty());
  SyncActions().Run();
  EXPECT_EQ(delayedText, "queued");
}

TEST(ToolModules, AMenuCommandOfAModuleThatCannotLoadIsReported) {
  TToolScope s;
  // A copy of the ToolB description with another function name: the library can be loaded, but the
  // function is not in it.
  TToolModuleDescription missing = ToolModuleDescriptions()[0];
  missing.Function.Pair64.Func.SetUtf8("NoSuchTool");
  missing.Title = "Missing";
  EXPECT_FALSE(RunToolModuleCommand(missing));
  ASSERT_EQ(InfoWindows().size(), 1u);
  EXPECT_EQ(InfoWindows()[0].second,
            "Невозможно загрузить модуль \"Missing\", проверьте правильность задания его "
            "функции и библиотеки");
  EXPECT_EQ(ServiceExtensions().LoadedCount(), 0);
  // The library was not kept for the missing function.
  EXPECT_EQ(DLLManager().FindByFileName(QString::fromStdString(kToolLibrary)), nullptr);

  // The same library loads normally afterwards, so the failed attempt left nothing that stands in
  // the way. The module answers 1 and stays, hence no CLEANUP in the list.
  EXPECT_TRUE(RunToolModuleCommand(ToolModuleDescriptions()[0]));
  EXPECT_EQ(ModesOf(1), (std::vector<int32_t>{ZPX_TOOLM_INIT, ZPX_TOOLM_EXECUTE}));
}

TEST(ToolModules, AModuleThrowingInCleanupIsReportedAndItsLibraryReleased) {
  TToolScope s;
  ToolHandler() = [](int32_t, int32_t mode, ZPX_TOOLMODULEDATA*, void*) -> int32_t {
    if (mode == ZPX_TOOLM_CLEANUP) throw std::runtime_error("cleanup");
    // The 0 to EXECUTE starts the unloading, and with it the CLEANUP call that throws.
    return mode == ZPX_TOOLM_EXECUTE ? 0 : 1;
  };
  TToolScope::CallA(0);
  // Exactly one box: the failing CLEANUP is reported once and not repeated.
  ASSERT_EQ(FailureBoxes().size(), 1u);
  EXPECT_NE(FailureBoxes()[0].find("ZPX_TOOLM_CLEANUP (1)"), std::string::npos);
  // The unloading is carried through in spite of the exception, and the library is released with
  // it.
  EXPECT_EQ(ServiceExtensions().LoadedCount(), 0);
  EXPECT_EQ(DLLManager().FindByFileName(QString::fromStdString(kToolLibrary)), nullptr);
}

TEST(ToolModules, DescriptionFilesGiveTheModulesTheirNamesAndOrder) {
  TToolScope s;
  QTemporaryDir dir;
  auto write = [&](const QString& relative, const std::string& text) {
    // Creates the missing folders on the way, such as user/sub, since opening a file for writing
    // does not create them.
    QDir().mkpath(QFileInfo(dir.path() + "/" + relative).path());
    QFile file(dir.path() + "/" + relative);
    // The assertion leaves only this lambda, which is why it must return nothing. The file is
    // closed when the lambda ends, so the text is on disk before the descriptions are loaded.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.data(), static_cast<qint64>(text.size()));
  };
  const std::string lib = "file64 \"" + kToolLibrary + "\"\n";
  write("std/b.ext", "tools\ntitle default \"Tool B\"\n" + lib + "func64 ToolB\nname tool.b\n");
  write("std/hidden.ext", "tools\n" + lib + "func64 ToolA\nname tool.hidden\nhidden\n");
  // Has only a 32-bit library and the win32 mark, so it is read and counted but does not get into
  // the list of callable modules.
  write("std/old.ext", "tools\nfile old.so\nfunc ToolA\nname tool.old\nwin32\n");
  write("std/not_a_tool.acm", "tools\n" + lib + "func64 ToolA\nname tool.acm\n");
  write("user/sub/a.ext", "tools\ntitle default \"Tool A\"\n" + lib +
                              "func64 ToolA\nname tool.a\nseq 1\n");
  ASSERT_TRUE(LoadToolModuleDescriptions(dir.path() + "/std", dir.path() + "/user", QString()));
  EXPECT_EQ(ToolModuleHolder().Count(), 4);  // the "*.acm" file is not a tool description

  // Only what this build can call, in the list's order ("seq" first).
  const std::vector<TToolModuleDescription>& list = ToolModuleDescriptions();
  // Of the four descriptions read, the hidden one and the one for the other platform drop out.
  ASSERT_EQ(list.size(), 2u);
  // "seq 1" puts the user's module ahead of the standard one, although the standard folder is
  // given first.
  EXPECT_EQ(list[0].Title, "Tool A");
  EXPECT_EQ(list[0].ServiceName, "tool.a");
  EXPECT_EQ(list[1].Title, "Tool B");
  EXPECT_TRUE(QString::fromStdString(list[1].DataFile).endsWith("StdExtData/b.ext"));
  // The data file keeps the path relative to the description folder, here sub/a.ext, under a data
  // folder of its own for user modules.
  EXPECT_TRUE(QString::fromStdString(list[0].DataFile).endsWith("UserExtData/sub/a.ext"));

  std::string service, dataFile;
  ToolHandler() = [&](int32_t module, int32_t mode, ZPX_TOOLMODULEDATA* d, void*) {
    if (module == 1 && mode == ZPX_TOOLM_EXECUTE) {
      service = d->ServiceNameA;
      dataFile = d->DataFileA;
    }
    return 1;
  };
  EXPECT_EQ(zpxExecToolA(ZPX_TOOL_BYSERVICENAME, "tool.b", nullptr, 0, nullptr), 1);
  EXPECT_EQ(service, "tool.b");
  EXPECT_EQ(dataFile, list[1].DataFile);
  // A hidden description and one for another platform call nothing.
  for (const char* name : {"tool.hidden", "tool.old"})
    EXPECT_EQ(zpxExecToolA(ZPX_TOOL_BYSERVICENAME, name, nullptr, 0, nullptr), 0) << name;
  // By library and function the description's names go with the call.
  service.clear();
  // The name was cleared before this call, so it cannot be left over from the call by service
  // name.
  EXPECT_EQ(RunToolModuleCommand(list[1]), true);
  EXPECT_EQ(service, "tool.b");
  // TToolScope clears only the list of callable modules, so the holder is emptied here for the
  // tests that follow.
  ToolModuleHolder().Clear();
}

namespace {

// The pointer itself is volatile, so the compiler has to read it at run time and cannot use its
// known null value to drop the write or turn it into something else.
int* volatile gToolCrashTarget = nullptr;

// A crash on purpose: a sanitized build's checks must let it happen.
__attribute__((no_sanitize("undefined"))) void CrashInToolModuleCall() { *gToolCrashTarget = 1; }

}  // namespace

// A module that crashes is contained like one that throws: reported, its
// answer taken as 0, the lock and the module's call bookkeeping back where
// they were; from inside a model's call the model gets its answer and the
// block-call stack and lock holds are the model's again.
TEST(ToolModules, AModuleThatCrashesIsReportedAndLeavesNothingBehind) {
  for (const bool insideModel : {false, true}) {
    SCOPED_TRACE(insideModel ? "inside a model call" : "from the program");
    TToolScope s;
    // Pairs with SB_Destroy at the end of each round, so the second round starts with a new lock.
    SB_Create();
    ToolHandler() = [](int32_t, int32_t mode, ZPX_TOOLMODULEDATA*, void*) -> int32_t {
      if (mode != ZPX_TOOLM_EXECUTE) return 1;
      zpxLockBlockData();  // never released: the crash jumps over it
      CrashInToolModuleCall();
      return 1;
    };
    int32_t toolAnswer = -1;
    if (insideModel) {
      TMacroBlock root(nullptr, "root", false);
      TBlock* block = new TBlock(&root, "B");
      AttachTestModel(*block);
      // Starts at -1, a value no real count has, so a behaviour that never ran is noticed.
      int32_t holdsInModel = -1;
      int32_t depthInModel = -1;
      TestModelBehaviour() = [&](int32_t, ZPX_BLOCKDATA*, void*) {
        // The model takes the lock once before it calls the module. The module takes it again and
        // crashes, and the program must undo only that second hold.
        zpxLockBlockData();
        toolAnswer = zpxExecToolA(ZPX_TOOL_BYSERVICENAME, "tool.b", nullptr, 0, nullptr);
        // Must be 1: a 2 would mean that the module's hold was left behind, a 0 that the model
        // lost its own.
        holdsInModel = SB_ThreadHolds();
        // Must be 1 as well, the model's own call, which is still running.
        depthInModel = BFStack().Count();
        zpxUnlockBlockData();
        return 7;
      };
      int32_t answer = 0;
      block->CallModeWithData(1000, nullptr, &answer, false);
      EXPECT_EQ(answer, 7);
      EXPECT_EQ(holdsInModel, 1);
      EXPECT_EQ(depthInModel, 1);
      EXPECT_EQ(BFStack().Count(), 0);
      EXPECT_TRUE(ShownReports().empty());  // the model itself did not fail
      // The behaviour refers to locals of this branch, so it is taken away before they and the
      // root block go.
      TestModelBehaviour() = nullptr;
    } else {
      toolAnswer = zpxExecToolA(ZPX_TOOL_BYSERVICENAME, "tool.b", nullptr, 0, nullptr);
    }
    EXPECT_EQ(toolAnswer, 1);  // the module was found and called
    // One box per round: the crash is reported for the module and not a second time for the model
    // around it.
    ASSERT_EQ(FailureBoxes().size(), 1u);
    EXPECT_NE(FailureBoxes()[0].find("ZPX_TOOLM_EXECUTE"), std::string::npos);
    EXPECT_EQ(SB_ThreadHolds(), 0);
    EXPECT_EQ(SB_LockCount(), 0);
    // A module left as the current one would receive the info texts and timers of later calls.
    EXPECT_EQ(ServiceExtensions().CurrentModule(), nullptr);
    for (TServiceExtension* module : ServiceExtensions().Modules()) {
      // The list can hold null entries, so each one is checked before use.
      if (module) {
        EXPECT_EQ(module->CallDepth, 0);
      }
    }
    // Another thread gets the lock.
    std::thread other([] {
      // The counters alone do not prove that the lock is free, so a second thread takes it and
      // gives it back.
      SB_Acquire(1);
      SB_Release();
    });
    other.join();
    SB_Destroy();
  }
}
