/*
 * Arms a one-shot typing mode from a small form and then hands the stored text out step by step.
 * One function-local static state carries the armed flag, the delay and the text between the
 * functions. SimulateFunctionTypingCall fills it, StartFunctionTyping uses up the flag and returns
 * the interval, and TakeTypingStep shortens the text until nothing is left.
 */
#include "windows/function_typing.h"
#include "library_exports.h"

#include "service_table.h"

namespace wv3 {

namespace {

constexpr int32_t kDelayField = 3;
constexpr int32_t kTextField = 4;

// The length of the UTF-8 character that begins with `lead` (1 for a byte
// that begins none).
size_t Utf8CharLength(unsigned char lead) {
  // Continuation bytes (0x80 to 0xBF) and bytes from 0xF8 up count as length 1, so a damaged text
  // still advances by one byte a step.
  if (lead >= 0xF0 && lead < 0xF8) return 4;
  if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
  if (lead >= 0xC0) return 2;
  return 1;
}

bool IsLineBreak(char c) { return c == '\r' || c == '\n'; }

}  // namespace

TFunctionTypingState& FunctionTyping() {
  static TFunctionTypingState state;
  return state;
}

int32_t StartFunctionTyping(bool enabled, bool readOnly) {
  TFunctionTypingState& state = FunctionTyping();
  if (!state.TypingArmed || !enabled || readOnly) return -1;
  state.TypingArmed = false;
  return state.TypingDelay;
}

std::string TakeTypingStep() {
  std::string& text = FunctionTyping().TypingText;
  if (text.empty()) return std::string();
  size_t n = Utf8CharLength(static_cast<unsigned char>(text[0]));
  // A text that ends inside a character yields the bytes it has.
  if (n > text.size()) n = text.size();
  if (n == 1 && IsLineBreak(text[0]) && text.size() > 1 && IsLineBreak(text[1])) n = 2;
  std::string step = text.substr(0, n);
  text.erase(0, n);
  return step;
}

int32_t SimulateFunctionTypingCall(int32_t mode) {
  if (mode != ZPX_TOOLM_EXECUTE) return 1;
  TFunctionTypingState& state = FunctionTyping();
  // Disarming leaves the delay and text in place, so the next form opens with them.
  if (state.TypingArmed) {
    state.TypingArmed = false;
    Svc.zpxMessageBoxA("Off", "", 64);
    return 1;
  }
  void* form = Svc.zpxFORMCreateW(0, 600, -1, u"Симуляция нажатий");
  if (!form) return 1;
  Svc.zpxFORMAddEditW(form, -1, kDelayField, 0, u"Задержка нажатий (мс):", 80);
  Svc.zpxSetObjectInt(form, kDelayField, 0, state.TypingDelay);
  Svc.zpxFORMAddEditW(form, -1, kTextField, 10, u"Текст функции:", 80);
  Svc.zpxSetObjectStrA(form, kTextField, 0, state.TypingText.c_str());
  Svc.zpxSetObjectInt(form, kTextField, 6, 144);
  Svc.zpxSetObjectInt(form, kTextField, 8, 1);
  // With any other result the state stays as it was and the mode stays off.
  if (Svc.zpxFORMShowModalEx(form, nullptr) == 1) {
    state.TypingDelay = Svc.zpxGetObjectInt(form, kDelayField, 0);
    const char* text = Svc.zpxGetObjectStrA(form, kTextField, 0);
    state.TypingText = text ? text : "";
    state.TypingArmed = true;
    Svc.zpxMessageBoxW(u"Включено", u"", 64);
  }
  Svc.zpxDeleteObject(form);
  return 1;
}

}  // namespace wv3

WV3_EXPORT int32_t SimulateFunctionTyping(int32_t mode,
                                                                                 void*, void*) {
  return wv3::SimulateFunctionTypingCall(mode);
}
