/*
 * Holds the state behind the group edit dialog: a table of controls is turned into a list of named
 * records, and every question or change goes through a lookup by name. Setters store a value only;
 * UpdateControls then derives which controls are enabled and which pages are shown from the object
 * counts, the mask, the warning flag and the other boxes. The click handlers keep boxes that
 * exclude each other consistent and finish with that recalculation. The remaining methods edit the
 * lists that go with the controls: renames, assignments, comment search pairs, the refresh period
 * and the wallpaper bytes.
 */
#include "editor/group_edit_state.h"

#include <algorithm>

#include "foundation/local_mem_io.h"
#include "foundation/picture_streams.h"
#include "pictures/block_simple_disp.h"
#include "pictures/graph_container.h"
#include "scheme/notify_holder.h"
#include "variables/struct_var.h"

namespace {

using K = TGroupEditControlKind;

// One row of the dialog's control table. `items` are separated by "|";
// `value` is the default index, up-down value or colour; `text` the
// default text; `checked` the default of check boxes and radio buttons.
struct TGroupEditControlRow {
  // Key for Find, which ignores case. The rules in UpdateControls and the click handlers spell
  // these names out as strings, so a renamed row silently drops out of them.
  const char* name;
  K kind;
  // Must be one of the page constants below: a page that UpdateControls has no entry for counts as
  // hidden, which disables its check boxes.
  const char* page;
  const char16_t* caption;
  // True for a box that decides whether a setting is applied at all. UncheckSetBoxes and
  // UncheckDisabledSetBoxes clear just these; a box such as TileCheckBox is a value under another
  // box and keeps its tick there.
  bool setBox;
  // Name of the check box this control depends on, empty for none. The owner's row must come
  // before this one, because UpdateControls passes enabling down in a single walk through the
  // table.
  const char* owner;
  const char16_t* items;
  int32_t value;
  const char16_t* text;
  bool checked;
  // Radio buttons with the same group exclude each other in SelectRadio. Each group in the table
  // starts with exactly one checked button.
  const char* group;
  // Name of the nested frame holding the control, empty when it sits directly on the page.
  // UpdateControls also uses it to switch the whole picture frame off at once.
  const char* frame;
};

// The page names serve both as the Page of each control and as the keys of pages_, so the two
// always match.
constexpr const char* kMisc = "MiscTabSheet";
constexpr const char* kLook = "BlockAppearanceTabSheet";
constexpr const char* kConn = "ConnAppearanceTabSheet";
constexpr const char* kDll = "DllTabSheet";
constexpr const char* kEditor = "EditorTabSheet";
constexpr const char* kVars = "VarsTabSheet";
constexpr const char* kRemark = "RemarkTabSheet";
constexpr const char* kAuto = "AutoCompTabSheet";
constexpr const char* kConnPar = "ConnParamsTabSheet";
constexpr const char* kClasses = "ClassesTabSheet";
constexpr const char* kWarn = "WarningTabSheet";
constexpr const char* kPicFrame = "Frame_BlockPicParams1";

// In these shared lists the position is the value, so the order of the items matters: 0 shows and
// 1 hides here, while in kNoYes 0 means no. Reordering one changes what the table defaults and the
// tests on Pos mean.
constexpr char16_t kShowHide[] = u"Показывать|Не показывать";
constexpr char16_t kOnOff[] = u"Включено|Выключено";
constexpr char16_t kNoYes[] = u"Нет|Есть";
constexpr char16_t kForbidAllow[] = u"Запретить|Разрешить";
constexpr char16_t kMouse[] =
    u"Отсутствует|Нажатие, отпускание и перемещение с нажатыми кнопками|Все действия";

// clang-format off
const TGroupEditControlRow kGroupEditControlRows[] = {
  {"NoMoreWarningCheckBox", K::Check, kWarn, u"Больше не выводить это предупреждение", false, "", u"", 0, u"", false, "", ""},
  // " Разное"
  {"LayerCheckBox", K::Check, kMisc, u"Установить слой:", true, "", u"", 0, u"", false, "", ""},
  {"LayerComboBox", K::List, kMisc, u"", false, "LayerCheckBox", u"", 0, u"", false, "", ""},
  {"DoubleClickCheckBox", K::Check, kMisc, u"Установить реакцию:", true, "", u"", 0, u"", false, "", ""},
  {"DefActionRadioButton", K::Radio, kMisc, u"Действия по умолчанию", false, "DoubleClickCheckBox", u"", 0, u"", true, "dblclick", ""},
  {"DllActionRadioButton", K::Radio, kMisc, u"Передается в функцию DLL", false, "DoubleClickCheckBox", u"", 0, u"", false, "dblclick", ""},
  {"IOVarTypeCheckBox", K::Check, kMisc, u"Установить:", true, "", u"", 0, u"", false, "", ""},
  {"ModelStartCheckBox", K::Check, kMisc, u"Установить запуск модели:", true, "", u"", 0, u"", false, "", ""},
  {"ReadySignalRadioButton", K::Radio, kMisc, u"По сигналу готовности", false, "ModelStartCheckBox", u"", 0, u"", true, "start", ""},
  {"EveryCycleRadioButton", K::Radio, kMisc, u"Каждый такт расчета", false, "ModelStartCheckBox", u"", 0, u"", false, "start", ""},
  {"SyncConfigCheckBox", K::Check, kMisc, u"В дочерних подсистемах:", true, "", u"", 0, u"", false, "", ""},
  {"SyncConfRadioButton", K::Radio, kMisc, u"Синхронизировать с родительской", false, "SyncConfigCheckBox", u"", 0, u"", false, "sync", ""},
  {"NoSyncConfRadioButton", K::Radio, kMisc, u"Не синхронизировать с родительской", false, "SyncConfigCheckBox", u"", 0, u"", true, "sync", ""},
  {"HideOrShowCheckBox", K::Check, kMisc, u"Установить видимость объектов:", true, "", u"", 0, u"", false, "", ""},
  {"HideOrShowComboBox", K::List, kMisc, u"", false, "HideOrShowCheckBox", u"Сделать объекты видимыми|Сделать объекты скрытыми", 0, u"", false, "", ""},
  // "Внешний вид (блоки)"
  {"DrawTypeCheckBox", K::Check, kLook, u"Установить", true, "", u"", 0, u"", false, "", ""},
  {"PicRadioButton", K::Radio, kLook, u"Определяется картинкой", false, "DrawTypeCheckBox", u"", 0, u"", true, "look", ""},
  {"DllRadioButton", K::Radio, kLook, u"Определяется DLL", false, "DrawTypeCheckBox", u"", 0, u"", false, "look", ""},
  {"SimpleDispRadioButton", K::Radio, kLook, u"Прямоугольник с текстом", false, "DrawTypeCheckBox", u"", 0, u"", false, "look", ""},
  {"NameCheckBox", K::Check, kLook, u"Изображение имени блока:", true, "", u"", 0, u"", false, "", ""},
  {"ShowBlockNameComboBox", K::List, kLook, u"", false, "NameCheckBox", kShowHide, 0, u"", false, "", ""},
  {"PicPointCheckBox", K::Check, kLook, u"Точка привязки картинки:", true, "", u"", 0, u"", false, "", ""},
  {"PicPointComboBox", K::List, kLook, u"", false, "PicPointCheckBox", kShowHide, 0, u"", false, "", ""},
  {"ScaleCheckBox", K::Check, kLook, u"Масштабирование:", true, "", u"", 0, u"", false, "", ""},
  {"ScaleComboBox", K::List, kLook, u"", false, "ScaleCheckBox", u"Запретить|Разрешить|Только ширина (для DLL)|Только высота (для DLL)", 0, u"", false, "", ""},
  {"DllSizeCheckBox", K::Check, kLook, u"Задать размер (только для рисования через DLL)", true, "", u"", 0, u"", false, "", ""},
  {"DllWidthCheckBox", K::Check, kLook, u"Ширина:", false, "DllSizeCheckBox", u"", 0, u"", true, "", ""},
  {"DllWidthEdit", K::Edit, kLook, u"", false, "DllWidthCheckBox", u"", 0, u"30", false, "", ""},
  {"DllHeightCheckBox", K::Check, kLook, u"Высота:", false, "DllSizeCheckBox", u"", 0, u"", true, "", ""},
  {"DllHeightEdit", K::Edit, kLook, u"", false, "DllHeightCheckBox", u"", 0, u"30", false, "", ""},
  {"MoveCheckBox", K::Check, kLook, u"Перемещение:", true, "", u"", 0, u"", false, "", ""},
  {"MoveComboBox", K::List, kLook, u"", false, "MoveCheckBox", kForbidAllow, 1, u"", false, "", ""},
  {"BlockXCheckBox", K::Check, kLook, u"X", true, "", u"", 0, u"", false, "", ""},
  {"X_ComboBox", K::EditCombo, kLook, u"", false, "BlockXCheckBox", u"", 0, u"", false, "", ""},
  {"BlockYCheckBox", K::Check, kLook, u"Y", true, "", u"", 0, u"", false, "", ""},
  {"Y_ComboBox", K::EditCombo, kLook, u"", false, "BlockYCheckBox", u"", 0, u"", false, "", ""},
  {"PictureCheckBox", K::Check, kLook, u"Установить", true, "", u"", 0, u"", false, "", ""},
  {"BlockAngleCheckBox", K::Check, kLook, u"Связь угла:", true, "", u"", 0, u"", false, "", ""},
  {"BlockScaleCheckBox", K::Check, kLook, u"Связь масштаба:", true, "", u"", 0, u"", false, "", ""},
  {"BlockVisCheckBox", K::Check, kLook, u"Связь видимости:", true, "", u"", 0, u"", false, "", ""},
  {"BlockAngleValCheckBox", K::Check, kLook, u"Угол:", true, "", u"", 0, u"", false, "", ""},
  {"BlockScaleValCheckBox", K::Check, kLook, u"Масштаб:", true, "", u"", 0, u"", false, "", ""},
  {"AngleEdit", K::Edit, kLook, u"", false, "BlockAngleValCheckBox", u"", 0, u"0", false, "", kPicFrame},
  {"AngleUnitComboBox", K::List, kLook, u"", false, "BlockAngleValCheckBox", u"рад|гр", 0, u"", false, "", kPicFrame},
  {"AngleVarComboBox", K::EditCombo, kLook, u"", false, "BlockAngleCheckBox", u"", 0, u"", false, "", kPicFrame},
  {"ScaleEdit", K::Edit, kLook, u"", false, "BlockScaleValCheckBox", u"", 0, u"1", false, "", kPicFrame},
  {"ScaleVarComboBox", K::EditCombo, kLook, u"", false, "BlockScaleCheckBox", u"", 0, u"", false, "", kPicFrame},
  {"VisVarComboBox", K::EditCombo, kLook, u"", false, "BlockVisCheckBox", u"", 0, u"", false, "", kPicFrame},
  {"SimpleDispCheckBox", K::Check, kLook, u"Установить", true, "", u"", 0, u"", false, "", ""},
  // "Связи и шины"
  {"ConnStyleCheckBox", K::Check, kConn, u"Стиль:", true, "", u"", 0, u"", false, "", ""},
  {"ConnStyleComboBox", K::List, kConn, u"", false, "ConnStyleCheckBox", u"", 0, u"", false, "", ""},
  {"CB_LinkToStyle", K::Check, kConn, u"Привязать к стилю", true, "", u"", 0, u"", false, "", ""},
  {"ConnTypeCheckBox", K::Check, kConn, u"Тип:", true, "", u"", 0, u"", false, "", ""},
  {"ConnTypeComboBox", K::List, kConn, u"", false, "ConnTypeCheckBox", u"1|2|3|4|5", 0, u"", false, "", ""},
  {"ConnColorCheckBox", K::Check, kConn, u"Цвет:", true, "", u"", 0, u"", false, "", ""},
  {"ConnColorBitBtn", K::Color, kConn, u"", false, "ConnColorCheckBox", u"", 0, u"", false, "", ""},
  {"ConnALengthCheckBox", K::Check, kConn, u"Длина стрелки:", true, "", u"", 0, u"", false, "", ""},
  {"ConnALengthUpDown", K::Spin, kConn, u"", false, "ConnALengthCheckBox", u"", 10, u"", false, "", ""},
  {"ConnAWidthCheckBox", K::Check, kConn, u"Выступ стрелки:", true, "", u"", 0, u"", false, "", ""},
  {"ConnAWidthUpDown", K::Spin, kConn, u"", false, "ConnAWidthCheckBox", u"", 2, u"", false, "", ""},
  {"ConnWidthCheckBox", K::Check, kConn, u"Толщина:", true, "", u"", 0, u"", false, "", ""},
  {"ConnWidthUpDown", K::Spin, kConn, u"", false, "ConnWidthCheckBox", u"", 1, u"", false, "", ""},
  {"ConnDotCheckBox", K::Check, kConn, u"Размер узла:", true, "", u"", 0, u"", false, "", ""},
  {"ConnDotUpDown", K::Spin, kConn, u"", false, "ConnDotCheckBox", u"", 5, u"", false, "", ""},
  {"ConnStateCheckBox", K::Check, kConn, u"Установить", true, "", u"", 0, u"", false, "", ""},
  {"ConnStateComboBox", K::List, kConn, u"", false, "ConnStateCheckBox", u"Включена|Выключена", 0, u"", false, "", ""},
  {"RemoveEmptyChnCheckBox", K::Check, kConn, u"Удалить неподключенные каналы", true, "", u"", 0, u"", false, "", ""},
  {"ResetPointNamesCheckBox", K::Check, kConn, u"Установить положение автоматически", true, "", u"", 0, u"", false, "", ""},
  {"ConnFixCheckBox", K::Check, kConn, u"Установить", true, "", u"", 0, u"", false, "", ""},
  {"ConnFixComboBox", K::List, kConn, u"", false, "ConnFixCheckBox", kForbidAllow, 1, u"", false, "", ""},
  {"ConnTextCheckBox", K::Check, kConn, u"Установить", true, "", u"", 0, u"", false, "", ""},
  // "DLL (блоки)"
  {"DllNameCheckBox32", K::Check, kDll, u"Библиотека (32 бита):", true, "", u"", 0, u"", false, "", ""},
  {"DllNameComboBox32", K::EditCombo, kDll, u"", false, "DllNameCheckBox32", u"", 0, u"", false, "", ""},
  {"FuncNameCheckBox32", K::Check, kDll, u"Функция (32 бита):", true, "", u"", 0, u"", false, "", ""},
  {"FuncNameComboBox32", K::EditCombo, kDll, u"", false, "FuncNameCheckBox32", u"", 0, u"", false, "", ""},
  {"DllNameCheckBox64", K::Check, kDll, u"Библиотека (64 бита):", true, "", u"", 0, u"", false, "", ""},
  {"DllNameComboBox64", K::EditCombo, kDll, u"", false, "DllNameCheckBox64", u"", 0, u"", false, "", ""},
  {"FuncNameCheckBox64", K::Check, kDll, u"Функция (64 бита):", true, "", u"", 0, u"", false, "", ""},
  {"FuncNameComboBox64", K::EditCombo, kDll, u"", false, "FuncNameCheckBox64", u"", 0, u"", false, "", ""},
  {"DllMouseCheckBox", K::Check, kDll, u"Реакция на \"мышь\":", true, "", u"", 0, u"", false, "", ""},
  {"DllMouseComboBox", K::List, kDll, u"", false, "DllMouseCheckBox", kMouse, 1, u"", false, "", ""},
  {"DllSetupCheckBox", K::Check, kDll, u"Функция настройки:", true, "", u"", 0, u"", false, "", ""},
  {"DllSetupComboBox", K::List, kDll, u"", false, "DllSetupCheckBox", kNoYes, 1, u"", false, "", ""},
  {"DllSetupNameCheckBox", K::Check, kDll, u"Название пункта меню:", false, "", u"", 0, u"", false, "", ""},
  {"DllSetupNameEdit", K::Edit, kDll, u"", false, "DllSetupNameCheckBox", u"", 0, u"Настройка", false, "", ""},
  {"DllHintCheckBox", K::Check, kDll, u"Всплывающая подсказка:", true, "", u"", 0, u"", false, "", ""},
  {"DllHintComboBox", K::List, kDll, u"", false, "DllHintCheckBox", kNoYes, 1, u"", false, "", ""},
  {"DllKbdCheckBox", K::Check, kDll, u"Реакция на клавиатуру в режиме расчета:", true, "", u"", 0, u"", false, "", ""},
  {"DllKbdComboBox", K::List, kDll, u"", false, "DllKbdCheckBox", kNoYes, 0, u"", false, "", ""},
  {"DllWinMouseCheckBox", K::Check, kDll, u"Реакция на \"мышь\":", false, "", u"", 0, u"", false, "", ""},
  {"DllWinMouseComboBox", K::List, kDll, u"", false, "DllWinMouseCheckBox", kMouse, 1, u"", false, "", ""},
  {"DllWinKbdCheckBox", K::Check, kDll, u"Реакция на клавиатуру:", true, "", u"", 0, u"", false, "", ""},
  {"DllWinKbdComboBox", K::List, kDll, u"", false, "DllWinKbdCheckBox", kNoYes, 0, u"", false, "", ""},
  // "Окно подсистемы"
  {"BackgroundColorCheckBox", K::Check, kEditor, u"Цвет рабочего поля:", true, "", u"", 0, u"", false, "", ""},
  {"BackgroundColorComboBox", K::List, kEditor, u"", false, "BackgroundColorCheckBox", u"Окно Windows|Настраиваемый", 0, u"", false, "", ""},
  {"BackgroundColorBitBtn", K::Color, kEditor, u"", false, "BackgroundColorCheckBox", u"", static_cast<int32_t>(kGroupEditWindowColor), u"", false, "", ""},
  {"WallPaperCheckBox", K::Check, kEditor, u"Обои:", true, "", u"", 0, u"", false, "", ""},
  {"TileCheckBox", K::Check, kEditor, u"Заполнить", false, "WallPaperCheckBox", u"", 0, u"", true, "", ""},
  {"MainPointsCheckBox", K::Check, kEditor, u"Цвет точек привязки:", true, "", u"", 0, u"", false, "", ""},
  {"MainPointsBitBtn", K::Color, kEditor, u"", false, "MainPointsCheckBox", u"", 0, u"", false, "", ""},
  {"GridShowCheckBox", K::Check, kEditor, u"Изображение:", true, "", u"", 0, u"", false, "", ""},
  {"GridShowComboBox", K::List, kEditor, u"", false, "GridShowCheckBox", kOnOff, 0, u"", false, "", ""},
  {"GridAlignCheckBox", K::Check, kEditor, u"Привязка:", true, "", u"", 0, u"", false, "", ""},
  {"GridAlignComboBox", K::List, kEditor, u"", false, "GridAlignCheckBox", u"Включена|Выключена", 0, u"", false, "", ""},
  {"GridSizeCheckBox", K::Check, kEditor, u"Шаг сетки:", true, "", u"", 0, u"", false, "", ""},
  {"GridXUpDown", K::Spin, kEditor, u"", false, "GridSizeCheckBox", u"", 5, u"", false, "", ""},
  {"GridYUpDown", K::Spin, kEditor, u"", false, "GridSizeCheckBox", u"", 5, u"", false, "", ""},
  {"GridColorCheckBox", K::Check, kEditor, u"Цвет точек:", true, "", u"", 0, u"", false, "", ""},
  {"GridColorBitBtn", K::Color, kEditor, u"", false, "GridColorCheckBox", u"", 0, u"", false, "", ""},
  {"BlockNamesCheckBox", K::Check, kEditor, u"Изображение:", true, "", u"", 0, u"", false, "", ""},
  {"BlockNamesComboBox", K::List, kEditor, u"", false, "BlockNamesCheckBox", kOnOff, 0, u"", false, "", ""},
  {"BlockFontCheckBox", K::Check, kEditor, u"Шрифт:", true, "", u"", 0, u"", false, "", ""},
  {"BlockNamesColorCheckBox", K::Check, kEditor, u"Цвет:", true, "", u"", 0, u"", false, "", ""},
  {"BlockNamesColorBitBtn", K::Color, kEditor, u"", false, "BlockNamesColorCheckBox", u"", 0, u"", false, "", ""},
  {"BlockGapCheckBox", K::Check, kEditor, u"Расстояние до блока:", true, "", u"", 0, u"", false, "", ""},
  {"BlockGapUpDown", K::Spin, kEditor, u"", false, "BlockGapCheckBox", u"", 7, u"", false, "", ""},
  {"VarNamesCheckBox", K::Check, kEditor, u"Изображение:", true, "", u"", 0, u"", false, "", ""},
  {"VarNamesComboBox", K::List, kEditor, u"", false, "VarNamesCheckBox", kOnOff, 0, u"", false, "", ""},
  {"VarFontCheckBox", K::Check, kEditor, u"Шрифт:", true, "", u"", 0, u"", false, "", ""},
  {"AutoRefreshCheckBox", K::Check, kEditor, u"Автоматическое обновление:", true, "", u"", 0, u"", false, "", ""},
  {"AutoRefreshComboBox", K::List, kEditor, u"", false, "AutoRefreshCheckBox",
   u"не обновлять автоматически|0.25 Гц (4000 мс)|0.5 Гц (2000 мс)|1 Гц (1000 мс)|2 Гц (500 мс)|"
   u"3 Гц (333 мс)|4 Гц (250 мс)|5 Гц (200 мс)|6 Гц (167 мс)|7 Гц (143 мс)|8 Гц (125 мс)|"
   u"9 Гц (111 мс)|10 Гц (100 мс)", 0, u"", false, "", ""},
  {"RefreshModeCheckBox", K::Check, kEditor, u"Способ автоматического обновления:", true, "", u"", 0, u"", false, "", ""},
  {"RefreshModeGeneralRB", K::Radio, kEditor, u"Универсальный", false, "RefreshModeCheckBox", u"", 0, u"", true, "refresh", ""},
  {"RefreshModeDashboardRB", K::Radio, kEditor, u"Для неподвижных блоков", false, "RefreshModeCheckBox", u"", 0, u"", false, "refresh", ""},
  // " Переменные (простые блоки)"
  {"VarStructCheckBox", K::Check, kVars, u"Установить новую структуру:", true, "", u"", 0, u"", false, "", ""},
  {"VarRenameCheckBox", K::Check, kVars, u"Переименовать переменные:", true, "", u"", 0, u"", false, "", ""},
  {"VarSetCheckBox", K::Check, kVars, u" Присвоить значения:", true, "", u"", 0, u"", false, "", ""},
  // "Комментарий (блоки)"
  {"RemarkCheckBox", K::Check, kRemark, u"Установить новый текст", true, "", u"", 0, u"", false, "", ""},
  {"AddRemarkCheckBox", K::Check, kRemark, u"Добавить в конец текста", true, "", u"", 0, u"", false, "", ""},
  {"RemarkMemo", K::Memo, kRemark, u"", false, "", u"", 0, u"", false, "", ""},
  {"SearchRemarkCheckBox", K::Check, kRemark, u"Найти и заменить в тексте", true, "", u"", 0, u"", false, "", ""},
  {"SearchCaseCheckBox", K::Check, kRemark, u"С учетом регистра", false, "SearchRemarkCheckBox", u"", 0, u"", false, "", ""},
  // "Компиляция (блоки)"
  {"ACOnCheckBox", K::Check, kAuto, u"Установить параметры автокомпиляции:", true, "", u"", 0, u"", false, "", ""},
  {"ACOffCheckBox", K::Check, kAuto, u"Выключить автокомпиляцию", true, "", u"", 0, u"", false, "", ""},
  {"ACModuleCheckBox", K::Check, kAuto, u"Модуль компиляции:", true, "", u"", 0, u"", false, "", ""},
  {"ACModuleComboBox", K::List, kAuto, u"", false, "ACModuleCheckBox", u"", 0, u"", false, "", ""},
  {"ACModelCheckBox", K::Check, kAuto, u"Исходный текст:", true, "", u"", 0, u"", false, "", ""},
  {"ACModelEdit", K::Edit, kAuto, u"", false, "ACModelCheckBox", u"", 0, u"", false, "", ""},
  // "Дополнительно (связи)"
  {"ConnExtParamsSetCheckBox", K::Check, kConnPar, u"Присвоить значения:", true, "", u"", 0, u"", false, "", ""},
  // "Классы"
  {"ClassesSetCheck", K::Check, kClasses, u"Установить классы:", true, "", u"", 0, u"", false, "", ""},
  {"ClassesSetCombo", K::List, kClasses, u"", false, "ClassesSetCheck",
   u"по указанному списку|добавить в классы по указанному списку|удалить из классов по указанному списку", 0, u"", false, "", ""},
};
// clang-format on

bool IsCheckKind(K kind) { return kind == K::Check; }

// Fills all three value fields whatever the kind; the kind decides which one counts. The DLL width
// default, for example, is the text "30" in an Edit whose Pos stays 0.
void SetGroupEditDefault(TGroupEditControl& c, const TGroupEditControlRow& row) {
  c.Checked = row.checked;
  c.Pos = row.value;
  c.Text = QString::fromUtf16(row.text);
}

}  // namespace

