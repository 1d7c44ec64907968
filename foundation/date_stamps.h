#pragma once
// The two compact 32-bit marks of programs and model libraries: a version
// number (major in bits 24-31, minor in 16-23, build in 0-15) and a packed
// local date stamp with a resolution of a quarter minute:
//
//   bits 22-31 year - 2000, 18-21 month, 13-17 day, 8-12 hour,
//   2-7 minute, 0-1 second / 15 (the "quarter").
//
// 0 means "no version" and "no date". Every scheme and picture text file
// carries the revision line "rev <version> <dotted date>".

#include <cstdint>
#include <string>

// Each part is cut to its field's width (it wraps within the field and never
// spills into the neighbour).
uint32_t PackDateStamp(int32_t year, int32_t month, int32_t day, int32_t quarter,
                       int32_t minute, int32_t hour);
void UnpackDateStamp(uint32_t stamp, int32_t& year, int32_t& month, int32_t& quarter,
                     int32_t& minute, int32_t& hour, int32_t& day);
// The current local time.
uint32_t NowDateStamp();

// "dd.mm.yyyy", followed by " hh:mm:ss" unless the time is 00:00:00; "" for 0.
std::string DateStampToText(uint32_t stamp);
// "year.month.day.hour.minute.quarter" without leading zeros; "0" for 0.
std::string DateStampToDottedText(uint32_t stamp);
// "major.minor.build"; "0" for 0.
std::string VersionToText(uint32_t version);
// "2.0.2 (23.12.2024)", or whichever of the two is present, or "".
std::string VersionAndDateText(uint32_t version, uint32_t stamp);
// "rev " + version text + " " + dotted date text.
std::string RevisionLine(uint32_t version, uint32_t stamp);
