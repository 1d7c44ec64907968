/*
 * Decides which texts need translating and writes problems met in a translation table into the
 * caller's list. ReportTranslationProblem builds up to four lines per problem and passes them one
 * by one to AddProblemLine, whose false result ends the report. The closed state is kept nowhere
 * but in the list itself, as a last line beginning with "****".
 */
#include "interface_texts/translation_problems.h"

#include "foundation/text_keywords.h"
#include "foundation/utf_codec.h"
#include "foundation/placeholders.h"
#include "interface_texts/translated_texts.h"

namespace {

// Lies just above the range -199999..-100001 that KindText treats as one kind, so it collides with
// no code of that range.
constexpr int32_t kNoKindLine = -100000;
constexpr int32_t kCloseAttempts = 1000;

struct TKindText {
  const char* Key;
  const char16_t* Default;
};

// The key and the built-in text are chosen together, so the caller can look up one with the other
// as default. Codes outside the known ranges, such as -14, get the "unknown" pair.
TKindText KindText(int32_t kindCode) {
  if (kindCode >= 0) return {"Type_BlockInternal", u"внутренний параметр блока"};
  if (kindCode >= -199999 && kindCode <= -100001) {
    return {"Type_BlockInternalAC", u"внутренний параметр автокомпилируемого блока"};
  }
  switch (kindCode) {
    case -1: return {"Type_BlockName", u"имя блока"};
    case -2: return {"Type_RectText", u"текст на прямоугольнике"};
    case -3: return {"Type_PictureElement", u"элемент векторной картинки"};
    case -4: return {"Type_LayerName", u"имя слоя"};
    case -5: return {"Type_ConfigName", u"имя конфигурации"};
    case -6: return {"Type_SysWinTitle", u"заголовок окна подсистемы"};
    case -7: return {"Type_ConnText", u"текст на связи"};
    case -8: return {"Type_BusName", u"имя шины"};
    case -9: return {"Type_BlockRemark", u"комментарий блока"};
    case -10: return {"Type_BlockSetupMenu", u"название пункта меню настройки блока"};
    case -11: return {"Type_ConnParam", u"параметр связи"};
    case -12: return {"Type_VarRemark", u"комментарий к переменной блока или каналу шины"};
    case -13: return {"Type_VarDefValue", u"значение переменной по умолчанию"};
    default: return {"Type_Unknown", u"неизвестный тип"};
  }
}

bool IsLatinLetter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

bool ScanNumberText(const char* text) {
  if (!text) return false;
  bool digitSeen = false;
  // Read as unsigned bytes: where plain char is signed, UTF-8 bytes from 128 on would be negative
  // and miss the test against 127.
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
    const unsigned char c = *p;
    if (c >= '0' && c <= '9') {
      digitSeen = true;
      continue;
    }
    const bool exponent = c == 'e' || c == 'E' || c == 'g' || c == 'G';
    // "1e5" passes as a number and gives false, while "e5" gives true because no digit came before
    // the letter. One digit is enough for the rest of the text.
    if (exponent && digitSeen) continue;
    if (IsLatinLetter(c) || c >= 127) return true;
  }
  return false;
}

bool AddProblemLine(TTextLines* list, const std::string& text) {
  if (!list) return false;
  const int32_t count = list->Count();
  if (count > 0 && list->Line(count - 1).startsWith(QStringLiteral("****"))) return false;
  try {
    // The leading space also keeps a text that itself begins with "****" from being taken for the
    // closing line.
    list->Add(QStringLiteral(" ") + Utf8StrToUnicode(text));
    return true;
  } catch (...) {
  }
  // The list refuses lines: close it, making room at its end if need be.
  const QString closing =
      QStringLiteral("**** ") +
      Utf8StrToUnicode(TranslatedText("TextTranslation", "Error_TooMany", 2, u"Слишком много ошибок"));
  // Each pass gives up one more line from the end and tries the closing line again. If ten lines
  // leave room for it only after two are gone, eight remain, followed by the closing. The limit
  // ends the loop for a list that keeps refusing.
  for (int32_t attempt = 0; attempt < kCloseAttempts; ++attempt) {
    try {
      if (list->Count() == 0) break;
      list->Delete(list->Count() - 1);
      list->Add(closing);
      break;
    } catch (...) {
    }
  }
  return false;
}

void ReportTranslationProblem(TTextLines* list, bool multiLine, const char* currentText,
                              bool reportEmpty, int32_t code, int32_t kindCode,
                              const char* owner) {
  if (!list || code == -1) return;
  std::string main;
  if (code == -2) {
    main = "Ошибка: в файле нет перевода для текста";
  } else if (code < 0) {
    main = "Неизвестная ошибка";
  } else {
    // Codes from 0 on are line numbers of the file, and the code itself is the number put into the
    // text.
    if (!reportEmpty) return;
    const std::string text = TranslatedText("TextTranslation", "Error_EmptyText", 2,
                                            u"Ошибка: пустой текст перевода в строке файла %d");
    main = InsertNumberUtf8(text.c_str(), code);
  }
  if (!AddProblemLine(list, main)) return;

  const std::u16string defaultLine =
      std::u16string(u"Текущий текст: %TEXT") + (multiLine ? u" (несколько строк)" : u"");
  const std::string quoted = EscapeTextValue(currentText ? currentText : "", true);
  const std::string line = TranslatedMessage(
      "TextTranslation", multiLine ? "Message_CurrentTextMulti" : "Message_CurrentTextSingle", 2,
      defaultLine.c_str(), "%TEXT", quoted.c_str());
  if (!AddProblemLine(list, "  " + line)) return;

  // A null owner just skips this line; a refused one also drops the kind line.
  if (owner && !AddProblemLine(list, std::string("  ") + owner)) return;

  if (kindCode != kNoKindLine) {
    const TKindText kind = KindText(kindCode);
    const std::string kindText = TranslatedText("TextTranslation", kind.Key, 2, kind.Default);
    const std::string typeLine = TranslatedMessage("TextTranslation", "Message_Type", 2,
                                                   u"Назначение: %s", "%s", kindText.c_str());
    // The last line, so its result changes nothing.
    AddProblemLine(list, "  " + typeLine);
  }
}
