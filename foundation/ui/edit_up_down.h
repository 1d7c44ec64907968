#pragma once
// An edit field with an up-down control beside it, as the dialogs pair them:
// the up-down writes its position into the field, and a number typed into
// the field moves the up-down (kept within its range) without writing back,
// so the text stays as typed until its exit handler cleans it. The Up and
// Down keys in the field step the up-down as its arrows do.

class QLineEdit;
class QSpinBox;

void LinkEditUpDown(QLineEdit* edit, QSpinBox* upDown);
// The up-down's position after the field's text (clamped to its range);
// a text that is no number leaves the position as it is.
int SyncUpDownFromEdit(QLineEdit* edit, QSpinBox* upDown);
