#pragma once
// TConnectionStyles: the alternative appearances models may give a
// connection, with the connection's own appearance kept in `Base` while an
// alternative is in use.

#include <memory>
#include <vector>

#include "connections/conn_style.h"

class TConnectionStyles {
 public:
  std::vector<std::unique_ptr<TConnectionStyle>> Entries;
  TConnectionStyle Base;
};
