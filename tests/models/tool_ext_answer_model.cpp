// ToolExtAnswer {Start, Ready}: in its after-load call it makes three
// extended tool calls and writes their answers as one line to the file
// $ZPX_TOOL_EXT_LOG: a tool function of this very library (AnswerTool,
// which answers 1), a function this library does not export, and a
// library that does not exist. Its own file name comes from
// $ZPX_TOOL_EXT_LIBRARY.

#include <cstdio>
#include <cstdlib>

#include "model_binding.h"

namespace {

using TExecToolExt = int32_t(ZPX_CALL*)(int32_t, const char*, const char*, ZPX_TOOLEXTCALLDATA*);

TExecToolExt gExecToolExt = nullptr;

int32_t CallTool(const char* function, const char* library) {
  ZPX_TOOLEXTCALLDATA record{};
  record.servSize = sizeof record;
  return gExecToolExt(0, function, library, &record);
}

}  // namespace

__attribute__((constructor)) static void ToolExtAnswerBind() {
  const char* const extra[] = {"zpxExecToolExtA", nullptr};
  if (!ZpxBindAndReport(0x00010000, false, extra)) return;
  gExecToolExt = reinterpret_cast<TExecToolExt>(ZpxServiceFunction("zpxExecToolExtA"));
}

// The tool function: stays loaded (answers 1) in every mode.
ZPX_MODEL_EXPORT int32_t AnswerTool(int32_t, void*, void*) { return 1; }

ZPX_MODEL_EXPORT int32_t ToolExtAnswer(int32_t mode, ZPX_BLOCKDATA* data, void*) {
  if (mode == ZPX_BFM_MODEL && data) static_cast<char*>(data->VarTreeData)[1] = 1;
  if (mode != ZPX_BFM_AFTERLOAD || !gExecToolExt) return 0;
  const char* self = std::getenv("ZPX_TOOL_EXT_LIBRARY");
  const char* path = std::getenv("ZPX_TOOL_EXT_LOG");
  if (!self || !path) return 0;
  const int32_t found = CallTool("AnswerTool", self);
  const int32_t noFunction = CallTool("NoSuchTool", self);
  const int32_t noLibrary = CallTool("AnswerTool", "/nonexistent/NoSuchLibrary.so");
  if (std::FILE* log = std::fopen(path, "a")) {
    std::fprintf(log, "%d %d %d\n", found, noFunction, noLibrary);
    std::fclose(log);
  }
  return 0;
}
