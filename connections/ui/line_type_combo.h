#pragma once
// The line-type list of the connection, bus and style dialogs: the five
// line-style codes as drawn samples, numbered 1..5 or with no text.

class QComboBox;

void FillLineTypeCombo(QComboBox* combo, bool numbered);
