#pragma once
// Lexigrid's message boxes: the text looked up by key in the translation's
// group "Messages" (the built-in Russian text as default), named
// placeholders filled in, and a program-wide default caption. The box
// itself is shown by the presenter the program installs (a flag-word message
// box on the main thread); without one every box answers Cancel (2).

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

#include "tools/lexigrid/editor_helpers.h"

namespace lexigrid {

// Caption of boxes shown without one; the main window sets it to the title.
extern QString DefaultCaption;

// Shows a box with the classic flag word and answers the classic button
// code (1 OK, 2 Cancel, 6 Yes, 7 No …).
using TMessageBoxPresenter = std::function<int32_t(const QString& text, const QString& caption, int32_t flags)>;
void SetMessageBoxPresenter(TMessageBoxPresenter presenter);

// A null caption means DefaultCaption.
int32_t ShowMessageBox(const QString& text, const QString* caption, int32_t flags);
// The text of `key` in group "Messages" when a language is set (the file is
// read anew each time; CR LF becomes LF), else the default.
QString KeyedMessageText(const char* key, const QString& defaultText);
int32_t MessageBoxByKey(const char* key, const QString& defaultText, const QString* caption, int32_t flags);
int32_t MessageBoxByKeyPairs(const char* key, const QString& defaultText, const QString* caption, int32_t flags,
                             const std::vector<TReplacePair>& pairs);
// "Ошибка загрузки:\n%FILE" and "Ошибка записи:\n%FILE" with the path.
int32_t ShowLoadError(const QString& path);
int32_t ShowWriteError(const QString& path);

}  // namespace lexigrid
