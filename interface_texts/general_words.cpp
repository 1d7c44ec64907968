/*
 * Keeps the current interface words in one array that starts as a copy of a constant table of
 * built-in texts. The enumerator is the index into both, so reading or replacing a word needs no
 * search by key. The array is built on first use; an index out of range is mapped to the first
 * word when reading and dropped when writing. Nothing here locks the array, so writes must be over
 * before other threads read.
 */
#include "interface_texts/general_words.h"
#include "foundation/utf_codec.h"

#include <cstring>

namespace {

// Rows must stand in the order of TGeneralWord, because the enumerator is the row number:
// gwCancelButton is 1 and picks the row of _CancelButton. A surplus row does not compile, but a
// missing one does, and it shifts the words after it and leaves the last row zeroed.
const TGeneralWordInfo kWords[GeneralWordCount] = {
    {"_OKButton", 1, u"OK"},
    {"_CancelButton", 1, u"Отмена"},
    {"_YesButton", 1, u"Да"},
    {"_NoButton", 1, u"Нет"},
    {"_HelpButton", 1, u"Справка"},
    {"_ShowSearchResultsButton", 1, u"Показать"},
    {"_SearchResults", 1, u"Результаты поиска"},
    {"_SearchButton", 1, u"Найти"},
    {"_CloseButton", 1, u"Закрыть"},
    {"_BlockSetupDefaultMenuItem", 1, u"Настройка..."},
    {"_GeneralCopyMenuItem", 1, u"Копировать"},
    {"_StructuresList", 1, u"Структуры"},
    {"VarTreeGroup_Outputs", 1, u"Выходы"},
    {"VarTreeGroup_Inputs", 1, u"Входы"},
    {"VarTreeGroup_Ports", 1, u"Вводы"},
    {"VarTreeGroup_InConnBusesSuffix", 1, u"(в соединенных)"},
    {"LoadingProgress", 1, u"Загрузка: %d%"},
    {"SavingProgress", 1, u"Сохранение: %d%"},
    {"Running", 1, u"Расчет"},
    {"Saving", 1, u"Сохранение..."},
    {"Loading", 1, u"Загрузка..."},
    {"_AllFiles", 6, u"Все файлы"},
    {"_SystemFiles", 6, u"Схемы"},
    {"_BlkAndSysFiles", 6, u"Блоки и схемы"},
    {"_BlkFiles", 6, u"Блоки"},
    {"_BMPFiles", 6, u"Файлы BMP"},
    {"_PNGFiles", 6, u"Portable Network Graphics"},
    {"_DLLFiles", 6, u"Библиотеки"},
    {"_GRFiles", 6, u"Картинки"},
    {"_CritFiles", 6, u"Сохраненный критерий"},
    {"_GroupEditFiles", 6, u"Сохраненные установки"},
    {"_SchemeTranslFiles", 6, u"Файлы переводов"},
    {"_TextFiles", 6, u"Текстовые файлы"},
    {"_NewLayerName", 6, u"Слой"},
    {"_NewLayerConfigName", 6, u"Вариант"},
    {"_MainLayerConfigName", 6, u"Основная"},
    {"_NewClassName", 6, u"Класс"},
    {"_NewConnStyleName", 6, u"Стиль"},
    {"_NewBusName", 6, u"Шина"},
    {"_ClassUsedSuffix", 6, u"(используется)"},
    {"_TooManyFunctions", 6, u"... слишком много функций ..."},
    {"_ConnListErrorPrefix", 6, u"ОШИБКА:"},
    {"_RootSysNameForMessages", 6, u"Корневая подсистема"},
    {"_RootSysWindowDefaultName", 6, u"Система"},
    {"_ClassPrefixForStatus", 6, u"класс"},
    {"_ClassesPrefixForStatus", 6, u"классы"},
    {"_MsgBlockTypeSystem", 6, u"Подсистема"},
    {"_MsgBlockTypeBlock", 6, u"Блок"},
    {"_MsgBlockTypeInput", 6, u"Внешний вход"},
    {"_MsgBlockTypeOutput", 6, u"Внешний выход"},
    {"_MsgBlockTypeError", 6, u"Передан не идентификатор блока"},
    {"_TextAlignHint", 6, u"Положение текста: %HORZ %VERT"},
    {"_Text_Hleft", 6, u"слева"},
    {"_Text_Hright", 6, u"справа"},
    {"_Text_Hmiddle", 6, u"по центру"},
    {"_Text_Vtop", 6, u"сверху"},
    {"_Text_Vbottom", 6, u"снизу"},
    {"_Text_Vmiddle", 6, u"посередине"},
    {"_EmptyListsWord", 6, u"(нет)"},
    {"_ConnVarsCount", 6, u"соединений: %d"},
    {"_ConnInputsCount", 6, u"входов: %d"},
    {"_ConnOutputsCount", 6, u"выходов: %d"},
    {"_BlocksCount", 6, u"блоков: %d"},
    {"_32BitVersion", 6, u"32 бита"},
    {"_64BitVersion", 6, u"64 бита"},
};

struct TWords {
  QString Text[GeneralWordCount];
  TWords() {
    for (int32_t i = 0; i < GeneralWordCount; ++i) Text[i] = UStrFromChars(kWords[i].DefaultText);
  }
};

// The function-local static is constructed by the first call, so the words are ready whenever they
// are first asked for.
TWords& Words() {
  static TWords words;
  return words;
}

// The enum has a fixed underlying type, so a cast can give it a negative or too large value; both
// ends are tested.
bool Valid(TGeneralWord word) { return word >= 0 && word < GeneralWordCount; }

}  // namespace

const TGeneralWordInfo& GeneralWordInfo(TGeneralWord word) {
  return kWords[Valid(word) ? word : 0];
}

// The reference is to the live entry, so it shows a text set later by SetGeneralWord or
// ResetGeneralWords.
const QString& GeneralWord(TGeneralWord word) { return Words().Text[Valid(word) ? word : 0]; }

void SetGeneralWord(TGeneralWord word, const QString& text) {
  if (Valid(word)) Words().Text[word] = text;
}

void ResetGeneralWords() {
  for (int32_t i = 0; i < GeneralWordCount; ++i) {
    Words().Text[i] = UStrFromChars(kWords[i].DefaultText);
  }
}