// Starting rectangle for the text look: 30 by 30, white fill, line colour and width 0, text
// centred both ways. The object comes from new and is returned as a raw pointer, so the caller has
// to take ownership.
TBlockSimpleDispParams* NewGroupEditTextRect() {
  auto* params = new TBlockSimpleDispParams;
  params->SetSize(30, 30);
  params->Translate = true;
  TSharedTextRectParams value;
  value.LineColor = 0;
  value.FillColor = 0xFFFFFF;
  value.LineWidth = 0;
  value.Flags = trAlignHCenter | trAlignVCenter;
  value.Font.Height = -13;
  params->TextRect.Assign(value);
  return params;
}

// Page names in a fixed order, the warning page first. The list is built on the first call and the
// same object is returned afterwards, so the reference stays valid.
const QStringList& GroupEditPages() {
  static const QStringList pages{kWarn,   kMisc, kLook,    kConn,    kDll,    kEditor,
                                 kVars,   kRemark, kAuto, kConnPar, kClasses};
  return pages;
}

// Builds one record per table row in table order, which the owner rule in UpdateControls relies
// on.
TGroupEditState::TGroupEditState() {
  for (const TGroupEditControlRow& row : kGroupEditControlRows) {
    TGroupEditControl c;
    c.Name = QLatin1String(row.name);
    c.Kind = row.kind;
    c.Page = QLatin1String(row.page);
    c.Caption = QString::fromUtf16(row.caption);
    c.SetBox = row.setBox;
    c.Owner = QLatin1String(row.owner);
    const QString items = QString::fromUtf16(row.items);
    // Splitting an empty string would give one empty item instead of none. The list would then
    // look filled, and the position of -1 set further down would never apply.
    if (!items.isEmpty()) c.Items = items.split(QLatin1Char('|'));
    c.Group = QLatin1String(row.group);
    c.Frame = QLatin1String(row.frame);
    if (c.Kind == K::Spin) {
      // Grid steps start at 1, so a step of 0 cannot be set through SetPos; the other up-down
      // controls may go down to 0.
      c.Min = c.Name.startsWith(QLatin1String("Grid")) ? 1 : 0;
      // Line width stops at 100, the rest at 1000. The table defaults all lie inside these limits,
      // which matters because they are stored without clamping.
      c.Max = c.Name == QLatin1String("ConnWidthUpDown") ? 100 : 1000;
    }
    // The largest int32_t value, so the limit does not cut into the colour range. SetPos itself
    // stores colours without looking at Min or Max.
    if (c.Kind == K::Color) c.Max = 0x7FFFFFFF;
    SetGroupEditDefault(c, row);
    // Has to follow SetGroupEditDefault, which would put the table's 0 back. It applies to the
    // layer, line style and compile module lists, whose rows carry no items; -1 means nothing is
    // selected.
    if (c.Kind == K::List && c.Items.isEmpty()) c.Pos = -1;  // filled when prepared
    controls_.push_back(std::move(c));
  }
  // Gives Enabled and pages_ their first values; until this runs, PageVisible has nothing to look
  // up.
  UpdateControls();
}

