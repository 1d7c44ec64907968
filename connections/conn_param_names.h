#pragma once
// The program-wide registry of connection parameter names: a name gets an
// id once (the next free one, from 1) and keeps it, so models can address
// a parameter by a number they obtained once. Kept apart from the registry
// of block functions. Safe to use from any thread.

#include <cstdint>
#include <string>

// The id of `name`, registering it with the next id when new; -1 for an
// empty name.
int32_t RegisterConnParamName(const std::string& name);
// The registered name of `id`; empty when the id has none.
std::string ConnParamNameById(int32_t id);
