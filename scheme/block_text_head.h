#pragma once
// The head line every block kind writes first in the text form (kind
// keyword, name, id, translation id) and the joining of words to a line
// that the writers of the text form share.

#include <cstdint>
#include <string>
#include <string_view>

class TBaseIO;
class TBlock;

// Appends `word` to `line`, after one blank unless the line is empty.
void AddTextWord(std::string& line, std::string_view word);

// "<keyword>[ name "<escaped name>"][ id <id>][ transid <hex>]": the name
// when set; unless ids are omitted the block's id (given one first when it
// has none) when not 0; the translation id whenever it is asked for and
// present, also in a text without ids (translation tables refer to the
// block by it, not by its id).
std::string BlockTextHeadLine(TBlock& block, std::string_view keyword, bool omitIds,
                              bool withTranslationIds);

// Reports an exception that broke off the writing of a part of a block and
// marks the place in the text; the writer goes on after it.
void MarkBlockSaveException(TBaseIO* stream, uint32_t blockId, int32_t code);
