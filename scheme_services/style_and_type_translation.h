#pragma once
// The line styles' and structure types' share of a translation of the
// scheme's texts. Style names are kept in the table under the owner
// "LineStyles" with the style's id (a style without one gets one); the
// remarks and string defaults of the structure types' fields under the owner
// "Struct" with the field's path ("Type.field"). A translating pass renames
// them as one undo record each within the run's set and reports the texts
// it has no translation for.

class TTextLines;
class TTranslTextList;
class TTranslationDataUndo;

// `collect` true: the save pass; false: the apply pass. `undo` (may be null,
// or without a set when undo is off) receives the undo records; `errors`
// (may be null) the untranslated texts. True when an id was handed out or a
// text replaced.
bool TranslateSchemeLineStyles(TTranslTextList* table, bool collect, TTranslationDataUndo* undo,
                               TTextLines* errors);
bool TranslateSchemeStructTypes(TTranslTextList* table, bool collect, TTranslationDataUndo* undo,
                                TTextLines* errors);
