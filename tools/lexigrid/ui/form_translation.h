#pragma once
// Translation of a window: the group named after its class is read from the
// translation file and applied to the window's caption and to each of its
// components by name and kind (captions, hints, dialog filters and titles,
// group-box captions padded with blanks, combo-box items by index). A frame
// that is translated on its own (property "lexigridFrame") is skipped when
// its window is translated.

class QAbstractButton;
class QWidget;

namespace lexigrid {

class TInterfaceGroupHolder;

void TranslateForm(TInterfaceGroupHolder& holder, QWidget* window, const char* className, QAbstractButton* ok,
                   QAbstractButton* cancel);
// Applies the holder's current group to `window` and the components it
// holds.
void TranslateComponents(TInterfaceGroupHolder& holder, QWidget* window, const char* className);

}  // namespace lexigrid
