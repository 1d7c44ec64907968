#pragma once
// The uninstaller's message boxes: a text looked up by key in the
// translation's group "Messages" (the file is read anew for every box), or
// given as it stands, shown through the foundation's message services with
// the classic flag word (platform/message_box_flags.h) and answering the
// classic button code. A box without a caption gets "Удаление ZPX".

#include <QString>

#include <cstdint>

namespace uninstaller {

// The text of message `key` (kind 2) when a language is chosen and the
// translation has it, CR LF pairs made single line feeds; else `defaultText`
// (null: empty).
QString KeyedMessageText(const char* key, const char16_t* defaultText);
// A null caption means the default caption.
int32_t ShowMessageBox(const QString& text, const char16_t* caption, int32_t flags);
int32_t MessageBoxByKey(const char* key, const char16_t* defaultText, const char16_t* caption, int32_t flags);
// The general text "Log_FileReadError" / "Log_FileWriteError", a line feed
// and the path, with the error icon.
int32_t ShowFileReadError(const QString& path);
int32_t ShowFileWriteError(const QString& path);
// Asks "FullUninstallWarning" (warning icon, Yes and No); true unless Yes.
bool FullUninstallDeclined(const char16_t* caption);

}  // namespace uninstaller
