#pragma once
// What file reads with progress need of the layers above: the caption text
// shown while a file loads, and whether the progress goes to a controlling
// program. The caption and the remote notice themselves go through
// MainFormServices() (UpdateCaption, RemoteNotifyProgress).

#include <QString>

// The caption part shown while a file loads; "%d" stands for the percentage.
// The interface texts install the translated general word "LoadingProgress";
// until then the built-in "Загрузка: %d%" is used.
using TLoadingProgressTextSource = QString (*)();
void SetLoadingProgressTextSource(TLoadingProgressTextSource source);  // null: built-in
QString LoadingProgressText();

// True while the progress of long reads is passed to a controlling program:
// the session sets ProgrDelay above 0 only in session mode.
bool RemoteProgressActive();