TGroupEditState::~TGroupEditState() = default;

// Linear search that ignores case; null when no control has the name. The pointer leads into
// controls_, so it is good only as long as that vector is not resized.
TGroupEditControl* TGroupEditState::Find(const QString& name) {
  for (TGroupEditControl& c : controls_)
    if (c.Name.compare(name, Qt::CaseInsensitive) == 0) return &c;
  return nullptr;
}

// Shares the search with the other overload. Casting const away is sound here because that
// overload changes nothing, and the result is handed out as const again.
const TGroupEditControl* TGroupEditState::Find(const QString& name) const {
  return const_cast<TGroupEditState*>(this)->Find(name);
}

// Reports the tick alone, even when the control is disabled or its page hidden. An unknown name
// gives false, so a misspelt one looks like an unticked box.
bool TGroupEditState::Checked(const char* name) const {
  const TGroupEditControl* c = Find(QLatin1String(name));
  return c && c->Checked;
}

// Leaves Enabled and page visibility as they were, so that a caller can change several boxes and
// then call UpdateControls once.
void TGroupEditState::SetChecked(const char* name, bool on) {
  if (TGroupEditControl* c = Find(QLatin1String(name))) c->Checked = on;
}

// The result -1 has two meanings: no such control, or a list with nothing selected.
int32_t TGroupEditState::Pos(const char* name) const {
  const TGroupEditControl* c = Find(QLatin1String(name));
  return c ? c->Pos : -1;
}

