/*
 * Translates the numbered commands and properties of a helper object into calls on an interval
 * set; unknown ids give 0 or are ignored.
 */
#include "helper_objects/interval_helper.h"

int32_t TIntervalHelper::Command(int32_t command, intptr_t, intptr_t) {
  if (command != 0) return 0;
  set_.Clear();
  return 1;
}

int32_t TIntervalHelper::GetInt(int32_t id, int32_t) {
  switch (id) {
    case 1:
      return fromZero_ ? 1 : 0;
    case 2:
      // Reading does not reserve the number: until the model adds it through SetInt with id 2, the
      // same one is answered again.
      return static_cast<int32_t>(set_.FirstFree(fromZero_));
    default:
      return 0;
  }
}

void TIntervalHelper::SetInt(int32_t id, int32_t, int32_t value) {
  if (id == 1)
    fromZero_ = value != 0;
  else if (id == 2)
    set_.IncludeValid(value);
}
