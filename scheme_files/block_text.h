#pragma once
// The text form of any block, by its kind: a subsystem's by the subsystem
// reader and writer, every other block's by the plain block reader and
// writer. Every reader and writer of scheme texts goes through these, so
// that a subsystem anywhere in a tree is read and written whole.

#include <cstdint>
#include <string>

class TBaseIO;
class TBlock;
class TTextFileStack;
struct TLoadParameters;

// Reads the block whose head keyword is the current line's first word (the
// cursor stands after it); false only when the text ended early.
bool ReadBlockText(TBlock& block, TTextFileStack& reader, const char*& cursor,
                   TLoadParameters& params);
// The whole block at `level`; false when a write failed.
bool WriteBlockText(TBlock& block, TBaseIO* stream, int32_t level, int32_t saveOption, bool omitIds,
                    bool withContent, const std::string& sourceText, bool withTranslationIds);
