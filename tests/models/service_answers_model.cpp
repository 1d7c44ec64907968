// The all-services probe: binds every service function the model API
// headers declare (the generated table service_answers_calls.inc) and calls
// each once with the same arguments, chosen by the parameter's type and
// name: handles of its own block, of the block "In", of the root, of the
// root's first connection and of its block's first variable; 1 for numbers
// (-1 for masks, 0 for sizes and counts); the text "In"; a zeroed buffer for
// every other pointer (a record whose servSize is 0, which the program
// leaves alone); null for callbacks. A few functions are called again with
// further arguments (the program values by kind, the variable-type lists),
// and the command queue gets a save and a close. What the program makes for
// the caller (the lists of caller_owned_results.h) goes back with zpxFree,
// and the lists of texts are checked against the result and parameter
// types (a run under the address sanitizer finds the memory left out).
//   ServiceAnswers {Start, Ready}: after the load, writes one
//     "name: answer" line a call into the file ZPX_PROBE_ANSWERS (the line
//     begins before the call, so a call that does not come back is named);
//     the last line, "end: every service asked", says that all were asked.
//     With ZPX_PROBE_SAVE it queues the save of the scheme to that file and
//     the close of the program.
// Functions that are not called say why on their line.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <tuple>
#include <utility>
#include <type_traits>
#include <vector>

#include "model_binding.h"
#include "service_api/caller_owned_results.h"

namespace {

// Functions the probe does not call, and why: they end the program, act on
// the probe's own library or on memory the probe did not get, or show a
// window that waits for the user.
struct TProbeSkip {
  const char* Name;
  const char* Reason;
};

constexpr TProbeSkip kProbeSkips[] = {
    {"zpxIncompatibleDll", "marks the probe's own library incompatible"},
    {"zpxReportVersion", "reports the probe's own version again"},
    {"zpxThisIsDebugVersion", "marks the probe's own library as a debug one"},
    {"zpxExecuteCommandA", "queues program commands: code 1 would load another scheme"},
    {"zpxExecuteCommandW", "queues program commands: code 1 would load another scheme"},
    {"zpxcompSetBlockModelA", "replaces the model of the probe's own block while it runs"},
    {"zpxDeleteBlock", "deletes the probe's own block while its model runs"},
    {"zpxcompSetBlockModelW", "replaces the model of the probe's own block while it runs"},
};

const char* SkipReason(const char* name) {
  // A server, a connection or a datagram to a host named "In" would leave
  // the machine; the network tests run them on the loopback address.
  if (std::strncmp(name, "zpxNet", 6) == 0) return "network services, tested on the loopback address";
  for (const TProbeSkip& skip : kProbeSkips)
    if (std::strcmp(skip.Name, name) == 0) return skip.Reason;
  return nullptr;
}

std::FILE* gAnswers = nullptr;

struct TProbeContext {
  void* Block = nullptr;
  void* Other = nullptr;
  void* Root = nullptr;
  void* Conn = nullptr;
  void* Var = nullptr;
};

bool NameHas(const char* name, std::initializer_list<const char*> parts) {
  std::string lower(name);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const char* part : parts)
    if (lower.find(part) != std::string::npos) return true;
  return false;
}

// The zeroed buffers a call's pointer arguments point into.
class TArgumentPool {
 public:
  void* Buffer() {
    buffers_.emplace_back(kBufferSize / sizeof(uint64_t), 0);
    return buffers_.back().data();
  }

 private:
  static constexpr size_t kBufferSize = 8192;
  std::vector<std::vector<uint64_t>> buffers_;
};