void TGroupEditState::SetPos(const char* name, int32_t pos) {
  TGroupEditControl* c = Find(QLatin1String(name));
  if (!c) return;
  if (c->Kind == K::List) {
    const int32_t count = static_cast<int32_t>(c->Items.size());
    // An index outside the list selects the first item instead of the nearest one: with the two
    // items of MoveComboBox, 1 stays 1 but 5 becomes 0. An empty list gets -1.
    c->Pos = pos >= 0 && pos < count ? pos : (count > 0 ? 0 : -1);
  } else if (c->Kind == K::Spin) {
    // Up-down values go to the nearest limit: 250 for ConnWidthUpDown is stored as 100, and 0 for
    // GridXUpDown as 1.
    c->Pos = std::max(c->Min, std::min(c->Max, pos));
  } else {
    c->Pos = pos;
  }
}

QString TGroupEditState::Text(const char* name) const {
  const TGroupEditControl* c = Find(QLatin1String(name));
  if (!c) return QString();
  // For a list the text is the selected item, not the Text field, and it is empty when nothing is
  // selected. SetText therefore does not change what a list shows here; use SetPos for that.
  if (c->Kind == K::List) return c->Pos >= 0 && c->Pos < c->Items.size() ? c->Items[c->Pos] : QString();
  return c->Text;
}

