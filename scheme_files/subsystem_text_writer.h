#pragma once
// The text form of a subsystem written.

#include <cstdint>
#include <string>

class TBaseIO;
class TMacroBlock;

// The whole subsystem at `level`, as WritePlainBlockText writes a block, with
// its own sections and, when `withContent`, every child and connection.
// `saveOption` 1 names line styles by reference (the file carries them);
// false when a write failed.
bool WriteSubsystemText(TMacroBlock& subsystem, TBaseIO* stream, int32_t level, int32_t saveOption,
                        bool omitIds, bool withContent, const std::string& sourceText,
                        bool withTranslationIds);