template <class T>
T MakeArgument(const TProbeContext& c, TArgumentPool& pool, const char* name) {
  if constexpr (std::is_pointer_v<T>) {
    using TTarget = std::remove_cv_t<std::remove_pointer_t<T>>;
    if constexpr (std::is_function_v<std::remove_pointer_t<T>>) {
      return nullptr;
    } else if constexpr (std::is_same_v<T, const char*>) {
      return "In";
    } else if constexpr (std::is_same_v<T, const ZPX_WCHAR*>) {
      return u"In";
    } else if constexpr (std::is_void_v<TTarget>) {
      void* handle = nullptr;
      if (NameHas(name, {"subsystem", "system", "parent", "root"}))
        handle = c.Root;
      else if (NameHas(name, {"other", "second", "target"}))
        handle = c.Other;
      else if (NameHas(name, {"block", "owner"}))
        handle = c.Block;
      else if (NameHas(name, {"var", "field"}))
        handle = c.Var;
      else if (NameHas(name, {"conn", "bus", "line"}))
        handle = c.Conn;
      else if (NameHas(name, {"buffer", "data", "values", "dest", "record", "out", "result"}))
        handle = pool.Buffer();
      return static_cast<T>(handle);
    } else {
      return static_cast<T>(pool.Buffer());
    }
  } else if constexpr (std::is_floating_point_v<T>) {
    return T(1);
  } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
    if (NameHas(name, {"mask"})) return static_cast<T>(-1);
    if (NameHas(name, {"size", "length", "count", "max", "len"})) return static_cast<T>(0);
    return static_cast<T>(1);
  } else {
    return T{};
  }
}

std::string ShownText(const char* text) {
  if (!text) return "null";
  std::string shown = "\"";
  for (size_t i = 0; text[i] && i < 300; ++i) {
    const char ch = text[i];
    if (ch == '\r') continue;
    shown += ch == '\n' ? '|' : ch;
  }
  return shown + "\"";
}

std::string ShownText(const char16_t* text) {
  if (!text) return "null";
  std::string utf8;
  for (size_t i = 0; text[i] && i < 300; ++i) {
    const char32_t ch = text[i];
    if (ch == u'\r') continue;
    if (ch == u'\n') {
      utf8 += '|';
    } else if (ch < 0x80) {
      utf8 += static_cast<char>(ch);
    } else if (ch < 0x800) {
      utf8 += static_cast<char>(0xC0 | (ch >> 6));
      utf8 += static_cast<char>(0x80 | (ch & 0x3F));
    } else {
      utf8 += static_cast<char>(0xE0 | (ch >> 12));
      utf8 += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
      utf8 += static_cast<char>(0x80 | (ch & 0x3F));
    }
  }
  return ShownText(utf8.c_str());
}

template <class R>
std::string ShownAnswer(R answer) {
  if constexpr (std::is_same_v<std::remove_cv_t<std::remove_pointer_t<R>>, char> &&
                std::is_pointer_v<R>) {
    return ShownText(answer);
  } else if constexpr (std::is_same_v<std::remove_cv_t<std::remove_pointer_t<R>>, char16_t> &&
                       std::is_pointer_v<R>) {
    return ShownText(answer);
  } else if constexpr (std::is_pointer_v<R>) {
    return answer ? "handle" : "null";
  } else if constexpr (std::is_floating_point_v<R>) {
    char text[40];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(answer));
    return text;
  } else if constexpr (std::is_integral_v<R> || std::is_enum_v<R>) {
    return std::to_string(static_cast<long long>(answer));
  } else {
    return "record";
  }
}

// A text the caller owns: one that is not const.
template <class R>
constexpr bool kOwnedTextType =
    std::is_pointer_v<R> && !std::is_const_v<std::remove_pointer_t<R>> &&
    (std::is_same_v<std::remove_pointer_t<R>, char> ||
     std::is_same_v<std::remove_pointer_t<R>, char16_t>);

// A parameter through which a service hands the caller such a text.
template <class P>
constexpr bool kOwnedTextParameterType =
    std::is_pointer_v<P> && kOwnedTextType<std::remove_pointer_t<P>>;

// The services whose result or parameter types say "the caller's text" but
// that the lists of owned results leave out, or the other way round.
std::vector<std::string> gOwnedListMismatches;

void FreeServiceResult(void* memory) {
  static auto release = reinterpret_cast<decltype(&::zpxFree)>(ZpxServiceFunction("zpxFree"));
  if (memory && release) release(memory);
}

template <class P>
void CheckTextParameter(const char* name, int32_t index) {
  if (kOwnedTextParameterType<P> != IsCallerOwnedTextParameter(name, index))
    gOwnedListMismatches.push_back(std::string(name) + "(" + std::to_string(index) + ")");
}

