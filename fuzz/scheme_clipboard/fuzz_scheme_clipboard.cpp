// The scheme window's paste of clipboard content another process may have
// written: scheme items pasted into a subsystem with blocks of its own, and
// library block lists. A paste that cannot be read must leave the
// subsystem exactly as it was; one that can leaves only new objects
// selected, every connection whole.
//
// Input: a mode byte, then the format's bytes. Mode bit 1: a library block
// list. Mode bit 2: the items' source is the target itself (the bytes are
// the selection form alone), so that loose ends re-bind there.

#include <QByteArray>
#include <QStringList>

#include <set>
#include <string>

#include "connections/plain_connection.h"
#include "editor/scheme_edit_commands.h"
#include "foundation/binary_values.h"
#include "foundation/block_creation.h"
#include "foundation/local_mem_io.h"
#include "scheme_files/clipboard_content.h"
#include "scheme/input_block.h"
#include "scheme/macro_block.h"
#include "scheme/output_block.h"
#include "service_api/program_value_host.h"
#include "tests/common/test_block_creation.h"
#include "variables/struct_holder.h"
#include "fuzz_support.h"

namespace {

class TPasteFuzzCreation : public TLinkingBlockCreation {
 public:
  TBlock* NewBlockOfKind(int32_t kind, const std::string& name, bool loading) override {
    if (TBlock* block = SchemeBlockOfKind(kind, name, loading)) return block;
    return new TBlock(nullptr, name);
  }
};

void CheckPastedConnections(TMacroBlock& target) {
  for (TConnection* c = target.FirstConn; c; c = c->Next) {
    auto* plain = static_cast<TPlainConnection*>(c);
    for (int32_t i = 0; i < plain->SegmentCount(); ++i) {
      FUZZ_CHECK(plain->Segment(i)->First >= 0 && plain->Segment(i)->First < plain->PointCount());
      FUZZ_CHECK(plain->Segment(i)->Second >= 0 &&
                 plain->Segment(i)->Second < plain->PointCount());
    }
    for (int32_t i = 0; i < plain->PointCount(); ++i) FUZZ_CHECK(plain->Point(i) != nullptr);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSetUp();
  static TPasteFuzzCreation creation;
  InstallBlockCreationServices(&creation);
  InstallConnectionKinds();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TFuzzInput in(data, size);
  const uint8_t mode = in.Byte();
  const std::string rest = in.Rest();
  QByteArray bytes(rest.data(), qsizetype(rest.size()));
  if (mode & 1) {
    QStringList paths;
    bool whole = false;
    const bool ok = TSchemeEditCommands::LibraryBlocksToInsert(bytes, &paths, &whole);
    FUZZ_CHECK(!(ok && whole));
    FUZZ_CHECK(ok || paths.isEmpty());
    return 0;
  }
  SchemeStructTypes.Clear();
  {
    TMacroBlock target(nullptr, "", false);
    TBlock* a = new TBlock(&target, "A");
    new TBlock(&target, "B");
    a->SetSelected(1);
    if (mode & 2) {
      TLocalMemIO head;
      head.CreateAdaptive(0, 0, 0);
      FUZZ_CHECK(IOWriteUtf8(&head, SubsystemClipboardId(&target)));
      bytes.prepend(QByteArray(head.Buffer(), head.GetPosition()));
    }
    const std::set<TBlock*> before = {target.FirstChild, target.LastChild};
    int32_t placements = 0;
    std::string source;
    bool single = false;
    const TPasteOutcome outcome = TSchemeEditCommands(&target).PasteItems(
        bytes, &source, &single, [&](const std::string&) { ++placements; });
    FUZZ_CHECK(ServicePasteFlag() == 0);
    if (outcome == TPasteOutcome::Pasted) {
      FUZZ_CHECK(placements == 1);
      int32_t pasted = 0;
      for (TBlock* b = target.FirstChild; b; b = b->Next) {
        FUZZ_CHECK((b->Selected == 1) == !before.count(b));
        pasted += b->Selected == 1;
      }
      FUZZ_CHECK(!single || pasted <= 1);
    } else {
      FUZZ_CHECK(placements == 0);
      FUZZ_CHECK(target.BlockCount() == 2 && target.ConnectionCount() == 0);
      FUZZ_CHECK(target.FirstChild->NameUtf8() == "A" && target.LastChild->NameUtf8() == "B");
    }
    CheckPastedConnections(target);
  }
  SchemeStructTypes.Clear();
  return 0;
}
