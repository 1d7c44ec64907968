#pragma once
// The line-style lists of the picture dialogs: entries "1", "2", ... whose
// pictures are the sample lines of the styles 0, 1, ... (the sixth, when
// there is one, the word for "no line").

class QComboBox;

void FillLineStyleCombo(QComboBox* combo, int count);