// What the service wrote for the caller into a listed parameter goes back.
template <class P>
void FreeTextParameter(const char* name, int32_t index, P argument) {
  if constexpr (kOwnedTextParameterType<P>) {
    if (argument && IsCallerOwnedTextParameter(name, index)) {
      FreeServiceResult(*argument);
      *argument = nullptr;
    }
  }
}

template <class R, class... A, size_t... I>
std::string CallWithIndexed(R (*function)(A...), const TProbeContext& c, const char* const* names,
                            const char* name, std::index_sequence<I...>) {
  TArgumentPool pool;
  size_t at = 0;
  [[maybe_unused]] auto next = [&]() { return names[at] ? names[at++] : ""; };
  std::tuple<A...> arguments{MakeArgument<A>(c, pool, next())...};
  if (kOwnedTextType<R> != IsCallerOwnedTextResult(name)) gOwnedListMismatches.push_back(name);
  (CheckTextParameter<A>(name, static_cast<int32_t>(I)), ...);
  std::string shown;
  if constexpr (std::is_void_v<R>) {
    std::apply(function, arguments);
    shown = "done";
  } else {
    R answer = std::apply(function, arguments);
    shown = ShownAnswer(answer);
    // What the program made for the caller goes back, as a model gives it.
    if constexpr (kOwnedTextType<R>) {
      if (IsCallerOwnedTextResult(name)) FreeServiceResult(answer);
    } else if constexpr (std::is_same_v<R, void*>) {
      if (IsCallerOwnedMemoryResult(name)) FreeServiceResult(answer);
    }
  }
  (FreeTextParameter<A>(name, static_cast<int32_t>(I), std::get<I>(arguments)), ...);
  return shown;
}

template <class R, class... A>
std::string CallWith(R (*function)(A...), const TProbeContext& c, const char* const* names,
                     const char* name) {
  return CallWithIndexed(function, c, names, name, std::index_sequence_for<A...>{});
}

void BeginAnswer(const std::string& label) {
  if (!gAnswers) return;
  // With ZPX_PROBE_TRACE each call is named on standard error too, beside
  // what the program says meanwhile.
  if (std::getenv("ZPX_PROBE_TRACE")) std::fprintf(stderr, "probe: %s\n", label.c_str());
  std::fprintf(gAnswers, "%s: ", label.c_str());
  std::fflush(gAnswers);
}

void EndAnswer(const std::string& answer) {
  if (!gAnswers) return;
  std::fprintf(gAnswers, "%s\n", answer.c_str());
  std::fflush(gAnswers);
}

template <class F>
void Probe(const TProbeContext& c, const char* name, const char* const* names) {
  BeginAnswer(name);
  if (const char* reason = SkipReason(name)) {
    EndAnswer(std::string("not called: ") + reason);
    return;
  }
  auto function = reinterpret_cast<F>(ZpxServiceFunction(name));
  EndAnswer(function ? CallWith(function, c, names, name) : std::string("not exported"));
}

