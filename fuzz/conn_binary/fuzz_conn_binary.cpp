// The binary form of a connection or bus body as binary schemes, block
// files, the clipboard and undo records hold it, and the binary form of a
// line-style set. Whatever was read must name only points of its own
// connection, and what it writes must read back to the same bytes.
//
// Input: a mode byte, then the bytes.


#include <memory>
#include <string>
#include <vector>

#include "connections/line_styles.h"
#include "connections/plain_connection.h"
#include "foundation/local_mem_io.h"
#include "scheme/macro_block.h"
#include "fuzz_support.h"
#include "scheme_files/connection_binary_format.h"
#include "scheme_files/line_styles_form.h"

namespace {

std::string ConnFuzzBytes(TPlainConnection& c) {
  TFuzzOutput out;
  FUZZ_CHECK(SaveBin(c, &out, false, false));
  return out.Bytes();
}

bool ConnFuzzLoad(TPlainConnection& c, std::string& bytes, bool unique,
                  std::vector<TConnPastedEnd>* pasted) {
  TLocalMemIO in;
  in.Attach(bytes.data(), static_cast<int32_t>(bytes.size()));
  const bool ok = LoadBin(c, &in, unique, pasted, nullptr);
  for (int32_t i = 0; i < c.SegmentCount(); ++i) {
    const TConnLine* s = c.Segment(i);
    FUZZ_CHECK(s->First >= 0 && s->First < c.PointCount());
    FUZZ_CHECK(s->Second >= 0 && s->Second < c.PointCount());
  }
  return ok;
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
  if (mode & 8) {
    TLineStyleHolder styles;
    TLocalMemIO source;
    source.Attach(bytes.data(), static_cast<int32_t>(bytes.size()));
    if (!ReadLineStylesBin(styles, &source)) {
      FUZZ_CHECK(styles.Count() == 0);
      return 0;
    }
    TFuzzOutput out;
    FUZZ_CHECK(styles.SaveBin(&out));
    std::string first = out.Bytes();
    TLineStyleHolder back;
    TLocalMemIO again;
    again.Attach(first.data(), static_cast<int32_t>(first.size()));
    FUZZ_CHECK(ReadLineStylesBin(back, &again));
    TFuzzOutput out2;
    FUZZ_CHECK(back.SaveBin(&out2));
    FUZZ_CHECK(out2.Bytes() == first);
    return 0;
  }
  TMacroBlock root(nullptr, "root", false);
  const int32_t kind = (mode & 1) ? 2 : 1;
  auto* c = static_cast<TPlainConnection*>(CreateConnectionOfKind(&root, kind));
  std::vector<TConnPastedEnd> pasted;
  if (!ConnFuzzLoad(*c, bytes, (mode & 2) != 0, (mode & 4) ? &pasted : nullptr)) return 0;
  std::string first = ConnFuzzBytes(*c);
  auto* back = static_cast<TPlainConnection*>(CreateConnectionOfKind(&root, kind));
  FUZZ_CHECK(ConnFuzzLoad(*back, first, false, nullptr));
  FuzzCheckRewrite(first, ConnFuzzBytes(*back), "a connection body");
  return 0;
}
