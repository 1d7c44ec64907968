#pragma once
// The small buttons beside a list in the list editors of classes, filters
// and languages (move up, move down, rename, add, delete …): a glyph with a
// hint, stacked in a column at the list's right.

#include <initializer_list>

class QHBoxLayout;
class QPushButton;
class QString;
class QVBoxLayout;
class QWidget;

QPushButton* NewListSideButton(QWidget* owner, const char* name, const QString& glyph,
                               const QString& hint);
// "B_Up" and "B_Down", which swap the selected entry with its neighbour.
void NewListMoveButtons(QWidget* owner, QPushButton*& up, QPushButton*& down);
// The buttons stacked from the top; the rest of the column stays empty.
QVBoxLayout* ListSideButtonColumn(std::initializer_list<QPushButton*> buttons);
// `list` filling `box`, with the column of `buttons` at its right.
QHBoxLayout* LayOutListWithSideButtons(QWidget* box, QWidget* list,
                                       std::initializer_list<QPushButton*> buttons);
