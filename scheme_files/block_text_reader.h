#pragma once
// The text form of a block read: its head line, its body lines and the
// whole plain block. The subsystem reader reads its block part with these.

#include <functional>
#include <optional>
#include <string_view>

class TBlock;
class TLowerWord;
class TTextFileStack;
struct TDllLoadParams;
struct TLoadParameters;

// The words after the kind keyword; false when the head ends with "end".
bool LoadTextHead(TBlock& block, TTextFileStack& reader, const char*& cursor,
                       TLoadParameters& params);
// One body line whose lower-cased first word is `word`; false stops the
// body. The model's load data is made in `modelData` by the first line
// that needs it (a null `modelData` refuses such lines).
bool LoadTextCommon(TBlock& block, TTextFileStack& reader, std::string_view word,
                       const char*& cursor, TLoadParameters& params,
                       std::optional<TDllLoadParams>* modelData);
// How a block kind's own reader took a body line.
enum class TBlockBodyLine { Other, Read, Broken };
using TOwnBodyLine = std::function<TBlockBodyLine(const TLowerWord& word, const char*& cursor)>;
// The body lines after the head up to the block's "end"; false when the
// text ends first or `ownLine` breaks off. Blank lines and every "begin"
// are passed over: a "begin" is a frame word only, for a second one
// skipped as a nested section would swallow the block's own lines and its
// "end". Other lines go to `ownLine` (may be empty), then to
// LoadTextCommon; a line that refuses ends the body, skipped up to the
// end of its section, and the body is whole when the block's "end" follows.
bool ReadBlockTextBody(TBlock& block, TTextFileStack& reader, TLoadParameters& params,
                       std::optional<TDllLoadParams>* modelData, const TOwnBodyLine& ownLine);
// Reads the block (not a subsystem) whose head keyword is the current
// line's first word (the cursor stands after it); false only when the text
// ended early. The block's TextBodyRead is called once the body is read.
bool ReadPlainBlockText(TBlock& block, TTextFileStack& reader, const char*& cursor,
                        TLoadParameters& params);
