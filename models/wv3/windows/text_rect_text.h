#pragma once
// The text a block's text rectangle shows: the user's own (fixed) text
// together with the titles or the whole programs of the block's user
// functions, before or after it, as the block's text-rectangle mode says.

#include <string>

namespace wv3 {

class TWv3UserVarsAndFuncs;

// Text-rectangle modes kept with a block beside its fixed text.
enum TTextRectShowMode : int {
  TextRectGeneral = 0,        // the block's general appearance, nothing set
  TextRectTitlesBefore = 1,   // function titles, then the fixed text
  TextRectTitlesAfter = 2,    // the fixed text, then the titles
  TextRectFixedOnly = 3,      // the fixed text alone
  TextRectProgramsBefore = 4, // the function programs, then the fixed text
  TextRectProgramsAfter = 5   // the fixed text, then the programs
};

// The rectangle's text when the user confirms the appearance tab: the
// titles trimmed, the programs without trailing blanks, and a fixed text
// of blanks counting as none.
std::string ComposeSavedTextRectText(int mode, const std::string& fixed, const std::string& titles,
                                     const std::string& programs);
// The rectangle's text when the functions changed: nothing trimmed, a
// line break only between two texts that are not empty.
std::string ComposeUpdatedTextRectText(int mode, const std::string& fixed,
                                       const std::string& titles, const std::string& programs);

// Sets the block's rectangle text after its functions changed (its other
// parameters kept); nothing while the library's text rectangles are off.
void UpdateBlockTextRect(void* block, int mode, const std::string& fixed, const std::string& titles,
                         const std::string& programs);
// The same with the titles and programs of `set`.
void ApplyFunctionTextsToTextRect(const TWv3UserVarsAndFuncs& set, void* block, int mode,
                                  const std::string& fixed);

// Puts the input and output variable names of `set` into the block's text
// rectangle beside its own text `fixed`, as its mode says; nothing while the
// library's text rectangles are off.
void ApplyVarsToTextRect(const TWv3UserVarsAndFuncs& set, void* block, int mode,
                         const std::string& fixed);

}  // namespace wv3
