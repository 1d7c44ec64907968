/*
 * Picks the reader or writer by what the block object already is, never by the text, so the caller
 * must create the right kind of block before reading.
 */
#include "scheme_files/block_text.h"

#include "scheme/macro_block.h"
#include "scheme/subsystem_kind.h"
#include "scheme_files/block_text_reader.h"
#include "scheme_files/block_text_writer.h"
#include "scheme_files/subsystem_text_reader.h"
#include "scheme_files/subsystem_text_writer.h"

bool ReadBlockText(TBlock& block, TTextFileStack& reader, const char*& cursor,
                   TLoadParameters& params) {
  if (auto* subsystem = AsSubsystem(&block))
    return ReadSubsystemText(*subsystem, reader, cursor, params);
  // A head line holding the word "end" has no body, so this returns true without reading further
  // lines.
  return ReadPlainBlockText(block, reader, cursor, params);
}

bool WriteBlockText(TBlock& block, TBaseIO* stream, int32_t level, int32_t saveOption, bool omitIds,
                    bool withContent, const std::string& sourceText, bool withTranslationIds) {
  if (auto* subsystem = AsSubsystem(&block))
    return WriteSubsystemText(*subsystem, stream, level, saveOption, omitIds, withContent,
                              sourceText, withTranslationIds);
  // saveOption and withContent are dropped here: they reach the subsystem writer alone.
  return WritePlainBlockText(block, stream, level, omitIds, sourceText, withTranslationIds);
}
