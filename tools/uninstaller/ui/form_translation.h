#pragma once
// Translation of an uninstaller window or frame: the group named after its
// class is read from the translation file and applied to the window's
// caption and to each control it holds, by the control's name and the
// text's kind. Without a translation everything keeps its designed text.

class QWidget;

namespace uninstaller {

class TInterfaceGroupHolder;

// Reads group `className` into the holder (which keeps it for the caller's
// own lookups) and applies it; when the file cannot be opened the holder
// stays as it was and nothing changes.
void TranslateForm(TInterfaceGroupHolder& holder, QWidget* form, const char* className);
// The same with the form's own class name (its dynamic C++ type without
// namespaces: "TExploreDirFrame").
void TranslateForm(TInterfaceGroupHolder& holder, QWidget* form);
// Applies the holder's group: a window's title takes the kind-1 text of the
// object `className`; labels, buttons, check boxes, radio buttons and
// panels kind 1 and hint 3; group boxes kind 1 padded with blanks; tab pages
// kind 1; menu items other than separators kind 1; line edits hint 3; combo
// boxes hint 3 and their items from kind 7 ("index=text" lines).
void TranslateComponents(TInterfaceGroupHolder& holder, QWidget* form, const char* className);

}  // namespace uninstaller
