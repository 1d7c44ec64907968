// Translation of model texts and its service functions.

#include "service_api/model_text_translation.h"

#include <string>

#include "foundation/dual_string.h"
#include "foundation/line_breaks.h"
#include "foundation/utf_codec.h"
#include "foundation/unique_names.h"
#include "interface_texts/translation_problems.h"
#include "model_api/zpx_call_modes.h"
#include "model_api/zpx_event_records.h"
#include "scheme/block.h"
#include "scheme/translation_table.h"
#include "service_api/zpx_model_api.h"

namespace {

// The block whose model is being asked for its texts, for one mode-37 call.
struct TModelTranslationContext {
  TBlock* Block = nullptr;
  TTranslTextList* Table = nullptr;
  // True while texts are gathered into the table, false while they are replaced by their
  // translations.
  bool Collect = false;
  TBlockTranslation* Record = nullptr;
  bool Changed = false;
  // Keeps the undo record to one BeginBlock per model call, however many texts change.
  bool UndoBegun = false;
  // Result and ResultDual own the characters whose addresses the service functions return. Such a
  // pointer holds until the next translated text of the same call, and at the latest until the
  // call ends.
  std::string Result;
  TDualString ResultDual;
};

// Points to a local of TranslateModelTextsOfBlock while the model is being called. Outside such a
// call it is null and the translation functions answer null.
TModelTranslationContext* gModelTranslation = nullptr;

// Type 1 drops every CR; type 2 drops them and writes every LF as CR LF.
std::string AdjustTranslationBreaks(const std::string& text, int32_t type) {
  // Other types keep their breaks. Because every CR is dropped first, type 2 turns both "a\nb" and
  // "a\r\nb" into "a\r\nb" and never doubles a CR.
  if (type != 1 && type != 2) return text;
  std::string out;
  out.reserve(text.size() + 8);
  for (char c : text) {
    if (c == '\r') continue;
    if (c == '\n' && type == 2) out += '\r';
    out += c;
  }
  return out;
}

// Accepts zero and up, and the closed range from -199999 to -100000: -1 and -200000 are refused,
// -100000 passes.
bool TranslationVariantAccepted(int32_t variant) {
  return variant >= 0 || (variant >= -199999 && variant <= -100000);
}

}  // namespace

// Calls the block's model once; the model calls back through the zpxTranslate functions, which
// find their block and table in the context set here. The result is true when a callback noted a
// change or the model itself gave a nonzero answer.
bool TranslateModelTextsOfBlock(TBlock* block, TTranslTextList* table, bool collect,
                                TBlockTranslation* record) {
  if (!block || !table || !block->CanCallModel()) return false;
  TModelTranslationContext context;
  context.Block = block;
  context.Table = table;
  context.Collect = collect;
  context.Record = record;
  // The previous context is kept and put back, so a call made from inside another one leaves the
  // outer model's context and returned texts intact.
  TModelTranslationContext* outer = gModelTranslation;
  gModelTranslation = &context;
  ZPX_TRANSLATEDATA data;
  data.Save = collect ? 1 : 0;
  int32_t answer = 0;
  const bool called = block->CallModelInMode(ZPX_BFM_TRANSLATE, &data, 0, nullptr, &answer);
  gModelTranslation = outer;
  return context.Changed || (called && answer != 0);
}

