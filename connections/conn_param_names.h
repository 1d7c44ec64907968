#pragma once
// The names of connection parameters in their stored forms, through the
// program-wide registry of connection parameter names (the one models
// register in, ConnExtParamRegTable): a name gets an id once (the next
// free one, from 1) and keeps it. Safe to use from any thread.

#include <cstdint>
#include <string>

// The id of `name`, registering it with the next id when new; -1 for an
// empty name (a stored parameter without a name is addressed by no id).
int32_t RegisterConnParamName(const std::string& name);
// The registered name of `id`; empty when the id has none.
std::string ConnParamNameById(int32_t id);
