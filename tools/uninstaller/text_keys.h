/*
 * Holds constants only and looks nothing up itself. A caller names an entry and passes its key,
 * kind and default on, as ElevationReasonText does with InterfaceText. The group has to be read
 * into the holder beforehand, because the lookup there gets only the key. Kinds are plain numbers
 * that match TUninstallerTextKind in translation_groups.h, which is not included here, so the two
 * must be changed together.
 */
#pragma once
// The texts the uninstaller looks up by group and key, with their kinds and
// built-in defaults: one home for every keyed text, so each caller names
// the entry rather than repeating key and default.

#include <cstdint>

namespace uninstaller {

// The pointers refer to string literals, so an entry can be copied or its address kept for the
// whole run.
struct TKeyedText {
  const char* Group;
  const char* Key;
  // The entries below use 1 (tkCaption), 2 (tkMessage) and 6 (tkGeneral). A different number asks
  // for a different record of the same object.
  int32_t Kind;
  const char16_t* Default;  // null: the control's own text stays
};

namespace texts {

inline constexpr TKeyedText FullUninstallWarning{
    "Messages", "FullUninstallWarning", 2,
    u"Вы действительно хотите удалить ZPX полностью? Отмена этого удаления будет невозможна. Для повторной "
    u"установки будет необходима отдельная программа-установщик или полный архив портативной версии."};
inline constexpr TKeyedText UninstallerIsRunning{"Messages", "UninstallerIsRunning", 2,
                                                 u"Программа удаления ZPX уже запущена"};
inline constexpr TKeyedText LogCopiedToClipboard{"Messages", "LogCopiedToClipboard", 2,
                                                 u"Журнал скопирован в буфер обмена"};
// Shares the key "FullUninstallComplete" with the entry FullUninstallComplete below. Only the
// group and the kind (2 here, 6 there) keep the two texts apart.
inline constexpr TKeyedText FullUninstallCompleteMessage{
    "Messages", "FullUninstallComplete", 2,
    u"Сейчас программа обслуживания ZPX завершится, после чего файлы ZPX будут окончательно удалены."};

inline constexpr TKeyedText FullUninstallTitle{"Uninstall", "FullUninstallTitle", 6, u"Полное удаление ZPX"};
inline constexpr TKeyedText UninstallModulesTitle{"Uninstall", "UninstallModulesTitle", 6,
                                                  u"Удаление установленных модулей"};
inline constexpr TKeyedText ReadingState{"Uninstall", "ReadingState", 6,
                                         u"Определение текущего состояния установки..."};
// "%d" is the form InsertNumber fills: with 12 the built-in text ends in "12". A translation has
// to keep the "%d" or the number is lost.
inline constexpr TKeyedText FilesToDelete{"Uninstall", "FilesToDelete", 6, u"Будет удалено файлов: %d"};
inline constexpr TKeyedText DeletingFiles{"Uninstall", "DeletingFiles", 6, u"Удаление файлов..."};
inline constexpr TKeyedText UninstallComplete{"Uninstall", "UninstallComplete", 6, u"Удаление модулей завершено"};
inline constexpr TKeyedText FullUninstallComplete{"Uninstall", "FullUninstallComplete", 6,
                                                  u"Полное удаление ZPX завершено"};
inline constexpr TKeyedText Errors{"Uninstall", "Errors", 6, u"При удалении модулей обнаружены ошибки"};

inline constexpr TKeyedText FullUninstallForm{"TMainForm", "FullUninstallForm", 1, nullptr};
inline constexpr TKeyedText FullUninstallButton{"TMainForm", "FullUninstallButton", 1, nullptr};
inline constexpr TKeyedText MainBtn_OpExit{"TMainForm", "MainBtn_OpExit", 1, nullptr};
inline constexpr TKeyedText FullUninstallMainText{
    "TMainForm", "FullUninstallMainText", 1,
    u"Эта программа ПОЛНОСТЬЮ удалит все версии ZPX для всех платформ из указанных ниже папок."};

// The five Reason_ entries are chosen by ElevationReason from a numeric code; their group is the
// form's class name, which TranslateForm reads.
inline constexpr TKeyedText Reason_MergePatches{
    "TElevatedWarningForm", "Reason_MergePatches", 2,
    u"В папке ZPX обнаружены вручную распакованные обновления, которые нужно слить с основной установкой. "
    u"Работа в папке установки возможна только от имени администратора."};
inline constexpr TKeyedText Reason_ManualCopy{
    "TElevatedWarningForm", "Reason_ManualCopy", 2,
    u"Копирование файлов в указанную папку возможно только от имени администратора."};
inline constexpr TKeyedText Reason_Install{"TElevatedWarningForm", "Reason_Install", 2,
                                           u"Работа с файлами в папке установки ZPX возможна только от имени "
                                           u"администратора."};
inline constexpr TKeyedText Reason_Shortcuts{
    "TElevatedWarningForm", "Reason_Shortcuts", 2,
    u"Создание и удаление ярлыков на рабочем столе или в главном меню возможно только от имени администратора."};
// Stands for code 3, that is 1 and 2 together, so it has to cover what both single texts say.
inline constexpr TKeyedText Reason_InstallAndShortcuts{
    "TElevatedWarningForm", "Reason_InstallAndShortcuts", 2,
    u"Работа с файлами в папке установки ZPX, а также создание и удаление ярлыков на рабочем столе или в главном "
    u"меню возможно только от имени администратора."};
// The warning form selects this key by its own literal and starts from the same Russian wording in
// UserAbortText, so a change here has to be made there too.
inline constexpr TKeyedText UserAbortMsg{"TElevatedWarningForm", "UserAbortMsg", 6,
                                         u"Запуск от имени администратора отменен пользователем"};

// Key and group are equal because TranslateComponents looks for a window's title under an object
// named after the form's class.
inline constexpr TKeyedText SomethingLeftCaption{"TSomethingLeftForm", "TSomethingLeftForm", 1, nullptr};
inline constexpr TKeyedText SomethingLeftText{"TSomethingLeftForm", "L_Text", 1, nullptr};

}  // namespace texts
}  // namespace uninstaller
