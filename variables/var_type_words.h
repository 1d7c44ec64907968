#pragma once
// The interface words of the variable types: the display-name table of
// type_letters.h and the matrix and array choices of the type choosers
// (VarTypeChooserTexts). They start as their built-in Russian texts; at
// start-up the main window replaces them from the group "General" of the
// current language file, keys "Vartype_…" (caption kind). Main thread only,
// before windows exist.

// Every word from the current language file; a word whose key or text is
// missing keeps (or gets back) its built-in text.
void TranslateVarTypeWords();
