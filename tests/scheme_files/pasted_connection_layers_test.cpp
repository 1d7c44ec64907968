// The connections of a selection pasted through memory: the layer a
// pasted connection takes.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "connections/bus.h"
#include "connections/conn_line.h"
#include "connections/plain_connection.h"
#include "scheme/macro_block.h"
#include "scheme_files/subsystem_binary_reader.h"
#include "scheme_files/subsystem_binary_writer.h"
#include "tests/connections/conn_test_support.h"

// A pasted connection, as a pasted block, takes the layer its stored id
// names in the layer table that came with it: found by name or made. That
// the target lacks the stored id, or has it for another layer, does not
// matter: the id is not the target's.
TEST(PastedConnections, TakeTheLayerTheirIdNames) {
  InstallConnectionKinds();
  struct Case {
    const char* name;
    bool bus;
    int32_t targetId;  // 0: the target has its default layer only
    const char* targetName;
    size_t layersAfter;
  } cases[] = {
      {"missing, made", false, 0, "", 2},
      {"found under another id", false, 7, "Extra", 2},
      {"its id held by another layer", false, 2, "Other", 3},
      {"bus, missing, made", true, 0, "", 2},
      {"bus, found under another id", true, 7, "Extra", 2},
  };
  for (const Case& c : cases) {
    TMacroBlock source(nullptr, "", false);
    const int32_t extra = source.AddLayer("Extra", false, 0);
    ASSERT_NE(extra, source.DefaultLayerId());
    TPlainConnection* conn = nullptr;
    if (c.bus) {
      auto* bus = new TBus(&source);
      bus->Name = "Шина1";
      conn = bus;
    } else {
      conn = new TPlainConnection(&source);
    }
    AddTestPoints(*conn, "ff");
    conn->Segments.push_back(std::make_unique<TConnLine>(0, 1));
    conn->CountSegmentEnds();
    conn->LayerId = extra;
    conn->SetSelected(1);
    TTestSink copied;
    ASSERT_TRUE(SaveSelectionToMem(source, &copied.io, 0, 0, -1, 0, false, false, true, false));
    std::string bytes = copied.Bytes();

    TMacroBlock target(nullptr, "", false);
    if (c.targetId != 0) target.AddLayer(c.targetName, true, c.targetId);
    TTestSource in(bytes);
    ASSERT_TRUE(PasteFromMem(target, &in.io, 0, false, nullptr, false, nullptr)) << c.name;
    ASSERT_NE(target.LastConn, nullptr) << c.name;
    TLayer* layer = target.FindLayerById(target.LastConn->LayerId);
    ASSERT_NE(layer, nullptr) << c.name;
    EXPECT_EQ(layer->Name.GetUtf8(), "Extra") << c.name;
    EXPECT_EQ(target.Layers.size(), c.layersAfter) << c.name;
  }
}