void TGroupEditState::SetText(const char* name, const QString& text) {
  if (TGroupEditControl* c = Find(QLatin1String(name))) c->Text = text;
}

bool TGroupEditState::Enabled(const char* name) const {
  const TGroupEditControl* c = Find(QLatin1String(name));
  return c && c->Enabled;
}

// Checks the named button and clears the others in its group. The comparison is by address, which
// works because chosen points into the same vector being walked. An unknown name changes nothing,
// so the group keeps its current choice.
void TGroupEditState::SelectRadio(const char* name) {
  TGroupEditControl* chosen = Find(QLatin1String(name));
  if (!chosen) return;
  for (TGroupEditControl& c : controls_)
    if (c.Kind == K::Radio && c.Group == chosen->Group) c.Checked = &c == chosen;
}

// Puts a fixed set of lists back to their starting choice and leaves ticks, edits, colours and
// up-down values alone. It does not recalculate, although DllSetupComboBox has a say in whether
// DllSetupNameCheckBox is enabled, so UpdateControls should follow.
void TGroupEditState::ResetValueDefaults() {
  // The positions repeat the defaults in the control table; a default changed there has to be
  // changed here as well.
  static const char* const kReset[][2] = {
      {"DllMouseComboBox", "1"},   {"DllWinMouseComboBox", "1"}, {"DllSetupComboBox", "1"},
      {"DllHintComboBox", "1"},    {"ShowBlockNameComboBox", "0"}, {"PicPointComboBox", "0"},
      {"ScaleComboBox", "0"},      {"MoveComboBox", "1"},        {"ConnStateComboBox", "0"},
      {"ConnFixComboBox", "1"},    {"ConnTypeComboBox", "0"},    {"DllKbdComboBox", "0"},
      {"DllWinKbdComboBox", "0"},  {"HideOrShowComboBox", "0"}};
  for (const auto& entry : kReset) SetPos(entry[0], QByteArray(entry[1]).toInt());
}

// Clears value boxes such as TileCheckBox along with the set boxes. Radio buttons are skipped,
// because clearing them would leave a group without a choice. Enabled is not refreshed here,
// unlike in UncheckSetBoxes.
void TGroupEditState::UncheckAllCheckBoxes() {
  for (TGroupEditControl& c : controls_)
    if (IsCheckKind(c.Kind)) c.Checked = false;
}

void TGroupEditState::UncheckSetBoxes() {
  for (TGroupEditControl& c : controls_)
    if (c.SetBox) c.Checked = false;
  UpdateControls();
}

// Drops ticks on boxes the user could not have set in the present situation. It trusts Enabled as
// the last UpdateControls left it, so counts or a mask changed since then need that call first.
// Value controls owned by such a box are already disabled through it.
void TGroupEditState::UncheckDisabledSetBoxes() {
  for (TGroupEditControl& c : controls_)
    if (c.SetBox && c.Checked && !c.Enabled) c.Checked = false;
}

// A page without an entry in pages_ counts as hidden.
bool TGroupEditState::PageVisible(const QString& page) const {
  const auto it = pages_.find(page);
  return it != pages_.end() && it->second;
}

