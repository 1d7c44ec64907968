// The scheme file's additional part: the "additional" text section (layer
// window, registered windows, window configurations) and the binary tail
// (layer window and the registered windows' own data). What one read
// leaves in the workspace, written and read again, writes the same bytes.
//
// Input: a mode byte (bit 0: binary tail, bit 1: read a binary tail without
// applying it), then the section's lines after its keyword, or the tail.

#include <string>
#include <vector>

#include "foundation/local_mem_io.h"
#include "foundation/text_file_stack.h"
#include "fuzz_support.h"
#include "scheme_files/additional_section.h"
#include "scheme_files/workspace_state.h"
#include "tests/common/fake_workspace_host.h"

namespace {

// The scheme has every object the section names; at most 64 library
// windows are made.
void FuzzWorkspace(TFakeWorkspaceHost& host) {
  host.EveryObject = true;
  host.MaxWindows = 64;
}

std::string Written(TLocalMemIO& out) {
  return std::string(out.Buffer() ? out.Buffer() : "", static_cast<size_t>(out.GetPosition()));
}

bool ReadText(TFakeWorkspaceHost& host, std::string& text) {
  TTextFileStack reader;
  reader.OpenBuffer(text.data(), static_cast<int32_t>(text.size()), "additional.txt", false);
  return LoadAdditionalSection(host, reader);
}

std::string WriteText(TFakeWorkspaceHost& host) {
  TLocalMemIO out;
  out.CreateAdaptive(4096, 0, 0);
  FUZZ_CHECK(SaveAdditionalSection(host, &out, 0));
  return Written(out);
}

bool ReadBin(TFakeWorkspaceHost* host, std::string& bytes, bool apply) {
  TLocalMemIO in;
  in.Attach(bytes.data(), static_cast<int32_t>(bytes.size()));
  return LoadAdditionalBin(host, &in, apply);
}

std::string WriteBin(TFakeWorkspaceHost& host) {
  TLocalMemIO out;
  out.CreateAdaptive(4096, 0, 0);
  FUZZ_CHECK(SaveAdditionalBin(host, &out));
  return Written(out);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSetUp();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFuzzInput in(data, size);
  const uint8_t mode = in.Byte();
  std::string bytes = in.Rest();
  TFakeWorkspaceHost host(TFakeWorkspaceHost::kNotInstalled);
  FuzzWorkspace(host);
  if (!(mode & 1)) {
    ReadText(host, bytes);
    // The section as written: its keyword line first, which the reader's
    // caller has read.
    std::string first = WriteText(host);
    const size_t head = first.find('\n');
    FUZZ_CHECK(head != std::string::npos);
    std::string body = first.substr(head + 1);
    TFakeWorkspaceHost again(TFakeWorkspaceHost::kNotInstalled);
    FuzzWorkspace(again);
    FUZZ_CHECK(ReadText(again, body));
    FuzzCheckRewrite(first, WriteText(again), "the additional section text");
    return 0;
  }
  const bool apply = (mode & 2) == 0;
  if (!ReadBin(apply ? &host : nullptr, bytes, apply) || !apply) return 0;
  std::string first = WriteBin(host);
  TFakeWorkspaceHost again(TFakeWorkspaceHost::kNotInstalled);
  FuzzWorkspace(again);
  FUZZ_CHECK(ReadBin(&again, first, true));
  FuzzCheckRewrite(first, WriteBin(again), "the additional binary tail");
  return 0;
}
