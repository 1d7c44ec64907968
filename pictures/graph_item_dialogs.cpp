/*
 * Keeps function pointers in process-wide slots: a table with one entry for each kind byte and a
 * single pointer for each of two questions. The Register calls overwrite a slot, so the last
 * registration counts; the Show and Ask calls run what the slot holds, and an empty slot gives
 * false, just as a cancel does.
 */
#include "pictures/graph_item_dialogs.h"

#include <array>

#include "pictures/graph_item.h"

namespace {

// Indexed by kind code; drawing and dialogs run on the main thread only.
std::array<TGraphItemDialog, 256>& GraphItemDialogTable() {
  // The 256 entries cover the whole range of uint8_t, so no kind byte can index outside the table.
  static std::array<TGraphItemDialog, 256> table{};
  return table;
}

}  // namespace

void RegisterGraphItemDialog(uint8_t kind, TGraphItemDialog dialog) {
  GraphItemDialogTable()[kind] = dialog;
}

bool ShowGraphItemDialog(TGraphItem* item, QWidget* owner) {
  if (!item) return false;
  const TGraphItemDialog dialog = GraphItemDialogTable()[item->GetKind()];
  return dialog ? dialog(item, owner) : false;
}

namespace {
TFlipRotateQuestion gFlipRotateQuestion = nullptr;
}  // namespace

void RegisterFlipRotateQuestion(TFlipRotateQuestion question) { gFlipRotateQuestion = question; }

bool AskFlipRotate(QWidget* owner, int32_t& mode, double& degrees, const char* helpTopic) {
  return gFlipRotateQuestion && gFlipRotateQuestion(owner, mode, degrees, helpTopic);
}

namespace {
TPointRangeQuestion gPointRangeQuestion = nullptr;
}  // namespace

void RegisterPointRangeQuestion(TPointRangeQuestion question) { gPointRangeQuestion = question; }

bool AskPointRange(QWidget* owner, int32_t count, QString& first, QString& last) {
  return gPointRangeQuestion && gPointRangeQuestion(owner, count, first, last);
}
