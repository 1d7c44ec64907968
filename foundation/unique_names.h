#pragma once
// Names and identifiers that must not collide: a name made unique against
// one or two name lists by a trailing number (new layers, configurations,
// panel tabs …), a long identifier given to a translatable text owner the
// first time it needs one, and an identifier text bound to this running
// program (clipboard and drag data of pictures and editor windows).

#include <QStringList>

#include <cstdint>
#include <string>

class TLongUID;

// The wanted name when no entry of either list (a null list is skipped) is
// equal to it; otherwise its stem (trailing number removed, in its own
// letter case) followed by the smallest number from 1 up that no entry with
// the same stem uses. `found` receives whether the name was taken. With
// `ignoreCase`, names are compared in Unicode upper case.
std::string MakeUniqueName(const QStringList* first, const std::string& name, bool* found,
                           const QStringList* second, bool ignoreCase);

// The Unicode upper-case form of the UTF-8 text when asked, else the text.
std::string UpperIfAsked(bool upper, const std::string& text);

// The program's long-identifier counter.
TLongUID& ProgramLongUidCounter();
// An empty identifier gets the counter's next value and raises `changed`;
// one that is set stays, and `changed` is not touched.
void EnsureLongUID(TLongUID& uid, bool* changed);

// This running program's 32-bit token (random, fixed for the process unless
// the main window sets another) and the value, each as 8 upper-case
// hexadecimal digits of its bytes in memory order, joined by "_".
std::string MakeWindowScopedId(const uint32_t* value);
uint32_t MainWindowScopedToken();
void SetMainWindowScopedToken(uint32_t token);
