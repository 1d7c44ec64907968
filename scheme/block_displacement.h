#pragma once
// TBlockDisplacement: the variables that move a block without a picture
// (a picture keeps its own x and y bindings), with the values they had when
// the block was last drawn or hit-tested.

#include <cstdint>
#include <string>

#include "variables/var_connector.h"

class TBlockDisplacement {
 public:
  std::string XName;  // variable paths; empty for unbound
  std::string YName;
  TVarConnector X;
  TVarConnector Y;
  int32_t LastX = 0;
  int32_t LastY = 0;
};
