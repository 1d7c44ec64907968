#pragma once
// The main window's private messages (custom Qt events, platform/
// window_messages.h) by their N, and the copy-data codes other running
// copies send it. Messages 4, 7, 8, 11, 12, 13 and 20 keep the names their
// posters give them.

#include <cstdint>
#include <functional>

constexpr int32_t kUserMsgRemoteCommand = 2;        // a controlling program's command
constexpr int32_t kUserMsgPostStart = 5;            // run the post-start actions
constexpr int32_t kUserMsgCloseModalForController = 9;
constexpr int32_t kUserMsgShowTickCount = 10;       // diagnostic: caption = tick count
constexpr int32_t kUserMsgCloseModalForQueue = 14;

// The running-copies control answers the codes of its range.
using TCopyDataHandler = std::function<intptr_t(uint32_t code, const void* data, uint32_t size)>;

// A copy-data message: codes 0x1000000..0x1FFFFFF go to `handler` with the
// low 24 bits; anything else (or no handler) gives 0.
intptr_t HandleCopyData(uint32_t dwData, const void* data, uint32_t size,
                        const TCopyDataHandler& handler);
