#pragma once
// What OK of the block variable editor hands to its caller: the new
// variable structure of the block and, when the caller gave a place for it,
// the new auto-connection holder. With no named variable left nothing is
// handed over and "NoVariablesDefined" is shown.

#include <string>

class TNotifyHolder;
class TStructVar;
class TVarListEditing;

// True when something was handed over. `holder` may be null (the caller
// keeps its holder); the objects the pointers held before are destroyed.
bool AcceptBlockVarEdit(TVarListEditing& editor, TStructVar** structure, TNotifyHolder** holder,
                        const std::u16string& caption);
