// A program older than the library: it exports only a few service
// functions (with WITH_SERVICE_VERSION also zpxServiceVersion) and loads
// the real library given as its argument. It ends with 0 when the library
// refused it as it should: told the program when it could (and showed the
// version box) or only wrote the no-access message, and reported no
// version either way.

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "service_api/zpx_model_api.h"

namespace {
int OlderIncompatibleCalls = 0;
int OlderVersionReports = 0;
std::string OlderBoxText;
int OlderBoxFlags = 0;
}  // namespace

extern "C" {
#ifdef WITH_SERVICE_VERSION
__attribute__((visibility("default"))) int32_t zpxServiceVersion(void) { return 0x02000006; }
#endif
__attribute__((visibility("default"))) void zpxIncompatibleDll(void) { ++OlderIncompatibleCalls; }
__attribute__((visibility("default"))) uint64_t zpxReportVersion(int32_t, int32_t) {
  ++OlderVersionReports;
  return 0;
}
__attribute__((visibility("default"))) int32_t zpxMessageBoxW(const ZPX_WCHAR* text,
                                                              const ZPX_WCHAR*, int32_t flags) {
  for (const ZPX_WCHAR* p = text; p && *p; ++p)
    OlderBoxText += *p < 0x80 ? static_cast<char>(*p) : '?';
  OlderBoxFlags = flags;
  return 1;
}
}

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  // What the library writes to standard error while loading.
  std::FILE* captured = std::tmpfile();
  if (!captured) return 4;
  const int savedError = dup(2);
  dup2(fileno(captured), 2);
  void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
  std::fflush(stderr);
  dup2(savedError, 2);
  close(savedError);
  std::string written;
  std::rewind(captured);
  for (int c; (c = std::fgetc(captured)) != EOF;) written += static_cast<char>(c);
  std::fclose(captured);
  if (!library) {
    std::fprintf(stderr, "not loaded: %s\n", dlerror());
    return 3;
  }
  bool refused = OlderVersionReports == 0;
#ifdef WITH_SERVICE_VERSION
  refused = refused && OlderIncompatibleCalls == 1 && OlderBoxFlags == 16 &&
            OlderBoxText.find("This library needs ZPX 2.0.7") != std::string::npos;
#else
  refused = refused && OlderIncompatibleCalls == 0 && OlderBoxText.empty() &&
            written.find("\nUnable to access ZPX service functions") != std::string::npos;
#endif
  std::printf("incompatible %d, reports %d, box \"%s\", written \"%s\"\n",
              OlderIncompatibleCalls, OlderVersionReports, OlderBoxText.c_str(), written.c_str());
  dlclose(library);
  return refused ? 0 : 1;
}
