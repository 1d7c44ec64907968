// The text form of a connection or bus body as scheme and block texts hold
// it: the head line, the body lines, the points and segments, labels, style
// lines with references to the scheme's line styles, and a "styles"
// section of a line-style set. Whatever was read must name only points of
// its own connection, and its written form must read back to the same text.
//
// Input: a mode byte, then the text.


#include <memory>
#include <string>

#include "connections/line_styles.h"
#include "connections/plain_connection.h"
#include "foundation/local_mem_io.h"
#include "foundation/text_file_stack.h"
#include "scheme/macro_block.h"
#include "scheme_files/connection_text_reader.h"
#include "fuzz_support.h"
#include "scheme_files/line_styles_form.h"

namespace {

const TLineStyleHolder& ConnFuzzStyles() {
  static TLineStyleHolder* styles = [] {
    auto* s = new TLineStyleHolder;
    TConnectionStyle wide;
    wide.Pen.Width = 4;
    s->AddStyle("A", &wide);
    s->Item(0)->Id = 3;
    s->LastId = 3;
    return s;
  }();
  return *styles;
}

std::string ConnFuzzText(TPlainConnection& c, bool styleRefs) {
  TFuzzOutput out;
  FUZZ_CHECK(c.SaveText(&out, 0, styleRefs, true));
  return out.Bytes();
}

void ConnFuzzCheckSegments(const TPlainConnection& c) {
  for (int32_t i = 0; i < c.SegmentCount(); ++i) {
    const TConnLine* s = c.Segment(i);
    FUZZ_CHECK(s->First >= 0 && s->First < c.PointCount());
    FUZZ_CHECK(s->Second >= 0 && s->Second < c.PointCount());
  }
}

// Reads `text` (its first line is the head) into a new connection of `kind`.
TPlainConnection* ConnFuzzRead(TMacroBlock& parent, int32_t kind, std::string& text, bool ansi) {
  auto* c = static_cast<TPlainConnection*>(CreateConnectionOfKind(&parent, kind));
  TTextFileStack reader;
  reader.OpenBuffer(text.data(), static_cast<int32_t>(text.size()), QStringLiteral("conn"), ansi);
  if (reader.NextLine(true))
    TConnectionTextReader(reader, nullptr, &ConnFuzzStyles(), nullptr, true).Read(*c);
  ConnFuzzCheckSegments(*c);
  return c;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSetUp();
  ConnFuzzStyles();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFuzzInput in(data, size);
  const uint8_t mode = in.Byte();
  std::string text = in.Rest();
  TMacroBlock root(nullptr, "root", false);
  if (mode & 8) {
    // A line-style set.
    TTextFileStack reader;
    reader.OpenBuffer(text.data(), static_cast<int32_t>(text.size()), QStringLiteral("styles"),
                      false);
    TLineStyleHolder styles;
    ReadLineStylesText(styles, reader, nullptr);
    TFuzzOutput out;
    FUZZ_CHECK(styles.SaveText(&out, 0, true));
    std::string first = out.Bytes();
    TTextFileStack again;
    again.OpenBuffer(first.data(), static_cast<int32_t>(first.size()), QStringLiteral("again"),
                     false);
    TLineStyleHolder back;
    FUZZ_CHECK(ReadLineStylesText(back, again, nullptr));
    TFuzzOutput out2;
    FUZZ_CHECK(back.SaveText(&out2, 0, true));
    FUZZ_CHECK(out2.Bytes() == first);
    return 0;
  }
  const int32_t kind = (mode & 1) ? 2 : 1;
  const bool styleRefs = (mode & 2) != 0;
  TPlainConnection* c = ConnFuzzRead(root, kind, text, (mode & 4) != 0);
  std::string first = ConnFuzzText(*c, styleRefs);
  // Read back in a subsystem of its own: a second bus of the same name in
  // one subsystem is renamed, as it should be.
  TMacroBlock again(nullptr, "root", false);
  TPlainConnection* back = ConnFuzzRead(again, kind, first, false);
  FuzzCheckRewrite(first, ConnFuzzText(*back, styleRefs), "a connection text");
  return 0;
}
