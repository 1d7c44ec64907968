#pragma once
// The settings of the three-colour indicator (RYG) and its level rule.

#include <cstdint>
#include <string>

namespace wv3 {

struct TRYGData {
  double lev1_set = 0.0;
  double lev2_set = 100.0;
  int32_t lev1_flag = 0;
  int32_t lev2_flag = 0;
  int32_t low_color = 255;
  int32_t med_color = 65535;
  int32_t high_color = 65280;
  int32_t border_color = 0;
  int32_t border_flag = 1;
  std::string header_text;
  int32_t header_flag = 1;
  int32_t header_height = 16;
  int32_t header_color = 0;
  int32_t header_bold = 0;
  int32_t header_italic = 0;
  int32_t value_flag = 1;
  int32_t value_height = 16;
  int32_t value_color = 0;
  int32_t value_bold = 0;
  int32_t value_italic = 0;
  int32_t value_dec = 0;
};

// The level of `value` between the low-medium bound `low` and the
// medium-high bound `high`: the colour and the three flags.
struct TRYGLevel {
  int32_t Color;
  bool High, Medium, Low;
};
TRYGLevel RygLevel(const TRYGData& data, double value, double low, double high);

// The settings as block-text words ("zpxcppsetupparameters", "begin", one
// "var" line per field, "end"), through the program's text writers.
void SaveRygText(const TRYGData& data);
// Reads text written by SaveRygText; text of another kind changes nothing,
// an unknown or repeated key is skipped.
void LoadRygText(TRYGData& data, const char* text);

}  // namespace wv3
