/*
 * Holds the window's texts in a fixed table and in a working copy of the same order. The copy is
 * filled with the Russian defaults when first used, and TranslateSysWinTexts overwrites it once.
 * SysWinText only reads the copy, using the enum value as the index, so callers can ask for a text
 * before or after translation.
 */
#include "editor/sys_win_texts.h"

#include <array>
#include <string>

#include "interface_texts/translated_texts.h"

namespace {

// Hint chooses the kind under which the text is looked up. It is set for the print zone and main
// menu button texts; the two Status_Hint entries are looked up as captions.
struct TSysWinTextEntry {
  const char* Key;
  const char16_t* Default;
  bool Hint;
};

// The size comes from the enum, so each new enum value needs a row at the same position. Too many
// rows do not compile, but a missing row does: the last entries are then left with null pointers,
// and rows after a gap answer for the wrong id.
constexpr int32_t kSysWinTextCount = static_cast<int32_t>(TSysWinText::kCount);

// In the order of TSysWinText.
const std::array<TSysWinTextEntry, kSysWinTextCount> kSysWinTextTable = {{
    {"Menu_OneConnOn", u"Включить связь", false},
    {"Menu_ManyConnOn", u"Включить связи", false},
    {"Menu_OneConnOff", u"Выключить связь", false},
    {"Menu_ManyConnOff", u"Выключить связи", false},
    {"Menu_SaveSystem", u"Сохранить подсистему...", false},
    {"Menu_SaveBlock", u"Сохранить блок...", false},
    {"Menu_Properties", u"Параметры...", false},
    {"Menu_GroupProperties", u"Групповая установка...", false},
    {"Menu_ConnTextShow", u"Показывать текст связи", false},
    {"Menu_BusTextShow", u"Показывать текст шины", false},
    {"Menu_ToEditMode", u"В режим редактирования", false},
    {"Menu_ToCalcMode", u"В режим моделирования", false},
    {"Menu_StartCalc", u"Старт расчета", false},
    {"Menu_StopCalc", u"Остановка расчета", false},
    {"Menu_MakeStraight", u"Сделать прямой", false},
    {"Menu_MakeCurve", u"Сделать кривой", false},
    {"Menu_ContinueConn", u"Продолжить связь", false},
    {"Menu_ContinueBus", u"Продолжить шину", false},
    {"Menu_BranchOffConn", u"Ответвить связь", false},
    {"Menu_BranchOffBus", u"Ответвить шину", false},
    {"Status_OneBlock", u"Блок: %NAME (%TYPE), слой \"%LAYER\"", false},
    {"Status_OneModelBlock", u"Блок: %NAME (%TYPE), модель \"%MODEL\", слой \"%LAYER\"", false},
    {"Status_OneConn", u"Связь, слой \"%LAYER\", %ONOFF", false},
    {"Status_OneBus", u"Шина: %NAME, слой \"%LAYER\"", false},
    {"Status_MultiObj", u"Блоков: %BLOCKS, связей: %CONNS, шин: %BUSES", false},
    {"Status_MultiObjLayer", u"Блоков: %BLOCKS, связей: %CONNS, шин: %BUSES, слой \"%LAYER\"",
     false},
    {"Status_ConnOn", u"включена", false},
    {"Status_ConnOff", u"отключена", false},
    {"Status_BT_Block", u"простой", false},
    {"Status_BT_System", u"подсистема", false},
    {"Status_BT_Input", u"внешний вход", false},
    {"Status_BT_Output", u"внешний выход", false},
    {"Status_BT_BusPort", u"ввод шины", false},
    {"Menu_Conn_VarList", u"Список...", false},
    {"Menu_Conn_ChnAdd", u"Добавить...", false},
    {"Menu_Conn_PortAdd", u"Новый ввод...", false},
    {"Menu_Conn_ExtInAdd", u"Новый внешний вход...", false},
    {"Menu_Conn_ExtOutAdd", u"Новый внешний выход...", false},
    {"Window_SaveBMPDialog", u"Сохранить картинку", false},
    {"Hint_PrintZone", u"Зона печати", true},
    {"MainMenuButton", u"Главное меню", true},
    {"Status_HintConnStart",
     u"Новая связь: Ctrl+щелчок на блоке (или \"Начать связь\" в его меню) и выбор "
     u"переменной, затем щелчок на другом блоке",
     false},
    {"Status_HintConnDrawing",
     u"Щелчок ставит точку излома, щелчок на блоке заканчивает связь, правая кнопка - "
     u"прекратить рисование",
     false},
}};

// The interface-text group of the scheme window.
constexpr const char* kSysWinTextGroup = "TSysWinForm";
constexpr int32_t kTextKindCaption = 1;
constexpr int32_t kTextKindHint = 3;

// The constructor fills all the texts, so none is empty for want of a translation pass.
struct TSysWinTextState {
  std::array<QString, kSysWinTextCount> Texts;
  bool Translated = false;
  TSysWinTextState() {
    for (int32_t i = 0; i < kSysWinTextCount; ++i)
      Texts[i] = QString::fromUtf16(kSysWinTextTable[i].Default);
  }
};

// Built on the first call, whichever of reading or translating comes first.
TSysWinTextState& SysWinTextState() {
  static TSysWinTextState state;
  return state;
}

}  // namespace

// The id must be below kCount, as the index is not checked: kOneConnOff has the value 2 and reads
// the third row, Menu_OneConnOff. The result is a copy, so a caption fetched before the
// translation keeps its old wording until it is asked for again. In the status patterns, names
// such as %NAME and %LAYER are filled in by SelectionStatusText and must be spelled the same in a
// translation.
QString SysWinText(TSysWinText id) {
  return SysWinTextState().Texts[static_cast<size_t>(id)];
}


void TranslateSysWinTexts() {
  TSysWinTextState& state = SysWinTextState();
  if (state.Translated) return;
  // Set before the loop, so a call made while the texts are being read returns at once.
  state.Translated = true;
  for (int32_t i = 0; i < kSysWinTextCount; ++i) {
    const TSysWinTextEntry& entry = kSysWinTextTable[i];
    state.Texts[i] = QString::fromStdString(TranslatedText(
        kSysWinTextGroup, entry.Key, entry.Hint ? kTextKindHint : kTextKindCaption, entry.Default));
  }
}
