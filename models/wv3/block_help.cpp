/*
 * Opens a block's help topic or example scheme through the program and answers the call modes that
 * concern them. Both openers go through one helper, which shows a warning when the program's
 * answer is not 0. The flags in Library decide what is offered and opened.
 */
#include "block_help.h"

#include "foundation/utf_codec.h"
#include "library_messages.h"
#include "library_state.h"

namespace wv3 {

namespace {
int32_t OpenBlockTopic(const QString& indexFile, const char* topic, const char* failureKey,
                       const char* failureText) {
  const QString topicText = Utf8CStrToUStr(topic);
  const int32_t answer = Svc.zpxShowHelpW(UStrChars(indexFile), UStrChars(topicText), 0);
  if (answer != 0) ShowLibraryMessage(failureKey, QString::fromUtf8(failureText), QString(), 48);
  return answer;
}
}  // namespace

int32_t ShowBlockHelp(const QString& indexFile, const char* topic) {
  return OpenBlockTopic(indexFile.isNull() ? QString::fromUtf8(kBlockHelpIndex) : indexFile, topic,
                        "BlockHelpNotFound", "Справка по блоку не найдена");
}

int32_t ShowBlockExample(const char* topic) {
  return OpenBlockTopic(QString::fromUtf8(kBlockExamplesIndex), topic, "BlockExampleNotFound",
                        "Схема с примером использования блока не найдена");
}

// For other modes `*result` stays untouched, so the caller can go on to its own handling.
bool HandleHelpAndExampleMode(int32_t mode, ZPX_BLOCKDATA* data, const char* topic,
                              int32_t* result, bool helpAllowed) {
  switch (mode) {
    case ZPX_BFM_CONTEXTPOPUP:
      if (data) {
        if (Library.HasExamples) data->Flags |= kBlockHasExampleFlag;
        // `helpAllowed` governs only this menu flag; the help call below does not consult it.
        if (Library.HasBlockHelp && helpAllowed) data->Flags |= kBlockHasHelpFlag;
      }
      *result = 0;
      return true;
    case ZPX_BFM_HELP:
      *result = Library.HasBlockHelp ? 1 : 0;
      // The null index name selects kBlockHelpIndex. `*result` stays 1 even if opening fails, as
      // the user has then seen the warning.
      if (Library.HasBlockHelp) ShowBlockHelp(QString(), topic);
      return true;
    case ZPX_BFM_SHOWEXAMPLE:
      *result = Library.HasExamples ? 1 : 0;
      if (Library.HasExamples) ShowBlockExample(topic);
      return true;
    default:
      return false;
  }
}

}  // namespace wv3
