#pragma once
// The shared block of 283 bytes through which a controlling program links
// to the program: its layout (all integers little-endian) and the reads
// and writes of its slots. The controlling program creates it; the program
// maps it (see platform/controller_channel.h for the Linux form of the
// window and handle slots).

#include <cstdint>

inline constexpr uint32_t kRemoteBlockSize = 283;
inline constexpr uint32_t kRemoteSizeSlot = 0;             // int32, more than 282
inline constexpr uint32_t kRemoteMainWindowSlot = 4;       // token of the program, 0 when gone
inline constexpr uint32_t kRemoteControllerWindowSlot = 8; // token of the controller, 0: none
inline constexpr uint32_t kRemoteProcessSlot = 12;         // the controller's process id
inline constexpr uint32_t kRemoteArgumentSlot = 16;        // descriptor of the argument stream
inline constexpr uint32_t kRemoteReplySlot = 20;           // descriptor of the reply stream
inline constexpr uint32_t kRemoteEventSlot = 24;           // descriptor of the event stream
inline constexpr uint32_t kRemoteEventEnabledSlot = 28;    // 255 bytes, one per event code
inline constexpr int32_t kRemoteEventCodes = 255;
// A window port drew into its window image (LParam: the port's index; no
// data). Like every event it goes out only while its byte switches it on.
inline constexpr int32_t kRemoteEventViewportPainted = 19;

// A 32-bit slot of `block` (kRemoteBlockSize bytes); 0 for a null block.
uint32_t RemoteBlockWord(const uint8_t* block, uint32_t offset);
void SetRemoteBlockWord(uint8_t* block, uint32_t offset, uint32_t value);
// Event `code` is switched on in the block (0 to 254 and its byte non-zero).
bool RemoteBlockEventEnabled(const uint8_t* block, int32_t code);