// Recomputes every result from the inputs, so it can be called after any change. The order is
// fixed: set boxes first, then pages from those boxes, then boxes on hidden pages go off, then
// value controls follow their owners, and last the exceptions. The one tick it may change is that
// of SimpleDispCheckBox.
void TGroupEditState::UpdateControls() {
  const TGroupEditCounts& n = Counts;
  const bool blocks = n.Blocks > 0;
  const bool simple = n.Simple > 0;
  const bool subsystems = n.Subsystems > 0;
  const bool connsAndBuses = n.Connections + n.Buses > 0;
  const bool noWarning = !Warning;
  // The mask lists what is forbidden: a set bit takes the setting away, and a mask of 0 allows
  // everything.
  auto allowed = [this](uint32_t bit) { return (Mask & bit) == 0; };
  auto enable = [this](const char* name, bool on) {
    if (TGroupEditControl* c = Find(QLatin1String(name))) c->Enabled = on;
  };

  // Set boxes, by their own rules.
  enable("LayerCheckBox", allowed(gmLayer));
  enable("DoubleClickCheckBox", blocks && allowed(gmDoubleClick) && noWarning);
  enable("IOVarTypeCheckBox", n.Inputs + n.Outputs > 0 && allowed(gmVarStruct));
  enable("ModelStartCheckBox", simple && noWarning);
  enable("SyncConfigCheckBox", subsystems);
  enable("HideOrShowCheckBox", true);
  enable("NoMoreWarningCheckBox", true);  // with its page

  enable("DrawTypeCheckBox", blocks && allowed(gmDrawType) && noWarning);
  // Read only after the box's own Enabled has been set above, so that the look rules below work
  // with the present situation and not with the previous call's.
  const bool lookChosen = IsOn("DrawTypeCheckBox");
  // The look chosen in this edit rules out settings that make no sense with it: a DLL look takes
  // away the picture point, while a picture or rectangle look takes away the DLL size. When no
  // look is being set, both stay available.
  const bool dllLook = lookChosen && Checked("DllRadioButton");
  const bool picOrRect =
      lookChosen && (Checked("PicRadioButton") || Checked("SimpleDispRadioButton"));
  enable("NameCheckBox", blocks && allowed(gmName));
  enable("PicPointCheckBox", blocks && allowed(gmName) && !dllLook);
  enable("ScaleCheckBox", blocks && allowed(gmScale));
  enable("DllSizeCheckBox", blocks && allowed(gmScale) && !picOrRect);
  enable("MoveCheckBox", blocks && allowed(gmMoving));
  for (const char* name : {"BlockXCheckBox", "BlockYCheckBox", "PictureCheckBox",
                           "BlockAngleCheckBox", "BlockScaleCheckBox", "BlockVisCheckBox",
                           "BlockAngleValCheckBox", "BlockScaleValCheckBox"})
    enable(name, blocks && allowed(gmPicture));
  // A picture or DLL look contradicts setting the text rectangle, so the tick is removed as well
  // as the box disabled. SimpleDispBoxClicked must therefore switch the look before it calls this
  // method.
  const bool rectForbidden = lookChosen && (Checked("PicRadioButton") || Checked("DllRadioButton"));
  if (rectForbidden) SetChecked("SimpleDispCheckBox", false);
  enable("SimpleDispCheckBox", blocks && !rectForbidden);

  // With no line styles defined there is nothing to choose from, so the box stays off even when
  // connections are selected.
  enable("ConnStyleCheckBox", connsAndBuses && LineStyleCount > 0 && allowed(gmConnLook));
  // First link of a chain: setting a style makes linking to it possible, and an active link in
  // turn disables the separate type, colour, arrow, width and node boxes below. Each step needs
  // the result of the one before, so these lines cannot be reordered.
  enable("CB_LinkToStyle", IsOn("ConnStyleCheckBox"));
  const bool linked = IsOn("CB_LinkToStyle");
  for (const char* name : {"ConnTypeCheckBox", "ConnColorCheckBox", "ConnALengthCheckBox",
                           "ConnAWidthCheckBox", "ConnWidthCheckBox", "ConnDotCheckBox"})
    enable(name, connsAndBuses && allowed(gmConnLook) && !linked);
  enable("ConnStateCheckBox", n.Connections > 0 && allowed(gmConnState));
  enable("RemoveEmptyChnCheckBox", n.Buses > 0 && allowed(gmEmptyChannels));
  enable("ResetPointNamesCheckBox", connsAndBuses && allowed(gmConnLook));
  enable("ConnFixCheckBox", connsAndBuses && allowed(gmMoving));
  enable("ConnTextCheckBox", true);

  for (const char* name :
       {"DllNameCheckBox32", "FuncNameCheckBox32", "DllNameCheckBox64", "FuncNameCheckBox64"})
    enable(name, blocks && allowed(gmDllNames));
  for (const char* name : {"DllMouseCheckBox", "DllSetupCheckBox", "DllHintCheckBox", "DllKbdCheckBox"})
    enable(name, blocks && allowed(gmDllReactions));
  // Position 0 of DllSetupComboBox is "no": when the edit removes the setup function, a menu item
  // name for it has no use. With position 1, or with the function not being set at all, the name
  // can still be edited.
  enable("DllSetupNameCheckBox",
         blocks && !(IsOn("DllSetupCheckBox") && Pos("DllSetupComboBox") == 0));
  enable("DllWinMouseCheckBox", subsystems && allowed(gmDllReactions));
  enable("DllWinKbdCheckBox", subsystems && allowed(gmDllReactions));

  // One condition covers the whole subsystem window page, so a set box added to that page in the
  // table needs no rule of its own. TileCheckBox is not a set box and gets its state from its
  // owner later.
  for (const TGroupEditControl& c : controls_)
    if (c.SetBox && c.Page == QLatin1String(kEditor)) enable(c.Name.toLatin1().constData(), subsystems);

  enable("VarStructCheckBox", simple && allowed(gmVarStruct) && noWarning);
  enable("VarRenameCheckBox", simple && allowed(gmVarStruct));
  enable("VarSetCheckBox", simple && allowed(gmVarSet));

  for (const char* name : {"RemarkCheckBox", "AddRemarkCheckBox", "SearchRemarkCheckBox"})
    enable(name, blocks);

  enable("ACOnCheckBox", blocks && allowed(gmAutoComp));
  enable("ACOffCheckBox", blocks && allowed(gmAutoComp));
  // The module and the source text are parts of the auto-compile settings, so both wait for
  // ACOnCheckBox, whose own state was settled just above.
  enable("ACModuleCheckBox", IsOn("ACOnCheckBox"));
  enable("ACModelCheckBox", IsOn("ACOnCheckBox"));
  enable("ConnExtParamsSetCheckBox", true);
  enable("ClassesSetCheck", ClassesInUse && allowed(gmClasses));

  // Pages.
  auto on = [this](const char* name) { return Enabled(name); };
  // Pages are worked out while Enabled still holds the plain result of the rules above. After the
  // next step, boxes on hidden pages are off, and testing them would give a different answer.
  pages_[kWarn] = Warning;
  pages_[kMisc] = true;
  pages_[kLook] = blocks;
  // Having connections or buses is not enough; at least one of these settings must still be
  // possible. With two buses, no connections and a mask that forbids line look, moving and channel
  // removal, all five boxes are off and the page is hidden.
  pages_[kConn] = connsAndBuses &&
                  (on("ConnTypeCheckBox") || on("ConnStateCheckBox") || on("ConnFixCheckBox") ||
                   on("RemoveEmptyChnCheckBox") || on("ResetPointNamesCheckBox"));
  pages_[kDll] = blocks && EditingAllowed && noWarning &&
                 (on("DllNameCheckBox32") || on("DllNameCheckBox64") || on("DllMouseCheckBox") ||
                  on("DllWinMouseCheckBox"));
  // The mask bit hides the page although its boxes were enabled above for any subsystem; the step
  // for hidden pages then turns them off again.
  pages_[kEditor] = subsystems && allowed(gmEditorPage);
  pages_[kVars] = simple && EditingAllowed && (on("VarStructCheckBox") || on("VarSetCheckBox"));
  pages_[kRemark] = blocks && allowed(gmRemarkPage);
  pages_[kAuto] = blocks && EditingAllowed && allowed(gmAutoComp) && noWarning;
  pages_[kConnPar] = n.Connections > 0 && allowed(gmConnParams);
  pages_[kClasses] = ClassesInUse && allowed(gmClasses);

  // A set box on a hidden page sets nothing.
  for (TGroupEditControl& c : controls_)
    if (c.Owner.isEmpty() && c.Kind == K::Check && !PageVisible(c.Page)) c.Enabled = false;

  // Value controls follow their set box.
  for (TGroupEditControl& c : controls_) {
    if (c.Owner.isEmpty()) continue;
    const TGroupEditControl* owner = Find(c.Owner);
    // Needs the owner both ticked and enabled, and the owner's own state must already be final.
    // DllWidthEdit shows the chain: it depends on DllWidthCheckBox, which depends on
    // DllSizeCheckBox, so unticking the size box disables both.
    c.Enabled = owner && owner->Checked && owner->Enabled;
  }
  // Exceptions to that rule.
  if (TGroupEditControl* layers = Find(QStringLiteral("LayerComboBox")))
    layers->Enabled = layers->Enabled && LayerIds.size() >= 2;
  // Two boxes share this text field, one replacing the comment and one adding to it, so it has no
  // single owner in the table and gets its rule here.
  if (TGroupEditControl* memo = Find(QStringLiteral("RemarkMemo")))
    memo->Enabled = blocks && (Checked("RemarkCheckBox") || Checked("AddRemarkCheckBox"));
  // The colour button is of use only with item 1, the custom colour; item 0 takes the Windows
  // window colour.
  if (TGroupEditControl* swatch = Find(QStringLiteral("BackgroundColorBitBtn")))
    swatch->Enabled = swatch->Enabled && Pos("BackgroundColorComboBox") == 1;
  if (Mask & gmPicture)
    for (TGroupEditControl& c : controls_)
      if (c.Frame == QLatin1String(kPicFrame)) c.Enabled = false;
}

