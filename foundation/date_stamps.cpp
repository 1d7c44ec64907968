/*
 * Packs and unpacks the 32-bit date stamp and turns stamps and version numbers into text.
 * PackDateStamp and UnpackDateStamp hold the bit layout; the text functions go through
 * UnpackDateStamp and append their fields with one padding helper.
 */
#include "foundation/date_stamps.h"

#include <charconv>
#include <ctime>

#include "foundation/text_keywords.h"

namespace {

// Appends a non-negative field value, zero-padded to `width` digits.
void AppendStampField(std::string& out, uint32_t value, int width) {
  // A 32-bit value has at most 10 decimal digits, so the buffer always suffices and the conversion
  // cannot fail.
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  for (int pad = width - int(end - digits); pad > 0; --pad) out += '0';
  out.append(digits, end);
}

}  // namespace

uint32_t PackDateStamp(int32_t year, int32_t month, int32_t day, int32_t quarter,
                       int32_t minute, int32_t hour) {
  // 23.12.2024 00:00:00 gives 24 << 22 | 12 << 18 | 23 << 13 = 0x0632E000. The year sits in the
  // top bits, so stamps with in-range parts compare as numbers in time order.
  return ((uint32_t(year - 2000) & 0x3FFu) << 22) | ((uint32_t(month) & 0xFu) << 18) |
         ((uint32_t(day) & 0x1Fu) << 13) | ((uint32_t(hour) & 0x1Fu) << 8) |
         ((uint32_t(minute) & 0x3Fu) << 2) | (uint32_t(quarter) & 0x3u);
}

// The order of the parts differs from PackDateStamp, where day comes before quarter. All are
// int32_t, so the compiler does not notice a mix-up.
void UnpackDateStamp(uint32_t stamp, int32_t& year, int32_t& month, int32_t& quarter,
                     int32_t& minute, int32_t& hour, int32_t& day) {
  year = int32_t(stamp >> 22) + 2000;
  month = int32_t((stamp >> 18) & 0xFu);
  day = int32_t((stamp >> 13) & 0x1Fu);
  hour = int32_t((stamp >> 8) & 0x1Fu);
  minute = int32_t((stamp >> 2) & 0x3Fu);
  quarter = int32_t(stamp & 0x3u);
}

uint32_t NowDateStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_year counts from 1900 and tm_mon from 0. Second 44 gives quarter 2, which later reads back
  // as 30.
  return PackDateStamp(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                       local.tm_sec / 15, local.tm_min, local.tm_hour);
}

std::string DateStampToText(uint32_t stamp) {
  std::string text;
  if (stamp == 0) return text;
  int32_t year, month, quarter, minute, hour, day;
  UnpackDateStamp(stamp, year, month, quarter, minute, hour, day);
  AppendStampField(text, uint32_t(day), 2);
  text += '.';
  AppendStampField(text, uint32_t(month), 2);
  text += '.';
  AppendStampField(text, uint32_t(year), 4);
  // A time within the first 15 seconds after midnight packs to zero in all three fields, so only
  // the date is shown.
  if (hour != 0 || minute != 0 || quarter != 0) {
    text += ' ';
    AppendStampField(text, uint32_t(hour), 2);
    text += ':';
    AppendStampField(text, uint32_t(minute), 2);
    text += ':';
    AppendStampField(text, uint32_t(quarter * 15), 2);
  }
  return text;
}

std::string DateStampToDottedText(uint32_t stamp) {
  if (stamp == 0) return "0";
  int32_t year, month, quarter, minute, hour, day;
  UnpackDateStamp(stamp, year, month, quarter, minute, hour, day);
  std::string text;
  const int32_t parts[] = {year, month, day, hour, minute, quarter};
  for (int32_t part : parts) {
    if (!text.empty()) text += '.';
    AppendStampField(text, uint32_t(part), 1);
  }
  return text;
}

std::string VersionToText(uint32_t version) {
  if (version == 0) return "0";
  std::string text;
  // 0x02000002 gives "2.0.2".
  AppendStampField(text, version >> 24, 1);
  text += '.';
  AppendStampField(text, (version >> 16) & 0xFFu, 1);
  text += '.';
  AppendStampField(text, version & 0xFFFFu, 1);
  return text;
}

std::string VersionAndDateText(uint32_t version, uint32_t stamp) {
  // VersionToText would give "0" for a missing version, so 0 is caught here to leave the version
  // out.
  const std::string v = version != 0 ? VersionToText(version) : std::string();
  const std::string d = DateStampToText(stamp);
  if (!v.empty() && !d.empty()) return v + " (" + d + ")";
  return v.empty() ? d : v;
}

std::string RevisionLine(uint32_t version, uint32_t stamp) {
  std::string line = Kw_rev;
  line += KwBlank;
  line += VersionToText(version);
  line += KwBlank;
  line += DateStampToDottedText(stamp);
  return line;
}
