#pragma once
// One end of a connection that is a block point: the block it names (by
// name, within the connection's subsystem), the variable path and whether it
// is an "in" end.

#include <string>

struct TConnBlockEnd {
  std::string BlockName;  // UTF-8
  std::string VarName;    // empty for a point without a variable
  bool Input = false;
  void* Point = nullptr;  // the connection's own point object
};