// To be called after the tick of PictureCheckBox has changed. Setting a picture excludes setting
// the text rectangle, and a rectangle look chosen in the same edit becomes the picture look.
// Unticking undoes none of this.
void TGroupEditState::PictureBoxClicked() {
  if (Checked("PictureCheckBox")) {
    SetChecked("SimpleDispCheckBox", false);
    if (Checked("DrawTypeCheckBox") && Checked("SimpleDispRadioButton"))
      SelectRadio("PicRadioButton");
  }
  UpdateControls();
}

// Counterpart of PictureBoxClicked for the text rectangle, also called after the tick has changed.
void TGroupEditState::SimpleDispBoxClicked() {
  if (Checked("SimpleDispCheckBox")) {
    SetChecked("PictureCheckBox", false);
    if (!(Checked("DrawTypeCheckBox") && Checked("SimpleDispRadioButton"))) {
      // The look has to become the rectangle before UpdateControls runs: with a picture or DLL
      // look still chosen, that call would remove the tick just made.
      SetChecked("DrawTypeCheckBox", true);
      SelectRadio("SimpleDispRadioButton");
    }
  }
  UpdateControls();
}

// Replacing the whole comment excludes both adding to it and searching in it, while those two can
// be ticked together. That is why the first branch clears two boxes and the other only one.
// Unticking a box leaves the others alone.
void TGroupEditState::RemarkBoxClicked(const char* name) {
  const QString box = QLatin1String(name);
  if (Checked(name)) {
    if (box == QLatin1String("RemarkCheckBox")) {
      SetChecked("SearchRemarkCheckBox", false);
      SetChecked("AddRemarkCheckBox", false);
    } else {
      SetChecked("RemarkCheckBox", false);
    }
  }
  UpdateControls();
}

// Switching auto-compile on and off exclude each other, so ticking one clears the other. Both may
// be unticked, which leaves the setting alone.
void TGroupEditState::AutoCompBoxClicked(const char* name) {
  if (Checked(name))
    SetChecked(QLatin1String(name) == QLatin1String("ACOnCheckBox") ? "ACOffCheckBox" : "ACOnCheckBox",
               false);
  UpdateControls();
}

// Surrounding blanks are removed, and a pair with an empty side is refused with false. KeyList and
// ValueList belong together by index.
bool TGroupEditState::AddRename(const QString& from, const QString& to) {
  const QString oldName = from.trimmed();
  const QString newName = to.trimmed();
  if (oldName.isEmpty() || newName.isEmpty()) return false;
  // An old name already listed gets the new target in place: adding a to b and then a to c leaves
  // the single pair a to c, at its first position.
  const int32_t at = static_cast<int32_t>(Renames.KeyList.indexOf(oldName));
  if (at >= 0)
    Renames.ValueList[at] = newName;
  else
    Renames.AddRename(oldName.toStdString(), newName.toStdString());
  return true;
}

// Only the name is required; an empty value is accepted, since assigning an empty value is a valid
// request.
bool TGroupEditState::AddAssignment(const QString& name, const QString& value) {
  const QString variable = name.trimmed();
  if (variable.isEmpty()) return false;
  Assignments.Set(variable.toStdString(), value.trimmed().toStdString());
  return true;
}

QStringList TGroupEditState::RenameLines() const {
  QStringList lines;
  // One line per pair, such as "a -> b". Reading the second list through value() gives an empty
  // text if it is shorter, where an index would run past its end.
  for (qsizetype i = 0; i < Renames.KeyList.size(); ++i)
    lines << Renames.KeyList[i] + QStringLiteral(" -> ") + Renames.ValueList.value(i);
  return lines;
}

QStringList TGroupEditState::AssignmentLines() const {
  QStringList lines;
  for (qsizetype i = 0; i < Assignments.KeyList.size(); ++i)
    lines << Assignments.KeyList[i] + QStringLiteral(" = ") + Assignments.ValueList.value(i);
  return lines;
}

