/*
 * Joins a block's fixed text with the titles or programs of its functions and gives the result to
 * the program as the block's rectangle text. Of the two composers, the one for a confirmed
 * appearance tab trims, while the one for changed functions joins the texts as they are. Variable
 * names take a separate route through SetBlockTextRectText.
 */
#include "windows/text_rect_text.h"

#include "block_helpers.h"
#include "library_state.h"
#include "service_table.h"
#include "userfuncs/user_vars_and_funcs.h"

namespace wv3 {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string TrimRight(const std::string& text) {
  size_t end = text.size();
  while (end > 0 && IsBlank(text[end - 1])) --end;
  return text.substr(0, end);
}

std::string Trim(const std::string& text) {
  size_t start = 0;
  while (start < text.size() && IsBlank(text[start])) ++start;
  return TrimRight(text.substr(start));
}

}  // namespace

std::string ComposeSavedTextRectText(int mode, const std::string& fixed, const std::string& titles,
                                     const std::string& programs) {
  // The trimmed copy serves this test only. A fixed text with any visible character is joined with
  // its own blanks intact.
  const bool fixedBlank = Trim(fixed).empty();
  switch (mode) {
    case TextRectTitlesBefore:
    case TextRectTitlesAfter: {
      if (titles.empty()) return fixed;
      const std::string t = Trim(titles);
      if (fixedBlank) return t;
      return mode == TextRectTitlesBefore ? t + "\n" + fixed : fixed + "\n" + t;
    }
    case TextRectProgramsBefore:
    case TextRectProgramsAfter: {
      if (programs.empty()) return fixed;
      // Cutting only the right end keeps the indentation of the first program line.
      const std::string p = TrimRight(programs);
      if (fixedBlank) return p;
      return mode == TextRectProgramsBefore ? p + "\n" + fixed : fixed + "\n" + p;
    }
    default:
      return fixed;
  }
}

std::string ComposeUpdatedTextRectText(int mode, const std::string& fixed,
                                       const std::string& titles, const std::string& programs) {
  // General and fixed-only modes pick `programs` here too, but the switch's default returns
  // `fixed` without using it.
  const bool titlesMode = mode == TextRectTitlesBefore || mode == TextRectTitlesAfter;
  const std::string& own = titlesMode ? titles : programs;
  const bool both = !own.empty() && !fixed.empty();
  switch (mode) {
    case TextRectTitlesBefore:
    case TextRectProgramsBefore:
      // With one text empty, plain concatenation gives the other alone: "f" and "" make "f", with
      // no stray line break.
      return both ? own + "\n" + fixed : own + fixed;
    case TextRectTitlesAfter:
    case TextRectProgramsAfter:
      return both ? fixed + "\n" + own : fixed + own;
    default:
      return fixed;
  }
}

void UpdateBlockTextRect(void* block, int mode, const std::string& fixed, const std::string& titles,
                         const std::string& programs) {
  if (!Library.TextRectEnabled) return;
  ZPX_BLOCKTEXTRECTDATA data{};
  data.servSize = sizeof data;
  ZPX_SERVFONTPARAMS font{};
  font.servSize = sizeof font;
  // The block's present values are read first. Without that, the zeroed structures would overwrite
  // its font and other settings.
  Svc.zpxGetBlockTextRectParams(block, &data, &font);
  data.Exists = 1;
  const std::string text = ComposeUpdatedTextRectText(mode, fixed, titles, programs);
  // TextA points into the local `text`, which must therefore live until the set call returns.
  data.TextA = text.c_str();
  data.TextW = nullptr;
  Svc.zpxSetBlockTextRectParamsA(block, &data, &font, 1);
}

void ApplyFunctionTextsToTextRect(const TWv3UserVarsAndFuncs& set, void* block, int mode,
                                  const std::string& fixed) {
  UpdateBlockTextRect(block, mode, fixed, set.FunctionTitlesText(), set.FunctionBodiesText());
}

void ApplyVarsToTextRect(const TWv3UserVarsAndFuncs& set, void* block, int mode,
                         const std::string& fixed) {
  const std::string inputs = set.InputVarsText();
  const std::string outputs = set.OutputVarsText();
  SetBlockTextRectText(block, mode, fixed.c_str(), inputs.c_str(), true, outputs.c_str());
}

}  // namespace wv3
