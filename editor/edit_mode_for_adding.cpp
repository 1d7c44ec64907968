/*
 * Asks for the switch to editing when blocks are to be added, and reports the outcome without
 * switching.
 */
#include "editor/edit_mode_for_adding.h"

#include "editor/scheme_window_host.h"
#include "execution/engine_host.h"
#include "interface_texts/message_boxes.h"

TAddingModeAnswer AskEditModeForAdding() {
  if (!EngineHost()->CalcMode()) return TAddingModeAnswer::EditingAlready;
  // Tested before the question, so the user isn't offered a switch that can't be made now.
  if (!SchemeWindowHost().EnableEdit() || EngineHost()->CalcIsRunning())
    return TAddingModeAnswer::Refused;
  constexpr int kQuestionYesNo = 36;
  constexpr int kAnswerYes = 6;
  const int answer = MessageBoxByKey(
      "SwitchToEditToAddBlocks",
      u"Добавление блоков в подсистему в режиме моделирования невозможно. Переключиться в "
      u"режим редактирования?",
      nullptr, kQuestionYesNo);
  // Any answer but yes counts as a refusal.
  return answer == kAnswerYes ? TAddingModeAnswer::SwitchAgreed : TAddingModeAnswer::Refused;
}
