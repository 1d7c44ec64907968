/*
 * Checks that FillConnDescription reports a bus's name, in 8-bit and in UTF-16 form, and its
 * number of channels in a ZPX_CONNDESCRIPTION record.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "connections/bus.h"
#include "connections/conn_description_record.h"
#include "model_api/zpx_conn_records.h"
#include "scheme/macro_block.h"
#include "variables/builtin_var_kinds.h"
#include "variables/var.h"
#include "variables/var_factory.h"

TEST(BusDescription, NameInBothFormsAndTheChannelCount) {
  RegisterBuiltInVarKinds();
  TMacroBlock root(nullptr, "", false);
  auto* bus = new TBus(&root);
  bus->Name = "Шина_A";
  for (const char* name : {"x", "y"}) {
    TVar* v = NewVarOfType('D', "", nullptr, true);
    v->Name.SetUtf8(name);
    bus->AddChannel(v);
  }
  ZPX_CONNDESCRIPTION record;
  // Zeroing first means a field the call does not fill reads as null or 0 in the checks; servSize
  // is set afterwards, or it would be wiped.
  std::memset(&record, 0, sizeof(record));
  record.servSize = static_cast<int32_t>(sizeof(record));
  EXPECT_EQ(FillConnDescription(*bus, &record), 1);
  EXPECT_EQ(record.ConnType, 32);
  EXPECT_STREQ(record.BusNameA, "Шина_A");
  ASSERT_NE(record.BusNameW, nullptr);
  EXPECT_EQ(std::u16string(record.BusNameW), u"Шина_A");
  EXPECT_EQ(record.NumChannels, 2);
}
