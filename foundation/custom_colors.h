#pragma once
// The program-wide custom colours of the colour dialog: 16 COLORREF values,
// white at start, kept in the settings file (section "CustomColors", keys
// "ColorA" to "ColorP", six or more hexadecimal digits: 0x00BBGGRR gives
// "BBGGRR"). The colour dialog's list form is 16 lines "ColorA=BBGGRR".

#include <QStringList>

#include <cstdint>

class TAppIniFile;

inline constexpr int kCustomColorCount = 16;
extern uint32_t CustomColors[kCustomColorCount];

// The colour as six or more upper-case hexadecimal digits.
QString CustomColorText(uint32_t color);
// Hexadecimal text (no prefix) as a colour; 0xFFFFFF for empty or bad text.
uint32_t CustomColorFromText(const QString& text);

// Replaces the list with the 16 lines "ColorA=..." to "ColorP=...".
void FillColorDialogCustomColors(QStringList* list);
// Takes the values of the list's "ColorA" to "ColorP" entries.
void TakeColorDialogCustomColors(const QStringList* list);
void SaveCustomColors(TAppIniFile* ini);
void LoadCustomColors(TAppIniFile* ini);