// Keeps an empty pair at the end for the user to type into. Only the search text is looked at, so
// a last row with just a replacement still counts as empty. An empty list gets its first row here.
void TGroupEditState::KeepEmptyCommentRow() {
  if (CommentRows.empty() || !CommentRows.back().first.isEmpty())
    CommentRows.emplace_back(QString(), QString());
}

// Selects the item for a period in milliseconds, with 0 meaning no automatic refresh. A period
// that is not in the list leaves the selection as it was.
void TGroupEditState::SelectRefreshItem(int32_t periodMs) {
  TGroupEditControl* list = Find(QStringLiteral("AutoRefreshComboBox"));
  if (!list) return;
  if (periodMs == 0) {
    list->Pos = 0;
    return;
  }
  // The bracket in front and the blank behind make the match exact: 100 looks for "(100 " and so
  // does not hit "(1000 ". The item texts in the control table have to keep this form.
  const QString wanted = QStringLiteral("(%1 ").arg(periodMs);
  for (qsizetype i = list->Items.size() - 1; i >= 1; --i)
    if (list->Items[i].contains(wanted)) {
      list->Pos = static_cast<int32_t>(i);
      return;
    }
}

// The reverse of SelectRefreshItem: the period is read from the item's text. Item 0, no selection
// or a text without a bracket gives 0.
int32_t TGroupEditState::RefreshPeriodMs() const {
  const TGroupEditControl* list = Find(QStringLiteral("AutoRefreshComboBox"));
  if (!list || list->Pos <= 0 || list->Pos >= list->Items.size()) return 0;
  const QString& item = list->Items[list->Pos];
  const qsizetype open = item.indexOf(QLatin1Char('('));
  if (open < 0) return 0;
  qsizetype end = open + 1;
  while (end < item.size() && item[end].isDigit()) ++end;
  // In "2 Гц (500 мс)" the bracket is at 5 and the digits end before 9, so three characters from
  // position 6 are taken, giving 500. A bracket without digits behind it would give 0.
  return item.mid(open + 1, end - open - 1).toInt();
}

// Wraps a plain image as a bitmap without transparency, so that both setters store the same kind
// of bytes.
void TGroupEditState::SetWallpaperImage(const QImage& image) {
  TBitmapPicture bitmap;
  bitmap.Image = image;
  bitmap.Transparent = false;
  SetWallpaperBitmap(bitmap);
}

void TGroupEditState::SetWallpaperBitmap(const TBitmapPicture& bitmap) {
  // Cleared before anything can fail, so a null image or a failed write leaves no wallpaper
  // instead of the old one. Passing a null image is thus the way to remove it.
  Wallpaper.clear();
  if (bitmap.Image.isNull()) return;
  TLocalMemIO out;
  // Starting size: the pixel bytes plus 1024 for what the stream adds around them. An image of 100
  // by 50 with 4 bytes per pixel asks for 20000 + 1024 = 21024.
  out.CreateAdaptive(static_cast<int32_t>(bitmap.Image.sizeInBytes()) + 1024, 0, 0);
  // Takes the bytes up to the write position, not the whole buffer, which may be larger.
  // QByteArray copies them, so they outlive the local stream.
  if (WriteBitmapToStream(&out, bitmap) && out.Buffer())
    Wallpaper = QByteArray(out.Buffer(), static_cast<qsizetype>(out.GetPosition()));
}

// Decodes the stored bytes anew on each call. Without a wallpaper it returns false and leaves the
// argument untouched.
bool TGroupEditState::WallpaperBitmap(TBitmapPicture& bitmap) const {
  if (Wallpaper.isEmpty()) return false;
  // A view over the bytes; the reader never writes.
  TLocalMemIO in;
  in.Attach(const_cast<char*>(Wallpaper.constData()), static_cast<int32_t>(Wallpaper.size()));
  return ReadBitmapFromStream(&in, bitmap);
}

// A null image stands for both no wallpaper and bytes that cannot be decoded.
QImage TGroupEditState::WallpaperImage() const {
  TBitmapPicture bitmap;
  return WallpaperBitmap(bitmap) ? bitmap.Image : QImage();
}

// Grid row 0 is the header, so grid row r is stored in CommentRows[r - 1]; the other comment
// methods count the same way. The new pair goes in before the given row and its row is returned.
int32_t TGroupEditState::CommentAdd(int32_t row) {
  // Brings any row into the valid range: in a grid of 4 rows, 0 becomes 1 and 9 becomes 3. The new
  // pair thus lands before the last one at the latest, and the trailing empty pair stays last.
  const int32_t at = std::max(1, std::min(row, CommentGridRows() - 1));
  CommentRows.insert(CommentRows.begin() + (at - 1), {QString(), QString()});
  return at;
}

// Returns the row where the pair ends up, so the selection can follow it; a row that cannot move
// comes back unchanged. Row 3 swaps CommentRows[2] with CommentRows[1] and returns 2.
int32_t TGroupEditState::CommentMoveUp(int32_t row) {
  if (row <= 1 || row >= CommentGridRows()) return row;
  std::swap(CommentRows[static_cast<size_t>(row - 1)], CommentRows[static_cast<size_t>(row - 2)]);
  // Moving the trailing empty pair up puts a filled one last, so a new empty pair has to be added.
  KeepEmptyCommentRow();
  return row - 1;
}

// Mirror of CommentMoveUp. The last grid row has nothing below it and stays. A filled pair may
// move past the trailing empty one, after which a new empty pair is added at the end.
int32_t TGroupEditState::CommentMoveDown(int32_t row) {
  if (row < 1 || row + 1 >= CommentGridRows()) return row;
  std::swap(CommentRows[static_cast<size_t>(row - 1)], CommentRows[static_cast<size_t>(row)]);
  KeepEmptyCommentRow();
  return row + 1;
}

// Returns the row to select next: the same number, now holding the following pair, or the last row
// if the grid became shorter. Deleting the trailing empty pair can bring it straight back through
// KeepEmptyCommentRow.
int32_t TGroupEditState::CommentDelete(int32_t row) {
  if (row < 1 || row >= CommentGridRows()) return row;
  CommentRows.erase(CommentRows.begin() + (row - 1));
  KeepEmptyCommentRow();
  return std::min(row, CommentGridRows() - 1);
}

TGroupEditState::TCommentButtons TGroupEditState::CommentButtonStates(int32_t row) const {
  TCommentButtons b;
  const int32_t rows = CommentGridRows();
  // Adding needs only blocks and the ticked search box; the other buttons build on this and also
  // need a filled row.
  b.Add = Counts.Blocks > 0 && Checked("SearchRemarkCheckBox");
  // A filled row: below the header, not the trailing empty one.
  const bool filled = b.Add && row > 0 && rows > 2 && row != rows - 1;
  b.Delete = filled;
  b.Up = filled && row > 1;
  // In a grid of 4 rows, rows 1 and 2 are filled and row 3 is the empty one: row 1 can go down but
  // not up, row 2 up but not down. This is stricter than CommentMoveDown, which would also accept
  // row 2.
  b.Down = filled && row < rows - 2;
  return b;
}
