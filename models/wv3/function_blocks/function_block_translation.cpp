/*
 * Asks the service table for a translation of each text and stores the answer when it is non-null
 * and differs, so a block with nothing to translate returns false and its function text stays as
 * it was.
 */
#include "function_blocks/function_block_translation.h"

#include <QStringList>

#include "service_table.h"
#include "text_helpers.h"

namespace wv3 {

bool TranslateFunctionBlockTexts(int32_t textRectMode, std::string& textRectText,
                                 TWv3UserVarsAndFuncs& set, Wv3_String& function) {
  bool changed = false;
  if (textRectMode >= 1) {
    const char* result =
        Svc.zpxTranslateParameterA(textRectText.c_str(), 1, 10000, nullptr, nullptr);
    if (result && textRectText != result) {
      textRectText = result;
      changed = true;
    }
  }
  if (set.UserFunctions.Count() > 0) {
    TWv3UserFunction& f = *set.UserFunctions.At(0);
    const char* result = Svc.zpxTranslateParameterA(f.Title.c_str(), 0, 10001, "0", nullptr);
    if (result && f.Title != result) {
      // `function` still carries the old title here, so the set is written out again as text and
      // replaces it whole.
      f.Title = result;
      QStringList lines;
      set.SaveFunctionToText(0, &lines, false);
      function.Assign(ListTextToUtf8(lines).c_str());
      changed = true;
    }
  }
  return changed;
}

}  // namespace wv3
