#pragma once
// What the library exports by its plain name: the model functions of its
// blocks and the tool functions the program calls.

#define WV3_EXPORT extern "C" __attribute__((visibility("default")))
