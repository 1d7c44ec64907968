#pragma once
// Helpers that read or change a block through the program's service
// functions: its text rectangle, its variables' names and links, its
// variable structure, its saved text, its identifier, and its place in its
// subsystem's window. A null block is the block whose model is called.

#include <cstdint>
#include <string>

#include "service_api/zpx_model_api.h"

namespace wv3 {

// How the text rectangle joins its texts (the blocks' "tr_mode").
enum TTextRectMode : int32_t {
  TextRectNone = 0,          // nothing is shown by the model
  TextRectSecondFirst = 1,   // second, LF, first
  TextRectFirstSecond = 2,   // first, LF, second
  TextRectFirstOnly = 3,     // first alone
  TextRectThirdFirst = 4,    // third, LF, first
  TextRectFirstThird = 5     // first, LF, third
};

// Sets the text shown in the block's text rectangle, joined by `mode` (an
// empty second text makes it FirstOnly); a LF stands between two parts only
// when both are not blank. With `checked`, nothing happens while the
// library's text-rectangle option is off, nor when the text is unchanged.
void SetBlockTextRectText(void* block, int32_t mode, const char* first, const char* second,
                          bool checked, const char* third);

// The name of the block's variable `index`; empty when there is none.
std::string BlockVarName(void* block, int32_t index);
// Whether an active connection at the block's inputs (outputs) ends at the
// variable `index` (or an element of it); `*varName` gets its name.
bool FindInputLinkOfVar(void* block, int32_t index, std::string* varName);
bool FindOutputLinkOfVar(void* block, int32_t index, std::string* varName);

// Replaces the block's variable structure by the declarations of
// `description` (one a line), with the automatic connection rules of
// `autoConns` when given. Nonzero when applied.
int32_t ApplyVarStructure(void* block, const char* description, const char* autoConns);

// Writes every line of `text` (its LF included) as `keyword` and a quoted
// string, each on its own line, into the block text being saved.
void WriteMultilineText(const char* keyword, const std::string& text);

// The block's identifier kept by the program.
uint32_t BlockExtId(void* block);

// Asks the user for a text, starting with `*text`; on OK `*text` is the
// answer.
bool InputStringDialog(const char* caption, const char* prompt, std::string* text,
                       int32_t width);

// Calls the linked block's function with `data`; 0 without a link or block.
int32_t CallFunctionOfLinkedBlock(const ZPX_FUNCPROVIDERLINK* link, void* data);

// Opens the window of the block's subsystem at the block and selects it
// (in edit mode, nothing else stays selected); with `tellHowToReturn` the
// user is told how to get back to the setup window.
void ShowBlockInWindow(void* block, bool tellHowToReturn);

// Draws the program's standard icon in the middle of the block's rectangle.
void DrawStdIconCentered(const ZPX_DRAWDATA* draw, int32_t icon);

}  // namespace wv3
