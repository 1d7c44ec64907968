/*
 * Several block objects in one process stand in for separate programs: one creates a block under a
 * fresh random name, others open it by that name, and bytes written through one view are read back
 * through another. Creating comes first, since opening a name nobody made gives NotFound.
 */
#include "tools/common/named_block.h"

#include <QUuid>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The random tail keeps repeated or parallel runs from meeting under one name, which would turn an
// expected Ok into AlreadyExists.
QString UniqueBlockName() {
  return QStringLiteral("C:\\Test\\ZpxDelete_exe") + QUuid::createUuid().toString(QUuid::Id128);
}

TEST(NamedBlock, NewBlockIsZeroAndSharedByName) {
  const QString name = UniqueBlockName();
  TNamedSharedBlock writer;
  ASSERT_EQ(writer.Create(name, 4096), TNamedBlockStatus::Ok);
  const auto* bytes = static_cast<const uint8_t*>(writer.View());
  for (uint32_t i = 0; i < 4096; ++i) ASSERT_EQ(bytes[i], 0) << i;

  TNamedSharedBlock reader;
  ASSERT_EQ(reader.Open(name, 4096), TNamedBlockStatus::Ok);
  static_cast<uint8_t*>(reader.View())[100] = 0x5A;
  EXPECT_EQ(bytes[100], 0x5A);
  std::memcpy(writer.View(), "ok", 2);
  EXPECT_EQ(std::memcmp(reader.View(), "ok", 2), 0);
}

TEST(NamedBlock, NamesAreNeverJoinedAndSizesAreChecked) {
  const QString name = UniqueBlockName();
  TNamedSharedBlock first;
  ASSERT_EQ(first.Create(name, 100), TNamedBlockStatus::Ok);
  TNamedSharedBlock second;
  EXPECT_EQ(second.Create(name, 100), TNamedBlockStatus::AlreadyExists);
  EXPECT_NE(second.Error(), 0);
  EXPECT_FALSE(second.IsMapped());
  // The creator's block was left alone.
  static_cast<uint8_t*>(first.View())[0] = 7;
  TNamedSharedBlock reader;
  // An opener may ask for less than was created but not for more: 101 of 100 bytes is refused, 60
  // is mapped, and the same object can try again after the refusal.
  EXPECT_EQ(reader.Open(name, 101), TNamedBlockStatus::TooSmall);
  ASSERT_EQ(reader.Open(name, 60), TNamedBlockStatus::Ok);
  EXPECT_EQ(static_cast<uint8_t*>(reader.View())[0], 7);
  EXPECT_EQ(reader.Open(UniqueBlockName(), 60), TNamedBlockStatus::NotFound);
}

TEST(NamedBlock, ReleasedNameKeepsTheViews) {
  const QString name = UniqueBlockName();
  TNamedSharedBlock writer;
  ASSERT_EQ(writer.Create(name, 64), TNamedBlockStatus::Ok);
  TNamedSharedBlock reader;
  ASSERT_EQ(reader.Open(name, 64), TNamedBlockStatus::Ok);
  // Only the name goes; both mappings live on and still share their memory.
  writer.ReleaseName();
  TNamedSharedBlock late;
  EXPECT_EQ(late.Open(name, 64), TNamedBlockStatus::NotFound);
  static_cast<uint8_t*>(reader.View())[1] = 9;
  EXPECT_EQ(static_cast<uint8_t*>(writer.View())[1], 9);
  // The name is free for a new block now.
  TNamedSharedBlock again;
  EXPECT_EQ(again.Create(name, 64), TNamedBlockStatus::Ok);
}

}  // namespace
