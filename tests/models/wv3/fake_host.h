#pragma once
// A stand-in for the program that the library's tests bind to: every
// service function the program exports resolves to a typed stub that
// answers zero and notes the call, and the functions the library's start-up
// uses have recording fakes. A test removes a name to play an older
// program, or installs its own fake for a name.
//
// One host is current at a time (the fakes reach it through `Current()`).

#include <QString>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "library_state.h"

namespace wv3test {

struct TFakeBox {
  std::string Text, Caption;
  int32_t Flags;
};

class TFakeHost {
 public:
  TFakeHost();
  ~TFakeHost();
  TFakeHost(const TFakeHost&) = delete;
  TFakeHost& operator=(const TFakeHost&) = delete;

  static TFakeHost* Current();
  // The fake zpxDeleteObject: frees a translation object and leaves any
  // other handle alone; for fakes that take the function over.
  static void DeleteObject(void* object);
  // The resolver handed to the library's binding (context: the host).
  static void* Resolve(const char* name, void* host);

  // The program lacks `name`.
  void Remove(const char* name);
  // `name` answers with `function` (of the service function's own type).
  template <typename F>
  void Install(const char* name, F* function) {
    Functions[name] = reinterpret_cast<void*>(function);
  }
  bool Exports(const char* name) const { return Functions.count(name) != 0; }

  // Runs the library's start-up against this host, from a fresh state.
  void Attach(const QString& libraryPath = QStringLiteral("/opt/zpx/Dll/Wv3.so"));

  // What the fakes answer.
  double HugeDouble = -1.5e308;
  std::string Language = "English";
  std::map<int32_t, int32_t> SystemInts;
  std::map<uint32_t, QString> SystemPaths;
  // Path macros ("$DOCLANG$") and what they stand for, for full paths.
  std::map<QString, QString> PathMacros;
  void* AppWindow = reinterpret_cast<void*>(0x5150);
  // Translation files by name (as the library passes it): group, object
  // key, text kind, text.
  std::map<QString, std::map<QString, std::map<std::string, std::map<int, QString>>>> Translations;
  // Sets the answer of a service-extension call (zpxExecToolExtA/W).
  std::function<void(ZPX_TOOLEXTCALLDATA*)> ToolAnswer;

  // What the library did.
  std::vector<std::pair<int32_t, int32_t>> VersionReports;
  int IncompatibleCalls = 0;
  std::vector<TFakeBox> Boxes;
  std::vector<std::string> Diagnostics;
  int Lookups = 0;
  int LiveAllocations = 0;
  int LiveObjects = 0;  // translation objects not yet deleted
  struct TToolCall {
    std::string Name, Library;
    int32_t Flags, Command;
  };
  std::vector<TToolCall> ToolCalls;
  int ToolResultsCleared = 0;
  // Stubbed functions the library called (names of functions without a fake).
  std::multiset<std::string> StubCalls;

 private:
  std::map<std::string, void*> Functions;
};

// The UTF-16 text as UTF-8.
std::string Utf8Of(const ZPX_WCHAR* text);

}  // namespace wv3test