#define ZPX_PROBE_CALL(name, ...)                                       \
  {                                                                     \
    static const char* const names[] = {__VA_ARGS__ __VA_OPT__(, ) nullptr}; \
    Probe<decltype(&::name)>(c, #name, names);                          \
  }

void ProbeEveryService(const TProbeContext& c) {
#include "service_answers_calls.inc"
}

#undef ZPX_PROBE_CALL

template <class F>
F Bound(const char* name) {
  return reinterpret_cast<F>(ZpxServiceFunction(name));
}

// The questions whose answer depends on one argument, asked for each value.
void ProbeByKind() {
  auto systemInt = Bound<decltype(&::zpxGetSystemInt)>("zpxGetSystemInt");
  for (int32_t kind = 0; systemInt && kind <= 30; ++kind) {
    BeginAnswer("zpxGetSystemInt(" + std::to_string(kind) + ")");
    EndAnswer(std::to_string(systemInt(kind)));
  }
  auto systemPath = Bound<decltype(&::zpxGetSystemPathA)>("zpxGetSystemPathA");
  for (uint32_t kind = 0; systemPath && kind <= 20; ++kind) {
    BeginAnswer("zpxGetSystemPathA(" + std::to_string(kind) + ")");
    const char* path = systemPath(kind);
    // The folders hold the run's own temporary names: only whether there is one.
    EndAnswer(path ? (*path ? "a path" : "\"\"") : "null");
  }
  auto listTypes = Bound<decltype(&::zpxListVarTypesA)>("zpxListVarTypesA");
  for (int32_t flags : {0x1, 0x2, 0x4, 0x6, 0x8, 0x10, 0x20, 0x40, 0x46, 0x7F}) {
    if (!listTypes) break;
    char label[40];
    std::snprintf(label, sizeof label, "zpxListVarTypesA(0x%X)", flags);
    BeginAnswer(label);
    char* list = listTypes(flags, nullptr);
    EndAnswer(ShownText(list));
    FreeServiceResult(list);
  }
}

// The program's command queue, as a model uses it: a save to the file
// ZPX_PROBE_SAVE without a dialog (the A form), then the close of the
// program (the W form). Both run after the load, on the main thread.
void QueueSaveAndClose() {
  const char* file = std::getenv("ZPX_PROBE_SAVE");
  auto commandA = Bound<decltype(&::zpxExecuteCommandA)>("zpxExecuteCommandA");
  auto commandW = Bound<decltype(&::zpxExecuteCommandW)>("zpxExecuteCommandW");
  if (!file || !commandA || !commandW) return;
  constexpr int32_t kSave = 2, kSaveWithoutDialog = 2, kClose = 11;
  BeginAnswer("zpxExecuteCommandA(save)");
  commandA(kSave, kSaveWithoutDialog, file, nullptr);
  EndAnswer("queued");
  BeginAnswer("zpxExecuteCommandW(close)");
  commandW(kClose, 0, nullptr, nullptr);
  EndAnswer("queued");
}

void ProbeServices(ZPX_BLOCKDATA* data) {
  // Once: a service may make the program tell its models of a load again.
  static bool probed = false;
  if (probed) return;
  probed = true;
  const char* path = std::getenv("ZPX_PROBE_ANSWERS");
  if (!path || !(gAnswers = std::fopen(path, "wb"))) return;
  TProbeContext c;
  c.Block = data->Block;
  if (auto root = Bound<decltype(&::zpxGetRootSystem)>("zpxGetRootSystem")) c.Root = root(nullptr);
  if (auto child = Bound<decltype(&::zpxGetChildBlockByNameA)>("zpxGetChildBlockByNameA"))
    c.Other = child(c.Root, "In", nullptr);
  if (auto conn = Bound<decltype(&::zpxGetFirstConn)>("zpxGetFirstConn"))
    c.Conn = conn(c.Root, -1, nullptr);
  if (auto var = Bound<decltype(&::zpxGetBlockVar)>("zpxGetBlockVar"))
    c.Var = var(c.Block, 0, nullptr);
  BeginAnswer("handles");
  EndAnswer(std::string(c.Root ? "root " : "") + (c.Other ? "other " : "") +
            (c.Conn ? "connection " : "") + (c.Var ? "variable" : ""));
  ProbeByKind();
  ProbeEveryService(c);
  // Every service whose result is the caller's text is on the list that
  // says so, and nothing else is.
  BeginAnswer("owned texts");
  std::string mismatches;
  for (const std::string& name : gOwnedListMismatches) mismatches += " " + name;
  EndAnswer(mismatches.empty() ? std::string("listed") : "not as listed:" + mismatches);
  QueueSaveAndClose();
  BeginAnswer("end");
  EndAnswer("every service asked");
  std::fclose(gAnswers);
  gAnswers = nullptr;
}

}  // namespace

__attribute__((constructor)) static void ServiceAnswersLoaded() {
  ZpxBindAndReport(0x00010000, false, nullptr);
}

ZPX_MODEL_EXPORT int32_t ServiceAnswers(int32_t mode, ZPX_BLOCKDATA* data, void*) {
  if (mode == ZPX_BFM_AFTERLOAD) ProbeServices(data);
  return 0;
}
