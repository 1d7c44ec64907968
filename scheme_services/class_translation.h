#pragma once
// The object classes' and class filters' share of a translation of the
// scheme's texts: class names are kept in the table under the owner
// "Classes" with their translation id, filter and option names under
// "ClassFilters" with their text key. A translating pass renames them as one
// undo record within the run's set and reports the names it has no text for.

#include <cstdint>

class TTranslTextList;
class TTranslationDataUndo;
class TTextLines;

// True when an id was handed out or a name replaced.
bool TranslateSchemeObjectClasses(TTranslTextList* table, bool collect, TTranslationDataUndo* undo,
                                  TTextLines* errors);
bool TranslateSchemeClassFilters(TTranslTextList* table, bool collect, TTranslationDataUndo* undo,
                                 TTextLines* errors);
