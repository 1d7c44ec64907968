#pragma once
// The settings of one state graph: whether arc ends follow the positions'
// outlines, the names of the result variables, the integration and the
// drawing settings; their sections in a block's saved text and their
// settings window.

#include "draw_settings.h"
#include "num_int_state.h"
#include "str.h"

namespace stovik {

class TGlobalData {
 public:
  TGlobalData();
  TGlobalData(const TGlobalData&) = delete;
  TGlobalData& operator=(const TGlobalData&) = delete;

  // Takes every setting of `other` and converts the texts to numbers.
  void CopySettingsFrom(const TGlobalData& other);
  // The four sections "Global_Arcs", "Global_Vars", "Global_Calc" and
  // "Global_Draw", in this order.
  void SaveSettings(void* holder) const;
  // Reads the sections there are; missing keys keep their values.
  void LoadSettings(void* holder);
  // The settings window over these settings: true when confirmed.
  bool EditSettings();

  bool AdjustArcs = true;
  TStr IntensityName, PName, TPName, CalcName;  // empty: none
  TNumIntState Calc;
  TDrawSettings Draw;
};

// False (with `message` shown when given) when two non-empty names of
// the list are equal.
bool CheckDistinctNames(const char* message, const char* const* names, int count);

}  // namespace stovik
