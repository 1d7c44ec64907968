// A model whose block asks the helper objects, once after the load, what
// readers of the running program once saw answered wrongly, and prints the
// answers on standard error, one "helper answers: key: value" line each:
//   "command out"  the connection editor's point count through the out
//     value of its command 1, given as the address of a 32-bit integer
//     (the command's result, then the value);
//   "null name point"  the index a block point set with a null variable
//     name gets, and the name it reads back;
//   "description"  the answer to a structure description whose first word
//     is not "struct", the structure's type name and its variable count;
//   "ini saved"  the answer after saving an ini holder with one section to
//     the file named by HELPER_ANSWERS_INI.

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "model_binding.h"

namespace {

#define HELPER_SERVICE(name) decltype(&::name) name##_ = nullptr;
#define HELPER_SERVICES(X)                                                                    \
  X(zpxCECreateEditor) X(zpxCEAddInternalPoint) X(zpxCESetBlockPointA)                        \
  X(zpxCEGetPointDescription) X(zpxCommandObjectEx) X(zpxDeleteObject) X(zpxVSCreateEditor)   \
  X(zpxVSCreateByDescrA) X(zpxGetObjectStrA) X(zpxGetObjectInt) X(zpxSetObjectStrA)           \
  X(zpxINICreateTextHolder) X(zpxINIOpenSectionA) X(zpxINIWriteIntA)
HELPER_SERVICES(HELPER_SERVICE)

bool gBound = false;
bool gAsked = false;

void Print(const char* key, const char* format, ...) __attribute__((format(printf, 2, 3)));
void Print(const char* key, const char* format, ...) {
  char text[300];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  std::fprintf(stderr, "helper answers: %s: %s\n", key, text);
  std::fflush(stderr);
}

const char* Text(const char* text) { return text ? text : "(null)"; }

void AskConnEditor(void* block) {
  void* ce = zpxCECreateEditor_();
  zpxCEAddInternalPoint_(ce, 1, 2);
  zpxCEAddInternalPoint_(ce, 3, 4);
  // The out value lives on the stack, far above 4 GiB.
  int32_t out = 77;
  const int32_t answer = zpxCommandObjectEx_(ce, 1, 0, reinterpret_cast<intptr_t>(&out));
  Print("command out", "%d %d", answer, out);

  const int32_t index = zpxCESetBlockPointA_(ce, 9, block, nullptr, 5, 6, 15, 0, 0);
  ZPX_POINTDESCRIPTION point{};
  point.servSize = sizeof point;
  const int32_t read = index >= 0 ? zpxCEGetPointDescription_(ce, index, &point) : 0;
  Print("null name point", "%d type %d name \"%s\"", index, read ? point.PointType : -1,
        read ? Text(point.VarNameA) : "-");
  zpxDeleteObject_(ce);
}

void AskVarSet() {
  void* vs = zpxVSCreateEditor_();
  const int32_t answer = zpxVSCreateByDescrA_(vs, "x type \"Probe\"\ndouble name \"q\"\n");
  Print("description", "%d type \"%s\" fields %d", answer, Text(zpxGetObjectStrA_(vs, 3, 0)),
        zpxGetObjectInt_(vs, 0, 0));
  zpxDeleteObject_(vs);
}

void AskIni() {
  const char* path = std::getenv("HELPER_ANSWERS_INI");
  if (!path) return;
  void* ini = zpxINICreateTextHolder_(0);
  zpxSetObjectStrA_(ini, 5, 0, "Main");
  zpxINIWriteIntA_(ini, "A", 2);
  zpxSetObjectStrA_(ini, 3, 0, path);
  Print("ini saved", "%d", zpxGetObjectInt_(ini, 4, 0));
  zpxDeleteObject_(ini);
}

}  // namespace

__attribute__((constructor)) static void HelperAnswersLoaded() {
#define HELPER_NAME(name) #name,
  const char* const needed[] = {HELPER_SERVICES(HELPER_NAME) nullptr};
  if (!ZpxBindAndReport(0x00010000, false, needed)) return;
#define HELPER_BIND(name) name##_ = reinterpret_cast<decltype(&::name)>(ZpxServiceFunction(#name));
  HELPER_SERVICES(HELPER_BIND)
  gBound = true;
}

ZPX_MODEL_EXPORT int32_t HelperAnswers(int32_t mode, ZPX_BLOCKDATA* data, void*) {
  if (!gBound || mode != ZPX_BFM_AFTERLOAD || gAsked) return 0;
  gAsked = true;
  AskConnEditor(data->Block);
  AskVarSet();
  AskIni();
  return 0;
}
