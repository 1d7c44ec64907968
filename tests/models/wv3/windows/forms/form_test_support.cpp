/*
 * Answers the service calls made by the window code from one TFormProgram shared by the whole test
 * process. InstallFormFakes resets that state and then hooks the functions up by service name, so
 * a test fills in blocks, scripted answers and sources after the install and before it opens a
 * window. The fakes write back into the same state, where the test reads what a window did.
 * Message boxes and live allocations are recorded on the current TFakeHost instead.
 */
#include "form_test_support.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "foundation/utf_codec.h"
#include "userfuncs/transfer_records.h"

namespace wv3test {

TFormProgram& FormProgram() {
  static TFormProgram program;
  return program;
}

namespace {

int32_t FormGetTextRect(void* block, ZPX_BLOCKTEXTRECTDATA* data, ZPX_SERVFONTPARAMS* font) {
  auto found = FormProgram().TextRects.find(block);
  if (found == FormProgram().TextRects.end()) return 0;
  TFakeTextRect& rect = found->second;
  if (data) {
    // The struct copy would overwrite the size the caller declared, so it is saved here and put
    // back.
    const int32_t size = data->servSize;
    *data = rect.Data;
    data->servSize = size;
    // Points into the stored string, so the caller may use it only until the block's text is set
    // again or the state is reset.
    data->TextA = rect.Text.c_str();
  }
  if (font) {
    const int32_t size = font->servSize;
    *font = rect.Font;
    font->servSize = size;
  }
  return 1;
}

int32_t FormSetTextRect(void* block, const ZPX_BLOCKTEXTRECTDATA* data,
                        const ZPX_SERVFONTPARAMS* font, int32_t) {
  TFakeTextRect& rect = FormProgram().TextRects[block];
  if (data) {
    rect.Data = *data;
    rect.Text = data->TextA ? data->TextA : "";
    // The text was copied into Text just above; the caller's pointer may not outlive the call, so
    // it is not kept.
    rect.Data.TextA = nullptr;
  }
  if (font) rect.Font = *font;
  ++rect.Sets;
  return 1;
}

int32_t FormMessageBoxW(const ZPX_WCHAR* text, const ZPX_WCHAR* caption, int32_t flags) {
  TFakeHost::Current()->Boxes.push_back({Utf8Of(text), Utf8Of(caption), flags});
  auto& answers = FormProgram().BoxAnswers;
  if (answers.empty()) return 6;
  const int32_t answer = answers.front();
  answers.pop_front();
  return answer;
}

void* FormBlockByFullNameA(const char* name, ZPX_BLOCKDESCRIPTION*) {
  auto found = FormProgram().Blocks.find(name ? name : "");
  return found == FormProgram().Blocks.end() ? nullptr : found->second;
}

ZPX_WCHAR* FormCreateFullBlockNameStringW(void* block, int32_t*) {
  for (const auto& entry : FormProgram().Blocks) {
    if (entry.second != block) continue;
    const QString name = QString::fromStdString(entry.first);
    // Two bytes per UTF-16 unit plus a terminator: "/s/owner" has 8 units, so 18 bytes are taken,
    // 16 are copied and the last unit is set to zero.
    auto* text = static_cast<ZPX_WCHAR*>(std::malloc((name.size() + 1) * 2));
    std::memcpy(text, name.utf16(), name.size() * 2);
    text[name.size()] = 0;
    ++TFakeHost::Current()->LiveAllocations;
    return text;
  }
  return nullptr;
}

void* FormGetBlockVar(void* block, int32_t index, ZPX_VARDESCRIPTION* description) {
  auto found = FormProgram().BlockVarNames.find(block);
  if (found == FormProgram().BlockVarNames.end() || index < 0 ||
      index >= static_cast<int32_t>(found->second.size()))
    return nullptr;
  if (description) description->NameA = found->second[static_cast<size_t>(index)].c_str();
  return block;
}

int32_t FormRegisterUserNameSetA(const char*) { return 7; }
int32_t FormRegisterUserNameA(int32_t, const char* name) {
  auto& names = FormProgram().UserNames;
  const std::string text = name ? name : "";
  auto found = std::find(names.begin(), names.end(), text);
  // Ids are positions in the list, so a repeated name gets its first id back and
  // FormGetRegisteredUserNameA can look it up by index.
  if (found != names.end()) return static_cast<int32_t>(found - names.begin());
  names.push_back(text);
  return static_cast<int32_t>(names.size()) - 1;
}
const char* FormGetRegisteredUserNameA(int32_t, int32_t id) {
  auto& names = FormProgram().UserNames;
  return id >= 0 && id < static_cast<int32_t>(names.size()) ? names[static_cast<size_t>(id)].c_str()
                                                            : nullptr;
}

int32_t FormIsValidVarNameA(const char* text, int32_t maxLength) {
  if (!text || !*text) return 0;
  if (*text >= '0' && *text <= '9') return 0;
  int32_t n = 0;
  for (const char* p = text; *p; ++p, ++n) {
    const char c = *p;
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'))
      return 0;
  }
  // A maxLength below 1 means no limit; otherwise "abc" with maxLength 2 counts n = 3 and is
  // refused.
  return maxLength < 1 || n <= maxLength ? 1 : 0;
}

int32_t FormCallColorDialog(uint32_t* color) {
  ++FormProgram().ColorDialogs;
  *color = 0x00336699;
  return 1;
}

int32_t FormBroadcastFunctionCallsEx(void*, int32_t, void* data, int32_t) {
  auto* check = static_cast<wv3::Wv3_CheckParamTransferData*>(data);
  // Sources are reported only in phase 0 and only to a caller that gave a callback; other calls
  // return 1 without reporting.
  if (!check || check->Phase != 0 || !check->ReportFn) return 1;
  for (const TFormProgram::TSource& source : FormProgram().Sources)
    check->ReportFn(check->UserData, source.NameId, source.Part, source.Direct ? 1 : 0,
                    source.Block);
  return 1;
}

}  // namespace

void InstallFormFakes(TFakeHost& host, TFakeHelperProgram* helpers) {
  // The state is static and would otherwise carry blocks, answers and names from one test into the
  // next.
  FormProgram() = TFormProgram();
  InstallHelperFakes(host, helpers);
  host.Install("zpxGetBlockTextRectParams", &FormGetTextRect);
  host.Install("zpxSetBlockTextRectParamsA", &FormSetTextRect);
  host.Install("zpxMessageBoxW", &FormMessageBoxW);
  host.Install("zpxBlockByFullNameA", &FormBlockByFullNameA);
  host.Install("zpxCreateFullBlockNameStringW", &FormCreateFullBlockNameStringW);
  host.Install("zpxGetBlockVar", &FormGetBlockVar);
  host.Install("zpxRegisterUserNameSetA", &FormRegisterUserNameSetA);
  host.Install("zpxRegisterUserNameA", &FormRegisterUserNameA);
  host.Install("zpxGetRegisteredUserNameA", &FormGetRegisteredUserNameA);
  host.Install("zpxIsValidVarNameA", &FormIsValidVarNameA);
  host.Install("zpxCallColorDialog", &FormCallColorDialog);
  host.Install("zpxBroadcastFunctionCallsEx", &FormBroadcastFunctionCallsEx);
}

}  // namespace wv3test
