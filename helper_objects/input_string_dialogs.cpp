#include "helper_objects/input_string_dialogs.h"

#include "service_api/model_text_results.h"
#include "service_api/zpx_model_api.h"

namespace {

constexpr int32_t kInputStringFieldId = 1;
constexpr int32_t kInputValueProp = 0;
constexpr int32_t kInputChoicesProp = 1;
constexpr int32_t kInputChooseTextProp = 30;  // a list's item by its text
constexpr int32_t kFittedDialogSize = -1;      // sized to its one field

// Deletes the dialog description however the caller leaves.
class TInputStringForm {
 public:
  explicit TInputStringForm(const char* caption)
      : form_(zpxFORMCreateA(0, kFittedDialogSize, kFittedDialogSize, caption ? caption : "")) {}
  ~TInputStringForm() {
    if (form_) zpxDeleteObject(form_);
  }
  TInputStringForm(const TInputStringForm&) = delete;
  TInputStringForm& operator=(const TInputStringForm&) = delete;
  void* Handle() const { return form_; }

 private:
  void* form_;
};

}  // namespace

char* InputStringUtf8(const char* caption, const char* label, const char* initial,
                      int32_t width) {
  TInputStringForm form(caption);
  if (!form.Handle()) return nullptr;
  zpxFORMAddEditA(form.Handle(), 0, kInputStringFieldId, ZPX_FORMCTRL_EDIT, label, width);
  if (initial) zpxSetObjectStrA(form.Handle(), kInputStringFieldId, kInputValueProp, initial);
  if (!zpxFORMShowModalEx(form.Handle(), nullptr)) return nullptr;
  const char* value = zpxGetObjectStrA(form.Handle(), kInputStringFieldId, kInputValueProp);
  return zpxDynStrCatA(value, nullptr, 0);
}

std::string InputStringWithChoices(const std::string& caption, const std::string& label,
                                   const std::string& initial, int32_t width,
                                   const std::string& choices, bool listOnly, bool* ok) {
  if (ok) *ok = false;
  TInputStringForm form(caption.c_str());
  if (!form.Handle()) return std::string();
  void* handle = form.Handle();
  zpxFORMAddEditA(handle, 0, kInputStringFieldId,
                  listOnly ? ZPX_FORMCTRL_COMBOLIST : ZPX_FORMCTRL_COMBOEDIT, label.c_str(),
                  width);
  zpxSetObjectStrA(handle, kInputStringFieldId, kInputValueProp, "");
  // The choices are offered with an initial text too: a list-only field
  // without them could take nothing but that text.
  zpxSetObjectStrA(handle, kInputStringFieldId, kInputChoicesProp, choices.c_str());
  if (!initial.empty())
    zpxSetObjectStrA(handle, kInputStringFieldId,
                     listOnly ? kInputChooseTextProp : kInputValueProp, initial.c_str());
  if (!zpxFORMShowModalEx(handle, nullptr)) return std::string();
  if (ok) *ok = true;
  const char* value = zpxGetObjectStrA(handle, kInputStringFieldId, kInputValueProp);
  return value ? std::string(value) : std::string();
}

extern "C" {

char* zpxInputStringA(const char* caption, const char* label, const char* initial,
                      int32_t width) {
  try {
    return InputStringUtf8(caption, label, initial, width);
  } catch (...) {
    return nullptr;
  }
}

ZPX_WCHAR* zpxInputStringW(const ZPX_WCHAR* caption, const ZPX_WCHAR* label,
                           const ZPX_WCHAR* initial, int32_t width) {
  try {
    // Null texts stay null: a null initial text leaves the field empty.
    const std::string captionText = ModelUtf8OfW(caption);
    const std::string labelText = ModelUtf8OfW(label);
    const std::string initialText = ModelUtf8OfW(initial);
    char* entered = InputStringUtf8(caption ? captionText.c_str() : nullptr,
                                    label ? labelText.c_str() : nullptr,
                                    initial ? initialText.c_str() : nullptr, width);
    if (!entered) return nullptr;
    ZPX_WCHAR* result = AllocModelWideOfUtf8(entered);
    zpxFree(entered);
    return result;
  } catch (...) {
    return nullptr;
  }
}

}  // extern "C"
