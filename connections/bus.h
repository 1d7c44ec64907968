#pragma once
// TBus: a bus carries named channels instead of one value. Here it is the
// connection net with its name; channels and linked buses come with the bus
// code.

#include <string>

#include "connections/plain_connection.h"

class TBus : public TPlainConnection {
 public:
  // Named "Шина1" (the new-bus word and 1), made unique among the buses of
  // `parent` when given.
  explicit TBus(TMacroBlock* parent);

  int32_t GetKind() const override { return 2; }
  std::string BusName() const override { return Name; }

  std::string Name;  // UTF-8
};
