#pragma once
// The program-wide custom colours in Qt's colour dialog (whose custom
// colours are shared by every dialog).

class QColorDialog;

// The 16 custom colours into the dialog; nothing without a dialog.
void FillColorDialogCustomColors(QColorDialog* dialog);
// The dialog's 16 custom colours back into the program-wide ones.
void TakeColorDialogCustomColors(QColorDialog* dialog);
