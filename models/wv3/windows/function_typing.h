#pragma once
// Simulated typing of a function text: a tool module of the library asks
// for a pace and a text and arms the mode; the next editable function body
// field a setup window enters receives the text piece by piece from the
// window's timer, as if somebody typed it. Nothing reaches the keyboard or
// other windows.

#include <cstdint>
#include <string>

#include "service_api/zpx_model_api.h"

namespace wv3 {

// Library-wide, shared by every setup window.
struct TFunctionTypingState {
  bool TypingArmed = false;
  int32_t TypingDelay = 300;  // milliseconds between two steps
  std::string TypingText;     // what is still to be typed
};
TFunctionTypingState& FunctionTyping();

// A body field is entered: when armed and the field is enabled and
// editable, the mode is used up and the timer interval to type with is
// the answer; -1 otherwise (the mode stays armed).
int32_t StartFunctionTyping(bool enabled, bool readOnly);
// One timer step: the next whole character taken off the text's front, a
// line break together with a line break right after it; empty when the
// text is used up (the timer stops).
std::string TakeTypingStep();

// The tool module in every mode: mode 3 switches an armed mode off, or
// asks for the pace and the text and arms it. Always 1 (stays loaded).
int32_t SimulateFunctionTypingCall(int32_t mode);

}  // namespace wv3