// Null means that the model keeps its text: nothing to translate, collecting only, no translation
// found, or one equal to the text. A parameter ties the entry to this block through its TransId,
// the variant and the parameter name; without one the variant is ignored and the entry has no
// owner.
const std::string* TranslateModelText(const char* text, int32_t type, const char* parameter,
                                      int32_t variant) {
  TModelTranslationContext* context = gModelTranslation;
  if (!text || !context) return nullptr;
  if (parameter && !TranslationVariantAccepted(variant)) return nullptr;
  // Numbers and texts of digits, blanks and punctuation are never entered.
  if (!*text || !ScanNumberText(text)) return nullptr;
  TBlock* block = context->Block;
  const bool multiLine = type != 0;
  // Collecting and translating both use this form, so a multi-line text is looked up just as it
  // was entered.
  const std::string normal = multiLine ? ToCrLfText(1, text) : std::string(text);
  const TLongUID* owner = nullptr;
  std::string ownerData;
  int32_t kind = 0;
  if (parameter) {
    owner = &block->TransId;
    ownerData = parameter;
    kind = variant;
  }
  if (context->Collect) {
    // The block needs its identifier before the entry is made, as `owner` points at TransId.
    // Passing Changed lets a newly given identifier count as a change of the block.
    if (parameter) EnsureLongUID(block->TransId, &context->Changed);
    context->Table->CollectText(multiLine, normal, owner, kind, ownerData);
    return nullptr;
  }
  std::string translation;
  int32_t row = -1;
  if (!context->Table->TranslateText(multiLine, normal, owner, kind, ownerData, translation,
                                     row)) {
    TBlockTranslation* record = context->Record;
    if (record && record->Errors)
      block->ReportTranslationError(record->Errors, type == 2 ? 1 : 0, row,
                                    context->Table->EmptyIsError(), kind, normal);
    return nullptr;
  }
  std::string adjusted = AdjustTranslationBreaks(translation, type);
  // The comparison is with the model's own text, after the breaks are adjusted. For type 1, "a\nb"
  // with the translation "a\r\nb" becomes "a\nb" again, so nothing is marked as changed and no
  // undo step begins.
  if (adjusted == text) return nullptr;
  // Undo starts before the new text is returned, while the model has not yet been able to store
  // it.
  if (context->Record && context->Record->Undo && !context->UndoBegun) {
    context->Record->Undo->BeginBlock(block);
    context->UndoBegun = true;
  }
  context->Changed = true;
  context->Result = std::move(adjusted);
  return &context->Result;
}

namespace {

const char* ModelTranslationA(const char* text, int32_t type, const char* parameter,
                              int32_t variant, int32_t* length) {
  if (length) *length = 0;
  try {
    const std::string* result = TranslateModelText(text, type, parameter, variant);
    if (!result) return nullptr;
    if (length) *length = static_cast<int32_t>(result->size());
    return result->c_str();
  } catch (...) {
    return nullptr;
  }
}

const char16_t* ModelTranslationW(const char16_t* text, int32_t type, const char16_t* parameter,
                                  int32_t variant, int32_t* length) {
  if (length) *length = 0;
  try {
    // Checked before the conversions, which would be wasted outside a translation call.
    if (!text || !gModelTranslation) return nullptr;
    const std::string utf8 = WideToUtf8(text);
    const std::string name = parameter ? WideToUtf8(parameter) : std::string();
    const std::string* result =
        TranslateModelText(utf8.c_str(), type, parameter ? name.c_str() : nullptr, variant);
    if (!result) return nullptr;
    TDualString& dual = gModelTranslation->ResultDual;
    dual.SetUtf8(*result);
    const QString wide = dual.GetUnicode();
    // Counted on the UTF-16 form, since the UTF-8 size of the result would be wrong for a W
    // caller.
    if (length) *length = static_cast<int32_t>(wide.size());
    return dual.WideChars();
  } catch (...) {
    return nullptr;
  }
}

}  // namespace

extern "C" {

const char* zpxTranslateTextA(const char* text, int32_t type, int32_t* length) {
  return ModelTranslationA(text, type, nullptr, 0, length);
}

const ZPX_WCHAR* zpxTranslateTextW(const ZPX_WCHAR* text, int32_t type, int32_t* length) {
  return ModelTranslationW(text, type, nullptr, 0, length);
}

const char* zpxTranslateParameterA(const char* text, int32_t type, int32_t variant,
                                   const char* parameter, int32_t* length) {
  // A missing name is replaced by an empty one, because a null parameter would make
  // TranslateModelText treat the text as one without an owner and skip the variant check.
  static const char kNoParameterName[1] = {0};
  return ModelTranslationA(text, type, parameter ? parameter : kNoParameterName, variant, length);
}

const ZPX_WCHAR* zpxTranslateParameterW(const ZPX_WCHAR* text, int32_t type, int32_t variant,
                                        const ZPX_WCHAR* parameter, int32_t* length) {
  static const char16_t kNoParameterNameW[1] = {0};
  return ModelTranslationW(text, type, parameter ? parameter : kNoParameterNameW, variant,
                           length);
}

}  // extern "C"
