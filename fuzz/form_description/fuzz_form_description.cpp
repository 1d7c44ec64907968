// Dialog descriptions over texts from model libraries and command files:
// the first part of the input builds a description (tabs and inputs of
// every field type with their values and items, as models set them), the
// rest is read as value lines, and the description's text form is written.
// Every section written names an input the description holds; reading the
// text form back as value lines never makes inputs.
//
// Input: lines. Lines before a line "--" each give: tab id, input id, flag
// word, then the value and the items text (comma-separated words, URL
// encoded). The lines after "--" are value lines.

#include <string>
#include <vector>

#include "foundation/comma_text.h"
#include "foundation/number_texts.h"
#include "foundation/url_encoding.h"
#include "fuzz_support.h"
#include "helper_objects/form_helper.h"
#include "helper_objects/helper_objects_set.h"
#include "service_api/zpx_model_api.h"

namespace {

std::vector<std::string> FuzzFormLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSetUp();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  void* handle = zpxFORMCreateA(1, 0, -1, "Fuzz");
  FUZZ_CHECK(handle);
  TFormHelper* form = HelperObjectAs<TFormHelper>(handle, hocForm);
  FUZZ_CHECK(form);

  std::vector<std::string> valueLines;
  bool building = true;
  for (const std::string& line : FuzzFormLines(text)) {
    if (building && line == "--") {
      building = false;
      continue;
    }
    if (!building) {
      valueLines.push_back(line);
      continue;
    }
    const std::vector<std::string> items = CommaTextToStrings(line);
    if (items.size() < 3) continue;
    const int32_t tab = TextToSigned(items[0]) % 8;
    const int32_t id = TextToSigned(items[1]);
    zpxFORMAddEditA(handle, tab, id, int32_t(TextToUnsigned(items[2])), "c", 0);
    if (items.size() > 3) zpxSetObjectStrA(handle, id, 0, UrlDecodeText(items[3]).c_str());
    if (items.size() > 4) zpxSetObjectStrA(handle, id, 1, UrlDecodeText(items[4]).c_str());
    if (items.size() > 5) zpxSetObjectInt(handle, id, TextToSigned(items[5]) % 48, id);
  }
  size_t inputs = 0;
  for (auto& t : form->Tabs) inputs += t->Inputs.size();

  form->ReadValues(valueLines);
  std::vector<std::string> description;
  form->WriteDescription(description);
  for (const std::string& line : description) {
    if (line.rfind("[Input_", 0) == 0)
      FUZZ_CHECK(form->FindInput(TextToSigned(line.substr(7))) != nullptr);
  }
  form->ReadValues(description);
  size_t after = 0;
  for (auto& t : form->Tabs) after += t->Inputs.size();
  FUZZ_CHECK(after == inputs);
  for (auto& t : form->Tabs) {
    for (auto& input : t->Inputs) {
      for (int32_t prop = 0; prop < 44; ++prop) {
        zpxGetObjectInt(handle, input->Id, prop);
        zpxGetObjectDouble(handle, input->Id, prop);
        zpxGetObjectStrW(handle, input->Id, prop);
      }
    }
  }
  zpxDeleteObject(handle);
  return 0;
}
