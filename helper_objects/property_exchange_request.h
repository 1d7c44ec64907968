#pragma once
// A request to exchange a block's setup values without showing its dialog:
// a controlling session sets it just before it calls the block's setup and
// clears it afterwards; the dialog object the setup would show consumes it
// instead (mode 1: its values appended to `Lines` as "name=value"; mode 2:
// its values set from `Lines` and the dialog accepted). Main thread.

#include <QStringList>

#include <cstdint>

struct TPropertyExchangeRequest {
  enum : int32_t { kNone = 0, kRead = 1, kWrite = 2 };
  int32_t Mode = kNone;
  QStringList* Lines = nullptr;
  bool Convert = false;  // texts through the ZpxRus step
};

TPropertyExchangeRequest& PropertyExchangeRequest();
