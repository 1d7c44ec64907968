#pragma once
// A block's calls to its model about one of its connections: whether the
// model sets the connection up (400), the setup itself (401) and the
// connection's hint (402). The model may name the setup menu entry and set
// the hint text during the call (conn_model_texts.h).

#include <cstdint>
#include <string>

#include "model_api/zpx_call_modes.h"

class TBlock;
class TConnection;
struct ZPX_CONNSETUPDATA;

// Nothing without a connection. 400 empties the setup menu title first;
// 401 marks the connection busy (its flag 0x4) during the call and checks
// its errors again after a non-zero answer. True when the model answered
// non-zero.
bool BlockCallConnSetup(TBlock* block, TConnection* connection, int32_t mode,
                        ZPX_CONNSETUPDATA& record);
// Empties the hint text first and marks the connection busy during the
// call; true when the model answered non-zero and set a hint text, which
// `text` then receives.
bool BlockCallConnHint(TBlock* block, TConnection* connection, ZPX_CONNSETUPDATA& record,
                       std::string& text);
