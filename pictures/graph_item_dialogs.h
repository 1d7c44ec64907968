#pragma once
// The property dialogs of the item kinds live in the forms library, which
// registers one opener per kind code at start-up; the item model only asks.
// Without an opener the dialog "is closed without OK".

#include <QString>

#include <cstdint>

class QWidget;
class TGraphItem;

using TGraphItemDialog = bool (*)(TGraphItem* item, QWidget* owner);

// Registers (null: removes) the opener of a kind.
void RegisterGraphItemDialog(uint8_t kind, TGraphItemDialog dialog);
// Opens the dialog of the item's kind modally; true when it closed with OK.
bool ShowGraphItemDialog(TGraphItem* item, QWidget* owner);

// The flip and rotate question of the items' menus: mode 0 mirrors left to
// right, 1 top to bottom, 2 rotates by `degrees` (counter-clockwise); its
// help is the asking item's topic. The forms library registers it; without
// it the question "is cancelled".
using TFlipRotateQuestion = bool (*)(QWidget* owner, int32_t& mode, double& degrees,
                                     const char* helpTopic);
void RegisterFlipRotateQuestion(TFlipRotateQuestion question);
bool AskFlipRotate(QWidget* owner, int32_t& mode, double& degrees, const char* helpTopic);

// The two-value question of the polygon's "delete a range of points"
// command: shows `first` and `last` (1-based) for `count` points and gives
// the user's values back; false on Cancel. Registered by the forms library.
using TPointRangeQuestion = bool (*)(QWidget* owner, int32_t count, QString& first,
                                     QString& last);
void RegisterPointRangeQuestion(TPointRangeQuestion question);
bool AskPointRange(QWidget* owner, int32_t count, QString& first, QString& last);
