/*
 * Builds the opening words of a block's text form and marks the spot where writing broke off.
 * BlockTextHeadLine starts from the keyword and lets AddTextWord put the blank before each part
 * that is present, so a missing part leaves no double blank.
 */
#include "scheme/block_text_head.h"

#include "foundation/base_io.h"
#include "foundation/long_uid.h"
#include "foundation/message_services.h"
#include "foundation/text_keywords.h"
#include "foundation/text_line_writers.h"
#include "scheme/block.h"

void AddTextWord(std::string& line, std::string_view word) {
  if (!line.empty()) line += ' ';
  line += word;
}

std::string BlockTextHeadLine(TBlock& block, std::string_view keyword, bool omitIds,
                              bool withTranslationIds) {
  std::string head(keyword);
  if (!block.NameUtf8().empty()) AddTextWord(head, TextKeywordString(Kw_name, block.NameUtf8()));
  if (!omitIds) {
    // Runs only when ids are wanted, so writing a text without ids leaves the block's id as it
    // was.
    block.EnsureId();
    if (block.Id != 0) AddTextWord(head, TextKeywordInt(Kw_id, static_cast<int32_t>(block.Id)));
  }
  if (withTranslationIds && LongUidLength(block.TransId) > 0)
    AddTextWord(head, std::string(Kw_transid) + " " + LongUidToHex(block.TransId));
  return head;
}

void MarkBlockSaveException(TBaseIO* stream, uint32_t blockId, int32_t code) {
  BlockSaveExceptionMsg(static_cast<int32_t>(blockId), code);
  IOWriteErrorMark(stream);
}
