#pragma once
// The property dialogs of the item kinds live in the forms library, which
// registers one opener per kind code at start-up; the item model only asks.
// Without an opener the dialog "is closed without OK".

#include <cstdint>

class QWidget;
class TGraphItem;

using TGraphItemDialog = bool (*)(TGraphItem* item, QWidget* owner);

// Registers (null: removes) the opener of a kind.
void RegisterGraphItemDialog(uint8_t kind, TGraphItemDialog dialog);
// Opens the dialog of the item's kind modally; true when it closed with OK.
bool ShowGraphItemDialog(TGraphItem* item, QWidget* owner);
