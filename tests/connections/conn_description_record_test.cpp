/*
 * Fills a connection description under three claimed record sizes and checks which bytes
 * FillConnDescription writes, relying on a 0xAB pattern to show the untouched ones.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

#include "conn_test_support.h"
#include "connections/conn_description_record.h"
#include "model_api/zpx_conn_records.h"
#include "scheme/macro_block.h"

TEST(ConnDescriptionRecord, FieldsBeyondTheGivenSizeStayUntouched) {
  TMacroBlock s(nullptr, "Sub", false);
  auto* c = new TPlainConnection(&s);
  AddTestPoints(*c, "ffo");
  c->AddSegment(std::make_unique<TConnLine>(0, 1), false);
  c->LayerId = 4;
  ASSERT_EQ(c->Id, 0u);

  ZPX_CONNDESCRIPTION record;
  std::memset(&record, 0xAB, sizeof(record));
  // Three of NumLines' four bytes: short.
  record.servSize = static_cast<int32_t>(offsetof(ZPX_CONNDESCRIPTION, NumLines) + 3);
  // A size that ends inside NumLines is refused before anything is stored: ConnSlot still holds
  // the pattern.
  EXPECT_EQ(FillConnDescription(*c, &record), 0);
  EXPECT_EQ(record.ConnSlot, 0xABABABABABABABABull);

  // The 32-bit NumLines is held, the rest of its slot is not.
  record.servSize = static_cast<int32_t>(offsetof(ZPX_CONNDESCRIPTION, NumLines) + 4);
  EXPECT_EQ(FillConnDescription(*c, &record), 1);
  // The slot is 64 bits wide and NumLines takes the low 32, so the 1 appears below four bytes of
  // 0xAB.
  EXPECT_EQ(record.NumLinesSlot, 0xABABABAB00000001ull);  // the upper half as it was
  EXPECT_EQ(record.ActiveSlot >> 32, 0xABABABABull);
  EXPECT_EQ(record.Conn, c);
  EXPECT_EQ(record.ConnType, 16);
  EXPECT_STREQ(record.ParentNameA, "Sub");
  EXPECT_EQ(record.Active, 1);
  EXPECT_EQ(record.LayerId, 4);
  EXPECT_EQ(record.NumPoints, 3);
  EXPECT_STREQ(record.BusNameA, "");
  EXPECT_EQ(record.NumChannels, 1);
  EXPECT_EQ(record.NumLines, 1);
  EXPECT_EQ(record.ExtIdSlot, 0xABABABABABABABABull);
  EXPECT_EQ(c->Id, 0u);  // no id was given

  record.servSize = static_cast<int32_t>(sizeof(record));
  c->Flags |= cfFixPos | cfHidden;
  EXPECT_EQ(FillConnDescription(*c, &record), 1);
  // With the full size ExtId fits into the record, and this time the connection is given an id, so
  // filling a record can change the connection itself.
  EXPECT_NE(c->Id, 0u);
  EXPECT_EQ(record.ExtId, c->Id);
  EXPECT_EQ(record.TextA, nullptr);  // no label
  EXPECT_EQ(record.TextAlignment, 0);
  EXPECT_EQ(record.TextTranslate, 1);
  EXPECT_EQ(record.Flags, 0x01u | 0x10u);  // active, hidden, not movable
}
