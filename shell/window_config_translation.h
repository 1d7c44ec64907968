#pragma once
// The window configurations' share of a translation of the scheme's texts:
// the save pass hands every configuration name to the translation table
// (giving configurations without a translation id one), the apply pass
// replaces the names the table translates, as one undo step within the
// translation's set, and reports the names it has no text for.

#include <string>

#include "scheme_files/workspace_state.h"

class TTextLines;
class TTranslTextList;
class TTranslationDataUndo;

// The key a configuration name has in the table besides its text: the
// group "WindowConfigs" and the configuration's translation id.
std::string WindowConfigTranslationKey(uint32_t translationId);

// `collect` true: the save pass; false: the apply pass. `undo` (may be
// null, or without a set when undo is off) receives the undo step of
// renamed configurations; `errors` (may be null) the untranslated names.
// True when an id was handed out or a name replaced.
bool TranslateSchemeWindowConfigs(TWindowConfigList& list, TTranslTextList* table, bool collect,
                                  TTranslationDataUndo* undo, TTextLines* errors);
