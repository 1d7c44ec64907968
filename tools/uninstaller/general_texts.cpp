#include "tools/uninstaller/general_texts.h"

#include "tools/uninstaller/text_helpers.h"
#include "tools/uninstaller/translation_groups.h"

namespace uninstaller {

TGeneralTexts GeneralTexts;

void TranslateGeneralTexts() {
  TInterfaceGroupHolder holder;
  if (!holder.ReadGroup("General")) return;
  struct Entry {
    const char* key;
    int32_t kind;
    QString TGeneralTexts::*text;
  };
  static const Entry kEntries[] = {
      {"_OKButton", tkCaption, &TGeneralTexts::OKButton},
      {"_CancelButton", tkCaption, &TGeneralTexts::CancelButton},
      {"_YesButton", tkCaption, &TGeneralTexts::YesButton},
      {"_NoButton", tkCaption, &TGeneralTexts::NoButton},
      {"Log_FileReadError", tkGeneral, &TGeneralTexts::Log_FileReadError},
      {"Log_FileWriteError", tkGeneral, &TGeneralTexts::Log_FileWriteError},
      {"Log_FileDeleteError", tkGeneral, &TGeneralTexts::Log_FileDeleteError},
      {"Log_UserAbort", tkGeneral, &TGeneralTexts::Log_UserAbort},
      {"Log_DisabledOp", tkGeneral, &TGeneralTexts::Log_DisabledOp},
      {"Log_InstDirSymbol", tkGeneral, &TGeneralTexts::Log_InstDirSymbol},
      {"Log_DataDirSymbol", tkGeneral, &TGeneralTexts::Log_DataDirSymbol},
      {"LogExtCopyError", tkGeneral, &TGeneralTexts::LogExtCopyError},
      {"DefaultLanguageName", tkGeneral, &TGeneralTexts::DefaultLanguageName},
  };
  for (const Entry& e : kEntries) {
    holder.SelectObject(e.key);
    holder.ReplaceText(e.kind, GeneralTexts.*e.text);
  }
  holder.SelectObject("InternalError");
  holder.ReplaceText(tkGeneral, InternalErrorFormat);
}

}  // namespace uninstaller
