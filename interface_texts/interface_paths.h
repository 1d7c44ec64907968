#pragma once
// Where interface files lie. The files of an interface variant (type
// "Language" and a language name, or an interface modification) are
// "Interface/<type>/<variant>/<file>" below the settings folder when a copy
// is there, else below the program folder: a user's copy wins over the one
// installed with the program.

#include <QString>

class TDualString;

// The current language's translation file "Interface/Language/<language>/
// zpx.bin"; empty when no interface language is chosen.
QString GetLanguageFilePath();
// A folder text (ending with a delimiter) followed directly by `relative`.
QString InterfaceRootPath(TDualString& folder, const QString& relative);
// "Interface/<type>/<variant>/<file>" in the settings folder when `force` is
// set or that file exists, else in the program folder.
QString InterfaceFilePath(const QString& type, const QString& variant, const QString& file,
                          bool force);
