#pragma once
// TConnChangeAsk: one pending question of a connection watcher to a block's
// model about a connection change (a singly linked list, newest first).

#include <cstdint>
#include <string>

struct TConnChangeAsk {
  int32_t Key = 0;        // the id of the watcher that asked
  uint8_t Asked = 0;      // 1 once the model has been asked
  void* Object = nullptr; // handed to the model
  std::string VarName;    // UTF-8
  int32_t Owner = 0;
  int32_t VarNum = 0;
  TConnChangeAsk* Next = nullptr;
};
