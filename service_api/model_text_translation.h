#pragma once
// The translation of the texts only a block's model knows. While a block's
// texts are translated, the program calls its model in mode 37 with the
// translation context published here; the model passes each of its texts
// through zpxTranslateTextA/W or zpxTranslateParameterA/W, which enter the
// text into the table (save pass) or give its translation (apply pass).
// The context exists only for the time of that one call.

#include <cstdint>
#include <string>

class TBlock;
class TTranslTextList;
struct TBlockTranslation;

// Calls the block's model in mode 37 with the context set; true when a text
// of the block changed (or the model says so).
bool TranslateModelTextsOfBlock(TBlock* block, TTranslTextList* table, bool collect,
                                TBlockTranslation* record);

// The common path of the four translation functions (UTF-8 text): the
// translation, or null. `parameter` null: the text forms; otherwise the
// parameter name of the parameter forms with its variant index.
const std::string* TranslateModelText(const char* text, int32_t type, const char* parameter,
                                      int32_t variant);
