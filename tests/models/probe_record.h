#pragma once
// The record through which a test steers the probe model: the test points
// the block's Tag at it before attaching; the model logs every call and
// answers the introduction calls as the record says.

#include <cstdint>

struct TProbeRecord {
  int32_t InitAnswer = 0;
  int32_t CheckAnswer = 0;
  int32_t Count = 0;
  int32_t Modes[64] = {};
  char CheckText[64] = {};
};
