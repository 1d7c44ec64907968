/*
 * Holds the built-in message texts and the program-wide copies that callers read. A table pairs
 * each lookup key with its default, and a second array of the same length holds the texts in use.
 * LoadFrameTexts copies a default into its slot and then lets the holder replace it, while
 * FrameText only reads the slot. The holder must already have its group read when it is passed in,
 * since no group is chosen here.
 */
#include "tools/lexigrid/frame_texts.h"

#include "tools/lexigrid/interface_translation.h"

namespace lexigrid {

namespace {

struct TEntry {
  const char* Key;
  QString Default;
};

// The position of a row is its TFrameText value: ftNoMarkedFound is 4 and picks the fifth row. A
// row added or moved here needs the same change in the enum, or keys and texts shift against the
// callers.
const TEntry* Entries() {
  static const TEntry kEntries[ftFrameTextCount] = {
      {"SearchMBoxCaption", QStringLiteral("Поиск")},
      {"NoEmptyArgsFound", QStringLiteral("В таблице нет записей с отдельными пустыми полями")},
      {"ContinueSearchEmptyArgs",
       QStringLiteral("Записей с отдельными пустыми полями не найдено - продолжить поиск с начала таблицы?")},
      {"NoEqualArgsFound", QStringLiteral("В таблице нет записей с одинаковыми аргументами")},
      {"NoMarkedFound", QStringLiteral("В таблице нет помеченных записей")},
      {"ContinueSearchMarked", QStringLiteral("Помеченных записей не найдено - продолжить поиск с начала таблицы?")},
      {"TableCreatedMsg", QStringLiteral("Интерполяционная таблица создана:")},
      {"TableNotCreatedMsg", QStringLiteral("Интерполяционная таблица не создана")},
      {"TableCreateModified", QStringLiteral("Исходные данные изменились")},
      {"TableCreateErrEmptyCells", QStringLiteral("В таблице есть пустые аргументы или значения")},
      {"TableCreateErrEqArgs", QStringLiteral("В таблице есть записи с одинаковыми аргументами")},
      {"TableCreateErrInternal", QStringLiteral("Ошибка работы с интерполяционной таблицей")},
      {"TableCreateErrRestore", QStringLiteral("Ошибка восстановления недостающих отсчетов")},
      {"TableCreateUserCancel", QStringLiteral("Создание таблицы прервано пользователем")},
      {"TableCreatedRestoredCount", QStringLiteral("Восстановлено отсчетов:")},
      {"TableCreateErrSearch", QStringLiteral("Внутренняя ошибка поиска в интерполяционной таблице")},
      {"WaringMBoxCaption", QStringLiteral("Предупреждение")},
      {"WarningNotSaved", QStringLiteral("Таблица изменена. Сохранить?")},
      {"WarningSaveError", QStringLiteral("Ошибка записи таблицы")},
      {"RestoreModeText_wgh", QStringLiteral("взвешивание всех отсчетов")},
      {"RestoreModeText_lin", QStringLiteral("линейная интерполяция или экстраполяция соседей")},
      {"RestoreModeText_unknown", QStringLiteral("неизвестный способ")},
      {"CSVMBoxCaption", QStringLiteral("CSV")},
      {"CSVNotEnoughCols", QStringLiteral("В каждой строке CSV должно быть хотя бы два числа")},
  };
  return kEntries;
}

// Built on first use, so the array exists whenever a caller reaches it.
QString* Texts() {
  static QString texts[ftFrameTextCount];
  return texts;
}

}  // namespace

// The index is not checked, so ftFrameTextCount itself must not be passed. The reference points
// into the shared array and shows the new text after a later load.
const QString& FrameText(TFrameText which) { return Texts()[which]; }

void LoadFrameTexts(TInterfaceGroupHolder& holder) {
  for (int32_t i = 0; i < ftFrameTextCount; ++i) {
    QString& text = Texts()[i];
    // Restoring the default first keeps a second load from leaving texts of the previous language
    // where the new one has none.
    text = Entries()[i].Default;
    holder.SelectObject(Entries()[i].Key);
    holder.ReplaceText(itkMessage, text);
  }
}

}  // namespace lexigrid
