/*
 * Checks a 32-bit date stamp: packing and unpacking its fields, the texts made from it and from
 * version numbers, and the stamp of the current moment. Seconds are kept as a quarter of a minute,
 * 0 to 3. The first two tests pin the bit layout, and the later ones build their stamps on it.
 */
#include "foundation/date_stamps.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>

namespace {

TEST(DateStamps, PackedLayoutAndRoundTrip) {
  // 270336 is (1 << 18) + (1 << 13), month 1 and day 1, with year 2000 stored as 0. From the top
  // bit down the fields are year (10 bits), month (4), day (5), hour (5), minute (6) and quarter
  // (2).
  EXPECT_EQ(PackDateStamp(2000, 1, 1, 0, 0, 0), 270336u);
  // Every field at its largest value fills all 32 bits.
  EXPECT_EQ(PackDateStamp(3023, 12, 31, 3, 59, 23), 0xFFF3F7EFu);

  struct {
    int year, month, day, quarter, minute, hour;
  } const cases[] = {{2000, 1, 1, 0, 0, 0}, {2024, 5, 17, 2, 30, 14}, {3023, 12, 31, 3, 59, 23}};
  for (const auto& c : cases) {
    int32_t year, month, quarter, minute, hour, day;
    // The parts come out in another order than they go in: quarter, minute and hour precede the
    // day. The 2024 case has six different values, so swapped fields would show.
    UnpackDateStamp(PackDateStamp(c.year, c.month, c.day, c.quarter, c.minute, c.hour), year,
                    month, quarter, minute, hour, day);
    EXPECT_EQ(year, c.year);
    EXPECT_EQ(month, c.month);
    EXPECT_EQ(day, c.day);
    EXPECT_EQ(quarter, c.quarter);
    EXPECT_EQ(minute, c.minute);
    EXPECT_EQ(hour, c.hour);
  }
}

TEST(DateStamps, OutOfRangePartsWrapWithinTheirField) {
  // Minute 64 wraps to 0 and must not carry into the hour; quarter 5 wraps
  // to 1 and must not touch the minute; month 17 wraps to 1.
  EXPECT_EQ(PackDateStamp(2024, 5, 17, 0, 64, 14), PackDateStamp(2024, 5, 17, 0, 0, 14));
  EXPECT_EQ(PackDateStamp(2024, 5, 17, 5, 30, 14), PackDateStamp(2024, 5, 17, 1, 30, 14));
  EXPECT_EQ(PackDateStamp(2024, 17, 17, 0, 0, 0), PackDateStamp(2024, 1, 17, 0, 0, 0));
  // A year before 2000 wraps in the 10-bit field and leaves the month alone.
  int32_t year, month, quarter, minute, hour, day;
  UnpackDateStamp(PackDateStamp(1999, 6, 1, 0, 0, 0), year, month, quarter, minute, hour, day);
  // 1999 - 2000 is -1, whose low ten bits are 1023, and 2000 + 1023 gives 3023.
  EXPECT_EQ(year, 3023);
  EXPECT_EQ(month, 6);
}

TEST(DateStamps, Texts) {
  const uint32_t may = PackDateStamp(2024, 5, 17, 30 / 15, 30, 14);
  // With hour, minute and quarter all 0 the text leaves out the time, so exact midnight reads as a
  // plain date.
  const uint32_t december = PackDateStamp(2024, 12, 23, 0, 0, 0);
  const uint32_t quarterPast = PackDateStamp(2024, 12, 23, 1, 0, 0);
  struct {
    uint32_t stamp;
    const char* text;
    const char* dotted;
  } const cases[] = {
      {may, "17.05.2024 14:30:30", "2024.5.17.14.30.2"},
      {december, "23.12.2024", "2024.12.23.0.0.0"},
      {quarterPast, "23.12.2024 00:00:15", "2024.12.23.0.0.1"},
      {PackDateStamp(2001, 2, 3, 0, 4, 0), "03.02.2001 00:04:00", "2001.2.3.0.4.0"},
      {0, "", "0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DateStampToText(c.stamp), c.text) << c.text;
    EXPECT_EQ(DateStampToDottedText(c.stamp), c.dotted) << c.dotted;
  }
}

TEST(DateStamps, VersionTexts) {
  // The parts of a version take 8, 8 and 16 bits, so this one is 2.0.2.
  const uint32_t v202 = (2u << 24) | 2u;
  const uint32_t december = PackDateStamp(2024, 12, 23, 0, 0, 0);
  EXPECT_EQ(VersionToText(0xFF000001u), "255.0.1");
  EXPECT_EQ(VersionToText((1u << 24) | (2u << 16) | 65535u), "1.2.65535");
  EXPECT_EQ(VersionToText(0), "0");
  EXPECT_EQ(VersionAndDateText(v202, december), "2.0.2 (23.12.2024)");
  EXPECT_EQ(VersionAndDateText(v202, 0), "2.0.2");
  EXPECT_EQ(VersionAndDateText(0, december), "23.12.2024");
  EXPECT_EQ(VersionAndDateText(0, 0), "");
  EXPECT_EQ(RevisionLine(0, 0), "rev 0 0");
  EXPECT_EQ(RevisionLine((2u << 24) | 20u, PackDateStamp(2024, 5, 17, 2, 30, 14)),
            "rev 2.0.20 2024.5.17.14.30.2");
}

TEST(DateStamps, NowIsTheLocalTime) {
  const std::time_t before = std::time(nullptr);
  const uint32_t stamp = NowDateStamp();
  const std::time_t after = std::time(nullptr);
  // Pack both clock readings the same way; the stamp lies between them.
  auto pack = [](std::time_t t) {
    std::tm local{};
    localtime_r(&t, &local);
    return PackDateStamp(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                         local.tm_sec / 15, local.tm_min, local.tm_hour);
  };
  // The year fills the highest bits and the quarter the lowest, so unsigned comparison follows the
  // order of time.
  EXPECT_GE(stamp, pack(before));
  EXPECT_LE(stamp, pack(after));
}

}  // namespace
