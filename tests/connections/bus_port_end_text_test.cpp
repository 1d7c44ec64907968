// The text attributes of a bus end at a block: an end that names a
// subsystem's bus port keeps that name in the text whether or not it is
// bound, so a scheme saved before its links were compiled reopens whole.

#include <gtest/gtest.h>

#include <string>

#include "connections/bus_port_block.h"
#include "connections/conn_end_points.h"
#include "scheme/macro_block.h"

namespace {

TEST(BusPortEndText, PortNameIsWrittenForSubsystemEndsBoundOrNot) {
  struct {
    const char* block;
    const char* port;
    bool bind;
    bool portWritten;
  } const cases[] = {
      {"S", "BP", false, true},  // unbound end at a subsystem's port
      {"S", "BP", true, true},   // the same end bound
      {"BP", "", false, false},  // end at the bus port block itself
      {"BP", "", true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.block) + (c.bind ? " bound" : " unbound"));
    TMacroBlock root(nullptr, "", false);
    auto* s = new TMacroBlock(&root, "S", false);
    new TBusPortBlock(s, "BP");
    new TBusPortBlock(&root, "BP");
    TConnBusBlockPoint end(0, 0, c.block, c.port);
    if (c.bind) end.Attach(&root, 1, nullptr, 0, nullptr);
    const std::string text = end.AttributesText();
    EXPECT_EQ(text.rfind("port \"BP\" ", 0) == 0, c.portWritten) << text;
  }
}

}  // namespace
