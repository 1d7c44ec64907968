#pragma once
// A block's help topic and example scheme: the program opens them from two
// topic indexes in its documentation folders; the topic is the block's
// model name.

#include <QString>
#include <cstdint>

#include "service_api/zpx_model_api.h"

namespace wv3 {

inline constexpr char kBlockHelpIndex[] = "$DOCLANG$\\Blocks\\Wv3.ui";
inline constexpr char kBlockExamplesIndex[] = "$SAMPLESLANG$\\Wv3\\Wv3.ui";

// The block flags that offer the help and the example in its menu.
constexpr uint32_t kBlockHasHelpFlag = 0x800;
constexpr uint32_t kBlockHasExampleFlag = 0x100000;

// Opens `topic` of `indexFile` (the help index when null); when the program
// cannot, the warning "BlockHelpNotFound". The program's answer (0: shown).
int32_t ShowBlockHelp(const QString& indexFile, const char* topic);
// Opens the example scheme `topic`; when the program cannot, the warning
// "BlockExampleNotFound".
int32_t ShowBlockExample(const char* topic);

// The help and example part of every block model's call: in the menu call
// the flags of what exists are set (none is cleared), in the help and
// example calls the topic is opened when its index exists. True when `mode`
// was one of them, with the model's answer in `*result`; `helpAllowed` is
// the block's own condition for offering help.
bool HandleHelpAndExampleMode(int32_t mode, ZPX_BLOCKDATA* data, const char* topic,
                              int32_t* result, bool helpAllowed = true);

}  // namespace wv3
