#pragma once
// The interface texts of the networking windows and sides, by key, with
// their built-in Russian defaults. The network window loads the translated
// ones of the current language (LoadNetTexts); until then, and for a key the
// language lacks, the default stands. Main thread only.

#include <string>

// The text of `key`; an unknown key gives the empty text.
std::string NetText(const char* key);
// Reads every text of the group "TNetManagerForm" from the current language.
void LoadNetTexts();
// The default of `key`, null for an unknown key.
const char* NetTextDefault(const char* key);
