#pragma once
// The texts that end a full uninstall: the message that the program will
// now end and its files then go for good, and the caption and text of the
// notice that names folders with files left in them. They are read before
// the uninstall starts, because a full uninstall removes the translation
// file too.

#include <QString>

namespace uninstaller {

// Empty until PrepareCompletionTexts has run.
extern QString CompletionMessage;
extern QString CompletionNoticeCaption;
extern QString CompletionNoticeText;

// Fills the three texts from the current translation file: the message
// from group "Messages" (its built-in text when the file has none or there
// is no file), the notice's caption and text from group "TSomethingLeftForm"
// (empty when missing).
void PrepareCompletionTexts();

}  // namespace uninstaller
